/*
 * Looks up the employee's staff row in AD010MS by employee-number prefix; found stays false for an
 * empty number or when no row matches.
 */
#include "app/staff_row.h"

#include "db/dialect.h"
#include "db/query.h"

namespace app {

StaffRow staffRowOf(db::Connection &c, const QString &empNo) {
    StaffRow row;
    if (empNo.isEmpty())
        return row;
    // The employee number's own '%', '_' and '\' are taken literally.
    db::Query q(c, QStringLiteral("SELECT SALES_EMP_NO, SALES_EMP_CODE, LEVEL_CODE FROM AD010MS "
                                  "WHERE SALES_EMP_NO LIKE :emp_prefix ESCAPE '\\' ORDER BY SALES_EMP_NO"));
    // The escaped number plus "%" matches every SALES_EMP_NO starting with it; the ORDER BY makes
    // the smallest one the row taken.
    q.setParam(QStringLiteral("emp_prefix"), db::dialect::likeLiteral(empNo) + QLatin1Char('%'));
    q.open();
    if (q.eof())
        return row;
    row.found = true;
    row.salesEmpNo = q.str(QStringLiteral("SALES_EMP_NO"));
    row.salesEmpCode = q.str(QStringLiteral("SALES_EMP_CODE"));
    row.levelCode = q.str(QStringLiteral("LEVEL_CODE"));
    return row;
}

} // namespace app
