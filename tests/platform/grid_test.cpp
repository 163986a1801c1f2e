/*
 * Drives the Grid widget in a real window with key taps, typed text and mouse clicks, then checks
 * its cells, model roles, signals and painted pixels. EditGrid puts editOptions and sampleColumns
 * on a GridWindow and collects its afterPost, valueChanged, beforeDelete and beforeInsert signals
 * in a Recorded, so tests can compare what was posted and changed. Its load adds numbered rows
 * between beginLoad and endLoad. TwoLineGrid and FrozenGrid set up grouped two-line columns and a
 * frozen left block. Tests must build their recorder, fixture and listeners before acting, because
 * each check reads what those listeners recorded.
 */
#include "platform/grid/cell_editor.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/grid.h"
#include "tests/platform/grid_test_support.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QClipboard>

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableView>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace grid_test;

namespace grid_test_cases {

// Turns on every editing behaviour the keyboard tests rely on: the current cell shows its editor,
// Enter moves like Tab past read-only cells, and rows may be inserted and deleted after a
// confirmation.
GridOptions editOptions() {
    GridOptions o;
    o.editing = true;
    o.alwaysShowEditor = true;
    o.enterMovesLikeTab = true;
    o.skipReadOnly = true;
    o.inserting = true;
    o.deleting = true;
    o.confirmDelete = true;
    return o;
}

// Columns: 0 code (text), 1 name (read-only), 2 hidden, 3 amount (money), 4 date.
QList<GridColumn> sampleColumns() {
    // Column 1 is read-only and column 2 hidden, so Enter and Tab have cells to skip; column 3
    // adds into a Sum footer.
    return {cols::Text("CODE", "코드", 60), cols::Text("NAME", "이름", 100).withReadOnly(),
            cols::Text("SECRET", "숨김", 50).withHidden(), cols::Money("AMT", "금액", 100, FooterKind::Sum),
            cols::Date("DAY", "일자", 90)};
}

// What EditGrid's listeners saw, in order: the rows posted, the (row, column) pairs changed, the
// rows about to be deleted, and how many inserts were asked for.
struct Recorded {
    QList<int> posted;
    QList<std::pair<int, int>> changed;
    QList<int> deleting;
    int inserts = 0;
};

// Options are set before the columns. Each listener uses the grid as its context, so it is
// disconnected along with the grid. The beforeDelete and beforeInsert listeners leave the allow
// flag untouched, so a test can add its own refusing listener and that one decides.
struct EditGrid : GridWindow {
    Recorded rec;
    EditGrid() {
        grid->setOptions(editOptions());
        grid->setColumns(sampleColumns());
        QObject::connect(grid, &Grid::afterPost, grid, [this](int r) { rec.posted.append(r); });
        QObject::connect(grid, &Grid::valueChanged, grid, [this](int r, int c) { rec.changed.append({r, c}); });
        QObject::connect(grid, &Grid::beforeDelete, grid, [this](int r, bool &) { rec.deleting.append(r); });
        QObject::connect(grid, &Grid::beforeInsert, grid, [this](bool &) { ++rec.inserts; });
    }
    // Row i gets code C<i>, name 이름<i>, the hidden s, amount (i + 1) * 1000, and a date ending in
    // i % 9 + 1; row 0 is C0, 1000, 20261201. All rows go in between beginLoad and endLoad.
    void load(int n) {
        grid->beginLoad();
        for (int i = 0; i < n; ++i)
            grid->addRow({QStringLiteral("C%1").arg(i), QStringLiteral("이름%1").arg(i), QStringLiteral("s"),
                          QString::number((i + 1) * 1000), QStringLiteral("2026120%1").arg(i % 9 + 1)});
        grid->endLoad();
    }
    // Null when no editor is open, as on a read-only or check cell, and also when the open widget
    // is not a CellEditor.
    CellEditor *editor() const { return dynamic_cast<CellEditor *>(grid->openEditor()); }
};

} // namespace grid_test_cases
using namespace grid_test_cases;

