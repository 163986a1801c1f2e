// The payment dialog when the database fails under OK: what the clerk was
// told, what reached the books (never a bill twice, never "failed" for a
// stored bill), that the dialog and what was typed stay after a failure, and
// that the next OK works.
#include "tests/settlement/fdh010_test_support.h"

#include "app/zzd000_data_module.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/sqlite_faults.h"

#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace fdh010_database_fault_test {

using namespace payment_tests;
using namespace fdh010_tests;

// The confirmation box the dialog shows before saving. Every OK that gets past the checks shows it
// first.
const QString kAsk = QStringLiteral("결재됨과 동시에 매출건은 자동저장 됩니다\r\n계속진행하시겠습니까?");
// Expected between the confirmation and the outcome whenever the connection had to be
// re-established during the save.
const QString kReconnected = QStringLiteral("데이터베이스 연결이 끊어져 다시 연결했습니다.");

using test_support::removeJournal;

// Fixture for the payment dialog with faults injected at the moment of commit. The tests compare
// what the recorder captured with the rows found in FA050MS.
class PaymentDialogFault : public Fdh010Test {
protected:
    // The reconnect notice is installed only when the base fixture ran, since a skipped engine has
    // no connection to attach it to.
    void SetUp() override {
        Fdh010Test::SetUp();
        if (IsSkipped())
            return;
        app::InstallReconnectNotice(db());
    }
    // The commit hook is cleared so that removeJournal cannot fire on a later test's commits. The
    // checker connection is closed before the base fixture tears down its database.
    void TearDown() override {
        if (db().sqliteHandle())
            sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
        m_checker.reset();
        Fdh010Test::TearDown();
    }
    // The books read on a connection of their own (the fixture's earlier
    // charge to the group, of 2026-12-01, left out).
    QStringList bills() {
        // Opened on the first call, as a separate connection. It therefore sees only what the
        // dialog's connection actually committed.
        if (!m_checker)
            m_checker = database().openAnother();
        return rows(*m_checker, QStringLiteral("SELECT BILL_NO, PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' "
                                           "ORDER BY BILL_NO, PAY_CODE"));
    }
    // Opens a deposit, enters the cash and queues a Yes for the confirmation that F10 will ask.
    void payCash(const QString &amount) {
        open(QStringLiteral("1"));
        typeInto(dlg->edt_Cash, amount);
        enter(dlg->edt_Cash);
        recorder.answerYes();
    }
    // Reopens the fixture's connection through the proxy. The notice is installed again because
    // SetUp attached it before this reopen.
    void viaProxy(test_support::CommitCutProxy &proxy) {
        ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
        db().open(proxy.params(database().params()));
        app::InstallReconnectNotice(db());
    }
    std::unique_ptr<db::Connection> m_checker;
};

// The hook deletes the journal file while the commit runs, yet the bill is stored. The dialog has
// to say it was saved and accept. The hook is removed right after F10 so that it acts on this one
// save only.
TEST_P(PaymentDialogFault, ABillStoredThoughItsJournalWasRemovedIsToldSaved) {
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    payCash(QStringLiteral("100000"));
    QString path = db().params().path;
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    pressKey(Qt::Key_F10);
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    EXPECT_EQ(recorder.texts(), (QStringList{kAsk, settlement::kSavedText}));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->BillNoUsed, 1);
    EXPECT_EQ(bills(), (QStringList{"1|110|100000", "1|401|100000"}));
}

// The proxy cuts the connection once, at the commit, so the answer is lost. The dialog reconnects,
// finds the bill and reports it saved, and the books hold its two rows once, not twice.
TEST_P(PaymentDialogFault, ABillWhoseCommitAnswerWasLostIsToldSavedAndStoredOnce) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    viaProxy(proxy);
    payCash(QStringLiteral("100000"));
    proxy.arm();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_EQ(recorder.texts(), (QStringList{kAsk, kReconnected, settlement::kSavedText}));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(bills(), (QStringList{"1|110|100000", "1|401|100000"}));
}

