// The settlement of a banquet on both engines: the figures of a scripted
// event against hand-worked values, the settlement payments that clear the
// group's part, the settlement data rebuilt from sales and payments, and the
// closing and the result remark.
#include "app/money_rule.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "settlement/settlement_figures.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/row_version_check.h"

#include <gtest/gtest.h>

using namespace payment_tests;

namespace settlement_figures_test {

// Seeds one event, 4126120001, dated 20261216. The event gets contract lines of four kinds, a menu
// master for outlet 3002, sales and payments at several outlets, and two deposit-ledger rows. The
// figures expected by each test derive from exactly these rows.
class Settlement : public test_support::DbTest {
protected:
    // When the base fixture has skipped the test, nothing is seeded and no SQL runs.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db());
        // A room line counts by its line total (2 nights at 100,000).
        exec("INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, SALE_AMT, SALE_AMT_TOT) "
             "VALUES ('4126120001', 1, 'Y', 100000, 200000)");
        // This line is not in force ('N'); its 999,000 must never reach the contract total of
        // 740,000.
        exec("INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, SALE_AMT, SALE_AMT_TOT) "
             "VALUES ('4126120001', 2, 'N', 999000, 999000)");
        // Function lines count by price times persons: 30,000 x 10 and 5,000 x 4.
        exec("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, SALE_AMT, PERSON_CNT) "
             "VALUES ('4126120001', '1', 1, 'Y', 30000, 10)");
        exec("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, SALE_AMT, PERSON_CNT) "
             "VALUES ('4126120001', '2', 1, 'Y', 5000, 4)");
        exec("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, SALE_AMT) VALUES ('4126120001', 1, 'Y', 70000)");
        exec("INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, SALE_AMT) VALUES ('4126120001', 1, 'Y', 150000)");
        // These give M1 and M2 their MENU_GUBUN; the 'X' menus of other outlets have no master
        // row, which leaves their rebuilt sale lines with an empty menu group.
        exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, MENU_GUBUN_CODE) VALUES ('3002', 'M1', '정식', '10')");
        exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, MENU_GUBUN_CODE) VALUES ('3002', 'M2', '음료', '20')");
        // Outlet 3002 sells 90,000 + 30,000 + 10,000 = 130,000 on one bill.
        sale("3002", 1, 1, "M1", 3, 90000);
        sale("3002", 1, 2, "M1", 1, 30000);
        sale("3002", 1, 3, "M2", 2, 10000);
        sale("4053", 1, 1, "X", 1, 40000);
        sale("4058", 1, 1, "X", 1, 20000);
        sale("4001", 1, 1, "X", 1, 77000);   // a leased outlet: counts like any other
        pay("3002", 1, "110", 30000);
        pay("3002", 1, "150", 100000);
        pay("3002", 1, "151", 130000);       // the bill's summary
        pay("4053", 1, "120", 40000);
        pay("4058", 1, "150", 20000);
        pay("4001", 1, "110", 50000);
        pay("4001", 1, "150", 27000);        // its charge to the group: collected at the counter
        pay("6001", 7, "110", 5000, "1");    // a deposit: counted where applied
        pay("6001", 7, "401", 5000, "1");
        // The deposit ledger is taken in ('001') at 5,000 and out ('002') at 2,000; the 3,000
        // balance the figures expect equals their difference.
        exec("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, AMT) "
             "VALUES ('20261216', '4000100100', 1, '4126120001', '001', 5000)");
        exec("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, AMT) "
             "VALUES ('20261216', '4000100100', 2, '4126120001', '002', 2000)");
    }
    // SQL is taken as UTF-8 because the menu names are Korean literals.
    void exec(const char *sql) { db().execute(QString::fromUtf8(sql)); }
    // Each sale uses POS '01' and the fixed date; bill and seq tell the lines of one outlet apart.
    void sale(const char *upjang, qint64 bill, qint64 seq, const char *menu, qint64 qty, qint64 amt) {
        db::Query q(db(), QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, "
                                         "EVENT_NO, MENU_CODE, SALE_QTY, SALE_AMT) VALUES ('20261216', :u, '01', :b, "
                                         ":s, '4126120001', :m, :q, :a)"));
        q.setParam(QStringLiteral("u"), QString::fromLatin1(upjang));
        q.setParam(QStringLiteral("b"), bill);
        q.setParam(QStringLiteral("s"), seq);
        q.setParam(QStringLiteral("m"), QString::fromLatin1(menu));
        q.setParam(QStringLiteral("q"), qty);
        q.setParam(QStringLiteral("a"), amt);
        q.exec();
    }
    // gubun defaults to "0"; the seeded "1" lines are the deposit pair that the rebuild leaves
    // out.
    void pay(const char *upjang, qint64 bill, const char *code, qint64 amt, const char *gubun = "0") {
        db::Query q(db(), QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, "
                                         "PAY_SEQ, EVENT_NO, SALE_AMT, PAY_GUBUN) VALUES ('20261216', :u, '01', :b, :c, "
                                         "1, '4126120001', :a, :g)"));
        q.setParam(QStringLiteral("u"), QString::fromLatin1(upjang));
        q.setParam(QStringLiteral("b"), bill);
        q.setParam(QStringLiteral("c"), QString::fromLatin1(code));
        q.setParam(QStringLiteral("a"), amt);
        q.setParam(QStringLiteral("g"), QString::fromLatin1(gubun));
        q.exec();
    }
    // Parameters are set by name before exec. A DbError raised by the procedure propagates to the
    // caller, which the EXPECT_THROW checks rely on.
    void run(const char *proc, std::initializer_list<std::pair<const char *, QString>> params) {
        db::StoredProc p(db(), QString::fromLatin1(proc));
        for (const auto &[k, v] : params)
            p.setParam(QString::fromLatin1(k), v);
        p.exec();
    }
    // Sorted on four columns, so comparisons with a fixed list do not depend on insert order.
    QStringList settlementRows() {
        return rows(db(), QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, SALE_QTY, "
                                         "SALE_AMT FROM FA060MS ORDER BY UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN"));
    }
};

