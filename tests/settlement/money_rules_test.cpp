// The money rules that hold whatever the clerks' screens showed: two
// workstations act on one banquet with the figures they read before either
// acted. Each rule runs twice on both engines:
//   - stale: one clerk acts, then the other acts with what his screen still
//     shows (its own connection, no search in between);
//   - simultaneous: both act at once behind a barrier, each on its own
//     connection.
// Either way the first to commit wins, the other is told why in the system's
// words, and what is stored is what one clerk alone would have stored.
//
// The banquet (demo numbers of the issue): an outlet charged 1,200,000 to the
// group (결재잔액 1,200,000) and the contract holds a deposit of 1,000,000
// (계약금 = 선수잔액 = 1,000,000).
#include "db/procedure_registry.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "settlement/payment_cancel.h"
#include "settlement/payment_save.h"
#include "settlement/settlement_figures.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"

#include <functional>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

namespace money_rules_test {

using namespace payment_tests;
using settlement::PaymentDraft;
using settlement::PaymentPurpose;

const QString kEmp = QStringLiteral("20110123");
const QString kIp = QStringLiteral("10.0.0.7");

// What a clerk's action told him: empty when it was done.
using Action = std::function<QString(db::Connection &)>;

QString saved(const settlement::PaymentResult &r) { return r.saved ? QString() : r.message; }

PaymentDraft settlementOf(qint64 cash, qint64 preAccept = 0) {
    PaymentDraft d = draft(QStringLiteral("6001"), PaymentPurpose::Settlement);
    d.cash = cash;
    d.preAccept = preAccept;
    return d;
}

PaymentDraft depositOf(qint64 cash) {
    PaymentDraft d = draft(QStringLiteral("6001"), PaymentPurpose::Deposit);
    d.cash = cash;
    return d;
}

QString closeEvent(db::Connection &c) {
    try {
        db::Transaction t(c, true);
        db::StoredProc p(c, QStringLiteral("PR_FD010MS_02"));
        p.setParam(QStringLiteral("AEVENT_NO"), kEvent);
        p.setParam(QStringLiteral("AMEMBER_NO"), kMember);
        p.setParam(QStringLiteral("AU_EMP_NO"), kEmp);
        p.setParam(QStringLiteral("AU_IP"), kIp);
        p.setParam(QStringLiteral("AFINISH_YN"), QStringLiteral("Y"));   // the screen showed "연회종료"
        p.exec();
        t.commit();
        return QString();
    } catch (const db::DbError &e) {
        return e.message();
    }
}

struct Rule {
    const char *name;
    // Run once on the fixture before either clerk acts (on the test's own connection).
    std::function<void(db::Connection &)> before;
    Action act;
    // What the clerk who comes second is told; empty: both are done.
    std::function<QString()> loserIsTold;
    // What is stored afterwards, as texts to compare.
    QString storedSql;
    QStringList stored;
};

class MoneyRules : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db());
        storeCardCompanies(db());
        storeChargeAndDeposit(db(), 1200000);
        const settlement::PaymentResult deposit = settlement::SavePayment(db(), depositOf(1000000));
        ASSERT_TRUE(deposit.saved) << deposit.detail.toStdString();
        const settlement::SettlementFigures f = settlement::settlementFigures(db(), kEvent);
        ASSERT_EQ(f.remain, 1200000);
        ASSERT_EQ(f.depositBalance, 1000000);
    }

    QList<Rule> rules() {
        return {
            {"settle the remainder twice", nullptr, [](db::Connection &c) { return saved(SavePayment(c, settlementOf(1200000))); },
             [] { return settlement::overRemainderText(1200000, 0); },
             QStringLiteral("SELECT PAY_CODE, CAST(SUM(SALE_AMT) AS BIGINT) FROM FA050MS WHERE UPJANG_CODE = '6001' "
                            "AND PAY_GUBUN = '0' AND PAY_CODE <> '401' GROUP BY PAY_CODE ORDER BY PAY_CODE"),
             {"110|1200000", "151|1200000"}},
            {"close twice", nullptr, closeEvent, [] { return QStringLiteral("이미 종료된 연회입니다."); },
             QStringLiteral("SELECT CASE WHEN COALESCE(FINISH_DATE, '') = '' THEN 'open' ELSE 'closed' END FROM FA010MS"),
             {"closed"}},
            {"apply the deposit beyond what is left",
             nullptr,
             // Each clerk applies 600,000 of the 1,000,000 his screen showed.
             [](db::Connection &c) { return saved(SavePayment(c, settlementOf(0, 600000))); },
             [] { return settlement::overDepositText(600000, 400000); },
             QStringLiteral("SELECT GUBUN, CAST(SUM(AMT) AS BIGINT) FROM FD020MS GROUP BY GUBUN ORDER BY GUBUN"),
             {"001|1000000", "002|600000"}},
            {"a deposit taken with 단체후불 or 선수금대체",
             nullptr,
             // Refused as it stands; the clerk then takes the cash alone.
             [](db::Connection &c) {
                 PaymentDraft d = depositOf(100000);
                 d.groupHubul = 50000;
                 const settlement::PaymentResult first = settlement::SavePayment(c, d);
                 if (first.saved)
                     return QStringLiteral("a deposit with 150 was saved");
                 d.groupHubul = 0;
                 d.preAccept = 70000;
                 const settlement::PaymentResult second = settlement::SavePayment(c, d);
                 if (second.saved)
                     return QStringLiteral("a deposit with 420 was saved");
                 d.preAccept = 0;
                 return saved(settlement::SavePayment(c, d));
             },
             [] { return QString(); },
             // 계약금 and 선수잔액 count the same money.
             QStringLiteral("SELECT F.PRE_ACCEPT_AMT, (SELECT CAST(SUM(AMT) AS BIGINT) FROM FD020MS) FROM FA010MS F"),
             {"1200000|1200000"}},
            {"one hand-keyed approval on two bills",
             nullptr,
             [](db::Connection &c) {
                 PaymentDraft d = draft(QStringLiteral("6001"), PaymentPurpose::Deposit);
                 settlement::CardPayment card = manualCard(400000, kFullCard);
                 card.agreeNo = QStringLiteral("77001234");
                 d.manualCards << card;
                 return saved(settlement::SavePayment(c, d));
             },
             [] { return QStringLiteral("승인번호 77001234은(는) 이미 20261216 6001 빌 2에 저장된 카드 승인입니다."); },
             QStringLiteral("SELECT F.PRE_ACCEPT_AMT, (SELECT COUNT(*) FROM IA030MS WHERE AGREE_NO = '77001234') FROM FA010MS F"),
             {"1400000|1"}},
            // The deposit is the counter's bill 1 of the day, this settlement bill 2.
            {"입금취소 twice",
             [](db::Connection &c) { ASSERT_TRUE(settlement::SavePayment(c, settlementOf(300000)).saved); },
             [](db::Connection &c) {
                 return saved(settlement::ReverseBill(c, {kEvent, QStringLiteral("6001"), kDate, 2}, kEmp, kIp));
             },
             [] { return QStringLiteral("이미 취소된 결재건입니다."); },
             QStringLiteral("SELECT PAY_CODE, CAST(SUM(SALE_AMT) AS BIGINT), COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '6001' "
                            "AND PAY_GUBUN = '0' AND PAY_CODE <> '401' GROUP BY PAY_CODE ORDER BY PAY_CODE"),
             {"110|0|2", "151|0|2"}},
        };
    }

    void expectOneWins(const Rule &rule, const QString (&told)[2]) {
        const QString loser = rule.loserIsTold();
        if (loser.isEmpty()) {
            EXPECT_EQ(told[0], QString());
            EXPECT_EQ(told[1], QString());
        } else {
            EXPECT_TRUE(told[0].isEmpty() != told[1].isEmpty()) << told[0].toStdString() << " / " << told[1].toStdString();
            EXPECT_EQ(told[0].isEmpty() ? told[1] : told[0], loser);
        }
        EXPECT_EQ(rows(db(), rule.storedSql), rule.stored);
    }
};

