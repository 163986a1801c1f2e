/*
 * Writes and reads the card approval journal table FA051MS. Every write first refuses to run
 * inside an open transaction, then opens its own db::Transaction, runs one PR_FA051MS_nn procedure
 * and commits with a db::StoredRows check of the entry's row. For an existing entry the row is
 * read before and after the procedure; for a new entry it is read only after, under the number the
 * procedure returns in VJOURNAL_NO. Reads share one column list that joins the entry's contract
 * (FA010MS) and group (BA040MS) and fill JournalEntry values. Text helpers turn an entry's state
 * into the Korean sentences shown to clerks, and the hold calls pass db/session_hold one shared
 * kind.
 */
#include "settlement/approval_journal.h"

#include "db/commit_check.h"
#include "db/query.h"
#include "db/session_hold.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/card_mask.h"

namespace settlement {

namespace {
// Every write calls this before building its transaction. The entry has to be committed on its
// own, so a connection already inside a caller's transaction gets a DbError and nothing is sent.
void refuseInsideTransaction(db::Connection &c) {
    if (c.inTransaction())
        throw db::DbError(QStringLiteral("카드 승인 기록은 진행 중인 트랜잭션 밖에서 저장합니다."));
}

// What a granted and a pending entry both carry: the sale, the masked card,
// the amount, the terminal and who asked.
template <class Entry>
void setEntryParams(db::StoredProc &p, const Entry &a) {
    // Serves both GrantedApproval and PendingApproval, which share these field names. The card
    // text is passed as given.
    p.setParam(QStringLiteral("AEVENT_NO"), a.eventNo);
    p.setParam(QStringLiteral("ASALE_DATE"), a.saleDate);
    p.setParam(QStringLiteral("AUPJANG_CODE"), a.upjangCode);
    p.setParam(QStringLiteral("ACARD_NO"), a.cardText);
    // Instalment months and amount go as decimal text: 3 months becomes "3", an amount of 150000
    // becomes "150000".
    p.setParam(QStringLiteral("AHALBU_MONTH"), QString::number(a.halbuMonth));
    p.setParam(QStringLiteral("ASALE_AMT"), QString::number(a.amount));
    p.setParam(QStringLiteral("ATERMINAL_ID"), a.terminalId);
    p.setParam(QStringLiteral("AU_EMP_NO"), a.empNo);
    p.setParam(QStringLiteral("AU_IP"), a.ip);
    // APAY_PURPOSE is set only when the approval carries a purpose; otherwise the parameter is not
    // set at all.
    if (a.purpose)
        p.setParam(QStringLiteral("APAY_PURPOSE"), purposeCode(*a.purpose));
}

// An entry as a commit check reads it: every column a write of the journal
// sets, the writer's marks included. Each write commits with the check of
// its entry, so a COMMIT that failed after it stored is told stored, and
// one that cannot be told says which entry to look at.
db::StoredRows entryRows(qint64 journalNo) {
    // The .what text is what the commit check reports for the entry; for journal 7 it is "카드 승인 기록
    // 7".
    return db::StoredRows{
        .sql = QStringLiteral("SELECT JOURNAL_NO, STATUS, EVENT_NO, SALE_DATE, UPJANG_CODE, CARD_NO, SALE_AMT, "
                              "AGREE_NO, AGREE_DATE, HALBU_MONTH, KAMAENG_NO, ERR_CODE, BILL_NO, PAY_SEQ, CANCEL_KIND, "
                              "CANCEL_AGREE_NO, RESOLVED_KIND, RESOLVED_EMP_NO, RESOLVED_DATE, TAKEN_EMP_NO, "
                              "TAKEN_DATE, REQUEST_EMP_NO, REQUEST_DATE, WORKSTATION, U_EMP_NO, U_DATE "
                              "FROM FA051MS WHERE JOURNAL_NO = :n"),
        .params = {{QStringLiteral("n"), journalNo}},
        .what = JournalEntryText(journalNo)};
}

// A write of an entry that is stored: the entry read before and after it.
void commitChange(db::Connection &c, db::Transaction &t, db::StoredProc &p, qint64 journalNo) {
    // The before rows are read ahead of the procedure and the after rows once it has run, both
    // inside t, so the commit check holds both states of the row when it judges a failed COMMIT.
    db::StoredRows rows = entryRows(journalNo);
    rows.takeBefore(c);
    p.exec();
    rows.takeAfter(c);
    t.commit(db::checkStoredRows(rows));
}

// A new entry: its number is drawn by the procedure, nothing is stored
// under it before.
qint64 commitNewEntry(db::Connection &c, db::Transaction &t, db::StoredProc &p) {
    // The procedure runs first here, because the journal number only exists once it has drawn one.
    p.exec();
    const qint64 no = p.output(QStringLiteral("VJOURNAL_NO")).toLongLong();
    db::StoredRows rows = entryRows(no);
    // An empty before list stands for "no row under this number", which holds for a number just
    // drawn.
    rows.before = QStringList();
    rows.takeAfter(c);
    t.commit(db::checkStoredRows(rows));
    return no;
}

// The payment a call is made from: the procedure acts only on its entries.
void setPaymentParams(db::StoredProc &p, const std::optional<JournalPayment> &payment) {
    // With std::nullopt neither parameter is set, so the call is not narrowed to one payment's
    // entries.
    if (!payment)
        return;
    p.setParam(QStringLiteral("AEVENT_NO"), payment->eventNo);
    p.setParam(QStringLiteral("APAY_PURPOSE"), purposeCode(payment->purpose));
}
} // namespace

// Adds the card server's approval number, approval date and KAMAENG_NO to the shared entry
// parameters, then commits a new entry.
qint64 RecordGrantedApproval(db::Connection &c, const GrantedApproval &a) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_01"));
    setEntryParams(p, a);
    p.setParam(QStringLiteral("AAGREE_NO"), a.agreeNo);
    p.setParam(QStringLiteral("AAGREE_DATE"), a.agreeDate);
    p.setParam(QStringLiteral("AKAMAENG_NO"), a.kamaengNo);
    return commitNewEntry(c, t, p);
}

