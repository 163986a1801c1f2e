/*
 * Text helpers that never fail loudly: number parsers return 0 for blank, malformed or
 * out-of-range input, and date and number checks fall back to the input or false. Date routines go
 * through dateOfDigits(), so only exactly eight ASCII digits forming a real calendar date count.
 * Byte lengths and cuts are measured in code page 949 through platform::cp949. CheckIdNumber()
 * validates 13- and 10-digit numbers by weighted check digits.
 */
#include "app/common_routines.h"

#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/network_address.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace app {
namespace common_detail {

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The date named by eight digits "YYYYMMDD"; invalid when it names none.
QDate dateOfDigits(const QString &digits) {
    // Exactly eight characters, all ASCII digits; Unicode digits of other scripts are refused.
    if (digits.size() != 8)
        return QDate();
    for (QChar c : digits)
        if (!isAsciiDigit(c))
            return QDate();
    const int y = digits.left(4).toInt();
    const int m = digits.mid(4, 2).toInt();
    const int d = digits.mid(6, 2).toInt();
    // Years below 1 are refused before QDate sees them.
    if (y < 1)
        return QDate();
    return QDate(y, m, d);   // invalid for 30 February, month 13 and the like
}

} // namespace common_detail

using namespace common_detail;

QString IntToStrSafe(qint64 value) { return QString::number(value); }

// Leading spaces and one sign are skipped; anything else that is not a digit, including a trailing
// space, gives 0.
qint64 StrToInt64Safe(const QString &text) {
    if (isBlank(text))
        return 0;
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == n)
        return 0;
    // Accumulate as a negative number so that the lowest value fits.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (!isAsciiDigit(c))
            return 0;
        const int digit = c.unicode() - '0';
        // value is never positive, so the next step stays in range exactly when value is at least
        // (lowest + digit) / 10; the truncating division rounds toward zero, which makes the
        // comparison exact.
        if (value < (lowest + digit) / 10)
            return 0;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The magnitude of the lowest value has no positive counterpart, so an unsigned
        // 9223372036854775808 gives 0 while the same digits after "-" are kept.
        if (value == lowest)
            return 0;
        value = -value;
    }
    return value;
}

// A trailing space gives 0, as do group separators, infinities and NaN; the decimal separator is
// the system locale's.
double StrToFloatSafe(const QString &text) {
    if (isBlank(text))
        return 0;
    QString t = text;
    int lead = 0;
    while (lead < t.size() && t.at(lead).isSpace())
        ++lead;
    t = t.mid(lead);
    if (t.isEmpty() || t.at(t.size() - 1).isSpace())
        return 0;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return 0;
    return v;
}

// A '-' is kept only as the very first character of the input: "-12-34" gives "-1234", while " -5"
// gives "5".
QString DigitsOnly(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isAsciiDigit(c) || (i == 0 && c == QLatin1Char('-')))
            out.append(c);
    }
    return out;
}

// Lengths are counted in code page 949 bytes, and the fill count rounds up: 5 bytes padded to 8
// with a two-byte fill adds two fills and ends at 9 bytes. Text already at or past length is
// returned uncut.
QString PadRight(const QString &text, int length, QChar fill) {
    QString out = text;
    int bytes = platform::cp949::byteLength(out);
    const int fillBytes = qMax(1, platform::cp949::byteLength(QString(fill)));
    if (bytes >= length)
        return out;
    const int count = (length - bytes + fillBytes - 1) / fillBytes;
    out.append(QString(count, fill));
    return out;
}

int ByteLength(const QString &text) { return platform::cp949::byteLength(text); }

QString MidBytes(const QString &text, int start, int count) { return platform::cp949::midBytes(text, start, count); }

// Separators are ignored when checking, so any input whose digits form a valid date comes out as
// YYYY-MM-DD; any other input is returned unchanged.
QString FormatYmd(const QString &text) {
    const QString digits = DigitsOnly(text);
    const QDate date = dateOfDigits(digits);
    if (!date.isValid())
        return text;
    return digits.left(4) + QLatin1Char('-') + digits.mid(4, 2) + QLatin1Char('-') + digits.mid(6, 2);
}

