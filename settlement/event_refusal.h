#pragma once
// Whether a banquet event takes money now, asked of the database before a
// step that cannot be taken back (a card cancelled at the card server, a
// card charged in the payment dialog). The save that follows checks it
// again under the event's lock; this only keeps the clerk from starting.
#include "db/connection.h"
#include "db/db_error.h"

#include <QString>

namespace settlement {

// Empty when the event takes money (open, or not a stored contract), else
// the sentence a save would refuse it with ("이미 종료된 연회입니다: ...").
// Throws db::DbError.
QString EventMoneyRefusal(db::Connection &c, const QString &eventNo);

// Before a dialog that takes money for the event opens: empty when the
// event takes money now, else what the clerk is told instead of the dialog:
// the save's own sentence for an event closed or cancelled (read from the
// database), or that its state could not be read (FailureText). Never throws.
QString MoneyDoorRefusal(db::Connection &c, const QString &eventNo);

// What a failed save tells the clerk: the lead text and the procedure's own
// sentence for a refusal (a closed event, a bill cancelled already); for a
// failure of the database the lead and what became of the database
// (db::withReason: the disk full, the connection lost, ...), never the
// database's raw text; a save whose outcome cannot be told gets that
// sentence ("저장 여부를 확인하지 못했습니다 …") in place of the lead.
QString FailureText(const QString &lead, const db::DbError &error);

} // namespace settlement
