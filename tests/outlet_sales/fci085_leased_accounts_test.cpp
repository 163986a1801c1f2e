// The leased outlets' account screen driven by keys and clicks on both
// engines: the password only ever masked, the checks in their order, what
// reached FC030MS.
#include "outlet_sales/fci085_leased_accounts.h"
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"
#include "tests/support/sqlite_faults.h"

#include "app/row_editor.h"
#include "app/running_values.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <sqlite3.h>

namespace fci085_leased_accounts_test {

using namespace outlet_sales_tests;

// The question Cancel (F8) asks while a typed edit is pending. It is compared word for word with
// what the recorder caught, so a change of wording in the screen must be made here too.
const QString kCancelQuestion = QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?");
// The plain save message. When another row still holds an unsaved edit, it is only the leading
// part of a longer message that names the saved row and the unsaved one.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");

// Each test gets a database holding the outlet basics and exactly one leased account (4001), a
// fixed clock, and a recorder that catches and answers every prompt the screen raises. Tests open
// the screen through show().
class LeasedAccountsTest : public test_support::DbTest {
protected:
    // The order matters: the clock, the recorder scope and the database are all installed before
    // any screen exists, so the defaults and prompts of the screen created later in show() go to
    // them.
    void SetUp() override {
        DbTest::SetUp();
        // When the base fixture skips (its engine is not available), nothing here is installed.
        // TearDown still runs, and it only resets what is empty.
        if (IsSkipped())
            return;
        platform::Clock::install(&clock);
        scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
        app::InstallDb(&db());
        app::Running().LoginEmpNo = QStringLiteral("20110123");
        app::Running().LocalIp = QStringLiteral("10.0.0.7");
        storeOutletSalesBasics(db());
        runProc(db(), "PR_FC020MS_41",
                {{"AUPJANG_CODE", "4001"}, {"AUSE_YN", "Y"}, {"ADATE_FROM", "20260101"}, {"ADATE_TO", "20261231"},
                 {"AUPJANG_RATE", "5"}, {"AEMP_NO", "2148612345"}, {"AEMP_NAME", "최가온"},
                 {"APASSWORD_CODE", "coffee4001"}, {"AEDITSTATUS", "I"}, {"AU_EMP_NO", "20110123"}});
    }
    // Teardown runs in reverse. The screen is destroyed first, while the database, recorder and
    // clock are still installed, so anything it does on close still reaches them.
    void TearDown() override {
        screen.reset();
        app::InstallDb(nullptr);
        scope.reset();
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    // Each call builds a fresh screen at a fixed size and waits up to 2000 ms for it to become
    // active, so the key clicks reach it. F3 then loads the stored accounts into the grid; the
    // first test expects one row from it.
    outlet_sales::TfrmFCI085 *show() {
        screen = std::make_unique<outlet_sales::TfrmFCI085>();
        screen->resize(1024, 746);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get(), 2000));
        QTest::keyClick(screen.get(), Qt::Key_F3);
        return screen.get();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // The field is cleared, then each character is sent as its own key press that carries only
    // text. The input therefore goes through the widget's key handling as typing would, which
    // setting the text directly would skip. The first test relies on this: "sing 40-02!" ends as
    // "sing4002".
    void type(QLineEdit *e, const QString &text) {
        e->setFocus();
        e->clear();
        for (const QChar ch : text) {
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &ev);
        }
    }
    // Returns one pipe-joined string per stored account, ordered by outlet code. The password
    // column goes through FN_ZA010MS_04, so the expected strings can name plain passwords while
    // the raw column holds something else.
    QStringList accounts() {
        return rows(db(), "SELECT UPJANG_CODE, EMP_NO, EMP_NAME, FN_ZA010MS_04(PASSWORD_CODE), USE_YN, DATE_FROM, "
                          "DATE_TO, UPJANG_RATE FROM FC030MS ORDER BY UPJANG_CODE");
    }

    // Every "today" the screen defaults to comes from this fixed moment, for example the from-date
    // a new account is given.
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    test_support::PromptRecorder recorder;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    // Owned here so that TearDown can destroy the screen before the database and the recorder are
    // uninstalled.
    std::unique_ptr<outlet_sales::TfrmFCI085> screen;
};

