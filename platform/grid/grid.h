#pragma once
// The module's grid: a table of text cells with declared columns, row
// states, a footer row, sort marks, in-place editors and the notifications
// the screens bind to. Rows are edited like records: a row with changes is
// posted when the user leaves it (or when post() is called), and the grid
// then marks it Inserted (a new row) or Changed (an existing row with state
// None) and emits afterPost.
//
//   grid->setColumns({cols::Text("EVENT_NAME", "연회명", 160),
//                     cols::Money("SALE_AMT", "판매금액", 100, FooterKind::Sum)});
//   grid->beginLoad();
//   for (...) grid->addRow({name, amount});
//   grid->endLoad();
#include "platform/grid/grid_column.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVector>
#include <QStringList>
#include <QWidget>

class QHeaderView;
class QTableView;
class QKeyEvent;

namespace platform {

class GridModel;
namespace grid_detail {
class GridView;
class GridFrozenView;
class GridDelegate;
class GridFooterBar;
class GridHeader;
} // namespace grid_detail

struct GridOptions {
    bool editing = false;             // cells may be edited
    bool alwaysShowEditor = false;    // the current cell always shows its editor
    bool enterMovesLikeTab = false;   // Enter moves to the next cell
    bool skipReadOnly = false;        // Tab and Enter skip read-only and hidden cells
    bool inserting = false;           // Insert, and Down or Tab past the last row, add a row
    bool deleting = false;            // Ctrl+Delete deletes the current row
    bool confirmDelete = false;       // ... after the grid's own question
    bool rowSelect = false;           // whole rows are selected
    bool titleClickSorts = false;     // a title click sorts and marks the column by itself
    bool columnSizing = true;
};

class Grid : public QWidget {
    Q_OBJECT

public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // Options.
    const GridOptions &options() const { return m_options; }
    void setOptions(const GridOptions &options);

    // Columns.
    int columnCount() const;
    const GridColumn &column(int c) const;
    void setColumns(const QList<GridColumn> &columns);
    int addColumn(const GridColumn &column);
    // Replaces a column's settings (title, width, flags, footer ...).
    void setColumn(int c, const GridColumn &column);
    void setColumnVisible(int c, bool visible);
    void setColumnReadOnly(int c, bool readOnly);
    void setColumnWidth(int c, int width);
    int columnByTitle(const QString &title) const;   // -1 when absent
    int columnByName(const QString &name) const;     // case-insensitive; -1 when absent
    // The columns shown, in column order (a lower-line column when its upper
    // one is shown too): what exports and prints write.
    QList<int> visibleColumns() const;

    // Header groups (see GridColumn::group). A record takes two lines when
    // some group has columns on its lower line.
    int lowerColumn(int c) const;     // the column shown under c; -1 none
    int upperColumn(int c) const;     // the column c is shown under; -1 none
    // A lower-line column without an upper one: its section's upper line is empty.
    bool lowerLineOnly(int c) const { return c >= 0 && c < m_lowerOnly.size() && m_lowerOnly[c]; }
    bool twoLineRows() const { return m_twoLine; }
    // The caption of the band over c (its group's, when the group stands on
    // one line); empty without one, and for a group of one column captioned
    // as the column's title (that title spans both lines instead).
    QString bandCaption(int c) const;
    // Where in the title row, in its own coordinates as it is seen (scrolled,
    // the frozen block at its place), the band over c stands and where c's
    // title stands; empty when there is none or c is not shown.
    QRect headerBandRect(int c) const;
    QRect headerTitleRect(int c) const;

