// The payment save when the database fails under it: a bill stored though
// its COMMIT reported an error is told saved (never "failed", so nobody takes
// the money twice), a backend killed while the save waits stores nothing and
// the retry saves once, and an event or a stored bill held by another
// workstation past the wait limit is told busy. The same for what commits
// beside the save: 입금취소's reversals and each write of the card journal,
// with SQLite's journal removed under COMMIT and PostgreSQL's answer to
// COMMIT cut (and the server out of reach after it).
#include "db/bill_number.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/transaction.h"
#include "settlement/approval_journal.h"
#include "settlement/payment_cancel.h"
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
        // When the base fixture has skipped the test because its engine is not available, there is
        // no database to store the contract in, so SetUp stops here.
        if (IsSkipped())
            return;
        storeContract(db());
    }
    // Builds a deposit draft for outlet 6001 that pays cash only. The tests add up these amounts
    // against FA010MS: 100000 followed by 5000 must read 105000.
    PaymentDraft deposit(qint64 cash) {
        PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
        d.cash = cash;
        return d;
    }
    // Returns the first cell of a query that has no WHERE clause, so the figure is meaningful only
    // while FA010MS holds the single contract row stored by SetUp.
    QString depositStored() { return cell(db(), QStringLiteral("SELECT PRE_ACCEPT_AMT FROM FA010MS")); }
    // Returns each FA050MS row as BILL_NO|PAY_CODE|SALE_AMT in a fixed order so it can be compared
    // with literal lists. A deposit of 100000 saved as bill 1 reads "1|110|100000" and
    // "1|401|100000".
    QStringList bills() {
        return rows(db(), QStringLiteral("SELECT BILL_NO, PAY_CODE, SALE_AMT FROM FA050MS ORDER BY BILL_NO, PAY_CODE"));
    }
    // Returns the number of the PostgreSQL server process behind the connection. A test matches it
    // in pg_stat_activity and passes it to pg_terminate_backend.
    qint64 backendPid(db::Connection &c) { return cell(c, QStringLiteral("SELECT pg_backend_pid() FROM DUAL")).toLongLong(); }
};

TEST_P(PaymentFault, BillStoredThoughItsJournalWasRemovedIsToldSavedAndTheNextOneFollows) {
    // Only SQLite has a journal file and a commit hook to remove it from, so other engines skip
    // this test.
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    // The hook receives the address of this local path, so the path has to stay alive for as long
    // as the hook is installed.
    QString path = db().params().path;
    // Installs removeJournal as the commit hook of this connection, with the database path as its
    // argument. It runs at every commit on the connection until it is cleared.
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    const settlement::PaymentResult r = SavePayment(db(), deposit(100000));
    // Clears the hook straight after the one save, so the second save and the reads below commit
    // normally.
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    EXPECT_TRUE(r.saved) << r.message.toStdString() << " / " << r.detail.toStdString();
    EXPECT_EQ(r.message, settlement::kSavedText);
    // The save must be able to tell that the bill is stored, so the outcome is not reported as
    // unknown.
    EXPECT_FALSE(r.outcomeUnknown);
    EXPECT_EQ(r.billNo, 1);
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
    // The second save must find the first bill really stored: it gets number 2, and the deposit
    // becomes 100000 + 5000 = 105000.
    const settlement::PaymentResult next = SavePayment(db(), deposit(5000));
    EXPECT_TRUE(next.saved) << next.detail.toStdString();
    EXPECT_EQ(next.billNo, 2);
    EXPECT_EQ(depositStored(), QStringLiteral("105000"));
}

