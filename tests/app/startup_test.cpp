// Start-up of the module's executable: one instance per user, a second start
// brings the first forward and ends, a killed instance leaves no stale lock;
// a start that cannot go on says why in a box above everything (the splash
// gone), on standard error, and ends with a non-zero code, changing nothing.
#include "app/f0main_main_form.h"
#include "app/program_registry.h"
#include "db/query.h"
#include "platform/instance_lock.h"
#include "platform/local_channel.h"
#include "schema/schema.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/db_fixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace startup_test {

// The steps of PILO_STARTUP_TRACE=1 ("pilo_f:  12.34 ms  <step>"), in order.
QStringList traceSteps(const QByteArray &output) {
    static const QRegularExpression line(QStringLiteral("^pilo_f: +[0-9.]+ ms  (.*)$"));
    QStringList steps;
    for (const QString &l : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            steps << m.captured(1);
    }
    return steps;
}

// The classes of the "hidden form <class>" steps.
QStringList hiddenFormsOf(const QStringList &steps) {
    QStringList forms;
    for (const QString &s : steps)
        if (s.startsWith(QLatin1String("hidden form ")))
            forms << s.mid(12);
    return forms;
}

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
    QProcess &start(const QStringList &extraEnv = {}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &e : extraEnv)
            env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        env.insert(QStringLiteral("PILO_HOME"), m_home.path());
        env.insert(QStringLiteral("PILO_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(PILO_MODULE_PATH),
                 {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
        EXPECT_TRUE(p->waitForStarted(5000));
        m_processes.push_back(std::move(p));
        return *m_processes.back();
    }
    // Runs the module with the step trace until it ends by itself
    // (exitWhen: "PILO_EXIT_WHEN_IDLE" or "PILO_EXIT_WHEN_SHOWN"), cleanly;
    // its steps, in order.
    QStringList tracedRun(const char *exitWhen) {
        QProcess &p = start({QStringLiteral("PILO_STARTUP_TRACE=1"), QLatin1String(exitWhen) + QStringLiteral("=1")});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QByteArray out = p.readAll();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        return traceSteps(out);
    }
    QString cacheHome() const { return m_home.filePath(QStringLiteral("cache")); }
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

// The network, printer and serial-port modules of Qt (and the module's own
// library that calls them) are loaded when first used, not at the start.
TEST_F(StartupTest, TheStartLoadsNoNetworkPrinterOrSerialPortLibrary) {
    QProcess &p = start({QStringLiteral("PILO_EXIT_WHEN_SHOWN=1"), QStringLiteral("LD_DEBUG=files")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0);
    ASSERT_TRUE(out.contains(QLatin1String("libQt6Widgets.so"))) << "the loader's list of what it loads";
    for (const char *library : {"libQt6Network.so", "libQt6PrintSupport.so", "libQt6SerialPort.so", "libpilo_io.so"})
        EXPECT_FALSE(out.contains(QLatin1String(library))) << library;
}

// The module's own I/O library is opened from beside the executable only:
// a copy of the executable elsewhere never loads the one of the build it
// came from, and says once that it has none.
TEST_F(StartupTest, TheIoLibraryIsOpenedOnlyFromBesideTheExecutable) {
    {
        QFile ini(m_home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[Server]\nReportServerUrl=http://127.0.0.1:9\n");   // the viewer page asked for at start
    }
    const QString copied = m_home.filePath(QStringLiteral("copied"));
    ASSERT_TRUE(QDir().mkpath(copied));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PILO_MODULE_PATH), copied + QStringLiteral("/pilo_f")));
    ASSERT_TRUE(QFile::setPermissions(copied + QStringLiteral("/pilo_f"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                             QFileDevice::ExeOwner));
    const QString built = QFileInfo(QStringLiteral(PILO_MODULE_PATH)).absolutePath() + QStringLiteral("/libpilo_io.so");
    ASSERT_TRUE(QFileInfo::exists(built));
    const auto run = [&](const QString &program) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PILO_HOME"), m_home.path());
        env.insert(QStringLiteral("PILO_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PILO_EXIT_WHEN_IDLE"), QStringLiteral("1"));
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromLocal8Bit(p.readAll());
    };
    const QString noted = QStringLiteral("libpilo_io.so을(를) 불러올 수 없습니다");
    const QString copy = run(copied + QStringLiteral("/pilo_f"));
    EXPECT_FALSE(copy.contains(built)) << "the build's library is never opened by a copy";
    EXPECT_EQ(copy.count(copied + QStringLiteral("/") + noted), 1) << copy.toStdString();
    const QString own = run(QStringLiteral(PILO_MODULE_PATH));
    EXPECT_TRUE(own.contains(QStringLiteral("libpilo_io.so"))) << "the viewer page opens it beside the module";
    EXPECT_FALSE(own.contains(noted)) << own.toStdString();
}

TEST_F(StartupTest, TheHiddenFormsAreBuiltOneByOneAfterTheMainWindowIsShown) {
    const QStringList steps = tracedRun("PILO_EXIT_WHEN_IDLE");
    const QStringList forms = hiddenFormsOf(steps);
    // Built in the list's order (the classes with a screen), each after the window.
    QStringList listed;
    for (const QString &cls : app::StartupFormClasses())
        if (forms.contains(cls))
            listed << cls;
    EXPECT_EQ(forms, listed);
    // Every class of the list is built, the pop-up report windows included.
    EXPECT_EQ(forms, app::StartupFormClasses());
    EXPECT_EQ(forms.size(), 38);
    for (const char *cls : {"TfrmFCI010", "TfrmFES011", "TfrmFAS130", "TfrmFdp011_7", "TfrmFAR040", "TfrmFDP011_11"})
        EXPECT_TRUE(forms.contains(QLatin1String(cls))) << cls;
    const qsizetype shown = steps.indexOf(QStringLiteral("main window shown"));
    const qsizetype first = steps.indexOf(QStringLiteral("hidden form ") + forms.value(0));
    const qsizetype last = steps.indexOf(QStringLiteral("last hidden form built (%1 forms)").arg(forms.size()));
    ASSERT_GE(shown, 0) << steps.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(first, shown);
    EXPECT_EQ(last, first + forms.size()) << steps.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(steps.value(last + 1), QStringLiteral("event loop ended"));
}

// The first start draws the splash and keeps it once the window is shown;
// the next shows the kept one before the font list is read. The user sees
// the same order: the splash, then the data module, then the main window.
TEST_F(StartupTest, TheSecondStartShowsTheSplashKeptByTheFirstInTheSameOrder) {
    const QString kept = cacheHome() + QStringLiteral("/pilo_f/splash.bin");
    ASSERT_FALSE(QFile::exists(kept));
    const QStringList first = tracedRun("PILO_EXIT_WHEN_SHOWN");
    const QStringList second = tracedRun("PILO_EXIT_WHEN_SHOWN");
    ASSERT_TRUE(QFile::exists(kept));
    EXPECT_EQ(QFileInfo(kept).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser),
              QFileDevice::Permissions());
    EXPECT_TRUE(first.contains(QStringLiteral("splash made"))) << first.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("splash made (kept picture)")));
    EXPECT_TRUE(second.contains(QStringLiteral("splash made (kept picture)"))) << second.join(QLatin1Char('\n')).toStdString();
    // Kept after the window is shown, once.
    EXPECT_GT(first.indexOf(QStringLiteral("splash kept")), first.indexOf(QStringLiteral("main window shown")));
    EXPECT_FALSE(second.contains(QStringLiteral("splash kept")));
    for (const QStringList &steps : {first, second}) {
        const qsizetype shown = steps.indexOf(QStringLiteral("splash shown"));
        const qsizetype fonts = steps.indexOf(QStringLiteral("font list read"));
        const qsizetype data = steps.indexOf(QStringLiteral("data module (connected)"));
        const qsizetype menus = steps.indexOf(QStringLiteral("main form (menus)"));
        const qsizetype window = steps.indexOf(QStringLiteral("main window shown"));
        EXPECT_GE(shown, 0);
        EXPECT_GE(fonts, 0);
        EXPECT_LT(shown, data);
        EXPECT_LT(fonts, menus) << "the main form's fonts after the list";
        EXPECT_LT(data, menus);
        EXPECT_LT(menus, window);
    }
    const qsizetype fontsFirst = first.indexOf(QStringLiteral("font list read"));
    EXPECT_LT(fontsFirst, first.indexOf(QStringLiteral("splash shown"))) << "drawn: after the font list";
    EXPECT_LT(second.indexOf(QStringLiteral("splash shown")), second.indexOf(QStringLiteral("font list read")))
        << "kept: before it";
    EXPECT_LT(second.indexOf(QStringLiteral("data module (connected)")), second.indexOf(QStringLiteral("font list read")))
        << "kept: the data module connects meanwhile";
}

