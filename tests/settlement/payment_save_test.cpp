// The payment save on both engines: the exact rows of each kind of bill,
// the line amounts, bill numbers from one allocator, card data never kept
// in the clear, the approval journal, refusals that leave nothing behind,
// and the one money rule.
#include "app/money_rule.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "settlement/approval_journal.h"
#include "settlement/payment_save.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/row_version_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace payment_tests;
using settlement::PaymentDraft;
using settlement::SavePayment;

namespace payment_save_test {

class PaymentSave : public test_support::DbTest {
protected:
    // The base SetUp may skip the test. In that case nothing is seeded, because there may be no
    // connection to seed through. Otherwise every PaymentSave test starts from the contract and
    // the card-company prefixes.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db());
        storeCardCompanies(db());
    }
    // Records one granted approval in the journal with fixed terminal, workstation and approval
    // data, and returns its journal number. Tests put that number on a card so the save can close
    // the entry. The card text defaults to kTrack, and the journal stores it masked, as the
    // journal test shows.
    qint64 journal(qint64 amount, const QString &card = kTrack) {
        settlement::GrantedApproval a;
        a.eventNo = kEvent;
        a.saleDate = kDate;
        a.upjangCode = QStringLiteral("6001");
        a.cardText = card;
        a.agreeNo = QStringLiteral("30012345");
        a.agreeDate = kDate;
        a.amount = amount;
        a.terminalId = QStringLiteral("1234567890");
        a.ip = QStringLiteral("10.0.0.7");
        return settlement::RecordGrantedApproval(db(), a);
    }
    // Bill numbers are drawn per date and outlet, so two outlets can both hold bill 1. The
    // optional upjang filter keeps their payment rows apart. Rows come back ordered by PAY_CODE,
    // then PAY_SEQ.
    QStringList payRows(qint64 bill, const QString &upjang = QString()) {
        return rows(db(), QStringLiteral("SELECT PAY_CODE, PAY_SEQ, SALE_AMT, PAY_GUBUN, SALE_YN FROM FA050MS "
                                         "WHERE BILL_NO = %1%2 ORDER BY PAY_CODE, PAY_SEQ")
                              .arg(bill)
                              .arg(upjang.isEmpty() ? QString() : QStringLiteral(" AND UPJANG_CODE = '%1'").arg(upjang)));
    }
};

// A deposit at 6001 of 100000 cash and one journalled card of 50000. The ledger, the contract and
// the money rule must all agree on it.
TEST_P(PaymentSave, ADepositOfCashAndAnApprovedCardWritesHeadSummaryLinesAndConsecutiveLedgerRows) {
    // The member holds one ledger row that day already: the deposit's rows follow it.
    db().execute(QStringLiteral("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, GUBUN, PAY_CODE, AMT) "
                                "VALUES ('20261216', '4000100100', 1, '001', '110', 5000)"));
    PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
    d.cash = 100000;
    settlement::CardPayment card = approvedCard(50000);
    card.journalNo = journal(50000);
    d.cards << card;
    settlement::PaymentResult r;
    // ExpectRaisesContractVersion wraps the save. The save runs inside it, and the contract row
    // version must rise during the call.
    test_support::ExpectRaisesContractVersion(db(), kEvent, [&] { r = SavePayment(db(), d); });
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    EXPECT_EQ(r.message, "정상적으로 처리 하였습니다.");
    // This is the first bill of the date and outlet, so the allocator gives 1.
    EXPECT_EQ(r.billNo, 1);

    // Exactly one head row is written: line kind H, sequence 1, the all-zero menu code, quantity
    // 1, and the event number.
    EXPECT_EQ(rows(db(), "SELECT LINE_KIND, BILL_NO, BILL_SEQ, MENU_CODE, SALE_QTY, EVENT_NO FROM IA010MS"),
              QStringList{"H|1|1|00000000|1|4126120001"});
    // Deposit lines carry PAY_GUBUN 1. The 401 row totals them: 100000 + 50000 = 150000, with
    // PAY_GUBUN 0.
    EXPECT_EQ(payRows(1), (QStringList{"110|1|100000|1|Y", "120|1|50000|1|Y", "401|1|150000|0|Y"}));
    // The existing serial 1 has no pay sequence and no event. The deposit's cash and card follow
    // it as serials 2 and 3, both tied to the event.
    EXPECT_EQ(rows(db(), "SELECT SERIAL, GUBUN, PAY_CODE, PAY_SEQ, AMT, EVENT_NO FROM FD020MS ORDER BY SERIAL"),
              (QStringList{"1|001|110||5000|", "2|001|110|1|100000|4126120001", "3|001|120|1|50000|4126120001"}));
    // One card row is written. Its number keeps only the first six and last four digits, TRACK_TWO
    // stays empty, and the approval number is kept.
    EXPECT_EQ(rows(db(), "SELECT PAY_SEQ, SALE_AMT, CARD_NO, NORMAL_AGREE_YN, TRACK_TWO, AGREE_NO FROM IA030MS"),
              QStringList{"1|50000|123456******3456|Y||30012345"});
    // The journal entry moves to status S and takes bill 1 and pay sequence 1.
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO, PAY_SEQ FROM FA051MS"), QStringList{"S|1|1"});
    // The deposit reaches the contract, and the contract's version moves.
    // Each line received raises it (cash, then card).
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"), QStringList{"150000|3"});
    // Per the MoneyRule test, 110 and 120 with PAY_GUBUN 1 do not count, and neither does the 401
    // summary. Nothing is settled yet.
    EXPECT_EQ(app::money::settledAmount(db(), kEvent).total, 0) << "a deposit counts where it is applied";
}

