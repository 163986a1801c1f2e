#pragma once
// The few places where SQLite and PostgreSQL differ. SQL elsewhere is written
// once in the subset both engines run.
#include "db/connection.h"

#include <QString>

namespace db::dialect {

// Expression for a text of digits as an integer ("CAST(x AS INTEGER)" /
// "CAST(x AS BIGINT)").
QString castToInteger(Driver d, const QString &expr);
// Takes the lock that serialises number allocation inside an open
// transaction (SQLite: the write lock of BEGIN IMMEDIATE, already held;
// PostgreSQL: a transaction-scoped advisory lock on the key).
void lockForAllocation(Connection &c, const QString &key);

} // namespace db::dialect