// Typing alone posts nothing. Leaving the row with Down writes the cell, reports one change at (0,
// 0), posts row 0 and marks it Changed, while the untouched row 1 stays None.
TEST(Grid, EditedRowIsPostedWhenLeftAndMarkedChanged) {
    EditGrid g;
    g.load(3);
    g.focus();
    ASSERT_EQ(g.grid->currentRow(), 0);
    ASSERT_EQ(g.grid->currentColumn(), 0);
    ASSERT_NE(g.editor(), nullptr) << "the current cell shows its editor";
    // The editor holds keyboard focus as soon as the grid has it, so the typed keys go into the
    // cell.
    EXPECT_EQ(QApplication::focusWidget(), g.editor());

    type(QStringLiteral("X9"));
    EXPECT_TRUE(g.rec.posted.isEmpty());
    tap(Qt::Key_Down);
    EXPECT_EQ(g.grid->cell(0, 0), QStringLiteral("X9"));
    EXPECT_EQ(g.rec.changed, (QList<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(g.rec.posted, QList<int>{0});
    EXPECT_EQ(g.grid->rowState(0), RowState::Changed);
    EXPECT_EQ(g.grid->rowState(1), RowState::None);
    EXPECT_EQ(g.grid->currentRow(), 1);

    // Leaving an unchanged row posts nothing.
    tap(Qt::Key_Down);
    EXPECT_EQ(g.rec.posted, QList<int>{0});
    // A row that is not None keeps its state when posted again.
    g.grid->setRowState(2, RowState::Inserted);
    type(QStringLiteral("Z"));
    g.grid->post();
    EXPECT_EQ(g.grid->rowState(2), RowState::Inserted);
    EXPECT_EQ(g.rec.posted, (QList<int>{0, 2}));
}

// From column 0, Enter skips 1 and 2 to land on 3, then 4, then wraps to column 0 of the next row.
// Tab makes the same stops, and Backtab from the first column wraps to column 4 of the row above.
TEST(Grid, EnterMovesLikeTabSkippingReadOnlyAndHiddenCells) {
    EditGrid g;
    g.load(2);
    g.focus();
    tap(Qt::Key_Return);
    EXPECT_EQ(g.grid->currentColumn(), 3) << "name is read-only and the third column hidden";
    tap(Qt::Key_Return);
    EXPECT_EQ(g.grid->currentColumn(), 4);
    tap(Qt::Key_Return);
    EXPECT_EQ(g.grid->currentRow(), 1);
    EXPECT_EQ(g.grid->currentColumn(), 0);
    tap(Qt::Key_Tab);
    EXPECT_EQ(g.grid->currentColumn(), 3);
    tap(Qt::Key_Backtab);
    EXPECT_EQ(g.grid->currentColumn(), 0);
    tap(Qt::Key_Backtab);
    EXPECT_EQ(g.grid->currentRow(), 0);
    EXPECT_EQ(g.grid->currentColumn(), 4);
    // Arrow keys visit the read-only cell, but never a hidden one.
    g.grid->setCurrentCell(0, 0);
    tap(Qt::Key_Right);
    EXPECT_EQ(g.grid->currentColumn(), 1);
    EXPECT_EQ(g.grid->openEditor(), nullptr) << "a read-only cell has no editor";
    tap(Qt::Key_Right);
    // Right from the read-only column goes straight to 3, past the hidden column.
    EXPECT_EQ(g.grid->currentColumn(), 3);

    // Enter in the last cell of the last row adds a row; leaving it untouched removes it again.
    g.grid->setCurrentCell(1, 4);
    // Enter after the last cell of the last row asks beforeInsert once and appends a fresh row,
    // which becomes current.
    tap(Qt::Key_Return);
    EXPECT_EQ(g.grid->rowCount(), 3);
    EXPECT_EQ(g.grid->currentRow(), 2);
    EXPECT_TRUE(g.grid->rowFresh(2));
    EXPECT_EQ(g.rec.inserts, 1);
    // Enter inside the fresh, untouched row moves across it without appending another. Up then
    // leaves it, and the row is dropped without being posted.
    tap(Qt::Key_Return);
    tap(Qt::Key_Return);
    EXPECT_EQ(g.grid->rowCount(), 3) << "an untouched new row adds no second one";
    tap(Qt::Key_Up);
    EXPECT_EQ(g.grid->rowCount(), 2);
    EXPECT_TRUE(g.rec.posted.isEmpty());
}

// A row appended for editing stays None until it is posted. From column 0, Enter jumps to the
// amount column 3, so 25000 lands there; leaving with Up posts the row as Inserted, and it is no
// longer fresh.
TEST(Grid, NewRowIsPostedAsInserted) {
    EditGrid g;
    g.load(1);
    g.focus();
    ASSERT_TRUE(g.grid->appendRowForEdit());
    EXPECT_EQ(g.grid->currentRow(), 1);
    EXPECT_EQ(g.grid->rowState(1), RowState::None);
    type(QStringLiteral("N1"));
    tap(Qt::Key_Return);
    type(QStringLiteral("25000"));
    tap(Qt::Key_Up);
    EXPECT_EQ(g.rec.posted, QList<int>{1});
    EXPECT_EQ(g.grid->rowState(1), RowState::Inserted);
    EXPECT_EQ(g.grid->cell(1, 0), QStringLiteral("N1"));
    EXPECT_EQ(g.grid->cell(1, 3), QStringLiteral("25000"));
    EXPECT_FALSE(g.grid->rowFresh(1));
    // Down on the last row adds a row only without modifiers.
    g.grid->setCurrentRow(1);
    // Ctrl+Down on the last row only moves and appends nothing.
    tap(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(g.grid->rowCount(), 2);
    tap(Qt::Key_Down);
    EXPECT_EQ(g.grid->rowCount(), 3);
}

// EditGrid's own beforeInsert listener runs too but leaves allow alone, so this refusal decides:
// appendRowForEdit returns false and the row count stays 1.
TEST(Grid, BeforeInsertMayRefuse) {
    EditGrid g;
    g.load(1);
    QObject::connect(g.grid, &Grid::beforeInsert, g.grid, [](bool &allow) { allow = false; });
    EXPECT_FALSE(g.grid->appendRowForEdit());
    EXPECT_EQ(g.grid->rowCount(), 1);
}

// Changes in two cells of the row, (0, 0) and, after Tab, (0, 3), are both undone by one Escape,
// and leaving the row afterwards posts nothing.
TEST(Grid, EscapeUndoesThePendingChangesOfTheRow) {
    EditGrid g;
    g.load(2);
    g.focus();
    type(QStringLiteral("AA"));
    tap(Qt::Key_Tab);
    type(QStringLiteral("7"));
    tap(Qt::Key_Escape);
    EXPECT_EQ(g.grid->cell(0, 0), QStringLiteral("C0"));
    EXPECT_EQ(g.grid->cell(0, 3), QStringLiteral("1000"));
    tap(Qt::Key_Down);
    EXPECT_TRUE(g.rec.posted.isEmpty());
    EXPECT_EQ(g.grid->rowState(0), RowState::None);

    // Escape on a row appended for editing removes the whole row, so the grid is back to two rows.
    g.grid->appendRowForEdit();
    type(QStringLiteral("Q"));
    tap(Qt::Key_Escape);
    EXPECT_EQ(g.grid->rowCount(), 2);
}

// The amount cell opens an Integer editor that shows its raw 1000 grouped. Digits are regrouped as
// they are typed; letters, a decimal point and a minus after the first digit are dropped.
TEST(Grid, NumberEditorGroupsDigitsAndKeepsTo64Bits) {
    EditGrid g;
    g.load(1);
    g.focus();
    g.grid->setCurrentCell(0, 3);
    CellEditor *ed = g.editor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->kind(), CellEditor::Kind::Integer);
    EXPECT_EQ(ed->text(), QStringLiteral("1,000")) << "shown grouped when the editor opens";
    type(QStringLiteral("1234567"));
    EXPECT_EQ(ed->text(), QStringLiteral("1,234,567"));
    type(QStringLiteral("a.-x"));
    EXPECT_EQ(ed->text(), QStringLiteral("1,234,567")) << "letters, a point and an inner minus are refused";
    // The minimum qint64 is accepted in full. One more digit would make -92233720368547758081,
    // which is out of range, so the 1 is refused and rawValue keeps the ungrouped minimum.
    ed->selectAll();
    type(QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(ed->rawValue(), QStringLiteral("-9223372036854775808"));
    type(QStringLiteral("1"));
    EXPECT_EQ(ed->rawValue(), QStringLiteral("-9223372036854775808")) << "past the 64-bit range";
    // The cell stores the ungrouped digits, while the model's display role groups them.
    tap(Qt::Key_Return);
    EXPECT_EQ(g.grid->cell(0, 3), QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(g.grid->model()->index(0, 3).data().toString(), QStringLiteral("-9,223,372,036,854,775,808"));
}

// After the date is cleared and the cursor moved to 0, eight digits fill the mask places and the
// editor shows the dashes. The post stores only the digits and marks the row Changed, and the
// display role puts the dashes back.
TEST(Grid, MaskEditorStoresTheDigitsWithoutLiterals) {
    EditGrid g;
    g.load(1);
    g.focus();
    g.grid->setCurrentCell(0, 4);
    CellEditor *ed = g.editor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->kind(), CellEditor::Kind::Mask);
    ed->selectAll();
    tap(Qt::Key_Backspace);
    ed->setCursorPosition(0);
    type(QStringLiteral("20261215"));
    EXPECT_EQ(ed->displayText(), QStringLiteral("2026-12-15"));
    g.grid->post();
    EXPECT_EQ(g.grid->cell(0, 4), QStringLiteral("20261215"));
    EXPECT_EQ(g.grid->model()->index(0, 4).data().toString(), QStringLiteral("2026-12-15"));
    EXPECT_EQ(g.grid->rowState(0), RowState::Changed);
}

// A copy of column 0 with dataWidth 3 is put back before the load. Of five typed characters, the
// first three are stored.
TEST(Grid, TextEditorHonoursTheDataWidth) {
    EditGrid g;
    GridColumn c = g.grid->column(0);
    c.dataWidth = 3;
    g.grid->setColumn(0, c);
    g.load(1);
    g.focus();
    type(QStringLiteral("ABCDE"));
    g.grid->post();
    EXPECT_EQ(g.grid->cell(0, 0), QStringLiteral("ABC"));
}

// A cell refuses what its column cannot hold with a word naming the column:
// a decimal point in a whole number (and the fraction typed after it), a
// minus sign where none is taken, a line break or a paste past the width
// (refused whole, never cut).
TEST(Grid, ACellRefusesWhatItsColumnCannotHoldNamingTheColumn) {
    // The recorder and its scope come first, so every prompt the grid raises during the test is
    // captured for comparison.
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    EditGrid g;
    // amount and code are modified copies of columns 3 and 0; they are reused below with
    // cellRefusal.
    GridColumn amount = g.grid->column(3);
    amount.allowNegative = false;
    g.grid->setColumn(3, amount);
    GridColumn code = g.grid->column(0);
    code.dataWidth = 5;
    g.grid->setColumn(0, code);
    g.load(1);
    g.focus();
    g.grid->setCurrentCell(0, 3);
    ASSERT_NE(g.editor(), nullptr);
    g.editor()->selectAll();
    // Only one prompt is recorded for the whole of 1.5. The 5 after the point is refused too, so
    // the posted cell is 1.
    type(QStringLiteral("1.5"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("금액에는 소수점 없이 정수만 입력할 수 있습니다.")});
    prompts.clear();
    // A minus sign in a column that takes no negatives raises its own message.
    type(QStringLiteral("-"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("금액에는 0보다 작은 값은 입력할 수 없습니다.")});
    g.grid->post();
    EXPECT_EQ(g.grid->cell(0, 3), QStringLiteral("1"));

    g.grid->setCurrentCell(0, 0);
    ASSERT_NE(g.editor(), nullptr);
    g.editor()->selectAll();
    const QString before = g.editor()->text();
    // The 3-character clip holds a line break and gets the control-character refusal. The
    // 6-character clip gets the width refusal for 5. In both cases the editor text is unchanged,
    // since a paste is refused whole.
    for (const QString &clip : {QStringLiteral("A\nB"), QStringLiteral("ABCDEF")}) {
        prompts.clear();
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(g.editor(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g.editor()->text(), before) << clip.toStdString();
        EXPECT_EQ(prompts.texts(), QStringList{clip.size() == 3 ? controlCharacterRefusal(QStringLiteral("코드"))
                                                                 : tooManyCharactersRefusal(QStringLiteral("코드"), 5)});
    }
    // What a save would send is checked the same way.
    EXPECT_EQ(cellRefusal(amount, QStringLiteral("-7")), QStringLiteral("금액에는 0보다 작은 값은 입력할 수 없습니다: -7"));
    // The negative-value message ends with the refused value after a colon, and the fraction
    // message does not. Exactly five characters pass with an empty refusal, and a read-only column
    // is not checked at all.
    EXPECT_EQ(cellRefusal(amount, QStringLiteral("1.5")), QStringLiteral("금액에는 소수점 없이 정수만 입력할 수 있습니다."));
    EXPECT_EQ(cellRefusal(code, QStringLiteral("가\r나")), controlCharacterRefusal(QStringLiteral("코드")));
    EXPECT_EQ(cellRefusal(code, QStringLiteral("ABCDE")), QString());
    EXPECT_EQ(cellRefusal(g.grid->column(1), QStringLiteral("가\n나")), QString()) << "read-only: the screen's own";
}

// Row 1 is current. Answering No leaves three rows and raises no beforeDelete. Answering Yes
// raises beforeDelete for row 1 and removes it, so C2 moves up. Both attempts asked the same
// question.
TEST(Grid, CtrlDeleteAsksAndBeforeDeleteSeesTheRow) {
    EditGrid g;
    g.load(3);
    g.focus();
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    g.grid->setCurrentRow(1);
    prompts.answerNo();
    tap(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g.grid->rowCount(), 3);
    EXPECT_TRUE(g.rec.deleting.isEmpty());
    prompts.answerYes();
    tap(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(prompts.texts(), QStringList(2, QStringLiteral("선택한 자료를 삭제하시겠습니까?")));
    EXPECT_EQ(g.rec.deleting, QList<int>{1});
    EXPECT_EQ(g.grid->rowCount(), 2);
    EXPECT_EQ(g.grid->cell(1, 0), QStringLiteral("C2"));

    // A listener may refuse.
    QObject::connect(g.grid, &Grid::beforeDelete, g.grid, [](int, bool &allow) { allow = false; });
    // The refusing listener runs after EditGrid's recorder, so deleteCurrentRow returns false and
    // the rows stay.
    EXPECT_FALSE(g.grid->deleteCurrentRow(false));
    EXPECT_EQ(g.grid->rowCount(), 2);
}

// A row appended for editing, typed in but never posted, is removed at once: no question, no
// beforeDelete and no post.
TEST(Grid, DeletingANewRowNeverPostedAsksNothing) {
    EditGrid g;
    g.load(1);
    g.focus();
    g.grid->appendRowForEdit();
    type(QStringLiteral("N"));
    EXPECT_TRUE(g.grid->deleteCurrentRow(true));   // no recorder: a question would fail the test
    EXPECT_EQ(g.grid->rowCount(), 1);
    EXPECT_TRUE(g.rec.deleting.isEmpty());
    EXPECT_TRUE(g.rec.posted.isEmpty());
}

// rowExit decides through allowLeave. While it is false, both Down and setCurrentRow leave row 0
// current. rowChanged fires only once the move to row 1 is allowed.
TEST(Grid, RowExitMayKeepTheUserOnTheRow) {
    EditGrid g;
    g.load(3);
    g.focus();
    bool allowLeave = false;
    QList<int> entered;
    QObject::connect(g.grid, &Grid::rowExit, g.grid, [&](int, bool &allow) { allow = allowLeave; });
    QObject::connect(g.grid, &Grid::rowChanged, g.grid, [&](int r) { entered.append(r); });
    tap(Qt::Key_Down);
    EXPECT_EQ(g.grid->currentRow(), 0);
    EXPECT_FALSE(g.grid->setCurrentRow(2));
    allowLeave = true;
    tap(Qt::Key_Down);
    EXPECT_EQ(g.grid->currentRow(), 1);
    EXPECT_EQ(entered, QList<int>{1});
}

// Setting the key to 0 in keyDown swallows Down, so the row stays. keyUp still reports the
// original Down with no modifiers, and a Control release is reported as Key_Control.
TEST(Grid, KeyDownListenerMaySwallowAKey) {
    EditGrid g;
    g.load(3);
    g.focus();
    QList<std::pair<int, int>> ups;
    QObject::connect(g.grid, &Grid::keyDown, g.grid, [](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down)
            key = 0;
    });
    QObject::connect(g.grid, &Grid::keyUp, g.grid,
                     [&](int &key, Qt::KeyboardModifiers m) { ups.append({key, int(m)}); });
    tap(Qt::Key_Down);
    EXPECT_EQ(g.grid->currentRow(), 0);
    EXPECT_EQ(ups, (QList<std::pair<int, int>>{{Qt::Key_Down, 0}}));
    press(Qt::Key_Control, Qt::ControlModifier);
    release(Qt::Key_Control);
    EXPECT_EQ(ups.last().first, int(Qt::Key_Control));
}

// Sorting ascending by the Integer column puts the empty cell first and orders -5, 9, 10, 100 by
// value, where text order would put 10 and 100 before 9. The current row follows the 100 row
// through both sorts.
TEST(Grid, SortingComparesNumbersAsNumbersAndKeepsTheCurrentRow) {
    GridWindow w;
    w.grid->setColumns({cols::Text("T", "글자"), cols::Integer("N", "숫자")});
    w.grid->beginLoad();
    for (const char *n : {"10", "9", "", "100", "-5"})
        w.grid->addRow({QStringLiteral("r") + QString::fromLatin1(n), QString::fromLatin1(n)});
    w.grid->endLoad();
    w.grid->setCurrentRow(3);   // "100"
    w.grid->sortByColumn(1, true);
    QStringList order;
    for (int r = 0; r < w.grid->rowCount(); ++r)
        order << w.grid->cell(r, 1);
    EXPECT_EQ(order, (QStringList{"", "-5", "9", "10", "100"}));
    EXPECT_EQ(w.grid->cell(w.grid->currentRow(), 1), QStringLiteral("100"));
    // A descending sort by text compares character by character, so r9 comes before r100 because 9
    // is above 1.
    w.grid->sortByColumn(0, false);
    EXPECT_EQ(w.grid->cell(0, 0), QStringLiteral("r9"));
    EXPECT_EQ(w.grid->cell(w.grid->currentRow(), 1), QStringLiteral("100"));
}

// A load keeps one block for a text that recurs in a column; every cell
// still says what it was given, and changing one changes no other.
TEST(Grid, ALoadSharesTheStorageOfRecurringTextsAndEveryCellKeepsItsOwnText) {
    GridWindow w;
    w.grid->setColumns({cols::Text("GROUP", "단체"), cols::Text("EVENT", "행사"), cols::Integer("N", "숫자")});
    const QStringList groups = {QStringLiteral("필로골프회"), QStringLiteral("단체연회 송년회"), QStringLiteral("Seoul"),
                                QString(), QStringLiteral("필로")};
    const auto given = [&](int i) {
        // Each text its own copy, as a query gives them. The events are all
        // different (many more than a column keeps), the groups recur; the
        // numbers come with their values.
        const QString &group = groups[i % groups.size()];
        // QString(data, size) copies the characters, so any sharing seen afterwards comes from the
        // load and not from the given list.
        return QStringList{QString(group.constData(), group.size()), QStringLiteral("행사%1").arg(i * 7919 % 1000),
                           QString::number(i)};
    };
    constexpr int rows = 1000;
    w.grid->beginLoad();
    for (int i = 0; i < rows; ++i)
        w.grid->addRow(given(i), {GridModel::NoValue, GridModel::NoValue, i});
    w.grid->endLoad();
    const platform::GridModel &m = *w.grid->model();
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(m.row(i).cells, given(i)) << "row " << i;
    EXPECT_TRUE(m.row(10).cells[0].isSharedWith(m.row(0).cells[0]));
    EXPECT_FALSE(m.row(1).cells[1].isSharedWith(m.row(2).cells[1]));
    // Rows 0, 5 and 10 all hold group 0; writing row 5 leaves the shared text of rows 0 and 10 as
    // it was.
    w.grid->setCell(5, 0, QStringLiteral("바뀐 단체"));
    EXPECT_EQ(w.grid->cell(5, 0), QStringLiteral("바뀐 단체"));
    EXPECT_EQ(w.grid->cell(0, 0), groups[0]);
    EXPECT_EQ(w.grid->cell(10, 0), groups[0]);
    // Rows added after the load are kept as given.
    w.grid->addRow({groups[0], QStringLiteral("행사"), QStringLiteral("1")});
    // The added row's index is rows, one past the loaded ones.
    EXPECT_EQ(w.grid->cell(rows, 0), groups[0]);
}

// A number cell loaded from its value alone (no text of its own) is, to
// everything that reads the grid, the cell loaded with the value's digits:
// its text, what it shows, the footer, sorting, the row's cells, and an edit
// of its row, cancelled or posted.
// A grid loaded with the texts and numbers, one with the numbers alone and
// one with the rows as UTF-8 bytes (GridModel::appendUtf8Row) read, sort,
// edit and total alike.
TEST(Grid, ACellLoadedFromItsNumberAloneReadsAsTheCellLoadedWithItsDigits) {
    // Three grids get the same five rows. Digits gives the amount as both text and value, Alone
    // gives only the value with an empty text, and Packed gives the row as UTF-8 bytes with the
    // same values. All rows start Changed, with the footer shown. The amounts sum to 3000 - 250 +
    // 0 + 1234567 + 40 = 1237357.
    const qint64 no = GridModel::NoValue;
    const QList<qint64> amounts = {3000, -250, 0, 1234567, 40};
    enum Load { Digits, Alone, Packed };
    auto load = [&](EditGrid &g, Load how) {
        g.grid->setFooterVisible(true);
        g.grid->beginLoad();
        for (int i = 0; i < amounts.size(); ++i) {
            const qint64 a = amounts[i];
            QStringList cells{QStringLiteral("C%1").arg(i), QStringLiteral("이름%1").arg(i), QStringLiteral("s"),
                              how == Digits ? QString::number(a) : QString(), QStringLiteral("20261201")};
            const QVector<qint64> values{no, no, no, a, no};
            if (how != Packed) {
                g.grid->addRow(std::move(cells), values, RowState::Changed);
                continue;
            }
            // bytes owns the UTF-8 arrays and views only points into them. The views are taken
            // after every array is in place, and both vectors live until addUtf8Row returns.
            std::vector<QByteArray> bytes;
            std::vector<QByteArrayView> views;
            for (const QString &t : cells)
                bytes.push_back(t.toUtf8());
            for (const QByteArray &b : bytes)
                views.push_back(b);
            g.grid->addUtf8Row(views.data(), qsizetype(views.size()), values.constData(), RowState::Changed);
        }
        g.grid->endLoad();
    };
    // A fingerprint of everything a reader can see: each row's cells joined by |, every cell's
    // text with its display and edit roles, and the amount footer both raw and shown.
    auto seen = [](const EditGrid &g) {
        QStringList out;
        const QAbstractItemModel *m = g.grid->model();
        for (int r = 0; r < g.grid->rowCount(); ++r) {
            out << g.grid->rowCells(r).join(u'|');
            for (int c = 0; c < g.grid->columnCount(); ++c)
                out << g.grid->cell(r, c) << m->data(m->index(r, c), Qt::DisplayRole).toString()
                    << m->data(m->index(r, c), Qt::EditRole).toString();
        }
        out << g.grid->footerText(3) << g.grid->footerDisplayText(3);
        return out;
    };
    // What the user does to each grid in turn, and what the grid then holds.
    auto edit = [](EditGrid &g, int row, const QString &typed, Qt::Key end) {
        // Each EditGrid has its own window, so the one being edited is made active before it takes
        // focus.
        QApplication::setActiveWindow(g.window.get());
        g.focus();
        g.grid->setCurrentCell(row, 3);
        g.editor()->selectAll();
        type(typed);
        g.grid->commitEditor();
        tap(end);
    };
    EditGrid digits, alone, packed;
    load(digits, Digits);
    load(alone, Alone);
    load(packed, Packed);
    const QList<EditGrid *> others = {&alone, &packed};
    const QStringList loaded = seen(digits);
    ASSERT_EQ(seen(alone), loaded);
    ASSERT_EQ(seen(packed), loaded);
    // Confirms that row 0 of the packed grid really is kept as bytes.
    ASSERT_TRUE(packed.grid->model()->packedRow(0));
    EXPECT_EQ(digits.grid->footerText(3), QStringLiteral("1237357"));

    // Each sort of the digits grid is repeated on the other two, and all three must still match.
    for (auto [column, ascending] : {std::pair{3, true}, std::pair{0, false}, std::pair{3, false}}) {
        digits.grid->sortByColumn(column, ascending);
        for (EditGrid *g : others) {
            g->grid->sortByColumn(column, ascending);
            EXPECT_EQ(seen(*g), seen(digits)) << "sorted by " << column;
        }
    }
    edit(digits, 1, QStringLiteral("77"), Qt::Key_Escape);
    for (EditGrid *g : others) {
        edit(*g, 1, QStringLiteral("77"), Qt::Key_Escape);
        EXPECT_EQ(seen(*g), seen(digits)) << "a cancelled edit";
    }
    edit(digits, 2, QStringLiteral("500"), Qt::Key_Return);
    for (EditGrid *g : others) {
        edit(*g, 2, QStringLiteral("500"), Qt::Key_Return);
        EXPECT_EQ(seen(*g), seen(digits)) << "a posted edit";
        EXPECT_EQ(g->rec.posted, digits.rec.posted);
        EXPECT_EQ(g->grid->cell(2, 3), QStringLiteral("500"));
        qint64 v = 0;
        // After the posted 500, cellValue reports no kept number, because the typed text has
        // replaced it.
        EXPECT_FALSE(g->grid->model()->cellValue(2, 3, &v)) << "the typed text is the cell's";
    }
    for (EditGrid *g : {&digits, &alone, &packed}) {
        // A screen writes 1 with setCell and recomputes the footers; all three grids must stay
        // alike.
        g->grid->setCell(0, 3, QStringLiteral("1"));
        g->grid->calcFooters();
    }
    for (EditGrid *g : others)
        EXPECT_EQ(seen(*g), seen(digits)) << "a cell a screen wrote";
    EXPECT_FALSE(packed.grid->model()->packedRow(0)) << "a changed row has texts of its own";
}

// Rows kept as UTF-8 bytes among rows of texts: each cell reads what it was
// given (Korean, empty, long) through inserts, removals, new columns and a
// reload, and a changed row keeps its other cells.
TEST(Grid, PackedRowsReadWhatTheyWereGivenAmongRowsOfTexts) {
    GridWindow w;
    w.grid->setColumns(
        {cols::Text("A", "가", 60), cols::Text("B", "나", 60), cols::Money("N", "금액", 60, FooterKind::Sum)});
    const qint64 no = GridModel::NoValue;
    const QList<QStringList> given = {{QStringLiteral("똠방각하"), QString(), QStringLiteral("12")},
                                      {QString(), QStringLiteral("쌰뷁"), QString()},
                                      {QString(300, QChar(u'가')), QStringLiteral("x"), QStringLiteral("-5")}};
    const auto appendPacked = [&](const QStringList &cells, bool withValue) {
        std::vector<QByteArray> bytes;
        for (const QString &t : cells)
            bytes.push_back(t.toUtf8());
        // The number alone in the number column, as a load from a result gives it.
        const qint64 n = cells.value(2).isEmpty() ? no : cells.value(2).toLongLong();
        if (withValue && n != no)
            bytes[2].clear();
        std::vector<QByteArrayView> views(bytes.begin(), bytes.end());
        const qint64 values[] = {no, no, withValue ? n : no};
        return w.grid->addUtf8Row(views.data(), qsizetype(views.size()), values, RowState::None);
    };
    w.grid->beginLoad();
    for (int i = 0; i < given.size(); ++i)
        appendPacked(given[i], i % 2 == 0);
    w.grid->endLoad();
    QList<QStringList> expected = given;
    // Compares every row both through rowCells, over its first cells, and through cell() against
    // expected, which each step changes in step with the grid.
    const auto check = [&](const char *step) {
        ASSERT_EQ(w.grid->rowCount(), expected.size()) << step;
        for (int r = 0; r < expected.size(); ++r) {
            EXPECT_EQ(w.grid->rowCells(r).mid(0, expected[r].size()), expected[r]) << step << " row " << r;
            for (int c = 0; c < expected[r].size(); ++c)
                EXPECT_EQ(w.grid->cell(r, c), expected[r][c]) << step << " row " << r << " column " << c;
        }
    };
    check("loaded");
    w.grid->insertRow(1, {QStringLiteral("끼움"), QString(), QStringLiteral("7")});
    expected.insert(1, {QStringLiteral("끼움"), QString(), QStringLiteral("7")});
    appendPacked({QStringLiteral("끝"), QStringLiteral("줄"), QStringLiteral("3")}, true);   // after the load
    expected.append({QStringLiteral("끝"), QStringLiteral("줄"), QStringLiteral("3")});
    check("inserted and appended");
    w.grid->removeRow(0);
    expected.removeAt(0);
    check("removed");
    w.grid->setCell(2, 1, QStringLiteral("바뀜"));
    expected[2][1] = QStringLiteral("바뀜");
    check("a cell written");
    // The sum is recomputed after row 0, which held 12, was removed; the row without an amount
    // adds nothing.
    w.grid->calcFooters();
    EXPECT_EQ(w.grid->footerText(2), QStringLiteral("5")) << "7 - 5 + 3";
    // A new column gives every row, packed or not, an empty cell at its end.
    w.grid->addColumn(cols::Text("C", "다", 40));
    for (QStringList &row : expected)
        row.append(QString());
    check("a column added");
    // After clearRows, a packed row is appended outside beginLoad and endLoad.
    w.grid->clearRows();
    appendPacked({QStringLiteral("새"), QStringLiteral("행"), QStringLiteral("1")}, true);
    expected = {{QStringLiteral("새"), QStringLiteral("행"), QStringLiteral("1"), QString()}};
    check("cleared and loaded again");
}

// Rows loaded as given (copies of another grid's rows) keep the storage
// each text came with; the cells still say what they were given.
TEST(Grid, ALoadOfRowsAsGivenKeepsEachTextsOwnStorage) {
    // AsGiven keeps each given text's storage, so row i's group is shared with given[i][0]. Every
    // given group was its own copy, so rows 0 and 10 share nothing. The next load without AsGiven
    // goes back to sharing.
    GridWindow w;
    w.grid->setColumns({cols::Text("GROUP", "단체"), cols::Text("EVENT", "행사")});
    const QString group = QStringLiteral("필로골프회");
    std::vector<QStringList> given;
    for (int i = 0; i < 20; ++i)
        given.push_back({QString(group.constData(), group.size()), QStringLiteral("행사%1").arg(i)});
    w.grid->beginLoad(Grid::LoadTexts::AsGiven);
    for (const QStringList &cells : given)
        w.grid->addRow(QStringList{cells[0], cells[1]});   // a list of its own over the same texts
    w.grid->endLoad();
    const platform::GridModel &m = *w.grid->model();
    ASSERT_EQ(w.grid->rowCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(m.row(i).cells, given[size_t(i)]) << "row " << i;
        EXPECT_TRUE(m.row(i).cells[0].isSharedWith(given[size_t(i)][0])) << "row " << i;
    }
    EXPECT_FALSE(m.row(10).cells[0].isSharedWith(m.row(0).cells[0]));
    // The next load shares recurring texts again.
    w.grid->clearRows();
    w.grid->beginLoad();
    for (int i = 0; i < 20; ++i)
        w.grid->addRow({QString(group.constData(), group.size()), QStringLiteral("행사%1").arg(i)});
    w.grid->endLoad();
    EXPECT_TRUE(m.row(10).cells[0].isSharedWith(m.row(0).cells[0]));
}

TEST(Grid, TitleClickSortsAndMarksWhenAsked) {
    // With titleClickSorts on, a click 10 points into a title emits columnTitleClick and sorts:
    // first ascending, with ▲ after the title, then descending on a second click. Clicking another
    // title moves the mark there and clears the old one.
    GridWindow w;
    GridOptions o;
    o.titleClickSorts = true;
    w.grid->setOptions(o);
    w.grid->setColumns({cols::Text("T", "글자"), cols::Integer("N", "숫자")});
    for (const char *n : {"2", "3", "1"})
        w.grid->addRow({QString::fromLatin1(n), QString::fromLatin1(n)});
    QList<int> clicked;
    QObject::connect(w.grid, &Grid::columnTitleClick, w.grid, [&](int c) { clicked.append(c); });
    QHeaderView *header = w.grid->view()->horizontalHeader();
    auto clickTitle = [&](int c) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(c) + 10, header->height() / 2));
    };
    clickTitle(1);
    EXPECT_EQ(clicked, QList<int>{1});
    EXPECT_EQ(w.grid->sortMark(1), SortMark::Ascending);
    EXPECT_EQ(w.grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("숫자 ▲"));
    EXPECT_EQ(w.grid->cell(0, 1), QStringLiteral("1"));
    clickTitle(1);
    EXPECT_EQ(w.grid->sortMark(1), SortMark::Descending);
    EXPECT_EQ(w.grid->cell(0, 1), QStringLiteral("3"));
    clickTitle(0);
    EXPECT_EQ(w.grid->sortMark(1), SortMark::None);
    EXPECT_EQ(w.grid->sortMark(0), SortMark::Ascending);
}

TEST(Grid, FootersSumCountAndShowTheirFormat) {
    // The money sum 2000000000 + 500000000 = 2500000000 lies past a 32-bit int. The empty amount
    // and empty ratio add nothing, so the ratios total 0.5 + 0.25 = 0.75. The count covers the
    // three rows. Removing row 0 recomputes the footers to 500000000 and 2.
    GridWindow w;
    QList<GridColumn> c = {cols::Text("T", "이름").withFooter(FooterKind::Text, QStringLiteral("합계")),
                           cols::Money("A", "금액", 100, FooterKind::Sum),
                           cols::Integer("N", "건").withFooter(FooterKind::Count),
                           cols::Float("F", "비율").withFooter(FooterKind::Sum)};
    w.grid->setColumns(c);
    w.grid->setFooterVisible(true);
    int calculated = 0;
    QObject::connect(w.grid, &Grid::afterCalcFooters, w.grid, [&] { ++calculated; });
    w.grid->beginLoad();
    w.grid->addRow({"a", "2000000000", "1", "0.5"});
    w.grid->addRow({"b", "500000000", "2", "0.25"});
    w.grid->addRow({"c", "", "3", ""});
    w.grid->endLoad();
    EXPECT_EQ(calculated, 1) << "a load computes the footers once";
    EXPECT_EQ(w.grid->footerText(0), QStringLiteral("합계"));
    EXPECT_EQ(w.grid->footerText(1), QStringLiteral("2500000000"));
    EXPECT_EQ(w.grid->footerText(2), QStringLiteral("3"));
    EXPECT_EQ(w.grid->footerText(3).toDouble(), 0.75);
    EXPECT_EQ(w.grid->footerDisplayText(1), QStringLiteral("2,500,000,000"));
    w.grid->removeRow(0);
    EXPECT_EQ(w.grid->footerText(1), QStringLiteral("500000000"));
    EXPECT_EQ(w.grid->footerText(2), QStringLiteral("2"));
}

TEST(Grid, DrawCellListenersColourCells) {
    // The listener colours only cell (1, 1). A pixel 3 points inside its top-left corner, scaled
    // by the image's device pixel ratio, must show that colour, while the same spot in (1, 0) must
    // not.
    GridWindow w;
    w.grid->setColumns({cols::Text("A", "가", 100), cols::Text("B", "나", 100)});
    w.grid->addRow({"x", "y"});
    w.grid->addRow({"x", "y"});
    QObject::connect(w.grid, &Grid::drawCell, w.grid, [](int row, int col, CellStyle &s) {
        if (row == 1 && col == 1)
            s.background = QColor(10, 200, 30);
    });
    QTableView *v = w.grid->view();
    const QImage img = v->viewport()->grab().toImage();
    const QRect painted = v->visualRect(w.grid->model()->index(1, 1));
    const QRect plain = v->visualRect(w.grid->model()->index(1, 0));
    const qreal dpr = img.devicePixelRatio();
    auto at = [&](const QRect &r) { return img.pixelColor(int((r.left() + 3) * dpr), int((r.top() + 3) * dpr)); };
    EXPECT_EQ(at(painted), QColor(10, 200, 30));
    EXPECT_NE(at(plain), QColor(10, 200, 30));
}

TEST(Grid, CheckColumnToggledWithSpace) {
    // The check column opens no editor. Space flips Y to N and back, reporting a change each time,
    // and the post marks the row Changed.
    GridWindow w;
    GridOptions o = editOptions();
    w.grid->setOptions(o);
    w.grid->setColumns({cols::Check("USE", "사용"), cols::Text("T", "글")});
    w.grid->addRow({"Y", "a"});
    QList<int> changed;
    QObject::connect(w.grid, &Grid::valueChanged, w.grid, [&](int, int c) { changed.append(c); });
    w.focus();
    ASSERT_EQ(w.grid->currentColumn(), 0);
    EXPECT_EQ(w.grid->openEditor(), nullptr);
    tap(Qt::Key_Space);
    EXPECT_EQ(w.grid->cell(0, 0), QStringLiteral("N"));
    tap(Qt::Key_Space);
    EXPECT_EQ(w.grid->cell(0, 0), QStringLiteral("Y"));
    EXPECT_EQ(changed, (QList<int>{0, 0}));
    w.grid->post();
    EXPECT_EQ(w.grid->rowState(0), RowState::Changed);
}

TEST(Grid, ClickOnAnotherRowPostsTheRowLeft) {
    // After M is typed in (0, 0), a mouse click on (2, 3) writes and posts row 0, moves to the
    // clicked cell and opens its editor.
    EditGrid g;
    g.load(3);
    g.focus();
    type(QStringLiteral("M"));
    QTableView *v = g.grid->view();
    const QRect r = v->visualRect(g.grid->model()->index(2, 3));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(g.grid->currentRow(), 2);
    EXPECT_EQ(g.grid->currentColumn(), 3);
    EXPECT_EQ(g.rec.posted, QList<int>{0});
    EXPECT_EQ(g.grid->cell(0, 0), QStringLiteral("M"));
    EXPECT_NE(g.editor(), nullptr);
}

TEST(Grid, TenThousandRowsLoadInOneAnnouncement) {
    // Ten thousand rows raise one rowsInserted on the model. The amounts 1000, 2000, ... 10000000
    // sum to 1000 * 10000 * 10001 / 2 = 50005000000, which is computed in qint64 because it is
    // past 32 bits.
    EditGrid g;
    int inserted = 0;
    g.grid->setFooterVisible(true);
    QObject::connect(g.grid->model(), &QAbstractItemModel::rowsInserted, g.grid, [&] { ++inserted; });
    g.load(10000);
    EXPECT_EQ(g.grid->rowCount(), 10000);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(g.grid->currentRow(), 0);
    EXPECT_EQ(g.grid->footerText(3), QString::number(qint64(1000) * 10000 * 10001 / 2));
}

TEST(Grid, HeaderGroupsStandAboveTheirColumns) {
    // Columns 1 and 2 form a group, so the header is twice the height of a plain header on the
    // same model.
    GridWindow w;
    w.grid->setColumns({cols::Text("A", "연회번호", 80), cols::Time("B", "시간", 60).withGroup(QStringLiteral("조식")),
                        cols::Text("C", "메뉴", 90).withGroup(QStringLiteral("조식")), cols::Text("D", "비고", 80)});
    w.grid->addRow({"1", "0730", "한식", ""});
    QHeaderView *header = w.grid->view()->horizontalHeader();
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(w.grid->model());
    EXPECT_EQ(header->sizeHint().height(), plain.sizeHint().height() * 2);
    header->resize(header->sizeHint());
    const QImage img = header->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // The band over the group has no section line between its two columns in
    // its upper half, while the titles below are separated.
    const int boundary = header->sectionViewportPosition(2);
    const qreal dpr = img.devicePixelRatio();
    auto column = [&](int x, int y0, int y1) {
        QList<QRgb> out;
        for (int y = y0; y < y1; ++y)
            out.append(img.pixel(int(x * dpr), int(y * dpr)));
        return out;
    };
    const int h = header->height();
    const QList<QRgb> inBandAtBoundary = column(boundary - 1, 3, h / 2 - 3);
    const QList<QRgb> inBandInside = column(boundary - 20, 3, h / 2 - 3);
    const QList<QRgb> titlesAtBoundary = column(boundary - 1, h / 2 + 3, h - 3);
    const QList<QRgb> titlesInside = column(boundary - 20, h / 2 + 3, h - 3);
    EXPECT_NE(titlesAtBoundary, titlesInside) << "titles are separated";
    EXPECT_EQ(inBandAtBoundary.first(), inBandInside.first()) << "the band is one piece";
}

// The band of a group follows its columns: resized, hidden and scrolled.
TEST(Grid, HeaderBandsFollowTheirColumns) {
    // One ungrouped column, then three grouped 70-wide columns, then eight more, enough for the
    // view to scroll sideways.
    GridWindow w;
    QList<GridColumn> columns = {cols::Text("A", "연회번호", 80)};
    for (int i = 0; i < 3; ++i)
        columns << cols::Text(QStringLiteral("B%1").arg(i), QStringLiteral("식사%1").arg(i), 70).withGroup(QStringLiteral("조식"));
    for (int i = 0; i < 8; ++i)
        columns << cols::Text(QStringLiteral("C%1").arg(i), QStringLiteral("기타%1").arg(i), 90);
    w.grid->setColumns(columns);
    w.grid->addRow({});
    QApplication::processEvents();
    QHeaderView *h = w.grid->view()->horizontalHeader();
    // The upper half of the header, from the left edge of section first to the right edge of
    // section last.
    const auto span = [&](int first, int last) {
        return QRect(h->sectionViewportPosition(first), 0,
                     h->sectionViewportPosition(last) + h->sectionSize(last) - h->sectionViewportPosition(first),
                     h->height() / 2);
    };
    // Each grouped column's band covers sections 1 to 3, and its title covers the lower half of
    // its own section. The ungrouped column 0 has no band and a full-height title.
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(w.grid->headerBandRect(c), span(1, 3)) << c;
        EXPECT_EQ(w.grid->headerTitleRect(c), QRect(h->sectionViewportPosition(c), h->height() / 2, h->sectionSize(c),
                                                    h->height() - h->height() / 2));
    }
    EXPECT_TRUE(w.grid->headerBandRect(0).isEmpty());
    EXPECT_EQ(w.grid->headerTitleRect(0), QRect(h->sectionViewportPosition(0), 0, h->sectionSize(0), h->height()));
    EXPECT_EQ(w.grid->bandCaption(2), QStringLiteral("조식"));

    // Resizing the middle section widens the band to 70 + 120 + 70 = 260. Hiding that column
    // shrinks the band to 70 + 70 = 140 and empties both of its own rectangles. With column 1
    // hidden too, the band covers section 3 alone.
    h->resizeSection(2, 120);   // as the user drags it
    EXPECT_EQ(w.grid->headerBandRect(1), span(1, 3));
    EXPECT_EQ(w.grid->headerBandRect(1).width(), 70 + 120 + 70);
    w.grid->setColumnVisible(2, false);
    EXPECT_EQ(w.grid->headerBandRect(3), span(1, 3));
    EXPECT_EQ(w.grid->headerBandRect(3).width(), 140);
    EXPECT_TRUE(w.grid->headerBandRect(2).isEmpty());
    EXPECT_TRUE(w.grid->headerTitleRect(2).isEmpty());
    w.grid->setColumnVisible(1, false);
    EXPECT_EQ(w.grid->headerBandRect(3), span(3, 3));

    // Scrolling one step moves the band left with its section, and it still equals span(3, 3).
    const int before = w.grid->headerBandRect(3).x();
    w.grid->view()->horizontalScrollBar()->setValue(1);
    QApplication::processEvents();
    const int scrolled = w.grid->view()->horizontalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    EXPECT_EQ(w.grid->headerBandRect(3), span(3, 3));
    EXPECT_LT(w.grid->headerBandRect(3).x(), before);
}

