#include "db/bill_number.h"

#include "db/dialect.h"
#include "db/query.h"

namespace db {

qint64 highestBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo) {
    Query q(c, QStringLiteral(
                   "SELECT MAX(B) AS B FROM ("
                   "SELECT MAX(BILL_NO) AS B FROM FA040MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
                   "UNION ALL "
                   "SELECT MAX(BILL_NO) AS B FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
                   "UNION ALL "
                   "SELECT MAX(BILL_NO) AS B FROM IA010MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p"
                   ") X"));
    q.setParam(QStringLiteral("d"), saleDate);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("p"), posNo);
    q.open();
    return q.int64(QStringLiteral("B"));
}

void lockBillNumbers(Connection &c) { dialect::lockForAllocation(c, QStringLiteral("BILL_NO")); }

qint64 drawBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo) {
    lockBillNumbers(c);
    return highestBillNo(c, saleDate, upjangCode, posNo) + 1;
}

} // namespace db
