// The saves of the grid-edit template and of the row editor when the
// database fails under them: a COMMIT that reported an error though it
// stored the rows is told saved (never "failed", so nobody types the rows in
// a second time), one whose outcome cannot be told says so and keeps every
// row typed, and a save that waits on a lock held elsewhere shows the wait
// cursor while it waits and gives it back after.
#include "app/running_values.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/app/grid_edit_fixture.h"
#include "tests/app/sample_record_screen.h"
#include "tests/app/sample_row_screen.h"
#include "tests/platform/grid_test_support.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/sqlite_faults.h"

#include <QApplication>
#include <QPushButton>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using namespace grid_edit_test;
using grid_test::tap;
using grid_test::type;
using test_support::Engine;

namespace save_fault_test {

// Texts compared with the recorded prompts and the status line.
const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
const QString kGridSaved = QStringLiteral("자료를 저장했습니다.");
const QString kUnknown = QStringLiteral("저장 여부를 확인하지 못했습니다.");

// SQLite: the journal removed while the COMMIT runs. The file has the new
// pages already; only the journal's deletion fails, an I/O error.
using test_support::removeJournal;

// The hook for the length of a scope.
class JournalRemoved {
public:
    // The commit hook gets the address of m_path, so the path has to live as long as the object
    // does; the destructor removes the hook, which means only COMMITs inside the scope lose their
    // journal.
    explicit JournalRemoved(db::Connection &c) : m_c(c), m_path(c.params().path) {
        sqlite3_commit_hook(m_c.sqliteHandle(), &removeJournal, &m_path);
    }
    ~JournalRemoved() { sqlite3_commit_hook(m_c.sqliteHandle(), nullptr, nullptr); }

private:
    // Held by reference, so the connection must outlive this object.
    db::Connection &m_c;
    QString m_path;
};

class GridSaveFault : public GridEditTest {
protected:
    // Two rows in E1, which the screen reads, and one in E2, which a test that changes eventNo
    // writes over.
    void SetUp() override {
        GridEditTest::SetUp();
        if (IsSkipped())
            return;
        insertRow(db(), "E1", 1, "하나", "A", 1000);
        insertRow(db(), "E1", 2, "둘", "B", 2000);
        insertRow(db(), "E2", 1, "다른 행사", "Z", 9);
    }
    // Searches, types a name into row 0 and an amount into row 1, answers
    // the save question and presses F2.
    void editAndSave(SampleScreen<app::TfrmFZI020> &s, const QString &name) {
        // Moving down and then up ends each cell edit, so the change log holds two entries, one
        // per row, before the save.
        QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
        typeInto(s, 0, 1, name);
        tap(Qt::Key_Down);
        typeInto(s, 1, 3, QStringLiteral("2500"));
        tap(Qt::Key_Up);
        ASSERT_EQ(s.changeLog().size(), 2);
        // The answer is set before F2, because the save asks its question while the key press is
        // handled.
        prompts.answerYes();
        tap(Qt::Key_F2);
    }
    static void typeInto(SampleScreen<app::TfrmFZI020> &s, int row, int column, const QString &text) {
        // An ASSERT in a void helper only leaves the helper; the calling test goes on.
        ASSERT_TRUE(s.rgrGrid->setCurrentCell(row, column));
        ASSERT_NE(s.rgrGrid->openEditor(), nullptr);
        type(text);
    }
    // Told saved: the save question alone, the status line, nothing left.
    void expectToldSaved(SampleScreen<app::TfrmFZI020> &s) {
        EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
        EXPECT_EQ(s.statusMessage(), kGridSaved);
        EXPECT_TRUE(s.changeLog().isEmpty());
        EXPECT_FALSE(s.DataChanged);
    }
    // Told it cannot be said: that sentence naming the screen, never
    // "저장하지 못했습니다"; every row typed and logged stays.
    void expectToldUnknown(SampleScreen<app::TfrmFZI020> &s, int logged) {
        // Exactly two prompts are expected: the save question and then the message that the
        // outcome is unknown.
        const QStringList texts = prompts.texts();
        ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1String(" / ")).toStdString();
        EXPECT_TRUE(texts.at(1).startsWith(kUnknown)) << texts.at(1).toStdString();
        EXPECT_TRUE(texts.at(1).contains(QStringLiteral("화면의 자료을(를) 다시 조회하여"))) << texts.at(1).toStdString();
        EXPECT_FALSE(texts.at(1).contains(QStringLiteral("저장하지 못했습니다"))) << texts.at(1).toStdString();
        EXPECT_NE(s.statusMessage(), kGridSaved);
        EXPECT_EQ(s.changeLog().size(), logged);
        EXPECT_TRUE(s.DataChanged);
        // Row 0 still shows the typed text.
        EXPECT_EQ(s.rgrGrid->cell(0, 1), QStringLiteral("하나!"));
        // No transaction is left open after the failed check.
        EXPECT_FALSE(app::Db().inTransaction());
    }
};

