#pragma once
// The daily sales report (daily_report_procedures.cpp): PR_FBI050MS_01
// writes the comments of a day's report row, and the diary save creates the
// row of its staff member and day through ensureDailyReportRow.
#include "db/connection.h"

#include <QString>

namespace schema::procedures {

// The department a staff number belongs to: the affiliated department
// (QA160MS.AFF_DEPT_NAME of QA010MS.EMP_AFF_DEPT_CODE) of the employee the
// staff number names (the number without its last two characters); empty
// when there is none.
QString staffDepartment(db::Connection &c, const QString &staffNo);

// Inserts the FB050MS row of the staff number and day when there is none:
// the staff member's name from AD010MS, the department as above, the
// comments empty. Runs inside the caller's transaction; an existing row is
// left as it is.
void ensureDailyReportRow(db::Connection &c, const QString &staffNo, const QString &saleDate, const QString &uEmpNo,
                          const QString &uIp);

} // namespace schema::procedures
