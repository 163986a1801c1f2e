#include "app/common_routines.h"
#include "platform/clock.h"

#include <QLocale>
#include <QNetworkInterface>
#include <gtest/gtest.h>

using namespace app;

namespace common_routines_test {

struct IntCase {
    const char *text;
    qint64 value;
};

TEST(CommonRoutines, StrToInt64SafeGivesZeroForAnythingButADecimalInteger) {
    const IntCase cases[] = {
        {"", 0}, {"   ", 0}, {"12a", 0}, {"-5", -5}, {"+7", 7}, {"0042", 42},
        {"  15", 15},          // leading blanks: the conversion skips them
        {"15 ", 0},            // the untrimmed text is converted: a trailing blank rejects it
        {"1 5", 0}, {"-", 0}, {"--5", 0}, {"0x10", 0}, {"1.5", 0}, {"1,000", 0},
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", 0},   // does not fit: 0, not a wrapped value
        {"99999999999999999999", 0},
        {"4112010001", 4112010001LL}, // event numbers do not fit 32 bits
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrToInt64Safe(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
    EXPECT_EQ(StrToInt64Safe(QStringLiteral("１２")), 0) << "full-width digits are not decimal digits";
}

TEST(CommonRoutines, IntToStrSafeIsTheDecimalText) {
    EXPECT_EQ(IntToStrSafe(0), "0");
    EXPECT_EQ(IntToStrSafe(-5), "-5");
    EXPECT_EQ(IntToStrSafe(std::numeric_limits<qint64>::min()), "-9223372036854775808");
    for (qint64 v : {qint64(1), qint64(-1), qint64(4112010001LL), std::numeric_limits<qint64>::max()})
        EXPECT_EQ(StrToInt64Safe(IntToStrSafe(v)), v);
}

TEST(CommonRoutines, StrToFloatSafeUsesTheDecimalSeparatorAndGivesZeroOnFailure) {
    // Written with "." for the workstation's decimal separator and "," for its
    // group separator.
    const QLocale workstation = QLocale::system();
    auto local = [&](const char *text) {
        QString t = QString::fromUtf8(text);
        t.replace(QLatin1Char('.'), QChar(0x1));
        t.replace(QLatin1Char(','), workstation.groupSeparator());
        t.replace(QChar(0x1), workstation.decimalPoint());
        return t;
    };
    struct Case {
        const char *text;
        double value;
    } const cases[] = {
        {"", 0}, {"  ", 0}, {"1.5", 1.5}, {"-0.25", -0.25}, {"12", 12}, {"1e3", 1000}, {"  2.5", 2.5},
        {"abc", 0}, {"1.5x", 0}, {"1.5 ", 0}, {"inf", 0}, {"nan", 0}, {"1,000", 0}, {"1.2.3", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatSafe(local(c.text)), c.value) << '"' << c.text << '"';
}

TEST(CommonRoutines, DigitsOnlyKeepsDigitsAndALeadingMinus) {
    const std::pair<const char *, const char *> cases[] = {
        {"-12-34", "-1234"}, {"a-1", "1"}, {"801231-1234567", "8012311234567"},
        {"2024-02-29", "20240229"}, {"", ""}, {"--", "-"}, {"abc", ""}, {" -1", "1"},
        {"１２3", "3"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(DigitsOnly(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(CommonRoutines, PadRightCountsCodePage949Bytes) {
    struct Case {
        const char *text;
        int length;
        char fill;
        const char *result;
    } const cases[] = {
        {"AB", 5, '0', "AB000"},
        {"ABCDEF", 5, '0', "ABCDEF"},
        {"ABCDE", 5, ' ', "ABCDE"},
        {"", 3, ' ', "   "},
        {"단체", 6, ' ', "단체  "},      // two Korean characters are four bytes
        {"똠방각하", 8, '*', "똠방각하"},  // already eight bytes
        {"관리", 3, ' ', "관리"},         // longer than asked: unchanged, never cut
        {"AB", 0, ' ', "AB"},
        {"AB", -3, ' ', "AB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadRight(QString::fromUtf8(c.text), c.length, QLatin1Char(c.fill)),
                  QString::fromUtf8(c.result))
            << c.text << " to " << c.length;
}

TEST(CommonRoutines, ByteLengthAndMidBytesCountCodePage949Bytes) {
    struct Case {
        const char *text;
        int bytes;
        int start, count;
        const char *mid;
    } const cases[] = {
        {"", 0, 1, 4, ""},
        {"ABCDEF", 6, 2, 3, "BCD"},
        {"ABCDEF", 6, 5, 10, "EF"},              // past the end: what there is
        {"ABCDEF", 6, 7, 2, ""},
        {"ABCDEF", 6, 0, 2, "AB"},               // a start below 1 counts from 1
        {"ABCDEF", 6, 3, 0, ""},
        {"ABCDEF", 6, 3, -1, ""},
        {"단체관리", 8, 3, 4, "체관"},           // a Korean character counts two
        {"단체관리", 8, 5, 4, "관리"},
        {"단체관리", 8, 2, 4, "체"},             // both ends cut a character: left out
        {"단체관리", 8, 1, 3, "단"},
        {"12/19(토)", 9, 7, 2, "토"},           // a weekday's name in a date text
        {"12/19(토)", 9, 8, 2, ")"},            // ... one byte off leaves it out
        {"A한B", 4, 2, 2, "한"},
        {"A한B", 4, 3, 2, "B"},
        {"가A나", 5, 2, 2, "A"},
        {"😀X", 2, 1, 2, "😀X"},               // not in the code page: one byte ('?')
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(app::ByteLength(text), c.bytes) << c.text;
        EXPECT_EQ(app::MidBytes(text, c.start, c.count), QString::fromUtf8(c.mid))
            << c.text << " from " << c.start << " for " << c.count;
    }
}

TEST(CommonRoutines, FormatYmdAndIsYmdDateAgreeOnRealDates) {
    struct Case {
        const char *text;
        const char *formatted;
        bool date;
    } const cases[] = {
        {"20240229", "2024-02-29", true},    // leap day of a leap year
        {"20230229", "20230229", false},     // no such date: unchanged
        {"19000229", "19000229", false},     // 1900 was no leap year
        {"20000229", "2000-02-29", true},
        {"2024-02-29", "2024-02-29", true},  // already formatted: comes back as it was
        {"2024/03/01", "2024-03-01", true},  // the digits decide
        {"123", "123", false},
        {"20241301", "20241301", false},
        {"20240100", "20240100", false},
        {"00000101", "00000101", false},     // there is no year 0
        {"", "", false},
        {"-20240229", "-20240229", false},   // the kept sign makes nine characters
        {"202402291", "202402291", false},
        {"2024-13-45", "2024-13-45", false}, // ten characters, but no date
        {"1999-12-31", "1999-12-31", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatYmd(QString::fromUtf8(c.text)), QString::fromUtf8(c.formatted)) << c.text;
        EXPECT_EQ(IsYmdDate(QString::fromUtf8(c.text)), c.date) << c.text;
    }
}

TEST(CommonRoutines, WeekdayNameNeedsEightCharactersOfARealDate) {
    const std::pair<const char *, const char *> cases[] = {
        {"20241216", "월요일"}, {"20241215", "일요일"}, {"20241221", "토요일"},
        {"20240229", "목요일"}, {"20241217", "화요일"}, {"20241218", "수요일"},
        {"20241220", "금요일"},
        {"2024-12-16", ""},   // the same Monday with hyphens is ten characters
        {"20241232", ""}, {"2024121", ""}, {"", ""}, {"2024121a", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(WeekdayName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(CommonRoutines, TodayYmdComesFromTheWorkstationClock) {
    platform::FixedClock fixed(QDateTime(QDate(2026, 1, 2), QTime(23, 59, 59)));
    platform::Clock::install(&fixed);
    EXPECT_EQ(TodayYmd(), "20260102");
    fixed.advance(std::chrono::seconds(1));
    EXPECT_EQ(TodayYmd(), "20260103");
    platform::Clock::install(nullptr);
    EXPECT_EQ(TodayYmd(), QDate::currentDate().toString("yyyyMMdd"));
}

TEST(CommonRoutines, CheckIdNumberValidatesResidentAndBusinessNumbers) {
    struct Case {
        const char *text;
        bool required;
        bool valid;
    } const cases[] = {
        {"", false, true}, {"", true, false}, {"abc", false, true}, {"abc", true, false},
        // resident numbers: 13 digits, weights 2..9,2..5, check (11 - s mod 11) mod 10
        {"8001011234560", true, true},
        {"800101-1234560", true, true},   // hyphen after the sixth digit
        {"800101-1234561", true, false},
        {"8001011234561", true, false},
        {"0000000000001", true, true},    // s = 0: check digit (11 - 0) mod 10 = 1
        {"0000000000000", true, false},
        // business numbers: 10 digits
        {"1234567891", true, true},
        {"123-45-67891", false, true},
        {"1234567890", true, false},
        {"0000000000", true, true},       // s = 0, a multiple of 10: passes with last digit 0
        {"0000000001", true, false},
        {"1010000000", true, false},      // s = 1 + 7 = 8: needs 2
        {"1010000002", true, true},
        {"0000000091", true, true},       // 5 x 9 = 45: q + r = 4 + 5, s = 9, needs 1
        {"0000000090", true, false},
        // other lengths
        {"123456789", true, false}, {"12345678901", false, false},
        // a leading sign keeps the count right but is not a number
        {"-123456789012", true, false}, {"-123456789", false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckIdNumber(QString::fromUtf8(c.text), c.required), c.valid)
            << '"' << c.text << "\" required=" << c.required;
}

TEST(CommonRoutines, GetLocalIpIsEmptyOrAnIpv4Address) {
    const QString ip = GetLocalIp();
    if (!ip.isEmpty()) {
        const QStringList parts = ip.split('.');
        ASSERT_EQ(parts.size(), 4) << ip.toStdString();
        for (const QString &p : parts) {
            bool ok = false;
            const int v = p.toInt(&ok);
            EXPECT_TRUE(ok && v >= 0 && v <= 255) << ip.toStdString();
        }
        EXPECT_FALSE(ip.startsWith("127.")) << "loopback is never the workstation's address";
    }
    // The address Qt's own list of interfaces gives first (up, not loopback).
    QString expected;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        if (!(iface.flags() & QNetworkInterface::IsUp) || (iface.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : iface.addressEntries())
            if (expected.isEmpty() && e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                expected = e.ip().toString();
        if (!expected.isEmpty())
            break;
    }
    EXPECT_EQ(ip, expected);
}

} // namespace common_routines_test
