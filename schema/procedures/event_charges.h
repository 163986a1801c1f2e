#pragma once
// What a banquet event was charged (단체후불, pay code 150) and what the
// settlement counter has taken for it (정산액), as the procedures that take
// a sale off an event see them: the counted payment lines of FA050MS by the
// money rule's pay codes (platform/pay_codes.h), the same sums the
// settlement's figures (settlement::settlementFigures) give.
//
// A sale charged to the group that the counter has collected stays on its
// event while the settlement would then exceed the charges: a removal, a
// cancellation or a move that lowers the charges below what was settled is
// refused, and the clerk reverses (입금취소) at the counter first. Read
// under the event's lock (schema::lockEventForMoney) in the writing
// transaction, before and after the write:
//
//   const EventCharges before = eventCharges(c, eventNo);
//   ... the write ...
//   refuseChargesBelowSettled(c, eventNo, before);
#include "db/connection.h"

#include <QString>

namespace schema {

struct EventCharges {
    qint64 charged = 0;   // counted 150 lines of every outlet
    qint64 settled = 0;   // the counter's (6001) settlement receipts
};

// The event's sums; checked 64-bit arithmetic (db::ProcedureError when a sum
// would not fit). An unknown event gives zeros.
EventCharges eventCharges(db::Connection &c, const QString &eventNo);

// Throws db::ProcedureError (settledBeyondChargesText) when the event's
// charges are now below `before`'s and below what was settled.
void refuseChargesBelowSettled(db::Connection &c, const QString &eventNo, const EventCharges &before);

// "연회 4126120001 에 정산된 금액 150,000원이 있어 단체후불을 100,000원으로
// 줄일 수 없습니다. 연회정산에서 먼저 입금취소를 하십시오."
QString settledBeyondChargesText(const QString &eventNo, qint64 settled, qint64 chargesLeft);

} // namespace schema
