/*
 * Drives the grid edit screen FZI020 and its variants ZZI080 and ZZI090 against a database fixture
 * that PILO_DB_TEST_SUITE runs once per engine. Each test seeds rows with insertRow, shows a
 * SampleScreen and searches to load the rows into the grid. It then edits with keys and clicks and
 * saves with F2 through a procedure whose calls are recorded in g_calls, and reads the table back
 * with tableRows. Prompt answers are queued in the recorder before the key that asks, because the
 * questions are asked inside the key press. Helpers turn the recorded calls into strings like
 * "2:3" (seq and edit status) so the order of sent rows can be compared.
 */
#include "app/running_values.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/app/grid_edit_fixture.h"
#include "tests/platform/grid_test_support.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

using namespace grid_edit_test;
using grid_test::press;
using grid_test::release;
using grid_test::tap;
using grid_test::type;
namespace RowState = platform::RowState;

namespace fzi020_test {

// The question asked before every save. Tests compare whole prompt lists with it.
const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");

template <class S>
void search(S &s) {
    // Uses a mouse click rather than a direct call, so the button's enabled state applies. After
    // the first search the button is disabled.
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
}

// F2 from wherever the keyboard is (the cell editor, usually).
void pressF2() { tap(Qt::Key_F2); }

// Moves to the cell and types over its text.
template <class S>
void typeInto(S &s, int row, int column, const QString &text) {
    // A fatal failure here returns only from this helper and the calling test carries on. So the
    // three checks report plainly when a cell cannot be made current, has no editor, or its editor
    // did not take focus.
    ASSERT_TRUE(s.rgrGrid->setCurrentCell(row, column));
    ASSERT_NE(s.rgrGrid->openEditor(), nullptr) << "cell " << row << "," << column << " has no editor";
    ASSERT_EQ(QApplication::focusWidget(), s.rgrGrid->openEditor());
    type(text);
}

// The AEDITSTATUS of each recorded procedure call, in call order.
QStringList statuses() {
    QStringList out;
    for (const ProcCall &c : g_calls)
        out << c["AEDITSTATUS"];
    return out;
}

// Builds one "seq:status" string per call, for example "1:1" for changed row 1, "2:3" for deleted
// row 2 and "4:2" for inserted row 4, as the log-order test expects.
QStringList sentSeqs() {
    QStringList out;
    for (const ProcCall &c : g_calls)
        out << c["ASEQ"] + QLatin1Char(':') + c["AEDITSTATUS"];
    return out;
}

// Searches column 0 for the seq and returns -1 when no row carries it. Used after sorts and
// inserts, where a row's index no longer follows its seq.
int rowOfSeq(platform::Grid *g, const QString &seq) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->cell(r, 0) == seq)
            return r;
    return -1;
}

class FZI020 : public GridEditTest {
protected:
    // Three rows of event E1 with amounts 1000, 2000 and 3000 (footer total 6,000). The E2 row
    // must never be loaded by a search for E1.
    void seed3() {
        insertRow(db(), "E1", 1, "하나", "A", 1000);
        insertRow(db(), "E1", 2, "둘", "B", 2000);
        insertRow(db(), "E1", 3, "셋", "C", 3000);
        insertRow(db(), "E2", 1, "다른 행사", "Z", 9);
    }
};

} // namespace fzi020_test
using namespace fzi020_test;

// After loading, every row is in Changed state while the change log stays empty and DataChanged is
// false. The hidden RowID column numbers the rows 1 to 3, and the amount footer shows
// 1000+2000+3000 as "6,000".
TEST_P(FZI020, SearchLoadsTheRowsIntoEditMode) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    EXPECT_TRUE(s.isSearchMode());
    EXPECT_EQ(s.bbtSave->text(), QStringLiteral("Save(F2)"));
    EXPECT_EQ(s.bbtAdd->text(), QStringLiteral("New(F4)"));
    search(s);
    EXPECT_FALSE(s.isSearchMode());
    EXPECT_FALSE(s.bbtSearch->isEnabled());
    ASSERT_EQ(s.rgrGrid->rowCount(), 3);
    EXPECT_EQ(s.rgrGrid->columnCount(), 5) << "the RowID column is appended";
    EXPECT_EQ(s.rgrGrid->column(4).title, QStringLiteral("RowID"));
    EXPECT_FALSE(s.rgrGrid->column(4).visible);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(s.rgrGrid->rowState(r), RowState::Changed);
        EXPECT_EQ(s.rgrGrid->cell(r, 4), QString::number(r + 1));
    }
    EXPECT_EQ(s.rgrGrid->cell(1, 1), QStringLiteral("둘"));
    EXPECT_EQ(s.changeLog().titles().join(QLatin1Char(',')).toUpper(), QStringLiteral("ASEQ,ANAME,AGUBUN,AAMT,"));
    EXPECT_TRUE(s.changeLog().isEmpty());
    EXPECT_EQ(s.RowCounter, 3);
    EXPECT_FALSE(s.DataChanged);
    EXPECT_EQ(s.rgrGrid->footerText(3), QStringLiteral("6,000"));
    EXPECT_EQ(s.statusMessage(), QString());
    EXPECT_TRUE(prompts.empty());
}

