/*
 * Looks up leased outlets in JA010MS, limited to in-use rows (USE_YN 'Y') whose UPJANG_CODE starts
 * with '4'. One function returns a single outlet's name; the other runs a lookup and writes the
 * chosen code into a field.
 */
#include "outlet_sales/leased_outlets.h"

#include "app/lookup_routines.h"
#include "app/zzd000_data_module.h"
#include "db/query.h"

#include <QLineEdit>

namespace outlet_sales {

QString LeasedOutletName(const QString &code) {
    // Only a four-character code starting with '4' is queried. For example, "4012" reaches the
    // database, while "5012" or "401" returns empty without a query.
    if (code.size() != 4 || !code.startsWith(QLatin1Char('4')))
        return QString();
    db::Query q(app::Db(), QStringLiteral("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = :u AND USE_YN = 'Y'"));
    q.setParam(QStringLiteral("u"), code);
    q.open();
    // A code with no in-use row gives an empty name.
    return q.eof() ? QString() : q.str(QStringLiteral("UPJANG_NAME"));
}

void OpenLeasedOutletLookup(QLineEdit *field) {
    QString code, name;
    app::OpenLookup(QStringLiteral("코드분류"),
                    app::TitledLookupSql({QStringLiteral("코드"), QStringLiteral("코드명")},
                                         {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                         QStringLiteral("FROM JA010MS WHERE USE_YN = 'Y' AND UPJANG_CODE LIKE '4%' AND "
                                                        "(UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name);
    // A cancelled lookup leaves the code empty, so the field keeps its text but still gets the
    // focus.
    if (!code.isEmpty())
        field->setText(code);
    field->setFocus();
}

} // namespace outlet_sales