// Besides saving a new account, the test checks that the grid row stays on the saved account after
// an insert and after an update, and that Delete honours the answer to its question.
TEST_P(LeasedAccountsTest, ThePasswordIsShownOnlyMaskedAndANewAccountIsSaved) {
    auto *s = show();
    ASSERT_EQ(s->RealGrid1->rowCount(), 1);
    EXPECT_EQ(s->edt_Password->echoMode(), QLineEdit::Password);
    // The seeded password has ten characters, so the masked field shows ten asterisks. Its grid
    // column stays hidden.
    EXPECT_EQ(s->edt_Password->displayText(), QString(10, QLatin1Char('*')));
    const int passwordColumn = s->RealGrid1->columnByTitle("비밀번호");
    EXPECT_FALSE(s->RealGrid1->column(passwordColumn).visible);
    EXPECT_NE(cell(db(), "SELECT PASSWORD_CODE FROM FC030MS"), "coffee4001");

    // New keeps the use flag and dates today.
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    // New puts the focus on the ID field, dates the from-date with the clock's day and leaves the
    // password empty.
    EXPECT_EQ(focused(), s->edt_ID_No);
    EXPECT_EQ(s->msk_From_Date->value(), "20261216");
    EXPECT_TRUE(s->edt_Password->text().isEmpty());
    type(s->edt_Upjang, "4002");
    type(s->edt_ID_No, "1208765432");
    type(s->edt_Name, "정도윤");
    // The space, the dash and the "!" are dropped as they are typed, leaving only letters and
    // digits.
    type(s->edt_Password, "sing 40-02!");
    EXPECT_EQ(s->edt_Password->text(), "sing4002") << "letters and digits only";
    type(s->msk_To_Date, "20271231");
    type(s->edt_COMPANY, "10");
    s->edt_ID_No->setFocus();
    // F2 goes to whichever widget has the focus, as a user's key press would.
    QTest::keyClick(focused(), Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    // The new row carries use flag Y and the clock's day as its from-date, both filled in by New.
    // The rate typed as "10" is stored as 10.
    EXPECT_EQ(accounts(), (QStringList{"4001|2148612345|최가온|coffee4001|Y|20260101|20261231|5",
                                       "4002|1208765432|정도윤|sing4002|Y|20261216|20271231|10"}));
    EXPECT_EQ(s->RealGrid1->rowCount(), 2);
    // The saved account stays selected, its fields shown.
    EXPECT_EQ(s->RealGrid1->cell(s->RealGrid1->currentRow(), 0), "4002");
    EXPECT_EQ(s->edt_Upjang->text(), "4002");
    EXPECT_EQ(s->edt_Name->text(), "정도윤");
    // A change of the second row saved: still the second row.
    type(s->edt_Name, "정도현");
    s->edt_ID_No->setFocus();
    // The recorder is cleared so that only this save's prompt is compared.
    recorder.clear();
    QTest::keyClick(focused(), Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(s->RealGrid1->cell(s->RealGrid1->currentRow(), 0), "4002");
    EXPECT_EQ(s->edt_Name->text(), "정도현");

    // Delete asks; No keeps everything, Yes removes the account.
    s->RealGrid1->setCurrentRow(0);
    recorder.clear();
    // The answers are used in order: the first Delete gets No and leaves both rows. The recorder
    // is not cleared in between, so the question appears twice before the saved message.
    recorder.answerNo();
    QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
    EXPECT_EQ(accounts().size(), 2);
    recorder.answerYes();
    QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), (QStringList{"다음 자료를 삭제하시겠습니까?", "다음 자료를 삭제하시겠습니까?",
                                             "자료를 정상적으로 저장했습니다."}));
    EXPECT_EQ(accounts(), QStringList{"4002|1208765432|정도현|sing4002|Y|20261216|20271231|10"});
}

