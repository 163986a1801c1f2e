/*
 * Runs a master-detail list screen on top of TfrmZZS020. rgrGrid shows the search result held in
 * cdsQuery, and every change of master row runs qrySub with parameters taken from the current
 * master record, filling cdsSub into rgrSub. Clicking a column title edits a list of sort keys.
 * writeQuerySql rewrites the query's ORDER BY from the remembered base SQL through SplitOrderBy
 * and composedSql, then the result is reopened. Both grids show a row counter in their footers.
 * Panel enabling and emptying and the Enter key of watched editors are handled by helpers on the
 * same form.
 */
#include "app/fzs040_master_detail.h"

#include "app/excel_export.h"
#include "db/db_error.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace fzs040_detail {

QColor clBtnFace() { return QColor(0xF0, 0xF0, 0xF0); }
QColor clGreen() { return QColor(0x00, 0x80, 0x00); }

// Plain QWidget and QFrame are matched by exact class name, so subclasses such as scroll areas or
// labels are not walked into; only real containers are.
bool walksInto(const QWidget *w) {
    if (qobject_cast<const platform::Panel *>(w) || qobject_cast<const QGroupBox *>(w) ||
        qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QTabWidget *>(w) ||
        qobject_cast<const QSplitter *>(w))
        return true;
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0;
}

// Grids lose their rows, numeric controls go to 0, line edits are cleared, combos go back to their
// first item (an empty combo is left alone) and check boxes are unchecked. Other controls keep
// their content.
void emptyControl(QWidget *w) {
    if (auto *g = qobject_cast<platform::Grid *>(w))
        g->clearRows();
    else if (auto *n = qobject_cast<platform::TwNumEdit *>(w))
        n->setValue(0);
    else if (auto *nl = qobject_cast<platform::TwNumLabel *>(w))
        nl->setValue(0);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->count() > 0)
            c->setCurrentIndex(0);
    } else if (auto *k = qobject_cast<QCheckBox *>(w))
        k->setChecked(false);
}

// EnablePanel starts at depth 1, so the panel's children and at most five further levels below
// them are handled. Widgets that are windows, such as dialogs parented to the panel, are skipped.
// Tool buttons keep their enabled state but are still walked.
void enableInside(QWidget *parent, bool enabled, bool empty, int depth) {
    if (depth > 6)
        return;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        if (!qobject_cast<QToolButton *>(w))
            w->setEnabled(enabled);
        if (empty)
            emptyControl(w);
        if (walksInto(w))
            enableInside(w, enabled, empty, depth + 1);
    }
}

// Treating '_' and '$' as word characters keeps a name like ORDER_NO one word, so it is never
// taken for ORDER.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// A field name as the ORDER BY line names it: plain names as they stand,
// any other in double quotes.
QString sortName(const QString &field) {
    // A name is plain only if it is ASCII letters, digits and '_' and does not start with a digit.
    // Any other name is quoted with inner quotes doubled: SALE AMT becomes "SALE AMT", and a"b
    // becomes "a""b".
    bool plain = !field.isEmpty() && !field.at(0).isDigit();
    for (QChar c : field)
        plain = plain && c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    if (plain)
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// These words end the keys of an ORDER BY; everything from the first of them on is kept as the
// tail.
bool isTailWord(const QString &w) {
    return w.compare(QLatin1String("LIMIT"), Qt::CaseInsensitive) == 0 ||
           w.compare(QLatin1String("OFFSET"), Qt::CaseInsensitive) == 0 ||
           w.compare(QLatin1String("FETCH"), Qt::CaseInsensitive) == 0 ||
           w.compare(QLatin1String("FOR"), Qt::CaseInsensitive) == 0;
}

} // namespace fzs040_detail

