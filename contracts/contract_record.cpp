#include "contracts/contract_record.h"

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

QString NextFreeEventNo(db::Connection &c) {
    const QString prefix =
        QStringLiteral("41") + db::dialect::databaseNow(c).toString(QStringLiteral("yyMM"));
    db::Query q(c, QStringLiteral(
                       "SELECT MAX(N) AS LAST_NO FROM ("
                       " SELECT EVENT_NO AS N FROM FA010MS WHERE EVENT_NO LIKE :p"
                       " UNION ALL SELECT USE_EVENT_NO FROM FA900MS WHERE USE_EVENT_NO LIKE :p"
                       " UNION ALL SELECT LAST_EVENT_NO FROM FA910MS WHERE LAST_EVENT_NO LIKE :p"
                       ") X WHERE LENGTH(N) = 10"));
    q.setParam(QStringLiteral("p"), prefix + QLatin1Char('%'));
    q.open();
    const QString last = q.str(QStringLiteral("LAST_NO"));
    int serial = 0;
    if (!last.isEmpty()) {
        bool ok = false;
        serial = last.mid(6).toInt(&ok);
        if (!ok)
            throw db::DbError(QStringLiteral("연회번호가 잘못 저장되어 있습니다: %1").arg(last));
    }
    if (serial >= 9999)
        throw db::DbError(QStringLiteral("이번 달의 연회번호를 모두 사용했습니다."));
    return prefix + QStringLiteral("%1").arg(serial + 1, 4, 10, QLatin1Char('0'));
}

QString AllocateEventNo(db::Connection &c) {
    if (!c.inTransaction())
        throw db::DbError(QStringLiteral("새 연회번호는 저장 트랜잭션 안에서만 발급합니다."));
    db::dialect::lockForAllocation(c, QStringLiteral("FA010MS.EVENT_NO"));
    return NextFreeEventNo(c);
}

bool ContractStored(db::Connection &c, const QString &eventNo) { return ContractVersion(c, eventNo) > 0; }

qint64 ContractVersion(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return q.eof() ? 0 : q.int64(QStringLiteral("ROW_VERSION"));
}

} // namespace contracts
