/*
 * Implements a grid-editing screen on TfrmZZI010: rgrGrid is loaded from qryQuery, edited in
 * place, and saved entry by entry through a stored procedure in one transaction. A hidden last
 * RowID column holds ids numbered by RowCounter; each posted or deleted row goes into m_log under
 * that id, and m_storedKeys keeps loaded key values for AOLD_ parameters. bbtSaveClick checks,
 * asks, writes and commits, then clears the log; bbtCancelClick empties everything. Grid signals
 * reach the handlers once bindGrid has connected them, and Ctrl+Down/Right drive a fill-down
 * copying an anchor row's cells.
 */
#include "app/fzi020_grid_edit.h"

#include "db/commit_check.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "app/screen_save.h"
#include "db/commit_check.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

namespace app {

namespace fzi020_detail {

const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
const QString kSaved = QStringLiteral("자료를 저장했습니다.");
const QString kNothingFound = QStringLiteral("조회할 내용이 없습니다.");
const QString kNoQuery = QStringLiteral("qryQuery의 쿼리문이 없습니다.");
// Leading text of the save-failure box; the database error's userText is appended after it.
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
// Title of the hidden row-id column BuildChangeLog appends; every row-id read in this file takes
// the grid's last column, so no column may follow it.
const QString kRowIdTitle = QStringLiteral("RowID");
// Light yellow of an edit field with the focus (red 255, green 255, blue 204).
const QColor kFieldFocus(255, 255, 204);
// Light grey of a read-only grid column (236, 236, 236).
const QColor kReadOnlyColumn(236, 236, 236);

// The hourglass for the length of a scope.
class BusyCursor {
public:
    // The override cursor is pushed on construction and popped on destruction, so it is restored
    // when a search or save leaves by exception; copying is deleted so each push has exactly one
    // pop.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// True for the field kinds edtEnter and edtExit colour: the plain and w-prefixed edit, memo, mask
// edit and combo kinds; every other control keeps its colour.
bool isEditField(const QWidget *w) {
    using platform::FieldClass;
    switch (platform::fieldClass(w)) {
    case FieldClass::Edit:
    case FieldClass::Memo:
    case FieldClass::MaskEdit:
    case FieldClass::ComboBox:
    case FieldClass::wEdit:
    case FieldClass::wNumEdit:
    case FieldClass::wMaskEdit:
    case FieldClass::wCombo:
        return true;
    default:
        return false;
    }
}

// Containers whose children EnablePanel walks; other controls are treated
// whole (a grid, a combo box).
bool walksInto(const QWidget *w) {
    if (qobject_cast<const platform::Panel *>(w) || qobject_cast<const QGroupBox *>(w) ||
        qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QTabWidget *>(w))
        return true;
    // Plain QWidget and QFrame containers are matched by exact class name, so a subclass of either
    // is treated whole rather than walked.
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0;
}

// Resets one control to empty; the first matching cast wins, so a widget matching several of these
// types gets only the first branch's reset.
void emptyControl(QWidget *w) {
    if (auto *g = qobject_cast<platform::Grid *>(w)) {
        g->clearRows();
    } else if (auto *n = qobject_cast<platform::TwNumEdit *>(w)) {
        n->setValue(0);
    } else if (auto *nl = qobject_cast<platform::TwNumLabel *>(w)) {
        nl->setValue(0);
    } else if (auto *l = qobject_cast<platform::TwLabel *>(w)) {
        l->setText(QString());
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->clear();
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        m->clear();
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->clear();
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An empty combo box is left as is; otherwise the first entry is selected rather than
        // none.
        if (c->count() > 0)
            c->setCurrentIndex(0);
    } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
        // A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is
        // switched off for the uncheck and then restored.
        const bool exclusive = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(exclusive);
    } else if (auto *k = qobject_cast<QCheckBox *>(w)) {
        k->setChecked(false);
    }
}

// Six levels of parents below the panel.
void enableInside(QWidget *parent, bool enabled, bool empty, int depth) {
    if (depth > 6)
        return;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Child windows such as dialogs parented to a panel are skipped.
        if (!w || w->isWindow())
            continue;
        // Every child widget, containers included, is enabled or disabled and optionally emptied;
        // only walksInto containers are recursed into.
        w->setEnabled(enabled);
        if (empty)
            emptyControl(w);
        if (walksInto(w))
            enableInside(w, enabled, empty, depth + 1);
    }
}

// An empty id cell gives 0; otherwise the text goes through StrToFloatSafe and is cast to qint64,
// so "17" gives 17.
qint64 rowIdOf(const platform::Grid *grid, int row) {
    const QString t = grid->cell(row, grid->columnCount() - 1);
    return t.isEmpty() ? 0 : qint64(StrToFloatSafe(t));
}

} // namespace fzi020_detail

using namespace fzi020_detail;

