#pragma once
// Bill numbers. One counter per sale date, outlet and POS number, shared by
// a bill's sale lines (FA040MS), its payment lines (FA050MS) and its head or
// point-of-sale lines (IA010MS): the next number is the highest of the three
// plus one. Every save that writes a new bill draws it here, under the
// allocation lock, so two workstations never take the same number; a screen
// that only shows the next number reads it without the lock (and never moves
// it).
#include "db/connection.h"

#include <QString>

namespace db {

// The highest stored bill number of the date, outlet and POS; 0 when none.
qint64 highestBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo);

// Takes the bill-number allocation lock (db::dialect::lockForAllocation,
// key "BILL_NO") for the rest of the open transaction and draws the next
// number. Throws DbError when no transaction is open.
qint64 drawBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo);

// The allocation lock alone, for a save that must hold it before it decides
// whether it draws a number (the lock order: this lock first, an event's
// lock after it).
void lockBillNumbers(Connection &c);

} // namespace db
