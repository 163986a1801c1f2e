// The contract screen when the database fails under the clerk: what the boxes
// said, what is stored, that the next action works and that what was typed
// stays. SQLite's journal removed during the COMMIT, a PostgreSQL backend
// killed while idle and in the middle of a save, a record held by another
// workstation past the wait limit, a database that refuses writes.
#include "app/zzd000_data_module.h"
#include "contracts/fai010_save.h"
#include "contracts/fai011_deposit_date.h"
#include "db/db_error.h"
#include "db/db_log.h"
#include "db/transaction.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/sqlite_faults.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

#include <sqlite3.h>

#include <thread>

namespace fai010_database_fault_test {
using namespace fai010_demo_screen;

const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");
const QString kReconnected = QStringLiteral("데이터베이스 연결이 끊어져 다시 연결했습니다.");
const QString kFailedLost = QStringLiteral("자료를 저장하지 못했습니다\n") +
                            db::dbErrorKindSentence(db::DbErrorKind::ConnectionLost);
const QString kFailedBusy = QStringLiteral("자료를 저장하지 못했습니다\n다른 작업장에서 이 자료를 사용하고 있습니다. "
                                           "잠시 후 다시 시도하십시오.");

using test_support::removeJournal;

class Fai010DatabaseFaultTest : public Fai010DemoScreenTest {
protected:
    void SetUp() override {
        Fai010DemoScreenTest::SetUp();
        if (IsSkipped())
            return;
        app::InstallReconnectNotice(db());
    }
    void TearDown() override {
        if (!IsSkipped() && db().sqliteHandle())
            sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
        m_checker.reset();
        Fai010DemoScreenTest::TearDown();
    }
    void save() {
        QTest::keyClick(screen->wedt_Event_Name, Qt::Key_F2);
        settle();
    }
    // Read on a connection of its own: the screen's is the one under test.
    QString stored(const QString &column) {
        if (!m_checker)
            m_checker = database().openAnother();
        return scalar(*m_checker, QStringLiteral("SELECT %1 FROM FA010MS WHERE EVENT_NO = '%2'").arg(column, kAwaiting));
    }
    std::unique_ptr<db::Connection> m_checker;
    qint64 backendPid() {
        return scalar(db(), QStringLiteral("SELECT pg_backend_pid() FROM DUAL")).toLongLong();
    }
    // Ends the backend from another session and waits until it is gone.
    void killBackend(qint64 pid) {
        auto other = database().openAnother();
        exec(*other, QStringLiteral("SELECT pg_terminate_backend(%1) FROM DUAL").arg(pid));
        for (int i = 0; i < 200 && scalar(*other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1")
                                                      .arg(pid)) != QLatin1String("0");
             ++i)
            QThread::msleep(10);
    }
    // Reopens the screen's connection with another wait limit.
    void reopenWithLockWait(int ms) {
        db::ConnectionParams p = db().params();
        p.busyTimeoutMs = ms;
        db().open(p);
        app::InstallReconnectNotice(db());
    }
    // A new contract ("신규") with its required fields and one food line,
    // typed as a clerk types them; the number it shows.
    QString typeNewContract(const QString &name) {
        screen->bbt_New->click();
        settle();
        type(screen->wedt_Member_No, QStringLiteral("4000100300"));
        type(screen->wedt_Event_Name, name);
        type(screen->wedt_Cust_Buseo_Name, QStringLiteral("WAITING"));
        type(screen->wedt_Emp_Contract_No, QStringLiteral("1010002000"));
        type(screen->wedt_Emp_Facing_No, QStringLiteral("1010001000"));
        screen->msk_Date_From->setValue(QStringLiteral("20270120"));
        screen->msk_Date_To->setValue(QStringLiteral("20270121"));
        screen->cmb_Charge_Code->setCurrentIndex(0);
        addFoodLine();
        return screen->wedt_Event_No->text();
    }
    // A food line typed through its panel (F7), of 20 persons at 30,000.
    void addFoodLine() {
        page(LineKind::FoodBeverage);
        pressKey(Qt::Key_F7);
        leave(screen->fb.useDate);
        type(screen->fb.startTime, QStringLiteral("1200"));
        type(screen->fb.upjang, QStringLiteral("3001"));
        type(screen->fb.menu, QStringLiteral("F1002"));
        passThrough(screen->fb.normalAmt);
        type(screen->fb.saleAmt, QStringLiteral("30000"));
        type(screen->fb.personCnt, QStringLiteral("20"));
    }
    // How many contracts of the name are stored, and their food lines.
    QString storedNamed(const QString &name) {
        if (!m_checker)
            m_checker = database().openAnother();
        return scalar(*m_checker, QStringLiteral("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM FA013MS L JOIN FA010MS H "
                                                 "ON H.EVENT_NO = L.EVENT_NO WHERE H.EVENT_NAME = '%1') FROM FA010MS "
                                                 "WHERE EVENT_NAME = '%1'")
                                      .arg(name));
    }
    // While the next save runs (at its first statement inside the
    // transaction), `presses` more F2 presses are queued for the window, as
    // a clerk's presses wait in the window system while the window does not
    // answer; every statement notes the pointer.
    void queueF2DuringTheNextSave(int presses) {
        const std::function<void()> module = db().statementListener();
        m_queued = false;
        db().setStatementListener([this, module, presses] {
            if (module)
                module();
            const QCursor *cursor = QGuiApplication::overrideCursor();
            m_cursorAtStatements << (cursor ? int(cursor->shape()) : -1);
            if (m_queued || !db().inTransaction())
                return;
            m_queued = true;
            for (int i = 0; i < presses; ++i)
                QMetaObject::invokeMethod(
                    qApp, [this] { QTest::keyClick(screen->wedt_Event_Name, Qt::Key_F2); }, Qt::QueuedConnection);
        });
        m_moduleListener = module;
    }
    void stopQueueing() { db().setStatementListener(m_moduleListener); }
    // The database goes away under the screen and comes back: PostgreSQL's
    // server out of reach (the proxy cuts every connection and refuses new
    // ones), SQLite's file held by another program (not even read).
    void awayAndBackPrepared() {
        if (engine() == test_support::Engine::Postgres) {
            m_proxy = std::make_unique<test_support::CommitCutProxy>();
            ASSERT_TRUE(m_proxy->start(database().params())) << m_proxy->failure().toStdString();
            db().open(m_proxy->params(database().params()));
        } else {
            reopenWithLockWait(500);
        }
        app::InstallReconnectNotice(db());
    }
    void away() {
        if (m_proxy) {
            m_proxy->down();
            return;
        }
        m_holder = database().openAnother();
        m_holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    void back() {
        if (m_proxy)
            m_proxy->accept();
        else if (m_holder)
            m_holder->execute(QStringLiteral("ROLLBACK"));
        m_holder.reset();
    }
    db::DbErrorKind awayKind() const { return m_proxy ? db::DbErrorKind::ConnectionLost : db::DbErrorKind::Busy; }
    std::unique_ptr<test_support::CommitCutProxy> m_proxy;
    std::unique_ptr<db::Connection> m_holder;
    std::function<void()> m_moduleListener;
    QList<int> m_cursorAtStatements;
    bool m_queued = false;
};

// Collects what the pilo.db category logs while it lives.
class DbLog {
public:
    DbLog() {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&DbLog::handle);
    }
    ~DbLog() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message) {
        if (context.category && QByteArray(context.category) == "pilo.db")
            s_lines << message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

TEST_P(Fai010DatabaseFaultTest, JournalRemovedDuringTheCommitIsToldSavedAsItIs) {
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    open(kAwaiting);
    const qint64 before = stored(QStringLiteral("ROW_VERSION")).toLongLong();
    type(screen->wedt_Event_Name, QStringLiteral("저널 없는 저장"));
    QString path = db().params().path;
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    save();
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("저널 없는 저장"));
    EXPECT_GT(stored(QStringLiteral("ROW_VERSION")).toLongLong(), before);
    // The screen took the stored version: the next save is no stale one.
    recorder.clear();
    type(screen->wedt_Event_Name, QStringLiteral("다음 저장"));
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("다음 저장"));
}

