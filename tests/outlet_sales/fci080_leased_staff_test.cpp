// The leased outlets' staff screens driven by keys and clicks on both
// engines: what reached FC020MS, with which state, and what the boxes said.
#include "outlet_sales/fci080_leased_staff.h"
#include "tests/outlet_sales/commit_faults.h"
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include "app/row_editor.h"
#include "app/running_values.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace fci080_leased_staff_test {

using namespace outlet_sales_tests;

// Gives each test a database seeded with two FC020MS staff members, a recorder that captures every
// message box, and wrappers on both save procedures that log each call and refuse some. SetUp
// builds these and TearDown takes them apart in reverse order.
class LeasedStaffTest : public test_support::DbTest {
protected:
    // DbTest::SetUp runs first because it provides db(); a skipped run returns before using it.
    // The recorder scope is opened before any screen appears, so every box the screen raises goes
    // to the recorder.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
        // Screens run their queries on the test's connection. TearDown uninstalls it again with
        // nullptr.
        app::InstallDb(&db());
        // Both values are set before any screen opens, so every screen in the test sees the same
        // login employee and address.
        app::Running().LoginEmpNo = QStringLiteral("20110123");
        app::Running().LocalIp = QStringLiteral("10.0.0.7");
        storeOutletSalesBasics(db());
        // The two seeded members are 16000001 at 4001 and 16000002 at 4002. The tests rely on
        // this: two grid rows right after show, and staff() comparisons in number order.
        db().execute("INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME) VALUES "
                     "('16000001', '김민지', '4001', '커피숍(임대)')");
        db().execute("INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME) VALUES "
                     "('16000002', '박서준', '4002', '노래방(임대)')");
        // Every call's state and number, in order.
        for (const char *proc : {"PR_FCI020MS_11", "PR_FC020MS_11"})
            faults.push_back(std::make_unique<ProcedureFault>(QString::fromLatin1(proc), [this](db::ProcedureCall &c) {
                // Each call to either procedure appends "state|number", for example "I|16000003".
                // The tests read calls as the order in which rows were sent.
                calls << c.text("AEDITSTATUS") + QLatin1Char('|') + c.text("AEMP_NO");
                // The result is true only for the name "거부". The tests type that name to get a
                // refused save and the box "자료를 저장하지 못했습니다".
                return c.text("AEMP_NAME") == QStringLiteral("거부");
            }));
    }
    // The screen is destroyed first, while the faults and the connection it may still use exist.
    // Then the faults, the connection, the recorder scope and finally the base fixture are
    // released.
    void TearDown() override {
        screen.reset();
        faults.clear();
        app::InstallDb(nullptr);
        scope.reset();
        DbTest::TearDown();
    }
    // Resetting screen deletes any screen an earlier show opened, so a loop can reopen one per
    // round. Activation is waited for up to 2000 ms before F3 is pressed. F3 leaves search mode
    // and fills the grid, which the later checks on row counts rely on.
    template <class Screen> Screen *show() {
        auto *s = new Screen;
        screen.reset(s);
        s->resize(1024, 746);
        s->show();
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        QTest::keyClick(s, Qt::Key_F3);
        return s;
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // Keys go to the focused widget, or to the screen when nothing has focus, so function keys
    // such as F2 and F8 reach the screen either way.
    void key(Qt::Key k) { QTest::keyClick(focused() ? focused() : screen.get(), k); }
    // Each character is sent as its own KeyPress carrying only text, so the edit reacts to it as
    // it would to typing. Calling clear() first makes the new text replace what was there rather
    // than add to it.
    void type(QLineEdit *e, const QString &text) {
        e->setFocus();
        e->clear();
        for (const QChar ch : text) {
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &ev);
        }
    }
    // Focus returns to the staff number field afterwards, so the outlet field is left before the
    // next key or click.
    void fill(outlet_sales::LeasedStaffScreen *s, const QString &no, const QString &name, const QString &upjang) {
        type(s->staffEdit, no);
        type(s->nameEdit, name);
        type(s->upjangEdit, upjang);
        s->staffEdit->setFocus();
    }
    // Each row is "EMP_NO|EMP_NAME|UPJANG_CODE|UPJANG_NAME", ordered by number, so comparisons do
    // not depend on the order rows were written.
    QStringList staff() { return rows(db(), "SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS ORDER BY EMP_NO"); }

    test_support::PromptRecorder recorder;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    // There is one fault per procedure name, kept alive for the whole test and cleared in
    // TearDown.
    std::vector<std::unique_ptr<ProcedureFault>> faults;
    QStringList calls;
    // Owns the screen most recently shown; show() replaces it.
    std::unique_ptr<QWidget> screen;
};

