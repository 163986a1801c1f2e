// Query, StoredProc, Transaction and the schema on both engines.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "schema/protect.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"
#include "tests/support/qstring_print.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using test_support::DbTest;

namespace {

// Fixture for the Query, StoredProc, Transaction and schema tests. Its only addition is a helper
// that writes one JA010MS row.
class QueryTest : public DbTest {
protected:
    // Inserts an active row (USE_YN 'Y') with the given code, name and type, all bound as
    // parameters. Other tests show that an empty name is stored as NULL and that a second row with
    // the same code throws DbError.
    void insertOutlet(const QString &code, const QString &name, const QString &type) {
        db::Query q(db(), QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) "
                                         "VALUES (:code, :name, :type, 'Y')"));
        q.setParam(QStringLiteral("code"), code).setParam(QStringLiteral("name"), name).setParam(QStringLiteral("type"), type);
        q.exec();
    }
};

TEST_P(QueryTest, StreamsRowsAndFindsFieldsWhateverTheirCase) {
    insertOutlet(QStringLiteral("1001"), QStringLiteral("호텔"), QStringLiteral("10"));
    insertOutlet(QStringLiteral("3001"), QStringLiteral("한식당"), QStringLiteral("30"));
    // The column names are written in mixed case, and the second is aliased. Lookups must match
    // them case-insensitively, and the alias replaces the original name.
    db::Query q(db(), QStringLiteral("SELECT Upjang_Code, upjang_name AS Name FROM JA010MS ORDER BY UPJANG_CODE"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.str(QStringLiteral("UPJANG_CODE")), QStringLiteral("1001"));
    EXPECT_EQ(q.str(QStringLiteral("name")), QStringLiteral("호텔"));
    EXPECT_TRUE(q.hasField(QStringLiteral("NAME")));
    EXPECT_FALSE(q.hasField(QStringLiteral("UPJANG_TYPE")));
    // hasField only answers false for an absent column, but value() throws for one. A mistyped
    // name therefore fails loudly instead of reading empty.
    EXPECT_THROW(q.value(QStringLiteral("UPJANG_TYPE")), db::DbError);
    q.next();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.str(QStringLiteral("Name")), QStringLiteral("한식당"));
    q.next();
    EXPECT_TRUE(q.eof());
    // A known column read past the last row gives an empty QString rather than throwing.
    EXPECT_EQ(q.str(QStringLiteral("Name")), QString());
}