GridEditTemplate::GridEditTemplate(const GridEditVariant &variant, const GridEditDecl &decl, QWidget *parent)
    : TfrmZZI010(parent), m_variant(variant), m_decl(decl) {
    bbtClose->setText(QStringLiteral("Close(F12)"));
    bbtSave->setText(QStringLiteral("Save(F2)"));
    bbtCancel->setText(QStringLiteral("Cancel(F8)"));
    bbtSearch->setText(QStringLiteral("Search(F3)"));

    bbtAdd = new QPushButton(QStringLiteral("New(F4)"));
    bbtAdd->setObjectName(QStringLiteral("bbtAdd"));
    bbtAdd->setMinimumWidth(90);
    bbtDelete = new QPushButton(QStringLiteral("Delete(F9)"));
    bbtDelete->setObjectName(QStringLiteral("bbtDelete"));
    bbtDelete->setMinimumWidth(90);
    // New and Delete are placed before Save in the bar, New first.
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
    auto navButton = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        // The navigation buttons take no focus, so clicking one leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        addLeftButton(b);
        return b;
    };
    sbtFirst = navButton("sbtFirst", QStringLiteral("|◀"), QStringLiteral("처음 자료"));
    sbtPrior = navButton("sbtPrior", QStringLiteral("◀"), QStringLiteral("앞 자료"));
    sbtNext = navButton("sbtNext", QStringLiteral("▶"), QStringLiteral("다음 자료"));
    sbtLast = navButton("sbtLast", QStringLiteral("▶|"), QStringLiteral("마지막 자료"));

    auto *mainLayout = new QVBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    panMaster = new platform::Panel(panMain);
    panMaster->setObjectName(QStringLiteral("panMaster"));
    // panMaster is collapsed to one pixel and hidden, and Panel1 takes the stretch, so the grid
    // fills panMain.
    panMaster->setFixedHeight(1);
    panMaster->hide();
    mainLayout->addWidget(panMaster);
    Panel1 = new platform::Panel(panMain);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    mainLayout->addWidget(Panel1, 1);
    auto *gridLayout = new QVBoxLayout(Panel1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    rgrGrid = new platform::Grid(Panel1);
    rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
    gridLayout->addWidget(rgrGrid);

    // Editable grid with inserting and confirmed deleting; offerChangesOnly and offerSearchOnly
    // later narrow these options.
    platform::GridOptions o;
    o.editing = true;
    o.alwaysShowEditor = true;
    o.enterMovesLikeTab = true;
    o.skipReadOnly = true;
    o.inserting = true;
    o.deleting = true;
    o.confirmDelete = true;
    o.columnSizing = true;
    rgrGrid->setOptions(o);
    rgrGrid->setRowHeight(25);
    rgrGrid->setHeaderHeight(30);
    rgrGrid->setBorder(m_variant.gridBorder);
    rgrGrid->setColumns(m_decl.columns);
    rgrGrid->setFooterVisible(m_decl.footer);
    // A clientHeight of zero keeps the current height.
    if (m_variant.clientHeight > 0)
        resize(width(), m_variant.clientHeight);

    // rgrGrid becomes source 0 in m_grids; bindGrid then finds it through sourceOf and does not
    // append it again.
    m_grids.append(rgrGrid);
    bindGrid(rgrGrid);
    // Footer reformatting is connected for rgrGrid alone; bindGrid does not connect
    // afterCalcFooters for other grids.
    connect(rgrGrid, &platform::Grid::afterCalcFooters, this, [this] { runHandler([this] { rgrGridAfterCalcFooters(); }); });

    bindButton(bbtAdd, [this] { bbtAddClick(); });
    bindButton(bbtDelete, [this] { bbtDeleteClick(); });
    bindButton(sbtFirst, [this] { sbtFirstClick(); });
    bindButton(sbtPrior, [this] { sbtPriorClick(); });
    bindButton(sbtNext, [this] { sbtNextClick(); });
    bindButton(sbtLast, [this] { sbtLastClick(); });
    addHotkey(QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), QKeySequence(Qt::Key_F4), [this] { bbtAddClick(); });
    addHotkey(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), QKeySequence(Qt::Key_F9),
              [this] { bbtDeleteClick(); });

    m_highlight = palette().color(QPalette::Highlight);
    m_highlightText = palette().color(QPalette::HighlightedText);
}

GridEditTemplate::~GridEditTemplate() {
    // The grids outlive this part of the screen while it is taken down; what
    // they report then (an editor losing the focus) reaches nothing.
    for (platform::Grid *g : m_grids)
        if (g)
            g->disconnect(this);
}

// ownQuery is taken on first use and its address cached in m_temp.
db::Query &GridEditTemplate::qryTemp() {
    if (!m_temp)
        m_temp = &ownQuery();
    return *m_temp;
}

// The procedure is created on first use from the declaration's procName and owned through m_proc.
db::StoredProc &GridEditTemplate::prcProc() {
    if (!m_proc)
        m_proc = std::make_unique<db::StoredProc>(Db(), m_decl.procName);
    return *m_proc;
}

// The index found here is the source number stored with each log entry, which gridOf turns back
// into the grid; -1 means the grid is not listed.
int GridEditTemplate::sourceOf(platform::Grid *grid) const {
    for (int i = 0; i < m_grids.size(); ++i)
        if (m_grids.at(i) == grid)
            return i;
    return -1;
}

// Any out-of-range source, the -1 of an unlisted grid included, gives nullptr.
platform::Grid *GridEditTemplate::gridOf(int source) const {
    return source >= 0 && source < m_grids.size() ? m_grids.at(source) : nullptr;
}

