#pragma once
// The few places where SQLite and PostgreSQL differ. SQL elsewhere is written
// once in the subset both engines run.
#include "db/connection.h"

#include <QDateTime>
#include <QString>

namespace platform {
class Clock;
}

namespace db::dialect {

// Expression for a text of digits as an integer ("CAST(x AS INTEGER)" /
// "CAST(x AS BIGINT)").
QString castToInteger(Driver d, const QString &expr);
// Takes the lock that serialises number allocation inside an open
// transaction (SQLite: the write lock of BEGIN IMMEDIATE, taken here when the
// transaction was begun without it; PostgreSQL: a transaction-scoped advisory
// lock on the key). Throws DbError when no transaction is open.
void lockForAllocation(Connection &c, const QString &key);

// The database's current date and time, as the screens' "today" on the
// server: PostgreSQL's now() in the server's time zone; SQLite has no server,
// so the workstation's clock (platform::Clock), never SQLite's own UTC clock.
QDateTime databaseNow(Connection &c);
// Tests fix the database's clock on both engines; nullptr restores it.
// Not owned.
void installDatabaseClock(platform::Clock *clock);

} // namespace db::dialect