TEST_P(Settlement, FiguresOfAScriptedEventMatchTheHandWorkedValuesAsSettlementsClearTheGroupsPart) {
    // 계약총액 200,000 + 30,000 x 10 + 5,000 x 4 + 70,000 + 150,000 (the line not in force left out).
    // 매출총액 3002 130,000 + 4053 40,000 + 4058 20,000 + the leased 4001 77,000.
    // 현장직불 110 30,000 + 4053's card 40,000 + 4001's 50,000;
    // 단체후불 3002 100,000 + 4058 20,000 + 4001's 27,000 = 147,000, all of it
    // left to the counter: after the last case nothing the group was charged is open.
    struct Case {
        // Labels each case through SCOPED_TRACE so that a failure names the step.
        const char *what;
        const char *upjang;
        const char *code;
        qint64 amount;
        // The expected direct, settled and remain figures after this case's payment.
        qint64 direct, settled, remain;
    };
    const Case cases[] = {
        // The counter's settlement receipts are 정산액 only, never 현장직불:
        // before any settlement 현장직불 + 단체후불 = 매출총액, and it stays so.
        {"before any settlement", nullptr, nullptr, 0, 120000, 0, 147000},
        {"cash at the counter", "6001", "110", 30000, 120000, 30000, 117000},
        {"a group charge at the counter settles nothing", "6001", "150", 1000, 120000, 30000, 118000},
        {"a card elsewhere settles nothing", "3002", "120", 1000, 121000, 30000, 118000},
        {"by bank", "6001", "115", 40000, 121000, 70000, 78000},
        {"by credit", "6001", "170", 20000, 121000, 90000, 58000},
        {"an advance transfer", "6001", "420", 30000, 121000, 120000, 28000},
        {"a card pays the rest", "6001", "120", 28000, 121000, 148000, 0},
    };
    // Added payments take bills 101 onward and so never share a bill number with the seeded ones
    // (1 and 7).
    qint64 bill = 100;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The first case adds nothing and checks the seeded state.
        if (k.upjang)
            pay(k.upjang, ++bill, k.code, k.amount);
        // Each case is cumulative, since the payments of earlier cases stay in the table.
        const auto f = settlement::settlementFigures(db(), kEvent);
        EXPECT_EQ(f.contractTotal, 740000);
        EXPECT_EQ(f.saleTotal, 267000);
        EXPECT_EQ(f.depositBalance, 3000);
        EXPECT_EQ(f.direct, k.direct);
        EXPECT_EQ(f.settled, k.settled);
        EXPECT_EQ(f.remain, k.remain);
        // For example, after the third case: credit 148,000 minus settled 30,000 leaves remain
        // 118,000.
        EXPECT_EQ(f.credit - f.settled, f.remain);
    }
}