TEST_P(Fai010DatabaseFaultTest, ServerGoneWhileIdleReconnectsAtTheSaveAndSavesWhatWasTyped) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    open(kAwaiting);
    type(screen->wedt_Event_Name, QStringLiteral("재연결 후 저장"));
    killBackend(backendPid());
    save();
    EXPECT_EQ(recorder.texts(), (QStringList{kReconnected, kSaved}));
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("재연결 후 저장"));
    EXPECT_EQ(db().reconnectCount(), 1);
}

TEST_P(Fai010DatabaseFaultTest, ConnectionCutAfterTheCommitIsToldSavedNotFailed) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db().open(proxy.params(database().params()));
    app::InstallReconnectNotice(db());
    open(kAwaiting);
    const qint64 before = stored(QStringLiteral("ROW_VERSION")).toLongLong();
    type(screen->wedt_Event_Name, QStringLiteral("답을 못 받은 저장"));
    proxy.arm();
    save();
    EXPECT_EQ(proxy.cuts(), 1);
    // The check opened a new connection to read (told), and found it stored.
    EXPECT_EQ(recorder.texts(), (QStringList{kReconnected, kSaved}));
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("답을 못 받은 저장"));
    EXPECT_GT(stored(QStringLiteral("ROW_VERSION")).toLongLong(), before);
    recorder.clear();
    type(screen->wedt_Event_Name, QStringLiteral("그다음 저장"));
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("그다음 저장"));
}

