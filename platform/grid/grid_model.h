#pragma once
// The table model behind Grid: columns, rows of text cells and their row
// states. Screens talk to Grid; the model is what QTableView reads.
#include "platform/grid/grid_column.h"
#include "platform/recurring_texts.h"

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace platform {

// Memory for the packed rows of a grid model: records handed out one after
// the other from large blocks, never moved (a block that fills is followed
// by a new one, so nothing is copied as the rows grow). Blocks are asked
// for in huge pages where the system gives them, so a long list costs a
// page fault every 2 MB rather than every 4 kB.
class PackedStore {
public:
    PackedStore() = default;
    ~PackedStore();
    PackedStore(const PackedStore &) = delete;
    PackedStore &operator=(const PackedStore &) = delete;
    // n bytes, aligned for 32-bit numbers, valid until clear().
    char *allocate(qsizetype n) {
        n = (n + 3) & ~qsizetype(3);
        if (m_left < n)
            newBlock(n);
        char *p = m_at;
        m_at += n;
        m_left -= n;
        return p;
    }
    bool empty() const { return m_blocks.empty(); }
    void clear();

private:
    void newBlock(qsizetype n);
    std::vector<std::pair<char *, qsizetype>> m_blocks;   // start, size
    char *m_at = nullptr;
    qsizetype m_left = 0;
};

struct GridRow {
    // The cells' texts. A cell given only its whole number (see
    // GridModel::appendRow with values) holds a null text until the row is
    // first changed: GridModel::text() says what it reads. A row loaded as
    // UTF-8 (GridModel::appendUtf8Row) has no texts here at all until it is
    // first changed: its cells are bytes in the model's packed store.
    QVector<QString> cells;
    int state = RowState::None;
    bool fresh = false;       // inserted by the user and never posted
    bool modified = false;    // edited since the last post
    const char *packed = nullptr;   // the row's record in the packed store; nullptr: the cells are its own
    QVector<QString> before;  // the cells when the pending edit began (for cancel)
};

} // namespace platform

// Moved in memory as a block when the rows grow (its members are Qt's own).
Q_DECLARE_TYPEINFO(platform::GridRow, Q_RELOCATABLE_TYPE);

namespace platform {

class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(QObject *parent = nullptr);

    // Columns.
    int columnCountValue() const { return int(m_columns.size()); }
    const GridColumn &column(int c) const { return m_columns.at(c); }
    GridColumn &columnRef(int c) { return m_columns[c]; }   // caller announces header changes
    void setColumns(const QList<GridColumn> &columns);
    int addColumn(const GridColumn &column);
    void columnChanged(int c);   // header and cells of the column need repainting

    // Rows.
    int rowCountValue() const { return int(m_rows.size()); }
    const GridRow &row(int r) const { return m_rows.at(r); }
    GridRow &rowRef(int r) { return m_rows[r]; }
    int appendRow(const QStringList &cells, int state);
    int appendRow(QStringList &&cells, int state);   // takes the cells over
    // The cells with, beside them, the whole numbers some of them were
    // written from (NoValue for the others): a number column's cell filled
    // from a number. values has a place for every column or is empty. A
    // cell with a value may be given a null text: its text is then the
    // value's digits (cellfmt::digitsText), made when it is read.
    int appendRow(QStringList &&cells, const QVector<qint64> &values, int state);
    int insertRowAt(int at, const QStringList &cells, int state);
    void removeRowAt(int r);
    void clearRows();
    // Bulk load: appends are collected and announced once at the end.
    // shareTexts: recurring texts of a column keep one storage (see
    // shareLoadedTexts); false keeps every text as given.
    void beginLoad(bool shareTexts = true);
    void endLoad();
    bool loading() const { return m_loading; }
    void setCellText(int r, int c, const QString &text);   // no edit notification
    // Appends a row given as UTF-8, one view a column (missing or empty
    // views: empty cells), with the whole numbers some cells were written
    // from (values: one beside each view, NoValue for the others; nullptr:
    // none); a cell with a value is its value (its view is not read), and
    // its text the value's digits. The bytes and numbers are kept as given,
    // one record a row in the model's packed store, and a cell's text is
    // made only when it is read (the cells shown, exported, printed or read
    // by code); the row takes texts of its own when it is first changed.
    int appendUtf8Row(const QByteArrayView *cells, qsizetype count, const qint64 *values, int state);
    // The row's cells are in the packed store (see appendUtf8Row); its
    // cells list is then empty, and its values are read by cellValue.
    bool packedRow(int r) const { return m_rows.at(r).packed != nullptr; }
    // The cell's text (what a cell given only its value reads, too).
    QString text(int r, int c) const {
        const GridRow &row = m_rows.at(r);
        if (row.packed)
            return packedText(row.packed, c);
        const QString &t = row.cells.at(c);
        return t.isNull() ? valueText(r, c) : t;
    }
    // Gives a packed row texts of its own and writes the texts of the row's
    // cells given only their values into the row, before its cells are
    // changed or copied as they are.
    void fillTexts(int r);