// Removing the journal makes the COMMIT report an I/O error although the rows are stored, and the
// screen is told saved. The second save then makes exactly one procedure call, so the first save's
// log was cleared and its rows were not sent again.
TEST_P(GridSaveFault, RowsStoredThoughTheJournalWasRemovedAreToldSavedAndTheNextSaveFollows) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    {
        JournalRemoved removed(db());
        editAndSave(s, QStringLiteral("하나!"));
    }
    expectToldSaved(s);
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나!|A|1000", "2|둘|B|2500"}));
    // The next edit is one row, saved once.
    g_calls.clear();
    prompts.clear();
    typeInto(s, 0, 1, QStringLiteral("하나?"));
    prompts.answerYes();
    tap(Qt::Key_F2);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나?|A|1000", "2|둘|B|2500"}));
}

// The search loads E1, and eventNo is then set to E2, so the save writes E2 rows that the check
// reading E1 cannot find; only one cell was edited, so one entry stays logged.
TEST_P(GridSaveFault, ASaveItsOwnReadDoesNotShowIsToldItCannotBeCheckedAndKeepsTheRows) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    // The screen reads event E1 and writes E2's rows: what it wrote is
    // nowhere in what it reads.
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    s.eventNo = QStringLiteral("E2");
    typeInto(s, 0, 1, QStringLiteral("하나!"));
    tap(Qt::Key_Down);
    prompts.answerYes();
    {
        JournalRemoved removed(db());
        tap(Qt::Key_F2);
    }
    expectToldUnknown(s, 1);
    EXPECT_EQ(tableRows(db(), QStringLiteral("E2")), QStringList{"1|하나!|A|1000"}) << "stored, as the clerk is told it may be";
}

// The proxy cuts the connection after the server has the COMMIT; one reconnect and a successful
// check turn the error into "saved", with each row stored once.
TEST_P(GridSaveFault, ConnectionCutAfterTheServerGotCommitIsToldSavedAndStoredOnce) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection through;
    through.open(proxy.params(database().params()));
    // The screens use the connection through the proxy until the last line puts db() back.
    app::InstallDb(&through);
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    proxy.arm();
    editAndSave(s, QStringLiteral("하나!"));
    EXPECT_EQ(proxy.cuts(), 1);
    expectToldSaved(s);
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나!|A|1000", "2|둘|B|2500"}));
    EXPECT_EQ(through.reconnectCount(), 1);
    app::InstallDb(&db());
}

// armAndRefuse also refuses the reconnect, so nothing can be checked; both logged rows stay
// although the database holds them.
TEST_P(GridSaveFault, ConnectionCutAfterCommitWithTheServerOutOfReachIsToldItCannotBeChecked) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection through;
    through.open(proxy.params(database().params()));
    app::InstallDb(&through);
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    proxy.armAndRefuse();
    editAndSave(s, QStringLiteral("하나!"));
    EXPECT_EQ(proxy.cuts(), 1);
    expectToldUnknown(s, 2);
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나!|A|1000", "2|둘|B|2500"})) << "stored, as the clerk is told it may be";
    app::InstallDb(&db());
}