TEST_P(Fai010DatabaseFaultTest, BackendKilledMidSaveStoresNothingKeepsTheInputAndTheRetrySaves) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    open(kAwaiting);
    const QString nameBefore = stored(QStringLiteral("EVENT_NAME"));
    type(screen->wedt_Event_Name, QStringLiteral("중간에 끊긴 저장"));
    const qint64 pid = backendPid();
    // Another workstation holds the header row; while the save waits for it
    // the screen's backend is killed.
    auto holder = database().openAnother();
    db::Transaction hold(*holder);
    exec(*holder, QStringLiteral("SELECT EVENT_NO FROM FA010MS WHERE EVENT_NO = '%1' FOR UPDATE").arg(kAwaiting));
    std::thread killer([&] {
        // Waits until the save is blocked on the row, then kills it.
        db::Connection watcher;
        watcher.open(database().params());
        for (int i = 0; i < 500; ++i) {
            if (scalar(watcher, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                                    .arg(pid)) == QLatin1String("1"))
                break;
            QThread::msleep(10);
        }
        exec(watcher, QStringLiteral("SELECT pg_terminate_backend(%1) FROM DUAL").arg(pid));
    });
    save();
    killer.join();
    hold.rollback();
    EXPECT_EQ(recorder.texts(), QStringList{kFailedLost});
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), nameBefore);
    EXPECT_EQ(screen->wedt_Event_Name->text(), QStringLiteral("중간에 끊긴 저장"));
    // The retry reconnects (told once) and saves; nothing ran on its own.
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), (QStringList{kReconnected, kSaved}));
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("중간에 끊긴 저장"));
}

TEST_P(Fai010DatabaseFaultTest, RecordHeldPastTheWaitLimitIsToldBusyAndTheInputStays) {
    open(kAwaiting);
    reopenWithLockWait(700);
    const QString nameBefore = stored(QStringLiteral("EVENT_NAME"));
    type(screen->wedt_Event_Name, QStringLiteral("기다린 저장"));
    {
        auto holder = database().openAnother();
        db::Transaction hold(*holder, true);
        exec(*holder, QStringLiteral("UPDATE FA010MS SET ROW_VERSION = ROW_VERSION WHERE EVENT_NO = '%1'").arg(kAwaiting));
        QElapsedTimer timer;
        timer.start();
        save();
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(recorder.texts(), QStringList{kFailedBusy});
        EXPECT_EQ(screen->wedt_Event_Name->text(), QStringLiteral("기다린 저장"));
        hold.rollback();
    }
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), nameBefore);
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("기다린 저장"));
}

