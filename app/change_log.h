#pragma once
// The change log of a grid-edit screen: one entry per grid row that the user
// changed, inserted or deleted since the last save, in the order the rows were
// first logged. Entries are keyed by the row's RowID, so sorting the grid never
// mismatches an entry and its row. Each entry holds the row's cells as text by
// position (one per log column; the last log column is the RowID) and the
// row's state at the time it was logged.
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

struct ChangeLogEntry {
    QStringList cells;    // one per log column, the RowID last
    qint64 rowId = 0;
    int state = 0;        // 0 none, 1 changed, 2 inserted, 3 deleted
    int source = 0;       // which grid of the screen logged it (0 = the main grid)
};

class ChangeLog {
public:
    // Columns: one title per grid column, RowID column included. A title is
    // "A" + the query's field name, or empty for a column that no field fills
    // (an empty title matches no procedure parameter).
    void setColumns(const QStringList &titles);
    bool hasColumns() const { return !m_titles.isEmpty(); }
    const QStringList &titles() const { return m_titles; }
    int columnCount() const { return int(m_titles.size()); }

    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return int(m_entries.size()); }
    const ChangeLogEntry &at(int i) const { return m_entries.at(i); }
    const QList<ChangeLogEntry> &entries() const { return m_entries; }

    // The first entry with the RowID, or -1.
    int indexOfRowId(qint64 rowId) const;

    // A posted row: the first entry of its RowID takes the new cells and
    // state; without one, an entry is appended.
    void logPosted(qint64 rowId, const QStringList &cells, int state, int source = 0);
    // A deleted loaded row: always appended with state 3, after any earlier
    // entry of the same row (a change logged before a deletion is kept).
    void logDeleted(qint64 rowId, const QStringList &cells, int source = 0);
    // A row that was inserted and is deleted before any save: its entry goes.
    bool removeRowId(qint64 rowId);

    void clear() { m_entries.clear(); }    // the entries; the columns stay
    void reset();                          // entries and columns

    // For each log column, the procedure parameter its title names (matched
    // case-insensitively), or an empty text.
    QStringList matchParameters(const QStringList &procedureParams) const;

    // The AEDITSTATUS code of a logged row state: "1" changed, "2" inserted
    // (and a row without state), "3" deleted.
    static QString editStatus(int state);

private:
    QStringList fit(const QStringList &cells, qint64 rowId) const;
    QStringList m_titles;
    QList<ChangeLogEntry> m_entries;
};

} // namespace app
