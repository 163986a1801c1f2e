// Exporting a list of 60,000 rows x 10 columns from a query, through the list
// layer, beside bare twins.
//
//   build-rel/bench/bench_list_export                 # the ratio table, then the benchmarks
//   build-rel/bench/bench_list_export --ratios_only   # the ratio table alone
//
// The ratio table times the Excel export of a result already on the screen
// (the module's list: its grid; the data-bound list: its whole result read)
// beside a plain buffered write of the very bytes the export wrote into a
// new file, alternately, nine rounds each, and prints the medians and the
// export's share of the plain write's rate; each is followed by the same
// beside the plain write truncating the old file; its figures are the handler
// called in code on a list that is not shown. The second table times the
// export as the clerk starts it (clerkExports: the Excel button clicked on the
// shown list, to the question whether to open the file and to the window's
// last paint) beside the same plain write, with the load average. The
// benchmarks after them time the search and the export together beside the
// bare query and the bare writer.
// PILO_BENCH_DIR chooses the folder of the database and the files written
// (default: the system's temporary folder). Figures: bench/export_figures.md.
#include "app/biff_xls_file.h"
#include "app/excel_export.h"
#include "app/fzs010_list_screen.h"
#include "app/running_values.h"
#include "app/zzs020_list_screen.h"
#include "bench/bench_press.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 60000;
constexpr int kColumns = 10;

const char *const kSql = "SELECT EVENT_NO, GROUP_NAME, EVENT_DATE, A3, A4, A5, A6, A7, A8, A9 FROM ZT_BENCH "
                         "WHERE EVENT_NO >= :aFrom ORDER BY EVENT_NO";

QString benchFolder() {
    const QByteArray dir = qgetenv("PILO_BENCH_DIR");
    return dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir);
}

// Answers every save dialog with one path and every question with Yes; opens nothing.
class BenchPrompts : public platform::Prompts {
public:
    QString path;
    // When set, the time of the last question asked, in ms on this clock.
    const QElapsedTimer *clock = nullptr;
    double lastQuestion = -1;
    void message(platform::BoxKind, const QString &text) override { last = text; }
    bool confirmYesNo(const QString &) override {
        if (clock)
            lastQuestion = bench_support::msSince(*clock);
        return true;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return path; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return true; }
    QString last;
};

