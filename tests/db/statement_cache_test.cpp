// The connection's kept statements: reused, bounded, dropped on reconnect and
// on a schema change, never shared by two queries open at once.
#include "db/query.h"
#include "db/transaction.h"
#include "tests/support/db_fixture.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using test_support::DbTest;
using test_support::Engine;

namespace {

class StatementCacheTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        db().execute(QStringLiteral("CREATE TABLE T_CACHE (N INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))"));
        for (int n = 1; n <= 5; ++n) {
            db::Query q(db(), QStringLiteral("INSERT INTO T_CACHE (N, NAME) VALUES (:n, :name)"));
            q.setParam(QStringLiteral("n"), n).setParam(QStringLiteral("name"), QStringLiteral("r%1").arg(n));
            q.exec();
        }
    }
    QList<qint64> numbersFrom(qint64 from) {
        db::Query q(db(), kFrom);
        q.setParam(QStringLiteral("n"), from);
        QList<qint64> out;
        for (q.open(); !q.eof(); q.next())
            out << q.int64(QStringLiteral("N"));
        return out;
    }
    qint64 prepares() { return db().statements().prepareCount(); }
    bool sqlite() const { return engine() == Engine::Sqlite; }

    const QString kFrom = QStringLiteral("SELECT N FROM T_CACHE WHERE N >= :n ORDER BY N");
};

TEST_P(StatementCacheTest, SameTextIsPreparedOnceAndBindsItsNewValuesEachRun) {
    const qint64 before = prepares();
    EXPECT_EQ(numbersFrom(4), (QList<qint64>{4, 5}));
    EXPECT_EQ(numbersFrom(2), (QList<qint64>{2, 3, 4, 5}));
    EXPECT_EQ(numbersFrom(6), QList<qint64>());
    if (sqlite()) {
        EXPECT_EQ(prepares() - before, 1);
    }

    // Pinned binding rules, through a statement run again: a name written
    // twice is one value, an empty text is NULL, values do not linger.
    const QString sql = QStringLiteral(
        "SELECT COUNT(*) AS C FROM T_CACHE WHERE (:name IS NULL OR NAME = :Name) AND N <= :max");
    struct Case {
        QVariant name;
        qint64 max;
        qint64 count;
    } cases[] = {{QStringLiteral("r2"), 5, 1}, {QStringLiteral(""), 5, 5}, {QStringLiteral("r2"), 1, 0},
                 {QVariant(), 3, 3}, {QStringLiteral("r9"), 5, 0}};
    for (const Case &c : cases) {
        db::Query q(db(), sql);
        q.setParam(QStringLiteral("NAME"), c.name).setParam(QStringLiteral("max"), c.max);
        q.open();
        EXPECT_EQ(q.int64(QStringLiteral("c")), c.count) << c.name.toString().toStdString() << " " << c.max;
    }
}

TEST_P(StatementCacheTest, ReconnectAndSchemaChangeGiveFreshStatements) {
    EXPECT_EQ(numbersFrom(5), QList<qint64>{5});
    const qint64 warm = prepares();
    EXPECT_EQ(numbersFrom(5), QList<qint64>{5});
    if (sqlite()) {
        EXPECT_EQ(prepares(), warm);
    }

    const quint64 generation = db().statements().generation();
    db().open(database().params());
    EXPECT_NE(db().statements().generation(), generation);
    EXPECT_EQ(db().statements().size(), 0);
    EXPECT_EQ(numbersFrom(3), (QList<qint64>{3, 4, 5}));
    if (sqlite()) {
        EXPECT_EQ(prepares(), warm + 1);
    }

    // A column added (through a query and through execute) shows in a
    // "SELECT *" run before the change.
    const QString star = QStringLiteral("SELECT * FROM T_CACHE WHERE N = :n");
    auto fieldsOfStar = [&] {
        db::Query q(db(), star);
        q.setParam(QStringLiteral("n"), 1);
        q.open();
        return q.fieldCount();
    };
    EXPECT_EQ(fieldsOfStar(), 2);
    db::Query(db(), QStringLiteral("ALTER TABLE T_CACHE ADD COLUMN EXTRA1 VARCHAR(5)")).exec();
    EXPECT_EQ(db().statements().size(), 0);
    const qint64 afterFirstChange = prepares();
    EXPECT_EQ(fieldsOfStar(), 3);
    if (sqlite()) {
        EXPECT_EQ(prepares(), afterFirstChange + 1);
    }
    db().execute(QStringLiteral("  -- a second column\n ALTER TABLE T_CACHE ADD COLUMN EXTRA2 VARCHAR(5)"));
    EXPECT_EQ(db().statements().size(), 0);
    EXPECT_EQ(fieldsOfStar(), 4);
}

