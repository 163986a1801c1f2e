#include "contracts/contract_record.h"

#include "app/module_routines.h"
#include "app/running_values.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"

namespace contracts {

void RecordLastEventNo(db::Connection &c, const QString &eventNo) {
    db::StoredProc p(c, QStringLiteral("PR_FA010MS_16"));
    p.setParam(QStringLiteral("aLast_Event_No"), eventNo);
    p.setParam(QStringLiteral("aU_EMP_NO"), app::Running().LoginEmpNo);
    p.setParam(QStringLiteral("aU_IP"), app::Running().LocalIp);
    p.exec();
}

void RecordLastEventNo(const QString &eventNo) { RecordLastEventNo(app::Db(), eventNo); }

void MarkEventInUse(db::Connection &c, const QString &eventNo, const QString &gubun) {
    db::StoredProc p(c, QStringLiteral("PR_FA010MS_15"));
    p.setParam(QStringLiteral("aEvent_No"), eventNo);
    p.setParam(QStringLiteral("aGubun"), gubun);
    p.setParam(QStringLiteral("aU_EMP_NO"), app::Running().LoginEmpNo);
    p.setParam(QStringLiteral("aU_IP"), app::Running().LocalIp);
    p.exec();
}

void MarkEventInUse(const QString &eventNo, const QString &gubun) { MarkEventInUse(app::Db(), eventNo, gubun); }

namespace {

const QString kEventNoLock = QStringLiteral("FA010MS.EVENT_NO");

// The number after `no` in its month; refused when the month's serials are used up.
QString followingEventNo(const QString &no) {
    if (no.right(4) == QLatin1String("9999"))
        throw db::DbError(QString::fromUtf8(app::kMsgEventNumbersUsedUp));
    return QString::number(no.toLongLong() + 1);
}

// Takes `candidate`, or the first number after it that is free: its own lock
// taken (held to the end of the save's transaction, so no other save can
// store it meanwhile) and, read after the lock, no contract stored under it.
// A number that another save is storing at this moment (its lock held) is
// passed over, as is one a screen has marked, so that new contracts saved at
// once draw side by side and none waits for another's lines. Of a save that
// fails, the number returns to the next draw unless a later one was stored
// meanwhile: numbers are the highest plus one, as ever.
QString claimEventNo(db::Connection &c, QString candidate) {
    for (bool first = true;; first = false) {
        if ((first || !EventNoInUse(c, candidate)) &&
            db::dialect::tryLockForAllocation(c, kEventNoLock + QLatin1Char(' ') + candidate) && !ContractStored(c, candidate))
            return candidate;
        candidate = followingEventNo(candidate);
    }
}

void requireSaveTransaction(db::Connection &c) {
    if (!c.inTransaction())
        throw db::DbError(QStringLiteral("새 연회번호는 저장 트랜잭션 안에서만 발급합니다."));
}

} // namespace

QString AllocateEventNo(db::Connection &c) {
    requireSaveTransaction(c);
    return claimEventNo(c, app::NextEventNo(c));
}

QString EventNoForNewContract(db::Connection &c, const QString &shownNo, const QString &markedNo) {
    requireSaveTransaction(c);
    // The number the screen marked, while it is free (under its lock no other
    // save can store it between this test and the insert).
    if (!markedNo.isEmpty() && shownNo == markedNo && markedNo.size() == 10 && markedNo.startsWith(QLatin1String("41")) &&
        db::dialect::tryLockForAllocation(c, kEventNoLock + QLatin1Char(' ') + markedNo) && !ContractStored(c, markedNo))
        return markedNo;
    return claimEventNo(c, app::NextEventNo(c));
}

bool EventNoInUse(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT USE_EVENT_NO FROM FA900MS WHERE USE_EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return !q.eof();
}

bool ContractStored(db::Connection &c, const QString &eventNo) { return ContractVersion(c, eventNo) > 0; }

qint64 ContractVersion(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return q.eof() ? 0 : q.int64(QStringLiteral("ROW_VERSION"));
}

} // namespace contracts
