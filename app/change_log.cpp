/*
 * Keeps one entry per logged row in a list, searched by RowID from the front. fit() shapes every
 * cell list to the current column count and writes the RowID into the last column, and
 * setColumns() refits existing entries when the titles change. logPosted() overwrites the first
 * entry of a RowID or appends one, logDeleted() always appends, and removeRowId() drops only the
 * first match. matchParameters() pairs titles with procedure parameters, and editStatus() maps a
 * state to its code.
 */
#include "app/change_log.h"

namespace app {

void ChangeLog::setColumns(const QStringList &titles) {
    m_titles = titles;
    // Each stored entry is reshaped to the new column count; with no titles, every entry's cells
    // become empty.
    for (ChangeLogEntry &e : m_entries)
        e.cells = fit(e.cells, e.rowId);
}

void ChangeLog::reset() {
    m_entries.clear();
    m_titles.clear();
}

int ChangeLog::indexOfRowId(qint64 rowId) const {
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).rowId == rowId)
            return i;
    return -1;
}

// Extra cells are dropped and missing ones become empty: with 3 columns, cells {"a"} and RowID 42
// give {"a", "", "42"}.
QStringList ChangeLog::fit(const QStringList &cells, qint64 rowId) const {
    // Cells by position, as many as the log has columns; the last column
    // always carries the RowID.
    const int n = columnCount();
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(i < cells.size() ? cells.at(i) : QString());
    if (n > 0)
        out[n - 1] = QString::number(rowId);
    return out;
}

void ChangeLog::logPosted(qint64 rowId, const QStringList &cells, int state, int source) {
    const int i = indexOfRowId(rowId);
    if (i >= 0) {
        ChangeLogEntry &e = m_entries[i];
        e.cells = fit(cells, rowId);
        e.state = state;
        return;
    }
    m_entries.append({fit(cells, rowId), rowId, state, source});
}

void ChangeLog::logDeleted(qint64 rowId, const QStringList &cells, int source) {
    // No lookup is done, so a row may hold several entries, and indexOfRowId() or removeRowId()
    // then finds only the earliest.
    m_entries.append({fit(cells, rowId), rowId, 3, source});
}

bool ChangeLog::removeRowId(qint64 rowId) {
    const int i = indexOfRowId(rowId);
    if (i < 0)
        return false;
    m_entries.removeAt(i);
    return true;
}

QStringList ChangeLog::matchParameters(const QStringList &procedureParams) const {
    QStringList out;
    out.reserve(columnCount());
    for (const QString &title : m_titles) {
        QString match;
        if (!title.isEmpty()) {
            for (const QString &p : procedureParams) {
                if (p.compare(title, Qt::CaseInsensitive) == 0) {
                    match = p;
                    break;
                }
            }
        }
        out.append(match);
    }
    return out;
}

// State 0 and any value outside 0..3 come out as "2": 5 falls back to "0", which is then mapped to
// "2".
QString ChangeLog::editStatus(int state) {
    static const char *const codes[] = {"0", "1", "2", "3"};
    const QString code = (state >= 0 && state <= 3) ? QString::fromLatin1(codes[state]) : QStringLiteral("0");
    return code == QLatin1String("0") ? QStringLiteral("2") : code;
}

} // namespace app