TEST_P(StatementCacheTest, EvictedStatementStillWorksAndTheCacheStaysBounded) {
    db().statements().setCapacity(2);
    const QStringList texts = {kFrom, QStringLiteral("SELECT NAME AS N FROM T_CACHE WHERE N = :n"),
                               QStringLiteral("SELECT N + 100 AS N FROM T_CACHE WHERE N = :n")};
    auto first = [&](const QString &sql, int n) {
        db::Query q(db(), sql);
        q.setParam(QStringLiteral("n"), n);
        q.open();
        return q.str(QStringLiteral("N"));
    };
    EXPECT_EQ(first(texts[0], 4), QStringLiteral("4"));
    EXPECT_EQ(first(texts[1], 2), QStringLiteral("r2"));
    EXPECT_EQ(first(texts[2], 3), QStringLiteral("103"));
    if (sqlite()) {
        EXPECT_EQ(db().statements().size(), 2);
    }
    const qint64 before = prepares();
    EXPECT_EQ(first(texts[0], 5), QStringLiteral("5"));   // was evicted
    EXPECT_EQ(first(texts[2], 1), QStringLiteral("101")); // still kept
    if (sqlite()) {
        EXPECT_EQ(prepares(), before + 1);
        EXPECT_LE(db().statements().size(), 2);
    }
    db().statements().setCapacity(0);
    EXPECT_EQ(db().statements().size(), 0);
    EXPECT_EQ(first(texts[1], 5), QStringLiteral("r5"));
    EXPECT_EQ(first(texts[1], 1), QStringLiteral("r1"));
}