// Nulls in NAME and AMT of seq 2 load as empty cells, while the untouched seq 3 still shows its
// amount 3000.
TEST_P(FZI020, ANullFieldLoadsAsAnEmptyCellOnEveryEngine) {
    seed3();
    db::Query q(db(), QStringLiteral("UPDATE GRID_T SET AMT = NULL, NAME = NULL WHERE EVENT_NO = 'E1' AND SEQ = 2"));
    q.exec();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    ASSERT_EQ(s.rgrGrid->rowCount(), 3);
    EXPECT_EQ(s.rgrGrid->cell(1, 1), QString());
    EXPECT_EQ(s.rgrGrid->cell(1, 3), QString());
    EXPECT_EQ(s.rgrGrid->cell(2, 3), QStringLiteral("3000"));
}

// Every whole number a 64-bit column holds loads as its digits, shows with
// its separators and is sent back as it was when another cell of its row is
// changed, the smallest one too.
TEST_P(FZI020, EveryWholeNumberOfTheColumnLoadsShowsAndSavesAsStored) {
    // The two smallest values, -1, 0 and the largest qint64, with the text the model shows for
    // each.
    const struct {
        qint64 amount;
        const char *shown;
    } cases[] = {
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
        {std::numeric_limits<qint64>::min() + 1, "-9,223,372,036,854,775,807"},
        {-1, "-1"},
        {0, "0"},
        {std::numeric_limits<qint64>::max(), "9,223,372,036,854,775,807"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        insertRow(db(), "E1", i + 1, QStringLiteral("행%1").arg(i + 1), "A", cases[i].amount);
    app::GridEditDecl decl = sampleDecl();
    // Column 3 becomes a Money column without a footer, so only the cell texts and the saved
    // values are checked.
    decl.columns[3] = platform::cols::Money("AMT", "금액", 160, platform::FooterKind::None);
    SampleScreen<app::TfrmFZI020> s(decl);
    ASSERT_TRUE(showScreen(&s));
    search(s);
    ASSERT_EQ(s.rgrGrid->rowCount(), int(std::size(cases)));
    const QAbstractItemModel *m = s.rgrGrid->view()->model();
    QStringList before;
    // Each amount is checked three ways: as raw digits in the cell and in rowCells, and with
    // separators in the model's DisplayRole. before collects rows such as
    // "1|행1|A|-9223372036854775808".
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString digits = QString::number(cases[i].amount);
        EXPECT_EQ(s.rgrGrid->cell(i, 3), digits) << i;
        EXPECT_EQ(s.rgrGrid->rowCells(i).value(3), digits) << i;
        EXPECT_EQ(m->data(m->index(i, 3), Qt::DisplayRole).toString(), QString::fromLatin1(cases[i].shown)) << i;
        before << QStringLiteral("%1|행%1|A|%2").arg(i + 1).arg(digits);
    }
    ASSERT_EQ(tableRows(db()), before);
    // Appending "*" to each name logs every row as changed while its amount is untouched. The
    // expected row "1|행1|A|…" becomes "1|행1*|A|…".
    for (int i = 0; i < int(std::size(cases)); ++i) {
        typeInto(s, i, 1, QStringLiteral("행%1").arg(i + 1) + QLatin1Char('*'));
        tap(Qt::Key_Down);
        before[i].replace(QStringLiteral("|A|"), QStringLiteral("*|A|"));
    }
    prompts.answerYes();
    pressF2();
    ASSERT_EQ(g_calls.size(), std::size(cases));
    // The smallest value reaches the procedure as its exact digits.
    EXPECT_EQ(g_calls[0]["AAMT"], QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(tableRows(db()), before) << "the amounts stay as they were";
}

// Nothing is seeded and eventNo matches no row, so the search finds nothing but still leaves
// search mode.
TEST_P(FZI020, SearchWithoutRowsSaysSoAndStaysInEditMode) {
    SampleScreen<app::TfrmFZI020> s;
    s.eventNo = QStringLiteral("NONE");
    ASSERT_TRUE(showScreen(&s));
    search(s);
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
    EXPECT_EQ(s.statusMessage(), QStringLiteral("조회할 내용이 없습니다."));
    EXPECT_FALSE(s.isSearchMode());
}

TEST_P(FZI020, ChangedInsertedAndDeletedRowsReachTheProcedureInLogOrder) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);

    // Row 1 changed twice: one entry with the latest text.
    typeInto(s, 0, 1, QStringLiteral("first"));
    tap(Qt::Key_Down);
    typeInto(s, 0, 1, QStringLiteral("하나-2"));
    tap(Qt::Key_Down);
    // Row 2 changed, then deleted: both, in that order.
    typeInto(s, 1, 3, QStringLiteral("2500"));
    tap(Qt::Key_Down);
    s.rgrGrid->setCurrentRow(1);
    prompts.answerYes();
    QTest::mouseClick(s.bbtDelete, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("자료를 삭제하시겠습니까?"));
    // A new row, posted, then deleted before the save: never sent.
    prompts.answerYes();
    QTest::mouseClick(s.bbtAdd, Qt::LeftButton);
    type(QStringLiteral("8"));
    tap(Qt::Key_Return);
    type(QStringLiteral("지울 행"));
    tap(Qt::Key_Up);
    // The new row is found by its seq rather than by an assumed index.
    const int doomed = rowOfSeq(s.rgrGrid, "8");
    ASSERT_GE(doomed, 0);
    EXPECT_EQ(s.rgrGrid->rowState(doomed), RowState::Inserted);
    s.rgrGrid->setCurrentRow(doomed);
    QTest::mouseClick(s.bbtDelete, Qt::LeftButton);
    // A new row that stays.
    QTest::mouseClick(s.bbtAdd, Qt::LeftButton);
    type(QStringLiteral("4"));
    tap(Qt::Key_Return);
    type(QStringLiteral("넷"));
    tap(Qt::Key_Return);
    type(QStringLiteral("4000"));

    EXPECT_EQ(s.changeLog().size(), 3) << "row 1, row 2 changed, row 2 deleted; the new row is not posted yet";
    prompts.answerYes();
    pressF2();
    // The first two prompts are the two delete questions, so mid(2) leaves only the save question.
    EXPECT_EQ(prompts.texts().mid(2), (QStringList{kSaveQuestion}));
    EXPECT_EQ(s.statusMessage(), QStringLiteral("자료를 저장했습니다."));
    // Status 1 is a change, 2 an insert and 3 a delete. Row 1's two edits are sent once, row 2 is
    // sent as changed and then deleted, and the deleted new row 8 is never sent.
    EXPECT_EQ(sentSeqs(), (QStringList{"1:1", "2:1", "2:3", "4:2"}));
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0]["ANAME"], QStringLiteral("하나-2"));
    EXPECT_EQ(g_calls[0]["AGUBUN"], QStringLiteral("A"));
    EXPECT_EQ(g_calls[1]["AAMT"], QStringLiteral("2500"));
    for (const ProcCall &c : g_calls) {
        EXPECT_EQ(c["AU_EMP_NO"], QStringLiteral("E0042"));
        EXPECT_EQ(c["AU_IP"], QStringLiteral("10.1.2.3"));
        EXPECT_EQ(c["AEVENT_NO"], QStringLiteral("E1")) << "a parameter the rows do not carry keeps the screen's value";
    }
    // Row 4 has an empty middle field because nothing was typed there. Row 2 is gone.
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나-2|A|1000", "3|셋|C|3000", "4|넷||4000"}));
    EXPECT_TRUE(s.changeLog().isEmpty());
    EXPECT_FALSE(s.DataChanged);
    for (int r = 0; r < s.rgrGrid->rowCount(); ++r)
        EXPECT_EQ(s.rgrGrid->rowState(r), RowState::None);
}

