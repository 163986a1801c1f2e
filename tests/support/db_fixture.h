#pragma once
// A fresh database with the schema applied, on SQLite or PostgreSQL.
//
// One table of cases for both engines:
//
//   class MyTest : public test_support::DbTest {};
//   TEST_P(MyTest, Something) {
//       db::Query q(db(), "SELECT ... FROM DUAL");     // db() is this test's own database
//       ...
//   }
//   PILO_DB_TEST_SUITE(MyTest);   // runs every TEST_P on Sqlite and on Postgres
//
// SQLite: a file in a temporary folder. PostgreSQL: a database of its own on
// the private test server named by PILO_TEST_PG ("host=... port=...
// user=..."; ./scripts/test starts one); it is dropped afterwards. Without
// PILO_TEST_PG the PostgreSQL cases are skipped with a notice. schema::
// registerAll() runs before the first database is opened.
//
// The schema is built once, not per case: on SQLite once per process into a
// file that each case copies; on PostgreSQL once per server into a template
// database "pilo_tpl_<hash of the schema files>" that each case's database is
// created from (the first process builds it under an advisory lock, the
// others wait and reuse it; a changed schema file gives a new name).
//
// Outside a TEST_P: `test_support::TestDatabase tdb(Engine::Sqlite);` and
// tdb.db(); tdb.openAnother() gives a second connection to the same database
// (two workstations); tdb.writeAlias(folder, "DEMO") writes a databases.ini
// section that opens it, for code that connects by alias.
#include "tests/support/pg_server_params.h"
#include "db/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test_support {

enum class Engine { Sqlite, Postgres };

std::string engineName(Engine e);
// True when PILO_TEST_PG names a server; prints a notice once when it does not.
bool postgresAvailable();
// postgresServerParams(database): tests/support/pg_server_params.h.
// The folder of the source tree (for scripts/) and of the build (for the
// built programs, e.g. buildFolder() + "/schema/suite-db").
QString sourceFolder();
QString buildFolder();

class TestDatabase {
public:
    explicit TestDatabase(Engine engine, bool withSchema = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    Engine engine() const { return m_engine; }
    db::Connection &db() { return *m_conn; }
    const db::ConnectionParams &params() const { return m_params; }
    std::unique_ptr<db::Connection> openAnother() const;
    // Appends a section [alias] for this database to <folder>/databases.ini.
    void writeAlias(const QString &folder, const QString &alias) const;

private:
    Engine m_engine;
    QTemporaryDir m_dir;
    db::ConnectionParams m_params;
    QString m_pgDatabase;
    std::unique_ptr<db::Connection> m_conn;
};

// Base of parameterised database tests; see above.
class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection &db() { return m_db->db(); }
    TestDatabase &database() { return *m_db; }
    Engine engine() const { return GetParam(); }

private:
    std::unique_ptr<TestDatabase> m_db;
};

struct EngineParamName {
    std::string operator()(const ::testing::TestParamInfo<Engine> &info) const {
        return engineName(info.param);
    }
};

} // namespace test_support

#define PILO_DB_TEST_SUITE(Suite)                                                                    \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                         \
                             ::testing::Values(test_support::Engine::Sqlite,                         \
                                               test_support::Engine::Postgres),                      \
                             test_support::EngineParamName())
