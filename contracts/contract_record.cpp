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

QString AllocateEventNo(db::Connection &c) {
    if (!c.inTransaction())
        throw db::DbError(QStringLiteral("새 연회번호는 저장 트랜잭션 안에서만 발급합니다."));
    db::dialect::lockForAllocation(c, QStringLiteral("FA010MS.EVENT_NO"));
    return app::NextEventNo(c);
}

QString EventNoForNewContract(db::Connection &c, const QString &shownNo, const QString &markedNo) {
    if (!c.inTransaction())
        throw db::DbError(QStringLiteral("새 연회번호는 저장 트랜잭션 안에서만 발급합니다."));
    db::dialect::lockForAllocation(c, QStringLiteral("FA010MS.EVENT_NO"));
    // Under the lock no other save can store the marked number between this
    // test and the insert.
    if (!markedNo.isEmpty() && shownNo == markedNo && markedNo.size() == 10 && markedNo.startsWith(QLatin1String("41")) &&
        !ContractStored(c, markedNo))
        return markedNo;
    return app::NextEventNo(c);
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
