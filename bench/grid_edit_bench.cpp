// What the grid and the grid-edit template add to the database work they
// wrap: loading 10,000 rows into a grid-edit screen beside reading the same
// query bare, and saving 1,000 changed rows through the template beside
// calling the write procedure 1,000 times in one transaction.
//
//   build/bench/bench_grid_edit [--benchmark_min_time=1]
//
// Runs on an SQLite file in the system's temporary folder (PILO_BENCH_DIR
// chooses another) on the offscreen platform.
//
// Figures kept (Release build, 8-core development machine under load from
// other builds; CPU time, median of 3):
//   bare query, 10,000 rows read as text          12.7 ms
//   grid load alone, 10,000 rows                   4.5 ms
//   template search, 10,000 rows (query + grid)   22.5 ms  (includes the first paint)
//   bare procedure, 1,000 rows, one transaction   33.2 ms
//   template save, 1,000 logged rows              34.0 ms
// The grid adds about a third of the query's own time to a load, and the
// template's save loop adds nothing measurable to the procedure calls.
#include "app/fzi020_grid_edit.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kChanged = 1000;
// The rows the grid-edit screen's grid shows at the screen's size (1008 x 670,
// rows of 25 pixels).
constexpr int kShownRows = 21;

const QString kSelect = QStringLiteral("SELECT SEQ, NAME, GUBUN, AMT FROM BENCH_T ORDER BY SEQ");

