/*
 * Checks the demo database loaded under a fixed clock. It tests that the current month holds its
 * contracts and the next event number follows them, that every line kind has lines whose master
 * rows exist, that stored totals equal their line sums, and that personal columns are stored
 * protected. Further tests save a demo contract back through the header procedure at its stored
 * version, read the approved contract's history, approvals, references and results, and recompute
 * each contract's and each line's amount. SetUp installs the clock in the platform and in the
 * database before the demo is loaded, and TearDown removes both before the base teardown.
 */
#include "app/contract_total.h"
#include "app/module_routines.h"
// The demo database holds contracts of every line kind whose masters exist,
// so the contract screens show all of their lines.
#include "contracts/contract_record.h"
#include "contracts/fai010_information.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "schema/schema.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace contract_tests;
using test_support::DbTest;

namespace contract_demo_tests {

class ContractDemoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine has no database, so nothing is installed or loaded and TearDown only
        // clears the clock hooks.
        if (IsSkipped())
            return;
        // Every month-dependent expectation below, such as the 412612 prefix and the next number
        // 4126120006, follows from this fixed month.
        m_clock = std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        platform::Clock::install(m_clock.get());
        db::dialect::installDatabaseClock(m_clock.get());
        // Loads only after both clocks are installed, so whatever the demo load takes from the
        // clock comes from the fixed month.
        schema::loadDemo(db(), QStringLiteral("demo-key"));
    }
    void TearDown() override {
        // Clears the clocks in reverse order of installation, so no later test sees this fixture's
        // clock through a dangling pointer once m_clock is freed.
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    // Returns the first cell of the query as text, so every count is compared as a string such as
    // "5".
    QString count(const QString &sql) { return cell(db(), sql); }
    std::unique_ptr<platform::FixedClock> m_clock;
};

