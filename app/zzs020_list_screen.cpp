/*
 * Reads a query's rows in packets and keeps each row as one packed block: a kind byte per field
 * (padded to a multiple of 8), an 8-byte word per field, then the row's UTF-8 texts. TfrmZZS020
 * shows those rows in a grid and reads further packets when the current row reaches the last row
 * shown or the scroll bar reaches its bottom. A screen built from a list::Declaration gets its
 * caption, columns, search fields and SQL from it, and its Search handler binds and opens the
 * result through openResult. The Excel export first reads every remaining row, then writes each
 * record straight from its kept bytes, running neighbouring number columns of neighbouring fields
 * together.
 */
#include "app/zzs020_list_screen.h"

#include "app/biff_xls_file.h"
#include "app/excel_export.h"
#include "db/query.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/prompts.h"
#include "platform/widgets/panels.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace app {

// ---- ClientDataset ----

ClientDataset::ClientDataset(int packetRecords) : m_packet(packetRecords) {}

ClientDataset::~ClientDataset() = default;

// Any earlier result is closed first, so the dataset never mixes rows from two queries. The field
// names are taken once, in query order, and fieldIndex searches them.
void ClientDataset::open(db::Query &query) {
    close();
    query.open();
    m_query = &query;
    m_fields.clear();
    for (int i = 0; i < query.fieldCount(); ++i)
        m_fields.append(query.fieldName(i));
    // Rounds the field count up to a multiple of 8 so the words start at a multiple of 8 from the
    // block's start: for example, 13 fields give 16 kind bytes and 5 fields give 8.
    m_kindBytes = (m_fields.size() + 7) / 8 * 8;
    m_active = true;
    m_done = false;
    // The first packet is read at once. Later packets are read only through fetchMore or fetchAll.
    readRows(m_packet);
}

// Frees the store and every kept value together, so no record pointer outlives its block. m_done
// is left true, so readRows returns 0 until the next open.
void ClientDataset::close() {
    if (m_query && m_query->isOpen())
        m_query->close();
    m_query = nullptr;
    m_records.clear();
    m_others.clear();
    m_store.reset();
    m_fields.clear();
    m_active = false;
    m_done = true;
}

// Packs one row into a fresh block from m_store and appends its pointer to m_records. values must
// hold one entry per field.
void ClientDataset::keep(const QVariantList &values) {
    const qsizetype fields = m_fields.size();
    // A value is kept as its bytes when they give it back exactly: a text
    // (not one with a lone surrogate, which UTF-8 cannot hold), a number of
    // 64 or 32 bits, a double; anything else, NULL included (it keeps its
    // type), as the value itself.
    std::vector<QByteArray> &utf8 = m_utf8;
    // Both buffers are members that are resized for each row rather than rebuilt, and a
    // texts-as-values fallback for one row leaves later rows unaffected.
    std::vector<Kind> &kinds = m_kinds;
    utf8.resize(static_cast<size_t>(fields));
    kinds.resize(static_cast<size_t>(fields));
    qsizetype length = 0;
    for (qsizetype f = 0; f < fields; ++f) {
        const QVariant &v = values[f];
        Kind kind = Kind::Other;
        if (!v.isNull()) {
            switch (v.typeId()) {
            case QMetaType::QString: {
                const QString &t = *static_cast<const QString *>(v.constData());
                if (QStringView(t).isValidUtf16()) {
                    utf8[size_t(f)] = t.toUtf8();
                    kind = Kind::Text;
                    // length adds up the UTF-8 bytes of the row's texts, which is the size of the
                    // block's text area.
                    length += utf8[size_t(f)].size();
                }
                break;
            }
            case QMetaType::LongLong:
                kind = Kind::Long;
                break;
            case QMetaType::ULongLong:
                kind = Kind::ULong;
                break;
            case QMetaType::Double:
                kind = Kind::Double;
                break;
            case QMetaType::Int:
                kind = Kind::Int;
                break;
            default:
                break;
            }
        }
        kinds[size_t(f)] = kind;
    }
    if (length > qsizetype(std::numeric_limits<quint32>::max())) {
        // Beyond what a text's place reaches: the texts as values.
        for (Kind &k : kinds)
            if (k == Kind::Text)
                k = Kind::Other;
        length = 0;
    }
    if (!m_store)
        m_store = std::make_unique<platform::PackedStore>();
    // Block size is the kind bytes, plus 8 per field, plus the text bytes. With 3 fields holding
    // "ab", the number 7 and a 3-byte text, that is 8 + 24 + 5 = 37 bytes.
    char *block = m_store->allocate(m_kindBytes + 8 * fields + length);
    char *words = block + m_kindBytes;
    char *texts = words + 8 * fields;
    // Zeroing the whole kind area also sets the padding bytes past the last field, not just the
    // ones written below.
    std::memset(block, 0, size_t(m_kindBytes));
    quint64 at = 0;
    for (qsizetype f = 0; f < fields; ++f) {
        const QVariant &v = values[f];
        const Kind kind = kinds[size_t(f)];
        block[f] = char(kind);
        quint64 word = 0;
        switch (kind) {
        case Kind::Text: {
            const QByteArray &bytes = utf8[size_t(f)];
            if (!bytes.isEmpty())
                std::memcpy(texts + at, bytes.constData(), size_t(bytes.size()));
            // A text's word holds its offset in the text area in the upper 32 bits and its byte
            // count in the lower 32. For a 3-byte text after a 2-byte one, at is 2, so the word is
            // 2<<32 | 3.
            word = at << 32 | quint64(bytes.size());
            at += quint64(bytes.size());
            break;
        }
        case Kind::Long:
        case Kind::ULong:
        case Kind::Double:
            // These three kinds are kept as the variant's raw 8 bytes.
            std::memcpy(&word, v.constData(), 8);
            break;
        case Kind::Int: {
            // An int is widened to 64 bits so every number word has 8 meaningful bytes. valueOf
            // narrows it back.
            const qint64 wide = *static_cast<const int *>(v.constData());
            std::memcpy(&word, &wide, sizeof word);
            break;
        }
        case Kind::Other:
            // The word is an index into m_others, which grows across all rows until close, so
            // indices stay unique within one result.
            word = m_others.size();
            m_others.push_back(v);
            break;
        }
        std::memcpy(words + 8 * f, &word, sizeof word);
    }
    m_records.push_back(block);
}