// Splits a query into head, ORDER BY keys and tail by scanning it once and skipping quoted text
// and comments. Only words outside parentheses count, so an ORDER BY inside a subquery or
// OVER(...) is ignored. The last top-level ORDER BY wins. Example: "SELECT a FROM t ORDER BY 1
// LIMIT 10;" gives the head "SELECT a FROM t", the keys "1" and the tail "LIMIT 10".
SqlOrderParts SplitOrderBy(const QString &text) {
    qsizetype n = text.size();
    // Trailing blanks and semicolons are dropped so they end up in neither the keys nor the tail,
    // and the composed ORDER BY is appended after real text.
    while (n > 0 && (text.at(n - 1).isSpace() || text.at(n - 1) == QLatin1Char(';')))
        --n;
    const QString sql = text.left(n);
    int depth = 0;
    qsizetype orderAt = -1, keysAt = -1, tailAt = -1;
    QString previous;   // the last word outside parentheses
    qsizetype previousAt = -1;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name; a doubled quote stays inside.
            for (++i; i < n; ++i) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c)
                        ++i;
                    else
                        break;
                }
            }
            // This steps past the closing quote; an unterminated quote runs to the end of the
            // text.
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // A line comment ends at its newline and an unclosed block comment at the end of the
            // text, so words inside comments are never matched.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            --depth;
            ++i;
        } else if (fzs040_detail::isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && fzs040_detail::isWordChar(sql.at(i)))
                ++i;
            // The index has already moved past the word, so continuing simply drops a word that is
            // inside parentheses.
            if (depth != 0)
                continue;
            const QString word = sql.mid(start, i - start);
            if (word.compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0 &&
                previous.compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0) {
                orderAt = previousAt;
                keysAt = i;
                // Any tail word seen before this ORDER BY belonged to earlier text, so it is
                // forgotten; a tail must follow the keys.
                tailAt = -1;
            } else if (tailAt < 0 && fzs040_detail::isTailWord(word)) {
                tailAt = start;
            }
            previous = word;
            previousAt = start;
        } else {
            ++i;
        }
    }
    SqlOrderParts parts;
    // The head ends at ORDER, or without one at the first tail word, or else at the end of the
    // text.
    const qsizetype headEnd = orderAt >= 0 ? orderAt : (tailAt >= 0 ? tailAt : n);
    parts.head = sql.left(headEnd);
    while (!parts.head.isEmpty() && parts.head.back().isSpace())
        parts.head.chop(1);
    if (orderAt >= 0)
        parts.keys = sql.mid(keysAt, (tailAt >= 0 ? tailAt : n) - keysAt).trimmed();
    if (tailAt >= 0)
        parts.tail = sql.mid(tailAt).trimmed();
    return parts;
}

TfrmFZS040::TfrmFZS040(QWidget *parent) : TfrmZZS020(parent) { setUp(); }

TfrmFZS040::TfrmFZS040(QWidget *parent, list::Declaration declaration) : TfrmZZS020(parent, std::move(declaration)) {
    setUp();
    m_opensDeclaredResult = false;   // the template's own search opens it
    if (!this->declaration().detailSql.trimmed().isEmpty())
        qrySub().setSql(this->declaration().detailSql);
    if (!this->declaration().detailColumns.isEmpty())
        rgrSub->setColumns(this->declaration().detailColumns);
    // Each declared search editor is watched, so Enter in it moves focus and can start the search.
    for (QWidget *editor : searchFields()->editors())
        watchEditor(editor);
}

