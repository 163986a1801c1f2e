// The launcher stand-in: starts the module with its four parameters, hears
// the module's closed notice on Tfrm_0Main and ends with the module's code.
// The module here is a shell script that records its arguments and sends the
// notice over the channel as the module does (socat).
#include "platform/local_channel.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace launcher_test {

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            GTEST_SKIP() << "socat is not installed";
        m_module = m_dir.filePath(QStringLiteral("module.sh"));
        QFile f(m_module);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$PILO_TEST_OUT\"\n"
                "printf '1924\\n' | socat - UNIX-CONNECT:\"$PILO_RUNTIME_DIR/Tfrm_0Main\"\n"
                "exit 3\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    QProcess &run(const QStringList &args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PILO_MODULE"), m_module);
        env.insert(QStringLiteral("PILO_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("PILO_TEST_OUT"), m_dir.filePath(QStringLiteral("args.txt")));
        m_launcher.setProcessEnvironment(env);
        m_launcher.start(QStringLiteral(PILO_LAUNCHER_PATH), args);
        EXPECT_TRUE(m_launcher.waitForFinished(15000));
        return m_launcher;
    }

    QTemporaryDir m_dir;
    QString m_module;
    QProcess m_launcher;
};

TEST_F(LauncherTest, StartsTheModuleWithFourParametersAndHearsItsClosedNotice) {
    QProcess &p = run({QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍 길동")});
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(p.readAllStandardOutput().contains("UM_MODULE_CLOSED"));
    QFile f(m_dir.filePath(QStringLiteral("args.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("DEMO\nDEMO\n2024001\n홍 길동\n"));
}

TEST_F(LauncherTest, RefusesAnyOtherNumberOfParameters) {
    QProcess &p = run({QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001")});
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("args.txt"))));
}

} // namespace launcher_test
