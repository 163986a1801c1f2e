/*
 * Sums an event's counted FA050MS payment lines into what was charged and what the counter
 * settled, and checks one write against those sums. eventCharges reads the lines of the trimmed
 * event number and feeds each to EventCharges::add, which sorts it into one of the two sums.
 * ChargeGuard reads the sums when it is built, inside the writing transaction, and check() reads
 * them again after the write to compare the two.
 */
#include "db/collected_charges.h"

#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/pay_codes.h"
#include "platform/thousands.h"

#include <stdexcept>

namespace db {

namespace {

// The sum changes only when the addition fits, so a throw leaves the earlier total as it was.
void addTo(qint64 &sum, qint64 amount) {
    qint64 r = 0;
    if (__builtin_add_overflow(sum, amount, &r))
        throw std::overflow_error("금액이 너무 큽니다.");
    sum = r;
}

} // namespace

EventCharges::Line EventCharges::add(const QString &upjangCode, const QString &payCode, qint64 amount) {
    // The settling test comes first, so a counter line whose code is also deferred counts as
    // settled and never as charged.
    if (platform::pay::settlesEvent(upjangCode, payCode)) {
        addTo(settled, amount);
        return Line::Settled;
    }
    if (platform::pay::isDeferred(payCode)) {
        addTo(charged, amount);
        return Line::Charged;
    }
    return Line::Other;
}

qint64 EventCharges::owed() const {
    // An event charged nothing owes nothing even when lines were settled: charged 0 and settled
    // 50,000 gives 0, not -50,000.
    if (charged == 0)
        return 0;
    qint64 r = 0;
    if (__builtin_sub_overflow(charged, settled, &r))
        throw std::overflow_error("금액이 너무 큽니다.");
    return r;
}

EventCharges eventCharges(Connection &c, const QString &eventNo) {
    EventCharges out;
    const QString e = eventNo.trimmed();
    // A blank number returns zeros without a query.
    if (e.isEmpty())
        return out;
    Query q(c, QStringLiteral("SELECT A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT FROM FA050MS A WHERE A.EVENT_NO = :e AND ") +
                   platform::pay::countsSql(QStringLiteral("A")));
    q.setParam(QStringLiteral("e"), e);
    try {
        for (q.open(); !q.eof(); q.next())
            out.add(q.str(QStringLiteral("UPJANG_CODE")), q.str(QStringLiteral("PAY_CODE")),
                    q.int64(QStringLiteral("SALE_AMT")));
    } catch (const std::overflow_error &overflow) {
        throw ProcedureError(QString::fromUtf8(overflow.what()));
    }
    return out;
}

QString settledBeyondChargesText(const QString &eventNo, qint64 settled, qint64 chargesLeft) {
    return QStringLiteral("연회 %1 에 정산된 금액 %2원이 있어 단체후불을 %3원으로 줄일 수 없습니다. "
                          "연회정산에서 먼저 입금취소를 하십시오.")
        .arg(eventNo, platform::formatThousands(settled), platform::formatThousands(chargesLeft));
}

QString cancelOwedText(const QString &eventNo, qint64 owed) {
    return QStringLiteral("결재잔액 %1원이 남아 있어 계약을 취소할 수 없습니다: %2\r\n"
                          "먼저 연회정산에서 결재잔액을 받거나, 매출조정으로 매출을 다른 연회로 옮기십시오.")
        .arg(platform::formatThousands(owed), eventNo);
}

ChargeGuard::ChargeGuard(Connection &c, const QString &eventNo) : m_c(c), m_eventNo(eventNo.trimmed()) {
    if (!c.inTransaction())
        throw DbError(QStringLiteral("단체후불을 확인하려면 트랜잭션이 필요합니다."));
    m_before = eventCharges(c, m_eventNo);
}

void ChargeGuard::check() const {
    const EventCharges now = eventCharges(m_c, m_eventNo);
    // Only a fall in the charges can refuse: before 200,000 charged, after 100,000 charged with
    // 150,000 settled throws, while a write that leaves the charges as they were passes even with
    // settled above them.
    if (now.charged < m_before.charged && now.settled > now.charged)
        throw ProcedureError(settledBeyondChargesText(m_eventNo, now.settled, now.charged));
}

} // namespace db
