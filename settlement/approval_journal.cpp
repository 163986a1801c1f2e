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
    if (a.purpose)
        p.setParam(QStringLiteral("APAY_PURPOSE"), purposeCode(*a.purpose));
}

// The payment a call is made from: the procedure acts only on its entries.
void setPaymentParams(db::StoredProc &p, const std::optional<JournalPayment> &payment) {
    if (!payment)
        return;
    p.setParam(QStringLiteral("AEVENT_NO"), payment->eventNo);
    p.setParam(QStringLiteral("APAY_PURPOSE"), purposeCode(payment->purpose));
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
                const QString &ip, const std::optional<JournalPayment> &payment) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, procedure);
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    setPaymentParams(p, payment);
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

void RecordCancelledAtTerminal(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip,
                               const std::optional<JournalPayment> &payment) {
    closeEntry(c, QStringLiteral("PR_FA051MS_04"), journalNo, empNo, ip, payment);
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
                            const QString &ip, const std::optional<JournalPayment> &payment) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_07"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("ACHARGED"), charged ? QStringLiteral("Y") : QStringLiteral("N"));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    setPaymentParams(p, payment);
    p.exec();
    t.commit();
}

void RecordTakeIn(db::Connection &c, qint64 journalNo, const JournalPayment &payment, const QString &agreeNo,
                  const QString &agreeDate, int halbuMonth, const QString &empNo, const QString &ip) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_08"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    setPaymentParams(p, payment);
    p.setParam(QStringLiteral("AAGREE_NO"), agreeNo.trimmed());
    p.setParam(QStringLiteral("AAGREE_DATE"), agreeDate);
    p.setParam(QStringLiteral("AHALBU_MONTH"), QString::number(halbuMonth));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.exec();
    t.commit();
}

namespace {
// The entry and its contract's group.
const QString kEntryColumns = QStringLiteral(
    "SELECT J.JOURNAL_NO, J.STATUS, J.CARD_NO, J.SALE_AMT, J.AGREE_NO, J.AGREE_DATE, J.HALBU_MONTH, "
    "J.REQUEST_DATE, J.WORKSTATION, J.EVENT_NO, J.PAY_PURPOSE, J.RESOLVED_KIND, J.TAKEN_DATE, "
    "B.MEMBER_NAME AS GROUP_NAME "
    "FROM FA051MS J LEFT JOIN FA010MS F ON F.EVENT_NO = J.EVENT_NO "
    "LEFT JOIN BA040MS B ON B.MEMBER_NO = F.MEMBER_NO ");

QList<JournalEntry> readEntries(db::Query &q) {
    QList<JournalEntry> out;
    for (q.open(); !q.eof(); q.next()) {
        JournalEntry e;
        e.journalNo = q.int64(QStringLiteral("JOURNAL_NO"));
        e.status = q.str(QStringLiteral("STATUS"));
        e.cardNo = q.str(QStringLiteral("CARD_NO"));
        e.amount = q.int64(QStringLiteral("SALE_AMT"));
        e.agreeNo = q.str(QStringLiteral("AGREE_NO")).trimmed();
        e.agreeDate = q.str(QStringLiteral("AGREE_DATE")).trimmed();
        e.halbuMonth = int(q.int64(QStringLiteral("HALBU_MONTH")));
        e.requestDate = q.str(QStringLiteral("REQUEST_DATE"));
        e.workstation = q.str(QStringLiteral("WORKSTATION"));
        e.eventNo = q.str(QStringLiteral("EVENT_NO")).trimmed();
        e.purpose = purposeFromCode(q.str(QStringLiteral("PAY_PURPOSE")).trimmed());
        e.resolvedKind = q.str(QStringLiteral("RESOLVED_KIND")).trimmed();
        e.takenDate = q.str(QStringLiteral("TAKEN_DATE")).trimmed();
        e.groupName = q.str(QStringLiteral("GROUP_NAME")).trimmed();
        out << e;
    }
    return out;
}

// Unknown entries of the workstation or the outlet; pending ones of the
// workstation, and of the outlet once stale.
const QString kUnknownCondition = QStringLiteral(
    "(J.STATUS = 'U' AND (COALESCE(J.WORKSTATION, '') = COALESCE(:ip, '') OR J.UPJANG_CODE = :u)) "
    "OR (J.STATUS = 'P' AND (COALESCE(J.WORKSTATION, '') = COALESCE(:ip, '') "
    "OR (J.UPJANG_CODE = :u AND J.REQUEST_DATE < :stale)))");
} // namespace