TEST_P(StatementCacheTest, SameTextOpenTwiceAtOnceReadsTwoIndependentResults) {
    // Inside the loop over an open query, the same text runs again for
    // each row (as a screen's nested look-up does).
    db::Query outer(db(), kFrom);
    outer.setParam(QStringLiteral("n"), 3);
    QList<qint64> seen;
    QList<int> innerCounts;
    for (outer.open(); !outer.eof(); outer.next()) {
        seen << outer.int64(QStringLiteral("N"));
        db::Query inner(db(), kFrom);
        inner.setParam(QStringLiteral("n"), outer.int64(QStringLiteral("N")) - 1);
        inner.open();
        innerCounts << inner.rowCount();
    }
    EXPECT_EQ(seen, (QList<qint64>{3, 4, 5}));
    EXPECT_EQ(innerCounts, (QList<int>{4, 3, 2}));

    // Two queries of one text open side by side, read alternately.
    db::Query a(db(), kFrom), b(db(), kFrom);
    a.setParam(QStringLiteral("n"), 1);
    b.setParam(QStringLiteral("n"), 4);
    a.open();
    b.open();
    QList<qint64> fromA, fromB;
    while (!a.eof() || !b.eof()) {
        if (!a.eof()) {
            fromA << a.int64(QStringLiteral("N"));
            a.next();
        }
        if (!b.eof()) {
            fromB << b.int64(QStringLiteral("N"));
            b.next();
        }
    }
    EXPECT_EQ(fromA, (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fromB, (QList<qint64>{4, 5}));
    a.close();
    b.close();
    const qint64 before = prepares();
    EXPECT_EQ(numbersFrom(5), QList<qint64>{5});
    if (sqlite()) {
        EXPECT_EQ(prepares(), before);
    }
}

TEST_P(StatementCacheTest, FailedRunIsNotKeptAndQueriesOutliveTheirConnection) {
    const QString insert = QStringLiteral("INSERT INTO T_CACHE (N, NAME) VALUES (:n, :name)");
    {
        db::Transaction tx(db());
        db::Query q(db(), insert);
        q.setParam(QStringLiteral("n"), 1).setParam(QStringLiteral("name"), QStringLiteral("dup"));
        EXPECT_THROW(q.exec(), db::DbError);
    }
    db::Query ok(db(), insert);
    ok.setParam(QStringLiteral("n"), 6).setParam(QStringLiteral("name"), QStringLiteral("r6"));
    ok.exec();
    EXPECT_EQ(ok.rowsAffected(), 1);
    EXPECT_EQ(numbersFrom(6), QList<qint64>{6});

    // A query left open on a connection that goes away closes quietly.
    auto other = database().openAnother();
    auto left = std::make_unique<db::Query>(*other, kFrom);
    left->setParam(QStringLiteral("n"), 1);
    left->open();
    other.reset();
    left.reset();
    EXPECT_EQ(numbersFrom(5), (QList<qint64>{5, 6}));
}

TEST_P(StatementCacheTest, ValuesAndBindingsKeepTheTypesTheDriverGave) {
    // Read back: each storage class as its own type, text() as the value's
    // text, NULL and empty text both "nothing" to str() and isNull().
    db::Query q(db(), QStringLiteral("SELECT 7 AS I, 2.5 AS R, 'ab한글' AS T, NULL AS N, '' AS E, "
                                     "9007199254740993 AS BIG"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.int64(QStringLiteral("I")), 7);
    EXPECT_DOUBLE_EQ(q.number(QStringLiteral("R")), 2.5);
    EXPECT_EQ(q.str(QStringLiteral("T")), QStringLiteral("ab한글"));
    EXPECT_EQ(q.int64(QStringLiteral("BIG")), Q_INT64_C(9007199254740993));
    EXPECT_TRUE(q.isNull(QStringLiteral("N")));
    EXPECT_TRUE(q.isNull(QStringLiteral("E")));
    EXPECT_EQ(q.str(QStringLiteral("N")), QString());
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QVariant v = q.value(i);
        EXPECT_EQ(q.text(i), v.isNull() ? QString() : v.toString()) << q.fieldName(i).toStdString();
    }
    if (sqlite()) {
        EXPECT_EQ(q.value(QStringLiteral("I")).typeId(), QMetaType::LongLong);
        EXPECT_EQ(q.value(QStringLiteral("R")).typeId(), QMetaType::Double);
        EXPECT_EQ(q.value(QStringLiteral("T")).typeId(), QMetaType::QString);
        EXPECT_TRUE(q.value(QStringLiteral("N")).isNull());
        EXPECT_EQ(q.value(QStringLiteral("N")).typeId(), QMetaType::QString);
        EXPECT_EQ(q.text(2), QStringLiteral("ab한글"));
    }
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.value(0).isValid());

    // Bound: whole numbers stay integers, reals reals, a date its ISO text,
    // a true 1, bytes a blob that comes back whole, an unset name NULL.
    if (!sqlite())
        return;
    db::Query b(db(), QStringLiteral("SELECT typeof(:i) AS TI, :i AS I, typeof(:r) AS TR, typeof(:d) AS TD, :d AS D, "
                                     ":t AS T, typeof(:blob) AS TB, :blob AS B, typeof(:unset) AS TU"));
    const QByteArray bytes("\x00\xff\x01", 3);
    b.setParam(QStringLiteral("i"), Q_INT64_C(4611686018427387904))
        .setParam(QStringLiteral("r"), 0.25)
        .setParam(QStringLiteral("d"), QDate(2026, 12, 16))
        .setParam(QStringLiteral("t"), true)
        .setParam(QStringLiteral("blob"), bytes);
    b.open();
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(b.str(QStringLiteral("TI")), QStringLiteral("integer"));
    EXPECT_EQ(b.int64(QStringLiteral("I")), Q_INT64_C(4611686018427387904));
    EXPECT_EQ(b.str(QStringLiteral("TR")), QStringLiteral("real"));
    EXPECT_EQ(b.str(QStringLiteral("TD")), QStringLiteral("text"));
    EXPECT_EQ(b.str(QStringLiteral("D")), QStringLiteral("2026-12-16"));
    EXPECT_EQ(b.int64(QStringLiteral("T")), 1);
    EXPECT_EQ(b.str(QStringLiteral("TB")), QStringLiteral("blob"));
    EXPECT_EQ(b.value(QStringLiteral("B")).toByteArray(), bytes);
    EXPECT_EQ(b.str(QStringLiteral("TU")), QStringLiteral("null"));
}