// A cell's UTF-8 bytes straight from the result are the text text() gives,
// for the kinds that have them (a look-up keeps them as they came); for any
// other kind the caller is sent to text().
TEST_P(QueryTest, Utf8CellGivesTheTextsOfTextAndNullCellsAndLeavesOtherKindsToText) {
    // Only on PostgreSQL does an INTEGER cell carry bytes utf8Cell hands out. On SQLite that cell
    // is left to text().
    const bool pg = engine() == test_support::Engine::Postgres;
    db::Query q(db(), QStringLiteral("SELECT CAST('가나 ab' AS VARCHAR(10)) AS T, CAST(NULL AS VARCHAR(5)) AS N, "
                                     "CAST(42 AS INTEGER) AS I, CAST(2.5 AS DOUBLE PRECISION) AS F FROM DUAL"));
    QByteArrayView bytes;
    // Before open() the query has no columns, so even column 0 is out of range and throws.
    EXPECT_THROW(q.utf8Cell(0, &bytes), db::DbError);   // not open: no column yet
    q.open();
    const struct {
        int column;
        bool given;   // utf8Cell answers
        QString text;
    } cases[] = {
        {0, true, QStringLiteral("가나 ab")},
        {1, true, QString()},
        {2, pg, QStringLiteral("42")},   // SQLite's INTEGER: text() writes the digits
        {3, false, QStringLiteral("2.5")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // The sentinel is reset before each case, so a false answer is proven to leave the
        // caller's bytes untouched.
        bytes = QByteArrayView("untouched");
        EXPECT_EQ(q.utf8Cell(c.column, &bytes), c.given);
        if (c.given)
            EXPECT_EQ(QString::fromUtf8(bytes), c.text);
        else
            EXPECT_EQ(bytes, QByteArrayView("untouched"));
        // text() must give the same string whether or not utf8Cell answered for that column.
        EXPECT_EQ(q.text(c.column), c.text);
    }
    // The result has four columns, 0 to 3, so 4 is the first index past the end.
    EXPECT_THROW(q.utf8Cell(4, &bytes), db::DbError);   // no such column
    q.next();
    EXPECT_TRUE(q.eof());
    // Past the last row an existing column gives false instead of throwing. Only a column number
    // outside the result is an error.
    EXPECT_FALSE(q.utf8Cell(0, &bytes));
}

// The module's PostgreSQL sessions plan for tables held in the server's
// memory (an index look-up costs little more than a read in turn), unless
// the server or the account was given a value of its own.
TEST_P(QueryTest, PostgresSessionsPlanForTablesInMemoryUnlessGivenACostOfTheirOwn) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a PostgreSQL planner setting";
    // Reads the session's current value of the planner setting, as text, through the given
    // connection.
    const auto setting = [](db::Connection &c) {
        db::Query q(c, QStringLiteral("SELECT current_setting('random_page_cost') AS V FROM DUAL"));
        q.open();
        return q.str(QStringLiteral("V"));
    };
    // 1.1 is the value the module's own sessions are expected to set when nothing else gives one.
    EXPECT_EQ(setting(db()), QStringLiteral("1.1"));
    // wasSet and before are kept so the variable can be restored exactly, including the case where
    // it was not set at all.
    const bool wasSet = qEnvironmentVariableIsSet("PGOPTIONS");
    const QByteArray before = qgetenv("PGOPTIONS");
    const auto restore = [&] { wasSet ? qputenv("PGOPTIONS", before) : qunsetenv("PGOPTIONS"); };
    // PGOPTIONS is read by libpq when a connection is made, and "-c name=value" sets that server
    // option for the session. Only the connection opened next sees it.
    qputenv("PGOPTIONS", "-c random_page_cost=2");
    std::unique_ptr<db::Connection> other;
    // The environment is restored on both paths before any assertion. A failing openAnother()
    // therefore cannot leave PGOPTIONS changed for later tests.
    try {
        other = database().openAnother();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // A value given through the connection options must win over the module's default of 1.1.
    EXPECT_EQ(setting(*other), QStringLiteral("2"));
}

TEST_P(QueryTest, EmptyOptionalFilterBehavesAsNoFilterAndNameTwiceIsOneValue) {
    insertOutlet(QStringLiteral("1001"), QStringLiteral("호텔"), QStringLiteral("10"));
    insertOutlet(QStringLiteral("3001"), QStringLiteral("한식당"), QStringLiteral("30"));
    insertOutlet(QStringLiteral("3002"), QStringLiteral("연회장"), QStringLiteral("30"));
    // ":type" and ":Type" are one parameter, because names match case-insensitively. A single
    // setParam fills both places.
    const QString sql = QStringLiteral(
        "SELECT COUNT(*) AS N FROM JA010MS WHERE (:type IS NULL OR UPJANG_TYPE = :Type) AND USE_YN = :yn");
    struct Case {
        QVariant type;
        qint64 count;
    } cases[] = {{QString(), 3}, {QStringLiteral(""), 3}, {QVariant(), 3}, {QStringLiteral("30"), 2}, {QStringLiteral("99"), 0}};
    for (const Case &c : cases) {
        db::Query q(db(), sql);
        q.setParam(QStringLiteral("yn"), QStringLiteral("Y"));
        // The name is set in upper case here, while the text writes it in lower and mixed case.
        q.setParam(QStringLiteral("TYPE"), c.type);
        q.open();
        EXPECT_EQ(q.int64(QStringLiteral("n")), c.count) << c.type.toString().toStdString();
    }
}

// A range of optional bounds gives the same rows whichever bounds are given
// (a row without a date only when neither is), and on SQLite a given bound
// searches the date's index instead of reading every row.
TEST_P(QueryTest, OptionalBoundsGiveTheirRowsAndAGivenBoundUsesTheIndex) {
    db().execute(QStringLiteral("CREATE TABLE QT_DATES (K VARCHAR(4) PRIMARY KEY, D VARCHAR(8))"));
    db().execute(QStringLiteral("CREATE INDEX QT_DATES_D ON QT_DATES (D)"));
    // Row "f" gets an empty date, which is stored as NULL. That row can only pass when both bounds
    // are absent, since a NULL D fails either comparison.
    for (const auto &[k, d] : {std::pair{"a", "20261130"}, {"b", "20261201"}, {"c", "20261215"}, {"d", "20261231"},
                               {"e", "20270101"}, {"f", ""}})
        db::Query(db(), QStringLiteral("INSERT INTO QT_DATES (K, D) VALUES (:k, :d)"))
            .setParam(QStringLiteral("k"), QString::fromLatin1(k))
            .setParam(QStringLiteral("d"), QString::fromLatin1(d))
            .exec();
    // Each bound is skipped when its parameter is NULL. An empty text given for a bound turns into
    // NULL, as the empty-name test shows.
    const QString where = QStringLiteral("FROM QT_DATES WHERE (:from IS NULL OR D >= :from) AND (:to IS NULL OR D <= :to)");
    struct Case {
        const char *from, *to, *keys;
    } cases[] = {{"", "", "a,b,c,d,e,f"}, {"20261201", "", "b,c,d,e"}, {"", "20261201", "a,b"},
                 {"20261201", "20261231", "b,c,d"}, {"20261202", "20261214", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        // twice: the prepared statements of each combination are kept apart
        for (int round = 0; round < 2; ++round) {
            db::Query q(db(), QStringLiteral("SELECT K ") + where + QStringLiteral(" ORDER BY K"));
            q.setParam(QStringLiteral("from"), QString::fromLatin1(c.from)).setParam(QStringLiteral("to"), QString::fromLatin1(c.to));
            QStringList keys;
            for (q.open(); !q.eof(); q.next())
                keys << q.str(QStringLiteral("K"));
            EXPECT_EQ(keys.join(QLatin1Char(',')).toStdString(), c.keys);
        }
    }
    if (db().driver() != db::Driver::Sqlite)
        return;   // PostgreSQL receives the values in the text and plans with them
    // Collects SQLite's EXPLAIN QUERY PLAN "detail" column, joined with ';', for the same WHERE
    // with the given bounds.
    const auto plan = [&](const char *from, const char *to) {
        db::Query q(db(), QStringLiteral("EXPLAIN QUERY PLAN SELECT K ") + where);
        q.setParam(QStringLiteral("from"), QString::fromLatin1(from)).setParam(QStringLiteral("to"), QString::fromLatin1(to));
        QString text;
        for (q.open(); !q.eof(); q.next())
            text += q.str(QStringLiteral("detail")) + QLatin1Char(';');
        return text.toStdString();
    };
    // With both bounds the plan must search the index on both sides. With only "from" it must
    // search the lower side only. With neither bound the plan must not mention any index.
    EXPECT_NE(plan("20261201", "20261231").find("USING INDEX QT_DATES_D (D>? AND D<?)"), std::string::npos)
        << plan("20261201", "20261231");
    EXPECT_NE(plan("20261201", "").find("USING INDEX QT_DATES_D (D>?)"), std::string::npos) << plan("20261201", "");
    EXPECT_EQ(plan("", "").find("INDEX"), std::string::npos) << plan("", "");
}

TEST_P(QueryTest, EmptyTextIsStoredAsNullAndParametersAreNeverSql) {
    insertOutlet(QStringLiteral("1001"), QStringLiteral(""), QStringLiteral("10"));
    // This name is written as if to end the statement and drop the table. As a bound parameter it
    // is stored as plain text, and the table is still there to read it back below.
    insertOutlet(QStringLiteral("1002"), QStringLiteral("x'); DROP TABLE JA010MS; --"), QStringLiteral("10"));
    db::Query q(db(), QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE UPJANG_NAME IS NULL"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.str(QStringLiteral("UPJANG_CODE")), QStringLiteral("1001"));
    // The empty name passed to insertOutlet comes back as NULL, not as an empty string.
    EXPECT_TRUE(q.isNull(QStringLiteral("UPJANG_NAME")));
    // The first query is closed before the next one is opened.
    q.close();
    db::Query n(db(), QStringLiteral("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = :c"));
    n.setParam(QStringLiteral("c"), QStringLiteral("1002"));
    n.open();
    EXPECT_EQ(n.str(QStringLiteral("UPJANG_NAME")), QStringLiteral("x'); DROP TABLE JA010MS; --"));
}

TEST_P(QueryTest, NumbersAndRowCounts) {
    for (int i = 0; i < 5; ++i)
        insertOutlet(QStringLiteral("50%1").arg(i), QStringLiteral("o%1").arg(i), QStringLiteral("50"));
    db::Query u(db(), QStringLiteral("UPDATE JA010MS SET SORT_SEQ = :s WHERE UPJANG_TYPE = :t"));
    // 9000000000 / 1000 = 9,000,000. The division happens in qint64, and the result fits an
    // INTEGER column on both engines.
    u.setParam(QStringLiteral("s"), qint64(9000000000LL / 1000)).setParam(QStringLiteral("t"), QStringLiteral("50"));
    u.exec();
    // Exactly the five type-50 rows inserted above are updated.
    EXPECT_EQ(u.rowsAffected(), 5);
    db::Query q(db(), QStringLiteral("SELECT SORT_SEQ, 9876543210 AS BIG, NULL AS NONE_VALUE FROM JA010MS"));
    q.open();
    EXPECT_EQ(q.int64(QStringLiteral("SORT_SEQ")), 9000000);
    // A literal above 32 bits must come back whole as 9,876,543,210.
    EXPECT_EQ(q.int64(QStringLiteral("BIG")), 9876543210LL);
    // A NULL reads as 0 through int64 and as an empty QString through str.
    EXPECT_EQ(q.int64(QStringLiteral("NONE_VALUE")), 0);
    EXPECT_EQ(q.str(QStringLiteral("NONE_VALUE")), QString());
    // The test expects rowCount() to give the full 5 and to leave the query at its end, as the
    // following eof() check shows.
    EXPECT_EQ(q.rowCount(), 5);
    EXPECT_TRUE(q.eof());
}

// A whole number read by position is the one its name reads, whatever the
// cell's kind: an integer, a NULL, a number kept as text, a real rounded.
TEST_P(QueryTest, WholeNumbersByPositionAreTheOnesTheirNamesRead) {
    // The columns give int64 a case each: a value above 32 bits, a negative number, NULL, digits
    // inside spaces, a fraction and a word. The expected answers show ' 42 ' reads 42, 2.6 rounds
    // to 3 and "x" reads 0.
    db::Query q(db(), QStringLiteral("SELECT CAST(9876543210 AS BIGINT) AS BIG, CAST(-7 AS INTEGER) AS NEG, "
                                     "CAST(NULL AS INTEGER) AS NONE_VALUE, CAST(' 42 ' AS VARCHAR(6)) AS TXT, "
                                     "CAST(2.6 AS NUMERIC(4,1)) AS REALNUM, CAST('x' AS VARCHAR(2)) AS WORD FROM DUAL"));
    q.open();
    const struct {
        const char *name;
        qint64 expected;
    } cases[] = {{"BIG", 9876543210LL}, {"NEG", -7}, {"NONE_VALUE", 0}, {"TXT", 42}, {"REALNUM", 3}, {"WORD", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // fieldIndex turns the name into a position. The read by position must then agree with the
        // read by name.
        const int at = q.fieldIndex(QLatin1String(c.name));
        ASSERT_GE(at, 0);
        EXPECT_EQ(q.int64(at), c.expected);
        EXPECT_EQ(q.int64(QLatin1String(c.name)), c.expected);
    }
    q.next();
    EXPECT_TRUE(q.eof());
    // Past the last row, even a valid position reads 0.
    EXPECT_EQ(q.int64(0), 0);   // past the last row
}

// A column the result has not is no value, by number as by name: every
// read by number of one before the first or past the last throws, on a row,
// past the last row and on a query not open, as a read by an unknown name
// does; a column it has reads empty past the last row.
TEST_P(QueryTest, AReadByNumberOfNoColumnThrowsAsAReadByAnUnknownNameDoes) {
    db::Query q(db(), QStringLiteral("SELECT CAST(7 AS INTEGER) AS N, CAST('x' AS VARCHAR(2)) AS W FROM DUAL"));
    // Builds the six reads of column i as named callables. Each callable that needs output
    // arguments holds its own mutable copies, so no call writes into another's.
    const auto readsOf = [&q](int i) {
        QByteArrayView bytes;
        bool isWhole = false;
        qint64 whole = 0;
        return std::vector<std::pair<const char *, std::function<void()>>>{
            {"value", [&q, i] { (void)q.value(i); }},
            {"text", [&q, i] { (void)q.text(i); }},
            {"int64", [&q, i] { (void)q.int64(i); }},
            {"fieldName", [&q, i] { (void)q.fieldName(i); }},
            {"gridCell", [&q, i, bytes, isWhole, whole]() mutable { (void)q.gridCell(i, &bytes, &isWhole, &whole); }},
            {"utf8Cell", [&q, i, bytes]() mutable { (void)q.utf8Cell(i, &bytes); }},
        };
    };
    // fieldCount() is read each time this runs, so the three indices follow the query's state.
    // Once open they are -1, 2 and 7, which are just before the first column, just past the last
    // and well past it.
    const auto expectNoColumn = [&](const char *where) {
        for (const int i : {-1, q.fieldCount(), q.fieldCount() + 5})
            for (const auto &[name, read] : readsOf(i)) {
                SCOPED_TRACE(QStringLiteral("%1, %2(%3)").arg(QLatin1String(where), QLatin1String(name)).arg(i).toStdString());
                EXPECT_THROW(read(), db::DbError);
            }
        EXPECT_THROW(q.value(QStringLiteral("NONE_SUCH")), db::DbError) << where;
        EXPECT_THROW(q.str(QStringLiteral("NONE_SUCH")), db::DbError) << where;
        EXPECT_THROW(q.int64(QStringLiteral("NONE_SUCH")), db::DbError) << where;
    };
    // Checked before open(), once on the row and once past the last row, so every state throws
    // alike.
    expectNoColumn("not open");
    q.open();
    ASSERT_EQ(q.fieldCount(), 2);
    expectNoColumn("on the row");
    EXPECT_EQ(q.int64(0), 7);
    EXPECT_EQ(q.text(1), QStringLiteral("x"));
    EXPECT_EQ(q.fieldName(1).toUpper(), QStringLiteral("W"));
    q.next();
    ASSERT_TRUE(q.eof());
    expectNoColumn("past the last row");
    // Past the last row, the columns that do exist read empty: 0, an empty text, a null value and
    // an empty str.
    EXPECT_EQ(q.int64(0), 0);
    EXPECT_EQ(q.text(1), QString());
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.str(QStringLiteral("W")), QString());
}

// A list reads its cells without a QVariant: the same text as value()'s
// (as UTF-8 bytes), the whole number where the value is one, and no answer
// for a kind it does not read (the caller then takes value()).
TEST_P(QueryTest, GridCellsAgreeWithTheirValues) {
    // Two rows with the same name make the loop check gridCell on more than one row.
    insertOutlet(QStringLiteral("1001"), QStringLiteral("호텔"), QStringLiteral("10"));
    insertOutlet(QStringLiteral("1002"), QStringLiteral("호텔"), QStringLiteral("10"));
    db::Query q(db(), QStringLiteral("SELECT UPJANG_NAME, CAST(-9876543210 AS BIGINT) AS NEG, CAST(42 AS INTEGER) AS SMALL, "
                                     "CAST(9876543210 AS BIGINT) AS BIG, CAST(NULL AS VARCHAR(4)) AS NO_TEXT, "
                                     "CAST(NULL AS BIGINT) AS NO_NUMBER, CAST(1.5 AS DOUBLE PRECISION) AS FRACTION "
                                     "FROM JA010MS ORDER BY UPJANG_CODE"));
    int rows = 0;
    // rows is counted in the loop's increment, so it equals the number of rows visited.
    for (q.open(); !q.eof(); q.next(), ++rows) {
        struct Want {
            const char *field;
            bool plain;
            bool whole;
            qint64 number;
        };
        // plain is whether gridCell answers at all, and whole is whether it reports a whole
        // number. For FRACTION, a double, gridCell gives no answer and the caller must take
        // value().
        for (const Want &w : {Want{"UPJANG_NAME", true, false, 0}, Want{"NEG", true, true, -9876543210LL},
                              Want{"SMALL", true, true, 42}, Want{"BIG", true, true, 9876543210LL},
                              Want{"NO_TEXT", true, false, 0}, Want{"NO_NUMBER", true, false, 0},
                              Want{"FRACTION", false, false, 0}}) {
            SCOPED_TRACE(w.field);
            const int i = q.fieldIndex(QString::fromLatin1(w.field));
            // The sentinel shows whether gridCell wrote the bytes when it gave no answer.
            QByteArrayView bytes("untouched");
            bool isWhole = false;
            qint64 whole = 0;
            ASSERT_EQ(q.gridCell(i, &bytes, &isWhole, &whole), w.plain);
            if (!w.plain) {
                EXPECT_EQ(bytes, QByteArrayView("untouched"));
                continue;
            }
            // When no whole number is reported, the bytes must be value()'s text, with NULL as an
            // empty text.
            const QVariant v = q.value(i);
            EXPECT_EQ(isWhole, w.whole);
            if (w.whole)
                EXPECT_EQ(whole, w.number);
            else
                EXPECT_EQ(QString::fromUtf8(bytes), v.isNull() ? QString() : v.toString());
        }
    }
    EXPECT_EQ(rows, 2);
    QByteArrayView bytes;
    bool isWhole = false;
    qint64 whole = 0;
    // Past the last row gridCell answers false rather than throwing.
    EXPECT_FALSE(q.gridCell(0, &bytes, &isWhole, &whole));   // past the last row
}

TEST_P(QueryTest, NestedQueriesOnOneConnectionBothStream) {
    for (int i = 0; i < 3; ++i)
        insertOutlet(QStringLiteral("30%1").arg(i), QStringLiteral("o%1").arg(i), QStringLiteral("30"));
    db::Query outer(db(), QStringLiteral("SELECT UPJANG_CODE FROM JA010MS ORDER BY UPJANG_CODE"));
    int rows = 0;
    for (outer.open(); !outer.eof(); outer.next()) {
        // A new inner query is opened on the same connection on every outer row, while the outer
        // one is still streaming. The outer query must keep its place across these.
        db::Query inner(db(), QStringLiteral("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = :c"));
        inner.setParam(QStringLiteral("c"), outer.str(QStringLiteral("UPJANG_CODE")));
        inner.open();
        // The outer query is ordered by code, so row n is code 30n, named "on".
        EXPECT_EQ(inner.str(QStringLiteral("UPJANG_NAME")), QStringLiteral("o%1").arg(rows));
        ++rows;
    }
    EXPECT_EQ(rows, 3);
}

TEST_P(QueryTest, ServerErrorsArriveAsDbErrorWithTheServersText) {
    db::Query q(db(), QStringLiteral("SELECT NO_SUCH_COLUMN FROM JA010MS"));
    try {
        q.open();
        FAIL() << "no error";
    } catch (const db::DbError &e) {
        // Compared case-insensitively because PostgreSQL folds an unquoted identifier to lower
        // case in its messages, while SQLite repeats it as written.
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_column"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    insertOutlet(QStringLiteral("1001"), QStringLiteral("a"), QStringLiteral("10"));
    // A second row with an existing code must fail with DbError, not pass silently.
    EXPECT_THROW(insertOutlet(QStringLiteral("1001"), QStringLiteral("b"), QStringLiteral("10")), db::DbError);
}

TEST_P(QueryTest, DualHasOneRowAndFunctionsAnswer) {
    db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM DUAL"));
    q.open();
    EXPECT_EQ(q.int64(QStringLiteral("N")), 1);
    // DUAL must refuse writes, so it keeps exactly one row.
    EXPECT_THROW(db().execute(QStringLiteral("INSERT INTO DUAL (DUMMY) VALUES ('Y')")), db::DbError);

    // stored is protected with the connection's own key, and pw with the key "k9x2".
    const QString stored = schema::protectText(db().params().protectKey, QStringLiteral("010-1234-5678"));
    const QString pw = schema::protectText(QStringLiteral("k9x2"), QStringLiteral("비밀1"));
    // The expected values show what each call must give. FN_ZA010MS_04 turns protected text back
    // into plain, passes plain text through and keeps NULL as NULL. FN_ZA010MS_02 gives the plain
    // text with the right key and returns its input unchanged with a wrong one.
    db::Query f(db(), QStringLiteral("SELECT FN_ZA010MS_04(:p) AS A, FN_ZA010MS_04(:plain) AS B, "
                                     "FN_ZA010MS_04(:nothing) AS C, FN_ZA010MS_02(:pw, :key) AS D, "
                                     "FN_ZA010MS_02(:pw, :wrong) AS E FROM DUAL"));
    f.setParam(QStringLiteral("p"), stored).setParam(QStringLiteral("plain"), QStringLiteral("02-555-0000"));
    f.setParam(QStringLiteral("nothing"), QString()).setParam(QStringLiteral("pw"), pw);
    f.setParam(QStringLiteral("key"), QStringLiteral("k9x2")).setParam(QStringLiteral("wrong"), QStringLiteral("zzzz"));
    f.open();
    EXPECT_EQ(f.str(QStringLiteral("A")), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(f.str(QStringLiteral("B")), QStringLiteral("02-555-0000"));
    EXPECT_TRUE(f.isNull(QStringLiteral("C")));
    EXPECT_EQ(f.str(QStringLiteral("D")), QStringLiteral("비밀1"));
    EXPECT_EQ(f.str(QStringLiteral("E")), pw);
}

TEST_P(QueryTest, TransactionRollsBackUnlessCommittedAndNestsOnce) {
    {
        db::Transaction t(db());
        // The first Transaction on a connection owns it. A second one made while it is open joins
        // it instead, and its commit leaves the outer transaction running.
        EXPECT_TRUE(t.ownsTransaction());
        insertOutlet(QStringLiteral("1001"), QStringLiteral("a"), QStringLiteral("10"));
        db::Transaction inner(db());
        EXPECT_FALSE(inner.ownsTransaction());
        inner.commit();
        EXPECT_TRUE(db().inTransaction());
    }
    // Leaving the scope without the owner's commit rolls back. The row inserted inside it is gone,
    // so the count below is 0.
    EXPECT_FALSE(db().inTransaction());
    db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM JA010MS"));
    q.open();
    EXPECT_EQ(q.int64(QStringLiteral("N")), 0);
    // Closed so that the later open() runs the count again and sees the committed row.
    q.close();
    {
        db::Transaction t(db(), true);
        insertOutlet(QStringLiteral("1001"), QStringLiteral("a"), QStringLiteral("10"));
        t.commit();
    }
    q.open();
    EXPECT_EQ(q.int64(QStringLiteral("N")), 1);
}

TEST_P(QueryTest, SchemaIsVersionedAndUpgradeAppliesNothingTwice) {
    // A fresh database is at the number of the last schema file, and upgrade finds nothing left to
    // apply. create() on it must throw.
    EXPECT_EQ(schema::schemaVersion(db()), schema::schemaFiles().last().number);
    EXPECT_EQ(schema::upgrade(db()), 0);
    EXPECT_THROW(schema::create(db()), db::DbError);
    // Demo data loads once; a second load adds 0 rows. Its employee password is stored protected
    // and reads "1234" with the demo key.
    EXPECT_GT(schema::loadDemo(db(), QStringLiteral("k9x2")), 0);
    EXPECT_EQ(schema::loadDemo(db(), QStringLiteral("k9x2")), 0);
    db::Query q(db(), QStringLiteral("SELECT FN_ZA010MS_02(PASSWORD_CODE, :k) AS PW, PASSWORD_CODE FROM ZA010MS "
                                     "WHERE EMP_NO = '2024001'"));
    q.setParam(QStringLiteral("k"), QStringLiteral("k9x2"));
    q.open();
    EXPECT_EQ(q.str(QStringLiteral("PW")), QStringLiteral("1234"));
    EXPECT_TRUE(schema::isProtected(q.str(QStringLiteral("PASSWORD_CODE"))));
}

TEST_P(QueryTest, UpgradeAppliesAFileAddedBelowTheNumbersAlreadyApplied) {
    // A database made before the index file existed: its log lacks 002 and
    // holds higher numbers. The upgrade still brings the file in, once.
    {
        // The index and its log row are removed and committed together. The log then lacks 2 while
        // higher numbers stay recorded.
        db::Transaction t(db(), true);
        db::Query(db(), QStringLiteral("DROP INDEX JA010MS_TYPE")).exec();
        db::Query(db(), QStringLiteral("DELETE FROM SCHEMA_VERSION WHERE VERSION = 2")).exec();
        t.commit();
    }
    // Precondition: the highest recorded number is still above 2. This shows upgrade must look for
    // gaps, not only at the top number.
    ASSERT_GT(schema::schemaVersion(db()), 2);
    // Exactly the one missing file is applied, and a second upgrade applies none. The log then
    // holds version 2 once.
    EXPECT_EQ(schema::upgrade(db()), 1);
    EXPECT_EQ(schema::upgrade(db()), 0);
    db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM SCHEMA_VERSION WHERE VERSION = 2"));
    q.open();
    EXPECT_EQ(q.int64(QStringLiteral("N")), 1);
    q.close();
    // The index is back: creating it again is refused.
    db::Transaction t(db(), true);
    EXPECT_THROW(db::Query(db(), QStringLiteral("CREATE INDEX JA010MS_TYPE ON JA010MS (UPJANG_TYPE)")).exec(),
                 db::DbError);
}

// --- Stored procedures --------------------------------------------------

void registerTestProcedures() {
    // The registry is global and outlives each test, so the procedure is added only once per
    // process.
    static bool done = false;
    if (done)
        return;
    done = true;
    db::ProcedureDef p;
    p.name = QStringLiteral("PR_TEST_OUTLET");
    // Four input parameters and one output, VRESULT.
    p.params = {{QStringLiteral("AUPJANG_CODE")}, {QStringLiteral("AUPJANG_NAME")},
                {QStringLiteral("AUPJANG_TYPE")}, {QStringLiteral("AFAIL")},
                {QStringLiteral("VRESULT"), db::ParamDir::Out}};
    p.body = [](db::ProcedureCall &c) {
        // Upsert that keeps what is not passed.
        db::Query ins(c.db(), QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE) SELECT :c FROM DUAL "
                                             "WHERE NOT EXISTS (SELECT 1 FROM JA010MS WHERE UPJANG_CODE = :c)"));
        // The name is looked up in mixed case on purpose. Procedure parameters match
        // case-insensitively, as the StoredProc test relies on.
        ins.setParam(QStringLiteral("c"), c.text(QStringLiteral("aUpjang_Code")));
        ins.exec();
        // Only parameters that were passed update their column. An unset one leaves the stored
        // value, while one passed empty writes it as NULL.
        for (const QString &col : {QStringLiteral("UPJANG_NAME"), QStringLiteral("UPJANG_TYPE")}) {
            if (!c.passed(QStringLiteral("A") + col))
                continue;
            db::Query u(c.db(), QStringLiteral("UPDATE JA010MS SET %1 = :v WHERE UPJANG_CODE = :c").arg(col));
            u.setParam(QStringLiteral("v"), c.value(QStringLiteral("A") + col));
            u.setParam(QStringLiteral("c"), c.text(QStringLiteral("AUPJANG_CODE")));
            u.exec();
        }
        // The failure comes after the writes, so the rollback test can check that those writes are
        // undone.
        if (c.text(QStringLiteral("AFAIL")) == QLatin1String("Y"))
            throw db::ProcedureError(QStringLiteral("업장을 저장할 수 없습니다."));
        c.setOut(QStringLiteral("VRESULT"), QStringLiteral("OK"));
    };
    db::ProcedureRegistry::global().addProcedure(p);
}

// Returns the markers "<no row>" and "<null>", so assertions can tell an absent row from a NULL
// column from a value.
QString outletColumn(db::Connection &c, const QString &code, const QString &col) {
    db::Query q(c, QStringLiteral("SELECT %1 AS V FROM JA010MS WHERE UPJANG_CODE = :c").arg(col));
    q.setParam(QStringLiteral("c"), code);
    q.open();
    return q.eof() ? QStringLiteral("<no row>") : q.isNull(QStringLiteral("V")) ? QStringLiteral("<null>") : q.str(QStringLiteral("V"));
}

TEST_P(QueryTest, StoredProcKeepsValuesTellsAbsentFromEmptyAndMatchesNamesCaseInsensitively) {
    registerTestProcedures();
    db::StoredProc p(db(), QStringLiteral("pr_test_outlet"));
    // The five declared parameters are listed, whatever case the procedure was named in.
    EXPECT_EQ(p.paramNames().size(), 5);
    p.setParam(QStringLiteral("aUpjang_Code"), QStringLiteral("3001"));
    p.setParam(QStringLiteral("AUPJANG_NAME"), QStringLiteral("한식당"));
    p.setParam(QStringLiteral("aupjang_type"), QStringLiteral("30"));
    p.exec();
    EXPECT_EQ(p.outputText(QStringLiteral("vResult")), QStringLiteral("OK"));

    // Values are kept between executions; an absent parameter keeps the stored value.
    p.unsetParam(QStringLiteral("AUPJANG_TYPE"));
    p.setParam(QStringLiteral("AUPJANG_NAME"), QStringLiteral("양식당"));
    p.exec();
    EXPECT_EQ(outletColumn(db(), QStringLiteral("3001"), QStringLiteral("UPJANG_TYPE")), QStringLiteral("30"));
    EXPECT_EQ(outletColumn(db(), QStringLiteral("3001"), QStringLiteral("UPJANG_NAME")), QStringLiteral("양식당"));

    // Passed empty clears it.
    p.setParam(QStringLiteral("AUPJANG_TYPE"), QStringLiteral(""));
    p.exec();
    // The empty text passed for the type cleared the column to NULL instead of keeping "30".
    EXPECT_EQ(outletColumn(db(), QStringLiteral("3001"), QStringLiteral("UPJANG_TYPE")), QStringLiteral("<null>"));

    // Setting an undeclared name throws, and so does setting the output VRESULT.
    EXPECT_THROW(p.setParam(QStringLiteral("ANOT_DECLARED"), 1), db::DbError);
    EXPECT_THROW(p.setParam(QStringLiteral("VRESULT"), 1), db::DbError);
    // Constructing with an unknown procedure name does not throw; exec() does.
    db::StoredProc missing(db(), QStringLiteral("PR_NO_SUCH"));
    EXPECT_THROW(missing.exec(), db::DbError);
}

// A value set by number is the value of the name first written at that
// number, whatever way it is set; a new text takes the values of its names.
TEST_P(QueryTest, ParametersByNumberAndByNameAreOneValueAndGoWithTheirNamesToANewText) {
    insertOutlet(QStringLiteral("3001"), QStringLiteral("한식당"), QStringLiteral("30"));
    insertOutlet(QStringLiteral("3002"), QStringLiteral("양식당"), QStringLiteral("30"));
    // ":Type" repeats ":type", so the text has three distinct parameters, numbered 1 to 3 in the
    // order first written.
    const QString sql = QStringLiteral("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_TYPE = :type AND "
                                       "(UPJANG_CODE = :code OR UPJANG_NAME = :name) AND UPJANG_TYPE = :Type");
    const auto names = [](db::Query &q) {
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("UPJANG_NAME"));
        return out;
    };
    // QueryText parses the text once. The names keep the case of their first appearance.
    const db::QueryText text(sql, db().driver());
    EXPECT_EQ(text.paramCount(), 3);
    EXPECT_EQ(text.paramNames(), (QStringList{QStringLiteral("type"), QStringLiteral("code"), QStringLiteral("name")}));
    // Both a prepared QueryText and the raw SQL text must behave the same.
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "made ready" : "by text");
        db::Query q = ready ? db::Query(db(), text) : db::Query(db(), sql);
        // Positions start at 1: 1 is type and 2 is code. name is still unset, so UPJANG_NAME =
        // NULL matches nothing and only code 3001 is found.
        q.bind(1, QStringLiteral("30")).bind(2, QStringLiteral("3001"));
        EXPECT_EQ(names(q), QStringList{QStringLiteral("한식당")});
        // By name, any case, over the value set by number.
        q.setParam(QStringLiteral("CODE"), QStringLiteral("3002"));
        EXPECT_EQ(names(q), QStringList{QStringLiteral("양식당")});
        q.bind(3, QStringLiteral("한식당"));
        // Now the code is 3002 and the name is the one stored for 3001, so both rows match, in
        // table order.
        EXPECT_EQ(names(q), (QStringList{QStringLiteral("한식당"), QStringLiteral("양식당")}));
        const QHash<QString, QVariant> set = q.paramValues();
        // The value set by number and the one later set by name are a single entry, read back here
        // by an upper-case name.
        EXPECT_EQ(set.size(), 3);
        EXPECT_EQ(set.value(QStringLiteral("CODE")).toString(), QStringLiteral("3002"));
        // 0 and 4 are outside positions 1 to 3.
        EXPECT_THROW(q.bind(0, 1), db::DbError);
        EXPECT_THROW(q.bind(4, 1), db::DbError);
        // A name the text does not use is kept for the next text.
        q.setParam(QStringLiteral("other"), QStringLiteral("3001"));
        // The new text keeps the values of the names it shares. other is 3001, code is 3002 and
        // name is 3001's name, so only 3002's row passes the "<>" test.
        q.setSql(QStringLiteral("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE IN (:other, :code) "
                                "AND UPJANG_NAME <> :name"));
        EXPECT_EQ(names(q), QStringList{QStringLiteral("양식당")});
        // TYPE is not used by the new text, yet its value is still held for a later text.
        EXPECT_EQ(q.paramValues().value(QStringLiteral("TYPE")).toString(), QStringLiteral("30"));
    }
}