// Each case enters one bad value into the otherwise valid loaded account. The save must show
// exactly that case's message and leave FC030MS byte for byte as it was.
TEST_P(LeasedAccountsTest, EachRefusalWritesNothing) {
    auto *s = show();
    const QStringList before = rows(db(), "SELECT * FROM FC030MS");
    struct Case {
        QLineEdit *field;
        const char *value, *message;
    };
    // The password "1234" has four characters, under the five the message asks for. "20270101" as
    // the from-date lies after the account's to-date. "20261332" is not a valid date. 120 is
    // refused as a rate.
    const Case cases[] = {
        {s->edt_Password, "1234", "비밀번호는 5자리 이상으로 입력하세요"},
        {s->edt_ID_No, "", "사업자번호을 입력하지 않았습니다."},
        {s->edt_Name, "", "대표자명을 입력하지 않았습니다."},
        {s->edt_Upjang, "5001", "영업장을 입력하지 않았습니다."},
        {s->msk_From_Date, "20270101", "일자가 잘못되었습니다."},
        {s->msk_To_Date, "20261332", "일자가 잘못되었습니다."},
        {s->edt_COMPANY, "120", "수수료율을 확인해 주세요."},
    };
    for (const Case &c : cases) {
        // The refused entry before this one is still typed: Cancel asks.
        recorder.clear();
        // On the first pass nothing has been typed yet, so Cancel asks nothing. On each later pass
        // the value refused before is still in its field, so Cancel asks and the recorder answers
        // Yes to drop it.
        if (&c != cases)
            recorder.answerYes();
        QTest::keyClick(screen.get(), Qt::Key_F8);
        EXPECT_EQ(recorder.texts(), &c == cases ? QStringList{} : QStringList{kCancelQuestion}) << c.message;
        recorder.clear();
        // F3 reloads the stored account, so each case starts from the stored values.
        QTest::keyClick(screen.get(), Qt::Key_F3);
        QLineEdit *field = c.field;
        type(field, QString::fromUtf8(c.value));
        // The focus is moved to another field before F2: to the ID field when the case types into
        // the outlet field, otherwise to the outlet field.
        s->edt_Upjang == field ? s->edt_ID_No->setFocus() : s->edt_Upjang->setFocus();
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(recorder.texts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(rows(db(), "SELECT * FROM FC030MS"), before) << c.message;
    }
}

// Two accounts, both edited: each save writes its own row and shows what
// is stored there; the other row keeps what was typed into it. A removal
// keeps the other row's edit too.
TEST_P(LeasedAccountsTest, ASaveOrARemovalKeepsTheOtherRowsUnsavedEdits) {
    // A second account (4002) is seeded, so the two rows can each carry their own edit.
    runProc(db(), "PR_FC020MS_41",
            {{"AUPJANG_CODE", "4002"}, {"AUSE_YN", "Y"}, {"ADATE_FROM", "20261216"}, {"ADATE_TO", "20271231"},
             {"AUPJANG_RATE", "10"}, {"AEMP_NO", "1208765432"}, {"AEMP_NAME", "정도윤"},
             {"APASSWORD_CODE", "sing4002"}, {"AEDITSTATUS", "I"}, {"AU_EMP_NO", "20110123"}});
    auto *s = show();
    ASSERT_EQ(s->RealGrid1->rowCount(), 2);
    const int name = s->RealGrid1->columnByTitle("대표자명");
    s->RealGrid1->setCurrentRow(0);
    // Row 0 gets a name edit and is then left without being saved. Row 1 gets both a name edit and
    // a rate edit.
    type(s->edt_Name, "최가람");
    s->edt_ID_No->setFocus();
    s->RealGrid1->setCurrentRow(1);
    type(s->edt_Name, "정도현");
    type(s->edt_COMPANY, "12.5");
    s->edt_ID_No->setFocus();
    recorder.clear();
    QTest::keyClick(focused(), Qt::Key_F2);
    // The message lines are joined with "\r". The first names the row that was saved, with its
    // outlet name. The second names the row still unsaved and asks the user to select it and save.
    EXPECT_EQ(recorder.texts(), QStringList{kSaved + "\r저장한 자료: 4002 노래방(임대)"
                                                     "\r저장하지 않은 자료: 4001 커피숍(임대) (그 행을 선택하고 저장하십시오)"});
    EXPECT_EQ(accounts(), (QStringList{"4001|2148612345|최가온|coffee4001|Y|20260101|20261231|5",
                                       "4002|1208765432|정도현|sing4002|Y|20261216|20271231|12.5"}));
    // Only row 1 was written. The cursor stays on row 1, and row 0 still shows the name typed into
    // it, so the screen still reports unsaved changes.
    EXPECT_EQ(s->RealGrid1->currentRow(), 1);
    EXPECT_EQ(s->RealGrid1->cell(1, name), "정도현");
    EXPECT_EQ(s->RealGrid1->cell(0, name), "최가람") << "the other row's edit is kept";
    EXPECT_TRUE(s->hasUnsavedChanges());

    // The kept edit goes with its own row's save; then nothing is left.
    s->RealGrid1->setCurrentRow(0);
    EXPECT_EQ(s->edt_Name->text(), "최가람");
    recorder.clear();
    QTest::keyClick(focused(), Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(accounts().first(), "4001|2148612345|최가람|coffee4001|Y|20260101|20261231|5");
    EXPECT_FALSE(s->hasUnsavedChanges());

    // Row 2 edited, row 1 removed: row 2 keeps its edit, and it is current.
    s->RealGrid1->setCurrentRow(1);
    type(s->edt_Name, "정하늘");
    s->edt_ID_No->setFocus();
    // Row 1 holds an unsaved name edit while row 0 is deleted. After the removal the single
    // remaining row still shows that edit in the grid and in the fields.
    s->RealGrid1->setCurrentRow(0);
    recorder.clear();
    recorder.answerYes();
    QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), (QStringList{"다음 자료를 삭제하시겠습니까?", kSaved}))
        << "a removal names nothing saved";
    EXPECT_EQ(accounts(), QStringList{"4002|1208765432|정도현|sing4002|Y|20261216|20271231|12.5"});
    ASSERT_EQ(s->RealGrid1->rowCount(), 1);
    EXPECT_EQ(s->RealGrid1->cell(0, name), "정하늘");
    EXPECT_EQ(s->edt_Name->text(), "정하늘");
    EXPECT_TRUE(s->hasUnsavedChanges());
}

