#pragma once
// What the outlet sales entry reads and writes, apart from its screen: the
// lines of an event's day at one outlet, the paid total of that day, the new
// lines of a leased outlet saved as bills of their own with their payments,
// and the removal or cancellation of one stored line.
//
// Bill numbers are drawn inside the save's transaction under the payment
// save's allocation lock: the highest bill of the date, outlet and POS "01"
// across events (FA040MS, FA050MS, IA010MS) plus one, the same allocator the
// payment dialog draws from, so two workstations never give one number twice.
#include "db/connection.h"
#include "outlet_sales/sales_of_day.h"

#include <QHash>
#include <QList>
#include <QString>

namespace outlet_sales {

inline const QString kSalesPosNo = QStringLiteral("01");

// The 21 columns of the lines grid, in the order of the search's fields.
enum SalesColumn {
    cEventNo = 0, cEventName, cSaleDate, cUpjangCode, cUpjangName, cBillNo, cBillSeq, cMemberNo, cMemberName,
    cSaleYn, cMenuCode, cMenuName, cUnitAmt, cSaleQty, cSaleAmt, cPayCode, cRemarks, cTaxYn, cTaxCalcuCode,
    cListPrice, cStatus, cSalesColumnCount
};

// The search: an event's lines of one date at one outlet, with names, the
// menu's tax flags and list price, a blank pay code (the screen shows its
// bill's, BillPayCodes) and a blank status.
// Parameters :event_no, :sale_date, :upjang_code (an empty one matches all).
QString SalesLinesSql();

// The pay codes of every bill of the date at the outlet (POS "01") by bill
// number, as its payments that count hold them (the money rule: no summary,
// no deposit line), in code order and "/" between: "110", "150", "110/150"
// for a bill split over cash and a charge to the group. A bill without such
// a payment is absent.
QHash<qint64, QString> BillPayCodes(db::Connection &c, const QString &saleDate, const QString &upjangCode);

// The paid total of the event's day at the outlet (POS "01"), counted by the
// money rule (summary lines never).
qint64 ReadPaidTotal(db::Connection &c, const QString &eventNo, const QString &saleDate, const QString &upjangCode);

// One new line of a leased outlet: a bill of its own paid with its amount.
struct LeasedSale {
    QString eventNo, saleDate, upjangCode, memberNo, saleYn = QStringLiteral("Y"), menuCode, remarks;
    QString payCode;   // "110" direct, "150" charged to the group
    qint64 unitAmt = 0, saleQty = 0, saleAmt = 0;
};

// Writes every sale as a bill of its own (sequence 1) with one payment line
// of its amount and pay code, in one transaction; returns the bill numbers
// in order. Throws db::DbError (rolled back, nothing written). A COMMIT that
// failed is checked by the bills' rows (newBillsCheck): stored returns as
// saved; db::CommitOutcomeUnknown when it cannot be told, its check and
// bills then kept in `unsettled` (when given) for the next try.
QList<qint64> SaveLeasedSales(db::Connection &c, const QList<LeasedSale> &sales, const QString &empNo,
                              const QString &ip, db::UnsettledSave *unsettled = nullptr);

// Removes ("0") or cancels with its point-of-sale line ("1") one stored
// line. A message from the procedure is a refusal: rolled back and returned;
// empty when done. A line charged to the group that the settlement counter
// has collected stays while the event's settlement would then exceed its
// charges (settlement::ChargesExceeded, read under the event's lock after
// the bill numbers'). The COMMIT is checked by the bill's rows (its check
// kept in `unsettled`, when given, if it cannot tell, as a removal of
// storedLineRemoval(gubun, key)). Throws db::DbError.
struct StoredLineKey {
    QString eventNo, saleDate, upjangCode, saleYn;
    qint64 billNo = 0, billSeq = 0;
};
QString RemoveStoredLine(db::Connection &c, const QString &gubun, const StoredLineKey &key,
                         db::UnsettledSave *unsettled = nullptr);
// What a removal of one stored line is the removal of (the values its
// UnsettledSave keeps): its retry is told apart from another line's.
QString storedLineRemoval(const QString &gubun, const StoredLineKey &key);

} // namespace outlet_sales
