// Start-up of the module's executable: one instance per user, a second start
// brings the first forward and ends, a killed instance leaves no stale lock.
#include "app/f0main_main_form.h"
#include "app/program_registry.h"
#include "db/query.h"
#include "platform/instance_lock.h"
#include "platform/local_channel.h"
#include "schema/schema.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/db_fixture.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace startup_test {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_runtime = m_home.filePath(QStringLiteral("run"));
        qputenv("PILO_RUNTIME_DIR", QFile::encodeName(m_runtime));
        m_db = std::make_unique<test_support::TestDatabase>(test_support::Engine::Sqlite);
        schema::loadDemo(m_db->db(), QStringLiteral("startup-key"));
        m_db->writeAlias(m_home.path(), QStringLiteral("DEMO"));
    }
    void TearDown() override {
        for (auto &p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        qunsetenv("PILO_RUNTIME_DIR");
    }
    QProcess &start() {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PILO_HOME"), m_home.path());
        env.insert(QStringLiteral("PILO_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(PILO_MODULE_PATH),
                 {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
        EXPECT_TRUE(p->waitForStarted(5000));
        m_processes.push_back(std::move(p));
        return *m_processes.back();
    }
    // True once the main window of a running instance answers.
    bool mainWindowListens(int timeoutMs = 15000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QLocalSocket s;
            s.connectToServer(platform::windowChannelPath(QStringLiteral("TfrmF0Main")));
            if (s.waitForConnected(100)) {
                s.disconnectFromServer();
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    QTemporaryDir m_home;
    QString m_runtime;
    std::unique_ptr<test_support::TestDatabase> m_db;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(StartupTest, ASecondStartEndsAtOnceAndTheFirstKeepsRunning) {
    QProcess &first = start();
    ASSERT_TRUE(mainWindowListens()) << first.readAll().toStdString();
    QProcess &second = start();
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(mainWindowListens(1000));
}

TEST_F(StartupTest, AKilledInstanceLeavesNoStaleLock) {
    QProcess &first = start();
    ASSERT_TRUE(mainWindowListens());
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_FALSE(mainWindowListens(300));
    QProcess &again = start();
    ASSERT_TRUE(mainWindowListens()) << again.readAll().toStdString();
    EXPECT_EQ(again.state(), QProcess::Running);
}

TEST_F(StartupTest, AStartWhileTheFirstIsStillStartingEndsAndBringsNothing) {
    // The first instance holds the lock but has no main window yet.
    platform::InstanceLock starting(QStringLiteral("Pilo_F"));
    ASSERT_TRUE(starting.tryAcquire());
    QProcess &second = start();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(mainWindowListens(200));
}

} // namespace startup_test

using frame_test::FrameFixture;

TEST_F(FrameFixture, ASecondStartsRequestBringsTheMainWindowForward) {
    ASSERT_TRUE(frame().isReachable());
    frame().showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame().isMinimized());
    ASSERT_TRUE(platform::sendWindowMessage(app::TfrmF0Main::windowClassName(), platform::BringToFrontMessage));
    frame_test::waitFor([&] { return !frame().isMinimized(); });
    EXPECT_FALSE(frame().isMinimized());
}