// After a successful save the inserted rows 5 and 6 count as existing rows, so an edit is sent as
// 1 and a delete as 3, not as inserts.
TEST_P(FZI020, RowsInsertedBeforeASaveAreExistingRowsAfterIt) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    QTest::mouseClick(s.bbtAdd, Qt::LeftButton);
    type(QStringLiteral("5"));
    tap(Qt::Key_Return);
    type(QStringLiteral("다섯"));
    QTest::mouseClick(s.bbtAdd, Qt::LeftButton);
    type(QStringLiteral("6"));
    tap(Qt::Key_Return);
    type(QStringLiteral("여섯"));
    prompts.answerYes();
    pressF2();
    EXPECT_EQ(sentSeqs(), (QStringList{"5:2", "6:2"}));
    g_calls.clear();

    typeInto(s, rowOfSeq(s.rgrGrid, "5"), 1, QStringLiteral("다섯 고침"));
    tap(Qt::Key_Up);
    s.rgrGrid->setCurrentRow(rowOfSeq(s.rgrGrid, "6"));
    prompts.answerYes();
    QTest::mouseClick(s.bbtDelete, Qt::LeftButton);
    prompts.answerYes();
    pressF2();
    EXPECT_EQ(sentSeqs(), (QStringList{"5:1", "6:3"}));
    // Only the name was typed for row 5, so its other fields are empty.
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나|A|1000", "2|둘|B|2000", "3|셋|C|3000", "5|다섯 고침||"}));
}