TEST_P(PaymentFault, BillWhoseCommitAnswerWasLostIsToldSavedAndStoredOnce) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    // The proxy stands between the saving connection and the server. The test expects that, once
    // armed, it cuts exactly one COMMIT.
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection saver;
    // The save goes through the proxy, while the checks below read through db() directly and so
    // see what the server holds.
    saver.open(proxy.params(database().params()));
    proxy.arm();
    const settlement::PaymentResult r = SavePayment(saver, deposit(100000));
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(r.saved) << r.message.toStdString() << " / " << r.detail.toStdString();
    EXPECT_EQ(r.message, settlement::kSavedText);
    // One bill, number 1, with its two rows of 100000 each: the bill is stored exactly once even
    // though the answer to its COMMIT was lost.
    EXPECT_EQ(bills(), (QStringList{"1|110|100000", "1|401|100000"}));
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
    // The same connection that lost an answer must still save, and it gives the next bill number
    // 2.
    const settlement::PaymentResult next = SavePayment(saver, deposit(5000));
    EXPECT_TRUE(next.saved) << next.detail.toStdString();
    EXPECT_EQ(next.billNo, 2);
}

TEST_P(PaymentFault, BackendKilledWhileTheSaveWaitsStoresNothingAndTheRetrySavesOnce) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    // Takes the process number of db()'s backend, which is the connection the save below runs on.
    const qint64 pid = backendPid(db());
    // A second connection opens a transaction and locks the event's FA010MS row. The save needs
    // that row, so it blocks.
    auto holder = database().openAnother();
    db::Transaction hold(*holder, true);
    db::dialect::lockRowForUpdate(*holder, QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), kEvent);
    // Polls pg_stat_activity on its own connection, up to 500 times at 10 ms (about 5 s), until
    // the saver's backend waits on a lock. It then terminates that backend, and terminates it even
    // if the wait was never seen.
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
    // Returns only once the killer has ended the backend that this save was blocked on.
    const settlement::PaymentResult r = SavePayment(db(), deposit(100000));
    killer.join();
    // Releases the row lock so that the retry below does not block in turn.
    hold.rollback();
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(r.outcomeUnknown);
    // The kill came before any COMMIT, so the result is a plain failure followed, on a new line,
    // by the connection-lost sentence. It is not reported as unknown.
    EXPECT_EQ(r.message, settlement::kFailedText + QLatin1Char('\n') +
                             db::dbErrorKindSentence(db::DbErrorKind::ConnectionLost));
    EXPECT_TRUE(bills().isEmpty());
    // The clerk presses OK again: a new connection, one bill.
    const settlement::PaymentResult again = SavePayment(db(), deposit(100000));
    EXPECT_TRUE(again.saved) << again.detail.toStdString();
    // The retry reopened the connection exactly once and then stored a single bill.
    EXPECT_EQ(db().reconnectCount(), 1);
    EXPECT_EQ(bills(), (QStringList{"1|110|100000", "1|401|100000"}));
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
}

TEST_P(PaymentFault, AnEventOrAStoredBillHeldPastTheWaitLimitIsToldBusyAndNothingIsStored) {
    // A separate connection with a 700 ms wait limit, so a lock held past it ends the save instead
    // of leaving it waiting.
    db::ConnectionParams p = db().params();
    p.busyTimeoutMs = 700;
    db::Connection saver;
    saver.open(p);
    // Another outlet's bill whose sale line was stored before: paid under its number.
    PaymentDraft storedBill = draft(QStringLiteral("4001"), settlement::PaymentPurpose::PosLine);
    storedBill.cash = 30000;
    storedBill.billNo = 5;
    // The line's amounts are 15000 and 30000, and 30000 matches the draft's cash.
    settlement::SaleLine line = saleLine(1, 2, 15000, 30000, QStringLiteral("4001"));
    line.status = QStringLiteral("U");
    storedBill.saleLines << line;
    // A label for failure messages, the draft to save, and how the holder locks the row that the
    // draft's save needs.
    struct Case {
        const char *what;
        PaymentDraft draft;
        std::function<void(db::Connection &)> hold;
    };
    // Two cases: the event's FA010MS row, which a deposit updates, and bill 5 of outlet 4001,
    // which db::lockBill holds.
    const Case cases[] = {
        {"the event", deposit(100000),
         [](db::Connection &c) {
             db::dialect::lockRowForUpdate(c, QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), kEvent);
         }},
        {"the stored bill", storedBill,
         [](db::Connection &c) { db::lockBill(c, kDate, QStringLiteral("4001"), settlement::kPosNo, 5); }},
    };
    // Each case gets a fresh holder connection and transaction, rolled back at the end so the next
    // case starts with nothing locked.
    for (const Case &k : cases) {
        auto holder = database().openAnother();
        db::Transaction hold(*holder, true);
        k.hold(*holder);
        // Blocks on the held lock past 700 ms and must come back failed with the busy sentence.
        const settlement::PaymentResult r = SavePayment(saver, k.draft);
        EXPECT_FALSE(r.saved) << k.what;
        EXPECT_EQ(r.message, settlement::kFailedText + QLatin1Char('\n') +
                                 QStringLiteral("다른 작업장에서 이 자료를 사용하고 있습니다. 잠시 후 다시 시도하십시오."))
            << k.what << ": " << r.detail.toStdString();
        hold.rollback();
    }
    // Neither busy save stored a row. After the locks are gone, the same connection still saves a
    // deposit, which shows a busy failure leaves it usable.
    EXPECT_TRUE(bills().isEmpty());
    const settlement::PaymentResult again = SavePayment(saver, deposit(100000));
    EXPECT_TRUE(again.saved) << again.detail.toStdString();
    EXPECT_EQ(depositStored(), QStringLiteral("100000"));
}

