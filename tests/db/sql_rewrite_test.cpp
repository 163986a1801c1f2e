// Named parameters rewritten to the drivers' numbered placeholders.
#include "db/query.h"
#include "schema/schema.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct RewriteCase {
    const char *sql;
    const char *sqlite;
    const char *postgres;
    const char *names;   // comma-separated, upper-cased
};

TEST(SqlRewrite, NamesBecomeNumberedPlaceholdersOnePerDistinctName) {
    const RewriteCase cases[] = {
        {"SELECT 1", "SELECT 1", "SELECT 1", ""},
        {"WHERE A = :aNo", "WHERE A = :p1", "WHERE A = $1", "ANO"},
        {"WHERE (:f IS NULL OR A = :F) AND B = :g", "WHERE (:p1 IS NULL OR A = :p1) AND B = :p2",
         "WHERE (A = $1 OR $1 IS NULL) AND B = $2", "F,G"},
        {"SELECT ':x' || \":y\" FROM T WHERE C = :z", "SELECT ':x' || \":y\" FROM T WHERE C = :p1",
         "SELECT ':x' || \":y\" FROM T WHERE C = $1", "Z"},
        {"SELECT 'it''s :no' FROM T WHERE C = :c", "SELECT 'it''s :no' FROM T WHERE C = :p1",
         "SELECT 'it''s :no' FROM T WHERE C = $1", "C"},
        {"SELECT A::text FROM T WHERE B = :b::int", "SELECT A::text FROM T WHERE B = :p1::int",
         "SELECT A::text FROM T WHERE B = $1::int", "B"},
        {"SELECT 1 -- :no\nFROM T /* :nor */ WHERE X = :yes", "SELECT 1  \nFROM T   WHERE X = :p1",
         "SELECT 1  \nFROM T   WHERE X = $1", "YES"},
        {"SELECT TO_CHAR(D, 'HH24:MI') FROM T WHERE X = :a_1", "SELECT TO_CHAR(D, 'HH24:MI') FROM T WHERE X = :p1",
         "SELECT TO_CHAR(D, 'HH24:MI') FROM T WHERE X = $1", "A_1"},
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

// Optional filters whose parameter is given are narrowed to their condition;
// what is not such a filter stays as written.
TEST(SqlRewrite, GivenOptionalFiltersNarrowToTheirCondition) {
    struct Case {
        const char *sql;
        QList<bool> given;   // by parameter number
        const char *narrowed;
    } cases[] = {
        {"WHERE (:f IS NULL OR A >= :f) AND (:t IS NULL OR A <= :t)", {true, false},
         "WHERE (A >= :p1) AND (:p2 IS NULL OR A <= :p2)"},
        {"WHERE (:f IS NULL OR A >= :f) AND (:t IS NULL OR A <= :t)", {true, true}, "WHERE (A >= :p1) AND (A <= :p2)"},
        {"WHERE (:f IS NULL OR A >= :f)", {false}, "WHERE (:p1 IS NULL OR A >= :p1)"},
        // any spacing and case; a condition with parentheses and quotes of its own
        {"WHERE ( :f  is null\n or (A = :f OR B = ')'))", {true}, "WHERE ((A = :p1 OR B = ')'))"},
        // nested: each narrowed by its own parameter
        {"WHERE (:f IS NULL OR (:g IS NULL OR X = :g) AND Y = :f)", {true, true}, "WHERE ((X = :p2) AND Y = :p1)"},
        // not a filter on its own parameter: left alone
        {"WHERE (:f IS NULL OR A = :g) AND B = :f", {true, true}, "WHERE (:p1 IS NULL OR A = :p2) AND B = :p1"},
        {"WHERE (:f IS NULL OR A = :f1) AND :f = 1", {true, true}, "WHERE (:p1 IS NULL OR A = :p2) AND :p1 = 1"},
        {"WHERE (:f IS NOT NULL OR A = :f)", {true}, "WHERE (:p1 IS NOT NULL OR A = :p1)"},
        {"SELECT '(:f IS NULL OR A = :f)' FROM T WHERE C = :f", {true}, "SELECT '(:f IS NULL OR A = :f)' FROM T WHERE C = :p1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const auto r = db::rewriteNamedParameters(QString::fromUtf8(c.sql), db::Driver::Sqlite);
        EXPECT_EQ(db::narrowOptionalFilters(r, c.given).toStdString(), c.narrowed);
    }
}

// On PostgreSQL an optional filter is written with its condition first, so
// that the condition gives the parameter its type and the server prepares
// the text; the same rows either way. The values written into the text go
// where its placeholders now stand.
TEST(SqlRewrite, PostgresOptionalFiltersStandAfterTheirCondition) {
    struct Case {
        const char *sql;
        const char *postgres;
    } cases[] = {
        {"WHERE (:f IS NULL OR A >= :f) AND (:t IS NULL OR A <= :t)", "WHERE (A >= $1 OR $1 IS NULL) AND (A <= $2 OR $2 IS NULL)"},
        // any spacing and case; a condition with parentheses, ORs and quotes of its own
        {"WHERE ( :f  is null\n or (A = :f OR B = ')') AND C = 'x''y' )",
         "WHERE ((A = $1 OR B = ')') AND C = 'x''y' OR $1 IS NULL)"},
        // nested: each turned
        {"WHERE (:f IS NULL OR (:g IS NULL OR X = :g) AND Y = :f)", "WHERE ((X = $2 OR $2 IS NULL) AND Y = $1 OR $1 IS NULL)"},
        // not a filter on its own parameter: left alone
        {"WHERE (:f IS NULL OR A = :g) AND B = :f", "WHERE ($1 IS NULL OR A = $2) AND B = $1"},
        {"WHERE (:f IS NULL OR A = :f1) AND :f = 1", "WHERE ($1 IS NULL OR A = $2) AND $1 = 1"},
        {"WHERE (:f IS NOT NULL OR A = :f)", "WHERE ($1 IS NOT NULL OR A = $1)"},
        {"SELECT '(:f IS NULL OR A = :f)' FROM T WHERE C = :f", "SELECT '(:f IS NULL OR A = :f)' FROM T WHERE C = $1"},
        // a value before the filters, a flag that only stands in IS NULL, texts with quotes around
        {"SELECT REPLACE(R, :crlf, ' ') AS X, ', ' AS Y FROM T WHERE D <= :to AND (CAST(:pkg AS VARCHAR) IS NULL "
         "OR A LIKE '53%') AND (:a IS NULL OR A = :a) ORDER BY D",
         "SELECT REPLACE(R, $1, ' ') AS X, ', ' AS Y FROM T WHERE D <= $2 AND (CAST($3 AS VARCHAR) IS NULL "
         "OR A LIKE '53%') AND (A = $4 OR $4 IS NULL) ORDER BY D"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const auto r = db::rewriteNamedParameters(QString::fromUtf8(c.sql), db::Driver::Postgres);
        // Every placeholder is a slot of its own: no piece holds one.
        for (const QString &piece : r.pieces) {
            QString outsideQuotes = piece;
            outsideQuotes.remove(QRegularExpression(QStringLiteral("'[^']*'")));
            EXPECT_FALSE(outsideQuotes.contains(QRegularExpression(QStringLiteral("\\$[0-9]")))) << piece.toStdString();
        }
        EXPECT_EQ(r.sql.toStdString(), c.postgres);
        // The pieces and their placeholders make the text again.
        ASSERT_EQ(r.pieces.size(), r.slotNumbers.size() + 1);
        QString again = r.pieces.value(0);
        for (int k = 0; k < r.slotNumbers.size(); ++k)
            again += QStringLiteral("$%1").arg(r.slotNumbers[k]) + r.pieces.value(k + 1);
        EXPECT_EQ(again, r.sql);
        // SQLite's text keeps the order as written.
        EXPECT_EQ(db::rewriteNamedParameters(QString::fromUtf8(c.sql), db::Driver::Sqlite).names, r.names);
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
