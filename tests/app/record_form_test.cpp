// The record form of the input bases, driven through a sample input screen as
// a user would: search, type, F2; what the boxes said, where the focus went,
// what the procedure received and what reached the database. Then the close
// of an edited screen in the main frame: F12, its Close button and the main
// window's close ask first, and No keeps the screen and its input.
#include "app/f0main_main_form.h"
#include "app/program_registry.h"
#include "app/record_form.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/app/sample_record_screen.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QDate>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using sample::g_recordCalls;
using sample::storedRecord;
using sample::TfrmFXI998;
using test_support::PromptRecorder;

namespace record_form_test {

// The box text a successful save shows; tests compare the recorded prompts against it to tell a
// save that went through from one the checks refused.
const QString kSaved = QStringLiteral("자료를 저장했습니다.");

// Each parameterized run starts from a RECORD_T holding only M001, a login employee and IP that
// the save hands on as AU_EMP_NO and AU_IP, and a prompt recorder set to fail on questions the
// test did not script.
class RecordFormTest : public test_support::DbTest {
protected:
    void SetUp() override {
        test_support::DbTest::SetUp();
        // A run the base fixture skipped gets no table, no installed database and no prompt scope.
        if (IsSkipped())
            return;
        sample::prepareRecordTable(db());
        // The stored form of this row, "한빛상사|첫 행사|500000|20250301|20|Y", is what later tests
        // expect back whenever a save is refused, rolled back or never reached.
        db().execute(QStringLiteral("INSERT INTO RECORD_T VALUES ('M001', '한빛상사', '첫 행사', 500000, "
                                    "'20250301', '20', 'Y')"));
        // The app code reads the database and the login values through these globals, so they are
        // set before any screen is made.
        app::InstallDb(&db());
        app::Running().LoginEmpNo = QStringLiteral("E0042");
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
        scope = std::make_unique<PromptRecorder::Scope>(prompts);
    }
    void TearDown() override {
        // The frame goes first because the screens opened in its tabs go with it; the standalone
        // screen follows, and a QPointer reads null once its widget is gone, so the delete does
        // nothing then.
        m_frame.reset();
        delete screen;
        // Objects closed with deleteLater are destroyed here, while the database and the prompt
        // scope are still installed, before those are torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.reset();
        app::InstallDb(nullptr);
        qunsetenv("PILO_RUNTIME_DIR");
        test_support::DbTest::TearDown();
    }

    // The sample screen on its own, shown and active.
    TfrmFXI998 *shown() {
        // A top-level screen with no parent, held in the QPointer that TearDown and the case loop
        // delete; waiting until it is active matters because QApplication::focusWidget, which the
        // tests compare, reports focus only in the active window.
        screen = new TfrmFXI998;
        screen->show();
        screen->activateWindow();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        return screen;
    }
    // Types the member number and searches with F3.
    static void search(TfrmFXI998 *s, const QString &memberNo) {
        // Selecting all first makes the typed number replace whatever the field held. A number
        // found in RECORD_T loads that record, and an unknown one such as M777 opens a new record,
        // both leaving search mode.
        s->edtMemberNo->setFocus();
        s->edtMemberNo->selectAll();
        QTest::keyClicks(s->edtMemberNo, memberNo);
        QTest::keyClick(s->edtMemberNo, Qt::Key_F3);
    }
    // Empties the field and types the text: Latin letters and digits key by
    // key, Korean as the input method commits it.
    static void retype(QWidget *field, const QString &text) {
        // The old text is removed by a Delete key on a selection, not by setText, so the field
        // changes through the same path as typing; a widget that is neither a memo nor a line edit
        // gets no selection first.
        field->setFocus();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
            memo->selectAll();
        else if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
        // With empty text only this Delete is sent, which is how the "required name empty" case
        // clears the name.
        QTest::keyClick(field, Qt::Key_Delete);
        test_support::typeAsUser(field, text);
    }

    // The module's main frame over this test's database, the sample screen
    // registered under the first program ID of the table.
    app::TfrmF0Main &frame() {
        if (!m_frame) {
            // PILO_RUNTIME_DIR points under this test's temporary directory and is unset again in
            // TearDown; the frame is built once and reused for the rest of the test.
            qputenv("PILO_RUNTIME_DIR", QFile::encodeName(m_home.filePath(QStringLiteral("run"))));
            // The factory builds the screen with the parent the frame passes in, so the screen
            // belongs to its tab.
            m_registry.registerProgram(programId(), [](QWidget *p) { return new TfrmFXI998(p); });
            app::FrameEnvironment env;
            env.projectId = QStringLiteral("PILO_F");
            env.settingsFolder = m_home.path() + QLatin1Char('/');
            env.ownSettingsFile = env.settingsFolder + QStringLiteral("pilo_f.ini");
            env.empNo = QStringLiteral("E0042");
            m_frame = std::make_unique<app::TfrmF0Main>(m_registry, env);
            // Only this one program is granted here; a test that opens a second program grants it
            // as well before opening it (see TheMainWindowStopsAtTheFirstScreenTheUserKeeps).
            m_frame->setGrantedPrograms({programId()});
            m_frame->show();
            m_frame->activateWindow();
            QApplication::setActiveWindow(m_frame.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_frame.get(), 2000));
        }
        return *m_frame;
    }
    static QString programId() { return app::ProgramTable()[0].id; }
    // Opens the sample screen in a tab and searches M001.
    TfrmFXI998 *openInFrame() {
        // The close question names "견본 단체 등록" even for a screen opened under the caption "둘째 화면",
        // so its wording does not come from the caption passed here.
        EXPECT_TRUE(frame().OpenProgram(QStringLiteral("견본 단체 등록(&S)"), programId()));
        // The tab just opened is the last one, at index programCount() - 1.
        auto *s = qobject_cast<TfrmFXI998 *>(frame().programScreen(frame().programCount() - 1));
        EXPECT_NE(s, nullptr);
        if (s)
            search(s, QStringLiteral("M001"));
        return s;
    }

