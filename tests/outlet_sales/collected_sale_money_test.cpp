// A sale charged to the group (150) that the settlement counter has
// collected stays on its banquet while the settlement would then exceed the
// charges: no removal (FCI010's Delete), no cancellation (FCI010's 결재취소,
// of a deferred menu sale of FCI030 too), no move to another banquet
// (FDI030, of a back-office bill of FFI100 too) takes the charges below what
// was settled. One table of these, each against the counter two ways, on
// both engines:
//
//   stale        the outlet's clerk read before the counter settled; the
//                settlement is committed before he acts;
//   simultaneous the settlement is in a transaction not committed yet when
//                he acts (a latch between them); his write waits for it and
//                then refuses.
//
// Each asserts the sentence (the settled amount and 입금취소 at the counter)
// and that nothing of the outlets' money rows changed; after the counter has
// reversed its settlement every one of them goes. Beside the table: a
// removal that leaves the settlement covered goes, two removals at once of
// which only one fits, the rule's guard on its own around a plain write,
// and its sums over every kind of payment line.
#include "db/collected_charges.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "outlet_sales/fci010_sales_store.h"
#include "outlet_sales/ffi100_back_office_pos.h"
#include "settlement/event_refusal.h"
#include "settlement/payment_cancel.h"
#include "settlement/payment_save.h"
#include "settlement/settlement_figures.h"
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/screen_fixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

