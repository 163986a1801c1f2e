#pragma once
// The journal of card approvals (FA051MS). The card server takes the money
// the moment it grants an approval, long before the payment is saved; each
// granted approval is therefore committed to the journal at once, so that a
// dialog closed without OK, a failed save or a workstation that dies leaves
// a record of money taken without a payment ("open"). The payment save marks
// its entries saved in its own transaction; a granted cancellation marks its
// entry cancelled.
#include "db/connection.h"

#include <QList>
#include <QString>

namespace settlement {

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
// confirmed (throws db::DbError when the entry is not open).
void RecordCancelledAtTerminal(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip);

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
// then on, like a granted approval) or not charged.
void ResolveUnknownApproval(db::Connection &c, qint64 journalNo, bool charged, const QString &empNo,
                            const QString &ip);

// An entry as the payment dialogs list it.
struct JournalEntry {
    qint64 journalNo = 0;
    QString status;
    QString cardNo;        // masked
    qint64 amount = 0;
    QString agreeNo;
    QString requestDate;   // "YYYYMMDDHHMMSS"
    QString workstation;
};

// Entries whose outcome is unknown that a payment dialog of the workstation
// `ip` at the outlet lists: unknown ones of the workstation or the outlet,
// pending ones of the workstation (it died in the exchange), and pending
// ones of the outlet requested before `staleBefore` ("YYYYMMDDHHMMSS"),
// longer ago than any exchange lasts.
QList<JournalEntry> UnknownApprovals(db::Connection &c, const QString &upjangCode, const QString &ip,
                                     const QString &staleBefore);
// Unknown or pending entries of the same (masked) card and amount, at any
// outlet: a new request for them may charge the card twice.
QList<JournalEntry> UnknownApprovalsOfCard(db::Connection &c, const QString &cardText, qint64 amount);

} // namespace settlement