// Both purposes write a cash line, a group line under the code the case names, and a 151 summary.
// Neither writes a ledger row.
TEST_P(PaymentSave, ASettlementOfCashAndTheGroupWritesItsSummaryAndNoLedger) {
    // An outlet's bill charges the group (150); the counter then settles
    // that charge, its group field written as credit (170).
    struct Case {
        settlement::PaymentPurpose purpose;
        const char *upjang;
        qint64 cash, group;
        const char *groupCode;
    };
    // The outlet bill at 3002 totals 80000 + 20000 = 100000. The settlement at 6001 totals 5000 +
    // 15000 = 20000. Each case is a different outlet, so each draws bill 1.
    const Case cases[] = {{settlement::PaymentPurpose::OutletBill, "3002", 80000, 20000, "150"},
                          {settlement::PaymentPurpose::Settlement, "6001", 5000, 15000, "170"}};
    for (const Case &k : cases) {
        PaymentDraft d = draft(QString::fromLatin1(k.upjang), k.purpose);
        d.cash = k.cash;
        d.groupHubul = k.group;
        const auto r = SavePayment(db(), d);
        ASSERT_TRUE(r.saved) << r.detail.toStdString();
        EXPECT_EQ(r.billNo, 1);
        QStringList expected{QStringLiteral("110|1|%1|0|Y").arg(k.cash),
                             QStringLiteral("%1|1|%2|0|Y").arg(k.groupCode).arg(k.group),
                             QStringLiteral("151|1|%1|0|Y").arg(k.cash + k.group)};
        // payRows orders by PAY_CODE. For the settlement, 170 sorts after 151, so the expected
        // list is sorted the same way.
        expected.sort();
        EXPECT_EQ(payRows(r.billNo, QString::fromLatin1(k.upjang)), expected);
    }
    // Neither purpose touches the ledger or the contract. The contract version stays at its
    // starting 1.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FD020MS"), "0");
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"), QStringList{"0|1"});
    const auto settled = app::money::settledAmount(db(), kEvent);
    // The total is 80000 + 20000 + 5000 + 15000 = 120000. The 151 summaries are left out.
    EXPECT_EQ(settled.total, 120000);
    // Only the 150 group charge of 20000 is deferred. Direct is 120000 − 20000 = 100000, which
    // includes the 170 line of 15000.
    EXPECT_EQ(settled.deferred, 20000);
    EXPECT_EQ(settled.direct(), 100000) << "credit (170) is paid directly; summaries never count";
}

// Five new sale lines go to FA040MS under the drawn bill, each with its derived discount, rate,
// net and VAT. A line already stored is left alone.
TEST_P(PaymentSave, SaleLinesAreWrittenWithTheirDiscountRateNetAndVatUnderTheDrawnBill) {
    PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    d.billNo = 77;   // a number the dialog looked at; the save draws its own
    // The saleLine arguments are sequence, quantity, list unit price and sale amount, as the
    // expected SALE_QTY, UNIT_AMT and SALE_AMT columns show.
    d.saleLines << saleLine(1, 2, 10000, 18000) << saleLine(2, 1, 10000, 5000) << saleLine(3, 1, 10000, 1000)
                << saleLine(4, 1, 10000, 0) << saleLine(5, 1, 0, 0);
    settlement::SaleLine stored = saleLine(6, 1, 1000, 1000);
    stored.status = QStringLiteral("U");   // not this save's: skipped
    d.saleLines << stored;
    // The cash equals the sale lines' total: 18000 + 5000 + 1000 + 0 + 0 = 24000.
    d.cash = 24000;
    const auto r = SavePayment(db(), d);
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    EXPECT_EQ(r.billNo, 1);
    // The first line's list price is 2 × 10000 = 20000, sold at 18000. So the discount is 2000,
    // the rate is 2000/18000 = 11.1 shown as 11, the net is 18000/1.1 = 16363.6 rounded to 16364,
    // and VAT is 1636. The U line is absent.
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, BILL_SEQ, SALE_QTY, UNIT_AMT, SALE_AMT, DC_AMT, DC_RATE, NET_AMT, VAT_AMT, "
                         "MENU_GUBUN_CODE, STATUS FROM FA040MS ORDER BY BILL_SEQ"),
              (QStringList{"1|1|2|10000|18000|2000|11|16364|1636|00|I", "1|2|1|10000|5000|5000|100|4545|455|00|I",
                           "1|3|1|10000|1000|9000|900|909|91|00|I", "1|4|1|10000|0|10000|999|0|0|00|I",
                           "1|5|1|0|0|0|0|0|0|00|I"}));
    // The head is no sale line: it stands in IA010MS with the bill's sales.
    EXPECT_EQ(rows(db(), "SELECT LINE_KIND, SALE_AMT FROM IA010MS"), QStringList{"H|24000"});
}

