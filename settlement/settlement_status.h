#pragma once
// The sales and settlement status of banquets over a date range and an
// event-number range: one row per event with its sales, direct and deferred
// receipts, settled amount, remainder and deposits, the event's sales and
// receipts in detail, and the rows of the printed status report.
//
// Payments follow the shared money rule (app/money_rule.h) and the settled
// amount the settlement screen's rule (settledSql of settlement_figures.h):
//   매출금액  FA040MS of group events (MEMBER_NO "40...") in range
//   현장직불  counted FA050MS of group events, outlets but 6001, pay codes but 150 and 420
//   단체후불  counted FA050MS of group events, outlets but 6001, pay code 150
//   정산금액  settled at 6001 in range, any event
//   잔액      단체후불 - 정산금액
//   선수금    FD020MS deposits in ("001"), whatever their date
// An empty bound is no bound.
#include "db/connection.h"

#include <QString>

namespace db {
class Query;
}

namespace settlement::status {

struct Bounds {
    QString eventFrom, eventTo;   // event numbers
    QString dateFrom, dateTo;     // "YYYYMMDD"
};
// Binds the bounds to aEventFrom, aEventTo, aDateFrom, aDateTo (empty: NULL).
void bind(db::Query &q, const Bounds &b);

// One row per event: EVENT_NO, EVENT_NAME, MEMBER_NO, MEMBER_NAME, EMP_NAME,
// SALE_AMT, DIRECT_AMT, DEFER_AMT, SETTLE_AMT, REMAIN_AMT, DEPOSIT_AMT, by
// event number.
QString listSql();
// The sales of one event (:aEventNo) in the date range, per outlet, menu and
// unit price: UPJANG_CODE, UPJANG_NAME, MENU_CODE, MENU_NAME, SALE_QTY,
// UNIT_AMT, SALE_AMT.
QString saleDetailSql();
// The counted receipts of one event in the date range, per outlet and pay
// code, cards typed in from a terminal apart (MANUAL "Y": not approved
// through the card server): UPJANG_CODE, UPJANG_NAME, PAY_CODE, PAY_NAME,
// MANUAL, SALE_AMT.
QString paymentDetailSql();
// The printed report: per listed event, highest number first, its summary
// row (KIND 0: the list's figures) and then its sales rows (KIND 1: outlet,
// menu, quantity, unit price, amount of the event's group sales), ranked
// within the event (RNK).
QString reportSql();

} // namespace settlement::status