TEST_P(Fai010DatabaseFaultTest, DatabaseThatRefusesWritesStillSearchesAndRefusesTheSaveClearly) {
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "a SQLite file";
    // Writes refused as a write-protected file refuses them (SQLITE_READONLY);
    // the test runs as any user, also one no file mode stops.
    exec(db(), QStringLiteral("PRAGMA query_only = ON"));
    show();
    screen->wedt_Event_No->setText(kAwaiting);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
    settle();
    // The search's marks were refused; the search was not.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(screen->isSearchMode());
    EXPECT_EQ(screen->wedt_Event_Name->text(), stored(QStringLiteral("EVENT_NAME")));
    type(screen->wedt_Event_Name, QStringLiteral("쓸 수 없는 저장"));
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 저장하지 못했습니다\n") +
                                            db::dbErrorKindSentence(db::DbErrorKind::ReadOnly)});
    EXPECT_EQ(screen->wedt_Event_Name->text(), QStringLiteral("쓸 수 없는 저장"));
}

TEST_P(Fai010DatabaseFaultTest, SearchAfterTheServerWentAwayReconnectsOnceAndShowsTheContract) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    show();
    killBackend(backendPid());
    screen->wedt_Event_No->setText(kAwaiting);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{kReconnected});
    EXPECT_FALSE(screen->isSearchMode());
    EXPECT_EQ(screen->wedt_Event_Name->text(), stored(QStringLiteral("EVENT_NAME")));
    EXPECT_EQ(db().reconnectCount(), 1);
}

TEST_P(Fai010DatabaseFaultTest, ASaveWhoseOutcomeCannotBeCheckedNamesTheContractAndKeepsTheInput) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db().open(proxy.params(database().params()));
    app::InstallReconnectNotice(db());
    open(kAwaiting);
    type(screen->wedt_Event_Name, QStringLiteral("확인 못 한 저장"));
    proxy.armAndRefuse();
    save();
    EXPECT_EQ(proxy.cuts(), 1);
    ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join(QLatin1Char('|')).toStdString();
    const QString told = recorder.texts().first();
    EXPECT_TRUE(told.startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("연회번호 %1의 계약").arg(kAwaiting))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("저장하지 못했습니다"))) << "never \"failed\" for what may be stored";
    // Stored in fact; the screen keeps what was typed.
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("확인 못 한 저장"));
    EXPECT_EQ(screen->wedt_Event_Name->text(), QStringLiteral("확인 못 한 저장"));
}

TEST_P(Fai010DatabaseFaultTest, SearchWhileAnotherWriterHoldsTheDatabaseShowsTheContract) {
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "SQLite's one writer";
    show();
    reopenWithLockWait(500);
    {
        // Another workstation writing: the search's number marks wait their
        // limit and are given up; the search itself only reads.
        auto holder = database().openAnother();
        db::Transaction hold(*holder, true);
        exec(*holder, QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
        screen->wedt_Event_No->setText(kAwaiting);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        settle();
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(screen->isSearchMode());
        EXPECT_EQ(screen->wedt_Event_Name->text(), stored(QStringLiteral("EVENT_NAME")));
        EXPECT_FALSE(screen->wedt_Event_Name->text().isEmpty());
        hold.rollback();
    }
    // Once the other is done, the clerk's edit saves.
    type(screen->wedt_Event_Name, QStringLiteral("바쁜 뒤의 저장"));
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("바쁜 뒤의 저장"));
}