// lineAmounts is checked without a database. Each case gives quantity, list unit price and sale
// amount, and expects discount, rate text, net and VAT.
TEST(PaymentLineAmounts, RatesRoundHalvesToEvenAndLongRatesAreCapped) {
    struct Case {
        qint64 qty, list, sale;
        qint64 dc;
        const char *rate;
        qint64 net, vat;
    };
    const Case cases[] = {
        {2, 10000, 18000, 2000, "11", 16364, 1636},   // 11.1
        {1, 10000, 5000, 5000, "100", 4545, 455},
        {1, 10000, 1000, 9000, "900", 909, 91},
        {1, 100000, 1000, 99000, "999", 909, 91},     // 9900 takes four characters
        {1, 0, 1000, -1000, "999", 909, 91},          // "-100"
        {1, 900, 1000, -100, "-10", 909, 91},
        {1, 201, 200, 1, "0", 182, 18},               // 0.5 -> 0
        {1, 203, 200, 3, "2", 182, 18},               // 1.5 -> 2
        {1, 205, 200, 5, "2", 182, 18},               // 2.5 -> 2
        {1, 1000, 0, 1000, "999", 0, 0},              // discounted to nothing
        {3, 0, 0, 0, "0", 0, 0},
        {1, 55000, 55000, 0, "0", 50000, 5000},
        {1, 1234567890, 1234567890, 0, "0", 1122334445, 112233445},
    };
    // Every case must match on all four outputs. The streamed text names the failing inputs.
    for (const Case &k : cases) {
        const auto a = settlement::lineAmounts(k.qty, k.list, k.sale);
        EXPECT_EQ(a.dcAmt, k.dc) << k.qty << "x" << k.list << " for " << k.sale;
        EXPECT_EQ(a.dcRate, QString::fromLatin1(k.rate)) << k.qty << "x" << k.list << " for " << k.sale;
        EXPECT_EQ(a.netAmt, k.net) << k.sale;
        EXPECT_EQ(a.vatAmt, k.vat) << k.sale;
    }
    // Four times half of the qint64 maximum exceeds qint64. The list total must throw
    // overflow_error rather than wrap.
    EXPECT_THROW(settlement::lineAmounts(4, std::numeric_limits<qint64>::max() / 2, 0), std::overflow_error);
}

// Approved cards take the first pay sequences and manual cards follow. Each card row's company
// comes from the prefix table seeded in SetUp.
TEST_P(PaymentSave, ManualCardsFollowTheApprovedOnesAndEachLooksUpItsCompanyByPrefix) {
    struct Case {
        int approved;
        QStringList manual;
        QStringList expected;   // PAY_SEQ, NORMAL_AGREE_YN, CARD_COMPANY_NAME, CARD_NO
    };
    const Case cases[] = {
        {0, {"1234560000001111", "5500111122223333"},
         {"1|N|바다카드|123456******1111", "2|N|누리카드|550011******3333"}},
        {1, {"5500111122223333"}, {"1|Y|바다카드|123456******3456", "2|N|누리카드|550011******3333"}},
    };
    for (const Case &k : cases) {
        PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
        for (int i = 0; i < k.approved; ++i)
            d.cards << approvedCard(10000);
        for (const QString &no : k.manual) {
            // Each manual card gets its own approval number built from its position plus ten times
            // the case index. The first case yields M1 and M2, the second M11.
            d.manualCards << manualCard(20000, no);
            d.manualCards.last().agreeNo = QStringLiteral("M%1").arg(d.manualCards.size() + 10 * (&k - cases));
        }
        // The save runs twice on one fixture. Each case draws its own bill, and the queries filter
        // by r.billNo.
        const auto r = SavePayment(db(), d);
        ASSERT_TRUE(r.saved) << r.detail.toStdString();
        EXPECT_EQ(rows(db(), QStringLiteral("SELECT PAY_SEQ, NORMAL_AGREE_YN, CARD_COMPANY_NAME, CARD_NO FROM IA030MS "
                                            "WHERE BILL_NO = %1 ORDER BY PAY_SEQ").arg(r.billNo)),
                  k.expected);
        // Approved and manual cards alike write one 120 payment row each. So the 120 count equals
        // the number of card rows.
        EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA050MS WHERE BILL_NO = %1 AND PAY_CODE = '120'")
                                 .arg(r.billNo)),
                  QString::number(k.expected.size()));
    }
}

// At outlet 4001, a PosLine save writes one P row in IA010MS for the last stored sale line. It
// writes no summary and refuses a second payment of the same bill.
TEST_P(PaymentSave, AnotherOutletWritesOnlyThePointOfSaleLineOfTheLastRowAndNeedsOne) {
    PaymentDraft d = draft(QStringLiteral("4001"), settlement::PaymentPurpose::OutletBill);
    d.purpose = settlement::PaymentPurpose::PosLine;
    d.cash = 30000;
    // With no sale lines the save is refused, and no payment row is left.
    const auto empty = SavePayment(db(), d);
    EXPECT_FALSE(empty.saved);
    EXPECT_EQ(empty.message, "판매 내역이 없습니다.");
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS"), "0");

    settlement::SaleLine first = saleLine(1, 1, 10000, 10000, QStringLiteral("4001"));
    first.status = QStringLiteral("U");
    // This line is 2 × 15000 = 30000. Net is 30000/1.1 = 27272.7, giving 27273 and 2727 VAT. It
    // carries the 01 tax code to the P row.
    settlement::SaleLine last = saleLine(2, 2, 15000, 30000, QStringLiteral("4001"));
    last.status = QStringLiteral("U");
    last.taxCalcuCode = QStringLiteral("01");
    d.saleLines << first << last;
    // The lines are stored (status U), so the save keeps bill 5 and draws no number.
    d.billNo = 5;
    const auto r = SavePayment(db(), d);
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    EXPECT_EQ(r.billNo, 5) << "stored sale lines keep their bill";
    EXPECT_EQ(rows(db(), "SELECT LINE_KIND, BILL_NO, BILL_SEQ, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT, "
                         "MENU_ITEM1, TAX_CALCU_CODE, EXCISE_AMT, TICKET_KIND FROM IA010MS"),
              QStringList{"P|5|2|15000|2|30000|27273|2727|1|01|0|"});
    EXPECT_EQ(payRows(5), QStringList{"110|1|30000|0|Y"}) << "no summary for another outlet";
    // Paid once: the same bill again is refused and changes nothing.
    const auto again = SavePayment(db(), d);
    EXPECT_FALSE(again.saved);
    EXPECT_EQ(again.message, "이미 결재된 빌입니다: 5");
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA010MS"), "1");
}

