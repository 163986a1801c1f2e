/*
 * Reads a contract of the contract screen from the database and holds the small rules around it.
 * loadHeader gathers the FA010MS row with its joined group, event and notes rows into a map of
 * column name to text. loadLines picks the SQL of a line kind's shape and returns its rows as text
 * lists through kindRowsOfEvent and rowsAsText. Pure helpers check event numbers, approval levels
 * and their banner text, the freeze before a start date and the ski-camp market. The lookup_sql
 * and name_sql groups only build SQL text, which their callers bind and run.
 */
#include "contracts/fai010_contract_data.h"

#include "contracts/fai010_header.h"

#include "app/lookup_routines.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"

#include <QDate>
#include <cmath>

namespace contracts::fai010 {

namespace fai010_data_detail {

// The confirmer text of a line: signer's name, a date in brackets and the
// sign-off remark; empty without a sign-off row. `dateExpr` is the date
// column the kind shows.
QString confirmerExpr(const QString &dateExpr) {
    // The CASE keeps the confirmer NULL when the LEFT JOIN found no sign-off row. Each part is
    // COALESCEd, so a missing name, date or remark becomes '' instead of making the whole
    // concatenation NULL. Only the first eight characters of the date column are shown.
    return QStringLiteral("CASE WHEN s.EVENT_NO IS NULL THEN NULL ELSE "
                          "COALESCE(z.EMP_NAME, '') || '(' || COALESCE(SUBSTR(%1, 1, 8), '') || ')' || "
                          "COALESCE(s.REMARKS, '') END")
        .arg(dateExpr);
}

// Decodes the outlet's answer code into words for codes 1, 2 and 3; any other code, or none, gives
// NULL.
const QString kConfirmDecoded = QStringLiteral(
    "CASE a.CONFIRM WHEN '1' THEN '승인' WHEN '2' THEN '거부' WHEN '3' THEN '보류' ELSE NULL END");

} // namespace fai010_data_detail

using namespace fai010_data_detail;

bool isValidEventNo(const QString &eventNo) {
    // An event number is exactly ten characters beginning with "41": "4100012345" passes, while
    // "410001234" and "4200012345" fail.
    if (eventNo.size() != 10 || !eventNo.startsWith(QLatin1String("41")))
        return false;
    // A letter or any non-ASCII character anywhere rejects the number; for example, "41A0012345"
    // fails.
    for (const QChar ch : eventNo)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

const QList<ApprovalLevel> &approvalLevels() {
    // The table is built once on the first call. The third text is what levelBannerText returns;
    // codes 006 to 008 have none, so they give no banner.
    static const QList<ApprovalLevel> levels = {
        {QStringLiteral("001"), QStringLiteral("001 - 견적중"), QStringLiteral("견적중")},
        {QStringLiteral("002"), QStringLiteral("002 - 소장 결재 요청"), QStringLiteral("파트장 결재 요청건")},
        {QStringLiteral("003"), QStringLiteral("003 - 팀장 결재 요청"), QStringLiteral("팀장 결재 요청건")},
        {QStringLiteral("004"), QStringLiteral("004 - 여신관리 결재 요청"), QStringLiteral("여신관리 결재 요청건")},
        {QStringLiteral("005"), QStringLiteral("005 - 팀장 재결재 요청 "), QStringLiteral("판촉소장 결재 요청건")},
        {QStringLiteral("006"), QStringLiteral("006 - 파트장 및 소장 재결재 요청"), QString()},
        {QStringLiteral("007"), QStringLiteral("007 - 팀장 결재 보류"), QString()},
        {QStringLiteral("008"), QStringLiteral("008 - 객실블럭"), QString()},
    };
    return levels;
}

QString normalizeLevel(const QString &stored) {
    // Blank or all-space stored text counts as level 1, so an unset contract normalizes to "001".
    const QString text = stored.trimmed().isEmpty() ? QStringLiteral("1") : stored.trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        return QString();
    // The number is padded to three digits: "2" and " 02" both become "002". "12" becomes "012",
    // which is not in the table, so the result is empty, as it is for non-numeric text.
    const QString code = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    for (const ApprovalLevel &l : approvalLevels())
        if (l.code == code)
            return code;
    return QString();
}

QString levelBannerText(const QString &levelCode) {
    // Unknown codes, and codes whose entry has no banner text, give an empty string.
    for (const ApprovalLevel &l : approvalLevels())
        if (l.code == levelCode)
            return l.bannerText;
    return QString();
}

std::optional<QString> bannerAfterSearch(const QString &finishDate, const QString &cancelDate,
                                         const QString &confirmDate, const QString &levelCode) {
    // The dates are checked in this order, so a finished contract says so even if it was also
    // cancelled or approved; the level decides only when all three dates are empty.
    if (!finishDate.isEmpty())
        return QStringLiteral("계약 마감건 !");
    if (!cancelDate.isEmpty())
        return QStringLiteral("계약 취소건 !");
    if (!confirmDate.isEmpty())
        return QStringLiteral("계약 결재건 !");
    const QString text = levelBannerText(levelCode);
    // For example, level "006" or an empty level code ends here with nullopt.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// ---------------------------------------------------------------- header

ContractHeader loadHeader(db::Connection &c, const QString &eventNo) {
    // The contract's number, each declared header field (as its declaration
    // reads it), the sections' notes and the information page's memo.
    static const QString selectList = [] {
        // The list is built once per process from headerFields and lineKinds, so the column list
        // is fixed after the first load.
        QStringList select = {QStringLiteral("a.EVENT_NO")};
        // A field with a load expression is aliased to its column name, so every header value is
        // keyed by the column, whatever SQL produced it.
        for (const HeaderField &f : headerFields())
            select << (f.loadExpression.isEmpty() ? QStringLiteral("a.%1").arg(f.column)
                                                  : QStringLiteral("%1 AS %2").arg(f.loadExpression, f.column));
        // One notes column is read from FA010HH for each line kind, named after the kind's
        // section.
        for (LineKind kind : lineKinds())
            select << QStringLiteral("h.%1_REMARKS").arg(QLatin1String(lineKindSpec(kind).section));
        select << QStringLiteral("h.REMARKS AS REMARKS_INFO");
        return select.join(QStringLiteral(", "));
    }();
    // The LEFT JOINs keep the contract when its group, event member or notes row is missing; their
    // columns then read as NULL and load as empty strings.
    const QString sql = QStringLiteral("SELECT %1 FROM FA010MS a "
                                       "LEFT JOIN BA040MS g ON g.MEMBER_NO = a.MEMBER_NO "
                                       "LEFT JOIN BA040MS e ON e.MEMBER_NO = a.EVENT_NO "
                                       "LEFT JOIN FA010HH h ON h.EVENT_NO = a.EVENT_NO "
                                       "WHERE a.EVENT_NO = :event_no")
                            .arg(selectList);
    db::Query q(c, sql);
    q.setParam(QStringLiteral("event_no"), eventNo);
    q.open();
    ContractHeader h;
    // An unknown event number gives found = false and no values.
    if (q.eof())
        return h;
    h.found = true;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QVariant v = q.value(i);
        // Keys are upper-cased column names. NULL becomes an empty string, so an absent value and
        // an empty one look the same. If two selected columns share a name, the later one wins.
        h.values.insert(q.fieldName(i).toUpper(), v.isNull() ? QString() : v.toString());
    }
    return h;
}

// ---------------------------------------------------------------- lines

QString lineQuerySql(LineKind kind) {
    // The SQL is chosen by the kind's shape, so kinds that share a shape share a query; each query
    // selects KEY_SEQ first and orders by it.
    switch (lineKindSpec(kind).shape) {
    // Each line's hotel and room type must exist in JA010MS and under the room-type head, because
    // these are inner joins; otherwise the line is not listed.
    case app::LineShape::Rooms:
        // A line without a stored reservation number shows the highest
        // matching room reservation of the event's account.
        return QStringLiteral(
                   "SELECT a.KEY_SEQ, a.STATUS_CODE, a.CHECKIN_DATE, a.NIGHTS, a.HOTEL_CODE, j.UPJANG_NAME, "
                   "a.ROOM_TYPE, t.DETAIL_NAME AS ROOM_TYPE_NAME, "
                   "CASE a.MENU_GUEST_TYPE WHEN '310' THEN '일반' WHEN '703' THEN '패키지' "
                   "WHEN '900' THEN '가이드' ELSE NULL END AS GUEST_TYPE_TEXT, "
                   "a.ROOM_CNT, a.UNIT_AMT, a.SALE_AMT, a.SALE_AMT_WEEKEND, a.SALE_AMT_TOT, "
                   "CASE WHEN a.RSV_NO IS NULL THEN "
                   "(SELECT MAX(SUBSTR(r.RSV_NO, 3, 8)) FROM CA010MS r WHERE r.MEMBER_NO = a.EVENT_NO "
                   "AND r.CHECKIN_DATE = a.CHECKIN_DATE AND r.ROOM_TYPE = a.ROOM_TYPE "
                   "AND r.ROOM_CNT = a.ROOM_CNT) "
                   "ELSE SUBSTR(a.RSV_NO, 3, 8) END AS RSV_TEXT, "
                   "a.REMARKS, %1 AS CONFIRM_TEXT, %2 AS CONFIRMER, a.REVISE, a.POINT_CHK "
                   "FROM FA011MS a "
                   "JOIN JA010MS j ON j.UPJANG_CODE = a.HOTEL_CODE "
                   "JOIN ZX010MS t ON t.HEAD = :Head AND t.DETAIL = a.ROOM_TYPE "
                   "LEFT JOIN FA015MS s ON s.EVENT_NO = a.EVENT_NO AND s.UPJANG_CODE = a.HOTEL_CODE "
                   "AND s.KEY_SEQ = a.KEY_SEQ "
                   "LEFT JOIN ZA010MS z ON z.EMP_NO = s.SIGN_EMP_NO "
                   "WHERE a.EVENT_NO = :event_no ORDER BY a.KEY_SEQ")
            .arg(kConfirmDecoded, confirmerExpr(QStringLiteral("s.U_DATE")));
    case app::LineShape::Golf:
        // The course, round and charge codes are inner-joined to their common-code heads, so a
        // line whose code is missing from its head is not listed. The answer column is named
        // CONFIRM here, not CONFIRM_TEXT.
        return QStringLiteral(
                   "SELECT a.KEY_SEQ, a.STATUS_CODE, a.COME_DATE, a.COME_TIME, a.RATE_GUBUN, "
                   "a.COURSE_CODE, c.DETAIL_NAME AS COURSE_NAME, a.ROUND_GUBUN, r.DETAIL_NAME AS ROUND_NAME, "
                   "a.CHARGE_GUBUN, b.DETAIL_NAME AS CHARGE_NAME, a.PERSON_CNT, a.GREEN_FEE, a.CART_FEE, "
                   "a.SALE_AMT, a.RSV_NO, a.REMARKS, %1 AS CONFIRM, %2 AS CONFIRMER, a.REVISE "
                   "FROM FA014MS a "
                   "JOIN ZX010MS c ON c.HEAD = 'C0101' AND c.DETAIL = a.COURSE_CODE "
                   "JOIN ZX010MS r ON r.HEAD = 'H0002' AND r.DETAIL = a.ROUND_GUBUN "
                   "JOIN ZX010MS b ON b.HEAD = 'B0003' AND b.DETAIL = a.CHARGE_GUBUN "
                   "LEFT JOIN FA015MS s ON s.EVENT_NO = a.EVENT_NO AND s.UPJANG_CODE = a.UPJANG_CODE "
                   "AND s.KEY_SEQ = a.KEY_SEQ "
                   "LEFT JOIN ZA010MS z ON z.EMP_NO = s.SIGN_EMP_NO "
                   "WHERE a.EVENT_NO = :event_no ORDER BY a.KEY_SEQ")
            // The outlet's answer in words, as on every other kind's lines.
            .arg(kConfirmDecoded, confirmerExpr(QStringLiteral("s.U_DATE")));
    // Only lines whose FUNC_CODE equals the kind's function code are read. LINE_AMT treats a NULL
    // price or count as 0; for example, 30000 for 12 persons gives 360000.
    case app::LineShape::Outlet:
        // Identical rows appear once.
        return QStringLiteral(
                   "SELECT DISTINCT a.KEY_SEQ, a.STATUS_CODE, a.START_DATE, a.START_TIME, a.UPJANG_CODE, "
                   "j.UPJANG_NAME, a.MENU_CODE, m.MENU_NAME, a.UNIT_AMT, a.SALE_AMT, a.PERSON_CNT, "
                   "COALESCE(a.SALE_AMT, 0) * COALESCE(a.PERSON_CNT, 0) AS LINE_AMT, "
                   "a.REMARKS, %1 AS CONFIRM_TEXT, %2 AS CONFIRMER, a.REVISE "
                   "FROM FA013MS a "
                   "JOIN JA010MS j ON j.UPJANG_CODE = a.UPJANG_CODE "
                   "JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE "
                   "LEFT JOIN FA015MS s ON s.EVENT_NO = a.EVENT_NO AND s.UPJANG_CODE = a.UPJANG_CODE "
                   "AND s.KEY_SEQ = a.KEY_SEQ "
                   "LEFT JOIN ZA010MS z ON z.EMP_NO = s.SIGN_EMP_NO "
                   "WHERE a.EVENT_NO = :event_no AND a.FUNC_CODE = :Func_Code ORDER BY a.KEY_SEQ")
            .arg(kConfirmDecoded, confirmerExpr(QStringLiteral("z.U_DATE")));
    case app::LineShape::Seminar:
        // Seminar lines need an existing outlet and menu, because these are inner joins. Unlike
        // outlet lines, they are read without DISTINCT and without a function-code filter.
        return QStringLiteral(
                   "SELECT a.KEY_SEQ, a.STATUS_CODE, a.START_DATE, a.START_TIME, a.END_TIME, a.UPJANG_CODE, "
                   "j.UPJANG_NAME, a.MENU_CODE, m.MENU_NAME, a.UNIT_AMT, a.SALE_AMT, a.TABLE_SET, "
                   "a.PERSON_CNT, a.REMARKS, %1 AS CONFIRM_TEXT, %2 AS CONFIRMER, a.REVISE, a.POINT_CHK "
                   "FROM FA012MS a "
                   "JOIN JA010MS j ON j.UPJANG_CODE = a.UPJANG_CODE "
                   "JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE "
                   "LEFT JOIN FA015MS s ON s.EVENT_NO = a.EVENT_NO AND s.UPJANG_CODE = a.UPJANG_CODE "
                   "AND s.KEY_SEQ = a.KEY_SEQ "
                   "LEFT JOIN ZA010MS z ON z.EMP_NO = s.SIGN_EMP_NO "
                   "WHERE a.EVENT_NO = :event_no ORDER BY a.KEY_SEQ")
            .arg(kConfirmDecoded, confirmerExpr(QStringLiteral("z.U_DATE")));
    }
    // A shape outside the four cases gives an empty SQL text.
    return QString();
}

QList<QStringList> loadLines(db::Connection &c, LineKind kind, const QString &eventNo) {
    // The SQL and the parameters bound in kindRowsOfEvent must agree: only the rooms query uses
    // :Head, and only the outlet query uses :Func_Code.
    return kindRowsOfEvent(c, lineQuerySql(kind), kind, eventNo);
}

QList<QStringList> kindRowsOfEvent(db::Connection &c, const QString &sql, LineKind kind, const QString &eventNo) {
    db::Query q(c, sql);
    q.setParam(QStringLiteral("event_no"), eventNo);
    // This is bound only for the rooms kind, whose query looks up room types under this head.
    if (kind == LineKind::Rooms)
        q.setParam(QStringLiteral("Head"), QStringLiteral("DA009"));
    const QString func = funcCode(kind);
    // This is bound only when the kind has a function code.
    if (!func.isEmpty())
        q.setParam(QStringLiteral("Func_Code"), func);
    return rowsAsText(q);
}

QList<QStringList> rowsAsText(db::Query &q) {
    QList<QStringList> rows;
    // The query is opened here, so callers pass it prepared and bound but not yet open; an empty
    // result gives an empty list.
    for (q.open(); !q.eof(); q.next()) {
        // Each row's list made at its size and filled in place.
        const int n = q.fieldCount();
        QStringList row(n);
        QString *cells = row.data();
        for (int i = 0; i < n; ++i)
            cells[i] = q.text(i);
        rows.append(std::move(row));
    }
    return rows;
}

QStringList loadAttachmentNames(db::Connection &c, const QString &eventNo) {
    // Names come in KEY_SEQ order; a contract without attachments gives an empty list.
    db::Query q(c, QStringLiteral("SELECT FILE_NAME FROM FA100MS WHERE EVENT_NO = :event_no ORDER BY KEY_SEQ"));
    q.setParam(QStringLiteral("event_no"), eventNo);
    QStringList names;
    for (q.open(); !q.eof(); q.next())
        names << q.str(QStringLiteral("FILE_NAME"));
    return names;
}

QList<PayItem> loadPayList(db::Connection &c) {
    // Only the codes with ITEM2 = 'Y' are read, ordered by ITEM3 and then by code;
    // loadAllPayMethods reads the same head without that filter.
    db::Query q(c, QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'F0006' "
                                  "AND DETAIL IS NOT NULL AND TRIM(DETAIL) <> '' AND ITEM2 = 'Y' "
                                  "ORDER BY ITEM3, DETAIL"));
    QList<PayItem> items;
    for (q.open(); !q.eof(); q.next())
        items.append({q.str(QStringLiteral("DETAIL")), q.str(QStringLiteral("DETAIL_NAME"))});
    return items;
}

QList<PayItem> loadAllPayMethods(db::Connection &c) {
    // Every non-blank code of head F0006 is read, including those left out of loadPayList, ordered
    // by code alone.
    db::Query q(c, QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'F0006' "
                                  "AND DETAIL IS NOT NULL AND TRIM(DETAIL) <> '' ORDER BY DETAIL"));
    QList<PayItem> items;
    for (q.open(); !q.eof(); q.next())
        items.append({q.str(QStringLiteral("DETAIL")), q.str(QStringLiteral("DETAIL_NAME"))});
    return items;
}