    // The recorder is declared before the scope that installs it, and TearDown resets the scope
    // explicitly before the database is uninstalled.
    PromptRecorder prompts{PromptRecorder::Unscripted::Fail};
    std::unique_ptr<PromptRecorder::Scope> scope;
    QPointer<TfrmFXI998> screen;
    QTemporaryDir m_home;
    app::ProgramRegistry m_registry;
    std::unique_ptr<app::TfrmF0Main> m_frame;
};

TEST_P(RecordFormTest, LoadsChangesTwoFieldsAndSavesExactlyTheChangedRecord) {
    TfrmFXI998 *s = shown();
    search(s, QStringLiteral("M001"));
    // ASSERT rather than EXPECT: had the search failed, the field checks below would read an empty
    // screen.
    ASSERT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->edtMemberName->text(), QStringLiteral("한빛상사"));
    EXPECT_EQ(s->memRemarks->toPlainText(), QStringLiteral("첫 행사"));
    EXPECT_EQ(s->nedDeposit->value(), 500000);
    EXPECT_EQ(s->medStart->value(), QStringLiteral("20250301"));
    EXPECT_EQ(s->cboKind->code(), QStringLiteral("20"));
    EXPECT_TRUE(s->chkUse->isChecked());
    EXPECT_FALSE(s->record().isNew());
    EXPECT_FALSE(s->hasUnsavedChanges());

    retype(s->edtMemberName, QStringLiteral("한빛여행"));
    retype(s->nedDeposit, QStringLiteral("750000"));
    // Both columns differ from what was loaded; the list holds column names, not widgets.
    EXPECT_EQ(s->record().changedColumns(), (QStringList{QStringLiteral("MEMBER_NAME"), QStringLiteral("DEPOSIT_AMT")}));
    EXPECT_TRUE(s->hasUnsavedChanges());
    // Typed back, a field no longer counts as changed.
    retype(s->nedDeposit, QStringLiteral("500000"));
    EXPECT_EQ(s->record().changedColumns(), QStringList{QStringLiteral("MEMBER_NAME")});
    retype(s->nedDeposit, QStringLiteral("750000"));

    prompts.clear();
    // F2 goes to whatever holds the focus, here the deposit field left by retype, so the save key
    // works from inside a field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    ASSERT_EQ(g_recordCalls.size(), 1u);
    // Every column is passed with an A prefix, changed or not; AEDITSTATUS "1" marks an update of
    // a loaded record, where an insert gets "2", and AU_EMP_NO and AU_IP come from the values set
    // in SetUp.
    const QHash<QString, QString> expected{
        {QStringLiteral("AMEMBER_NO"), QStringLiteral("M001")},   {QStringLiteral("AMEMBER_NAME"), QStringLiteral("한빛여행")},
        {QStringLiteral("AREMARKS"), QStringLiteral("첫 행사")},    {QStringLiteral("ADEPOSIT_AMT"), QStringLiteral("750000")},
        {QStringLiteral("ASTART_DATE"), QStringLiteral("20250301")}, {QStringLiteral("AKIND_CODE"), QStringLiteral("20")},
        {QStringLiteral("AUSE_YN"), QStringLiteral("Y")},          {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")},
        {QStringLiteral("AU_EMP_NO"), QStringLiteral("E0042")},    {QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3")},
    };
    EXPECT_EQ(g_recordCalls[0], expected);
    // storedRecord joins name, remarks, deposit, start date, kind and use with "|", without the
    // member number, so an empty part stands for NULL or an empty value.
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("한빛여행|첫 행사|750000|20250301|20|Y"));
    // What was saved counts as loaded: nothing is left to save.
    EXPECT_FALSE(s->hasUnsavedChanges());
    // A save leaves the screen on the record it saved rather than returning to search mode.
    EXPECT_FALSE(s->isSearchMode());
}