// Connects one grid's signals to the virtual handlers, each run through runHandler; a grid bound a
// second time is listed once but gets its connections again, so each grid should be bound once.
void GridEditTemplate::bindGrid(platform::Grid *grid) {
    if (sourceOf(grid) < 0)
        m_grids.append(grid);
    using platform::Grid;
    connect(grid, &Grid::afterPost, this, [this, grid](int row) { runHandler([&] { GridAfterPost(grid, row); }); });
    connect(grid, &Grid::beforeDelete, this, [this, grid](int row, bool &allow) {
        // A refusal of the handler keeps the row.
        allow = runHandler([&] { GridBeforeDelete(grid, row); });
    });
    connect(grid, &Grid::beforeInsert, this, [this, grid](bool &allow) {
        allow = runHandler([&] { GridBeforeInsert(grid); });
    });
    connect(grid, &Grid::valueChanged, this, [this, grid](int row, int column) {
        runHandler([&] { rgrGridValueChanged(grid, row, column); });
    });
    // A key the handler refuses is set to 0 before it goes back to the grid.
    connect(grid, &Grid::keyDown, this, [this, grid](int &key, Qt::KeyboardModifiers m) {
        if (!runHandler([&] { GridKeyDown(grid, key, m); }))
            key = 0;
    });
    connect(grid, &Grid::keyUp, this, [this, grid](int &key, Qt::KeyboardModifiers m) {
        runHandler([&] { GridKeyUp(grid, key, m); });
    });
    // drawCell is connected without runHandler; GridDrawCell only sets colours.
    connect(grid, &Grid::drawCell, this,
            [this, grid](int row, int column, platform::CellStyle &style) { GridDrawCell(grid, row, column, style); });
    connect(grid, &Grid::columnTitleClick, this,
            [this, grid](int column) { runHandler([&] { GridColumnTitleClick(grid, column); }); });
    connect(grid, &Grid::focusEntered, this, [this, grid] { runHandler([&] { GridEnter(grid); }); });
    // The grid's own editors are part of the grid, not fields of the screen.
    connect(grid, &Grid::editorOpened, this, [](QWidget *editor) { excludeFromFocusHandling(editor); });
}

// Fields are not bound by the template; a screen calls this per field so its key presses go
// through eventFilter, and a TwMaskEdit also refreshes its weekday label on every text change.
void GridEditTemplate::bindEditField(QWidget *field) {
    field->installEventFilter(this);
    if (auto *m = qobject_cast<platform::TwMaskEdit *>(field))
        connect(m, &QLineEdit::textChanged, this, [this, m] { runHandler([&] { edtChange(m); }); });
}

// edtKeyDown gets the first look at a key press (the F1 shortcut); only when it declines does
// edtKeyPress run, and its answer decides whether the key is swallowed.
bool GridEditTemplate::eventFilter(QObject *watched, QEvent *event) {
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        bool taken = false;
        runHandler([&] { taken = edtKeyDown(w, ke); });
        if (taken)
            return true;
        runHandler([&] { taken = edtKeyPress(w, ke); });
        return taken;
    }
    return TfrmZZI010::eventFilter(watched, event);
}

// Hides the same buttons as offerChangesOnly, then makes the grid read-only with whole-row
// selection.
void GridEditTemplate::offerSearchOnly(std::initializer_list<QPushButton *> alsoHidden) {
    offerChangesOnly(alsoHidden);
    platform::GridOptions o = rgrGrid->options();
    o.editing = false;
    o.rowSelect = true;
    rgrGrid->setOptions(o);
}

// The hidden buttons are also marked not offered; the grid stops inserting and deleting rows,
// while cell editing stays on.
void GridEditTemplate::offerChangesOnly(std::initializer_list<QPushButton *> alsoHidden) {
    QList<QPushButton *> hidden = {bbtAdd, bbtDelete};
    hidden.append(QList<QPushButton *>(alsoHidden));
    for (QPushButton *b : hidden) {
        b->hide();
        markNotOffered(b);
    }
    platform::GridOptions o = rgrGrid->options();
    o.inserting = false;
    o.deleting = false;
    rgrGrid->setOptions(o);
}

// ---- creation --------------------------------------------------------------

void GridEditTemplate::FormCreate() {
    // Resets the fill-down state, the row counter and the log field names so a created form starts
    // fresh; the declaration's SQL is set only when the query has none yet.
    TfrmZZI010::FormCreate();
    LogFieldNames.clear();
    m_fillAnchorRow = m_fillTargetRow = m_fillFirstCol = m_fillLastCol = -1;
    m_highlight = palette().color(QPalette::Highlight);
    m_highlightText = palette().color(QPalette::HighlightedText);
    RowCounter = 0;
    if (HasDb() && !m_decl.sql.isEmpty() && qryQuery().sql().isEmpty())
        qryQuery().setSql(m_decl.sql);

    // Each visible column gets a 4-pixel margin on its aligned side and, with the footer shown, a
    // blue sunken computed footer; a column aligned neither left nor right keeps its margins.
    for (int c = 0; c < rgrGrid->columnCount(); ++c) {
        platform::GridColumn col = rgrGrid->column(c);
        if (!col.visible)
            continue;
        if (col.alignment & Qt::AlignLeft)
            col.marginLeft = 4;
        else if (col.alignment & Qt::AlignRight)
            col.marginRight = 4;
        if (rgrGrid->footerVisible() && col.footer.kind != platform::FooterKind::None) {
            col.footer.marginTop = 3;
            col.footer.marginRight = 2;
            col.footer.sunken = true;
            col.footer.color = QColor(Qt::blue);
        }
        rgrGrid->setColumn(c, col);
    }
}

// ---- edit fields -----------------------------------------------------------

void GridEditTemplate::edtEnter(QWidget *control) {
    // Edit-kind fields turn light yellow on entry and go back to the window colour in edtExit.
    if (isEditField(control))
        platform::setFieldColor(control, kFieldFocus);
}

void GridEditTemplate::edtExit(QWidget *control) {
    if (isEditField(control))
        platform::setFieldColor(control, platform::colors::clWindow());
}