// A group of one column captioned as its title (a report's "영업소" over
// "영업소") is not a band: the title spans both lines, once; a group of one
// column with a caption of its own keeps its band.
TEST(Grid, OneColumnGroupCaptionedAsItsTitleSpansBothLines) {
    // Column 0's group caption equals its title, so it gets no band and a full-height title.
    // Column 3 is a one-column group with a different caption, so it keeps a band over a
    // lower-half title.
    GridWindow w;
    w.grid->setColumns({cols::Text("O", "영업소", 100).withGroup(QStringLiteral("영업소")),
                        cols::Text("Q1", "수량", 60).withGroup(QStringLiteral("벨타호텔")),
                        cols::Text("A1", "매출", 90).withGroup(QStringLiteral("벨타호텔")),
                        cols::Text("T", "합계", 90).withGroup(QStringLiteral("객실 Total"))});
    w.grid->addRow({});
    QApplication::processEvents();
    QHeaderView *h = w.grid->view()->horizontalHeader();
    EXPECT_TRUE(w.grid->bandCaption(0).isEmpty());
    EXPECT_TRUE(w.grid->headerBandRect(0).isEmpty());
    EXPECT_EQ(w.grid->headerTitleRect(0), QRect(h->sectionViewportPosition(0), 0, h->sectionSize(0), h->height()));
    EXPECT_EQ(w.grid->bandCaption(1), QStringLiteral("벨타호텔"));
    EXPECT_EQ(w.grid->bandCaption(3), QStringLiteral("객실 Total"));
    EXPECT_EQ(w.grid->headerTitleRect(3).height(), h->height() - h->height() / 2);
}

