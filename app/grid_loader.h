#pragma once
// Reads a result's rows into a grid as the result's UTF-8 bytes: each row's
// cells go into the grid model's packed store (GridModel::appendUtf8Row)
// without a text, a list or a value object made per cell; a cell's text is
// made when the grid, an export, a print or the screen's code reads it. A
// number column's cell read from a whole number keeps the number instead of
// its digits (footers, sorts and the Excel button read it).
//
//   q.open();
//   GridLoader rows(*grid, q);          // the grid's columns bound to the result's fields by name
//   grid->beginLoad();
//   for (; !q.eof(); q.next()) { rows.read(q); rows.append(); }
//   grid->endLoad();
//
// Between read() and append() a cell may be looked at (cell, value) or
// emptied (blank). The views are valid until the query moves on.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <vector>

namespace db {
class Query;
}
namespace platform {
class Grid;
}

namespace app {

class GridLoader {
public:
    // The grid's columns bound to the open query's fields of their names
    // (a column without a name, or without a field of its name, stays
    // empty). numbers: whether number columns keep whole numbers as numbers.
    GridLoader(platform::Grid &grid, const db::Query &q, bool numbers = true);

    // Reads the query's current row.
    void read(const db::Query &q);
    int columns() const { return int(m_cells.size()); }
    QByteArrayView cell(int c) const { return m_cells[size_t(c)]; }
    // The number a number column's cell holds (GridModel::NoValue: none).
    qint64 value(int c) const { return m_values[size_t(c)]; }
    // Whether cell c of this row equals cell c of the row before (the row
    // this was last asked about); asked once a row, before any blank().
    bool sameAsBefore(int c);
    // The cell emptied (its number too).
    void blank(int c);
    // The row as texts (for code that takes a list: a roll-up).
    QStringList texts() const;
    // Appends the row read to the grid.
    int append(int state = 0);

private:
    platform::Grid &m_grid;
    std::vector<int> m_fields;           // per column; -1: none
    std::vector<bool> m_numeric;         // keeps whole numbers as numbers
    std::vector<QByteArrayView> m_cells;
    std::vector<qint64> m_values;
    bool m_anyValue = false;
    // The text of a cell of another kind as UTF-8, and the digits of a whole
    // number for a column that shows them: one buffer a column.
    std::vector<QByteArray> m_made;
    std::vector<std::array<char, 20>> m_digits;
    // The cell of the row before for sameAsBefore, per column asked.
    std::vector<QByteArray> m_before;
    std::vector<qint64> m_beforeValues;
    std::vector<bool> m_haveBefore;
};

} // namespace app
