// The settings folder holds the password key, the key of the protected
// columns and (SQLite) the database with the employees' passwords: whatever
// makes it (the run command's scripts/demo-home, suite-db for an alias) and
// whatever starts on it (the module, the launcher) leaves it its owner's
// alone, under the widest usual umask, and narrows a folder left wider by an
// earlier version once, saying so.
#include "db/connection.h"
#include "platform/private_files.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace private_home_test {

// The permission bits of `path` (not following a link), -1 when missing.
int modeOf(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

void setMode(const QString &path, int mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString(); }

void writeFile(const QString &path, const QByteArray &text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text);
}

// Runs `program args` under umask 022 (as a login shell usually has it).
struct Ran {
    int code = -1;
    QString err;
};
Ran underWideUmask(const QString &program, const QStringList &args, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("umask 022; exec \"$0\" \"$@\""), program} + args);
    if (!p.waitForFinished(180000))
        p.kill();
    return Ran{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

const char *const kNote = "now its owner's alone";
const char *const kOutsideNote = "lies outside the settings folder and is open to other accounts";

class PrivateHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("PILO_RUNTIME_DIR"), m_tmp.filePath(QStringLiteral("run")));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    QProcessEnvironment envFor(const QString &home) const {
        QProcessEnvironment e = m_env;
        e.insert(QStringLiteral("PILO_HOME"), home);
        return e;
    }
    // Everything that should be the owner's alone in `home`, with its mode.
    void expectPrivate(const QString &home, const QStringList &files) {
        EXPECT_EQ(modeOf(home), 0700) << home.toStdString();
        EXPECT_EQ(modeOf(home + QStringLiteral("/log")), 0700);
        for (const QString &f : files)
            EXPECT_EQ(modeOf(home + QLatin1Char('/') + f), 0600) << f.toStdString();
    }

    QTemporaryDir m_tmp;
    QProcessEnvironment m_env;
};