// A 300000 deposit for the event is already in the ledger. Applying 120000 of it on an outlet bill
// writes a 002 use row that points at the outlet and bill.
TEST_P(PaymentSave, AnAdvanceTransferWritesItsUseToTheLedgerSoTheBalanceFalls) {
    db().execute(QStringLiteral("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, PAY_CODE, AMT) "
                                "VALUES ('20261210', '4000100100', 1, '4126120001', '001', '110', 300000)"));
    PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    d.preAccept = 120000;
    d.cash = 5000;
    const auto r = SavePayment(db(), d);
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    // The use row has pay code 420, amount 120000, and the reference to upjang 3002, bill 1. Its
    // serial is 1 because the existing row is on another date.
    EXPECT_EQ(rows(db(), "SELECT SALE_DATE, SERIAL, GUBUN, PAY_CODE, AMT, REF_UPJANG_CODE, REF_BILL_NO FROM FD020MS "
                         "WHERE GUBUN = '002'"),
              QStringList{"20261216|1|002|420|120000|3002|1"});
    // In the event's balance, 001 rows add and all others subtract: 300000 − 120000 = 180000.
    EXPECT_EQ(cell(db(), "SELECT SUM(CASE WHEN GUBUN = '001' THEN AMT ELSE -AMT END) FROM FD020MS "
                         "WHERE EVENT_NO = '4126120001'"),
              "180000");
    // 420 counts under the money rule and the 5000 cash counts, so the total is 125000.
    EXPECT_EQ(app::money::settledAmount(db(), kEvent).total, 125000) << "the applied deposit counts";
}

// The save has an approved card, a manual card built from kTrack, and a bank line. It must leave
// none of the three probed strings in any table it writes.
TEST_P(PaymentSave, NoFullCardNumberOrTrackDataIsStoredAnywhere) {
    PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
    settlement::CardPayment card = approvedCard(50000);
    card.journalNo = journal(50000);
    d.cards << card;
    d.manualCards << manualCard(7000, kTrack);
    d.bank = 1000;
    ASSERT_TRUE(SavePayment(db(), d).saved);
    for (const char *table : {"FA050MS", "IA030MS", "FA051MS", "FD020MS", "IA010MS"}) {
        for (const QString &row : rows(db(), QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)))) {
            EXPECT_FALSE(row.contains(kFullCard)) << table << ": " << row.toStdString();
            EXPECT_FALSE(row.contains(QStringLiteral("=2812"))) << table << ": " << row.toStdString();
            EXPECT_FALSE(row.contains(QStringLiteral("1010000000"))) << table << ": " << row.toStdString();
        }
    }
    // Neither card row keeps TRACK_TWO.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS WHERE TRACK_TWO IS NOT NULL"), "0");
    // The journal keeps the masked number only.
    EXPECT_EQ(cell(db(), "SELECT CARD_NO FROM FA051MS"), "123456******3456");
    // The bank line after the card lines carries no card data.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS"), "2");
}

// Cash, a journalled card and a 2000 deposit use are saved with no member number. The procedure
// for the deposit use refuses last. Everything the save wrote before it must be rolled back.
TEST_P(PaymentSave, ARefusalInTheLastProcedureLeavesNoRowAndTheApprovalOpen) {
    PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    d.memberNo.clear();   // an advance transfer needs the member: its line is refused last
    d.cash = 1000;
    settlement::CardPayment card = approvedCard(50000);
    card.journalNo = journal(50000);
    d.cards << card;
    d.preAccept = 2000;
    // This seeds a deposit to apply. Its rows are the only ones dated 20261201, which the count
    // below excludes.
    storeChargeAndDeposit(db(), 0, 5000);   // a deposit to apply
    const auto r = SavePayment(db(), d);
    EXPECT_FALSE(r.saved);
    // The message must carry the refusing procedure's own text, not a generic one.
    EXPECT_TRUE(r.message.contains(QStringLiteral("회원번호"))) << "the procedure's own words" << r.message.toStdString();
    // A table passes if it holds no row dated other than 20261201.
    for (const char *table : {"FA040MS", "FA050MS", "IA010MS", "IA030MS", "FD020MS"})
        EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SALE_DATE <> '20261201'")
                                 .arg(QString::fromLatin1(table))),
                  "0")
            << table;
    // The journal entry stays open with no bill, so the same approval can still be saved.
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO FROM FA051MS"), QStringList{"O|"});
    // The connection is usable for the next try.
    d.memberNo = kMember;
    // The rollback left no bill behind, so the retry draws bill 1 and closes the entry as S.
    const auto retry = SavePayment(db(), d);
    ASSERT_TRUE(retry.saved) << retry.detail.toStdString();
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO FROM FA051MS"), QStringList{"S|1"});
}