    // Rows (no notifications; these are for the screen's own code).
    int rowCount() const;
    QString cell(int row, int column) const;
    QString cell(int row, const QString &title) const;
    void setCell(int row, int column, const QString &text);
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList &cells);
    int rowState(int row) const;
    void setRowState(int row, int state);
    void setAllRowStates(int state);
    int addRow(const QStringList &cells = {}, int state = RowState::None);
    int addRow(QStringList &&cells, int state = RowState::None);   // takes the cells over
    // The cells with the whole numbers some of them were written from
    // (GridModel::NoValue for the others): what a number column's cell holds
    // when it was filled from a number. Exports read the number.
    int addRow(QStringList &&cells, const QVector<qint64> &values, int state = RowState::None);
    // A row given as UTF-8, kept as bytes until its cells are read (see
    // GridModel::appendUtf8Row); values: one beside each view, or nullptr.
    int addUtf8Row(const QByteArrayView *cells, qsizetype count, const qint64 *values, int state = RowState::None);
    int insertRow(int at, const QStringList &cells = {}, int state = RowState::None);
    void removeRow(int row);
    void clearRows();
    // Appends until endLoad() are announced at once. A load keeps a text
    // that recurs in a column once (platform/recurring_texts.h); rows copied
    // from another grid, whose texts are kept there already, are loaded with
    // LoadTexts::AsGiven and skip that look-up.
    enum class LoadTexts { ShareRecurring, AsGiven };
    void beginLoad(LoadTexts texts = LoadTexts::ShareRecurring);
    void endLoad();

    // What the user does, with the notifications: beforeInsert may refuse,
    // the new row becomes current and is "fresh" until first posted; a fresh
    // row left without any change disappears again.
    bool appendRowForEdit();
    bool insertRowForEdit();   // before the current row
    // beforeDelete may refuse; with ask, the grid's own question comes first.
    bool deleteCurrentRow(bool ask = false);
    // Completes the open editor and posts the current row when it has changes
    // or is fresh.
    void post();
    // Undoes the pending changes of the current row (a fresh row disappears).
    void cancelEdit();
    bool rowPending() const;            // the current row has unposted changes or is fresh
    bool rowFresh(int row) const;
    bool rowModified(int row) const;    // has unposted changes
    // Writes the text into the cell as the user's edit would (the row has
    // unposted changes, valueChanged is sent, an open editor shows it).
    void editCell(int row, int column, const QString &text);
    // Puts the row into editing as the user's edit would, whether or not a
    // cell then changes: its next post records it (as changed, or new).
    void beginRowEdit(int row);
    // Writes an open editor's text into its cell without posting.
    void commitEditor();

    // Current cell. Moving posts the row that is left; rowExit may refuse.
    int currentRow() const;
    int currentColumn() const;
    bool setCurrentCell(int row, int column);
    bool setCurrentRow(int row);
    bool setCurrentColumn(int column);
    void first();
    void prior();
    void next();
    void last();

    // Sorting. The marks are shown in the titles; any number of columns may
    // carry one.
    void sortByColumn(int column, bool ascending);
    SortMark sortMark(int column) const;
    void setSortMark(int column, SortMark mark);
    void clearSortMarks(int keep = -1);

    // Footer row.
    bool footerVisible() const { return m_footerVisible; }
    void setFooterVisible(bool on);
    QString footerText(int column) const;     // the stored text (a computed value unformatted)
    void setFooterText(int column, const QString &text);
    // The footer as shown: the stored text in the footer's display format.
    QString footerDisplayText(int column) const;
    QString footerTitle() const { return m_footerTitle; }
    void setFooterTitle(const QString &title);
    // Computes every footer from its kind and then emits afterCalcFooters.
    void calcFooters();

    // Frozen columns: the first count columns (by number, hidden ones
    // counted) stand in a block at the left that does not scroll
    // sideways; it scrolls up and down with the rest. Their cells are read
    // and chosen there but not edited in place. 0 = none.
    int frozenColumns() const { return m_frozenCount; }
    void setFrozenColumns(int count);
    // Background of the frozen cells (a column's own colour and drawCell
    // listeners still win); invalid = the columns' own colours.
    QColor frozenColor() const { return m_frozenColor; }
    void setFrozenColor(const QColor &color);
    // Width in pixels of the frozen block's cells (0 without one).
    int frozenWidth() const;
    // The view that shows the frozen block (nullptr without one).
    QTableView *frozenView() const;

