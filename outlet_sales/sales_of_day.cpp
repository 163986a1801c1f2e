/*
 * Formats the sentence naming an event, outlet and sale day; a saleDate that is not a valid
 * yyyyMMdd date is shown as given.
 */
#include "outlet_sales/sales_of_day.h"

#include <QDate>

namespace outlet_sales {

QString salesOfDay(const QString &eventNo, const QString &upjangCode, const QString &saleDate) {
    const QDate d = QDate::fromString(saleDate, QStringLiteral("yyyyMMdd"));
    return QStringLiteral("연회번호 %1의 영업장 %2 %3 매출")
        .arg(eventNo, upjangCode, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : saleDate);
}

} // namespace outlet_sales
