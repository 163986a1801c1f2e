#pragma once
// The common frame of the screen benches: an offscreen application with quiet prompts and the schema
// procedures, the figures run on a temporary SQLite database and then, when PILO_TEST_PG names a
// server, on a scratch PostgreSQL database. Returns the process exit code. A bench whose runs must
// meet other prompts (counting the boxes, answering No) passes its own. PILO_HOME names a fresh
// folder during each engine's run (the SQLite file's).

#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "db/connection.h"
#include "db/query.h"
#include "schema/schema.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>

namespace bench_support {

// A bare twin's read: every value of every row as text, as a screen shows it;
// returns the characters read (so that nothing is optimised away).
inline size_t readAll(db::Query &q) {
    size_t bytes = 0;
    for (q.open(); !q.eof(); q.next())
        for (int f = 0; f < q.fieldCount(); ++f)
            bytes += size_t(q.value(f).toString().size());
    q.close();
    return bytes;
}

using EngineRun = std::function<bool(const char *, db::Connection &)>;

inline int runOnEngines(int argc, char **argv, const char *benchName, const QString &pgPrefix,
                        platform::Prompts &prompts, const EngineRun &runEngine) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Prompts::install(&prompts);
    schema::registerAll();
    bool good = true;
    try {
        {
            QTemporaryDir dir;
            qputenv("PILO_HOME", dir.path().toUtf8());
            db::ConnectionParams p;
            p.driver = db::Driver::Sqlite;
            p.path = dir.filePath(QStringLiteral("bench.sqlite"));
            db::Connection c;
            c.open(p);
            good = runEngine("SQLite", c) && good;
        }
        if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
            std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figures are left out.\n");
        } else {
            QTemporaryDir dir;
            qputenv("PILO_HOME", dir.path().toUtf8());
            ScratchPgDatabase scratch(pgPrefix);
            db::Connection c;
            c.open(scratch.params());
            good = runEngine("PostgreSQL", c) && good;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", benchName, e.what());
        good = false;
    }
    platform::Prompts::install(nullptr);
    return good ? 0 : 1;
}

inline int runOnEngines(int argc, char **argv, const char *benchName, const QString &pgPrefix,
                        const EngineRun &runEngine) {
    QuietPrompts prompts;
    return runOnEngines(argc, argv, benchName, pgPrefix, prompts, runEngine);
}

} // namespace bench_support