struct World {
    QTemporaryDir dir{benchFolder() + QStringLiteral("/pilo-bench-XXXXXX")};
    db::Connection conn;
    BenchPrompts prompts;
    World() {
        db::ConnectionParams p;
        p.driver = db::Driver::Sqlite;
        p.path = dir.filePath(QStringLiteral("bench.db"));
        conn.open(p);
        app::InstallDb(&conn);
        platform::Prompts::install(&prompts);
        prompts.path = dir.filePath(QStringLiteral("out.xls"));
        db::Query(conn, QStringLiteral("CREATE TABLE ZT_BENCH (EVENT_NO INTEGER PRIMARY KEY, GROUP_NAME VARCHAR(40), "
                                       "EVENT_DATE VARCHAR(8), A3 BIGINT, A4 BIGINT, A5 BIGINT, A6 BIGINT, A7 BIGINT, "
                                       "A8 BIGINT, A9 BIGINT)"))
            .exec();
        const QStringList names = {QStringLiteral("필로골프회"), QStringLiteral("단체연회 송년회"),
                                   QStringLiteral("Seoul Tour")};
        db::Transaction tx(conn);
        db::Query ins(conn, QStringLiteral("INSERT INTO ZT_BENCH VALUES (:n, :g, :d, :a3, :a4, :a5, :a6, :a7, :a8, :a9)"));
        for (int i = 0; i < kRows; ++i) {
            ins.setParam("n", 4124120000LL + i).setParam("g", names[i % names.size()]);
            ins.setParam("d", QStringLiteral("202412%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            for (int j = 3; j < kColumns; ++j)
                ins.setParam(QStringLiteral("a%1").arg(j), static_cast<qint64>(i) * 1000 + j);
            ins.exec();
        }
        tx.commit();
    }
    ~World() {
        platform::Prompts::install(nullptr);
        app::InstallDb(nullptr);
    }
};

World &world() {
    static World w;
    return w;
}

QList<platform::GridColumn> benchColumns() {
    using namespace platform::cols;
    QList<platform::GridColumn> c = {Integer("EVENT_NO", "행사번호", 90), Text("GROUP_NAME", "단체명", 140),
                                     Date("EVENT_DATE", "행사일", 90)};
    for (int j = 3; j < kColumns; ++j)
        c.append(Money(QStringLiteral("A%1").arg(j), QStringLiteral("금액%1").arg(j), 90));
    return c;
}

// The query alone, every value read.
void BM_BareQuery(benchmark::State &state) {
    World &w = world();
    for (auto _ : state) {
        db::Query q(w.conn, QString::fromLatin1(kSql));
        q.setParam("aFrom", 0);
        qint64 n = 0;
        for (q.open(); !q.eof(); q.next())
            for (int j = 0; j < kColumns; ++j)
                n += q.value(j).isValid();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond);

// The writer alone, the same cells from memory.
void BM_BareWriter(benchmark::State &state) {
    World &w = world();
    QList<QVariantList> rows;
    {
        db::Query q(w.conn, QString::fromLatin1(kSql));
        q.setParam("aFrom", 0);
        for (q.open(); !q.eof(); q.next()) {
            QVariantList r;
            for (int j = 0; j < kColumns; ++j)
                r.append(q.value(j));
            rows.append(r);
        }
    }
    for (auto _ : state) {
        app::BiffXlsFile xls(w.prompts.path);
        xls.begin();
        xls.label(0, 0, QStringLiteral("연회 목록"));
        for (int j = 0; j < kColumns; ++j)
            xls.label(2, j, QStringLiteral("항목%1").arg(j));
        for (int i = 0; i < rows.size(); ++i) {
            xls.number(i + 3, 0, rows[i][0].toDouble());
            xls.label(i + 3, 1, rows[i][1].toString());
            xls.label(i + 3, 2, rows[i][2].toString());
            for (int j = 3; j < kColumns; ++j)
                xls.number(i + 3, j, rows[i][j].toDouble());
        }
        if (!xls.finish())
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareWriter)->Unit(benchmark::kMillisecond);

// The module's list base: F3 fills the grid from the query, Excel writes it
// through ExportGridToExcel.
void BM_ModuleListSearchAndExport(benchmark::State &state) {
    world();
    app::TfrmFZS010 screen(nullptr, {.caption = QStringLiteral("연회 목록"),
                                     .sql = QString::fromLatin1(kSql),
                                     .search = {app::list::NumberField(QStringLiteral("aFrom"), QString())},
                                     .columns = benchColumns()});
    screen.ensureCreated();
    for (auto _ : state) {
        screen.bbtCancelClick();
        screen.runHandler([&] { screen.bbtSearchClick(); });
        screen.runHandler([&] { screen.bbtExcelClick(); });
        if (screen.RealGrid10->rowCount() != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ModuleListSearchAndExport)->Unit(benchmark::kMillisecond);

// The data-bound list: search (first packet), then ExportToExcel reads the
// rest of the result and writes the visible columns.
class BenchBoundList : public app::TfrmZZS020 {
public:
    BenchBoundList() { rgrGrid->setColumns(benchColumns()); }
    void bbtSearchClick() override {
        TfrmZZS020::bbtSearchClick();
        qryQuery().setSql(QString::fromLatin1(kSql));
        qryQuery().setParam("aFrom", 0);
        openResult();
    }
};

void BM_BoundListSearchAndExport(benchmark::State &state) {
    World &w = world();
    BenchBoundList screen;
    screen.ensureCreated();
    for (auto _ : state) {
        QFile::remove(w.prompts.path);
        screen.runHandler([&] { screen.bbtSearchClick(); });
        if (screen.ExportToExcel().isEmpty())
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BoundListSearchAndExport)->Unit(benchmark::kMillisecond);

// The export as the clerk starts it: the list in its window (1024 x 746,
// shown, active) with the result of a search, a click on its Excel button:
// the wait cursor, the file name asked (answered at once by the prompts), for
// the data-bound list the rest of the result read and the question whether to
// replace the file of the last round, the workbook written, up to the question
// whether to open it ("to the question": the file is closed then); and up to
// the window's last paint after the press ("to the paint"). The data-bound
// list is searched again before each press (untimed), so that its result
// holds its first rows only, as after the clerk's search. Beside each press,
// alternating, the plain write of the same bytes into a new file; the figure
// is the plain write's time over the export's (to the question).
void clerkExports() {
    World &w = world();
    const int rounds = qEnvironmentVariableIntValue("PILO_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("PILO_BENCH_ROUNDS")
                                                                           : 9;
    bench_support::PaintWatch watch;
    QApplication::setCursorFlashTime(0);
    const QString plain = w.dir.filePath(QStringLiteral("plain.xls"));
    app::TfrmFZS010 list(nullptr, {.caption = QStringLiteral("연회 목록"),
                                   .sql = QString::fromLatin1(kSql),
                                   .search = {app::list::NumberField(QStringLiteral("aFrom"), QString())},
                                   .columns = benchColumns()});
    list.ensureCreated();
    BenchBoundList bound;
    bound.ensureCreated();
    for (QWidget *screen : {static_cast<QWidget *>(&list), static_cast<QWidget *>(&bound)}) {
        screen->resize(1024, 746);
        screen->show();
        QElapsedTimer shown;
        shown.start();
        bench_support::untilPainted(watch, screen, shown, -1, true);
    }
    list.runHandler([&] { list.bbtSearchClick(); });
    struct Case {
        const char *name;
        QWidget *window;
        QPushButton *button;
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"module list, Excel clicked (grid of 60,000 rows)", &list, list.bbtExcel, [] {}},
        {"data-bound list, Excel clicked after its search", &bound, bound.bbtExcel,
         [&] { bound.runHandler([&] { bound.bbtSearchClick(); }); }},
    };
    bench_support::printLoadAverage("clerk's exports, start");
    std::printf("%-50s %22s %22s %22s %s\n", "as the clerk starts it (ms: median, min-max)", "to the question",
                "to the paint", "plain write", "share of the plain write's rate (median of rounds)");
    for (const Case &k : cases) {
        std::vector<double> question, painted, bare, share;
        QByteArray bytes;
        for (int r = -1; r < rounds; ++r) {   // round -1: the warm-up, and the bytes for the twin
            k.before();
            QApplication::setActiveWindow(k.window);
            QElapsedTimer t;
            w.prompts.clock = &t;
            w.prompts.lastQuestion = -1;
            t.start();
            QTest::mouseClick(k.button, Qt::LeftButton);
            const double handler = bench_support::msSince(t);
            const double paint = std::max(handler, bench_support::untilPainted(watch, k.window, t));
            w.prompts.clock = nullptr;
            if (r < 0) {
                bytes = bench_ratio::fileBytes(w.prompts.path);
                continue;
            }
            QElapsedTimer b;
            b.start();
            bench_ratio::plainWriteIntoNewFile(plain, bytes, bench_ratio::kExportPiece);
            const double bareMs = bench_support::msSince(b);
            question.push_back(w.prompts.lastQuestion);
            painted.push_back(paint);
            bare.push_back(bareMs);
            share.push_back(w.prompts.lastQuestion > 0 ? 100.0 * bareMs / w.prompts.lastQuestion : 0.0);
        }
        const auto range = [](const std::vector<double> &v) {
            char out[64];
            std::snprintf(out, sizeof out, "%7.2f (%6.2f-%6.2f)", bench_ratio::medianMs(v),
                          *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
            return std::string(out);
        };
        const double q = bench_ratio::medianMs(question), pw = bench_ratio::medianMs(bare);
        std::printf("%-50s %22s %22s %22s %.1f %% (of the medians: %.1f %%; %.1f-%.1f %%), %.1f MB\n", k.name,
                    range(question).c_str(), range(painted).c_str(), range(bare).c_str(), bench_ratio::medianMs(share),
                    q > 0 ? 100.0 * pw / q : 0.0, *std::min_element(share.begin(), share.end()),
                    *std::max_element(share.begin(), share.end()), bytes.size() / 1e6);
        if (bytes.isEmpty() || bench_ratio::medianMs(question) <= 0)
            std::printf("FAILED: %s: no file or no question\n", k.name);
        std::fflush(stdout);
    }
    bench_support::printLoadAverage("clerk's exports, end");
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        World &w = world();
        const QString plain = w.dir.filePath(QStringLiteral("plain.xls"));
        app::TfrmFZS010 list(nullptr, {.caption = QStringLiteral("연회 목록"),
                                       .sql = QString::fromLatin1(kSql),
                                       .search = {app::list::NumberField(QStringLiteral("aFrom"), QString())},
                                       .columns = benchColumns()});
        list.ensureCreated();
        list.runHandler([&] { list.bbtSearchClick(); });
        BenchBoundList bound;
        bound.ensureCreated();
        bound.runHandler([&] { bound.bbtSearchClick(); });
        bound.runHandler([&] { bound.sbtLastClick(); });   // the whole result read
        if (list.RealGrid10->rowCount() != kRows || !bound.cdsQuery.allFetched()) {
            std::fprintf(stderr, "the lists did not load\n");
            return 1;
        }
        QByteArray listBytes, boundBytes;
        const auto exportList = [&] { list.runHandler([&] { list.bbtExcelClick(); }); };
        const auto exportBound = [&] { bound.ExportToExcel(); };
        exportList();
        listBytes = bench_ratio::fileBytes(w.prompts.path);
        exportBound();
        boundBytes = bench_ratio::fileBytes(w.prompts.path);
        std::printf("60,000 rows x 10 columns: module list %.1f MB, data-bound list %.1f MB\n", listBytes.size() / 1e6,
                    boundBytes.size() / 1e6);
        // The plain write into a new file, in the writer's pieces, is the twin;
        // the truncating one in 256 KB pieces (the twin of the figures before
        // 2026-12-16 21:30) is printed after each.
        bench_ratio::run({{"module list: Excel of its grid", "plain write, new file", exportList,
                           [&] { bench_ratio::plainWriteIntoNewFile(plain, listBytes, bench_ratio::kExportPiece); }},
                          {"  the same, old twin", "plain write, truncating", exportList,
                           [&] { bench_ratio::plainBufferedWrite(plain, listBytes); }},
                          {"data-bound list: ExportToExcel of its result", "plain write, new file", exportBound,
                           [&] { bench_ratio::plainWriteIntoNewFile(plain, boundBytes, bench_ratio::kExportPiece); }},
                          {"  the same, old twin", "plain write, truncating", exportBound,
                           [&] { bench_ratio::plainBufferedWrite(plain, boundBytes); }}});
    }
    clerkExports();
    return bench_ratio::thenBenchmarks(argc, argv);
}
