#pragma once
// The figures of a banquet's settlement: what the contract promised, what
// the outlets sold and took, the deposit balance, and what the settlement
// counter (outlet 6001) has settled of the part charged to the group.
//
// Payments follow the one money rule (app/money_rule.h): summary lines and
// deposit lines never count, the counter's settlement receipts count only as
// 정산액, never as 현장직불; 단체후불 and 정산액 are the sums of the
// collected-charge rule (db/collected_charges.h), the ones the procedures
// that remove or move sales weigh. Every outlet counts, leased outlets included
// (app::money::outletCountsInBanquet): a leased outlet's charge to the group
// is in 단체후불 and the remainder the counter collects.
//
//   const auto f = settlement::settlementFigures(conn, eventNo);
//   if (f.remain <= 0) ... nothing left to pay
#include "db/connection.h"
#include "platform/pay_codes.h"

#include <QString>

namespace settlement {

inline const QString kSettlementUpjang = QString(platform::pay::kSettlementCounter);

struct SettlementFigures {
    qint64 contractTotal = 0;   // 계약총액: the contract lines in use (app/contract_total.h)
    qint64 saleTotal = 0;       // 매출총액 (also 결재총액): the sale lines
    qint64 direct = 0;          // 현장직불: outlet payments but 150, 140, 130
    qint64 credit = 0;          // 단체후불: payments charged to the group (150)
    qint64 depositBalance = 0;  // 선수잔액: deposits in less deposits used
    qint64 settled = 0;         // 정산액: settlement payments at 6001
    qint64 remain = 0;          // 결재잔액: credit less settled; 0 without any 150
    qint64 leased = 0;          // 임대업장: the part of 현장직불 and 단체후불 taken at
                                // leased outlets (JA010MS.DIRECT_MANAGE_YN not "Y")
};

// True for the pay codes of a settlement payment at 6001 (110, 115, 120,
// 125, 160, 170, 420), as app/money_rule.h has them.
bool isSettlementPayCode(const QString &payCode);
// The same as an SQL condition over FA050MS under the alias: a counted line
// (app/money_rule.h) of the counter 6001 with a settlement pay code. Every
// list of settled amounts uses it, so they agree with 정산액.
QString settledSql(const QString &alias);
// True when the outlet's sales and payments count in the figures: the money
// rule's app::money::outletCountsInBanquet (every outlet).
bool outletCounts(const QString &upjangCode);

// Reads the figures of the event; every sum in checked 64-bit arithmetic
// (throws std::overflow_error). An empty or unknown event gives all zeros.
SettlementFigures settlementFigures(db::Connection &c, const QString &eventNo);

} // namespace settlement