// ---------------------------------------------------------------- staff

bool isPrivilegedCode(const QString &salesEmpCode) {
    // The match is exact, so "5" or " 005" does not count.
    return salesEmpCode == QLatin1String("000") || salesEmpCode == QLatin1String("005");
}

bool CanRegisterStaff(db::Connection &c, const QString &empNo) {
    return staffRowOf(c, empNo).levelAtLeast002();
}

// ---------------------------------------------------------------- freeze

bool isOutsideFreezeAt(const QString &startYmd, const QDateTime &databaseNow) {
    const QDate start = QDate::fromString(startYmd, QStringLiteral("yyyyMMdd"));
    // Any unreadable input answers false, the same as inside the freeze: a seven-character date,
    // an impossible date such as month 13, or an invalid clock value.
    if (startYmd.size() != 8 || !start.isValid() || !databaseNow.isValid())
        return false;
    // The freeze begins at midnight two days before the start date.
    const QDateTime limit(start.addDays(-2), QTime(0, 0));
    // Both moments are local wall-clock times; count the difference on the
    // wall clock so a change of summer time cannot shift it.
    const qint64 seconds = QDateTime(databaseNow.date(), databaseNow.time(), Qt::UTC)
                               .secsTo(QDateTime(limit.date(), limit.time(), Qt::UTC));
    // Positive days mean the limit is still ahead.
    const double days = double(seconds) / 86400.0;
    // Rounding gives almost half a day of grace. Eleven hours past the limit is -0.46 days, which
    // rounds to -0, so the start is still outside the freeze. Thirteen hours past is -0.54, which
    // rounds to -1, so it is inside.
    return std::round(days) >= 0.0;
}