void TfrmFZS040::setUp() {
    // showCounter shows a total only once the dataset reports all records fetched; until then it
    // shows the row number.
    cdsQuery.setPacketRecords(30);

    // The Print button runs the preview; F11 follows the Print button.
    disconnect(bbtPrint, &QAbstractButton::clicked, this, nullptr);
    const auto printAsPreview = [this] {
        guardButton(bbtPrint);
        bbtPreviewClick();
    };
    bindButton(bbtPrint, printAsPreview);
    disconnect(popHotkeyPrint, &QAction::triggered, nullptr, nullptr);
    connect(popHotkeyPrint, &QAction::triggered, this, [this, printAsPreview] { runHandler(printAsPreview); });

    panMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panMain->setLineWidth(1);
    rgrGrid->setGridBackground(Qt::white);
    platform::GridOptions opts = rgrGrid->options();
    opts.enterMovesLikeTab = true;
    opts.rowSelect = true;
    opts.columnSizing = true;
    opts.titleClickSorts = false;
    rgrGrid->setOptions(opts);
    {
        QPalette p = rgrGrid->view()->palette();
        p.setColor(QPalette::Highlight, QColor(240, 202, 166));
        p.setColor(QPalette::HighlightedText, Qt::black);
        rgrGrid->view()->setPalette(p);
    }
    splSplitter->setHandleWidth(4);
    panInfo->resize(7, panInfo->height());

    auto *infoLayout = new QVBoxLayout(panInfo);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(0);
    rgrSub = new platform::Grid(panInfo);
    rgrSub->setObjectName(QStringLiteral("rgrSub"));
    rgrSub->setGridBackground(Qt::white);
    // The detail grid takes a copy of the master's options, including Enter moving like Tab and
    // whole-row selection.
    rgrSub->setOptions(opts);
    rgrSub->setFooterVisible(true);
    infoLayout->addWidget(rgrSub, 1);
    panInfo2 = new platform::Panel(panInfo);
    panInfo2->setObjectName(QStringLiteral("panInfo2"));
    infoLayout->addWidget(panInfo2);
    popSub = new QMenu(this);
    popSub->setObjectName(QStringLiteral("popSub"));
    panInfo->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(rgrGrid, &platform::Grid::columnTitleClick, this,
            [this](int c) { runHandler([this, c] { rgrGridColumnTitleClick(c); }); });
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this](int) { runHandler([this] { rgrGridRowChange(); }); });
    connect(rgrSub, &platform::Grid::rowChanged, this, [this](int) { runHandler([this] { rgrSubRowChange(); }); });
}

TfrmFZS040::~TfrmFZS040() = default;

// The query is created on first use. The declaration constructor sets its SQL here, and
// rgrGridRowChange runs no detail while that SQL is empty.
db::Query &TfrmFZS040::qrySub() {
    if (!m_sub)
        m_sub = &ownQuery();
    return *m_sub;
}

// Text gets a 4-pixel margin on its aligned side. The footer of the first visible column becomes a
// custom cell, because showCounter writes the count there. Detail columns also lose their edit
// masks and turn green. The detail footer was already turned on in setUp.
void TfrmFZS040::styleGrid(platform::Grid *grid, bool detail) {
    grid->setHeaderHeight(HeaderHeight);
    grid->setRowHeight(RowHeight);
    const QList<int> visible = grid->visibleColumns();
    for (int c = 0; c < grid->columnCount(); ++c) {
        platform::GridColumn col = grid->column(c);
        if (col.alignment & Qt::AlignRight)
            col.marginRight = 4;
        else
            col.marginLeft = 4;
        if (detail) {
            col.editMask.clear();
            col.color = fzs040_detail::clGreen();
        }
        if (!visible.isEmpty() && c == visible.first()) {
            col.footer.kind = platform::FooterKind::Custom;
            col.footer.background = fzs040_detail::clBtnFace();
            col.footer.color = Qt::blue;
            col.footer.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            col.footer.sunken = false;
        }
        grid->setColumn(c, col);
    }
    if (!detail)
        grid->setFooterVisible(true);
}

void TfrmFZS040::FormShow() {
    TfrmZZS020::FormShow();
    styleGrid(rgrGrid, false);
    styleGrid(rgrSub, true);
}

void TfrmFZS040::clearSortAndFooters(platform::Grid *grid) {
    grid->clearSortMarks();
    grid->setFooterTitle(QString());
    const QList<int> visible = grid->visibleColumns();
    if (!visible.isEmpty())
        grid->setFooterText(visible.first(), QString());
}

