/*
 * Locks each named event and records its settlement figures when constructed; after the caller's
 * write, check() reads them again and throws ChargesExceeded for the first event whose credit fell
 * below what is settled.
 */
#include "settlement/charge_guard.h"

#include "platform/thousands.h"
#include "settlement/event_refusal.h"

#include <algorithm>

namespace settlement {

ChargeGuard::ChargeGuard(db::Connection &c, QStringList eventNos) : m_c(c) {
    for (QString &e : eventNos)
        e = e.trimmed();
    // Numbers that were blank after trimming are dropped here, so they are neither locked nor
    // checked.
    eventNos.removeAll(QString());
    eventNos.removeDuplicates();
    // Locks are then taken in ascending number order.
    std::sort(eventNos.begin(), eventNos.end());
    m_events = eventNos;
    for (const QString &e : std::as_const(m_events)) {
        // PR_FD010MS_09 locks the event's row for the rest of the transaction.
        EventMoneyRefusal(m_c, e);
        m_before.insert(e, settlementFigures(m_c, e));
    }
}

void ChargeGuard::check() const {
    for (const QString &e : m_events) {
        const SettlementFigures now = settlementFigures(m_c, e);
        // Only a fall in credit can refuse. Before 200,000, now 100,000: settled 150,000 throws,
        // while settled 80,000 passes.
        if (now.credit < m_before.value(e).credit && now.settled > now.credit)
            throw ChargesExceeded(settledBeyondChargesText(e, now.settled, now.credit));
    }
}

QString settledBeyondChargesText(const QString &eventNo, qint64 settled, qint64 chargesLeft) {
    return QStringLiteral("연회 %1 에 정산된 금액 %2원이 있어 단체후불을 %3원으로 줄일 수 없습니다. "
                          "연회정산에서 먼저 입금취소를 하십시오.")
        .arg(eventNo, platform::formatThousands(settled), platform::formatThousands(chargesLeft));
}

} // namespace settlement