TEST_P(FZI020, SortingBetweenEditsKeepsEntriesWithTheirRows) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    typeInto(s, 0, 1, QStringLiteral("하나*"));   // seq 1
    tap(Qt::Key_Down);
    // Title click on the amount: descending after the first click? ascending first.
    s.GridColumnTitleClick(s.rgrGrid, 3);
    EXPECT_EQ(s.rgrGrid->sortMark(3), platform::SortMark::Ascending);
    s.GridColumnTitleClick(s.rgrGrid, 3);
    EXPECT_EQ(s.rgrGrid->sortMark(3), platform::SortMark::Descending);
    EXPECT_EQ(s.rgrGrid->cell(0, 0), QStringLiteral("3"));
    // Row of seq 1 is now last; change it again, and seq 3, now first.
    typeInto(s, rowOfSeq(s.rgrGrid, "1"), 1, QStringLiteral("하나**"));
    tap(Qt::Key_Up);
    typeInto(s, rowOfSeq(s.rgrGrid, "3"), 1, QStringLiteral("셋*"));
    tap(Qt::Key_Down);
    // Clicking the name column's title clears the mark on column 3.
    s.GridColumnTitleClick(s.rgrGrid, 1);
    EXPECT_EQ(s.rgrGrid->sortMark(3), platform::SortMark::None) << "the marks of other columns go";
    // Two entries only: seq 1's edits before and after the sort merge into one, which is sent with
    // the latest text.
    ASSERT_EQ(s.changeLog().size(), 2);
    prompts.answerYes();
    QTest::mouseClick(s.bbtSave, Qt::LeftButton);
    EXPECT_EQ(sentSeqs(), (QStringList{"1:1", "3:1"}));
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나**|A|1000", "2|둘|B|2000", "3|셋*|C|3000"}));
}

// eventNoDecl puts the event number first, so the name is column 2 here. The loaded row's own
// AEVENT_NO fills the parameter, overriding the later change of eventNo to WRONG.
TEST_P(FZI020, AQueryFieldFillsTheParameterWhateverItsCase) {
    seed3();
    SampleScreen<app::TfrmFZI020> s(eventNoDecl());
    s.eventNo = QStringLiteral("E1");
    ASSERT_TRUE(showScreen(&s));
    search(s);
    ASSERT_EQ(s.rgrGrid->rowCount(), 3);
    EXPECT_EQ(s.changeLog().titles().first().compare(QStringLiteral("AEVENT_NO"), Qt::CaseInsensitive), 0);
    typeInto(s, 1, 2, QStringLiteral("둘!"));
    s.eventNo = QStringLiteral("WRONG");   // what the screen sets is overwritten by the row's own value
    prompts.answerYes();
    pressF2();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0]["AEVENT_NO"], QStringLiteral("E1"));
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나|A|1000", "2|둘!|B|2000", "3|셋|C|3000"}));
}

