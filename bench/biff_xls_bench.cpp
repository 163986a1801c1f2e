// How fast the workbook writer writes a large export, beside a plain buffered
// write of the very same bytes: the writer should be bound by the disk, not by
// its per-cell work.
//
//   build/bench/bench_biff_xls [--benchmark_min_time=1]
//
// Both report bytes per second; PILO_BENCH_DIR chooses the folder written to
// (default: the system's temporary folder).
#include "app/biff_xls_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

QByteArray sheetBytesFromFile() {
    // The reference bytes are the writer's own output, read back once.
    QTemporaryDir dir(benchFolder() + QStringLiteral("/pilo-bench-XXXXXX"));
    const QString path = dir.filePath("ref.xls");
    app::BiffXlsFile xls(path);
    xls.begin();
    writeSheet(xls);
    xls.finish();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_BiffXlsFile_60000x10(benchmark::State &state) {
    QTemporaryDir dir(benchFolder() + QStringLiteral("/pilo-bench-XXXXXX"));
    const QString path = dir.filePath("export.xls");
    qint64 bytes = 0;
    for (auto _ : state) {
        app::BiffXlsFile xls(path);
        if (!xls.begin()) {
            state.SkipWithError(xls.errorString().toUtf8().constData());
            return;
        }
        writeSheet(xls);
        if (!xls.finish()) {
            state.SkipWithError(xls.errorString().toUtf8().constData());
            return;
        }
        bytes = xls.bytesWritten();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["cells"] = double(kRows) * kColumns;
}

void BM_PlainBufferedWrite_SameBytes(benchmark::State &state) {
    const QByteArray bytes = sheetBytesFromFile();
    QTemporaryDir dir(benchFolder() + QStringLiteral("/pilo-bench-XXXXXX"));
    const QString path = dir.filePath("plain.xls");
    constexpr qsizetype chunk = 256 * 1024;
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot create the file");
            return;
        }
        for (qsizetype at = 0; at < bytes.size(); at += chunk)
            f.write(bytes.constData() + at, qMin(chunk, bytes.size() - at));
        f.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}

// The caller's share: building the same cell texts and values without writing
// them, so that writer time = total - this - the plain write.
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
BENCHMARK_MAIN();
