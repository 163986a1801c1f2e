#pragma once
// RowEditor: the hand-made grid editor of the input screens. A read-only
// grid of rows and an edit panel beside it: every panel field whose hint
// (the dynamic property "hint") equals a column title is bound to that
// column. The fields show the current row when the row changes; a field's
// value goes into its cell when the user leaves the field (bound labels
// follow at every such exit).
//
//   m_rows = new app::RowEditor(this, {.grid = RealGrid1, .fields = {edt_Detai, edt_Detail_Name},
//       .columns = {cols::Text("DETAIL", "코드", 80), cols::Text("DETAIL_NAME", "코드명", 200)},
//       .keys = {"코드", "코드명"}, .logChanged = true, .procedure = "PR_FFI030MS_01",
//       .bind = [this](auto &p, auto &) { p.setParam("aHead", edt_Code->text()); }});
//
// Rows and marks:
// - The grid gets the declared columns and a hidden last column "STATUS":
//   the loaded state (" " unless declared) for a row loaded by load(), "I"
//   for a row added by add().
// - The key of a row is its cells under `keys`. A row whose key cells are
//   empty, or repeat another row's, cannot be left, added after or saved
//   ("키항목이 겹치거나 값이 없습니다"). A new row that is still entirely
//   empty passes: it is not a row yet, and it is never saved.
// - Removing a loaded row logs "D" with the values it was loaded with, so
//   the procedure removes what is stored. With `logChanged`, a loaded row
//   that differs from what was loaded is logged "U" once (its latest values;
//   the entry goes again when the row is edited back).
//
// Save: in one transaction (begun with the write lock and
// db::dialect::lockForAllocation when `allocationKey` is set, for a
// procedure that draws numbers), the procedure once per logged row in the
// order logged, then once per grid row (SaveScope::AllRows) or for the
// current row only (SaveScope::CurrentRow), or for the new and changed rows
// (SaveScope::ChangedRows). Each call gets "A" + column name
// for every declared column, AU_EMP_NO, AU_IP and the state (ASTATUS or
// AEDITSTATUS) where the procedure declares them, "AOLD_" + column name with
// the value the row was loaded with (empty for a new row) where declared, so
// the procedure writes a row whose key cells changed as the stored row, then
// whatever `bind` sets. Success: commit, the log emptied, every row's state the loaded
// state, "자료를 정상적으로 저장했습니다." (SaveScope::CurrentRow with edits
// left in other rows: the rows saved and those not, by key). Any failure: rollback,
// "자료를 저장하지 못했습니다", and every entry, row, state and log entry
// stays as it was, so the next save sends the same again. A COMMIT that
// may have written (an I/O error, a connection lost) is checked by the last
// load's read, taken before and after the save wrote: stored is told saved,
// and what cannot be told "저장 여부를 확인하지 못했습니다", never failed.
//
// The panel can instead be a record form (`record`): each of its fields is
// bound to the grid column of the field's column name, the form shows the
// current row as its record (a new row as a new record) and the screen
// checks the rows it sends with the form's refusal(values); a cell holds
// what its control shows.
//
// The grid is not sorted by its titles while the editor owns it.
#include "platform/grid/grid_column.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace db {
class Query;
class StoredProc;
}
namespace platform {
class Grid;
}

namespace app {

class RecordForm;
class RecordValues;

// One row as the procedure call sees it.
struct RowEditorRow {
    QString state;          // "I", "U", "D", or the loaded state
    QStringList cells;      // one per declared column
    QStringList loaded;     // the cells as loaded; empty for a row added here
    const QList<platform::GridColumn> *columns = nullptr;

    QString value(const QString &title) const;         // by column title; "" when absent
    QString loadedValue(const QString &title) const;
};

class RowEditor : public QObject {
    Q_OBJECT
public:
    enum class SaveScope {
        AllRows,      // the log, then every grid row
        CurrentRow,   // the log, then the current row only
        ChangedRows,  // the log, then every new row and every loaded row
                      // that differs from what was loaded, in grid order
    };
    enum class AddResult { Added, KeyRefused, EmptyRowExists };

    struct Declaration {
        platform::Grid *grid = nullptr;
        QList<QWidget *> fields{};      // bound by their hint
        QList<platform::GridColumn> columns{};
        QStringList keys{};             // titles of the key columns
        bool logChanged = false;        // log changed loaded rows as "U"
        QString procedure{};
        std::function<void(db::StoredProc &, const RowEditorRow &)> bind{};
        SaveScope scope = SaveScope::AllRows;
        QString loadedState = QStringLiteral(" ");
        QString allocationKey{};        // the save draws numbers under this lock
        QString savedMessage = QStringLiteral("자료를 정상적으로 저장했습니다.");
        QString failedMessage = QStringLiteral("자료를 저장하지 못했습니다");
        // Fills the derived cells of a loaded row (a masked copy of a cell
        // the panel edits) before the row is appended.
        std::function<void(QStringList &cells)> derive{};
        // A failed save names the reason a procedure gave (a refusal meant
        // for the user) on a line under failedMessage.
        bool tellReason = false;
        // After each grid row's call: the values the procedure gave back
        // (by column title), put into the row once the save has committed.
        std::function<QHash<QString, QString>(db::StoredProc &, const RowEditorRow &)> stored{};
        // The panel as a record form (the screen's, outliving the editor):
        // its fields bound by column name, beside any bound by hint.
        RecordForm *record = nullptr;
    };

    RowEditor(QObject *parent, Declaration declaration);
    ~RowEditor() override;

