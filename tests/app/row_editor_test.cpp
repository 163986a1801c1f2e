// The row editor, driven through a sample code screen as a user would: F3,
// clicks on grid rows, typing into the edit panel and leaving the field,
// F4, F9, F2. What the boxes said, what the procedure received, what the
// grid shows and marks, and what reached the database, on both engines.
#include "app/record_form.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/app/sample_row_screen.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

using sample::g_rowCalls;
using sample::TfrmFXI997;
using test_support::PromptRecorder;

namespace row_editor_test {

// The exact box texts the tests expect: kSaved after a save that went through, kFailed after one
// the procedure or the database refused, kKey when a row's key is empty or repeats another row's,
// and kCancel when cancelling with pending edits. prompts.texts() is compared with these strings
// as they stand, so a change to the screen's wording has to be made here too.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");
const QString kFailed = QStringLiteral("자료를 저장하지 못했습니다");
const QString kKey = QStringLiteral("키항목이 겹치거나 값이 없습니다");
const QString kCancel = QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?");
// The class most scripts search. The F0002 row seeded in SetUp stays outside it, so the final
// check can show that edits never reach another class.
const QString kHead = QStringLiteral("F0001");

class RowEditorTest : public test_support::DbTest {
protected:
    // Stops right after the base when it reports the test skipped. Otherwise it seeds three rows
    // over two classes, installs the connection for the app, fixes the login employee and IP that
    // a save writes into the audit columns, and makes the prompt scope last, so that every box
    // raised while the test runs lands in prompts.
    void SetUp() override {
        test_support::DbTest::SetUp();
        if (IsSkipped())
            return;
        sample::prepareRowTable(db());
        db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', 'A01', '객실')"));
        db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', 'A02', '골프')"));
        db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0002', 'A01', '식음')"));
        // From here on, the screen's searches and procedure calls run on this test's connection.
        // TearDown installs nullptr again before the base takes the connection down.
        app::InstallDb(&db());
        app::Running().LoginEmpNo = QStringLiteral("E0042");
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
        // Questions are answered by "yes"/"no" steps queued before the key that raises them (see
        // the cancel cases), and the recorder is built with Unscripted::Fail.
        scope = std::make_unique<PromptRecorder::Scope>(prompts);
    }
    void TearDown() override {
        // screen is a QPointer, so it already reads null when a test deleted the screen itself,
        // and this delete then does nothing. Posted deferred deletes are run next, so any widget
        // queued with deleteLater goes while the database is still installed; only then are the
        // prompt scope and the connection released.
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.reset();
        app::InstallDb(nullptr);
        test_support::DbTest::TearDown();
    }