namespace {
// Used by RecordCancelledAtTerminal: the journal number, the writer's marks and the optional
// payment are all the procedure gets.
void closeEntry(db::Connection &c, const QString &procedure, qint64 journalNo, const QString &empNo,
                const QString &ip, const std::optional<JournalPayment> &payment) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, procedure);
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    setPaymentParams(p, payment);
    commitChange(c, t, p, journalNo);
}
} // namespace

// Like closeEntry, but passes ACANCEL_AGREE_NO and no payment parameters. An omitted cancelAgreeNo
// goes as an empty string.
void RecordCancelledApproval(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip,
                             const QString &cancelAgreeNo) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_03"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.setParam(QStringLiteral("ACANCEL_AGREE_NO"), cancelAgreeNo);
    commitChange(c, t, p, journalNo);
}

void RecordCancelledAtTerminal(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip,
                               const std::optional<JournalPayment> &payment) {
    closeEntry(c, QStringLiteral("PR_FA051MS_04"), journalNo, empNo, ip, payment);
}

// The same shared parameters as a granted approval, without the approval number or date, since the
// request has not been answered yet.
qint64 RecordPendingApproval(db::Connection &c, const PendingApproval &a) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_05"));
    setEntryParams(p, a);
    return commitNewEntry(c, t, p);
}

void RecordApprovalOutcome(db::Connection &c, qint64 journalNo, ApprovalOutcome outcome, const QString &errCode,
                           const QString &agreeNo, const QString &agreeDate, const QString &kamaengNo,
                           const QString &empNo, const QString &ip) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_06"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    // Maps the outcome to the one-letter status codes EntryStateText reads back: Granted "O",
    // Refused "R", Unknown "U".
    p.setParam(QStringLiteral("AOUTCOME"), outcome == ApprovalOutcome::Granted   ? QStringLiteral("O")
                                           : outcome == ApprovalOutcome::Refused ? QStringLiteral("R")
                                                                                 : QStringLiteral("U"));
    // The error code is trimmed and cut to four characters: " E0123 " becomes "E012".
    p.setParam(QStringLiteral("AERR_CODE"), errCode.trimmed().left(4));
    p.setParam(QStringLiteral("AAGREE_NO"), agreeNo);
    p.setParam(QStringLiteral("AAGREE_DATE"), agreeDate);
    p.setParam(QStringLiteral("AKAMAENG_NO"), kamaengNo.trimmed());
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    commitChange(c, t, p, journalNo);
}