TEST_P(FZI020, AFailingRowCommitsNothingAndKeepsEverythingTyped) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    typeInto(s, 0, 1, QStringLiteral("하나!"));
    tap(Qt::Key_Down);
    typeInto(s, 1, 1, QStringLiteral("FAIL"));
    tap(Qt::Key_Down);
    typeInto(s, 2, 3, QStringLiteral("3333"));
    tap(Qt::Key_Up);
    const int logged = s.changeLog().size();
    ASSERT_EQ(logged, 3);

    prompts.answerYes();
    pressF2();
    // The "FAIL" name makes the procedure reject seq 2, so seq 3 is never sent and the whole save
    // is rolled back.
    EXPECT_EQ(sentSeqs(), (QStringList{"1:1", "2:1"})) << "the rows after the failing one are not sent";
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나|A|1000", "2|둘|B|2000", "3|셋|C|3000"})) << "rolled back";
    EXPECT_EQ(s.changeLog().size(), logged) << "the log stays whole";
    EXPECT_EQ(s.rgrGrid->currentRow(), 1) << "the failing row is selected";
    EXPECT_TRUE(s.DataChanged);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(s.rgrGrid->rowState(r), RowState::Changed);
    const QStringList texts = prompts.texts();
    ASSERT_GE(texts.size(), 2);
    // Entry 0 is the save question and entry 1 the failure report, which carries the procedure's
    // error text.
    EXPECT_EQ(texts.at(1), QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r이름이 잘못되었습니다"));
    EXPECT_EQ(texts.size(), 2) << "the failure is reported once";
    EXPECT_NE(s.statusMessage(), QStringLiteral("자료를 저장했습니다."));

    // Fixed and saved again: every row once.
    g_calls.clear();
    prompts.clear();
    typeInto(s, 1, 1, QStringLiteral("둘!"));
    prompts.answerYes();
    pressF2();
    // All three rows are sent once, including seq 1, which was sent before the rollback.
    EXPECT_EQ(sentSeqs(), (QStringList{"1:1", "2:1", "3:1"}));
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나!|A|1000", "2|둘!|B|2000", "3|셋|C|3333"}));
    EXPECT_TRUE(s.changeLog().isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
}

// "COMMITFAIL" lets every row through the procedure but makes the commit fail. The log and the
// Changed states stay, and no transaction is left open.
TEST_P(FZI020, AFailingCommitKeepsTheLogToo) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    typeInto(s, 0, 1, QStringLiteral("하나!"));
    tap(Qt::Key_Down);
    typeInto(s, 1, 1, QStringLiteral("COMMITFAIL"));
    tap(Qt::Key_Up);
    prompts.answerYes();
    pressF2();
    EXPECT_EQ(sentSeqs(), (QStringList{"1:1", "2:1"})) << "every row went through; the commit refused";
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나|A|1000", "2|둘|B|2000", "3|셋|C|3000"}));
    EXPECT_EQ(s.changeLog().size(), 2);
    EXPECT_TRUE(s.DataChanged);
    EXPECT_EQ(s.rgrGrid->rowState(0), RowState::Changed);
    ASSERT_GE(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts().at(1).startsWith(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r")));
    EXPECT_FALSE(db().inTransaction());

    // Put right, the next save sends both rows once and commits.
    g_calls.clear();
    typeInto(s, 1, 1, QStringLiteral("둘!"));
    prompts.answerYes();
    pressF2();
    EXPECT_EQ(sentSeqs(), (QStringList{"1:1", "2:1"}));
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나!|A|1000", "2|둘!|B|2000", "3|셋|C|3000"}));
}

// No answers the save question: nothing is sent and the log entry stays, so the next F2 asks again
// and then sends the row.
TEST_P(FZI020, DeclinedSaveChangesNothingAndAsksAgainNextTime) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    typeInto(s, 0, 1, QStringLiteral("x"));
    prompts.answerNo();
    pressF2();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(s.changeLog().size(), 1);
    EXPECT_TRUE(s.DataChanged);
    prompts.answerYes();
    pressF2();
    EXPECT_EQ(prompts.texts(), (QStringList{kSaveQuestion, kSaveQuestion}));
    EXPECT_EQ(g_calls.size(), 1u);
}

// Without changes F2 reports that fact instead of asking the save question, and calls nothing.
TEST_P(FZI020, SaveWithoutChangesSaysSo) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    pressF2();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("변경된 자료가 없습니다.")});
    EXPECT_TRUE(g_calls.empty());
}

// The new row is typed and cleared again, so it is posted empty on Up. It is removed without a log
// entry, and RowCounter stays 3.
TEST_P(FZI020, AnEmptyNewRowDisappearsUnlogged) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    QTest::mouseClick(s.bbtAdd, Qt::LeftButton);
    ASSERT_EQ(s.rgrGrid->rowCount(), 4);
    type(QStringLiteral("x"));
    tap(Qt::Key_Backspace);   // typed and taken back: posted with every cell empty
    tap(Qt::Key_Up);
    EXPECT_EQ(s.rgrGrid->rowCount(), 3);
    EXPECT_TRUE(s.changeLog().isEmpty());
    EXPECT_EQ(s.RowCounter, 3);
}