// Reads at most `most` rows and returns how many it kept. It returns 0 once the result is
// exhausted or no query is open.
int ClientDataset::readRows(int most) {
    if (m_done || !m_query)
        return 0;
    int n = 0;
    const int fields = static_cast<int>(m_fields.size());
    QVariantList row;
    row.reserve(fields);
    while (n < most && !m_query->eof()) {
        row.clear();
        for (int i = 0; i < fields; ++i)
            row.append(m_query->value(i));
        keep(row);
        ++n;
        m_query->next();
    }
    // Closing the query as soon as it reaches eof lets every later call stop at the first test.
    if (m_query->eof()) {
        m_done = true;
        m_query->close();
    }
    return n;
}

int ClientDataset::fetchMore() { return readRows(m_packet); }

// Reads in 4096-row chunks until the query is exhausted, however large m_packet is.
void ClientDataset::fetchAll() {
    while (!m_done)
        readRows(4096);
}

// Case-insensitive linear search that returns the first matching name, or -1 when none matches.
int ClientDataset::fieldIndex(const QString &name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Rebuilds a variant from a decoded cell. An Other cell returns a copy of the value kept in
// m_others.
QVariant ClientDataset::valueOf(const Cell &cell) {
    switch (cell.kind) {
    case Kind::Text:
        return QVariant(QString::fromUtf8(cell.data, cell.size));
    case Kind::Long: {
        qlonglong v;
        std::memcpy(&v, cell.data, sizeof v);
        return QVariant(v);
    }
    case Kind::ULong: {
        qulonglong v;
        std::memcpy(&v, cell.data, sizeof v);
        return QVariant(v);
    }
    case Kind::Double: {
        double v;
        std::memcpy(&v, cell.data, sizeof v);
        return QVariant(v);
    }
    case Kind::Int: {
        qint64 v;   // kept widened
        std::memcpy(&v, cell.data, sizeof v);
        // Narrowing back to int gives the variant the type the query delivered.
        return QVariant(int(v));
    }
    case Kind::Other:
        break;
    }
    return *cell.other;
}

// An index out of range gives an invalid QVariant rather than reading outside the records.
QVariant ClientDataset::value(int record, int field) const {
    if (record < 0 || record >= recordCount() || field < 0 || field >= fieldCount())
        return {};
    return valueOf(cell(record, field));
}

QString ClientDataset::text(int record, int field) const {
    if (record < 0 || record >= recordCount() || field < 0 || field >= fieldCount())
        return {};
    const Cell c = cell(record, field);
    // Texts are decoded straight from their bytes, without building a variant first.
    if (c.kind == Kind::Text)
        return QString::fromUtf8(c.data, c.size);
    if (c.kind == Kind::Other)
        return text(*c.other);
    return text(valueOf(c));
}

// NULL and invalid values give an empty text. A double with no fraction and under 9e15 prints as
// an integer, so 42.0 gives "42", while 2.5 gives "2.5" through the shortest fixed form.
QString ClientDataset::text(const QVariant &value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)) && qAbs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'f', -1);
    }
    case QMetaType::QByteArray:
        // Byte arrays are read as UTF-8 rather than through toString.
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