void ResolveUnknownApproval(db::Connection &c, qint64 journalNo, bool charged, const QString &empNo,
                            const QString &ip, const std::optional<JournalPayment> &payment) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_07"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    // The clerk's answer goes as "Y" or "N", the same letters JournalEntry::resolvedKind holds.
    p.setParam(QStringLiteral("ACHARGED"), charged ? QStringLiteral("Y") : QStringLiteral("N"));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    setPaymentParams(p, payment);
    commitChange(c, t, p, journalNo);
}

// The payment is required here, unlike the optional one of the other writes; setPaymentParams
// receives it wrapped in an optional.
void RecordTakeIn(db::Connection &c, qint64 journalNo, const JournalPayment &payment, const QString &agreeNo,
                  const QString &agreeDate, int halbuMonth, const QString &empNo, const QString &ip,
                  const QString &seenTakenDate) {
    refuseInsideTransaction(c);
    db::Transaction t(c, true);
    db::StoredProc p(c, QStringLiteral("PR_FA051MS_08"));
    p.setParam(QStringLiteral("AJOURNAL_NO"), QString::number(journalNo));
    setPaymentParams(p, payment);
    p.setParam(QStringLiteral("AAGREE_NO"), agreeNo.trimmed());
    p.setParam(QStringLiteral("AAGREE_DATE"), agreeDate);
    p.setParam(QStringLiteral("AHALBU_MONTH"), QString::number(halbuMonth));
    // The take-in the clerk was shown goes to the procedure as ASEEN_TAKEN_DATE, so the procedure
    // can refuse if someone else has taken the entry in since. An empty string means none was
    // seen.
    p.setParam(QStringLiteral("ASEEN_TAKEN_DATE"), seenTakenDate);
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    commitChange(c, t, p, journalNo);
}

// Reads without a transaction or a hold.
TakenIn TakeInOf(db::Connection &c, qint64 journalNo) {
    db::Query q(c, QStringLiteral("SELECT TAKEN_EMP_NO, TAKEN_DATE FROM FA051MS WHERE JOURNAL_NO = :n"));
    q.setParam(QStringLiteral("n"), journalNo);
    q.open();
    TakenIn out;
    // A missing entry leaves both fields empty, so taken() is false, exactly as for an entry
    // nobody has taken in.
    if (!q.eof()) {
        out.empNo = q.str(QStringLiteral("TAKEN_EMP_NO")).trimmed();
        out.date = q.str(QStringLiteral("TAKEN_DATE")).trimmed();
    }
    return out;
}

// The one wording of an entry's name, used by the commit check, EntryStateText,
// ApprovalNumberHolder and TakenInText: 7 gives "카드 승인 기록 7".
QString JournalEntryText(qint64 journalNo) { return QStringLiteral("카드 승인 기록 %1").arg(journalNo); }

namespace {
// "YYYYMMDDHHMMSS" as the clerk reads it: "2026-12-16 10:05".
QString stampText(const QString &d) {
    // "20261216100530" becomes "2026-12-16 10:05", dropping the seconds. Text shorter than 12
    // characters, empty included, is returned unchanged.
    return d.size() >= 12 ? QStringLiteral("%1-%2-%3 %4:%5")
                                .arg(d.mid(0, 4), d.mid(4, 2), d.mid(6, 2), d.mid(8, 2), d.mid(10, 2))
                          : d;
}

// HoldEntry, ReleaseEntry and EntriesHeld all pass this kind, so a number held by one is what
// EntriesHeld reports.
const QString kHoldKind = QStringLiteral("FA051MS");
} // namespace

QString TakenInText(qint64 journalNo, const TakenIn &taken) {
    return QStringLiteral("%1은(는) 사번 %2이(가) %3에 결제에 포함했습니다.")
        .arg(JournalEntryText(journalNo), taken.empNo, stampText(taken.date));
}

