/*
 * Fills a grid row by row from a query's current record, keeping each cell as a view of UTF-8
 * bytes rather than a text object. The constructor binds each grid column to a field index once.
 * read() fills the per-column views, plus whole-number values for number columns, using per-column
 * buffers for the bytes it must make itself. append() hands both arrays to the grid in one call.
 */
#include "app/grid_loader.h"

#include "app/zzs020_list_screen.h"
#include "db/query.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"

#include <array>
#include <cstring>

namespace app {

namespace grid_loader_detail {

// A whole number's digits as UTF-8 (what cellfmt::digitsText writes), at
// the end of the buffer.
QByteArrayView digits(qint64 value, std::array<char, 20> &buf) {
    char *end = buf.data() + buf.size(), *p = end;
    // Negating in unsigned arithmetic keeps the smallest qint64 in range, and the 20-byte buffer
    // fits its 19 digits plus the sign. Example: -120 writes 0, 2, 1 backwards, then '-', giving
    // "-120".
    quint64 v = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        *--p = '-';
    return QByteArrayView(p, end - p);
}

void copyInto(QByteArray &to, QByteArrayView bytes) {
    to.resize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(to.data(), bytes.data(), size_t(bytes.size()));
}

} // namespace grid_loader_detail

using grid_loader_detail::copyInto;
using grid_loader_detail::digits;

GridLoader::GridLoader(platform::Grid &grid, const db::Query &q, bool numbers) : m_grid(grid) {
    const int columns = grid.columnCount();
    m_fields.reserve(size_t(columns));
    m_numeric.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        const QString name = grid.column(c).name;
        // A nameless column gets -1, and read() then leaves its cell empty. Otherwise the field
        // index is looked up once here, not once per row.
        m_fields.push_back(name.isEmpty() ? -1 : q.fieldIndex(name));
        m_numeric.push_back(numbers && platform::isNumericType(grid.column(c).type));
    }
    m_cells.resize(size_t(columns));
    m_values.assign(size_t(columns), platform::GridModel::NoValue);
    m_made.resize(size_t(columns));
    m_digits.resize(size_t(columns));
}

void GridLoader::read(const db::Query &q) {
    // This is reset for each row, so append() passes the number array only when some column of
    // this row held a number.
    m_anyValue = false;
    const size_t columns = m_cells.size();
    for (size_t c = 0; c < columns; ++c) {
        m_values[c] = platform::GridModel::NoValue;
        const int f = m_fields[c];
        if (f < 0) {
            m_cells[c] = QByteArrayView();
            continue;
        }
        QByteArrayView bytes;
        bool isWhole = false;
        qint64 whole = 0;
        if (!q.gridCell(f, &bytes, &isWhole, &whole)) {
            // Any other kind through its value, as the list shows it.
            const QVariant v = q.value(f);
            // In the fallback, a whole-number value is treated like one from gridCell. Any other
            // value becomes UTF-8 in this column's own buffer, which keeps the view valid until
            // this column is read again.
            isWhole = platform::cellfmt::wholeNumberValue(v, &whole);
            if (!isWhole) {
                m_made[c] = ClientDataset::text(v).toUtf8();
                bytes = m_made[c];
            }
        }
        // A number column keeps the number and an empty view. Other columns show digits: 42 in a
        // text column with no bytes becomes "42" in m_digits[c], while bytes already given by
        // gridCell are kept.
        if (isWhole && m_numeric[c]) {
            // The number alone: its digits are made when the cell is read.
            m_values[c] = whole;
            m_anyValue = true;
            bytes = QByteArrayView();
        } else if (isWhole && bytes.isEmpty()) {
            bytes = digits(whole, m_digits[c]);
        }
        m_cells[c] = bytes;
    }
}

bool GridLoader::sameAsBefore(int c) {
    GridLoader &self = *this;
    const size_t i = size_t(c);
    // These buffers grow to the highest column asked about. The first call for a column finds no
    // earlier row and returns false.
    if (self.m_before.size() <= i) {
        self.m_before.resize(i + 1);
        self.m_beforeValues.resize(i + 1, platform::GridModel::NoValue);
        self.m_haveBefore.resize(i + 1, false);
    }
    // Both the number and the bytes must match. The bytes are stored as copies because the
    // previous row's views are gone once the query moves on.
    const bool same = m_haveBefore[i] && m_beforeValues[i] == m_values[i] && QByteArrayView(m_before[i]) == m_cells[i];
    if (!same) {
        copyInto(self.m_before[i], m_cells[i]);
        self.m_beforeValues[i] = m_values[i];
    }
    self.m_haveBefore[i] = true;
    return same;
}

void GridLoader::blank(int c) {
    m_cells[size_t(c)] = QByteArrayView();
    m_values[size_t(c)] = platform::GridModel::NoValue;
}

QStringList GridLoader::texts() const {
    QStringList out;
    out.reserve(qsizetype(m_cells.size()));
    for (size_t c = 0; c < m_cells.size(); ++c)
        out.append(m_values[c] != platform::GridModel::NoValue ? platform::cellfmt::digitsText(m_values[c])
                                                                : QString::fromUtf8(m_cells[c]));
    return out;
}

int GridLoader::append(int state) {
    // A null value array tells the grid that no cell of this row holds a number.
    return m_grid.addUtf8Row(m_cells.data(), qsizetype(m_cells.size()), m_anyValue ? m_values.data() : nullptr, state);
}

} // namespace app