// The object name after its three-letter prefix names a companion label: for a mask edit named
// edtDate, the label wlbDate shows the weekday of the typed text.
void GridEditTemplate::edtChange(QWidget *control) {
    if (!qobject_cast<platform::TwMaskEdit *>(control))
        return;
    const QString rest = control->objectName().mid(3);
    if (rest.isEmpty())
        return;
    if (auto *label = findChild<QLabel *>(QStringLiteral("wlb") + rest)) {
        auto *edit = static_cast<QLineEdit *>(control);
        label->setText(WeekdayName(edit->text()));
    }
}

// Enter and keypad Enter move to the next control whatever the modifiers; in a mask edit,
// printable keys other than ASCII digits, minus and point are swallowed, so 'a' or a full-width
// digit is refused while '5' passes.
bool GridEditTemplate::edtKeyPress(QWidget *control, QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextInside(this, control, true);
        return true;
    }
    if (qobject_cast<platform::TwMaskEdit *>(control)) {
        const QString t = event->text();
        if (t.isEmpty() || !t.at(0).isPrint())
            return false;   // Backspace, Tab, Esc and the other keys without a character
        const QChar c = t.at(0);
        const bool accepted = (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('.');
        return !accepted;
    }
    return false;
}

// F1 with no modifiers clicks the button named after the field: for edtCode, sbtCode is tried
// first, then bbtCode, and with neither the key goes on.
bool GridEditTemplate::edtKeyDown(QWidget *control, QKeyEvent *event) {
    if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier)
        return false;
    const QString rest = control->objectName().mid(3);
    if (rest.isEmpty())
        return false;
    QAbstractButton *target = findChild<QAbstractButton *>(QStringLiteral("sbt") + rest);
    if (!target)
        target = findChild<QAbstractButton *>(QStringLiteral("bbt") + rest);
    if (target) {
        target->click();
        return true;
    }
    return false;
}

// ---- search ----------------------------------------------------------------

void GridEditTemplate::BuildChangeLog() {
    // Called when LogFieldNames is still empty after the query opens: appends the hidden RowID
    // column, greys visible read-only columns without their own colour, and titles the log columns
    // A plus each query field in column order.
    platform::GridColumn rowId;
    rowId.title = kRowIdTitle;
    rowId.type = platform::DataType::Float;
    rowId.visible = false;
    rowId.readOnly = true;
    rowId.internal = true;
    rgrGrid->addColumn(rowId);
    for (int c = 0; c < rgrGrid->columnCount(); ++c) {
        platform::GridColumn col = rgrGrid->column(c);
        if (col.readOnly && col.visible && !col.color.isValid()) {
            col.color = kReadOnlyColumn;
            rgrGrid->setColumn(c, col);
        }
    }
    db::Query &q = qryQuery();
    QStringList titles;
    // One title slot per grid column, RowID included: with 3 fields and 5 grid columns the titles
    // are A plus the three field names, then two empty ones; fields beyond the column count get no
    // title.
    for (int c = 0; c < rgrGrid->columnCount(); ++c)
        titles.append(QString());
    for (int i = 0; i < q.fieldCount(); ++i) {
        LogFieldNames.append(q.fieldName(i));
        if (i < titles.size())
            titles[i] = QStringLiteral("A") + q.fieldName(i);
    }
    m_log.setColumns(titles);
}

// Loading rows is not an edit, so DataChanged is reset once the search ends.
void GridEditTemplate::finishSearch() {
    rgrGrid->setFocus();
    rgrGrid->calcFooters();
    if (RowCounter == 0)
        SetStatusMessage(kNothingFound);
    DataChanged = false;
}

namespace {
// A value read as the grid keeps it: whole numbers as their digits (as
// QVariant::toString writes them, without its general conversion).
QString searchCellText(const QVariant &v) {
    // NULL is an empty cell on every engine (a driver's typed NULL would
    // otherwise read as "0").
    if (v.isNull())
        return QString();
    const int type = v.typeId();
    // Int and LongLong values are written through digitsText; other types, doubles included, use
    // QVariant's own text.
    if (type == QMetaType::LongLong || type == QMetaType::Int)
        return platform::cellfmt::digitsText(v.toLongLong());
    return v.toString();
}
} // namespace

void GridEditTemplate::bbtSearchClick() {
    TfrmZZI010::bbtSearchClick();
    loadQueryRows();
}

