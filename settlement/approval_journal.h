#pragma once
// The journal of card approvals (FA051MS). The card server takes the money
// the moment it grants an approval, long before the payment is saved; each
// granted approval is therefore committed to the journal at once, so that a
// dialog closed without OK, a failed save or a workstation that dies leaves
// a record of money taken without a payment ("open"). The payment save marks
// its entries saved in its own transaction; a granted cancellation marks its
// entry cancelled. Each entry belongs to the payment it was taken for, a
// contract and a purpose (JournalPayment): only a dialog of that payment
// asks about it, resolves it or takes it in; the procedures refuse the rest.
// Each write commits with a check of its entry (db::StoredRows): a COMMIT
// that failed after it stored returns as stored, one that cannot be told
// throws db::CommitOutcomeUnknown naming the entry ("카드 승인 기록 7").
#include "db/connection.h"
#include "settlement/payment_purpose.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace settlement {

// The payment an approval is taken for: a contract (event) and the kind of
// payment. Every entry records both; older entries have no purpose and go
// by their contract alone.
struct JournalPayment {
    QString eventNo;
    PaymentPurpose purpose = PaymentPurpose::Settlement;
};

struct GrantedApproval {
    QString eventNo;
    QString saleDate;      // "YYYYMMDD"
    QString upjangCode;
    QString cardText;      // as read or typed; only its masked number is kept
    int halbuMonth = 0;
    QString agreeNo;
    QString agreeDate;     // "YYYYMMDD"
    qint64 amount = 0;
    QString terminalId;
    QString kamaengNo;
    QString empNo;         // LoginEmpNo
    QString ip;            // LocalIp: the workstation
    std::optional<PaymentPurpose> purpose;
};

// Commits one granted approval and returns its journal number. Refuses
// (throws db::DbError) inside an open transaction: the entry must outlive
// whatever that transaction does.
qint64 RecordGrantedApproval(db::Connection &c, const GrantedApproval &approval);
// Commits the cancellation of an open entry with the card server's number of
// the cancellation (throws db::DbError when the entry is not open).
void RecordCancelledApproval(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip,
                             const QString &cancelAgreeNo = QString());
// Commits that an open entry was cancelled at the card terminal, as the clerk
// confirmed (throws db::DbError when the entry is not open, or, with
// `payment`, not of that payment).
void RecordCancelledAtTerminal(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip,
                               const std::optional<JournalPayment> &payment = std::nullopt);

// Approvals whose answer may be lost. The entry is committed as pending
// before the request leaves; the answer, when one came back whole, makes it
// granted (open) or refused; without one it stays "outcome unknown" until a
// clerk says whether the card was charged.
struct PendingApproval {
    QString eventNo;
    QString saleDate;      // "YYYYMMDD"
    QString upjangCode;
    QString cardText;      // only its masked number is kept
    int halbuMonth = 0;
    qint64 amount = 0;
    QString terminalId;
    QString empNo;
    QString ip;
    std::optional<PaymentPurpose> purpose;
};
enum class ApprovalOutcome { Granted, Refused, Unknown };

// Commits a pending entry and returns its journal number (refused inside an
// open transaction, like the others).
qint64 RecordPendingApproval(db::Connection &c, const PendingApproval &approval);
// Commits the answer to a pending entry; agreeNo, agreeDate and kamaengNo
// for a granted one.
void RecordApprovalOutcome(db::Connection &c, qint64 journalNo, ApprovalOutcome outcome, const QString &errCode,
                           const QString &agreeNo, const QString &agreeDate, const QString &kamaengNo,
                           const QString &empNo, const QString &ip);
// Commits the clerk's word on an unknown entry: charged (it is open from
// then on, like a granted approval) or not charged. With `payment`, only an
// entry of that payment.
void ResolveUnknownApproval(db::Connection &c, qint64 journalNo, bool charged, const QString &empNo,
                            const QString &ip, const std::optional<JournalPayment> &payment = std::nullopt);

// An entry as the payment dialogs list it.
struct JournalEntry {
    qint64 journalNo = 0;
    QString status;
    QString cardNo;        // masked
    qint64 amount = 0;
    QString agreeNo;
    QString agreeDate;     // "YYYYMMDD"
    int halbuMonth = 0;
    QString requestDate;   // "YYYYMMDDHHMMSS"
    QString workstation;
    QString eventNo;       // the contract it was taken for
    QString groupName;     // that contract's group
    std::optional<PaymentPurpose> purpose;   // none: an entry older than purposes
    QString resolvedKind;  // "Y" found charged after its answer was lost, "N" not charged
    QString takenDate;     // when the terminal's approval number was typed at a take-in
    QString takenEmpNo;    // who typed it (the first take-in; it is written once)
};

