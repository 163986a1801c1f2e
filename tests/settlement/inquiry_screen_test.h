/*
 * InquiryScreenTest builds on DbTest. SetUp points PILO_HOME at a temporary directory, seeds the
 * inquiry data, installs the database in the application and sets the login values. TearDown
 * undoes this in reverse order. frame() builds the main frame once per test, with FDI010 and the
 * given programs registered. tabs and tabScreen read that frame's tabs, so they must only run
 * after frame(). showOwn shows a screen on its own, without the frame.
 */
#pragma once
// The fixture of the settlement inquiry screen tests: the inquiry banquets
// (tests/settlement/inquiry_fixture.h) on a fresh database of each engine,
// the module's running values, and on request a main frame that hosts the
// real settlement screen FDI010 (for the hand-overs).
#include "app/f0main_main_form.h"
#include "app/program_handover.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "settlement/fdi010_settlement_screen.h"
#include "tests/settlement/inquiry_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace inquiry_screen_test {

class InquiryScreenTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // If the base class skipped the test, nothing here touches the database or the
        // environment.
        if (IsSkipped())
            return;
        qputenv("PILO_HOME", home.path().toUtf8());
        inquiry_fixture::store(db());
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LocalIp = QStringLiteral("10.1.2.3");
        // Hand-overs left by an earlier test would otherwise reach this test's screens.
        app::HandOverList().clear();
    }
    void TearDown() override {
        // The frame goes first, and its deferred deletes are flushed while the database is still
        // installed. After that come the runtime directory, the hand-over list, the database and
        // finally the base teardown.
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("PILO_RUNTIME_DIR");
        app::HandOverList().clear();
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }
    static void settle() {
        // Three passes let events that are posted while handling earlier events run too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Shows a screen on its own at the frame's smallest tab size.
    template <class S> S *showOwn(std::unique_ptr<S> &holder) {
        holder = std::make_unique<S>();
        holder->resize(1024, 746);
        holder->show();
        QApplication::setActiveWindow(holder.get());
        // EXPECT rather than ASSERT: a window that never becomes active is reported, but the
        // screen is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(holder.get(), 2000));
        settle();
        return holder.get();
    }
    // The main frame; the given programs and the settlement screen FDI010.
    app::TfrmF0Main &frame(const QList<QPair<QString, app::ScreenFactory>> &programs) {
        // Built only on the first call. Later calls return the same frame and ignore their
        // programs argument.
        if (!m_frame) {
            // The runtime directory is set and created before the frame is constructed.
            qputenv("PILO_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("run"))));
            QDir().mkpath(home.filePath(QStringLiteral("run")));
            m_registry.registerProgram(QStringLiteral("FDI010"),
                                       [](QWidget *p) { return new settlement::TfrmFDI010(p); });
            for (const auto &p : programs)
                m_registry.registerProgram(p.first, p.second);
            app::FrameEnvironment env;
            env.projectId = QStringLiteral("PILO_F");
            env.settingsFolder = home.path() + QLatin1Char('/');
            env.ownSettingsFile = env.settingsFolder + QStringLiteral("pilo_f.ini");
            env.dbUser = QStringLiteral("DEMO");
            env.empNo = QStringLiteral("2024001");
            m_frame = std::make_unique<app::TfrmF0Main>(m_registry, env);
            // Every program the registry built is granted, so every registered program can open.
            const QStringList built = m_registry.builtPrograms();
            m_frame->setGrantedPrograms(QSet<QString>(built.begin(), built.end()));
            m_frame->resize(1280, 900);
            m_frame->show();
            settle();
        }
        return *m_frame;
    }
    // The program IDs of the frame's tabs.
    QStringList tabs() {
        QStringList out;
        for (int i = 0; i < m_frame->programCount(); ++i)
            out << m_frame->programId(i);
        return out;
    }
    // Returns the first tab with the id. dynamic_cast gives nullptr for a screen of another type,
    // and nullptr is also returned when no tab matches.
    template <class S> S *tabScreen(const QString &id) {
        for (int i = 0; i < m_frame->programCount(); ++i)
            if (m_frame->programId(i) == id)
                return dynamic_cast<S *>(m_frame->programScreen(i));
        return nullptr;
    }
    QStringList rows(const QString &sql) { return inquiry_fixture::rows(db(), sql); }
    QString cell(const QString &sql) { return inquiry_fixture::cell(db(), sql); }

    // A temporary directory that holds PILO_HOME, the settings file and run/. It is removed when
    // the fixture object is destroyed.
    QTemporaryDir home;
    app::ProgramRegistry m_registry;
    std::unique_ptr<app::TfrmF0Main> m_frame;
};

} // namespace inquiry_screen_test
