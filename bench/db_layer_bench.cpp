// What the database layer costs over the bare driver: a Query round trip by
// an indexed key on a 100,000-row table, a full scan of it, and a StoredProc
// call, each beside the same statement run through QSqlQuery directly.
//
//   build/bench/bench_db_layer
//
// Runs on SQLite (a temporary file); also on PostgreSQL when PILO_TEST_PG
// names a server ("host=... port=... user=...", as ./scripts/test sets it).
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Row count of BENCH_T. fill writes IDs 0 to kRows-1, codeOf wraps keys into that range, and the
// scans report kRows items per iteration.
constexpr int kRows = 100000;

// One backend under test. pgDatabase stays empty for SQLite and holds the scratch database name
// for PostgreSQL, so the clean-up in main drops only that one.
struct Engine {
    const char *name;
    std::unique_ptr<db::Connection> conn;
    QString pgDatabase;
};

db::ConnectionParams pgParams(const QString &database) {
    db::ConnectionParams p;
    p.driver = db::Driver::Postgres;
    p.host = QStringLiteral("127.0.0.1");
    p.user = QStringLiteral("postgres");
    p.database = database;
    for (const QString &part : qEnvironmentVariable("PILO_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString k = part.section(QLatin1Char('='), 0, 0), v = part.section(QLatin1Char('='), 1);
        if (k == QLatin1String("host"))
            p.host = v;
        else if (k == QLatin1String("port"))
            p.port = v.toInt();
        else if (k == QLatin1String("user"))
            p.user = v;
    }
    return p;
}

// Creates BENCH_T and loads kRows rows inside one transaction as 200 INSERT statements of 500
// literal rows each. It builds the CODE index over the loaded data and runs ANALYZE so the planner
// has statistics for the lookups.
void fill(db::Connection &c) {
    c.execute(QStringLiteral("CREATE TABLE BENCH_T (ID BIGINT NOT NULL PRIMARY KEY, CODE VARCHAR(10) NOT NULL, "
                             "NAME VARCHAR(100), AMT BIGINT)"));
    db::Transaction t(c);
    db::Query ins(c, QStringLiteral("INSERT INTO BENCH_T (ID, CODE, NAME, AMT) VALUES (:id, :code, :name, :amt)"));
    // Batches of rows per statement keep the set-up short.
    for (int i = 0; i < kRows; i += 500) {
        QString sql = QStringLiteral("INSERT INTO BENCH_T (ID, CODE, NAME, AMT) VALUES ");
        for (int j = i; j < i + 500; ++j)
            sql += QStringLiteral("%1(%2, 'C%3', '단체 %2', %4)").arg(j == i ? "" : ",").arg(j).arg(j, 7, 10, QLatin1Char('0')).arg(j * 1000LL);
        c.execute(sql);
    }
    t.commit();
    c.execute(QStringLiteral("CREATE INDEX BENCH_T_CODE ON BENCH_T (CODE)"));
    c.execute(c.driver() == db::Driver::Postgres ? QStringLiteral("ANALYZE BENCH_T") : QStringLiteral("ANALYZE"));
}

// Maps a running counter onto an existing code. Both 7919 and 107919 give "C0007919".
QString codeOf(int i) { return QStringLiteral("C%1").arg(i % kRows, 7, 10, QLatin1Char('0')); }

// Each iteration constructs, binds and opens a fresh Query, so that set-up is part of the timing.
// The key steps by 7919 to spread lookups over the table.
void layerLookup(benchmark::State &state, db::Connection *c) {
    int i = 0;
    qint64 sum = 0;
    for (auto _ : state) {
        db::Query q(*c, QStringLiteral("SELECT ID, NAME, AMT FROM BENCH_T WHERE CODE = :code"));
        q.setParam(QStringLiteral("code"), codeOf(i += 7919));
        q.open();
        // The fetched values feed sum and DoNotOptimize so the reads cannot be dropped as unused.
        sum += q.int64(QStringLiteral("AMT"));
        benchmark::DoNotOptimize(q.str(QStringLiteral("NAME")));
    }
    benchmark::DoNotOptimize(sum);
}

// The same lookup through QSqlQuery with a positional placeholder, forward-only on SQLite but not
// on PostgreSQL. A failed exec or an empty result marks the benchmark as skipped with the driver's
// error text.
void driverLookup(benchmark::State &state, db::Connection *c) {
    int i = 0;
    qint64 sum = 0;
    const bool pg = c->driver() == db::Driver::Postgres;
    for (auto _ : state) {
        QSqlQuery q(c->sql());
        q.setForwardOnly(!pg);
        q.prepare(QStringLiteral("SELECT ID, NAME, AMT FROM BENCH_T WHERE CODE = ?"));
        q.addBindValue(codeOf(i += 7919));
        if (!q.exec() || !q.next())
            state.SkipWithError(q.lastError().text().toStdString().c_str());
        sum += q.value(2).toLongLong();
        benchmark::DoNotOptimize(q.value(1).toString());
    }
    benchmark::DoNotOptimize(sum);
}

// A minimum of 0 matches every row, since AMT is j*1000 and never negative. Every iteration
// therefore reads kRows rows, which is what SetItemsProcessed reports.
void layerScan(benchmark::State &state, db::Connection *c) {
    for (auto _ : state) {
        db::Query q(*c, QStringLiteral("SELECT ID, NAME, AMT FROM BENCH_T WHERE AMT >= :min"));
        q.setParam(QStringLiteral("min"), 0);
        qint64 sum = 0;
        for (q.open(); !q.eof(); q.next())
            sum += q.int64(QStringLiteral("AMT"));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void driverScan(benchmark::State &state, db::Connection *c) {
    const bool pg = c->driver() == db::Driver::Postgres;
    for (auto _ : state) {
        QSqlQuery q(c->sql());
        q.setForwardOnly(!pg);
        q.prepare(QStringLiteral("SELECT ID, NAME, AMT FROM BENCH_T WHERE AMT >= ?"));
        q.addBindValue(0);
        q.exec();
        qint64 sum = 0;
        while (q.next())
            sum += q.value(2).toLongLong();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Registers PR_BENCH_01 in the global registry with a C++ body that renames the row with ID AID
// and sets VRESULT to "OK". main calls this before any StoredProc for that name is constructed.
void registerBenchProcedure() {
    db::ProcedureDef p;
    p.name = QStringLiteral("PR_BENCH_01");
    p.params = {{QStringLiteral("AID"), db::ParamDir::In, db::ParamType::Integer},
                {QStringLiteral("ANAME")},
                {QStringLiteral("VRESULT"), db::ParamDir::Out}};
    p.body = [](db::ProcedureCall &call) {
        db::Query u(call.db(), QStringLiteral("UPDATE BENCH_T SET NAME = :name WHERE ID = :id"));
        u.setParam(QStringLiteral("name"), call.value(QStringLiteral("ANAME")));
        u.setParam(QStringLiteral("id"), call.int64(QStringLiteral("AID")));
        u.exec();
        call.setOut(QStringLiteral("VRESULT"), QStringLiteral("OK"));
    };
    db::ProcedureRegistry::global().addProcedure(p);
}

// The StoredProc is built once and only its parameters change per call. All the calls run inside
// one transaction that is committed after the timed loop.
void layerProc(benchmark::State &state, db::Connection *c) {
    db::Transaction t(*c);
    db::StoredProc p(*c, QStringLiteral("PR_BENCH_01"));
    int i = 0;
    for (auto _ : state) {
        p.setParam(QStringLiteral("AID"), (i += 7919) % kRows);
        p.setParam(QStringLiteral("ANAME"), QStringLiteral("변경 %1").arg(i));
        p.exec();
        benchmark::DoNotOptimize(p.outputText(QStringLiteral("VRESULT")));
    }
    t.commit();
}

// The statement the procedure body runs, issued directly with no registry step. The bind order is
// name then ID to match the placeholders, and i is advanced in the first bind before the second
// uses it.
void driverProc(benchmark::State &state, db::Connection *c) {
    db::Transaction t(*c);
    int i = 0;
    for (auto _ : state) {
        QSqlQuery q(c->sql());
        q.prepare(QStringLiteral("UPDATE BENCH_T SET NAME = ? WHERE ID = ?"));
        q.addBindValue(QStringLiteral("변경 %1").arg(i += 7919));
        q.addBindValue((i) % kRows);
        if (!q.exec())
            state.SkipWithError(q.lastError().text().toStdString().c_str());
    }
    t.commit();
}

} // namespace

// The Qt application object comes first. benchmark::Initialize removes its own flags from argv.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerBenchProcedure();
    QTemporaryDir dir;
    std::vector<Engine> engines;
    {
        Engine e{"sqlite", std::make_unique<db::Connection>(), {}};
        db::ConnectionParams p;
        p.path = dir.filePath(QStringLiteral("bench.sqlite"));
        e.conn->open(p);
        engines.push_back(std::move(e));
    }
    if (!qEnvironmentVariableIsEmpty("PILO_TEST_PG")) {
        // The process ID in the name keeps concurrent runs from sharing a database. The admin
        // connection to "postgres" only issues the CREATE.
        const QString name = QStringLiteral("pilo_bench_%1").arg(QCoreApplication::applicationPid());
        db::Connection admin;
        admin.open(pgParams(QStringLiteral("postgres")));
        admin.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
        Engine e{"postgres", std::make_unique<db::Connection>(), name};
        e.conn->open(pgParams(name));
        engines.push_back(std::move(e));
    } else {
        std::fprintf(stderr, "PILO_TEST_PG is not set: SQLite only.\n");
    }
    // Tables are filled at registration time, before anything is timed. The raw pointer handed to
    // each benchmark stays valid when the vector moves its Engine, because the unique_ptr's target
    // does not move.
    for (Engine &e : engines) {
        fill(*e.conn);
        db::Connection *c = e.conn.get();
        const std::string n = e.name;
        benchmark::RegisterBenchmark((n + "/lookup/Query").c_str(), layerLookup, c);
        benchmark::RegisterBenchmark((n + "/lookup/driver").c_str(), driverLookup, c);
        benchmark::RegisterBenchmark((n + "/scan100k/Query").c_str(), layerScan, c)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((n + "/scan100k/driver").c_str(), driverScan, c)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((n + "/proc/StoredProc").c_str(), layerProc, c);
        benchmark::RegisterBenchmark((n + "/proc/driver").c_str(), driverProc, c);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The benchmark's own connection is closed before the drop, and WITH (FORCE) ends any other
    // sessions still using the scratch database.
    for (Engine &e : engines) {
        e.conn.reset();
        if (!e.pgDatabase.isEmpty()) {
            db::Connection admin;
            admin.open(pgParams(QStringLiteral("postgres")));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(e.pgDatabase));
        }
    }
    return 0;
}