TEST_P(RecordFormTest, ANewRecordIsSavedAsAnInsertWithEmptyFieldsAsNull) {
    TfrmFXI998 *s = shown();
    search(s, QStringLiteral("M777"));
    ASSERT_FALSE(s->isSearchMode());
    // M777 is not in the table, so the search opens an empty new record; nothing counts as unsaved
    // until a field is typed.
    EXPECT_TRUE(s->record().isNew());
    EXPECT_TRUE(s->edtMemberName->text().isEmpty());
    EXPECT_FALSE(s->hasUnsavedChanges());
    retype(s->edtMemberName, QStringLiteral("새 단체"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    ASSERT_EQ(g_recordCalls.size(), 1u);
    // An insert is marked with "2"; the member number comes from the search box, not from a typed
    // field.
    EXPECT_EQ(g_recordCalls[0].value(QStringLiteral("AEDITSTATUS")), QStringLiteral("2"));
    EXPECT_EQ(g_recordCalls[0].value(QStringLiteral("AMEMBER_NO")), QStringLiteral("M777"));
    // The untouched fields: no remarks, no date and no kind (NULL), no amount typed, not in use.
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M777")), QStringLiteral("새 단체||0|||N"));
    // Once inserted, the record counts as loaded, so a later save on this screen would go as an
    // update.
    EXPECT_FALSE(s->record().isNew());
}

TEST_P(RecordFormTest, RefusedChecksFocusTheFieldAndWriteNothing) {
    const QString eleven = QStringLiteral("가나다라마바사아자차카");   // 22 code page 949 bytes
    const QString ten = eleven.left(10);                              // 20 bytes: fits
    ASSERT_EQ(platform::cp949::byteLength(eleven), 22);
    // An empty message marks a case the save must accept with one procedure call; any other
    // message is the one box the refusal must show.
    struct Case {
        const char *what;
        std::function<QWidget *(TfrmFXI998 *)> field;
        QString typed;
        QString message;   // empty: accepted
    };
    const Case cases[] = {
        {"required name empty", [](TfrmFXI998 *s) -> QWidget * { return s->edtMemberName; }, QString(),
         QStringLiteral("단체명을 입력해 주세요.")},
        {"required name blanks only", [](TfrmFXI998 *s) -> QWidget * { return s->edtMemberName; }, QStringLiteral("   "),
         QStringLiteral("단체명을 입력해 주세요.")},
        {"Korean remarks of 22 bytes", [](TfrmFXI998 *s) -> QWidget * { return s->memRemarks; }, eleven,
         QStringLiteral("비고: ") + app::TooLongMessage(20)},
        {"Korean remarks of 20 bytes", [](TfrmFXI998 *s) -> QWidget * { return s->memRemarks; }, ten, QString()},
    };
    // The limit is given in bytes and the message tells it both ways: 20 bytes are 10 Korean
    // letters at 2 bytes each, or 20 Latin letters.
    EXPECT_EQ(app::TooLongMessage(20),
              QStringLiteral("입력할 수 있는 길이를 넘었습니다.\r\n한글 10자, 영문 20자까지 입력할 수 있습니다."));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a fresh screen; on the first pass the QPointer is null and the
        // delete does nothing. The recorded procedure calls are global and would carry over
        // between cases without the clear below.
        delete screen;
        g_recordCalls.clear();
        prompts.clear();
        TfrmFXI998 *s = shown();
        search(s, QStringLiteral("M001"));
        QWidget *field = c.field(s);
        // The memo takes all 22 bytes while typed, unlike the name field, so only the save's check
        // can refuse them.
        retype(field, c.typed);
        // The focus is moved off the field, so a refusal has to put it back on the field for the
        // focus check below to pass.
        s->bbtCancel->setFocus();   // the focus elsewhere when Save is clicked
        QTest::mouseClick(s->bbtSave, Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_EQ(prompts.texts(), QStringList{kSaved});
            EXPECT_EQ(g_recordCalls.size(), 1u);
            continue;
        }
        // A refusal shows exactly one box, focuses the field, calls no procedure and leaves the
        // row as loaded, while the typed text and the unsaved state stay.
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_TRUE(g_recordCalls.empty());
        EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("한빛상사|첫 행사|500000|20250301|20|Y"));
        // What was typed stays.
        const QString shownText = qobject_cast<QPlainTextEdit *>(field)
                                      ? static_cast<QPlainTextEdit *>(field)->toPlainText()
                                      : static_cast<QLineEdit *>(field)->text();
        EXPECT_EQ(shownText, c.typed);
        EXPECT_TRUE(s->hasUnsavedChanges());
    }
}

TEST_P(RecordFormTest, TheTextFieldTakesNoMoreBytesThanItsColumnWhileTyped) {
    TfrmFXI998 *s = shown();
    search(s, QStringLiteral("M001"));
    // 20 bytes is the name column's limit, the same as the memo's in the case above, but this
    // field enforces it while typing.
    EXPECT_EQ(s->edtMemberName->maxBytes(), 20);
    QApplication::clipboard()->setText(QStringLiteral("가나다라마바사아자차카"));
    s->edtMemberName->setFocus();
    s->edtMemberName->selectAll();
    // The pasted 22 bytes would replace the selection; the whole paste is refused rather than cut
    // to 20 bytes, so the loaded name stays and nothing counts as changed.
    QTest::keyClick(s->edtMemberName, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s->edtMemberName->text(), QStringLiteral("한빛상사"));
    EXPECT_FALSE(s->hasUnsavedChanges());
}

// A value a field cannot hold is refused naming the field and its reason:
// a line break pasted into a one-line field and a decimal point typed into
// a number at once, a NUL pasted into a memo by the save, which writes
// nothing and focuses the field.
TEST_P(RecordFormTest, AHostileValueIsRefusedNamingItsFieldAndWritesNothing) {
    TfrmFXI998 *s = shown();
    search(s, QStringLiteral("M001"));
    prompts.clear();
    s->edtMemberName->setFocus();
    // The cursor goes to the end without a selection, so the paste would append to the name; the
    // refusal leaves the name exactly as loaded.
    s->edtMemberName->end(false);
    QApplication::clipboard()->setText(QStringLiteral("\r\n여행"));
    QTest::keyClick(s->edtMemberName, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s->edtMemberName->text(), QStringLiteral("한빛상사"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("단체명에는 줄바꿈, 탭, NUL 같은 제어 문자를 입력할 수 없습니다.")});

    prompts.clear();
    s->nedDeposit->setFocus();
    s->nedDeposit->selectAll();
    // The digits before the point are kept: the test expects the value 1 and a single box for the
    // whole "1.5".
    QTest::keyClicks(s->nedDeposit, QStringLiteral("1.5"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("계약금에는 소수점 없이 정수만 입력할 수 있습니다.")});
    EXPECT_EQ(s->nedDeposit->value(), 1);

    prompts.clear();
    s->memRemarks->setFocus();
    s->memRemarks->selectAll();
    // The memo accepts a NUL while typed; only the save refuses it, with a message of its own
    // rather than the one-line field's.
    QApplication::clipboard()->setText(QStringLiteral("첫") + QChar(0) + QStringLiteral("행사"));
    QTest::keyClick(s->memRemarks, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(s->memRemarks->toPlainText().contains(QChar(0))) << "the memo holds what was pasted";
    s->bbtCancel->setFocus();
    QTest::mouseClick(s->bbtSave, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("비고에는 NUL이나 제어 문자를 입력할 수 없습니다.")});
    EXPECT_EQ(QApplication::focusWidget(), s->memRemarks);
    EXPECT_TRUE(g_recordCalls.empty());
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("한빛상사|첫 행사|500000|20250301|20|Y"));

    // Put right, the rest is stored as typed.
    prompts.clear();
    retype(s->memRemarks, QStringLiteral("고침"));
    QTest::mouseClick(s->bbtSave, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    // The deposit of 1 typed earlier is stored along with the corrected remarks, and the name is
    // the loaded one because its paste was refused.
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("한빛상사|고침|1|20250301|20|Y"));
}

