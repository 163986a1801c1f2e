// Opening a banquet contract on the contract screen beside its bare twin.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_fai010_open [--rounds=N] [--lines=N]
//
// The program figure is F3 on a contract of about 500 lines (84 of each of
// the six kinds by default) to every grid filled: marks, header and name
// fill-in, attachments, the six line queries into their grids, the overview,
// the banner and the level rules. Each open is followed, outside the timing,
// by Cancel.
//
// The bare twin replays the exact statements that open sent, on the same
// connection, with nothing but the engine's own client calls: each statement
// prepared, stepped and every value of every row read as text. The
// statements are captured once before the timing: on SQLite with the
// statement trace (sqlite3_trace_v2, bound values expanded), on PostgreSQL
// from the server's statement log (log_statement = 'all' for the program's
// session only, read back from the server's log file: PILO_PG_LOG, or
// server.log beside the data directory as scripts/pg-test-server keeps it).
// Cancel's statements are captured and replayed the same way, untimed, so
// that both sides start every round from the same marks.
//
// Program and twin alternate, --rounds times each (default 9); the figures
// are the medians of the wall time, and the ratio is program / bare. SQLite
// runs on a file in a temporary folder; PostgreSQL runs when PILO_TEST_PG
// names a server (as ./scripts/test and scripts/pg-test-server set it), on a
// database of its own that is dropped at the end. Without one the PostgreSQL
// figure is left out with a notice. A capture that replays with an error, or
// an open that does not load every line, ends the program with exit code 1.
#include "app/running_values.h"
#include "bench/bench_capture.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "contracts/fai010_screen.h"
#include "db/connection.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fai010_open_bench {

int g_rounds = 9;
int g_lines = 84;
bool g_failed = false;

void fail(const std::string &what) {
    g_failed = true;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
}

void failReplay(const char *error, const std::string &statement) {
    std::string what = "replay: ";
    what += error ? error : "";
    what += " in ";
    what.append(statement, 0, std::min<size_t>(statement.size(), 200));
    fail(what);
}

// Boxes are counted, never shown.
using bench_support::SilentPrompts;

const QString kEventNo = QStringLiteral("4126120500");

// ---------------------------------------------------------------- SQLite

using bench_support::Statements;
using bench_support::pgHandle;
using bench_support::scalar;
using bench_support::sqliteHandle;

Statements captureSqlite(db::Connection &c, const std::function<void()> &action) {
    return bench_support::captureSqlite(sqliteHandle(c), action);
}

bool replaySqlite(sqlite3 *h, const Statements &statements, size_t &bytes) {
    for (const std::string &s : statements) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, s.c_str(), int(s.size()), &st, nullptr) != SQLITE_OK) {
            failReplay(sqlite3_errmsg(h), s);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int i = 0; i < n; ++i) {
                sqlite3_column_text(st, i);
                bytes += size_t(sqlite3_column_bytes(st, i));
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            failReplay(sqlite3_errmsg(h), s);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- PostgreSQL

using bench_support::pgParams;

// The statements the session logged while the action ran, from the
// server's log file.
Statements capturePostgres(db::Connection &c, const QString &logPath, const std::function<void()> &action) {
    Statements out;
    if (!bench_support::capturePostgres(c, logPath, action, out))
        fail("cannot read the server's log " + logPath.toStdString());
    return out;
}

bool replayPostgres(PGconn *pg, const Statements &statements, size_t &bytes) {
    for (const std::string &s : statements) {
        PGresult *r = PQexec(pg, s.c_str());
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            failReplay(PQerrorMessage(pg), s);
            PQclear(r);
            return false;
        }
        const int rows = PQntuples(r), cols = PQnfields(r);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                bytes += std::strlen(PQgetvalue(r, i, j));
        PQclear(r);
    }
    return true;
}

// ---------------------------------------------------------------- the engines

struct Engine {
    QString name;
    QTemporaryDir dir;
    QString pgDatabase;
    QString pgLog;
    std::unique_ptr<db::Connection> conn;

    ~Engine() {
        conn.reset();
        if (pgDatabase.isEmpty())
            return;
        try {
            db::Connection admin;
            admin.open(pgParams(QStringLiteral("postgres")));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "could not drop the bench database %s: %s\n", qPrintable(pgDatabase), e.what());
        }
    }
};

void seedEngine(Engine &e, const db::ConnectionParams &p) {
    e.conn = std::make_unique<db::Connection>();
    e.conn->open(p);
    schema::create(*e.conn);
    fai010_test::seed(*e.conn);
    fai010_test::seedLargeContract(*e.conn, kEventNo, g_lines);
}

