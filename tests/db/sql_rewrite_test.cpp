// Named parameters rewritten to the drivers' numbered placeholders.
#include "db/query.h"
#include "schema/schema.h"

#include <gtest/gtest.h>

namespace {

struct RewriteCase {
    const char *sql;
    const char *sqlite;
    const char *postgres;
    const char *names;   // comma-separated, lower-cased
};

TEST(SqlRewrite, NamesBecomeNumberedPlaceholdersOnePerDistinctName) {
    const RewriteCase cases[] = {
        {"SELECT 1", "SELECT 1", "SELECT 1", ""},
        {"WHERE A = :aNo", "WHERE A = :p1", "WHERE A = $1", "ano"},
        {"WHERE (:f IS NULL OR A = :F) AND B = :g", "WHERE (:p1 IS NULL OR A = :p1) AND B = :p2",
         "WHERE ($1 IS NULL OR A = $1) AND B = $2", "f,g"},
        {"SELECT ':x' || \":y\" FROM T WHERE C = :z", "SELECT ':x' || \":y\" FROM T WHERE C = :p1",
         "SELECT ':x' || \":y\" FROM T WHERE C = $1", "z"},
        {"SELECT 'it''s :no' FROM T WHERE C = :c", "SELECT 'it''s :no' FROM T WHERE C = :p1",
         "SELECT 'it''s :no' FROM T WHERE C = $1", "c"},
        {"SELECT A::text FROM T WHERE B = :b::int", "SELECT A::text FROM T WHERE B = :p1::int",
         "SELECT A::text FROM T WHERE B = $1::int", "b"},
        {"SELECT 1 -- :no\nFROM T /* :nor */ WHERE X = :yes", "SELECT 1  \nFROM T   WHERE X = :p1",
         "SELECT 1  \nFROM T   WHERE X = $1", "yes"},
        {"SELECT TO_CHAR(D, 'HH24:MI') FROM T WHERE X = :a_1", "SELECT TO_CHAR(D, 'HH24:MI') FROM T WHERE X = :p1",
         "SELECT TO_CHAR(D, 'HH24:MI') FROM T WHERE X = $1", "a_1"},
        {"X := 1", "X := 1", "X := 1", ""},
    };
    for (const RewriteCase &c : cases) {
        SCOPED_TRACE(c.sql);
        const auto s = db::rewriteNamedParameters(QString::fromUtf8(c.sql), db::Driver::Sqlite);
        const auto p = db::rewriteNamedParameters(QString::fromUtf8(c.sql), db::Driver::Postgres);
        EXPECT_EQ(s.sql.toStdString(), c.sqlite);
        EXPECT_EQ(p.sql.toStdString(), c.postgres);
        EXPECT_EQ(s.names.join(QLatin1Char(',')).toStdString(), c.names);
    }
}

TEST(SqlRewrite, EmptyTextAndInvalidBindAsNull) {
    EXPECT_TRUE(db::bindableValue(QString()).isNull());
    EXPECT_TRUE(db::bindableValue(QStringLiteral("")).isNull());
    EXPECT_TRUE(db::bindableValue(QVariant()).isNull());
    EXPECT_EQ(db::bindableValue(QStringLiteral(" ")).toString(), QStringLiteral(" "));
    EXPECT_EQ(db::bindableValue(qint64(0)).toLongLong(), 0);
}

TEST(SchemaScript, SplitsStatementsAndKeepsEngineParts) {
    const QString text = QStringLiteral(
        "CREATE TABLE A (X VARCHAR(1)); -- one; two\n"
        "INSERT INTO A VALUES (';');\n"
        "-- @postgres\n"
        "CREATE FUNCTION F() RETURNS INT AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql;\n"
        "-- @sqlite\n"
        "CREATE VIEW V AS SELECT 1 AS Y;\n"
        "-- @both\n"
        "-- only a comment;\n"
        "DROP TABLE A\n");
    const QStringList pg = schema::splitStatements(text, db::Driver::Postgres);
    const QStringList lite = schema::splitStatements(text, db::Driver::Sqlite);
    ASSERT_EQ(pg.size(), 4);
    ASSERT_EQ(lite.size(), 4);
    EXPECT_TRUE(pg[2].contains(QStringLiteral("RETURN 1; END $$")));
    EXPECT_TRUE(lite[2].startsWith(QStringLiteral("CREATE VIEW")));
    EXPECT_TRUE(pg[1].endsWith(QStringLiteral("INSERT INTO A VALUES (';')")));
    EXPECT_TRUE(pg[3].endsWith(QStringLiteral("DROP TABLE A")));
}

} // namespace