// Picks one sentence from STATUS, checked in this order: N, O with RESOLVED_KIND "Y", plain O, C,
// S, R, then everything else.
QString EntryStateText(db::Connection &c, qint64 journalNo) {
    db::Query q(c, QStringLiteral("SELECT STATUS, RESOLVED_KIND, RESOLVED_EMP_NO, RESOLVED_DATE, CANCEL_KIND, "
                                  "BILL_NO, TAKEN_EMP_NO, TAKEN_DATE, U_EMP_NO, U_DATE FROM FA051MS "
                                  "WHERE JOURNAL_NO = :n"));
    q.setParam(QStringLiteral("n"), journalNo);
    q.open();
    const QString entry = JournalEntryText(journalNo);
    // A missing entry gets its own sentence rather than an empty string.
    if (q.eof())
        return QStringLiteral("%1이(가) 없습니다.").arg(entry);
    const QString status = q.str(QStringLiteral("STATUS")).trimmed();
    const QString resolvedBy = q.str(QStringLiteral("RESOLVED_EMP_NO")).trimmed();
    const QString resolvedAt = q.str(QStringLiteral("RESOLVED_DATE")).trimmed();
    const QString by = q.str(QStringLiteral("U_EMP_NO")).trimmed();
    const QString at = q.str(QStringLiteral("U_DATE")).trimmed();
    // Builds "who did what when". An empty employee number shows as "(없음)", and the time goes
    // through stampText.
    const auto did = [&](const QString &who, const QString &when, const QString &what) {
        return QStringLiteral("%1은(는) 사번 %2이(가) %3에 %4")
            .arg(entry, who.isEmpty() ? QStringLiteral("(없음)") : who, stampText(when), what);
    };
    const TakenIn taken{q.str(QStringLiteral("TAKEN_EMP_NO")).trimmed(), q.str(QStringLiteral("TAKEN_DATE")).trimmed()};
    if (status == QLatin1String("N"))
        return did(resolvedBy, resolvedAt, QStringLiteral("승인되지 않은 것으로 확인했습니다."));
    // Must be checked before the plain "O" case below, which would otherwise swallow a charge
    // found after a lost answer. A take-in, if any, is added on a new line with \r\n.
    if (status == QLatin1String("O") && q.str(QStringLiteral("RESOLVED_KIND")).trimmed() == QLatin1String("Y")) {
        QString out = did(resolvedBy, resolvedAt, QStringLiteral("승인된 것으로 확인했습니다."));
        if (taken.taken())
            out += QStringLiteral("\r\n") + TakenInText(journalNo, taken);
        return out;
    }
    if (status == QLatin1String("O"))
        return QStringLiteral("%1은(는) 승인되어 아직 결제에 저장되지 않았습니다.").arg(entry);
    // Cancellations are credited to the last writer, U_EMP_NO and U_DATE. CANCEL_KIND "T" means
    // the terminal; any other value means the card server.
    if (status == QLatin1String("C"))
        return did(by, at,
                   q.str(QStringLiteral("CANCEL_KIND")).trimmed() == QLatin1String("T")
                       ? QStringLiteral("단말기에서 취소된 것으로 확인했습니다.")
                       : QStringLiteral("카드 서버에서 취소했습니다."));
    if (status == QLatin1String("S"))
        return did(by, at, QStringLiteral("결제(빌번호 %1)에 저장했습니다.").arg(q.str(QStringLiteral("BILL_NO"))));
    if (status == QLatin1String("R"))
        return QStringLiteral("%1은(는) 카드 서버가 거절한 승인 요청입니다.").arg(entry);
    // Statuses not matched above, such as "U" and "P", fall through to "result unknown".
    return QStringLiteral("%1은(는) 아직 승인 결과를 알 수 없습니다.").arg(entry);
}