// How a COMMIT fails under the clerk, on the engine of the test.
enum class Cut { JournalRemoved, AnswerCut, AnswerCutServerGone };

// Runs one write under a COMMIT fault: through() arms the fault and returns the connection to
// write on, and done() disarms it. Each write has to be wrapped in its own through()/done() pair.
class CommitFault : public PaymentFault {
protected:
    // The connection a write goes through, and the fault armed on it; the
    // fault is disarmed by done().
    db::Connection &through(Cut cut) {
        // For SQLite the fault is a commit hook on the test's own connection, so the write goes
        // through db() itself.
        if (cut == Cut::JournalRemoved) {
            // The member keeps the path alive while the hook holds its address, beyond the return
            // from through().
            m_path = db().params().path;
            sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &m_path);
            return db();
        }
        // For a server, every call starts a fresh proxy and a connection through it, and done()
        // releases both.
        m_proxy = std::make_unique<test_support::CommitCutProxy>();
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return void and this
        // function returns a reference.
        EXPECT_TRUE(m_proxy->start(database().params())) << m_proxy->failure().toStdString();
        m_conn = std::make_unique<db::Connection>();
        m_conn->open(m_proxy->params(database().params()));
        // Per the header, armAndRefuse also leaves the server out of reach after the cut. Under it
        // the tests expect the outcome to be unknown.
        if (cut == Cut::AnswerCut)
            m_proxy->arm();
        else
            m_proxy->armAndRefuse();
        return *m_conn;
    }
    void done(Cut cut) {
        if (cut == Cut::JournalRemoved) {
            sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
            return;
        }
        // Each armed write must have cut exactly one COMMIT. The connection is closed before the
        // proxy it runs through is destroyed.
        EXPECT_EQ(m_proxy->cuts(), 1);
        m_conn.reset();
        m_proxy.reset();
    }
    // SQLite gets the journal fault only; any other engine gets the two answer cuts.
    QList<Cut> cuts() const {
        if (engine() == test_support::Engine::Sqlite)
            return {Cut::JournalRemoved};
        return {Cut::AnswerCut, Cut::AnswerCutServerGone};
    }
    static const char *name(Cut c) {
        return c == Cut::JournalRemoved ? "journal removed" : c == Cut::AnswerCut ? "answer cut" : "answer cut, server gone";
    }
    // A settlement of 300,000 (120,000 cash, 180,000 by card) to reverse.
    settlement::BillRef settledBill() {
        storeCardCompanies(db());
        storeChargeAndDeposit(db(), 1200000);
        PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Settlement);
        d.cash = 120000;
        d.cards << approvedCard(180000);
        const settlement::PaymentResult r = SavePayment(db(), d);
        EXPECT_TRUE(r.saved) << r.detail.toStdString();
        return {kEvent, QStringLiteral("6001"), kDate, r.billNo};
    }
    // Returns the FA050MS rows that point back to the bill as their original, as
    // PAY_CODE|PAY_SEQ|SALE_AMT.
    QStringList reversal(const settlement::BillRef &b) {
        return rows(db(), QStringLiteral("SELECT PAY_CODE, PAY_SEQ, SALE_AMT FROM FA050MS WHERE ORG_BILL_NO = %1 "
                                         "AND ORG_SALE_DATE = '%2' AND UPJANG_CODE = '6001' ORDER BY PAY_CODE, PAY_SEQ")
                                   .arg(b.billNo)
                                   .arg(b.saleDate));
    }

    QString m_path;
    std::unique_ptr<test_support::CommitCutProxy> m_proxy;
    std::unique_ptr<db::Connection> m_conn;
};

