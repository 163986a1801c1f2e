// Cancelling a settled bill in the books on both engines: what the bill was
// paid with, card lines reversed one by one, the rest of the bill reversed
// so that every sum nets out, other bills (another day's bill of the same
// number included) untouched, refusals that leave nothing behind, and a
// failed reversal that keeps the card lines reversed before it.
#include "app/money_rule.h"
#include "db/dialect.h"
#include "platform/clock.h"
#include "settlement/payment_cancel.h"
#include "settlement/payment_save.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace payment_tests;
using settlement::BillRef;

namespace payment_cancel_test {

// The outlet every bill in this suite is paid at and cancelled from.
const QString kOutlet = QStringLiteral("6001");
// The fixed clock's date, so reversal bills drawn during these tests carry this sale date.
const QString kToday = QStringLiteral("20261217");

class PaymentCancel : public test_support::DbTest {
protected:
    // Each test starts from a stored contract, card companies, and a charge and deposit, so that
    // pay() has something to settle against.
    void SetUp() override {
        DbTest::SetUp();
        // Once the base fixture has skipped the test, there is no database to prepare.
        if (IsSkipped())
            return;
        // Database-side dates come from m_clock, so every reversal lands on kToday and not on the
        // real date.
        db::dialect::installDatabaseClock(&m_clock);
        storeContract(db());
        storeCardCompanies(db());
        storeChargeAndDeposit(db(), 10000000, 1000000);
    }
    void TearDown() override {
        // The fixture's clock dies with the fixture, so it is uninstalled before the base
        // teardown.
        db::dialect::installDatabaseClock(nullptr);
        DbTest::TearDown();
    }

    // A settlement at the outlet: cash, approved cards and an advance transfer.
    qint64 pay(const QString &date, qint64 cash, const QList<qint64> &cards = {}, qint64 preAccept = 0) {
        // The settlement draft takes the date and amounts given; only its card lines are added
        // below.
        settlement::PaymentDraft d = draft(kOutlet, settlement::PaymentPurpose::Settlement);
        d.saleDate = date;
        d.cash = cash;
        d.preAccept = preAccept;
        // Each approval its own number, as the card server gives them.
        for (const qint64 amount : cards)
            d.cards << approvedCard(amount, kTrack, QString::number(30012345 + m_approvals++));
        // The check is EXPECT rather than ASSERT because gtest's ASSERT macros return from the
        // function, and this helper returns a value.
        const auto r = settlement::SavePayment(db(), d);
        EXPECT_TRUE(r.saved) << r.detail.toStdString();
        return r.billNo;
    }
    BillRef bill(qint64 billNo, const QString &date = kDate) { return BillRef{kEvent, kOutlet, date, billNo}; }
    // Snapshots the three tables as one list, each row tagged with its table and ordered, so two
    // snapshots compare equal only if no row changed.
    QStringList everyRowOf(const QString &where) {
        QStringList out;
        for (const char *table : {"FA050MS", "IA010MS", "IA030MS"})
            out << rows(db(), QStringLiteral("SELECT '%1', SALE_DATE, BILL_NO, SALE_AMT, SALE_YN FROM %1 WHERE %2 "
                                             "ORDER BY 1, 2, 3, 4")
                                  .arg(QString::fromLatin1(table), where));
        return out;
    }
    qint64 netOf(const QString &table, const QString &orgDate, qint64 orgBill) {
        return qint64(cell(db(), QStringLiteral("SELECT SUM(SALE_AMT) FROM %1 WHERE (SALE_DATE = '%2' AND BILL_NO = %3) "
                                         "OR (ORG_SALE_DATE = '%2' AND ORG_BILL_NO = %3)")
                              .arg(table, orgDate)
                              .arg(orgBill))
                          .toDouble());
    }

