#include "settlement/approval_journal.h"

#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/card_mask.h"
#include "db/transaction.h"

namespace settlement {

namespace {
void refuseInsideTransaction(db::Connection &c) {
    if (c.inTransaction())
        throw db::DbError(QStringLiteral("카드 승인 기록은 진행 중인 트랜잭션 밖에서 저장합니다."));
}

// What a granted and a pending entry both carry: the sale, the masked card,
// the amount, the terminal and who asked.
template <class Entry>
void setEntryParams(db::StoredProc &p, const Entry &a) {
    p.setParam(QStringLiteral("AEVENT_NO"), a.eventNo);
    p.setParam(QStringLiteral("ASALE_DATE"), a.saleDate);
    p.setParam(QStringLiteral("AUPJANG_CODE"), a.upjangCode);
    p.setParam(QStringLiteral("ACARD_NO"), a.cardText);
    p.setParam(QStringLiteral("AHALBU_MONTH"), QString::number(a.halbuMonth));
    p.setParam(QStringLiteral("ASALE_AMT"), QString::number(a.amount));
    p.setParam(QStringLiteral("ATERMINAL_ID"), a.terminalId);
    p.setParam(QStringLiteral("AU_EMP_NO"), a.empNo);
    p.setParam(QStringLiteral("AU_IP"), a.ip);
}
} // namespace

qint64 RecordGrantedApproval(db::Connection &c, const GrantedApproval &a) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_01"));
    setEntryParams(p, a);
    p.setParam(QStringLiteral("AAGREE_NO"), a.agreeNo);
    p.setParam(QStringLiteral("AAGREE_DATE"), a.agreeDate);
    p.setParam(QStringLiteral("AKAMAENG_NO"), a.kamaengNo);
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

void RecordCancelledApproval(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip,
                             const QString &cancelAgreeNo) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_03"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.setParam(QStringLiteral("ACANCEL_AGREE_NO"), cancelAgreeNo);
    p.exec();
    t.commit();
}

void RecordCancelledAtTerminal(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip) {
    closeEntry(c, QStringLiteral("PR_FA051MS_04"), journalNo, empNo, ip);
}

qint64 RecordPendingApproval(db::Connection &c, const PendingApproval &a) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_05"));
    setEntryParams(p, a);
    p.exec();
    const qint64 no = p.output(QStringLiteral("VJOURNAL_NO")).toLongLong();
    t.commit();
    return no;
}

void RecordApprovalOutcome(db::Connection &c, qint64 journalNo, ApprovalOutcome outcome, const QString &errCode,
                           const QString &agreeNo, const QString &agreeDate, const QString &kamaengNo,
                           const QString &empNo, const QString &ip) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_06"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("AOUTCOME"), outcome == ApprovalOutcome::Granted   ? QStringLiteral("O")
                                           : outcome == ApprovalOutcome::Refused ? QStringLiteral("R")
                                                                                 : QStringLiteral("U"));
    p.setParam(QStringLiteral("AERR_CODE"), errCode.trimmed().left(4));
    p.setParam(QStringLiteral("AAGREE_NO"), agreeNo);
    p.setParam(QStringLiteral("AAGREE_DATE"), agreeDate);
    p.setParam(QStringLiteral("AKAMAENG_NO"), kamaengNo.trimmed());
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.exec();
    t.commit();
}

void ResolveUnknownApproval(db::Connection &c, qint64 journalNo, bool charged, const QString &empNo,
                            const QString &ip) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_07"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("ACHARGED"), charged ? QStringLiteral("Y") : QStringLiteral("N"));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.exec();
    t.commit();
}

namespace {
const QString kEntryColumns = QStringLiteral(
    "SELECT JOURNAL_NO, STATUS, CARD_NO, SALE_AMT, AGREE_NO, REQUEST_DATE, WORKSTATION FROM FA051MS ");

QList<JournalEntry> readEntries(db::Query &q) {
    QList<JournalEntry> out;
    for (q.open(); !q.eof(); q.next()) {
        JournalEntry e;
        e.journalNo = q.int64(QStringLiteral("JOURNAL_NO"));
        e.status = q.str(QStringLiteral("STATUS"));
        e.cardNo = q.str(QStringLiteral("CARD_NO"));
        e.amount = q.int64(QStringLiteral("SALE_AMT"));
        e.agreeNo = q.str(QStringLiteral("AGREE_NO"));
        e.requestDate = q.str(QStringLiteral("REQUEST_DATE"));
        e.workstation = q.str(QStringLiteral("WORKSTATION"));
        out << e;
    }
    return out;
}
} // namespace

QList<JournalEntry> UnknownApprovals(db::Connection &c, const QString &upjangCode, const QString &ip,
                                     const QString &staleBefore) {
    db::Query q(c, kEntryColumns + QStringLiteral(
                                       "WHERE (STATUS = 'U' AND (COALESCE(WORKSTATION, '') = COALESCE(:ip, '') "
                                       "OR UPJANG_CODE = :u)) "
                                       "OR (STATUS = 'P' AND (COALESCE(WORKSTATION, '') = COALESCE(:ip, '') "
                                       "OR (UPJANG_CODE = :u AND REQUEST_DATE < :stale))) "
                                       "ORDER BY JOURNAL_NO"));
    q.setParam(QStringLiteral("ip"), ip);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("stale"), staleBefore);
    return readEntries(q);
}

QList<JournalEntry> UnknownApprovalsOfCard(db::Connection &c, const QString &cardText, qint64 amount) {
    const QString masked = platform::maskCardNumber(cardText.section(QLatin1Char('='), 0, 0).trimmed());
    if (masked.isEmpty())
        return {};
    db::Query q(c, kEntryColumns + QStringLiteral("WHERE CARD_NO = :card AND SALE_AMT = :amt "
                                                  "AND STATUS IN ('U', 'P') ORDER BY JOURNAL_NO"));
    q.setParam(QStringLiteral("card"), masked);
    q.setParam(QStringLiteral("amt"), amount);
    return readEntries(q);
}

} // namespace settlement