TEST_P(LeasedStaffTest, OneStaffMemberAtATimeIsSavedWithItsOwnState) {
    auto *s = show<outlet_sales::TfrmFCI080>();
    ASSERT_EQ(s->RealGrid1->rowCount(), 2);
    EXPECT_EQ(s->edt_Sabun->text(), "16000001");
    EXPECT_EQ(s->lbl_UpjangName->text(), "커피숍(임대)");

    // New, typed, saved: "I".
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    // Add puts the cursor in the staff number field, ready for the new member.
    EXPECT_EQ(focused(), s->edt_Sabun);
    fill(s, "16000003", "이하늘", "4001");
    EXPECT_EQ(s->lbl_UpjangName->text(), "커피숍(임대)");
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(calls, QStringList{"I|16000003"});

    // The same member changed: "U".
    recorder.clear();
    // 16000003 is stored by now, so saving it again is sent as a change ("U") rather than a new
    // row.
    type(s->edt_Upjang, "4002");
    s->edt_Sabun->setFocus();
    key(Qt::Key_F2);
    EXPECT_EQ(calls.last(), "U|16000003");
    EXPECT_EQ(staff().last(), "16000003|이하늘|4002|노래방(임대)");

    // New, then another row chosen: that row is saved, as a change.
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    // The empty new row is left behind when row 1 is chosen. F2 then saves only the chosen row.
    s->RealGrid1->setCurrentRow(1);
    type(s->edt_Name, "박서진");
    s->edt_Sabun->setFocus();
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_EQ(calls.last(), "U|16000002");
    EXPECT_EQ(staff()[1], "16000002|박서진|4002|노래방(임대)");

    // Delete asks, then removes at once; another row's unsaved edit stays.
    s->RealGrid1->setCurrentRow(0);
    type(s->edt_Name, "김민아");
    s->edt_Sabun->setFocus();
    // Row 0 keeps its unsaved name while row 1 is deleted. The first delete is answered No and
    // removes nothing (3 rows stay); the second is answered Yes and sends "D|16000002".
    s->RealGrid1->setCurrentRow(1);
    recorder.clear();
    recorder.answerNo();
    QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
    EXPECT_EQ(staff().size(), 3);
    recorder.answerYes();
    QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), (QStringList{"다음 자료를 삭제하시겠습니까?", "다음 자료를 삭제하시겠습니까?",
                                             "자료를 정상적으로 저장했습니다."}));
    EXPECT_EQ(calls.last(), "D|16000002");
    EXPECT_EQ(staff(), (QStringList{"16000001|김민지|4001|커피숍(임대)", "16000003|이하늘|4002|노래방(임대)"}));
    // The two members left and the new row still empty (never a row).
    ASSERT_EQ(s->RealGrid1->rowCount(), 3);
    EXPECT_EQ(s->RealGrid1->cell(0, 1), "김민아");
    EXPECT_EQ(s->RealGrid1->cell(1, 0), "16000003");
    EXPECT_EQ(s->rows()->rowState(2), "I");
    EXPECT_EQ(s->RealGrid1->cell(2, 0), "");

    // Two rows edited, the second saved: the box names what was saved and
    // what was not; the first row's edit is kept and goes with its own save.
    recorder.clear();
    s->RealGrid1->setCurrentRow(0);
    type(s->edt_Name, "김민아");
    s->edt_Sabun->setFocus();
    s->RealGrid1->setCurrentRow(1);
    type(s->edt_Name, "이하람");
    s->edt_Sabun->setFocus();
    // Only the current row (16000003) is sent. The box lists the saved and unsaved members on
    // lines separated by "\r".
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다.\r저장한 자료: 16000003 이하람"
                                            "\r저장하지 않은 자료: 16000001 김민아 (그 행을 선택하고 저장하십시오)"});
    EXPECT_EQ(staff(), (QStringList{"16000001|김민지|4001|커피숍(임대)", "16000003|이하람|4002|노래방(임대)"}));
    EXPECT_EQ(s->RealGrid1->cell(0, 1), "김민아");
    recorder.clear();
    s->RealGrid1->setCurrentRow(0);
    // Choosing row 0 and pressing F2 sends the edit that was kept there.
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(staff().first(), "16000001|김민아|4001|커피숍(임대)");
}