// ---- TfrmZZS020 ----

TfrmZZS020::TfrmZZS020(QWidget *parent) : TfrmZZS010(parent) {
    // Makes an auto-raised arrow tool button on panButtons and adds it to the left group of the
    // button bar.
    const auto speed = [this](const char *name, const QString &hint, Qt::ArrowType arrow) {
        auto *b = new QToolButton(panButtons);
        b->setObjectName(QLatin1String(name));
        b->setAutoRaise(true);
        b->setArrowType(arrow);
        b->setToolTip(hint);
        addLeftButton(b);
        return b;
    };
    sbtFirst = speed("sbtFirst", QStringLiteral("처음 자료"), Qt::UpArrow);
    sbtPrior = speed("sbtPrior", QStringLiteral("앞 자료"), Qt::LeftArrow);
    sbtNext = speed("sbtNext", QStringLiteral("다음 자료"), Qt::RightArrow);
    sbtLast = speed("sbtLast", QStringLiteral("마지막 자료"), Qt::DownArrow);
    sbtFirst->setText(QStringLiteral("|<"));
    sbtLast->setText(QStringLiteral(">|"));
    // Each click goes through runHandler, like the grid's handlers below.
    connect(sbtFirst, &QToolButton::clicked, this, [this] { runHandler([this] { sbtFirstClick(); }); });
    connect(sbtPrior, &QToolButton::clicked, this, [this] { runHandler([this] { sbtPriorClick(); }); });
    connect(sbtNext, &QToolButton::clicked, this, [this] { runHandler([this] { sbtNextClick(); }); });
    connect(sbtLast, &QToolButton::clicked, this, [this] { runHandler([this] { sbtLastClick(); }); });

    // The Excel button sits just before Print, and Ctrl+F11 runs the same handler.
    bbtExcel = new QPushButton(QStringLiteral("Excel"));
    bbtExcel->setObjectName(QStringLiteral("bbtExcel"));
    bbtExcel->setMinimumWidth(90);
    insertButtonBefore(bbtPrint, bbtExcel);
    bindButton(bbtExcel, [this] { bbtExcelClick(); });
    popHotkeyExcel = addHotkey(QStringLiteral("popHotkeyExcel"), QStringLiteral("Excel"),
                               QKeySequence(Qt::CTRL | Qt::Key_F11), [this] { bbtExcelClick(); });

    auto *mainLayout = new QHBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    splSplitter = new QSplitter(Qt::Horizontal, panMain);
    splSplitter->setObjectName(QStringLiteral("splSplitter"));
    // Neither the grid nor the info panel can be dragged down to nothing. The grid takes all extra
    // width, and panInfo stays hidden until a derived screen shows it.
    splSplitter->setChildrenCollapsible(false);
    mainLayout->addWidget(splSplitter);

    rgrGrid = new platform::Grid(splSplitter);
    rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
    rgrGrid->setBorder(false);
    platform::GridOptions opts;
    // The grid is read-only and selects whole rows, Enter moves like Tab, and columns can be
    // resized.
    opts.editing = false;
    opts.enterMovesLikeTab = true;
    opts.rowSelect = true;
    opts.columnSizing = true;
    rgrGrid->setOptions(opts);
    splSplitter->addWidget(rgrGrid);

    panInfo = new platform::Panel(splSplitter);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    splSplitter->addWidget(panInfo);
    panInfo->hide();
    splSplitter->setStretchFactor(0, 1);

    popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    rgrGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The column menu appears only when popGridPopup allows it and the menu has items. The click
    // point is mapped to screen coordinates through the viewport.
    connect(rgrGrid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        runHandler([this, at] {
            if (popGridPopup() && !popGrid->isEmpty())
                popGrid->popup(rgrGrid->view()->viewport()->mapToGlobal(at));
        });
    });

    // More records are read as the user reaches the end of those read.
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this](int) { runHandler([this] { fetchIfAtEnd(); }); });
    // Scrolling to the very bottom also asks for more rows, not only moving the current row.
    connect(rgrGrid->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v == rgrGrid->view()->verticalScrollBar()->maximum())
            runHandler([this] { fetchIfAtEnd(); });
    });
}

