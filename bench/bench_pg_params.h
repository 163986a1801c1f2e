#pragma once
// The PostgreSQL server of a figure: the tests' server setting (PILO_TEST_PG),
// with the given database.
#include "tests/support/pg_server_params.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace bench_support {

inline db::ConnectionParams pgParams(const QString &database) { return test_support::postgresServerParams(database); }

// A database of one figure's own on that server, created empty (UTF-8) and
// dropped when it goes; `prefix` names the figure ("pilo_rollupbench").
class ScratchPgDatabase {
public:
    explicit ScratchPgDatabase(const QString &prefix)
        : m_name(QStringLiteral("%1_%2_%3").arg(prefix).arg(getpid()).arg(QRandomGenerator::global()->bounded(1u << 30))) {
        db::Connection admin;
        admin.open(pgParams(QStringLiteral("postgres")));
        admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_name));
    }
    ~ScratchPgDatabase() {
        try {
            db::Connection admin;
            admin.open(pgParams(QStringLiteral("postgres")));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "could not drop %s: %s\n", qPrintable(m_name), e.what());
        }
    }
    ScratchPgDatabase(const ScratchPgDatabase &) = delete;
    ScratchPgDatabase &operator=(const ScratchPgDatabase &) = delete;
    const QString &name() const { return m_name; }
    db::ConnectionParams params() const { return pgParams(m_name); }

private:
    QString m_name;
};

// The database of one engine's run: a SQLite file in a folder of its own,
// or a scratch PostgreSQL database (dropped after the connection closed).
struct Engine {
    QString name;
    QTemporaryDir dir;
    std::unique_ptr<ScratchPgDatabase> pg;
    std::unique_ptr<db::Connection> conn;
    ~Engine() { conn.reset(); }
};

inline std::unique_ptr<Engine> sqliteEngine(const std::function<void(db::Connection &)> &fill) {
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("SQLite");
    db::ConnectionParams p;
    p.driver = db::Driver::Sqlite;
    p.path = e->dir.filePath(QStringLiteral("bench.sqlite"));
    e->conn = std::make_unique<db::Connection>();
    e->conn->open(p);
    fill(*e->conn);
    return e;
}

// nullptr (with a notice) when PILO_TEST_PG names no server.
inline std::unique_ptr<Engine> postgresEngine(const QString &prefix, const std::function<void(db::Connection &)> &fill) {
    if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
        std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figures are left out.\n");
        return nullptr;
    }
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("PostgreSQL");
    e->pg = std::make_unique<ScratchPgDatabase>(prefix);
    e->conn = std::make_unique<db::Connection>();
    e->conn->open(e->pg->params());
    fill(*e->conn);
    return e;
}

} // namespace bench_support