// A member removed with the COMMIT failing (the journal removed; the answer
// cut; the server out of reach afterwards): removed and told saved, the row
// gone; or told it cannot be checked, the row staying to be looked at.
// Never "자료를 저장하지 못했습니다" for what was removed.
TEST_P(LeasedStaffTest, ARemovalWhoseCommitFailedIsToldTheTruth) {
    // Each fault round first re-adds 16000001, so every round deletes the same member from two
    // rows.
    for (outlet_faults::Fault f : outlet_faults::faultsOf(engine())) {
        SCOPED_TRACE(outlet_faults::nameOf(f));
        db().execute("DELETE FROM FC020MS WHERE EMP_NO = '16000001'");
        db().execute("INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME) VALUES "
                     "('16000001', '김민지', '4001', '커피숍(임대)')");
        auto *s = show<outlet_sales::TfrmFCI080>();
        ASSERT_EQ(s->RealGrid1->rowCount(), 2);
        s->RealGrid1->setCurrentRow(0);
        recorder.clear();
        recorder.answerYes();
        // The Yes answer is queued before the fault is armed, so during() covers only the delete
        // and its COMMIT.
        outlet_faults::CommitFault fault(f, db(), database().params());
        fault.during([&] { QTest::mouseClick(s->bbtDelete, Qt::LeftButton); });
        // Under every fault the server committed the delete. Only what the screen says and keeps
        // differs.
        EXPECT_EQ(staff(), QStringList{"16000002|박서준|4002|노래방(임대)"}) << "the server committed";
        ASSERT_EQ(recorder.texts().size(), 2) << recorder.texts().join(" / ").toStdString();
        EXPECT_EQ(recorder.texts().first(), "다음 자료를 삭제하시겠습니까?");
        if (fault.outcomeKnown()) {
            EXPECT_EQ(recorder.texts().last(), "자료를 정상적으로 저장했습니다.");
            // When the outcome is known, the row leaves the grid as after a normal delete.
            EXPECT_EQ(s->RealGrid1->rowCount(), 1);
        } else {
            EXPECT_TRUE(recorder.texts().last().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다.")));
            EXPECT_TRUE(recorder.texts().last().contains(QStringLiteral("사번 16000001의 임대업장 사원")));
            EXPECT_EQ(s->RealGrid1->rowCount(), 2) << "the row stays to be looked at";
        }
    }
}

// A single added row takes every case in turn. After each refusal it is still new ("I"), the typed
// name stays and FC020MS still holds 2 rows.
TEST_P(LeasedStaffTest, RefusedEntriesWriteNothingAndKeepWhatWasTyped) {
    auto *s = show<outlet_sales::TfrmFCI080>();
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    struct Case {
        const char *no, *name, *upjang, *message;
    };
    const Case cases[] = {
        {"", "이하늘", "4001", "사번을 입력하지 않았습니다."},
        {"17000003", "이하늘", "4001", "사번을 확인해 주세요."},
        {"1600A003", "이하늘", "4001", "사번을 확인해 주세요."},
        {"16000003", "", "4001", "이름를 입력하지 않았습니다."},
        {"16000003", "이하늘", "5001", "영업장을 입력하지 않았습니다."},
        {"16000003", "거부", "4001", "자료를 저장하지 못했습니다"},
    };
    for (const Case &c : cases) {
        recorder.clear();
        fill(s, c.no, c.name, c.upjang);
        key(Qt::Key_F2);
        EXPECT_EQ(recorder.texts(), QStringList{c.message}) << c.message;
        EXPECT_EQ(staff().size(), 2) << c.message;
        EXPECT_EQ(s->edt_Name->text(), c.name) << c.message;
        EXPECT_EQ(s->rows()->rowState(2), "I") << c.message;
    }
}

// On FCI070, leaving a new row whose name is empty, or whose number and name repeat a stored pair,
// is refused: the grid stays on the row and one box appears. For example, "16000001 김민수" differs
// from "16000001 김민지" by name, so it leaves. Each refused row is removed so the next case starts
// clean.
TEST_P(LeasedStaffTest, TheKeyRuleHoldsTheRowOnAnEmptyOrRepeatedPair) {
    auto *s = show<outlet_sales::TfrmFCI070>();
    struct Case {
        const char *no, *name;
        bool leaves;
    };
    const Case cases[] = {{"16000009", "", false}, {"16000001", "김민지", false}, {"16000001", "김민수", true}};
    for (const Case &c : cases) {
        QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
        fill(s, c.no, c.name, "4001");
        recorder.clear();
        s->RealGrid1->setCurrentRow(0);
        EXPECT_EQ(s->RealGrid1->currentRow() == 0, c.leaves) << c.no << c.name;
        EXPECT_EQ(recorder.texts().isEmpty(), c.leaves) << c.no << c.name;
        if (!c.leaves) {
            EXPECT_EQ(recorder.texts(), QStringList{"키항목이 겹치거나 값이 없습니다"});
            s->rows()->removeCurrent();
        }
    }
}

// One F2 sends all the marked rows. A refusal of any one of them stores nothing and keeps every
// edit and mark.
TEST_P(LeasedStaffTest, TheBatchSendsEachNewChangedAndRemovedRowOnce) {
    auto *s = show<outlet_sales::TfrmFCI070>();
    // Changed: the first; removed: the second; new: a third.
    type(s->edt_Detail_Name, "김민아");
    s->edt_Detai->setFocus();
    s->RealGrid1->setCurrentRow(1);
    QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    fill(s, "16000003", "거부", "4002");

    // Refused: nothing stays, every entry and mark does.
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 저장하지 못했습니다"});
    EXPECT_EQ(staff(), (QStringList{"16000001|김민지|4001|커피숍(임대)", "16000002|박서준|4002|노래방(임대)"}));
    // The log still holds the deleted row, so the next save sends it.
    EXPECT_EQ(s->rows()->log().size(), 1) << "the removed row";

    calls.clear();
    recorder.clear();
    type(s->edt_Detail_Name, "이하늘");
    s->edt_Detai->setFocus();
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    // The rows go out as deletions first, then changes, then new rows.
    EXPECT_EQ(calls, (QStringList{"D|16000002", "U|16000001", "I|16000003"}));
    EXPECT_EQ(staff(), (QStringList{"16000001|김민아|4001|커피숍(임대)", "16000003|이하늘|4002|노래방(임대)"}));

    // A second save sends nothing.
    calls.clear();
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(recorder.empty());
}

// Cancel on either screen, after each kind of unsaved edit: it asks; No
// keeps the mode, the rows and their marks (the batch then saves them),
// Yes drops them and writes nothing. Without edits it asks nothing.
TEST_P(LeasedStaffTest, CancelAsksBeforeUnsavedEditsAreDropped) {
    // The stored rows are captured once and every case compares against them, so no answer may
    // write anything.
    const QString question = QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?");
    const QStringList stored = staff();
    struct Case {
        const char *what;
        bool batch;
        std::function<void(outlet_sales::LeasedStaffScreen *)> edit;   // may leave a field focused
        const char *kept;   // number and name per row after No
    };
    // Builds "number name" per row, joined with commas, to compare with each case's kept text.
    const auto gridText = [](outlet_sales::LeasedStaffScreen *s) {
        QStringList out;
        for (int r = 0; r < s->RealGrid1->rowCount(); ++r)
            out << s->RealGrid1->cell(r, 0) + QLatin1Char(' ') + s->RealGrid1->cell(r, 1);
        return out.join(QLatin1Char(','));
    };
    const Case cases[] = {
        {"FCI080, a name typed", false, [this](auto *s) { type(s->nameEdit, "김민아"); },
         "16000001 김민아,16000002 박서준"},
        {"FCI080, a new member typed", false,
         [this](auto *s) {
             QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
             fill(s, "16000003", "이하늘", "4001");
         },
         "16000001 김민지,16000002 박서준,16000003 이하늘"},
        {"FCI070, a name typed", true, [this](auto *s) { type(s->nameEdit, "김민아"); },
         "16000001 김민아,16000002 박서준"},
        {"FCI070, a member removed", true,
         [](auto *s) {
             s->RealGrid1->setCurrentRow(1);
             QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
         },
         "16000001 김민지"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cast gives the conditional expression a common pointer type, since the two screen
        // types differ.
        outlet_sales::LeasedStaffScreen *s = c.batch ? static_cast<outlet_sales::LeasedStaffScreen *>(
                                                           show<outlet_sales::TfrmFCI070>())
                                                     : show<outlet_sales::TfrmFCI080>();
        recorder.clear();
        // With no edits, F8 asks nothing and enters search mode; F3 then returns to entry before
        // the edit is made.
        QTest::keyClick(focused() ? focused() : screen.get(), Qt::Key_F8);
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join('/').toStdString();
        EXPECT_TRUE(s->isSearchMode());
        QTest::keyClick(screen.get(), Qt::Key_F3);
        ASSERT_FALSE(s->isSearchMode());

        c.edit(s);
        recorder.answerNo();
        key(Qt::Key_F8);
        EXPECT_EQ(recorder.texts(), QStringList{question});
        EXPECT_FALSE(s->isSearchMode());
        EXPECT_EQ(gridText(s), QString::fromUtf8(c.kept));
        EXPECT_EQ(staff(), stored);
        // The batch case proves the kept edits save. It then restores the two rows, reopens with
        // F8 and F3, and repeats the edit so the Yes answer starts from the same state.
        if (c.batch) {
            // What was kept is what the save sends.
            recorder.clear();
            key(Qt::Key_F2);
            EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
            EXPECT_NE(staff(), stored);
            db().execute("DELETE FROM FC020MS");
            db().execute("INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME) VALUES "
                         "('16000001', '김민지', '4001', '커피숍(임대)'), ('16000002', '박서준', '4002', '노래방(임대)')");
            QTest::keyClick(screen.get(), Qt::Key_F8);
            QTest::keyClick(screen.get(), Qt::Key_F3);
            c.edit(s);
        }

        recorder.clear();
        recorder.answerYes();
        // Yes drops everything: search mode, an empty grid and the table unchanged.
        key(Qt::Key_F8);
        EXPECT_EQ(recorder.texts(), QStringList{question});
        EXPECT_TRUE(s->isSearchMode());
        EXPECT_EQ(s->RealGrid1->rowCount(), 0);
        EXPECT_EQ(staff(), stored);
    }
}

// Each screen captions its entry fields as its own layout has them.
TEST_P(LeasedStaffTest, EachScreenCaptionsItsFieldsWithItsOwnSpacing) {
    // labelForField finds the captions of the number and name fields. The outlet field sits inside
    // a nested layout, so its caption is found by scanning the rows for the layout that holds it.
    auto captions = [](outlet_sales::LeasedStaffScreen *s) {
        auto *form = s->findChild<QFormLayout *>();
        EXPECT_NE(form, nullptr);
        QStringList out;
        for (QWidget *field : {static_cast<QWidget *>(s->staffEdit), static_cast<QWidget *>(s->nameEdit)})
            if (auto *l = qobject_cast<QLabel *>(form->labelForField(field)))
                out << l->text();
        for (int r = 0; r < form->rowCount(); ++r)
            if (form->itemAt(r, QFormLayout::FieldRole) && form->itemAt(r, QFormLayout::FieldRole)->layout() &&
                form->itemAt(r, QFormLayout::FieldRole)->layout()->indexOf(s->upjangEdit) >= 0)
                if (auto *l = qobject_cast<QLabel *>(form->itemAt(r, QFormLayout::LabelRole)->widget()))
                    out << l->text();
        return out;
    };
    // The two screens use the same captions with different spacing.
    EXPECT_EQ(captions(show<outlet_sales::TfrmFCI080>()),
              (QStringList{QStringLiteral("사   번"), QStringLiteral("이   름"), QStringLiteral("영업장")}));
    EXPECT_EQ(captions(show<outlet_sales::TfrmFCI070>()),
              (QStringList{QStringLiteral("사         번"), QStringLiteral("이        름"), QStringLiteral("영  업  장")}));
}

// Instantiates the parameterized tests, so each TEST_P runs once per engine, which engine()
// reports.
PILO_DB_TEST_SUITE(LeasedStaffTest);

} // namespace fci080_leased_staff_test