// Delegates to the plain constructor first, so the grid exists before the columns are set. An
// empty caption or column list leaves the defaults. The search fields add their widgets through
// addSearchWidget.
TfrmZZS020::TfrmZZS020(QWidget *parent, list::Declaration declaration) : TfrmZZS020(parent) {
    m_decl = std::move(declaration);
    if (!m_decl.caption.isEmpty())
        setWindowTitle(m_decl.caption);
    if (!m_decl.columns.isEmpty())
        rgrGrid->setColumns(m_decl.columns);
    m_fields = new list::SearchFields(
        this, m_decl.search, [this](QWidget *w) { addSearchWidget(w); },
        [this](const std::function<void()> &h) { return runHandler(h); });
}

TfrmZZS020::~TfrmZZS020() = default;

void TfrmZZS020::FormShow() {
    TfrmZZS010::FormShow();
    // m_fields is set only by the declaration constructor, so a screen built without one loads no
    // search fields.
    if (m_fields)
        m_fields->load();
}

// A grid column is linked to a field by the column's name. A nameless column, or a name the result
// lacks, gives -1.
int TfrmZZS020::fieldOfColumn(int column) const {
    const QString name = rgrGrid->column(column).name;
    return name.isEmpty() ? -1 : cdsQuery.fieldIndex(name);
}

QString TfrmZZS020::displayedText(int record, int column) const {
    const int f = fieldOfColumn(column);
    if (f < 0)
        return {};
    return platform::cellfmt::displayText(rgrGrid->column(column), cdsQuery.text(record, f));
}

// Opening cdsQuery reads the first packet, so showFetchedRecords has rows to add. resultOpened
// runs before any row is shown.
void TfrmZZS020::openResult() {
    closeResult();
    WaitCursor wait;
    cdsQuery.open(qryQuery());
    resultOpened();
    showFetchedRecords();
    if (rgrGrid->rowCount() > 0)
        rgrGrid->setCurrentRow(0);
}

void TfrmZZS020::closeResult() {
    cdsQuery.close();
    rgrGrid->clearRows();
    // Resetting the count makes the next showFetchedRecords start again from record 0.
    m_shownRecords = 0;
}

// Adds only the records past m_shownRecords. With packets of 100, a second packet raises
// recordCount to 200, and rows 100 to 199 are added. Grid row n is therefore always record n.
void TfrmZZS020::showFetchedRecords() {
    const int total = cdsQuery.recordCount();
    if (m_shownRecords >= total)
        return;
    const int columns = rgrGrid->columnCount();
    QList<int> fields;
    // Each column's field is looked up once per call, not once per cell.
    for (int c = 0; c < columns; ++c)
        fields.append(fieldOfColumn(c));
    rgrGrid->beginLoad();
    for (int r = m_shownRecords; r < total; ++r) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells.append(fields[c] < 0 ? QString() : cdsQuery.text(r, fields[c]));
        rgrGrid->addRow(cells);
    }
    rgrGrid->endLoad();
    m_shownRecords = total;
    recordsShown();
}

void TfrmZZS020::fetchIfAtEnd() {
    // Nothing is read when there is no result or every record is already kept.
    if (!cdsQuery.active() || cdsQuery.allFetched())
        return;
    const int row = rgrGrid->currentRow();
    auto *bar = rgrGrid->view()->verticalScrollBar();
    if (row >= rgrGrid->rowCount() - 1 || bar->value() == bar->maximum()) {
        cdsQuery.fetchMore();
        showFetchedRecords();
    }
}

// A grid row index is the record index, because rows are added in record order.
int TfrmZZS020::currentRecord() const { return cdsQuery.active() ? rgrGrid->currentRow() : -1; }