// Each case breaks a valid 1000-cash outlet draft in one way. The refusal message must match
// exactly.
TEST_P(PaymentSave, DraftsThatCannotBePaidAreRefusedInTheirOwnWords) {
    struct Case {
        std::function<void(PaymentDraft &)> change;
        const char *message;
    };
    const Case cases[] = {
        {[](PaymentDraft &d) { d.cash = 0; }, "결재금액이 없습니다."},
        {[](PaymentDraft &d) { d.bank = -5; }, "결재금액은 0 이상이어야 합니다."},
        {[](PaymentDraft &d) { d.saleDate = QStringLiteral("20261232"); }, "일자가 잘못되었습니다: 20261232"},
        {[](PaymentDraft &d) { d.manualCards << manualCard(0, kFullCard); }, "카드 결재금액이 잘못되었습니다."},
        {[](PaymentDraft &d) { d.saleLines << saleLine(1, 1, 1000, 1000, QStringLiteral("3001")); },
         "판매 내역의 일자와 업장이 결재와 다릅니다."},
        {[](PaymentDraft &d) {
             // The maximum cash plus 1 of bank overflows the total. That gives the generic
             // processing error rather than a wrapped sum.
             d.cash = std::numeric_limits<qint64>::max();
             d.bank = 1;
         },
         "자료 처리중 에러 발생!"},
    };
    for (const Case &k : cases) {
        PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
        d.cash = 1000;
        k.change(d);
        const auto r = SavePayment(db(), d);
        EXPECT_FALSE(r.saved) << k.message;
        EXPECT_EQ(r.message, QString::fromUtf8(k.message));
    }
    // No case may leave a payment row behind.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS"), "0");
}

// Bills 7, 8 and 9 are seeded in three different tables for the same date and outlet, plus bill 40
// on another date. The next number must be the highest of the three, plus one.
TEST_P(PaymentSave, OneAllocatorPerDateAndOutletReadsAllThreeTablesAndALookNeverMovesIt) {
    db().execute(QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_AMT) "
                                "VALUES ('20261216', '3002', '01', 7, 1, 100)"));
    db().execute(QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, SALE_AMT) "
                                "VALUES ('20261216', '3002', '01', 8, '110', 1, 100)"));
    db().execute(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND) "
                                "VALUES ('20261216', '3002', '01', 9, 1, 'H')"));
    db().execute(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND) "
                                "VALUES ('20261215', '3002', '01', 40, 1, 'H')"));
    // max(7, 8, 9) + 1 = 10. Bill 40 is on 20261215 and is ignored.
    EXPECT_EQ(settlement::NextBillNo(db(), kDate, QStringLiteral("3002")), 10);
    // Looking does not reserve a number, so asking again still gives 10.
    EXPECT_EQ(settlement::NextBillNo(db(), kDate, QStringLiteral("3002")), 10);
    // Outlet 3001 has no bills that date, so it starts at 1.
    EXPECT_EQ(settlement::NextBillNo(db(), kDate, QStringLiteral("3001")), 1);
    PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    d.cash = 1000;
    // Each save draws and uses the next number, 10 then 11, so the next look gives 12.
    EXPECT_EQ(SavePayment(db(), d).billNo, 10);
    EXPECT_EQ(SavePayment(db(), d).billNo, 11);
    EXPECT_EQ(settlement::NextBillNo(db(), kDate, QStringLiteral("3002")), 12);
}

TEST_P(PaymentSave, TheJournalKeepsGrantedApprovalsAndClosesEachOnce) {
    // Journal numbers are consecutive. Each entry stores the masked card, amount, terminal,
    // workstation, event and date, with status O.
    const qint64 first = journal(10000);
    const qint64 second = journal(20000, QStringLiteral("5500111122223333"));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(rows(db(), "SELECT JOURNAL_NO, STATUS, CARD_NO, SALE_AMT, TERMINAL_ID, WORKSTATION, EVENT_NO, SALE_DATE "
                         "FROM FA051MS ORDER BY JOURNAL_NO"),
              (QStringList{QStringLiteral("%1|O|123456******3456|10000|1234567890|10.0.0.7|4126120001|20261216").arg(first),
                           QStringLiteral("%1|O|550011******3333|20000|1234567890|10.0.0.7|4126120001|20261216").arg(second)}));
    // Cancelling the second entry sets it to C. Cancelling it again throws DbError.
    settlement::RecordCancelledApproval(db(), second, QString(), QString());
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT STATUS FROM FA051MS WHERE JOURNAL_NO = %1").arg(second)), "C");
    EXPECT_THROW(settlement::RecordCancelledApproval(db(), second, QString(), QString()), db::DbError);
    // A saved bill cannot take a cancelled entry.
    PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    settlement::CardPayment card = approvedCard(20000);
    card.journalNo = second;
    d.cards << card;
    // A card whose journal entry is cancelled cannot be saved.
    EXPECT_FALSE(SavePayment(db(), d).saved);
    // Inside an open transaction the entry could be lost with it: refused.
    db::Transaction t(db());
    EXPECT_THROW(journal(5000), db::DbError);
}

// --- Procedures called directly -------------------------------------------

using Params = QList<QPair<QString, QString>>;

