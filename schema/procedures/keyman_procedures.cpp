// Key persons of customers (FB090MS), kept per sales staff member.
//
// PR_FB090MS_01 AEDITSTATUS "2" adds a row: a SEQ_NO of "0" or empty is
// numbered as the staff member's highest plus one, drawn under the
// allocation lock; a number sent that is stored already is refused by the
// key. "1" changes the row of the staff member and SEQ_NO (a row that is not
// stored is refused); "3" removes it. ID_NO, KEYMAN_TEL, KEYMAN_HANDPHONE and
// KEYMAN_EMAIL are stored protected; the screens send them plain.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"
#include "schema/protect.h"

namespace schema::procedures {

namespace {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

Col keymanCol(const char *column, ColKind kind = ColKind::Text, int maxChars = 0) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, kind, {}, 0, maxChars};
}

const QList<Col> &keymanCols() {
    static const QList<Col> cols = {
        keymanCol("QUOTATION_NO", ColKind::Text, 20),
        keymanCol("COMPANY_NAME", ColKind::Text, 30),
        keymanCol("ID_NO", ColKind::Protected),
        keymanCol("UPJONG_NAME", ColKind::Text, 50),
        keymanCol("UPTAE_NAME", ColKind::Text, 70),
        keymanCol("KEYMAN_NAME", ColKind::Text, 50),
        keymanCol("KEYMAN_TEL", ColKind::Protected),
        keymanCol("KEYMAN_HANDPHONE", ColKind::Protected),
        keymanCol("KEYMAN_FAX", ColKind::Text, 20),
        keymanCol("KEYMAN_EMAIL", ColKind::Protected),
        keymanCol("KEYMAN_DETAIL", ColKind::Text, 50),
        Col{QStringLiteral("REGIST_YN"), QStringLiteral("AREGIST_YN"), ColKind::Text,
            {QStringLiteral("Y"), QStringLiteral("N")}},
    };
    return cols;
}

// The staff member's next line number (SEQ_NO holds decimal text).
QString nextKeymanSeq(db::Connection &c, const QString &empNo) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS N FROM FB090MS WHERE EMP_NO = :emp")
                       .arg(db::dialect::castToInteger(c.driver(), QStringLiteral("SEQ_NO"))));
    q.setParam(QStringLiteral("emp"), empNo);
    q.open();
    return QString::number(q.int64(QStringLiteral("N")));
}

void writeKeyman(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    const QString empNo = call.text(QStringLiteral("AEMP_NO")).trimmed();
    QString seq = call.text(QStringLiteral("ASEQ_NO")).trimmed();
    if (empNo.isEmpty())
        throw db::ProcedureError(QStringLiteral("AEMP_NO 의 값이 없습니다."));
    if (empNo.size() > 10)
        throw db::ProcedureError(QStringLiteral("AEMP_NO 의 길이가 10자를 넘습니다: %1").arg(empNo));
    const bool numbered = seq.isEmpty() || seq == QLatin1String("0");
    if (!numbered) {
        bool ok = false;
        const qint64 n = seq.toLongLong(&ok);
        if (!ok || n <= 0)
            throw db::ProcedureError(QStringLiteral("ASEQ_NO 의 순번이 잘못되었습니다: %1").arg(seq));
        seq = QString::number(n);
    }
    const auto key = [&] { return Values{{QStringLiteral("EMP_NO"), empNo}, {QStringLiteral("SEQ_NO"), seq}}; };

    if (status == QLatin1String("3")) {
        if (numbered)
            throw db::ProcedureError(QStringLiteral("ASEQ_NO 의 값이 없습니다."));
        db::Query q(c, QStringLiteral("DELETE FROM FB090MS WHERE EMP_NO = :emp AND SEQ_NO = :seq"));
        q.setParam(QStringLiteral("emp"), empNo);
        q.setParam(QStringLiteral("seq"), seq);
        q.exec();
        return;
    }
    if (status != QLatin1String("1") && status != QLatin1String("2"))
        throw db::ProcedureError(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));

    QStringList errors;
    const Values values = contract_detail::passedValues(call, keymanCols(), errors);
    contract_detail::refuseOnErrors(errors);

    if (status == QLatin1String("1")) {
        if (numbered)
            throw db::ProcedureError(QStringLiteral("ASEQ_NO 의 값이 없습니다."));
        if (contract_detail::updateRow(c, QStringLiteral("FB090MS"), key(), values + contract_detail::auditValues(call)) == 0)
            throw db::ProcedureError(QStringLiteral("수정할 키맨이 없습니다: %1 %2").arg(empNo, seq));
        return;
    }
    // A new row; its number is drawn under the lock, inside the call's
    // transaction (the caller's, or the one the call runs in on its own).
    if (numbered) {
        db::dialect::lockForAllocation(c, QStringLiteral("FB090MS.SEQ_NO ") + empNo);
        seq = nextKeymanSeq(c, empNo);
    }
    if (contract_detail::rowExists(c, QStringLiteral("FB090MS"), key()))
        throw db::ProcedureError(QStringLiteral("이미 등록된 키맨 순번입니다: %1 %2").arg(empNo, seq));
    contract_detail::insertRow(c, QStringLiteral("FB090MS"), key() + values + contract_detail::auditValues(call));
}

} // namespace

void protectKeymanDemoColumns(db::Connection &c) {
    protectDemoColumns(c, QStringLiteral("FB090MS"), QStringLiteral("EMP_NO || ' ' || SEQ_NO"),
                       {QStringLiteral("ID_NO"), QStringLiteral("KEYMAN_TEL"), QStringLiteral("KEYMAN_HANDPHONE"),
                        QStringLiteral("KEYMAN_EMAIL")});
}

void registerKeymanProcedures() {
    QList<db::ParamDecl> decls;
    for (const char *n : {"aEMP_NO", "aSEQ_NO", "aQUOTATION_NO", "aCOMPANY_NAME", "aID_NO", "aUPJONG_NAME",
                          "aUPTAE_NAME", "aKEYMAN_NAME", "aKEYMAN_TEL", "aKEYMAN_HANDPHONE", "aKEYMAN_FAX",
                          "aKEYMAN_EMAIL", "aKEYMAN_DETAIL", "aREGIST_YN", "aU_EMP_NO", "aU_IP", "aeditstatus"})
        decls << db::ParamDecl{QString::fromLatin1(n)};
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_FB090MS_01"), decls, writeKeyman});
}

} // namespace schema::procedures
