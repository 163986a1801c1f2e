/*
 * Builds a main frame over a temporary home folder for the frame tests. SetUp points
 * PILO_RUNTIME_DIR at that folder, resets the shared screen log and hand-over list, and registers
 * TestScreen factories for the first twelve programs of the table plus FAS020 and FFI020. frame()
 * creates the frame lazily and grants every program built at that moment, so a test can register
 * its own factories or write files before its first call. TearDown destroys the frame and delivers
 * pending deferred deletes before the environment variable is removed.
 */
#pragma once
// A main frame over a private settings folder and runtime folder, with test
// double screens registered for the first programs of the table.
#include "app/f0main_main_form.h"
#include "app/program_registry.h"
#include "tests/app/frame_test_screens.h"
#include "tests/support/prompt_recorder.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include <QElapsedTimer>
#include <functional>

namespace frame_test {

// Polls done() while processing events in slices of up to 20 ms, and stops at success or after ms
// milliseconds (default 3000). It does not say which ended the wait, so callers check the
// condition again.
inline void waitFor(const std::function<bool()> &done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv("PILO_RUNTIME_DIR", QFile::encodeName(m_home.filePath(QStringLiteral("run"))));
        // Log() and HandOverList() are shared by every test in the process, so each test starts
        // them empty here.
        Log() = ScreenLog();
        app::HandOverList().clear();
        // ProgramTable() is indexed directly, so it must hold at least twelve entries.
        for (int i = 0; i < 12; ++i)
            registerScreen(app::ProgramTable()[i].id);
        registerScreen(QStringLiteral("FAS020"));
        registerScreen(QStringLiteral("FFI020"));
    }
    void TearDown() override {
        // The frame is destroyed first, then posted deferred deletes are delivered, so screens
        // removed with deleteLater are destroyed (and counted in Log) before the next test begins.
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("PILO_RUNTIME_DIR");
    }

    void registerScreen(const QString &id, TestScreen::OnClose onClose = TestScreen::OnClose::AskFrame) {
        // onClose is captured by value, so every screen this factory builds answers a close
        // request the chosen way.
        m_registry.registerProgram(id, [onClose](QWidget *parent) { return new TestScreen(parent, onClose); });
    }
    QString id(int i) const { return app::ProgramTable()[i].id; }
    QString home() const { return m_home.path() + QLatin1Char('/'); }

    void writeFile(const QString &name, const QByteArray &text) {
        QFile f(home() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Built on first use only. The granted set is a snapshot of builtPrograms() taken at creation,
    // and the frame is shown so its screens are shown too.
    app::TfrmF0Main &frame() {
        if (!m_frame) {
            app::FrameEnvironment env;
            env.projectId = QStringLiteral("PILO_F");
            env.settingsFolder = home();
            env.ownSettingsFile = home() + QStringLiteral("pilo_f.ini");
            env.dbUser = QStringLiteral("DEMO");
            env.empNo = QStringLiteral("2024001");
            m_frame = std::make_unique<app::TfrmF0Main>(m_registry, env);
            const QStringList built = m_registry.builtPrograms();
            m_frame->setGrantedPrograms(QSet<QString>(built.begin(), built.end()));
            // Screens are shown (and read their hand-over) inside a shown frame.
            m_frame->show();
        }
        return *m_frame;
    }
    // Yields null when the tab hosts a widget that is not a TestScreen.
    TestScreen *screen(int tab) { return dynamic_cast<TestScreen *>(frame().programScreen(tab)); }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Tabs, Window-menu items and images agree, and exactly the active tab
    // carries image 1.
    void expectTabsAndItemsAgree() {
        auto &f = frame();
        const QList<QAction *> items = f.windowProgramItems();
        // A fatal check on the sizes comes first, so items[i] below is never indexed past the end.
        ASSERT_EQ(items.size(), f.programCount());
        for (int i = 0; i < f.programCount(); ++i) {
            EXPECT_EQ(items[i]->text(), f.pgcTabs->tabText(i)) << i;
            EXPECT_EQ(items[i]->data().toString(), f.programId(i)) << i;
            const int want = i == f.activeProgram() ? 1 : 0;
            EXPECT_EQ(f.tabImageIndex(i), want) << i;
            EXPECT_EQ(app::TfrmZZMain::imageIndexOf(items[i]), want) << i;
        }
        EXPECT_EQ(f.pgcTabs->isHidden(), f.programCount() == 0);
    }

    QTemporaryDir m_home;
    app::ProgramRegistry m_registry;
    test_support::PromptRecorder m_prompts;
    // Declared after m_prompts, so the recorder is installed for the whole test and removed before
    // it is destroyed.
    test_support::PromptRecorder::Scope m_promptScope{m_prompts};
    std::unique_ptr<app::TfrmF0Main> m_frame;
};

} // namespace frame_test
