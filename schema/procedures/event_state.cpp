/*
 * Reads an event's FA010MS row under a row lock for money writes, and builds the refusal messages.
 * lockEventForMoney returns a default state, with exists false, when the event has no row.
 * refuseClosedEventForMoney lets an unknown event through but refuses cancelled and closed ones.
 * requireEventOpenForMoney also refuses unknown events. Both check cancellation before closing, so
 * an event that is both cancelled and closed gets the cancellation message.
 */
#include "schema/procedures/event_state.h"

#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"

namespace schema {

QString unknownEventText(const QString &eventNo) {
    return QStringLiteral("등록되지 않은 연회번호입니다: %1").arg(eventNo);
}

QString closedEventText(const QString &eventNo) {
    return QStringLiteral("이미 종료된 연회입니다: %1").arg(eventNo);
}

QString cancelledEventText(const QString &eventNo) {
    return QStringLiteral("취소된 연회입니다: %1").arg(eventNo);
}

EventMoneyState lockEventForMoney(db::Connection &c, const QString &eventNo) {
    EventMoneyState s;
    // The row locked by its reading (one statement): a writer of it that
    // holds it is waited for, and its state then read as committed.
    db::Query q(c, QStringLiteral("SELECT FINISH_DATE, CANCEL_DATE FROM FA010MS WHERE EVENT_NO = :e") +
                       db::dialect::forUpdate(c));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    if (q.eof())
        return s;
    s.exists = true;
    s.finishDate = q.str(QStringLiteral("FINISH_DATE"));
    s.cancelDate = q.str(QStringLiteral("CANCEL_DATE"));
    return s;
}

EventMoneyState refuseClosedEventForMoney(db::Connection &c, const QString &eventNo) {
    const EventMoneyState s = lockEventForMoney(c, eventNo);
    if (s.cancelled())
        throw db::ProcedureError(cancelledEventText(eventNo));
    if (s.closed())
        throw db::ProcedureError(closedEventText(eventNo));
    return s;
}

EventMoneyState requireEventOpenForMoney(db::Connection &c, const QString &eventNo) {
    const EventMoneyState s = lockEventForMoney(c, eventNo);
    // Unlike refuseClosedEventForMoney, a missing event is refused here.
    if (!s.exists)
        throw db::ProcedureError(unknownEventText(eventNo));
    if (s.cancelled())
        throw db::ProcedureError(cancelledEventText(eventNo));
    if (s.closed())
        throw db::ProcedureError(closedEventText(eventNo));
    return s;
}

} // namespace schema