TEST_P(ContractDemoTest, ContractsOfEveryLineKindWithTheirMastersInTheCurrentMonth) {
    // The current month's prefix is 41 followed by the fixed clock's two-digit year and month. The
    // second check shows that no contract keeps the literal 41YYMM pattern instead.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE EVENT_NO LIKE '412612%'")), QStringLiteral("5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE EVENT_NO LIKE '41YYMM%'")), QStringLiteral("0"));
    // With five contracts numbered in the month, the next number takes sequence 0006.
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4126120006"));
    // Every kind has lines, and every line finds its masters (the screens
    // list lines through inner joins).
    struct KindCase {
        // all counts the kind's lines and joined counts them through the same inner joins the
        // screens use. Equal counts mean that no line drops out for a missing master.
        const char *all, *joined;
    } cases[] = {
        {"SELECT COUNT(*) FROM FA011MS",
         "SELECT COUNT(*) FROM FA011MS A JOIN JA010MS J ON J.UPJANG_CODE = A.HOTEL_CODE "
         "JOIN ZX010MS Z ON Z.HEAD = 'DA009' AND Z.DETAIL = A.ROOM_TYPE"},
        {"SELECT COUNT(*) FROM FA014MS",
         "SELECT COUNT(*) FROM FA014MS A JOIN ZX010MS C ON C.HEAD = 'C0101' AND C.DETAIL = A.COURSE_CODE "
         "JOIN ZX010MS R ON R.HEAD = 'H0002' AND R.DETAIL = A.ROUND_GUBUN "
         "JOIN ZX010MS B ON B.HEAD = 'B0003' AND B.DETAIL = A.CHARGE_GUBUN"},
        {"SELECT COUNT(*) FROM FA013MS WHERE FUNC_CODE = '1'",
         "SELECT COUNT(*) FROM FA013MS A JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
         "JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE WHERE A.FUNC_CODE = '1'"},
        {"SELECT COUNT(*) FROM FA013MS WHERE FUNC_CODE = '2'",
         "SELECT COUNT(*) FROM FA013MS A JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
         "JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE WHERE A.FUNC_CODE = '2'"},
        {"SELECT COUNT(*) FROM FA013MS WHERE FUNC_CODE = '3'",
         "SELECT COUNT(*) FROM FA013MS A JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
         "JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE WHERE A.FUNC_CODE = '3'"},
        {"SELECT COUNT(*) FROM FA012MS",
         "SELECT COUNT(*) FROM FA012MS A JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
         "JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE"},
    };
    // Each kind needs at least two lines, and a difference between the two counts names the
    // failing join query in the message.
    for (const KindCase &k : cases) {
        const QString all = count(QString::fromLatin1(k.all));
        EXPECT_GE(all.toInt(), 2) << k.all;
        EXPECT_EQ(count(QString::fromLatin1(k.joined)), all) << k.joined;
    }
    // Room lines carry a rate kind the screens decode.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE MENU_GUEST_TYPE NOT IN ('310', '703', '900') "
                                   "OR MENU_GUEST_TYPE IS NULL")),
              QStringLiteral("0"));
    // Each contract's stored total is the sum of its lines in use.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM FA010MS H WHERE H.CANCEL_DATE IS NULL AND H.CONTRACT_TOT_AMT <> "
                  "COALESCE((SELECT SUM(SALE_AMT_TOT) FROM FA011MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0) + "
                  "COALESCE((SELECT SUM(SALE_AMT) FROM FA014MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0) + "
                  "COALESCE((SELECT SUM(SALE_AMT * PERSON_CNT) FROM FA013MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0) + "
                  "COALESCE((SELECT SUM(SALE_AMT) FROM FA012MS L WHERE L.EVENT_NO = H.EVENT_NO AND L.STATUS_CODE = 'Y'), 0)")),
              QStringLiteral("0"));
    // Every contract has its event account and its group.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS H JOIN BA040MS E ON E.MEMBER_NO = H.EVENT_NO "
                                   "JOIN BA040MS G ON G.MEMBER_NO = H.MEMBER_NO")),
              QStringLiteral("5"));
    // The pay list's codes are "00" + position among the offered details.
    db::Query q(db(), QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = 'F0006' AND ITEM2 = 'Y' ORDER BY ITEM3"));
    // The expected code is built from the running position, so the four offered details must read
    // 001, 002, 003 and 004 in ITEM3 order.
    int position = 0;
    for (q.open(); !q.eof(); q.next())
        EXPECT_EQ(q.str(QStringLiteral("DETAIL")), QStringLiteral("00%1").arg(++position));
    EXPECT_EQ(position, 4);
    // Personal columns are stored protected and read back through FN_ZA010MS_04.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE CUST_TEL_NO LIKE 'P1:%' AND EVENT_NO LIKE '412612%'")),
              QStringLiteral("3"));
    // Counts over all contracts, not just the current month, so older demo contracts must be
    // protected as well.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE CUST_TEL_NO NOT LIKE 'P1:%'")), QStringLiteral("0"))
        << "no demo contract keeps a telephone in clear";
    // FN_ZA010MS_04 turns a stored protected value back into the clear text, which is compared
    // with the known demo value.
    EXPECT_EQ(count(QStringLiteral("SELECT FN_ZA010MS_04(CUST_EMAIL) FROM FA010MS WHERE EVENT_NO = '4126120001'")),
              QStringLiteral("event@hanbit.example"));
    EXPECT_EQ(count(QStringLiteral("SELECT FN_ZA010MS_04(OFFICE_TEL) FROM BA040MS WHERE MEMBER_NO = '4000100100'")),
              QStringLiteral("02-555-0101"));
    // The same protection holds for mobile numbers in AD010MS.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AD010MS WHERE MOBIL_TEL_NO NOT LIKE 'P1:%'")), QStringLiteral("0"));
    // The demo contract's attachments and the confirmed seminar-board entry.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA100MS WHERE EVENT_NO = '4126120001'")), QStringLiteral("2"));
    // The board entry matches the seminar line on date, outlet, menu and both times. A result of
    // "2" is the stored STATUS of that matched entry.
    EXPECT_EQ(count(QStringLiteral("SELECT H.STATUS FROM FA012MS L JOIN FA012HH H ON H.START_DATE = L.START_DATE "
                                   "AND H.UPJANG_CODE = L.UPJANG_CODE AND H.MENU_CODE = L.MENU_CODE "
                                   "AND H.START_TIME = L.START_TIME AND H.END_TIME = L.END_TIME "
                                   "WHERE L.EVENT_NO = '4126120001'")),
              QStringLiteral("2"));
}

TEST_P(ContractDemoTest, DemoContractSavesThroughTheProceduresAtItsVersion) {
    // The header is saved with the version read from the database just before, so the version
    // check passes and the save raises it from 1 to 2.
    const QString no = QStringLiteral("4126120002");
    Params h = newHeader(no);
    // AMEMBER_NO is replaced with the demo group that this contract is checked against. The other
    // header values come from newHeader.
    h.insert(QStringLiteral("AMEMBER_NO"), QStringLiteral("4000100200"));
    ASSERT_EQ(saveHeader(db(), h, contracts::ContractVersion(db(), no)), QString());
    EXPECT_EQ(contracts::ContractVersion(db(), no), 2);
    // Reads the telephone back through FN_ZA010MS_04 to show that the resaved value is protected
    // and decodes to the value sent.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT FN_ZA010MS_04(CUST_TEL_NO) FROM FA010MS WHERE EVENT_NO = :e"), {{"e", no}}),
              QStringLiteral("02-555-0101"));
}

