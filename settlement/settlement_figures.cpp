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

    {
        db::Query q(c, QStringLiteral("SELECT UPJANG_CODE, SALE_AMT FROM FA040MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), eventNo);
        for (q.open(); !q.eof(); q.next())
            if (outletCounts(q.str(QStringLiteral("UPJANG_CODE"))))
                f.saleTotal = addChecked(f.saleTotal, q.int64(QStringLiteral("SALE_AMT")));
    }
    {
        db::Query q(c, QStringLiteral("SELECT A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT, B.DIRECT_MANAGE_YN FROM FA050MS A "
                                      "LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE "
                                      "WHERE A.EVENT_NO = :e AND ") +
                           app::money::paymentCountsSql(QStringLiteral("A")));
        q.setParam(QStringLiteral("e"), eventNo);
        for (q.open(); !q.eof(); q.next()) {
            const QString upjang = q.str(QStringLiteral("UPJANG_CODE"));
            if (!outletCounts(upjang))
                continue;
            const QString code = q.str(QStringLiteral("PAY_CODE"));
            const qint64 amt = q.int64(QStringLiteral("SALE_AMT"));
            // The counter's settlement receipts settle the event; they are
            // no outlet's payment (the query took counted lines only).
            if (app::money::isSettlementReceipt(upjang, code, QString())) {
                f.settled = addChecked(f.settled, amt);
                continue;
            }
            const bool leased = q.str(QStringLiteral("DIRECT_MANAGE_YN")) != QLatin1String("Y");
            if (app::money::isDeferredCode(code))
                f.credit = addChecked(f.credit, amt);
            else if (code != QLatin1String("130") && code != QLatin1String("140"))
                f.direct = addChecked(f.direct, amt);
            else
                continue;
            if (leased)
                f.leased = addChecked(f.leased, amt);
        }
    }
    {
        db::Query q(c, QStringLiteral("SELECT GUBUN, AMT FROM FD020MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), eventNo);
        qint64 in = 0, used = 0;
        for (q.open(); !q.eof(); q.next()) {
            const qint64 amt = q.int64(QStringLiteral("AMT"));
            if (q.str(QStringLiteral("GUBUN")) == QLatin1String("001"))
                in = addChecked(in, amt);
            else
                used = addChecked(used, amt);
        }
        f.depositBalance = addChecked(in, -used);
    }
    f.remain = f.credit == 0 ? 0 : addChecked(f.credit, -f.settled);
    return f;
}

} // namespace settlement
