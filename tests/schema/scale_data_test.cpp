// The scale database: months of banquets on top of the demo whose stored
// totals agree with their lines, with every line kind, the banquets' bills,
// payments and settlements as the screens' own procedures would leave them,
// the same rows for the same seed on both engines, and no second load.
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "schema/procedures/procedures.h"
#include "schema/scale_data.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using test_support::DbTest;

namespace scale_data_tests {

// Scale data tests run with the application and database clocks fixed at 2026-12-15 09:00, and
// with the demo loaded before each test.
class ScaleDataTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        m_clock = std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        platform::Clock::install(m_clock.get());
        db::dialect::installDatabaseClock(m_clock.get());
        // The demo goes in first, so the scale load is checked on top of it.
        schema::loadDemo(db(), QStringLiteral("demo-key"));
    }
    void TearDown() override {
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    // Returns the first column of the first row as an integer, or -1 when no row comes back. A SUM
    // over no rows reads as 0.
    qint64 count(const QString &sql) {
        db::Query q(db(), sql);
        q.open();
        return q.eof() ? -1 : q.value(0).toLongLong();
    }
    std::unique_ptr<platform::FixedClock> m_clock;
};

TEST_P(ScaleDataTest, TwoMonthsAgreeWithTheirLinesAndHoldEveryKind) {
    // Counted before the scale load, so the additions can be told apart from the demo's own
    // contracts.
    const qint64 demoContracts = count(QStringLiteral("SELECT COUNT(*) FROM FA010MS"));
    const schema::ScaleCounts n = schema::loadScale(db(), 2, 7, QDate(2026, 12, 15));
    // About 10,000 banquets, 95,000 lines and 300,000 sales lines a year.
    EXPECT_GT(n.contracts, 1400);
    // The contract count must fall within these bounds.
    EXPECT_LT(n.contracts, 2200);
    // Each contract has more than eight lines on average.
    EXPECT_GT(n.contractLines, 8 * n.contracts);
    EXPECT_GT(n.salesLines, 20 * n.contracts);
    // The load adds exactly the contracts it reports.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS")), demoContracts + n.contracts);
    // Scale banquets are the contracts whose MEMBER_NO starts with '409'. Their lines across the
    // four line tables add up to contractLines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE EVENT_NO IN "
                                        "(SELECT EVENT_NO FROM FA010MS WHERE MEMBER_NO LIKE '409%')")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM FA012MS WHERE EVENT_NO IN "
                                        "(SELECT EVENT_NO FROM FA010MS WHERE MEMBER_NO LIKE '409%')")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM FA013MS WHERE EVENT_NO IN "
                                        "(SELECT EVENT_NO FROM FA010MS WHERE MEMBER_NO LIKE '409%')")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM FA014MS WHERE EVENT_NO IN "
                                        "(SELECT EVENT_NO FROM FA010MS WHERE MEMBER_NO LIKE '409%')")),
              n.contractLines);
    // From the first of November to the end of December.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE MEMBER_NO LIKE '409%' "
                                   "AND (DATE_FROM < '20261101' OR DATE_FROM > '20261231')")),
              0);

    // Every stored total is the sum of its lines in use (rooms by line total,
    // golf and seminar by line amount, outlets by unit price x persons).
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM FA010MS H WHERE H.CONTRACT_TOT_AMT <> "
                  "COALESCE((SELECT SUM(SALE_AMT_TOT) FROM FA011MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0) + "
                  "COALESCE((SELECT SUM(SALE_AMT) FROM FA014MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0) + "
                  "COALESCE((SELECT SUM(SALE_AMT * PERSON_CNT) FROM FA013MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0) + "
                  "COALESCE((SELECT SUM(SALE_AMT) FROM FA012MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0) "
                  "AND H.MEMBER_NO LIKE '409%'")),
              0);
    // A room line's total is rooms × nights × price: 2 rooms × 3 nights × 100000 gives 600000.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE SALE_AMT_TOT <> ROOM_CNT * NIGHTS * SALE_AMT "
                                   "AND EVENT_NO IN (SELECT EVENT_NO FROM FA010MS WHERE MEMBER_NO LIKE '409%')")), 0);

    // Every line kind and every neighbour, and each line's outlet and menu exist.
    struct Kind {
        // The count query for one kind of row.
        const char *sql;
        // The least count that query must reach.
        qint64 atLeast;
    };
    // Each bound scales with n.contracts. The joins require the referenced outlet, menu, member
    // and history rows to exist. The string comparisons EVENT_NO >= '4126101000' and QUOTATION_NO
    // >= '2026105000' pick out the scale rows by their numbers.
    const Kind kinds[] = {
        {"SELECT COUNT(*) FROM FA011MS L JOIN FA010MS H ON H.EVENT_NO = L.EVENT_NO WHERE H.MEMBER_NO LIKE '409%'", 2 * n.contracts},
        {"SELECT COUNT(*) FROM FA012MS A JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
         "JOIN FA012HH B ON B.START_DATE = A.START_DATE AND B.UPJANG_CODE = A.UPJANG_CODE AND B.MENU_CODE = A.MENU_CODE "
         "AND B.REMARKS = A.EVENT_NAME WHERE A.EVENT_NO >= '4126101000'",
         n.contracts},
        {"SELECT COUNT(*) FROM FA013MS A JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
         "WHERE A.FUNC_CODE = '1' AND A.EVENT_NO >= '4126101000'",
         2 * n.contracts},
        {"SELECT COUNT(*) FROM FA013MS A JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
         "WHERE A.FUNC_CODE = '2' AND A.EVENT_NO >= '4126101000'",
         n.contracts},
        {"SELECT COUNT(*) FROM FA013MS A JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
         "WHERE A.FUNC_CODE = '3' AND A.EVENT_NO >= '4126101000'",
         n.contracts},
        {"SELECT COUNT(*) FROM FA014MS A JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE WHERE A.EVENT_NO >= '4126101000'",
         n.contracts / 2},
        {"SELECT COUNT(*) FROM FA010MS H JOIN BA040MS E ON E.MEMBER_NO = H.EVENT_NO "
         "JOIN BA040MS G ON G.MEMBER_NO = H.MEMBER_NO WHERE H.MEMBER_NO LIKE '409%'",
         n.contracts},
        {"SELECT COUNT(*) FROM FA015MS A JOIN FA010MS H ON H.EVENT_NO = A.EVENT_NO WHERE H.CONFIRM_DATE IS NOT NULL "
         "AND H.MEMBER_NO LIKE '409%'",
         n.contracts},
        {"SELECT COUNT(*) FROM FD020MS D JOIN FA010MS H ON H.EVENT_NO = D.EVENT_NO AND H.PRE_ACCEPT_AMT = D.AMT "
         "WHERE H.MEMBER_NO LIKE '409%'",
         n.contracts / 2},
        {"SELECT COUNT(*) FROM IA010MS WHERE POS_NO = '22' AND LINE_KIND = 'P'", n.contracts},
        {"SELECT COUNT(*) FROM IA030MS WHERE POS_NO = '22'", n.contracts},
        // Every held banquet has its outlets' sales and their payments.
        {"SELECT COUNT(*) FROM FA040MS A JOIN FA010MS H ON H.EVENT_NO = A.EVENT_NO AND H.MEMBER_NO = A.MEMBER_NO "
         "JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE WHERE H.MEMBER_NO LIKE '409%'",
         5 * n.contracts},
        {"SELECT COUNT(*) FROM FA050MS A JOIN FA010MS H ON H.EVENT_NO = A.EVENT_NO WHERE A.PAY_CODE = '150' "
         "AND H.MEMBER_NO LIKE '409%'",
         2 * n.contracts},
        {"SELECT COUNT(*) FROM FA050MS A JOIN FA010MS H ON H.EVENT_NO = A.EVENT_NO WHERE A.PAY_CODE IN ('110', '120') "
         "AND A.UPJANG_CODE <> '6001' AND H.MEMBER_NO LIKE '409%'",
         n.contracts / 2},
        {"SELECT COUNT(*) FROM FA050MS A JOIN FD020MS D ON D.EVENT_NO = A.EVENT_NO AND D.GUBUN = '002' "
         "AND D.REF_BILL_NO = A.BILL_NO AND D.SALE_DATE = A.SALE_DATE AND D.AMT = A.SALE_AMT "
         "WHERE A.PAY_CODE = '420' AND A.UPJANG_CODE = '6001'",
         n.contracts / 4},
        {"SELECT COUNT(*) FROM FA060MS S JOIN FA010MS H ON H.EVENT_NO = S.EVENT_NO WHERE H.FINISH_DATE IS NOT NULL "
         "AND H.MEMBER_NO LIKE '409%'",
         n.contracts / 2},
        {"SELECT COUNT(*) FROM FA010DS D JOIN FA010MS H ON H.EVENT_NO = D.EVENT_NO WHERE H.FINISH_DATE IS NOT NULL", n.contracts / 2},
        {"SELECT COUNT(*) FROM FE030MS A JOIN FE010MS F ON F.AGENT_NO = A.AGENT_NO WHERE A.AGENT_NO LIKE '43%'", 100},
        {"SELECT COUNT(*) FROM FB040MS Q JOIN FB040DT D ON D.QUOTATION_NO = Q.QUOTATION_NO "
         "WHERE Q.QUOTATION_NO >= '2026105000'",
         n.contracts / 3},
        {"SELECT COUNT(*) FROM FB050MS WHERE SALE_DATE < '20261215' AND SALE_DATE >= '20261101'", 80},
        {"SELECT COUNT(*) FROM FA010MS WHERE MEMBER_NO LIKE '409%' AND CANCEL_DATE IS NOT NULL", 10},
        {"SELECT COUNT(*) FROM FA010MS WHERE MEMBER_NO LIKE '409%' AND CONFIRM_DATE IS NULL", 10},
    };
    // The failure message shows which query fell short of its bound.
    for (const Kind &k : kinds)
        EXPECT_GE(count(QString::fromUtf8(k.sql)), k.atLeast) << k.sql;
    // A bill's head carries the sum of its lines, and its payment the same.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM IA010MS H WHERE H.LINE_KIND = 'H' AND H.POS_NO IN ('21', '22') AND H.SALE_AMT <> "
                  "(SELECT SUM(L.SALE_AMT) FROM IA010MS L WHERE L.SALE_DATE = H.SALE_DATE AND L.UPJANG_CODE = H.UPJANG_CODE "
                  "AND L.POS_NO = H.POS_NO AND L.BILL_NO = H.BILL_NO AND L.LINE_KIND = 'P')")),
              0);
    // Each payment on a POS 21 or 22 bill carries the same amount as that bill's head line.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM IA030MS P JOIN IA010MS H ON H.SALE_DATE = P.SALE_DATE AND H.UPJANG_CODE = P.UPJANG_CODE "
                  "AND H.POS_NO = P.POS_NO AND H.BILL_NO = P.BILL_NO AND H.LINE_KIND = 'H' WHERE P.SALE_AMT <> H.SALE_AMT")),
              0);
    // A banquet bill's head carries the sum of its sale lines and its one payment the same.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM IA010MS H WHERE H.LINE_KIND = 'H' AND H.POS_NO = '21' AND (H.SALE_AMT <> "
                  "(SELECT SUM(L.SALE_AMT) FROM FA040MS L WHERE L.SALE_DATE = H.SALE_DATE AND L.UPJANG_CODE = H.UPJANG_CODE "
                  "AND L.POS_NO = H.POS_NO AND L.BILL_NO = H.BILL_NO) OR H.SALE_AMT <> "
                  "(SELECT SUM(P.SALE_AMT) FROM FA050MS P WHERE P.SALE_DATE = H.SALE_DATE AND P.UPJANG_CODE = H.UPJANG_CODE "
                  "AND P.POS_NO = H.POS_NO AND P.BILL_NO = H.BILL_NO))")),
              0);
    // On POS 21 sale lines, the amount is the unit price × the quantity and splits into net plus
    // VAT. For example, 30000 × 10 = 300000 = 272727 + 27273.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE POS_NO = '21' AND (SALE_AMT <> UNIT_AMT * SALE_QTY "
                                   "OR NET_AMT + VAT_AMT <> SALE_AMT)")),
              0);
    // A finished banquet is settled whole: what was charged to it is what the
    // counter received (the deposit applied first, never more than the deposit).
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM FA010MS H WHERE H.MEMBER_NO LIKE '409%' AND H.FINISH_DATE IS NOT NULL AND "
                  "COALESCE((SELECT SUM(P.SALE_AMT) FROM FA050MS P WHERE P.EVENT_NO = H.EVENT_NO AND P.PAY_CODE = '150'), 0) <> "
                  "COALESCE((SELECT SUM(P.SALE_AMT) FROM FA050MS P WHERE P.EVENT_NO = H.EVENT_NO AND P.UPJANG_CODE = '6001' "
                  "AND COALESCE(P.PAY_GUBUN, '0') <> '1'), 0)")),
              0);
    // No code 420 payment exceeds its banquet's PRE_ACCEPT_AMT.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM FA050MS P JOIN FA010MS H ON H.EVENT_NO = P.EVENT_NO "
                  "WHERE P.PAY_CODE = '420' AND P.SALE_AMT > H.PRE_ACCEPT_AMT")),
              0);
    // Its settlement rows are those the settlement's own rebuild makes from the lines.
    {
        // Selects the finished scale banquets numbered 412611..., both for reading their
        // settlement rows and for listing their events.
        const QString november = QStringLiteral("EVENT_NO IN (SELECT EVENT_NO FROM FA010MS WHERE MEMBER_NO LIKE '409%' "
                                                "AND EVENT_NO LIKE '412611%' AND FINISH_DATE IS NOT NULL)");
        // Reads the settlement rows in a fixed order as "|"-joined strings, so two reads can be
        // compared as lists.
        auto settlementRows = [&] {
            QStringList rows;
            db::Query r(db(), QStringLiteral("SELECT EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, "
                                             "SALE_QTY, SALE_AMT FROM FA060MS WHERE ") + november +
                                  QStringLiteral(" ORDER BY EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN"));
            for (r.open(); !r.eof(); r.next()) {
                QStringList row;
                // Takes the eight selected columns.
                for (int i = 0; i < 8; ++i)
                    row.append(r.value(i).toString());
                rows.append(row.join(QLatin1Char('|')));
            }
            return rows;
        };
        // A snapshot of the rows as loaded, taken before any rebuild.
        const QStringList written = settlementRows();
        QStringList events;
        {
            db::Query e(db(), QStringLiteral("SELECT EVENT_NO FROM FA010MS WHERE ") + november);
            for (e.open(); !e.eof(); e.next())
                events.append(e.str(QStringLiteral("EVENT_NO")));
        }
        // Stops the test if there are 500 or fewer events, so the comparison below covers enough
        // banquets.
        ASSERT_GT(events.size(), 500);
        // More than eight settlement rows per event on average.
        EXPECT_GT(written.size(), 8 * events.size());
        // The rebuilds run in a transaction that is rolled back, so the loaded rows stay as
        // written.
        db::Transaction tx(db(), true);
        for (const QString &e : events)
            schema::procedures::rebuildSettlementData(db(), e, QStringLiteral("2024001"), QVariant());
        // Equal lists show that the loaded rows match the rebuild's output row for row.
        EXPECT_EQ(settlementRows(), written);
        tx.rollback();
    }

    // The same seed gives the same rows on either engine.
    EXPECT_EQ(n.contracts, 1630);
    // The summed stored totals of the scale contracts.
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(CONTRACT_TOT_AMT) FROM FA010MS WHERE MEMBER_NO LIKE '409%'")), 55270981000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE POS_NO = '21'")), 10727);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(SALE_AMT) FROM FA040MS WHERE POS_NO = '21'")), 20561665000);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(SALE_AMT) FROM FA050MS WHERE UPJANG_CODE = '6001' AND POS_NO = '21' "
                                   "AND PAY_CODE = '420'")),
              7060474000);

    // A second load is refused and adds nothing.
    EXPECT_THROW(schema::loadScale(db(), 2, 7, QDate(2026, 12, 15)), db::DbError);
    // After the refused second load, the contract count is still where the first load left it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS")), demoContracts + n.contracts);
}

PILO_DB_TEST_SUITE(ScaleDataTest);

} // namespace scale_data_tests