// A new contract whose COMMIT cannot be told (the answer cut, then the
// server out of reach) is read back under the number it drew at the next
// save: stored, the stored contract shows and nothing is saved again; not
// stored, the save goes on. Never a second banquet of the same content.
TEST_P(Fai010DatabaseFaultTest, ANewContractOfUnknownOutcomeIsReadBackAtTheNextSaveAndStoredOnce) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    struct Case {
        const char *name;
        bool committed;   // the server got the COMMIT (else the transaction was cut before it)
    } cases[] = {{"the answer to COMMIT cut", true}, {"COMMIT never reached the server", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("확인 못 한 신규 %1").arg(c.committed ? 1 : 2);
        const auto storedNamed = [&] {
            if (!m_checker)
                m_checker = database().openAnother();
            return scalar(*m_checker, QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(MAX(EVENT_NO), '') FROM FA010MS "
                                                     "WHERE EVENT_NAME = '%1'").arg(name));
        };
        const auto told = [&] {
            QStringList texts = recorder.texts();
            texts.removeAll(kReconnected);
            recorder.clear();
            return texts;
        };
        test_support::CommitCutProxy proxy;
        ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
        db().open(proxy.params(database().params()));
        app::InstallReconnectNotice(db());
        delete screen;
        screen = nullptr;
        show();
        screen->bbt_New->click();
        settle();
        const QString shown = screen->wedt_Event_No->text();
        type(screen->wedt_Member_No, QStringLiteral("4000100300"));
        type(screen->wedt_Event_Name, name);
        type(screen->wedt_Cust_Buseo_Name, QStringLiteral("UNTOLD"));
        type(screen->wedt_Emp_Contract_No, QStringLiteral("1010002000"));
        type(screen->wedt_Emp_Facing_No, QStringLiteral("1010001000"));
        screen->msk_Date_From->setValue(QStringLiteral("20270120"));
        screen->msk_Date_To->setValue(QStringLiteral("20270121"));
        screen->cmb_Charge_Code->setCurrentIndex(0);
        recorder.clear();
        if (c.committed)
            proxy.armAndRefuse();
        else
            proxy.armDropAndRefuse();
        save();
        EXPECT_EQ(proxy.cuts(), 1);
        QStringList texts = told();
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << texts.first().toStdString();
        EXPECT_TRUE(texts.first().contains(QStringLiteral("의 계약을(를) 다시 조회하여"))) << texts.first().toStdString();
        EXPECT_FALSE(texts.first().contains(QStringLiteral("저장하지 못했습니다")));
        const QString afterFirst = storedNamed();
        EXPECT_EQ(afterFirst.left(1), QLatin1String(c.committed ? "1" : "0")) << afterFirst.toStdString();
        EXPECT_EQ(screen->wedt_Event_Name->text(), name) << "what was typed stays";
        EXPECT_EQ(screen->wedt_Event_No->text(), shown);

        // F2 while the server is still out of reach: read back first, which
        // cannot be done; said again, nothing saved.
        save();
        texts = told();
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << texts.first().toStdString();
        EXPECT_EQ(storedNamed(), afterFirst);
        EXPECT_EQ(screen->wedt_Event_Name->text(), name);

        // Back in reach: stored, it is shown as the stored contract; not
        // stored, this save stores it. Either way one banquet.
        proxy.accept();
        save();
        texts = told();
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.first().startsWith(kSaved)) << texts.first().toStdString();
        const QString once = storedNamed();
        ASSERT_EQ(once.left(2), QStringLiteral("1/")) << once.toStdString();
        const QString storedNo = once.mid(2);
        EXPECT_EQ(screen->wedt_Event_No->text(), storedNo);
        EXPECT_GT(screen->loadedVersion(), 0);
        EXPECT_EQ(screen->wedt_Event_Name->text(), name);

        // And it goes on as that contract: a change saves it, no new one.
        type(screen->wedt_Event_Name, name + QStringLiteral(" 변경"));
        save();
        EXPECT_EQ(told(), QStringList{kSaved});
        EXPECT_EQ(scalar(*m_checker, QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '%1'").arg(storedNo)),
                  name + QStringLiteral(" 변경"));
        EXPECT_EQ(storedNamed().left(1), QStringLiteral("0"));
        delete screen;
        screen = nullptr;
        db().open(database().params());
    }
}