// The values set on a procedure stay with their parameters' names when the
// procedure is registered again (its parameters in another order).
TEST_P(QueryTest, StoredProcValuesFollowTheirNamesWhenTheProcedureIsRegisteredAgain) {
    QStringList seen;
    // Registering under an existing name replaces the procedure. The body records what it received
    // into seen, which is captured by reference.
    const auto registerWith = [&](QList<db::ParamDecl> params) {
        db::ProcedureDef d;
        d.name = QStringLiteral("PR_TEST_ORDER");
        d.params = std::move(params);
        d.body = [&seen](db::ProcedureCall &c) {
            seen = {c.text(QStringLiteral("AFIRST")), c.text(QStringLiteral("asecond")),
                    c.passed(QStringLiteral("ATHIRD")) ? QStringLiteral("passed") : QStringLiteral("not passed")};
        };
        db::ProcedureRegistry::global().addProcedure(std::move(d));
    };
    registerWith(db::inParams({"AFIRST", "ASECOND", "ATHIRD"}));
    db::StoredProc p(db(), QStringLiteral("PR_TEST_ORDER"));
    p.setParam(QStringLiteral("afirst"), QStringLiteral("1")).setParam(QStringLiteral("ASECOND"), QStringLiteral("2"));
    p.exec();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("not passed")}));
    // The parameters are now declared in reverse order. The values set earlier must still reach
    // AFIRST and ASECOND, not the positions they once had.
    registerWith(db::inParams({"ATHIRD", "ASECOND", "AFIRST"}));
    p.exec();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("not passed")}));
    // An unset parameter reads empty and is not passed. ATHIRD, set to a null QString, counts as
    // passed.
    p.unsetParam(QStringLiteral("Afirst"));
    p.setParam(QStringLiteral("ATHIRD"), QString());
    p.exec();
    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("2"), QStringLiteral("passed")}));
    // clearParams unsets every value, so all read empty and none is passed.
    p.clearParams();
    p.exec();
    EXPECT_EQ(seen, (QStringList{QString(), QString(), QStringLiteral("not passed")}));
}

