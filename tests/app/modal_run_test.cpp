// A screen of the embedded base run modally, as the contract screen runs its
// dialogs on the grid-edit templates: shown over its caller, ended by the
// screen with a result or closed by the user (Cancel), and left to its
// caller afterwards.
#include "app/zzi000_screen_base.h"
#include "platform/widgets/panels.h"
#include "tests/app/bases_fixture.h"
#include "tests/support/modal_driver.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using modal_driver::withModal;
using test_support::PromptRecorder;
using Result = app::TfrmZZI000::ModalResult;

namespace modal_run_test {

class PickScreen : public app::TfrmZZI000 {
public:
    explicit PickScreen(QWidget *parent) : TfrmZZI000(parent) {
        setObjectName(QStringLiteral("frmFXH901"));
        resize(400, 300);
        edtPick = new QLineEdit(panMain);
        edtPick->setObjectName(QStringLiteral("edtPick"));
        auto *l = new QVBoxLayout(panMain);
        l->addWidget(edtPick);
    }
    bool hasUnsavedChanges() const override { return unsaved; }
    QLineEdit *edtPick = nullptr;
    bool unsaved = false;
};

class ModalRun : public ::testing::Test {
protected:
    void SetUp() override {
        caller.resize(600, 400);
        ASSERT_TRUE(bases_test::showActive(&caller));
    }
    // Runs the screen modally from a click of the caller's button.
    Result run(PickScreen &s, const std::function<void(app::TfrmZZI000 &)> &drive) {
        Result result = Result::None;
        auto *open = new QPushButton(QStringLiteral("열기"), &caller);
        open->show();
        QObject::connect(open, &QPushButton::clicked, [&] { result = s.ShowModal(); });
        withModal<app::TfrmZZI000>([&] { QTest::mouseClick(open, Qt::LeftButton); }, drive);
        delete open;
        return result;
    }

    bases_test::SettingsHome home;
    PromptRecorder recorder;
    PromptRecorder::Scope scope{recorder};
    QWidget caller;
};

TEST_F(ModalRun, EndsWithTheScreensResultOrCancelWhenClosed) {
    struct Case {
        const char *how;
        std::function<void(app::TfrmZZI000 &)> end;
        Result expected;
    } cases[] = {
        {"its Close button", [](app::TfrmZZI000 &s) { QTest::mouseClick(s.bbtClose, Qt::LeftButton); }, Result::Cancel},
        {"F12", [](app::TfrmZZI000 &s) { QTest::keyClick(&s, Qt::Key_F12); }, Result::Cancel},
        {"the window's close", [](app::TfrmZZI000 &s) { s.close(); }, Result::Cancel},
        {"the screen's OK", [](app::TfrmZZI000 &s) { s.EndModal(Result::OK); }, Result::OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        PickScreen s(&caller);
        QPointer<PickScreen> alive(&s);
        bool wasModal = false;
        const Result r = run(s, [&](app::TfrmZZI000 &w) {
            wasModal = w.isWindow() && w.windowModality() == Qt::ApplicationModal && w.isModalRun();
            static_cast<PickScreen &>(w).edtPick->setText(QStringLiteral("1000"));
            c.end(w);
        });
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(r, c.expected);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The caller still owns the screen and reads what it holds.
        ASSERT_TRUE(alive);
        EXPECT_FALSE(s.isVisible());
        EXPECT_FALSE(s.isModalRun());
        EXPECT_EQ(s.edtPick->text(), QStringLiteral("1000"));
    }
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ModalRun, UnsavedInputIsKeptUntilTheUserLetsItGo) {
    PickScreen s(&caller);
    s.unsaved = true;
    recorder.answerNo();
    recorder.answerYes();
    bool keptOpen = false;
    bool endedLater = false;
    const Result r = run(s, [&](app::TfrmZZI000 &w) {
        w.EndModal(Result::OK);   // No: the screen stays, nothing ends
        keptOpen = w.isVisible() && w.isModalRun();
        QTest::mouseClick(w.bbtClose, Qt::LeftButton);   // Yes: closed, which is Cancel
        endedLater = !w.isVisible();
    });
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(endedLater);
    EXPECT_EQ(r, Result::Cancel);
    ASSERT_EQ(recorder.prompts().size(), 2);
    EXPECT_EQ(recorder.prompts().at(0).kind, platform::BoxKind::Question);
}

} // namespace modal_run_test