// A blank number returns empty without querying anything. A stored card line is looked for first,
// and only then other journal entries.
QString ApprovalNumberHolder(db::Connection &c, const QString &agreeNo, qint64 ownJournalNo) {
    const QString no = agreeNo.trimmed();
    if (no.isEmpty())
        return QString();
    {
        // Only IA030MS rows whose ORG_BILL_NO is null count. Of several, the earliest by sale
        // date, then bill number, is named.
        db::Query q(c, QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, BILL_NO FROM IA030MS "
                                      "WHERE AGREE_NO = :a AND ORG_BILL_NO IS NULL "
                                      "ORDER BY SALE_DATE, BILL_NO"));
        q.setParam(QStringLiteral("a"), no);
        q.open();
        if (!q.eof())
            return QStringLiteral("%1 %2 빌 %3의 카드 결제")
                .arg(q.str(QStringLiteral("SALE_DATE")), q.str(QStringLiteral("UPJANG_CODE")),
                     q.str(QStringLiteral("BILL_NO")));
    }
    // The caller's own entry is excluded, so an entry never reports itself. Of several, the lowest
    // journal number is named.
    db::Query q(c, QStringLiteral("SELECT JOURNAL_NO FROM FA051MS WHERE AGREE_NO = :a AND JOURNAL_NO <> :own "
                                  "ORDER BY JOURNAL_NO"));
    q.setParam(QStringLiteral("a"), no);
    q.setParam(QStringLiteral("own"), ownJournalNo);
    q.open();
    return q.eof() ? QString() : JournalEntryText(q.int64(QStringLiteral("JOURNAL_NO")));
}

// Hold, release and lookup of holds are thin wrappers over db/session_hold under kHoldKind.
void HoldEntry(db::Connection &c, qint64 journalNo) { db::holdNumber(c, kHoldKind, journalNo); }

void ReleaseEntry(db::Connection &c, qint64 journalNo) { db::releaseNumber(c, kHoldKind, journalNo); }

QSet<qint64> EntriesHeld(db::Connection &c, const QList<qint64> &journalNos) {
    return db::numbersHeld(c, kHoldKind, journalNos);
}