// A cash and card payment whose commit is cut and whose outcome cannot then be checked. The clerk
// is told the bill number, date and outlet; the dialog keeps what was typed; and OK is disabled.
TEST_P(PaymentDialogFault, AnOutcomeThatCannotBeCheckedNamesTheBillAndTakesNoSecondPayment) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    viaProxy(proxy);
    open(QStringLiteral("1"));
    typeInto(dlg->edt_Cash, QStringLiteral("100000"));
    enter(dlg->edt_Cash);
    ASSERT_TRUE(swipe(20000, kTrack, 0));
    // Cleared after the swipe so the recorder holds only what F10 shows: the confirmation and the
    // outcome, hence two texts.
    recorder.clear();
    recorder.answerYes();
    proxy.armAndRefuse();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(proxy.cuts(), 1);
    ASSERT_EQ(recorder.texts().size(), 2) << recorder.texts().join(QLatin1Char('|')).toStdString();
    const QString told = recorder.texts().last();
    EXPECT_TRUE(told.startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("빌번호 1 (20261216, 업장 6001)"))) << told.toStdString();
    // Stored in fact; the dialog stays with what was typed, and OK takes
    // nothing more until the bill was looked at.
    EXPECT_EQ(bills(), (QStringList{"1|110|100000", "1|120|20000", "1|401|120000"}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->edt_Cash->value(), 100000);
    EXPECT_FALSE(dlg->bbtOK->isEnabled());
    recorder.clear();
    pressKey(Qt::Key_F10);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bills().size(), 3);
    // Leaving cancels no card of a bill that may be stored: the clerk is told
    // which approvals stay.
    const int requests = int(server->requests().size());
    dlg->bbtClose->click();
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts().first().contains(QStringLiteral("카드 승인을 취소하지 않습니다")));
    EXPECT_TRUE(recorder.texts().first().contains(QStringLiteral("30000001")));
    EXPECT_EQ(int(server->requests().size()), requests);
    for (const test_support::CardServer::LedgerEntry &e : server->ledger())
        EXPECT_FALSE(e.cancelled) << e.agreeNo.toStdString();
}

// The dialog's backend is terminated from another connection. The loop then polls
// pg_stat_activity, up to 200 times 10 ms or about 2 s, until the process is gone, so that F10
// surely meets a dead connection.
TEST_P(PaymentDialogFault, ServerGoneWhileTheDialogWasOpenReconnectsAtOkAndSavesOnce) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    payCash(QStringLiteral("70000"));
    const QString pid = cell(db(), QStringLiteral("SELECT pg_backend_pid() FROM DUAL"));
    {
        auto other = database().openAnother();
        cell(*other, QStringLiteral("SELECT pg_terminate_backend(%1) FROM DUAL").arg(pid));
        for (int i = 0; i < 200 && cell(*other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1")
                                                    .arg(pid)) != QLatin1String("0");
             ++i)
            QThread::msleep(10);
    }
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), (QStringList{kAsk, kReconnected, settlement::kSavedText}));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(bills(), (QStringList{"1|110|70000", "1|401|70000"}));
}

// The wait limit is lowered to 600 ms and another connection holds the event's row locked across
// F10. The save fails with the busy sentence, the dialog keeps the typed cash and nothing is
// written. After the rollback, a second OK saves.
TEST_P(PaymentDialogFault, TheEventHeldPastTheWaitLimitIsToldBusyAndTheDialogStays) {
    db::ConnectionParams p = db().params();
    p.busyTimeoutMs = 600;
    db().open(p);
    payCash(QStringLiteral("40000"));
    {
        auto holder = database().openAnother();
        db::Transaction hold(*holder, true);
        db::dialect::lockRowForUpdate(*holder, QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), kEvent);
        pressKey(Qt::Key_F10);
        // The lock is released only after F10 has returned, so the dialog's save waited for it and
        // failed.
        hold.rollback();
    }
    EXPECT_EQ(recorder.texts(), (QStringList{kAsk, settlement::kFailedText + QLatin1Char('\n') +
                                                       db::dbErrorKindSentence(db::DbErrorKind::Busy)}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->edt_Cash->value(), 40000);
    EXPECT_TRUE(bills().isEmpty());
    // Pressed again once the other is done: saved.
    recorder.clear();
    // A fresh Yes is queued for the confirmation that the second F10 asks again.
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), (QStringList{kAsk, settlement::kSavedText}));
    EXPECT_EQ(bills(), (QStringList{"1|110|40000", "1|401|40000"}));
}

// Runs each test once per database engine. The engine checks above skip the cases that need
// SQLite's journal or a server connection.
PILO_DB_TEST_SUITE(PaymentDialogFault);

} // namespace fdh010_database_fault_test
