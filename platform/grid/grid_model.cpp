/*
 * Implements GridModel, which keeps each row's cells in one of two forms: as texts of its own, or
 * as a record of UTF-8 bytes and whole numbers in the PackedStore, turned into texts only when
 * read. Beside the texts, m_values holds an optional whole number for every cell, row-major,
 * created only once some row is given one. Any change to a row (setData, setCellText, fillTexts)
 * first unpacks it and fills null texts from their values, and dropValue keeps each remaining
 * value equal to its cell's text. Between beginLoad and endLoad, rowCount hides the appended rows,
 * and endLoad announces them to the views in one insert. A column change unpacks every packed row
 * and lays m_values out again for the new width.
 */
#include "platform/grid/grid_model.h"

#include "platform/grid/cell_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
#include <utility>

#include <sys/mman.h>

namespace platform {

namespace grid_model_detail {

// Blocks of at least this size are rounded up to a multiple of it, so they can be aligned to it
// and advised for huge pages.
constexpr qsizetype kHugePage = 2 * 1024 * 1024;

} // namespace grid_model_detail

PackedStore::~PackedStore() { clear(); }

void PackedStore::newBlock(qsizetype n) {
    using grid_model_detail::kHugePage;
    // Blocks grow with the rows: a short list takes little.
    const qsizetype last = m_blocks.empty() ? 0 : m_blocks.back().second;
    // Each block doubles the last one within 64 KiB and 8 MiB: the first is 64 KiB, then 128 KiB,
    // and so on up to 8 MiB; a record larger than that still gets a block of its own size.
    qsizetype size = std::clamp<qsizetype>(last * 2, 64 * 1024, 4 * kHugePage);
    size = std::max(size, n);
    char *block = nullptr;
#ifdef MADV_HUGEPAGE
    if (size >= kHugePage) {
        // aligned_alloc needs a size that is a multiple of the alignment, e.g. 3 MiB becomes 4
        // MiB.
        size = (size + kHugePage - 1) / kHugePage * kHugePage;
        block = static_cast<char *>(std::aligned_alloc(size_t(kHugePage), size_t(size)));
        // madvise is only a hint; if it fails, the block is used as ordinary memory.
        if (block)
            madvise(block, size_t(size), MADV_HUGEPAGE);
    }
#endif
    // Reached when the huge-page path was not taken or aligned_alloc gave nothing.
    if (!block)
        block = static_cast<char *>(std::malloc(size_t(size)));
    if (!block)
        throw std::bad_alloc();
    // What was left of the previous block is abandoned, so a record never spans two blocks.
    m_blocks.emplace_back(block, size);
    m_at = block;
    m_left = size;
}

void PackedStore::clear() {
    // Memory from both aligned_alloc and malloc is released with free; every row's packed pointer
    // must be dropped or unpacked before this.
    for (const auto &block : m_blocks)
        std::free(block.first);
    m_blocks.clear();
    m_at = nullptr;
    m_left = 0;
}

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setColumns(const QList<GridColumn> &columns) {
    // A reset, since the new list may share nothing with the old one.
    beginResetModel();
    const qsizetype before = m_columns.size();
    m_columns = columns;
    // Passes the old count so the packed rows and the values can be re-laid from their old width.
    setColumnCount(before);
    endResetModel();
}

int GridModel::addColumn(const GridColumn &column) {
    const int c = int(m_columns.size());
    beginInsertColumns(QModelIndex(), c, c);
    m_columns.append(column);
    // Done between begin and end so the views find rows already the new width.
    setColumnCount(c);
    endInsertColumns();
    return c;
}

void GridModel::setColumnCount(qsizetype before) {
    const qsizetype now = m_columns.size();
    // The packed rows were laid out for the columns before.
    if (now != m_packedColumns)
        unpackAll(before);
    // Packed rows are unpacked by now, so every row has texts to resize; a pending edit's snapshot
    // is resized too, so restoreBefore puts back a row of the right width.
    for (GridRow &r : m_rows) {
        r.cells.resize(now);
        if (!r.before.isEmpty())
            r.before.resize(now);
    }
    // There are no values to move when no row was given any, or when the width is unchanged.
    if (!m_valued || now == before)
        return;
    // Example: 3 rows going from 2 to 3 columns gives 9 slots; each row's 2 values land at offsets
    // 0, 3 and 6, and the new third column is NoValue.
    QVector<qint64> values(m_rows.size() * now, NoValue);
    const qsizetype kept = std::min(before, now);
    for (qsizetype r = 0; r < m_rows.size(); ++r)
        std::copy_n(m_values.constData() + r * before, kept, values.data() + r * now);
    m_values = std::move(values);
}

void GridModel::columnChanged(int c) {
    emit headerDataChanged(Qt::Horizontal, c, c);
    if (const int shown = rowCount(); shown > 0)
        emit dataChanged(index(0, c), index(shown - 1, c));
}

// Copies only as many cells as both the list and the columns have: extra cells are dropped and
// missing ones stay null texts.
GridRow GridModel::makeRow(const QStringList &cells, int state) const {
    GridRow row;
    row.cells.reserve(m_columns.size());
    row.cells.resize(m_columns.size());
    const int n = std::min(int(cells.size()), int(m_columns.size()));
    for (int i = 0; i < n; ++i)
        row.cells[i] = cells.at(i);
    row.state = state;
    return row;
}

// Moves the list only when its count already matches; otherwise the copying overload pads or
// truncates it.
GridRow GridModel::makeRow(QStringList &&cells, int state) const {
    if (cells.size() != m_columns.size())
        return makeRow(std::as_const(cells), state);
    GridRow row;
    row.cells = std::move(cells);
    row.state = state;
    return row;
}

int GridModel::appendRow(const QStringList &cells, int state) { return appendRow(QStringList(cells), state); }

int GridModel::appendRow(QStringList &&cells, int state) { return appendRow(std::move(cells), {}, state); }

void GridModel::appendValues(const qint64 *values, qsizetype given) {
    const qsizetype columns = m_columns.size();
    // The first row that brings values switches values on: every earlier row gets a full row of
    // NoValue. This works only because it runs before the new row is appended to m_rows.
    if (given > 0 && !m_valued) {
        m_valued = true;
        m_values.fill(NoValue, m_rows.size() * columns);
    }
    if (!m_valued)
        return;
    // Values beyond the column count are ignored, and a short list is padded with NoValue.
    given = std::min(given, columns);
    const qsizetype at = m_values.size();
    m_values.resize(at + columns);
    qint64 *row = m_values.data() + at;
    std::copy_n(values, given, row);
    std::fill(row + given, row + columns, NoValue);
}

int GridModel::appendRow(QStringList &&cells, const QVector<qint64> &values, int state) {
    const int r = int(m_rows.size());
    appendValues(values.constData(), values.size());
    // While loading, the row lies beyond rowCount, so the views are not told of it until endLoad.
    if (m_loading) {
        if (m_shareLoadTexts)
            shareLoadedTexts(cells, values);
        m_rows.append(makeRow(std::move(cells), state));
        return r;
    }
    beginInsertRows(QModelIndex(), r, r);
    m_rows.append(makeRow(std::move(cells), state));
    endInsertRows();
    return r;
}

int GridModel::appendUtf8Row(const QByteArrayView *cells, qsizetype count, const qint64 *values, int state) {
    const int r = int(m_rows.size());
    const qsizetype columns = m_columns.size();
    count = std::min(count, columns);
    qsizetype length = 0;
    // Example: views "AB", a cell with value 42, and "" make 2 + 8 + 0 = 10 bytes; a valued cell's
    // view is never read.
    for (qsizetype c = 0; c < count; ++c)
        length += values && values[c] != NoValue ? qsizetype(sizeof(qint64)) : cells[c].size();
    // A cell end has only 31 bits, because the top bit is kWholeMark.
    if (length >= qsizetype(kWholeMark)) {
        // Beyond what the store's offsets reach: a row of texts.
        QStringList texts;
        texts.reserve(columns);
        for (qsizetype c = 0; c < count; ++c)
            texts.append(QString::fromUtf8(cells[c]));
        QVector<qint64> given;
        if (values)
            given = QVector<qint64>(values, values + count);
        return appendRow(std::move(texts), given, state);
    }
    // The first packed row fixes the record layout at the current column count; packedCell and
    // unpack read with m_packedColumns.
    if (m_packed.empty())
        m_packedColumns = columns;
    // The record is one 32-bit end per column, then the bytes. allocate rounds the size up to 4,
    // so the next record's ends are aligned too.
    char *record = m_packed.allocate(columns * qsizetype(sizeof(quint32)) + length);
    auto *ends = reinterpret_cast<quint32 *>(record);
    char *to = record + columns * qsizetype(sizeof(quint32));
    appendValues(nullptr, 0);   // rows given values before keep theirs in step
    quint32 at = 0;
    // Ends count from the start of the byte area. For the example above with 3 columns, the ends
    // are 2, 10 with kWholeMark set, and 10.
    for (qsizetype c = 0; c < count; ++c) {
        if (values && values[c] != NoValue) {
            std::memcpy(to + at, &values[c], sizeof(qint64));
            at += quint32(sizeof(qint64));
            ends[c] = at | kWholeMark;
            continue;
        }
        if (const qsizetype n = cells[c].size(); n > 0) {
            std::memcpy(to + at, cells[c].data(), size_t(n));
            at += quint32(n);
        }
        ends[c] = at;
    }
    // Columns without a view end where the previous cell ended, so they are empty.
    for (qsizetype c = count; c < columns; ++c)
        ends[c] = at;
    GridRow row;
    row.state = state;
    // cells stays empty; text(), cellValue and packedCell read the record instead.
    row.packed = record;
    if (m_loading) {
        m_rows.append(std::move(row));
        return r;
    }
    beginInsertRows(QModelIndex(), r, r);
    m_rows.append(std::move(row));
    endInsertRows();
    return r;
}

QString GridModel::packedText(const char *record, int c) const {
    const PackedCell cell = packedCell(record, c);
    // A whole cell reads as the digits of its number; an empty byte span reads as a null text.
    if (cell.whole) {
        qint64 v;
        std::memcpy(&v, cell.data, sizeof v);
        return cellfmt::digitsText(v);
    }
    return cell.size == 0 ? QString() : QString::fromUtf8(cell.data, cell.size);
}

void GridModel::unpack(int r, qsizetype valueStride) {
    // valueStride is the width m_values is laid out with, which is the old column count while the
    // columns change.
    GridRow &row = m_rows[r];
    if (!row.packed)
        return;
    const char *record = row.packed;
    row.cells.resize(m_packedColumns);
    for (int c = 0; c < m_packedColumns; ++c) {
        const PackedCell cell = packedCell(record, c);
        if (!cell.whole) {
            if (cell.size > 0)
                row.cells[c] = QString::fromUtf8(cell.data, cell.size);
            continue;
        }
        // The number stays beside a null text, as a row given its value alone.
        if (!m_valued) {
            m_valued = true;
            m_values.fill(NoValue, m_rows.size() * valueStride);
        }
        // The cell's text stays null, so text() shows the value's digits from m_values.
        std::memcpy(&m_values[qsizetype(r) * valueStride + c], cell.data, sizeof(qint64));
    }
    // The record stays in the store until clearPacked; only the row's link to it goes.
    row.packed = nullptr;
}

void GridModel::unpackAll(qsizetype valueStride) {
    if (m_packed.empty())
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        unpack(r, valueStride);
    // Freed only after every row holds its own texts, so no row points into the freed blocks.
    clearPacked();
}

void GridModel::clearPacked() {
    m_packed.clear();
    m_packedColumns = 0;
}

int GridModel::insertRowAt(int at, const QStringList &cells, int state) {
    // A position out of range inserts at the start or the end.
    at = std::clamp(at, 0, int(m_rows.size()));
    // During a load the views know only the rows before it.
    const bool told = !m_loading || at <= m_loadFirst;
    // Example: with m_loadFirst 5, inserting at 3 is announced and m_loadFirst becomes 6;
    // inserting at 7 is left for endLoad's single insert.
    if (told)
        beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, makeRow(cells, state));
    // A row of NoValue at the same place keeps m_values in step with m_rows.
    if (m_valued)
        m_values.insert(qsizetype(at) * m_columns.size(), m_columns.size(), NoValue);
    if (told) {
        if (m_loading)
            ++m_loadFirst;
        endInsertRows();
    }
    return at;
}

