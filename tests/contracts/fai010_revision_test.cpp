// Revision codes of the contract screen on SQLite and PostgreSQL: a line's
// revise code against the history snapshots the line procedures write, the
// "untouched line keeps its code" rule, the number of an appended line
// against the grid and the stored lines, and the section codes of the save.
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_revision.h"
#include "db/db_error.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/support/db_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace fai010_revision_test {

using namespace contracts::fai010;
using contract_tests::Params;

const QString kEvent = QStringLiteral("4126070001");
const QString kOtherEvent = QStringLiteral("4126070002");

// Grid rows holding the values of the test support's lines.
QStringList roomRow(const QString &seq = QStringLiteral("1")) {
    return {seq, "Y", "20260710", "2", "1001", QStringLiteral("필로호텔"), "01", QStringLiteral("디럭스"),
            QStringLiteral("일반"), "30", "180000", "150000", "170000", "10200000", "", QStringLiteral("오션뷰"),
            "", "", "0", "N"};
}
QStringList golfRow(const QString &seq = QStringLiteral("1")) {
    return {seq, "Y", "20260711", "0730", "00", "001", QStringLiteral("동코스"), "001", "18H", "001",
            QStringLiteral("주중"), "4", "100000", "80000", "480000", "", "", "", "", "0"};
}
QStringList outletRow(const QString &funcCode, const QString &seq = QStringLiteral("1")) {
    const QString outlet = funcCode == QLatin1String("1") ? QStringLiteral("3001")
                         : funcCode == QLatin1String("2") ? QStringLiteral("4001")
                                                          : QStringLiteral("5001");
    return {seq, "Y", "20260710", "1830", outlet, QStringLiteral("업장"), "M0" + funcCode, QStringLiteral("메뉴"),
            "30000", "25000", "12", "300000", "", "", "", "0"};
}
QStringList seminarRow(const QString &seq = QStringLiteral("1")) {
    return {seq, "Y", "20260710", "0900", "1200", "6002", QStringLiteral("세미나실"), "S01", QStringLiteral("대관"),
            "1500000", "1200000", QStringLiteral("강의식"), "120", "", "", "", "0", "N"};
}
QStringList rowOf(LineKind kind, const QString &seq = QStringLiteral("1")) {
    switch (kind) {
    case LineKind::Rooms:
        return roomRow(seq);
    case LineKind::Golf:
        return golfRow(seq);
    case LineKind::Seminar:
        return seminarRow(seq);
    default:
        return outletRow(funcCode(kind), seq);
    }
}

class Fai010RevisionTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        for (const QString &ev : {kEvent, kOtherEvent})
            ASSERT_EQ(contract_tests::saveHeader(db(), contract_tests::newHeader(ev)), QString());
    }
    // Writes a line through its procedure (which adds a history snapshot).
    void writeLine(LineKind kind, const QString &eventNo, int seq, const Params &changes = {}) {
        Params p;
        QString proc;
        switch (kind) {
        case LineKind::Rooms:
            p = contract_tests::roomLine(eventNo, seq);
            proc = QStringLiteral("PR_FA011MS_01");
            break;
        case LineKind::Golf:
            p = contract_tests::golfLine(eventNo, seq);
            proc = QStringLiteral("PR_FA014MS_01");
            break;
        case LineKind::Seminar:
            p = contract_tests::seminarLine(eventNo, seq);
            proc = QStringLiteral("PR_FA012MS_01");
            break;
        default:
            p = contract_tests::outletLine(eventNo, seq, funcCode(kind));
            proc = QStringLiteral("PR_FA013MS_01");
            break;
        }
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            p.insert(it.key(), it.value());
        if (kind == LineKind::Rooms && !changes.contains(QStringLiteral("ASALE_AMT_TOT"))) {
            // The line total follows the changed figures, as the screen works
            // it out (Friday and Saturday nights at the weekend price).
            const QDate first = QDate::fromString(p.value("ACHECKIN_DATE").toString(), QStringLiteral("yyyyMMdd"));
            qint64 perRoom = 0;
            for (int n = 0; n < p.value("ANIGHTS").toInt(); ++n)
                perRoom += (first.addDays(n).dayOfWeek() == 5 || first.addDays(n).dayOfWeek() == 6)
                               ? p.value("ASALE_AMT_WEEKEND").toLongLong()
                               : p.value("ASALE_AMT").toLongLong();
            p.insert(QStringLiteral("ASALE_AMT_TOT"), QString::number(perRoom * p.value("AROOM_CNT").toLongLong()));
        }
        contract_tests::runProc(db(), proc, p);
    }
    QString historyCount(const QString &table) {
        return contract_tests::cell(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EVENT_NO = :e").arg(table),
                                    {{"e", kEvent}});
    }
};

} // namespace fai010_revision_test