// On PostgreSQL the statements of a settlement are prepared as the server
// is given them: on a connection of its own (nothing of it learnt before),
// a settlement at the counter and the settlement data built after it leave
// their inserts among the session's prepared statements, each of them
// prepared once (a statement the server refused to prepare would run with
// its values written in and be missing here).
TEST_P(PaymentSave, OnPostgresASettlementsInsertsArePreparedOnANewConnection) {
    // Prepared-statement bookkeeping is PostgreSQL's, so other engines skip.
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "prepared statements of a PostgreSQL session";
    storeChargeAndDeposit(db(), 150000);
    // A fresh connection has prepared nothing yet. Its pg_prepared_statements then lists only what
    // this save and the procedure below prepared.
    auto counter = database().openAnother();
    PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Settlement);
    d.cash = 100000;
    const settlement::PaymentResult r = SavePayment(*counter, d);
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    {
        // PR_FD010MS_01 builds the event's settlement data on the same connection, so its inserts
        // join that session's list.
        db::StoredProc p(*counter, QStringLiteral("PR_FD010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), kEvent);
        p.setParam(QStringLiteral("AU_EMP_NO"), d.empNo);
        p.setParam(QStringLiteral("AU_IP"), d.ip);
        p.exec();
    }
    const struct {
        const char *what;
        const char *statement;
        int count;
    } cases[] = {
        {"the bill's head (PR_FD020MS_00)", "INSERT INTO IA010MS", 1},
        {"the settlement data, sales and payments (PR_FD010MS_01)", "INSERT INTO FA060MS", 2},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        // Each statement prefix must appear as many times as expected: the head insert once, and
        // two distinct FA060MS inserts.
        EXPECT_EQ(cell(*counter, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%1%'")
                                     .arg(QLatin1String(k.statement))),
                  QString::number(k.count));
    }
    // What the prepared head wrote: the bill's sales as stored (none).
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT LINE_KIND, SALE_AMT FROM IA010MS WHERE UPJANG_CODE = '6001'")),
              QStringList{"H|0"});
    // FA060MS holds one R row per outlet: 3002's 150 charge of 150000 and 6001's 100000 cash.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT SALE_CODE, UPJANG_CODE, PAY_CODE, SALE_AMT FROM FA060MS "
                                        "WHERE EVENT_NO = '%1' ORDER BY UPJANG_CODE")
                             .arg(kEvent)),
              (QStringList{"R|3002|150|150000", "R|6001|110|100000"}));
}

// Procedures are called one by one, each in its own transaction. This fixture seeds only the
// contract, and card companies only where a test adds them.
class PaymentProcedures : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db());
    }
    // Empty text when the call went through, else the refusal.
    QString call(const QString &proc, const Params &params) { return callOn(db(), proc, params); }
    // writeLock: in a transaction that takes the write lock first, as a save's.
    static QString callOn(db::Connection &c, const QString &proc, const Params &params, bool writeLock = false) {
        // Parameters are set before the transaction opens. A refusal from exec reaches the catch
        // before commit, so nothing of the call is kept.
        db::StoredProc p(c, proc);
        for (const auto &kv : params)
            p.setParam(kv.first, kv.second);
        try {
            // With writeLock true the transaction takes the write lock first, so a second
            // workstation waits as during a save.
            db::Transaction t(c, writeLock);
            p.exec();
            t.commit();
            return QString();
        } catch (const db::DbError &e) {
            // A DbError with an empty message would read as success. It is reported as "?"
            // instead.
            return e.message().isEmpty() ? QStringLiteral("?") : e.message();
        }
    }
};

// Returns a copy of params with name set to value. Only the first matching pair is replaced. The
// pair is appended if the name is missing.
Params with(Params params, const QString &name, const QString &value) {
    for (auto &kv : params)
        if (kv.first == name) {
            kv.second = value;
            return params;
        }
    params.append({name, value});
    return params;
}