void GridModel::removeRowAt(int r) {
    if (r < 0 || r >= m_rows.size())
        return;
    // Strictly below m_loadFirst: the row at m_loadFirst was appended during the load and was
    // never shown.
    const bool told = !m_loading || r < m_loadFirst;
    if (told)
        beginRemoveRows(QModelIndex(), r, r);
    m_rows.removeAt(r);
    if (m_valued)
        m_values.remove(qsizetype(r) * m_columns.size(), m_columns.size());
    if (told) {
        if (m_loading)
            --m_loadFirst;
        endRemoveRows();
    }
}

void GridModel::clearRows() {
    if (m_rows.isEmpty())
        return;
    // Only the rows the views know of are announced; rows of a load in progress never were.
    const int told = rowCount();
    if (told > 0)
        beginRemoveRows(QModelIndex(), 0, told - 1);
    m_rows.clear();
    // The rows go before the store, so no row points into freed memory.
    clearPacked();
    m_values.clear();
    m_valued = false;
    // A load in progress goes on; everything appended from here on is announced at endLoad.
    m_loadFirst = 0;
    if (told > 0)
        endRemoveRows();
}

void GridModel::beginLoad(bool shareTexts) {
    // A nested call is ignored, and the sharing choice of the first call stands.
    if (m_loading)
        return;
    m_loading = true;
    m_shareLoadTexts = shareTexts;
    m_loadFirst = int(m_rows.size());
}

