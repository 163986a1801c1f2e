// Opening a banquet contract on the contract screen: from F3 to every line
// grid filled, for a contract of about 500 lines (84 of each of the six
// kinds) and of 3,000 lines (500 of each), on a SQLite database.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_fai010_open
//
// Each iteration searches the contract (marks, header and name fill-in,
// attachments, the six line queries into their grids, the banner, the level
// rules) and is followed, outside the timing, by Cancel.
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "db/connection.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace fai010_bench {

// Boxes are counted, never shown.
class SilentPrompts : public platform::Prompts {
public:
    int boxes = 0;
    void message(platform::BoxKind, const QString &) override { ++boxes; }
    bool confirmYesNo(const QString &) override { return false; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

struct World {
    QTemporaryDir dir;
    db::Connection conn;
    SilentPrompts prompts;
    std::unique_ptr<fai010_test::FixedClocks> clocks;
    World() {
        qputenv("PILO_HOME", dir.path().toUtf8());
        schema::registerAll();
        db::ConnectionParams p;
        p.driver = db::Driver::Sqlite;
        p.path = dir.filePath(QStringLiteral("bench.db"));
        conn.open(p);
        schema::create(conn);
        clocks = std::make_unique<fai010_test::FixedClocks>();
        fai010_test::seed(conn);
        fai010_test::seedLargeContract(conn, QStringLiteral("4126120500"), 84);
        fai010_test::seedLargeContract(conn, QStringLiteral("4126123000"), 500);
        app::InstallDb(&conn);
        app::Running().LoginEmpNo = fai010_test::kLoginEmp;
        platform::Prompts::install(&prompts);
    }
};

World &world() {
    static World w;
    return w;
}

void openContract(benchmark::State &state, const QString &eventNo) {
    World &w = world();
    contracts::TfrmFAI010 screen;
    screen.resize(1280, 900);
    screen.show();
    QCoreApplication::processEvents();
    int lines = 0;
    for (auto _ : state) {
        screen.wedt_Event_No->setText(eventNo);
        screen.runHandler([&] { screen.bbtSearchClick(); });
        state.PauseTiming();
        lines = 0;
        for (contracts::fai010::LineKind k : contracts::fai010::lineKinds())
            lines += screen.lineGrid(k)->rowCount();
        if (screen.isSearchMode() || w.prompts.boxes != 0)
            state.SkipWithError("the contract did not open cleanly");
        screen.runHandler([&] { screen.bbtCancelClick(); });
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}

void BM_OpenContract500Lines(benchmark::State &state) { openContract(state, QStringLiteral("4126120500")); }
void BM_OpenContract3000Lines(benchmark::State &state) { openContract(state, QStringLiteral("4126123000")); }

BENCHMARK(BM_OpenContract500Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenContract3000Lines)->Unit(benchmark::kMillisecond);

} // namespace fai010_bench

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::InstallDb(nullptr);
    platform::Prompts::install(nullptr);
    return 0;
}