TEST_P(QueryTest, ProcedureErrorRollsBackTheWholeSave) {
    registerTestProcedures();
    db::StoredProc p(db(), QStringLiteral("PR_TEST_OUTLET"));
    try {
        // t is destroyed while the ProcedureError unwinds, before commit, so both calls' writes
        // are rolled back.
        db::Transaction t(db());
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("1001"));
        p.setParam(QStringLiteral("AUPJANG_NAME"), QStringLiteral("first"));
        p.exec();
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("1002"));
        p.setParam(QStringLiteral("AFAIL"), QStringLiteral("Y"));
        p.exec();
        t.commit();
        FAIL() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("업장을 저장할 수 없습니다."));
    }
    // No transaction may stay open after the failed save.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(outletColumn(db(), QStringLiteral("1001"), QStringLiteral("UPJANG_NAME")), QStringLiteral("<no row>"));
    EXPECT_EQ(outletColumn(db(), QStringLiteral("1002"), QStringLiteral("UPJANG_NAME")), QStringLiteral("<no row>"));

    // Outside a transaction one call is atomic on its own.
    p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("1003"));
    EXPECT_THROW(p.exec(), db::ProcedureError);
    EXPECT_EQ(outletColumn(db(), QStringLiteral("1003"), QStringLiteral("UPJANG_NAME")), QStringLiteral("<no row>"));
    p.setParam(QStringLiteral("AFAIL"), QStringLiteral("N"));
    p.exec();
    // Once AFAIL is "N" the same call commits, and the row keeps the name "first" that is still
    // set.
    EXPECT_EQ(outletColumn(db(), QStringLiteral("1003"), QStringLiteral("UPJANG_NAME")), QStringLiteral("first"));
}