TEST_P(StatementCacheTest, PostgresValuesReadFromTheResultAreThoseQtsDriverGives) {
    // Texts and whole numbers are read straight from libpq's result, the
    // other types decoded as Qt's driver decodes them: each row, both ways,
    // must agree with what a plain QSqlQuery gives (type, NULL, value, text,
    // field name), for a text run as it stands and for one prepared with
    // its values bound by position.
    if (sqlite())
        GTEST_SKIP();
    db().execute(QStringLiteral("CREATE TABLE T_TYPES (K INTEGER NOT NULL PRIMARY KEY, TX TEXT, VC VARCHAR(20), "
                                "CH CHAR(5), SI SMALLINT, BI BIGINT, NU NUMERIC(14,2), DP DOUBLE PRECISION, "
                                "BO BOOLEAN, DT DATE, TS TIMESTAMP, TZ TIMESTAMPTZ, TM TIME, BY BYTEA, RE REAL)"));
    db().execute(QStringLiteral("INSERT INTO T_TYPES VALUES (1, 'ab한글', '단체 ''A''', 'xy', -32768, "
                                "-9223372036854775808, 1234.50, 0.1, TRUE, '2026-12-16', '2026-12-16 10:20:30.5', "
                                "'2026-12-16 10:20:30.25+09', '23:59:58', '\\x00ff41', 1.5)"));
    db().execute(QStringLiteral("INSERT INTO T_TYPES VALUES (2, '', ' ', '', 7, 9223372036854775807, -0.01, -2.5e10, "
                                "FALSE, '1999-01-31', '2000-02-29 00:00:00', '2000-02-29 00:00:00+00', '00:00:00', "
                                "'', 'NaN')"));
    db().execute(QStringLiteral("INSERT INTO T_TYPES (K) VALUES (3)"));
    const QString columns = QStringLiteral("SELECT K, TX, VC, CH, SI, BI, NU, DP, BO, DT, TS, TZ, TM, BY, RE, "
                                           "K * 1000000 AS Big_K, COUNT(*) OVER () AS CNT, 'lit' AS LIT, "
                                           "NULL AS NONE, -K AS NEG FROM T_TYPES");
    for (const QString &where : {QString(), QStringLiteral(" WHERE K >= :k AND (TX <> :t OR TX IS NULL)")}) {
        const QString sql = columns + where + QStringLiteral(" ORDER BY K");
        QString qtSql = sql;
        qtSql.replace(QStringLiteral(":k"), QStringLiteral("1")).replace(QStringLiteral(":t"), QStringLiteral("'-'"));
        QSqlQuery qt(db().sql());
        qt.setForwardOnly(false);
        ASSERT_TRUE(qt.exec(qtSql));
        for (int run = 0; run < 2; ++run) {   // prepared on the first run, reused on the second
            db::Query q(db(), sql);
            q.setParam(QStringLiteral("k"), 1);
            q.setParam(QStringLiteral("t"), QStringLiteral("-"));
            q.open();
            ASSERT_EQ(q.fieldCount(), qt.record().count());
            for (int i = 0; i < q.fieldCount(); ++i)
                EXPECT_EQ(q.fieldName(i), qt.record().fieldName(i));
            int rows = 0;
            qt.seek(QSql::BeforeFirstRow);
            for (; !q.eof(); q.next()) {
                ASSERT_TRUE(qt.next());
                ++rows;
                // Another query in between leaves the rows of the first as they are.
                EXPECT_EQ(numbersFrom(4), (QList<qint64>{4, 5}));
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QVariant want = qt.value(i);
                    const QVariant got = q.value(i);
                    const std::string at =
                        QStringLiteral("%1 row %2 %3").arg(where).arg(rows).arg(q.fieldName(i)).toStdString();
                    EXPECT_EQ(got.typeId(), want.typeId()) << at;
                    EXPECT_EQ(got.isNull(), want.isNull()) << at;
                    if (want.typeId() == QMetaType::Double && std::isnan(want.toDouble()))
                        EXPECT_TRUE(std::isnan(got.toDouble())) << at;
                    else
                        EXPECT_EQ(got, want) << at;
                    EXPECT_EQ(q.text(i), want.isNull() ? QString() : want.toString()) << at;
                }
            }
            EXPECT_EQ(rows, 3);
            EXPECT_FALSE(qt.next());
            EXPECT_FALSE(q.value(0).isValid());
            EXPECT_EQ(q.text(1), QString());
        }
    }
    db::Query q(db(), columns + QStringLiteral(" ORDER BY K"));
    // The texts as stored, NULL apart from empty, and the whole numbers'
    // types as the driver gives them.
    q.open();
    EXPECT_EQ(q.str(QStringLiteral("tx")), QStringLiteral("ab한글"));
    EXPECT_EQ(q.str(QStringLiteral("VC")), QStringLiteral("단체 'A'"));
    EXPECT_EQ(q.str(QStringLiteral("CH")), QStringLiteral("xy   "));
    EXPECT_EQ(q.value(QStringLiteral("SI")).typeId(), QMetaType::Int);
    EXPECT_EQ(q.value(QStringLiteral("BI")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(q.int64(QStringLiteral("BI")), std::numeric_limits<qint64>::min());
    q.next();
    EXPECT_EQ(q.value(QStringLiteral("BI")).typeId(), QMetaType::ULongLong);
    EXPECT_EQ(q.int64(QStringLiteral("BI")), std::numeric_limits<qint64>::max());
    EXPECT_FALSE(q.value(QStringLiteral("TX")).isNull());
    EXPECT_TRUE(q.isNull(QStringLiteral("TX")));
    q.next();
    EXPECT_TRUE(q.value(QStringLiteral("TX")).isNull());
    EXPECT_EQ(q.value(QStringLiteral("TX")).typeId(), QMetaType::QString);
    EXPECT_EQ(q.int64(QStringLiteral("SI")), 0);
}

// PostgreSQL: a text whose parameters' types the server cannot tell before
// it sees their values does not prepare; it runs with the values written
// in, inside a transaction too (the refused preparation leaves the
// transaction as it was), and a text that prepares is prepared once per
// session and run again by its name.
TEST_P(StatementCacheTest, PostgresTextsThatDoNotPrepareRunWithTheirValuesWrittenIn) {
    if (sqlite())
        GTEST_SKIP();
    db().execute(QStringLiteral("CREATE TABLE T_OPT (K INTEGER NOT NULL PRIMARY KEY, D VARCHAR(8))"));
    db().execute(QStringLiteral("INSERT INTO T_OPT VALUES (1, '20261201'), (2, '20261216')"));
    db::Transaction t(db(), true);
    const qint64 before = db().statements().prepareCount();
    for (int round = 0; round < 2; ++round) {
        db::Query bare(db(), QStringLiteral("SELECT :x AS A, :y AS B"));
        bare.setParam(QStringLiteral("x"), QStringLiteral("가'나"));
        bare.setParam(QStringLiteral("y"), 7);
        bare.open();
        EXPECT_EQ(bare.str(QStringLiteral("A")), QStringLiteral("가'나"));
        EXPECT_EQ(bare.str(QStringLiteral("B")), QStringLiteral("7"));
        // A parameter whose type nothing tells: it does not prepare.
        db::Query untyped(db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_OPT WHERE :d IS NULL OR :d = :d"));
        untyped.setParam(QStringLiteral("d"), QStringLiteral("20261210"));
        untyped.open();
        EXPECT_EQ(untyped.int64(0), 2);
        untyped.setParam(QStringLiteral("d"), QString());
        untyped.open();
        EXPECT_EQ(untyped.int64(0), 2);
        // An optional filter prepares (its condition comes first on this
        // engine) and runs unnamed, planned for its values each time.
        db::Query optional(db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_OPT WHERE (:d IS NULL OR D >= :d)"));
        optional.setParam(QStringLiteral("d"), QStringLiteral("20261210"));
        optional.open();
        EXPECT_EQ(optional.int64(0), 1);
        optional.setParam(QStringLiteral("d"), QString());
        optional.open();
        EXPECT_EQ(optional.int64(0), 2);
        db::Query write(db(), QStringLiteral("UPDATE T_OPT SET D = :d WHERE K = :k"));
        write.setParam(QStringLiteral("d"), QStringLiteral("2026121%1").arg(round));
        write.setParam(QStringLiteral("k"), 2);
        write.exec();
        EXPECT_EQ(write.rowsAffected(), 1);
    }
    EXPECT_EQ(db().statements().prepareCount() - before, 2) << "the SELECT of two values and the UPDATE, once each";
    t.commit();
    db::Query q(db(), QStringLiteral("SELECT D FROM T_OPT WHERE K = 2"));
    q.open();
    EXPECT_EQ(q.str(QStringLiteral("D")), QStringLiteral("20261211"));
}

// A read whose best plan depends on a value (a search pattern that may match
// every row or a few): planned for each run's values on PostgreSQL, never
// prepared for the session, so the server never runs it by the plan it makes
// without the values from a prepared statement's sixth run on. The same
// rows as a prepared read, run after run; beside it the same read without
// the setting is prepared once (the count the test reads can tell).
TEST_P(StatementCacheTest, AReadPlannedForItsValuesIsNeverPreparedAndFindsEachRunsRows) {
    db().execute(QStringLiteral("INSERT INTO T_CACHE (N, NAME) VALUES (6, 'it''s')"));
    const struct {
        QString pattern;
        QList<qint64> numbers;
    } cases[] = {{QStringLiteral("%"), {1, 2, 3, 4, 5, 6}}, {QStringLiteral("r2%"), {2}},
                 {QStringLiteral("%'%"), {6}},          {QStringLiteral("%5"), {5}},
                 {QStringLiteral("x%"), {}},             {QStringLiteral("%%"), {1, 2, 3, 4, 5, 6}}};
    const auto listed = [&](const QString &alias, bool planned, const QString &pattern) {
        db::Query q(db(), QStringLiteral("SELECT N AS %1 FROM T_CACHE WHERE NAME LIKE :p ORDER BY N").arg(alias));
        q.setPlannedForValues(planned);
        q.setParam(QStringLiteral("p"), pattern);
        QList<qint64> out;
        for (q.open(); !q.eof(); q.next())
            out << q.int64(0);
        return out;
    };
    const auto preparedOf = [&](const QString &alias) {
        db::Query q(db(), QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%N AS ") +
                              alias + QStringLiteral(" FROM T_CACHE%'"));
        q.open();
        return q.int64(0);
    };
    const qint64 before = prepares();
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases)
            EXPECT_EQ(listed(QStringLiteral("PLANNED"), true, c.pattern), c.numbers) << c.pattern.toStdString();
    if (sqlite())
        return;   // SQLite plans when it prepares, with no values of its own to miss
    EXPECT_EQ(prepares() - before, 0);
    EXPECT_EQ(preparedOf(QStringLiteral("PLANNED")), 0);
    for (const auto &c : cases)
        EXPECT_EQ(listed(QStringLiteral("KEPT"), false, c.pattern), c.numbers) << c.pattern.toStdString();
    EXPECT_EQ(prepares() - before, 1);
    EXPECT_EQ(preparedOf(QStringLiteral("KEPT")), 1);
}

TEST_P(StatementCacheTest, WholeNumbersReadAsTextAreTheirDigits) {
    const QList<qint64> numbers = {0, 7, -1, 10, -10, 1234567890123, std::numeric_limits<qint64>::max(),
                                   std::numeric_limits<qint64>::min()};
    QStringList columns;
    for (int i = 0; i < numbers.size(); ++i)
        columns << QStringLiteral("CAST(:n%1 AS BIGINT) AS N%1").arg(i);
    db::Query q(db(), QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
    for (int i = 0; i < numbers.size(); ++i)
        q.setParam(QStringLiteral("n%1").arg(i), numbers[i]);
    q.open();
    ASSERT_FALSE(q.eof());
    for (int i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(q.text(i), QString::number(numbers[i]));
        EXPECT_EQ(q.int64(QStringLiteral("N%1").arg(i)), numbers[i]);
    }
}

TEST_P(StatementCacheTest, RecurringValuesReadAsTextAreEachRowsOwnValue) {
    // A value equal to the one read last in its column comes back as a copy
    // of the text read then: every row must still read as its own value,
    // forwards and backwards, through NULL and empty text, and a copy the
    // caller changes changes nothing read later.
    db().execute(QStringLiteral("CREATE TABLE T_RECUR (K INTEGER NOT NULL PRIMARY KEY, T VARCHAR(20), N BIGINT)"));
    struct Row {
        int key;
        const char *text;   // nullptr: NULL
        const char *number;
    };
    const Row rows[] = {{1, "가", "5"},   {2, "가", "5"},     {3, "가나", "5"},  {4, "가", "6"}, {5, nullptr, "6"},
                        {6, "", nullptr}, {7, "", nullptr},   {8, "가", "-6"}, {9, "가", "-6"}, {10, "a", "60"},
                        {11, "ab", "6"}, {12, "a", "600"}};
    for (const Row &r : rows)
        db().execute(QStringLiteral("INSERT INTO T_RECUR VALUES (%1, %2, %3)")
                         .arg(r.key)
                         .arg(r.text ? QStringLiteral("'%1'").arg(QString::fromUtf8(r.text)) : QStringLiteral("NULL"),
                              r.number ? QString::fromLatin1(r.number) : QStringLiteral("NULL")));
    const auto want = [](const char *v) { return v ? QString::fromUtf8(v) : QString(); };
    for (const char *order : {"ASC", "DESC"}) {
        db::Query q(db(), QStringLiteral("SELECT K, T, N FROM T_RECUR ORDER BY K %1").arg(QLatin1String(order)));
        std::vector<const Row *> expected;
        for (const Row &r : rows)
            expected.push_back(&r);
        if (qstrcmp(order, "DESC") == 0)
            std::reverse(expected.begin(), expected.end());
        size_t at = 0;
        for (q.open(); !q.eof(); q.next(), ++at) {
            ASSERT_LT(at, expected.size());
            const Row &r = *expected[at];
            const std::string where = std::string(order) + " key " + std::to_string(r.key);
            QString changed = q.text(1);
            EXPECT_EQ(changed, want(r.text)) << where;
            changed.append(QStringLiteral("x"));
            EXPECT_EQ(q.text(1), want(r.text)) << where;   // the same row read again
            EXPECT_EQ(q.text(2), want(r.number)) << where;
            EXPECT_EQ(q.text(0), QString::number(r.key)) << where;
        }
        EXPECT_EQ(at, expected.size());
    }
}

TEST_P(StatementCacheTest, TheSameTextAfterItsTableChangedReadsTheNewColumns) {
    // A statement text run before keeps what it learnt of its result only
    // while the result's names and types stay those.
    const QString star = QStringLiteral("SELECT * FROM T_SHAPE");
    struct Shape {
        const char *create;
        const char *insert;
        const char *name;   // of the second column
        int type;           // of its value
    };
    const Shape shapes[] = {
        {"CREATE TABLE T_SHAPE (K INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10))", "INSERT INTO T_SHAPE VALUES (1, '12')",
         "V", QMetaType::QString},
        {"CREATE TABLE T_SHAPE (K INTEGER NOT NULL PRIMARY KEY, V BIGINT)", "INSERT INTO T_SHAPE VALUES (1, 12)", "V",
         QMetaType::LongLong},
        {"CREATE TABLE T_SHAPE (K INTEGER NOT NULL PRIMARY KEY, W BIGINT)", "INSERT INTO T_SHAPE VALUES (1, 12)", "W",
         QMetaType::LongLong},
    };
    bool first = true;
    for (const Shape &shape : shapes) {
        if (!first)
            db().execute(QStringLiteral("DROP TABLE T_SHAPE"));
        first = false;
        db().execute(QString::fromLatin1(shape.create));
        db().execute(QString::fromLatin1(shape.insert));
        for (int run = 0; run < 2; ++run) {
            db::Query q(db(), star);
            q.open();
            ASSERT_FALSE(q.eof()) << shape.create;
            ASSERT_EQ(q.fieldCount(), 2) << shape.create;
            EXPECT_EQ(q.fieldName(1).toUpper(), QString::fromLatin1(shape.name)) << shape.create;
            EXPECT_TRUE(q.hasField(QString::fromLatin1(shape.name))) << shape.create;
            // A whole number comes as qint64 (PostgreSQL's driver: quint64 when not negative).
            const int type = q.value(1).typeId();
            EXPECT_EQ(type == QMetaType::ULongLong ? int(QMetaType::LongLong) : type, shape.type) << shape.create;
            EXPECT_EQ(q.text(1), QStringLiteral("12")) << shape.create;
        }
    }
    db::Query q(db(), star);
    q.open();
    EXPECT_FALSE(q.hasField(QStringLiteral("V")));
}

TEST_P(StatementCacheTest, ClosingTheConnectionEndsAQueryStandingOnARow) {
    // PostgreSQL's results are fetched whole before the first row; SQLite's
    // statement steps on the connection's handle.
    if (!sqlite())
        GTEST_SKIP();
    db::Query q(db(), kFrom);
    q.setParam(QStringLiteral("n"), 1);
    q.open();
    ASSERT_FALSE(q.eof());
    db().close();
    // Nothing more is read from a closed connection, and nothing breaks.
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();
    db().open(database().params());
    EXPECT_EQ(numbersFrom(4), (QList<qint64>{4, 5}));
}

PILO_DB_TEST_SUITE(StatementCacheTest);

} // namespace
