// A closed or cancelled banquet takes no money: no new sale (the leased
// outlet's save, the back-office point of sale, the deferred menu sale, an
// outlet's bill paid in the payment dialog, a stored line charged to the
// event), no removal of a stored sale, no reversal of a settlement (the
// bill, a card line), no bill moved onto it. One table of these, each run
// against a second workstation two ways, on both engines:
//
//   stale        the workstation read while the event was open; the event
//                is closed (committed) before it saves;
//   simultaneous the event is being closed in a transaction not committed
//                yet when the workstation saves (a latch between them); the
//                save waits for the closing and then refuses.
//
// Each asserts the refusal's sentence and that nothing of the money tables
// changed. Beside the table: the card cancelled at the card server only for
// an open event, the reversal refused when the event closed between that
// check and the reversal, and two searches of one event rebuilding its
// settlement data at once.
#include "db/procedure_registry.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "outlet_sales/fci010_sales_store.h"
#include "outlet_sales/ffi100_back_office_pos.h"
#include "schema/procedures/event_state.h"
#include "settlement/payment_cancel.h"
#include "settlement/payment_save.h"
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/screen_fixture.h"

#include <chrono>
#include <functional>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

namespace closed_event_test {

using test_support::cellOf;
using test_support::execOn;
using test_support::rowsOf;
using outlet_sales_tests::leasedSale;
using outlet_sales_tests::messageOf;

// kOther: an open event beside it.
using namespace outlet_sales_tests::settlement_banquets;

enum class State { Open, Closed, Cancelled };

void setState(db::Connection &c, const QString &eventNo, State s) {
    db::Query q(c, QStringLiteral("UPDATE FA010MS SET FINISH_DATE = :f, CANCEL_DATE = :x, "
                                  "ROW_VERSION = ROW_VERSION + 1 WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("f"), s == State::Closed ? QVariant(kDate) : QVariant());
    q.setParam(QStringLiteral("x"), s == State::Cancelled ? QVariant(kDate) : QVariant());
    q.setParam(QStringLiteral("e"), eventNo);
    q.exec();
}

// Everything a sale, a payment or a reversal writes.
QStringList moneyRows(db::Connection &c) {
    QStringList out;
    for (const char *sql :
         {"SELECT 'FA040', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, SALE_AMT FROM FA040MS "
          "ORDER BY 2, 3, 4, 5, 6",
          "SELECT 'FA050', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, SALE_AMT FROM FA050MS "
          "ORDER BY 2, 3, 4, 5, 6, 7",
          "SELECT 'IA010', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_AMT FROM IA010MS ORDER BY 2, 3, 4, 5, 6",
          "SELECT 'IA030', SALE_DATE, UPJANG_CODE, BILL_NO, PAY_SEQ, SALE_AMT, CANCEL_YN FROM IA030MS ORDER BY 2, 3, 4, 5",
          "SELECT 'FD020', SALE_DATE, MEMBER_NO, SERIAL, AMT FROM FD020MS ORDER BY 2, 3, 4",
          "SELECT 'FA060', EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, SALE_AMT FROM FA060MS "
          "ORDER BY 2, 3, 4, 5, 6"})
        out << rowsOf(c, QString::fromLatin1(sql));
    return out;
}

settlement::PaymentDraft draft(const QString &upjang) {
    settlement::PaymentDraft d;
    d.eventNo = kEvent;
    d.memberNo = kMember;
    d.upjangCode = upjang;
    d.saleDate = kDate;
    d.empNo = kEmp;
    d.ip = kIp;
    return d;
}

settlement::SaleLine saleLine(const QString &upjang, qint64 amount, const QString &status) {
    settlement::SaleLine l;
    l.eventNo = kEvent;
    l.saleDate = kDate;
    l.upjangCode = upjang;
    l.billSeq = 1;
    l.memberNo = kMember;
    l.menuCode = QStringLiteral("60090001");
    l.unitAmt = amount;
    l.saleQty = 1;
    l.saleAmt = amount;
    l.listPrice = amount;
    l.taxYn = QStringLiteral("Y");
    l.status = status;
    return l;
}

// Each approval of the card server is booked once: every card its own number.
settlement::CardPayment card(qint64 amount) {
    static int approvals = 0;
    settlement::CardPayment c;
    c.amount = amount;
    c.cardNo = QStringLiteral("1234567890123456=28121010000000000");
    c.validThru = QStringLiteral("2812");
    c.agreeNo = QString::number(30012345 + approvals++);
    c.companyCode = QStringLiteral("03");
    c.companyName = QStringLiteral("바다카드");
    c.agreeDate = kDate;
    return c;
}

class ClosedEvent : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        outlet_sales_tests::storeSettlementEvents(db(), {{kEvent, kMember}, {kOther, kOtherMember}});
        // What an outlet charged the group earlier: the counter settles it.
        execOn(db(), QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                    "EVENT_NO, MEMBER_NO, SALE_AMT, PAY_GUBUN, SALE_YN) VALUES ('20261201', '3002', '01', "
                                    "901, '150', 1, '%1', '%2', 10000000, '0', 'Y')")
                             .arg(kEvent, kMember));
    }