void GridModel::shareLoadedTexts(QStringList &cells, const QVector<qint64> &values) {
    // A list the caller still holds is left alone (it is not copied for this).
    if (!cells.isDetached())
        return;
    const qsizetype columns = std::min(cells.size(), m_columns.size());
    for (qsizetype c = 0; c < columns; ++c)
        // A number written from its value is its own.
        if (c >= values.size() || values[c] == NoValue)
            m_loadTexts.share(c, cells[c]);
}

void GridModel::endLoad() {
    if (!m_loading)
        return;
    // The shared-text table lives only for the load.
    m_loadTexts.clear();
    const int last = int(m_rows.size()) - 1;
    // Nothing was appended, so there is nothing to announce.
    if (last < m_loadFirst) {
        m_loading = false;
        return;
    }
    // The rows are already in place; the views, which were shown the rows
    // before the load until now, are told of them in one step.
    beginInsertRows(QModelIndex(), m_loadFirst, last);
    // Cleared between begin and end: rowCount gives the old count while the insert is announced
    // and the full count once it ends.
    m_loading = false;
    endInsertRows();
}

void GridModel::setCellText(int r, int c, const QString &text) {
    if (r < 0 || r >= m_rows.size() || c < 0 || c >= m_columns.size())
        return;
    // Gives a packed row texts of its own and fills value-only cells, so the comparison below sees
    // the real text.
    fillTexts(r);
    QString &cell = m_rows[r].cells[c];
    if (cell == text)
        return;
    cell = text;
    // The cell's number goes with its old text, so a value never disagrees with its text.
    dropValue(r, c);
    if (!m_loading)
        emit dataChanged(index(r, c), index(r, c));
}

