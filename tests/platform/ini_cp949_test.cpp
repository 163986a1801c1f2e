#include "platform/cp949.h"
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

TEST(Cp949, EncodesSyllablesOutsideTheBasicSet) {
    EXPECT_EQ(cp949::encode(QStringLiteral("단체 관리")).toHex(' '), QByteArray("b4 dc c3 bc 20 b0 fc b8 ae"));
    EXPECT_EQ(cp949::encode(QStringLiteral("똠")).toHex(), QByteArray("8c63"));
    for (const QString &s : {QStringLiteral("똠"), QStringLiteral("쌰"), QStringLiteral("뷁")})
        EXPECT_EQ(cp949::decode(cp949::encode(s)), s);
}

TEST(Cp949, WidthsNeverSplitADoubleByteCharacter) {
    const QString s = QStringLiteral("A단체B");
    EXPECT_EQ(cp949::byteLength(s), 6);
    EXPECT_EQ(cp949::leftBytes(s, 2), QStringLiteral("A"));
    EXPECT_EQ(cp949::leftBytes(s, 3), QStringLiteral("A단"));
    EXPECT_EQ(cp949::fixedWidth(s, 4), cp949::encode(QStringLiteral("A단 ")));
}

// The byte counts and conversions from UTF-8 (and from UTF-16 without
// iconv) give exactly what encode() gives: every character of the basic
// plane alone, then texts that mix ASCII, the syllables outside the basic
// Korean set, characters the code page lacks and broken UTF-8.
TEST(Cp949, ConversionsFromUtf8AndUtf16AreEncodesOwn) {
    QByteArray out;
    int lacking = 0;
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QString text = QString(QChar(char16_t(u)));
        const QByteArray utf8 = text.toUtf8();
        const QByteArray expected = cp949::encode(text);
        lacking += expected == "?" && u != '?';
        ASSERT_EQ(cp949::fromUtf8(utf8), expected) << std::hex << unsigned(u);
        ASSERT_EQ(cp949::byteLengthOfUtf8(utf8), expected.size()) << std::hex << unsigned(u);
        out.resize(2);
        out.truncate(cp949::fromUtf16Into(text, out.data()));
        ASSERT_EQ(out, expected) << std::hex << unsigned(u);
    }
    // The code page holds about 17,000 characters of the plane's 63,488.
    EXPECT_GT(lacking, 40000);
    EXPECT_LT(lacking, 50000);

    const struct {
        const char *name;
        QByteArray utf8;
        int cp949Length;
    } cases[] = {
        {"syllables outside the basic set", QStringLiteral("똠쌰뷁").toUtf8(), 6},
        {"ASCII and Korean", QStringLiteral("A단체B 똠방각하 2024-12").toUtf8(), 23},
        {"Thai, lacking", QStringLiteral("กขค").toUtf8(), 3},
        {"lacking beside Korean", QStringLiteral("뷁ก쌰").toUtf8(), 5},
        {"beyond the basic plane", QStringLiteral("연회😀명").toUtf8(), 7},
        {"hanja and symbols", QStringLiteral("韓國 ㈜ ※ ·").toUtf8(), 13},
        {"a long ASCII run, then Korean", QByteArray(40, 'x') + QStringLiteral("똠").toUtf8(), 42},
        {"empty", QByteArray(), 0},
        {"a stray continuation byte", QByteArray("ab\x80" "cd"), -1},
        {"a lead byte cut off at the end", QByteArray("ab") + QStringLiteral("똠").toUtf8().left(2), -1},
        {"an overlong NUL", QByteArray("a\xc0\x80" "b"), -1},
        {"an encoded surrogate", QByteArray("a\xed\xa0\x80" "b"), -1},
        {"a byte no UTF-8 has", QByteArray("\xff\xfe") + QStringLiteral("쌰").toUtf8(), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.utf8);
        const QByteArray expected = cp949::encode(text);
        if (c.cp949Length >= 0) {
            EXPECT_EQ(expected.size(), c.cp949Length);
        }
        EXPECT_EQ(cp949::byteLengthOfUtf8(c.utf8), expected.size());
        EXPECT_EQ(cp949::byteLengthOfUtf8(c.utf8), cp949::byteLength(text));
        EXPECT_EQ(cp949::fromUtf8(c.utf8), expected);
        EXPECT_LE(expected.size(), c.utf8.size());
        out.resize(2 * text.size());
        out.truncate(cp949::fromUtf16Into(text, out.data()));
        EXPECT_EQ(out, expected);
    }
    // A character the code page lacks is one '?', as encode() writes it.
    EXPECT_EQ(cp949::fromUtf8(QStringLiteral("뷁ก쌰").toUtf8()),
              cp949::encode(QStringLiteral("뷁")) + "?" + cp949::encode(QStringLiteral("쌰")));
    EXPECT_EQ(cp949::fromUtf8(QStringLiteral("똠").toUtf8()).toHex(), QByteArray("8c63"));
}