void TfrmZZS020::bbtSearchClick() {
    TfrmZZS010::bbtSearchClick();
    // The column menu is rebuilt on every search, so it matches the current columns even when no
    // SQL is declared.
    rebuildColumnMenu();
    // Without declared SQL, the derived screen does all the searching itself, after this guard.
    if (m_decl.sql.trimmed().isEmpty())
        return;
    // The fields are loaded before binding, so the parameters take their current values.
    m_fields->load();
    qryQuery().setSql(m_decl.sql);
    m_fields->bind(qryQuery());
    if (m_decl.bindMore)
        m_decl.bindMore(qryQuery());
    // When m_opensDeclaredResult is false, the query is left bound but unopened for the derived
    // screen to open.
    if (!m_opensDeclaredResult)
        return;
    try {
        openResult();
    } catch (...) {
        closeResult();
        throw;
    }
    if (cdsQuery.recordCount() == 0) {
        SetStatusMessage(m_decl.nothingFound);
        focusFirstInside(panSearch);
    } else {
        rgrGrid->setFocus();
    }
}

// Adds one checkable item per column in column order, so an item's index is its column's index,
// which popGridClick relies on.
void TfrmZZS020::rebuildColumnMenu() {
    popGrid->clear();
    for (int c = 0; c < rgrGrid->columnCount(); ++c) {
        QAction *item = popGrid->addAction(rgrGrid->column(c).title);
        item->setCheckable(true);
        item->setChecked(rgrGrid->column(c).visible);
        connect(item, &QAction::triggered, this, [this, c] { runHandler([this, c] { popGridClick(c); }); });
    }
}

// The menu is offered only when no column belongs to a group.
bool TfrmZZS020::popGridPopup() {
    for (int c = 0; c < rgrGrid->columnCount(); ++c)
        if (!rgrGrid->column(c).group.isEmpty())
            return false;
    return true;
}

void TfrmZZS020::popGridClick(int column) {
    const QList<QAction *> items = popGrid->actions();
    // The menu and the columns can differ in length if the columns change after a search, so both
    // are checked.
    if (column < 0 || column >= items.size() || column >= rgrGrid->columnCount())
        return;
    // A triggered checkable item has toggled itself already.
    rgrGrid->setColumnVisible(column, items[column]->isChecked());
}

void TfrmZZS020::sbtFirstClick() {
    if (cdsQuery.active())
        rgrGrid->first();
}

void TfrmZZS020::sbtPriorClick() {
    if (cdsQuery.active())
        rgrGrid->prior();
}

void TfrmZZS020::sbtNextClick() {
    if (cdsQuery.active())
        rgrGrid->next();
}

void TfrmZZS020::sbtLastClick() {
    if (!cdsQuery.active())
        return;
    // Every record is read first, so last moves to the real last record rather than the last one
    // read so far.
    if (!cdsQuery.allFetched()) {
        WaitCursor wait;
        cdsQuery.fetchAll();
        showFetchedRecords();
    }
    rgrGrid->last();
}

