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
#include "settlement/approval_journal.h"
#include "settlement/payment_cancel.h"
#include "settlement/payment_save.h"
#include "settlement/settlement_figures.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"

#include <functional>
#include <latch>
#include <vector>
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

// The contract save of another workstation: the header with the number of
// adults, from the version its screen loaded (PR_FA010MS_01). What it told.
QString saveContract(db::Connection &c, qint64 loadedVersion, const QString &adults) {
    try {
        db::Transaction t(c, true);
        db::StoredProc p(c, QStringLiteral("PR_FA010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), kEvent);
        p.setParam(QStringLiteral("AADULT_CNT"), adults);
        p.setParam(QStringLiteral("AROW_VERSION"), QString::number(loadedVersion));
        p.setParam(QStringLiteral("AU_EMP_NO"), kEmp);
        p.setParam(QStringLiteral("AU_IP"), kIp);
        p.exec();
        const QString refused = p.outputText(QStringLiteral("OUT_MESSAGE"));
        if (!refused.isEmpty())
            return refused;
        t.commit();
        return QString();
    } catch (const db::DbError &e) {
        return e.message();
    }
}

// The contract cancelled (its save writes the cancel date and raises the version).
QString cancelContract(db::Connection &c) {
    try {
        db::Transaction t(c, true);
        c.execute(QStringLiteral("UPDATE FA010MS SET CANCEL_DATE = '20261216', ROW_VERSION = ROW_VERSION + 1"));
        t.commit();
        return QString();
    } catch (const db::DbError &e) {
        return e.message();
    }
}

QString handKeyed(db::Connection &c, qint64 amount, const QString &agreeNo) {
    PaymentDraft d = draft(QStringLiteral("6001"), PaymentPurpose::Deposit);
    settlement::CardPayment card = manualCard(amount, kFullCard);
    card.agreeNo = agreeNo;
    d.manualCards << card;
    return saved(settlement::SavePayment(c, d));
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

// One payment line of an outlet's bill through the leased outlets' procedure
// (what FCI010's save sends for its bill). What it told.
QString outletPayment(db::Connection &c, const QString &payCode, qint64 amount) {
    try {
        db::Transaction t(c, true);
        db::StoredProc p(c, QStringLiteral("PR_FC010MS_02"));
        const std::pair<const char *, QString> values[] = {
            {"AEVENT_NO", kEvent},  {"ASALE_DATE", kDate},   {"AUPJANG_CODE", "3002"},        {"APOS_NO", "01"},
            {"ABILL_NO", "700"},    {"ASALE_YN", "Y"},       {"APAY_CODE", payCode},          {"APAY_GUBUN", "0"},
            {"AMEMBER_NO", kMember}, {"ASALE_AMT", QString::number(amount)}, {"AU_EMP_NO", kEmp}, {"AU_IP", kIp},
            {"ASTATUS", "I"}};
        for (const auto &[name, value] : values)
            p.setParam(QString::fromLatin1(name), value);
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
    // Rules of two different acts: what the second clerk does (the first
    // does `act`); empty: both do `act`.
    Action second = nullptr;
    // What is stored when the second clerk is the one done (the acts differ).
    QStringList storedIfSecondWins = {};
    // Where both may be done when they act at once (the second's act came
    // first): what is stored then. With a stale screen the first act stands
    // before the second, and the second is always refused.
    QStringList storedIfBothDone = {};
    // Where the second is told otherwise when the acts came in the other
    // order (they differ, and at once either may come first).
    std::function<QString()> orTold = nullptr;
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
            // A deposit into an event closed or a contract cancelled meanwhile
            // could be neither applied nor returned: refused under the event's
            // lock. Taken before the close, it stands. Each raises the version.
            {"a deposit into an event closed meanwhile", nullptr, closeEvent,
             [] { return QStringLiteral("이미 종료된 연회입니다: %1").arg(kEvent); },
             QStringLiteral("SELECT CASE WHEN COALESCE(FINISH_DATE, '') = '' THEN 'open' ELSE 'closed' END, "
                            "PRE_ACCEPT_AMT, ROW_VERSION, (SELECT CAST(SUM(AMT) AS BIGINT) FROM FD020MS) FROM FA010MS"),
             {"closed|1000000|3|1000000"},
             [](db::Connection &c) { return saved(settlement::SavePayment(c, depositOf(100000))); }, {},
             {"closed|1100000|4|1100000"}},
            {"a deposit onto a contract cancelled meanwhile", nullptr, cancelContract,
             [] { return QStringLiteral("취소된 연회입니다: %1").arg(kEvent); },
             QStringLiteral("SELECT CASE WHEN CANCEL_DATE IS NULL THEN 'open' ELSE 'cancelled' END, PRE_ACCEPT_AMT, "
                            "ROW_VERSION, (SELECT CAST(SUM(AMT) AS BIGINT) FROM FD020MS) FROM FA010MS"),
             {"cancelled|1000000|3|1000000"},
             [](db::Connection &c) { return saved(settlement::SavePayment(c, depositOf(100000))); }, {},
             {"cancelled|1100000|4|1100000"}},
            // Both screens loaded version 2. One saves the contract (인원 99);
            // the other takes a deposit and saves (인원 40) with the version
            // the deposit gives it: its own only when nothing came between.
            // Whoever is second meets the first's change.
            {"a deposit and a contract save of two screens",
             nullptr,
             [](db::Connection &c) { return saveContract(c, 2, QStringLiteral("99")); },
             [] {
                 return QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다: %1\r\n다시 조회한 후 저장하십시오.")
                     .arg(kEvent);
             },
             QStringLiteral("SELECT ADULT_CNT, PRE_ACCEPT_AMT FROM FA010MS"),
             {"99|1100000"},
             [](db::Connection &c) {
                 const settlement::PaymentResult r = settlement::SavePayment(c, depositOf(100000));
                 if (!r.saved)
                     return r.message;
                 return saveContract(c, r.contractVersionFor(2), QStringLiteral("40"));
             },
             {"40|1100000"}},
            // A charge of 300,000 typed in at 30,000 with the terminal's
            // number, and at 300,000 on the other workstation: one booking.
            {"one terminal approval typed in at two amounts",
             nullptr,
             [](db::Connection &c) { return handKeyed(c, 300000, QStringLiteral("00003000")); },
             [] { return QStringLiteral("승인번호 00003000은(는) 이미 20261216 6001 빌 2에 저장된 카드 승인입니다."); },
             QStringLiteral("SELECT F.PRE_ACCEPT_AMT, (SELECT COUNT(*) FROM IA030MS WHERE AGREE_NO = '00003000') FROM FA010MS F"),
             {"1300000|1"},
             [](db::Connection &c) { return handKeyed(c, 30000, QStringLiteral("00003000")); },
             {"1030000|1"}},
            // Two clerks take one charge whose answer was lost into their
            // deposits: the second is told who took it, who took it first stays.
            {"two clerks take in one charge",
             [this](db::Connection &c) { m_entry = chargedEntry(c); },
             [this](db::Connection &c) { return takeIn(c, QStringLiteral("20110123")); },
             [this] { return settlement::TakenInText(m_entry, settlement::TakeInOf(db(), m_entry)); },
             QStringLiteral("SELECT STATUS, AGREE_NO, TAKEN_EMP_NO FROM FA051MS"),
             {"O|77001234|20110123"},
             [this](db::Connection &c) { return takeIn(c, QStringLiteral("20120456")); },
             {"O|77001234|20120456"}},
            // An outlet's bill of 100,000 not paid yet: one clerk charges it to
            // the group, the other takes it in cash. The bill is paid once,
            // whatever either screen showed.
            {"two payments of one outlet bill",
             [](db::Connection &c) {
                 c.execute(QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, "
                                          "MEMBER_NO, SALE_YN, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT) VALUES "
                                          "('%1', '3002', '01', 700, 1, '%2', '%3', 'Y', '30020001', 100000, 1, 100000)")
                               .arg(kDate, kEvent, kMember));
             },
             [](db::Connection &c) { return outletPayment(c, QStringLiteral("150"), 100000); },
             [] { return QStringLiteral("이미 결재된 빌입니다: 700"); },
             QStringLiteral("SELECT PAY_CODE, CAST(SUM(SALE_AMT) AS BIGINT) FROM FA050MS WHERE BILL_NO = 700 "
                            "GROUP BY PAY_CODE"),
             {"150|100000"},
             [](db::Connection &c) { return outletPayment(c, QStringLiteral("110"), 100000); },
             {"110|100000"}},
            // A charge whose answer was lost, taken in with the terminal's
            // number: booked through its entry, and on another screen typed
            // in by hand as a card approved elsewhere at a tenth of it. The
            // hand row is refused whichever comes first: by the stored
            // approval, or by the journal entry that holds the number.
            {"a taken-in charge typed in by hand on another screen",
             [this](db::Connection &c) {
                 m_entry = chargedEntry(c);
                 ASSERT_EQ(takeIn(c, kEmp), QString());
             },
             [this](db::Connection &c) {
                 PaymentDraft d = draft(QStringLiteral("6001"), PaymentPurpose::Deposit);
                 settlement::CardPayment card = manualCard(150000, kFullCard);
                 card.agreeNo = QStringLiteral("77001234");
                 card.journalNo = m_entry;
                 d.manualCards << card;
                 return saved(settlement::SavePayment(c, d));
             },
             [] { return QStringLiteral("승인번호 77001234은(는) 이미 20261216 6001 빌 2에 저장된 카드 승인입니다."); },
             QStringLiteral("SELECT F.PRE_ACCEPT_AMT, (SELECT COUNT(*) FROM IA030MS WHERE AGREE_NO = '77001234'), "
                            "(SELECT CAST(SUM(SALE_AMT) AS BIGINT) FROM IA030MS), (SELECT STATUS FROM FA051MS) FROM FA010MS F"),
             {"1150000|1|150000|S"},
             [](db::Connection &c) { return handKeyed(c, 15000, QStringLiteral("77001234")); },
             {},
             {},
             [this] {
                 return QStringLiteral("승인번호 77001234은(는) 카드 승인 기록 %1의 카드 승인입니다. "
                                       "그 기록으로만 결제에 포함할 수 있습니다.")
                     .arg(m_entry);
             }},
            // One approval of the card server on two bills: the second is refused.
            {"one server approval saved twice",
             nullptr,
             [](db::Connection &c) {
                 PaymentDraft d = settlementOf(0);
                 d.cards << approvedCard(200000, kTrack, QStringLiteral("30077777"));
                 return saved(settlement::SavePayment(c, d));
             },
             [] { return QStringLiteral("승인번호 30077777은(는) 이미 20261216 6001 빌 2에 저장된 카드 승인입니다."); },
             QStringLiteral("SELECT (SELECT COUNT(*) FROM IA030MS WHERE AGREE_NO = '30077777'), "
                            "(SELECT CAST(SUM(SALE_AMT) AS BIGINT) FROM FA050MS WHERE PAY_CODE = '151') FROM FA010MS"),
             {"1|200000"}},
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

    void expectOneWins(const Rule &rule, const QString (&told)[2], bool atOnce) {
        const QString loser = rule.loserIsTold();
        if (atOnce && !rule.storedIfBothDone.isEmpty() && told[0].isEmpty() && told[1].isEmpty()) {
            EXPECT_EQ(rows(db(), rule.storedSql), rule.storedIfBothDone);
            return;
        }
        if (loser.isEmpty()) {
            EXPECT_EQ(told[0], QString());
            EXPECT_EQ(told[1], QString());
        } else {
            EXPECT_TRUE(told[0].isEmpty() != told[1].isEmpty()) << told[0].toStdString() << " / " << told[1].toStdString();
            const QString heard = told[0].isEmpty() ? told[1] : told[0];
            if (!(atOnce && rule.orTold && heard == rule.orTold())) {
                EXPECT_EQ(heard, loser);
            }
        }
        const bool secondWon = !told[0].isEmpty() && told[1].isEmpty();
        EXPECT_EQ(rows(db(), rule.storedSql),
                  secondWon && !rule.storedIfSecondWins.isEmpty() ? rule.storedIfSecondWins : rule.stored);
    }
    static Action actOf(const Rule &rule, int clerk) { return clerk == 1 && rule.second ? rule.second : rule.act; }

    // A deposit's card charge of 150,000 whose answer was lost, found charged.
    static qint64 chargedEntry(db::Connection &c) {
        settlement::PendingApproval p;
        p.eventNo = kEvent;
        p.saleDate = kDate;
        p.upjangCode = QStringLiteral("6001");
        p.cardText = kTrack;
        p.amount = 150000;
        p.empNo = kEmp;
        p.ip = kIp;
        p.purpose = PaymentPurpose::Deposit;
        const qint64 no = settlement::RecordPendingApproval(c, p);
        settlement::RecordApprovalOutcome(c, no, settlement::ApprovalOutcome::Unknown, QStringLiteral("READ"), {}, {},
                                          {}, kEmp, kIp);
        settlement::ResolveUnknownApproval(c, no, true, kEmp, kIp, settlement::JournalPayment{kEvent, PaymentPurpose::Deposit});
        return no;
    }
    // A clerk takes the charge in, told of no take-in when it was offered.
    QString takeIn(db::Connection &c, const QString &empNo) const {
        try {
            settlement::RecordTakeIn(c, m_entry, {kEvent, PaymentPurpose::Deposit}, QStringLiteral("77001234"), kDate, 0,
                                     empNo, kIp);
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    }

    qint64 m_entry = 0;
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
        told[0] = actOf(rule, 0)(*a);   // B pays (or closes, or cancels) first
        told[1] = actOf(rule, 1)(*b);   // A, without searching again
        EXPECT_EQ(told[0], QString()) << "the first clerk is done";
        expectOneWins(rule, told, false);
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
            told[k] = actOf(rule, k)(*c);
        };
        std::thread x(run, 0), y(run, 1);
        x.join();
        y.join();
        expectOneWins(rule, told, true);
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

// The procedures take no deposit into a closed event or a cancelled
// contract by themselves, whoever calls them: neither the deposit's payment
// line (which raises 계약금) nor its ledger row (선수잔액).
TEST_P(MoneyRules, TheProceduresTakeNoDepositIntoAClosedEventOrACancelledContract) {
    const auto call = [&](const char *proc, const std::vector<std::pair<const char *, QString>> &values) {
        try {
            db::Transaction t(db(), true);
            db::StoredProc p(db(), QString::fromLatin1(proc));
            for (const auto &[name, value] : values)
                p.setParam(QString::fromLatin1(name), value);
            p.exec();
            t.commit();
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    };
    const auto depositLine = [&](const char *bill) {
        return call("PR_FD020MS_01", {{"AEVENT_NO", kEvent},   {"ASALE_DATE", kDate},   {"AUPJANG_CODE", "6001"},
                                      {"APOS_NO", "01"},       {"ABILL_NO", bill},      {"ASALE_YN", "Y"},
                                      {"APAY_CODE", "110"},    {"APAY_SEQ", "1"},       {"APAY_GUBUN", "1"},
                                      {"AMEMBER_NO", kMember}, {"ASALE_AMT", "100000"}, {"AU_EMP_NO", kEmp},
                                      {"AU_IP", kIp}});
    };
    const auto ledgerRow = [&](const char *serial) {
        return call("PR_FD020MS_02", {{"ASALE_DATE", kDate}, {"AMEMBER_NO", kMember}, {"ASERIAL", serial},
                                      {"AEVENT_NO", kEvent}, {"AGUBUN", "001"},       {"APAY_CODE", "110"},
                                      {"APAY_SEQ", "1"},     {"AAMT", "100000"},      {"AU_EMP_NO", kEmp},
                                      {"AU_IP", kIp}});
    };
    const QString stored = QStringLiteral("SELECT PRE_ACCEPT_AMT, (SELECT CAST(SUM(AMT) AS BIGINT) FROM FD020MS), "
                                          "(SELECT COUNT(*) FROM FA050MS WHERE BILL_NO IN (60, 61)) FROM FA010MS");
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
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        db().execute(QString::fromLatin1(k.sql));
        EXPECT_EQ(depositLine("60"), k.told);
        EXPECT_EQ(ledgerRow("60"), k.told);
        EXPECT_EQ(rows(db(), stored), QStringList{"1000000|1000000|0"});
    }
    // Open again, both are taken.
    db().execute(QStringLiteral("UPDATE FA010MS SET CANCEL_DATE = NULL"));
    EXPECT_EQ(depositLine("61"), QString());
    EXPECT_EQ(ledgerRow("61"), QString());
    EXPECT_EQ(rows(db(), stored), QStringList{"1100000|1100000|1"});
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