// The listener runs on reconnect, before the check, and sets row 2's amount to 7 from a second
// connection. What is read back then differs from what was typed, so the screen says the outcome
// is unknown instead of claiming the other workstation's write as its own.
TEST_P(GridSaveFault, AnotherWorkstationsSaveBetweenTheCutAndTheCheckIsNeverTakenForThisOne) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection through;
    through.open(proxy.params(database().params()));
    auto other = database().openAnother();
    through.setReconnectListener([&] {
        db::Query q(*other, QStringLiteral("UPDATE GRID_T SET AMT = 7 WHERE EVENT_NO = 'E1' AND SEQ = 2"));
        q.exec();
    });
    app::InstallDb(&through);
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    proxy.arm();
    editAndSave(s, QStringLiteral("하나!"));
    expectToldUnknown(s, 2);
    app::InstallDb(&db());
}

// ---- the row editor ------------------------------------------------------------

class RowSaveFault : public test_support::DbTest {
protected:
    // Seeds class F0001 with codes A01 and A02, sets the running login values and starts recording
    // prompts.
    void SetUp() override {
        test_support::DbTest::SetUp();
        if (IsSkipped())
            return;
        sample::prepareRowTable(db());
        db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', 'A01', '객실')"));
        db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', 'A02', '골프')"));
        app::InstallDb(&db());
        app::Running().LoginEmpNo = QStringLiteral("E0042");
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
        sample::g_rowCalls.clear();
        scope = std::make_unique<test_support::PromptRecorder::Scope>(prompts);
    }
    void TearDown() override {
        // Deleting through the QPointer does nothing if the screen is already gone; sending the
        // DeferredDelete events removes objects scheduled with deleteLater before the database is
        // uninstalled.
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.reset();
        app::InstallDb(nullptr);
        test_support::DbTest::TearDown();
    }
    // Shows a fresh screen, types class F0001 into the search field and presses F3 there.
    sample::TfrmFXI997 *shown() {
        screen = new sample::TfrmFXI997;
        screen->resize(900, 500);
        EXPECT_TRUE(showScreen(screen));
        screen->edt_Code->setFocus();
        QTest::keyClicks(screen->edt_Code, QStringLiteral("F0001"));
        QTest::keyClick(screen->edt_Code, Qt::Key_F3);
        return screen;
    }
    // Types the name (Korean as the input method commits it) over the
    // current row's and leaves the field.
    static void retypeName(sample::TfrmFXI997 *s, const QString &text) {
        QLineEdit *field = s->edt_Detail_Name;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        // Each character goes in as its own committed input-method event, as Korean typing
        // delivers it; Tab then leaves the field so the editor takes the value.
        for (const QChar c : text) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(field, &commit);
        }
        QTest::keyClick(field, Qt::Key_Tab);
    }
    QStringList stored() {
        QStringList out;
        db::Query q(db(), QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ROWEDIT_T WHERE HEAD = 'F0001' ORDER BY DETAIL"));
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("DETAIL")) + QLatin1Char('|') + q.str(QStringLiteral("DETAIL_NAME"));
        return out;
    }

    test_support::PromptRecorder prompts{test_support::PromptRecorder::Unscripted::Fail};
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    QPointer<sample::TfrmFXI997> screen;
};

// Retypes A01's name and saves with the journal removed: the one success message, the stored name,
// and no changes or log left.
TEST_P(RowSaveFault, RowStoredThoughTheJournalWasRemovedIsToldSavedAndItsMarksClear) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    sample::TfrmFXI997 *s = shown();
    retypeName(s, QStringLiteral("객실동"));
    {
        JournalRemoved removed(db());
        // The key goes to whichever widget has focus, as a real F2 press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    }
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    EXPECT_EQ(stored(), (QStringList{"A01|객실동", "A02|골프"}));
    EXPECT_FALSE(s->m_rows->hasChanges());
    EXPECT_TRUE(s->m_rows->log().isEmpty());
}

// ---- the record form ------------------------------------------------------------

class RecordSaveFault : public test_support::DbTest {
protected:
    void SetUp() override {
        test_support::DbTest::SetUp();
        if (IsSkipped())
            return;
        sample::prepareRecordTable(db());
        db().execute(QStringLiteral("INSERT INTO RECORD_T VALUES ('M001', '한빛상사', '첫 행사', 500000, "
                                    "'20250301', '20', 'Y')"));
        app::InstallDb(&db());
        app::Running().LoginEmpNo = QStringLiteral("E0042");
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
        sample::g_recordCalls.clear();
        scope = std::make_unique<test_support::PromptRecorder::Scope>(prompts);
    }
    void TearDown() override {
        scope.reset();
        app::InstallDb(nullptr);
        test_support::DbTest::TearDown();
    }
    test_support::PromptRecorder prompts{test_support::PromptRecorder::Unscripted::Fail};
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
};