// 입금취소's two commits (a card line at once, then the rest of the bill):
// stored and told so, or told it cannot be told, naming the bill; never
// "자료 처리중 에러 발생!". The clerk's retry meets the stored reversal and
// is refused in words; nothing is reversed twice.
TEST_P(CommitFault, AReversalStoredUnderAFailedCommitIsToldSavedOrUnknownAndTheRetryDoesNotDoubleIt) {
    for (const Cut cut : cuts()) {
        SCOPED_TRACE(name(cut));
        // Rebuilds the database for each cut, so the bill and reversals of the previous cut do not
        // carry over.
        TearDown();
        SetUp();
        const settlement::BillRef bill = settledBill();
        const QString emp = QStringLiteral("20110123"), ip = QStringLiteral("10.0.0.7");
        // The card reversal alone is -180000 on pay code 120. The whole reversal adds -120000 cash
        // on 110 and -300000 on 151, where 120000 + 180000 = 300000.
        const QStringList card = {"120|1|-180000"};
        const QStringList whole = {"110|1|-120000", "120|1|-180000", "151|1|-300000"};
        struct Step {
            const char *what;
            std::function<settlement::PaymentResult(db::Connection &)> reverse;
            QString unknownNames;   // what the sentence tells the clerk to look at
            QStringList stored;
        };
        // The card line goes first and the rest of the bill second. The second list includes the
        // card row because reversal() reads every row of the bill.
        const Step steps[] = {
            {"card line",
             [&](db::Connection &c) { return settlement::ReverseCardLine(c, bill, 1, emp, ip, QStringLiteral("30012346")); },
             QStringLiteral("빌번호 %1 (20261216, 업장 6001)의 카드 취소(순번 1)").arg(bill.billNo), card},
            {"rest of the bill", [&](db::Connection &c) { return settlement::ReverseBill(c, bill, emp, ip); },
             QStringLiteral("빌번호 %1 (20261216, 업장 6001)의 입금취소").arg(bill.billNo), whole},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            // The fault is armed only for this step's commits and is disarmed before the checks.
            db::Connection &c = through(cut);
            const settlement::PaymentResult r = step.reverse(c);
            done(cut);
            // A plain failure is never acceptable, whatever the cut.
            EXPECT_NE(r.message, settlement::kFailedText);
            if (cut == Cut::AnswerCutServerGone) {
                EXPECT_FALSE(r.saved);
                EXPECT_TRUE(r.outcomeUnknown);
                EXPECT_TRUE(r.message.startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << r.message.toStdString();
                EXPECT_TRUE(r.message.contains(step.unknownNames + QStringLiteral("을(를) 다시 조회하여")))
                    << r.message.toStdString();
            } else {
                EXPECT_TRUE(r.saved) << r.message.toStdString() << " / " << r.detail.toStdString();
                EXPECT_EQ(r.message, settlement::kSavedText);
            }
            // In every cut the rows are stored, whether the clerk was told saved or unknown.
            EXPECT_EQ(reversal(bill), step.stored) << "stored, as the clerk was told it is or may be";
        }
        // The clerk presses OK again: refused, nothing reversed twice.
        const settlement::PaymentResult again = settlement::ReverseBill(db(), bill, emp, ip);
        EXPECT_FALSE(again.saved);
        EXPECT_EQ(again.message, settlement::kCancelledAlreadyText);
        EXPECT_EQ(reversal(bill), whole);
        // After the full reversal the bill can no longer be loaded for cancelling.
        EXPECT_EQ(settlement::LoadBillForCancel(db(), bill).found, false);
    }
}

// Each of the card journal's seven writes commits on its own: stored and
// returned as stored, or, when it cannot be told, db::CommitOutcomeUnknown
// naming the entry, never a plain failure. What it wrote is stored either
// way; a write that changes an entry, tried again, is refused (never done
// twice).
TEST_P(CommitFault, EachWriteOfTheCardJournalStoredUnderAFailedCommitIsToldStoredOrUnknown) {
    const QString emp = QStringLiteral("20110123"), ip = QStringLiteral("10.0.0.7");
    const settlement::JournalPayment deposit{kEvent, settlement::PaymentPurpose::Deposit};
    // Records a pending card approval of 150000 for the deposit and returns its journal number.
    const auto pending = [&](db::Connection &c) {
        settlement::PendingApproval p;
        p.eventNo = kEvent;
        p.saleDate = kDate;
        p.upjangCode = QStringLiteral("6001");
        p.cardText = kTrack;
        p.amount = 150000;
        p.empNo = emp;
        p.ip = ip;
        p.purpose = settlement::PaymentPurpose::Deposit;
        return settlement::RecordPendingApproval(c, p);
    };
    // Records a granted approval of 150000 under the approval number 30012345 and returns its
    // journal number.
    const auto granted = [&](db::Connection &c) {
        settlement::GrantedApproval a;
        a.eventNo = kEvent;
        a.saleDate = kDate;
        a.upjangCode = QStringLiteral("6001");
        a.cardText = kTrack;
        a.agreeNo = QStringLiteral("30012345");
        a.agreeDate = kDate;
        a.amount = 150000;
        a.empNo = emp;
        a.ip = ip;
        a.purpose = settlement::PaymentPurpose::Deposit;
        return settlement::RecordGrantedApproval(c, a);
    };
    // Sets an entry's outcome to unknown. It is used only to prepare the entries that the
    // resolving writes act on.
    const auto unknown = [&](db::Connection &c, qint64 no) {
        settlement::RecordApprovalOutcome(c, no, settlement::ApprovalOutcome::Unknown, QStringLiteral("READ"), {}, {}, {},
                                          emp, ip);
    };
    // Resolves an unknown approval as charged, into the deposit.
    const auto charged = [&](db::Connection &c, qint64 no) { settlement::ResolveUnknownApproval(c, no, true, emp, ip, deposit); };
    struct Write {
        const char *what;
        // The entry the write is about, made on the test's own connection
        // (0: the write makes a new one).
        std::function<qint64()> before;
        // The write; returns the entry it wrote.
        std::function<qint64(db::Connection &, qint64)> write;
        QString stored;   // STATUS|AGREE_NO|RESOLVED_KIND|CANCEL_KIND|TAKEN_EMP_NO
        bool changesAnEntry;
    };
    // Seven writes. The first two create an entry, so they are not repeated afterwards. The other
    // five change an entry that before() prepared on the test's own connection.
    const Write writes[] = {
        {"pending", [] { return qint64(0); }, [&](db::Connection &c, qint64) { return pending(c); }, "P||||", false},
        {"granted", [] { return qint64(0); }, [&](db::Connection &c, qint64) { return granted(c); }, "O|30012345|||",
         false},
        {"outcome", [&] { return pending(db()); },
         [&](db::Connection &c, qint64 no) {
             settlement::RecordApprovalOutcome(c, no, settlement::ApprovalOutcome::Granted, QStringLiteral("0000"),
                                               QStringLiteral("30012345"), kDate, QStringLiteral("00334455"), emp, ip);
             return no;
         },
         "O|30012345|||", true},
        {"resolved", [&] { const qint64 no = pending(db()); unknown(db(), no); return no; },
         [&](db::Connection &c, qint64 no) { return charged(c, no), no; }, "O||Y||", true},
        {"taken in",
         [&] {
             const qint64 no = pending(db());
             unknown(db(), no);
             charged(db(), no);
             return no;
         },
         [&](db::Connection &c, qint64 no) {
             settlement::RecordTakeIn(c, no, deposit, QStringLiteral("77001234"), kDate, 0, emp, ip);
             return no;
         },
         "O|77001234|Y||20110123", true},
        {"cancelled at the terminal", [&] { return granted(db()); },
         [&](db::Connection &c, qint64 no) { return settlement::RecordCancelledAtTerminal(c, no, emp, ip, deposit), no; },
         "C|30012345||T|", true},
        {"cancelled at the server", [&] { return granted(db()); },
         [&](db::Connection &c, qint64 no) {
             return settlement::RecordCancelledApproval(c, no, emp, ip, QStringLiteral("30012346")), no;
         },
         "C|30012345||S|", true},
    };
    for (const Cut cut : cuts()) {
        for (const Write &w : writes) {
            SCOPED_TRACE(std::string(name(cut)) + ": " + w.what);
            // Empties the journal so that the row check below sees only this write's entry.
            db().execute(QStringLiteral("DELETE FROM FA051MS"));
            // Prepares the entry on db() while no fault is armed.
            const qint64 entry = w.before();
            db::Connection &c = through(cut);
            qint64 no = 0;
            QString unknownSaid;
            // A CommitOutcomeUnknown is kept for the checks below. Any other DbError is a plain
            // failure, which the test forbids.
            try {
                no = w.write(c, entry);
            } catch (const db::CommitOutcomeUnknown &e) {
                unknownSaid = e.message();
            } catch (const db::DbError &e) {
                ADD_FAILURE() << "told failed: " << e.message().toStdString();
            }
            done(cut);
            // When the write threw, no is still 0. The entry comes from before(), or, for a write
            // that creates one, from the highest JOURNAL_NO.
            if (no == 0)
                no = entry > 0 ? entry : cell(db(), QStringLiteral("SELECT MAX(JOURNAL_NO) FROM FA051MS")).toLongLong();
            if (cut == Cut::AnswerCutServerGone) {
                EXPECT_TRUE(unknownSaid.startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << unknownSaid.toStdString();
                EXPECT_TRUE(unknownSaid.contains(QStringLiteral("카드 승인 기록 %1을(를) 다시 조회하여").arg(no)))
                    << unknownSaid.toStdString();
            } else {
                // When the answer was only cut and the server stays up, the write must report as
                // stored and throw nothing.
                EXPECT_EQ(unknownSaid, QString());
            }
            EXPECT_EQ(rows(db(), QStringLiteral("SELECT STATUS, AGREE_NO, RESOLVED_KIND, CANCEL_KIND, TAKEN_EMP_NO "
                                                "FROM FA051MS")),
                      QStringList{w.stored});
            // The entry is already changed, so repeating the write on the direct connection must
            // throw a ProcedureError and leave the row unchanged.
            if (w.changesAnEntry) {
                // Done already: the same write again is refused, the entry as it was.
                EXPECT_THROW(w.write(db(), no), db::ProcedureError);
                EXPECT_EQ(rows(db(), QStringLiteral("SELECT STATUS, AGREE_NO, RESOLVED_KIND, CANCEL_KIND, TAKEN_EMP_NO "
                                                    "FROM FA051MS")),
                          QStringList{w.stored});
            }
        }
    }
}

PILO_DB_TEST_SUITE(CommitFault);

PILO_DB_TEST_SUITE(PaymentFault);

} // namespace payment_fault_test