// Trace: the editor opens on row 1, column 1. Two Ctrl+Right widen the block to columns 1 to 3,
// and three Ctrl+Down set the target row to 4. Releasing Ctrl copies row 1 into rows 2 to 4,
// skipping read-only column 2.
TEST_P(FZI020, CtrlFillDownCopiesTheBlockIntoTheFollowingRows) {
    insertRow(db(), "E1", 1, "a", "G1", 10);
    insertRow(db(), "E1", 2, "복사할 내용", "G2", 777);
    for (int i = 3; i <= 6; ++i)
        insertRow(db(), "E1", i, QStringLiteral("r%1").arg(i), QStringLiteral("G%1").arg(i), i);
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    // Typing empty text only opens the editor, so the cell keeps its value to be copied.
    typeInto(s, 1, 1, QString());   // row 2, the name column
    press(Qt::Key_Control, Qt::ControlModifier);
    for (int i = 0; i < 2; ++i) {
        press(Qt::Key_Right, Qt::ControlModifier);
        release(Qt::Key_Right, Qt::ControlModifier);
    }
    EXPECT_EQ(s.fillAnchorRow(), 1);
    EXPECT_EQ(s.fillFirstColumn(), 1);
    EXPECT_EQ(s.fillLastColumn(), 3);
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Down, Qt::ControlModifier);
        release(Qt::Key_Down, Qt::ControlModifier);
    }
    EXPECT_EQ(s.fillTargetRow(), 4);
    // While Ctrl is held the block is drawn highlighted.
    platform::CellStyle inBlock, outside;
    s.GridDrawCell(s.rgrGrid, 3, 2, inBlock);
    s.GridDrawCell(s.rgrGrid, 5, 2, outside);
    EXPECT_EQ(inBlock.background, s.palette().color(QPalette::Highlight));
    EXPECT_FALSE(outside.background.isValid());
    release(Qt::Key_Control);
    EXPECT_EQ(s.fillAnchorRow(), -1);
    EXPECT_EQ(s.fillFirstColumn(), -1);

    // Row r holds seq r+1, so the skipped column still shows G(r+1).
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(s.rgrGrid->cell(r, 1), QStringLiteral("복사할 내용")) << r;
        EXPECT_EQ(s.rgrGrid->cell(r, 3), QStringLiteral("777")) << r;
        EXPECT_EQ(s.rgrGrid->cell(r, 2), QStringLiteral("G%1").arg(r + 1)) << "read-only column skipped";
    }
    EXPECT_EQ(s.rgrGrid->cell(5, 1), QStringLiteral("r6"));
    EXPECT_TRUE(s.DataChanged);
    ASSERT_EQ(s.changeLog().size(), 3);
    prompts.answerYes();
    pressF2();
    EXPECT_EQ(sentSeqs(), (QStringList{"3:1", "4:1", "5:1"}));
    // mid(1, 4) holds the rows of seq 2 to 5. Seq 6 (row 5) was outside the block.
    EXPECT_EQ(tableRows(db()).mid(1, 4),
              (QStringList{"2|복사할 내용|G2|777", "3|복사할 내용|G3|777", "4|복사할 내용|G4|777",
                           "5|복사할 내용|G5|777"}));
}

// The added edit shows whether Cancel empties fields outside the grid as well as the grid.
TEST_P(FZI020, CancelAsksOnlyWithChangesAndEmptiesTheWorkingArea) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    auto *field = new platform::TwEdit(s.panMain);
    field->setObjectName(QStringLiteral("edtNote"));
    s.panMain->layout()->addWidget(field);
    ASSERT_TRUE(showScreen(&s));
    search(s);
    field->setText(QStringLiteral("메모"));
    // Without changes: no question.
    QTest::mouseClick(s.bbtCancel, Qt::LeftButton);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(s.isSearchMode());
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
    EXPECT_EQ(field->text(), QString()) << "the working area is emptied";
    EXPECT_EQ(s.RowCounter, 0);

    search(s);
    // RowCounter was reset to 0 by Cancel, so the reloaded first row gets RowID 1.
    EXPECT_EQ(s.rgrGrid->cell(0, 4), QStringLiteral("1")) << "RowIDs count from 1 again after Cancel";
    typeInto(s, 0, 1, QStringLiteral("바꿈"));
    prompts.answerNo();
    // With an edit pending, F8 asks first. No keeps the grid, its typed text and edit mode.
    tap(Qt::Key_F8);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?"));
    EXPECT_FALSE(s.isSearchMode());
    EXPECT_EQ(s.rgrGrid->rowCount(), 3);
    EXPECT_EQ(s.rgrGrid->cell(0, 1), QStringLiteral("바꿈"));
    prompts.answerYes();
    tap(Qt::Key_F8);
    EXPECT_TRUE(s.isSearchMode());
    EXPECT_TRUE(s.changeLog().isEmpty());
    EXPECT_FALSE(s.DataChanged);
    prompts.clear();
    tap(Qt::Key_F8);
    EXPECT_TRUE(prompts.empty()) << "F8 in search mode asks nothing";
    EXPECT_TRUE(g_calls.empty());
}

// 2,000,000,000 + 500,000,000 shows as "2,500,000,000". Typing "abc1" keeps only the digit, so the
// total becomes 2,000,000,000 + 1 = "2,000,000,001".
TEST_P(FZI020, FooterTotalsShowThousandsSeparators) {
    insertRow(db(), "E1", 1, "a", "", 2000000000);
    insertRow(db(), "E1", 2, "b", "", 500000000);
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    EXPECT_EQ(s.rgrGrid->footerText(3), QStringLiteral("2,500,000,000"));
    typeInto(s, 1, 3, QStringLiteral("abc1"));
    tap(Qt::Key_Up);
    EXPECT_EQ(s.rgrGrid->footerText(3), QStringLiteral("2,000,000,001")) << "the number editor takes digits only";
}

