#pragma once
// The grid-edit template: a screen that edits the rows of one query in the
// grid rgrGrid and writes them back through one stored procedure.
//
// A search loads the rows of qryQuery; every row the user then changes,
// inserts or deletes is recorded in the change log; Save sends each logged
// row to prcProc inside one transaction, the row's cells as the procedure's
// "A" parameters (the query's field names with an "A" in front, matched to
// the procedure's declared parameters without regard to case), with
// AEDITSTATUS, AU_EMP_NO and AU_IP. A procedure that declares "AOLD_" + a
// field name gets the value a changed or deleted row was loaded (or last
// saved) with, so that a row whose key the user changed is written as the
// stored row, not over the row that holds the new key; an inserted row sends
// it empty. A COMMIT that may have written (an I/O error, a connection lost)
// is checked by qryQuery's read, taken in the save's transaction before and
// after the rows were written: stored is told saved, not stored failed, and
// what cannot be told "저장 여부를 확인하지 못했습니다" with the log kept.
// A screen declares its query, its columns and its procedure:
//
//   TfrmFXI030::TfrmFXI030(QWidget *parent)
//       : TfrmFZI020({.sql = "SELECT SEQ, NAME FROM ... WHERE EVENT_NO = :aEVENT_NO",
//                     .columns = {cols::Integer("SEQ", "순번"), cols::Text("NAME", "내용", 300)},
//                     .procName = "PR_..."}, parent) {}
//   void TfrmFXI030::bbtSearchClick() { qryQuery().setParam("aEVENT_NO", m_eventNo); TfrmFZI020::bbtSearchClick(); }
//   void TfrmFXI030::bbtSaveClick() { prcProc().setParam("aEVENT_NO", m_eventNo); TfrmFZI020::bbtSaveClick(); }
//
// TfrmFZI020, TfrmZZI080 and TfrmZZI090 are the three templates of this
// design; they differ only in the settings of GridEditVariant.
#include "app/change_log.h"
#include "app/zzi010_input_screen.h"
#include "platform/grid/grid_column.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

class QKeyEvent;
class QPushButton;
class QToolButton;

namespace db {
class Query;
class StoredProc;
} // namespace db
namespace platform {
class Grid;
class Panel;
} // namespace platform

namespace app {

// What a screen built on the template declares.
struct GridEditDecl {
    QString sql;                              // qryQuery, with :named parameters
    QList<platform::GridColumn> columns;      // rgrGrid's columns; query field i fills column i
    QString procName;                         // the write procedure
    bool footer = false;                      // rgrGrid shows its footer row
};

// Where the three templates differ.
struct GridEditVariant {
    QString deleteQuestion;       // bbtDeleteClick's question
    QString noChangesText;        // Save with nothing changed
    QString cancelQuestion;       // Cancel with changes; empty = Cancel never asks
    bool cancelEmptiesPanel;      // Cancel empties panMain (EnablePanel) or only the grid's rows
    int footerKeepLast;           // visible columns at the end whose footers keep the grid's own text
    bool gridBorder;
    int clientHeight;             // 0 = the base's
    bool marksDeclinedSave;       // a declined save question sets SaveDeclinedFlag "N"
};

class GridEditTemplate : public TfrmZZI010 {
    Q_OBJECT
public:
    GridEditTemplate(const GridEditVariant &variant, const GridEditDecl &decl, QWidget *parent = nullptr);
    ~GridEditTemplate() override;

    // Components.
    QPushButton *bbtAdd = nullptr;
    QPushButton *bbtDelete = nullptr;
    QToolButton *sbtFirst = nullptr;
    QToolButton *sbtPrior = nullptr;
    QToolButton *sbtNext = nullptr;
    QToolButton *sbtLast = nullptr;
    platform::Panel *panMaster = nullptr;
    platform::Panel *Panel1 = nullptr;
    platform::Grid *rgrGrid = nullptr;
    db::Query &qryTemp();
    db::StoredProc &prcProc();

    // State.
    const ChangeLog &changeLog() const { return m_log; }
    int RowCounter = 0;
    QStringList LogFieldNames;
    bool DataChanged = false;
    const GridEditVariant &variant() const { return m_variant; }
    // The fill-down block: anchor row, target row, first and last column (-1 unset).
    int fillAnchorRow() const { return m_fillAnchorRow; }
    int fillTargetRow() const { return m_fillTargetRow; }
    int fillFirstColumn() const { return m_fillFirstCol; }
    int fillLastColumn() const { return m_fillLastCol; }

