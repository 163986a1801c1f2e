// The boards' one writer: PR_FAS051_01 stores the today's groups board's
// remark of a day (FA920MS), adding the day's row or replacing its text.
// A day that is no date or a text longer than the column holds is refused.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/procedures.h"

#include <QDate>
#include <QDateTime>

namespace schema::procedures {

namespace {

// Upper bound on the length of AREMARKS, counted in QString units. The length check runs before
// any statement, so an over-long text leaves a stored remark untouched.
constexpr int kMostRemarkChars = 4000;

// Writes by updating first and inserting only when no row matched, so a day that already has a row
// keeps that one row with its text and audit columns replaced. The trimmed day serves as both the
// checked value and the stored key.
void saveDayRemark(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString day = call.text(QStringLiteral("AREMARK_DATE")).trimmed();
    const QString remarks = call.text(QStringLiteral("AREMARKS"));
    // An empty or malformed day fails the yyyyMMdd parse here and throws before the database clock
    // is read.
    if (!QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid())
        throw db::ProcedureError(QStringLiteral("일자가 잘못되었습니다: %1").arg(day));
    if (remarks.size() > kMostRemarkChars)
        throw db::ProcedureError(QStringLiteral("비고는 %1자까지 저장할 수 있습니다.").arg(kMostRemarkChars));
    // One audit stamp from the database's clock, as yyyyMMddHHmmss, serves whichever of the two
    // statements runs.
    const QString now = db::dialect::databaseNow(c).toString(QStringLiteral("yyyyMMddHHmmss"));
    db::Query up(c, QStringLiteral("UPDATE FA920MS SET REMARKS = :r, U_EMP_NO = :e, U_IP = :i, U_DATE = :n "
                                   "WHERE REMARK_DATE = :d"));
    up.setParam(QStringLiteral("r"), remarks)
        .setParam(QStringLiteral("e"), call.text(QStringLiteral("AU_EMP_NO")))
        .setParam(QStringLiteral("i"), call.text(QStringLiteral("AU_IP")))
        .setParam(QStringLiteral("n"), now)
        .setParam(QStringLiteral("d"), day);
    up.exec();
    // A nonzero count means the day's row existed and now holds the new text. Only a day with no
    // row falls through to the insert.
    if (up.rowsAffected() > 0)
        return;
    db::Query ins(c, QStringLiteral("INSERT INTO FA920MS (REMARK_DATE, REMARKS, U_EMP_NO, U_IP, U_DATE) "
                                    "VALUES (:d, :r, :e, :i, :n)"));
    ins.setParam(QStringLiteral("r"), remarks)
        .setParam(QStringLiteral("e"), call.text(QStringLiteral("AU_EMP_NO")))
        .setParam(QStringLiteral("i"), call.text(QStringLiteral("AU_IP")))
        .setParam(QStringLiteral("n"), now)
        .setParam(QStringLiteral("d"), day);
    ins.exec();
}

} // namespace

// The four declared names must match the ones saveDayRemark reads through call.text.
void registerBoardProcedures() {
    QList<db::ParamDecl> decls;
    for (const char *n : {"AREMARK_DATE", "AREMARKS", "AU_EMP_NO", "AU_IP"})
        decls << db::ParamDecl{QString::fromLatin1(n)};
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_FAS051_01"), decls, saveDayRemark});
}

} // namespace schema::procedures