    // A settlement at the counter, cash and cards; its bill as the cancel
    // mode of the settlement payment dialog loads it.
    settlement::PaidBill settle(db::Connection &c, qint64 cash, const QList<qint64> &cards = {}) {
        settlement::PaymentDraft d = draft(QStringLiteral("6001"));
        d.purpose = settlement::PaymentPurpose::Settlement;
        d.cash = cash;
        for (qint64 amount : cards)
            d.cards << card(amount);
        const settlement::PaymentResult r = settlement::SavePayment(c, d);
        EXPECT_TRUE(r.saved) << r.detail.toStdString();
        return settlement::LoadBillForCancel(c, {kEvent, QStringLiteral("6001"), kDate, r.billNo});
    }
    QString cancelAtServer(db::Connection &c, const settlement::PaidBill &paid) {
        return settlement::CancelBillPayment(
                   c, paid, [&](const settlement::PaidCard &) { return ++m_serverCancels, true; }, kEmp, kIp,
                   std::chrono::milliseconds(0))
            .refused;
    }

    int m_serverCancels = 0;
};

// One thing a workstation does to the event's money. `prepare` runs while
// the event is open, on the first workstation (what the second one's screen
// read then, or what must stand first); `act` is the second workstation's
// save and gives what it was told ("" when stored).
struct Case {
    const char *name;
    std::function<void(db::Connection &)> prepare;
    std::function<QString(db::Connection &)> act;
    // The refusal for a closed (true) or cancelled event; the shared
    // sentences unless the save has its own.
    std::function<QString(bool closed)> expected;
};

QString sharedSentence(bool closed) {
    return closed ? schema::closedEventText(kEvent) : schema::cancelledEventText(kEvent);
}