    // Binds a further grid of the screen to the template's grid handlers: its
    // posted rows are logged (by column position, its last column being its
    // RowID) and saved with the rest.
    void bindGrid(platform::Grid *grid);
    // Binds a descendant's edit field to the edit-field handlers (keys,
    // change); the focus colours apply to every field of the screen.
    void bindEditField(QWidget *field);
    // A screen that only searches and shows: the buttons given (and Add and
    // Delete) hidden and never offered, the grid not editable, whole rows
    // selected.
    void offerSearchOnly(std::initializer_list<QPushButton *> alsoHidden = {});
    // A screen that only changes the rows it lists: the buttons given (and
    // Add and Delete) hidden and never offered, no row inserted or deleted
    // in the grid.
    void offerChangesOnly(std::initializer_list<QPushButton *> alsoHidden = {});

    // Rows edited, inserted or deleted and not saved (what is typed into the
    // open cell counts once the close query has taken it into the cell).
    bool hasUnsavedChanges() const override;

    // Handlers.
    void FormCreate() override;
    void FormCloseQuery(bool &canClose) override;
    void edtEnter(QWidget *control) override;
    void edtExit(QWidget *control) override;
    virtual void edtChange(QWidget *control);
    // True when the key was taken.
    virtual bool edtKeyPress(QWidget *control, QKeyEvent *event);
    virtual bool edtKeyDown(QWidget *control, QKeyEvent *event);
    void bbtSearchClick() override;
    // The search's loading alone (qryQuery's rows into rgrGrid, the change
    // log kept), for a screen that reloads its grid in edit mode, as when a
    // master list beside it selects another row.
    void loadQueryRows();
    virtual void bbtAddClick();
    virtual void bbtDeleteClick();
    void bbtSaveClick() override;
    // bbtSaveClick (the screen's own, through its override) for a user who
    // has already answered "예" to saving the input a move would drop: the
    // save question is not asked a second time.
    void saveAnsweredYes();
    void bbtCancelClick() override;
    void EnablePanel(QWidget *panel, bool enabled, bool empty);
    virtual void GridColumnTitleClick(platform::Grid *grid, int column);
    virtual void GridBeforeDelete(platform::Grid *grid, int row);
    virtual void GridBeforeInsert(platform::Grid *grid);
    virtual void GridEnter(platform::Grid *grid);
    virtual void GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers);
    virtual void GridKeyUp(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers);
    virtual void GridDrawCell(platform::Grid *grid, int row, int column, platform::CellStyle &style);
    virtual void GridAfterPost(platform::Grid *grid, int row);
    virtual void sbtFirstClick();
    virtual void sbtPriorClick();
    virtual void sbtNextClick();
    virtual void sbtLastClick();
    virtual void rgrGridValueChanged(platform::Grid *grid, int row, int column);
    virtual void rgrMasterValueChanged(platform::Grid *grid, int row, int column);
    // Makes the column current (unless -1), focuses the grid and ends the
    // current handler silently.
    [[noreturn]] void ErrFocus(platform::Grid *grid, int column);
    virtual void rgrGridAfterCalcFooters();

    // Operations.
    void BuildChangeLog();
    void ClearSortMarks(int keep, platform::Grid *grid);
    virtual void SaveAll();
    virtual void SaveRows(platform::Grid *dataGrid, ChangeLog &log, db::StoredProc &proc);
    virtual void ExecuteProc();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int sourceOf(platform::Grid *grid) const;
    platform::Grid *gridOf(int source) const;
    void logRow(platform::Grid *grid, int row);
    void finishSearch();
    void selectLogEntry(int index);
    // The first cell of the rows to send that its column cannot hold: its
    // refusal shown, its cell focused, and the save ends (silentAbort).
    void refuseUnfitCells();
    // The log columns whose stored value the procedure takes as "AOLD_" +
    // the field name (the key a stored row is written under, also when the
    // user changed it); none when the procedure declares no such parameter.
    QList<int> storedKeyColumns();
    // Records those cells of every row of rgrGrid as stored.
    void keepStoredKeys();

    GridEditVariant m_variant;
    GridEditDecl m_decl;
    ChangeLog m_log;
    std::unique_ptr<db::StoredProc> m_proc;
    db::Query *m_temp = nullptr;
    QList<QPointer<platform::Grid>> m_grids;   // index = source id; 0 is rgrGrid
    int m_fillAnchorRow = -1;
    int m_fillTargetRow = -1;
    int m_fillFirstCol = -1;
    int m_fillLastCol = -1;
    int m_failedEntry = -1;
    bool m_saveAnswered = false;
    QHash<qint64, QStringList> m_storedKeys;   // RowID -> stored cells of storedKeyColumns()
    QColor m_highlight;
    QColor m_highlightText;
};

class TfrmFZI020 : public GridEditTemplate {
    Q_OBJECT
public:
    explicit TfrmFZI020(const GridEditDecl &decl = {}, QWidget *parent = nullptr);
    static GridEditVariant settings();
};

} // namespace app