    // Appearance.
    void setRowHeight(int pixels);
    void setHeaderHeight(int pixels);
    void setBorder(bool on);
    void setGridBackground(const QColor &color);
    void repaintCells();
    int rowHeight() const;    // of a record (two lines with two-line rows)
    int lineHeight() const { return m_lineHeight; }

    QTableView *view() const;
    GridModel *model() const { return m_model; }
    // The widget that has the keyboard inside the grid (the open editor, or the view).
    QWidget *focusTarget() const;
    QWidget *openEditor() const;

signals:
    void valueChanged(int row, int column);
    void beforeInsert(bool &allow);
    void afterInsert(int row);
    void beforeDelete(int row, bool &allow);
    void afterDelete();
    void afterPost(int row);
    void rowExit(int row, bool &allow);
    void rowEnter(int row);
    void rowChanged(int row);
    void columnTitleClick(int column);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    // key may be set to 0 to swallow the key.
    void keyDown(int &key, Qt::KeyboardModifiers modifiers);
    void keyUp(int &key, Qt::KeyboardModifiers modifiers);
    void focusEntered();
    void drawCell(int row, int column, platform::CellStyle &style);
    void afterCalcFooters();
    // An in-place editor was opened (the screen may exclude it from its field handling).
    void editorOpened(QWidget *editor);

protected:
    void changeEvent(QEvent *event) override;

private:
    friend class grid_detail::GridView;
    friend class grid_detail::GridFrozenView;
    friend class grid_detail::GridDelegate;
    friend class grid_detail::GridFooterBar;
    friend class grid_detail::GridHeader;

    bool moveTo(int row, int column);
    bool moveNextCell(bool forward);
    bool moveRow(int delta, bool mayAppend);
    bool moveColumn(int delta);
    bool cellEditable(int row, int column) const;
    bool cellStop(int column) const;   // a cell Tab and Enter stop at
    void postRow(int row);
    void closeEditorAt();
    void openEditorAt(const QModelIndex &index, bool focus);
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void setCurrentDirect(int row, int column);
    int firstStopColumn() const;
    void ensureCurrent();
    void updateIndicatorWidth();
    bool handleKeyPress(QKeyEvent *event, QWidget *source);
    void handleKeyRelease(QKeyEvent *event);
    void applyColumnLayout(int c);
    void relayoutLines();         // pairs the lines of the header groups
    bool sectionShown(int c) const;   // shown as a column of its own
    // The column a press at pos on index lands on: the lower one in the lower half of a pair.
    int lineColumnAt(const QTableView *view, const QModelIndex &index, const QPoint &pos) const;
    QHeaderView *headerOf(int c) const;   // the title row that shows column c
    int footerHeight() const;
    void applyAllColumnLayouts();
    void syncFrozen();            // the frozen view follows columns, rows and size
    void cellEdited(int row, int column);
    void footersMayChange();
    bool gridHasFocus() const;

    GridOptions m_options;
    GridModel *m_model = nullptr;
    grid_detail::GridView *m_view = nullptr;
    grid_detail::GridFrozenView *m_frozen = nullptr;
    int m_frozenCount = 0;
    QColor m_frozenColor;
    grid_detail::GridDelegate *m_delegate = nullptr;
    grid_detail::GridFooterBar *m_footer = nullptr;
    QPersistentModelIndex m_editorIndex;
    QPointer<QWidget> m_editor;
    QStringList m_footerTexts;
    QString m_footerTitle;
    bool m_footerVisible = false;
    bool m_inMove = false;
    int m_lastRow = -1;
    QVector<int> m_lowerOf, m_upperOf;
    QVector<bool> m_lowerOnly;
    QStringList m_twoLineGroups;
    // One-column groups captioned as their column: the title spans both lines.
    QStringList m_titleGroups;
    bool m_twoLine = false;
    bool m_hasBands = false;
    bool m_twoLineFooter = false;
    bool m_fixedRowHeight = false;
    int m_lineHeight = 22;
    QPoint m_pressPos;
};

} // namespace platform