std::unique_ptr<Engine> sqliteEngine() {
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("SQLite");
    db::ConnectionParams p;
    p.driver = db::Driver::Sqlite;
    p.path = e->dir.filePath(QStringLiteral("bench.db"));
    seedEngine(*e, p);
    return e;
}

std::unique_ptr<Engine> postgresEngine() {
    if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
        std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figure is left out "
                    "(./scripts/test or scripts/pg-test-server start a private server).\n");
        return nullptr;
    }
    db::Connection admin;
    try {
        admin.open(pgParams(QStringLiteral("postgres")));
    } catch (const std::exception &ex) {
        std::printf("NOTICE: no PostgreSQL server answers at PILO_TEST_PG (%s); the PostgreSQL figure is left out.\n",
                    ex.what());
        return nullptr;
    }
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("PostgreSQL");
    e->pgLog = bench_support::postgresLogPath(admin);
    const QString name =
        QStringLiteral("pilo_openbench_%1_%2").arg(getpid()).arg(QRandomGenerator::global()->bounded(1u << 30));
    admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    admin.close();
    e->pgDatabase = name;
    seedEngine(*e, pgParams(name));
    return e;
}

// ---------------------------------------------------------------- the figure

// The timed replay of the open, a function of its own so that an instruction
// count (callgrind --toggle-collect='*replayOpen*') takes it apart from
// Cancel's untimed replay.
[[gnu::noinline]] bool replayOpen(const std::function<bool()> &replay) { return replay(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void measure(Engine &e, SilentPrompts &prompts) {
    app::InstallDb(e.conn.get());
    app::Running().LoginEmpNo = fai010_test::kLoginEmp;
    contracts::TfrmFAI010 screen;
    screen.resize(1280, 900);
    screen.show();
    QCoreApplication::processEvents();
    auto open = [&] {
        screen.wedt_Event_No->setText(kEventNo);
        screen.runHandler([&] { screen.bbtSearchClick(); });
    };
    auto cancel = [&] { screen.runHandler([&] { screen.bbtCancelClick(); }); };
    auto lines = [&] {
        int n = 0;
        for (contracts::fai010::LineKind k : contracts::fai010::lineKinds())
            n += screen.lineGrid(k)->rowCount();
        return n;
    };

    // One open to warm both sides up, then the capture of the next.
    open();
    cancel();
    const bool sqlite = e.conn->driver() == db::Driver::Sqlite;
    auto capture = [&](const std::function<void()> &action) {
        return sqlite ? captureSqlite(*e.conn, action) : capturePostgres(*e.conn, e.pgLog, action);
    };
    int shown = 0;
    const Statements openStatements = capture([&] {
        open();
        shown = lines();
    });
    const Statements cancelStatements = capture(cancel);
    if (openStatements.empty() || shown == 0 || prompts.boxes != 0) {
        fail(e.name.toStdString() + ": the contract did not open cleanly or nothing was captured");
        return;
    }
    auto replay = [&](const Statements &s, size_t &bytes) {
        return sqlite ? replaySqlite(sqliteHandle(*e.conn), s, bytes) : replayPostgres(pgHandle(*e.conn), s, bytes);
    };

    std::vector<double> program, bare;
    size_t bytes = 0;
    for (int round = 0; round < g_rounds && !g_failed; ++round) {
        QElapsedTimer t;
        t.start();
        open();
        program.push_back(double(t.nsecsElapsed()) / 1e6);
        if (lines() != shown || screen.isSearchMode())
            fail(e.name.toStdString() + ": an open did not load every line");
        cancel();

        bytes = 0;
        t.restart();
        const bool ok = replayOpen([&] { return replay(openStatements, bytes); });
        bare.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!ok || !replay(cancelStatements, bytes))
            return;
    }
    const double p = median(program), b = median(bare);
    std::printf("%-10s open %d lines: program %7.2f ms, bare %7.2f ms (%zu statements), ratio %.2fx\n",
                qPrintable(e.name), shown, p, b, openStatements.size(), b > 0 ? p / b : 0.0);
    app::InstallDb(nullptr);
}

} // namespace fai010_open_bench

int main(int argc, char **argv) {
    using namespace fai010_open_bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--lines=", 8) == 0)
            g_lines = std::max(1, std::atoi(argv[i] + 8));
    }
    QTemporaryDir home;
    qputenv("PILO_HOME", home.path().toUtf8());
    schema::registerAll();
    SilentPrompts prompts;
    platform::Prompts::install(&prompts);
    fai010_test::FixedClocks clocks;
    try {
        if (auto e = sqliteEngine())
            measure(*e, prompts);
        if (auto e = postgresEngine())
            measure(*e, prompts);
    } catch (const std::exception &ex) {
        fail(ex.what());
    }
    platform::Prompts::install(nullptr);
    return g_failed ? 1 : 0;
}