namespace zzs020_detail {

// A value text that a NUMBER cell holds exactly: digits with at most a
// leading minus, no leading zero, at most 15 digits; an empty text is 0.
bool exactWholeNumber(QStringView text, double *value) {
    // The empty-text case returns before parseDigits sees the text.
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    qint64 v = 0;
    if (!platform::cellfmt::parseDigits(text, &v))
        return false;
    const QStringView digits = text[0] == QLatin1Char('-') ? text.mid(1) : text;
    // "007" fails because of its leading zero, and "1234567890123456" fails with 16 digits. "-42"
    // gives -42, and "0" passes, since a single digit may be zero.
    if (digits.size() > 15 || (digits.size() > 1 && digits[0] == QLatin1Char('0')))
        return false;
    *value = static_cast<double>(v);
    return true;
}

// The type of a field's value, read from the value itself (typeId() asks
// the library in a call, for each of the export's fields).
inline int typeOf(const QVariant &value) { return value.data_ptr().type().id(); }

// How the visible columns are written.
struct ExportColumn {
    int field;             // -1: none
    bool right;            // whole numbers become NUMBER cells
    ColumnLabels labels;   // text cells as the column shows them
};

// An integer field that a NUMBER cell of a number column holds exactly (as
// writeField writes it).
inline bool wholeNumber(const QVariant &value, qint64 *whole) {
    // Only LongLong and int values qualify, and any other type gives false.
    qint64 v;
    switch (typeOf(value)) {
    case QMetaType::LongLong:
        v = *static_cast<const qlonglong *>(value.constData());
        break;
    case QMetaType::Int:
        v = *static_cast<const int *>(value.constData());
        break;
    default:
        return false;
    }
    // The bounds allow at most 15 digits: 999999999999999 passes, 1000000000000000 does not.
    if (v <= -1000000000000000LL || v >= 1000000000000000LL)
        return false;
    *whole = v;
    return true;
}

// One field of a record into its sheet cell.
inline bool writeField(BiffXlsFile &xls, int row, int col, ExportColumn &c, const QVariant &value) {
    // A NULL first, whatever type the driver gave it (a NULL bigint may come
    // as a null value of that type, reading 0): the grid shows it empty, a
    // number column has 0. The value's own mark, read in line; a value the
    // library calls null for another reason (a null pointer) below.
    if (value.data_ptr().is_null)
        return c.right ? xls.number(row, col, 0) : xls.label(row, col, QString());
    // An integer in a number column with at most 15 digits becomes a NUMBER cell. Any other
    // integer becomes a label of its digits as the column shows them.
    const int type = typeOf(value);
    switch (type) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qint64 v = type == QMetaType::LongLong ? *static_cast<const qlonglong *>(value.constData())
                                                     : *static_cast<const int *>(value.constData());
        if (c.right && v > -1000000000000000LL && v < 1000000000000000LL)
            return xls.number(row, col, static_cast<double>(v));
        return xls.label(row, col, c.labels.shown(platform::cellfmt::digitsText(v)));
    }
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        double d = 0;
        // A text in a number column is written as a NUMBER only when exactWholeNumber accepts it,
        // so "007" stays a label.
        if (c.right && exactWholeNumber(text, &d))
            return xls.number(row, col, d == 0 ? 0.0 : d);
        return c.labels.write(xls, row, col, text);
    }
    case QMetaType::Double: {
        // A whole double reads as digits; a fraction has its point.
        const double d = *static_cast<const double *>(value.constData());
        // d == 0 ? 0.0 : d writes a negative zero as 0.
        if (c.right && d == std::trunc(d) && std::fabs(d) < 1e15)
            return xls.number(row, col, d == 0 ? 0.0 : d);
        // A fraction, or any double outside a number column, goes on to the text path below.
        break;
    }
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return c.right ? xls.number(row, col, 0) : xls.label(row, col, QString());
    default:
        break;
    }
    if (value.isNull())
        return c.right ? xls.number(row, col, 0) : xls.label(row, col, QString());
    // Any remaining value is written through its text, so a whole number that arrives as another
    // type can still become a NUMBER in a number column.
    const QString text = ClientDataset::text(value);
    double d = 0;
    if (c.right && exactWholeNumber(text, &d))
        return xls.number(row, col, d == 0 ? 0.0 : d);
    return c.labels.write(xls, row, col, text);
}

// The NUMBER a kept field of a number column gives, as writeField writes
// it for its value: a whole number within 15 digits, a whole double below
// 1e15, a text exactWholeNumber takes. False for any other field (written
// through writeField or as a label).
inline bool numberOf(const ClientDataset::Cell &cell, double *number) {
    using Kind = ClientDataset::Kind;
    // Long and Int are read the same way, as 8 bytes, and the same 15-digit bounds as wholeNumber
    // apply. ULong and Other give false.
    switch (cell.kind) {
    case Kind::Long:
    case Kind::Int: {
        qint64 v;
        std::memcpy(&v, cell.data, sizeof v);   // an Int kept widened
        if (v <= -1000000000000000LL || v >= 1000000000000000LL)
            return false;
        *number = static_cast<double>(v);
        return true;
    }
    case Kind::Double: {
        double d;
        std::memcpy(&d, cell.data, sizeof d);
        // A fraction, or a magnitude of 1e15 or more, gives false.
        if (!(d == std::trunc(d) && std::fabs(d) < 1e15))
            return false;
        *number = d == 0 ? 0.0 : d;
        return true;
    }
    case Kind::Text: {
        // Digits with at most a leading minus: 16 ASCII characters at most.
        if (cell.size > 16)
            return false;
        // Each ASCII byte is copied into its own UTF-16 unit, so the check needs no UTF-8 decode.
        // "-123" becomes the units '-', '1', '2', '3' and gives -123.
        char16_t units[16];
        for (qsizetype k = 0; k < cell.size; ++k) {
            const auto b = static_cast<uchar>(cell.data[k]);
            // Any byte of 0x80 or more cannot be a digit or a minus sign.
            if (b >= 0x80)
                return false;
            units[k] = b;
        }
        double d = 0;
        if (!exactWholeNumber(QStringView(units, cell.size), &d))
            return false;
        *number = d == 0 ? 0.0 : d;
        return true;
    }
    default:
        return false;
    }
}

} // namespace zzs020_detail

