#pragma once
// Texts that recur down a column while a result is read (group names, dates,
// codes, staff names) kept once: a text equal to one met before in its column
// takes that one's storage, an ordinary shared copy of the QString, so a list
// of 60,000 rows naming a few hundred groups holds a few hundred blocks for
// them, and a pass over the rows finds them in the cache.
//
//   RecurringTexts known;
//   for each row: for each column c: known.share(c, text);
//
// A few texts a column are kept, by hash; one not met among them keeps its
// own storage (and takes the place). Texts over storage the caller keeps
// (raw data, literals) are left as they are. A column whose first texts
// never recur (names, numbers, notes) is not looked at further.
#include <QHash>
#include <QString>

#include <vector>

namespace platform {

class RecurringTexts {
public:
    static constexpr qsizetype kPerColumn = 64;
    // Texts of a column met without one recurring before it is given up.
    static constexpr int kTrial = 256;

    void share(qsizetype column, QString &text) {
        if (text.isEmpty() || !text.data_ptr().isMutable())
            return;
        if (m_columns.size() <= size_t(column)) {
            m_columns.resize(size_t(column) + 1);
            m_known.resize(size_t((column + 1) * kPerColumn));
        }
        Column &seen = m_columns[size_t(column)];
        if (seen.distinct >= kTrial)
            return;
        const size_t at = size_t(column * kPerColumn) + (qHash(text) & (kPerColumn - 1));
        QString &known = m_known[at];
        if (known.isSharedWith(text)) {
            seen.distinct = -1;
            return;
        }
        if (known == text) {
            text = known;
            seen.distinct = -1;   // recurs: kept on
        } else {
            known = text;
            if (seen.distinct >= 0)
                ++seen.distinct;
        }
    }
    void clear() {
        m_known.clear();
        m_known.shrink_to_fit();
        m_columns.clear();
    }

private:
    struct Column {
        int distinct = 0;   // texts met, none recurring; -1 once one recurred
    };
    std::vector<QString> m_known;
    std::vector<Column> m_columns;
};

} // namespace platform