// A COMMIT that reported an error though it may have stored the account
// (SQLite: the journal removed while it runs) is never told failed: the
// screen says it cannot tell, and what was typed stays to be checked.
TEST_P(LeasedAccountsTest, ASaveWhoseCommitOutcomeIsUnknownIsNeverToldFailedAndKeepsWhatWasTyped) {
    // The fault is set up through an SQLite commit hook, so other engines skip.
    if (engine() != test_support::Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    auto *s = show();
    type(s->edt_Name, "최가람");
    s->edt_ID_No->setFocus();
    recorder.clear();
    QString path = db().params().path;
    // The hook is called at COMMIT with a pointer to the local path, and removes the journal. It
    // is cleared right after the save, while the path still lives, so that no later commit goes
    // through it.
    sqlite3_commit_hook(db().sqliteHandle(), &test_support::removeJournal, &path);
    QTest::keyClick(focused(), Qt::Key_F2);
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    const QStringList texts = recorder.texts();
    // Exactly one prompt: the message saying the outcome could not be told, with no failure
    // message after it.
    ASSERT_EQ(texts.size(), 1) << texts.join(" / ").toStdString();
    EXPECT_TRUE(texts.first().startsWith("저장 여부를 확인하지 못했습니다.")) << texts.first().toStdString();
    EXPECT_FALSE(texts.first().contains("저장하지 못했습니다")) << texts.first().toStdString();
    EXPECT_EQ(s->edt_Name->text(), "최가람");
    EXPECT_TRUE(s->hasUnsavedChanges());
    // The failed COMMIT must not leave a transaction open on the connection.
    EXPECT_FALSE(db().inTransaction());
}

// Cancel with an edit typed (still in its field) asks; No keeps the edit
// and the mode and writes nothing, Yes drops it; without edits it asks
// nothing.
TEST_P(LeasedAccountsTest, CancelAsksBeforeTypedEditsAreDropped) {
    auto *s = show();
    const QStringList before = accounts();
    // The focus stays in the name field, so the edit is still in its field when Cancel comes. It
    // already shows in the grid cell.
    type(s->edt_Name, "최가람");
    recorder.answerNo();
    QTest::keyClick(focused(), Qt::Key_F8);
    EXPECT_EQ(recorder.texts(), QStringList{kCancelQuestion});
    // No keeps the edit mode, the typed name and the grid cell, and writes nothing.
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->edt_Name->text(), "최가람");
    EXPECT_EQ(s->RealGrid1->cell(0, s->RealGrid1->columnByTitle("대표자명")), "최가람");
    EXPECT_EQ(accounts(), before);

    recorder.clear();
    recorder.answerYes();
    // Yes returns to search mode with an empty grid. The table is still unchanged, since Cancel
    // writes nothing.
    QTest::keyClick(focused(), Qt::Key_F8);
    EXPECT_EQ(recorder.texts(), QStringList{kCancelQuestion});
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->RealGrid1->rowCount(), 0);
    EXPECT_EQ(accounts(), before);

    recorder.clear();
    // A fresh search with no edits: Cancel now asks nothing.
    QTest::keyClick(screen.get(), Qt::Key_F3);
    QTest::keyClick(focused(), Qt::Key_F8);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join('/').toStdString();
    EXPECT_TRUE(s->isSearchMode());
}

// Instantiates the parameterized tests. engine() tells each run which database it was given.
PILO_DB_TEST_SUITE(LeasedAccountsTest);

} // namespace fci085_leased_accounts_test