    const Declaration &declaration() const { return m_decl; }
    platform::Grid *grid() const { return m_decl.grid; }
    // The grid column bound to a field; -1 when its hint names none.
    int boundColumn(const QWidget *field) const;

    // Appends the rows of the query (run on the module's connection with
    // the parameters) in the loaded state: a column takes the field of its
    // name, else the field at its position. The first row becomes current.
    void load(const QString &sql, const QHash<QString, QVariant> &params = {});
    // Appends one loaded row (cells by declared column).
    void addLoadedRow(const QStringList &cells);
    // Empties the grid, the log and every bound field.
    void clear();

    // New: refused with the key message when the current row breaks the key
    // rule; refused silently when an entirely empty row is there (that row
    // becomes current). Otherwise appends a row with the values (by column
    // title), marks it "I", makes it current and fills the fields from it.
    AddResult add(const QHash<QString, QString> &values = {});
    // Removes the current row; a loaded one is logged "D". False without rows.
    bool removeCurrent();
    // After a screen's own save of one row: the row takes what the query
    // (run as load() runs it) reads first, as loaded, its log entry gone;
    // every other row keeps its cells, edits and state. False, nothing
    // changed, when the query reads nothing.
    bool refreshRow(int row, const QString &sql, const QHash<QString, QVariant> &params = {});
    // Removes a row that is no longer stored, logging nothing.
    void dropRow(int row);

    // The key check of a row (true when it passes); with `tell`, a failure
    // shows the key message.
    bool keyOk(int row, bool tell) const;
    // The key check of the current row (an empty grid passes).
    bool currentKeyOk(bool tell = true);

    // Writes the focused bound field into the current row (what leaving it
    // would do); the screen calls it before acting on the rows.
    void commitFocusedField();
    // Writes the bound field into the current row, as leaving it would (a
    // lookup that filled a field).
    void commitField(QWidget *field) { writeField(field); }

    // True when there is something to save: a log entry, a new row that is
    // not empty, or a loaded row that differs from what was loaded.
    bool hasChanges() const;
    // The cell of a row under the column title as it was loaded (what is
    // stored); empty for a row added here.
    QString storedValue(int row, const QString &title) const;
    // The grid rows the save would send after the log, in grid order.
    QList<int> pendingRows() const;
    // The record form's check of the rows the save would send (a panel
    // declared as `record`): the first row it refuses becomes current and
    // the refusal is shown; false then. True without a record form.
    bool pendingRowsPassRecord();
    // What a save of the rows `saved` (already stored) says: the declared
    // message, and when other rows still hold edits, the rows saved and
    // those not, by key.
    QString savedMessageFor(const QList<int> &saved) const;
    // The save as described above. False when it was refused (key) or
    // failed; also false, silently, when there is nothing to save.
    bool save();

    // The row's state mark, and its cells by declared column.
    QString rowState(int row) const;
    QStringList rowCells(int row) const;
    // The row's cells by column name, as the record form reads them.
    RecordValues rowValues(int row) const;
    // The log as it stands (tests, screens that show it).
    struct LogEntry {
        QString state;        // "U" or "D"
        QStringList cells;
        QStringList loaded;
        qint64 rowId = 0;
    };
    const QList<LogEntry> &log() const { return m_log; }

    static const char *const kKeyMessage;
    // What Cancel asks before it drops unsaved edits (app::TfrmFZI010).
    static const char *const kCancelQuestion;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowMeta {
        qint64 id = 0;
        QStringList loaded;   // empty for a row added here
    };
    int statusColumn() const { return int(m_decl.columns.size()); }
    bool rowEmpty(int row) const;
    // True for a new row, and for a loaded row whose key cells differ from
    // what was loaded.
    bool keyEdited(int row) const;
    QStringList keyOf(int row) const;
    static bool keyFilled(const QStringList &key);
    // The first of the rows whose key is empty or held by another row; -1.
    int firstKeyProblem(const QList<int> &rows) const;
    void appendRow(const QStringList &cells, const QString &state, const QStringList &loaded);
    // The cells of the query's current record, by declared column, derived.
    QStringList queryCells(const db::Query &q) const;
    void showRow(int row);
    void writeField(QWidget *field);
    void noteChange(int row);
    void onRowExit(int row, bool &allow);
    RowEditorRow rowOf(int row) const;
    // The declared names of the parameters a call fills ("" when not declared).
    struct CallParams {
        QStringList columns;   // per declared column: "A" + its name
        QStringList stored;    // per declared column: "AOLD_" + its name
        QString empNo, ip, status, editStatus;
    };
    CallParams callParams(const QStringList &declared) const;
    void callProcedure(db::StoredProc &proc, const CallParams &params, const RowEditorRow &row);
    int logIndexOf(qint64 rowId) const;

    Declaration m_decl;

    // The grid lives in the screen beside the fields: when the screen is torn

    // down the grid can go first, and a field losing the focus then writes nothing.

    QPointer<platform::Grid> m_grid;
    QList<int> m_fieldColumns;   // per field: its column or -1
    QList<int> m_keyColumns;
    QList<RowMeta> m_meta;       // per grid row
    QList<LogEntry> m_log;
    QString m_loadSql;                      // the last load's read, for the commit check
    QHash<QString, QVariant> m_loadParams;
    qint64 m_nextId = 1;
    int m_hintFields = 0;        // the declared fields bound by hint come first
    int columnOfName(const QString &name) const;
    bool m_showing = false;
};

} // namespace app