TEST_P(RecordFormTest, AFailedSaveRollsBackAndKeepsTheInput) {
    TfrmFXI998 *s = shown();
    search(s, QStringLiteral("M001"));
    retype(s->edtMemberName, QStringLiteral("바뀐 이름"));
    // "FAIL" is a value the sample procedure recognises; the name is changed too, so the rollback
    // must undo more than the remarks.
    retype(s->memRemarks, QStringLiteral("FAIL"));   // the procedure writes, then refuses
    QTest::mouseClick(s->bbtSave, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("비고가 잘못되었습니다.")});
    // The procedure was reached once, yet the row reads as loaded and no transaction is left open,
    // so its write was rolled back.
    EXPECT_EQ(g_recordCalls.size(), 1u);
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("한빛상사|첫 행사|500000|20250301|20|Y"));
    EXPECT_EQ(s->edtMemberName->text(), QStringLiteral("바뀐 이름"));
    EXPECT_EQ(s->memRemarks->toPlainText(), QStringLiteral("FAIL"));
    EXPECT_TRUE(s->hasUnsavedChanges());
    EXPECT_FALSE(db().inTransaction());

    // Put right, the same input saves as an update of the loaded record.
    prompts.clear();
    retype(s->memRemarks, QStringLiteral("고침"));
    QTest::mouseClick(s->bbtSave, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    ASSERT_EQ(g_recordCalls.size(), 2u);
    // The failed attempt left the record as loaded, so the retry still goes as an update, and both
    // edits reach the table.
    EXPECT_EQ(g_recordCalls[1].value(QStringLiteral("AEDITSTATUS")), QStringLiteral("1"));
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("바뀐 이름|고침|500000|20250301|20|Y"));
}

// ---- a code with its name label, choices stored by position --------------

// A bare host of fields over RECORD_T, its form built by the test; the
// runner stands for the screen's error boundary and keeps what it caught.
struct FieldHost {
    // The widgets are made without a parent; the layout in the constructor reparents them to
    // window, whose destruction deletes them.
    QWidget window;
    platform::TwEdit *edtKind = new platform::TwEdit;
    QLabel *lblKind = new QLabel;
    QComboBox *cmbPos = new QComboBox;        // KIND_CODE by position
    QComboBox *cmbPosFirst = new QComboBox;   // REMARKS by position, the first entry when unknown
    platform::TwCombo *cboUse = new platform::TwCombo;   // USE_YN by code, the first entry when unknown
    int runs = 0;
    QStringList caught;
    // The runner counts each handler it runs and keeps an exception's text instead of letting it
    // leave the event handler; it captures this, so it works on this host object only.
    app::HandlerRunner runner = [this](const std::function<void()> &f) {
        ++runs;
        try {
            f();
        } catch (const std::exception &e) {
            caught << QString::fromUtf8(e.what());
        }
    };
    FieldHost() {
        auto *l = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{edtKind, lblKind, cmbPos, cmbPosFirst, cboUse})
            l->addWidget(w);
        // Both position lists get the same three entries, so positions 0 to 2 can be shown and a
        // stored 7 lies beyond the list.
        for (QComboBox *c : {cmbPos, cmbPosFirst})
            c->addItems({QStringLiteral("일반"), QStringLiteral("여행사"), QStringLiteral("단체")});
        // "N" is added first, so it is the first entry that orFirstEntry falls back to.
        cboUse->addCode(QStringLiteral("N"), QStringLiteral("미사용"));
        cboUse->addCode(QStringLiteral("Y"), QStringLiteral("사용"));
        window.show();
    }
    // The code field takes at most 2 bytes, and its name label is filled by nameSql with the typed
    // code bound as :param.
    app::RecordDeclaration codeDeclaration(const QString &nameSql) const {
        return {.load = QStringLiteral("SELECT KIND_CODE FROM RECORD_T WHERE MEMBER_NO = :aMemberNo"),
                .save = QStringLiteral("PR_RECORD_T_01"),
                .fields = {app::CodeName(edtKind, lblKind, QStringLiteral("KIND_CODE"), 2, nameSql)}};
    }
    // KIND_CODE has no fallback and shows nothing for a value it cannot place; REMARKS and USE_YN
    // fall back to their first entry.
    app::RecordDeclaration choiceDeclaration() const {
        return {.load = QStringLiteral("SELECT KIND_CODE, REMARKS, USE_YN FROM RECORD_T WHERE MEMBER_NO = :aMemberNo"),
                .save = QStringLiteral("PR_RECORD_T_01"),
                .fields = {app::Position(cmbPos, QStringLiteral("KIND_CODE")),
                           app::Position(cmbPosFirst, QStringLiteral("REMARKS")).orFirstEntry(),
                           app::Choice(cboUse, QStringLiteral("USE_YN")).orFirstEntry()}};
    }
};

