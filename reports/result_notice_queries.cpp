/*
 * Builds the SQL for a banquet event's result notice and reads its data: a header, contract
 * sections per kind of line, sales sections per outlet type, and one settlement block. Section
 * specs are built once into function-local statics. readNotice runs the header, then every
 * contract section, every sales section and the settlement, each through readSection. readSection
 * binds :event_no, and also :upjang_type for specs that carry a type. Cells come back as strings,
 * amounts are checked against 64-bit overflow, and formatForPrint turns dates and amounts into
 * their printed form.
 */
#include "reports/result_notice_queries.h"

#include "app/contract_total.h"
#include "app/money_rule.h"
#include "db/query.h"
#include "platform/grid/cell_format.h"
#include "platform/pay_codes.h"

#include <QMetaType>
#include <stdexcept>

namespace reports::result_notice {

namespace result_notice_detail {

// "yyyymmdd" -> "yyyy-mm-dd" in SQL (NULL stays NULL).
QString dashedSql(const QString &column) {
    // QString::arg puts the same column into all three %1 places, so the column expression is read
    // three times. A value shorter than eight characters yields short pieces instead of an error.
    return QStringLiteral("SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2) || '-' || SUBSTR(%1, 7, 2)").arg(column);
}

using K = CellKind;
namespace ct = app::contract;

// Food and beverage, ancillary outlets and sports differ only in the kind
// of line. Every contract section lists the lines in use, each amount by
// the contract's rule (app/contract_total.h), so that the sections add up
// to the settlement block's 계약총액.
QString outletLineSql(ct::Kind kind) {
    // %1 is the line amount by the contract rule and %2 the in-use filter, both written against
    // alias a. The BIGINT cast keeps the amount an integer, which readSection depends on. The LEFT
    // JOINs keep a line whose outlet or menu has no match, leaving its name empty.
    return QStringLiteral(
               "SELECT a.KEY_SEQ AS \"순번\", a.START_DATE AS \"사용일자\", a.START_TIME AS \"시간\", "
               "j.UPJANG_NAME AS \"영업장\", m.MENU_NAME AS \"메뉴\", a.PERSON_CNT AS \"인원\", "
               "CAST(%1 AS BIGINT) AS \"판매금액\" "
               "FROM FA013MS a "
               "LEFT JOIN JA010MS j ON j.UPJANG_CODE = a.UPJANG_CODE "
               "LEFT JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE "
               "WHERE a.EVENT_NO = :event_no AND %2 "
               "ORDER BY a.KEY_SEQ")
        .arg(ct::lineAmountSql(kind, QStringLiteral("a")), ct::lineInUseSql(kind, QStringLiteral("a")));
}

// The title serves as both titles. The seven kinds and both width lists match the query's seven
// columns, and the second width list differs only in the menu column (100 instead of 80).
SectionSpec outletLineSpec(const QString &title, ct::Kind kind) {
    return {title,
            title,
            outletLineSql(kind),
            {K::Text, K::Date, K::Text, K::Text, K::Text, K::Text, K::Amount},
            {30, 70, 40, 80, 80, 40, 60},
            {30, 70, 40, 80, 100, 40, 60},
            {},
            {}};
}

// Every SALE_AMT lands in exactly one of 현장직불 or 단체후불, decided by the deferred test %2. For each
// day and outlet the two columns therefore add up to the counted amount. The inner join drops any
// payment whose outlet has no JA010MS row.
QString salesSql() {
    const QString counts = app::money::outletPaymentSql(QStringLiteral("p"));
    const QString deferred = app::money::deferredSql(QStringLiteral("p"));
    return QStringLiteral(
               "SELECT p.SALE_DATE AS \"일자\", p.UPJANG_CODE AS \"업장코드\", j.UPJANG_NAME AS \"업장명\", "
               "CASE WHEN j.DIRECT_MANAGE_YN = 'Y' THEN '직영' ELSE '임대' END AS \"직영여부\", "
               "CAST(SUM(CASE WHEN %2 THEN 0 ELSE COALESCE(p.SALE_AMT, 0) END) AS BIGINT) AS \"현장직불\", "
               "CAST(SUM(CASE WHEN %2 THEN COALESCE(p.SALE_AMT, 0) ELSE 0 END) AS BIGINT) AS \"단체후불\" "
               "FROM FA050MS p JOIN JA010MS j ON j.UPJANG_CODE = p.UPJANG_CODE "
               "WHERE p.EVENT_NO = :event_no AND j.UPJANG_TYPE = :upjang_type AND %1 "
               "GROUP BY p.SALE_DATE, p.UPJANG_CODE, j.UPJANG_NAME, j.DIRECT_MANAGE_YN "
               "ORDER BY p.SALE_DATE, p.UPJANG_CODE")
        .arg(counts, deferred);
}

// The type is stored as the spec's upjangType. Because it is non-empty, readSection binds it to
// :upjang_type, limiting the query to one outlet type.
SectionSpec salesSpec(const QString &title, const QString &printTitle, const char *type) {
    return {title,
            printTitle,
            salesSql(),
            {K::Date, K::Text, K::Text, K::Text, K::Amount, K::Amount},
            {80, 80, 80, 80, 70, 70},
            {80, 70, 80, 80, 70, 70},
            {},
            QString::fromLatin1(type)};
}

// Contract, use and payments of the event summed over one union: each part
// contributes to its own columns and zeros elsewhere. Payments count by the
// money rule: the settlement counter's receipts are what settled the event
// (정산액 and its pay kinds), every other counted line was an outlet's,
// paid on the spot or charged to the group, as the sales sections list them.
QString settlementSql() {
    // Each UNION ALL part puts its values in the leading columns and zeros after them, and the
    // outer SELECT sums the parts. For example, the FA040MS part passes two empty strings and then
    // s.SALE_AMT, so it adds only to USE_AMT.
    const QString counts = app::money::paymentCountsSql(QStringLiteral("p"));
    const QString deferred = app::money::deferredSql(QStringLiteral("p"));
    const QString atCounter = app::money::settlementReceiptSql(QStringLiteral("p"));
    const QString amt = QStringLiteral("COALESCE(p.SALE_AMT, 0)");
    // Gives a counter receipt's amount only when its pay code equals the given code. The code is
    // spliced in as a quoted literal.
    const auto counterCode = [&](QLatin1String code) {
        return QStringLiteral("CASE WHEN %1 AND p.PAY_CODE = '%2' THEN %3 ELSE 0 END")
            .arg(atCounter, code, amt);
    };
    const QString zero = QStringLiteral("CAST(0 AS BIGINT)");
    // names and captions are paired by index in the outer loop, so both lists must keep the same
    // thirteen entries in the same order as the settlement spec's kinds and widths.
    const QStringList names = {QStringLiteral("CONTRACT_AMT"), QStringLiteral("PRE_ACCEPT"), QStringLiteral("USE_AMT"),
                               QStringLiteral("DIRECT_AMT"),   QStringLiteral("DEFERRED_AMT"), QStringLiteral("SETTLED_AMT"),
                               QStringLiteral("CASH_AMT"),     QStringLiteral("CARD_AMT"),   QStringLiteral("CARD_SUBST_AMT"),
                               QStringLiteral("VOUCHER_AMT"),  QStringLiteral("CREDIT_AMT"), QStringLiteral("BANK_AMT"),
                               QStringLiteral("ADVANCE_AMT")};
    const QStringList captions = {QStringLiteral("계약총액"), QStringLiteral("계약금"),   QStringLiteral("사용액"),
                                  QStringLiteral("현장직불"), QStringLiteral("단체후불"), QStringLiteral("정산액"),
                                  QStringLiteral("현금"),     QStringLiteral("카드"),     QStringLiteral("카드대체"),
                                  QStringLiteral("상품권"),   QStringLiteral("외상"),     QStringLiteral("예금"),
                                  QStringLiteral("선수금대체")};
    // Every pay code the counter settles with has its column after the
    // paper notice's five, so the pay kinds add up to 정산액.
    // One part: the given expressions for the first columns, zeros after.
    const auto part = [&](const QStringList &values, bool named) {
        // A missing or empty value becomes the BIGINT zero. That lets a part list just the columns
        // it fills, up to the last one it needs.
        QStringList cols;
        for (int i = 0; i < names.size(); ++i) {
            const QString v = i < values.size() && !values[i].isEmpty()
                                  ? QStringLiteral("CAST(%1 AS BIGINT)").arg(values[i])
                                  : zero;
            // Only the first part names its columns, because UNION ALL takes the result's column
            // names from its first SELECT.
            cols << (named ? QStringLiteral("%1 AS %2").arg(v, names[i]) : v);
        }
        return cols.join(QStringLiteral(", "));
    };
    QStringList outer;
    // An aggregate SELECT with no GROUP BY returns exactly one row. COALESCE turns the NULL that
    // SUM gives over zero rows into 0, so an unknown event still gets a row of zeros.
    for (int i = 0; i < names.size(); ++i)
        outer << QStringLiteral("CAST(COALESCE(SUM(u.%1), 0) AS BIGINT) AS \"%2\"").arg(names[i], captions[i]);
    // The FA050MS part LEFT JOINs JA010MS so that the counts filter (%5) can refer to j. A counted
    // line at the counter adds to SETTLED_AMT and to at most one pay-code column. Any other
    // counted line adds to DIRECT_AMT or DEFERRED_AMT according to the deferred test. For example,
    // a 50,000 cash receipt at the counter adds 50,000 to 정산액 and to 현금 only.
    return QStringLiteral("SELECT %1 FROM ("
                          "SELECT %2 FROM FA010MS a WHERE a.EVENT_NO = :event_no "
                          "UNION ALL SELECT %3 FROM FA040MS s WHERE s.EVENT_NO = :event_no "
                          "UNION ALL SELECT %4 FROM FA050MS p LEFT JOIN JA010MS j ON j.UPJANG_CODE = p.UPJANG_CODE "
                          "WHERE p.EVENT_NO = :event_no AND %5) u")
        .arg(outer.join(QStringLiteral(", ")),
             part({ct::contractTotalSql(QStringLiteral("a.EVENT_NO")), QStringLiteral("COALESCE(a.PRE_ACCEPT_AMT, 0)")},
                  true),
             part({QString(), QString(), QStringLiteral("COALESCE(s.SALE_AMT, 0)")}, false),
             part({QString(), QString(), QString(),
                   QStringLiteral("CASE WHEN NOT (%1) AND NOT %2 THEN %3 ELSE 0 END").arg(atCounter, deferred, amt),
                   QStringLiteral("CASE WHEN NOT (%1) AND %2 THEN %3 ELSE 0 END").arg(atCounter, deferred, amt),
                   QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(atCounter, amt),
                   counterCode(platform::pay::kCash), counterCode(platform::pay::kCard),
                   counterCode(platform::pay::kPosCard),
                   counterCode(platform::pay::kVoucher), counterCode(platform::pay::kCredit),
                   counterCode(platform::pay::kBank), counterCode(platform::pay::kDepositTransfer)},
                  false),
             counts);
}

} // namespace result_notice_detail
using namespace result_notice_detail;

// The immediately invoked lambda fills the static list on the first call. Its order (rooms, golf,
// food and beverage, ancillary, sports, seminar) is the order of the notice's contract sections.
const QList<SectionSpec> &contractSpecs() {
    static const QList<SectionSpec> specs = [] {
        QList<SectionSpec> s;
        s << SectionSpec{QStringLiteral("객 실"),
                         QStringLiteral("객 실"),
                         QStringLiteral(
                             "SELECT a.KEY_SEQ AS \"순번\", a.CHECKIN_DATE AS \"입실일자\", j.UPJANG_NAME AS \"호텔구분\", "
                             "z.DETAIL_NAME AS \"객실타입\", a.ROOM_CNT AS \"객실수\", a.NIGHTS AS \"박수\", "
                             "CAST(%1 AS BIGINT) AS \"판매금액\" "
                             "FROM FA011MS a "
                             "LEFT JOIN JA010MS j ON j.UPJANG_CODE = a.HOTEL_CODE "
                             "LEFT JOIN ZX010MS z ON z.HEAD = 'DA009' AND z.DETAIL = a.ROOM_TYPE "
                             "WHERE a.EVENT_NO = :event_no AND %2 ORDER BY a.KEY_SEQ")
                             .arg(ct::lineAmountSql(ct::Kind::Rooms, QStringLiteral("a")),
                                  ct::lineInUseSql(ct::Kind::Rooms, QStringLiteral("a"))),
                         {K::Text, K::Date, K::Text, K::Text, K::Text, K::Text, K::Amount},
                         {30, 70, 80, 80, 40, 40, 60},
                         {30, 70, 80, 100, 40, 40, 60},
                         {},
                         {}};
        // Golf, with the columns of the settlement screen's golf panel.
        s << SectionSpec{QStringLiteral("골 프"),
                         QStringLiteral("골 프"),
                         QStringLiteral(
                             "SELECT a.KEY_SEQ AS \"순번\", a.COME_DATE AS \"일자\", a.COME_TIME AS \"티업시간\", "
                             "c.DETAIL_NAME AS \"코스\", a.PERSON_CNT AS \"인원\", "
                             "CAST(%1 AS BIGINT) AS \"판매금액\" "
                             "FROM FA014MS a "
                             "LEFT JOIN ZX010MS c ON c.HEAD = 'C0101' AND c.DETAIL = a.COURSE_CODE "
                             "AND TRIM(c.DETAIL) <> '' "
                             "WHERE a.EVENT_NO = :event_no AND %2 ORDER BY a.KEY_SEQ")
                             .arg(ct::lineAmountSql(ct::Kind::Golf, QStringLiteral("a")),
                                  ct::lineInUseSql(ct::Kind::Golf, QStringLiteral("a"))),
                         {K::Text, K::Date, K::Text, K::Text, K::Text, K::Amount},
                         {30, 70, 60, 100, 40, 60},
                         {30, 70, 60, 120, 40, 60},
                         {},
                         {}};
        // The three outlet kinds share one query and layout; only the line kind passed to the
        // contract rule differs.
        s << outletLineSpec(QStringLiteral("식음료"), ct::Kind::FoodBeverage);
        s << outletLineSpec(QStringLiteral("부대업장"), ct::Kind::Ancillary);
        s << outletLineSpec(QStringLiteral("스포츠"), ct::Kind::Sports);
        // Seminar rooms are menus of their own outlets (the seminar board's
        // rooms), and a seminar line's SALE_AMT is the price of the line.
        s << SectionSpec{QStringLiteral("판 촉"),
                         QStringLiteral("판 촉"),
                         QStringLiteral(
                             "SELECT a.KEY_SEQ AS \"순번\", a.START_DATE AS \"사용일자\", a.START_TIME AS \"시간\", "
                             "a.END_TIME AS \"시간\", m.MENU_NAME AS \"강의장\", a.PERSON_CNT AS \"인원\", "
                             "CAST(%1 AS BIGINT) AS \"판매금액\" "
                             "FROM FA012MS a "
                             "LEFT JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE "
                             "WHERE a.EVENT_NO = :event_no AND %2 ORDER BY a.KEY_SEQ")
                             .arg(ct::lineAmountSql(ct::Kind::Seminar, QStringLiteral("a")),
                                  ct::lineInUseSql(ct::Kind::Seminar, QStringLiteral("a"))),
                         {K::Text, K::Date, K::Text, K::Text, K::Text, K::Text, K::Amount},
                         {30, 70, 40, 60, 100, 40, 60},
                         {30, 70, 40, 60, 120, 40, 60},
                         {QStringLiteral("순번"), QStringLiteral("사용일자"), QStringLiteral("시간"),
                          QStringLiteral("사용시간"), QStringLiteral("강의장"), QStringLiteral("인원"),
                          QStringLiteral("판매금액")},
                         {}};
        // The seminar spec lists its own captions because its query returns two columns named 시간.
        return s;
    }();
    return specs;
}

// Every outlet type that can take a banquet's payments has its section, the
// golf course and the admission outlet (type 70) as well, so that the
// sections add up to the settlement block's 현장직불 and 단체후불.
const QList<SectionSpec> &salesSpecs() {
    // Each spec carries its outlet type code as text, and the list's order is the order of the
    // notice's sales sections.
    static const QList<SectionSpec> specs = {
        salesSpec(QStringLiteral("객 실"), QStringLiteral("객 실"), "10"),
        salesSpec(QStringLiteral("골 프"), QStringLiteral("골 프"), "20"),
        salesSpec(QStringLiteral("식음료"), QStringLiteral("식음료"), "30"),
        salesSpec(QStringLiteral("부대업장"), QStringLiteral("부대업장"), "40"),
        salesSpec(QStringLiteral("스포츠"), QStringLiteral("스포츠"), "50"),
        salesSpec(QStringLiteral("판촉"), QStringLiteral("판 촉"), "60"),
        salesSpec(QStringLiteral("라엘관"), QStringLiteral("라엘관"), "70"),
    };
    return specs;
}

// settlementSql runs once, when the static is first built. The thirteen Amount kinds match its
// thirteen columns.
const SectionSpec &settlementSpec() {
    static const SectionSpec spec{QStringLiteral("정 산"),
                                  QStringLiteral("정 산"),
                                  settlementSql(),
                                  QList<CellKind>(13, K::Amount),
                                  // Narrower than the sections' 80 so that all thirteen fit the
                                  // frame's smallest width (1024).
                                  {76, 66, 72, 72, 72, 72, 64, 64, 64, 64, 64, 64, 72},
                                  {80, 70, 75, 75, 75, 80, 65, 65, 65, 65, 65, 65, 75},
                                  {},
                                  {}};
    return spec;
}

// The four date columns come back dashed through dashedSql. CNT counts a missing adult or child
// count as zero. The LEFT JOINs keep the event when its member or either staff row is missing,
// leaving those columns empty.
QString headerSql() {
    return QStringLiteral(
               "SELECT a.EVENT_NO, a.EVENT_NAME, a.MEMBER_NO, b.MEMBER_NAME, %1 AS DATE_FROM, %2 AS DATE_TO, "
               "%3 AS CONFIRM_DATE, %4 AS CHANGE_DATE, "
               "COALESCE(a.ADULT_CNT, 0) + COALESCE(a.CHILD_CNT, 0) AS CNT, "
               "a.CUST_BUSEO_NAME, a.CUST_EMP_NAME, FN_ZA010MS_04(a.CUST_TEL_NO) AS CUST_TEL_NO, "
               "FN_ZA010MS_04(a.CUST_MOBILE_NO) AS CUST_MOBILE_NO, "
               "a.EMP_CONTRACT_NO, FN_ZA010MS_04(c.OFFICE_TEL_NO) AS CONTRACT_NO, "
               "a.EMP_FACING_NO, FN_ZA010MS_04(d.OFFICE_TEL_NO) AS FACING_TEL_NO, a.REMARKS "
               "FROM FA010MS a "
               "LEFT JOIN BA040MS b ON b.MEMBER_NO = a.MEMBER_NO "
               "LEFT JOIN AD010MS c ON c.SALES_EMP_NO = a.EMP_CONTRACT_NO "
               "LEFT JOIN AD010MS d ON d.SALES_EMP_NO = a.EMP_FACING_NO "
               "WHERE a.EVENT_NO = :event_no")
        .arg(dashedSql(QStringLiteral("a.DATE_FROM")), dashedSql(QStringLiteral("a.DATE_TO")),
             dashedSql(QStringLiteral("a.CONFIRM_DATE")), dashedSql(QStringLiteral("a.CHANGE_DATE")));
}

// The ORD 0 row from DUAL is a caption row, sorted ahead of the matching events. The single
// :aParam is matched against both number and name, and its pattern is used as given.
QString eventLookupSql() {
    return QStringLiteral(
        "SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '연회번호' AS C0, '연회명' AS C1, '단체번호' AS C2 FROM DUAL "
        "UNION ALL SELECT 1 AS ORD, EVENT_NO AS C0, EVENT_NAME AS C1, MEMBER_NO AS C2 FROM FA010MS "
        "WHERE (EVENT_NO LIKE :aParam OR EVENT_NAME LIKE :aParam)) L "
        "ORDER BY ORD, C0, C1");
}

// Upper-casing the name matches readHeader's upper-cased columns, so the lookup ignores case. An
// unknown column, or a header with no values, gives an empty string.
QString Header::value(const QString &column) const {
    const int i = columns.indexOf(column.toUpper());
    return i < 0 ? QString() : values.value(i);
}

// Column names are read even when no row comes back, so value() still resolves names. Without a
// row, found is false and every value is an empty string. Only the first row is read.
Header readHeader(db::Connection &c, const QString &eventNo) {
    db::Query q(c, headerSql());
    q.setParam(QStringLiteral("event_no"), eventNo);
    q.open();
    Header h;
    for (int i = 0; i < q.fieldCount(); ++i)
        h.columns << q.fieldName(i).toUpper();
    h.found = !q.eof();
    for (int i = 0; i < q.fieldCount(); ++i)
        h.values << (h.found ? q.value(i).toString() : QString());
    return h;
}

// s.spec keeps the address of spec, so the spec must outlive the section. The specs in this file
// are function statics.
Section readSection(db::Connection &c, const SectionSpec &spec, const QString &eventNo) {
    db::Query q(c, spec.sql);
    q.setParam(QStringLiteral("event_no"), eventNo);
    if (!spec.upjangType.isEmpty())
        q.setParam(QStringLiteral("upjang_type"), spec.upjangType);
    q.open();
    Section s;
    s.spec = &spec;
    for (int i = 0; i < q.fieldCount(); ++i)
        s.captions << q.fieldName(i);
    for (; !q.eof(); q.next()) {
        QStringList row;
        row.reserve(q.fieldCount());
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QVariant v = q.value(i);
            // An amount that left 64 bits comes back as a floating-point
            // number from SQLite: refused, never shown rounded.
            if (spec.kinds.value(i) == CellKind::Amount && v.typeId() == QMetaType::Double)
                throw std::overflow_error("금액이 너무 큽니다.");
            // NULL becomes an empty string, so a NULL cell and an empty one look alike.
            row << (v.isNull() ? QString() : v.toString());
        }
        s.rows << row;
    }
    return s;
}