void GridEditTemplate::loadQueryRows() {
    BusyCursor busy;
    try {
        db::Query &q = qryQuery();
        // An empty SQL shows the error and finishes the search before silentAbort, because the
        // SilentAbort catch below rethrows without calling finishSearch.
        if (q.sql().trimmed().isEmpty()) {
            platform::ErrorBox(kNoQuery);
            finishSearch();
            silentAbort();
        }
        if (q.isOpen())
            q.close();
        q.open();
        if (LogFieldNames.isEmpty())
            BuildChangeLog();
        const int fields = q.fieldCount();
        // The RowID column is the grid's last; the query fills the columns before it.
        if (fields > rgrGrid->columnCount() - 1)
            throw std::out_of_range("grid column index out of bounds: the query has more fields than the grid has columns");
        rgrGrid->clearRows();
        const int rowIdCol = rgrGrid->columnCount() - 1;
        // A number column's whole number, and the row id, go to the grid as
        // their values: the grid writes their digits when they are read.
        QList<bool> numeric;
        for (int i = 0; i < fields; ++i)
            numeric.append(platform::isNumericType(rgrGrid->column(i).type));
        // One number per column, NoValue meaning the cell's text is used instead; allocated once,
        // with each field slot reset per row.
        QVector<qint64> values(rowIdCol + 1, platform::GridModel::NoValue);   // the row's, reused
        rgrGrid->beginLoad();
        for (; !q.eof(); q.next()) {
            // Every cell empty to begin with: the row id's, and the columns
            // after the query's fields.
            QStringList cells(rowIdCol + 1);
            QString *cell = cells.data();
            for (int i = 0; i < fields; ++i) {
                values[i] = platform::GridModel::NoValue;
                if (!numeric[i]) {
                    // The text searchCellText gives, read without a QVariant.
                    cell[i] = q.text(i);
                    continue;
                }
                const QVariant v = q.value(i);
                qint64 whole = 0;
                // The smallest 64-bit number is the grid's mark of no value:
                // that one keeps its digits.
                if (platform::cellfmt::wholeNumberValue(v, &whole) && whole != platform::GridModel::NoValue)
                    values[i] = whole;
                else
                    cell[i] = searchCellText(v);
            }
            // RowCounter is not reset here, so ids continue from its current value, and logRow
            // numbers new rows from the same counter.
            ++RowCounter;
            values[rowIdCol] = RowCounter;
            rgrGrid->addRow(std::move(cells), values, platform::RowState::Changed);
        }
        rgrGrid->endLoad();
        q.close();
        // The key cells of the loaded rows are kept so a later save can pass the values they were
        // stored under.
        keepStoredKeys();
    } catch (const SilentAbort &) {
        throw;
    } catch (...) {
        // Any error other than a SilentAbort still closes the bulk load and finishes the search
        // before it propagates.
        rgrGrid->endLoad();
        finishSearch();
        throw;
    }
    finishSearch();
}

// ---- logging ---------------------------------------------------------------

void GridEditTemplate::logRow(platform::Grid *grid, int row) {
    // Nothing is logged before BuildChangeLog has set the log columns, or for a row index outside
    // the grid.
    if (!m_log.hasColumns() || row < 0 || row >= grid->rowCount())
        return;
    const int rowIdCol = grid->columnCount() - 1;
    const QString rid = grid->cell(row, rowIdCol);
    const QStringList cells = grid->rowCells(row);
    // A row without an id is new: with every cell empty it is removed; otherwise it gets the next
    // RowCounter value, written into its RowID cell before the row is logged, so the logged cells
    // carry the id.
    if (rid.isEmpty()) {
        bool allEmpty = true;
        for (const QString &c : cells)
            allEmpty = allEmpty && c.isEmpty();
        if (allEmpty) {
            // An empty new row disappears.
            grid->removeRow(row);
            return;
        }
        ++RowCounter;
        grid->setCell(row, rowIdCol, QString::number(RowCounter));
        m_log.logPosted(RowCounter, grid->rowCells(row), grid->rowState(row), sourceOf(grid));
        return;
    }
    // A row that has an id is logged under it with its current cells and state.
    m_log.logPosted(rowIdOf(grid, row), cells, grid->rowState(row), sourceOf(grid));
}

void GridEditTemplate::GridAfterPost(platform::Grid *grid, int row) { logRow(grid, row); }

// An inserted row with an id is taken out of the log rather than logged as deleted; a row without
// an id was never logged. Only rgrGrid logs deletions, but a stored row deleted from any bound
// grid sets DataChanged.
void GridEditTemplate::GridBeforeDelete(platform::Grid *grid, int row) {
    const QString rid = grid->cell(row, grid->columnCount() - 1);
    if (grid->rowState(row) == platform::RowState::Inserted) {
        if (!rid.isEmpty())
            m_log.removeRowId(rowIdOf(grid, row));
        return;
    }
    if (rid.isEmpty())
        return;
    if (grid == rgrGrid && m_log.hasColumns())
        m_log.logDeleted(rowIdOf(grid, row), grid->rowCells(row), sourceOf(grid));
    DataChanged = true;
}

// Empty, so every insert is allowed unless an override refuses through runHandler.
void GridEditTemplate::GridBeforeInsert(platform::Grid *) {}

// Entering rgrGrid resets its background to the window colour.
void GridEditTemplate::GridEnter(platform::Grid *grid) {
    if (grid == rgrGrid)
        rgrGrid->setGridBackground(platform::colors::clWindow());
}

// Any cell edit in the grid marks the screen changed.
void GridEditTemplate::rgrGridValueChanged(platform::Grid *, int, int) { DataChanged = true; }
void GridEditTemplate::rgrMasterValueChanged(platform::Grid *, int, int) { DataChanged = true; }

// ---- fill-down -------------------------------------------------------------

void GridEditTemplate::GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) {
    // Any Down clears the status message, with or without Ctrl.
    if (key == Qt::Key_Down)
        SetStatusMessage(QString());
    if (grid->rowCount() == 0 || modifiers != Qt::ControlModifier)
        return;
    if (key == Qt::Key_Down) {
        if (m_fillAnchorRow == -1) {
            m_fillAnchorRow = grid->currentRow();
            m_fillFirstCol = grid->currentColumn();
            m_fillLastCol = grid->currentColumn();
        }
    } else if (key == Qt::Key_Right) {
        if (m_fillFirstCol == -1) {
            m_fillAnchorRow = grid->currentRow();
            m_fillFirstCol = grid->currentColumn();
        }
    }
}

