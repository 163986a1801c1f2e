#pragma once
// The module's routines that ask the database: date checks and names, the
// next event number, an outlet's type; and the database's current date and
// time, which every screen uses for "today" on the server.
//
// Without a connection argument they run on the module's connection
// (app::Db()), opening it first through the data module when it is closed.
#include "db/connection.h"

#include <QDateTime>
#include <QString>

namespace app {

// "YYYYMMDD" + n days (n may be negative), on the workstation; "" when the
// text is not a date.
QString AddDaysYmd(const QString &ymd, int days);
// Yesterday on the workstation's clock, "yyyyMMdd".
QString YesterdayYmd();

// True for "" and for a date the database accepts; six digits "YYYYMM" test
// the first day of that month. False only for a text the database refuses
// as a date: a failure of the database itself (the connection lost, busy,
// no answer in time) throws db::DbError, which the caller's handler tells as
// what it is.
bool IsValidDateDb(const QString &text);
bool IsValidDateDb(db::Connection &c, const QString &text);
// "일요일" ... "토요일" for a "YYYYMMDD" date; "" when it is none or on any
// failure.
QString WeekdayNameDb(const QString &ymd);
QString WeekdayNameDb(db::Connection &c, const QString &ymd);
// The next day of a "YYYYMMDD" date; "" when it is none or on any failure.
QString NextDayDb(const QString &ymd);
QString NextDayDb(db::Connection &c, const QString &ymd);

// The next event number of the database's current month: "41" + YYMM + a
// four-digit serial, one above the highest of the month in FA010MS, FA900MS
// and FA910MS. It takes no lock: a save that stores under the number draws
// it inside its transaction after db::dialect::lockForAllocation. Throws
// db::DbError when the month's 9999 numbers are used up, and on database
// errors.
QString NextEventNo();
QString NextEventNo(db::Connection &c);

// JA010MS.UPJANG_TYPE of the outlet; "" when there is no such outlet.
// Database errors reach the caller.
QString GetOutletType(const QString &outletCode);
QString GetOutletType(db::Connection &c, const QString &outletCode);

// The database's current date and time (db::dialect::databaseNow), and its
// date as "yyyyMMdd".
QDateTime DbNow();
QDateTime DbNow(db::Connection &c);
QString DbTodayYmd();
QString DbTodayYmd(db::Connection &c);

// The key text of the employees' password codes: pilo_f.ini [Security]
// PasswordKey of the settings folder.
QString PasswordKeyText();
// True when the typed text is exactly the employee's password (case, blanks
// and all): FN_ZA010MS_02 of the employee's PASSWORD_CODE with the key text,
// compared inside the query, so the stored password never reaches the
// program. An empty text, an unknown employee or one without a stored code
// never match. The caller shows its own message; database errors reach it.
bool CheckPassword(const QString &empNo, const QString &typed);
bool CheckPassword(db::Connection &c, const QString &empNo, const QString &typed);

extern const char *const kMsgEventNumbersUsedUp;

} // namespace app
