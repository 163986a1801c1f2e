#pragma once
// The end of a screen's save whose COMMIT is checked by the screen's own
// read (db::StoredRows, taken before the rows are written): the grid-edit
// template and the row editor end their saves with these.
//
//   db::Transaction transaction(conn, true);
//   db::StoredRows stored{.sql = ..., .params = ..., .what = screenDataWhat(title)};
//   if (!stored.sql.trimmed().isEmpty()) stored.takeBefore(conn);
//   ... the writes ...
//   app::commitScreenSave(conn, transaction, stored);   // in a try; on DbError:
//   app::rollBackScreenSave(conn, transaction);
#include "db/commit_check.h"
#include "db/transaction.h"

namespace app {

// Takes the read after the writes (when the screen has one: `stored.sql`
// not blank) and commits with its check, db::cannotCheck without a read.
// The transaction is committed also when it was open before the save.
// Throws as the commit does (db::CommitOutcomeUnknown, db::DbError).
void commitScreenSave(db::Connection &conn, db::Transaction &transaction, db::StoredRows &stored);

// Rolls a failed save back, also a transaction open before the save.
void rollBackScreenSave(db::Connection &conn, db::Transaction &transaction);

} // namespace app