// Returns the saved file's absolute path, or an empty text when there is no result, no file name,
// a refused overwrite, too many rows or columns, or a failed write.
QString TfrmZZS020::ExportToExcel() {
    if (!cdsQuery.active()) {
        SetStatusMessage(QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오."));
        return {};
    }
    // The suggested name is the declaration's excelName, or else the first status panel's text.
    QString fileName = platform::Prompts::instance().saveFileName(
        this, QStringLiteral("다른 이름으로 저장"), m_decl.excelName.isEmpty() ? stbMessage->panelText(0) : m_decl.excelName,
        excelDialogFilter(), false);
    if (fileName.trimmed().isEmpty()) {
        SetStatusMessage(excel_msg::noFileName());
        return {};
    }
    fileName = withXlsExtension(fileName);
    if (QFileInfo::exists(fileName) &&
        !platform::ConfirmYesNo(QStringLiteral("이미 존재하는 파일입니다.\r\n새 내용으로 덮어쓸까요?")))
        return {};

    // Every record of the result, also those not read yet.
    if (!cdsQuery.allFetched()) {
        LongTaskProgress reading(this, QStringLiteral("자료를 읽고 있습니다."), 0);
        while (!cdsQuery.allFetched()) {
            cdsQuery.fetchMore();
            // The progress moves in steps of 256 records: 1000 records read shows as 768.
            reading.step(cdsQuery.recordCount() & ~255);
        }
    }
    const int records = cdsQuery.recordCount();
    // Sheet rows above kExcelFirstDataRow hold the title and the headings, so fewer records fit
    // than the sheet has rows.
    const int mostRows = BiffXlsFile::MaxRows - kExcelFirstDataRow;
    if (records > mostRows) {
        platform::ErrorBox(excel_msg::tooManyRows(records, mostRows));
        return {};
    }
    // Only visible columns are exported, in grid order, and sheet column i is the i-th of them.
    const QList<int> columns = rgrGrid->visibleColumns();
    if (columns.size() > BiffXlsFile::MaxColumns) {
        platform::ErrorBox(excel_msg::tooManyColumns(static_cast<int>(columns.size()), BiffXlsFile::MaxColumns));
        return {};
    }

    // The current row is saved before the grid may grow, and repainting stops while rows are
    // added.
    const int current = rgrGrid->currentRow();
    rgrGrid->setUpdatesEnabled(false);
    BiffXlsFile xls(fileName);
    // ok chains every write, so the first failure stops all further writes. The title goes in row
    // 0 and the headings in row 2.
    bool ok = xls.begin() && xls.label(0, 0, windowTitle());
    for (int i = 0; ok && i < columns.size(); ++i)
        ok = xls.label(2, i, rgrGrid->column(columns[i]).title);
    std::vector<zzs020_detail::ExportColumn> plan;
    plan.reserve(size_t(columns.size()));
    for (int c : columns) {
        const platform::GridColumn &column = rgrGrid->column(c);
        // A column counts as a number column when it is right-aligned.
        plan.push_back({fieldOfColumn(c), (column.alignment & Qt::AlignRight) != 0, ColumnLabels(column, true)});
    }
    {
        LongTaskProgress progress(this, QStringLiteral("Excel 파일로 저장하고 있습니다."), records);
        const QVariant none;
        const int width = static_cast<int>(plan.size());
        const int fieldCount = cdsQuery.fieldCount();
        using Kind = ClientDataset::Kind;
        // Neighbouring number columns showing neighbouring fields are one
        // segment: their whole numbers go out together, straight from the
        // fields' 8 bytes; every other column is one of its own.
        struct Segment {
            // first is the index of the segment's first plan column, and count is how many plan
            // columns follow it in the segment.
            int first, count;
            bool numbers;
        };
        std::vector<Segment> segments;
        for (int i = 0; i < width; ++i) {
            const zzs020_detail::ExportColumn &c = plan[size_t(i)];
            // The unsigned comparison also rejects -1, so a number column with no field stands
            // alone.
            const bool number = c.right && unsigned(c.field) < unsigned(fieldCount);
            // Fields 3, 4 and 5 in right-aligned columns side by side form one segment of 3. A
            // following column showing field 7 starts a new segment, since 5 + 1 is not 7.
            if (number && !segments.empty() && segments.back().numbers &&
                plan[size_t(i - 1)].field + 1 == c.field)
                ++segments.back().count;
            else
                segments.push_back({i, 1, number});
        }
        for (int n = 0; ok && n < records; ++n) {
            // The record's fields as they are kept: texts from their UTF-8
            // bytes, numbers from their bytes, any other value as itself.
            const char *block = cdsQuery.recordBlock(n);
            const int row = n + kExcelFirstDataRow;
            // One cell on its own, as writeField writes its value.
            const auto oneCell = [&](int i) {
                zzs020_detail::ExportColumn &c = plan[size_t(i)];
                // A column with no field is written as writeField writes a NULL: 0 in a number
                // column, empty otherwise.
                if (unsigned(c.field) >= unsigned(fieldCount))
                    return zzs020_detail::writeField(xls, row, i, c, none);
                const ClientDataset::Cell cell = cdsQuery.cellOf(block, c.field);
                double number = 0;
                if (c.right && zzs020_detail::numberOf(cell, &number))
                    return xls.number(row, i, number);
                switch (cell.kind) {
                case Kind::Text:
                    // Texts go out from their UTF-8 bytes without becoming QStrings.
                    return c.labels.writeUtf8(xls, row, i, QByteArrayView(cell.data, cell.size));
                case Kind::Other:
                    return zzs020_detail::writeField(xls, row, i, c, *cell.other);
                default:
                    return zzs020_detail::writeField(xls, row, i, c, ClientDataset::valueOf(cell));
                }
            };
            for (const Segment &g : segments) {
                if (!g.numbers) {
                    if (!(ok = oneCell(g.first)))
                        break;
                    continue;
                }
                const int field = plan[size_t(g.first)].field;
                for (int j = 0; j < g.count;) {
                    // The loop treats the result as how many cells were written from the run's
                    // start, and a negative result as a failure. For a run of 3 that returns 1,
                    // the second cell goes through oneCell and the run resumes at the third.
                    const int written = xls.wholeNumbersWhile(
                        row, g.first + j, g.count - j, 1000000000000000LL, cdsQuery.wordOf(block, field + j),
                        cdsQuery.kindsOf(block) + field + j, quint8(0xFF), quint8(Kind::Long));
                    if (written < 0) {
                        ok = false;
                        break;
                    }
                    j += written;
                    if (j == g.count)
                        break;
                    // Not a whole number of 64 bits within 15 digits.
                    if (!(ok = oneCell(g.first + j)))
                        break;
                    ++j;
                }
                if (!ok)
                    break;
            }
            progress.step(n + 1);
        }
    }
    // finish runs only when every write succeeded, and otherwise the file is cancelled.
    ok = ok && xls.finish();
    if (!ok)
        xls.cancel();
    // Reading the rest may have added rows to the grid; its record stays.
    showFetchedRecords();
    // The saved row is restored only if it is still in range.
    if (current >= 0 && current < rgrGrid->rowCount())
        rgrGrid->setCurrentRow(current);
    rgrGrid->setUpdatesEnabled(true);
    if (!ok) {
        platform::ErrorBox(excel_msg::cannotWrite());
        return {};
    }
    // Returned as an absolute path for the open prompt in bbtExcelClick.
    return QFileInfo(fileName).absoluteFilePath();
}

void TfrmZZS020::bbtExcelClick() {
    SetStatusMessage(QString());
    guardButton(bbtExcel);
    WaitCursor wait;
    // An empty path means the export already reported its outcome or was refused, so nothing more
    // is asked.
    const QString path = ExportToExcel();
    if (path.isEmpty())
        return;
    // After a successful save, the user is offered to open the file with its program.
    if (platform::ConfirmYesNo(QStringLiteral("저장한 파일(") + QFileInfo(path).fileName() +
                               QStringLiteral(")을 Excel로 불러올까요?")))
        platform::Prompts::instance().openWithProgram(path);
}

} // namespace app