TEST_P(Settlement, TheCountersReceiptsAreSettledEveryOtherCountedLineIsAnOutletsAndSqlAgreesWithCxx) {
    // At the counter: each settlement pay kind, a group charge, a deposit
    // and its summary; elsewhere: a seminar outlet's cash and an advance
    // transfer (amounts powers of two, so each sum names its lines).
    const struct {
        const char *upjang, *code, *gubun;
    } lines[] = {{"6001", "110", "0"}, {"6001", "115", "0"}, {"6001", "120", "0"}, {"6001", "125", "0"},
                 {"6001", "160", "0"}, {"6001", "170", "0"}, {"6001", "420", "0"}, {"6001", "150", "0"},
                 {"6001", "110", "1"}, {"6001", "401", "1"}, {"6002", "110", "0"}, {"3002", "420", "0"}};
    // Twelve lines take 1, 2, 4, up to 2,048. Those worth 256 and 512 are the deposit pair, which
    // counts as neither a receipt nor an outlet payment.
    qint64 amount = 1, bill = 300;
    for (const auto &l : lines) {
        pay(l.upjang, ++bill, l.code, amount, l.gubun);
        amount *= 2;
    }
    // Both helpers return SQL conditions on alias A, which are placed into CASE expressions so
    // that the database classifies every row beside the C++ predicates.
    const QString receipt = app::money::settlementReceiptSql(QStringLiteral("A"));
    const QString outlet = app::money::outletPaymentSql(QStringLiteral("A"));
    // BILL_NO > 300 excludes the seeded payments, so only the twelve lines above are read.
    db::Query q(db(), QStringLiteral("SELECT A.UPJANG_CODE, A.PAY_CODE, A.PAY_GUBUN, A.SALE_AMT, "
                                     "CASE WHEN %1 THEN 1 ELSE 0 END AS R, CASE WHEN %2 THEN 1 ELSE 0 END AS O "
                                     "FROM FA050MS A WHERE A.BILL_NO > 300")
                          .arg(receipt, outlet));
    qint64 settled = 0, outlets = 0;
    int rowsRead = 0;
    for (q.open(); !q.eof(); q.next(), ++rowsRead) {
        const QString u = q.str(QStringLiteral("UPJANG_CODE")), c = q.str(QStringLiteral("PAY_CODE")),
                      g = q.str(QStringLiteral("PAY_GUBUN"));
        SCOPED_TRACE((u + QLatin1Char('/') + c + QLatin1Char('/') + g).toStdString());
        // The row-by-row comparison shows the SQL and C++ rules agree on every pay code, outlet
        // and gubun here.
        const bool r = app::money::isSettlementReceipt(u, c, g), o = app::money::outletPaymentCounts(u, c, g);
        EXPECT_EQ(q.int64(QStringLiteral("R")) == 1, r);
        EXPECT_EQ(q.int64(QStringLiteral("O")) == 1, o);
        EXPECT_FALSE(r && o) << "never both";
        EXPECT_EQ(r || o, app::money::paymentCounts(c, g)) << "every counted line is one or the other";
        if (r)
            settled += q.int64(QStringLiteral("SALE_AMT"));
        if (o)
            outlets += q.int64(QStringLiteral("SALE_AMT"));
    }
    // 1+2+4+8+16+32+64 = 127 and 128+1024+2048 = 3,200, so a wrong classification changes a sum in
    // a way that names its line.
    EXPECT_EQ(rowsRead, 12);
    EXPECT_EQ(settled, 1 + 2 + 4 + 8 + 16 + 32 + 64) << "the seven settlement pay kinds at the counter";
    EXPECT_EQ(outlets, 128 + 1024 + 2048) << "the counter's group charge, the seminar outlet, the 420 elsewhere";
}

TEST_P(Settlement, WithoutAGroupChargeOrWithoutAnEventEveryOwedFigureIsZero) {
    // Removes every group charge, including 4001's, so the event is owed nothing.
    db().execute(QStringLiteral("DELETE FROM FA050MS WHERE PAY_CODE = '150'"));
    // A cash receipt at the counter still counts as settled, yet remain stays 0 rather than going
    // below zero.
    pay("6001", 9, "110", 5000);
    auto f = settlement::settlementFigures(db(), kEvent);
    EXPECT_EQ(f.credit, 0);
    EXPECT_EQ(f.settled, 5000);
    EXPECT_EQ(f.remain, 0) << "no 150 receipt: nothing is owed";
    // An empty event number and one with no rows both yield all-zero figures, checked through
    // their sum.
    for (const QString &event : {QString(), QStringLiteral("4199999999")}) {
        f = settlement::settlementFigures(db(), event);
        EXPECT_EQ(f.contractTotal + f.saleTotal + f.direct + f.credit + f.depositBalance + f.settled + f.remain, 0);
    }
}