TEST_F(StartupTest, ARunThatEndsBeforeTheLastHiddenFormBuildsNoMoreAndEndsCleanly) {
    // The run ends as soon as the window is shown: the quit is served before
    // the first hidden form's turn.
    const QStringList steps = tracedRun("PILO_EXIT_WHEN_SHOWN");
    EXPECT_TRUE(steps.contains(QStringLiteral("main window shown"))) << steps.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(steps.value(steps.size() - 1), QStringLiteral("event loop ended"));
    EXPECT_TRUE(hiddenFormsOf(steps).isEmpty());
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

// A private X server (Xvfb on a display it picks itself) and what a person
// at it would see and do, through xdotool.
class XServer {
public:
    XServer() {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // -noreset: without it the server starts over each time its last
        // client leaves (between two cases), and a module started in that
        // moment cannot connect.
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-noreset")});
        m_server.start();
        if (!m_server.waitForStarted(5000))
            return;
        QElapsedTimer t;
        t.start();
        QByteArray out;
        while (!out.contains('\n') && t.elapsed() < 10000 && m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(200);
            out += m_server.readAllStandardOutput();
        }
        if (out.contains('\n'))
            m_display = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    }
    ~XServer() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000)) {
                m_server.kill();
                m_server.waitForFinished(3000);
            }
        }
    }
    QString display() const { return m_display; }

    // xdotool's output lines; empty when it found nothing.
    QStringList xdotool(const QStringList &args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The titles of the windows of a process that are on the screen.
    QStringList visibleWindowTitles(qint64 pid) const {
        QStringList titles;
        for (const QString &w : xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                         QString::number(pid)}))
            titles << xdotool({QStringLiteral("getwindowname"), w}).value(0);
        return titles;
    }
    // Focuses the process's visible window titled title and presses a key.
    bool press(qint64 pid, const QString &title, const QString &key) const {
        for (const QString &w : xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                         QString::number(pid)})) {
            if (xdotool({QStringLiteral("getwindowname"), w}).value(0) == title) {
                xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w, QStringLiteral("key"), key});
                return true;
            }
        }
        return false;
    }

