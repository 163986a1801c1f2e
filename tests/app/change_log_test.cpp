/*
 * Tests for ChangeLog, each building a log with four columns and checking it through its entries.
 * They cover how posted and deleted rows are kept, how cells are fitted to the columns, how
 * parameters are matched to column titles, and how clear and reset differ.
 */
#include "app/change_log.h"

#include <gtest/gtest.h>

using app::ChangeLog;

namespace {

ChangeLog logWithColumns() {
    ChangeLog log;
    log.setColumns({"AEVENT_NO", "ANAME", "", ""});   // a column no field fills, then the RowID
    return log;
}

// Lists each entry's state in log order so a test can compare the whole sequence at once.
QList<int> states(const ChangeLog &log) {
    QList<int> out;
    for (const auto &e : log.entries())
        out.append(e.state);
    return out;
}

QList<qint64> rowIds(const ChangeLog &log) {
    QList<qint64> out;
    for (const auto &e : log.entries())
        out.append(e.rowId);
    return out;
}

} // namespace

TEST(ChangeLog, PostingTheSameRowTwiceKeepsOneEntryWithTheLatestCells) {
    ChangeLog log = logWithColumns();
    log.logPosted(5, {"100", "first", "x", "5"}, 1);
    log.logPosted(7, {"101", "other", "y", "7"}, 1);
    log.logPosted(5, {"100", "second", "z", "5"}, 1);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(0).rowId, 5);
    EXPECT_EQ(log.at(0).cells, (QStringList{"100", "second", "z", "5"}));
    EXPECT_EQ(rowIds(log), (QList<qint64>{5, 7})) << "a row keeps the place where it was first logged";
}

// The cells are padded with blanks up to the four columns, and the last column gets the row id:
// {"1","two"} for row 3 becomes {"1","two","","3"}. A longer list is cut to four cells.
TEST(ChangeLog, CellsAreFittedToTheColumnsWithTheRowIdLast) {
    ChangeLog log = logWithColumns();
    log.logPosted(3, {"1", "two"}, 2);
    EXPECT_EQ(log.at(0).cells, (QStringList{"1", "two", "", "3"}));
    log.logPosted(4, {"1", "2", "3", "4", "5", "6"}, 2);
    EXPECT_EQ(log.at(1).cells, (QStringList{"1", "2", "3", "4"}));
}

// A posted change followed by a delete gives two entries for row 1, with state 1 and then state 3.
TEST(ChangeLog, ChangedThenDeletedKeepsBothInOrder) {
    ChangeLog log = logWithColumns();
    log.logPosted(1, {"a", "b", "", "1"}, 1);
    log.logDeleted(1, {"a", "b", "", "1"});
    EXPECT_EQ(states(log), (QList<int>{1, 3}));
    EXPECT_EQ(rowIds(log), (QList<qint64>{1, 1}));
}

// removeRowId reports whether an entry went away, so a second call for row 9 gives false.
TEST(ChangeLog, InsertedThenDeletedLeavesNothing) {
    ChangeLog log = logWithColumns();
    log.logPosted(9, {"n", "new", "", "9"}, 2);
    log.logPosted(2, {"c", "chg", "", "2"}, 1);
    EXPECT_TRUE(log.removeRowId(9));
    EXPECT_EQ(rowIds(log), (QList<qint64>{2}));
    EXPECT_FALSE(log.removeRowId(9));
}

// The result has one slot per column, in column order, and keeps the parameter's own spelling; a
// column with an empty title stays blank.
TEST(ChangeLog, ParametersMatchTitlesIgnoringCaseAndEmptyTitlesMatchNothing) {
    ChangeLog log = logWithColumns();
    const QStringList params{"aEVENT_NO", "AU_EMP_NO", "AEDITSTATUS", "aname", "A"};
    EXPECT_EQ(log.matchParameters(params), (QStringList{"aEVENT_NO", "aname", "", ""}));
}

// States 0 and 2 both map to "2".
TEST(ChangeLog, EditStatusCodes) {
    EXPECT_EQ(ChangeLog::editStatus(0), QStringLiteral("2"));
    EXPECT_EQ(ChangeLog::editStatus(1), QStringLiteral("1"));
    EXPECT_EQ(ChangeLog::editStatus(2), QStringLiteral("2"));
    EXPECT_EQ(ChangeLog::editStatus(3), QStringLiteral("3"));
}

TEST(ChangeLog, ClearKeepsTheColumnsResetDropsThem) {
    ChangeLog log = logWithColumns();
    log.logPosted(1, {}, 1);
    log.clear();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(log.hasColumns());
    log.reset();
    EXPECT_FALSE(log.hasColumns());
}
