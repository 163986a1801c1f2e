// The customer registers' writes: PR_FFI030MS_01 writes one code of a module
// class of ZX010MS.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

namespace schema::procedures {

namespace customer_detail {

using contract_detail::Values;

QString text(db::ProcedureCall &call, const char *name) { return call.text(QString::fromLatin1(name)).trimmed(); }

// A module class: a head beginning "F" whose title row (blank code) exists.
void requireModuleClass(db::Connection &c, const QString &head) {
    bool ok = head.startsWith(QLatin1Char('F'));
    if (ok) {
        db::Query q(c, QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = :h AND COALESCE(TRIM(DETAIL), '') = ''"));
        q.setParam(QStringLiteral("h"), head);
        q.open();
        ok = q.value(0).toLongLong() > 0;
    }
    if (!ok)
        throw db::ProcedureError(QStringLiteral("코드분류를 확인하세요."));
}

const QStringList &carriedColumns() {
    static const QStringList columns = [] {
        QStringList out;
        for (int i = 1; i <= 13; ++i)
            out << QStringLiteral("ITEM%1").arg(i);
        out << QStringLiteral("SORT_SEQ") << QStringLiteral("USE_YN") << QStringLiteral("REMARKS");
        return out;
    }();
    return columns;
}

// PR_FFI030MS_01: aStatus "I" inserts the code aDetail named aDetail_Name into
// the class aHead; with aFrom_Detail (a code of the class) the new code
// replaces that one and takes over its items. "U" renames the code, "D"
// removes it, blank writes nothing. The class must be a module class; a code
// is unique within its class; a code needs a name.
void saveCode(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = text(call, "aStatus");
    if (status.isEmpty())
        return;
    if (status != QLatin1String("I") && status != QLatin1String("U") && status != QLatin1String("D"))
        throw db::ProcedureError(QStringLiteral("aStatus 의 값이 잘못되었습니다: %1").arg(status));
    const QString head = text(call, "aHead");
    requireModuleClass(c, head);
    const QString detail = text(call, "aDetail");
    const QString name = text(call, "aDetail_Name");
    if (detail.isEmpty())
        throw db::ProcedureError(QStringLiteral("코드를 입력하지 않았습니다."));
    if (status != QLatin1String("D") && name.isEmpty())
        throw db::ProcedureError(QStringLiteral("코드명을 입력하지 않았습니다."));
    const Values key{{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), detail}};
    const Values audit = contract_detail::auditValues(call);
    const bool exists = contract_detail::rowExists(c, QStringLiteral("ZX010MS"), key);
    if (status == QLatin1String("D")) {
        if (!exists)
            throw db::ProcedureError(QStringLiteral("등록되지 않은 코드입니다: %1").arg(detail));
        db::Query d(c, QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = :h AND DETAIL = :d"));
        d.setParam(QStringLiteral("h"), head).setParam(QStringLiteral("d"), detail);
        d.exec();
        return;
    }
    if (status == QLatin1String("U")) {
        if (!exists)
            throw db::ProcedureError(QStringLiteral("등록되지 않은 코드입니다: %1").arg(detail));
        contract_detail::updateRow(c, QStringLiteral("ZX010MS"), key,
                                   Values{{QStringLiteral("DETAIL_NAME"), name}} + audit);
        return;
    }
    if (exists)
        throw db::ProcedureError(QStringLiteral("이미 등록된 코드입니다: %1").arg(detail));
    Values values = key + Values{{QStringLiteral("DETAIL_NAME"), name}};
    const QString from = text(call, "aFrom_Detail");
    if (!from.isEmpty() && from != detail) {
        db::Query old(c, QStringLiteral("SELECT %1 FROM ZX010MS WHERE HEAD = :h AND DETAIL = :d")
                             .arg(carriedColumns().join(QStringLiteral(", "))));
        old.setParam(QStringLiteral("h"), head).setParam(QStringLiteral("d"), from);
        old.open();
        if (old.eof())
            throw db::ProcedureError(QStringLiteral("등록되지 않은 코드입니다: %1").arg(from));
        for (const QString &col : carriedColumns())
            values.append({col, old.value(col)});
        old.close();
        db::Query d(c, QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = :h AND DETAIL = :d"));
        d.setParam(QStringLiteral("h"), head).setParam(QStringLiteral("d"), from);
        d.exec();
    }
    contract_detail::insertRow(c, QStringLiteral("ZX010MS"), values + audit);
}

} // namespace customer_detail

void registerCustomerProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    QList<db::ParamDecl> codes;
    for (const char *n : {"aHead", "aDetail", "aDetail_Name", "aStatus", "aU_EMP_NO", "aU_IP", "aFrom_Detail"})
        codes << db::ParamDecl{QString::fromLatin1(n)};
    reg.addProcedure({QStringLiteral("PR_FFI030MS_01"), codes, customer_detail::saveCode});
}

} // namespace schema::procedures