// The sort marks stay, but the master counter and the whole detail side are cleared. The SQL is
// rewritten before each opening so the current sort keys apply. After a database error the result
// is closed and the error rethrown to the dispatcher. An empty result puts focus back on the first
// control.
void TfrmFZS040::bbtSearchClick() {
    TfrmZZS020::bbtSearchClick();
    // The marks stay: they show the order the result keeps.
    rgrGrid->setFooterTitle(QString());
    if (const QList<int> visible = rgrGrid->visibleColumns(); !visible.isEmpty())
        rgrGrid->setFooterText(visible.first(), QString());
    clearSortAndFooters(rgrSub);
    cdsSub.close();
    rgrSub->clearRows();
    WaitCursor wait;
    closeResult();
    writeQuerySql();
    try {
        openResult();
    } catch (const db::DbError &) {
        // The error is shown; the grid does not pretend there was no data.
        closeResult();
        throw;
    }
    if (cdsQuery.recordCount() == 0) {
        focusFirstInside(this);
        SetStatusMessage(QStringLiteral("메세지"));
    } else {
        rgrGrid->setFocus();
    }
}

// The grid's columns are named after the result's fields once, by position. A column without a
// format whose first record holds a Double gets "0,". m_fieldNames is kept for the sort keys and
// for the range check on title clicks.
void TfrmFZS040::resultOpened() {
    if (m_masterBound)
        return;
    m_fieldNames = cdsQuery.fieldNames();
    for (int c = 0; c < rgrGrid->columnCount() && c < m_fieldNames.size(); ++c) {
        platform::GridColumn col = rgrGrid->column(c);
        col.name = m_fieldNames[c];
        // Decimal amounts from the database get thousands separators.
        if (col.format.isEmpty() && cdsQuery.recordCount() > 0 &&
            cdsQuery.value(0, c).typeId() == QMetaType::Double) {
            col.format = QStringLiteral("0,");
        }
        rgrGrid->setColumn(c, col);
    }
    m_masterBound = true;
}

int TfrmFZS040::fieldOfColumn(int column) const {
    if (!m_masterBound)
        return -1;
    // A grid column stands for the field at the same place; it is -1 before binding or beyond the
    // fields.
    return column < cdsQuery.fieldCount() ? column : -1;
}

int TfrmFZS040::fieldOfSubColumn(int column) const {
    return m_detailBound && column < cdsSub.fieldCount() ? column : -1;
}

void TfrmFZS040::recordsShown() { showCounter(rgrGrid, cdsQuery); }

// Example: on the fourth of 30 fetched rows, with more still to fetch, the title reads "4". On the
// last of 12 rows once all are fetched, the title reads "Cnt: " and the first column reads "12".
// With no current row or no open data both are cleared.
void TfrmFZS040::showCounter(platform::Grid *grid, const ClientDataset &data) {
    const QList<int> visible = grid->visibleColumns();
    const int first = visible.isEmpty() ? -1 : visible.first();
    const int row = grid->currentRow();
    if (row < 0 || !data.active()) {
        grid->setFooterTitle(QString());
        if (first >= 0)
            grid->setFooterText(first, QString());
        return;
    }
    if (row == grid->rowCount() - 1 && data.allFetched()) {
        grid->setFooterTitle(QStringLiteral("Cnt: "));
        if (first >= 0)
            grid->setFooterText(first, QString::number(row + 1));
    } else {
        grid->setFooterTitle(QString::number(row + 1));
        if (first >= 0)
            grid->setFooterText(first, QString());
    }
}

void TfrmFZS040::rgrGridRowChange() {
    showCounter(rgrGrid, cdsQuery);
    if (qrySub().sql().trimmed().isEmpty())
        return;
    runDetail();
}

void TfrmFZS040::beforeDetail(db::Query &, int) {}