namespace collected_sale_test {

using test_support::cellOf;
using test_support::execOn;
using test_support::rowsOf;
using outlet_sales_tests::messageOf;

// kOther: the banquet a bill is moved to.
using namespace outlet_sales_tests::settlement_banquets;

outlet_sales::LeasedSale leasedSale(qint64 amount) { return outlet_sales_tests::leasedSale(kEvent, kMember, amount, kDate); }

// One menu sold at 6009 on the event's account, as FCI030 posts it.
void deferredMenuSale(db::Connection &c, qint64 amount) {
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FCI030MS_01"));
    const std::pair<const char *, QString> values[] = {
        {"ASALE_DATE", kDate},      {"AUPJANG_CODE", QStringLiteral("6009")}, {"APOS_NO", "01"},
        {"ABILL_NO", "0"},          {"ABILL_SEQ", "1"},                       {"ASALE_YN", "Y"},
        {"AMENU_CODE", "60090001"}, {"AUNIT_AMT", QString::number(amount)},   {"ASALE_QTY", "1"},
        {"ASALE_AMT", QString::number(amount)}, {"AACCEPT_MEMBER_NO", kEvent}, {"AMEMBER_NO", kMember},
        {"APAY_CODE", "150"},       {"AU_EMP_NO", kEmp},                      {"AU_IP", kIp}};
    for (const auto &[name, value] : values)
        p.setParam(QString::fromLatin1(name), value);
    p.exec();
    t.commit();
}

// A bill moved as FDI030's save moves it: both events locked in the order
// of their numbers, then the procedure.
void moveBill(db::Connection &c, const QString &upjang, const QString &pos, qint64 bill) {
    db::Transaction t(c, true);
    for (const QString &e : {std::min(kEvent, kOther), std::max(kEvent, kOther)})
        settlement::EventMoneyRefusal(c, e);
    db::StoredProc p(c, QStringLiteral("PR_FDI030_1"));
    const std::pair<const char *, QString> values[] = {
        {"AEVENT_NO", kEvent}, {"AEVENT_NAME", QStringLiteral("옮길 연회")}, {"AMEMBER_NO", kOtherMember},
        {"ASALE_DATE", kDate}, {"AUPJANG_CODE", upjang},                   {"APOS_NO", pos},
        {"ABILL_NO", QString::number(bill)}, {"BEVENT_NO", kOther}};
    for (const auto &[name, value] : values)
        p.setParam(QString::fromLatin1(name), value);
    p.exec();
    t.commit();
}

settlement::PaymentDraft settlementOf(qint64 cash) {
    settlement::PaymentDraft d;
    d.eventNo = kEvent;
    d.memberNo = kMember;
    d.upjangCode = settlement::kSettlementUpjang;
    d.saleDate = kDate;
    d.empNo = kEmp;
    d.ip = kIp;
    d.purpose = settlement::PaymentPurpose::Settlement;
    d.cash = cash;
    return d;
}

// The outlets' money rows of both banquets (everything but the counter's).
QStringList outletRows(db::Connection &c) {
    QStringList out;
    for (const char *sql :
         {"SELECT 'FA040', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, SALE_AMT FROM FA040MS "
          "WHERE UPJANG_CODE <> '6001' ORDER BY 2, 3, 4, 5, 6",
          "SELECT 'FA050', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, SALE_AMT FROM FA050MS "
          "WHERE UPJANG_CODE <> '6001' ORDER BY 2, 3, 4, 5, 6, 7",
          "SELECT 'IA010', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, SALE_AMT FROM IA010MS "
          "WHERE UPJANG_CODE <> '6001' ORDER BY 2, 3, 4, 5, 6"})
        out << rowsOf(c, QString::fromLatin1(sql));
    return out;
}

// The banquet of the issue: the leased outlet charged 100,000 and 50,000 to
// the group (FCI010), the deferred menu sale 30,000 (FCI030) and the
// back-office point of sale a bill of 20,000 (FFI100): 단체후불 200,000.
class CollectedSale : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        outlet_sales_tests::storeSettlementEvents(db(), {{kEvent, kMember}, {kOther, kOtherMember}});
        leased = outlet_sales::SaveLeasedSales(db(), {leasedSale(100000), leasedSale(50000)}, kEmp, kIp);
        ASSERT_EQ(leased.size(), 2);
        deferredMenuSale(db(), 30000);
        menuBill = cellOf(db(), QStringLiteral("SELECT BILL_NO FROM FA040MS WHERE UPJANG_CODE = '6009'")).toLongLong();
        outlet_sales::PosBill b{kEvent, kMember, QStringLiteral("정산 시험"), kDate, QStringLiteral("7001"),
                                QStringLiteral("80"), {}};
        b.lines << outlet_sales::PosBillLine{QStringLiteral("70010001"), {"1", "1", "1", "1", "1"}, 10000, 2};
        posBill = outlet_sales::PostPosBill(db(), b, kEmp, kIp);
        const settlement::SettlementFigures f = settlement::settlementFigures(db(), kEvent);
        ASSERT_EQ(f.credit, 200000);
        ASSERT_EQ(f.settled, 0);
    }

    // A settlement at the counter; its bill number.
    qint64 settle(db::Connection &c, qint64 cash) {
        const settlement::PaymentResult r = settlement::SavePayment(c, settlementOf(cash));
        EXPECT_TRUE(r.saved) << r.detail.toStdString();
        return r.billNo;
    }
    void reverse(db::Connection &c, qint64 bill) {
        const settlement::PaymentResult r =
            settlement::ReverseBill(c, {kEvent, settlement::kSettlementUpjang, kDate, bill}, kEmp, kIp);
        EXPECT_TRUE(r.saved) << r.detail.toStdString();
    }
    QString removeLine(db::Connection &c, const QString &gubun, const QString &upjang, qint64 bill) {
        const outlet_sales::StoredLineKey key{kEvent, kDate, upjang, QStringLiteral("Y"), bill, 1};
        return messageOf([&] {
            const QString refusal = outlet_sales::RemoveStoredLine(c, gubun, key);
            if (!refusal.isEmpty())
                throw db::DbError(refusal);
        });
    }
    static QString told(qint64 settled, qint64 left) {
        return db::settledBeyondChargesText(kEvent, settled, left);
    }

    QList<qint64> leased;   // the leased outlet's two bills (100,000 and 50,000)
    qint64 menuBill = 0;    // the deferred menu sale's bill at 6009
    qint64 posBill = 0;     // the back-office bill at 7001, terminal 80
};

// One thing an outlet's clerk does to a sale the counter settles meanwhile;
// what he is told ("" when done).
struct Case {
    const char *name;
    std::function<QString(db::Connection &)> act;
    qint64 chargesLeft;   // 단체후불 the act would leave of 200,000
};

