#pragma once
// A commit check for a save that knows no single row to look at (a grid
// of rows written through a procedure, a procedure whose table has no
// ROW_VERSION): a read that shows what the save writes is run inside the
// save's transaction before the save writes and again just before its
// COMMIT, and once more after a COMMIT that may have written. The
// transaction is whole or nothing, so the read after the failure showing
// the second picture means it is stored, showing the first that it is not.
//
//   db::StoredRows rows{.sql = "SELECT ... WHERE EVENT_NO = :e", .params = {{"e", no}}, .what = "..."};
//   db::Transaction t(c, true);
//   rows.takeBefore(c);
//   ... the save's writes ...
//   rows.takeAfter(c);
//   t.commit(db::checkStoredRows(rows));
#include "db/connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// The rows a read gives, each as its cells' texts (NULL apart from an empty
// text), in an order of their own (sorted): two reads of the same rows give
// the same list whatever order the engine returns them in.
QStringList readRows(Connection &c, const QString &sql, const QHash<QString, QVariant> &params);

struct StoredRows {
    QString sql{};
    QHash<QString, QVariant> params{};
    QString what{};               // what the clerk is to look at (CommitCheck::what)
    QStringList before{};
    QStringList after{};
    bool taken = false;           // both pictures were taken

    void takeBefore(Connection &c) { before = readRows(c, sql, params); }
    void takeAfter(Connection &c) {
        after = readRows(c, sql, params);
        taken = true;
    }
};

// The read of `select` (a SELECT ... FROM ... with no WHERE) for the rows
// whose `column` is one of `keys`, each bound as a parameter; the pictures
// are still to be taken.
StoredRows storedRowsWhereIn(const QString &select, const QString &column, const QStringList &keys,
                             const QString &what);

// Saved when the read shows `after`, NotSaved when it shows `before`,
// Unknown for anything else, and always Unknown when the two pictures are
// the same (the read does not show what the save wrote) or were not taken
// (then the check reads nothing).
CommitCheck checkStoredRows(const StoredRows &rows);

// A save told "저장 여부를 확인하지 못했습니다", kept so that its next try
// reads it back before it writes anything: a save stored meanwhile is
// told saved and never written a second time.
//
//   } catch (const db::CommitOutcomeUnknown &e) {
//       m_unsettled.keep(db::checkStoredRows(rows), e.message(), shownValues(), key);
//   ...
//   switch (m_unsettled.settle(c, shownValues())) {
//   case db::CommitOutcome::Saved: ... told saved, nothing written
//   case db::CommitOutcome::Unknown: ErrorBox(m_unsettled.sentence()); return;
//   case db::CommitOutcome::NotSaved: break;   // the save goes on
//   }
class UnsettledSave {
public:
    // The check of the save, the sentence it was told, what it was a save
    // of (the values it wrote as the screen showed them), the key it wrote
    // under (a number it drew), if any, and the numbers it drew (bills)
    // when it drew several.
    void keep(const CommitCheck &check, const QString &sentence, const QString &values, const QString &key = QString(),
              const QList<qint64> &drawn = {});
    void forget();
    bool pending() const { return bool(m_check); }
    // A save of `values` is the retry of the kept one.
    bool covers(const QString &values) const { return pending() && values == m_values; }
    const QString &sentence() const { return m_sentence; }
    const QString &key() const { return m_key; }
    const QList<qint64> &drawn() const { return m_drawn; }

    // Before a save of `values`: NotSaved when it may go on (nothing kept,
    // a save of other values, which forgets the kept one, or the kept one
    // read back as not stored); Saved when the kept one is stored (it is
    // forgotten; nothing is to be written again; key() and drawn() still
    // name it until the next keep); Unknown when it still cannot be told
    // (kept).
    CommitOutcome settle(Connection &c, const QString &values);
    // The same for a screen whose next save is always the retry of the
    // kept one (its lines stay until stored): the kept one read back,
    // whatever the values.
    CommitOutcome recheck(Connection &c);

private:
    CommitCheck m_check;
    QString m_sentence;
    QString m_values;
    QString m_key;
    QList<qint64> m_drawn;
};

// A check that cannot tell: a COMMIT that may have written is told
// "저장 여부를 확인하지 못했습니다", never failed.
CommitCheck cannotCheck(const QString &what);

} // namespace db
