/*
 * Applies one counting rule to FA050MS payment lines in two forms: C++ predicates on a line's
 * codes, and SQL condition text for a table alias. Both forms are built on the pay code table in
 * platform::pay. settledAmount selects an event's counted lines with the SQL form and sums them in
 * C++, splitting off the deferred part with isDeferredCode. Sums go through add or multiply, so a
 * result that does not fit 64 bits becomes false or std::overflow_error rather than a wrapped
 * number.
 */
#include "app/money_rule.h"

#include "db/query.h"
#include "platform/pay_codes.h"

#include <QStringList>

#include <stdexcept>

namespace app::money {

bool isSummaryCode(const QString &payCode) { return platform::pay::isSummary(payCode); }

bool isDeferredCode(const QString &payCode) { return platform::pay::isDeferred(payCode); }

bool paymentCounts(const QString &payCode, const QString &payGubun) { return platform::pay::counts(payCode, payGubun); }

namespace {
using platform::pay::sqlList;
// The list is built once, on the first call, from every pay code whose settles flag is set; later
// calls return that same list.
const QStringList &settlementPayCodes() {
    static const QStringList codes = platform::pay::codesWhere(&platform::pay::PayCode::settles);
    return codes;
}
} // namespace

QString paymentCountsSql(const QString &alias) { return platform::pay::countsSql(alias); }

QString deferredSql(const QString &alias) {
    return QStringLiteral("(%1.PAY_CODE IN (%2))").arg(alias, sqlList(&platform::pay::PayCode::deferred));
}

bool isSettlementPayCode(const QString &payCode) { return platform::pay::settles(payCode); }

// A line must count before settlesEvent judges its outlet and pay code, so an uncounted summary or
// deposit line at the counter is never a settlement receipt.
bool isSettlementReceipt(const QString &upjangCode, const QString &payCode, const QString &payGubun) {
    return paymentCounts(payCode, payGubun) && platform::pay::settlesEvent(upjangCode, payCode);
}

bool outletPaymentCounts(const QString &upjangCode, const QString &payCode, const QString &payGubun) {
    return paymentCounts(payCode, payGubun) && !isSettlementReceipt(upjangCode, payCode, payGubun);
}

bool outletCountsInBanquet(const QString &upjangCode) {
    // A leased outlet's group charge is collected at the counter like any
    // other: leaving it out of the figures would leave it owed to nobody.
    Q_UNUSED(upjangCode);
    return true;
}

namespace {
// The counter's own receipts, without the counted condition.
QString atCounterSql(const QString &alias) {
    // The counter code and the joined settlement codes are written into the SQL text as quoted
    // literals, not bound as parameters.
    return QStringLiteral("(%1.UPJANG_CODE = '%2' AND %1.PAY_CODE IN ('%3'))")
        .arg(alias, kSettlementCounter, settlementPayCodes().join(QStringLiteral("', '")));
}
} // namespace

QString settlementReceiptSql(const QString &alias) {
    return QStringLiteral("(%1 AND %2)").arg(paymentCountsSql(alias), atCounterSql(alias));
}

QString outletPaymentSql(const QString &alias) {
    return QStringLiteral("(%1 AND NOT %2)").arg(paymentCountsSql(alias), atCounterSql(alias));
}

Settled settledAmount(db::Connection &c, const QString &eventNo, const QString &fromDate, const QString &toDate) {
    // Each line is read and added in checked 64-bit arithmetic: a database
    // SUM could overflow (PostgreSQL widens to numeric, SQLite raises).
    QString sql = QStringLiteral("SELECT A.PAY_CODE, A.SALE_AMT FROM FA050MS A WHERE A.EVENT_NO = :aEventNo AND ") +
                  paymentCountsSql(QStringLiteral("A"));
    // Each date bound is added to the SQL here and bound below under the same test, so the
    // statement names exactly the parameters that are set.
    if (!fromDate.isEmpty())
        sql += QStringLiteral(" AND A.SALE_DATE >= :aFrom");
    if (!toDate.isEmpty())
        sql += QStringLiteral(" AND A.SALE_DATE <= :aTo");
    db::Query q(c, sql);
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    if (!fromDate.isEmpty())
        q.setParam(QStringLiteral("aFrom"), fromDate);
    if (!toDate.isEmpty())
        q.setParam(QStringLiteral("aTo"), toDate);
    Settled s;
    // Rows are summed one by one: total takes every counted line and deferred only the deferred
    // codes, so direct() is the rest; no rows leave both at zero.
    for (q.open(); !q.eof(); q.next()) {
        const qint64 amount = q.int64(QStringLiteral("SALE_AMT"));
        s.total = addChecked(s.total, amount);
        if (isDeferredCode(q.str(QStringLiteral("PAY_CODE"))))
            s.deferred = addChecked(s.deferred, amount);
    }
    return s;
}

qint64 netOfVat(qint64 amount) {
    // a = 11 k + r with 0 <= r < 11 (floor division), so 10 a / 11 = 10 k + 10 r / 11.
    qint64 k = amount / 11, r = amount % 11;
    // C++ division truncates toward zero, so a negative amount leaves r below zero; this moves to
    // floor division. For example, -1 starts as k 0 and r -1 and becomes k -1 and r 10.
    if (r < 0) {
        r += 11;
        --k;
    }
    // Adding 5 before dividing by 11 rounds to nearest. For 100 this gives 90 + 15 / 11 = 91, and
    // for -1 it gives -10 + 105 / 11 = -1. 10 k fits because |k| is about |a| / 11, and 10 r + 5
    // is at most 105.
    return 10 * k + (10 * r + 5) / 11;
}

bool add(qint64 a, qint64 b, qint64 *out) {
    qint64 r = 0;
    // The builtin writes the wrapped result into the local r; on overflow r is dropped and *out
    // keeps its value. out must point to storage.
    if (__builtin_add_overflow(a, b, &r))
        return false;
    *out = r;
    return true;
}

bool subtract(qint64 a, qint64 b, qint64 *out) {
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return false;
    *out = r;
    return true;
}

bool multiply(qint64 a, qint64 b, qint64 *out) {
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return false;
    *out = r;
    return true;
}

qint64 addChecked(qint64 a, qint64 b) {
    qint64 r = 0;
    if (!add(a, b, &r))
        throw std::overflow_error("금액이 너무 큽니다.");
    return r;
}

qint64 mulChecked(qint64 a, qint64 b) {
    qint64 r = 0;
    if (!multiply(a, b, &r))
        throw std::overflow_error("금액이 너무 큽니다.");
    return r;
}

} // namespace app::money