// A group with columns on its lower line shows a record in two lines: the
// lower column under its upper one, titles, cells, clicks and footers.
namespace two_line_cases {

// Columns marked withLowerLine pair, in order, with their group's upper columns: 3 under 1 and 4
// under 2, and in the second group 6 under 5. The fixture has two rows, the footer shown, and
// listeners recording clicks and double clicks as (row, column).
struct TwoLineGrid : GridWindow {
    QList<std::pair<int, int>> clicks, doubleClicks;
    TwoLineGrid() {
        grid->setColumns({cols::Text("NO", "번호", 60),
                          cols::Text("D", "일자", 80).withGroup(QStringLiteral("연회")),
                          cols::Text("N", "연회명", 120).withGroup(QStringLiteral("연회")),
                          cols::Text("F", "정산일자", 80).withGroup(QStringLiteral("연회")).withLowerLine(),
                          cols::Text("M", "단체명", 80).withGroup(QStringLiteral("연회")).withLowerLine(),
                          cols::Text("S", "객실", 70).withGroup(QStringLiteral("객실")),
                          cols::Money("AMT", "예상금액", 90, FooterKind::Sum).withGroup(QStringLiteral("객실")).withLowerLine(),
                          cols::Text("E", "비고", 80)});
        grid->setFooterVisible(true);
        grid->addRow({"1", "20261201", "송년회", "20261205", "한빛전자", "신규", "1500000", ""});
        grid->addRow({"2", "20261202", "워크숍", "", "대한건설", "", "250000", ""});
        QObject::connect(grid, &Grid::cellClicked, grid, [this](int r, int c) { clicks.append({r, c}); });
        QObject::connect(grid, &Grid::cellDoubleClicked, grid, [this](int r, int c) { doubleClicks.append({r, c}); });
        QApplication::processEvents();
    }
    // A point at the centre of a cell's width, 3 pixels from its top or bottom, to hit the upper
    // or the lower line.
    QPoint at(int row, int column, bool lowerHalf) const {
        const QRect r = grid->view()->visualRect(grid->model()->index(row, column));
        return {r.center().x(), lowerHalf ? r.bottom() - 3 : r.top() + 3};
    }
};

// Lower columns have no header section of their own (sections 3 and 6 are hidden), yet they still
// count as visible columns. Rows are taller than one and a half lines.
TEST(GridTwoLines, PairsStandUpperOverLower) {
    TwoLineGrid g;
    Grid *grid = g.grid;
    EXPECT_EQ(grid->lowerColumn(1), 3);
    EXPECT_EQ(grid->lowerColumn(2), 4);
    EXPECT_EQ(grid->lowerColumn(5), 6);
    EXPECT_EQ(grid->upperColumn(6), 5);
    EXPECT_EQ(grid->upperColumn(0), -1);
    EXPECT_TRUE(grid->bandCaption(1).isEmpty()) << "a two-line group has no band";
    EXPECT_TRUE(grid->twoLineRows());
    EXPECT_GT(grid->rowHeight(), grid->lineHeight() * 3 / 2);
    QHeaderView *h = grid->view()->horizontalHeader();
    EXPECT_TRUE(h->isSectionHidden(3));
    EXPECT_TRUE(h->isSectionHidden(6));
    EXPECT_EQ(grid->visibleColumns(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Titles: the lower under the upper, both as wide as the section.
    const int half = h->height() / 2;
    EXPECT_EQ(grid->headerTitleRect(1), QRect(h->sectionViewportPosition(1), 0, h->sectionSize(1), half));
    EXPECT_EQ(grid->headerTitleRect(3), QRect(h->sectionViewportPosition(1), half, h->sectionSize(1), h->height() - half));
    EXPECT_EQ(grid->headerTitleRect(0), QRect(h->sectionViewportPosition(0), 0, h->sectionSize(0), h->height()));
    h->resizeSection(1, 130);
    EXPECT_EQ(grid->headerTitleRect(3).width(), 130);
    EXPECT_EQ(grid->headerTitleRect(4).x(), h->sectionViewportPosition(2));

    // Hiding an upper column takes its lower one along; showing brings it back.
    grid->setColumnVisible(5, false);
    EXPECT_FALSE(grid->visibleColumns().contains(6));
    EXPECT_TRUE(grid->headerTitleRect(6).isEmpty());
    grid->setColumnVisible(5, true);
    EXPECT_TRUE(grid->visibleColumns().contains(6));
    // Shown again, column 6 still has its section hidden, as a lower column should.
    EXPECT_TRUE(h->isSectionHidden(6));

    // The footer sums the lower column.
    EXPECT_EQ(grid->footerDisplayText(6), QStringLiteral("1,750,000"));
}

// The upper half of a pair's section reports the upper column and the lower half reports the lower
// one: (1, 2) upper, (1, 4) lower, and (0, 6) under 5. Column 0 has no pair, so its lower half
// still reports column 0. A double click on the lower half of column 1 reports 3.
TEST(GridTwoLines, ClicksReachTheLineClicked) {
    TwoLineGrid g;
    QWidget *vp = g.grid->view()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, g.at(1, 2, false));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, g.at(1, 2, true));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, g.at(0, 5, true));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, g.at(0, 0, true));
    EXPECT_EQ(g.clicks, (QList<std::pair<int, int>>{{1, 2}, {1, 4}, {0, 6}, {0, 0}}));
    // The current cell is the pair's section either way.
    EXPECT_EQ(g.grid->currentRow(), 0);
    EXPECT_EQ(g.grid->currentColumn(), 0);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, g.at(1, 1, true));
    QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, g.at(1, 1, true));
    ASSERT_FALSE(g.doubleClicks.isEmpty());
    EXPECT_EQ(g.doubleClicks.last(), std::make_pair(1, 3));

    // In a frozen block as well.
    g.grid->setFrozenColumns(2);
    QApplication::processEvents();
    QTableView *frozen = g.grid->frozenView();
    ASSERT_TRUE(frozen);
    const QRect r = frozen->visualRect(g.grid->model()->index(0, 1));
    g.clicks.clear();
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier, {r.center().x(), r.bottom() - 3});
    EXPECT_EQ(g.clicks, (QList<std::pair<int, int>>{{0, 3}}));
}