// The conversion from UTF-8 takes ASCII eight bytes at a time and runs of
// Hangul syllables by their own table: where a word or a run ends (in the
// middle of a character, at the text's end, at exactly 8 or 16 bytes, with
// fewer than eight bytes left) it still gives what encode() gives, and it
// writes nothing outside the room it is given (the UTF-8's size).
TEST(Cp949, ConversionFromUtf8ByRunsIsEncodesOwn) {
    const QByteArray ga = QStringLiteral("가").toUtf8(), hih = QStringLiteral("힣").toUtf8();
    const QByteArray ttom = QStringLiteral("똠").toUtf8(), hanja = QStringLiteral("韓").toUtf8();
    const struct {
        const char *name;
        QByteArray utf8;
    } cases[] = {
        {"exactly 8 ASCII bytes", "20241231"},
        {"exactly 16 ASCII bytes", "2024123120241231"},
        {"7, 9 and 15 ASCII bytes", "2024123"},
        {"9 ASCII bytes", "202412312"},
        {"15 ASCII bytes", "202412312024123"},
        {"8 bytes, a syllable last", QByteArray("abcde") + ga},
        {"16 bytes, a syllable last", QByteArray("abcdefghijklm") + ga},
        {"a syllable in the middle of a word", QByteArray("abc") + ga + "defghijk"},
        {"a syllable across two words", QByteArray("abcdefg") + ga + "hijklmn"},
        {"a syllable, then fewer than eight ASCII", ga + "abcdefg"},
        {"syllables, then ASCII ending in a syllable", ga + hih + "abc" + ttom},
        {"the first and the last syllable, and their neighbours",
         QStringLiteral("\uABFF\uAC00\uD7A3\uD7A4\uD7B0").toUtf8()},
        {"syllables beside hanja and a two-byte letter", ga + hanja + ttom + QStringLiteral("·é").toUtf8() + ga},
        {"syllables beside lacking characters", ga + QStringLiteral("ก").toUtf8() + ga + QStringLiteral("ก").toUtf8()},
        {"a syllable cut off at the end", QByteArray("abcdefgh") + ga.left(2)},
        {"a syllable cut to one byte after a run", ga + hih + ga.left(1)},
        {"a syllable cut off inside a word", QByteArray("ab") + ga.left(2) + "cdefghij"},
        {"a syllable with a broken last byte", QByteArray("abcdefgh") + ga.left(2) + "x" + "abcdefgh"},
        {"an overlong syllable", QByteArray("abcdefgh\xf0\x8a\xb0\x80")},
        {"an encoded surrogate after syllables", ga + "\xed\xa0\x80" + ga},
        {"beyond the basic plane after a run", QByteArray("abcdefghij") + ga + QStringLiteral("😀").toUtf8()},
        {"a stray continuation byte in the last eight", QByteArray("abcdefghij\x80xyz")},
        {"syllables two at a time, the second of a pair another character",
         ga + hih + ga + QStringLiteral("\uD7A4").toUtf8() + ga + hanja + "abc"},
        {"syllables two at a time, a pair's second cut off", ga + hih + ga + hih.left(2) + "abcdef"},
        {"syllables two at a time up to the last eight bytes", ga + hih + ga + hih + ga + ttom + "ab"},
        {"a single syllable", ga},
        {"a single ASCII byte", "a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = cp949::encode(QString::fromUtf8(c.utf8));
        EXPECT_EQ(cp949::fromUtf8(c.utf8).toHex(' '), expected.toHex(' '));
        EXPECT_EQ(cp949::byteLengthOfUtf8(c.utf8), expected.size());
    }

    // Texts put together from such pieces, each converted into exactly its
    // room with guard bytes either side, and read from bytes followed by
    // continuation bytes (a character cut off at the end reads as one when
    // the text's end is overrun).
    const QList<QByteArray> pieces = {
        "a", "0123456", "01234567", "x ", ga, hih, ttom, hanja, QStringLiteral("é").toUtf8(),
        QStringLiteral("ก").toUtf8(), QStringLiteral("\uD7A4").toUtf8(), QStringLiteral("😀").toUtf8(), ga.left(2),
        QByteArray("\x80"), QByteArray("\xc0\x80"), QByteArray("\xed\xa0\x80"),
    };
    quint32 seed = 2026;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    constexpr int guard = 16;
    for (int n = 0; n < 4000; ++n) {
        QByteArray utf8;
        const int count = int(next() % 9);
        for (int k = 0; k < count; ++k)
            utf8 += pieces[qsizetype(next() % pieces.size())];
        SCOPED_TRACE(utf8.toHex(' ').toStdString());
        const QByteArray expected = cp949::encode(QString::fromUtf8(utf8));
        QByteArray room(guard + utf8.size() + guard, '\xa5');
        const QByteArray followed = utf8 + '\x80' + QByteArray(guard, 'A');
        const qsizetype size = cp949::fromUtf8Into(QByteArrayView(followed.constData(), utf8.size()), room.data() + guard);
        ASSERT_EQ(room.mid(guard, size).toHex(' '), expected.toHex(' '));
        ASSERT_EQ(room.left(guard), QByteArray(guard, '\xa5'));
        ASSERT_EQ(room.right(guard), QByteArray(guard, '\xa5'));
    }
}

TEST(Cp949, DecodesATrailingLoneLeadByteLeniently) {
    QByteArray b = cp949::encode(QStringLiteral("관"));
    b.append('\xb0');
    EXPECT_EQ(cp949::decode(b), QStringLiteral("관") + QChar(0xFFFD));
}

TEST(IniFile, ReadsCp949FileWithMixedCaseKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pilo_f.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp949::encode(QStringLiteral("[Role]\r\nType = 1\r\nName=  연회팀 \r\n[rf15693]\r\nPORT=3\r\n")));
    f.close();
    IniFile ini(path);
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString("ROLE", "name"), QStringLiteral("연회팀"));
    EXPECT_EQ(ini.readInteger("RF15693", "Port"), 3);
    EXPECT_EQ(ini.readString("Role", "Missing", "d"), QStringLiteral("d"));
    EXPECT_EQ(IniFile(dir.filePath("none.ini")).readInteger("MAIN", "PROGRAM_COUNT", 10), 10);
}
