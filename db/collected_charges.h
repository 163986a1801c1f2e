#pragma once
// The collected-charge rule: a sale charged to the group (단체후불, pay code
// 150) that the settlement counter has collected stays on its banquet while
// the settlement would then exceed the charges. A write that takes such a
// charge off an event (an outlet's stored line removed or cancelled, a bill
// moved to another banquet) and leaves the charges below what the counter
// settled is refused; the clerk reverses the settlement (입금취소) at the
// counter first. A sale not collected goes.
//
// The one home of it: the procedures that remove or move sales check it in
// their own transaction, and the settlement's figures (settlement::
// settlementFigures) take their 단체후불 and 정산액 from the same sums, so
// what the screens show is what the rule weighs.
//
// Read under the event's lock (the procedures' event lock, taken in the
// writing transaction before the write):
//
//   const db::ChargeGuard guard(c, eventNo);   // the sums before
//   ... the write ...
//   guard.check();                             // throws db::ProcedureError
#include "db/connection.h"

#include <QString>

namespace db {

// What an event was charged and what the counter has settled of it, over
// its counted payment lines of FA050MS (platform::pay::counts: no bill's
// summary, no line of a deposit).
struct EventCharges {
    qint64 charged = 0;   // 단체후불: counted 150 lines of every outlet
    qint64 settled = 0;   // 정산액: the counter's (6001) lines with a settling code

    // Where a counted line went.
    enum class Line { Settled, Charged, Other };
    // Adds one counted line by the rule: a settling code at the counter is
    // settled (never a charge), else a deferred code is charged, else it
    // is neither. Checked 64-bit arithmetic: throws std::overflow_error
    // ("금액이 너무 큽니다.") when a sum would not fit, nothing added.
    Line add(const QString &upjangCode, const QString &payCode, qint64 amount);

    // 결재잔액: what the counter is still to collect of the charges (charged
    // less settled; 0 for an event charged nothing). Checked: throws
    // std::overflow_error.
    qint64 owed() const;
};

// The event's sums as stored (an empty or unknown event gives zeros).
// Throws DbError; a sum that would not fit is a db::ProcedureError.
EventCharges eventCharges(Connection &c, const QString &eventNo);

// "연회 4126120001 에 정산된 금액 150,000원이 있어 단체후불을 100,000원으로
// 줄일 수 없습니다. 연회정산에서 먼저 입금취소를 하십시오."
QString settledBeyondChargesText(const QString &eventNo, qint64 settled, qint64 chargesLeft);

// "결재잔액 3,900,000원이 남아 있어 계약을 취소할 수 없습니다: 4126120001" and
// what to do first: a contract is cancelled only once nothing is owed.
QString cancelOwedText(const QString &eventNo, qint64 owed);

// The rule around one write of one event.
class ChargeGuard {
public:
    // Reads the event's sums before the write. Throws DbError when no
    // transaction is open (the sums must be those the write changes).
    ChargeGuard(Connection &c, const QString &eventNo);
    // Reads them again: db::ProcedureError (settledBeyondChargesText) when
    // the charges fell and are now below what was settled.
    void check() const;
    const EventCharges &before() const { return m_before; }

private:
    Connection &m_c;
    QString m_eventNo;
    EventCharges m_before;
};

} // namespace db