// Each parameter takes the master field of the same name, or the field named without a leading
// 'a'/'A': :aUPJANG_CODE binds UPJANG_CODE. A parameter without a matching field keeps whatever
// value it had, and beforeDetail can set it. All records are fetched so the counter can show the
// total.
void TfrmFZS040::runDetail() {
    cdsSub.close();
    rgrSub->clearRows();
    const int record = currentRecord();
    if (record < 0)
        return;
    db::Query &q = qrySub();
    for (const QString &p : q.paramNames()) {
        int f = cdsQuery.fieldIndex(p);
        if (f < 0 && p.size() > 1 && (p[0] == QLatin1Char('a') || p[0] == QLatin1Char('A')))
            f = cdsQuery.fieldIndex(p.mid(1));
        if (f >= 0)
            q.setParam(p, cdsQuery.value(record, f));
    }
    // The hook runs after the automatic binding and before the opening, so a derived screen can
    // override any parameter for this record.
    beforeDetail(q, record);
    cdsSub.open(q);
    cdsSub.fetchAll();
    if (!m_detailBound) {
        for (int c = 0; c < rgrSub->columnCount() && c < cdsSub.fieldCount(); ++c) {
            platform::GridColumn col = rgrSub->column(c);
            col.name = cdsSub.fieldNames()[c];
            rgrSub->setColumn(c, col);
        }
        m_detailBound = true;
    }
    showSubRecords();
}

void TfrmFZS040::showSubRecords() {
    const int columns = rgrSub->columnCount();
    rgrSub->beginLoad();
    for (int r = 0; r < cdsSub.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) {
            const int f = fieldOfSubColumn(c);
            // Columns beyond the dataset's fields stay blank; the cells are text only.
            cells.append(f < 0 ? QString() : ClientDataset::text(cdsSub.value(r, f)));
        }
        rgrSub->addRow(cells);
    }
    rgrSub->endLoad();
    if (rgrSub->rowCount() > 0)
        rgrSub->setCurrentRow(0);
    showCounter(rgrSub, cdsSub);
}

void TfrmFZS040::rgrSubRowChange() { showCounter(rgrSub, cdsSub); }

