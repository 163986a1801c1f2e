// Time from process start to the main window shown, on the offscreen
// platform: the module (instance lock, splash, data module with the demo
// database, menus from the rights tables, main form) beside a bare Qt program
// that shows an empty main window.
//
//   build/bench/bench_startup [--benchmark_repetitions=3]
//
// The module ends as soon as its main window is shown (PILO_EXIT_WHEN_SHOWN=1).
#include "db/connection.h"
#include "schema/schema.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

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

DemoHome &home() {
    static DemoHome h;
    return h;
}

void runToShown(benchmark::State &state, const QString &program, const QStringList &args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PILO_HOME"), home().dir.path());
    env.insert(QStringLiteral("PILO_RUNTIME_DIR"), home().dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("PILO_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("the program did not start and end");
            break;
        }
    }
}

void BM_ModuleStartToMainWindowShown(benchmark::State &state) {
    runToShown(state, QStringLiteral(PILO_MODULE_PATH),
               {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동")});
}

void BM_BareQtProgramStartToMainWindowShown(benchmark::State &state) {
    runToShown(state, QStringLiteral(PILO_BARE_WINDOW_PATH), {});
}

} // namespace

BENCHMARK(BM_BareQtProgramStartToMainWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_ModuleStartToMainWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_MAIN();