    platform::FixedClock m_clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
    // Counts approvals within one test, giving 30012345, 30012346 and so on, so no two cards share
    // an approval number.
    int m_approvals = 0;
};

TEST_P(PaymentCancel, CardLinesThenTheRestReverseOneBillSoThatEverySumNetsOutAndNothingElseMoves) {
    // Three bills: an earlier day's bill 1, the bill under test, and a second bill the same day.
    const qint64 older = pay(QStringLiteral("20261215"), 70000);   // another day's bill 1
    const qint64 billNo = pay(kDate, 100000, {100000, 100000}, 50000);
    const qint64 other = pay(kDate, 30000);
    ASSERT_EQ(older, 1);
    ASSERT_EQ(billNo, 1) << "bill numbers restart daily";
    ASSERT_EQ(other, 2);
    const QStringList untouched = everyRowOf(QStringLiteral("NOT (SALE_DATE = '20261216' AND BILL_NO = 1)"));

    // The bill's own money only, each card by its pay sequence.
    settlement::PaidBill paid = settlement::LoadBillForCancel(db(), bill(billNo));
    ASSERT_TRUE(paid.found);
    EXPECT_EQ(paid.cash, 100000);
    EXPECT_EQ(paid.preAccept, 50000);
    EXPECT_EQ(paid.groupHubul + paid.bank, 0);
    ASSERT_EQ(paid.cards.size(), 2);
    EXPECT_EQ(paid.cards[0].paySeq, 1);
    EXPECT_EQ(paid.cards[1].paySeq, 2);
    EXPECT_EQ(paid.cards[0].card.cardNo, "123456******3456");
    EXPECT_EQ(paid.cards[1].card.amount, 100000);
    // 350000 is 100000 cash, plus two cards of 100000, plus the 50000 advance transfer.
    EXPECT_EQ(paid.total(), 350000);

    // The first card, cancelled at the server, is recorded at once.
    auto r = settlement::ReverseCardLine(db(), bill(billNo), 1, QStringLiteral("20110123"), QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    // After the reversal, the reloaded bill no longer offers card 1, leaving only pay sequence 2
    // to cancel.
    paid = settlement::LoadBillForCancel(db(), bill(billNo));
    ASSERT_EQ(paid.cards.size(), 1);
    EXPECT_EQ(paid.cards[0].paySeq, 2);
    // The card reversal is its own row dated kToday, negating the amount and pointing back to the
    // original date and bill.
    EXPECT_EQ(rows(db(), "SELECT SALE_DATE, BILL_NO, PAY_CODE, PAY_SEQ, SALE_AMT, SALE_YN, ORG_SALE_DATE, ORG_BILL_NO "
                         "FROM FA050MS WHERE ORG_BILL_NO IS NOT NULL"),
              QStringList{"20261217|1|120|1|-100000|N|20261216|1"});
    // A repeat of pay sequence 1 must be refused, since its reversal row already exists.
    r = settlement::ReverseCardLine(db(), bill(billNo), 1, QString(), QString());
    EXPECT_FALSE(r.saved) << "a card line is reversed once";

    r = settlement::ReverseBill(db(), bill(billNo), QStringLiteral("20110123"), QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    EXPECT_EQ(r.message, "정상적으로 처리 하였습니다.");

    // One reversal bill at the cancellation's date, negating every row.
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, PAY_CODE, PAY_SEQ, SALE_AMT, SALE_YN FROM FA050MS "
                         "WHERE SALE_DATE = '20261217' ORDER BY PAY_CODE, PAY_SEQ"),
              (QStringList{"1|110|1|-100000|N", "1|120|1|-100000|N", "1|120|2|-100000|N", "1|151|1|-350000|N",
                           "1|420|1|-50000|N"}));
    EXPECT_EQ(rows(db(), "SELECT LINE_KIND, SALE_YN, ORG_SALE_DATE, ORG_BILL_NO FROM IA010MS "
                         "WHERE SALE_DATE = '20261217'"),
              QStringList{"H|N|20261216|1"});
    EXPECT_EQ(netOf(QStringLiteral("FA050MS"), kDate, 1), 0);
    EXPECT_EQ(netOf(QStringLiteral("IA030MS"), kDate, 1), 0);
    EXPECT_EQ(rows(db(), "SELECT PAY_SEQ, CANCEL_YN, CANCEL_DATE FROM IA030MS WHERE SALE_DATE = '20261216' "
                         "ORDER BY PAY_SEQ"),
              (QStringList{"1|Y|20261217", "2|Y|20261217"}));
    EXPECT_EQ(cell(db(), "SELECT SUM(AMT) FROM FD020MS WHERE GUBUN = '002'"), "0")
        << "the advance transfer's use of the deposit is offset";
    // Limiting to ORG_BILL_NO IS NULL drops the new reversal rows, so only original rows of other
    // bills are compared, the earlier day's bill 1 included.
    EXPECT_EQ(everyRowOf(QStringLiteral("NOT (SALE_DATE = '20261216' AND BILL_NO = 1) AND ORG_BILL_NO IS NULL")),
              untouched);
    // What the event was paid is the other two bills only.
    EXPECT_EQ(app::money::settledAmount(db(), kEvent).direct(), 100000);

    // Reversed once: every further cancel is refused and writes nothing.
    const QString before = cell(db(), "SELECT COUNT(*) FROM FA050MS");
    EXPECT_FALSE(settlement::LoadBillForCancel(db(), bill(billNo)).found);
    r = settlement::ReverseBill(db(), bill(billNo), QString(), QString());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, "이미 취소된 결재건입니다.") << "the refusal in its own words";
    EXPECT_FALSE(settlement::ReverseCardLine(db(), bill(billNo), 2, QString(), QString()).saved);
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS"), before);
}

