#pragma once
// Figures as ratios: a program step and its bare twin, timed alternately in
// one run, medians of several rounds, printed side by side.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench_ratio {

// The process's CPU time in milliseconds (user and system).
inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Pair {
    const char *name;          // what the program does
    const char *bareName;      // what the bare twin does
    std::function<void()> program;
    std::function<void()> bare;
    // The figure is the bare time over the program's (the program's share of
    // the bare throughput) when true, else the program over the bare time.
    bool throughput = true;
    // Run untimed before each run of the program (putting a screen back
    // into the state its step starts from); none when empty.
    std::function<void()> before{};
};

// Runs each pair `rounds` times (PILO_BENCH_ROUNDS, default 9), program and
// bare alternately, after one warm-up each; prints one line per pair.
inline void run(const std::vector<Pair> &pairs, int rounds = 0) {
    if (rounds <= 0)
        rounds = qEnvironmentVariableIntValue("PILO_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("PILO_BENCH_ROUNDS")
                                                                       : 9;
    std::printf("%-44s %10s %10s   %-40s %s\n", "figure", "program", "bare", "ratio (wall time)", "CPU time");
    for (const Pair &p : pairs) {
        if (p.before)
            p.before();
        p.program();
        p.bare();
        std::vector<double> a, b, ca, cb;
        for (int i = 0; i < rounds; ++i) {
            if (p.before)
                p.before();
            QElapsedTimer t;
            double c = cpuMs();
            t.start();
            p.program();
            a.push_back(t.nsecsElapsed() / 1e6);
            ca.push_back(cpuMs() - c);
            c = cpuMs();
            t.restart();
            p.bare();
            b.push_back(t.nsecsElapsed() / 1e6);
            cb.push_back(cpuMs() - c);
        }
        const double pm = medianMs(a), bm = medianMs(b);
        char ratio[128];
        if (p.throughput)
            std::snprintf(ratio, sizeof ratio, "%.1f %% of \"%s\"", pm > 0 ? 100.0 * bm / pm : 0.0, p.bareName);
        else
            std::snprintf(ratio, sizeof ratio, "%.2fx \"%s\"", bm > 0 ? pm / bm : 0.0, p.bareName);
        std::printf("%-44s %7.2f ms %7.2f ms   %-40s %.2f / %.2f ms\n", p.name, pm, bm, ratio, medianMs(ca),
                    medianMs(cb));
        std::fflush(stdout);
    }
}

// The bare twin of a file export: the same bytes written plainly, in pieces
// of `chunk` (a 256 KB buffer unless told), into the file (truncated when it
// exists).
inline bool plainBufferedWrite(const QString &path, const QByteArray &bytes, qsizetype chunk = 256 * 1024) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        if (f.write(bytes.constData() + at, qMin(chunk, bytes.size() - at)) < 0)
            return false;
    f.close();
    return true;
}

// The pieces the workbook writer writes its records in (BiffXlsFile::WriteSize;
// kept here too so that the benches build against older writers).
constexpr qsizetype kExportPiece = 4 * 1024 * 1024;

// The bare twin of an export that replaces a file: the old file removed,
// then the same plain write into a file of that name, in the export's pieces. A truncating open of
// a file with data (plainBufferedWrite over an old file) makes ext4 write
// the new data out at close, and the next truncation waits for those writes;
// a new file is left to the system's own schedule.
inline bool plainWriteIntoNewFile(const QString &path, const QByteArray &bytes, qsizetype chunk) {
    QFile::remove(path);
    return plainBufferedWrite(path, bytes, chunk);
}

inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True when the command line asks only for the ratio table.
inline bool ratiosOnly(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--ratios_only"))
            return true;
    return false;
}

// After the ratio table: the program's Google Benchmark runs, unless the
// command line asked for the table alone. The exit code of main.
inline int thenBenchmarks(int argc, char **argv) {
    if (ratiosOnly(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_ratio
