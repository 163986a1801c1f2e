#include "settlement/approval_journal.h"

#include "db/stored_proc.h"
#include "db/transaction.h"

namespace settlement {

namespace {
void refuseInsideTransaction(db::Connection &c) {
    if (c.inTransaction())
        throw db::DbError(QStringLiteral("카드 승인 기록은 진행 중인 트랜잭션 밖에서 저장합니다."));
}
} // namespace

qint64 RecordGrantedApproval(db::Connection &c, const GrantedApproval &a) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_01"));
    p.setParam(QStringLiteral("AEVENT_NO"), a.eventNo);
    p.setParam(QStringLiteral("ASALE_DATE"), a.saleDate);
    p.setParam(QStringLiteral("AUPJANG_CODE"), a.upjangCode);
    p.setParam(QStringLiteral("ACARD_NO"), a.cardText);
    p.setParam(QStringLiteral("AHALBU_MONTH"), QString::number(a.halbuMonth));
    p.setParam(QStringLiteral("AAGREE_NO"), a.agreeNo);
    p.setParam(QStringLiteral("AAGREE_DATE"), a.agreeDate);
    p.setParam(QStringLiteral("ASALE_AMT"), QString::number(a.amount));
    p.setParam(QStringLiteral("ATERMINAL_ID"), a.terminalId);
    p.setParam(QStringLiteral("AKAMAENG_NO"), a.kamaengNo);
    p.setParam(QStringLiteral("AU_EMP_NO"), a.empNo);
    p.setParam(QStringLiteral("AU_IP"), a.ip);
    p.exec();
    const qint64 no = p.output(QStringLiteral("VJOURNAL_NO")).toLongLong();
    t.commit();
    return no;
}

namespace {
void closeEntry(db::Connection &c, const QString &procedure, qint64 journalNo, const QString &empNo,
                const QString &ip) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, procedure);
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.exec();
    t.commit();
}
} // namespace

void RecordCancelledApproval(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip) {
    closeEntry(c, QStringLiteral("PR_FA051MS_03"), journalNo, empNo, ip);
}

void RecordCancelledAtTerminal(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip) {
    closeEntry(c, QStringLiteral("PR_FA051MS_04"), journalNo, empNo, ip);
}

} // namespace settlement