// Releasing Ctrl ends the fill and clears its highlight. With anchor row 2 and columns 1 to 3,
// releasing Ctrl+Down on row 3 copies cells 1 to 3 of row 2 into row 3, marks it Changed and logs
// it.
void GridEditTemplate::GridKeyUp(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Control) {
        m_fillAnchorRow = m_fillTargetRow = m_fillFirstCol = m_fillLastCol = -1;
        grid->repaintCells();
        return;
    }
    if (grid->rowCount() == 0 || modifiers != Qt::ControlModifier)
        return;
    if (key == Qt::Key_Right) {
        m_fillLastCol = grid->currentColumn();
        grid->repaintCells();
    } else if (key == Qt::Key_Down) {
        m_fillTargetRow = grid->currentRow();
        const int target = m_fillTargetRow;
        // Nothing to copy onto the anchor row itself (Ctrl+Down on the last row).
        if (target < 0 || target == m_fillAnchorRow || m_fillAnchorRow < 0 || m_fillAnchorRow >= grid->rowCount()) {
            grid->repaintCells();
            return;
        }
        // A target row without an id has not been posted yet and is not filled.
        if (grid->cell(target, grid->columnCount() - 1).isEmpty()) {
            grid->repaintCells();
            return;
        }
        // Read-only columns in the range are skipped; while the last column is still -1 nothing is
        // copied.
        for (int c = std::max(0, m_fillFirstCol); c <= m_fillLastCol && c < grid->columnCount(); ++c)
            if (!grid->column(c).readOnly)
                grid->setCell(target, c, grid->cell(m_fillAnchorRow, c));
        // An inserted row keeps its Inserted state so the save still passes its insert status.
        if (grid->rowState(target) != platform::RowState::Inserted)
            grid->setRowState(target, platform::RowState::Changed);
        logRow(grid, target);
        DataChanged = true;
        grid->repaintCells();
    }
}

// The target row is -1 until the first Ctrl+Down release, so the row test fails and nothing is
// highlighted before then.
void GridEditTemplate::GridDrawCell(platform::Grid *, int row, int column, platform::CellStyle &style) {
    if (m_fillAnchorRow == -1 && m_fillFirstCol == -1)
        return;
    if (column >= m_fillFirstCol && column <= m_fillLastCol && row >= m_fillAnchorRow && row <= m_fillTargetRow) {
        style.background = m_highlight;
        style.foreground = m_highlightText;
    }
}

// ---- sorting and footers ---------------------------------------------------

void GridEditTemplate::ClearSortMarks(int keep, platform::Grid *grid) { grid->clearSortMarks(keep); }

// The clicked grid is ignored and rgrGrid is sorted: other columns' marks are cleared, an unmarked
// or descending column sorts ascending and an ascending one descending.
void GridEditTemplate::GridColumnTitleClick(platform::Grid *, int column) {
    if (column < 0 || column >= rgrGrid->columnCount())
        return;
    ClearSortMarks(column, rgrGrid);
    const bool ascending = rgrGrid->sortMark(column) != platform::SortMark::Ascending;
    rgrGrid->sortByColumn(column, ascending);
    rgrGrid->setSortMark(column, ascending ? platform::SortMark::Ascending : platform::SortMark::Descending);
}

// Computed footers of visible columns are rewritten with thousands separators. With 6 visible
// columns and footerKeepLast 2, the first 4 in visibleColumns order are rewritten, and with 2 or
// fewer visible none is.
void GridEditTemplate::rgrGridAfterCalcFooters() {
    if (!rgrGrid->footerVisible())
        return;
    const QList<int> visible = rgrGrid->visibleColumns();
    int count = int(visible.size());
    if (m_variant.footerKeepLast > 0) {
        if (count <= m_variant.footerKeepLast)
            return;
        count -= m_variant.footerKeepLast;
    }
    for (int i = 0; i < count; ++i) {
        const int c = visible.at(i);
        const platform::FooterKind kind = rgrGrid->column(c).footer.kind;
        // A fixed label is not a computed footer.
        if (kind == platform::FooterKind::None || kind == platform::FooterKind::Text)
            continue;
        rgrGrid->setFooterText(c, platform::cellfmt::thousands(StrToInt64Safe(rgrGrid->footerText(c))));
    }
}

// ---- add, delete, navigation ----------------------------------------------

void GridEditTemplate::bbtAddClick() {
    // Nothing happens while the grid is hidden; otherwise the grid takes the focus and opens a new
    // row for editing.
    SetStatusMessage(QString());
    guardButton(bbtAdd);
    if (rgrGrid->isHidden())
        return;
    rgrGrid->setFocus();
    rgrGrid->appendRowForEdit();
}

// An empty grid asks nothing; otherwise the variant's deleteQuestion is asked before the current
// row is deleted.
void GridEditTemplate::bbtDeleteClick() {
    SetStatusMessage(QString());
    guardButton(bbtDelete);
    if (rgrGrid->rowCount() == 0)
        return;
    if (!platform::ConfirmYesNo(m_variant.deleteQuestion))
        return;
    rgrGrid->setFocus();
    rgrGrid->deleteCurrentRow(false);
}

void GridEditTemplate::sbtFirstClick() { rgrGrid->first(); }
void GridEditTemplate::sbtPriorClick() { rgrGrid->prior(); }
void GridEditTemplate::sbtNextClick() { rgrGrid->next(); }
void GridEditTemplate::sbtLastClick() { rgrGrid->last(); }

// Focuses the given column (-1 keeps the current one) and ends the handler chain quietly; the
// caller shows its message first.
void GridEditTemplate::ErrFocus(platform::Grid *grid, int column) {
    if (column != -1)
        grid->setCurrentColumn(column);
    grid->setFocus();
    silentAbort();
}

// ---- save ------------------------------------------------------------------

