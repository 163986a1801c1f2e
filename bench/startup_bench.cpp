// Time from process start to the main window shown, on the offscreen
// platform: the module (instance lock, splash, data module with the demo
// database, menus from the rights tables, main form) beside a bare Qt program
// that shows an empty main window, in one run, alternating, with medians and
// their ratio. Beside it, the module's start to idle: to the last of the
// forms it creates hidden at start, which it builds after the window is
// shown (PILO_EXIT_WHEN_IDLE=1), against the same bare program.
//
//   build-rel/bench/bench_startup [rounds]     (default 15)
//
// PILO_BENCH_MODULE names another module executable; PILO_BENCH_BEFORE an
// earlier build timed in the same rounds (before/after side by side). Each
// program keeps what it caches (the splash as it was drawn) in a cache
// folder of its own in the bench's home, filled by the warm-up run: the
// rounds time a start after the first, as the clerk meets it. With
// PILO_BENCH_FIRST_START=1 the folder is emptied before every run: each one
// is a first start (drawn and kept). An
// earlier build that built the hidden forms before its window knows only
// PILO_EXIT_WHEN_SHOWN: its one run is both its start to the window and to
// idle.
#include "db/connection.h"
#include "schema/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

struct DemoHome {
    QTemporaryDir dir;
    DemoHome() {
        schema::registerAll();
        db::ConnectionParams p;
        p.driver = db::Driver::Sqlite;
        p.path = dir.filePath(QStringLiteral("demo.sqlite"));
        db::Connection c;
        c.open(p);
        schema::create(c);
        schema::loadDemo(c, QStringLiteral("bench"));
        c.close();
        QFile ini(dir.filePath(QStringLiteral("databases.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[DEMO]\nDriver=sqlite\nPath=demo.sqlite\n");
    }
};

struct Run {
    double wallMs = -1;   // from start to exit
    double cpuMs = -1;    // user + system time of the process
};

// One run of a program that ends once its window is shown; wallMs < 0 when
// it failed. The CPU time says less about a loaded machine's waiting.
// untilIdle: the module runs on until its last hidden form is built.
Run runToShown(const DemoHome &home, const QString &program, const QStringList &args, bool untilIdle = false) {
    // A cache folder per program (the module and an earlier build would
    // otherwise replace each other's kept splash).
    const QString cache = home.dir.filePath(
        QStringLiteral("cache-") +
        QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(program), QCryptographicHash::Md5).toHex()));
    static const bool firstStart = qEnvironmentVariableIntValue("PILO_BENCH_FIRST_START") == 1;
    if (firstStart)
        QDir(cache).removeRecursively();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PILO_HOME"), home.dir.path());
    env.insert(QStringLiteral("PILO_RUNTIME_DIR"), home.dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("PILO_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    if (untilIdle)
        env.insert(QStringLiteral("PILO_EXIT_WHEN_IDLE"), QStringLiteral("1"));
    std::vector<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString &a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : argBytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString &e : env.toStringList())
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &b : envBytes)
        envp.push_back(b.data());
    envp.push_back(nullptr);
    // The programs' own messages are not the figure.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    Run r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage ru{};
        if (wait4(pid, &status, 0, &ru) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            r.wallMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
            r.cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const DemoHome home;
    const QString module = qEnvironmentVariable("PILO_BENCH_MODULE", QStringLiteral(PILO_MODULE_PATH));
    // An earlier build of the module, timed in the same rounds (before/after).
    const QString before = qEnvironmentVariable("PILO_BENCH_BEFORE");
    const QStringList moduleArgs{QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"),
                                 QStringLiteral("홍길동")};
    const QString bare = QStringLiteral(PILO_BARE_WINDOW_PATH);
    // One of each to warm the file cache, not counted.
    if (runToShown(home, bare, {}).wallMs < 0 || runToShown(home, module, moduleArgs).wallMs < 0 ||
        runToShown(home, module, moduleArgs, true).wallMs < 0 ||
        (!before.isEmpty() && runToShown(home, before, moduleArgs, true).wallMs < 0)) {
        std::fprintf(stderr, "the programs did not start and end\n");
        return 1;
    }
    std::vector<double> bareWall, moduleWall, bareCpu, moduleCpu, beforeWall, beforeCpu, idleWall, idleCpu;
    std::vector<double> beforeShownWall, beforeShownCpu;
    for (int i = 0; i < rounds; ++i) {
        const Run b = runToShown(home, bare, {});
        const Run e = before.isEmpty() ? Run{0, 0} : runToShown(home, before, moduleArgs, true);
        // An earlier build that builds its hidden forms after the window
        // ends at the window here (one that builds them before: the same).
        const Run es = before.isEmpty() ? Run{0, 0} : runToShown(home, before, moduleArgs);
        if (es.wallMs < 0) {
            std::fprintf(stderr, "round %d failed\n", i + 1);
            return 1;
        }
        beforeShownWall.push_back(es.wallMs);
        beforeShownCpu.push_back(es.cpuMs);
        const Run m = runToShown(home, module, moduleArgs);
        const Run d = runToShown(home, module, moduleArgs, true);
        if (b.wallMs < 0 || m.wallMs < 0 || e.wallMs < 0 || d.wallMs < 0) {
            std::fprintf(stderr, "round %d failed\n", i + 1);
            return 1;
        }
        bareWall.push_back(b.wallMs);
        moduleWall.push_back(m.wallMs);
        bareCpu.push_back(b.cpuMs);
        moduleCpu.push_back(m.cpuMs);
        beforeWall.push_back(e.wallMs);
        beforeCpu.push_back(e.cpuMs);
        idleWall.push_back(d.wallMs);
        idleCpu.push_back(d.cpuMs);
    }
    const double bw = median(bareWall), mw = median(moduleWall), bc = median(bareCpu), mc = median(moduleCpu);
    const double dw = median(idleWall), dc = median(idleCpu);
    std::printf("start-up to main window shown, %d rounds alternating, medians (module: %s)\n", rounds,
                qPrintable(module));
    std::printf("                                        wall ms    cpu ms\n");
    std::printf("  bare Qt program (empty main window)  %8.1f  %8.1f\n", bw, bc);
    if (!before.isEmpty()) {
        const double ew = median(beforeWall), ec = median(beforeCpu);
        std::printf("  module before (%s), to the window and to idle\n", qPrintable(before));
        std::printf("                                       %8.1f  %8.1f\n", ew, ec);
        std::printf("  ratio before / bare                  %8.2fx %8.2fx\n", ew / bw, ec / bc);
        const double sw = median(beforeShownWall), sc = median(beforeShownCpu);
        std::printf("  module before, to the window shown   %8.1f  %8.1f\n", sw, sc);
        std::printf("  ratio before (window) / bare         %8.2fx %8.2fx\n", sw / bw, sc / bc);
    }
    std::printf("  module (demo database, menus)        %8.1f  %8.1f\n", mw, mc);
    std::printf("  ratio module / bare                  %8.2fx %8.2fx\n", mw / bw, mc / bc);
    std::printf("  module to idle (last hidden form)    %8.1f  %8.1f\n", dw, dc);
    std::printf("  ratio idle / bare                    %8.2fx %8.2fx\n", dw / bw, dc / bc);
    return 0;
}