private:
    QProcess m_server;
    QString m_display;
};

// Every file under a folder with a digest of its bytes.
QStringList filesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files << path + QLatin1Char(' ') +
                         QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
    files.sort();
    return files;
}

class BadStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        if (m_x.display().isEmpty())
            GTEST_SKIP() << "Xvfb could not be started";
    }
    void write(const QString &name, const QByteArray &bytes) {
        QFile f(m_home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Starts the module on `home` and expects its box above everything,
    // titled with the application title, each part of `said` on standard
    // error first; the box answered, the module ends non-zero.
    void expectBoxAndEnd(const QString &home, const QString &runDir, const QStringList &args, const QStringList &said) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), m_x.display());
        env.insert(QStringLiteral("PILO_HOME"), home);
        env.insert(QStringLiteral("PILO_RUNTIME_DIR"), runDir);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PILO_MODULE_PATH), args);
        ASSERT_TRUE(p.waitForStarted(5000));
        // The box is up, titled with the application title, and it is the
        // only window of the module on the screen: no splash over it.
        QStringList windows;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && p.state() == QProcess::Running) {
            windows = m_x.visibleWindowTitles(p.processId());
            if (windows.contains(QStringLiteral("단체 관리")))
                break;
            QTest::qWait(100);
        }
        EXPECT_EQ(windows, QStringList{QStringLiteral("단체 관리")});
        // Written before the box was shown; read what has reached the pipe.
        QByteArray errBytes;
        t.restart();
        do {
            p.waitForReadyRead(100);
            errBytes += p.readAllStandardError();
        } while (!QString::fromLocal8Bit(errBytes).contains(said.first()) && t.elapsed() < 5000);
        const QString err = QString::fromLocal8Bit(errBytes);
        for (const QString &part : said)
            EXPECT_TRUE(err.contains(part)) << part.toStdString() << " not in: " << err.toStdString();
        // The box holds the process until the user answers it.
        EXPECT_EQ(p.state(), QProcess::Running);
        EXPECT_TRUE(m_x.press(p.processId(), QStringLiteral("단체 관리"), QStringLiteral("Return")));
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(3000);
            ADD_FAILURE() << "the module did not end";
            return;
        }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
    }

    QTemporaryDir m_home;
    QTemporaryDir m_run;
    XServer m_x;
};