TEST_P(QueryTest, AllocationLockSerialisesTwoConnections) {
    auto other = database().openAnother();
    db::Transaction t(db());
    // The first connection takes the allocation lock inside its open transaction and holds it
    // until t.commit().
    db::dialect::lockForAllocation(db(), QStringLiteral("EVENT_NO"));
    insertOutlet(QStringLiteral("1001"), QStringLiteral("a"), QStringLiteral("10"));
    // The second connection cannot take the lock while the first holds it.
    if (engine() == test_support::Engine::Sqlite) {
        // The other connection is reopened with a 100 ms busy timeout. Its begin(true) must then
        // fail quickly while the first one holds its lock.
        auto p = other->params();
        p.busyTimeoutMs = 100;
        other->open(p);
        EXPECT_THROW(other->begin(true), db::DbError);
    } else {
        // With a 100 ms lock timeout, the PostgreSQL wait for the lock ends in an error instead of
        // blocking the test.
        other->execute(QStringLiteral("SET lock_timeout = 100"));
        other->begin();
        EXPECT_THROW(db::dialect::lockForAllocation(*other, QStringLiteral("EVENT_NO")), db::DbError);
        // Rolled back because the failed statement leaves that transaction unusable.
        other->rollback();
    }
    // After the commit frees the lock, the other connection takes it at once.
    t.commit();
    other->begin(true);
    db::dialect::lockForAllocation(*other, QStringLiteral("EVENT_NO"));
    other->commit();
}