    // Stores the new screen in the QPointer and waits up to 2000 ms for the window to become
    // active. Key clicks later go to QApplication::focusWidget(), which needs an active window.
    TfrmFXI997 *shown(TfrmFXI997::Options options = {}) {
        screen = new TfrmFXI997(options);
        screen->resize(900, 500);
        screen->show();
        screen->activateWindow();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        return screen;
    }
    // selectAll lets the typed head replace whatever the code field held before F3 searches with
    // it.
    static void search(TfrmFXI997 *s, const QString &head) {
        s->edt_Code->setFocus();
        s->edt_Code->selectAll();
        QTest::keyClicks(s->edt_Code, head);
        QTest::keyClick(s->edt_Code, Qt::Key_F3);
    }
    // Empties the field, types the text (Korean as the input method commits
    // it) and leaves the field with Tab.
    static void retype(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        test_support::typeAsUser(field, text);
        // Tab takes the focus out of the field, and leaving the field is what writes its text into
        // the current grid row. Without it, the row would keep its old value.
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Clicks the centre of column 0 of the row in the view's viewport, so the row change goes
    // through the view's own mouse handling as a user's click would, not through setCurrentRow.
    static void clickRow(TfrmFXI997 *s, int row) {
        QTableView *view = s->RealGrid1->view();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Goes to whichever widget holds the focus, usually the field the previous step left, so
    // F-keys reach the screen the way a user's keys do.
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    // One step of a script: "row N", "code TEXT", "name TEXT", "F2", "F4", "F8", "F9";
    // "yes" / "no" answer the next question.
    void run(TfrmFXI997 *s, const QString &step) {
        // arg is everything after the first space: "code a03" gives "a03", "row 1" gives "1", and
        // "name " gives an empty string, which retype uses to empty the field.
        const QString arg = step.section(QLatin1Char(' '), 1);
        // "row ", "code" and "name" match as prefixes; the F-keys and the answers must match
        // exactly. An unknown step adds a failure, but the rest of the script still runs.
        if (step.startsWith(QLatin1String("row ")))
            clickRow(s, arg.toInt());
        else if (step.startsWith(QLatin1String("code")))
            retype(s->edt_Detai, arg);
        else if (step.startsWith(QLatin1String("name")))
            retype(s->edt_Detail_Name, arg);
        else if (step == QLatin1String("F2"))
            key(Qt::Key_F2);
        else if (step == QLatin1String("F4"))
            key(Qt::Key_F4);
        else if (step == QLatin1String("F8"))
            key(Qt::Key_F8);
        else if (step == QLatin1String("F9"))
            key(Qt::Key_F9);
        else if (step == QLatin1String("yes"))
            prompts.answerYes();
        else if (step == QLatin1String("no"))
            prompts.answerNo();
        else
            ADD_FAILURE() << "unknown step " << step.toStdString();
    }
    // The grid as "code/name/capitals/state" per row, the current row marked "*".
    static QString gridText(TfrmFXI997 *s) {
        QStringList rows;
        for (int r = 0; r < s->RealGrid1->rowCount(); ++r) {
            const QStringList c = s->RealGrid1->rowCells(r);
            rows << (r == s->RealGrid1->currentRow() ? QStringLiteral("*") : QString()) + c.join(QLatin1Char('/'));
        }
        return rows.join(QLatin1Char(','));
    }
    // Joins the calls in the order the procedure received them, so an empty string means no call
    // reached it at all.
    static QString calls() {
        QStringList out;
        for (const QString &c : g_rowCalls)
            out << c;
        return out.join(QLatin1Char(';'));
    }

    PromptRecorder prompts{PromptRecorder::Unscripted::Fail};
    std::unique_ptr<PromptRecorder::Scope> scope;
    QPointer<TfrmFXI997> screen;
};

TEST_P(RowEditorTest, ScriptsOfEditsGiveTheirCallsMarksAndStoredRows) {
    // Every case starts from the same two stored rows and a freshly searched screen, so no case
    // sees another's edits. stored uses the storedCodes form "code=name" joined by ",", and an
    // empty grid string means no rows are left.
    struct Case {
        const char *what;
        QStringList steps;        // after the search of F0001 (rows A01 객실, A02 골프; A01 current)
        QStringList boxes;
        const char *calls;        // state|code|name|old code|class, ";" between calls
        const char *grid;         // code/name/capitals/state per row, "*" the current one
        const char *stored;       // F0001 afterwards
    };
    const Case cases[] = {
        {"a renamed code is logged once and sent before every row",
         {"name 객실료", "F2"}, {kSaved},
         "U|A01|객실료|A01|F0001;|A01|객실료|A01|F0001;|A02|골프|A02|F0001",
         "*A01/객실료/A01/ ,A02/골프/A02/ ", "A01=객실료,A02=골프"},
        {"a changed code updates the stored row it was loaded as",
         {"row 1", "code a03", "F2"}, {kSaved},
         "U|a03|골프|A02|F0001;|A01|객실|A01|F0001;|a03|골프|A02|F0001",
         "A01/객실/A01/ ,*a03/골프/A03/ ", "A01=객실,a03=골프"},
        {"a row edited back to what is stored leaves nothing to save",
         {"name 객실료", "name 객실", "F2"}, {}, "",
         "*A01/객실/A01/ ,A02/골프/A02/ ", "A01=객실,A02=골프"},
        {"a new row is marked I and inserted",
         {"F4", "code A05", "name 연회", "F2"}, {kSaved},
         "|A01|객실|A01|F0001;|A02|골프|A02|F0001;I|A05|연회||F0001",
         "A01/객실/A01/ ,A02/골프/A02/ ,*A05/연회/A05/ ", "A01=객실,A02=골프,A05=연회"},
        {"an empty new row is not added twice and never saved",
         {"F4", "row 0", "F4", "F2"}, {}, "",
         "A01/객실/A01/ ,A02/골프/A02/ ,*///I", "A01=객실,A02=골프"},
        {"new is refused while the current row has no name",
         {"name ", "F4", "F2"}, {kKey, kKey}, "",
         "*A01//A01/ ,A02/골프/A02/ ", "A01=객실,A02=골프"},
        {"a row that repeats another's key cannot be left",
         {"F4", "code A01", "name 객실", "row 1"}, {kKey}, "",
         "A01/객실/A01/ ,A02/골프/A02/ ,*A01/객실/A01/I", "A01=객실,A02=골프"},
        {"the same code with another name keeps the key rule",
         {"F4", "code A01", "name 객실2", "row 1"}, {}, "",
         "A01/객실/A01/ ,*A02/골프/A02/ ,A01/객실2/A01/I", "A01=객실,A02=골프"},
        {"a removed loaded row is deleted as it was stored",
         {"code A09", "F9", "F2"}, {kSaved},
         "D|A01|객실|A01|F0001;|A02|골프|A02|F0001", "*A02/골프/A02/ ", "A02=골프"},
        {"a removed new row sends nothing",
         {"F4", "code A07", "name 스포츠", "F9", "F2"}, {}, "",
         "A01/객실/A01/ ,*A02/골프/A02/ ", "A01=객실,A02=골프"},
        {"a refused call rolls the whole save back and keeps every mark",
         {"F4", "code A05", "name 연회", "row 0", "name FAIL", "F2"}, {kFailed},
         "U|A01|FAIL|A01|F0001", "*A01/FAIL/A01/ ,A02/골프/A02/ ,A05/연회/A05/I", "A01=객실,A02=골프"},
        {"a key the database refuses is not saved and stays new",
         {"F4", "code A02", "name 다른골프", "F2"}, {kFailed},
         "|A01|객실|A01|F0001;|A02|골프|A02|F0001;I|A02|다른골프||F0001",
         "A01/객실/A01/ ,A02/골프/A02/ ,*A02/다른골프/A02/I", "A01=객실,A02=골프"},
        {"cancel asks before the edit typed into the field goes; yes empties grid, fields and log",
         {"name 객실료", "yes", "F8", "F2"}, {kCancel}, "", "", "A01=객실,A02=골프"},
        {"cancel answered no keeps the mode and every edit, and the save sends them",
         {"F4", "code A05", "name 연회", "row 0", "name 객실료", "no", "F8", "F2"}, {kCancel, kSaved},
         "U|A01|객실료|A01|F0001;|A01|객실료|A01|F0001;|A02|골프|A02|F0001;I|A05|연회||F0001",
         "*A01/객실료/A01/ ,A02/골프/A02/ ,A05/연회/A05/ ", "A01=객실료,A02=골프,A05=연회"},
        {"cancel after a removal asks too", {"F9", "no", "F8"}, {kCancel}, "",
         "*A02/골프/A02/ ", "A01=객실,A02=골프"},
        {"cancel without edits asks nothing", {"row 1", "F8"}, {}, "", "", "A01=객실,A02=골프"},
    };
    // Two cases compared: leaving a new row that repeats A01 with the same name raises kKey and
    // keeps it current, while the same code with another name may be left without a box.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Re-seeds only F0001, because earlier cases commit their saves. F0002 is left alone and
        // checked once after the loop.
        db().execute(QStringLiteral("DELETE FROM ROWEDIT_T WHERE HEAD = 'F0001'"));
        db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', 'A01', '객실')"));
        db().execute(QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', 'A02', '골프')"));
        TfrmFXI997 *s = shown();
        search(s, kHead);
        // This ASSERT ends the whole test, including every remaining case, because the scripts
        // click rows 0 and 1 and need both loaded.
        ASSERT_EQ(s->RealGrid1->rowCount(), 2);
        EXPECT_EQ(s->edt_Detai->text(), QStringLiteral("A01"));
        // The capitals label shows the code upper-cased. In the changed-code case, "a03" is stored
        // as typed while the grid's third cell reads A03.
        EXPECT_EQ(s->lbl_Upper->text(), QStringLiteral("A01"));
        // Clearing after the search keeps its boxes and calls out of what each script is compared
        // against.
        prompts.clear();
        g_rowCalls.clear();
        for (const QString &step : c.steps)
            run(s, step);
        // Every box is listed in the order it was raised, so {kKey, kKey} in the case without a
        // name means F4 and F2 were each refused separately.
        EXPECT_EQ(prompts.texts(), c.boxes);
        EXPECT_EQ(calls(), QString::fromUtf8(c.calls));
        EXPECT_EQ(gridText(s), QString::fromUtf8(c.grid));
        // Read after the script, so a save refused halfway must have left the original two rows
        // committed.
        EXPECT_EQ(sample::storedCodes(db(), kHead), QString::fromUtf8(c.stored));
        // The panel shows the current row.
        const int cur = s->RealGrid1->currentRow();
        // The panel must mirror the current row; after a cancel answered yes no row is current
        // (-1), and both fields must then be empty.
        EXPECT_EQ(s->edt_Detai->text(), cur < 0 ? QString() : s->RealGrid1->cell(cur, 0));
        EXPECT_EQ(s->edt_Detail_Name->text(), cur < 0 ? QString() : s->RealGrid1->cell(cur, 1));
        // The screen goes at the end of each case, and the next shown() builds a fresh one.
        delete screen;
    }
    // The other class was never touched.
    EXPECT_EQ(sample::storedCodes(db(), QStringLiteral("F0002")), QStringLiteral("A01=식음"));
}

// Closing the screen with the cursor in an entry field: the grid goes before
// the field, whose losing the focus must then write nowhere.
TEST_P(RowEditorTest, ClosingTheScreenWithTheCursorInAFieldWritesNowhere) {
    TfrmFXI997 *s = shown();
    search(s, QStringLiteral("F0001"));
    clickRow(s, 1);
    s->edt_Detail_Name->setFocus();
    QTest::keyClicks(s->edt_Detail_Name, QStringLiteral("x"));
    ASSERT_EQ(QApplication::focusWidget(), s->edt_Detail_Name);
    // The grid goes while the name field still has the focus and the typed "x". clearFocus then
    // runs the field's leave handling with no grid left to write into, and the test requires that
    // to neither crash nor store anything.
    delete s->RealGrid1;   // as the screen's teardown does, before the fields
    s->edt_Detail_Name->clearFocus();
    delete screen;
    // The QPointer reads null only when the screen object was destroyed.
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(sample::storedCodes(db(), QStringLiteral("F0001")), QStringLiteral("A01=객실,A02=골프"));
}

TEST_P(RowEditorTest, AFailedSaveIsSentAgainWholeOnceCorrected) {
    TfrmFXI997 *s = shown();
    search(s, kHead);
    // Adds A05, removes A02, then renames A01 to FAIL, which the procedure refuses, so the whole
    // F2 is rolled back.
    for (const char *step : {"F4", "code A05", "name 연회", "row 1", "F9", "row 0", "name FAIL", "F2"})
        run(s, QString::fromUtf8(step));
    EXPECT_EQ(prompts.texts(), QStringList{kFailed});
    EXPECT_EQ(sample::storedCodes(db(), kHead), QStringLiteral("A01=객실,A02=골프"));
    ASSERT_EQ(s->m_rows->log().size(), 2);   // the removal and the change stay logged
    EXPECT_TRUE(s->hasUnsavedChanges());

    prompts.clear();
    g_rowCalls.clear();
    // Renaming again replaces the logged change rather than adding a second one. The resent calls
    // show one U for A01 with the new name, after the D that was logged before it.
    run(s, QStringLiteral("name 객실2"));
    run(s, QStringLiteral("F2"));
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(calls(), QStringLiteral("D|A02|골프|A02|F0001;U|A01|객실2|A01|F0001;|A01|객실2|A01|F0001;"
                                      "I|A05|연회||F0001"));
    EXPECT_EQ(sample::storedCodes(db(), kHead), QStringLiteral("A01=객실2,A05=연회"));
    EXPECT_FALSE(s->hasUnsavedChanges());
    // A save that went through empties the log and leaves nothing unsaved.
    EXPECT_TRUE(s->m_rows->log().isEmpty());
    // Who wrote it.
    db::Query q(db(), QStringLiteral("SELECT U_EMP_NO, U_IP FROM ROWEDIT_T WHERE HEAD = 'F0001' AND DETAIL = 'A05'"));
    q.open();
    EXPECT_EQ(q.str(QStringLiteral("U_EMP_NO")) + q.str(QStringLiteral("U_IP")), QStringLiteral("E004210.1.2.3"));

    // Saved is saved: a second F2 sends nothing.
    prompts.clear();
    g_rowCalls.clear();
    // With nothing pending, F2 sends no call and raises no box, not even kSaved.
    run(s, QStringLiteral("F2"));
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(g_rowCalls.empty());
}

TEST_P(RowEditorTest, TheCurrentRowScopeSendsOnlyTheCurrentRowUnderTheAllocationLock) {
    bool locked = false;
    // Runs inside each procedure call. locked is overwritten on every call, so it ends up
    // describing the last one. On Postgres it also requires an advisory lock held by this session;
    // on the other engine only an open transaction is checked.
    sample::g_rowProcHook = [&](db::Connection &c) {
        locked = c.inTransaction();
        if (engine() == test_support::Engine::Postgres) {
            db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM pg_locks WHERE locktype = 'advisory' "
                                          "AND pid = pg_backend_pid()"));
            q.open();
            locked = locked && q.int64(QStringLiteral("N")) > 0;
        }
    };
    // With the CurrentRow scope, the expected calls hold the logged rename of A02 and the current
    // new row A05 only; A01 gets no blank-state call.
    TfrmFXI997 *s = shown({.scope = app::RowEditor::SaveScope::CurrentRow, .allocationKey = QStringLiteral("ROWEDIT_T")});
    search(s, kHead);
    for (const char *step : {"row 1", "name 골프장", "F4", "code A05", "name 연회", "F2"})
        run(s, QString::fromUtf8(step));
    // The hook captures locked by reference, so it is cleared before the test's locals go out of
    // scope.
    sample::g_rowProcHook = nullptr;
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(calls(), QStringLiteral("U|A02|골프장|A02|F0001;I|A05|연회||F0001"));
    EXPECT_TRUE(locked);
    EXPECT_EQ(gridText(s), QStringLiteral("A01/객실/A01/ ,A02/골프장/A02/ ,*A05/연회/A05/ "));
    EXPECT_EQ(sample::storedCodes(db(), kHead), QStringLiteral("A01=객실,A02=골프장,A05=연회"));
}

PILO_DB_TEST_SUITE(RowEditorTest);

// ---- an edit panel declared as a record form (no database) -------------------

TEST(RowEditorRecordPanel, TheRecordsFieldsFollowTheRowsByColumnNameAndWriteBackOnLeaving) {
    PromptRecorder prompts{PromptRecorder::Unscripted::Fail};
    PromptRecorder::Scope promptScope(prompts);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new platform::Grid(&window);
    auto *code = new platform::TwEdit(&window);
    auto *name = new platform::TwEdit(&window);
    auto *upper = new platform::TwLabel(&window);
    auto *elsewhere = new platform::TwEdit(&window);
    for (QWidget *w : std::initializer_list<QWidget *>{grid, code, name, upper, elsewhere})
        layout->addWidget(w);
    namespace cols = platform::cols;
    // Field columns are written in mixed case ("detail") while the grid column is "DETAIL". The
    // code field still follows row a01, and rowValues answers "detail_name", so names are matched
    // regardless of case.
    app::RecordForm form({.fields = {
        app::Text(code, QStringLiteral("detail"), 3, QStringLiteral("코드를 입력하지 않았습니다.")),
        app::Text(name, QStringLiteral("DETAIL_NAME"), 10),
        app::Shown(upper, QStringLiteral("UPPER_CODE")),
    }});
    app::RowEditor rows(&window, {.grid = grid,
                                  .columns = {cols::Text(QStringLiteral("DETAIL"), QStringLiteral("코드"), 60),
                                              cols::Text(QStringLiteral("DETAIL_NAME"), QStringLiteral("코드명"), 120),
                                              cols::Text(QStringLiteral("UPPER_CODE"), QStringLiteral("대문자"), 60)},
                                  .keys = {QStringLiteral("코드")},
                                  .record = &form});
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
    // The field's byte limit comes from the record's length 3.
    EXPECT_EQ(code->maxBytes(), 3);   // the record's length, for typing

    // After loading two rows, the first row is current and shown, and neither the form nor the
    // rows count as changed.
    rows.addLoadedRow({QStringLiteral("a01"), QStringLiteral("객실"), QStringLiteral("A01")});
    rows.addLoadedRow({QStringLiteral("a02"), QStringLiteral("골프"), QStringLiteral("A02")});
    EXPECT_EQ(code->text(), QStringLiteral("a01"));
    EXPECT_EQ(upper->text(), QStringLiteral("A01"));
    grid->setCurrentRow(1);
    EXPECT_EQ(name->text(), QStringLiteral("골프"));
    EXPECT_EQ(upper->text(), QStringLiteral("A02"));
    EXPECT_FALSE(form.isNew());
    EXPECT_FALSE(form.hasChanges());

    // Typed and left: the cell takes what the field shows, the label goes along.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("golf"));
    // The label is set directly; the Shown field is written back together with the typed field
    // when the focus leaves.
    upper->setText(QStringLiteral("GOLF"));
    // While the focus stays in the field, the cell keeps the loaded name.
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("골프"));
    elsewhere->setFocus();
    EXPECT_EQ(rows.rowCells(1), (QStringList{QStringLiteral("a02"), QStringLiteral("golf"), QStringLiteral("GOLF")}));
    EXPECT_TRUE(rows.hasChanges());
    EXPECT_EQ(rows.rowValues(1)[QStringLiteral("detail_name")], QStringLiteral("golf"));