namespace {
// The entry and its contract's group.
const QString kEntryColumns = QStringLiteral(
    "SELECT J.JOURNAL_NO, J.STATUS, J.CARD_NO, J.SALE_AMT, J.AGREE_NO, J.AGREE_DATE, J.HALBU_MONTH, "
    "J.REQUEST_DATE, J.WORKSTATION, J.EVENT_NO, J.PAY_PURPOSE, J.RESOLVED_KIND, J.TAKEN_DATE, J.TAKEN_EMP_NO, "
    "B.MEMBER_NAME AS GROUP_NAME "
    "FROM FA051MS J LEFT JOIN FA010MS F ON F.EVENT_NO = J.EVENT_NO "
    "LEFT JOIN BA040MS B ON B.MEMBER_NO = F.MEMBER_NO ");

// Opens the query itself, so callers bind parameters but do not call open().
QList<JournalEntry> readEntries(db::Query &q) {
    QList<JournalEntry> out;
    // The loop runs over every row; an empty result gives an empty list.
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
        // purposeFromCode gives the optional purpose; the entry's purpose is empty when no purpose
        // code is recognised.
        e.purpose = purposeFromCode(q.str(QStringLiteral("PAY_PURPOSE")).trimmed());
        e.resolvedKind = q.str(QStringLiteral("RESOLVED_KIND")).trimmed();
        e.takenDate = q.str(QStringLiteral("TAKEN_DATE")).trimmed();
        e.takenEmpNo = q.str(QStringLiteral("TAKEN_EMP_NO")).trimmed();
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

// Contract numbers are compared after trimming. An entry with no purpose belongs to every payment
// of its contract, so event "4126120001" without a purpose matches both its Deposit and its
// Settlement payments.
bool EntryBelongsTo(const JournalEntry &e, const JournalPayment &payment) {
    if (e.eventNo.trimmed() != payment.eventNo.trimmed())
        return false;
    return !e.purpose || *e.purpose == payment.purpose;
}

// The switch covers all four purposes; the empty return after it is only reached for a value
// outside them.
QString PurposeName(PaymentPurpose purpose) {
    switch (purpose) {
    case PaymentPurpose::Deposit: return QStringLiteral("계약금");
    case PaymentPurpose::Settlement: return QStringLiteral("정산");
    case PaymentPurpose::OutletBill: return QStringLiteral("영업장 결제");
    case PaymentPurpose::PosLine: return QStringLiteral("타영업장 결제");
    }
    return QString();
}

// With no event, group or purpose, this yields "계약 없음".
QString EntryContractText(const JournalEntry &e) {
    QString out = QStringLiteral("계약 ") + (e.eventNo.isEmpty() ? QStringLiteral("없음") : e.eventNo);
    if (!e.groupName.isEmpty())
        out += QLatin1Char(' ') + e.groupName;
    if (e.purpose)
        out += QStringLiteral(" (%1)").arg(PurposeName(*e.purpose));
    return out;
}

// Only status "O" reads "승인 저장 확인 필요"; every other status reads "승인 결과 확인 필요". No purpose shows as
// "카드", and no event shows as "계약 없는 결제".
QString EntryElsewhereNote(const JournalEntry &e) {
    const QString what = e.purpose ? PurposeName(*e.purpose) : QStringLiteral("카드");
    const QString event = e.eventNo.isEmpty() ? QStringLiteral("계약 없는 결제") : e.eventNo;
    const bool charged = e.status == QLatin1String("O");
    return QStringLiteral("%1의 %2 %3").arg(event, what, charged ? QStringLiteral("승인 저장 확인 필요")
                                                                 : QStringLiteral("승인 결과 확인 필요"));
}

ApprovalsToAsk ApprovalsForPayment(db::Connection &c, const JournalPayment &payment, const QString &upjangCode,
                                   const QString &ip, const QString &staleBefore, const QList<qint64> &own) {
    // Workstations are compared through COALESCE on both sides, so a null WORKSTATION matches an
    // empty ip. Each of :ip, :u and :stale is bound once and used in several places.
    db::Query q(c, kEntryColumns + QStringLiteral("WHERE ") + kUnknownCondition +
                       QStringLiteral(" OR (J.STATUS = 'O' AND J.RESOLVED_KIND = 'Y' AND J.UPJANG_CODE = :u) "
                                      "OR (J.STATUS = 'O' AND COALESCE(J.WORKSTATION, '') = COALESCE(:ip, '')) "
                                      "ORDER BY J.JOURNAL_NO"));
    q.setParam(QStringLiteral("ip"), ip);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("stale"), staleBefore);
    ApprovalsToAsk out;
    const QList<JournalEntry> entries = readEntries(q);
    // Only numbers outside `own` are asked about, since own entries are skipped whatever their
    // hold state is.
    QList<qint64> numbers;
    for (const JournalEntry &e : entries)
        if (!own.contains(e.journalNo))
            numbers << e.journalNo;
    // Shown by a dialog that is still open, here or on another window: it
    // is that dialog's, not a charge left behind.
    const QSet<qint64> held = EntriesHeld(c, numbers);
    // The order of tests decides each entry's list. Another payment's entry goes to `elsewhere`
    // whatever its status. Then any status other than "O" ("U" or "P") goes to `unknown`, "O" with
    // RESOLVED_KIND "Y" goes to `chargedUnsaved`, and the rest of the "O" entries go to
    // `openOfWorkstation`.
    for (const JournalEntry &e : entries) {
        if (own.contains(e.journalNo) || held.contains(e.journalNo))
            continue;
        // An entry can match the query as both the outlet's found charge and the workstation's
        // open entry, but it still lands in exactly one list.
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

// Entries are matched by the masked card number, which is the only form the journal keeps. The
// approval number is trimmed before binding.
QList<JournalEntry> EntriesOfHandApproval(db::Connection &c, const QString &cardText, const QString &agreeNo) {
    const QString masked = platform::maskCardNumber(cardText);
    // A card text that masks to nothing yields an empty list without a query.
    if (masked.isEmpty())
        return {};
    db::Query q(c, kEntryColumns + QStringLiteral(
                                       "WHERE J.CARD_NO = :card AND ("
                                       "(J.STATUS = 'O' AND J.RESOLVED_KIND = 'Y' "
                                       "AND (COALESCE(J.AGREE_NO, '') = '' OR J.AGREE_NO = :a)) "
                                       "OR J.STATUS = 'U' "
                                       "OR (J.AGREE_NO = :a AND (J.STATUS = 'O' OR (J.STATUS = 'S' AND J.CANCEL_KIND IS NULL)))) "
                                       "ORDER BY J.JOURNAL_NO"));
    q.setParam(QStringLiteral("card"), masked);
    q.setParam(QStringLiteral("a"), agreeNo.trimmed());
    return readEntries(q);
}

// The amount must match exactly, the outlet is not restricted, and only statuses "U" and "P"
// count. A card text that masks to nothing returns no entries.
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
