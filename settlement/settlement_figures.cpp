#include "settlement/settlement_figures.h"

#include "app/contract_total.h"
#include "app/money_rule.h"
#include "db/query.h"

namespace settlement {

using app::money::addChecked;

bool isSettlementPayCode(const QString &payCode) { return app::money::isSettlementPayCode(payCode); }

QString settledSql(const QString &alias) { return app::money::settlementReceiptSql(alias); }

bool outletCounts(const QString &upjangCode) { return app::money::outletCountsInBanquet(upjangCode); }

SettlementFigures settlementFigures(db::Connection &c, const QString &eventNo) {
    SettlementFigures f;
    if (eventNo.trimmed().isEmpty())
        return f;

    f.contractTotal = app::contract::contractTotal(c, eventNo).total;

    // The event's sale lines (T 1), its counted payment lines (2) and its
    // deposit ledger (3), read in one statement.
    static const QString sql =
        QStringLiteral("SELECT 1 AS T, UPJANG_CODE AS U, '' AS C, SALE_AMT AS A, '' AS Y FROM FA040MS "
                       "WHERE EVENT_NO = :e "
                       "UNION ALL SELECT 2, A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT, B.DIRECT_MANAGE_YN FROM FA050MS A "
                       "LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE WHERE A.EVENT_NO = :e AND ") +
        app::money::paymentCountsSql(QStringLiteral("A")) +
        QStringLiteral(" UNION ALL SELECT 3, '', GUBUN, AMT, '' FROM FD020MS WHERE EVENT_NO = :e");
    db::Query q(c, sql);
    q.setParam(QStringLiteral("e"), eventNo);
    qint64 in = 0, used = 0;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 part = q.int64(0);
        const qint64 amt = q.int64(3);
        if (part == 3) {
            if (q.text(2) == QLatin1String("001"))
                in = addChecked(in, amt);
            else
                used = addChecked(used, amt);
            continue;
        }
        const QString upjang = q.text(1);
        if (!outletCounts(upjang))
            continue;
        if (part == 1) {
            f.saleTotal = addChecked(f.saleTotal, amt);
            continue;
        }
        const QString code = q.text(2);
        // The counter's settlement receipts settle the event; they are
        // no outlet's payment (the query took counted lines only).
        if (app::money::isSettlementReceipt(upjang, code, QString())) {
            f.settled = addChecked(f.settled, amt);
            continue;
        }
        const bool leased = q.text(4) != QLatin1String("Y");
        if (app::money::isDeferredCode(code))
            f.credit = addChecked(f.credit, amt);
        else if (code != QLatin1String("130") && code != QLatin1String("140"))
            f.direct = addChecked(f.direct, amt);
        else
            continue;
        if (leased)
            f.leased = addChecked(f.leased, amt);
    }
    f.depositBalance = addChecked(in, -used);
    f.remain = f.credit == 0 ? 0 : addChecked(f.credit, -f.settled);
    return f;
}

} // namespace settlement