QString GridModel::valueText(int r, int c) const {
    if (!m_valued)
        return QString();
    const qint64 v = m_values.at(qsizetype(r) * m_columns.size() + c);
    return v == NoValue ? QString() : cellfmt::digitsText(v);
}

void GridModel::fillTexts(int r) {
    if (r < 0 || r >= m_rows.size())
        return;
    // Unpacks with the current column count as the row width of m_values.
    unpack(r, m_columns.size());
    if (!m_valued)
        return;
    QVector<QString> &cells = m_rows[r].cells;
    const qint64 *values = m_values.constData() + qsizetype(r) * m_columns.size();
    // Only null texts are filled; a cell with a text of its own keeps it.
    for (qsizetype c = 0; c < cells.size(); ++c)
        if (values[c] != NoValue && cells.at(c).isNull())
            cells[c] = cellfmt::digitsText(values[c]);
}

bool GridModel::cellValue(int r, int c, qint64 *value) const {
    if (r < 0 || r >= m_rows.size() || c < 0 || c >= m_columns.size())
        return false;
    // A packed row's numbers live in its record, not in m_values.
    if (const char *record = m_rows.at(r).packed) {
        const PackedCell cell = packedCell(record, c);
        if (cell.whole)
            std::memcpy(value, cell.data, sizeof(qint64));
        return cell.whole;
    }
    if (!m_valued)
        return false;
    const qint64 v = m_values.at(qsizetype(r) * m_columns.size() + c);
    if (v == NoValue)
        return false;
    *value = v;
    return true;
}

