// The dialog bases driven by keys: Enter and Esc, F10 and F12, a hidden or
// disabled OK, the close box, and a derived OK whose check fails.
#include "app/zzh010_search_dialog.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/app/bases_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using bases_test::showActive;
using test_support::PromptRecorder;

namespace dialog_bases_test {

// A dialog whose OK refuses an empty name, as derived dialogs do: its own
// check first, the base handler last.
class NameDialog : public app::TfrmZZH010 {
public:
    // Puts the single-line name field and the multi-line memo into panMain, so the key tests can
    // give focus either to a field where Enter means OK or to a control that takes Enter itself.
    NameDialog() {
        auto *l = new QVBoxLayout(panMain);
        edtName = new QLineEdit;
        memo = new QPlainTextEdit;
        l->addWidget(edtName);
        l->addWidget(memo);
    }
    // Runs its own check before the base handler. With an empty name it reports the error through
    // platform::ErrorBox and calls app::silentAbort, and the test below expects the dialog to stay
    // open, so confirmed counts only the passes that get through the base handler.
    void bbtOKClick() override {
        if (edtName->text().isEmpty()) {
            platform::ErrorBox(QStringLiteral("이름을 입력하십시오."));
            app::silentAbort();
        }
        TfrmZZH010::bbtOKClick();
        ++confirmed;   // only when the base let it close
    }
    // Counts a search only after the base handler returns, so SearchKeyFollowsItsButton can tell
    // whether F3 reached the search button's handler.
    void bbtSearchClick() override {
        TfrmZZH010::bbtSearchClick();
        ++searches;
    }
    QLineEdit *edtName;
    QPlainTextEdit *memo;
    int confirmed = 0;
    int searches = 0;
};

enum class Outcome { Open, Accepted, Rejected };

// A visible dialog counts as Open whatever result() holds. Only a hidden dialog is split into
// Accepted or Rejected. For example, F10 with OK disabled leaves the dialog shown, so the result
// is Open.
Outcome outcome(const QDialog &d) {
    if (d.isVisible())
        return Outcome::Open;
    return d.result() == QDialog::Accepted ? Outcome::Accepted : Outcome::Rejected;
}

// Members are built in declaration order, so the recorder exists before Scope installs it and
// outlives it. For the whole test, prompts land in the recorder instead of a modal box.
class DialogBases : public ::testing::Test {
protected:
    PromptRecorder recorder;
    PromptRecorder::Scope scope{recorder};
};

} // namespace dialog_bases_test

using namespace dialog_bases_test;

// Geometry is read only after show() and processEvents(), because the layout places the buttons
// and the panel only once the dialog is shown.
TEST_F(DialogBases, LayoutAndCaptions) {
    app::TfrmZZH000 d;
    EXPECT_EQ(d.size(), QSize(414, 149));
    EXPECT_EQ(d.bbtOK->text(), QStringLiteral("확인(F10)"));
    EXPECT_EQ(d.bbtClose->text(), QStringLiteral("종료(F12)"));
    EXPECT_TRUE(d.bbtOK->isDefault());
    EXPECT_FALSE(d.bbtOK->focusPolicy() & Qt::TabFocus);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_LT(d.bbtOK->x(), d.bbtClose->x());
    EXPECT_EQ(d.panButtons->height(), 40);
}

TEST_F(DialogBases, KeysGiveTheModalResult) {
    // One row of the key table: setup changes a fresh dialog before it is shown, then the key is
    // sent to the name field and the expected Outcome is checked.
    struct Case {
        const char *what;
        std::function<void(NameDialog &)> setup;
        int key;
        Outcome expected;
    };
    const Case cases[] = {
        {"Enter in a field is OK", [](NameDialog &) {}, Qt::Key_Return, Outcome::Accepted},
        {"Esc is Close", [](NameDialog &) {}, Qt::Key_Escape, Outcome::Rejected},
        {"F10 is OK", [](NameDialog &) {}, Qt::Key_F10, Outcome::Accepted},
        {"F12 is Close", [](NameDialog &) {}, Qt::Key_F12, Outcome::Rejected},
        {"F10 with OK disabled does nothing", [](NameDialog &d) { d.bbtOK->setEnabled(false); }, Qt::Key_F10,
         Outcome::Open},
        {"F10 with OK hidden does nothing", [](NameDialog &d) { d.bbtOK->hide(); }, Qt::Key_F10, Outcome::Open},
        {"Enter with OK hidden does nothing", [](NameDialog &d) { d.bbtOK->hide(); }, Qt::Key_Return, Outcome::Open},
        {"Enter with OK disabled does nothing", [](NameDialog &d) { d.bbtOK->setEnabled(false); }, Qt::Key_Return,
         Outcome::Open},
        {"F12 with Close hidden does nothing", [](NameDialog &d) { d.bbtClose->hide(); }, Qt::Key_F12, Outcome::Open},
        {"Esc with Close disabled does nothing", [](NameDialog &d) { d.bbtClose->setEnabled(false); },
         Qt::Key_Escape, Outcome::Open},
    };
    // Each case builds its own dialog, so a button hidden or disabled in one case cannot carry
    // into the next. A name is typed first so the derived check passes and only the key decides.
    // confirmed must be 1 exactly when the outcome is Accepted, and an empty recorder shows that
    // no check failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NameDialog d;
        c.setup(d);
        ASSERT_TRUE(showActive(&d));
        d.edtName->setFocus();
        d.edtName->insert(QStringLiteral("김철수"));   // Korean arrives through the input method
        QTest::keyClick(d.edtName, Qt::Key(c.key));
        EXPECT_EQ(outcome(d), c.expected);
        EXPECT_EQ(d.confirmed, c.expected == Outcome::Accepted ? 1 : 0);
        EXPECT_TRUE(recorder.empty());
    }
}

