#pragma once
// A write that may take a sale charged to the group (단체후불, 150) off a
// banquet (an outlet's stored line removed or cancelled, a bill moved to
// another banquet) keeps what the settlement counter collected covered: the
// event's figures (settlementFigures) are read under its lock in the write's
// own transaction before and after the write, and a write that lowered the
// charges below what was settled is refused. The clerk reverses the
// settlement (입금취소) at the counter first. A sale not collected goes.
//
//   db::Transaction t(c, true);
//   db::lockBill(c, date, outlet, pos, no); // the bill it changes, before the event
//   const settlement::ChargeGuard guard(c, {eventNo});
//   ... the write ...
//   guard.check();                          // throws ChargesExceeded
//   t.commit(...);
//
// The procedures that remove or move sales refuse the same on their own
// (schema/procedures/event_charges.h); this is the same rule read with the
// figures every screen shows.
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "settlement/settlement_figures.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace settlement {

// The refusal of such a write; shown as a procedure's refusal is.
class ChargesExceeded : public db::ProcedureError {
public:
    using db::ProcedureError::ProcedureError;
};

class ChargeGuard {
public:
    // Locks each event for the open transaction (PR_FD010MS_09, in the order
    // of their numbers, after any lock the write takes before an event's)
    // and reads its figures. Empty numbers are left out. Throws db::DbError.
    ChargeGuard(db::Connection &c, QStringList eventNos);
    // Reads the figures again: ChargesExceeded for the first event whose
    // charges fell and are now below what was settled.
    void check() const;

private:
    db::Connection &m_c;
    QStringList m_events;
    QHash<QString, SettlementFigures> m_before;
};

// "연회 4126120001 에 정산된 금액 150,000원이 있어 단체후불을 100,000원으로
// 줄일 수 없습니다. 연회정산에서 먼저 입금취소를 하십시오."
QString settledBeyondChargesText(const QString &eventNo, qint64 settled, qint64 chargesLeft);

} // namespace settlement