bool IsOutsideFreeze(db::Connection &c, const QString &startYmd) {
    // The database's clock decides, not the workstation's.
    return isOutsideFreezeAt(startYmd, db::dialect::databaseNow(c));
}

// ---------------------------------------------------------------- ski camp

bool isSkiCampGroup(const QString &memberNo) {
    // This is a fixed list of four group member numbers, matched exactly on the whole number.
    static const QStringList groups = {QStringLiteral("4000527370"), QStringLiteral("4000527368"),
                                       QStringLiteral("4000527421"), QStringLiteral("4000527527")};
    return groups.contains(memberNo);
}

QString skiCampRefusal(const QString &memberNo, const QString &market2Code) {
    if (isSkiCampGroup(memberNo)) {
        // A listed group may leave the second market code empty or one character long; any longer
        // code other than the ski-camp one is refused.
        if (market2Code.size() > 1 && market2Code != kSkiCampMarket)
            return QStringLiteral("스키캠프 단체는 스키캠프 코드를 입력해야 합니다.\r\n확인하시고 다시 입력하세요.");
        return QString();
    }
    // An unlisted group may use any code except the ski-camp one. An empty result means the input
    // is accepted.
    if (market2Code == kSkiCampMarket)
        return QStringLiteral("스키캠프 단체가 아닙니다.\r\n스키캠프 단체를 확인하시고 다시 입력하세요.");
    return QString();
}

