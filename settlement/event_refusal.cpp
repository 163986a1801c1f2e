#include "settlement/event_refusal.h"

#include "db/procedure_registry.h"
#include "db/stored_proc.h"

namespace settlement {

QString EventMoneyRefusal(db::Connection &c, const QString &eventNo) {
    db::StoredProc p(c, QStringLiteral("PR_FD010MS_09"));
    p.setParam(QStringLiteral("AEVENT_NO"), eventNo.trimmed());
    p.exec();
    return p.outputText(QStringLiteral("VMESSAGE")).trimmed();
}

QString MoneyDoorRefusal(db::Connection &c, const QString &eventNo) {
    try {
        return EventMoneyRefusal(c, eventNo);
    } catch (const db::DbError &e) {
        return FailureText(QStringLiteral("연회 상태를 읽지 못했습니다."), e);
    }
}

QString FailureText(const QString &lead, const db::DbError &error) {
    // A COMMIT that may have stored is never told as a failure.
    if (dynamic_cast<const db::CommitOutcomeUnknown *>(&error))
        return error.message();
    if (dynamic_cast<const db::ProcedureError *>(&error) && !error.message().trimmed().isEmpty())
        return lead + QStringLiteral("\r\n\r\n") + error.userText();
    // A failure of the database says what became of it, as the contract
    // save and the payment dialog say it.
    return db::withReason(lead, error);
}

} // namespace settlement
