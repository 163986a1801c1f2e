#pragma once
// Holds: a mark a running program puts on a number (a card approval that an
// open payment dialog shows, say) for as long as it holds it, which every
// other program on the database can see, and which is gone the moment the
// holder lets go or dies. Nothing is written to the database for it.
//
//   PostgreSQL: a session advisory lock on (kind, number), seen by every
//               session in pg_locks and dropped with the session;
//   SQLite:     a lock of one byte at the number's offset of a lock file
//               beside the database file (open file description locks,
//               dropped with the process), seen by every process on the
//               workstation, the only ones that share a SQLite file.
//
// A hold is best effort: a connection that cannot take one (a read-only
// folder, a database gone) leaves the number unheld and logs why; it never
// fails the caller. Holds of one program are counted, so two holders of a
// number in one program let go of it only when both did.
#include "db/connection.h"

#include <QList>
#include <QSet>
#include <QString>

namespace db {

void holdNumber(Connection &c, const QString &kind, qint64 number);
void releaseNumber(Connection &c, const QString &kind, qint64 number);
// Of `numbers`, those held now by any program on the database (this one
// included). Best effort as well: what cannot be told is taken as unheld.
QSet<qint64> numbersHeld(Connection &c, const QString &kind, const QList<qint64> &numbers);

} // namespace db
