/*
 * Sums a banquet event's payment lines of FA050MS into what was charged and what the settlement
 * counter took, and refuses a write that leaves the charges below the settlement. eventCharges
 * skips summary pay codes and deposit lines. It counts a line as settled when it belongs to the
 * counter outlet and its code settles, otherwise as charged when its code is deferred.
 * refuseChargesBelowSettled compares a fresh reading with one the caller took before its write,
 * and settledBeyondChargesText words the refusal with thousands separators.
 */
#include "schema/procedures/event_charges.h"

#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/pay_codes.h"

#include <QStringList>

namespace schema {

namespace {

const QString kCounter = QStringLiteral("6001");

QString thousands(qint64 v) {
    // The magnitude is taken in unsigned arithmetic, so the most negative qint64 is negated
    // without overflow.
    const quint64 magnitude = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    QString digits = QString::number(magnitude);
    // Commas are inserted from the right: 1234567 gives "1234,567" and then "1,234,567", and
    // -1234567 becomes "-1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

void add(qint64 &sum, qint64 amount) {
    // A sum that would not fit in 64 bits throws instead of wrapping.
    if (__builtin_add_overflow(sum, amount, &sum))
        throw db::ProcedureError(QStringLiteral("금액이 너무 큽니다."));
}

} // namespace

EventCharges eventCharges(db::Connection &c, const QString &eventNo) {
    EventCharges out;
    if (eventNo.trimmed().isEmpty())
        return out;
    // A counted line: no bill's summary, no line of a deposit.
    const QStringList summaries = platform::pay::codesWhere(&platform::pay::PayCode::summary);
    // The summary codes are spliced in as quoted literals joined by "', '", so codes A and B give
    // NOT IN ('A', 'B'). A NULL PAY_GUBUN counts as '0', so such lines are included.
    db::Query q(c, QStringLiteral("SELECT UPJANG_CODE, PAY_CODE, SALE_AMT FROM FA050MS WHERE EVENT_NO = :e "
                                  "AND PAY_CODE NOT IN ('%1') AND COALESCE(PAY_GUBUN, '0') <> '1'")
                       .arg(summaries.join(QStringLiteral("', '"))));
    q.setParam(QStringLiteral("e"), eventNo.trimmed());
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.str(QStringLiteral("PAY_CODE"));
        const qint64 amount = q.int64(QStringLiteral("SALE_AMT"));
        // The branches exclude each other: a counter line whose code settles is never also added
        // to charged.
        if (q.str(QStringLiteral("UPJANG_CODE")) == kCounter && platform::pay::settles(code))
            add(out.settled, amount);
        else if (platform::pay::isDeferred(code))
            add(out.charged, amount);
    }
    return out;
}

void refuseChargesBelowSettled(db::Connection &c, const QString &eventNo, const EventCharges &before) {
    const EventCharges now = eventCharges(c, eventNo);
    // Refuses only when the charges fell and the settlement now exceeds them. With charges going
    // from 200,000 to 100,000 and 150,000 settled, the call is refused; charges that stay the same
    // or rise always pass.
    if (now.charged < before.charged && now.settled > now.charged)
        throw db::ProcedureError(settledBeyondChargesText(eventNo.trimmed(), now.settled, now.charged));
}

QString settledBeyondChargesText(const QString &eventNo, qint64 settled, qint64 chargesLeft) {
    return QStringLiteral("연회 %1 에 정산된 금액 %2원이 있어 단체후불을 %3원으로 줄일 수 없습니다. "
                          "연회정산에서 먼저 입금취소를 하십시오.")
        .arg(eventNo, thousands(settled), thousands(chargesLeft));
}

} // namespace schema