// --- Two saves at once ---------------------------------------------------

// A flag one thread raises and others wait for; raising it again is harmless.
class SaveSignal {
public:
    // The flag is set under the mutex and the notify happens after the lock is released. A waiter
    // tests m_raised, so a raise that comes before wait() is not lost.
    void raise() {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_raised = true;
        }
        m_changed.notify_all();
    }
    // Returns at once when the flag is already up. The predicate also absorbs spurious wake-ups.
    void wait() {
        std::unique_lock<std::mutex> g(m_mutex);
        m_changed.wait(g, [this] { return m_raised; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_raised = false;
};

// SQLite's busy timeout, as a handler that also raises `waiting` whenever the
// connection has to wait for another's lock.
struct SaveBusyWait {
    SaveSignal *waiting;
    int timeoutMs;
};

// A SQLite busy handler gets the number of earlier calls for the same wait. Returning 0 stops the
// wait with SQLITE_BUSY, and returning nonzero tries again. With a 1 ms sleep per call, count
// roughly tracks milliseconds: a 5000 ms timeout gives up after about 5000 calls. Each call raises
// waiting first.
int saveBusyWait(void *p, int count) {
    auto *w = static_cast<SaveBusyWait *>(p);
    w->waiting->raise();
    if (count >= w->timeoutMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// What a save procedure of this test does between its steps, by the name it
// is called with (set before the threads start, only read while they run).
struct SaveSteps {
    // Both steps default to doing nothing, so a name with no entry runs the plain save.
    std::function<void()> afterRead = [] {};
    std::function<void()> beforeCommit = [] {};
};
QHash<QString, SaveSteps> &saveSteps() {
    static QHash<QString, SaveSteps> steps;
    return steps;
}

// A save procedure as the module's are: it reads first, then draws the next
// outlet code under the allocation lock and stores its row.
void registerReadThenSaveProcedure() {
    static bool done = false;
    if (done)
        return;
    done = true;
    db::ProcedureDef p;
    p.name = QStringLiteral("PR_TEST_READ_THEN_SAVE");
    p.params = {{QStringLiteral("AUPJANG_NAME")}, {QStringLiteral("VCODE"), db::ParamDir::Out}};
    p.body = [](db::ProcedureCall &call) {
        db::Connection &c = call.db();
        // The steps are copied out by this call's name. A name without an entry gets the no-op
        // defaults.
        const SaveSteps steps = saveSteps().value(call.text(QStringLiteral("AUPJANG_NAME")));
        // The read comes before the lock, so the call's transaction has already read when it asks
        // to write.
        db::Query look(c, QStringLiteral("SELECT COUNT(*) AS N FROM JA010MS"));
        look.open();
        look.close();
        steps.afterRead();
        // The maximum is read and the insert made under the lock, so two saves cannot draw the
        // same code. An empty table gives COALESCE(NULL, 1000) + 1 = 1001, and the next save gives
        // 1002.
        db::dialect::lockForAllocation(c, QStringLiteral("UPJANG_CODE"));
        // The codes are text, so they are cast to integers. The maximum is then taken by number.
        db::Query next(c, QStringLiteral("SELECT COALESCE(MAX(%1), 1000) + 1 AS N FROM JA010MS")
                              .arg(db::dialect::castToInteger(c.driver(), QStringLiteral("UPJANG_CODE"))));
        next.open();
        const QString code = QString::number(next.int64(QStringLiteral("N")));
        next.close();
        db::Query ins(c, QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) "
                                        "VALUES (:code, :name, '10', 'Y')"));
        ins.setParam(QStringLiteral("code"), code).setParam(QStringLiteral("name"), call.text(QStringLiteral("AUPJANG_NAME")));
        ins.exec();
        call.setOut(QStringLiteral("VCODE"), code);
        // Runs as the body's last step, after the row is written and the code set.
        steps.beforeCommit();
    };
    db::ProcedureRegistry::global().addProcedure(p);
}

// Calls the save procedure outside a transaction, as the screens call one;
// the code drawn, or "!" and the error.
QString saveOutlet(db::Connection &c, const QString &name) {
    // Any error becomes "!" plus its text. The thread can then hand back a string instead of
    // throwing out of its function.
    try {
        db::StoredProc p(c, QStringLiteral("PR_TEST_READ_THEN_SAVE"));
        p.setParam(QStringLiteral("AUPJANG_NAME"), name);
        p.exec();
        return p.outputText(QStringLiteral("VCODE"));
    } catch (const std::exception &e) {
        return QStringLiteral("!") + QString::fromUtf8(e.what());
    }
}

TEST_P(QueryTest, TwoSavesAtOnceBothLandWhenOneReadBeforeTheOtherWrote) {
    // A reads inside its save; B then saves (on SQLite B either writes and
    // commits, or waits for A's lock); only then does A draw its number and
    // write. Both saves land, one after the other.
    SaveSignal aHasRead, bGoesOn;
    registerReadThenSaveProcedure();
    // A stops between its read and its lock. It signals that it has read, then waits until B has
    // written or has had to wait.
    saveSteps().insert(QStringLiteral("A"), {[&] {
                                                 aHasRead.raise();
                                                 bGoesOn.wait();
                                             },
                                             [] {}});
    // B signals after its row is written, which lets A go on.
    saveSteps().insert(QStringLiteral("B"), {[] {}, [&] { bGoesOn.raise(); }});
    QString b;
    std::thread other([&] {
        try {
            // B uses its own connection, opened on the thread that runs it.
            db::Connection c;
            c.open(database().params());
            // On SQLite, a B that must wait for A's lock raises bGoesOn. A can then finish and
            // release the lock instead of both waiting on each other.
            SaveBusyWait wait{&bGoesOn, c.params().busyTimeoutMs};
            if (c.driver() == db::Driver::Sqlite)
                sqlite3_busy_handler(c.sqliteHandle(), &saveBusyWait, &wait);
            // B starts its save only after A has done its read.
            aHasRead.wait();
            b = saveOutlet(c, QStringLiteral("B"));
        } catch (const std::exception &e) {
            b = QStringLiteral("!") + QString::fromUtf8(e.what());
        }
        // Raised in every case, so A is never left waiting when B failed or returned early.
        // Raising twice does no harm.
        bGoesOn.raise();
    });
    const QString a = saveOutlet(db(), QStringLiteral("A"));
    // Raised after A returns, so B is not left waiting when A failed before its read step
    // signalled.
    aHasRead.raise();
    other.join();
    // The shared steps are cleared so no later test sees them.
    saveSteps().clear();

    EXPECT_FALSE(a.startsWith(QLatin1Char('!'))) << a.toStdString();
    EXPECT_FALSE(b.startsWith(QLatin1Char('!'))) << b.toStdString();
    // The two saves must have drawn different codes, and each row must carry its own name.
    EXPECT_NE(a, b);
    EXPECT_EQ(outletColumn(db(), a, QStringLiteral("UPJANG_NAME")), QStringLiteral("A"));
    EXPECT_EQ(outletColumn(db(), b, QStringLiteral("UPJANG_NAME")), QStringLiteral("B"));
}

TEST_P(QueryTest, DatabaseClockIsReadOncePerTransaction) {
    if (db().driver() != db::Driver::Postgres)
        GTEST_SKIP() << "the workstation's clock stands in for SQLite's";
    db::Transaction tx(db());
    const QDateTime first = db::dialect::databaseNow(db());
    ASSERT_TRUE(first.isValid());
    // The sleep is longer than a second, so a clock read afresh within the transaction would have
    // moved.
    db().execute(QStringLiteral("SELECT pg_sleep(1.1)"));
    // Still the transaction's own moment, as NOW() itself answers.
    EXPECT_EQ(db::dialect::databaseNow(db()), first);
    tx.commit();
    db::Transaction next(db());
    // A new transaction takes a new moment, later than the first.
    EXPECT_GT(db::dialect::databaseNow(db()), first);
}

// Registers the QueryTest cases with the fixture's suite macro.
PILO_DB_TEST_SUITE(QueryTest);

// A SQLite path that names a folder is said to be a folder, not a missing
// file, whether or not the file may be created.
TEST(SqlitePath, AFolderIsSaidToBeAFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder message must come the same way whether or not a missing file may be created.
    for (const bool create : {false, true}) {
        db::Connection c;
        db::ConnectionParams p;
        p.driver = db::Driver::Sqlite;
        p.path = dir.path();
        p.createMissing = create;
        try {
            c.open(p);
            ADD_FAILURE() << "a folder opened as a database";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("데이터베이스 파일 %1은(는) 파일이 아니라 폴더입니다.").arg(dir.path()));
        }
        // A failed open leaves the connection closed.
        EXPECT_FALSE(c.isOpen());
    }
    // A missing file is still said to be missing.
    db::Connection c;
    db::ConnectionParams p;
    // A file that does not exist in the folder, with creation off, must still be refused.
    p.path = dir.filePath(QStringLiteral("gone.sqlite"));
    p.createMissing = false;
    EXPECT_THROW(c.open(p), db::DbError);
}

} // namespace
