#pragma once
// Bill numbers. One counter per sale date, outlet and POS number (the
// bill's sequence), shared by a bill's sale lines (FA040MS), its payment
// lines (FA050MS) and its head or point-of-sale lines (IA010MS): the next
// number is the highest of the three plus one. Every save that writes a new
// bill draws it here, in its own transaction, so two workstations never take
// the same number; a screen that only shows the next number reads it without
// a lock (and never moves it).
//
// Each bill has a lock of its own (its sequence and number; PostgreSQL: a
// transaction-scoped advisory lock, SQLite: the write lock, which serialises
// every writer anyway). A draw takes the lock of the number it claims, so
// saves of other sequences never meet and saves of one sequence draw side by
// side: a number another save holds at that moment is passed over
// (PostgreSQL: the highest number read and the first free number after it
// locked in one statement, however many are held; whether it is stored read
// in a second statement, which sees what was committed meanwhile). A save
// that works on a stored bill (pays it, adds to it, reverses it) waits for
// that bill's lock instead.
//
// Lock order: a stored bill's lock before the event's lock. A draw never
// waits, so it may come after the event's lock.
#include "db/connection.h"

#include <QString>

namespace db {

// The highest stored bill number of the date, outlet and POS; 0 when none.
qint64 highestBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo);

// Draws the next number of the sequence and holds its lock to the end of the
// open transaction: the first number above the highest stored that no other
// save holds and that, read after its lock was taken, is still not stored
// (no number is passed over but one another save holds). Within one transaction a
// second draw follows the first once the first's lines are written. Of a
// save that fails, the number goes to the next draw unless a later one was
// stored meanwhile. Throws DbError when no transaction is open.
qint64 drawBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo);

// Waits for the lock of one stored bill and holds it to the end of the open
// transaction (another save paying, changing or reversing the same bill, or
// drawing its number, then waits or passes it over). Throws DbError when no
// transaction is open, and of kind Busy past the connection's lock wait.
void lockBill(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo, qint64 billNo);

} // namespace db
