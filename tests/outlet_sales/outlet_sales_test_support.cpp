/*
 * Helpers that seed the outlet-sales tables, call stored procedures by name and read results back
 * as '|'-joined text. storeOutletSalesBasics writes the groups, contracts, outlets and menus the
 * tests rely on. storeLine goes through runProc and PR_FC010MS_01, while storePayment and
 * storeSettlementEvents insert rows directly and so bypass the procedures' checks. rows and cell
 * flatten any query into strings that tests compare with QStringList literals, and messageOf turns
 * a thrown db::DbError into its message.
 */
#include "tests/outlet_sales/outlet_sales_test_support.h"

#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"

namespace outlet_sales_tests {

// Each pair makes one FA010MS row with PRE_ACCEPT_AMT 0 and ROW_VERSION 1, with the texts put into
// the statement through arg. An empty list writes nothing.
void storeSettlementEvents(db::Connection &c, const QList<std::pair<QString, QString>> &eventsAndGroups) {
    for (const auto &[e, m] : eventsAndGroups) {
        db::Query q(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, "
                                      "PRE_ACCEPT_AMT, ROW_VERSION) VALUES ('%1', '정산 시험', '%2', '20261216', "
                                      "'20261217', 0, 1)")
                              .arg(e, m));
        q.exec();
    }
}

void storeOutletSalesBasics(db::Connection &c) {
    // The groups are listed before the contracts that name them. The menu A1009 is stored with
    // USE_YN 'N'.
    const QStringList statements = {
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000100100', '상록회')",
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000100200', '대한물산')",
        "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ROW_VERSION) "
        "VALUES ('4126110001', '상록회 야유회', '4000100100', '20261216', '20261217', 1)",
        "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ROW_VERSION) "
        "VALUES ('4126110002', '대한물산 연수', '4000100200', '20261216', '20261216', 1)",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
        "VALUES ('4001', '커피숍(임대)', '40', 'Y', 'N')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
        "VALUES ('4002', '노래방(임대)', '40', 'Y', 'N')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
        "VALUES ('5001', '스키장', '50', 'Y', 'Y')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
        "VALUES ('6001', '판촉', '60', 'Y', 'Y')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
        "VALUES ('6007', '오락실', '60', 'Y', 'Y')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN, TAX_YN, TAX_CALCU_CODE) "
        "VALUES ('4001', 'A1001', '커피 브레이크', 8000, 'Y', 'Y', '01')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN, TAX_YN, TAX_CALCU_CODE) "
        "VALUES ('4001', 'A1002', '케이크 세트', 15000, 'Y', 'Y', '01')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN, TAX_YN, TAX_CALCU_CODE) "
        "VALUES ('4001', 'A1009', '옛 메뉴', 5000, 'N', 'Y', '01')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN, TAX_YN, TAX_CALCU_CODE) "
        "VALUES ('6007', 'R0701', '노래방', 200000, 'Y', 'Y', '02')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN, TAX_YN, TAX_CALCU_CODE) "
        "VALUES ('6007', 'R0702', '당구장', 150000, 'Y', 'N', '02')",
    };
    for (const QString &s : statements)
        c.execute(s);
}

Params runProc(db::Connection &c, const QString &name, const Params &params) {
    // The transaction is opened before the call and committed only after the outputs are read. If
    // exec throws, commit is never reached and the DbError goes to the caller.
    db::Transaction t(c, true);
    db::StoredProc p(c, name);
    // Parameters are set by name, so the hash's unspecified order does not matter.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        p.setParam(it.key(), it.value());
    p.exec();
    Params out;
    // Any parameter name the procedure reports that was not passed in is taken as an output and
    // returned upper-cased, so callers can read it as AMESSAGE.
    for (const QString &n : p.paramNames())
        if (!params.contains(n))
            out.insert(n.toUpper(), p.outputText(n));
    t.commit();
    return out;
}

