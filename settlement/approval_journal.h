#pragma once
// The journal of card approvals (FA051MS). The card server takes the money
// the moment it grants an approval, long before the payment is saved; each
// granted approval is therefore committed to the journal at once, so that a
// dialog closed without OK, a failed save or a workstation that dies leaves
// a record of money taken without a payment ("open"). The payment save marks
// its entries saved in its own transaction; a granted cancellation marks its
// entry cancelled.
#include "db/connection.h"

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
// Commits the cancellation of an open entry (throws db::DbError when the
// entry is not open).
void RecordCancelledApproval(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip);
// Commits that an open entry was cancelled at the card terminal, as the clerk
// confirmed (throws db::DbError when the entry is not open).
void RecordCancelledAtTerminal(db::Connection &c, qint64 journalNo, const QString &empNo, const QString &ip);

} // namespace settlement
