#include "app/module_routines.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/settings_folder.h"

#include <QDate>

namespace app {

const char *const kMsgEventNumbersUsedUp =
    "이번 달의 연회번호(9999번)를 모두 사용했습니다. 다음 달에 다시 등록하십시오.";

namespace module_routines_detail {

db::Connection &moduleDb() {
    db::Connection &c = Db();
    if (!c.isOpen() && frmZZD000())
        frmZZD000()->ConnectDatabase();
    return c;
}

bool eightDigits(const QString &t) {
    if (t.size() != 8)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// True for PostgreSQL's refusal of the value itself (SQLSTATE class 22, a
// data exception: a date that does not exist); every other failure is the
// database's, not the text's.
bool refusesTheValue(const db::DbError &e) { return e.nativeCode().startsWith(QLatin1String("22")); }

// Runs a one-row SELECT of Date_Value. "" when the database refuses the
// value; a failure of the database itself (connection lost, busy, no
// answer in time) reaches the caller when `databaseFailures` is
// DbFailures::Throw, else gives "" as a value that is none does.
enum class DbFailures { Throw, AsNoValue };
QString dateValue(db::Connection &c, const QString &sql, const QString &ymd, DbFailures databaseFailures) {
    QString out;
    try {
        db::dialect::guarded(c, [&] {
            db::Query q(c, sql);
            q.setParam(QStringLiteral("aDate"), ymd);
            q.open();
            out = q.str(QStringLiteral("Date_Value"));
        });
    } catch (const db::DbError &e) {
        if (databaseFailures == DbFailures::Throw && !refusesTheValue(e))
            throw;
        return QString();
    } catch (const std::exception &) {
        return QString();
    }
    return out;
}

// A CASE that yields `then` only for a real date :aDate.
QString whenRealDate(db::Driver d, const QString &then) {
    using namespace db::dialect;
    const QString date = ymdToDate(d, QStringLiteral(":aDate"));
    return QStringLiteral("CASE WHEN %1 = :aDate THEN %2 END").arg(dateToYmd(d, date), then);
}

} // namespace module_routines_detail

using namespace module_routines_detail;

QString AddDaysYmd(const QString &ymd, int days) {
    if (ymd.isEmpty() || !IsYmdDate(ymd))
        return QString();
    const QDate d = QDate::fromString(DigitsOnly(ymd), QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return QString();
    return d.addDays(days).toString(QStringLiteral("yyyyMMdd"));
}

QString YesterdayYmd() {
    return platform::Clock::instance().now().date().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

bool IsValidDateDb(const QString &text) { return IsValidDateDb(moduleDb(), text); }

bool IsValidDateDb(db::Connection &c, const QString &text) {
    if (text.isEmpty())
        return true;
    const QString ymd = text.size() > 7 ? text : text + QStringLiteral("01");
    // Only eight digits can be a date; anything else is refused before it
    // reaches the database.
    if (!eightDigits(ymd))
        return false;
    const QString date = db::dialect::ymdToDate(c.driver(), QStringLiteral(":aDate"));
    // A date check that cannot ask the database says so (a DbError), never
    // that the date is wrong.
    const QString v = dateValue(
        c, QStringLiteral("SELECT %1 AS Date_Value FROM DUAL").arg(db::dialect::dateToYmd(c.driver(), date)), ymd,
        DbFailures::Throw);
    return v == ymd;
}

QString WeekdayNameDb(const QString &ymd) { return WeekdayNameDb(moduleDb(), ymd); }

QString WeekdayNameDb(db::Connection &c, const QString &ymd) {
    if (!eightDigits(ymd))
        return QString();
    const QString date = db::dialect::ymdToDate(c.driver(), QStringLiteral(":aDate"));
    const QString name = QStringLiteral(
                             "CASE %1 WHEN 0 THEN '일요일' WHEN 1 THEN '월요일' WHEN 2 THEN '화요일' "
                             "WHEN 3 THEN '수요일' WHEN 4 THEN '목요일' WHEN 5 THEN '금요일' WHEN 6 THEN '토요일' END")
                             .arg(db::dialect::weekdayNumber(c.driver(), date));
    // A name beside a field: nothing shown when it cannot be read.
    return dateValue(c, QStringLiteral("SELECT %1 AS Date_Value FROM DUAL").arg(whenRealDate(c.driver(), name)), ymd,
                     DbFailures::AsNoValue);
}

QString NextDayDb(const QString &ymd) { return NextDayDb(moduleDb(), ymd); }

QString NextDayDb(db::Connection &c, const QString &ymd) {
    if (!eightDigits(ymd))
        return QString();
    using namespace db::dialect;
    const QString date = ymdToDate(c.driver(), QStringLiteral(":aDate"));
    const QString next = dateToYmd(c.driver(), addDays(c.driver(), date, QStringLiteral("1")));
    return dateValue(c, QStringLiteral("SELECT %1 AS Date_Value FROM DUAL").arg(whenRealDate(c.driver(), next)), ymd,
                     DbFailures::AsNoValue);
}

QString NextEventNo() { return NextEventNo(moduleDb()); }

QString NextEventNo(db::Connection &c) {
    const QString prefix = QStringLiteral("41") + DbNow(c).toString(QStringLiteral("yyMM"));
    // Texts beginning with the prefix are those from the prefix up to (not
    // including) the next prefix: a range each table's key seeks.
    const QString nextPrefix = QString::number(prefix.toLongLong() + 1);
    const QString asNumber = db::dialect::castToInteger(c.driver(), QStringLiteral("X.NO"));
    // Only ten-character numbers of the month count: a malformed longer one
    // would otherwise push the serial out of its four digits. One of them
    // that is not a number is an error on both engines.
    db::Query q(c, QStringLiteral(
                       "SELECT MAX(%1) AS Last_Event_No FROM ("
                       " SELECT EVENT_NO AS NO FROM FA010MS WHERE EVENT_NO >= :p AND EVENT_NO < :next"
                       " UNION ALL SELECT USE_EVENT_NO FROM FA900MS WHERE USE_EVENT_NO >= :p AND USE_EVENT_NO < :next"
                       " UNION ALL SELECT LAST_EVENT_NO FROM FA910MS WHERE LAST_EVENT_NO >= :p AND LAST_EVENT_NO < :next"
                       " UNION ALL SELECT :p || '0000' FROM DUAL) X WHERE LENGTH(X.NO) = 10")
                       .arg(asNumber));
    q.setParam(QStringLiteral("next"), nextPrefix);
    q.setParam(QStringLiteral("p"), prefix);
    q.open();
    const qint64 highest = q.int64(QStringLiteral("Last_Event_No"));
    q.close();
    const qint64 monthBase = prefix.toLongLong() * 10000;
    if (highest < monthBase)
        return QString::number(monthBase + 1);
    if (highest - monthBase >= 9999)
        throw db::DbError(QString::fromUtf8(kMsgEventNumbersUsedUp));
    return QString::number(highest + 1);
}

QString GetOutletType(const QString &outletCode) { return GetOutletType(moduleDb(), outletCode); }

QString GetOutletType(db::Connection &c, const QString &outletCode) {
    db::Query q(c, QStringLiteral("SELECT Upjang_Type FROM Ja010ms WHERE Upjang_Code = :aCode"));
    q.setParam(QStringLiteral("aCode"), outletCode);
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("UPJANG_TYPE"));
}

QDateTime DbNow() { return DbNow(moduleDb()); }
QDateTime DbNow(db::Connection &c) { return db::dialect::databaseNow(c); }
QString DbTodayYmd() { return DbTodayYmd(moduleDb()); }
QString DbTodayYmd(db::Connection &c) { return DbNow(c).toString(QStringLiteral("yyyyMMdd")); }

QString PasswordKeyText() {
    const platform::IniFile ini(platform::settingsFolder() + QStringLiteral("pilo_f.ini"));
    return ini.readString(QStringLiteral("Security"), QStringLiteral("PasswordKey"));
}

bool CheckPassword(const QString &empNo, const QString &typed) {
    return CheckPassword(module_routines_detail::moduleDb(), empNo, typed);
}

bool CheckPassword(db::Connection &c, const QString &empNo, const QString &typed) {
    if (typed.isEmpty() || empNo.isEmpty())
        return false;
    // Compared as bytes on both engines: no collation, no padding rule and
    // no case folding decides the match.
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS MATCHED FROM ZA010MS "
                                  "WHERE EMP_NO = :emp AND PASSWORD_CODE IS NOT NULL "
                                  "AND FN_ZA010MS_02(PASSWORD_CODE, :key) = :typed"));
    q.setParam(QStringLiteral("emp"), empNo)
        .setParam(QStringLiteral("key"), PasswordKeyText())
        .setParam(QStringLiteral("typed"), typed);
    q.open();
    return !q.eof() && q.int64(QStringLiteral("MATCHED")) > 0;
}

} // namespace app