void storeLine(db::Connection &c, const QString &eventNo, const QString &upjang, qint64 bill, qint64 seq,
               const QString &menu, qint64 unit, qint64 qty, const QString &date) {
    // SALE_AMT is unit × qty, for example 8,000 × 3 = 24,000 for the fixture's bill 7. Discount,
    // net and VAT amounts are all 0.
    runProc(c, QStringLiteral("PR_FC010MS_01"),
            {{"AEVENT_NO", eventNo}, {"ASALE_DATE", date}, {"AUPJANG_CODE", upjang}, {"APOS_NO", "01"},
             {"ABILL_NO", QString::number(bill)}, {"ABILL_SEQ", QString::number(seq)}, {"ASALE_YN", "Y"},
             {"AMENU_GUBUN_CODE", "00"}, {"AMEMBER_NO", kMember}, {"AMENU_CODE", menu},
             {"AUNIT_AMT", QString::number(unit)}, {"ASALE_QTY", QString::number(qty)}, {"ADC_RATE", "0"},
             {"ADC_AMT", "0"}, {"ANET_AMT", "0"}, {"AVAT_AMT", "0"}, {"ASALE_AMT", QString::number(unit * qty)},
             {"AREMARKS", ""}, {"AU_EMP_NO", "20110123"}, {"AU_IP", "10.0.0.7"}, {"ASTATUS", "I"}});
}

void storePayment(db::Connection &c, const QString &eventNo, const QString &upjang, qint64 bill,
                  const QString &payCode, qint64 amount, const QString &date) {
    // Written with bound parameters. Every line has PAY_SEQ 1, PAY_GUBUN 0 and sale flag Y, and a
    // card pay code such as 120 goes in unchecked.
    db::Query q(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                  "EVENT_NO, MEMBER_NO, SALE_AMT, SALE_YN, PAY_GUBUN) "
                                  "VALUES (:d, :u, '01', :b, :c, 1, :e, :m, :a, 'Y', '0')"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjang);
    q.setParam(QStringLiteral("b"), bill);
    q.setParam(QStringLiteral("c"), payCode);
    q.setParam(QStringLiteral("e"), eventNo);
    q.setParam(QStringLiteral("m"), kMember);
    q.setParam(QStringLiteral("a"), amount);
    q.exec();
}

QStringList rows(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    QStringList out;
    // A NULL column becomes an empty string, so NULL and an empty text print alike. A query with
    // no rows gives an empty list.
    for (q.open(); !q.eof(); q.next()) {
        QStringList cols;
        for (int i = 0; i < q.fieldCount(); ++i)
            cols << (q.value(i).isNull() ? QString() : q.value(i).toString());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

QString cell(db::Connection &c, const QString &sql) {
    const QStringList r = rows(c, sql);
    // Returns the first column of the first row, cut at the first '|'. A query with no rows gives
    // a null QString.
    return r.isEmpty() ? QString() : r.first().section(QLatin1Char('|'), 0, 0);
}

outlet_sales::LeasedSale leasedSale(const QString &eventNo, const QString &memberNo, qint64 amount,
                                    const QString &date) {
    // Quantity 1 with unitAmt and saleAmt both set to amount, so that saleAmt equals unitAmt ×
    // saleQty.
    outlet_sales::LeasedSale s;
    s.eventNo = eventNo;
    s.saleDate = date;
    s.upjangCode = QStringLiteral("4001");
    s.memberNo = memberNo;
    s.menuCode = QStringLiteral("40010001");
    s.payCode = QStringLiteral("150");
    s.unitAmt = amount;
    s.saleQty = 1;
    s.saleAmt = amount;
    return s;
}

QString messageOf(const std::function<void()> &f) {
    // Only db::DbError is caught, and any other exception passes through. The result is a null
    // QString when f returns normally.
    try {
        f();
    } catch (const db::DbError &e) {
        return e.message();
    }
    return QString();
}

} // namespace outlet_sales_tests