TEST_F(PrivateHomeTest, TheRunCommandsHomeIsTheOwnersAloneAndTheModuleNarrowsAnOldOneOnceAtStart) {
    const QString home = m_tmp.filePath(QStringLiteral("run-home"));
    const QString script = test_support::sourceFolder() + QStringLiteral("/scripts/demo-home");
    const Ran made = underWideUmask(script, {test_support::buildFolder(), home}, m_env);
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QStringList files{QStringLiteral("databases.ini"), QStringLiteral("Main.ini"), QStringLiteral("pilo_f.ini"),
                            QStringLiteral("demo.sqlite")};
    expectPrivate(home, files);
    EXPECT_EQ(modeOf(home + QStringLiteral("/demo.sqlite-journal")), -1);

    // The journals SQLite makes beside the database take its mode, under
    // the module's own umask too.
    {
        const mode_t before = ::umask(022);
        schema::registerAll();
        db::Connection c;
        db::ConnectionParams p = db::paramsForAlias(QStringLiteral("DEMO"), home);
        p.createMissing = false;
        c.open(p);
        c.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        c.execute(QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = DETAIL_NAME WHERE HEAD = 'Z9999'"));
        EXPECT_EQ(modeOf(home + QStringLiteral("/demo.sqlite-wal")), 0600);
        EXPECT_EQ(modeOf(home + QStringLiteral("/demo.sqlite-shm")), 0600);
        c.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        c.close();
        ::umask(before);
    }

    // As an earlier version left it: everything readable by every account.
    setMode(home, 0755);
    setMode(home + QStringLiteral("/log"), 0755);
    for (const QString &f : files)
        setMode(home + QLatin1Char('/') + f, 0644);
    QProcess module;
    QProcessEnvironment env = envFor(home);
    env.insert(QStringLiteral("PILO_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    module.setProcessEnvironment(env);
    module.start(QStringLiteral(PILO_MODULE_PATH),
                 {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
    ASSERT_TRUE(module.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(module.readAllStandardError());
    EXPECT_EQ(module.exitCode(), 0) << err.toStdString();
    expectPrivate(home, files);
    EXPECT_EQ(err.count(QLatin1String(kNote)), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(home + QStringLiteral("/pilo_f.ini"))) << err.toStdString();

    // Once narrowed there is nothing more to say.
    module.start(QStringLiteral(PILO_MODULE_PATH),
                 {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
    ASSERT_TRUE(module.waitForFinished(60000));
    EXPECT_EQ(module.exitCode(), 0);
    EXPECT_FALSE(QString::fromLocal8Bit(module.readAllStandardError()).contains(QLatin1String(kNote)));
}

TEST_F(PrivateHomeTest, SuiteDbMakesTheAliasDatabasesPrivateAndNarrowsAWideHomeSayingSoOnce) {
    // A home as a wide umask and an earlier version made it, with one alias
    // in the folder and one whose file lies elsewhere (made empty, 0644).
    const QString home = m_tmp.filePath(QStringLiteral("home"));
    const QString elsewhere = m_tmp.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/log")));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    setMode(home, 0755);
    setMode(home + QStringLiteral("/log"), 0755);
    writeFile(home + QStringLiteral("/databases.ini"),
              "[LITE]\nDriver=sqlite\nPath=lite.sqlite\nProtectKey=pk\n\n[OUT]\nDriver=sqlite\nPath=" +
                  QFile::encodeName(elsewhere) + "/out.sqlite\n");
    writeFile(home + QStringLiteral("/pilo_f.ini"), "[Security]\nPasswordKey=k9x2\n");
    writeFile(home + QStringLiteral("/log/old.log"), "earlier\n");
    writeFile(elsewhere + QStringLiteral("/out.sqlite"), QByteArray());
    // A link in the folder is not followed: what it names is not the suite's.
    writeFile(m_tmp.filePath(QStringLiteral("shared.txt")), "shared\n");
    setMode(m_tmp.filePath(QStringLiteral("shared.txt")), 0644);
    ASSERT_EQ(::symlink(QFile::encodeName(m_tmp.filePath(QStringLiteral("shared.txt"))).constData(),
                        QFile::encodeName(home + QStringLiteral("/linked.ini")).constData()),
              0);
    for (const char *f : {"databases.ini", "pilo_f.ini", "log/old.log"})
        setMode(home + QLatin1Char('/') + QLatin1String(f), 0644);
    setMode(elsewhere + QStringLiteral("/out.sqlite"), 0644);

    const QString suiteDb = test_support::buildFolder() + QStringLiteral("/schema/suite-db");
    const Ran lite = underWideUmask(suiteDb, {QStringLiteral("create"), QStringLiteral("LITE")}, envFor(home));
    ASSERT_EQ(lite.code, 0) << lite.err.toStdString();
    EXPECT_EQ(lite.err.count(QLatin1String(kNote)), 1) << lite.err.toStdString();
    // The note names the folder and what was narrowed in it; a database
    // elsewhere is neither changed nor named by the start of another alias.
    const QString inHome = QStringLiteral("in the settings folder %1: ").arg(QDir::cleanPath(home));
    EXPECT_TRUE(lite.err.contains(inHome)) << lite.err.toStdString();
    EXPECT_TRUE(lite.err.contains(home + QStringLiteral("/pilo_f.ini"))) << lite.err.toStdString();
    EXPECT_FALSE(lite.err.contains(QStringLiteral("out.sqlite"))) << lite.err.toStdString();
    expectPrivate(home, {QStringLiteral("databases.ini"), QStringLiteral("pilo_f.ini"), QStringLiteral("log/old.log"),
                         QStringLiteral("lite.sqlite")});
    EXPECT_EQ(modeOf(elsewhere + QStringLiteral("/out.sqlite")), 0644);
    EXPECT_EQ(modeOf(m_tmp.filePath(QStringLiteral("shared.txt"))), 0644);

    for (const QString &cmd : {QStringLiteral("demo"), QStringLiteral("upgrade")}) {
        const Ran again = underWideUmask(suiteDb, {cmd, QStringLiteral("LITE")}, envFor(home));
        ASSERT_EQ(again.code, 0) << again.err.toStdString();
        EXPECT_FALSE(again.err.contains(QLatin1String(kNote))) << again.err.toStdString();
        EXPECT_FALSE(again.err.contains(QLatin1String(kOutsideNote))) << again.err.toStdString();
    }
    // The alias whose database lies elsewhere: once it is opened as a
    // database, one note names it with its mode, and it stays as it was.
    const Ran out = underWideUmask(suiteDb, {QStringLiteral("create"), QStringLiteral("OUT")}, envFor(home));
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_EQ(out.err.count(QLatin1String(kOutsideNote)), 1) << out.err.toStdString();
    EXPECT_TRUE(out.err.contains(elsewhere + QStringLiteral("/out.sqlite (0644)"))) << out.err.toStdString();
    EXPECT_EQ(modeOf(elsewhere + QStringLiteral("/out.sqlite")), 0644);
    EXPECT_EQ(modeOf(home + QStringLiteral("/lite.sqlite")), 0600);
}

// A home as a hostile or careless hand left it: aliases whose Path= names a
// shared text file, a team's database with its journal, a stand-in for a
// system file, a hard link in the folder to a file elsewhere and a folder
// that is a link to elsewhere. Starting the module on one alias changes
// nothing outside the settings folder; the database of the alias started is
// named once when others may read it, after it opened as a database.
TEST_F(PrivateHomeTest, AModuleStartChangesNothingOutsideTheSettingsFolder) {
    const QString home = m_tmp.filePath(QStringLiteral("run-home"));
    const QString script = test_support::sourceFolder() + QStringLiteral("/scripts/demo-home");
    const Ran made = underWideUmask(script, {test_support::buildFolder(), home}, m_env);
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QString out = m_tmp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/linked")));
    writeFile(out + QStringLiteral("/shared.txt"), "the team's notes\n");
    writeFile(out + QStringLiteral("/passwd"), "root:x:0:0:root:/root:/bin/sh\n");
    ASSERT_TRUE(QFile::copy(home + QStringLiteral("/demo.sqlite"), out + QStringLiteral("/team.sqlite")));
    writeFile(out + QStringLiteral("/team.sqlite-journal"), QByteArray());
    writeFile(out + QStringLiteral("/victim.txt"), "elsewhere\n");
    writeFile(out + QStringLiteral("/linked/sub.sqlite"), QByteArray());
    ASSERT_EQ(::link(QFile::encodeName(out + QStringLiteral("/victim.txt")).constData(),
                     QFile::encodeName(home + QStringLiteral("/hard.sqlite")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(out + QStringLiteral("/linked")).constData(),
                        QFile::encodeName(home + QStringLiteral("/sub")).constData()),
              0);
    const QStringList outsideFiles{QStringLiteral("shared.txt"), QStringLiteral("passwd"), QStringLiteral("team.sqlite"),
                                   QStringLiteral("victim.txt"), QStringLiteral("linked/sub.sqlite")};
    for (const QString &f : outsideFiles)
        setMode(out + QLatin1Char('/') + f, 0644);
    setMode(out + QStringLiteral("/team.sqlite-journal"), 0664);
    {
        QFile ini(home + QStringLiteral("/databases.ini"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[OTHER]\nDriver=sqlite\nPath=" + QFile::encodeName(out) + "/shared.txt\n" +
                  "\n[SYS]\nDriver=sqlite\nPath=" + QFile::encodeName(out) + "/passwd\n" +
                  "\n[TEAM]\nDriver=sqlite\nPath=" + QFile::encodeName(out) + "/team.sqlite\n" +
                  "\n[HARD]\nDriver=sqlite\nPath=hard.sqlite\n" + "\n[SUB]\nDriver=sqlite\nPath=sub/sub.sqlite\n");
    }
    const auto start = [&](const QString &alias) {
        QProcess module;
        QProcessEnvironment env = envFor(home);
        env.insert(QStringLiteral("PILO_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        module.setProcessEnvironment(env);
        module.start(QStringLiteral(PILO_MODULE_PATH), {alias, QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
        EXPECT_TRUE(module.waitForFinished(60000));
        return Ran{module.exitCode(), QString::fromLocal8Bit(module.readAllStandardError())};
    };
    const auto expectOutsideUnchanged = [&](bool teamOpened) {
        for (const QString &f : outsideFiles)
            EXPECT_EQ(modeOf(out + QLatin1Char('/') + f), 0644) << f.toStdString();
        // SQLite may remove the empty journal of the database it opened; it
        // is never narrowed.
        const int journal = modeOf(out + QStringLiteral("/team.sqlite-journal"));
        if (teamOpened)
            EXPECT_NE(journal, 0600);
        else
            EXPECT_EQ(journal, 0664);
    };

    const Ran demo = start(QStringLiteral("DEMO"));
    EXPECT_EQ(demo.code, 0) << demo.err.toStdString();
    expectOutsideUnchanged(false);
    EXPECT_FALSE(demo.err.contains(QLatin1String(kOutsideNote))) << demo.err.toStdString();
    // The hard link is not narrowed through its name in the folder.
    EXPECT_TRUE(demo.err.contains(home + QStringLiteral("/hard.sqlite: it has other names"))) << demo.err.toStdString();
    EXPECT_EQ(modeOf(home + QStringLiteral("/demo.sqlite")), 0600);

    const Ran team = start(QStringLiteral("TEAM"));
    EXPECT_EQ(team.code, 0) << team.err.toStdString();
    EXPECT_EQ(team.err.count(QLatin1String(kOutsideNote)), 1) << team.err.toStdString();
    EXPECT_TRUE(team.err.contains(out + QStringLiteral("/team.sqlite (0644)"))) << team.err.toStdString();
    expectOutsideUnchanged(true);
}

TEST_F(PrivateHomeTest, TheLauncherNarrowsAtStartAndTheServersGroupMayOnlyPassThrough) {
    const QString home = m_tmp.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    // An alias whose Path= names a file outside the folder: never changed.
    const QString shared = m_tmp.filePath(QStringLiteral("shared.txt"));
    writeFile(shared, "shared\n");
    setMode(shared, 0644);
    writeFile(home + QStringLiteral("/databases.ini"),
              "[DEMO]\nDriver=sqlite\nPath=demo.sqlite\n[OTHER]\nDriver=sqlite\nPath=" + QFile::encodeName(shared) + "\n");
    writeFile(home + QStringLiteral("/ZEDoreze.ini"), "[PROGRAM]\nPASS=00\n");
    setMode(home + QStringLiteral("/databases.ini"), 0644);
    setMode(home + QStringLiteral("/ZEDoreze.ini"), 0664);
    // scripts/demo-pg run by root: the server's account passes through.
    const group *server = ::getgrnam("postgres");
    const bool serverGroup = server && ::getegid() != server->gr_gid &&
                             ::chown(QFile::encodeName(home).constData(), static_cast<uid_t>(-1), server->gr_gid) == 0;
    setMode(home, 0775);
    const QString module = m_tmp.filePath(QStringLiteral("module.sh"));
    writeFile(module, "#!/bin/sh\nexit 0\n");
    setMode(module, 0700);
    QProcessEnvironment env = envFor(home);
    env.insert(QStringLiteral("PILO_MODULE"), module);
    for (int start = 0; start < 2; ++start) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PILO_LAUNCHER_PATH),
                {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
        ASSERT_TRUE(p.waitForFinished(15000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_EQ(err.count(QLatin1String(kNote)), start == 0 ? 1 : 0) << err.toStdString();
        EXPECT_EQ(modeOf(home), serverGroup ? 0710 : 0700);
        EXPECT_EQ(modeOf(home + QStringLiteral("/databases.ini")), 0600);
        EXPECT_EQ(modeOf(home + QStringLiteral("/ZEDoreze.ini")), 0600);
        EXPECT_EQ(modeOf(shared), 0644);
    }
}

// suite-db on a home whose databases.ini is a FIFO, or whose alias names a
// FIFO as its database: refused at once, naming the file and what it is.
TEST_F(PrivateHomeTest, SuiteDbRefusesAFifoInPlaceOfASettingsFileOrADatabaseAtOnce) {
    const QString suiteDb = test_support::buildFolder() + QStringLiteral("/schema/suite-db");
    const QString fifoHome = m_tmp.filePath(QStringLiteral("fifo-home"));
    const QString dbHome = m_tmp.filePath(QStringLiteral("db-home"));
    ASSERT_TRUE(QDir().mkpath(fifoHome));
    ASSERT_TRUE(QDir().mkpath(dbHome));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoHome + QStringLiteral("/databases.ini")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dbHome + QStringLiteral("/lite.sqlite")).constData(), 0600), 0);
    writeFile(dbHome + QStringLiteral("/databases.ini"), "[LITE]\nDriver=sqlite\nPath=lite.sqlite\n");
    const struct {
        QString home;
        QString said;
    } cases[] = {
        {fifoHome, QStringLiteral("설정 파일 %1/databases.ini은(는) 파일이 아니라 이름 있는 파이프(FIFO)입니다.").arg(fifoHome)},
        {dbHome, QStringLiteral("데이터베이스 파일 %1/lite.sqlite은(는) 파일이 아니라 이름 있는 파이프(FIFO)입니다.").arg(dbHome)},
    };
    // A folder named by mistake (no databases.ini of its own) keeps its modes.
    const QString notAHome = m_tmp.filePath(QStringLiteral("not-a-home"));
    ASSERT_TRUE(QDir().mkpath(notAHome));
    writeFile(notAHome + QStringLiteral("/system.ini"), "[x]\n");
    setMode(notAHome + QStringLiteral("/system.ini"), 0644);
    setMode(notAHome, 0755);
    const Ran none = underWideUmask(suiteDb, {QStringLiteral("create"), QStringLiteral("LITE")}, envFor(notAHome));
    EXPECT_EQ(none.code, 1) << none.err.toStdString();
    EXPECT_EQ(modeOf(notAHome), 0755);
    EXPECT_EQ(modeOf(notAHome + QStringLiteral("/system.ini")), 0644);
    for (const auto &c : cases) {
        QProcess p;
        p.setProcessEnvironment(envFor(c.home));
        p.start(suiteDb, {QStringLiteral("create"), QStringLiteral("LITE")});
        if (!p.waitForFinished(15000)) {
            p.kill();
            p.waitForFinished(3000);
            ADD_FAILURE() << "suite-db still waits on " << c.home.toStdString();
            continue;
        }
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(c.said)) << err.toStdString();
    }
}

TEST(PrivateFolder, IsMadeWithItsParentsOwnerOnlyAndAWiderOneIsNarrowed) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const mode_t before = ::umask(0);
    const QString deep = tmp.filePath(QStringLiteral("a/b/log"));
    QString error;
    EXPECT_TRUE(platform::makePrivateFolder(deep, &error)) << error.toStdString();
    EXPECT_EQ(modeOf(tmp.filePath(QStringLiteral("a"))), 0700);
    EXPECT_EQ(modeOf(deep), 0700);
    setMode(deep, 0777);
    EXPECT_TRUE(platform::makePrivateFolder(deep));
    EXPECT_EQ(modeOf(deep), 0700);
    writeFile(tmp.filePath(QStringLiteral("a/file")), "x");
    EXPECT_FALSE(platform::makePrivateFolder(tmp.filePath(QStringLiteral("a/file")), &error));
    ::umask(before);
}

} // namespace private_home_test