TEST_P(PaymentCancel, ABillThatIsNotTheEventsSettlementThatDayIsRefusedAndNothingIsWritten) {
    const qint64 billNo = pay(kDate, 100000, {50000});
    ASSERT_EQ(billNo, 1);
    // The reversal bill itself (drawn at 20261217) is no bill to cancel.
    ASSERT_TRUE(settlement::ReverseCardLine(db(), bill(billNo), 1, QString(), QString()).saved);
    const QString before = cell(db(), "SELECT COUNT(*) FROM FA050MS");
    struct Case {
        const char *what;
        BillRef ref;
        // Whole-bill cases use ReverseBill; others reverse that card sequence of the ref.
        qint64 cardSeq;   // 0: the whole bill
    };
    const Case cases[] = {
        {"another event", {QStringLiteral("4126120002"), kOutlet, kDate, 1}, 0},
        {"another outlet", {kEvent, QStringLiteral("3002"), kDate, 1}, 0},
        {"another day", {kEvent, kOutlet, QStringLiteral("20261215"), 1}, 0},
        {"no such bill", {kEvent, kOutlet, kDate, 9}, 0},
        {"the reversal bill", {kEvent, kOutlet, kToday, 1}, 0},
        {"a date that is none", {kEvent, kOutlet, QStringLiteral("20261332"), 1}, 0},
        {"no bill number", {kEvent, kOutlet, kDate, 0}, 0},
        {"a card line reversed already", {kEvent, kOutlet, kDate, 1}, 1},
        {"a card line that does not exist", {kEvent, kOutlet, kDate, 1}, 2},
    };
    for (const Case &k : cases) {
        // Each case is routed by cardSeq: a card sequence goes to ReverseCardLine, zero to
        // ReverseBill.
        const auto r = k.cardSeq > 0 ? settlement::ReverseCardLine(db(), k.ref, k.cardSeq, QString(), QString())
                                     : settlement::ReverseBill(db(), k.ref, QString(), QString());
        EXPECT_FALSE(r.saved) << k.what;
        EXPECT_FALSE(r.detail.isEmpty()) << k.what;
        EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS"), before) << k.what;
        // Card cases target the real bill, which must stay loadable, so only whole-bill refs are
        // checked as not found.
        if (k.cardSeq == 0) {
            EXPECT_FALSE(settlement::LoadBillForCancel(db(), k.ref).found) << k.what;
        }
    }
    // None of the refusals touched the genuine bill, which is still there to cancel.
    EXPECT_TRUE(settlement::LoadBillForCancel(db(), bill(billNo)).found);
}

TEST_P(PaymentCancel, AFailedReversalRollsBackWholeAndKeepsTheCardsReversedBeforeIt) {
    const qint64 billNo = pay(kDate, 100000, {100000, 100000}, 50000);
    ASSERT_TRUE(settlement::ReverseCardLine(db(), bill(billNo), 1, QString(), QString()).saved);
    // The deposit ledger cannot be written: the reversal of the advance
    // transfer fails after the other lines were written.
    db().execute(QStringLiteral("ALTER TABLE FD020MS RENAME TO FD020MS_AWAY"));
    const auto r = settlement::ReverseBill(db(), bill(billNo), QString(), QString());
    // The table is restored before any assertion, so later steps and the base teardown see the
    // normal schema.
    db().execute(QStringLiteral("ALTER TABLE FD020MS_AWAY RENAME TO FD020MS"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, "자료 처리중 에러 발생!");
    // Only card 1's earlier reversal survives; every row ReverseBill wrote was rolled back.
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, PAY_SEQ, SALE_AMT FROM FA050MS WHERE ORG_BILL_NO IS NOT NULL"),
              QStringList{"120|1|-100000"});
    // COALESCE shows the unset flag as '-': card 2 is still uncancelled.
    EXPECT_EQ(rows(db(), "SELECT PAY_SEQ, COALESCE(CANCEL_YN, '-') FROM IA030MS WHERE SALE_DATE = '20261216' "
                         "ORDER BY PAY_SEQ"),
              (QStringList{"1|Y", "2|-"}));
    const settlement::PaidBill paid = settlement::LoadBillForCancel(db(), bill(billNo));
    ASSERT_TRUE(paid.found);
    ASSERT_EQ(paid.cards.size(), 1);
    EXPECT_EQ(paid.cards[0].paySeq, 2);
    // Once the cause is gone, the rest goes through.
    ASSERT_TRUE(settlement::ReverseBill(db(), bill(billNo), QString(), QString()).saved);
    EXPECT_EQ(netOf(QStringLiteral("FA050MS"), kDate, billNo), 0);
}