void GridEditTemplate::ExecuteProc() { prcProc().exec(); }

void GridEditTemplate::SaveAll() { SaveRows(rgrGrid, m_log, prcProc()); }

// Pairs log columns with AOLD_ parameters of the procedure: the log title ACODE pairs with
// AOLD_CODE, compared without case. None are found before the log has columns, with no procedure
// name, or when the parameter names cannot be read.
QList<int> GridEditTemplate::storedKeyColumns() {
    QList<int> columns;
    if (!m_log.hasColumns() || prcProc().procName().isEmpty())
        return columns;
    QStringList params;
    try {
        params = prcProc().paramNames();
    } catch (const db::DbError &) {
        return columns;   // the save reports a procedure that does not exist
    }
    const QStringList titles = m_log.titles();
    for (int c = 0; c < titles.size(); ++c) {
        if (titles.at(c).isEmpty())
            continue;
        const QString old = QStringLiteral("AOLD_") + titles.at(c).mid(1);
        for (const QString &p : params)
            if (p.compare(old, Qt::CaseInsensitive) == 0)
                columns << c;
    }
    return columns;
}

// Rebuilt after each load and each successful save, so the map holds, per row id, the key cells as
// they are stored.
void GridEditTemplate::keepStoredKeys() {
    m_storedKeys.clear();
    const QList<int> columns = storedKeyColumns();
    if (columns.isEmpty())
        return;
    const int rowIdCol = rgrGrid->columnCount() - 1;
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        if (rgrGrid->cell(r, rowIdCol).isEmpty())
            continue;
        QStringList cells;
        for (int c : columns)
            cells << rgrGrid->cell(r, c);
        m_storedKeys.insert(rowIdOf(rgrGrid, r), cells);
    }
}

// For each entry in log order: cells go to the parameters matchParameters pairs them with, then
// the optional AU_EMP_NO, AU_IP and AEDITSTATUS parameters when declared, then the AOLD_ keys, and
// the procedure runs.
void GridEditTemplate::SaveRows(platform::Grid *, ChangeLog &log, db::StoredProc &proc) {
    const QStringList params = proc.paramNames();
    const QStringList match = log.matchParameters(params);
    const QList<int> keyColumns = storedKeyColumns();
    QStringList keyParams;
    for (int c : keyColumns)
        keyParams << QStringLiteral("AOLD_") + log.titles().at(c).mid(1);
    // Gives the procedure's own spelling of a parameter matched without case, or an empty string
    // when it is not declared, which skips that parameter.
    auto declared = [&](const char *name) {
        for (const QString &p : params)
            if (p.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return p;
        return QString();
    };
    const QString empNo = declared("AU_EMP_NO");
    const QString ip = declared("AU_IP");
    const QString status = declared("AEDITSTATUS");
    for (int i = 0; i < log.size(); ++i) {
        const ChangeLogEntry &e = log.at(i);
        for (int c = 0; c < match.size() && c < e.cells.size(); ++c)
            if (!match.at(c).isEmpty())
                proc.setParam(match.at(c), e.cells.at(c));
        if (!empNo.isEmpty())
            proc.setParam(empNo, Running().LoginEmpNo);
        if (!ip.isEmpty())
            proc.setParam(ip, Running().LocalIp);
        if (!status.isEmpty())
            proc.setParam(status, ChangeLog::editStatus(e.state));
        // What a stored row is stored under; empty for a row not stored yet.
        const QStringList stored =
            e.state == platform::RowState::Inserted ? QStringList() : m_storedKeys.value(e.rowId);
        // A missing map entry or index gives an empty value, so an inserted row sends empty AOLD_
        // parameters.
        for (int k = 0; k < keyParams.size(); ++k)
            proc.setParam(keyParams.at(k), stored.value(k));
        m_failedEntry = i;
        ExecuteProc();
    }
    // Reset only after every entry ran; a throw leaves it naming the failing entry.
    m_failedEntry = -1;
}

// Makes current the row of the entry's grid that has the entry's id; an unknown index, source or
// id changes nothing.
void GridEditTemplate::selectLogEntry(int index) {
    if (index < 0 || index >= m_log.size())
        return;
    const ChangeLogEntry &e = m_log.at(index);
    platform::Grid *grid = gridOf(e.source);
    if (!grid)
        return;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (!grid->cell(r, grid->columnCount() - 1).isEmpty() && rowIdOf(grid, r) == e.rowId) {
            grid->setCurrentRow(r);
            return;
        }
    }
}

void GridEditTemplate::refuseUnfitCells() {
    // Every row the save would send, as it would send it: a cell its column
    // cannot hold (a line break, a decimal point in a whole number, a value
    // below zero where none is taken) is refused
    // before anything is written, naming its column.
    for (int i = 0; i < m_log.size(); ++i) {
        const ChangeLogEntry &e = m_log.at(i);
        if (e.state == platform::RowState::Deleted)
            continue;
        platform::Grid *grid = gridOf(e.source);
        if (!grid)
            continue;
        for (int c = 0; c < grid->columnCount() && c < e.cells.size(); ++c) {
            // The width is the editor's (a loaded value may be longer).
            const QString refusal = platform::cellRefusal(grid->column(c), e.cells.at(c), false);
            if (refusal.isEmpty())
                continue;
            // The first refused cell selects its row, shows the message and ends through ErrFocus
            // with its column focused.
            selectLogEntry(i);
            platform::ErrorBox(refusal);
            ErrFocus(grid, c);
        }
    }
}

