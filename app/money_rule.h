#pragma once
// The one rule of money that every sum of payments follows: the settlement,
// the inquiries, the result notice, the reports and the receipt all call
// this, none writes its own SUM(CASE ...).
//
// A payment line of FA050MS counts when
//   - it is not a summary line (151 of a bill, 401 of a deposit bill): those
//     repeat the bill's own payment lines;
//   - it is not a payment line of a deposit (PAY_GUBUN "1"): a deposit is
//     counted once, where it is applied (advance transfer, 420).
// Charges to the group (150) and credit (170) count: they are part of what
// settles the event. 150 is told apart as the deferred part.
//
// Of the counted lines, those the settlement counter (outlet 6001) took with
// a settlement pay code (110 cash, 115 bank, 120 card, 125 card taken at the
// point of sale, 160 voucher, 170 credit, 420 advance transfer) are the
// settlement of the event (정산액): they are never an outlet's sale or direct
// payment. A group charge (150) at the counter settles nothing. Every other counted line is an outlet
// payment: paid on the spot (직불) or charged to the group (150, 후불).
// Commission is owed on outlet payments only.
//
// Leased outlets (class "4" codes the resort does not run, every "4…" but
// 4053 and 4058) count in a banquet's money like any other outlet: the sale
// in 매출, a payment on the spot in 현장직불, a charge to the group (150) in
// 단체후불 and so in the remainder the settlement counter collects. The group
// pays all it was charged at the counter, whoever sold it; the tenant's
// share is settled with the tenant apart (its commission, FCS010). No sum of
// a banquet's money leaves an outlet out, so the settlement screen, the
// result notice, the sales reports and the outlet lists show one figure.
//
// The counted-line condition and the counter's code are those of the pay
// code table (platform/pay_codes.h), which the procedures read as well.
//
// Amounts are 64-bit whole won; sums are checked and a sum that would not
// fit is an error, never a wrapped number.
#include "db/connection.h"
#include "platform/pay_codes.h"

#include <QString>

namespace app::money {

// True when a payment line with this pay code and pay purpose counts.
bool paymentCounts(const QString &payCode, const QString &payGubun);
// Pay codes that are summaries of a bill, never counted.
bool isSummaryCode(const QString &payCode);
// True for the deferred part of the counted lines (charged to the group).
bool isDeferredCode(const QString &payCode);

// The same rule as an SQL condition over FA050MS under the given alias
// ("A" gives "(A.PAY_CODE NOT IN ('151', '401') AND COALESCE(A.PAY_GUBUN, '0') <> '1')").
QString paymentCountsSql(const QString &alias);
// The deferred part as an SQL condition over the same alias.
QString deferredSql(const QString &alias);

// The settlement counter: deposits and settlement payments are taken there.
inline const QString kSettlementCounter = QString(platform::pay::kSettlementCounter);
// The pay codes of a settlement payment at the counter.
bool isSettlementPayCode(const QString &payCode);
// True for a counted line that settles the event (정산액).
bool isSettlementReceipt(const QString &upjangCode, const QString &payCode, const QString &payGubun);
// True for a counted line that is an outlet's payment (its sale, paid on the
// spot or charged to the group): counted and not a settlement receipt.
bool outletPaymentCounts(const QString &upjangCode, const QString &payCode, const QString &payGubun);
// Both as SQL conditions over FA050MS under the alias.
QString settlementReceiptSql(const QString &alias);
QString outletPaymentSql(const QString &alias);

// True when an outlet's sales and payments count in a banquet's money: every
// outlet, leased outlets included (the rule above).
bool outletCountsInBanquet(const QString &upjangCode);

struct Settled {
    qint64 total = 0;      // every counted line
    qint64 deferred = 0;   // charged to the group (150)
    qint64 direct() const { return total - deferred; }
};
// The settled amount of an event over FA050MS, optionally only of sale dates
// from .. to ("YYYYMMDD", either empty for open-ended).
Settled settledAmount(db::Connection &c, const QString &eventNo, const QString &fromDate = QString(),
                      const QString &toDate = QString());

// The supply value of an amount that includes 10 % VAT: round(10 a / 11)
// (never a tie, 11 being odd), computed without overflow; VAT is a - net.
qint64 netOfVat(qint64 amount);

// Checked arithmetic of whole won, the one set every sum of money uses:
// false (and `out` untouched) when the result does not fit 64 bits.
bool add(qint64 a, qint64 b, qint64 *out);
bool subtract(qint64 a, qint64 b, qint64 *out);
bool multiply(qint64 a, qint64 b, qint64 *out);
// The same, throwing std::overflow_error.
qint64 addChecked(qint64 a, qint64 b);
qint64 mulChecked(qint64 a, qint64 b);

} // namespace app::money