    // A new row is a new record with empty fields; its checks read its cells.
    EXPECT_EQ(rows.add(), app::RowEditor::AddResult::Added);
    EXPECT_TRUE(form.isNew());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(upper->text().isEmpty());
    // refusal reads the values it is given, not the widgets. Row 2 has a name but no code, so it
    // returns the code's message with the code field as focus, while row 0 passes. Neither raises
    // a box.
    grid->setCell(2, 1, QStringLiteral("새 코드"));
    const std::optional<app::RecordRefusal> refusal = form.refusal(rows.rowValues(2));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, QStringLiteral("코드를 입력하지 않았습니다."));
    EXPECT_EQ(refusal->focus, code);
    EXPECT_FALSE(form.refusal(rows.rowValues(0)).has_value());
    EXPECT_TRUE(prompts.texts().isEmpty());

    // A record column the grid lacks is a declaration error.
    app::RecordForm stray({.fields = {app::Text(elsewhere, QStringLiteral("NO_SUCH_COLUMN"), 3)}});
    EXPECT_THROW(app::RowEditor(&window, {.grid = new platform::Grid(&window),
                                          .columns = {cols::Text(QStringLiteral("DETAIL"), QStringLiteral("코드"), 60)},
                                          .record = &stray}),
                 std::logic_error);
}

} // namespace row_editor_test