// Runs a save without the confirmation question: bbtSaveClick reads and clears the flag through
// std::exchange, and it is reset here as well if the save throws.
void GridEditTemplate::saveAnsweredYes() {
    m_saveAnswered = true;
    try {
        bbtSaveClick();
    } catch (...) {
        m_saveAnswered = false;
        throw;
    }
    m_saveAnswered = false;
}

// Steps in order: post the open editor so its edit is logged, refuse when nothing changed, check
// the cells, ask, then write every entry and commit in one transaction.
void GridEditTemplate::bbtSaveClick() {
    TfrmZZI010::bbtSaveClick();
    SetStatusMessage(QString());
    guardButton(bbtSave);
    rgrGrid->post();
    if (!DataChanged) {
        platform::ErrorBox(m_variant.noChangesText);
        silentAbort();
    }
    refuseUnfitCells();
    if (!std::exchange(m_saveAnswered, false) && !platform::ConfirmYesNo(kSaveQuestion)) {
        if (m_variant.marksDeclinedSave)
            Running().SaveDeclinedFlag = QStringLiteral("N");
        silentAbort();
    }
    db::Connection &conn = Db();
    // A closed connection is reopened with its own parameters before the transaction starts.
    if (!conn.isOpen())
        conn.open(conn.params());
    BusyCursor busy;
    db::Transaction transaction(conn, true);
    m_failedEntry = -1;
    try {
        // The screen's own read, before and after the rows are written, so
        // that a COMMIT that may have written is checked against what is
        // stored: saved, not saved, or that it cannot be told.
        db::StoredRows stored{.sql = qryQuery().sql(), .params = qryQuery().paramValues(),
                              .what = screenDataWhat(windowTitle())};
        // Without screen SQL there is nothing to read beforehand; the record is still handed to
        // commitScreenSave.
        const bool canRead = !stored.sql.trimmed().isEmpty();
        if (canRead)
            stored.takeBefore(conn);
        SaveAll();
        commitScreenSave(conn, transaction, stored);
    } catch (const db::CommitOutcomeUnknown &e) {
        // Perhaps stored: never told failed, and nothing typed is dropped;
        // the clerk searches again to see.
        m_failedEntry = -1;
        platform::ErrorBox(e.message());
        silentAbort();
    } catch (const db::DbError &e) {
        // Nothing is kept of a failed save, and nothing the user typed is
        // lost: the log and the row states stay as they were.
        rollBackScreenSave(conn, transaction);
        // m_failedEntry still names the entry that was running, so its row becomes current before
        // the message.
        selectLogEntry(m_failedEntry);
        m_failedEntry = -1;
        // Reported here, once: the rest of the handler chain ends quietly.
        platform::ErrorBox(kSaveFailed + e.userText());
        silentAbort();
    }
    // After a successful commit the log, row states and stored keys are reset to match what is
    // stored.
    m_log.clear();
    rgrGrid->setAllRowStates(platform::RowState::None);
    keepStoredKeys();
    SetStatusMessage(kSaved);
    DataChanged = false;
}

// ---- close -----------------------------------------------------------------

bool GridEditTemplate::hasUnsavedChanges() const { return !isSearchMode() && (DataChanged || !m_log.isEmpty()); }

void GridEditTemplate::FormCloseQuery(bool &canClose) {
    // What is typed into the current cell counts as a change, as for Cancel.
    rgrGrid->commitEditor();
    TfrmZZI010::FormCloseQuery(canClose);
}

// ---- cancel ----------------------------------------------------------------

void GridEditTemplate::EnablePanel(QWidget *panel, bool enabled, bool empty) {
    // A null panel is ignored; the panel itself is only enabled or disabled, while its children
    // down to six levels may also be emptied.
    if (!panel)
        return;
    panel->setEnabled(enabled);
    enableInside(panel, enabled, empty, 1);
}

void GridEditTemplate::bbtCancelClick() {
    // What is typed into the current cell counts as a change.
    rgrGrid->commitEditor();
    // The question is asked only when DataChanged is set and the variant has one; No ends Cancel
    // before the base runs.
    if (DataChanged && !m_variant.cancelQuestion.isEmpty() && !platform::ConfirmYesNo(m_variant.cancelQuestion))
        silentAbort();
    TfrmZZI010::bbtCancelClick();
    ClearSortMarks(-1, rgrGrid);
    // Emptying panMain also disables it and its children and clears the grid's rows through
    // emptyControl.
    if (m_variant.cancelEmptiesPanel)
        EnablePanel(panMain, false, true);
    else
        rgrGrid->clearRows();
    m_log.clear();
    m_storedKeys.clear();
    rgrGrid->calcFooters();
    RowCounter = 0;
    DataChanged = false;
}

// ---- the template ----------------------------------------------------------

GridEditVariant TfrmFZI020::settings() {
    // Values for TfrmFZI020: its questions and messages, Cancel emptying the whole panel, all
    // computed footers rewritten, no grid border, height unchanged, and a declined save leaving
    // SaveDeclinedFlag alone.
    GridEditVariant v;
    v.deleteQuestion = QStringLiteral("자료를 삭제하시겠습니까?");
    v.noChangesText = QStringLiteral("변경된 자료가 없습니다.");
    v.cancelQuestion = QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?");
    v.cancelEmptiesPanel = true;
    v.footerKeepLast = 0;
    v.gridBorder = false;
    v.clientHeight = 0;
    v.marksDeclinedSave = false;
    return v;
}

TfrmFZI020::TfrmFZI020(const GridEditDecl &decl, QWidget *parent) : GridEditTemplate(settings(), decl, parent) {}

} // namespace app
