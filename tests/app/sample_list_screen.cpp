/*
 * Declares two list screens over the test table ZT_LIST_SALE and fills that table. TfrmFXS991
 * hands its whole declaration to the TfrmFZS010 base: SQL with named parameters, search fields
 * named after those parameters, typed columns with sum footers, and the Excel name. saleBands
 * returns a similar declaration as a value, with a fixed combo, a combo filled by SQL and a code
 * field with lookup and name queries. createSaleTable has to run on app::Db() before either list
 * searches.
 */
#include "tests/app/sample_list_screen.h"

#include "app/running_values.h"
#include "db/query.h"
#include "db/transaction.h"

namespace sample {

using namespace platform::cols;
using app::list::DateField;
using app::list::TextField;
using platform::FooterKind;

// Each search field's name matches a parameter of the SQL. The date range is inclusive on
// 8-character dates, and a null aName keeps every group. The sum footer is given once as a Money
// argument and once through withFooter.
TfrmFXS991::TfrmFXS991(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("단체 매출 목록"),
          .sql = QStringLiteral("SELECT EVENT_NO, EVENT_DATE, GROUP_NAME, SALE_AMT, PERSONS "
                                "FROM ZT_LIST_SALE "
                                "WHERE EVENT_DATE BETWEEN :aFromDate AND :aToDate "
                                "AND (:aName IS NULL OR GROUP_NAME LIKE '%' || :aName || '%') "
                                "ORDER BY EVENT_NO"),
          .search = {DateField(QStringLiteral("aFromDate"), QStringLiteral("행사일"), QStringLiteral("20261201")),
                     DateField(QStringLiteral("aToDate"), QStringLiteral("~"), QStringLiteral("20261231")),
                     TextField(QStringLiteral("aName"), QStringLiteral("단체명"), 120)},
          .columns = {Integer(QStringLiteral("EVENT_NO"), QStringLiteral("행사번호"), 70),
                      Date(QStringLiteral("EVENT_DATE"), QStringLiteral("행사일"), 90),
                      Text(QStringLiteral("GROUP_NAME"), QStringLiteral("단체명"), 160),
                      Money(QStringLiteral("SALE_AMT"), QStringLiteral("매출액"), 110, FooterKind::Sum),
                      Integer(QStringLiteral("PERSONS"), QStringLiteral("인원"), 60).withFooter(FooterKind::Sum)},
          .excelName = QStringLiteral("FXS991"),
      }) {
    // Object name of the screen widget.
    setObjectName(QStringLiteral("frmFXS991"));
}

// The band combo's first item carries an empty code. The SQL keeps every amount when aBand arrives
// null; 'S' keeps amounts under 30000, and 'L' keeps 30000 and more, so event 30 (amount 30000)
// falls in L and event 29 in S.
app::list::Declaration saleBands() {
    using namespace app::list;
    // The lookup puts a heading row first through ORD 0, then one row per distinct PERSONS matched
    // as text with LIKE :aParam, named by the alphabetically least group. The name query returns
    // that same group for an exact count.
    return {
        .caption = QStringLiteral("금액대별 매출"),
        .sql = QStringLiteral("SELECT EVENT_NO, GROUP_NAME, EVENT_DATE, SALE_AMT, PERSONS FROM ZT_LIST_SALE "
                              "WHERE (:aBand IS NULL OR (:aBand = 'S' AND SALE_AMT < 30000) "
                              "                      OR (:aBand = 'L' AND SALE_AMT >= 30000)) "
                              "AND (:aDate IS NULL OR EVENT_DATE = :aDate) "
                              "AND (:aPersons IS NULL OR PERSONS = :aPersons) "
                              "ORDER BY EVENT_NO"),
        .search = {ComboField(QStringLiteral("aBand"), QStringLiteral("금액"),
                              {{QString(), QStringLiteral("전체")},
                               {QStringLiteral("S"), QStringLiteral("소액")},
                               {QStringLiteral("L"), QStringLiteral("고액")}}),
                   ComboSqlField(QStringLiteral("aDate"), QStringLiteral("행사일"),
                                 QStringLiteral("SELECT DISTINCT EVENT_DATE, EVENT_DATE FROM ZT_LIST_SALE ORDER BY 1"),
                                 QStringLiteral("전체")),
                   CodeField(QStringLiteral("aPersons"), QStringLiteral("인원"), QStringLiteral("인원 조회"),
                             QStringLiteral("SELECT C0, C1 FROM (SELECT 0 AS ORD, '인원' AS C0, '첫 단체' AS C1 FROM DUAL "
                                            "UNION ALL SELECT 1, CAST(PERSONS AS VARCHAR(10)), MIN(GROUP_NAME) "
                                            "FROM ZT_LIST_SALE WHERE CAST(PERSONS AS VARCHAR(10)) LIKE :aParam "
                                            "GROUP BY PERSONS) L ORDER BY ORD, C0"),
                             QStringLiteral("SELECT MIN(GROUP_NAME) AS name FROM ZT_LIST_SALE WHERE PERSONS = :param"))},
        .columns = {Integer(QStringLiteral("EVENT_NO"), QStringLiteral("행사번호"), 70),
                    Text(QStringLiteral("GROUP_NAME"), QStringLiteral("단체명"), 120),
                    Date(QStringLiteral("EVENT_DATE"), QStringLiteral("행사일"), 90),
                    Money(QStringLiteral("SALE_AMT"), QStringLiteral("매출액"), 100),
                    Integer(QStringLiteral("PERSONS"), QStringLiteral("인원"), 50)},
        .excelName = QStringLiteral("FXS996"),
    };
}

// CREATE TABLE runs outside the transaction, so a second call on the same connection fails there.
// The inserts are committed together. Worked rows: no 1 gives 20261202, amount 1000, persons 1; no
// 28 gives 20261201; no 50 gives persons 0.
void createSaleTable(int rows) {
    db::Connection &c = app::Db();
    db::Query(c, QStringLiteral("CREATE TABLE ZT_LIST_SALE (EVENT_NO INTEGER NOT NULL PRIMARY KEY, "
                                "EVENT_DATE VARCHAR(8), GROUP_NAME VARCHAR(60), SALE_AMT BIGINT, PERSONS INTEGER)"))
        .exec();
    db::Transaction tx(c);
    db::Query ins(c, QStringLiteral("INSERT INTO ZT_LIST_SALE VALUES (:aNo, :aDate, :aName, :aAmt, :aPersons)"));
    for (int i = 1; i <= rows; ++i) {
        ins.setParam(QStringLiteral("aNo"), i)
            .setParam(QStringLiteral("aDate"), QStringLiteral("202612%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')))
            .setParam(QStringLiteral("aName"), QStringLiteral("단체%1").arg(i))
            .setParam(QStringLiteral("aAmt"), static_cast<qint64>(i) * 1000)
            .setParam(QStringLiteral("aPersons"), i % 50);
        // One prepared query is reused, with its parameters rebound for each row.
        ins.exec();
    }
    tx.commit();
}

} // namespace sample
