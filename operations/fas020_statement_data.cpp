/*
 * Holds the SQL and the loaders behind the event statement. The loaders bind the banquet number to
 * :aEventNo and map the first row, or all rows, into plain structs, returning defaults when no row
 * comes back. The sections are driven by sectionSpecs: its order is the order of the sheet, and
 * each column list must match its SELECT list position by position. searchQueries lists the same
 * SQL text with the function codes. eventLookupSql and eventLookupParam serve the banquet-number
 * look-up and its optional limit to listed groups.
 */
#include "operations/fas020_statement_data.h"

#include "app/common_routines.h"
#include "app/contract_total.h"
#include "db/connection.h"
#include "db/query.h"

namespace operations::fas020 {

namespace fas020_data_detail {

// The name of the sales staff member whose number begins with the eight
// characters of an employee number (the first such row).
QString staffByEmployee(const char *column) {
    return QStringLiteral("(SELECT s.SALES_EMP_NAME FROM AD010MS s WHERE SUBSTR(s.SALES_EMP_NO, 1, 8) = a.%1 "
                          "ORDER BY s.SALES_EMP_NO LIMIT 1)")
        .arg(QLatin1String(column));
}

QString money(const db::Query &q, const QString &field) {
    return q.isNull(field) ? QString() : formatCell(q.str(field), CellFormat::Money);
}

// One sheet section. loadSections copies the title and columns, runs sql, binds funcCode as
// :aFuncCode when it is set, and reads the section's text through the remarks member pointer into
// EventTexts.
struct SectionSpec {
    const char *title;
    QList<SheetColumn> columns;
    const char *sql;      // the lines in use of :aEventNo, in column order, by line number
    const char *funcCode; // FA013MS kind, or nullptr
    QString EventTexts::*remarks;
};

const QList<SectionSpec> &sectionSpecs() {
    using F = CellFormat;
    // The food-and-beverage, ancillary-outlet and sports sections share this query and its
    // columns; only :aFuncCode, "1", "2" or "3", tells them apart.
    static const char *outletItems =
        "SELECT a.KEY_SEQ, a.START_DATE, a.START_TIME, u.UPJANG_NAME, m.MENU_NAME, a.UNIT_AMT, a.SALE_AMT, "
        "a.PERSON_CNT FROM FA013MS a "
        "LEFT JOIN JA010MS u ON u.UPJANG_CODE = a.UPJANG_CODE "
        "LEFT JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE "
        "WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y' AND a.FUNC_CODE = :aFuncCode ORDER BY "
        "a.KEY_SEQ";
    // Eight columns for the eight selected fields, with percents that add up to 100.
    const QList<SheetColumn> outletColumns = {{QStringLiteral("순번"), 5},
                                              {QStringLiteral("사용일자"), 10, F::Date},
                                              {QStringLiteral("시간"), 5},
                                              {QStringLiteral("영업장"), 20},
                                              {QStringLiteral("메뉴"), 30},
                                              {QStringLiteral("정상단가"), 10, F::Money},
                                              {QStringLiteral("판매단가"), 10, F::Money},
                                              {QStringLiteral("인원"), 10}};
    // Built on the first call and kept. Each section selects exactly as many fields as it has
    // columns, in column order, and reads only lines with STATUS_CODE 'Y', sorted by KEY_SEQ.
    static const QList<SectionSpec> specs = {
        {"객 실",
         {{QStringLiteral("순번"), 5},
          {QStringLiteral("입실일자"), 10, F::Date},
          {QStringLiteral("박수"), 5},
          {QStringLiteral("호텔구분"), 15},
          {QStringLiteral("객실타입"), 15},
          {QStringLiteral("객실수"), 5},
          {QStringLiteral("주중단가"), 10, F::Money},
          {QStringLiteral("주말단가"), 10, F::Money},
          {QStringLiteral("판매금액"), 10, F::Money},
          {QStringLiteral("예약번호"), 15}},
         "SELECT a.KEY_SEQ, a.CHECKIN_DATE, a.NIGHTS, h.UPJANG_NAME, t.DETAIL_NAME, a.ROOM_CNT, a.SALE_AMT, "
         "a.SALE_AMT_WEEKEND, a.SALE_AMT_TOT, a.RSV_NO FROM FA011MS a "
         "LEFT JOIN JA010MS h ON h.UPJANG_CODE = a.HOTEL_CODE "
         "LEFT JOIN ZX010MS t ON t.HEAD = 'DA009' AND t.DETAIL = a.ROOM_TYPE "
         "WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y' ORDER BY a.KEY_SEQ",
         nullptr,
         &EventTexts::hotel},
        {"골 프",
         {{QStringLiteral("순번"), 5},
          {QStringLiteral("내장일자"), 10, F::Date},
          {QStringLiteral("티업시간"), 10, F::Time},
          {QStringLiteral("코스명"), 10},
          {QStringLiteral("라운드"), 10},
          {QStringLiteral("요금구분"), 10},
          {QStringLiteral("인원"), 5},
          {QStringLiteral("그린휘"), 10, F::Money},
          {QStringLiteral("카트료"), 10, F::Money},
          {QStringLiteral("판매금액"), 10, F::Money},
          {QStringLiteral("예약번호"), 10}},
         "SELECT a.KEY_SEQ, a.COME_DATE, a.COME_TIME, c.DETAIL_NAME, r.DETAIL_NAME, f.DETAIL_NAME, "
         "a.PERSON_CNT, "
         "a.GREEN_FEE, a.CART_FEE, a.SALE_AMT, a.RSV_NO FROM FA014MS a "
         "LEFT JOIN ZX010MS c ON c.HEAD = 'C0101' AND c.DETAIL = a.COURSE_CODE "
         "LEFT JOIN ZX010MS r ON r.HEAD = 'H0002' AND r.DETAIL = a.ROUND_GUBUN "
         "LEFT JOIN ZX010MS f ON f.HEAD = 'B0003' AND f.DETAIL = a.CHARGE_GUBUN "
         "WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y' ORDER BY a.KEY_SEQ",
         nullptr,
         &EventTexts::golf},
        {"식음료", outletColumns, outletItems, "1", &EventTexts::fb},
        {"부대업장", outletColumns, outletItems, "2", &EventTexts::addUpjang},
        {"스포츠", outletColumns, outletItems, "3", &EventTexts::sports},
        {"판  촉",
         {{QStringLiteral("순번"), 5},
          {QStringLiteral("사용일자"), 10, F::Date},
          {QStringLiteral("시작"), 5},
          {QStringLiteral("종료"), 5},
          {QStringLiteral("영업장"), 10},
          {QStringLiteral("강의장"), 20},
          {QStringLiteral("인원"), 5},
          {QStringLiteral("정상단가"), 10, F::Money},
          {QStringLiteral("판매단가"), 10, F::Money},
          {QStringLiteral("TABLESET"), 20}},
         "SELECT a.KEY_SEQ, a.START_DATE, a.START_TIME, a.END_TIME, u.UPJANG_NAME, m.MENU_NAME, "
         "a.PERSON_CNT, "
         "a.UNIT_AMT, a.SALE_AMT, a.TABLE_SET FROM FA012MS a "
         "LEFT JOIN JA010MS u ON u.UPJANG_CODE = a.UPJANG_CODE "
         "LEFT JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE "
         "WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y' ORDER BY a.KEY_SEQ",
         nullptr,
         &EventTexts::marketing},
    };
    return specs;
}

QString stateSql() {
    // The contract staff name matches its number exactly, while the middle and final confirmers go
    // through the eight-character prefix match of staffByEmployee.
    return QStringLiteral("SELECT a.CANCEL_DATE, a.CONFIRM_DATE, a.FINISH_DATE, "
                          "(SELECT s.SALES_EMP_NAME FROM AD010MS s WHERE s.SALES_EMP_NO = a.EMP_CONTRACT_NO) "
                          "AS CONTRACT_NAME, %1 AS MID_NAME, %2 AS CONFIRM_NAME "
                          "FROM FA010MS a WHERE a.EVENT_NO = :aEventNo")
        .arg(staffByEmployee("MID_CONFIRM_NO"), staffByEmployee("CONFIRM_EMP_NO"));
}

QString headerSql() {
    // Left joins keep the banquet row when the group, staff or code rows are missing; their
    // columns are then NULL.
    return QStringLiteral(
        "SELECT a.EVENT_NO, a.EVENT_NAME, a.MEMBER_NO, b.MEMBER_NAME, a.DATE_FROM, a.DATE_TO, "
        "a.ADULT_CNT, a.CHILD_CNT, ch.DETAIL_NAME AS CHARGE_NAME, a.ADMIT_PAY_CODE_COMMANT, "
        "a.REMARKS, a.CUST_BUSEO_NAME, a.CUST_EMP_NAME, FN_ZA010MS_04(a.CUST_TEL_NO) AS CUST_TEL, "
        "FN_ZA010MS_04(a.CUST_MOBILE_NO) AS CUST_MOBILE, a.CUST_FAX_NO, "
        "FN_ZA010MS_04(a.CUST_EMAIL) AS CUST_EMAIL, f.SALES_EMP_NAME AS FACING_NAME, "
        "e.SALES_EMP_NAME AS CONTRACT_NAME, ez.DETAIL_NAME AS COMPANY_NAME, "
        "FN_ZA010MS_04(e.OFFICE_TEL_NO) AS EMP_TEL, FN_ZA010MS_04(e.MOBIL_TEL_NO) AS EMP_MOBILE, "
        "e.FAX_NO AS EMP_FAX, FN_ZA010MS_04(e.EMAIL_ADRESS) AS EMP_EMAIL "
        "FROM FA010MS a "
        "LEFT JOIN BA040MS b ON b.MEMBER_NO = a.MEMBER_NO "
        "LEFT JOIN AD010MS e ON e.SALES_EMP_NO = a.EMP_CONTRACT_NO "
        "LEFT JOIN ZX010MS ez ON ez.HEAD = 'A0020' AND ez.DETAIL = e.COMPANY_CODE "
        "LEFT JOIN AD010MS f ON f.SALES_EMP_NO = a.EMP_FACING_NO "
        "LEFT JOIN ZX010MS ch ON ch.HEAD = 'F0006' AND ch.DETAIL = a.CHARGE_CODE "
        "WHERE a.EVENT_NO = :aEventNo");
}

QString attachmentSql() {
    return QStringLiteral("SELECT FILE_NAME FROM FA100MS WHERE EVENT_NO = :aEventNo ORDER BY KEY_SEQ");
}

QString textsSql() {
    return QStringLiteral(
        "SELECT HOTEL_REMARKS, GOLF_REMARKS, FB_REMARKS, ADDUPJANG_REMARKS, SPORTS_REMARKS, "
        "MARKETING_REMARKS, REMARKS FROM FA010HH WHERE EVENT_NO = :aEventNo");
}

} // namespace fas020_data_detail
using namespace fas020_data_detail;

StatementState loadState(db::Connection &c, const QString &eventNo) {
    db::Query q(c, stateSql());
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    q.open();
    StatementState s;
    // The defaults are an unapproved state with names shown. When the banquet does not exist, this
    // is returned as is, with no total.
    s.text = QStringLiteral("미결재건");
    s.showsNames = true;
    if (q.eof())
        return s;
    // Cancellation wins over finishing, and finishing over approval. Cancelled and finished
    // contracts hide the approvers' names; approved and unapproved ones show them.
    if (!q.str(QStringLiteral("CANCEL_DATE")).isEmpty()) {
        s.text = QStringLiteral("계약 취소건");
        s.showsNames = false;
    } else if (!q.str(QStringLiteral("FINISH_DATE")).isEmpty()) {
        s.text = QStringLiteral("계약 마감건");
        s.showsNames = false;
    } else if (!q.str(QStringLiteral("CONFIRM_DATE")).isEmpty()) {
        s.text = QStringLiteral("결재건");
    }
    if (s.showsNames) {
        s.contractName = q.str(QStringLiteral("CONTRACT_NAME"));
        s.midConfirmName = q.str(QStringLiteral("MID_NAME"));
        s.confirmName = q.str(QStringLiteral("CONFIRM_NAME"));
    }
    // The contract total of the lines in use, by the one rule of every screen.
    s.totalAmount = formatCell(QString::number(app::contract::contractTotal(c, eventNo).total), CellFormat::Money);
    return s;
}

StatementHeader loadHeader(db::Connection &c, const QString &eventNo) {
    db::Query q(c, headerSql());
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    q.open();
    StatementHeader h;
    // A missing banquet leaves found false and every field empty.
    if (q.eof())
        return h;
    const auto v = [&q](const char *f) { return q.str(QLatin1String(f)); };
    h.found = true;
    h.eventNo = v("EVENT_NO");
    h.eventName = v("EVENT_NAME");
    h.memberNo = v("MEMBER_NO");
    h.memberName = v("MEMBER_NAME");
    h.period = app::FormatYmd(v("DATE_FROM")) + QStringLiteral(" ~ ") + app::FormatYmd(v("DATE_TO"));
    // When either column is set, the count is their sum: 20 adults and 5 children show "25". With
    // both NULL it stays empty.
    if (!q.isNull(QStringLiteral("ADULT_CNT")) || !q.isNull(QStringLiteral("CHILD_CNT")))
        h.personCount =
            QString::number(q.int64(QStringLiteral("ADULT_CNT")) + q.int64(QStringLiteral("CHILD_CNT")));
    h.chargeName = v("CHARGE_NAME");
    h.admitComment = v("ADMIT_PAY_CODE_COMMANT");
    h.revise = v("REMARKS");
    h.custBuseo = v("CUST_BUSEO_NAME");
    h.custName = v("CUST_EMP_NAME");
    h.custTel = v("CUST_TEL");
    h.custMobile = v("CUST_MOBILE");
    h.custFax = v("CUST_FAX_NO");
    h.custEmail = v("CUST_EMAIL");
    h.facingName = v("FACING_NAME");
    h.contractName = v("CONTRACT_NAME");
    h.companyName = v("COMPANY_NAME");
    h.empTel = v("EMP_TEL");
    h.empMobile = v("EMP_MOBILE");
    h.empFax = v("EMP_FAX");
    h.empEmail = v("EMP_EMAIL");
    return h;
}

QStringList loadAttachmentNames(db::Connection &c, const QString &eventNo) {
    db::Query q(c, attachmentSql());
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    QStringList names;
    // Names come in KEY_SEQ order; no rows give an empty list.
    for (q.open(); !q.eof(); q.next())
        names << q.str(QStringLiteral("FILE_NAME"));
    return names;
}

EventTexts loadTexts(db::Connection &c, const QString &eventNo) {
    db::Query q(c, textsSql());
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    q.open();
    EventTexts t;
    // Without an FA010HH row, exists stays false, which removes the remarks row from every
    // section.
    if (q.eof())
        return t;
    t.exists = true;
    t.hotel = q.str(QStringLiteral("HOTEL_REMARKS"));
    t.golf = q.str(QStringLiteral("GOLF_REMARKS"));
    t.fb = q.str(QStringLiteral("FB_REMARKS"));
    t.addUpjang = q.str(QStringLiteral("ADDUPJANG_REMARKS"));
    t.sports = q.str(QStringLiteral("SPORTS_REMARKS"));
    t.marketing = q.str(QStringLiteral("MARKETING_REMARKS"));
    t.memo = q.str(QStringLiteral("REMARKS"));
    return t;
}

QList<SheetSection> loadSections(db::Connection &c, const QString &eventNo, const EventTexts &texts) {
    QList<SheetSection> sections;
    for (const SectionSpec &spec : sectionSpecs()) {
        SheetSection s;
        s.title = QString::fromUtf8(spec.title);
        s.columns = spec.columns;
        // Every section gets the remarks row when the texts row exists, even if its own text is
        // empty.
        s.hasRemarksRow = texts.exists;
        s.remarks = texts.*(spec.remarks);
        db::Query q(c, QString::fromLatin1(spec.sql));
        q.setParam(QStringLiteral("aEventNo"), eventNo);
        if (spec.funcCode)
            q.setParam(QStringLiteral("aFuncCode"), QString::fromLatin1(spec.funcCode));
        // Values are read by position, so column i of the spec must be field i of its SELECT. Each
        // value is formatted by its column's format before it reaches the sheet.
        const int n = int(s.columns.size());
        for (q.open(); !q.eof(); q.next()) {
            QStringList line;
            line.reserve(n);
            for (int i = 0; i < n; ++i)
                line << formatCell(q.value(i).toString(), s.columns[i].format);
            s.lines << line;
        }
        // Sections without lines are still returned; layoutSheet leaves them out.
        sections << s;
    }
    return sections;
}

QList<SearchQuery> searchQueries() {
    // Four fixed queries without a function code come first, then one entry per section spec in
    // sheet order; only the three outlet entries carry a code.
    QList<SearchQuery> out = {{stateSql(), {}}, {headerSql(), {}}, {attachmentSql(), {}}, {textsSql(), {}}};
    for (const SectionSpec &spec : sectionSpecs())
        out.append(
            {QString::fromLatin1(spec.sql), spec.funcCode ? QString::fromLatin1(spec.funcCode) : QString()});
    return out;
}

QString eventLookupSql() {
    // Row 0 from DUAL carries the column captions and sorts first by ORD, with the banquet rows
    // after it; :aParam filters on number or name by LIKE. A NULL :param lifts the group limit.
    // Otherwise the list and each MEMBER_NO are both wrapped in commas, so ',M1,M2,' LIKE '%,M2,%'
    // matches only whole listed numbers.
    return QStringLiteral(
        "SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '연회번호' AS C0, '연회명' AS C1, '단체번호' AS C2 FROM "
        "DUAL "
        "UNION ALL SELECT 1 AS ORD, EVENT_NO AS C0, EVENT_NAME AS C1, MEMBER_NO AS C2 FROM FA010MS "
        "WHERE (EVENT_NO LIKE :aParam OR EVENT_NAME LIKE :aParam) "
        "AND (:param IS NULL OR ',' || :param || ',' LIKE '%,' || MEMBER_NO || ',%')) L "
        "ORDER BY ORD, C0, C1");
}

QString eventLookupParam(const QString &loginEmpNo, const QString &restrictedEmpNo,
                         const QStringList &members) {
    // The limit applies only when a restricted employee is configured and is the one logged in;
    // everyone else gets an empty value.
    if (restrictedEmpNo.isEmpty() || loginEmpNo != restrictedEmpNo)
        return QString();
    QStringList listed;
    // Entries are trimmed and blank ones dropped. An entry containing a comma is dropped too,
    // since it would split inside the comma list: [" M1 ", "", "M2,M3"] gives "M1".
    for (const QString &m : members)
        if (!m.trimmed().isEmpty() && !m.contains(QLatin1Char(',')))
            listed << m.trimmed();
    // An installation that lists no group has switched the limit off.
    return listed.join(QLatin1Char(','));
}

} // namespace operations::fas020