using namespace fai010_revision_test;

TEST_P(Fai010RevisionTest, EveryKindMatchesItsOwnHistoryOnTheComparedColumnsOnly) {
    for (LineKind kind : lineKinds())
        writeLine(kind, kEvent, 1);

    // For each kind: one compared cell changed gives "1", one cell that is not
    // compared changed still matches.
    struct Case {
        LineKind kind;
        int comparedCell;
        QString comparedValue;
        int otherCell;
        QString otherValue;
    };
    const QList<Case> cases = {
        {LineKind::Rooms, 11, "149000", 9, "31"},          // weekday rate / room count
        {LineKind::Rooms, 8, QStringLiteral("가이드"), 12, "999999"},   // guest type / weekend rate
        {LineKind::Rooms, 3, "3", 13, "1"},                // nights / line total
        {LineKind::Golf, 3, "0800", 4, "01"},              // tee-off / rate kind
        {LineKind::Golf, 14, "480001", 15, "G123"},        // line amount / reservation
        {LineKind::Golf, 11, "5", 16, QStringLiteral("메모")},  // players / remark
        {LineKind::FoodBeverage, 6, "M09", 11, "1"},       // menu / line amount
        {LineKind::Ancillary, 10, "13", 12, QStringLiteral("메모")},
        {LineKind::Sports, 2, "20260711", 5, QStringLiteral("다른 이름")},
        {LineKind::Seminar, 4, "1300", 11, QStringLiteral("원탁")},   // end time / table set
        {LineKind::Seminar, 12, "121", 13, QStringLiteral("메모")},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(static_cast<int>(cs.kind));
        const QStringList row = rowOf(cs.kind);
        EXPECT_EQ(lineReviseCode(db(), cs.kind, kEvent, row), kReviseChanged);
        QStringList compared = row;
        compared[cs.comparedCell] = cs.comparedValue;
        EXPECT_EQ(lineReviseCode(db(), cs.kind, kEvent, compared), kReviseNew);
        QStringList other = row;
        other[cs.otherCell] = cs.otherValue;
        EXPECT_EQ(lineReviseCode(db(), cs.kind, kEvent, other), kReviseChanged);
        // Another event's history is not this one's.
        EXPECT_EQ(lineReviseCode(db(), cs.kind, kOtherEvent, row), kReviseNew);
    }

    // The outlet kinds share FA013MH but not their FUNC_CODE: a food and
    // beverage line's values are no history of an ancillary line.
    EXPECT_EQ(lineReviseCode(db(), LineKind::Ancillary, kEvent, outletRow("1")), kReviseNew);
    // Amounts as shown with separators are the same numbers; a cell that is no
    // number matches nothing.
    QStringList shown = roomRow();
    shown[10] = "180,000";
    EXPECT_EQ(lineReviseCode(db(), LineKind::Rooms, kEvent, shown), kReviseChanged);
    shown[3] = "2박";
    EXPECT_EQ(lineReviseCode(db(), LineKind::Rooms, kEvent, shown), kReviseNew);
}

TEST_P(Fai010RevisionTest, ALineWithSeveralSnapshotsMatchesAnyOfThemUnderAnyLineNumber) {
    writeLine(LineKind::Rooms, kEvent, 1);
    writeLine(LineKind::Rooms, kEvent, 1, {{"ASALE_AMT", "140000"}});
    writeLine(LineKind::Rooms, kEvent, 1, {{"ASALE_AMT", "130000"}, {"ACHECKIN_DATE", "20260711"}});
    EXPECT_EQ(historyCount("FA011MH"), "3");
    EXPECT_EQ(contract_tests::cell(db(), "SELECT SALE_AMT FROM FA011MS WHERE EVENT_NO = :e AND KEY_SEQ = 1",
                                   {{"e", kEvent}}),
              "130000");

    struct Case {
        QString checkin;
        QString sale;
        QString seq;
        QString expected;
    };
    const QList<Case> cases = {
        {"20260710", "150000", "1", kReviseChanged},   // first snapshot
        {"20260710", "140000", "1", kReviseChanged},   // second
        {"20260711", "130000", "1", kReviseChanged},   // the stored line
        {"20260711", "150000", "1", kReviseNew},       // never stored together
        {"20260710", "130000", "1", kReviseNew},
        {"20260710", "140000", "7", kReviseChanged},   // the line number is not compared
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE((cs.checkin + " " + cs.sale + " " + cs.seq).toStdString());
        QStringList row = roomRow(cs.seq);
        row[2] = cs.checkin;
        row[11] = cs.sale;
        EXPECT_EQ(lineReviseCode(db(), LineKind::Rooms, kEvent, row), cs.expected);
    }

    // An empty value matches a snapshot that stored none.
    writeLine(LineKind::Golf, kEvent, 1, {{"ACOME_TIME", ""}});
    QStringList golf = golfRow();
    golf[3] = "";
    EXPECT_EQ(lineReviseCode(db(), LineKind::Golf, kEvent, golf), kReviseChanged);
    golf[3] = "0730";
    EXPECT_EQ(lineReviseCode(db(), LineKind::Golf, kEvent, golf), kReviseNew);
}

