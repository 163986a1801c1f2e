/*
 * Builds commit checks that compare a read of a save's rows with two pictures taken in its
 * transaction, and keeps a save whose COMMIT could not be told. readRows turns each row into one
 * text and sorts the rows. storedRowsWhereIn builds the read, and checkStoredRows wraps the
 * comparison in a CommitCheck. UnsettledSave holds one check with the values it saved, so the
 * retry reads it back before writing.
 */
#include "db/commit_check.h"

#include "db/db_log.h"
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
            // Ending every cell with the separator keeps cells "a","bc" apart from "ab","c":
            // "a␟bc␟" against "ab␟c␟".
            row += QChar(0x1f);
        }
        rows << row;
    }
    // Duplicates stay, so two equal rows never compare equal to one.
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
        // Keys are bound as :k0, :k1, …, never written into the text.
        rows.params.insert(name, keys.at(i));
    }
    // With no keys the read finds no rows, so both pictures are empty and the check gives Unknown.
    rows.sql = select + QStringLiteral(" WHERE ") +
               (marks.isEmpty() ? QStringLiteral("1 = 0") : column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return rows;
}

CommitCheck checkStoredRows(const StoredRows &rows) {
    CommitCheck check;
    check.what = rows.what;
    check.stored = [rows](Connection &c) {
        // Equal pictures cannot tell the outcome apart, so no read is run.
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

void UnsettledSave::keep(const CommitCheck &check, const QString &sentence, const QString &values, const QString &key,
                         const QList<qint64> &drawn) {
    m_check = check;
    m_sentence = sentence;
    m_values = values;
    m_key = key;
    m_drawn = drawn;
}

void UnsettledSave::forget() {
    m_check = CommitCheck();
    m_sentence.clear();
    m_values.clear();
}

CommitOutcome UnsettledSave::settle(Connection &c, const QString &values) {
    if (!pending())
        return CommitOutcome::NotSaved;
    // A save of other values drops the kept one and goes on as NotSaved.
    if (!covers(values)) {
        qCInfo(dbLog()) << "a save of other values follows one that could not be told:" << m_check.what;
        forget();
        return CommitOutcome::NotSaved;
    }
    return recheck(c);
}

CommitOutcome UnsettledSave::recheck(Connection &c) {
    if (!pending())
        return CommitOutcome::NotSaved;
    CommitOutcome outcome = CommitOutcome::Unknown;
    try {
        // Inside a transaction nothing is read and the outcome stays Unknown, so the save stays
        // kept; a read that throws is logged and also gives Unknown.
        if (!c.inTransaction()) {
            c.ensureConnected();
            outcome = m_check.stored(c);
        }
    } catch (const std::exception &e) {
        qCWarning(dbLog()) << "what a save stored could not be read back:" << m_check.what << e.what();
    }
    qCInfo(dbLog()) << "read back:" << m_check.what << int(outcome);
    // Only a definite outcome forgets the kept save.
    if (outcome != CommitOutcome::Unknown)
        forget();
    return outcome;
}

CommitCheck cannotCheck(const QString &what) {
    CommitCheck check;
    check.what = what;
    check.stored = [](Connection &) { return CommitOutcome::Unknown; };
    return check;
}

} // namespace db
