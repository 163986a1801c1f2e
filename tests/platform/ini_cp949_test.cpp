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