TEST_P(CollectedSale, ACollectedSaleStaysFromAStaleOrASimultaneousOutletUntilTheCounterReverses) {
    const QList<Case> cases = {
        {"FCI010 Delete of the 50,000 line",
         [&](db::Connection &c) { return removeLine(c, QStringLiteral("0"), QStringLiteral("4001"), leased.value(1)); },
         150000},
        {"FCI010 결재취소 of the deferred menu sale",
         [&](db::Connection &c) { return removeLine(c, QStringLiteral("1"), QStringLiteral("6009"), menuBill); },
         170000},
        {"FDI030 move of the 100,000 bill",
         [&](db::Connection &c) { return messageOf([&] { moveBill(c, QStringLiteral("4001"), "01", leased.value(0)); }); },
         100000},
        {"FDI030 move of the back-office bill",
         [&](db::Connection &c) { return messageOf([&] { moveBill(c, QStringLiteral("7001"), "80", posBill); }); },
         180000},
    };
    const QStringList before = outletRows(db());
    for (const Case &k : cases) {
        for (const bool simultaneous : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromUtf8(k.name), simultaneous ? "simultaneous" : "stale")
                             .toStdString());
            QString toldClerk;
            qint64 settlementBill = 0;
            if (!simultaneous) {
                auto clerk = database().openAnother();   // read before the counter settled
                settlementBill = settle(db(), 200000);
                toldClerk = k.act(*clerk);
            } else {
                db::Transaction settling(db(), true);
                settlementBill = settle(db(), 200000);
                std::latch started(1);
                std::thread outlet([&] {
                    auto clerk = database().openAnother();
                    started.count_down();
                    toldClerk = k.act(*clerk);
                });
                started.wait();
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                settling.commit();
                outlet.join();
            }
            EXPECT_EQ(toldClerk, told(200000, k.chargesLeft));
            EXPECT_EQ(outletRows(db()), before) << "nothing of the outlets' rows changed";
            EXPECT_EQ(settlement::settlementFigures(db(), kEvent).remain, 0);
            // The counter reverses its settlement (입금취소): the next settlement
            // is a bill of its own.
            reverse(db(), settlementBill);
        }
    }

    // Reversed, every one of them goes: nothing of it is collected.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto clerk = database().openAnother();
        EXPECT_EQ(k.act(*clerk), QString());
    }
    EXPECT_EQ(settlement::settlementFigures(db(), kEvent).credit, 0);
    EXPECT_EQ(settlement::settlementFigures(db(), kOther).credit, 120000) << "the two bills moved";
}