TEST_P(Fai010RevisionTest, AnUntouchedLineKeepsItsCodeAndEditedAndNewLinesGetTheirs) {
    writeLine(LineKind::Rooms, kEvent, 1);
    writeLine(LineKind::Rooms, kEvent, 1, {{"ASALE_AMT", "140000"}});
    writeLine(LineKind::Rooms, kEvent, 1);   // back to 150000: stored and loaded so
    // The outlet acknowledged it: the line was loaded with REVISE "0".
    const QList<QStringList> loaded = {roomRow("1")};
    ASSERT_EQ(loaded[0][reviseColumn(LineKind::Rooms)], kReviseNormal);

    // Passing through the line (every field left unchanged, amounts shown
    // with separators) keeps "0"; matching the history alone would say "2".
    QStringList row = roomRow("1");
    row[11] = "150,000";
    ASSERT_EQ(loadedLine(loaded, row), &loaded[0]);
    EXPECT_FALSE(lineValuesDiffer(LineKind::Rooms, row, loaded[0]));
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, row, loadedLine(loaded, row)), kReviseNormal);
    EXPECT_EQ(lineReviseCode(db(), LineKind::Rooms, kEvent, row), kReviseChanged);

    // The REVISE cell itself is no value of the line.
    row[reviseColumn(LineKind::Rooms)] = kReviseChanged;
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, row, loadedLine(loaded, row)), kReviseNormal);

    // Edited to values stored before: "2"; to values never stored: "1";
    // edited back to what was loaded: its own code again.
    row[11] = "140000";
    EXPECT_TRUE(lineValuesDiffer(LineKind::Rooms, row, loaded[0]));
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, row, loadedLine(loaded, row)), kReviseChanged);
    row[11] = "135000";
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, row, loadedLine(loaded, row)), kReviseNew);
    row[11] = "150000";
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, row, loadedLine(loaded, row)), kReviseNormal);

    // A change of a value that is not compared is still a change of the line.
    row[9] = "31";
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, row, loadedLine(loaded, row)), kReviseChanged);

    // A cleared amount field shows 0: an empty stored amount is no change.
    QList<QStringList> loadedEmpty = {seminarRow("2")};
    loadedEmpty[0][9] = "";
    QStringList semi = seminarRow("2");
    semi[9] = "0";
    EXPECT_FALSE(lineValuesDiffer(LineKind::Seminar, semi, loadedEmpty[0]));

    // A new line (not loaded): its code against the history.
    QStringList fresh = roomRow("2");
    fresh[reviseColumn(LineKind::Rooms)] = kReviseNew;
    EXPECT_EQ(loadedLine(loaded, fresh), nullptr);
    fresh[2] = "20260712";
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, fresh, loadedLine(loaded, fresh)), kReviseNew);
    fresh[2] = "20260710";   // the values of a stored snapshot
    EXPECT_EQ(reviseAfterEdit(db(), LineKind::Rooms, kEvent, fresh, loadedLine(loaded, fresh)), kReviseChanged);
}