// The look-up must return its column as "name"; :param takes the code as typed.
const QString kKindName = QStringLiteral("SELECT KIND_NAME AS name FROM KIND_T WHERE KIND_CODE = :param");

TEST_P(RecordFormTest, ACodesNameLabelFollowsTheCodeAndTheCodeIsWhatIsSaved) {
    db().execute(QStringLiteral("CREATE TABLE KIND_T (KIND_CODE VARCHAR(2) PRIMARY KEY, KIND_NAME VARCHAR(20))"));
    db().execute(QStringLiteral("INSERT INTO KIND_T VALUES ('10', '일반')"));
    db().execute(QStringLiteral("INSERT INTO KIND_T VALUES ('20', '여행사')"));
    FieldHost host;
    // load binds aMemberNo from the map and fills the code and, through the look-up, its label.
    app::RecordForm form(host.codeDeclaration(kKindName), host.runner);
    ASSERT_TRUE(form.load({{QStringLiteral("aMemberNo"), QStringLiteral("M001")}}));
    EXPECT_EQ(host.edtKind->text(), QStringLiteral("20"));
    EXPECT_EQ(host.lblKind->text(), QStringLiteral("여행사"));
    EXPECT_FALSE(form.hasChanges());
    // The byte limit of a code field holds while typed.
    EXPECT_EQ(host.edtKind->maxBytes(), 2);

    const struct {
        const char *typed;
        const char *name;
    } typing[] = {{"10", "일반"}, {"99", ""}, {"2", ""}, {"20", "여행사"}, {"10", "일반"}};
    for (const auto &t : typing) {
        SCOPED_TRACE(t.typed);
        retype(host.edtKind, QString::fromLatin1(t.typed));
        EXPECT_EQ(host.lblKind->text(), QString::fromUtf8(t.name));
        EXPECT_EQ(form.value(QStringLiteral("KIND_CODE")), QString::fromLatin1(t.typed));
    }
    // Every look-up ran through the runner, and none of them threw.
    EXPECT_TRUE(host.caught.isEmpty());
    EXPECT_GT(host.runs, 0);
    // The code passed through several values; only the end result "10" against the loaded "20"
    // counts, and it counts once.
    EXPECT_EQ(form.changedColumns(), QStringList{QStringLiteral("KIND_CODE")});

    ASSERT_TRUE(form.save({{QStringLiteral("AMEMBER_NO"), QStringLiteral("M001")}}));
    ASSERT_EQ(g_recordCalls.size(), 1u);
    EXPECT_EQ(g_recordCalls[0].value(QStringLiteral("AKIND_CODE")), QStringLiteral("10"));
    // The sample procedure writes every column; the ones this form has no field for are NULL.
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("||||10|"));
    // Clearing the form also empties the name label that the look-up filled.
    form.clear();
    EXPECT_TRUE(host.lblKind->text().isEmpty());

    // A look-up that fails while the code is typed reaches the boundary; the
    // code typed stays.
    FieldHost broken;
    app::RecordForm brokenForm(broken.codeDeclaration(QStringLiteral("SELECT NAME AS name FROM NO_SUCH_T WHERE C = :param")),
                               broken.runner);
    // Typing into the broken form's field sends a look-up against a table that does not exist; the
    // runner keeps the error.
    retype(broken.edtKind, QStringLiteral("10"));
    EXPECT_FALSE(broken.caught.isEmpty());
    EXPECT_EQ(broken.edtKind->text(), QStringLiteral("10"));
    // Without a boundary to run the look-ups in, a name label is refused at once.
    EXPECT_THROW(app::RecordForm(broken.codeDeclaration(kKindName)), std::logic_error);
}