// With the query text cleared, the search reports the empty query, sets the no-rows status and
// still enters edit mode.
TEST_P(FZI020, EmptyQueryTextIsReported) {
    app::GridEditDecl decl = sampleDecl();
    decl.sql.clear();
    SampleScreen<app::TfrmFZI020> s(decl);
    ASSERT_TRUE(showScreen(&s));
    search(s);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("qryQuery의 쿼리문이 없습니다.")});
    EXPECT_EQ(s.statusMessage(), QStringLiteral("조회할 내용이 없습니다."));
    EXPECT_FALSE(s.isSearchMode());
}

// F2 follows the Save button, so a hidden button means no question and no call.
TEST_P(FZI020, HiddenSaveButtonMakesF2DoNothing) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    typeInto(s, 0, 1, QStringLiteral("x"));
    s.bbtSave->hide();
    pressF2();
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(g_calls.empty());
}

PILO_DB_TEST_SUITE(FZI020);

// ---- the two variants ------------------------------------------------------

namespace fzi020_test {

class Variants : public GridEditTest {
protected:
    // Two rows totalling 2,500,000,000, enough to show whether a footer uses separators.
    void seed() {
        insertRow(db(), "E1", 1, "하나", "A", 2000000000);
        insertRow(db(), "E1", 2, "둘", "B", 500000000);
    }
};

template <class S>
platform::TwEdit *addField(S &s) {
    auto *field = new platform::TwEdit(s.panMain);
    s.panMain->layout()->addWidget(field);
    return field;
}

} // namespace fzi020_test

// Unlike FZI020, Cancel here asks nothing, discards the grid and the log, and leaves other fields
// as typed.
TEST_P(Variants, ZZI080CancelDiscardsWithoutAskingAndKeepsTheFields) {
    seed();
    SampleScreen<app::TfrmZZI080> s;
    platform::TwEdit *field = addField(s);
    ASSERT_TRUE(showScreen(&s));
    search(s);
    field->setText(QStringLiteral("그대로"));
    typeInto(s, 0, 1, QStringLiteral("바꿈"));
    tap(Qt::Key_F8);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(s.isSearchMode());
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
    EXPECT_TRUE(s.changeLog().isEmpty());
    EXPECT_EQ(field->text(), QStringLiteral("그대로"));
    EXPECT_TRUE(g_calls.empty());
}

// ZZI090 asks its own question. No keeps edit mode, and Yes returns to search mode with the field
// untouched.
TEST_P(Variants, ZZI090CancelAsksItsOwnQuestion) {
    seed();
    SampleScreen<app::TfrmZZI090> s;
    platform::TwEdit *field = addField(s);
    ASSERT_TRUE(showScreen(&s));
    search(s);
    field->setText(QStringLiteral("그대로"));
    typeInto(s, 0, 1, QStringLiteral("바꿈"));
    prompts.answerNo();
    tap(Qt::Key_F8);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("변경된 자료가 있습니다. 정말 취소하시겠습니까?"));
    EXPECT_FALSE(s.isSearchMode());
    prompts.answerYes();
    tap(Qt::Key_F8);
    EXPECT_TRUE(s.isSearchMode());
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
    EXPECT_EQ(field->text(), QStringLiteral("그대로"));
}

// F2 with no changes records the first prompt without needing an answer. The queued No then
// declines the delete, so both rows stay.
TEST_P(Variants, SaveWithoutChangesAndDeleteQuestionTexts) {
    seed();
    {
        SampleScreen<app::TfrmZZI080> a;
        ASSERT_TRUE(showScreen(&a));
        search(a);
        pressF2();
        prompts.answerNo();
        QTest::mouseClick(a.bbtDelete, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("변경된 데이타가 존재하지 않습니다."),
                                                QStringLiteral("현재 자료를 삭제하시겠습니까?")}));
        EXPECT_EQ(a.rgrGrid->rowCount(), 2);
    }
    prompts.clear();
    SampleScreen<app::TfrmZZI090> b;
    ASSERT_TRUE(showScreen(&b));
    search(b);
    pressF2();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("변경된 데이타가 존재하지 않습니다.")});
    EXPECT_EQ(b.height(), 520);
}