TEST_F(BadStartTest, EachBadStartSaysWhyAboveEverythingOnStandardErrorAndEndsNonZeroChangingNothing) {
    QByteArray noise(8192, '\0');
    QRandomGenerator gen(20240917);
    for (char &c : noise)
        c = static_cast<char>(gen.bounded(256));
    write(QStringLiteral("noise.sqlite"), noise);
    write(QStringLiteral("databases.ini"),
          "[NOISE]\nDriver=sqlite\nPath=noise.sqlite\n"
          "[GONE]\nDriver=sqlite\nPath=gone.sqlite\n"
          "[FOLDER]\nDriver=sqlite\nPath=afolder\n"
          "[PGABC]\nDriver=postgres\nHost=127.0.0.1\nPort=abc\nDatabase=x\n"
          "[ORA]\nDriver=oracle\nPath=ora.sqlite\n");
    ASSERT_TRUE(QDir(m_home.path()).mkdir(QStringLiteral("afolder")));
    const QString ini = m_home.filePath(QStringLiteral("databases.ini"));
    const QString foreignRun = m_home.filePath(QStringLiteral("foreign-run"));
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_TRUE(QDir().mkpath(foreignRun));
        ASSERT_EQ(chown(QFile::encodeName(foreignRun).constData(), 65534, 65534), 0);
    }
    const struct {
        const char *name;
        QStringList args;
        QStringList said;       // parts of the message, each on standard error and in the box
        bool foreignLock;
    } cases[] = {
        {"alias file of random bytes", {QStringLiteral("NOISE"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")},
         {QStringLiteral("데이터베이스와 연결할 수 없습니다."), m_home.filePath(QStringLiteral("noise.sqlite")),
          QStringLiteral("데이터베이스 파일이 아닙니다")}, false},
        {"alias file missing", {QStringLiteral("GONE"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")},
         {QStringLiteral("데이터베이스와 연결할 수 없습니다."), m_home.filePath(QStringLiteral("gone.sqlite")),
          QStringLiteral("없습니다")}, false},
        {"alias path a folder", {QStringLiteral("FOLDER"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")},
         {QStringLiteral("데이터베이스와 연결할 수 없습니다."), m_home.filePath(QStringLiteral("afolder")),
          QStringLiteral("파일이 아니라 폴더입니다")}, false},
        {"Port=abc", {QStringLiteral("PGABC"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")},
         {ini, QStringLiteral("[PGABC]"), QStringLiteral("Port=abc")}, false},
        {"unknown driver", {QStringLiteral("ORA"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")},
         {ini, QStringLiteral("[ORA]"), QStringLiteral("Driver=oracle")}, false},
        {"three start parameters", {QStringLiteral("NOISE"), QStringLiteral("u"), QStringLiteral("1")},
         {QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.")}, false},
        {"lock folder of another user", {QStringLiteral("NOISE"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")},
         {foreignRun, QStringLiteral("다른 사용자")}, true},
    };
    const QStringList before = filesUnder(m_home.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.foreignLock && !asRoot)
            continue;   // only root can make a folder of another user
        expectBoxAndEnd(m_home.path(), c.foreignLock ? foreignRun : m_run.path(), c.args, c.said);
        EXPECT_EQ(filesUnder(m_home.path()), before);
    }
}

// Settings that would hold a reader for ever (a FIFO in place of a settings
// file or of the database) or are no file at all (a folder, a device) are
// refused at once, in a box that names the file and what it is; a text file
// outside the settings folder named as the database is refused and keeps its
// mode (the test's own file standing in for a system file).
TEST_F(BadStartTest, HostileSettingsAreRefusedAtOnceNamingTheFileAndWhatItIs) {
    const QString outside = m_run.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString passwd = outside + QStringLiteral("/passwd");
    {
        QFile f(passwd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("root:x:0:0:root:/root:/bin/sh\nnobody:x:65534:65534::/:/usr/sbin/nologin\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(passwd).constData(), 0644), 0);
    const QString fifoDb = outside + QStringLiteral("/db.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoDb).constData(), 0600), 0);
    enum class Stand { Fifo, Folder, DevNull };
    const struct {
        const char *name;
        const char *file;   // the settings file replaced, or nullptr
        Stand stand;
        QByteArray path;    // Path= of the alias
        QStringList said;
    } cases[] = {
        {"databases.ini a FIFO", "databases.ini", Stand::Fifo, "demo.sqlite",
         {QStringLiteral("databases.ini"), QStringLiteral("이름 있는 파이프(FIFO)")}},
        {"pilo_f.ini a FIFO", "pilo_f.ini", Stand::Fifo, "demo.sqlite",
         {QStringLiteral("pilo_f.ini"), QStringLiteral("이름 있는 파이프(FIFO)")}},
        {"databases.ini a folder", "databases.ini", Stand::Folder, "demo.sqlite",
         {QStringLiteral("databases.ini"), QStringLiteral("파일이 아니라 폴더입니다")}},
        {"ZEDoreze.ini a device", "ZEDoreze.ini", Stand::DevNull, "demo.sqlite",
         {QStringLiteral("ZEDoreze.ini"), QStringLiteral("장치 파일")}},
        {"the database a FIFO", nullptr, Stand::Fifo, QFile::encodeName(fifoDb),
         {QStringLiteral("데이터베이스와 연결할 수 없습니다."), fifoDb, QStringLiteral("이름 있는 파이프(FIFO)")}},
        {"the database /dev/null", nullptr, Stand::DevNull, "/dev/null",
         {QStringLiteral("데이터베이스와 연결할 수 없습니다."), QStringLiteral("/dev/null"), QStringLiteral("장치 파일")}},
        {"the database a text file outside the folder", nullptr, Stand::Fifo, QFile::encodeName(passwd),
         {QStringLiteral("데이터베이스와 연결할 수 없습니다."), passwd, QStringLiteral("데이터베이스 파일이 아닙니다")}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString home = m_home.filePath(QStringLiteral("home%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(home));
        const auto writeIn = [&](const char *name, const QByteArray &text) {
            QFile f(home + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        writeIn("databases.ini", "[DEMO]\nDriver=sqlite\nPath=" + c.path + "\n");
        writeIn("pilo_f.ini", "[Security]\nPasswordKey=k\n");
        if (c.file) {
            const QString target = home + QLatin1Char('/') + QLatin1String(c.file);
            QFile::remove(target);
            const QByteArray t = QFile::encodeName(target);
            if (c.stand == Stand::Fifo)
                ASSERT_EQ(::mkfifo(t.constData(), 0600), 0);
            else if (c.stand == Stand::Folder)
                ASSERT_TRUE(QDir().mkdir(target));
            else
                ASSERT_EQ(::symlink("/dev/null", t.constData()), 0);
        }
        QElapsedTimer took;
        took.start();
        QStringList said = c.said;
        if (c.file)
            said.prepend(home + QLatin1Char('/') + QLatin1String(c.file));
        expectBoxAndEnd(home, m_run.path(), {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")},
                        said);
        EXPECT_LT(took.elapsed(), 30000);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(passwd).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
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