// Each writer must refuse 12.5 and 1e3 as amounts, accept the valid call once, and refuse the same
// key again. A stored row is never overwritten.
TEST_P(PaymentProcedures, EveryWriterRefusesAStoredKeyAndAnAmountThatIsNotWhole) {
    const Params bill = {{"AEVENT_NO", kEvent}, {"ASALE_DATE", kDate}, {"AUPJANG_CODE", "3002"},
                         {"APOS_NO", "01"},     {"ABILL_NO", "3"},     {"ASALE_YN", "Y"}};
    struct Case {
        const char *proc;
        Params params;
        const char *amountParam;
    };
    const Case cases[] = {
        {"PR_FC010MS_01", bill + Params{{"ABILL_SEQ", "1"}, {"AMENU_CODE", "1"}, {"ASALE_QTY", "1"},
                                        {"AUNIT_AMT", "100"}, {"ASALE_AMT", "100"}, {"ASTATUS", "I"}},
         "ASALE_AMT"},
        {"PR_FD020MS_00", bill + Params{{"ABILL_SEQ", "1"}, {"AMENU_CODE", "00000000"}, {"ASALE_QTY", "1"}},
         "ASALE_QTY"},
        {"PR_FD020MS_99", bill + Params{{"ABILL_SEQ", "1"}, {"APAY_CODE", "151"}, {"APAY_SEQ", "1"},
                                        {"APAY_GUBUN", "0"}, {"ASALE_AMT", "100"}},
         "ASALE_AMT"},
        {"PR_FD020MS_01", bill + Params{{"APAY_CODE", "110"}, {"APAY_SEQ", "1"}, {"APAY_GUBUN", "0"},
                                        {"ASALE_AMT", "100"}},
         "ASALE_AMT"},
        {"PR_FD020MS_01", bill + Params{{"APAY_CODE", "120"}, {"APAY_SEQ", "2"}, {"APAY_GUBUN", "0"},
                                        {"ASALE_AMT", "100"}, {"ACARD_NO", kTrack}, {"AHALBU_MONTH", "0"}},
         "ASALE_AMT"},
        {"PR_FD020MS_02", {{"ASALE_DATE", kDate}, {"AMEMBER_NO", kMember}, {"ASERIAL", "1"}, {"AGUBUN", "001"},
                           {"APAY_CODE", "110"}, {"AAMT", "100"}},
         "AAMT"},
        {"PR_FCI020MS_02", {{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "4001"}, {"APOS_NO", "01"}, {"ABILL_NO", "1"},
                            {"ABILL_SEQ", "1"}, {"ASALE_AMT", "100"}},
         "ASALE_AMT"},
    };
    for (const Case &k : cases) {
        const QString proc = QString::fromLatin1(k.proc);
        // Both a fraction and exponent notation must be refused as not a number.
        EXPECT_TRUE(call(proc, with(k.params, k.amountParam, "12.5")).contains("숫자가 아닙니다")) << k.proc;
        EXPECT_TRUE(call(proc, with(k.params, k.amountParam, "1e3")).contains("숫자가 아닙니다")) << k.proc;
        EXPECT_EQ(call(proc, k.params), QString()) << k.proc;
        // The same key with 200 instead of 100 must be refused with the already-stored prefix.
        const QString again = call(proc, with(k.params, k.amountParam, "200"));
        EXPECT_TRUE(again.startsWith(QStringLiteral("이미 저장된"))) << k.proc << ": " << again.toStdString();
    }
    // The valid call wrote 100. The refused 200 did not replace it.
    EXPECT_EQ(cell(db(), "SELECT SALE_AMT FROM FA040MS"), "100") << "never overwritten";
    // The payment rows are the 151 summary, plus the 110 line at sequence 1 and the 120 line at
    // sequence 2.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS"), "3");
    // Summary codes only through the summary, payment codes only as lines.
    EXPECT_FALSE(call("PR_FD020MS_01", with(bill + Params{{"APAY_SEQ", "1"}, {"APAY_GUBUN", "0"}, {"ASALE_AMT", "1"}},
                                            "APAY_CODE", "151"))
                     .isEmpty());
    EXPECT_FALSE(call("PR_FD020MS_99", with(bill + Params{{"APAY_SEQ", "1"}, {"ABILL_SEQ", "1"}, {"APAY_GUBUN", "0"},
                                                          {"ASALE_AMT", "1"}},
                                            "APAY_CODE", "110"))
                     .isEmpty());
    // A new key with a negative amount is refused.
    EXPECT_FALSE(call("PR_FD020MS_01", bill + Params{{"APAY_CODE", "110"}, {"APAY_SEQ", "5"}, {"APAY_GUBUN", "0"},
                                                     {"ASALE_AMT", "-1"}})
                     .isEmpty());
}