// Tab stops only at section columns, 1, 2, 5 and 7, then wraps to 0, skipping the lower columns 3,
// 4 and 6. End goes to 7, the last.
TEST(GridTwoLines, TabStopsAtTheSectionsAndCellsShowBothLines) {
    TwoLineGrid g;
    g.focus();
    g.grid->setCurrentCell(0, 0);
    QList<int> visited;
    for (int i = 0; i < 5; ++i) {
        tap(Qt::Key_Tab);
        visited << g.grid->currentColumn();
    }
    EXPECT_EQ(visited, (QList<int>{1, 2, 5, 7, 0}));
    tap(Qt::Key_End);
    EXPECT_EQ(g.grid->currentColumn(), 7);

    // The lower cell's text is drawn in the lower half of the section: the
    // two halves differ from an empty cell's.
    g.grid->setCurrentCell(1, 0);
    QApplication::processEvents();
    const QImage img = g.grid->view()->viewport()->grab().toImage();
    const QRect cell = g.grid->view()->visualRect(g.grid->model()->index(0, 2));
    const qreal dpr = img.devicePixelRatio();
    // Counts the pixels within a band of rows that differ from the background, which is sampled
    // near the cell's right edge; 2 points are kept clear on each side.
    auto inked = [&](int y0, int y1) {
        const QRgb bg = img.pixel(int((cell.right() - 2) * dpr), int((y0 + 1) * dpr));
        int n = 0;
        for (int y = y0 + 1; y < y1 - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
                n += img.pixel(int(x * dpr), int(y * dpr)) != bg;
        return n;
    };
    EXPECT_GT(inked(cell.top(), cell.center().y()), 0) << "upper text";
    EXPECT_GT(inked(cell.center().y() + 1, cell.bottom()), 0) << "lower text";
}

// A lower line longer than the upper one: the rest stands on the lower line
// of sections of their own, under an empty upper line; the record is still
// one row for the current cell, clicks and what is exported.
TEST(GridTwoLines, ALowerLineLongerThanTheUpperKeepsTheRestOnTheLowerLine) {
    // Columns 2, 3 and 4 are lower-line, but only 0 and 1 are upper. So 2 goes under 0 and 3 under
    // 1, while 4 has no upper: it keeps a visible section of its own, titled in the lower half.
    GridWindow w;
    Grid *grid = w.grid;
    grid->setColumns({cols::Text("A", "연회번호", 80).withGroup(QStringLiteral("행")),
                      cols::Text("B", "연회명", 100).withGroup(QStringLiteral("행")),
                      cols::Text("C", "판매구분", 80).withGroup(QStringLiteral("행")).withLowerLine(),
                      cols::Text("D", "메뉴", 100).withGroup(QStringLiteral("행")).withLowerLine(),
                      cols::Text("E", "결재", 50).withGroup(QStringLiteral("행")).withLowerLine()});
    grid->addRow({"4126120001", "송년회", "Y", "커피", "110"});
    grid->addRow({"4126120002", "워크숍", "N", "케이크", "150"});
    QApplication::processEvents();
    EXPECT_EQ(grid->lowerColumn(0), 2);
    EXPECT_EQ(grid->lowerColumn(1), 3);
    EXPECT_EQ(grid->upperColumn(4), -1);
    EXPECT_TRUE(grid->lowerLineOnly(4));
    EXPECT_FALSE(grid->lowerLineOnly(2));
    EXPECT_FALSE(grid->lowerLineOnly(0));
    EXPECT_TRUE(grid->twoLineRows());
    QHeaderView *h = grid->view()->horizontalHeader();
    EXPECT_FALSE(h->isSectionHidden(4)) << "a section of its own";
    const int half = h->height() / 2;
    EXPECT_EQ(grid->headerTitleRect(4), QRect(h->sectionViewportPosition(4), half, h->sectionSize(4), h->height() - half));
    EXPECT_EQ(grid->visibleColumns(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(grid->rowCount(), 2);

    // Its text is drawn on the lower line only.
    const QImage img = grid->view()->viewport()->grab().toImage();
    const QRect cell = grid->view()->visualRect(grid->model()->index(0, 4));
    const qreal dpr = img.devicePixelRatio();
    auto inked = [&](int y0, int y1) {
        const QRgb bg = img.pixel(int((cell.right() - 2) * dpr), int((y0 + 1) * dpr));
        int n = 0;
        for (int y = y0 + 1; y < y1 - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
                n += img.pixel(int(x * dpr), int(y * dpr)) != bg;
        return n;
    };
    EXPECT_EQ(inked(cell.top(), cell.center().y()), 0) << "the upper line is empty";
    EXPECT_GT(inked(cell.center().y() + 1, cell.bottom()), 0) << "lower text";

    // A click on it makes its record current, on its own column.
    QList<std::pair<int, int>> clicks;
    // A click on the lower half of (1, 4) reports (1, 4) and makes row 1 current.
    QObject::connect(grid, &Grid::cellClicked, grid, [&](int r, int c) { clicks.append({r, c}); });
    const QRect second = grid->view()->visualRect(grid->model()->index(1, 4));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, Qt::NoModifier, {second.center().x(), second.bottom() - 3});
    EXPECT_EQ(clicks, (QList<std::pair<int, int>>{{1, 4}}));
    EXPECT_EQ(grid->currentRow(), 1);
}

// A footer title wider than the row indicator widens it, and the cells move
// over: the indicator never covers the first column.
TEST(GridFooterTitle, AWiderIndicatorMovesTheCellsOver) {
    // Setting the footer title Cnt: widens the row indicator, and the cells' viewport then starts
    // to the right of it. Clearing the title keeps that true.
    GridWindow w;
    Grid *grid = w.grid;
    grid->setColumns({cols::Text("A", "영업소명", 100), cols::Text("B", "성명", 80)});
    grid->setFooterVisible(true);
    grid->addRow({"서울영업소", "박판촉"});
    QApplication::processEvents();
    QHeaderView *indicator = grid->view()->verticalHeader();
    const int before = indicator->width();
    grid->setFooterTitle(QStringLiteral("Cnt: "));
    QApplication::processEvents();
    EXPECT_GT(indicator->width(), before);
    EXPECT_GE(grid->view()->viewport()->geometry().left(), indicator->geometry().right());
    grid->setFooterTitle(QString());
    QApplication::processEvents();
    EXPECT_GE(grid->view()->viewport()->geometry().left(), indicator->geometry().right());
}

} // namespace two_line_cases

// Frozen columns: a block at the left that stays while the rest scrolls
// sideways, follows the rows up and down, and is one grid with the rest for
// the current cell, clicks and titles.
namespace frozen_cases {

const QColor kFrozen(0xBF, 0xC0, 0xE1);   // 14794943 read as blue-green-red bytes

// Twelve 90-wide columns and 60 rows, with column 1 hidden. The first three columns are frozen and
// painted in kFrozen, and the visible frozen columns 0 and 2 make the block 180 wide.
struct FrozenGrid : GridWindow {
    FrozenGrid() {
        QList<GridColumn> columns;
        for (int c = 0; c < 12; ++c)
            columns << cols::Text(QStringLiteral("C%1").arg(c), QStringLiteral("열%1").arg(c), 90);
        columns[1] = columns[1].withHidden();   // a hidden column inside the block
        grid->setColumns(columns);
        grid->beginLoad();
        for (int r = 0; r < 60; ++r) {
            QStringList cells;
            for (int c = 0; c < 12; ++c)
                cells << QStringLiteral("r%1c%2").arg(r).arg(c);
            grid->addRow(cells);
        }
        grid->endLoad();
        grid->setFrozenColumns(3);
        grid->setFrozenColor(kFrozen);
        QApplication::processEvents();
    }
    QTableView *main() const { return grid->view(); }
    QTableView *frozen() const { return grid->frozenView(); }
    // The colour a person sees at a point of the grid's view.
    QColor seenAt(QPoint p) const {
        const QImage img = main()->grab().toImage();
        const qreal dpr = img.devicePixelRatio();
        return QColor(img.pixel(int(p.x() * dpr), int(p.y() * dpr)));
    }
    // A point inside the first row's cell of a column, in the view's coordinates.
    QPoint inFrozenCell(int column) const {
        // Row 2: not the current row, which shows the selection colours.
        const QRect r = frozen()->visualRect(frozen()->model()->index(2, column));
        // The point is moved a third of the cell's width left of its centre, then mapped from the
        // frozen viewport into the main view's coordinates.
        return frozen()->viewport()->mapTo(main(), r.center() + QPoint(-r.width() / 3, 0));
    }
};

TEST(GridFrozenColumns, TheBlockStaysWhileTheRestScrollsSideways) {
    FrozenGrid g;
    ASSERT_NE(g.frozen(), nullptr);
    EXPECT_EQ(g.grid->frozenWidth(), 180);   // columns 0 and 2; 1 is hidden
    // The frozen view hides column 1 and every column from 3 on. A point 40 past the block and the
    // row indicator lies in a scrolling cell, so it must not show the frozen colour.
    EXPECT_TRUE(g.frozen()->isColumnHidden(1));
    EXPECT_TRUE(g.frozen()->isColumnHidden(3));
    const QPoint frozenCell = g.inFrozenCell(0);
    const QPoint scrolling(g.grid->frozenWidth() + g.main()->verticalHeader()->width() + 40, frozenCell.y());
    EXPECT_EQ(g.seenAt(frozenCell), kFrozen);
    EXPECT_NE(g.seenAt(scrolling), kFrozen);
    const int leftOfColumn3 = g.main()->columnViewportPosition(3);

    // Scrolling to the far right moves column 3 left, while the frozen cell stays where it was and
    // keeps its colour.
    QScrollBar *bar = g.main()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // The rest moved; the block did not.
    EXPECT_LT(g.main()->columnViewportPosition(3), leftOfColumn3);
    EXPECT_EQ(g.frozen()->columnViewportPosition(0), 0);
    EXPECT_EQ(g.inFrozenCell(0), frozenCell);
    EXPECT_EQ(g.seenAt(frozenCell), kFrozen);
    EXPECT_NE(g.seenAt(scrolling), kFrozen);
    // Its titles stay with it.
    EXPECT_EQ(g.frozen()->horizontalHeader()->sectionViewportPosition(2), 90);
    EXPECT_FALSE(g.frozen()->horizontalHeader()->isHidden());
    // The screenshot is saved only when its directory variable is set.
    if (!qEnvironmentVariableIsEmpty("PILO_SCREENSHOT_DIR"))
        g.window->grab().save(qEnvironmentVariable("PILO_SCREENSHOT_DIR") + QStringLiteral("/grid-frozen-columns.png"));

    // Freezing no columns removes the frozen view, and the colour with it.
    g.grid->setFrozenColumns(0);
    QApplication::processEvents();
    EXPECT_EQ(g.frozen(), nullptr);
    EXPECT_NE(g.seenAt(frozenCell), kFrozen);
}

// Vertical scrolling of the main view is mirrored in the frozen view: both are at 20, and both
// show the same row at y = 1.
TEST(GridFrozenColumns, TheBlockFollowsTheRowsAndTheCurrentCellIsNeverUnderIt) {
    FrozenGrid g;
    g.focus();
    g.main()->verticalScrollBar()->setValue(20);
    QApplication::processEvents();
    EXPECT_EQ(g.frozen()->verticalScrollBar()->value(), 20);
    EXPECT_EQ(g.frozen()->rowAt(1), g.main()->rowAt(1));
    EXPECT_EQ(g.frozen()->rowAt(1), 20);

    // Far right and back to the first scrolling column: each time the cell
    // is shown right of the block.
    for (const int column : {11, 3, 8, 3}) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(g.grid->setCurrentCell(25, column));
        QApplication::processEvents();
        // The current cell lies wholly between the block's right edge and the viewport's right
        // edge, and the two vertical positions still agree.
        const QRect r = g.main()->visualRect(g.main()->currentIndex());
        EXPECT_GE(r.left(), g.grid->frozenWidth());
        EXPECT_LE(r.right(), g.main()->viewport()->width());
        EXPECT_EQ(g.frozen()->verticalScrollBar()->value(), g.main()->verticalScrollBar()->value());
    }
    // Keys move through the columns as before: Left from the first scrolling
    // column reaches the block's last shown column, which has no editor.
    ASSERT_TRUE(g.grid->setCurrentCell(25, 3));
    tap(Qt::Key_Left);
    EXPECT_EQ(g.grid->currentColumn(), 2);
}

// Clicking frozen cell (4, 2) makes it current and reports it, while focus stays on the main view,
// so Down goes to row 5. A click on the frozen header's first title reports column 0.
TEST(GridFrozenColumns, AClickInTheBlockChoosesTheCellAndTheKeysStayWithTheGrid) {
    FrozenGrid g;
    g.focus();
    QList<std::pair<int, int>> clicks;
    QList<int> titles;
    QObject::connect(g.grid, &Grid::cellClicked, g.grid, [&](int r, int c) { clicks.append({r, c}); });
    QObject::connect(g.grid, &Grid::columnTitleClick, g.grid, [&](int c) { titles.append(c); });
    const QRect cell = g.frozen()->visualRect(g.frozen()->model()->index(4, 2));
    QTest::mouseClick(g.frozen()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(g.grid->currentRow(), 4);
    EXPECT_EQ(g.grid->currentColumn(), 2);
    EXPECT_EQ(clicks, (QList<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(QApplication::focusWidget(), g.main());
    tap(Qt::Key_Down);
    EXPECT_EQ(g.grid->currentRow(), 5);

    QHeaderView *header = g.frozen()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    EXPECT_EQ(titles, QList<int>{0});
}

} // namespace frozen_cases

namespace grid_values_test {

// Every value the model keeps beside a cell is the number the cell's text
// says; returns how many cells have one.
int expectValuesAreTheTexts(const Grid &g) {
    int kept = 0;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.columnCount(); ++c) {
            qint64 v = 0;
            // Cells with no kept value are skipped; each kept value must print as the cell's text.
            if (!g.model()->cellValue(r, c, &v))
                continue;
            ++kept;
            EXPECT_EQ(QString::number(v), g.cell(r, c)) << "row " << r << " column " << c;
        }
    return kept;
}

} // namespace grid_values_test

// The whole numbers a load hands over beside the texts stay with their cells
// through sorting, inserting, deleting, new columns, edits and cancelled
// edits, and a cell whose text changes never keeps its old number.
TEST(Grid, NumbersKeptBesideTheCellsAlwaysSayWhatTheCellsSay) {
    using grid_values_test::expectValuesAreTheTexts;
    EditGrid g;
    const qint64 no = GridModel::NoValue;
    // The four loaded rows keep 4000, 3000, 2000 and 1000 beside their texts. The C9 row added
    // after the load has the text 7 but no value.
    g.grid->beginLoad();
    for (int i = 0; i < 4; ++i)
        g.grid->addRow({QStringLiteral("C%1").arg(i), QStringLiteral("이름%1").arg(i), QStringLiteral("s"),
                        QString::number((4 - i) * 1000), QStringLiteral("20261201")},
                       {no, no, no, (4 - i) * 1000, no});
    g.grid->endLoad();
    g.grid->addRow({QStringLiteral("C9"), QString(), QString(), QStringLiteral("7")});   // a row of texts only
    qint64 v = 0;
    ASSERT_TRUE(g.grid->model()->cellValue(0, 3, &v));
    EXPECT_EQ(v, 4000);
    EXPECT_FALSE(g.grid->model()->cellValue(0, 0, &v));
    EXPECT_FALSE(g.grid->model()->cellValue(4, 3, &v));
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 4);

    // The sort carries each value with its row and puts C9, with 7, first.
    g.grid->sortByColumn(3, true);   // 7, 1000, 2000, 3000, 4000
    EXPECT_EQ(g.grid->cell(0, 0), QStringLiteral("C9"));
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 4);
    // After inserting the text-only 55 at row 1, the rows hold 7, 55, 1000, 2000, 3000, 4000.
    // Removing row 3 takes 2000 and its value, so three remain.
    g.grid->insertRow(1, {QStringLiteral("N"), QString(), QString(), QStringLiteral("55")});
    g.grid->removeRow(3);   // the 2000 row
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 3);
    g.grid->addColumn(cols::Integer("QTY", "수량"));
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 3);

    // A user's edit: the typed number is what the cell says; its old number is gone.
    g.focus();
    // Row 2 holds 1000. Posting 2500 drops its kept value, leaving those of 3000 and 4000.
    g.grid->setCurrentCell(2, 3);   // 1000
    g.editor()->selectAll();
    type(QStringLiteral("2500"));
    tap(Qt::Key_Return);
    EXPECT_EQ(g.grid->cell(2, 3), QStringLiteral("2500"));
    EXPECT_FALSE(g.grid->model()->cellValue(2, 3, &v));
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 2);
    // A cancelled edit puts the text back; the number that stayed is still its number.
    g.grid->setCurrentCell(3, 3);   // 3000
    g.editor()->selectAll();
    type(QStringLiteral("9"));
    // Committing 9 drops the 3000 value. Escape restores the text 3000 but not the value, leaving
    // only 4000 at row 4.
    g.grid->commitEditor();
    EXPECT_EQ(g.grid->cell(3, 3), QStringLiteral("9"));
    tap(Qt::Key_Escape);
    EXPECT_EQ(g.grid->cell(3, 3), QStringLiteral("3000"));
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 1);
    // A screen writing a total into a cell (setCell) replaces its number too.
    g.grid->setCell(4, 3, QStringLiteral("12345"));
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 0);
    // Neither new columns nor clearRows leave any values behind.
    g.grid->setColumns(sampleColumns());
    g.grid->clearRows();
    EXPECT_EQ(expectValuesAreTheTexts(*g.grid), 0);
}

