#include "settlement/settlement_figures.h"

#include "app/contract_total.h"
#include "app/money_rule.h"
#include "db/collected_charges.h"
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

    // In one statement: the event's sale lines (PART 1), its counted
    // payment lines (2), its deposit ledger (3) and its contract lines in
    // use (10 + the line's kind, with the figures the contract total takes).
    // CODE is a payment's pay code or a ledger line's kind (GUBUN);
    // DIRECT_MANAGE_YN is a payment outlet's ("Y": run by the resort).
    static const QString sql =
        QStringLiteral("SELECT 10 + K AS PART, '' AS UPJANG_CODE, '' AS CODE, AMT AS AMT, '' AS DIRECT_MANAGE_YN, "
                       "QTY AS QTY FROM (") +
        app::contract::linesInUseSql() +
        QStringLiteral(") L UNION ALL SELECT 1, UPJANG_CODE, '', SALE_AMT, '', 0 FROM FA040MS WHERE EVENT_NO = :e "
                       "UNION ALL SELECT 2, A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT, B.DIRECT_MANAGE_YN, 0 FROM FA050MS A "
                       "LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE WHERE A.EVENT_NO = :e AND ") +
        app::money::paymentCountsSql(QStringLiteral("A")) +
        QStringLiteral(" UNION ALL SELECT 3, '', GUBUN, AMT, '', 0 FROM FD020MS WHERE EVENT_NO = :e");
    db::Query q(c, sql);
    q.setParam(QStringLiteral("e"), eventNo);
    app::contract::ContractTotal contract;
    db::EventCharges charges;
    qint64 in = 0, used = 0;
    q.open();
    // The columns by name, looked up once (a read of one not in the result
    // throws, as a read by name does).
    const int partCol = q.fieldIndex(QStringLiteral("PART")), upjangCol = q.fieldIndex(QStringLiteral("UPJANG_CODE")),
              codeCol = q.fieldIndex(QStringLiteral("CODE")), amtCol = q.fieldIndex(QStringLiteral("AMT")),
              directCol = q.fieldIndex(QStringLiteral("DIRECT_MANAGE_YN")), qtyCol = q.fieldIndex(QStringLiteral("QTY"));
    for (; !q.eof(); q.next()) {
        const qint64 part = q.int64(partCol);
        const qint64 amt = q.int64(amtCol);
        if (part >= 10) {
            if (part - 10 < app::contract::kKindCount)
                contract.addFigures(app::contract::Kind(part - 10), amt, q.int64(qtyCol));
            continue;
        }
        if (part == 3) {
            if (q.text(codeCol) == QLatin1String("001"))
                in = addChecked(in, amt);
            else
                used = addChecked(used, amt);
            continue;
        }
        const QString upjang = q.text(upjangCol);
        if (!outletCounts(upjang))
            continue;
        if (part == 1) {
            f.saleTotal = addChecked(f.saleTotal, amt);
            continue;
        }
        const QString code = q.text(codeCol);
        // 정산액 and 단체후불 by the collected-charge rule's own sums (the
        // query took counted lines only): the counter's settlement receipts
        // settle the event and are no outlet's payment.
        const db::EventCharges::Line line = charges.add(upjang, code, amt);
        if (line == db::EventCharges::Line::Settled)
            continue;
        if (line == db::EventCharges::Line::Other) {
            if (code == QLatin1String("130") || code == QLatin1String("140"))
                continue;
            f.direct = addChecked(f.direct, amt);
        }
        if (q.text(directCol) != QLatin1String("Y"))
            f.leased = addChecked(f.leased, amt);
    }
    f.settled = charges.settled;
    f.credit = charges.charged;
    f.contractTotal = contract.total;
    f.depositBalance = addChecked(in, -used);
    f.remain = charges.owed();
    return f;
}

} // namespace settlement