TEST_P(ContractDemoTest, ApprovedDemoContractHasHistoryOfEveryKindApprovalsReferencesAndResults) {
    namespace f = contracts::fai010;
    const QString no = QStringLiteral("4126120001");
    // Every kind from lineKinds() must have at least one history entry. A failure prints the
    // kind's integer value.
    for (f::LineKind kind : f::lineKinds())
        EXPECT_FALSE(f::loadLineHistory(db(), kind, no).isEmpty()) << int(kind);
    // The room snapshot saved twice unchanged is listed once.
    EXPECT_EQ(f::loadLineHistory(db(), f::LineKind::Rooms, no).size(), 2);
    // The approved demo contract carries two approvals, two reference lines and two event results.
    EXPECT_EQ(f::loadApprovals(db(), no).size(), 2);
    EXPECT_EQ(f::loadReferenceLines(db(), no).size(), 2);
    EXPECT_EQ(f::loadEventResults(db(), no).size(), 2);
}

// Unlike the SQL check in the first test, which skips cancelled contracts, this one compares every
// stored total, cancelled or settled, with app::contract::contractTotal.
TEST_P(ContractDemoTest, EveryDemoContractStoresTheTotalOfItsLinesAndEveryLineItsOwnAmount) {
    // Cancelled and settled contracts too: the reports show them all.
    db::Query q(db(), QStringLiteral("SELECT EVENT_NO, CONTRACT_TOT_AMT FROM FA010MS ORDER BY EVENT_NO"));
    int contracts = 0;
    for (q.open(); !q.eof(); q.next()) {
        const QString no = q.str(QStringLiteral("EVENT_NO"));
        // A mismatch prints the event number, so the failing contract can be found among the
        // thirty or more.
        EXPECT_EQ(q.int64(QStringLiteral("CONTRACT_TOT_AMT")), app::contract::contractTotal(db(), no).total) << no.toStdString();
        ++contracts;
    }
    // The lower bound guards against an empty or partial load passing the loop vacuously.
    EXPECT_GE(contracts, 30);
    // Each line's amount is what the contract screen works out of its
    // figures, so that saving a demo contract again is not refused.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FA014MS WHERE COALESCE(SALE_AMT, 0) <> "
                                   "COALESCE(PERSON_CNT, 0) * COALESCE(GREEN_FEE, 0) + COALESCE(CART_FEE, 0)")),
              QStringLiteral("0"));
    db::Query rooms(db(), QStringLiteral("SELECT EVENT_NO, KEY_SEQ, CHECKIN_DATE, NIGHTS, ROOM_CNT, SALE_AMT, "
                                         "SALE_AMT_WEEKEND, SALE_AMT_TOT FROM FA011MS"));
    for (rooms.open(); !rooms.eof(); rooms.next()) {
        // CHECKIN_DATE is stored as yyyyMMdd text, and each night starts on the check-in date plus
        // n days.
        const QDate first = QDate::fromString(rooms.str(QStringLiteral("CHECKIN_DATE")), QStringLiteral("yyyyMMdd"));
        qint64 perRoom = 0;
        // Qt numbers Monday as 1, so days 5 and 6 are Friday and Saturday, which take
        // SALE_AMT_WEEKEND. All other nights take SALE_AMT.
        for (qint64 n = 0; n < rooms.int64(QStringLiteral("NIGHTS")); ++n)
            perRoom += first.addDays(n).dayOfWeek() >= 5 && first.addDays(n).dayOfWeek() <= 6
                           ? rooms.int64(QStringLiteral("SALE_AMT_WEEKEND"))
                           : rooms.int64(QStringLiteral("SALE_AMT"));
        // For example, check-in on a Friday for 2 nights at a 150,000 weekend rate and 3 rooms
        // gives 300,000 per room, times 3, which is 900,000.
        EXPECT_EQ(rooms.int64(QStringLiteral("SALE_AMT_TOT")), perRoom * rooms.int64(QStringLiteral("ROOM_CNT")))
            << rooms.str(QStringLiteral("EVENT_NO")).toStdString() << " line " << rooms.int64(QStringLiteral("KEY_SEQ"));
    }
}

PILO_DB_TEST_SUITE(ContractDemoTest);

} // namespace contract_demo_tests