// The cells look as the style draws them: the same pixels whether the grid
// draws a plain cell's text itself (under the Fusion style) or leaves every
// cell to the style (a proxy of the same style, which the grid does not draw
// past), enabled and disabled, for texts that fit, are cut, are empty or take
// two lines, in every alignment.
TEST(Grid, CellsDrawTheSamePixelsAsTheStyleDrawsThem) {
    // The rows get the numbers r * 1237 and a rotating set of texts, so every column shows each
    // kind of text. grab sets the view's style and returns the painted viewport, and the two
    // images must match pixel for pixel, both enabled and disabled.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    // QProxyStyle takes ownership of the fusion style it wraps.
    const auto proxy = std::make_unique<QProxyStyle>(QStyleFactory::create(QStringLiteral("fusion")));
    GridWindow g;
    g.grid->setColumns({cols::Integer("N", "번호", 60), cols::Text("T", "이름", 90),
                        cols::Text("C", "가운데", 70).withAlign(Qt::AlignCenter),
                        cols::Text("U", "위", 70).withAlign(Qt::AlignLeft | Qt::AlignTop),
                        cols::Text("B", "아래", 70).withAlign(Qt::AlignRight | Qt::AlignBottom)});
    const QStringList texts = {QStringLiteral("단체 연회 3"), QStringLiteral("단체 연회 이름이 아주 긴 행사"), QString(),
                               QStringLiteral("두 줄\n글자"), QStringLiteral("Ag위 12")};
    g.grid->beginLoad();
    for (int r = 0; r < 12; ++r) {
        QStringList cells{QString::number(r * 1237)};
        for (int c = 1; c < 5; ++c)
            cells.append(texts.at((r + c) % texts.size()));
        g.grid->addRow(cells);
    }
    g.grid->endLoad();
    QTableView *view = g.grid->view();
    const auto grab = [&](QStyle *style) {
        view->setStyle(style);
        QApplication::processEvents();
        return view->viewport()->grab().toImage();
    };
    for (const bool enabled : {true, false}) {
        g.grid->setEnabled(enabled);
        const QImage own = grab(fusion.get());
        const QImage styled = grab(proxy.get());
        ASSERT_FALSE(own.isNull());
        EXPECT_TRUE(own == styled) << (enabled ? "enabled" : "disabled");
    }
    // Returns the view to the application style.
    view->setStyle(nullptr);
}