TEST_P(ClosedEvent, AClosedOrCancelledEventTakesNoSaleNoRemovalNoReversalFromAStaleOrASimultaneousWorkstation) {
    QList<qint64> bills;                     // what a case's preparation stored
    settlement::PaidBill paid;
    const QList<Case> cases = {
        {"FCI010 leased outlet's new line",
         nullptr,
         [](db::Connection &c) {
             return messageOf([&] { outlet_sales::SaveLeasedSales(c, {leasedSale(kEvent, kMember, 30000)}, kEmp, kIp); });
         },
         sharedSentence},
        {"FCI010 a stored line removed",
         [&](db::Connection &c) { bills = outlet_sales::SaveLeasedSales(c, {leasedSale(kEvent, kMember, 20000)}, kEmp, kIp); },
         [&](db::Connection &c) {
             const outlet_sales::StoredLineKey key{kEvent, kDate, QStringLiteral("4001"), QStringLiteral("Y"),
                                                   bills.value(0), 1};
             return messageOf([&] { outlet_sales::RemoveStoredLine(c, QStringLiteral("0"), key); });
         },
         sharedSentence},
        {"FFI100 bill charged to the event",
         nullptr,
         [](db::Connection &c) {
             outlet_sales::PosBill b{kEvent, kMember, QStringLiteral("정산 시험"), kDate, QStringLiteral("7001"),
                                     QStringLiteral("80"), {}};
             b.lines << outlet_sales::PosBillLine{QStringLiteral("70010001"), {"1", "1", "1", "1", "1"}, 15000, 2};
             return messageOf([&] { outlet_sales::PostPosBill(c, b, kEmp, kIp); });
         },
         sharedSentence},
        {"FCI030 menu sold on the event's account",
         nullptr,
         [](db::Connection &c) {
             return messageOf([&] {
                 db::Transaction t(c, true);
                 db::StoredProc p(c, QStringLiteral("PR_FCI030MS_01"));
                 const std::pair<const char *, QString> values[] = {
                     {"ASALE_DATE", kDate},       {"AUPJANG_CODE", QStringLiteral("6009")},
                     {"APOS_NO", "01"},           {"ABILL_NO", "0"},
                     {"ABILL_SEQ", "1"},          {"ASALE_YN", "Y"},
                     {"AMENU_CODE", "60090001"},  {"AUNIT_AMT", "11000"},
                     {"ASALE_QTY", "1"},          {"ASALE_AMT", "11000"},
                     {"AACCEPT_MEMBER_NO", kEvent}, {"AMEMBER_NO", kMember},
                     {"APAY_CODE", "150"},        {"AU_EMP_NO", kEmp},
                     {"AU_IP", kIp}};
                 for (const auto &[name, value] : values)
                     p.setParam(QString::fromLatin1(name), value);
                 p.exec();
                 t.commit();
             });
         },
         sharedSentence},
        {"FDH010 another outlet's new line paid, charged to the event",
         nullptr,
         [](db::Connection &c) {
             settlement::PaymentDraft d = draft(QStringLiteral("6009"));
             d.purpose = settlement::PaymentPurpose::PosLine;
             d.saleLines << saleLine(QStringLiteral("6009"), 40000, QStringLiteral("I"));
             d.groupHubul = 40000;
             const settlement::PaymentResult r = settlement::SavePayment(c, d);
             return r.saved ? QString() : r.detail;
         },
         sharedSentence},
        {"FDH010 a stored line's bill charged to the event",
         [&](db::Connection &c) {
             db::Transaction t(c, true);
             const qint64 bill = settlement::NextBillNo(c, kDate, QStringLiteral("6009"));
             db::StoredProc p(c, QStringLiteral("PR_FC010MS_01"));
             const std::pair<const char *, QString> values[] = {
                 {"AEVENT_NO", kEvent}, {"ASALE_DATE", kDate}, {"AUPJANG_CODE", QStringLiteral("6009")},
                 {"APOS_NO", "01"}, {"ABILL_NO", QString::number(bill)}, {"ABILL_SEQ", "1"}, {"ASALE_YN", "Y"},
                 {"AMEMBER_NO", kMember}, {"AMENU_CODE", "60090001"}, {"AUNIT_AMT", "25000"}, {"ASALE_QTY", "1"},
                 {"ASALE_AMT", "25000"}, {"ASTATUS", "I"}};
             for (const auto &[name, value] : values)
                 p.setParam(QString::fromLatin1(name), value);
             p.exec();
             t.commit();
             bills = {bill};
         },
         [&](db::Connection &c) {
             settlement::PaymentDraft d = draft(QStringLiteral("6009"));
             d.purpose = settlement::PaymentPurpose::PosLine;
             d.billNo = bills.value(0);
             d.saleLines << saleLine(QStringLiteral("6009"), 25000, QStringLiteral(" "));
             d.groupHubul = 25000;
             const settlement::PaymentResult r = settlement::SavePayment(c, d);
             return r.saved ? QString() : r.detail;
         },
         sharedSentence},
        {"입금취소 of a cash settlement",
         [&](db::Connection &c) { paid = settle(c, 300000); },
         [&](db::Connection &c) {
             const settlement::PaymentResult r = settlement::ReverseBill(c, paid.key, kEmp, kIp);
             return r.saved ? QString() : r.message;
         },
         sharedSentence},
        {"입금취소 of a card settlement",
         [&](db::Connection &c) { paid = settle(c, 0, {120000, 80000}); },
         [&](db::Connection &c) { return cancelAtServer(c, paid); },
         sharedSentence},
        {"FDI030 a bill moved onto the event",
         [&](db::Connection &c) { bills = outlet_sales::SaveLeasedSales(c, {leasedSale(kOther, kOtherMember, 50000)}, kEmp, kIp); },
         [&](db::Connection &c) {
             return messageOf([&] {
                 db::Transaction t(c, true);
                 db::StoredProc p(c, QStringLiteral("PR_FDI030_1"));
                 const std::pair<const char *, QString> values[] = {
                     {"AEVENT_NO", kOther}, {"AEVENT_NAME", QStringLiteral("정산 시험")}, {"AMEMBER_NO", kMember},
                     {"ASALE_DATE", kDate}, {"AUPJANG_CODE", QStringLiteral("4001")}, {"APOS_NO", "01"},
                     {"ABILL_NO", QString::number(bills.value(0))}, {"BEVENT_NO", kEvent}};
                 for (const auto &[name, value] : values)
                     p.setParam(QString::fromLatin1(name), value);
                 p.exec();
                 t.commit();
             });
         },
         [](bool closed) {
             return closed ? QStringLiteral("마감된 연회의 매출은 조정할 수 없습니다: %1").arg(kEvent)
                           : schema::cancelledEventText(kEvent);
         }},
    };

    for (const Case &k : cases) {
        for (const State state : {State::Closed, State::Cancelled}) {
            for (const bool simultaneous : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(QString::fromUtf8(k.name), state == State::Closed ? "closed" : "cancelled",
                                      simultaneous ? "simultaneous" : "stale")
                                 .toStdString());
                setState(db(), kEvent, State::Open);
                if (k.prepare)
                    k.prepare(db());
                const QStringList before = moneyRows(db());
                m_serverCancels = 0;
                QString told;
                if (!simultaneous) {
                    auto workstation = database().openAnother();
                    setState(db(), kEvent, state);
                    told = k.act(*workstation);
                } else {
                    db::Transaction closing(db(), true);
                    setState(db(), kEvent, state);
                    std::latch started(1);
                    std::thread second([&] {
                        auto workstation = database().openAnother();
                        started.count_down();
                        told = k.act(*workstation);
                    });
                    started.wait();
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    closing.commit();
                    second.join();
                }
                EXPECT_EQ(told, k.expected(state == State::Closed));
                EXPECT_EQ(moneyRows(db()), before) << "nothing stored";
                EXPECT_EQ(m_serverCancels, 0) << "no card cancelled at the card server";
            }
        }
    }

    // Reopened ("연회종료 취소"), every one of them goes through again.
    setState(db(), kEvent, State::Open);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        if (k.prepare)
            k.prepare(db());
        auto workstation = database().openAnother();
        EXPECT_EQ(k.act(*workstation), QString());
    }
}