// A stored record changed and a new one, each saved with the journal
// removed under its COMMIT.
TEST_P(RecordSaveFault, ARecordStoredThoughTheJournalWasRemovedIsToldSaved) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    // Member M001 is a stored record being changed, and M777 is a new one; stored is the row
    // storedRecord should return afterwards.
    struct Case {
        const char *memberNo;
        const char *stored;
    } cases[] = {{"M001", "한빛 단체|첫 행사|500000|20250301|20|Y"}, {"M777", "한빛 단체||0|||N"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.memberNo);
        prompts.clear();
        // Each case gets its own screen and an empty prompt list, so the second case sees nothing
        // from the first.
        sample::TfrmFXI998 s;
        ASSERT_TRUE(showScreen(&s));
        s.edtMemberNo->setFocus();
        s.edtMemberNo->selectAll();
        QTest::keyClicks(s.edtMemberNo, QString::fromLatin1(c.memberNo));
        QTest::keyClick(s.edtMemberNo, Qt::Key_F3);
        s.edtMemberName->setFocus();
        s.edtMemberName->selectAll();
        QTest::keyClick(s.edtMemberName, Qt::Key_Delete);
        for (const QChar ch : QStringLiteral("한빛 단체")) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QCoreApplication::sendEvent(s.edtMemberName, &commit);
        }
        {
            JournalRemoved removed(db());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        }
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 저장했습니다.")});
        EXPECT_EQ(sample::storedRecord(db(), QString::fromLatin1(c.memberNo)), QString::fromUtf8(c.stored));
        EXPECT_FALSE(s.hasUnsavedChanges());
    }
}

// ---- the wait cursor -----------------------------------------------------------

// While the save waits on a lock another workstation holds, the holder's
// side looks at the application's cursor, then lets go; after the save the
// cursor is the application's own again.
class WaitCursor : public GridEditTest {
protected:
    // Starts the holder on a thread of its own (a connection belongs to the
    // thread that opened it): it takes what the save needs, says so, waits
    // until the save waits on it, notes the cursor and rolls back.
    void holdWhileSaving(qint64 saverPid, const std::function<void()> &save) {
        // The main thread polls for up to 500 × 10 ms, about five seconds, for state to leave 0,
        // and it saves only when the holder reached 1. The join waits for the holder in every
        // case, including when no save ran.
        std::atomic<int> state{0};   // 1 held, 2 released, -1 failed
        std::thread holder([&] {
            try {
                auto c = database().openAnother();
                db::Transaction hold(*c, true);
                // On PostgreSQL, FOR UPDATE locks E1's rows; on other engines the transaction
                // opened above is what the save waits on.
                if (engine() == Engine::Postgres) {
                    db::Query lock(*c, QStringLiteral("SELECT SEQ FROM GRID_T WHERE EVENT_NO = 'E1' FOR UPDATE"));
                    lock.open();
                }
                state = 1;
                waitUntilTheSaveWaits(*c, saverPid);
                // Read on the holder's thread while the main thread is still inside the save; -1
                // means no override cursor was set.
                const QCursor *cursor = QGuiApplication::overrideCursor();
                shapeWhileWaiting = cursor ? int(cursor->shape()) : -1;
                // The rollback releases the lock, which lets the save finish.
                hold.rollback();
                state = 2;
            } catch (const std::exception &e) {
                holderFailure = QString::fromUtf8(e.what());
                state = -1;
            }
        });
        for (int i = 0; i < 500 && state == 0; ++i)
            QThread::msleep(10);
        if (state == 1)
            save();
        holder.join();
        ASSERT_TRUE(holderFailure.isEmpty()) << holderFailure.toStdString();
    }
    void waitUntilTheSaveWaits(db::Connection &c, qint64 saverPid) {
        // There is no view of SQLite's busy wait, so a fixed 600 ms pause stands in for the check.
        if (engine() != Engine::Postgres) {
            // SQLite's busy wait shows nowhere: long enough for the save to
            // be in it, well short of its limit.
            QThread::msleep(600);
            return;
        }
        // Polls up to 500 times at 10 ms intervals for the saver's backend to be waiting on a
        // Lock; the throw is caught by the holder thread and shows up as holderFailure.
        for (int i = 0; i < 500; ++i) {
            db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM pg_stat_activity WHERE pid = :p AND "
                                          "wait_event_type = 'Lock'"));
            q.setParam(QStringLiteral("p"), saverPid);
            q.open();
            if (q.int64(QStringLiteral("N")) == 1)
                return;
            QThread::msleep(10);
        }
        throw db::DbError(QStringLiteral("the save never waited on the lock"));
    }
    // Returns 0 on other engines, where waitUntilTheSaveWaits does not use the pid.
    qint64 saverPid() {
        if (engine() != Engine::Postgres)
            return 0;
        db::Query q(db(), QStringLiteral("SELECT pg_backend_pid() AS P FROM DUAL"));
        q.open();
        return q.int64(QStringLiteral("P"));
    }

    // -2 means the holder never read the cursor, which is different from -1, no cursor at all.
    std::atomic<int> shapeWhileWaiting{-2};
    QString holderFailure;
};

