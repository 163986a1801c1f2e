#pragma once
// The state of one banquet event as the procedures that take or move its
// money see it: read under a lock on the event's FA010MS row, so that a
// closing, a cancellation or another payment of the same event waits for
// the transaction that holds it and is then seen as it was committed.
//
// Order of locks: a transaction that also draws numbers takes the
// allocation lock (db::dialect::lockForAllocation) first and the event's
// lock after it; one that locks two events locks them in the order of
// their numbers. Two saves then never wait for each other in a circle.
#include "db/connection.h"

#include <QString>

namespace schema {

struct EventMoneyState {
    bool exists = false;
    QString finishDate;   // FINISH_DATE: set once the counter closed the event
    QString cancelDate;   // CANCEL_DATE: set once the contract was cancelled
    bool closed() const { return !finishDate.trimmed().isEmpty(); }
    bool cancelled() const { return !cancelDate.trimmed().isEmpty(); }
};

// Locks the event's row for the rest of the open transaction and reads its
// state. Throws db::DbError when no transaction is open.
EventMoneyState lockEventForMoney(db::Connection &c, const QString &eventNo);

// The same, refusing (db::ProcedureError with the sentence the clerk sees)
// an event that is not stored, closed or cancelled.
EventMoneyState requireEventOpenForMoney(db::Connection &c, const QString &eventNo);

// The same for an event that is stored; one that is not (exists false) is
// left to the caller, for writes whose event number is not a contract's.
EventMoneyState refuseClosedEventForMoney(db::Connection &c, const QString &eventNo);

// The sentences of those refusals.
QString unknownEventText(const QString &eventNo);
QString closedEventText(const QString &eventNo);
QString cancelledEventText(const QString &eventNo);

} // namespace schema
