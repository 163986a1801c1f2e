/*
 * Implements the lookup dialog and its row storage. LookupModel keeps every cell as UTF-8 bytes in
 * one buffer, with a vector of end offsets, and turns a cell into a QString only when the view
 * asks for it. Rows gathers a search's cells the same way and is swapped in with one model reset.
 * takeRows and the destructor pass the buffers on through one static spare, so later searches
 * reuse memory already allocated. TfrmFAH010 runs the query, reads its first row as titles,
 * measures the widest text in code page 949 bytes to size the columns, and routes Enter to search
 * or OK.
 */
#include "app/fah010_lookup_dialog.h"

#include "db/dialect.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {
// Return and keypad Enter both count; the keypad modifier is masked out, so any other modifier
// (Shift+Enter, Ctrl+Enter) is not treated as Enter.
bool fah010IsEnter(const QKeyEvent *e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The storage of the last look-up model that went, emptied: the next
// dialog's first search fills it instead of growing its own from nothing.
struct SpareRows {
    QByteArray text;
    std::vector<qsizetype> ends;
};
// One spare per process, shared by every LookupModel and built on first use.
SpareRows &spareRows() {
    static SpareRows spare;
    return spare;
}
} // namespace

LookupModel::~LookupModel() {
    SpareRows &spare = spareRows();
    // Only an unshared buffer is kept, and only when it is larger than the spare's, so the spare
    // holds the largest storage any model has left.
    if (m_text.isDetached() && m_text.capacity() > spare.text.capacity()) {
        spare.text = std::move(m_text);
        spare.text.resize(0);
    }
    if (m_ends.capacity() > spare.ends.capacity()) {
        spare.ends = std::move(m_ends);
        spare.ends.clear();
    }
}

// Cells are row-major: with 3 titles, row 1 column 2 is cell 5 and spans m_ends[4] to m_ends[5];
// an index outside the added cells gives an empty text.
QString LookupModel::Rows::text(qsizetype row, int column) const {
    const qsizetype cell = row * m_titles.size() + column;
    if (column < 0 || column >= m_titles.size() || row < 0 || cell >= qsizetype(m_ends.size()))
        return QString();
    const qsizetype begin = cell == 0 ? 0 : m_ends[size_t(cell - 1)];
    return QString::fromUtf8(m_text.constData() + begin, m_ends[size_t(cell)] - begin);
}

// The same lookup over the model's own storage, used by the grid and by OK to read the chosen code
// and name.
QString LookupModel::text(int row, int column) const {
    const qsizetype cell = qsizetype(row) * m_titles.size() + column;
    if (column < 0 || column >= m_titles.size() || row < 0 || cell >= qsizetype(m_ends.size()))
        return QString();
    const qsizetype begin = cell == 0 ? 0 : m_ends[size_t(cell - 1)];
    return QString::fromUtf8(m_text.constData() + begin, m_ends[size_t(cell)] - begin);
}

// The extra row check ignores an index left over from before a reset.
QVariant LookupModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole: {
        // Built once on the first call and shared by every cell.
        static const QBrush ground(platform::colors::clMoneyGreen());
        return ground;
    }
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant LookupModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_titles.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// With 3 titles and 7 cells, rows() is 2, so only 6 ends stay; the seventh cell's bytes remain in
// m_text but no end points to them.
void LookupModel::setRows(Rows rows) {
    // A partial last row (never made by the dialog) is dropped.
    if (!rows.m_titles.isEmpty())
        rows.m_ends.resize(size_t(rows.rows() * rows.m_titles.size()));
    beginResetModel();
    m_titles = std::move(rows.m_titles);
    m_text = std::move(rows.m_text);
    m_ends = std::move(rows.m_ends);
    endResetModel();
}

// The storage leaves the model inside the reset, so views never see a model whose buffers have
// been moved out.
LookupModel::Rows LookupModel::takeRows() {
    Rows rows({});
    beginResetModel();
    rows.m_text = std::move(m_text);
    rows.m_ends = std::move(m_ends);
    m_text = QByteArray();
    m_ends = {};
    SpareRows &spare = spareRows();
    // A fresh model's small or empty buffers are swapped for the spare's larger ones, and the
    // spare takes these in turn.
    if (rows.m_text.capacity() < spare.text.capacity())
        std::swap(rows.m_text, spare.text);
    if (rows.m_ends.capacity() < spare.ends.capacity())
        std::swap(rows.m_ends, spare.ends);
    m_titles.clear();
    endResetModel();
    // Empties whichever buffers were kept, leaving their allocation for the caller to fill.
    rows.restart({});
    return rows;
}