// Two workstations writing one key at the same moment: the second waits for
// the first's transaction and is then refused in the procedure's words (not
// with the database's duplicate key), and the row is the first's.
TEST_P(PaymentProcedures, AKeyBeingWrittenByAnotherWorkstationIsWaitedForAndThenRefused) {
    // Each writer is tried on two new connections. The first holds its uncommitted row inside t
    // while the second calls the same key under the write lock from another thread.
    const Params bill = {{"AEVENT_NO", kEvent}, {"ASALE_DATE", kDate}, {"AUPJANG_CODE", "3002"},
                         {"APOS_NO", "01"},     {"ABILL_NO", "7"},     {"ASALE_YN", "Y"}};
    struct Case {
        const char *proc;
        Params params;
        const char *table;
    };
    const Case cases[] = {
        {"PR_FC010MS_01", bill + Params{{"ABILL_SEQ", "1"}, {"AMENU_CODE", "1"}, {"ASALE_QTY", "1"},
                                        {"AUNIT_AMT", "100"}, {"ASALE_AMT", "100"}, {"ASTATUS", "I"}},
         "FA040MS"},
        {"PR_FD020MS_00", bill + Params{{"ABILL_SEQ", "1"}, {"AMENU_CODE", "00000000"}, {"ASALE_QTY", "1"}},
         "IA010MS"},
        {"PR_FD020MS_01", bill + Params{{"APAY_CODE", "110"}, {"APAY_SEQ", "1"}, {"APAY_GUBUN", "0"},
                                        {"ASALE_AMT", "100"}},
         "FA050MS"},
    };
    for (const Case &k : cases) {
        const QString proc = QString::fromLatin1(k.proc);
        auto first = database().openAnother();
        auto second = database().openAnother();
        db::Transaction t(*first, true);
        ASSERT_EQ(callOn(*first, proc, k.params), QString()) << k.proc;
        QString told;
        // told is written by the thread and read only after join.
        std::thread other([&] { told = callOn(*second, proc, k.params, true); });
        // On PostgreSQL the loop waits up to 500 × 10 ms, about 5 s, until exactly one session
        // waits on a lock. Other engines get a fixed 200 ms.
        if (engine() == test_support::Engine::Postgres) {
            // Until the second is seen waiting for the first's row.
            for (int i = 0; i < 500 && cell(db(), "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = "
                                                  "'Lock' AND datname = current_database()") != "1";
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // Committing releases the second. It then finds the stored key and refuses.
        t.commit();
        other.join();
        EXPECT_TRUE(told.startsWith(QStringLiteral("이미 저장된"))) << k.proc << ": " << told.toStdString();
        // Only the first's row exists for bill 7.
        EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BILL_NO = 7").arg(QLatin1String(k.table))),
                  "1")
            << k.proc;
    }
}

// A two-digit prefix is added beside the seeded ones. Each number must take the company of its
// longest matching prefix.
TEST_P(PaymentProcedures, TheCardCompanyIsFoundByTheLongestPrefixOfTheFirstSixDigits) {
    storeCardCompanies(db());
    db().execute(QStringLiteral("INSERT INTO DZ030MS (CARD_PREFIX, CARD_COMPANY_NAME) VALUES ('12', '짧은접두')"));
    struct Case {
        const char *card;
        const char *company;
    };
    // 123456 matches the seeded six-digit prefix rather than 12. The track text matches by its
    // first six digits. 129999 falls to 12, and 990000 finds nothing, so the name is empty.
    for (const Case &k : {Case{"123456", "바다카드"}, Case{"1234567890123456=2812", "바다카드"}, Case{"129999", "짧은접두"},
                          Case{"550011", "누리카드"}, Case{"990000", ""}}) {
        db::StoredProc p(db(), QStringLiteral("PR_DZM000_92"));
        p.setParam(QStringLiteral("ACARD_NO"), QString::fromLatin1(k.card));
        p.exec();
        EXPECT_EQ(p.outputText(QStringLiteral("ACARD_COMPANY_NAME")), QString::fromUtf8(k.company)) << k.card;
    }
}

// The deposit (계약금) grows by the money each deposit line received, as
// the ledger's "001" rows do; a deposit's summary repeats its lines and a
// line that received nothing (a charge to the group, an advance transfer)
// is no deposit.
TEST_P(PaymentProcedures, DepositLinesRaiseTheContractsDepositAndVersionTheSummaryDoesNot) {
    // The 401 summary of 70000 goes through PR_FD020MS_99 and leaves the contract at 0 and version
    // 1.
    const Params summary = {{"AEVENT_NO", kEvent}, {"ASALE_DATE", kDate}, {"AUPJANG_CODE", "6001"}, {"APOS_NO", "01"},
                            {"ABILL_NO", "1"},     {"ABILL_SEQ", "1"},    {"ASALE_YN", "Y"},        {"APAY_CODE", "401"},
                            {"APAY_SEQ", "1"},     {"APAY_GUBUN", "0"},   {"ASALE_AMT", "70000"}};
    ASSERT_EQ(call("PR_FD020MS_99", summary), QString());
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"), QStringList{"0|1"});
    // A cash line with APAY_GUBUN 1 for the member is a deposit line. It raises the deposit to
    // 70000 and the version to 2.
    const Params cash = {{"AEVENT_NO", kEvent}, {"ASALE_DATE", kDate}, {"AUPJANG_CODE", "6001"}, {"APOS_NO", "01"},
                         {"ABILL_NO", "1"},     {"ASALE_YN", "Y"},     {"APAY_CODE", "110"},     {"APAY_SEQ", "1"},
                         {"APAY_GUBUN", "1"},   {"AMEMBER_NO", kMember}, {"ASALE_AMT", "70000"}};
    test_support::ExpectRaisesContractVersion(db(), kEvent,
                                              [&] { EXPECT_EQ(call("PR_FD020MS_01", cash), QString()); });
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"), QStringList{"70000|2"});
    // Codes 150 and 420 as deposit lines are refused, each on a new bill. The contract does not
    // move.
    for (const char *code : {"150", "420"}) {
        const QString refusal = call("PR_FD020MS_01", with(with(cash, "APAY_CODE", code), "ABILL_NO", "2"));
        EXPECT_TRUE(refusal.contains(QStringLiteral("계약금은 받은 돈"))) << code << refusal.toStdString();
    }
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"), QStringList{"70000|2"});
    // An ordinary payment leaves the contract alone; a deposit for an event
    // without a contract is refused.
    ASSERT_EQ(call("PR_FD020MS_01", with(with(cash, "APAY_GUBUN", "0"), "ABILL_NO", "3")), QString());
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"), QStringList{"70000|2"});
    // An event with no contract cannot take a deposit.
    EXPECT_FALSE(call("PR_FD020MS_01", with(with(cash, "AEVENT_NO", "4126129999"), "ABILL_NO", "4")).isEmpty());
}

// TEST_P tests run only once their suite is instantiated. These two lines hand both fixtures to
// that macro.
PILO_DB_TEST_SUITE(PaymentSave);
PILO_DB_TEST_SUITE(PaymentProcedures);

// --- The money rule, without a database -----------------------------------

TEST(MoneyRule, SummariesAndTheDepositsOwnLinesNeverCount) {
    // paymentCounts decides from pay code and PAY_GUBUN alone whether a line counts as settled
    // money.
    struct Case {
        const char *code;
        const char *gubun;
        bool counts;
    };
    // 110, 120, 150, 170 and 420 count with PAY_GUBUN 0. The 151 and 401 summaries never count.
    // Deposit lines with PAY_GUBUN 1 do not count. An empty PAY_GUBUN counts.
    for (const Case &k : {Case{"110", "0", true}, Case{"120", "0", true}, Case{"150", "0", true},
                          Case{"170", "0", true}, Case{"420", "0", true}, Case{"151", "0", false},
                          Case{"401", "0", false}, Case{"110", "1", false}, Case{"120", "1", false},
                          Case{"115", "", true}}) {
        EXPECT_EQ(app::money::paymentCounts(QString::fromLatin1(k.code), QString::fromLatin1(k.gubun)), k.counts)
            << k.code << "/" << k.gubun;
    }
    // 55000/1.1 = 50000 exactly.
    EXPECT_EQ(app::money::netOfVat(55000), 50000);
    EXPECT_EQ(app::money::netOfVat(std::numeric_limits<qint64>::max()), 8384883669867978006LL);
    // Adding 1 to the qint64 maximum must throw overflow_error rather than wrap.
    EXPECT_THROW(app::money::addChecked(std::numeric_limits<qint64>::max(), 1), std::overflow_error);
}

} // namespace payment_save_test
