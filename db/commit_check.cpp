#include "db/commit_check.h"

#include "db/query.h"

#include <algorithm>

namespace db {

QStringList readRows(Connection &c, const QString &sql, const QHash<QString, QVariant> &params) {
    Query q(c, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    QStringList rows;
    for (q.open(); !q.eof(); q.next()) {
        QString row;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QVariant v = q.value(i);
            // A separator no text of a row holds; NULL marked apart.
            row += v.isNull() ? QStringLiteral("\x1e") : v.toString();
            row += QChar(0x1f);
        }
        rows << row;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

StoredRows storedRowsWhereIn(const QString &select, const QString &column, const QStringList &keys,
                             const QString &what) {
    StoredRows rows;
    rows.what = what;
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral("k%1").arg(i);
        marks << QLatin1Char(':') + name;
        rows.params.insert(name, keys.at(i));
    }
    rows.sql = select + QStringLiteral(" WHERE ") +
               (marks.isEmpty() ? QStringLiteral("1 = 0") : column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return rows;
}

CommitCheck checkStoredRows(const StoredRows &rows) {
    CommitCheck check;
    check.what = rows.what;
    check.stored = [rows](Connection &c) {
        if (!rows.taken || rows.before == rows.after)
            return CommitOutcome::Unknown;
        const QStringList now = readRows(c, rows.sql, rows.params);
        if (now == rows.after)
            return CommitOutcome::Saved;
        if (now == rows.before)
            return CommitOutcome::NotSaved;
        return CommitOutcome::Unknown;
    };
    return check;
}

CommitCheck cannotCheck(const QString &what) {
    CommitCheck check;
    check.what = what;
    check.stored = [](Connection &) { return CommitOutcome::Unknown; };
    return check;
}

} // namespace db