TEST_P(Settlement, TheSettlementDataIsRebuiltFromSalesAndCountedPaymentsOnly) {
    // The rebuild writes FA060MS rows: per outlet, one 'R' line for each counted pay code with
    // quantity 0, and 'S' sale lines grouped by menu group. For 3002, M1 sums to quantity 4 and
    // amount 120,000.
    run("PR_FD010MS_01", {{"AEVENT_NO", kEvent}, {"AU_EMP_NO", "E1"}, {"AU_IP", "10.0.0.7"}});
    const QStringList expected = {
        "20261216|3002|R|110||0|30000", "20261216|3002|R|150||0|100000",
        "20261216|3002|S||10|4|120000", "20261216|3002|S||20|2|10000",
        "20261216|4001|R|110||0|50000", "20261216|4001|R|150||0|27000", "20261216|4001|S|||1|77000",
        "20261216|4053|R|120||0|40000", "20261216|4053|S|||1|40000",
        "20261216|4058|R|150||0|20000", "20261216|4058|S|||1|20000",
    };
    EXPECT_EQ(settlementRows(), expected) << "no summary line, no deposit line";

    // A rebuild replaces the rows: a payment made since shows, nothing doubles.
    pay("6001", 20, "115", 50000);
    // A second rebuild replaces the rows, so the 6001 bank payment appears once and nothing is
    // duplicated.
    run("PR_FD010MS_01", {{"AEVENT_NO", kEvent}, {"AU_EMP_NO", "E1"}, {"AU_IP", "10.0.0.7"}});
    QStringList after = expected;
    after << "20261216|6001|R|115||0|50000";
    EXPECT_EQ(settlementRows(), after);

    // An empty or unknown event changes nothing.
    for (const QString &event : {QString(), QStringLiteral("4199999999")}) {
        // Not wrapped in EXPECT_THROW: a rebuild of an empty or unknown event must neither throw
        // nor touch existing rows.
        run("PR_FD010MS_01", {{"AEVENT_NO", event}, {"AU_EMP_NO", "E1"}, {"AU_IP", "10.0.0.7"}});
        EXPECT_EQ(settlementRows(), after);
    }
}

TEST_P(Settlement, ClosingTogglesTheFinishDateRaisesTheVersionAndRefusesAnUnknownEvent) {
    const auto close = [&] {
        run("PR_FD010MS_02", {{"AEVENT_NO", kEvent}, {"AMEMBER_NO", kMember}, {"AU_EMP_NO", "E1"}, {"AU_IP", "ip"}});
    };
    // FA010MS holds only the one seeded contract, so unfiltered reads see it.
    const QString finish = QStringLiteral("SELECT COALESCE(FINISH_DATE, '') FROM FA010MS");
    // Each close runs inside ExpectRaisesContractVersion.
    test_support::ExpectRaisesContractVersion(db(), kEvent, close);
    const QString closed = cell(db(), finish);
    EXPECT_EQ(closed.size(), 8);
    // The finish date is the date part of U_DATE, its first eight characters.
    EXPECT_EQ(closed, cell(db(), QStringLiteral("SELECT SUBSTR(U_DATE, 1, 8) FROM FA010MS")));
    test_support::ExpectRaisesContractVersion(db(), kEvent, close);
    // A second close clears the finish date, so closing toggles.
    EXPECT_EQ(cell(db(), finish), "") << "a second close reopens";

    // The version after the two closes; refused calls must leave it as it is.
    const QString version = cell(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS"));
    for (const QString &event : {QString(), QStringLiteral("4199999999")}) {
        EXPECT_THROW(run("PR_FD010MS_02", {{"AEVENT_NO", event}, {"AMEMBER_NO", kMember}, {"AU_EMP_NO", "E1"},
                                           {"AU_IP", "ip"}}),
                     db::DbError);
    }
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS")), version);
}

// FA010DS holds at most one remark row per event; a later call overwrites the text.
TEST_P(Settlement, TheResultRemarkIsStoredOncePerEventAndRefusedForAnUnknownOne) {
    const auto remark = [&](const QString &event, const QString &text) {
        run("PR_FD010MS_03", {{"AEVENT_NO", event}, {"AREMARKS", text}, {"AU_EMP_NO", "E1"}, {"AU_IP", "ip"}});
    };
    remark(kEvent, QStringLiteral("홍길동 카드 첫 정산"));
    remark(kEvent, QStringLiteral("홍길동 현금 다시 정산"));
    // The second text replaced the first, and U_EMP_NO is the caller's employee number.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT EVENT_NO, RESULT_REMARKS, U_EMP_NO FROM FA010DS")),
              QStringList{"4126120001|홍길동 현금 다시 정산|E1"});
    EXPECT_THROW(remark(QStringLiteral("4199999999"), QStringLiteral("x")), db::DbError);
    // A 401-character remark is refused with DbError.
    EXPECT_THROW(remark(kEvent, QString(401, QLatin1Char('x'))), db::DbError);
    // Neither refused call added a row.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA010DS")), "1");
}

PILO_DB_TEST_SUITE(Settlement);

} // namespace settlement_figures_test