// Sections are read in a fixed order. An overflow in any section throws out of this function, so
// no partial notice is returned.
Notice readNotice(db::Connection &c, const QString &eventNo) {
    Notice n;
    n.header = readHeader(c, eventNo);
    for (const SectionSpec &spec : contractSpecs())
        n.contract << readSection(c, spec, eventNo);
    for (const SectionSpec &spec : salesSpecs())
        n.sales << readSection(c, spec, eventNo);
    n.settlement = readSection(c, settlementSpec(), eventNo);
    return n;
}

// A Date of exactly eight characters, yyyymmdd, gains dashes. Other lengths, including values
// already dashed by the SQL, pass through. An Amount is parsed as a 64-bit integer and grouped in
// thousands by cellfmt; text that does not parse, including an empty cell, is returned unchanged.
QString formatForPrint(CellKind kind, const QString &value) {
    switch (kind) {
    case CellKind::Date:
        if (value.size() == 8)
            return value.left(4) + QLatin1Char('-') + value.mid(4, 2) + QLatin1Char('-') + value.mid(6, 2);
        return value;
    case CellKind::Amount: {
        bool ok = false;
        const qint64 n = platform::cellfmt::parseInt64(value, &ok);
        return ok ? platform::cellfmt::thousands(n) : value;
    }
    case CellKind::Text:
        break;
    }
    return value;
}

} // namespace reports::result_notice
