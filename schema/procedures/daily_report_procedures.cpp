// PR_FBI050MS_01 writes the comments of one daily report row (FB050MS):
// only the comment parameters the caller passes (a report screen passes the
// one its user may write), into a row that exists; the other comments stay
// as stored, so two heads answering one row keep both answers. The staff
// member's own comment (AORDER_0) is written only by that staff member, the
// part head's (AORDER_1) only by a part or team head ("003", "004").
// Rows are neither added nor deleted here (AEDITSTATUS "1" only).
#include "schema/procedures/daily_report_procedures.h"

#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

#include <QDate>

namespace schema::procedures {

namespace daily_report_detail {

// The limit on one comment, compared with QString::size().
constexpr int kCommentChars = 50;

// Drops the last two characters of a staff number, so "1234500" gives "12345"; a number of two
// characters or fewer gives an empty string.
QString employeeOf(const QString &staffNo) { return staffNo.size() > 2 ? staffNo.chopped(2) : QString(); }

// Each character is checked as a digit before the date parse, so only eight plain digits that form
// a real date pass.
bool realYmd(const QString &s) {
    if (s.size() != 8)
        return false;
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return QDate::fromString(s, QStringLiteral("yyyyMMdd")).isValid();
}

// LEVEL_CODE of the employee's current sales-promotion staff row.
QString staffLevel(db::Connection &c, const QString &empNo) {
    // The LIKE pattern matches every staff number beginning with the employee number. Only rows
    // still valid today with kind "001" count, and the lowest matching number's level is returned.
    db::Query q(c, QStringLiteral("SELECT LEVEL_CODE FROM AD010MS WHERE SALES_EMP_NO LIKE :pattern "
                                  "AND END_DATE >= :today AND SALES_EMP_CODE = '001' ORDER BY SALES_EMP_NO"));
    q.setParam(QStringLiteral("pattern"), empNo + QStringLiteral("%"));
    q.setParam(QStringLiteral("today"), contract_detail::todayYmd(c));
    q.open();
    // No matching row gives an empty level, which the ORDER_1 check refuses.
    return q.eof() ? QString() : q.str(QStringLiteral("LEVEL_CODE"));
}

void saveDailyComments(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = call.text(QStringLiteral("AEDITSTATUS")).trimmed();
    // Only status "1" (save comments) is accepted; every other status is refused before any input
    // is read.
    if (status != QLatin1String("1"))
        throw db::ProcedureError(QStringLiteral("일일보고는 의견만 저장할 수 있습니다."));
    const QString date = call.text(QStringLiteral("ASALE_DATE")).trimmed();
    const QString staffNo = call.text(QStringLiteral("AEMP_NO")).trimmed();
    if (!realYmd(date) || staffNo.isEmpty())
        throw db::ProcedureError(QStringLiteral("입력값을 확인하세요."));
    const QString user = call.text(QStringLiteral("AU_EMP_NO")).trimmed();
    contract_detail::Values values;
    for (const char *name : {"ORDER_0", "ORDER_1", "ORDER_2"}) {
        const QString column = QString::fromLatin1(name);
        const QString param = QStringLiteral("A") + column;
        // A comment parameter that is not passed is skipped, so its stored column keeps its value.
        if (!call.passed(param))
            continue;
        const QString text = call.text(param);
        // The length is checked before the permission checks for the same comment.
        if (text.size() > kCommentChars)
            throw db::ProcedureError(QStringLiteral("의견은 %1자까지 입력할 수 있습니다.").arg(kCommentChars));
        // The writer's number plus "00" must equal the row's staff number: user "12345" may write
        // ORDER_0 only on row "1234500".
        if (column == QLatin1String("ORDER_0") && user + QStringLiteral("00") != staffNo)
            throw db::ProcedureError(QStringLiteral("본인의 의견만 저장할 수 있습니다."));
        if (column == QLatin1String("ORDER_1")) {
            const QString level = staffLevel(c, user);
            if (level != QLatin1String("003") && level != QLatin1String("004"))
                throw db::ProcedureError(QStringLiteral("파트장 의견을 저장할 권한이 없습니다."));
        }
        // An empty comment is stored as NULL, which clears the stored comment.
        values << qMakePair(column, text.isEmpty() ? QVariant() : QVariant(text));
    }
    // When no comment was passed, nothing is written and the row's existence is not checked.
    if (values.isEmpty())
        return;
    const int n = contract_detail::updateRow(c, QStringLiteral("FB050MS"),
                                             {{QStringLiteral("SALE_DATE"), date}, {QStringLiteral("EMP_NO"), staffNo}},
                                             values + contract_detail::auditValues(call));
    // A row count of zero means no report row exists for this date and staff number; nothing is
    // inserted here.
    if (n == 0)
        throw db::ProcedureError(QStringLiteral("일일보고 자료가 없습니다: %1 %2").arg(date, staffNo));
}

} // namespace daily_report_detail

QString staffDepartment(db::Connection &c, const QString &staffNo) {
    db::Query q(c, QStringLiteral("SELECT D.AFF_DEPT_NAME FROM QA010MS E JOIN QA160MS D ON D.EMP_NO = E.EMP_NO "
                                  "AND D.AFF_DEPT_CODE = E.EMP_AFF_DEPT_CODE WHERE E.EMP_NO = :emp"));
    // The employee is the staff number without its last two characters. Only the first joined
    // row's department name is returned.
    q.setParam(QStringLiteral("emp"), daily_report_detail::employeeOf(staffNo));
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("AFF_DEPT_NAME"));
}

void ensureDailyReportRow(db::Connection &c, const QString &staffNo, const QString &saleDate, const QString &uEmpNo,
                          const QString &uIp) {
    // Without a staff number or a date, the function returns without creating a row.
    if (staffNo.isEmpty() || saleDate.isEmpty())
        return;
    db::Query name(c, QStringLiteral("SELECT SALES_EMP_NAME FROM AD010MS WHERE SALES_EMP_NO = :staff"));
    name.setParam(QStringLiteral("staff"), staffNo);
    name.open();
    // An unknown staff number gives an empty name, which orNull stores as NULL.
    const QString empName = name.eof() ? QString() : name.str(QStringLiteral("SALES_EMP_NAME"));
    const QString dept = staffDepartment(c, staffNo);
    auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // One statement that leaves an existing row alone, whoever wrote it first.
    contract_detail::upsertRow(c, QStringLiteral("FB050MS"),
                            {{QStringLiteral("SALE_DATE"), saleDate}, {QStringLiteral("EMP_NO"), staffNo}}, {},
                            {{QStringLiteral("DEPT_NAME"), orNull(dept)},
                             {QStringLiteral("EMP_NAME"), orNull(empName)},
                             {QStringLiteral("U_EMP_NO"), orNull(uEmpNo)},
                             {QStringLiteral("U_IP"), orNull(uIp)},
                             {QStringLiteral("U_DATE"), contract_detail::nowStamp(c)}});
}

void registerDailyReportProcedures() {
    db::ProcedureRegistry::global().addProcedure(
        {QStringLiteral("PR_FBI050MS_01"),
         db::inParams({"AEMP_NO", "ADEPT_NAME", "AEMP_NAME", "AORDER_0", "AORDER_1", "AORDER_2", "ASALE_DATE", "AU_EMP_NO",
                       "AU_IP", "AEDITSTATUS"}),
         daily_report_detail::saveDailyComments});
}

} // namespace schema::procedures