TEST_P(PaymentCancel, CardsAreCancelledInOrderApartAndTheBillOnlyWhenNoneIsLeftStanding) {
    struct Case {
        const char *what;
        QList<bool> granted;          // the server's answer per card
        bool done;
        QList<qint64> cancelledSeqs;
        QStringList standing;         // of the case's approvals "1" and "2"
    };
    const Case cases[] = {
        {"every card cancelled", {true, true}, true, {1, 2}, {}},
        {"the second refused", {true, false}, false, {1}, {"2"}},
        {"the first refused", {false, true}, false, {2}, {"1"}},
    };
    char letter = 'A';
    // Each case is a copy, so its standing list can be given the bill's prefix without touching
    // cases.
    for (Case k : cases) {
        // Each bill's approvals are numbers of their own (A1, A2; B1, B2; ...).
        const QString prefix = QString(QLatin1Char(letter++));
        for (QString &n : k.standing)
            n.prepend(prefix);
        settlement::PaymentDraft d = draft(kOutlet, settlement::PaymentPurpose::Settlement);
        d.cash = 100000;
        for (const char *agree : {"1", "2"}) {
            // Both lines use the same amount and card and differ only in approval number.
            settlement::CardPayment card = approvedCard(100000);   // one card swiped twice
            card.agreeNo = prefix + QString::fromLatin1(agree);
            d.cards << card;
        }
        const auto saved = settlement::SavePayment(db(), d);
        ASSERT_TRUE(saved.saved) << saved.detail.toStdString();
        const settlement::PaidBill paid = settlement::LoadBillForCancel(db(), bill(saved.billNo));
        QList<qint64> asked;
        QList<qint64> at;
        QElapsedTimer clock;
        clock.start();
        const auto out = settlement::CancelBillPayment(
            db(), paid,
            [&](const settlement::PaidCard &card) {
                at << clock.elapsed();
                asked << card.paySeq;
                // The answer is chosen by call order; QList::value returns false past the list's
                // end.
                return k.granted.value(int(asked.size()) - 1);
            },
            QString(), QString());
        EXPECT_EQ(asked, (QList<qint64>{1, 2})) << k.what;
        ASSERT_EQ(at.size(), 2) << k.what;
        // The two card requests must be at least 200 ms apart.
        EXPECT_GE(at[1] - at[0], 200) << k.what;
        EXPECT_EQ(out.done, k.done) << k.what;
        EXPECT_EQ(out.cancelledSeqs, k.cancelledSeqs) << k.what;
        EXPECT_EQ(out.standing, k.standing) << k.what;
        // The bill's lines (100000 cash, two cards of 100000) and its summary total 600000; each
        // cancelled card takes off 100000, so with one card refused the bill nets 500000.
        EXPECT_EQ(netOf(QStringLiteral("FA050MS"), kDate, saved.billNo),
                  k.done ? 0 : 600000 - 100000 * k.cancelledSeqs.size())
            << k.what << ": the summary and the standing card stay paid";
        const settlement::PaidBill left = settlement::LoadBillForCancel(db(), bill(saved.billNo));
        EXPECT_EQ(left.found, !k.done) << k.what;
        // For example, when the second card is refused, one card is cancelled and one remains.
        EXPECT_EQ(left.cards.size(), k.done ? 0 : 2 - k.cancelledSeqs.size()) << k.what;
    }
}

// A read matches only when the number before any '=' has the stored first six and last four
// digits. An empty read or an expiry alone never matches.
TEST(PaymentCancelCard, ACardReadAgainMatchesTheStoredLineByItsMaskedNumber) {
    const struct {
        const char *read;
        bool same;
    } cases[] = {{"1234567890123456=28121010000000000", true}, {"1234567890123456=2812", true},
                 {"1234567890123456", true},  {"6543217890123456=2812", false},
                 {"1234567890129999=2812", false}, {"", false}, {"=2812", false}};
    for (const auto &k : cases)
        EXPECT_EQ(settlement::SameCard(QString::fromLatin1(k.read), QStringLiteral("123456******3456")), k.same)
            << k.read;
}

PILO_DB_TEST_SUITE(PaymentCancel);

} // namespace payment_cancel_test