void GridModel::restoreBefore(int r) {
    GridRow &row = m_rows[r];
    // Only a row that setData began an edit on has a snapshot in before.
    if (!row.modified)
        return;
    // The cells that change back were edited and have lost their values
    // already; this keeps it so whatever wrote them.
    for (qsizetype c = 0; c < row.cells.size() && c < row.before.size(); ++c)
        if (row.cells.at(c) != row.before.at(c))
            dropValue(r, int(c));
    // Clearing modified lets the next edit take a new snapshot.
    row.cells = row.before;
    row.before.clear();
    row.modified = false;
    // cellsChanged skips rows still hidden by a load.
    cellsChanged(r, r);
}

void GridModel::cellsChanged(int firstRow, int lastRow) {
    // Rows of a load in progress are not the views' yet.
    lastRow = std::min(lastRow, rowCount() - 1);
    if (m_columns.isEmpty() || firstRow > lastRow)
        return;
    emit dataChanged(index(firstRow, 0), index(lastRow, int(m_columns.size()) - 1));
}

void GridModel::sortRows(int c, bool ascending) {
    if (c < 0 || c >= m_columns.size() || m_rows.size() < 2)
        return;
    const DataType type = m_columns.at(c).type;
    const bool numeric = isNumericType(type);
    // Announced before the persistent indexes are read, as Qt's layout-change protocol requires.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();

    // order holds the original row numbers; the stable sort keeps rows with equal keys in their
    // original order.
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> keys;
    if (numeric) {
        keys.resize(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i) {
            qint64 whole = 0;
            if (cellValue(i, c, &whole)) {
                keys[i] = double(whole);   // what its digits read as
                continue;
            }
            bool ok = false;
            const double v = cellfmt::parseDouble(text(i, c), &ok);
            // Empty and non-numeric cells sort before every number.
            keys[i] = ok ? v : -std::numeric_limits<double>::infinity();
        }
    }
    std::vector<QString> texts;
    if (!numeric) {
        texts.reserve(size_t(m_rows.size()));
        for (int i = 0; i < m_rows.size(); ++i)
            texts.push_back(text(i, c));
    }
    auto less = [&](int a, int b) {
        if (numeric)
            return keys[a] < keys[b];
        // Every non-numeric type, dates and times included, compares by its stored text, code unit
        // by code unit.
        return QString::compare(texts[size_t(a)], texts[size_t(b)]) < 0;
    };
    if (ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });

    QVector<GridRow> sorted;
    sorted.reserve(m_rows.size());
    // newPos maps each old row number to its new place, for remapping persistent indexes.
    std::vector<int> newPos(m_rows.size());
    for (int i = 0; i < int(order.size()); ++i) {
        // Rows are moved, not copied; a packed row's record pointer travels with it.
        sorted.append(std::move(m_rows[order[i]]));
        newPos[order[i]] = i;
    }
    m_rows = std::move(sorted);
    // The value rows follow the same order. Example: order [2,0,1] puts old row 2's values first.
    if (m_valued) {
        const qsizetype n = m_columns.size();
        QVector<qint64> values(m_values.size());
        for (int i = 0; i < int(order.size()); ++i)
            std::copy_n(m_values.constData() + qsizetype(order[i]) * n, n, values.data() + qsizetype(i) * n);
        m_values = std::move(values);
    }

    QModelIndexList to;
    to.reserve(persistent.size());
    for (const QModelIndex &idx : persistent)
        to.append(index(newPos[idx.row()], idx.column()));
    changePersistentIndexList(persistent, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int GridModel::rowCount(const QModelIndex &parent) const {
    // The rows of a load in progress are the views' once it ends.
    return parent.isValid() ? 0 : m_loading ? m_loadFirst : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// DisplayRole gives the text formatted by the column's format; EditRole gives the text as stored.
QVariant GridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const GridColumn &col = m_columns.at(index.column());
    const QString raw = text(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cellfmt::displayText(col, raw);
    case Qt::EditRole:
        return raw;
    case Qt::TextAlignmentRole:
        return col.alignment;
    case Qt::CheckStateRole:
        if (col.type == DataType::Boolean)
            return raw == col.checkedValue ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (col.color.isValid())
            return col.color;
        return {};
    case Qt::ForegroundRole:
        if (col.fontColor.isValid())
            return col.fontColor;
        return {};
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return false;
    const GridColumn &col = m_columns.at(index.column());
    QString text;
    // Only a Boolean column takes a check state; it is stored as checkedValue or uncheckedValue.
    if (role == Qt::CheckStateRole && col.type == DataType::Boolean)
        text = value.toInt() == Qt::Checked ? col.checkedValue : col.uncheckedValue;
    else if (role == Qt::EditRole)
        text = value.toString();
    else
        return false;
    fillTexts(index.row());
    GridRow &row = m_rows[index.row()];
    // An unchanged text counts as success but takes no snapshot and calls no onEdited.
    if (row.cells.at(index.column()) == text)
        return true;
    // The snapshot is taken at the first edit after a post, so restoreBefore returns the row to
    // that state even after several edits.
    if (!row.modified) {
        row.before = row.cells;
        row.modified = true;
    }
    row.cells[index.column()] = text;
    dropValue(index.row(), index.column());
    emit dataChanged(index, index);
    // Called after the views are told, with the new text already stored and its value dropped.
    if (onEdited)
        onEdited(index.row(), index.column());
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The vertical header shows no row numbers.
        if (role == Qt::DisplayRole)
            return QString();
        return {};
    }
    if (section < 0 || section >= m_columns.size())
        return {};
    const GridColumn &col = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        switch (col.sortMark) {
        case SortMark::Ascending:
            return col.title + QStringLiteral(" ▲");
        case SortMark::Descending:
            return col.title + QStringLiteral(" ▼");
        default:
            return col.title;
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &col = m_columns.at(index.column());
    // A cell can be edited only when the model is editable and its column is not read-only; a
    // Boolean column is checked instead of opening an editor.
    if (m_editable && !col.readOnly) {
        if (col.type == DataType::Boolean)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

} // namespace platform