TEST_P(MoneyRules, ASecondClerkWithAStaleScreenIsRefusedAndNothingOfHisIsStored) {
    const QList<Rule> all = rules();
    for (int i = 0; i < all.size(); ++i) {
        if (i > 0) {
            TearDown();
            SetUp();
        }
        const Rule &rule = all[i];
        SCOPED_TRACE(rule.name);
        if (rule.before)
            rule.before(db());
        auto a = database().openAnother();
        auto b = database().openAnother();
        QString told[2];
        told[0] = rule.act(*a);   // B pays (or closes, or cancels) first
        told[1] = rule.act(*b);   // A, without searching again
        EXPECT_EQ(told[0], QString()) << "the first clerk is done";
        expectOneWins(rule, told);
    }
}

TEST_P(MoneyRules, TwoClerksAtOnceOneIsDoneTheOtherToldWhy) {
    const QList<Rule> all = rules();
    for (int i = 0; i < all.size(); ++i) {
        if (i > 0) {
            TearDown();
            SetUp();
        }
        const Rule &rule = all[i];
        SCOPED_TRACE(rule.name);
        if (rule.before)
            rule.before(db());
        std::latch start(2);
        QString told[2];
        auto run = [&](int k) {
            auto c = database().openAnother();
            start.arrive_and_wait();
            told[k] = rule.act(*c);
        };
        std::thread x(run, 0), y(run, 1);
        x.join();
        y.join();
        expectOneWins(rule, told);
    }
}

