/*
 * Lets a read-only grid be edited row by row through bound field widgets and an optional
 * RecordForm, and writes the edits through one stored procedure. Each grid row carries a hidden
 * STATUS cell, "I" for a new row and the declared loaded state otherwise. m_meta holds, in step
 * with the grid rows, a unique id and the cells as last loaded or saved. m_log keeps "U" entries
 * for edited stored rows and "D" entries for removed ones. Rows come in through load() or
 * addLoadedRow(), edits come back from fields on focus-out, and save() sends the log and the
 * pending rows in one transaction, then marks them stored.
 */
#include "app/row_editor.h"

#include "app/record_form.h"
#include "app/running_values.h"
#include "app/screen_save.h"
#include "app/screen_support.h"
#include "app/zzd000_data_module.h"
#include "db/commit_check.h"
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <stdexcept>

namespace app {

// Shown by keyOk, onRowExit and save whenever a key is blank or repeats another row's key.
const char *const RowEditor::kKeyMessage = "키항목이 겹치거나 값이 없습니다";
const char *const RowEditor::kCancelQuestion = "변경된 자료가 있습니다. 자료를 취소하시겠습니까?";

namespace row_editor_detail {

// Matches case-insensitively and returns the procedure's own spelling for setParam. An empty
// result means the procedure does not declare it, and callProcedure then skips it.
QString rowParamNamed(const QStringList &declared, const QString &name) {
    for (const QString &p : declared)
        if (p.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return QString();
}

// Gives -1 for a null list or an unknown title. QStringList::value(-1) then yields an empty string
// for the callers.
int columnOfTitle(const QList<platform::GridColumn> *columns, const QString &title) {
    if (!columns)
        return -1;
    for (int c = 0; c < columns->size(); ++c)
        if (columns->at(c).title == title)
            return c;
    return -1;
}

// The hourglass for the length of a scope.
class RowEditorBusy {
public:
    RowEditorBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Declared before save's try block, so the cursor is restored on each return, the catch blocks
    // included.
    ~RowEditorBusy() { QApplication::restoreOverrideCursor(); }
    RowEditorBusy(const RowEditorBusy &) = delete;
    RowEditorBusy &operator=(const RowEditorBusy &) = delete;
};

} // namespace row_editor_detail

using namespace row_editor_detail;

// An unknown title reads as an empty string. loadedValue is empty for a new row, whose loaded list
// is empty.
QString RowEditorRow::value(const QString &title) const { return cells.value(columnOfTitle(columns, title)); }

QString RowEditorRow::loadedValue(const QString &title) const {
    return loaded.value(columnOfTitle(columns, title));
}

// Throws std::logic_error when no grid is declared or a key title matches no column. m_keyColumns
// keeps the declared key order, which keyOf and keyEdited rely on.
RowEditor::RowEditor(QObject *parent, Declaration declaration) : QObject(parent), m_decl(std::move(declaration)) {
    if (!m_decl.grid)
        throw std::logic_error("RowEditor: no grid declared");
    m_grid = m_decl.grid;
    for (const QString &k : m_decl.keys) {
        const int c = columnOfTitle(&m_decl.columns, k);
        if (c < 0)
            throw std::logic_error("RowEditor: key " + k.toStdString() + " is no column title");
        m_keyColumns << c;
    }

    platform::Grid *g = m_decl.grid;
    // The grid itself never edits, inserts, deletes or sorts. m_meta is indexed by grid row, so
    // rows must not be reordered under it.
    platform::GridOptions o = g->options();
    o.editing = false;
    o.inserting = false;
    o.deleting = false;
    o.rowSelect = true;
    o.titleClickSorts = false;
    g->setOptions(o);
    QList<platform::GridColumn> cols = m_decl.columns;
    for (platform::GridColumn &c : cols)
        c.readOnly = true;
    // STATUS goes after the declared columns. Every column before statusColumn() is data, and
    // rowCells and rowValues read only those.
    cols.append(platform::cols::Text(QStringLiteral("STATUS"), QStringLiteral("STATUS"), 20).withHidden());
    g->setColumns(cols);

    // A widget binds to the column whose title equals its "hint" property. A null widget or
    // unmatched hint gets -1 and is never shown or written.
    for (QWidget *f : m_decl.fields)
        m_fieldColumns.append(f ? columnOfTitle(&m_decl.columns, f->property("hint").toString()) : -1);
    // Only these first m_hintFields entries are filled by showRow; the record's own fields,
    // appended next, are shown by record->show.
    m_hintFields = int(m_decl.fields.size());
    if (m_decl.record) {
        for (const RecordField &f : m_decl.record->declaration().fields) {
            // Record fields bind by column name, case-insensitive, and an unknown name throws
            // instead of leaving a dead field.
            const int c = columnOfName(f.column);
            if (c < 0)
                throw std::logic_error("RowEditor: the record's column " + f.column.toStdString() + " is no grid column");
            m_decl.fields.append(f.control);
            m_fieldColumns.append(c);
        }
    }
    for (int i = 0; i < m_decl.fields.size(); ++i)
        if (m_decl.fields.at(i) && m_fieldColumns.at(i) >= 0)
            m_decl.fields.at(i)->installEventFilter(this);
    // rowExit lets onRowExit veto leaving a row whose key breaks the rule; rowChanged refreshes
    // the fields for the new row.
    connect(g, &platform::Grid::rowExit, this, &RowEditor::onRowExit);
    connect(g, &platform::Grid::rowChanged, this, [this](int row) { showRow(row); });
}

RowEditor::~RowEditor() = default;

int RowEditor::boundColumn(const QWidget *field) const {
    const int i = int(m_decl.fields.indexOf(const_cast<QWidget *>(field)));
    return i < 0 ? -1 : m_fieldColumns.at(i);
}

// ---- rows ------------------------------------------------------------------

QString RowEditor::rowState(int row) const { return m_decl.grid->cell(row, statusColumn()); }

int RowEditor::columnOfName(const QString &name) const {
    for (int c = 0; c < m_decl.columns.size(); ++c)
        if (!m_decl.columns.at(c).name.isEmpty() && m_decl.columns.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Columns without a name are left out, so the record sees only named columns.
RecordValues RowEditor::rowValues(int row) const {
    RecordValues values;
    for (int c = 0; c < statusColumn(); ++c)
        if (!m_decl.columns.at(c).name.isEmpty())
            values.set(m_decl.columns.at(c).name, m_decl.grid->cell(row, c));
    return values;
}

QStringList RowEditor::rowCells(int row) const {
    QStringList cells;
    for (int c = 0; c < statusColumn(); ++c)
        cells << m_decl.grid->cell(row, c);
    return cells;
}

bool RowEditor::rowEmpty(int row) const {
    for (int c = 0; c < statusColumn(); ++c)
        if (!m_decl.grid->cell(row, c).trimmed().isEmpty())
            return false;
    return true;
}

// Pads or cuts the cells to the data width before adding the state. With three data columns, {"a"}
// becomes {"a","",""} plus state. Each row gets a fresh id from m_nextId, so log entries still
// find their row after others are removed.
void RowEditor::appendRow(const QStringList &cells, const QString &state, const QStringList &loaded) {
    QStringList all = cells;
    while (all.size() < statusColumn())
        all << QString();
    all = all.mid(0, statusColumn());
    all << state;
    m_decl.grid->addRow(all);
    m_meta.append({m_nextId++, loaded});
}

QStringList RowEditor::queryCells(const db::Query &q) const {
    QStringList cells;
    for (int c = 0; c < statusColumn(); ++c) {
        const QString &name = m_decl.columns.at(c).name;
        const int f = name.isEmpty() ? -1 : q.fieldIndex(name);
        // Matches the column by field name first and falls back to the same position. Trace: an
        // unnamed column 2 takes query field 2 when the query has at least three fields. A null
        // value gives an empty cell.
        const int at = f >= 0 ? f : (c < q.fieldCount() ? c : -1);
        cells << (at >= 0 && !q.value(at).isNull() ? q.value(at).toString() : QString());
    }
    // The derived cells become part of the loaded copy too, so derived values never count as
    // edits.
    if (m_decl.derive)
        m_decl.derive(cells);
    return cells;
}

void RowEditor::load(const QString &sql, const QHash<QString, QVariant> &params) {
    // Kept for save, which reads the stored rows again to check the commit.
    m_loadSql = sql;
    m_loadParams = params;
    db::Query q(Db(), sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    platform::Grid *g = m_decl.grid;
    g->beginLoad();
    for (q.open(); !q.eof(); q.next()) {
        const QStringList cells = queryCells(q);
        appendRow(cells, m_decl.loadedState, cells);
    }
    g->endLoad();
    // With no rows, the current row is presumably -1, and showRow then clears every field.
    if (g->rowCount() > 0)
        g->setCurrentRow(0);
    showRow(g->currentRow());
}

void RowEditor::addLoadedRow(const QStringList &cells) {
    QStringList fitted = cells.mid(0, statusColumn());
    while (fitted.size() < statusColumn())
        fitted << QString();
    if (m_decl.derive)
        m_decl.derive(fitted);
    appendRow(fitted, m_decl.loadedState, fitted);
    // Only the first row becomes current, so later additions leave the user's row where it is.
    if (m_decl.grid->rowCount() == 1)
        m_decl.grid->setCurrentRow(0);
    showRow(m_decl.grid->currentRow());
}

void RowEditor::clear() {
    m_decl.grid->clearRows();
    m_meta.clear();
    // Pending updates and deletes are forgotten with the rows, so a later save sends none of them.
    m_log.clear();
    showRow(-1);
}

RowEditor::AddResult RowEditor::add(const QHash<QString, QString> &values) {
    // Field edits are written back first, so the key check sees what the user typed.
    commitFocusedField();
    platform::Grid *g = m_decl.grid;
    if (!currentKeyOk(true))
        return AddResult::KeyRefused;
    // A new blank row is reused instead of adding a second one, and the caller learns this from
    // EmptyRowExists.
    for (int r = 0; r < g->rowCount(); ++r) {
        if (rowEmpty(r)) {
            if (g->currentRow() != r)
                g->setCurrentRow(r);
            showRow(r);
            return AddResult::EmptyRowExists;
        }
    }
    QStringList cells;
    for (const platform::GridColumn &c : m_decl.columns)
        cells << values.value(c.title);
    // A new row has no loaded cells, so its stored values read as empty in callProcedure.
    appendRow(cells, QStringLiteral("I"), {});
    const int r = g->rowCount() - 1;
    g->setCurrentRow(r);
    showRow(r);
    return AddResult::Added;
}

bool RowEditor::removeCurrent() {
    platform::Grid *g = m_decl.grid;
    const int r = g->currentRow();
    if (r < 0)
        return false;
    const RowMeta meta = m_meta.at(r);
    // A pending "U" entry is dropped, and a stored row is logged as "D" with its loaded cells as
    // both current and stored values. A new row leaves no trace.
    const int logged = logIndexOf(meta.id);
    if (logged >= 0)
        m_log.removeAt(logged);
    if (rowState(r) != QLatin1String("I"))
        m_log.append({QStringLiteral("D"), meta.loaded, meta.loaded, meta.id});
    m_meta.removeAt(r);
    g->removeRow(r);
    showRow(g->currentRow());
    return true;
}

// Replaces one row with a fresh read and marks it stored, dropping its pending update. False when
// the row is out of range or the query returns nothing.
bool RowEditor::refreshRow(int row, const QString &sql, const QHash<QString, QVariant> &params) {
    platform::Grid *g = m_decl.grid;
    if (row < 0 || row >= g->rowCount())
        return false;
    db::Query q(Db(), sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    if (q.eof())
        return false;
    const QStringList cells = queryCells(q);
    for (int c = 0; c < statusColumn(); ++c)
        g->setCell(row, c, cells.at(c));
    g->setCell(row, statusColumn(), m_decl.loadedState);
    m_meta[row].loaded = cells;
    const int logged = logIndexOf(m_meta.at(row).id);
    if (logged >= 0)
        m_log.removeAt(logged);
    if (row == g->currentRow())
        showRow(row);
    return true;
}

// Removes a row without logging a delete, so save sends nothing for it.
void RowEditor::dropRow(int row) {
    platform::Grid *g = m_decl.grid;
    if (row < 0 || row >= g->rowCount())
        return;
    const int logged = logIndexOf(m_meta.at(row).id);
    if (logged >= 0)
        m_log.removeAt(logged);
    m_meta.removeAt(row);
    g->removeRow(row);
    showRow(g->currentRow());
}

// ---- the key rule ------------------------------------------------------------

QStringList RowEditor::keyOf(int row) const {
    // Key cells in the order of the declared keys.
    QStringList key;
    for (int c : m_keyColumns)
        key << m_decl.grid->cell(row, c);
    return key;
}

// A key part of blanks only counts as empty.
bool RowEditor::keyFilled(const QStringList &key) {
    for (const QString &k : key)
        if (k.trimmed().isEmpty())
            return false;
    return true;
}

// Rows out of range pass. Cells are compared exactly, without trimming: rows 0 and 2 both holding
// {"1","x"} under keys {A,B} fail.
bool RowEditor::keyOk(int row, bool tell) const {
    platform::Grid *g = m_decl.grid;
    if (row < 0 || row >= g->rowCount())
        return true;
    // A new row nobody has typed into yet is not a row.
    if (rowState(row) == QLatin1String("I") && rowEmpty(row))
        return true;
    const QStringList key = keyOf(row);
    bool ok = keyFilled(key);
    for (int other = 0; ok && other < g->rowCount(); ++other) {
        if (other == row)
            continue;
        bool same = true;
        for (int i = 0; same && i < m_keyColumns.size(); ++i)
            same = g->cell(other, m_keyColumns.at(i)) == key.at(i);
        ok = !same;
    }
    if (!ok && tell)
        platform::InfoBox(QString::fromUtf8(kKeyMessage));
    return ok;
}

// Every new row counts as edited; a stored row counts only when a key cell differs from its loaded
// value.
bool RowEditor::keyEdited(int row) const {
    if (rowState(row) == QLatin1String("I"))
        return true;
    const QStringList &loaded = m_meta.at(row).loaded;
    const QStringList key = keyOf(row);
    for (int i = 0; i < m_keyColumns.size(); ++i)
        if (loaded.value(m_keyColumns.at(i)) != key.at(i))
            return true;
    return false;
}

// Trace: stored row 0 holds key "7" and new row 3 was typed "7", so seen["7"] is 2. Row 0 is
// unedited and only noted as innocent, and row 3 is returned. With no edited offender, the first
// innocent row is returned, else -1.
int RowEditor::firstKeyProblem(const QList<int> &rows) const {
    QHash<QStringList, int> seen;   // key -> how many rows hold it
    for (int r = 0; r < m_decl.grid->rowCount(); ++r)
        if (!(rowState(r) == QLatin1String("I") && rowEmpty(r)))
            ++seen[keyOf(r)];
    // The row whose key the user typed is the one to put right, not the
    // stored row it now repeats.
    int innocent = -1;
    for (int r : rows) {
        const QStringList key = keyOf(r);
        if (!keyFilled(key) || seen.value(key) > 1) {
            if (!keyFilled(key) || keyEdited(r))
                return r;
            if (innocent < 0)
                innocent = r;
        }
    }
    return innocent;
}

bool RowEditor::currentKeyOk(bool tell) { return keyOk(m_decl.grid->currentRow(), tell); }

void RowEditor::onRowExit(int row, bool &allow) {
    // Moves made while fields are filled, or by save itself, are not checked.
    if (m_showing)
        return;
    commitFocusedField();
    if (keyOk(row, false))
        return;
    // A stored row whose key is as stored may be left even when another
    // row now repeats it: that row is the one to put right.
    if (row >= 0 && row < m_decl.grid->rowCount() && keyFilled(keyOf(row)) && !keyEdited(row))
        return;
    platform::InfoBox(QString::fromUtf8(kKeyMessage));
    allow = false;
}

// ---- fields ----------------------------------------------------------------

void RowEditor::showRow(int row) {
    // While set, writeField and onRowExit ignore the focus changes and row moves that filling
    // fields causes.
    m_showing = true;
    const bool has = row >= 0 && row < m_decl.grid->rowCount();
    if (m_decl.record) {
        if (has)
            m_decl.record->show(rowValues(row), rowState(row) == QLatin1String("I"));
        else
            m_decl.record->clear();
    }
    for (int i = 0; i < m_hintFields; ++i) {
        QWidget *f = m_decl.fields.at(i);
        const int c = m_fieldColumns.at(i);
        if (!f || c < 0)
            continue;
        ShowFieldText(f, has ? m_decl.grid->cell(row, c) : QString());
    }
    m_showing = false;
}

// Labels never take focus, so they get no focus-out of their own. Their text is copied along
// whenever any field is written.
void RowEditor::writeField(QWidget *field) {
    platform::Grid *g = m_grid;
    if (!g)
        return;
    const int row = g->currentRow();
    if (row < 0 || m_showing)
        return;
    bool changed = false;
    const auto put = [&](QWidget *f, int c) {
        const QString v = FieldText(f);
        if (g->cell(row, c) != v) {
            g->setCell(row, c, v);
            changed = true;
        }
    };
    for (int i = 0; i < m_decl.fields.size(); ++i) {
        QWidget *f = m_decl.fields.at(i);
        const int c = m_fieldColumns.at(i);
        if (f && c >= 0 && (f == field || qobject_cast<QLabel *>(f)))
            put(f, c);
    }
    if (changed)
        noteChange(row);
}

void RowEditor::commitFocusedField() {
    // The focus may sit inside a composite field, hence the ancestor test.
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *f : m_decl.fields)
        if (f && (f == focus || (focus && f->isAncestorOf(focus))))
            writeField(f);
}

void RowEditor::noteChange(int row) {
    // Only stored rows are logged; new rows go out through pendingRows with state "I".
    if (!m_decl.logChanged || rowState(row) == QLatin1String("I"))
        return;
    const RowMeta &meta = m_meta.at(row);
    const QStringList now = rowCells(row);
    const int at = logIndexOf(meta.id);
    // An existing entry is updated in place, so a row is logged at most once as "U".
    if (now == meta.loaded) {
        if (at >= 0)
            m_log.removeAt(at);   // edited back to what is stored
        return;
    }
    if (at >= 0)
        m_log[at].cells = now;
    else
        m_log.append({QStringLiteral("U"), now, meta.loaded, meta.id});
}

bool RowEditor::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut)
        if (auto *w = qobject_cast<QWidget *>(watched))
            writeField(w);
    return QObject::eventFilter(watched, event);
}

// Only "U" entries are found, so callers never remove a row's "D" entry.
int RowEditor::logIndexOf(qint64 rowId) const {
    for (int i = 0; i < m_log.size(); ++i)
        if (m_log.at(i).rowId == rowId && m_log.at(i).state == QLatin1String("U"))
            return i;
    return -1;
}

// ---- save --------------------------------------------------------------------

bool RowEditor::hasChanges() const {
    if (!m_log.isEmpty())
        return true;
    // A stored row counts when its cells differ from the loaded copy, even if logChanged kept it
    // out of the log.
    for (int r = 0; r < m_decl.grid->rowCount(); ++r) {
        if (rowState(r) == QLatin1String("I")) {
            if (!rowEmpty(r))
                return true;
        } else if (rowCells(r) != m_meta.at(r).loaded) {
            // A stored row edited, logged or not.
            return true;
        }
    }
    return false;
}

QString RowEditor::storedValue(int row, const QString &title) const {
    // Empty for an out-of-range row, a new row or an unknown title.
    if (row < 0 || row >= m_meta.size())
        return QString();
    return m_meta.at(row).loaded.value(columnOfTitle(&m_decl.columns, title));
}

RowEditorRow RowEditor::rowOf(int row) const {
    return {rowState(row), rowCells(row), m_meta.at(row).loaded, &m_decl.columns};
}

RowEditor::CallParams RowEditor::callParams(const QStringList &declared) const {
    CallParams p;
    for (const platform::GridColumn &col : m_decl.columns) {
        // Column CUST_NO maps to the procedure's ACUST_NO and AOLD_CUST_NO when it declares them.
        // Unnamed columns get empty entries, so indexes stay aligned with cells.
        p.columns << (col.name.isEmpty() ? QString() : rowParamNamed(declared, QStringLiteral("A") + col.name));
        p.stored << (col.name.isEmpty() ? QString() : rowParamNamed(declared, QStringLiteral("AOLD_") + col.name));
    }
    p.empNo = rowParamNamed(declared, QStringLiteral("AU_EMP_NO"));
    p.ip = rowParamNamed(declared, QStringLiteral("AU_IP"));
    p.status = rowParamNamed(declared, QStringLiteral("ASTATUS"));
    p.editStatus = rowParamNamed(declared, QStringLiteral("AEDITSTATUS"));
    return p;
}

void RowEditor::callProcedure(db::StoredProc &proc, const CallParams &params, const RowEditorRow &row) {
    // The same procedure object serves every row, so values of the previous row are cleared first.
    proc.clearParams();
    for (int c = 0; c < params.columns.size(); ++c)
        if (!params.columns.at(c).isEmpty())
            proc.setParam(params.columns.at(c), row.cells.value(c));
    // The values a stored row is stored under, so that a row whose key the
    // user changed is written as that row (empty for a new row).
    for (int c = 0; c < params.stored.size(); ++c)
        if (!params.stored.at(c).isEmpty())
            proc.setParam(params.stored.at(c), row.loaded.value(c));
    if (!params.empNo.isEmpty())
        proc.setParam(params.empNo, Running().LoginEmpNo);
    if (!params.ip.isEmpty())
        proc.setParam(params.ip, Running().LocalIp);
    if (!params.status.isEmpty())
        proc.setParam(params.status, row.state.trimmed());
    if (!params.editStatus.isEmpty())
        proc.setParam(params.editStatus, row.state.trimmed());
    // bind runs after the standard parameters, so it can add others or overwrite these.
    if (m_decl.bind)
        m_decl.bind(proc, row);
    proc.exec();
}

QList<int> RowEditor::pendingRows() const {
    platform::Grid *g = m_decl.grid;
    QList<int> rows;
    const auto isBlankNew = [&](int r) { return rowState(r) == QLatin1String("I") && rowEmpty(r); };
    switch (m_decl.scope) {
    // The log is sent apart from this list. A new blank row is never pending under any scope.
    case SaveScope::CurrentRow:
        if (g->currentRow() >= 0 && !isBlankNew(g->currentRow()))
            rows << g->currentRow();
        break;
    case SaveScope::AllRows:
        for (int r = 0; r < g->rowCount(); ++r)
            if (!isBlankNew(r))
                rows << r;
        break;
    case SaveScope::ChangedRows:
        for (int r = 0; r < g->rowCount(); ++r)
            if (!isBlankNew(r) && (rowState(r) == QLatin1String("I") || rowCells(r) != m_meta.at(r).loaded))
                rows << r;
        break;
    }
    return rows;
}

bool RowEditor::pendingRowsPassRecord() {
    if (!m_decl.record)
        return true;
    // The first refused row becomes current before the refusal is shown.
    for (int r : pendingRows()) {
        const std::optional<RecordRefusal> refusal = m_decl.record->refusal(rowValues(r));
        if (!refusal)
            continue;
        if (m_decl.grid->currentRow() != r)
            m_decl.grid->setCurrentRow(r);
        RecordForm::refuse(*refusal);
        return false;
    }
    return true;
}

bool RowEditor::save() {
    commitFocusedField();
    platform::Grid *g = m_decl.grid;
    const QList<int> rows = pendingRows();
    // Under AllRows the list holds every non-blank row even when unchanged, so hasChanges decides.
    // Five unedited stored rows and an empty log send nothing.
    if (m_log.isEmpty() && (m_decl.scope == SaveScope::AllRows ? !hasChanges() : rows.isEmpty()))
        return false;
    // Every row that goes out keeps the key rule; the first that breaks it
    // becomes current.
    if (const int bad = firstKeyProblem(rows); bad >= 0) {
        if (g->currentRow() != bad) {
            m_showing = true;   // no second message from leaving the current row
            g->setCurrentRow(bad);
            m_showing = false;
            showRow(g->currentRow());
        }
        platform::InfoBox(QString::fromUtf8(kKeyMessage));
        return false;
    }

    db::Connection &conn = Db();
    if (!conn.isOpen()) {
        // The data module reconnects when present; otherwise the connection reopens with its own
        // parameters.
        if (frmZZD000())
            frmZZD000()->ConnectDatabase();
        else
            conn.open(conn.params());
    }
    RowEditorBusy busy;
    const bool drawsNumbers = !m_decl.allocationKey.isEmpty();
    db::Transaction transaction(conn, true);
    QList<std::pair<int, QHash<QString, QString>>> storedValues;
    const QWidget *screen = qobject_cast<const QWidget *>(parent());
    // The rows as the last load read them, before and after the save writes:
    // a COMMIT that may have written is checked against what is stored.
    db::StoredRows stored{.sql = m_loadSql, .params = m_loadParams,
                          .what = screenDataWhat(screen ? screen->window()->windowTitle() : QString())};
    const bool canRead = !m_loadSql.trimmed().isEmpty();
    try {
        // The allocation lock is taken before the before-read and before any procedure call.
        if (drawsNumbers)
            db::dialect::lockForAllocation(conn, m_decl.allocationKey);
        if (canRead)
            stored.takeBefore(conn);
        db::StoredProc proc(conn, m_decl.procedure);
        const CallParams params = callParams(proc.paramNames());
        // Logged deletes and updates go first, then the pending rows, all in one transaction.
        for (const LogEntry &e : m_log)
            callProcedure(proc, params, {e.state, e.cells, e.loaded, &m_decl.columns});
        for (int r : rows) {
            const RowEditorRow row = rowOf(r);
            callProcedure(proc, params, row);
            // Values the procedure hands back, keyed by column title, are kept until after the
            // commit.
            if (m_decl.stored)
                storedValues.append({r, m_decl.stored(proc, row)});
        }
        commitScreenSave(conn, transaction, stored);
    } catch (const db::CommitOutcomeUnknown &error) {
        // Perhaps stored: never told failed; every entry, row and mark stays.
        platform::InfoBox(error.message());
        return false;
    } catch (const db::DbError &error) {
        // A known failure rolls back and keeps every entry and mark. The procedure's own reason is
        // added only when tellReason is set.
        rollBackScreenSave(conn, transaction);
        const bool reason = m_decl.tellReason && dynamic_cast<const db::ProcedureError *>(&error);
        platform::InfoBox(reason ? m_decl.failedMessage + QLatin1Char('\n') + error.message() : m_decl.failedMessage);
        return false;
    }
    // Applied before the rows are marked stored, so the loaded copies include these values.
    for (const auto &[r, values] : storedValues)
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (const int c = columnOfTitle(&m_decl.columns, it.key()); c >= 0)
                g->setCell(r, c, it.value());
    QList<qint64> sentChanges;
    for (const LogEntry &e : m_log)
        sentChanges << e.rowId;
    m_log.clear();
    // Every sent row, pending or logged, gets the loaded state and a loaded copy equal to its
    // cells, so it no longer counts as changed.
    for (int r = 0; r < g->rowCount(); ++r) {
        if (!rows.contains(r) && !sentChanges.contains(m_meta.at(r).id))
            continue;
        g->setCell(r, statusColumn(), m_decl.loadedState);
        m_meta[r].loaded = rowCells(r);
    }
    // Fields are refreshed only when the procedure changed cells.
    if (!storedValues.isEmpty())
        showRow(g->currentRow());
    // A save of the current row alone names what it saved when other rows
    // still hold edits it did not send.
    platform::InfoBox(m_decl.scope == SaveScope::CurrentRow ? savedMessageFor(rows) : m_decl.savedMessage);
    return true;
}

// Called after save marked the saved rows stored. It lists the keys of saved rows and of rows
// still holding edits. With nothing unsent or nothing saved, the plain message is used.
QString RowEditor::savedMessageFor(const QList<int> &saved) const {
    platform::Grid *g = m_decl.grid;
    QStringList unsent;
    for (int r = 0; r < g->rowCount(); ++r) {
        if (saved.contains(r) || (rowState(r) == QLatin1String("I") && rowEmpty(r)))
            continue;
        if (rowState(r) == QLatin1String("I") || rowCells(r) != m_meta.at(r).loaded)
            unsent << keyOf(r).join(QLatin1Char(' ')).trimmed();
    }
    if (unsent.isEmpty() || saved.isEmpty())
        return m_decl.savedMessage;
    QStringList sent;
    for (int r : saved)
        sent << keyOf(r).join(QLatin1Char(' ')).trimmed();
    return m_decl.savedMessage + QStringLiteral("\r저장한 자료: ") + sent.join(QStringLiteral(", ")) +
           QStringLiteral("\r저장하지 않은 자료: ") + unsent.join(QStringLiteral(", ")) +
           QStringLiteral(" (그 행을 선택하고 저장하십시오)");
}

} // namespace app