// Every question answered Yes; nothing is shown.
class YesPrompts final : public platform::Prompts {
public:
    void message(platform::BoxKind, const QString &) override {}
    bool confirmYesNo(const QString &) override { return true; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

struct BenchDb {
    QTemporaryDir dir{(qEnvironmentVariableIsEmpty("PILO_BENCH_DIR") ? QDir::tempPath()
                                                                      : qEnvironmentVariable("PILO_BENCH_DIR")) +
                      QStringLiteral("/grid-bench-XXXXXX")};
    db::Connection conn;

    BenchDb() {
        db::ConnectionParams p;
        p.driver = db::Driver::Sqlite;
        p.path = dir.path() + QStringLiteral("/bench.db");
        conn.open(p);
        conn.execute(QStringLiteral("CREATE TABLE BENCH_T (SEQ INTEGER PRIMARY KEY, NAME VARCHAR(40), "
                                    "GUBUN VARCHAR(10), AMT BIGINT)"));
        db::Transaction t(conn);
        db::Query ins(conn, QStringLiteral("INSERT INTO BENCH_T (SEQ, NAME, GUBUN, AMT) VALUES (:s, :n, :g, :a)"));
        for (int i = 1; i <= kRows; ++i) {
            ins.setParam(QStringLiteral("s"), i);
            ins.setParam(QStringLiteral("n"), QStringLiteral("단체 연회 %1").arg(i));
            ins.setParam(QStringLiteral("g"), QStringLiteral("G%1").arg(i % 7));
            ins.setParam(QStringLiteral("a"), qint64(i) * 1000);
            ins.exec();
        }
        t.commit();

        db::ProcedureDef def;
        def.name = QStringLiteral("PR_BENCH_T_01");
        for (const char *n : {"ASEQ", "ANAME", "AGUBUN", "AAMT", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"})
            def.params.append({QString::fromLatin1(n), db::ParamDir::In, db::ParamType::Text});
        def.body = [](db::ProcedureCall &call) {
            db::Query q(call.db(), QStringLiteral("UPDATE BENCH_T SET NAME = :n, GUBUN = :g, AMT = :a WHERE SEQ = :s"));
            q.setParam(QStringLiteral("n"), call.text(QStringLiteral("ANAME")));
            q.setParam(QStringLiteral("g"), call.text(QStringLiteral("AGUBUN")));
            q.setParam(QStringLiteral("a"), call.int64(QStringLiteral("AAMT")));
            q.setParam(QStringLiteral("s"), call.int64(QStringLiteral("ASEQ")));
            q.exec();
        };
        db::ProcedureRegistry::global().addProcedure(def);
        app::InstallDb(&conn);
    }
    ~BenchDb() { app::InstallDb(nullptr); }
};

BenchDb &benchDb() {
    static BenchDb b;
    return b;
}

app::GridEditDecl benchDecl() {
    using namespace platform;
    return {.sql = kSelect,
            .columns = {cols::Integer("SEQ", "순번", 60), cols::Text("NAME", "내용", 200),
                        cols::Text("GUBUN", "구분", 60).withReadOnly(),
                        cols::Integer("AMT", "금액", 120).withFooter(FooterKind::Sum)},
            .procName = QStringLiteral("PR_BENCH_T_01"),
            .footer = true};
}

struct Screen {
    app::TfrmFZI020 s{benchDecl()};
    Screen() {
        s.show();
        s.ensureCreated();
        QApplication::processEvents();
    }
    void search() {
        s.runHandler([this] { s.bbtSearchClick(); });
    }
    void cancel() {
        s.DataChanged = false;
        s.runHandler([this] { s.bbtCancelClick(); });
    }
};

// ---- loading ---------------------------------------------------------------

void BM_BareQuery10k(benchmark::State &state) {
    BenchDb &b = benchDb();
    for (auto _ : state) {
        db::Query q(b.conn, kSelect);
        QStringList cells;
        int rows = 0;
        for (q.open(); !q.eof(); q.next()) {
            cells.clear();
            for (int i = 0; i < q.fieldCount(); ++i)
                cells.append(q.value(i).toString());
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareQuery10k)->Unit(benchmark::kMillisecond);

// The bare query as above, and then the rows a grid of the template's size
// shows drawn as plain texts into an image of its size: what showing the
// result takes at the least (no widgets, no style, no window around it).
void BM_BareQueryShown10k(benchmark::State &state) {
    BenchDb &b = benchDb();
    const int widths[] = {60, 200, 60, 120};
    const Qt::Alignment aligns[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight};
    constexpr int rowHeight = 25;
    QImage image(440, kShownRows * rowHeight, QImage::Format_ARGB32_Premultiplied);
    const QFont font = app::formFont();
    QList<QStringList> shown;
    for (auto _ : state) {
        db::Query q(b.conn, kSelect);
        QStringList cells;
        shown.clear();
        for (q.open(); !q.eof(); q.next()) {
            cells.clear();
            for (int i = 0; i < q.fieldCount(); ++i)
                cells.append(q.value(i).toString());
            if (shown.size() < kShownRows)
                shown.append(cells);
        }
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setFont(font);
        for (int r = 0; r < shown.size(); ++r) {
            int x = 0;
            for (int c = 0; c < 4; ++c) {
                p.drawText(QRect(x + 2, r * rowHeight, widths[c] - 4, rowHeight), int(aligns[c] | Qt::AlignVCenter),
                           shown[r].value(c));
                x += widths[c];
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareQueryShown10k)->Unit(benchmark::kMillisecond);

void BM_GridLoadOnly10k(benchmark::State &state) {
    QList<QStringList> rows;
    for (int i = 1; i <= kRows; ++i)
        rows.append({QString::number(i), QStringLiteral("단체 연회 %1").arg(i), QStringLiteral("G%1").arg(i % 7),
                     QString::number(qint64(i) * 1000), QString::number(i)});
    platform::Grid grid;
    grid.setColumns(benchDecl().columns);
    grid.addColumn(platform::cols::Float("", "RowID").withHidden());
    grid.setFooterVisible(true);
    grid.show();
    for (auto _ : state) {
        grid.clearRows();
        grid.beginLoad();
        for (const QStringList &r : rows)
            grid.addRow(r, platform::RowState::Changed);
        grid.endLoad();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GridLoadOnly10k)->Unit(benchmark::kMillisecond);

void BM_TemplateSearch10k(benchmark::State &state) {
    benchDb();
    Screen screen;
    // The timed step's two parts, wall time (reported beside it, not timed apart).
    double handlerNs = 0, paintNs = 0;
    QElapsedTimer part;
    for (auto _ : state) {
        part.start();
        screen.search();
        handlerNs += double(part.nsecsElapsed());
        part.restart();
        QApplication::processEvents();
        paintNs += double(part.nsecsElapsed());
        state.PauseTiming();
        if (screen.s.rgrGrid->rowCount() != kRows)
            state.SkipWithError("search loaded a wrong number of rows");
        screen.cancel();
        state.ResumeTiming();
    }
    state.counters["handler_ms"] = handlerNs / 1e6 / double(state.iterations());
    state.counters["paint_ms"] = paintNs / 1e6 / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TemplateSearch10k)->Unit(benchmark::kMillisecond);

// ---- saving ----------------------------------------------------------------

void BM_BareProcedure1000(benchmark::State &state) {
    BenchDb &b = benchDb();
    int round = 0;
    for (auto _ : state) {
        ++round;
        db::StoredProc p(b.conn, QStringLiteral("PR_BENCH_T_01"));
        db::Transaction t(b.conn);
        for (int i = 1; i <= kChanged; ++i) {
            p.setParam(QStringLiteral("ASEQ"), QString::number(i * 10));
            p.setParam(QStringLiteral("ANAME"), QStringLiteral("바꿈 %1-%2").arg(round).arg(i));
            p.setParam(QStringLiteral("AGUBUN"), QStringLiteral("G1"));
            p.setParam(QStringLiteral("AAMT"), QString::number(i));
            p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("E0001"));
            p.setParam(QStringLiteral("AU_IP"), QStringLiteral("127.0.0.1"));
            p.exec();
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kChanged);
}
BENCHMARK(BM_BareProcedure1000)->Unit(benchmark::kMillisecond);

void BM_TemplateSave1000(benchmark::State &state) {
    benchDb();
    YesPrompts yes;
    platform::Prompts::install(&yes);
    Screen screen;
    screen.search();
    platform::Grid *g = screen.s.rgrGrid;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // 1,000 rows changed as the user leaves them: cell written, row posted into the log.
        ++round;
        for (int i = 1; i <= kChanged; ++i) {
            const int r = i * 10 - 1;
            g->setCell(r, 1, QStringLiteral("바꿈 %1-%2").arg(round).arg(i));
            g->setRowState(r, platform::RowState::Changed);
            screen.s.GridAfterPost(g, r);
        }
        screen.s.DataChanged = true;
        state.ResumeTiming();
        screen.s.runHandler([&] { screen.s.bbtSaveClick(); });
        state.PauseTiming();
        if (!screen.s.changeLog().isEmpty())
            state.SkipWithError("the save did not go through");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kChanged);
    platform::Prompts::install(nullptr);
}
BENCHMARK(BM_TemplateSave1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