// What is left charged may still cover what was settled: such a sale goes,
// the one that would take the charges below it stays.
TEST_P(CollectedSale, ARemovalThatLeavesTheSettlementCoveredGoesTheOneThatDoesNotStays) {
    settle(db(), 170000);
    auto clerk = database().openAnother();
    EXPECT_EQ(removeLine(*clerk, QStringLiteral("0"), QStringLiteral("4001"), leased.value(1)), told(170000, 150000));
    EXPECT_EQ(removeLine(*clerk, QStringLiteral("1"), QStringLiteral("6009"), menuBill), QString());
    const settlement::SettlementFigures f = settlement::settlementFigures(db(), kEvent);
    EXPECT_EQ(f.credit, 170000);
    EXPECT_EQ(f.settled, 170000);
    EXPECT_EQ(f.remain, 0);
    EXPECT_EQ(cellOf(db(), QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE UPJANG_CODE = '6009'")), "0");
    EXPECT_EQ(cellOf(db(), QStringLiteral("SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '4001'")), "2");
}

// Two clerks each remove a sale that alone would leave the 150,000 settled
// covered; together they would not. Whoever comes second is refused, stale
// or at once, and one of the two removals is stored.
TEST_P(CollectedSale, TwoRemovalsOfWhichOnlyOneFitsOneGoesTheOtherIsToldWhy) {
    for (const bool simultaneous : {false, true}) {
        SCOPED_TRACE(simultaneous ? "simultaneous" : "stale");
        if (simultaneous) {
            TearDown();
            SetUp();
        }
        settle(db(), 150000);
        const std::function<QString(db::Connection &)> acts[] = {
            [&](db::Connection &c) { return removeLine(c, QStringLiteral("0"), QStringLiteral("4001"), leased.value(1)); },
            [&](db::Connection &c) { return removeLine(c, QStringLiteral("1"), QStringLiteral("6009"), menuBill); },
        };
        QString toldClerk[2];
        if (!simultaneous) {
            auto a = database().openAnother();
            auto b = database().openAnother();
            toldClerk[0] = acts[0](*a);
            toldClerk[1] = acts[1](*b);
            EXPECT_EQ(toldClerk[0], QString());
        } else {
            std::latch start(2);
            auto run = [&](int i) {
                auto c = database().openAnother();
                start.arrive_and_wait();
                toldClerk[i] = acts[i](*c);
            };
            std::thread x(run, 0), y(run, 1);
            x.join();
            y.join();
        }
        EXPECT_NE(toldClerk[0].isEmpty(), toldClerk[1].isEmpty()) << toldClerk[0].toStdString() << " / "
                                                                   << toldClerk[1].toStdString();
        EXPECT_EQ(toldClerk[0].isEmpty() ? toldClerk[1] : toldClerk[0], told(150000, 120000));
        const settlement::SettlementFigures f = settlement::settlementFigures(db(), kEvent);
        EXPECT_EQ(f.credit, toldClerk[0].isEmpty() ? 150000 : 170000);
        EXPECT_GE(f.credit, f.settled);
    }
}

// The rule's guard apart from the procedures: the event's sums under its
// lock before and after a plain write in the same transaction.
TEST_P(CollectedSale, TheRuleRefusesAWriteThatTakesTheChargesBelowWhatWasSettled) {
    settle(db(), 120000);
    const auto write = [&](const char *sql) {
        return messageOf([&] {
            db::Transaction t(db(), true);
            settlement::EventMoneyRefusal(db(), kEvent);   // the event's lock
            const db::ChargeGuard guard(db(), QStringLiteral(" %1 ").arg(kEvent));
            db().execute(QString::fromLatin1(sql));
            guard.check();
            t.commit();
        });
    };
    // The 100,000 charge taken away: 100,000 left of the 120,000 settled.
    EXPECT_EQ(write("DELETE FROM FA050MS WHERE UPJANG_CODE = '4001' AND SALE_AMT = 100000"), told(120000, 100000));
    EXPECT_EQ(cellOf(db(), QStringLiteral("SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '4001'")), "2")
        << "rolled back";
    // A sale line alone (its charge stays) and a charge that leaves enough go.
    EXPECT_EQ(write("DELETE FROM FA040MS WHERE UPJANG_CODE = '4001' AND SALE_AMT = 100000"), QString());
    EXPECT_EQ(write("DELETE FROM FA050MS WHERE UPJANG_CODE = '4001' AND SALE_AMT = 50000"), QString());
    // Already beyond (settled 120,000 of 150,000 left), a write that adds charges goes.
    EXPECT_EQ(write("UPDATE FA050MS SET SALE_AMT = 40000 WHERE UPJANG_CODE = '6009'"), QString());
    // Its sums must be those of the writing transaction.
    EXPECT_THROW(db::ChargeGuard(db(), kEvent), db::DbError);
}

// What the rule counts as charged and as settled: every kind of payment
// line in one banquet.
TEST_P(CollectedSale, TheRuleSumsEveryKindOfPaymentLine) {
    const auto line = [&](const char *upjang, qint64 bill, const char *code, const char *gubun, qint64 amount) {
        execOn(db(), QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                    "EVENT_NO, MEMBER_NO, SALE_AMT, SALE_YN, PAY_GUBUN) VALUES ('20261215', '%1', '01', "
                                    "%2, '%3', 1, '%4', '%5', %6, 'Y', '%7')")
                         .arg(QString::fromLatin1(upjang))
                         .arg(bill)
                         .arg(QString::fromLatin1(code), kEvent, kMember)
                         .arg(amount)
                         .arg(QString::fromLatin1(gubun)));
    };
    line("6001", 1, "110", "0", 70000);    // settled
    line("6001", 1, "151", "0", 70000);    // its summary: never counted
    line("6001", 2, "120", "0", 20000);    // settled by card
    line("6001", 3, "170", "0", 15000);    // credit at the counter settles
    line("6001", 4, "420", "0", 5000);     // the deposit applied settles
    line("6001", 5, "110", "1", 300000);   // a deposit: counted where it is applied
    line("6001", 5, "401", "1", 300000);
    line("6001", 6, "150", "0", 9000);     // charged at the counter: settles nothing
    line("3002", 7, "110", "0", 44000);    // paid on the spot at an outlet
    line("3002", 8, "150", "0", -4000);    // a reversal line of a charge
    const db::EventCharges sums = db::eventCharges(db(), kEvent);
    EXPECT_EQ(sums.charged, 200000 + 9000 - 4000);
    EXPECT_EQ(sums.settled, 110000);
}

PILO_DB_TEST_SUITE(CollectedSale);

} // namespace collected_sale_test