// Where entries go. An entry is taken into (and asked about in) a payment
// of its own contract and, when it records one, its own purpose only; in
// any other payment it is shown for information and left alone.
bool EntryBelongsTo(const JournalEntry &e, const JournalPayment &payment);
// "계약금", "정산", "영업장 결제", "타영업장 결제".
QString PurposeName(PaymentPurpose purpose);
// The entry's contract as the questions name it: "계약 4126120001 바다상사 (계약금)".
QString EntryContractText(const JournalEntry &e);
// An entry of another payment, as it is listed there: "4126120001의 계약금
// 승인 결과 확인 필요" (outcome unknown) or "... 승인 저장 확인 필요"
// (charged, in no saved payment).
QString EntryElsewhereNote(const JournalEntry &e);

// What a payment dialog asks about when it opens, sorted by the rule above.
struct ApprovalsToAsk {
    // Outcome unknown (or pending of a dead exchange): was the card charged?
    QList<JournalEntry> unknown;
    // Found charged after the answer was lost and in no saved payment (taken
    // in by a dialog that never saved, or not taken in yet): take it into
    // this payment, with the approval number typed before, or was it
    // cancelled at the terminal?
    QList<JournalEntry> chargedUnsaved;
    // Granted approvals of this workstation left open: cancelled at the terminal?
    QList<JournalEntry> openOfWorkstation;
    // Any of the above of another contract or purpose: shown, never booked here.
    QList<JournalEntry> elsewhere;
};
// The entries a payment dialog of the workstation `ip` at the outlet lists:
// unknown ones of the workstation or the outlet, pending ones of the
// workstation (it died in the exchange) and of the outlet requested before
// `staleBefore` ("YYYYMMDDHHMMSS", longer ago than any exchange lasts),
// charged ones of the outlet found after a lost answer, granted ones of the
// workstation left open; `own` (entries the dialog holds) and entries held
// by another open dialog (HoldEntry) left out.
ApprovalsToAsk ApprovalsForPayment(db::Connection &c, const JournalPayment &payment, const QString &upjangCode,
                                   const QString &ip, const QString &staleBefore, const QList<qint64> &own = {});

// Unknown or pending entries of the same (masked) card and amount, at any
// outlet: a new request for them may charge the card twice.
QList<JournalEntry> UnknownApprovalsOfCard(db::Connection &c, const QString &cardText, qint64 amount);

// Commits, in a transaction of its own and before the payment is saved, the
// terminal's approval number (and its date and instalment months) of a
// charged entry the clerk takes into `payment`. `seenTakenDate` is the
// take-in the clerk was told of (JournalEntry::takenDate, TakenIn::date;
// empty: none). Who took the entry in first stays with it. Throws
// db::DbError when the entry is no charge found after a lost answer, is
// saved or cancelled already, belongs to another payment, or was taken in
// by another clerk since the one seen (TakenInText of him).
void RecordTakeIn(db::Connection &c, qint64 journalNo, const JournalPayment &payment, const QString &agreeNo,
                  const QString &agreeDate, int halbuMonth, const QString &empNo, const QString &ip,
                  const QString &seenTakenDate = QString());

// Who took an entry in, and when (both empty while nobody has). A read.
struct TakenIn {
    QString empNo;
    QString date;          // "YYYYMMDDHHMMSS"
    bool taken() const { return !date.isEmpty(); }
};
TakenIn TakeInOf(db::Connection &c, qint64 journalNo);
// What became of an entry, as the clerk whose question came too late is
// told: "카드 승인 기록 7은(는) 사번 20120456이(가) 2026-12-16 10:05에 승인된
// 것으로 확인했습니다." (resolved, cancelled, saved, ...). A read.
QString EntryStateText(db::Connection &c, qint64 journalNo);

// Where an approval number stands already, besides the entry `ownJournalNo`:
// on a stored card line (cancelled or not, "20261216 6001 빌 4의 카드 결제")
// or on another journal entry ("카드 승인 기록 7"); empty when nowhere. A
// card server's answer that carries such a number is no answer to the
// request it came back to. A read.
QString ApprovalNumberHolder(db::Connection &c, const QString &agreeNo, qint64 ownJournalNo);

// The entries a card approved elsewhere and typed in by hand may be, by its
// (masked) card: charges found after a lost answer and in no saved payment
// with no approval number yet or this one, requests whose outcome is
// unknown, and any entry, open or saved and not cancelled, that holds this
// approval number. Such a row is booked only through its entry. A read.
QList<JournalEntry> EntriesOfHandApproval(db::Connection &c, const QString &cardText, const QString &agreeNo);

// An entry that an open payment dialog shows (its exchange under way, a row
// of its grids, the take-in in its panel) is held by it: no other dialog, in
// this program or another, offers it meanwhile. Best effort, never throws
// (db/session_hold.h).
void HoldEntry(db::Connection &c, qint64 journalNo);
void ReleaseEntry(db::Connection &c, qint64 journalNo);
QSet<qint64> EntriesHeld(db::Connection &c, const QList<qint64> &journalNos);

// "카드 승인 기록 7": the entry as the clerk is told to look it up.
QString JournalEntryText(qint64 journalNo);
// "카드 승인 기록 7은(는) 사번 20110123이(가) 2026-12-16 10:00에 결제에 포함했습니다."
QString TakenInText(qint64 journalNo, const TakenIn &taken);

} // namespace settlement
