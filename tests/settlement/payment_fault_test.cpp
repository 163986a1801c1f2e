// The payment save when the database fails under it: a bill stored though
// its COMMIT reported an error is told saved (never "failed", so nobody takes
// the money twice), a backend killed while the save waits stores nothing and
// the retry saves once, and an event or a stored bill held by another
// workstation past the wait limit is told busy.
#include "db/bill_number.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "settlement/payment_save.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/db_fixture.h"
#include "tests/support/sqlite_faults.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <thread>

using namespace payment_tests;
using settlement::PaymentDraft;
using settlement::SavePayment;

namespace payment_fault_test {

using test_support::removeJournal;

class PaymentFault : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db());
    }
    PaymentDraft deposit(qint64 cash) {
        PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
        d.cash = cash;
        return d;
    }
    QString depositStored() { return cell(db(), QStringLiteral("SELECT PRE_ACCEPT_AMT FROM FA010MS")); }
    QStringList bills() {
        return rows(db(), QStringLiteral("SELECT BILL_NO, PAY_CODE, SALE_AMT FROM FA050MS ORDER BY BILL_NO, PAY_CODE"));
    }
    qint64 backendPid(db::Connection &c) { return cell(c, QStringLiteral("SELECT pg_backend_pid() FROM DUAL")).toLongLong(); }
};

TEST_P(PaymentFault, BillStoredThoughItsJournalWasRemovedIsToldSavedAndTheNextOneFollows) {
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    QString path = db().params().path;
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    const settlement::PaymentResult r = SavePayment(db(), deposit(100000));
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    EXPECT_TRUE(r.saved) << r.message.toStdString() << " / " << r.detail.toStdString();
    EXPECT_EQ(r.message, settlement::kSavedText);
    EXPECT_FALSE(r.outcomeUnknown);
    EXPECT_EQ(r.billNo, 1);
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
    const settlement::PaymentResult next = SavePayment(db(), deposit(5000));
    EXPECT_TRUE(next.saved) << next.detail.toStdString();
    EXPECT_EQ(next.billNo, 2);
    EXPECT_EQ(depositStored(), QStringLiteral("105000"));
}

TEST_P(PaymentFault, BillWhoseCommitAnswerWasLostIsToldSavedAndStoredOnce) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection saver;
    saver.open(proxy.params(database().params()));
    proxy.arm();
    const settlement::PaymentResult r = SavePayment(saver, deposit(100000));
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(r.saved) << r.message.toStdString() << " / " << r.detail.toStdString();
    EXPECT_EQ(r.message, settlement::kSavedText);
    EXPECT_EQ(bills(), (QStringList{"1|110|100000", "1|401|100000"}));
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
    const settlement::PaymentResult next = SavePayment(saver, deposit(5000));
    EXPECT_TRUE(next.saved) << next.detail.toStdString();
    EXPECT_EQ(next.billNo, 2);
}

TEST_P(PaymentFault, BackendKilledWhileTheSaveWaitsStoresNothingAndTheRetrySavesOnce) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    const qint64 pid = backendPid(db());
    auto holder = database().openAnother();
    db::Transaction hold(*holder, true);
    db::dialect::lockRowForUpdate(*holder, QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), kEvent);
    std::thread killer([&] {
        db::Connection watcher;
        watcher.open(database().params());
        for (int i = 0; i < 500; ++i) {
            if (cell(watcher, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 AND "
                                             "wait_event_type = 'Lock'").arg(pid)) == QLatin1String("1"))
                break;
            QThread::msleep(10);
        }
        cell(watcher, QStringLiteral("SELECT pg_terminate_backend(%1) FROM DUAL").arg(pid));
    });
    const settlement::PaymentResult r = SavePayment(db(), deposit(100000));
    killer.join();
    hold.rollback();
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(r.outcomeUnknown);
    EXPECT_EQ(r.message, settlement::kFailedText + QLatin1Char('\n') +
                             db::dbErrorKindSentence(db::DbErrorKind::ConnectionLost));
    EXPECT_TRUE(bills().isEmpty());
    // The clerk presses OK again: a new connection, one bill.
    const settlement::PaymentResult again = SavePayment(db(), deposit(100000));
    EXPECT_TRUE(again.saved) << again.detail.toStdString();
    EXPECT_EQ(db().reconnectCount(), 1);
    EXPECT_EQ(bills(), (QStringList{"1|110|100000", "1|401|100000"}));
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
}

TEST_P(PaymentFault, AnEventOrAStoredBillHeldPastTheWaitLimitIsToldBusyAndNothingIsStored) {
    db::ConnectionParams p = db().params();
    p.busyTimeoutMs = 700;
    db::Connection saver;
    saver.open(p);
    // Another outlet's bill whose sale line was stored before: paid under its number.
    PaymentDraft storedBill = draft(QStringLiteral("4001"), settlement::PaymentPurpose::PosLine);
    storedBill.cash = 30000;
    storedBill.billNo = 5;
    settlement::SaleLine line = saleLine(1, 2, 15000, 30000, QStringLiteral("4001"));
    line.status = QStringLiteral("U");
    storedBill.saleLines << line;
    struct Case {
        const char *what;
        PaymentDraft draft;
        std::function<void(db::Connection &)> hold;
    };
    const Case cases[] = {
        {"the event", deposit(100000),
         [](db::Connection &c) {
             db::dialect::lockRowForUpdate(c, QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), kEvent);
         }},
        {"the stored bill", storedBill,
         [](db::Connection &c) { db::lockBill(c, kDate, QStringLiteral("4001"), settlement::kPosNo, 5); }},
    };
    for (const Case &k : cases) {
        auto holder = database().openAnother();
        db::Transaction hold(*holder, true);
        k.hold(*holder);
        const settlement::PaymentResult r = SavePayment(saver, k.draft);
        EXPECT_FALSE(r.saved) << k.what;
        EXPECT_EQ(r.message, settlement::kFailedText + QLatin1Char('\n') +
                                 QStringLiteral("다른 작업장에서 이 자료를 사용하고 있습니다. 잠시 후 다시 시도하십시오."))
            << k.what << ": " << r.detail.toStdString();
        hold.rollback();
    }
    EXPECT_TRUE(bills().isEmpty());
    const settlement::PaymentResult again = SavePayment(saver, deposit(100000));
    EXPECT_TRUE(again.saved) << again.detail.toStdString();
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
}

PILO_DB_TEST_SUITE(PaymentFault);

} // namespace payment_fault_test