TEST_P(Fai010RevisionTest, ANewLineNumberIsAboveTheGridAndEveryStoredLine) {
    EXPECT_EQ(storedMaxLineSeq(db(), LineKind::Rooms, kEvent), 0);
    EXPECT_EQ(nextLineSeq(db(), LineKind::Rooms, kEvent, {}), 1);

    for (int seq : {1, 2, 3})
        writeLine(LineKind::Rooms, kEvent, seq);
    writeLine(LineKind::FoodBeverage, kEvent, 4);
    writeLine(LineKind::Golf, kOtherEvent, 9);
    EXPECT_EQ(storedMaxLineSeq(db(), LineKind::Rooms, kEvent), 3);

    struct Case {
        LineKind kind;
        QStringList gridSeqs;
        int expected;
    };
    const QList<Case> cases = {
        {LineKind::Rooms, {"1", "2", "3"}, 4},
        {LineKind::Rooms, {"1", "2"}, 4},            // line 3 removed from the grid: 3 is not given again
        {LineKind::Rooms, {}, 4},                   // every line removed
        {LineKind::Rooms, {"1", "2", "5"}, 6},      // a new line 5 not yet stored
        {LineKind::Rooms, {"1", "2", ""}, 4},       // the appended row has no number yet
        {LineKind::FoodBeverage, {"1"}, 5},
        {LineKind::Ancillary, {}, 1},               // FA013MS counts per FUNC_CODE
        {LineKind::Sports, {"1", "2"}, 3},
        {LineKind::Golf, {}, 1},                    // another event's lines do not count
        {LineKind::Seminar, {"x"}, 1},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(static_cast<int>(cs.kind));
        QList<QStringList> rows;
        for (const QString &s : cs.gridSeqs)
            rows << rowOf(cs.kind, s);
        EXPECT_EQ(nextLineSeq(db(), cs.kind, kEvent, rows), cs.expected);
    }

    // Removing the last line and appending one never overwrites it: the new
    // number is written as a line of its own.
    QList<QStringList> grid = {roomRow("1"), roomRow("2")};
    const int seq = nextLineSeq(db(), LineKind::Rooms, kEvent, grid);
    writeLine(LineKind::Rooms, kEvent, seq, {{"AROOM_CNT", "5"}});
    EXPECT_EQ(contract_tests::cell(db(), "SELECT COUNT(*) FROM FA011MS WHERE EVENT_NO = :e", {{"e", kEvent}}), "4");
    EXPECT_EQ(contract_tests::cell(db(), "SELECT ROOM_CNT FROM FA011MS WHERE EVENT_NO = :e AND KEY_SEQ = 3",
                                   {{"e", kEvent}}),
              "30");
}

TEST_P(Fai010RevisionTest, SectionCodesFollowApprovalAndCancelAndTheNoticeRuns) {
    const QList<QStringList> none;
    QStringList changedSeminar = seminarRow("1");
    changedSeminar[reviseColumn(LineKind::Seminar)] = kReviseChanged;
    QStringList newRoom = roomRow("2");
    newRoom[reviseColumn(LineKind::Rooms)] = kReviseNew;
    QStringList cancelledRoom = roomRow("3");
    cancelledRoom[reviseColumn(LineKind::Rooms)] = kReviseCancelled;
    cancelledRoom[1] = QStringLiteral("N");   // withdrawn: a line in use never counts as cancelled

    struct Case {
        const char *name;
        LineKind kind;
        QList<QStringList> rows;
        SectionReviseState state;
        QString expected;
    };
    const QList<Case> cases = {
        {"never approved", LineKind::Rooms, {newRoom}, {"", "", "", "", "3"}, ""},
        {"first save after approval", LineKind::Rooms, {roomRow()}, {"", "20261201", "", "", "1"}, "1"},
        {"first save after approval, empty", LineKind::Golf, none, {"", "20261201", "", "", "1"}, ""},
        {"approved now, not first save", LineKind::Rooms, {roomRow()}, {"", "20261201", "", "", "2"}, ""},
        {"approved now, later save, new line", LineKind::Rooms, {newRoom}, {"", "20261201", "", "", "2"}, "2"},
        {"being cancelled", LineKind::Golf, none, {"20261201", "20261201", "", "20261210", "4"}, "3"},
        {"cancelled unapproved", LineKind::Sports, none, {"", "", "", "20261210", "4"}, "3"},
        {"cancelled before", LineKind::Seminar, {changedSeminar}, {"20261201", "20261201", "20261205", "20261205", "4"}, ""},
        {"confirmed, changed line", LineKind::Seminar, {changedSeminar}, {"20261201", "20261201", "", "", "4"}, "2"},
        {"confirmed, untouched", LineKind::Rooms, {roomRow()}, {"20261201", "20261201", "", "", "4"}, ""},
        {"confirmed, line withdrawn only", LineKind::Rooms, {cancelledRoom}, {"20261201", "20261201", "", "", "4"}, ""},
        {"approval removed", LineKind::Rooms, {newRoom}, {"20261201", "", "", "", "4"}, ""},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_EQ(sectionReviseCode(cs.kind, cs.rows, cs.state), cs.expected);
    }

    EXPECT_FALSE(needsSectionNotice({"", "1", "1", "", "", ""}));
    EXPECT_TRUE(needsSectionNotice({"", "", "", "", "", "2"}));
    EXPECT_TRUE(needsSectionNotice({"3", "3", "3", "3", "3", "3"}));
    EXPECT_NO_THROW(notifySectionChange(db(), kEvent));
    EXPECT_THROW(notifySectionChange(db(), QStringLiteral("4126079999")), db::DbError);
}

PILO_DB_TEST_SUITE(Fai010RevisionTest);
