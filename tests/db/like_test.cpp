// LIKE is one rule on both engines, and a NUL in a value is refused on both.
#include "db/dialect.h"
#include "db/query.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using test_support::DbTest;

namespace {

// Fixture that gives each LikeTest case the same eight-row table T_LIKE. K counts 1 to 8 in insert
// order, and the ORDER BY K in matching() makes every expected list below read in that order.
class LikeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the fixture reports the run as skipped there is no table to fill, so SetUp stops
        // after the base class.
        if (IsSkipped())
            return;
        db().execute(QStringLiteral("CREATE TABLE T_LIKE (K INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20))"));
        int k = 0;
        // The rows set a literal backslash, percent sign and underscore beside plain letters. They
        // add an upper-case variant and multibyte Hangul text, so each wildcard and escape rule
        // has a row it must match and neighbours it must not.
        for (const char *s : {"a\\b", "ab", "a%b", "a_b", "axb", "Ab", "한글\\b", "한_b"}) {
            // One statement per row, with K and S bound as parameters. Row 1 is "a\b" and row 8 is
            // the Hangul text ending in "_b".
            db::Query q(db(), QStringLiteral("INSERT INTO T_LIKE (K, S) VALUES (:k, :s)"));
            q.setParam(QStringLiteral("k"), ++k).setParam(QStringLiteral("s"), QString::fromUtf8(s));
            q.exec();
        }
    }
    // Splices the condition text into the WHERE clause and binds the pattern to :p. It returns S
    // of every matching row in K order, and an empty list when none match. Only test-written
    // conditions go through arg(); the pattern is always bound.
    QStringList matching(const QString &condition, const QString &pattern) {
        db::Query q(db(), QStringLiteral("SELECT S FROM T_LIKE WHERE %1 ORDER BY K").arg(condition));
        q.setParam(QStringLiteral("p"), pattern);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("S"));
        return out;
    }
};

