#pragma once
// The state of one banquet event as the procedures that take or move its
// money see it: read under a lock on the event's FA010MS row, so that a
// closing, a cancellation or another payment of the same event waits for
// the transaction that holds it and is then seen as it was committed.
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

// The sentences of those refusals.
QString unknownEventText(const QString &eventNo);
QString closedEventText(const QString &eventNo);
QString cancelledEventText(const QString &eventNo);

} // namespace schema
