#pragma once
// Free routines every screen uses: failure-proof number conversions, date
// texts, the check of resident and business registration numbers, padding in
// code page 949 bytes and the workstation's IPv4 address. None of them touches
// the database and none raises an error for bad input.
#include "platform/prompts.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace app {

// The three message boxes live with the prompt service; screens call them
// through here as well.
using platform::ConfirmYesNo;
using platform::ErrorBox;
using platform::InfoBox;

// Decimal text of the value.
QString IntToStrSafe(qint64 value);

// 0 when the text is blank; otherwise the text as a decimal integer (leading
// blanks and one sign allowed, nothing after the digits); 0 when it is not one
// or does not fit 64 bits.
qint64 StrToInt64Safe(const QString &text);

// 0 when the text is blank; otherwise the text as a number written with the
// workstation's decimal separator (no group separators); 0 when it is not one.
double StrToFloatSafe(const QString &text);

// The ASCII digits of the text in their order, plus a leading "-" when the text
// begins with one; everything else is dropped.
QString DigitsOnly(const QString &text);

// The text with the fill character appended until it is `length` bytes long in
// code page 949 (a Korean character counts two). Longer texts come back as
// they are; nothing is cut.
QString PadRight(const QString &text, int length, QChar fill = QLatin1Char(' '));

// Length checks count code page 949 bytes: a Korean character counts two, a
// character the code page lacks one.
int ByteLength(const QString &text);
// The characters within `count` bytes from byte `start` (1-based) of the
// text in code page 949; a Korean character cut by either end is left out.
QString MidBytes(const QString &text, int start, int count);

// "YYYY-MM-DD" when the digits of the text are eight and name a real date;
// otherwise the text unchanged.
QString FormatYmd(const QString &text);

// True when the digits of the text are eight and name a real date.
bool IsYmdDate(const QString &text);

// "일요일" … "토요일" for an eight-character date text "YYYYMMDD"; empty for
// anything else.
QString WeekdayName(const QString &text);

// Today on the workstation's clock as "yyyyMMdd".
QString TodayYmd();

// True when the trimmed text is a month "YYYYMM" of 01 to 12.
bool IsYmMonth(const QString &text);
// The month a step of `delta` (-1 or +1) from the month field's text gives,
// as "YYYYMM": the text trimmed; empty, or no month "YYYYMM" of 01 to 12,
// steps from the month of `todayYmd`; January and December wrap the year.
QString StepMonth(const QString &monthText, int delta, const QString &todayYmd);

// Resident (13 digits) or business (10 digits) registration number check on
// the digits of the text. An empty number passes unless it is required. A
// number with a leading sign is never valid.
bool CheckIdNumber(const QString &text, bool required);

// A resident registration number as lists of people show it: 13 digits,
// bare or as "900101-1234567", become "900101-1******"; any other text
// (a business number, a partial entry) comes back unchanged.
QString MaskResidentNo(const QString &text);

// The workstation's first non-loopback IPv4 address; empty when there is none.
QString GetLocalIp();

} // namespace app
