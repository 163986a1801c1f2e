// How fast the workbook writer writes a large export, beside a plain buffered
// write of the very same bytes: the writer should be bound by the disk, not by
// its per-cell work.
//
//   build-rel/bench/bench_biff_xls                 # the ratio table, then the benchmarks
//   build-rel/bench/bench_biff_xls --ratios_only   # the ratio table alone
//
// The ratio table times the writer alone (the cells built beforehand) and the
// plain write of the bytes it wrote into a new file, alternately, nine rounds
// each, and prints the medians and the writer's share of the plain write's
// rate; then the same beside the plain write truncating the old file, the
// reading of the list of cells alone, and the writer fed the same sheet as
// the module's lists keep a result (packed rows: texts as UTF-8 bytes, whole
// numbers as their 8 bytes) the way their export writes a packed row.
// PILO_BENCH_DIR chooses the folder written to (default: the system's
// temporary folder). Figures: bench/export_figures.md.
#include "app/biff_xls_file.h"
#include "bench/bench_ratio.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid_model.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 60000;
constexpr int kColumns = 10;

QString benchFolder() {
    const QByteArray dir = qgetenv("PILO_BENCH_DIR");
    return dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir);
}

// One export's cells: a title row, column titles, then rows of a banquet list:
// event number, group name (Korean), date, then numbers.
const QStringList &groupNames() {
    static const QStringList names = {QStringLiteral("필로골프회"), QStringLiteral("단체연회 송년회"),
                                      QStringLiteral("똠방각하 동문회"), QStringLiteral("Seoul Tour"),
                                      QStringLiteral("쌰뷁 세미나")};
    return names;
}

