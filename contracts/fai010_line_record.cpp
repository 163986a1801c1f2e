/*
 * Holds a line as cells in its kind's column order, forcing every row to the kind's column count
 * so that lookups by name (through the spec's columnOf) and by index land on the right cell;
 * records go back to grid rows unchanged.
 */
#include "contracts/fai010_line_record.h"

namespace contracts::fai010 {

// Fills one empty cell per column so every index of the kind reads and writes.
LineRecord::LineRecord(LineKind kind) : m_kind(kind) {
    const int n = int(lineKindSpec(kind).columns.size());
    m_cells.reserve(n);
    for (int i = 0; i < n; ++i)
        m_cells << QString();
}

LineRecord LineRecord::fromRow(LineKind kind, const QStringList &row) {
    const qsizetype n = lineKindSpec(kind).columns.size();
    // The private constructor skips the empty fill, since the row supplies the cells.
    LineRecord r(kind, NoCells{});
    if (row.size() == n) {
        r.m_cells = row;   // the grid's row as it is, shared until a field is set
        return r;
    }
    // A long row is cut and a short one padded: with 10 columns, 12 cells keep the first 10 and 7
    // cells get 3 empty ones.
    r.m_cells = row.mid(0, n);
    r.m_cells.reserve(n);
    while (r.m_cells.size() < n)
        r.m_cells << QString();
    return r;
}

QStringList LineRecord::toRow() const { return m_cells; }

QString LineRecord::field(const char *column) const { return at(spec().columnOf(column)); }

void LineRecord::setField(const char *column, const QString &value) {
    // columnOf gives a negative index for a column the kind lacks; the assert stops a debug build,
    // otherwise setAt ignores it.
    const int i = spec().columnOf(column);
    Q_ASSERT_X(i >= 0, "LineRecord::setField", column);
    setAt(i, value);
}

void LineRecord::setAt(int index, const QString &value) {
    // An index outside the cells writes nothing.
    if (index >= 0 && index < m_cells.size())
        m_cells[index] = value;
}

QString LineRecord::date() const {
    const QList<app::LineColumnSpec> &columns = spec().columns;
    // Takes the first Date column in the spec's order; a kind with none reads an empty date.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].type == app::CellType::Date)
            return at(i);
    return QString();
}

QList<LineRecord> lineRecords(LineKind kind, const QList<QStringList> &rows) {
    QList<LineRecord> records;
    records.reserve(rows.size());
    for (const QStringList &row : rows)
        records << LineRecord::fromRow(kind, row);
    return records;
}

QList<QStringList> lineRows(const QList<LineRecord> &records) {
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (const LineRecord &r : records)
        rows << r.toRow();
    return rows;
}

} // namespace contracts::fai010