// Return goes to the memo, which takes it as a newline, so the default OK button is never pressed
// and the dialog stays Open.
TEST_F(DialogBases, EnterInAControlThatUsesItIsNotOK) {
    NameDialog d;
    ASSERT_TRUE(showActive(&d));
    d.memo->setFocus();
    QTest::keyClick(d.memo, Qt::Key_Return);
    EXPECT_EQ(outcome(d), Outcome::Open);
}

// F10 with an empty name fails the derived check, which records exactly one prompt and leaves the
// dialog open. Once a name is entered, a mouse click on OK goes through the same handler and
// accepts.
TEST_F(DialogBases, FailedCheckLeavesTheDialogOpen) {
    NameDialog d;
    ASSERT_TRUE(showActive(&d));
    d.edtName->setFocus();
    QTest::keyClick(d.edtName, Qt::Key_F10);
    EXPECT_EQ(outcome(d), Outcome::Open);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("이름을 입력하십시오.")});
    d.edtName->insert(QStringLiteral("이영희"));
    QTest::mouseClick(d.bbtOK, Qt::LeftButton);
    EXPECT_EQ(outcome(d), Outcome::Accepted);
}

TEST_F(DialogBases, CloseBoxIsCancel) {
    NameDialog d;
    d.edtName->setText(QStringLiteral("x"));
    // With Close disabled, a Rejected result after close() shows that the close box does not
    // depend on the button's enabled state. confirmed staying 0 shows the OK handler never ran.
    d.bbtClose->setEnabled(false);   // the close box does not ask the button
    ASSERT_TRUE(showActive(&d));
    d.close();
    EXPECT_EQ(outcome(d), Outcome::Rejected);
    EXPECT_EQ(d.confirmed, 0);
}

// The first F3 with an enabled button counts one search. The second F3 (button disabled) and the
// third (button hidden but enabled) are both ignored, so the count stays at 1.
TEST_F(DialogBases, SearchKeyFollowsItsButton) {
    NameDialog d;
    ASSERT_TRUE(showActive(&d));
    d.edtName->setFocus();
    QTest::keyClick(d.edtName, Qt::Key_F3);
    EXPECT_EQ(d.searches, 1);
    d.bbtSearch->setEnabled(false);
    QTest::keyClick(d.edtName, Qt::Key_F3);
    d.bbtSearch->setEnabled(true);
    d.bbtSearch->hide();
    QTest::keyClick(d.edtName, Qt::Key_F3);
    EXPECT_EQ(d.searches, 1);
    EXPECT_EQ(d.panSearch->height(), 40);
}

// untouched is taken before any focus change, so the TwEdit is later compared with its own
// starting colour. The plain field turns clInfoBk when focused and clWhite when focus leaves. Once
// it is read-only, focusing it gives clGray.
TEST_F(DialogBases, FocusColoursAsTheScreens) {
    NameDialog d;
    auto *wedit = new platform::TwEdit;
    d.panMain->layout()->addWidget(wedit);
    ASSERT_TRUE(showActive(&d));
    const QColor untouched = platform::fieldColor(wedit);
    d.edtName->setFocus();
    EXPECT_EQ(platform::fieldColor(d.edtName), platform::colors::clInfoBk());
    wedit->setFocus();
    EXPECT_EQ(platform::fieldColor(d.edtName), platform::colors::clWhite());
    EXPECT_EQ(platform::fieldColor(wedit), untouched);
    d.edtName->setReadOnly(true);
    d.edtName->setFocus();
    EXPECT_EQ(platform::fieldColor(d.edtName), platform::colors::clGray());
}
