/*
 * Serves the data needs of the line panels: SQL texts for code lookups and name labels, three
 * price procedures, the line date rules, and one-row checks for room blocks, gondola slots and the
 * seminar board. Every code lookup is built the same way: codeTitled hands two columns to the
 * shared titled builder, and outletLookup and menuLookup add the typed-text filter. A price runs
 * answerOfProc, then priceAnswerOf, then wholeWonOf, so a procedure's output becomes whole won or
 * a message to show. The query functions bind their inputs by name and read a single row; they
 * return default-valued structs when no row comes back.
 */
#include "contracts/fai010_line_data.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/stored_proc.h"

#include <limits>

namespace contracts::fai010 {

namespace fai010_data_detail {
// The title-row lookup builder of the header lookups (fai010_contract_data.cpp).
QString titled(const QStringList &titles, const QStringList &columns, const QString &fromWhere,
               const QString &orderBy);
} // namespace fai010_data_detail

namespace fai010_line_detail {

// Both %1 and %2 are matched against the same bound :aParam, so one typed text finds a row by its
// code or by its name; it is appended after a WHERE condition and joins it with AND.
const QString kTextFilter = QStringLiteral(" AND (%1 LIKE :aParam OR %2 LIKE :aParam)");

// Every code lookup here selects exactly two columns, code then name, and passes "C0" as the
// ordering text for titled.
QString codeTitled(const QStringList &titles, const QString &codeCol, const QString &nameCol,
                   const QString &fromWhere) {
    return fai010_data_detail::titled(titles, {codeCol, nameCol}, fromWhere, QStringLiteral("C0"));
}

// `where` is always a fixed SQL fragment from the callers below, never user text; the typed text
// arrives only through :aParam.
QString outletLookup(const QString &where) {
    return codeTitled({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")}, QStringLiteral("UPJANG_CODE"),
                      QStringLiteral("UPJANG_NAME"),
                      QStringLiteral("FROM JA010MS WHERE ") + where +
                          kTextFilter.arg(QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")));
}

// `extra` goes between the USE_YN condition and the text filter; menu() passes an empty one.
QString menuLookup(const QString &extra) {
    return codeTitled({QStringLiteral("메뉴 코드"), QStringLiteral("메뉴 명")}, QStringLiteral("MENU_CODE"),
                      QStringLiteral("MENU_NAME"),
                      QStringLiteral("FROM JB010MS WHERE UPJANG_CODE = :param AND USE_YN = 'Y'") + extra +
                          kTextFilter.arg(QStringLiteral("MENU_CODE"), QStringLiteral("MENU_NAME")));
}

// A price text read as whole won without floating point: optional blanks,
// an optional sign, digits, an optional fraction (cut). Anything else is no
// number.
bool wholeWonOf(const QString &text, qint64 &out) {
    // Trace: " -12.5 " is trimmed to "-12.5", the sign sets negative, value becomes 12, then ".5"
    // is skipped, i reaches the end with 3 digits, and out is -12. "1,000" stops at the comma, so
    // i != size and the text is no number.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    int digits = 0;
    // The ASCII check matters because isDigit also accepts non-ASCII digits, and the value is
    // computed by subtracting '0'.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++digits) {
        // Refuses before multiplying once value * 10 + 9 could exceed the qint64 maximum, so no
        // input with 19 or more leading digits can wrap; the caller then gets false and leaves
        // `out` alone.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        value = value * 10 + (t[i].unicode() - '0');
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        // Fraction digits are only counted, so ".5" passes with value 0, while "." alone has no
        // digits and is refused.
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++digits) {
        }
    }
    // Trailing text of any kind, or a sign with no digits such as "+", makes the whole text no
    // number.
    if (i != t.size() || digits == 0)
        return false;
    out = negative ? -value : value;
    return true;
}

// A null output parameter is read as an empty text, which priceAnswerOf turns into value 0 with no
// message.
PriceAnswer answerOfProc(db::StoredProc &p, const QString &output) {
    p.exec();
    const QVariant v = p.output(output);
    return priceAnswerOf(v.isNull() ? QString() : v.toString());
}

} // namespace fai010_line_detail

// ---------------------------------------------------------------- lookups

namespace line_lookup_sql {

// No text filter is appended, so :aParam is not used here; only :param picks the outlet type.
QString hotel() {
    return fai010_line_detail::codeTitled({QStringLiteral("코드"), QStringLiteral("코드명")},
                                          QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME"),
                                          QStringLiteral("FROM JA010MS WHERE UPJANG_TYPE = :param"));
}

QString roomType() {
    return fai010_line_detail::codeTitled(
        {QStringLiteral("코드"), QStringLiteral("코드명")}, QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME"),
        QStringLiteral("FROM ZX010MS WHERE HEAD = 'DA009' "
                       "AND DETAIL IN (SELECT ROOM_TYPE FROM DZ022MS WHERE UPJANG_CODE = :param)"));
}

QString commonCode() {
    // One text serves the three golf heads; the title row follows the head.
    QString sql = fai010_line_detail::codeTitled(
        {QStringLiteral("@CODE_TITLE@"), QStringLiteral("@NAME_TITLE@")}, QStringLiteral("DETAIL"),
        QStringLiteral("DETAIL_NAME"),
        QStringLiteral("FROM ZX010MS WHERE HEAD = :param AND DETAIL IS NOT NULL AND TRIM(DETAIL) <> ''") +
            fai010_line_detail::kTextFilter.arg(QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")));
    // Replaces the placeholder literal, quotes included, with a CASE on :param, so the title row
    // names the head being looked up; any head other than the three gets the plain code and name
    // titles.
    sql.replace(QStringLiteral("'@CODE_TITLE@'"),
                QStringLiteral("CASE :param WHEN 'C0101' THEN '코스 코드' WHEN 'H0002' THEN '라운드 구분' "
                               "WHEN 'B0003' THEN '요금 구분' ELSE '코드' END"));
    sql.replace(QStringLiteral("'@NAME_TITLE@'"),
                QStringLiteral("CASE :param WHEN 'C0101' THEN '코스 명' WHEN 'H0002' THEN '구분 명' "
                               "WHEN 'B0003' THEN '구분 명' ELSE '코드명' END"));
    return sql;
}

QString fbOutlet() {
    return fai010_line_detail::outletLookup(
        QStringLiteral("UPJANG_TYPE = '30' AND DIRECT_MANAGE_YN = 'Y' AND USE_YN = 'Y'"));
}

QString ancillaryOutlet() {
    return fai010_line_detail::outletLookup(
        QStringLiteral("UPJANG_CODE LIKE '4%' AND COALESCE(DIRECT_MANAGE_YN, ' ') <> 'Y'"));
}

// ":param IS NULL" lets one text serve both a single outlet type and every type.
QString outletsOfType() {
    return fai010_line_detail::outletLookup(QStringLiteral("(:param IS NULL OR UPJANG_TYPE = :param) AND USE_YN = 'Y'"));
}

QString menu() { return fai010_line_detail::menuLookup(QString()); }

// Only outlet "5097" is narrowed to the menus JB030DT lists for it; every other outlet's menus
// pass the OR unchanged.
QString sportsMenu() {
    return fai010_line_detail::menuLookup(
        QStringLiteral(" AND (UPJANG_CODE <> '5097' OR MENU_CODE IN "
                       "(SELECT d.MENU_CODE FROM JB030DT d WHERE d.UPJANG_CODE = '5097'))"));
}

} // namespace line_lookup_sql

namespace line_name_sql {
QString outlet() { return QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"); }
// Menu codes are looked up together with their outlet code; the same menu code under another
// outlet gives no name.
QString menu() {
    return QStringLiteral("SELECT MENU_NAME AS name FROM JB010MS WHERE MENU_CODE = :param AND UPJANG_CODE = :param1");
}
} // namespace line_name_sql

// ---------------------------------------------------------------- prices

PriceAnswer priceAnswerOf(const QString &text) {
    PriceAnswer a;
    // The length rule comes before any parsing, so an 11-character text counts as a message even
    // if it is all digits. A text that is no number gives value 0 and no message.
    if (text.size() > 10) {
        a.message = text;
        return a;
    }
    qint64 v = 0;
    if (fai010_line_detail::wholeWonOf(text, v))
        a.value = v;
    return a;
}

PriceAnswer RoomUnitPrice(db::Connection &c, const QString &checkinDate, const QString &hotelCode,
                          const QString &guestTypeCode, const QString &roomTypeCode) {
    db::StoredProc p(c, QStringLiteral("PR_FA010MS_11"));
    p.setParam(QStringLiteral("aUPJANG_CODE"), hotelCode);
    p.setParam(QStringLiteral("aUSE_DATE"), checkinDate);
    p.setParam(QStringLiteral("aUSER_TYPE"), guestTypeCode);
    p.setParam(QStringLiteral("aTYPE_CODE"), roomTypeCode);
    return fai010_line_detail::answerOfProc(p, QStringLiteral("aUNIT_AMT"));
}

PriceAnswer RoomLineAmount(db::Connection &c, const QString &hotelCode, const QString &checkinDate,
                           const QString &nights, const QString &rooms, qint64 weekdayPrice, qint64 weekendPrice) {
    db::StoredProc p(c, QStringLiteral("PR_FA010MS_17"));
    p.setParam(QStringLiteral("aUPJANG_CODE"), hotelCode);
    p.setParam(QStringLiteral("aDate"), checkinDate);
    p.setParam(QStringLiteral("aNights"), nights);
    p.setParam(QStringLiteral("aRoom_Cnt"), rooms);
    // The prices are sent as decimal text; a negative price keeps its '-' sign.
    p.setParam(QStringLiteral("aNormal_Amt"), QString::number(weekdayPrice));
    p.setParam(QStringLiteral("aSpecial_Amt"), QString::number(weekendPrice));
    return fai010_line_detail::answerOfProc(p, QStringLiteral("aAmt_Tot"));
}

PriceAnswer MenuUnitPrice(db::Connection &c, const QString &outletCode, const QString &useDate,
                          const QString &menuCode) {
    db::StoredProc p(c, QStringLiteral("PR_FA010MS_12"));
    p.setParam(QStringLiteral("aUPJANG_CODE"), outletCode);
    p.setParam(QStringLiteral("aCALN_DATE"), useDate);
    p.setParam(QStringLiteral("aMENU_CODE"), menuCode);
    return fai010_line_detail::answerOfProc(p, QStringLiteral("aUNIT_AMT"));
}

// The positions follow the order in which the rooms panel adds its rate kinds (310, 703, 900).
// Position -1, nothing chosen, falls to default, and the empty result makes the caller skip the
// price fetch.
QString roomPriceGuestType(int listPosition, const QString &hotelCode, bool youthHostelExempt) {
    switch (listPosition) {
    case 0:
        return (youthHostelExempt && hotelCode == QLatin1String("1004")) ? QStringLiteral("399")
                                                                         : QStringLiteral("310");
    case 1: return QStringLiteral("703");
    case 2: return QStringLiteral("900");
    default: return QString();
    }
}

// ---------------------------------------------------------------- dates

QString DateWithinEvent(const QString &date, const QString &startDate, const QString &endDate) {
    // Each text is trimmed first. Eight-digit "YYYYMMDD" texts compare character by character in
    // date order, and a date equal to either end counts as within.
    const QString d = date.trimmed(), from = startDate.trimmed(), to = endDate.trimmed();
    if (d.isEmpty() || from.isEmpty() || to.isEmpty())
        return QString();
    // "YYYYMMDD" texts order as their dates do.
    if (d.compare(from) >= 0 && d.compare(to) <= 0)
        return QStringLiteral("Ok");
    return QString();
}

bool DateRangeOrdered(const QString &startDate, const QString &endDate) {
    const QString from = startDate.trimmed(), to = endDate.trimmed();
    if (from.isEmpty() || to.isEmpty())
        return true;
    return to.compare(from) >= 0;
}

// ---------------------------------------------------------------- room block

RoomBlockState roomBlockState(db::Connection &c, const QString &eventNo, const QString &loginEmpNo) {
    // One row from DUAL with three scalar subqueries; :event_no appears twice and is bound once by
    // name.
    db::Query q(c, QStringLiteral(
                       "SELECT (SELECT COUNT(*) FROM CA080MS b WHERE b.EVENT_NO = :event_no AND b.STATUS_CODE = 'R') "
                       "AS BLOCK_CNT, "
                       "(SELECT LENGTH(f.CONFIRM_DATE) FROM FA010MS f WHERE f.EVENT_NO = :event_no) AS CONFIRM_LEN, "
                       "(SELECT s.LEVEL_CODE FROM AD010MS s WHERE s.SALES_EMP_NO = :sales_emp_no) AS LEVEL_CODE "
                       "FROM DUAL"));
    q.setParam(QStringLiteral("event_no"), eventNo);
    // The sales employee number is the login number followed by "00"; an empty login binds an
    // empty text.
    q.setParam(QStringLiteral("sales_emp_no"), loginEmpNo.isEmpty() ? QString() : loginEmpNo + QStringLiteral("00"));
    q.open();
    RoomBlockState s;
    // With no row, the state stays all zero with an empty level code.
    if (q.eof())
        return s;
    s.blockRows = int(q.int64(QStringLiteral("BLOCK_CNT")));
    s.confirmDateLength = int(q.int64(QStringLiteral("CONFIRM_LEN")));
    s.levelCode = q.str(QStringLiteral("LEVEL_CODE"));
    return s;
}

// ---------------------------------------------------------------- gondola

GondolaCheck gondolaCheck(db::Connection &c, const QString &eventNo, const QString &date, const QString &time) {
    // CONT_CNT sums the persons on the event's in-use gondola lines at that date and time.
    // REMAIN_CNT sums capacity minus reserved over the matching slots, treating nulls as 0.
    // FOCAST_CHK counts those slots; the editor skips its checks when it is 0. RSV_CHK counts
    // reservations in status "R" or "U" whose ACCEPT_MEMBER_NO is the event number.
    db::Query q(c, QStringLiteral(
                       "SELECT "
                       "(SELECT COALESCE(SUM(l.PERSON_CNT), 0) FROM FA013MS l WHERE l.EVENT_NO = :event_no "
                       "AND l.UPJANG_CODE = :gondola AND l.STATUS_CODE = 'Y' AND l.START_DATE = :use_date "
                       "AND l.START_TIME = :from_time) AS CONT_CNT, "
                       "(SELECT COALESCE(SUM(COALESCE(t.RSV_SETINWON, 0) - COALESCE(t.RSV_INWON, 0)), 0) "
                       "FROM JK030DT t WHERE t.SALE_DATE = :use_date AND t.FROM_TIME = :from_time) AS REMAIN_CNT, "
                       "(SELECT COUNT(*) FROM JK030DT t WHERE t.SALE_DATE = :use_date AND t.FROM_TIME = :from_time) "
                       "AS FOCAST_CHK, "
                       "(SELECT COUNT(*) FROM JK010MS r WHERE r.ACCEPT_MEMBER_NO = :event_no "
                       "AND r.USE_DATE = :use_date AND r.FROM_TIME = :from_time AND r.STATUS_CODE IN ('R', 'U')) "
                       "AS RSV_CHK "
                       "FROM DUAL"));
    q.setParam(QStringLiteral("event_no"), eventNo);
    q.setParam(QStringLiteral("gondola"), kGondolaOutlet);
    q.setParam(QStringLiteral("use_date"), date);
    q.setParam(QStringLiteral("from_time"), time);
    q.open();
    GondolaCheck g;
    if (q.eof())
        return g;
    g.contractPersons = q.int64(QStringLiteral("CONT_CNT"));
    g.remaining = q.int64(QStringLiteral("REMAIN_CNT"));
    g.slotCount = int(q.int64(QStringLiteral("FOCAST_CHK")));
    g.reservations = int(q.int64(QStringLiteral("RSV_CHK")));
    return g;
}

// ---------------------------------------------------------------- seminar board

SeminarBoard seminarBoard(db::Connection &c, const QString &startDate, const QString &upjangCode,
                          const QString &menuCode, const QString &startTime, const QString &endTime) {
    // Several board rows can match; ordering by KEY_SEQ makes the single row read below the one
    // with the lowest KEY_SEQ.
    db::Query q(c, QStringLiteral("SELECT STATUS FROM FA012HH WHERE START_DATE = :start_date "
                                  "AND UPJANG_CODE = :upjang_code AND MENU_CODE = :menu_code "
                                  "AND START_TIME = :start_time AND END_TIME = :end_time ORDER BY KEY_SEQ"));
    q.setParam(QStringLiteral("start_date"), startDate);
    q.setParam(QStringLiteral("upjang_code"), upjangCode);
    q.setParam(QStringLiteral("menu_code"), menuCode);
    q.setParam(QStringLiteral("start_time"), startTime);
    q.setParam(QStringLiteral("end_time"), endTime);
    q.open();
    SeminarBoard b;
    // When no row matches, found stays false, and the seminar exit reports the room as not
    // confirmed.
    if (q.eof())
        return b;
    b.found = true;
    b.status = q.str(QStringLiteral("STATUS"));
    return b;
}

} // namespace contracts::fai010
