/*
 * Ends a screen's save: the read after the writes, when the screen has one, feeds the commit's
 * check, and commit or rollback goes to the guard's own transaction, else to the connection's.
 */
#include "app/screen_save.h"

namespace app {

void commitScreenSave(db::Connection &conn, db::Transaction &transaction, db::StoredRows &stored) {
    const bool canRead = !stored.sql.trimmed().isEmpty();
    if (canRead)
        stored.takeAfter(conn);
    const db::CommitCheck check = canRead ? db::checkStoredRows(stored) : db::cannotCheck(stored.what);
    if (transaction.ownsTransaction())
        transaction.commit(check);
    else
        conn.commit(check);
}

void rollBackScreenSave(db::Connection &conn, db::Transaction &transaction) {
    // A transaction opened before the save is rolled back on the connection, but only while one is
    // still open.
    if (transaction.ownsTransaction())
        transaction.rollback();
    else if (conn.inTransaction())
        conn.rollback();
}

} // namespace app