// Each case writes the three columns straight into the table, reloads the form and checks what
// each widget then shows and what the form reads back.
TEST_P(RecordFormTest, ChoicesStoredByPositionAndTheFirstEntryForAnUnknownValue) {
    FieldHost host;
    app::RecordForm form(host.choiceDeclaration(), host.runner);
    const struct {
        const char *kind, *remarks, *use;   // stored; nullptr: NULL
        int pos, posFirst;                  // the entries then chosen
        const char *useCode;
    } cases[] = {
        {"2", "1", "Y", 2, 1, "Y"},
        {"0", "0", "N", 0, 0, "N"},
        {"7", "7", "X", -1, 0, "N"},    // beyond the list, an unknown code
        {"-1", "x", "y", -1, 0, "N"},   // not an index, a code in another case
        {nullptr, nullptr, nullptr, -1, 0, "N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind ? c.kind : "NULL");
        db::Query q(db(), QStringLiteral("UPDATE RECORD_T SET KIND_CODE = :k, REMARKS = :r, USE_YN = :u WHERE MEMBER_NO = 'M001'"));
        // A null pointer becomes a null QVariant, which binds as SQL NULL rather than an empty
        // string.
        const auto text = [](const char *v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
        q.setParam(QStringLiteral("k"), text(c.kind));
        q.setParam(QStringLiteral("r"), text(c.remarks));
        q.setParam(QStringLiteral("u"), text(c.use));
        q.exec();
        ASSERT_TRUE(form.load({{QStringLiteral("aMemberNo"), QStringLiteral("M001")}}));
        EXPECT_EQ(host.cmbPos->currentIndex(), c.pos);
        EXPECT_EQ(host.cmbPosFirst->currentIndex(), c.posFirst);
        EXPECT_EQ(host.cboUse->code(), QString::fromLatin1(c.useCode));
        // A position field reads back its index as text, and nothing when no entry is chosen; for
        // example, a stored "2" reads back "2", while a stored "7" reads back empty.
        EXPECT_EQ(form.value(QStringLiteral("KIND_CODE")), c.pos < 0 ? QString() : QString::number(c.pos));
    }
    // A new record starts at the first entry where the field says so.
    form.clear();
    EXPECT_EQ(host.cmbPos->currentIndex(), -1);
    EXPECT_EQ(host.cmbPosFirst->currentIndex(), 0);
    EXPECT_EQ(host.cboUse->code(), QStringLiteral("N"));

    // Chosen by the keyboard, the position is what the procedure gets and the table keeps.
    ASSERT_TRUE(form.load({{QStringLiteral("aMemberNo"), QStringLiteral("M001")}}));
    // The last case left all three columns NULL, so the load showed no entry here; the index is
    // set without the keyboard, then two Down keys move it from 0 to 2.
    host.cmbPos->setCurrentIndex(0);
    host.cmbPos->setFocus();
    QTest::keyClick(host.cmbPos, Qt::Key_Down);
    QTest::keyClick(host.cmbPos, Qt::Key_Down);
    host.cboUse->setFocus();
    // One Down moves the use list from "N", its fallback entry, to "Y".
    QTest::keyClick(host.cboUse, Qt::Key_Down);
    // REMARKS is not listed although its fallback shows entry 0: a fallback does not count as a
    // change.
    EXPECT_EQ(form.changedColumns(), (QStringList{QStringLiteral("KIND_CODE"), QStringLiteral("USE_YN")}));
    ASSERT_TRUE(form.save({{QStringLiteral("AMEMBER_NO"), QStringLiteral("M001")}}));
    ASSERT_EQ(g_recordCalls.size(), 1u);
    EXPECT_EQ(g_recordCalls[0].value(QStringLiteral("AKIND_CODE")), QStringLiteral("2"));
    // The save still sends the position the REMARKS list shows, "0", so the NULL loaded for it is
    // replaced by "0" in the table.
    EXPECT_EQ(g_recordCalls[0].value(QStringLiteral("AREMARKS")), QStringLiteral("0"));
    EXPECT_EQ(g_recordCalls[0].value(QStringLiteral("AUSE_YN")), QStringLiteral("Y"));
    // Name, deposit and start date are NULL from the last case's update, and the form has no field
    // for them.
    EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("|0|||2|Y"));
    EXPECT_FALSE(form.hasChanges());
}

// ---- the close of an edited screen ------------------------------------------

TEST_P(RecordFormTest, ClosingAnEditedScreenAsksAndNoKeepsItOpen) {
    // Each path closes the same edited screen in a different way; the loop runs each one with a No
    // answer first, then with Yes.
    struct Path {
        const char *what;
        std::function<void(app::TfrmF0Main &, TfrmFXI998 *)> close;
    };
    const Path paths[] = {
        {"F12", [](app::TfrmF0Main &, TfrmFXI998 *s) { QTest::keyClick(s->edtMemberName, Qt::Key_F12); }},
        {"its Close button", [](app::TfrmF0Main &, TfrmFXI998 *s) { QTest::mouseClick(s->bbtClose, Qt::LeftButton); }},
        {"the main window's close", [](app::TfrmF0Main &f, TfrmFXI998 *) { f.close(); }},
    };
    // The question is built by the app from the screen's name, so the expected text follows any
    // change to its wording.
    const QString question = app::UnsavedInputQuestion(QStringLiteral("견본 단체 등록"));
    for (const Path &p : paths) {
        SCOPED_TRACE(p.what);
        prompts.clear();
        // Each pass opens a fresh tab, because the Yes at the end of the previous pass closed the
        // last one.
        QPointer<TfrmFXI998> s = openInFrame();
        ASSERT_TRUE(s);
        retype(s->edtMemberName, QStringLiteral("고치는 중"));
        prompts.answerNo();
        p.close(frame(), s);
        // Screens closed with deleteLater are destroyed only here, so the QPointer can show
        // whether the close went through.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(prompts.texts(), QStringList{question});
        // After No, the screen, its tab, the main window and the typed name all remain.
        ASSERT_TRUE(s);
        EXPECT_EQ(frame().programCount(), 1);
        EXPECT_TRUE(frame().isVisible());
        EXPECT_EQ(s->edtMemberName->text(), QStringLiteral("고치는 중"));

        // Closing with Yes discards the input: the screen is destroyed, no procedure is called and
        // M001 is as loaded.
        prompts.answerYes();
        p.close(frame(), s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(prompts.texts(), (QStringList{question, question}));
        EXPECT_TRUE(s.isNull());
        EXPECT_EQ(frame().programCount(), 0);
        EXPECT_TRUE(g_recordCalls.empty());
        EXPECT_EQ(storedRecord(db(), QStringLiteral("M001")), QStringLiteral("한빛상사|첫 행사|500000|20250301|20|Y"));
        // Only the main window's close path hides the frame; showing it again lets the next path
        // find a visible frame.
        if (!frame().isVisible())
            frame().show();
    }
}

TEST_P(RecordFormTest, ClosingWithoutUnsavedInputAsksNothing) {
    // Loaded and untouched; saved; back in search mode with edits thrown away by Cancel.
    const std::function<void(TfrmFXI998 *)> states[] = {
        [](TfrmFXI998 *) {},
        [](TfrmFXI998 *s) {
            retype(s->edtMemberName, QStringLiteral("저장한 이름"));
            // The save shows its own box, so the checks below look only for the close question
            // rather than for an empty prompt list.
            QTest::keyClick(s->edtMemberName, Qt::Key_F2);
        },
        [](TfrmFXI998 *s) {
            retype(s->edtMemberName, QStringLiteral("취소할 이름"));
            // F8 throws the edit away and returns the screen to search mode, so nothing remains to
            // save.
            QTest::keyClick(s->edtMemberName, Qt::Key_F8);
        },
    };
    for (const auto &state : states) {
        prompts.clear();
        QPointer<TfrmFXI998> s = openInFrame();
        ASSERT_TRUE(s);
        state(s);
        // F12 goes to whatever holds the focus after each state, with no answer scripted, because
        // none should be asked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(s.isNull());
        EXPECT_FALSE(prompts.texts().contains(app::UnsavedInputQuestion(QStringLiteral("견본 단체 등록"))));
    }
}

TEST_P(RecordFormTest, TheMainWindowStopsAtTheFirstScreenTheUserKeeps) {
    QPointer<TfrmFXI998> first = openInFrame();
    // The first screen is edited too, so being left unasked shows the close stopped before
    // reaching it.
    retype(first->edtMemberName, QStringLiteral("첫째"));
    // A second edited screen under another program ID.
    const QString second = app::ProgramTable()[1].id;
    // The second program is registered and granted after the frame exists; the grant repeats the
    // first ID so it stays granted.
    m_registry.registerProgram(second, [](QWidget *p) { return new TfrmFXI998(p); });
    frame().setGrantedPrograms({programId(), second});
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("둘째 화면"), second));
    // The second tab is index 1 and becomes the active one.
    auto *s2 = qobject_cast<TfrmFXI998 *>(frame().programScreen(1));
    ASSERT_NE(s2, nullptr);
    search(s2, QStringLiteral("M001"));
    retype(s2->edtMemberName, QStringLiteral("둘째"));
    // A single No is scripted: the close asks the active screen, and that No stops the close of
    // the whole window.
    prompts.answerNo();
    frame().close();
    // The active (second) screen was asked once and kept; the first was not asked.
    EXPECT_EQ(prompts.texts(), QStringList{app::UnsavedInputQuestion(QStringLiteral("견본 단체 등록"))});
    EXPECT_EQ(frame().activeProgram(), 1);
    EXPECT_EQ(frame().programCount(), 2);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_TRUE(first);
}

