#pragma once
// The few places where SQLite and PostgreSQL differ. SQL elsewhere is written
// once in the subset both engines run.
#include "db/connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {
class Clock;
}

namespace db::dialect {

// Expression for a text of digits as an integer. A text that is not a whole
// number (blanks around it allowed) is an error on both engines:
// PostgreSQL's "CAST(x AS BIGINT)" refuses it, and on SQLite, whose own cast
// would read the leading digits, the connection's PILO_TO_INTEGER does.
QString castToInteger(Driver d, const QString &expr);
// LIKE is one rule on both engines (SQLite's like() is replaced on each
// connection, see sqlite_like.h): "\" escapes the next character of a
// pattern, '%' and '_' are the wildcards, case counts. A search text typed
// by a user goes into a pattern through likeText(), which keeps its "\" a
// plain character (its '%' and '_' stay wildcards, as search boxes have
// them); likeLiteral() makes '%' and '_' plain too.
QString likeText(const QString &text);
QString likeLiteral(const QString &text);

// Takes the lock that serialises number allocation inside an open
// transaction (SQLite: the write lock of BEGIN IMMEDIATE, taken here when the
// transaction was begun without it; PostgreSQL: a transaction-scoped advisory
// lock on the key). Throws DbError when no transaction is open.
void lockForAllocation(Connection &c, const QString &key);
// The same lock when it is free at once: true when taken (it is then held to
// the end of the transaction), false when another transaction holds it
// (PostgreSQL: pg_try_advisory_xact_lock; SQLite: the write lock, always
// true, as no other writer can be inside a transaction then).
bool tryLockForAllocation(Connection &c, const QString &key);

// Locks one row for the rest of the open transaction, so that what a save
// reads of it and of what it guards stays as read until the commit
// (PostgreSQL: SELECT ... FOR UPDATE, which also waits for any writer of the
// row; SQLite: the write lock, which serialises every writer). Table and key
// column are the caller's constants, the key a bound value. Returns false
// when no such row is stored. Throws DbError when no transaction is open.
bool lockRowForUpdate(Connection &c, const QString &table, const QString &keyColumn, const QVariant &key);
// The same lock taken by the read of the row itself, in one statement: takes
// what such a read needs first (SQLite: the write lock) and returns the clause
// that ends its SELECT (PostgreSQL: " FOR UPDATE"; SQLite: nothing). For a
// SELECT of one table's rows by their key, without joins or aggregates.
// Throws DbError when no transaction is open.
QString forUpdate(Connection &c);

// Date expressions over "YYYYMMDD" texts. ymdToDate gives NULL (SQLite) or
// an error (PostgreSQL) for a text that is no date, and SQLite rolls a day
// past the month's end into the next month, so callers compare
// dateToYmd(ymdToDate(x)) with x to test a date.
QString ymdToDate(Driver d, const QString &textExpr);
QString dateToYmd(Driver d, const QString &dateExpr);
QString addDays(Driver d, const QString &dateExpr, const QString &daysExpr);
// 0 Sunday ... 6 Saturday.
QString weekdayNumber(Driver d, const QString &dateExpr);

// Runs fn so that a statement the database refuses does not spoil an open
// transaction (PostgreSQL aborts the whole transaction on any error): inside
// one, fn runs under a savepoint that is rolled back when fn throws. The
// error is passed on.
void guarded(Connection &c, const std::function<void()> &fn);

// The database's current date and time, as the screens' "today" on the
// server: PostgreSQL's now() in the server's time zone; SQLite has no server,
// so the workstation's clock (platform::Clock), never SQLite's own UTC clock.
QDateTime databaseNow(Connection &c);
// Tests fix the database's clock on both engines; nullptr restores it.
// Not owned.
void installDatabaseClock(platform::Clock *clock);

} // namespace db::dialect