// The card server is asked only while the event takes the reversal; an
// event closed between that question and the reversal keeps its books as
// they were, and the clerk is told which approval was cancelled unrecorded.
TEST_P(ClosedEvent, ACardCancelledAtTheServerJustBeforeTheEventClosedLeavesTheBooksAndIsNamed) {
    const settlement::PaidBill paid = settle(db(), 0, {150000});
    const QStringList before = moneyRows(db());
    auto clerk = database().openAnother();
    const settlement::CancelOutcome out = settlement::CancelBillPayment(
        *clerk, paid,
        [&](const settlement::PaidCard &) {
            setState(db(), kEvent, State::Closed);   // the counter closes the event meanwhile
            ++m_serverCancels;
            return true;
        },
        kEmp, kIp, std::chrono::milliseconds(0));
    EXPECT_EQ(m_serverCancels, 1);
    EXPECT_FALSE(out.done);
    ASSERT_EQ(paid.cards.size(), 1);
    EXPECT_EQ(out.unrecorded, QStringList{paid.cards[0].card.agreeNo});
    EXPECT_EQ(out.bill.message, schema::closedEventText(kEvent));
    EXPECT_EQ(moneyRows(db()), before);

    // Reopened, the same bill reverses whole (its card is no longer asked of the server).
    setState(db(), kEvent, State::Open);
    const settlement::PaymentResult r = settlement::ReverseBill(*clerk, paid.key, kEmp, kIp);
    EXPECT_TRUE(r.saved) << r.detail.toStdString();
    EXPECT_EQ(cellOf(db(), QStringLiteral("SELECT CAST(SUM(SALE_AMT) AS BIGINT) FROM FA050MS WHERE PAY_CODE = '120'")),
              QStringLiteral("0"));
}

