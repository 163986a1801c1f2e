// The customer registers' writes: PR_FA010MS_80 writes a sales staff member
// or dealer of AD010MS, PR_FFI030MS_01 one code of a module class of ZX010MS.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

#include <QDate>

namespace schema::procedures {

namespace customer_detail {

using contract_detail::Values;

// Values are trimmed, so a parameter of only spaces counts as empty; an aStatus of " " makes
// saveCode write nothing.
QString text(db::ProcedureCall &call, const char *name) { return call.text(QString::fromLatin1(name)).trimmed(); }

// A module class: a head beginning "F" whose title row (blank code) exists.
void requireModuleClass(db::Connection &c, const QString &head) {
    // The "F" test runs first, so a head such as "A001" is refused without querying ZX010MS.
    bool ok = head.startsWith(QLatin1Char('F'));
    if (ok) {
        // The title row is the class's row whose DETAIL is NULL or blank after trimming; any count
        // above zero accepts the class.
        db::Query q(c, QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = :h AND COALESCE(TRIM(DETAIL), '') = ''"));
        q.setParam(QStringLiteral("h"), head);
        q.open();
        ok = q.value(0).toLongLong() > 0;
    }
    if (!ok)
        throw db::ProcedureError(QStringLiteral("코드분류를 확인하세요."));
}

// Built once, on the first call, as ITEM1 to ITEM13 followed by SORT_SEQ, USE_YN and REMARKS. The
// same list names both the SELECT columns and the values copied from the source code.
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
    // A blank status returns before the class, code or name is looked at, so even a call with an
    // invalid head succeeds and writes nothing.
    if (status.isEmpty())
        return;
    if (status != QLatin1String("I") && status != QLatin1String("U") && status != QLatin1String("D"))
        throw db::ProcedureError(QStringLiteral("aStatus 의 값이 잘못되었습니다: %1").arg(status));
    const QString head = text(call, "aHead");
    // The class check comes before the code and name checks, so a wrong class is reported first.
    requireModuleClass(c, head);
    const QString detail = text(call, "aDetail");
    const QString name = text(call, "aDetail_Name");
    if (detail.isEmpty())
        throw db::ProcedureError(QStringLiteral("코드를 입력하지 않았습니다."));
    // A delete needs only the code; insert and update also need a name.
    if (status != QLatin1String("D") && name.isEmpty())
        throw db::ProcedureError(QStringLiteral("코드명을 입력하지 않았습니다."));
    const Values key{{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), detail}};
    const Values audit = contract_detail::auditValues(call);
    // Existence is read once, before the branches; each status then refuses the case it cannot
    // handle.
    const bool exists = contract_detail::rowExists(c, QStringLiteral("ZX010MS"), key);
    if (status == QLatin1String("D")) {
        if (!exists)
            throw db::ProcedureError(QStringLiteral("등록되지 않은 코드입니다: %1").arg(detail));
        // The detail is known to be non-empty here, so the class's title row (blank DETAIL) is
        // never matched by this delete.
        db::Query d(c, QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = :h AND DETAIL = :d"));
        d.setParam(QStringLiteral("h"), head).setParam(QStringLiteral("d"), detail);
        d.exec();
        return;
    }
    if (status == QLatin1String("U")) {
        if (!exists)
            throw db::ProcedureError(QStringLiteral("등록되지 않은 코드입니다: %1").arg(detail));
        // An update changes only DETAIL_NAME and the audit columns; the carried columns keep their
        // stored values.
        contract_detail::updateRow(c, QStringLiteral("ZX010MS"), key,
                                   Values{{QStringLiteral("DETAIL_NAME"), name}} + audit);
        return;
    }
    if (exists)
        throw db::ProcedureError(QStringLiteral("이미 등록된 코드입니다: %1").arg(detail));
    Values values = key + Values{{QStringLiteral("DETAIL_NAME"), name}};
    const QString from = text(call, "aFrom_Detail");
    // A source equal to the new code is treated as no source. Such a row cannot exist at this
    // point, because the insert of an existing code was refused above.
    if (!from.isEmpty() && from != detail) {
        // The select list is the carried columns joined by ", ", giving "SELECT ITEM1, ITEM2, …,
        // REMARKS FROM ZX010MS …".
        db::Query old(c, QStringLiteral("SELECT %1 FROM ZX010MS WHERE HEAD = :h AND DETAIL = :d")
                             .arg(carriedColumns().join(QStringLiteral(", "))));
        old.setParam(QStringLiteral("h"), head).setParam(QStringLiteral("d"), from);
        old.open();
        // An unknown source code is refused before anything is deleted.
        if (old.eof())
            throw db::ProcedureError(QStringLiteral("등록되지 않은 코드입니다: %1").arg(from));
        for (const QString &col : carriedColumns())
            values.append({col, old.value(col)});
        // The reading query is closed before the same row is deleted.
        old.close();
        // The source row is removed before the new one is inserted, so the new code replaces it
        // and holds its items.
        db::Query d(c, QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = :h AND DETAIL = :d"));
        d.setParam(QStringLiteral("h"), head).setParam(QStringLiteral("d"), from);
        d.exec();
    }
    contract_detail::insertRow(c, QStringLiteral("ZX010MS"), values + audit);
}

// The value needs 8 characters and a real calendar date: "20240230" fails, "20240229" passes.
bool validYmd(const QString &s) {
    return s.size() == 8 && QDate::fromString(s, QStringLiteral("yyyyMMdd")).isValid();
}

// PR_FA010MS_80: aStatus "I" inserts the staff member or dealer
// aSALES_EMP_NO, "U" updates the stored one. The number and name are
// required, the period must be two dates in order, the kind one of "000" to
// "005" and the level empty or "001" to "005". aExist is not used.
void saveSalesStaffRow(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = text(call, "aStatus");
    // Unlike saveCode, a blank status is refused here rather than ignored.
    if (status != QLatin1String("I") && status != QLatin1String("U"))
        throw db::ProcedureError(QStringLiteral("aStatus 의 값이 잘못되었습니다: %1").arg(status));
    const QString no = text(call, "aSALES_EMP_NO");
    // The number must be 1 to 10 characters after trimming.
    if (no.isEmpty() || no.size() > 10)
        throw db::ProcedureError(QStringLiteral("직원/딜러 번호를 확인하세요: %1").arg(no));
    if (text(call, "aSALES_EMP_NAME").isEmpty())
        throw db::ProcedureError(QStringLiteral("직원/딜러 명을 입력하지 않았습니다."));
    const QString from = text(call, "aBEGIN_DATE"), to = text(call, "aEND_DATE");
    // Both dates are checked as 8-character yyyyMMdd, so comparing them as strings orders them by
    // date: "20240101" <= "20241231" passes.
    if (!validYmd(from) || !validYmd(to) || from > to)
        throw db::ProcedureError(QStringLiteral("사용기간을 확인하세요."));
    static const QStringList kinds = {QStringLiteral("000"), QStringLiteral("001"), QStringLiteral("002"),
                                      QStringLiteral("003"), QStringLiteral("004"), QStringLiteral("005")};
    // The levels are the kinds without "000", that is "001" to "005".
    static const QStringList levels = kinds.mid(1);
    // An empty kind passes; a kind that is given must be one of the six.
    if (!text(call, "aSALES_EMP_CODE").isEmpty() && !kinds.contains(text(call, "aSALES_EMP_CODE")))
        throw db::ProcedureError(QStringLiteral("직원구분을 확인하세요: %1").arg(text(call, "aSALES_EMP_CODE")));
    const QString level = text(call, "aLEVEL_CODE");
    if (!level.isEmpty() && !levels.contains(level))
        throw db::ProcedureError(QStringLiteral("권한구분을 확인하세요: %1").arg(level));
    const QList<contract_detail::Col> cols = contract_detail::salesStaffColumns();
    QStringList errors;
    // Errors from reading the columns are collected first and passed to refuseOnErrors before any
    // AD010MS row is read or written.
    const Values values = contract_detail::passedValues(call, cols, errors);
    contract_detail::refuseOnErrors(errors);
    // The key stays out of the column values: an insert writes key, values and audit together,
    // while an update uses the key only to find the row.
    const Values key{{QStringLiteral("SALES_EMP_NO"), no}};
    const bool exists = contract_detail::rowExists(c, QStringLiteral("AD010MS"), key);
    const Values audit = contract_detail::auditValues(call);
    if (status == QLatin1String("I")) {
        if (exists)
            throw db::ProcedureError(QStringLiteral("이미 등록된 직원/딜러 번호입니다: %1").arg(no));
        contract_detail::insertRow(c, QStringLiteral("AD010MS"), key + values + audit);
    } else {
        if (!exists)
            throw db::ProcedureError(QStringLiteral("등록되지 않은 직원/딜러 번호입니다: %1").arg(no));
        contract_detail::updateRow(c, QStringLiteral("AD010MS"), key, values + audit);
    }
}

} // namespace customer_detail

void registerCustomerProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    QList<db::ParamDecl> codes;
    for (const char *n : {"aHead", "aDetail", "aDetail_Name", "aStatus", "aU_EMP_NO", "aU_IP", "aFrom_Detail"})
        codes << db::ParamDecl{QString::fromLatin1(n)};
    reg.addProcedure({QStringLiteral("PR_FFI030MS_01"), codes, customer_detail::saveCode});
    QList<db::ParamDecl> staff;
    for (const char *n : {"aSALES_EMP_NO",  "aSALES_EMP_NAME", "aID_NO",         "aCOMPANY_CODE",   "aPOST_NAME",
                          "aOFFICE_POSITION", "aEMP_REBATE_RATE", "aPOST_NO",     "aADDRESS1",       "aADDRESS2",
                          "aHOUSE_TEL_NO",  "aOFFICE_TEL_NO",  "aMOBIL_TEL_NO",  "aFAX_NO",         "aEMAIL_ADRESS",
                          "aBEGIN_DATE",    "aEND_DATE",       "aSALES_EMP_CODE", "aLEVEL_CODE",    "aU_EMP_NO",
                          "aU_IP",          "aExist",          "aStatus",        "aGUEST_TYPE",     "aGOLF_CODE",
                          "aUSE_ROOM_TYPE"})
        staff << db::ParamDecl{QString::fromLatin1(n)};
    reg.addProcedure({QStringLiteral("PR_FA010MS_80"), staff, customer_detail::saveSalesStaffRow});
}

} // namespace schema::procedures