template <typename Sink>
void writeSheet(Sink &&sink) {
    sink.label(0, 0, QStringLiteral("연회 목록"));
    for (int j = 0; j < kColumns; ++j)
        sink.label(2, j, QStringLiteral("항목%1").arg(j));
    const QStringList &names = groupNames();
    for (int i = 0; i < kRows; ++i) {
        const int row = i + 3;
        sink.label(row, 0, QString::number(4124120000LL + i));
        sink.label(row, 1, names[i % names.size()]);
        sink.label(row, 2, QStringLiteral("2024-12-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        for (int j = 3; j < kColumns; ++j)
            sink.number(row, j, double(i) * 1000 + j);
    }
}

// The same cells, built once and kept, so that only the writer is timed.
struct Cell {
    int row, column;
    bool isNumber;
    QString text;
    double value;
};
struct CellList {
    std::vector<Cell> cells;
    void label(int r, int c, const QString &t) { cells.push_back({r, c, false, t, 0}); }
    void number(int r, int c, double v) { cells.push_back({r, c, true, QString(), v}); }
};

const std::vector<Cell> &sheetCells() {
    static const std::vector<Cell> cells = [] {
        CellList l;
        l.cells.reserve(size_t(kRows) * kColumns + 16);
        writeSheet(l);
        return l.cells;
    }();
    return cells;
}

bool writeCells(const QString &path, qint64 *bytes = nullptr) {
    app::BiffXlsFile xls(path);
    if (!xls.begin())
        return false;
    for (const Cell &c : sheetCells())
        if (!(c.isNumber ? xls.number(c.row, c.column, c.value) : xls.label(c.row, c.column, c.text)))
            return false;
    if (!xls.finish())
        return false;
    if (bytes)
        *bytes = xls.bytesWritten();
    return true;
}

// The same sheet as the module's lists keep a result: a grid model's packed
// rows (GridModel::appendUtf8Row), the event number, name and date as their
// UTF-8 bytes, the amounts as whole numbers.
const platform::GridModel &packedSheet() {
    static const auto model = [] {
        auto m = std::make_unique<platform::GridModel>();
        QList<platform::GridColumn> columns;
        for (int j = 0; j < kColumns; ++j)
            columns.append(platform::cols::Text(QStringLiteral("C%1").arg(j), QString()));
        m->setColumns(columns);
        std::vector<QByteArray> names;
        for (const QString &n : groupNames())
            names.push_back(n.toUtf8());
        m->beginLoad();
        std::vector<QByteArrayView> cells(kColumns);
        std::vector<qint64> values(kColumns, platform::GridModel::NoValue);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray number = QByteArray::number(4124120000LL + i);
            const QByteArray date = QStringLiteral("2024-12-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8();
            cells[0] = number;
            cells[1] = names[size_t(i) % names.size()];
            cells[2] = date;
            for (int j = 3; j < kColumns; ++j)
                values[size_t(j)] = qint64(i) * 1000 + j;
            m->appendUtf8Row(cells.data(), kColumns, values.data(), 0);
        }
        m->endLoad();
        return m;
    }();
    return *model;
}

// The packed rows written as the grid export writes a packed row: each text
// from its bytes (utf8Label), the run of whole numbers from their 8 bytes
// in one pass (wholeNumbersWhile). The same file as writeCells.
bool writePacked(const QString &path) {
    const platform::GridModel &m = packedSheet();
    app::BiffXlsFile xls(path);
    if (!xls.begin() || !xls.label(0, 0, QStringLiteral("연회 목록")))
        return false;
    for (int j = 0; j < kColumns; ++j)
        if (!xls.label(2, j, QStringLiteral("항목%1").arg(j)))
            return false;
    constexpr qint64 exact = 1LL << 53;
    for (int i = 0; i < kRows; ++i) {
        const int row = i + 3;
        const char *record = m.row(i).packed;
        for (int j = 0; j < 3; ++j) {
            const platform::GridModel::PackedCell cell = m.packedCell(record, j);
            if (!xls.utf8Label(row, j, QByteArrayView(cell.data, cell.size)))
                return false;
        }
        const int written =
            xls.wholeNumbersWhile(row, 3, kColumns - 3, exact, m.packedCell(record, 3).data, m.packedEnds(record) + 3,
                                  platform::GridModel::kWholeMark, platform::GridModel::kWholeMark);
        if (written != kColumns - 3)
            return false;
    }
    return xls.finish();
}

// What the writer's caller pays alone: every cell of the list read (its
// place, kind, value and each unit of its text), nothing written.
qint64 readCells() {
    qint64 sum = 0;
    for (const Cell &c : sheetCells()) {
        sum += c.row + c.column + (c.isNumber ? qint64(c.value) : c.text.size());
        for (const QChar ch : c.text)
            sum += ch.unicode();
    }
    return sum;
}

QByteArray sheetBytesFromFile() {
    // The reference bytes are the writer's own output, read back once.
    QTemporaryDir dir(benchFolder() + QStringLiteral("/pilo-bench-XXXXXX"));
    const QString path = dir.filePath("ref.xls");
    writeCells(path);
    return bench_ratio::fileBytes(path);
}

void BM_BiffXlsFile_60000x10(benchmark::State &state) {
    QTemporaryDir dir(benchFolder() + QStringLiteral("/pilo-bench-XXXXXX"));
    const QString path = dir.filePath("export.xls");
    qint64 bytes = 0;
    sheetCells();
    for (auto _ : state) {
        if (!writeCells(path, &bytes)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["cells"] = double(kRows) * kColumns;
}

void BM_PlainBufferedWrite_SameBytes(benchmark::State &state) {
    const QByteArray bytes = sheetBytesFromFile();
    QTemporaryDir dir(benchFolder() + QStringLiteral("/pilo-bench-XXXXXX"));
    const QString path = dir.filePath("plain.xls");
    for (auto _ : state) {
        if (!bench_ratio::plainBufferedWrite(path, bytes)) {
            state.SkipWithError("cannot create the file");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}

// The caller's share: building the same cell texts and values without writing
// them.
struct NullSink {
    qint64 touched = 0;
    void label(int r, int c, const QString &t) { touched += r + c + t.size(); }
    void number(int r, int c, double v) { touched += r + c + qint64(v); }
};

void BM_CellValuesOnly(benchmark::State &state) {
    for (auto _ : state) {
        NullSink sink;
        writeSheet(sink);
        benchmark::DoNotOptimize(sink.touched);
    }
}

} // namespace

BENCHMARK(BM_CellValuesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BiffXlsFile_60000x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBufferedWrite_SameBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    {
        QTemporaryDir dir(benchFolder() + QStringLiteral("/pilo-bench-XXXXXX"));
        const QString written = dir.filePath("writer.xls");
        const QString plain = dir.filePath("plain.xls");
        sheetCells();
        const QByteArray bytes = sheetBytesFromFile();
        std::printf("60,000 rows x 10 columns, %.1f MB\n", bytes.size() / 1e6);
        // The plain write into a new file, in the writer's pieces, is the twin;
        // the truncating one in 256 KB pieces (the twin of the figures before
        // 2026-12-16 21:30) is printed after it.
        const auto writer = [&] { writeCells(written); };
        packedSheet();
        writePacked(written);
        std::printf("the packed rows' file is the cells' file byte for byte: %s\n",
                    bench_ratio::fileBytes(written) == bytes ? "yes" : "NO");
        bench_ratio::run({{"workbook writer alone (cells built before)", "plain write, new file", writer,
                           [&] { bench_ratio::plainWriteIntoNewFile(plain, bytes, bench_ratio::kExportPiece); }},
                          {"  the same, old twin", "plain write, truncating", writer,
                           [&] { bench_ratio::plainBufferedWrite(plain, bytes); }},
                          {"  the list of cells read alone (no writer)", "plain write, new file",
                           [&] { benchmark::DoNotOptimize(readCells()); },
                           [&] { bench_ratio::plainWriteIntoNewFile(plain, bytes, bench_ratio::kExportPiece); }},
                          {"workbook writer alone, fed packed rows", "plain write, new file",
                           [&] { writePacked(written); },
                           [&] { bench_ratio::plainWriteIntoNewFile(plain, bytes, bench_ratio::kExportPiece); }}});
    }
    return bench_ratio::thenBenchmarks(argc, argv);
}