// row.value(c) gives an empty text for a missing cell; cells past the titles' count are dropped.
void LookupModel::setRows(QStringList titles, const QList<QStringList> &rows) {
    Rows gathered(titles);
    for (const QStringList &row : rows)
        for (int c = 0; c < titles.size(); ++c)
            gathered.addCell(row.value(c));
    setRows(std::move(gathered));
}

// The model is a child of the grid, so it is destroyed with the grid and its destructor then
// passes the storage to the spare.
LookupGrid::LookupGrid(QWidget *parent) : QTableView(parent), m_model(new LookupModel(this)) { setModel(m_model); }

TfrmFAH010::TfrmFAH010(QWidget *parent) : TfrmZZH010(parent) {
    setObjectName(QStringLiteral("frmFAH010"));
    setWindowTitle(QStringLiteral("기본 Help"));
    resize(506, 404);

    lbl_Help_Form = new QLabel;
    lbl_Help_Form->setObjectName(QStringLiteral("lbl_Help_Form"));
    lbl_Help_Form->setMinimumWidth(80);
    addSearchField(lbl_Help_Form);
    edtR_Help_Form = new platform::TwEdit;
    edtR_Help_Form->setObjectName(QStringLiteral("edtR_Help_Form"));
    edtR_Help_Form->setAlignment(Qt::AlignCenter);
    edtR_Help_Form->setKoreanInput(true);
    addSearchField(edtR_Help_Form, 1);
    // Key presses in the search box reach eventFilter, which takes Enter before the edit sees it.
    edtR_Help_Form->installEventFilter(this);

    grdR_Help = new LookupGrid(panMain);
    grdR_Help->setObjectName(QStringLiteral("grdR_Help"));
    grdR_Help->setFrameShape(QFrame::NoFrame);
    grdR_Help->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdR_Help->setSelectionMode(QAbstractItemView::SingleSelection);
    grdR_Help->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdR_Help->setTabKeyNavigation(false);
    grdR_Help->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdR_Help->horizontalHeader()->setFixedHeight(21);
    grdR_Help->horizontalHeader()->setHighlightSections(false);
    grdR_Help->verticalHeader()->setVisible(false);
    grdR_Help->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdR_Help->verticalHeader()->setDefaultSectionSize(18);
    grdR_Help->verticalHeader()->setMinimumSectionSize(18);
    grdR_Help->installEventFilter(this);
    auto *mainLayout = new QVBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(grdR_Help);
    // A double-click confirms the row through runHandler, the same way OK does.
    connect(grdR_Help, &QAbstractItemView::doubleClicked, this, [this] { runHandler([this] { grdR_HelpDblClick(); }); });

    // OK is not the default button here: Enter belongs to the search box and
    // the grid.
    bbtOK->setDefault(false);

    bbtCancel = new QPushButton(QStringLiteral("취소(F8)"));
    bbtCancel->setObjectName(QStringLiteral("bbtCancel"));
    bbtCancel->setMinimumWidth(90);
    addButton(bbtCancel);
    bindButton(bbtCancel, [this] { bbtCancelClick(); });
    // F8 gives the same cancel as the button.
    N1 = addHotkey(QStringLiteral("N1"), QStringLiteral("취소"), QKeySequence(Qt::Key_F8), [this] { N1Click(); });
}

void TfrmFAH010::FormShow() {
    TfrmZZH010::FormShow();
    lbl_Help_Form->setText(title);
    edtR_Help_Form->setFocus();
    // For these two titles the list is not filled at once; the user types first and searches.
    if (title != QStringLiteral("연회번호") && title != QStringLiteral("단체번호"))
        runHandler([this] { bbtSearchClick(); });
}

void TfrmFAH010::bbtCancelClick() {
    // Re-enables what the base search may have disabled, ready for a new search.
    panSearch->setEnabled(true);
    bbtClose->setEnabled(true);
    grdR_Help->lookupModel()->clear();
    // With no row left there is nothing to confirm.
    bbtOK->setEnabled(false);
    edtR_Help_Form->setFocus();
}

