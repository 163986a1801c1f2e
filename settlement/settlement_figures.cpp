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

    // In one statement: the event's sale lines (T 1), its counted payment
    // lines (2), its deposit ledger (3) and its contract lines in use (10 +
    // the line's kind, with the figures the contract total takes).
    static const QString sql =
        QStringLiteral("SELECT 10 + K AS T, '' AS U, '' AS C, AMT AS A, '' AS Y, QTY AS Q FROM (") +
        app::contract::linesInUseSql() +
        QStringLiteral(") L UNION ALL SELECT 1, UPJANG_CODE, '', SALE_AMT, '', 0 FROM FA040MS WHERE EVENT_NO = :e "
                       "UNION ALL SELECT 2, A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT, B.DIRECT_MANAGE_YN, 0 FROM FA050MS A "
                       "LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE WHERE A.EVENT_NO = :e AND ") +
        app::money::paymentCountsSql(QStringLiteral("A")) +
        QStringLiteral(" UNION ALL SELECT 3, '', GUBUN, AMT, '', 0 FROM FD020MS WHERE EVENT_NO = :e");
    db::Query q(c, sql);
    q.setParam(QStringLiteral("e"), eventNo);
    app::contract::ContractTotal contract;
    qint64 in = 0, used = 0;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 part = q.int64(0);
        const qint64 amt = q.int64(3);
        if (part >= 10) {
            if (part - 10 < app::contract::kKindCount)
                contract.addFigures(app::contract::Kind(part - 10), amt, q.int64(5));
            continue;
        }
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
    f.contractTotal = contract.total;
    f.depositBalance = addChecked(in, -used);
    f.remain = f.credit == 0 ? 0 : addChecked(f.credit, -f.settled);
    return f;
}

} // namespace settlement