TEST_P(Variants, ZZI080LeavesTheLastThreeFootersAsTheGridComputesThem) {
    seed();
    // Four visible columns: only the first is rewritten.
    app::GridEditDecl decl = sampleDecl();
    decl.columns[0].footer.kind = platform::FooterKind::Sum;
    {
        SampleScreen<app::TfrmZZI080> s(decl);
        ASSERT_TRUE(showScreen(&s));
        search(s);
        // The footer on the seq column sums 1+2 to "3", and the amount footer keeps the grid's own
        // text without separators.
        EXPECT_EQ(s.rgrGrid->footerText(0), QStringLiteral("3"));
        EXPECT_EQ(s.rgrGrid->footerText(3), QStringLiteral("2500000000"));
    }
    // Three visible columns: nothing is rewritten.
    decl.columns[0].footer.kind = platform::FooterKind::None;
    decl.columns[2].visible = false;
    {
        SampleScreen<app::TfrmZZI080> t(decl);
        ASSERT_TRUE(showScreen(&t));
        search(t);
        EXPECT_EQ(t.rgrGrid->footerText(3), QStringLiteral("2500000000"));
    }
    // ZZI090 formats the same amount total with separators.
    SampleScreen<app::TfrmZZI090> u(sampleDecl());
    ASSERT_TRUE(showScreen(&u));
    search(u);
    EXPECT_EQ(u.rgrGrid->footerText(3), QStringLiteral("2,500,000,000"));
}

TEST_P(Variants, ZZI080SavesLikeTheTemplateAndMarksADeclinedSave) {
    seed();
    SampleScreen<app::TfrmZZI080> s;
    ASSERT_TRUE(showScreen(&s));
    search(s);
    typeInto(s, 1, 1, QStringLiteral("둘!"));
    prompts.answerNo();
    pressF2();
    // Declining the save records "N" in the shared SaveDeclinedFlag.
    EXPECT_EQ(app::Running().SaveDeclinedFlag, QStringLiteral("N"));
    prompts.answerYes();
    pressF2();
    EXPECT_EQ(sentSeqs(), QStringList{"2:1"});
    EXPECT_EQ(tableRows(db()), (QStringList{"1|하나|A|2000000000", "2|둘!|B|500000000"}));
}

PILO_DB_TEST_SUITE(Variants);

// F12 on an edited grid asks in the real message box (the Qt service, not the
// recorder): the close question, and "아니요" keeps the screen and its edit.
// Run under Xvfb with PILO_SCREENSHOT_DIR set, the question is kept as
// grid-edit-close-question.png.
TEST_P(FZI020, F12OnUnsavedEditsAsksInTheMessageBoxAndNoKeepsTheScreen) {
    seed3();
    SampleScreen<app::TfrmFZI020> s;
    // A fixed size, so the dialog and any screenshot are laid out the same on every run.
    s.resize(1024, 746);
    ASSERT_TRUE(showScreen(&s));
    search(s);
    typeInto(s, 0, 1, QStringLiteral("고친 이름"));
    tap(Qt::Key_Down);
    ASSERT_TRUE(s.hasUnsavedChanges());

    // Removing the recorder scope and installing nullptr lets the Qt message box ask. The box runs
    // its own modal loop inside keyClick, so the timer below answers it.
    scope.reset();
    platform::Prompts &before = platform::Prompts::instance();
    platform::Prompts::install(nullptr);   // the Qt message-box service from here on
    QString asked;
    bool answered = false;
    QTimer watcher;
    // Polls every 100 ms for the active modal QMessageBox. answered makes sure only the first
    // visible box is read and dismissed.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || answered || !box->isVisible())
            return;
        answered = true;
        asked = box->text();
        // Only with PILO_SCREENSHOT_DIR set on the xcb platform. The short wait gives the box time
        // to paint before the screen is grabbed.
        if (!qEnvironmentVariableIsEmpty("PILO_SCREENSHOT_DIR") && QGuiApplication::platformName() == QLatin1String("xcb")) {
            QTest::qWait(200);
            QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("PILO_SCREENSHOT_DIR") +
                                                                QStringLiteral("/grid-edit-close-question.png"));
        }
        box->escapeButton()->click();   // 아니요
    });
    watcher.start(100);
    QTest::keyClick(&s, Qt::Key_F12);
    watcher.stop();
    // The earlier service and the recorder scope are restored before the checks, so later prompts
    // and the fixture's teardown use the recorder again.
    platform::Prompts::install(&before);
    scope = std::make_unique<test_support::PromptRecorder::Scope>(prompts);

    EXPECT_TRUE(answered) << "no message box was shown";
    EXPECT_TRUE(asked.contains(QStringLiteral("화면에 저장하지 않은 내용이 있습니다"))) << asked.toStdString();
    EXPECT_TRUE(s.isVisible()) << "No keeps the screen open";
    EXPECT_EQ(s.rgrGrid->cell(0, 1), QStringLiteral("고친 이름"));
    EXPECT_TRUE(s.hasUnsavedChanges());
    EXPECT_TRUE(g_calls.empty()) << "nothing was saved";
}