// SQLite: another program holds the write lock, the wait limit is the
// usual ten seconds. A search answers at once (its number marks are given
// up and logged) and so does closing the screen.
TEST_P(Fai010DatabaseFaultTest, SearchAndCloseNeverWaitForAnotherWritersLock) {
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "SQLite's one writer";
    show();
    reopenWithLockWait(10000);
    auto holder = database().openAnother();
    db::Transaction hold(*holder, true);
    exec(*holder, QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
    QElapsedTimer timer;
    timer.start();
    screen->wedt_Event_No->setText(kAwaiting);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_LT(timer.elapsed(), 2000) << "the search waited for the writer";
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(screen->wedt_Event_Name->text(), stored(QStringLiteral("EVENT_NAME")));
    // Cancel, and the screen's end, release the mark without waiting.
    timer.restart();
    screen->bbtCancel->click();
    settle();
    EXPECT_LT(timer.elapsed(), 2000) << "cancel waited for the writer";
    timer.restart();
    delete screen;
        screen = nullptr;
    EXPECT_LT(timer.elapsed(), 2000) << "the screen's end waited for the writer";
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
    hold.rollback();
    // The lock wait is the connection's own again.
    EXPECT_EQ(db().lockWait(), 10000);
}

// The date checks of the save ask the database. One that cannot (the server
// out of reach, another program holding the database) is the database's
// failure: told as it is, never as "일자가 잘못되었습니다."; what was typed
// stays, nothing is stored, and the first F2 once the database answers
// again saves the contract once.
TEST_P(Fai010DatabaseFaultTest, ADateCheckThatCannotAskTheDatabaseIsToldAsTheDatabasesFailureAndTheNextF2SavesOnce) {
    awayAndBackPrepared();
    show();
    const QString name = QStringLiteral("닿지 않는 날의 연수");
    const QString shown = typeNewContract(name);
    recorder.clear();
    away();
    const QString told = contracts::fai010::kSaveFailedMessage + QLatin1Char('\n') + db::dbErrorKindSentence(awayKind());
    // Two presses: each says the same, neither names a date.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        save();
        EXPECT_EQ(recorder.texts(), QStringList{told});
        recorder.clear();
    }
    EXPECT_EQ(screen->wedt_Event_Name->text(), name);
    EXPECT_EQ(screen->wedt_Event_No->text(), shown);
    ASSERT_EQ(grid(LineKind::FoodBeverage)->rowCount(), 1);
    EXPECT_EQ(cell(LineKind::FoodBeverage, 0, 11), QStringLiteral("600000"));
    back();
    EXPECT_EQ(storedNamed(name), QStringLiteral("0/0"));
    // Back: one save, one contract with its one line (presses queued
    // during it run none).
    queueF2DuringTheNextSave(2);
    save();
    stopQueueing();
    QStringList texts = recorder.texts();
    if (m_proxy) {
        EXPECT_EQ(texts.value(0), kReconnected);
        texts.removeFirst();
    }
    EXPECT_EQ(texts, QStringList{kSaved});
    EXPECT_TRUE(m_queued);
    EXPECT_EQ(storedNamed(name), QStringLiteral("1/1"));
    EXPECT_EQ(screen->wedt_Event_No->text(), shown);
}