QStringList TfrmFZS040::sortFields() const {
    QStringList out;
    // Names are used here, not positions; an ascending key ends in a space instead of ASC.
    for (const SortKey &k : m_sortKeys)
        out.append(fzs040_detail::sortName(m_fieldNames.value(k.column)) + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ")));
    return out;
}

QString TfrmFZS040::composedSql() const {
    // Example: base "SELECT A, B FROM T ORDER BY A", with column 1 clicked twice, gives "SELECT A,
    // B FROM T\nORDER BY 2 DESC, A".
    if (m_sortKeys.isEmpty())
        return m_baseSql + QStringLiteral("\n ");   // the place of the sort order
    const SqlOrderParts parts = SplitOrderBy(m_baseSql);
    // The clicked columns are named by their place in the select list: a
    // field's own name can be ambiguous in a joined query ("a.UPJANG_CODE",
    // "b.UPJANG_CODE") or, on SQLite, bind to a table column rather than to
    // the field; the place means the field itself on both engines.
    QStringList keys;
    for (const SortKey &k : m_sortKeys)
        keys.append(QString::number(k.column + 1) + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ")));
    QString order = QStringLiteral("ORDER BY ") + keys.join(QStringLiteral(", "));
    if (!parts.keys.isEmpty())
        order += QStringLiteral(", ") + parts.keys;   // the screen's own order breaks ties
    QString sql = parts.head + QLatin1Char('\n') + order;
    if (!parts.tail.isEmpty())
        sql += QLatin1Char('\n') + parts.tail;
    return sql;
}

void TfrmFZS040::writeQuerySql() {
    const QString current = qryQuery().sql();
    // SQL that differs from what was last written was replaced by the base search or a derived
    // screen and becomes the new base. Otherwise the old base is kept, so sort orders never pile
    // onto each other.
    if (current != m_writtenSql)
        m_baseSql = current;
    m_writtenSql = composedSql();
    qryQuery().setSql(m_writtenSql);
}

void TfrmFZS040::showSortMarks() {
    rgrGrid->clearSortMarks();
    for (const SortKey &k : m_sortKeys)
        rgrGrid->setSortMark(k.column, k.descending ? platform::SortMark::Descending : platform::SortMark::Ascending);
}

// Each title click cycles a column through ascending, descending and removed, and the column's
// place among the keys decides its priority. Before the first search m_fieldNames is empty, so
// every click is ignored. Without an open result only the SQL is rewritten, and the next search
// uses it.
void TfrmFZS040::rgrGridColumnTitleClick(int column) {
    if (column < 0 || column >= rgrGrid->columnCount() || column >= m_fieldNames.size())
        return;
    const QList<SortKey> before = m_sortKeys;
    auto at = std::find_if(m_sortKeys.begin(), m_sortKeys.end(), [column](const SortKey &k) { return k.column == column; });
    if (at == m_sortKeys.end()) {
        if (m_sortKeys.size() >= MostSortColumns) {
            platform::InfoBox(QStringLiteral("정렬선택은 ") + QString::number(MostSortColumns) +
                              QStringLiteral("개까지 가능합니다."));
            return;
        }
        m_sortKeys.append({column, false});
    } else if (!at->descending) {
        at->descending = true;   // a second click reverses the column
    } else {
        m_sortKeys.erase(at);    // a third takes it out of the order
    }
    showSortMarks();
    writeQuerySql();
    if (!cdsQuery.active())
        return;
    WaitCursor wait;
    try {
        openResult();
    } catch (const db::DbError &) {
        // The order that worked comes back, marks and result with it; the
        // error is shown by the dispatcher.
        m_sortKeys = before;
        showSortMarks();
        writeQuerySql();
        try {
            openResult();
        } catch (const db::DbError &) {
            closeResult();
        }
        throw;
    }
}

// key is set to 0 so eventFilter swallows the Enter. If focus lands on the Search button, the
// search runs at once.
void TfrmFZS040::edtKeyPress(QWidget *control, int &key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    key = 0;
    focusNextInside(this, control);
    if (QApplication::focusWidget() == bbtSearch)
        bbtSearchClick();
}

void TfrmFZS040::edtEnter(QWidget *) {}

void TfrmFZS040::edtExit(QWidget *control) {
    using platform::FieldClass;
    colourField(control, platform::colors::clWindow(),
                {FieldClass::Edit, FieldClass::MaskEdit, FieldClass::ComboBox, FieldClass::Memo, FieldClass::wEdit,
                 FieldClass::wNumEdit, FieldClass::wMaskEdit, FieldClass::wCombo});
    // A TwCombo left without a selection falls back to its first item.
    if (auto *c = qobject_cast<platform::TwCombo *>(control))
        if (c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
}

void TfrmFZS040::ErrFocus(platform::Grid *grid, int column) {
    // With -1 the grid keeps its current column.
    if (column != -1)
        grid->setCurrentColumn(column);
    grid->setFocus();
    silentAbort();
}

void TfrmFZS040::EnablePanel(QWidget *panel, bool enabled, bool empty) {
    if (panel)
        fzs040_detail::enableInside(panel, enabled, empty, 1);
}

void TfrmFZS040::watchEditor(QWidget *editor) {
    // An editor is added only once, so a key press is never handled twice.
    if (editor && !m_editors.contains(editor)) {
        m_editors.append(editor);
        editor->installEventFilter(this);
    }
}

bool TfrmFZS040::eventFilter(QObject *watched, QEvent *event) {
    // The key goes by reference into edtKeyPress; when it comes back as 0 the event is consumed,
    // and otherwise the base filter still sees it.
    if (event->type() == QEvent::KeyPress && m_editors.contains(static_cast<QWidget *>(watched))) {
        int key = static_cast<QKeyEvent *>(event)->key();
        auto *w = static_cast<QWidget *>(watched);
        runHandler([this, w, &key] { edtKeyPress(w, key); });
        if (key == 0)
            return true;
    }
    return TfrmZZS020::eventFilter(watched, event);
}

} // namespace app
