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
// (raw data, literals) are left as they are.
#include <QHash>
#include <QString>

#include <vector>

namespace platform {

class RecurringTexts {
public:
    static constexpr qsizetype kPerColumn = 64;

    void share(qsizetype column, QString &text) {
        if (text.isEmpty() || !text.data_ptr().isMutable())
            return;
        const size_t at = size_t(column * kPerColumn) + (qHash(text) & (kPerColumn - 1));
        if (m_known.size() <= at)
            m_known.resize(size_t((column + 1) * kPerColumn));
        QString &known = m_known[at];
        if (known.isSharedWith(text))
            return;
        if (known == text)
            text = known;
        else
            known = text;
    }
    void clear() {
        m_known.clear();
        m_known.shrink_to_fit();
    }

private:
    std::vector<QString> m_known;
};

} // namespace platform
