#pragma once
// The PostgreSQL server of a figure: the tests' server setting (PILO_TEST_PG),
// with the given database.
#include "tests/support/pg_server_params.h"

#include <QRandomGenerator>
#include <cstdio>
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

} // namespace bench_support
