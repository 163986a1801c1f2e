#pragma once
// Roll-up lists: subtotal rows per level and a grand total, added by the list
// layer to the rows of an ordered result as they pass (no ROLLUP in SQL, so
// both engines give the same rows and a screen's query stays its own).
//
//   .rollup = {.levels = {{"SALES_EMP_NAME", "계약자계"}, {"SALE_DATE", "일계"}},
//              .grandTotal = "총계", .sums = {"SALE_QTY", "SALE_AMT"}},
//
// The rows come ordered by the level fields, outermost first. A level's
// total follows the last row of each run of rows that agree on its field
// and on the fields of the levels above it: it keeps the values of the
// levels above, shows the label in its own field, and the sums of its run
// in the sum fields; every other field is empty. The grand total follows
// the last row with its label in the first level's field (the first field
// without levels). No rows, no totals.
//
// Sums are whole numbers (64-bit, checked); an empty cell counts 0, a cell
// that is no whole number, or a sum past 64 bits, stops the list with
// RollupError.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <stdexcept>

namespace app::list {

struct RollupLevel {
    QString field{};   // a field of the rows
    QString label{};   // the text of its total rows ("일계")
};

struct Rollup {
    QList<RollupLevel> levels{};   // outermost first
    QString grandTotal{};          // the grand total row's label; empty: no grand total
    QStringList sums{};            // the fields summed on every total row
    bool declared() const { return !levels.isEmpty() || !grandTotal.isEmpty(); }
};

class RollupError : public std::runtime_error {
public:
    explicit RollupError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Adds the total rows to rows given in order; `fields` names the cells of a
// row (case-insensitive). the sink receives (row, level) for every row: level -1 for
// a row as given, 0.. for a level's total, levels.size() for the grand total.
class RollupBuilder {
public:
    using Emit = std::function<void(const QStringList &row, int level)>;
    RollupBuilder(const Rollup &rollup, const QStringList &fields, Emit sink);

    void add(const QStringList &row);
    // The totals still open (the last run of every level and the grand total).
    void finish();
    int rowsAdded() const { return m_rows; }

private:
    void close(int level);   // emits the totals of `level` and the levels inside it
    QStringList totalRow(int level) const;

    Rollup m_rollup;
    int m_width = 0;
    QVector<int> m_levelColumns;
    QVector<int> m_sumColumns;
    QStringList m_current;                  // the last row given
    QVector<QVector<qint64>> m_sums;        // per level, then the grand total
    Emit m_sink;
    int m_rows = 0;
};

} // namespace app::list