// The other date checks that ask the database, the line editor's date and
// the deposit-date dialog, tell its failure as what it is; the line keeps
// the date typed (the save checks it again), the dialog stays open with its
// date, and once the database answers both go on.
TEST_P(Fai010DatabaseFaultTest, TheLineEditorsAndTheDepositDialogsDateChecksTellTheDatabasesFailureAsOne) {
    awayAndBackPrepared();
    open(kAwaiting);
    addFoodLine();
    ASSERT_EQ(grid(LineKind::FoodBeverage)->rowCount(), 1);
    const auto &spec = contracts::fai010::lineKindSpec(LineKind::FoodBeverage);
    const QString seq = cell(LineKind::FoodBeverage, 0, 0);
    // The other day of the event than the line's.
    const QString date = cell(LineKind::FoodBeverage, 0, spec.columnOf("START_DATE")) == QLatin1String("20270319")
                             ? QStringLiteral("20270318")
                             : QStringLiteral("20270319");
    const QString reason = db::dbErrorKindSentence(awayKind());
    recorder.clear();
    away();
    {
        SCOPED_TRACE("the line editor's date");
        screen->fb.useDate->setFocus();
        settle();
        screen->fb.useDate->selectAll();
        QTest::keyClick(screen->fb.useDate, Qt::Key_Delete);
        QTest::keyClick(screen->fb.useDate, Qt::Key_Home);
        QTest::keyClicks(screen->fb.useDate, date);
        leave(screen->fb.useDate);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{reason});
        EXPECT_EQ(screen->fb.useDate->value(), date);
        // The line holds what was typed; the save checks its date again.
        EXPECT_EQ(cell(LineKind::FoodBeverage, 0, spec.columnOf("START_DATE")), date);
        recorder.clear();
    }
    contracts::TfrmFAI011 dialog(screen);
    dialog.show();
    settle();
    {
        SCOPED_TRACE("the deposit date");
        dialog.msk_Sale_Date->setValue(QStringLiteral("20261218"));
        QTest::keyClick(dialog.msk_Sale_Date, Qt::Key_F10);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{reason});
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog.msk_Sale_Date->value(), QStringLiteral("20261218"));
        EXPECT_TRUE(dialog.SaleDate.isEmpty());
        recorder.clear();
    }
    back();
    QTest::keyClick(dialog.msk_Sale_Date, Qt::Key_F10);
    settle();
    QStringList texts = recorder.texts();
    texts.removeAll(kReconnected);
    EXPECT_TRUE(texts.isEmpty()) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.SaleDate, QStringLiteral("20261218"));
    dialog.close();
    QApplication::setActiveWindow(screen);
    settle();
    // The line's date is checked by the save, and stored.
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(scalar(*database().openAnother(), QStringLiteral("SELECT START_DATE FROM FA013MS WHERE EVENT_NO = '%1' AND "
                                                               "FUNC_CODE = '1' AND KEY_SEQ = %2")
                                                    .arg(kAwaiting, seq)),
              date);
}

