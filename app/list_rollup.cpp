/*
 * Streams an ordered result's rows through a sink and inserts a total row for each roll-up level
 * and, when labelled, a grand total. The level and sum fields are resolved to columns once. add()
 * is called per row in the result's order, then finish() once at the end. One accumulator per
 * level, plus one for the grand total, receives every row's values, and a level's accumulator is
 * emptied when its total row is emitted.
 */
#include "app/list_rollup.h"

namespace app::list {
namespace {

int columnOf(const QStringList &fields, const QString &name) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Empty cells count as 0. Anything toLongLong rejects, such as "1,200" or "12.5", stops the
// roll-up with the field and the text.
qint64 wholeNumber(const QString &cell, const QString &field) {
    const QString t = cell.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        throw RollupError(QStringLiteral("합계를 낼 수 없는 값입니다: %1 = '%2'").arg(field, cell));
    return v;
}

} // namespace

RollupBuilder::RollupBuilder(const Rollup &rollup, const QStringList &fields, Emit sink)
    : m_rollup(rollup), m_width(static_cast<int>(fields.size())), m_sink(std::move(sink)) {
    for (const RollupLevel &l : m_rollup.levels) {
        const int c = columnOf(fields, l.field);
        if (c < 0)
            throw RollupError(QStringLiteral("소계 기준 항목이 목록에 없습니다: %1").arg(l.field));
        m_levelColumns.append(c);
    }
    for (const QString &s : m_rollup.sums) {
        const int c = columnOf(fields, s);
        if (c < 0)
            throw RollupError(QStringLiteral("합계 항목이 목록에 없습니다: %1").arg(s));
        m_sumColumns.append(c);
    }
    // One accumulator per level, and a last one at index levels.size() for the grand total.
    m_sums.resize(m_levelColumns.size() + 1);
    for (auto &s : m_sums)
        s.fill(0, m_sumColumns.size());
}

void RollupBuilder::add(const QStringList &row) {
    if (m_rows > 0) {
        // The outermost level whose run ends here closes with every level inside it.
        for (int l = 0; l < m_levelColumns.size(); ++l) {
            const int c = m_levelColumns[l];
            // With levels A then B, a row that changes only B closes B. A row that changes A
            // closes B and then A, because close() walks from the innermost level outward.
            if (row.value(c) != m_current.value(c)) {
                close(l);
                break;
            }
        }
    }
    // All values are parsed before any sum changes, so a bad cell leaves the sums as they were.
    QVector<qint64> values(m_sumColumns.size());
    for (int i = 0; i < m_sumColumns.size(); ++i)
        values[i] = wholeNumber(row.value(m_sumColumns[i]), m_rollup.sums[i]);
    for (auto &s : m_sums)
        for (int i = 0; i < values.size(); ++i)
            if (__builtin_add_overflow(s[i], values[i], &s[i]))
                throw RollupError(QStringLiteral("합계가 너무 커서 낼 수 없습니다: %1").arg(m_rollup.sums[i]));
    // m_current is replaced only after the totals are closed, so a total row still reads the level
    // values of the run it ends.
    m_current = row;
    ++m_rows;
    m_sink(row, -1);
}

void RollupBuilder::close(int level) {
    for (int l = static_cast<int>(m_levelColumns.size()) - 1; l >= level; --l) {
        m_sink(totalRow(l), l);
        m_sums[l].fill(0);
    }
}

QStringList RollupBuilder::totalRow(int level) const {
    QStringList row;
    for (int c = 0; c < m_width; ++c)
        row.append(QString());
    const bool grand = level == m_levelColumns.size();
    for (int l = 0; !grand && l < level; ++l)
        row[m_levelColumns[l]] = m_current.value(m_levelColumns[l]);
    // A subtotal's label goes in its own level's column. The grand total uses the first level's
    // column, or column 0 when there are no levels.
    const int labelColumn = grand ? (m_levelColumns.isEmpty() ? 0 : m_levelColumns[0]) : m_levelColumns[level];
    if (labelColumn < m_width)
        row[labelColumn] = grand ? m_rollup.grandTotal : m_rollup.levels[level].label;
    for (int i = 0; i < m_sumColumns.size(); ++i)
        row[m_sumColumns[i]] = QString::number(m_sums[level][i]);
    return row;
}

void RollupBuilder::finish() {
    // An empty result emits nothing, not even a grand total.
    if (m_rows == 0)
        return;
    close(0);
    if (!m_rollup.grandTotal.isEmpty())
        m_sink(totalRow(static_cast<int>(m_levelColumns.size())), static_cast<int>(m_levelColumns.size()));
    m_rows = 0;
}

} // namespace app::list