// Two clerks cancel the same settlement at once: one reverses it, the other
// is told in the procedure's words, and it is reversed once.
TEST_P(ClosedEvent, TheLoserOfTwoSimultaneousCancellationsIsToldTheBillIsCancelledAlready) {
    const settlement::PaidBill paid = settle(db(), 300000);
    std::latch start(2);
    settlement::PaymentResult results[2];
    auto run = [&](int i) {
        auto c = database().openAnother();
        start.arrive_and_wait();
        results[i] = settlement::ReverseBill(*c, paid.key, kEmp, kIp);
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_NE(results[0].saved, results[1].saved);
    const settlement::PaymentResult &lost = results[0].saved ? results[1] : results[0];
    EXPECT_EQ(lost.message, QStringLiteral("이미 취소된 결재건입니다."));
    EXPECT_EQ(cellOf(db(), QStringLiteral("SELECT COUNT(*) FROM FA050MS WHERE PAY_CODE = '151' AND SALE_AMT < 0")),
              QStringLiteral("1"));
}

// Each search rebuilds the event's settlement data: two at once never fail
// and leave the rows one rebuild gives.
TEST_P(ClosedEvent, TwoSearchesOfOneEventAtOnceBothRebuildItsSettlementData) {
    outlet_sales::SaveLeasedSales(db(), {leasedSale(kEvent, kMember, 30000), leasedSale(kEvent, kMember, 12000)}, kEmp,
                                  kIp);
    settle(db(), 42000);
    const auto rebuild = [&](db::Connection &c) {
        db::Transaction t(c, true);
        db::StoredProc p(c, QStringLiteral("PR_FD010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), kEvent);
        p.setParam(QStringLiteral("AU_EMP_NO"), kEmp);
        p.setParam(QStringLiteral("AU_IP"), kIp);
        p.exec();
        t.commit();
    };
    rebuild(db());
    const QString settled = QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, SALE_AMT FROM FA060MS "
                                           "ORDER BY 1, 2, 3, 4");
    const QStringList once = rowsOf(db(), settled);
    ASSERT_EQ(once.size(), 4) << "the earlier charge, two sales, the settlement";
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::latch start(2);
        QString failures[2];
        auto run = [&](int i) {
            auto c = database().openAnother();
            start.arrive_and_wait();
            failures[i] = messageOf([&] { rebuild(*c); });
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        EXPECT_EQ(failures[0], QString());
        EXPECT_EQ(failures[1], QString());
        EXPECT_EQ(rowsOf(db(), settled), once);
    }
}

PILO_DB_TEST_SUITE(ClosedEvent);

} // namespace closed_event_test
