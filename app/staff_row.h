#pragma once
// The logged-in employee's staff row: the first AD010MS row whose
// SALES_EMP_NO begins with the employee number. Its LEVEL_CODE grants rights
// ("002" or higher, compared as text).
#include "db/connection.h"

#include <QString>

namespace app {

struct StaffRow {
    bool found = false;
    QString salesEmpNo;
    QString salesEmpCode;   // "000" and "005" are privileged
    QString levelCode;
    // LEVEL_CODE "002" or higher as text; false without a row.
    bool levelAtLeast002() const { return found && levelCode >= QLatin1String("002"); }
};
StaffRow staffRowOf(db::Connection &c, const QString &empNo);

} // namespace app