qint64 personTotal(qint64 adults, qint64 children) {
    // Negative counts count as zero, so 5 adults and -2 children give 5.
    return (adults > 0 ? adults : 0) + (children > 0 ? children : 0);
}

// ---------------------------------------------------------------- SQL texts

namespace fai010_data_detail {
// A lookup select: the title row first, then the data rows in their order.
QString titled(const QStringList &titles, const QStringList &columns, const QString &fromWhere,
               const QString &orderBy) {
    return app::TitledLookupSql(titles, columns, fromWhere, orderBy);
}

QString commonCodeLookup(const QString &head, bool filtered, const QString &extra = QString(),
                         const QStringList &titles = QStringList()) {
    // A class's title row (blank code) is no code.
    QString where = QStringLiteral("FROM ZX010MS WHERE HEAD = '%1' AND DETAIL IS NOT NULL AND TRIM(DETAIL) <> ''").arg(head);
    // extra is appended as raw SQL, so it may name parameters such as :param that the caller must
    // bind.
    if (!extra.isEmpty())
        where += QStringLiteral(" AND ") + extra;
    // Filtered lookups match :aParam against the code or the name with LIKE.
    if (filtered)
        where += QStringLiteral(" AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)");
    // The given titles are used only when there are exactly two; otherwise the default code and
    // name titles apply. Results are ordered by C0.
    return titled(titles.size() == 2 ? titles : QStringList{QStringLiteral("코드"), QStringLiteral("코드명")},
                  {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")}, where, QStringLiteral("C0"));
}
} // namespace fai010_data_detail

namespace lookup_sql {
QString eventNo() {
    return app::EventNoLookupSql();
}
QString group() { return app::StandardGroupLookupSql(); }
QString area(const QStringList &titles) { return commonCodeLookup(QStringLiteral("F0002"), true, QString(), titles); }
QString commonCodeOf(const QString &head, const QStringList &titles) {
    return commonCodeLookup(head, true, QString(), titles);
}
// The lookup is unfiltered but restricted to codes whose ITEM4 equals :param; market1 and market2
// below work the same way.
QString eventKind() { return commonCodeLookup(QStringLiteral("F0001"), false, QStringLiteral("ITEM4 = :param")); }
QString sphere() { return commonCodeLookup(QStringLiteral("F0026"), true); }
QString guestType() {
    // Only guest types whose code begins with 3 are listed.
    return commonCodeLookup(QStringLiteral("Z0006"), true, QStringLiteral("DETAIL LIKE '3%'"));
}
QString market1() { return commonCodeLookup(QStringLiteral("F0027"), false, QStringLiteral("ITEM4 = :param")); }
QString market2() { return commonCodeLookup(QStringLiteral("F0004"), false, QStringLiteral("ITEM4 = :param")); }
QString salesStaff() {
    // Staff are listed when their code is not 003 (a NULL code passes through COALESCE), their
    // number begins with 10 and their END_DATE is after :param. They are ordered by C1 and then by
    // C0.
    return titled({QStringLiteral("사원번호"), QStringLiteral("사원명")},
                  {QStringLiteral("SALES_EMP_NO"), QStringLiteral("SALES_EMP_NAME")},
                  QStringLiteral("FROM AD010MS WHERE COALESCE(SALES_EMP_CODE, ' ') <> '003' "
                                 "AND SALES_EMP_NO LIKE '10%' AND END_DATE > :param "
                                 "AND (SALES_EMP_NO LIKE :aParam OR SALES_EMP_NAME LIKE :aParam)"),
                  QStringLiteral("C1, C0"));
}
QString operatingStaff() {
    // A NULL stay code counts as not 02, so such staff are listed.
    return titled({QStringLiteral("사원번호"), QStringLiteral("사원명")},
                  {QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME")},
                  QStringLiteral("FROM QA010MS WHERE COALESCE(EMP_STAY_CODE, ' ') <> '02' "
                                 "AND (EMP_NO LIKE :aParam OR EMP_K_NAME LIKE :aParam)"),
                  QStringLiteral("C1, C0"));
}
QString titled(const QStringList &titles, const QStringList &columns, const QString &fromWhere,
               const QString &orderBy) {
    return fai010_data_detail::titled(titles, columns, fromWhere, orderBy);
}
QString orderKind() {
    // This lookup has no :aParam filter and lists every non-blank code of head F0031.
    return titled({QStringLiteral("Order구분코드"), QStringLiteral("Order구분명")},
                  {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
                  QStringLiteral("FROM ZX010MS WHERE HEAD = 'F0031' AND DETAIL IS NOT NULL AND TRIM(DETAIL) <> ''"), QStringLiteral("C0"));
}
} // namespace lookup_sql

namespace name_sql {
QString group() { return QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param"); }
QString commonCode(const QString &head) {
    // The head is one of the screen's own constants, never user text.
    return QStringLiteral("SELECT DETAIL_NAME AS name FROM ZX010MS WHERE HEAD = '%1' AND DETAIL = :param").arg(head);
}
QString salesStaff() {
    // Staff are matched on the first eight characters, as in ApprovalAuthority; the ordering puts
    // the lowest matching number's name first.
    return QStringLiteral("SELECT SALES_EMP_NAME AS name FROM AD010MS WHERE SUBSTR(SALES_EMP_NO, 1, 8) = :param "
                          "ORDER BY SALES_EMP_NO");
}
QString operatingStaff() {
    return QStringLiteral("SELECT EMP_K_NAME AS name FROM QA010MS WHERE SUBSTR(EMP_NO, 1, 8) = :param ORDER BY EMP_NO");
}
QString contractStaffBlock() {
    // This matches the whole SALES_EMP_NO exactly, unlike salesStaff's prefix match.
    return QStringLiteral("SELECT COMPANY_CODE AS company, SALES_EMP_NAME AS name, FN_ZA010MS_04(OFFICE_TEL_NO) AS tel, "
                          "FN_ZA010MS_04(MOBIL_TEL_NO) AS mobil, FAX_NO AS fax, FN_ZA010MS_04(EMAIL_ADRESS) AS email "
                          "FROM AD010MS WHERE SALES_EMP_NO = :param");
}
QString groupFill() {
    // spare_point is the group's point total in FF010MS minus its total in FF020MS, each 0 when
    // there are no rows; for example, 50000 and 12000 give 38000.
    return QStringLiteral(
        "SELECT g.JOB_CODE AS sphere, g.COMPANY_NAME AS market1, g.POST_NAME AS market2, g.NATION_CODE AS area, "
        "g.OFFICE_POSITION AS name, FN_ZA010MS_04(g.OFFICE_TEL) AS tel, FN_ZA010MS_04(g.MOBILE_TEL) AS mobil, "
        "g.OFFICE_FAX AS fax, FN_ZA010MS_04(g.E_MAIL) AS email, "
        "COALESCE((SELECT SUM(p.POINT_AMT) FROM FF010MS p WHERE p.MEMBER_NO = g.MEMBER_NO), 0) - "
        "COALESCE((SELECT SUM(u.POINT_AMT) FROM FF020MS u WHERE u.MEMBER_NO = g.MEMBER_NO), 0) AS spare_point "
        "FROM BA040MS g WHERE g.MEMBER_NO = :param");
}
} // namespace name_sql

} // namespace contracts::fai010