TEST_P(WaitCursor, AGridSaveWaitingOnAHeldLockShowsTheWaitCursorAndRestoresItAfter) {
    insertRow(db(), "E1", 1, "하나", "A", 1000);
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_TRUE(s.rgrGrid->setCurrentCell(0, 1));
    ASSERT_NE(s.rgrGrid->openEditor(), nullptr);
    type(QStringLiteral("하나!"));
    tap(Qt::Key_Down);
    // No override cursor is set before the save, so a cursor seen afterwards must come from the
    // save.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    prompts.answerYes();
    holdWhileSaving(saverPid(), [] { tap(Qt::Key_F2); });
    EXPECT_EQ(shapeWhileWaiting.load(), int(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is given back";
    EXPECT_EQ(s.statusMessage(), kGridSaved);
    EXPECT_EQ(tableRows(db()), QStringList{"1|하나!|A|1000"});
}

TEST_P(WaitCursor, ARowEditorSaveWaitingOnAHeldLockShowsTheWaitCursorAndRestoresItAfter) {
    sample::prepareRowTable(db());
    db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', 'A01', '객실')"));
    // On PostgreSQL the holder locks this row; the procedure waits on it.
    db().execute(QStringLiteral("INSERT INTO GRID_T (EVENT_NO, SEQ, NAME) VALUES ('E1', 1, 'x')"));
    // The hook makes the procedure update the E1 row of GRID_T that the holder has locked, so the
    // row editor's save waits too; it is cleared right after the wait.
    sample::g_rowProcHook = [](db::Connection &c) {
        db::Query q(c, QStringLiteral("UPDATE GRID_T SET NAME = 'y' WHERE EVENT_NO = 'E1'"));
        q.exec();
    };
    auto s = std::make_unique<sample::TfrmFXI997>();
    s->resize(900, 500);
    ASSERT_TRUE(showScreen(s.get()));
    s->edt_Code->setFocus();
    QTest::keyClicks(s->edt_Code, QStringLiteral("F0001"));
    QTest::keyClick(s->edt_Code, Qt::Key_F3);
    s->edt_Detail_Name->setFocus();
    s->edt_Detail_Name->selectAll();
    QTest::keyClicks(s->edt_Detail_Name, QStringLiteral("Room"));
    QTest::keyClick(s->edt_Detail_Name, Qt::Key_Tab);
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // F2 goes to the focused widget, which is the field after the one Tab left.
    holdWhileSaving(saverPid(), [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); });
    sample::g_rowProcHook = nullptr;
    EXPECT_EQ(shapeWhileWaiting.load(), int(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is given back";
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    db::Query q(db(), QStringLiteral("SELECT DETAIL_NAME FROM ROWEDIT_T WHERE DETAIL = 'A01'"));
    q.open();
    EXPECT_EQ(q.str(QStringLiteral("DETAIL_NAME")), QStringLiteral("Room"));
}

PILO_DB_TEST_SUITE(GridSaveFault);
PILO_DB_TEST_SUITE(RowSaveFault);
PILO_DB_TEST_SUITE(RecordSaveFault);
PILO_DB_TEST_SUITE(WaitCursor);

} // namespace save_fault_test