// The TEST_P cases above run only for the parameters an instantiation supplies; this macro
// instantiates them for the fixture.
PILO_DB_TEST_SUITE(RecordFormTest);

// ---- rules, shown fields, records shown from elsewhere (no database) --------

// A panel of a group row: the name (required), the period (the start
// required, both valid, in order), the outlet's name label (required,
// refused at the outlet code) and the number label.
struct PeriodPanel {
    // Every widget is a child of window, so the panel's destruction deletes them; form is built in
    // the constructor, after the widgets exist.
    QWidget window;
    platform::TwLabel *number = new platform::TwLabel(&window);
    platform::TwEdit *name = new platform::TwEdit(&window);
    platform::TwMaskEdit *from = new platform::TwMaskEdit(&window);
    platform::TwMaskEdit *to = new platform::TwMaskEdit(&window);
    platform::TwEdit *outlet = new platform::TwEdit(&window);
    platform::TwLabel *outletName = new platform::TwLabel(&window);
    app::RecordForm form;

    PeriodPanel() {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{number, name, from, to, outlet, outletName})
            layout->addWidget(w);
        from->setEditMask(QStringLiteral("!9999-!99-!99;0; "));
        to->setEditMask(QStringLiteral("!9999-!99-!99;0; "));
        // QDate parsing in yyyyMMdd form refuses a wrong length or an impossible day: "2025" and
        // "20251399" both fail.
        const auto ymd = [](const QString &v) { return QDate::fromString(v, QStringLiteral("yyyyMMdd")).isValid(); };
        form = app::RecordForm({.fields = {
            app::Shown(number, "MEMBER_NO"),
            app::Text(name, "MEMBER_NAME", 10, QStringLiteral("단체명을 입력하지 않았습니다.")),
            app::Date(from, "USE_DATE_FROM", QStringLiteral("사용일자를 입력하지 않았습니다."))
                .withRule([ymd](const QString &v, const app::RecordValues &) {
                    return ymd(v) ? QString() : QStringLiteral("사용기간을 확인하세요.");
                }),
            app::Date(to, "USE_DATE_TO").withRule([ymd](const QString &v, const app::RecordValues &r) {
                return ymd(v) && v >= r[QStringLiteral("use_date_from")] ? QString()
                                                                         : QStringLiteral("사용기간을 확인하세요.");
            }),
            app::Code(outlet, "UPJANG_CODE", 4),
            app::Shown(outletName, "UPJANG_NAME", QStringLiteral("영업장을 입력하지 않았습니다.")).focusing(outlet),
        }});
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
    }
    // The member number and outlet code are fixed, so the cases differ only in name, period and
    // outlet name.
    static app::RecordValues row(const QString &name, const QString &from, const QString &to, const QString &outletName) {
        app::RecordValues v;
        v.set(QStringLiteral("MEMBER_NO"), QStringLiteral("4000001200"));
        v.set(QStringLiteral("MEMBER_NAME"), name);
        v.set(QStringLiteral("USE_DATE_FROM"), from);
        v.set(QStringLiteral("USE_DATE_TO"), to);
        v.set(QStringLiteral("UPJANG_CODE"), QStringLiteral("4001"));
        v.set(QStringLiteral("UPJANG_NAME"), outletName);
        return v;
    }
};