    // Whole numbers beside the cells. A cell has one when its row was given
    // it (appendRow with values); it is dropped whenever the cell's text
    // changes, so a value is always the number the text says. Exports read
    // it instead of the text.
    static constexpr qint64 NoValue = std::numeric_limits<qint64>::min();
    // The row's values, one a column (NoValue where a cell has none), or
    // nullptr when no row has any; a packed row's are read by cellValue
    // (here they are NoValue). Valid until rows or columns change.
    const qint64 *rowValues(int r) const {
        return m_valued ? m_values.constData() + qsizetype(r) * m_columns.size() : nullptr;
    }
    bool cellValue(int r, int c, qint64 *value) const;
    // A packed cell as it is kept: its UTF-8 bytes, or (whole) the 8 bytes
    // of its number (read by memcpy), straight from the row's record
    // (GridRow::packed of a packed row; valid until the rows change).
    struct PackedCell {
        const char *data;
        qsizetype size;
        bool whole;
    };
    PackedCell packedCell(const char *record, int c) const {
        const auto *ends = reinterpret_cast<const quint32 *>(record);
        const char *bytes = record + m_packedColumns * qsizetype(sizeof(quint32));
        const quint32 from = c == 0 ? 0 : ends[c - 1] & ~kWholeMark;
        const quint32 end = ends[c];
        return {bytes + from, qsizetype((end & ~kWholeMark) - from), (end & kWholeMark) != 0};
    }
    // The ends of a packed row's cells, 32 bits each: cell c is a whole
    // number (packedCell(record, c).whole) when kWholeMark is set in its
    // end; the 8 bytes of neighbouring whole cells lie one after the other.
    static constexpr quint32 kWholeMark = 0x80000000u;
    static const quint32 *packedEnds(const char *record) { return reinterpret_cast<const quint32 *>(record); }
    // Puts back the row's cells as they were when its pending edit began.
    void restoreBefore(int r);
    void cellsChanged(int firstRow, int lastRow);

    // Sort stably by one column; numeric types compare as numbers.
    void sortRows(int c, bool ascending);

    void setEditable(bool on) { m_editable = on; }
    // Called after a user edit changed a cell's text (not for setCellText).
    std::function<void(int row, int column)> onEdited;

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString valueText(int r, int c) const;
    QString packedText(const char *record, int c) const;
    // The row's cells from the packed store, its numbers into m_values
    // (laid out valueStride a row).
    void unpack(int r, qsizetype valueStride);
    void unpackAll(qsizetype valueStride);   // every row, and the store emptied
    void clearPacked();
    void appendValues(const qint64 *values, qsizetype given);
    GridRow makeRow(const QStringList &cells, int state) const;
    GridRow makeRow(QStringList &&cells, int state) const;
    void dropValue(int r, int c) {
        if (m_valued)
            m_values[qsizetype(r) * m_columns.size() + c] = NoValue;
    }
    void setColumnCount(qsizetype columns);   // rows and values follow
    // While loading: a cell equal to a text met before in its column takes
    // that text's storage (see RecurringTexts).
    void shareLoadedTexts(QStringList &cells, const QVector<qint64> &values);

    QList<GridColumn> m_columns;
    QVector<GridRow> m_rows;
    // Row-major, m_columns.size() a row, in step with m_rows once some row
    // was given values (m_valued); empty before (most grids never are). One
    // block, so that a pass over the rows reads it in order.
    QVector<qint64> m_values;
    bool m_valued = false;
    bool m_editable = false;
    bool m_loading = false;
    bool m_shareLoadTexts = true;
    int m_loadFirst = 0;   // while loading: the rows the views were told of
    RecurringTexts m_loadTexts;   // empty outside a load
    // The packed store of the rows loaded as UTF-8: a record a row, of
    // m_packedColumns cell ends (32 bits each, from the start of the row's
    // bytes) and then the cells' bytes; a cell's end with kWholeMark set
    // says the cell is a whole number, the 8 bytes before that end. A row
    // removed leaves its record until the rows are cleared.
    PackedStore m_packed;
    qsizetype m_packedColumns = 0;
};

} // namespace platform