// F2 pressed again while a save waits on the database: the save shows the
// wait cursor while it waits, the presses that arrived meanwhile run no
// second save, and the pointer is the clerk's again afterwards. A press
// after the save has answered is a press like any other.
TEST_P(Fai010DatabaseFaultTest, F2PressedWhileASaveWaitsRunsNoSecondSaveAndTheSaveShowsTheWaitCursor) {
    std::unique_ptr<test_support::CommitCutProxy> proxy;
    if (engine() == test_support::Engine::Postgres) {
        // A slow line: every answer of the server takes 30 ms.
        proxy = std::make_unique<test_support::CommitCutProxy>();
        ASSERT_TRUE(proxy->start(database().params())) << proxy->failure().toStdString();
        db().open(proxy->params(database().params()));
    }
    open(kAwaiting);
    const qint64 before = stored(QStringLiteral("ROW_VERSION")).toLongLong();
    type(screen->wedt_Event_Name, QStringLiteral("기다리는 저장"));
    recorder.clear();
    if (proxy)
        proxy->delayAnswers(30);
    m_cursorAtStatements.clear();
    queueF2DuringTheNextSave(3);
    save();
    stopQueueing();
    if (proxy)
        proxy->delayAnswers(0);
    EXPECT_TRUE(m_queued);
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("ROW_VERSION")).toLongLong(), before + 1) << "one save ran";
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("기다리는 저장"));
    ASSERT_FALSE(m_cursorAtStatements.isEmpty());
    for (int shape : std::as_const(m_cursorAtStatements))
        EXPECT_EQ(shape, int(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is given back";
    // A press now is the clerk's next save.
    recorder.clear();
    type(screen->wedt_Event_Name, QStringLiteral("그다음 저장"));
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("ROW_VERSION")).toLongLong(), before + 2);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A server that answers too slowly, or holds one answer back, is given up
// within the bound: the save stops with its reason, nothing of it is
// stored, what was typed stays, and the next F2 on a server that answers
// saves it once.
TEST_P(Fai010DatabaseFaultTest, ASlowServerIsGivenUpWithinTheBoundTellingSoAndKeepingTheInput) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's answers";
    const int boundMs = 1500;
    const struct {
        const char *name;
        int delayMs;
    } cases[] = {{"every answer slow", 150}, {"an answer held back", 4000}};
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::ConnectionParams through = proxy.params(database().params());
    through.answerWaitMs = boundMs;
    db().open(through);
    app::InstallReconnectNotice(db());
    open(kAwaiting);
    const qint64 before = stored(QStringLiteral("ROW_VERSION")).toLongLong();
    const QString nameBefore = stored(QStringLiteral("EVENT_NAME"));
    const QString told = contracts::fai010::kSaveFailedMessage + QLatin1Char('\n') +
                         db::dbErrorKindSentence(db::DbErrorKind::TimedOut);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from a connection that stands (a cut one is opened
        // again at the next statement, within its own connect limit).
        db().open(through);
        type(screen->wedt_Event_Name, QStringLiteral("느린 서버의 저장"));
        recorder.clear();
        proxy.delayAnswers(c.delayMs);
        QElapsedTimer timer;
        timer.start();
        save();
        const qint64 took = timer.elapsed();
        proxy.delayAnswers(0);
        EXPECT_LT(took, boundMs + 2000) << "given up within the bound (and the watch's second beyond it)";
        EXPECT_EQ(recorder.texts(), QStringList{told});
        EXPECT_EQ(screen->wedt_Event_Name->text(), QStringLiteral("느린 서버의 저장"));
        EXPECT_EQ(stored(QStringLiteral("ROW_VERSION")).toLongLong(), before);
        EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), nameBefore);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Answering again: the save goes through once (a connection the watch
    // cut is opened again without a word: the clerk was told).
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("ROW_VERSION")).toLongLong(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("EVENT_NAME")), QStringLiteral("느린 서버의 저장"));
}

// Cancel while another program holds the database: the mark that is left
// is logged under the contract's number, and the screen's end, which has no
// number left to release, logs no mark of an empty one.
TEST_P(Fai010DatabaseFaultTest, CancelWhileTheDatabaseIsBusyLogsTheContractWhoseMarkWasLeft) {
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "SQLite's one writer";
    open(kAwaiting);
    reopenWithLockWait(300);
    const DbLog log;
    {
        auto holder = database().openAnother();
        db::Transaction hold(*holder, true);
        exec(*holder, QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
        QTest::keyClick(screen->wedt_Event_Name, Qt::Key_F8);
        settle();
        EXPECT_TRUE(screen->isSearchMode());
        delete screen;
        screen = nullptr;
        hold.rollback();
    }
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
    QStringList left;
    for (const QString &line : DbLog::lines())
        if (line.contains(QStringLiteral("was left")))
            left << line;
    ASSERT_EQ(left.size(), 1) << DbLog::lines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(left.first().contains(kAwaiting)) << left.first().toStdString();
    for (const QString &line : DbLog::lines())
        EXPECT_FALSE(line.contains(QStringLiteral("\"\""))) << line.toStdString();
}

PILO_DB_TEST_SUITE(Fai010DatabaseFaultTest);

} // namespace fai010_database_fault_test