// Each case checks the same values twice: as data read elsewhere, through refusal, and as shown on
// the panel, through check.
TEST(RecordFormChecks, EachFieldsChecksRunInItsTurnAndARefusalFocusesItsTarget) {
    PromptRecorder prompts{PromptRecorder::Unscripted::Fail};
    PromptRecorder::Scope scope(prompts);
    PeriodPanel p;
    struct Case {
        const char *what;
        app::RecordValues values;
        QString message;            // empty: passes
        QWidget *(*focus)(PeriodPanel &);
    };
    const QString ok = QStringLiteral("커피숍(임대)");
    // The name is 6 Korean letters, 12 bytes, against its 10-byte limit; "name empty before a bad
    // period" shows the name's check runs before the period's.
    const Case cases[] = {
        {"all good", PeriodPanel::row(QStringLiteral("한빛"), QStringLiteral("20250101"), QStringLiteral("20251231"), ok),
         QString(), nullptr},
        {"name empty before a bad period",
         PeriodPanel::row(QString(), QStringLiteral("2025"), QStringLiteral("2024"), ok),
         QStringLiteral("단체명을 입력하지 않았습니다."), [](PeriodPanel &q) -> QWidget * { return q.name; }},
        {"name over its bytes", PeriodPanel::row(QStringLiteral("가나다라마바"), QStringLiteral("20250101"), QStringLiteral("20251231"), ok),
         app::TooLongMessage(10), [](PeriodPanel &q) -> QWidget * { return q.name; }},
        {"start empty: required, not the rule",
         PeriodPanel::row(QStringLiteral("한빛"), QString(), QStringLiteral("20251231"), ok),
         QStringLiteral("사용일자를 입력하지 않았습니다."), [](PeriodPanel &q) -> QWidget * { return q.from; }},
        {"start no date", PeriodPanel::row(QStringLiteral("한빛"), QStringLiteral("20251399"), QStringLiteral("20251231"), ok),
         QStringLiteral("사용기간을 확인하세요."), [](PeriodPanel &q) -> QWidget * { return q.from; }},
        {"end before start", PeriodPanel::row(QStringLiteral("한빛"), QStringLiteral("20250601"), QStringLiteral("20250101"), ok),
         QStringLiteral("사용기간을 확인하세요."), [](PeriodPanel &q) -> QWidget * { return q.to; }},
        {"no outlet name: the code is focused",
         PeriodPanel::row(QStringLiteral("한빛"), QStringLiteral("20250101"), QStringLiteral("20251231"), QString()),
         QStringLiteral("영업장을 입력하지 않았습니다."), [](PeriodPanel &q) -> QWidget * { return q.outlet; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Of values read elsewhere: told, shown to nobody, the fields as they were.
        p.form.clear();
        // refusal only reports: it shows no box and moves no focus, and for a passing case it
        // returns nothing, which the ternary reads as an empty message.
        const std::optional<app::RecordRefusal> r = p.form.refusal(c.values);
        EXPECT_EQ(r ? r->message : QString(), c.message);
        EXPECT_TRUE(prompts.texts().isEmpty());
        EXPECT_TRUE(p.name->text().isEmpty());
        // Of what is shown: the box, and the focus on the field's target.
        p.outlet->setFocus();
        p.form.show(c.values);
        p.number->setFocus();
        EXPECT_EQ(p.form.check(), c.message.isEmpty());
        EXPECT_EQ(prompts.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            QWidget *expected = c.focus(p);
            // The focus refusal reports is the same widget the shown check focuses; for the outlet
            // name, that is the code field set by focusing.
            EXPECT_EQ(r->focus, expected);
            EXPECT_EQ(QApplication::focusWidget(), expected);
        }
        prompts.clear();
    }
}

TEST(RecordFormChecks, AShownRecordCountsAsLoadedAndLabelsReadAsTheyShow) {
    PeriodPanel p;
    app::RecordValues row = PeriodPanel::row(QStringLiteral("한빛"), QStringLiteral("20250101"), QStringLiteral("20251231"),
                                             QStringLiteral("커피숍(임대)"));
    // The second argument marks the shown record as new; the shown values count as loaded, so
    // nothing differs and values() returns the row as given.
    p.form.show(row, true);
    EXPECT_TRUE(p.form.isNew());
    EXPECT_EQ(p.number->text(), QStringLiteral("4000001200"));
    EXPECT_EQ(p.outletName->text(), QStringLiteral("커피숍(임대)"));
    EXPECT_EQ(p.from->value(), QStringLiteral("20250101"));
    EXPECT_FALSE(p.form.hasChanges());
    EXPECT_EQ(p.form.values(), row);

    // Setting a label's text counts as a change, because labels are read as they show.
    p.outletName->setText(QStringLiteral("노래방(임대)"));   // the name follows another code
    p.name->setText(QStringLiteral("한빛상사"));
    // The name was changed after the label, yet MEMBER_NAME comes first: the list follows the
    // order the fields are declared in.
    EXPECT_EQ(p.form.changedColumns(), (QStringList{QStringLiteral("MEMBER_NAME"), QStringLiteral("UPJANG_NAME")}));
    EXPECT_EQ(p.form.value(QStringLiteral("upjang_name")), QStringLiteral("노래방(임대)"));
    // The loaded value keeps what show gave, while value reads the label now; column names are
    // looked up without regard to case.
    EXPECT_EQ(p.form.loadedValue(QStringLiteral("UPJANG_NAME")), QStringLiteral("커피숍(임대)"));

    // A row that lacks a column empties its field; shown again, nothing differs.
    app::RecordValues partial;
    partial.set(QStringLiteral("MEMBER_NAME"), QStringLiteral("둘째"));
    // Without the second argument the record is not new; the columns missing from partial empty
    // their fields, and those empty fields count as loaded.
    p.form.show(partial);
    EXPECT_FALSE(p.form.isNew());
    EXPECT_TRUE(p.number->text().isEmpty());
    EXPECT_TRUE(p.from->value().isEmpty());
    EXPECT_FALSE(p.form.hasChanges());
}

} // namespace record_form_test
