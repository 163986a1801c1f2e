#pragma once
// The check of a COMMIT that may have written bills (db::CommitCheck), told
// by the bills' own rows in FA040MS, FA050MS and IA010MS with the writer's
// marks (U_EMP_NO, U_IP, U_DATE): a save that wrote new bills under numbers
// it drew, or one that changed stored bills (a line removed, a bill moved to
// another event).
#include "db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace settlement {

// A bill by its key (the sale date "YYYYMMDD", outlet, POS and number).
struct BillKey {
    QString saleDate, upjangCode, posNo;
    qint64 billNo = 0;
};

// Every row of the bills in FA040MS, FA050MS and IA010MS with the writer's
// marks (U_EMP_NO, U_IP, U_DATE), as texts in an order of their own.
QStringList billRows(db::Connection &c, const QList<BillKey> &bills);

// The check of a save that wrote new bills under numbers it drew: the
// bills' rows read now, inside the save's transaction just before its
// COMMIT. Saved when a read afterwards gives the same rows; NotSaved when
// none of them is there (the numbers free, or another save's bills under
// them); Unknown otherwise.
db::CommitCheck newBillsCheck(db::Connection &c, const QList<BillKey> &bills, const QString &what);

// The check of a save that changed stored bills (a line removed, a bill
// moved to another event): the bills' rows before its writes and again just
// before its COMMIT. Saved when a read afterwards gives the second picture,
// NotSaved when it gives the first, Unknown otherwise.
struct ChangedBills {
    QList<BillKey> bills;
    QStringList before, after;
    void takeBefore(db::Connection &c) { before = billRows(c, bills); }
    void takeAfter(db::Connection &c) { after = billRows(c, bills); }
    db::CommitCheck check(const QString &what) const;
};

} // namespace settlement