bool EntryBelongsTo(const JournalEntry &e, const JournalPayment &payment) {
    if (e.eventNo.trimmed() != payment.eventNo.trimmed())
        return false;
    return !e.purpose || *e.purpose == payment.purpose;
}

QString PurposeName(PaymentPurpose purpose) {
    switch (purpose) {
    case PaymentPurpose::Deposit: return QStringLiteral("계약금");
    case PaymentPurpose::Settlement: return QStringLiteral("정산");
    case PaymentPurpose::OutletBill: return QStringLiteral("영업장 결제");
    case PaymentPurpose::PosLine: return QStringLiteral("타영업장 결제");
    }
    return QString();
}

QString EntryContractText(const JournalEntry &e) {
    QString out = QStringLiteral("계약 ") + (e.eventNo.isEmpty() ? QStringLiteral("없음") : e.eventNo);
    if (!e.groupName.isEmpty())
        out += QLatin1Char(' ') + e.groupName;
    if (e.purpose)
        out += QStringLiteral(" (%1)").arg(PurposeName(*e.purpose));
    return out;
}

QString EntryElsewhereNote(const JournalEntry &e) {
    const QString what = e.purpose ? PurposeName(*e.purpose) : QStringLiteral("카드");
    const QString event = e.eventNo.isEmpty() ? QStringLiteral("계약 없는 결제") : e.eventNo;
    const bool charged = e.status == QLatin1String("O");
    return QStringLiteral("%1의 %2 %3").arg(event, what, charged ? QStringLiteral("승인 저장 확인 필요")
                                                                 : QStringLiteral("승인 결과 확인 필요"));
}

ApprovalsToAsk ApprovalsForPayment(db::Connection &c, const JournalPayment &payment, const QString &upjangCode,
                                   const QString &ip, const QString &staleBefore, const QList<qint64> &own) {
    db::Query q(c, kEntryColumns + QStringLiteral("WHERE ") + kUnknownCondition +
                       QStringLiteral(" OR (J.STATUS = 'O' AND J.RESOLVED_KIND = 'Y' AND J.UPJANG_CODE = :u) "
                                      "OR (J.STATUS = 'O' AND COALESCE(J.WORKSTATION, '') = COALESCE(:ip, '')) "
                                      "ORDER BY J.JOURNAL_NO"));
    q.setParam(QStringLiteral("ip"), ip);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("stale"), staleBefore);
    ApprovalsToAsk out;
    for (const JournalEntry &e : readEntries(q)) {
        if (own.contains(e.journalNo))
            continue;
        if (!EntryBelongsTo(e, payment))
            out.elsewhere << e;
        else if (e.status != QLatin1String("O"))
            out.unknown << e;
        else if (e.resolvedKind == QLatin1String("Y"))
            out.chargedUnsaved << e;
        else
            out.openOfWorkstation << e;
    }
    return out;
}

QList<JournalEntry> UnknownApprovalsOfCard(db::Connection &c, const QString &cardText, qint64 amount) {
    const QString masked = platform::maskCardNumber(cardText);
    if (masked.isEmpty())
        return {};
    db::Query q(c, kEntryColumns + QStringLiteral("WHERE J.CARD_NO = :card AND J.SALE_AMT = :amt "
                                                  "AND J.STATUS IN ('U', 'P') ORDER BY J.JOURNAL_NO"));
    q.setParam(QStringLiteral("card"), masked);
    q.setParam(QStringLiteral("amt"), amount);
    return readEntries(q);
}

} // namespace settlement