bool IsYmdDate(const QString &text) { return dateOfDigits(DigitsOnly(text)).isValid(); }

QString WeekdayName(const QString &text) {
    static const std::array<QString, 7> names = {
        QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"),
        QStringLiteral("수요일"), QStringLiteral("목요일"), QStringLiteral("금요일"),
        QStringLiteral("토요일")};
    // The length check refuses separated forms that IsYmdDate() alone would accept.
    if (text.size() != 8 || !IsYmdDate(text))
        return QString();
    const QDate date = dateOfDigits(text);
    // Qt counts Monday 1 … Sunday 7; the table starts on Sunday.
    return names[static_cast<size_t>(date.dayOfWeek() % 7)];
}

QString TodayYmd() {
    return platform::Clock::instance().now().date().toString(QStringLiteral("yyyyMMdd"));
}

bool IsYmMonth(const QString &text) {
    const QString t = text.trimmed();
    bool okYear = false, okMonth = false;
    const int year = t.left(4).toInt(&okYear);
    const int month = t.mid(4, 2).toInt(&okMonth);
    return t.size() == 6 && okYear && okMonth && year >= 1 && month >= 1 && month <= 12 &&
           std::all_of(t.begin(), t.end(), [](QChar c) { return common_detail::isAsciiDigit(c); });
}

// Only the sign of delta counts: any negative value steps back one month, and zero or any positive
// value steps forward one. Text that is not a valid YYYYMM falls back to the first six characters
// of todayYmd, and December steps to January of the next year.
QString StepMonth(const QString &monthText, int delta, const QString &todayYmd) {
    const QString text = IsYmMonth(monthText) ? monthText.trimmed() : todayYmd.left(6);
    int year = text.left(4).toInt();
    int month = text.mid(4, 2).toInt();
    month += delta < 0 ? -1 : 1;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

// An input with no digits passes unless required; lengths other than 13 and 10 fail.
bool CheckIdNumber(const QString &text, bool required) {
    const QString reduced = DigitsOnly(text);
    if (reduced.isEmpty())
        return !required;
    // A sign kept by the reduction makes the count look right without the digits
    // being there: such a number is not valid.
    if (reduced.startsWith(QLatin1Char('-')))
        return false;
    auto d = [&reduced](int position) { return reduced.at(position - 1).unicode() - '0'; };
    const int c = d(reduced.size());
    if (reduced.size() == 13) {
        static constexpr int weights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
        int s = 0;
        for (int i = 0; i < 12; ++i)
            s += weights[i] * d(i + 1);
        return c == (11 - s % 11) % 10;
    }
    if (reduced.size() == 10) {
        static constexpr int weights[8] = {1, 3, 7, 1, 3, 7, 1, 3};
        int s = 0;
        for (int i = 0; i < 8; ++i)
            s += weights[i] * d(i + 1);
        // The ninth digit counts five times with the tens and units of that product both added: a
        // 7 gives 35, which adds 3 + 5 = 8.
        const int five = 5 * d(9);
        s += five / 10 + five % 10;
        return c == (10 - s % 10) % 10;
    }
    return false;
}

// Accepts 13 digits or 6 digits, '-', 7 digits after trimming; the first seven digits stay and the
// last six become '*'. Any other input is returned as given, untrimmed.
QString MaskResidentNo(const QString &text) {
    const QString t = text.trimmed();
    QString digits = t;
    if (t.size() == 14 && t.at(6) == QLatin1Char('-'))
        digits = t.left(6) + t.mid(7);
    if (digits.size() != 13)
        return text;
    for (const QChar ch : digits)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return text;
    return digits.left(6) + QLatin1Char('-') + digits.at(6) + QStringLiteral("******");
}

QString GetLocalIp() { return platform::firstNonLoopbackIpv4(); }

} // namespace app