void TfrmFAH010::bbtSearchClick() {
    // The last search's storage, emptied, holds the new rows.
    LookupModel::Rows rows = grdR_Help->lookupModel()->takeRows();
    bbtCancelClick();
    TfrmZZH010::bbtSearchClick();
    // Starts again from the minimum, so a narrower result shrinks the columns.
    longestTextLength = 19;

    db::Query &q = qryQuery();
    // The query is closed before its SQL and parameters change.
    if (q.isOpen())
        q.close();
    q.setSql(sqlText);
    // An empty field matches every row, a typed one a few: a plan made once
    // for any pattern reads and sorts the whole table for both.
    q.setPlannedForValues(true);
    // Kept for lastSearchParameter; the "%" on both sides matches the typed text anywhere in the
    // column.
    m_lastSearchParameter = QStringLiteral("%") + db::dialect::likeText(edtR_Help_Form->text()) + QStringLiteral("%");
    // Parameter names match without regard to case; any other parameter is left unset here.
    for (const QString &name : q.paramNames()) {
        if (name.compare(QLatin1String("param"), Qt::CaseInsensitive) == 0)
            q.setParam(name, paramValue);
        else if (name.compare(QLatin1String("aParam"), Qt::CaseInsensitive) == 0)
            q.setParam(name, m_lastSearchParameter);
    }
    q.open();

    const int fields = q.fieldCount();
    QStringList titles;
    // The first result row holds the titles and is skipped as data.
    if (!q.eof()) {
        for (int i = 0; i < fields; ++i)
            titles << q.text(i);
        q.next();
    }
    while (titles.size() < fields)   // no title row: the columns are still there
        titles << QString();
    rows.restart(std::move(titles));
    for (; !q.eof(); q.next()) {
        for (int i = 0; i < fields; ++i) {
            // Texts are kept as the result's own UTF-8 bytes, and measured
            // in code page 949 from them. It takes no more bytes than UTF-8
            // for any text, and at most two per character: only a text that
            // may be longer than the longest so far is measured.
            QByteArrayView bytes;
            // The UTF-8 byte count bounds the code page 949 length from above: with the longest at
            // 19, a 15-byte cell cannot exceed it and is not measured.
            if (q.utf8Cell(i, &bytes)) {
                if (bytes.size() > longestTextLength)
                    longestTextLength = qMax(longestTextLength, platform::cp949::byteLengthOfUtf8(bytes));
                rows.addCell(bytes);
            } else {
                const QString text = q.text(i);
                // Two bytes per UTF-16 unit bound the code page 949 length, so a 9-unit text (at
                // most 18 bytes) is skipped while the longest is 19.
                if (2 * text.size() > longestTextLength)
                    longestTextLength = qMax(longestTextLength, platform::cp949::byteLength(text));
                rows.addCell(text);
            }
        }
    }
    q.close();
    // OK only with at least one data row whose code is not empty.
    const bool any = rows.rows() > 0;
    // Row 0's code decides whether OK is enabled, because OK without a current row takes row 0.
    bbtOK->setEnabled(any && !rows.text(0, 0).isEmpty());

    grdR_Help->lookupModel()->setRows(std::move(rows));
    // Selects the first row so that OK, or Enter in the search box, confirms it.
    if (any)
        grdR_Help->setCurrentCell(0, 0);
    FitColumns();
}

void TfrmFAH010::FitColumns() {
    // All columns share one width of 7.25 px per byte: 19 bytes give int(137.75) = 137 px, and
    // three columns make the dialog 3 × 137 + 70 = 481 px wide.
    const int columnWidth = int(longestTextLength * 7.25);
    int sum = 0;
    for (int c = 0; c < grdR_Help->columnCount(); ++c) {
        grdR_Help->setColumnWidth(c, columnWidth);
        sum += columnWidth;
    }
    resize(sum + 70, height());
}

void TfrmFAH010::bbtOKClick() {
    if (grdR_Help->rowCount() > 0) {
        // With no current row, row 0 is taken.
        const int r = qMax(0, grdR_Help->currentRow());
        chosenCode = grdR_Help->text(r, 0);
        chosenName = grdR_Help->columnCount() > 1 ? grdR_Help->text(r, 1) : QString();
    }
    try {
        TfrmZZH010::bbtOKClick();
    } catch (const SilentAbort &) {
        // Not confirmed: nothing was chosen.
        chosenCode.clear();
        chosenName.clear();
        throw;
    }
}

void TfrmFAH010::grdR_HelpDblClick() { bbtOKClick(); }

// Enter in the search box searches and confirms at once, taking the first row found when there is
// one.
void TfrmFAH010::edtR_Help_FormKeyDown(QKeyEvent *event, bool &handled) {
    if (!fah010IsEnter(event))
        return;
    handled = true;
    runHandler([this] {
        bbtSearchClick();
        bbtOKClick();
    });
}

void TfrmFAH010::grdR_HelpKeyDown(QKeyEvent *event, bool &handled) {
    if (!fah010IsEnter(event))
        return;
    handled = true;
    runHandler([this] { bbtOKClick(); });
}

// A handled Enter is consumed; every other event, and any other key, goes to the base filter.
bool TfrmFAH010::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        bool handled = false;
        if (watched == edtR_Help_Form)
            edtR_Help_FormKeyDown(ke, handled);
        else if (watched == grdR_Help)
            grdR_HelpKeyDown(ke, handled);
        if (handled)
            return true;
    }
    return TfrmZZH010::eventFilter(watched, event);
}

} // namespace app
