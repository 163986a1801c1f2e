// Outlet sign-off of one contract line.
//
// PR_FAI020_01 records who answered the line for its outlet (FA015MS, one
// row per event, outlet and line) and puts the answer on the line itself
// (CONFIRM, and REVISE when one is sent) in the table the section names:
// AGUBUN "10" rooms (FA011MS, outlet = HOTEL_CODE), "60" seminar rooms
// (FA012MS), "30"/"40"/"50" the outlet item lines of FA013MS with AFUNC
// "1"/"2"/"3". Everything is checked before anything is written; a refusal
// leaves the caller's transaction to roll back. ARSV_NO is accepted and not
// stored. The contract's version is raised: the contract save writes every
// line's CONFIRM back from what its screen loaded, so a screen loaded before
// the sign-off must be refused instead of undoing it.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_record.h"
#include "schema/procedures/procedures.h"

namespace schema::procedures {

namespace {

using contract_detail::Values;

// FA015MS.REMARKS holds 400 bytes of code page 949 text.
constexpr int kSignRemarksBytes = 400;

struct SectionTable {
    QString table;
    QString outletColumn;
    QString func;   // FUNC_CODE of FA013MS; empty for the other tables
};

SectionTable sectionOf(const QString &gubun, const QString &func) {
    const auto refuse = [&] {
        throw db::ProcedureError(
            QStringLiteral("업장구분이 잘못되었습니다: AGUBUN '%1', AFUNC '%2'").arg(gubun, func));
    };
    if (gubun == QLatin1String("10") || gubun == QLatin1String("60")) {
        if (!func.isEmpty())
            refuse();
        return gubun == QLatin1String("10")
                   ? SectionTable{QStringLiteral("FA011MS"), QStringLiteral("HOTEL_CODE"), QString()}
                   : SectionTable{QStringLiteral("FA012MS"), QStringLiteral("UPJANG_CODE"), QString()};
    }
    const QString expected = gubun == QLatin1String("30")   ? QStringLiteral("1")
                             : gubun == QLatin1String("40") ? QStringLiteral("2")
                             : gubun == QLatin1String("50") ? QStringLiteral("3")
                                                            : QString();
    if (expected.isEmpty() || func != expected)
        refuse();
    return {QStringLiteral("FA013MS"), QStringLiteral("UPJANG_CODE"), func};
}

void requireCode(const QString &param, const QString &value, const QStringList &allowed) {
    if (!allowed.contains(value))
        throw db::ProcedureError(QStringLiteral("%1 의 값이 잘못되었습니다: '%2'").arg(param, value));
}

void signOff(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const SectionTable section =
        sectionOf(call.text(QStringLiteral("AGUBUN")).trimmed(), call.text(QStringLiteral("AFUNC")).trimmed());
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    const QString seqText = call.text(QStringLiteral("AKEY_SEQ")).trimmed();
    const QString outlet = call.text(QStringLiteral("AUPJANG_CODE")).trimmed();
    const QString confirm = call.text(QStringLiteral("ACONFIRM")).trimmed();
    const QString revise = call.text(QStringLiteral("AREVISE")).trimmed();
    const QString signYn = call.text(QStringLiteral("ASIGN_YN")).trimmed();
    const QString signer = call.text(QStringLiteral("ASIGN_EMP_NO")).trimmed();
    const QString remarks = call.text(QStringLiteral("AREMARKS"));

    const QStringList answers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    requireCode(QStringLiteral("ACONFIRM"), confirm, answers);
    requireCode(QStringLiteral("ASIGN_YN"), signYn, answers);
    if (!revise.isEmpty())
        requireCode(QStringLiteral("AREVISE"), revise,
                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    if (signer.isEmpty())
        throw db::ProcedureError(QStringLiteral("ASIGN_EMP_NO 의 값이 없습니다."));
    if (signer.size() > 20)
        throw db::ProcedureError(QStringLiteral("ASIGN_EMP_NO 의 길이가 20자를 넘습니다: %1").arg(signer));
    if (platform::cp949::byteLength(remarks) > kSignRemarksBytes)
        throw db::ProcedureError(QStringLiteral("비고가 %1바이트를 넘습니다.").arg(kSignRemarksBytes));
    bool ok = false;
    const qint64 seq = seqText.toLongLong(&ok);
    if (!ok || seq <= 0)
        throw db::ProcedureError(QStringLiteral("AKEY_SEQ 의 순번이 잘못되었습니다: '%1'").arg(seqText));

    // The line must be on file, under the outlet the answer is given for.
    QString where = QStringLiteral("EVENT_NO = :e AND KEY_SEQ = :k");
    if (!section.func.isEmpty())
        where += QStringLiteral(" AND FUNC_CODE = :f");
    db::Query line(c, QStringLiteral("SELECT %1 AS OUTLET FROM %2 WHERE %3").arg(section.outletColumn, section.table, where));
    line.setParam(QStringLiteral("e"), eventNo);
    line.setParam(QStringLiteral("k"), seq);
    if (!section.func.isEmpty())
        line.setParam(QStringLiteral("f"), section.func);
    line.open();
    if (line.eof())
        throw db::ProcedureError(QStringLiteral("확인할 계약 내역이 없습니다: %1 %2 순번 %3")
                                     .arg(eventNo, section.table, QString::number(seq)));
    if (outlet.isEmpty() || line.str(QStringLiteral("OUTLET")) != outlet)
        throw db::ProcedureError(QStringLiteral("계약 내역의 업장이 %1 이(가) 아닙니다: %2 순번 %3")
                                     .arg(outlet, eventNo, QString::number(seq)));
    line.close();

    contract_detail::upsertRow(c, QStringLiteral("FA015MS"),
                               {{QStringLiteral("EVENT_NO"), eventNo},
                                {QStringLiteral("UPJANG_CODE"), outlet},
                                {QStringLiteral("KEY_SEQ"), seq}},
                               Values{{QStringLiteral("SIGN_EMP_NO"), signer},
                                      {QStringLiteral("SIGN_YN"), signYn},
                                      {QStringLiteral("REMARKS"), call.value(QStringLiteral("AREMARKS"))}} +
                                   contract_detail::auditValues(call));

    QString set = QStringLiteral("CONFIRM = :c");
    if (!revise.isEmpty())
        set += QStringLiteral(", REVISE = :r");
    db::Query u(c, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(section.table, set, where));
    u.setParam(QStringLiteral("c"), confirm);
    if (!revise.isEmpty())
        u.setParam(QStringLiteral("r"), revise);
    u.setParam(QStringLiteral("e"), eventNo);
    u.setParam(QStringLiteral("k"), seq);
    if (!section.func.isEmpty())
        u.setParam(QStringLiteral("f"), section.func);
    u.exec();
    bumpContractVersion(c, eventNo);
}

} // namespace

void registerOperationsSignoffProcedures() {
    QList<db::ParamDecl> decls;
    for (const char *n : {"AGUBUN", "AFUNC", "AEVENT_NO", "AKEY_SEQ", "ARSV_NO", "ACONFIRM", "AREVISE", "AUPJANG_CODE",
                          "ASIGN_EMP_NO", "ASIGN_YN", "AREMARKS", "AU_EMP_NO", "AU_IP"})
        decls << db::ParamDecl{QString::fromLatin1(n)};
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_FAI020_01"), decls, signOff});
}

} // namespace schema::procedures