// The procedures hold the deposit rule by themselves: an advance transfer
// line beyond the deposit left is refused whoever calls it.
TEST_P(MoneyRules, TheProcedureRefusesAnAdvanceTransferBeyondTheDepositLeft) {
    const auto line = [&](const char *bill, const char *amount) {
        try {
            db::Transaction t(db(), true);
            db::StoredProc p(db(), QStringLiteral("PR_FD020MS_01"));
            const std::pair<const char *, QString> values[] = {
                {"AEVENT_NO", kEvent},   {"ASALE_DATE", kDate},       {"AUPJANG_CODE", "6001"}, {"APOS_NO", "01"},
                {"ABILL_NO", bill},      {"ASALE_YN", "Y"},           {"APAY_CODE", "420"},     {"APAY_SEQ", "1"},
                {"APAY_GUBUN", "0"},     {"AMEMBER_NO", kMember},     {"ASALE_AMT", amount},    {"AU_EMP_NO", kEmp},
                {"AU_IP", kIp}};
            for (const auto &[name, value] : values)
                p.setParam(QString::fromLatin1(name), value);
            p.exec();
            t.commit();
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    };
    EXPECT_EQ(line("50", "1000001"), QStringLiteral("선수금대체 1,000,001원이 선수잔액 1,000,000원보다 많습니다. 다시 조회해 주십시오."));
    EXPECT_EQ(line("51", "1000000"), QString());
    EXPECT_EQ(line("52", "1"), QStringLiteral("선수금대체 1원이 선수잔액 0원보다 많습니다. 다시 조회해 주십시오."));
    EXPECT_EQ(settlement::settlementFigures(db(), kEvent).depositBalance, 0) << "선수잔액 never below 0";
}

// A clerk who searched before the event was closed (or its contract
// cancelled) pays nothing into it: the save reads the event again under its
// lock.
TEST_P(MoneyRules, AStaleSettlementLandsInNoClosedOrCancelledEvent) {
    struct Case {
        const char *what;
        const char *sql;
        QString told;
    };
    const Case cases[] = {
        {"closed", "UPDATE FA010MS SET FINISH_DATE = '20261216'", QStringLiteral("이미 종료된 연회입니다: %1").arg(kEvent)},
        {"cancelled", "UPDATE FA010MS SET FINISH_DATE = NULL, CANCEL_DATE = '20261216'",
         QStringLiteral("취소된 연회입니다: %1").arg(kEvent)},
    };
    auto stale = database().openAnother();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        {
            auto other = database().openAnother();
            other->execute(QString::fromLatin1(k.sql));
        }
        const settlement::PaymentResult r = settlement::SavePayment(*stale, settlementOf(1200000));
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, k.told);
        EXPECT_EQ(rows(db(), "SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '6001' AND PAY_CODE = '151'"),
                  QStringList{"0"});
    }
}

// A clerk whose screen still shows a card settlement that another clerk has
// just cancelled is told so before any card is cancelled at the server a
// second time.
TEST_P(MoneyRules, TheSecondCancellationOfACardBillCancelsNoCardAgainAndSaysWhy) {
    PaymentDraft d = settlementOf(100000);
    d.cards << approvedCard(200000);
    const settlement::PaymentResult r = settlement::SavePayment(db(), d);
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    const settlement::BillRef bill{kEvent, QStringLiteral("6001"), kDate, r.billNo};
    auto a = database().openAnother();
    auto b = database().openAnother();
    const settlement::PaidBill shownToA = settlement::LoadBillForCancel(*a, bill);
    const settlement::PaidBill shownToB = settlement::LoadBillForCancel(*b, bill);
    ASSERT_EQ(shownToA.cards.size(), 1);
    int atServer = 0;
    const auto cancelAtServer = [&](const settlement::PaidCard &) { return ++atServer, true; };
    const settlement::CancelOutcome first =
        settlement::CancelBillPayment(*b, shownToB, cancelAtServer, kEmp, kIp, std::chrono::milliseconds(0));
    ASSERT_TRUE(first.done) << first.bill.detail.toStdString();
    const settlement::CancelOutcome stale =
        settlement::CancelBillPayment(*a, shownToA, cancelAtServer, kEmp, kIp, std::chrono::milliseconds(0));
    EXPECT_FALSE(stale.done);
    EXPECT_EQ(stale.refused, QStringLiteral("이미 취소된 결재건입니다."));
    EXPECT_EQ(atServer, 1) << "the card was cancelled at the server once";
    EXPECT_EQ(rows(db(), "SELECT COUNT(*) FROM FA050MS WHERE PAY_CODE = '151' AND SALE_AMT < 0"), QStringList{"1"});
}

PILO_DB_TEST_SUITE(MoneyRules);

} // namespace money_rules_test