TEST_P(LikeTest, PatternsFindTheSameRowsOnBothEngines) {
    // Each case pairs a condition and a pattern with the rows it must give. For "a_b", '_' is
    // exactly one character, so "ab" is left out and "a\b", "a%b", "a_b" and "axb" match. "%b_%"
    // gives nothing because no row has a character after its last "b". "%'%" gives nothing, which
    // shows a quote in a bound pattern is only data.
    const struct {
        const char *condition;
        const char *pattern;
        QStringList rows;
    } cases[] = {
        {"S LIKE :p", "a\\\\b", {QStringLiteral("a\\b")}},                      // "\\" is one plain "\"
        {"S LIKE :p", "a\\%b", {QStringLiteral("a%b")}},                         // "\" escapes by default
        {"S LIKE :p", "a\\_b", {QStringLiteral("a_b")}},
        {"S LIKE :p", "a_b", {QStringLiteral("a\\b"), QStringLiteral("a%b"), QStringLiteral("a_b"), QStringLiteral("axb")}},
        {"S LIKE :p", "a%", {QStringLiteral("a\\b"), QStringLiteral("ab"), QStringLiteral("a%b"), QStringLiteral("a_b"), QStringLiteral("axb")}},
        {"S LIKE :p", "A%", {QStringLiteral("Ab")}},                             // case counts
        {"S NOT LIKE :p", "%b", {}},
        {"S LIKE :p", "한_\\\\b", {QStringLiteral("한글\\b")}},                   // '_' is one character
        {"S LIKE :p", "%\\_b", {QStringLiteral("a_b"), QStringLiteral("한_b")}},
        {"S LIKE :p ESCAPE '!'", "a\\%", {QStringLiteral("a\\b")}},              // another escape: "\" plain
        {"S LIKE :p ESCAPE '!'", "a!%b", {QStringLiteral("a%b")}},
        {"S LIKE :p ESCAPE ''", "a\\b", {QStringLiteral("a\\b")}},               // no escape at all
        {"S LIKE :p ESCAPE '\\'", "a\\\\b", {QStringLiteral("a\\b")}},
        {"S LIKE :p", "%'%", {}},
        // A pattern that ends in '%' takes whatever is left of the text.
        {"S LIKE :p", "%", {QStringLiteral("a\\b"), QStringLiteral("ab"), QStringLiteral("a%b"), QStringLiteral("a_b"),
                            QStringLiteral("axb"), QStringLiteral("Ab"), QStringLiteral("한글\\b"), QStringLiteral("한_b")}},
        {"S LIKE :p", "%%", {QStringLiteral("a\\b"), QStringLiteral("ab"), QStringLiteral("a%b"), QStringLiteral("a_b"),
                             QStringLiteral("axb"), QStringLiteral("Ab"), QStringLiteral("한글\\b"), QStringLiteral("한_b")}},
        {"S LIKE :p", "한%", {QStringLiteral("한글\\b"), QStringLiteral("한_b")}},
        {"S LIKE :p", "%_%", {QStringLiteral("a\\b"), QStringLiteral("ab"), QStringLiteral("a%b"), QStringLiteral("a_b"),
                              QStringLiteral("axb"), QStringLiteral("Ab"), QStringLiteral("한글\\b"), QStringLiteral("한_b")}},
        {"S LIKE :p", "%b_%", {}},
        {"S LIKE :p", "a%b%", {QStringLiteral("a\\b"), QStringLiteral("ab"), QStringLiteral("a%b"), QStringLiteral("a_b"),
                               QStringLiteral("axb")}},
    };
    // Each case is checked on its own, and a failing one names its condition and pattern.
    for (const auto &c : cases)
        EXPECT_EQ(matching(QString::fromLatin1(c.condition), QString::fromUtf8(c.pattern)), c.rows)
            << c.condition << "  " << c.pattern;

    // The search-text helpers: a typed text keeps "\" plain, a literal
    // keeps '%' and '_' plain too.
    EXPECT_EQ(matching(QStringLiteral("S LIKE :p"), QLatin1Char('%') + db::dialect::likeText(QStringLiteral("\\b"))),
              (QStringList{QStringLiteral("a\\b"), QStringLiteral("한글\\b")}));
    // likeLiteral must escape '_' as well. Otherwise "a_%" would also match "a\b", "a%b" and
    // "axb".
    EXPECT_EQ(matching(QStringLiteral("S LIKE :p"), db::dialect::likeLiteral(QStringLiteral("a_")) + QLatin1Char('%')),
              QStringList{QStringLiteral("a_b")});
    EXPECT_EQ(matching(QStringLiteral("S LIKE :p"), db::dialect::likeLiteral(QStringLiteral("a\\")) + QLatin1Char('%')),
              QStringList{QStringLiteral("a\\b")});
    // A contains-search ("%" + likeText(typed) + "%") finds a typed "\\" as
    // itself wherever it stands, also before a wildcard or at the end.
    const struct {
        const char *typed;
        QStringList rows;
    } typed[] = {
        {"\\", {QStringLiteral("a\\b"), QStringLiteral("한글\\b")}},
        {"a\\", {QStringLiteral("a\\b")}},
        {"\\b", {QStringLiteral("a\\b"), QStringLiteral("한글\\b")}},
        {"a\\b", {QStringLiteral("a\\b")}},
        {"글\\", {QStringLiteral("한글\\b")}},
        {"\\%", {QStringLiteral("a\\b"), QStringLiteral("한글\\b")}},   // the typed '%' stays a wildcard
        {"\\_", {QStringLiteral("a\\b"), QStringLiteral("한글\\b")}},
        {"x\\", {}},
        {"ab", {QStringLiteral("ab")}},
    };
    // Wrapping likeText's result in '%' on both sides makes a contains-search. Each typed text
    // must give exactly the rows listed, whichever engine runs it.
    for (const auto &t : typed)
        EXPECT_EQ(matching(QStringLiteral("S LIKE :p"),
                           QLatin1Char('%') + db::dialect::likeText(QString::fromUtf8(t.typed)) + QLatin1Char('%')),
                  t.rows)
            << "typed " << t.typed;
    // A pattern ending in its escape character is an error on both.
    EXPECT_THROW(matching(QStringLiteral("S LIKE :p"), QStringLiteral("a\\")), db::DbError);
}

// A text holding a NUL character must be refused before it reaches either engine. This holds for
// an INSERT parameter and for a search parameter alike.
TEST_P(LikeTest, NulInATextIsRefusedAndNothingIsWritten) {
    // The NUL sits between two ordinary characters, so a value cut at its first NUL would still
    // look like valid text.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    db::Query ins(db(), QStringLiteral("INSERT INTO T_LIKE (K, S) VALUES (:k, :s)"));
    ins.setParam(QStringLiteral("k"), 99).setParam(QStringLiteral("s"), withNul);
    // The insert must throw. The message must name the NUL and the parameter ":s" that carried it.
    try {
        ins.exec();
        FAIL() << "a NUL was written";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NUL"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral(":s"))) << e.message().toStdString();
    }
    // The same refusal applies when the NUL comes in a WHERE parameter rather than an INSERT.
    EXPECT_THROW(matching(QStringLiteral("S = :p"), withNul), db::DbError);   // a search too
    db::Query count(db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_LIKE"));
    count.open();
    // 8 is the row count SetUp inserted, so a ninth row would mean the refused insert still wrote.
    EXPECT_EQ(count.int64(QStringLiteral("N")), 8);
}

// Registers the LikeTest cases with the fixture's suite macro.
PILO_DB_TEST_SUITE(LikeTest);

} // namespace
