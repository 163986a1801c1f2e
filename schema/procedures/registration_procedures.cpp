// Group and sales-staff registration: PR_FAI911_01 and PR_FA010MS_98 write a
// group row of BA040MS, PR_FA010MS_14 draws a dealer number and
// PR_FA010MS_88 writes a sales-staff row of AD010MS. New group numbers come
// from the member-number range of AX010MS, general groups' business numbers
// from the series "BA_01" of ZX040MS, both drawn under the allocation lock of
// the caller's transaction and advanced when used.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/member_numbers.h"
#include "schema/procedures/procedures.h"

namespace schema::procedures {

namespace {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

constexpr qint64 kLastBusinessSerial = 99'999;   // five digits of "000-00-nnnnn"
constexpr qint64 kLastDealerSerial = 99'999'999; // "23" + eight digits
// The prefix of a general group's business number (no tax office has 000).
const QString kGeneralIdPrefix = QStringLiteral("000-00-");

QString regScalar(db::Connection &c, const QString &sql, const Values &params = {}) {
    db::Query q(c, sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

bool hasDigit(const QString &s) {
    for (const QChar ch : s)
        if (ch.isDigit())
            return true;
    return false;
}

// The next business number of a general group: "000-00-" and the series
// "BA_01" as five digits; the series moves on by one.
QString drawGeneralBusinessNo(db::Connection &c, const Values &audit) {
    db::dialect::lockForAllocation(c, QStringLiteral("ZX040MS.BA_01"));
    db::Query q(c, QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'"));
    q.open();
    if (q.eof())
        throw db::ProcedureError(
            QStringLiteral("일반단체 사업자번호 일련번호(BA_01)가 등록되어 있지 않습니다."));
    const QString serial = q.str(QStringLiteral("SEQ_NO")).trimmed();
    q.close();
    const qint64 n = serial.toLongLong();
    if (!contract_detail::isDigitText(serial) || n < 1 || n > kLastBusinessSerial)
        throw db::ProcedureError(
            QStringLiteral("일반단체 사업자번호 일련번호를 더 만들 수 없습니다: %1").arg(serial));
    contract_detail::updateRow(
        c, QStringLiteral("ZX040MS"), {{QStringLiteral("SEQ_GROUP"), QStringLiteral("BA_01")}},
        Values{{QStringLiteral("SEQ_NO"), QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'))}} + audit);
    return kGeneralIdPrefix + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// The group columns both group procedures write, by parameter.
QList<Col> groupCols() {
    return {
        {QStringLiteral("MEMBER_NAME"), QStringLiteral("AMEMBER_NAME")},
        {QStringLiteral("USE_DATE_FROM"), QStringLiteral("AUSE_DATE_FROM"), ColKind::Date},
        {QStringLiteral("USE_DATE_TO"), QStringLiteral("AUSE_DATE_TO"), ColKind::Date},
        {QStringLiteral("COMPANY_NAME"), QStringLiteral("ACOMPANY_NAME")},
        {QStringLiteral("POST_NAME"), QStringLiteral("APOST_NAME")},
        {QStringLiteral("E_MAIL"), QStringLiteral("AE_MAIL"), ColKind::Protected},
        {QStringLiteral("OFFICE_TEL"), QStringLiteral("AOFFICE_TEL"), ColKind::Protected},
        {QStringLiteral("OFFICE_FAX"), QStringLiteral("AOFFICE_FAX")},
        {QStringLiteral("MOBILE_TEL"), QStringLiteral("AMOBILE_TEL"), ColKind::Protected},
        {QStringLiteral("OFFICE_POST"), QStringLiteral("AOFFICE_POST"), ColKind::Text, {}, 0, 6},
        {QStringLiteral("OFFICE_ADDRESS1"), QStringLiteral("AOFFICE_ADDRESS1")},
        {QStringLiteral("OFFICE_ADDRESS2"), QStringLiteral("AOFFICE_ADDRESS2")},
        {QStringLiteral("MEMBER_REMARK"), QStringLiteral("AMEMBER_REMARK")},
    };
}

// The checks both group dialogs make, repeated here so that no caller
// stores a group without them.
void requireGroupBasics(db::ProcedureCall &call) {
    if (call.text(QStringLiteral("AMEMBER_NAME")).trimmed().isEmpty())
        throw db::ProcedureError(QStringLiteral("단체명을 입력하지 않았습니다."));
    if (call.text(QStringLiteral("AUSE_DATE_FROM")).trimmed().isEmpty())
        throw db::ProcedureError(QStringLiteral("사용일자를 입력하지 않았습니다."));
}

// Inserts (a new group: the number drawn when none is given) or updates the
// group row; returns the group's number.
QString storeGroup(db::ProcedureCall &call, bool insert, const QString &givenNo, Values values) {
    db::Connection &c = call.db();
    const Values audit = contract_detail::auditValues(call);
    values.append({QStringLiteral("U_SYS_DATE"), contract_detail::todayYmd(c)});
    if (!insert) {
        if (givenNo.isEmpty())
            throw db::ProcedureError(QStringLiteral("변경할 단체번호가 없습니다."));
        const int n = contract_detail::updateRow(
            c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), givenNo}}, values + audit,
            QStringLiteral("MEMBER_NO LIKE :extra"), QStringLiteral("40%"));
        if (n == 0)
            throw db::ProcedureError(QStringLiteral("등록되지 않은 단체번호입니다: %1").arg(givenNo));
        return givenNo;
    }
    QString memberNo = givenNo;
    if (memberNo.isEmpty()) {
        memberNo = drawMemberNumber(c, QStringLiteral("40"), QStringLiteral("단체"), audit);
    } else {
        if (!memberNo.startsWith(QLatin1String("40")) || memberNo.size() > 10)
            throw db::ProcedureError(
                QStringLiteral("단체번호는 40으로 시작하는 10자리 이내여야 합니다: %1").arg(memberNo));
        if (contract_detail::rowExists(c, QStringLiteral("BA040MS"),
                                       {{QStringLiteral("MEMBER_NO"), memberNo}}))
            throw db::ProcedureError(QStringLiteral("이미 등록된 단체번호입니다: %1").arg(memberNo));
    }
    contract_detail::insertRow(c, QStringLiteral("BA040MS"),
                               Values{{QStringLiteral("MEMBER_NO"), memberNo},
                                      {QStringLiteral("MEMBER_GROUP_CODE"), QStringLiteral("40")}} +
                                   values + audit);
    return memberNo;
}

// PR_FAI911_01: the contract screen's group dialog. AEDITSTATUS "2" stores a
// new group, "1" changes the group AMEMBER_NO; VMEMBER_NO is its number.
void saveContractGroup(db::ProcedureCall &call) {
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    if (status != QLatin1String("1") && status != QLatin1String("2"))
        throw db::ProcedureError(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));
    requireGroupBasics(call);
    QList<Col> cols = groupCols();
    cols << Col{QStringLiteral("NATION_CODE"), QStringLiteral("ANATION_CODE")}
         << Col{QStringLiteral("JOB_CODE"), QStringLiteral("AJOB_CODE")}
         << Col{QStringLiteral("OFFICE_POSITION"), QStringLiteral("AOFFICE_POSITION")}
         << Col{QStringLiteral("HOME_FAX"),
                QStringLiteral("AHOME_FAX"),
                ColKind::Text,
                {QStringLiteral("Y"), QStringLiteral("N")}};
    QStringList errors;
    const Values values = contract_detail::passedValues(call, cols, errors);
    contract_detail::refuseOnErrors(errors);
    const QString no = storeGroup(call, status == QLatin1String("2"),
                                  call.text(QStringLiteral("AMEMBER_NO")).trimmed(), values);
    call.setOut(QStringLiteral("VMEMBER_NO"), no);
}

// PR_FA010MS_98: the group register's and the daily-ski group dialog's
// write. ASTATUS "I" stores a new group, "U" changes one. AMEMBER_NO of a
// new group may be empty: the number is then drawn from the range (a
// screen's proposal is never sent, so two workstations cannot both insert
// it). AID_NO is the business number with its dashes; a general group's is
// drawn from the series "BA_01" when AID_NO holds no digit, or, for a new
// group, when it begins with "000-00-" (the screen's proposal of the next
// number of the series). VMEMBER_NO and VID_NO give what was stored.
void saveGroup(db::ProcedureCall &call) {
    const QString status = call.text(QStringLiteral("ASTATUS"));
    if (status != QLatin1String("I") && status != QLatin1String("U"))
        throw db::ProcedureError(QStringLiteral("ASTATUS 의 값이 잘못되었습니다: %1").arg(status));
    requireGroupBasics(call);
    QList<Col> cols = groupCols();
    cols << Col{QStringLiteral("NATION_CODE"), QStringLiteral("AAREA_CODE")};
    QStringList errors;
    Values values = contract_detail::passedValues(call, cols, errors);
    contract_detail::refuseOnErrors(errors);
    // A password number is kept unless one is given (the dialogs send none).
    if (!call.text(QStringLiteral("APASSWORD_NO")).isEmpty())
        values.append({QStringLiteral("PASSWORD_NO"), call.text(QStringLiteral("APASSWORD_NO"))});
    QString idNo = call.text(QStringLiteral("AID_NO")).trimmed();
    if (!hasDigit(idNo) || (status == QLatin1String("I") && idNo.startsWith(kGeneralIdPrefix)))
        idNo = drawGeneralBusinessNo(call.db(), contract_detail::auditValues(call));
    QVariant storedId;
    contract_detail::convert(call.db(),
                             Col{QStringLiteral("ID_NO"), QStringLiteral("AID_NO"), ColKind::Protected}, idNo,
                             storedId);
    values.append({QStringLiteral("ID_NO"), storedId});
    const QString no = storeGroup(call, status == QLatin1String("I"),
                                  call.text(QStringLiteral("AMEMBER_NO")).trimmed(), values);
    call.setOut(QStringLiteral("VMEMBER_NO"), no);
    call.setOut(QStringLiteral("VID_NO"), idNo);
}

// PR_FA010MS_14: the next dealer number, "23" and eight digits, past every
// stored one. aMember_No is the number, or a message when none is left.
void drawDealerNumber(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    db::dialect::lockForAllocation(c, QStringLiteral("ZX040MS.AD_23"));
    qint64 last = 0;
    db::Query q(c, QStringLiteral("SELECT SALES_EMP_NO FROM AD010MS WHERE SALES_EMP_NO LIKE '23%'"));
    for (q.open(); !q.eof(); q.next()) {
        const QString no = q.value(0).toString();
        if (no.size() == 10 && contract_detail::isDigitText(no))
            last = std::max(last, no.mid(2).toLongLong());
    }
    q.close();
    const QString counter =
        regScalar(c, QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'AD_23'"));
    const bool haveCounter = contract_detail::rowExists(
        c, QStringLiteral("ZX040MS"), {{QStringLiteral("SEQ_GROUP"), QStringLiteral("AD_23")}});
    if (contract_detail::isDigitText(counter.trimmed()))
        last = std::max(last, counter.trimmed().toLongLong());
    if (last >= kLastDealerSerial) {
        call.setOut(QStringLiteral("aMember_No"),
                    QStringLiteral("딜러번호를 더 만들 수 없습니다. 관리자에게 문의하십시오."));
        return;
    }
    const qint64 next = last + 1;
    const Values audit = contract_detail::auditValues(call);
    const Values value{{QStringLiteral("SEQ_NO"), QString::number(next)}};
    if (haveCounter)
        contract_detail::updateRow(c, QStringLiteral("ZX040MS"),
                                   {{QStringLiteral("SEQ_GROUP"), QStringLiteral("AD_23")}}, value + audit);
    else
        contract_detail::insertRow(c, QStringLiteral("ZX040MS"),
                                   Values{{QStringLiteral("SEQ_GROUP"), QStringLiteral("AD_23")},
                                          {QStringLiteral("SEQ_NAME"), QStringLiteral("딜러번호")}} +
                                       value + audit);
    call.setOut(QStringLiteral("aMember_No"), QStringLiteral("23%1").arg(next, 8, 10, QLatin1Char('0')));
}

// PR_FA010MS_88: stores a sales staff member or dealer (insert or update by
// number). Office, kind and level are required; a kind or level outside
// the dialog's choices (a credit manager's "005") is kept as sent.
void saveSalesStaff(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString no = call.text(QStringLiteral("aSALES_EMP_NO")).trimmed();
    if (no.isEmpty())
        throw db::ProcedureError(QStringLiteral("직원/딜러 번호가 없습니다."));
    if (no.size() > 10)
        throw db::ProcedureError(QStringLiteral("직원/딜러 번호는 10자리 이내여야 합니다: %1").arg(no));
    const QString office = call.text(QStringLiteral("aCOMPANY_CODE")).trimmed();
    if (office.isEmpty() || !contract_detail::rowExists(c, QStringLiteral("ZX010MS"),
                                                        {{QStringLiteral("HEAD"), QStringLiteral("A0020")},
                                                         {QStringLiteral("DETAIL"), office}}))
        throw db::ProcedureError(QStringLiteral("영업소 코드는 필수 항목입니다."));
    const auto requireCode = [&](const char *param, const QString &message) {
        const QString v = call.text(QString::fromLatin1(param)).trimmed();
        if (v.isEmpty())
            throw db::ProcedureError(message);
        if (v.size() != 3)
            throw db::ProcedureError(
                QStringLiteral("%1 의 값이 잘못되었습니다: %2").arg(QLatin1String(param), v));
    };
    requireCode("aSALES_EMP_CODE", QStringLiteral("직원구분은 필수 항목입니다."));
    requireCode("aLEVEL_CODE", QStringLiteral("권한구분은 필수 항목입니다."));
    const QString status = call.text(QStringLiteral("aStatus"));
    if (status != QLatin1String("Y") && status != QLatin1String("N"))
        throw db::ProcedureError(QStringLiteral("aStatus 의 값이 잘못되었습니다: %1").arg(status));

    const QList<Col> cols = contract_detail::salesStaffColumns();
    QStringList errors;
    const Values values = contract_detail::passedValues(call, cols, errors);
    contract_detail::refuseOnErrors(errors);
    contract_detail::upsertRow(c, QStringLiteral("AD010MS"), {{QStringLiteral("SALES_EMP_NO"), no}},
                               values + contract_detail::auditValues(call));
}

} // namespace

} // namespace schema::procedures

namespace schema::contract_detail {

QList<Col> salesStaffColumns() {
    return {
        {QStringLiteral("SALES_EMP_NAME"), QStringLiteral("aSALES_EMP_NAME")},
        {QStringLiteral("ID_NO"), QStringLiteral("aID_NO"), ColKind::Protected},
        {QStringLiteral("COMPANY_CODE"), QStringLiteral("aCOMPANY_CODE")},
        {QStringLiteral("POST_NAME"), QStringLiteral("aPOST_NAME")},
        {QStringLiteral("OFFICE_POSITION"), QStringLiteral("aOFFICE_POSITION")},
        {QStringLiteral("EMP_REBATE_RATE"), QStringLiteral("aEMP_REBATE_RATE")},
        {QStringLiteral("POST_NO"), QStringLiteral("aPOST_NO"), ColKind::Text, {}, 0, 6},
        {QStringLiteral("ADDRESS1"), QStringLiteral("aADDRESS1"), ColKind::Protected},
        {QStringLiteral("ADDRESS2"), QStringLiteral("aADDRESS2"), ColKind::Protected},
        {QStringLiteral("HOUSE_TEL_NO"), QStringLiteral("aHOUSE_TEL_NO"), ColKind::Protected},
        {QStringLiteral("OFFICE_TEL_NO"), QStringLiteral("aOFFICE_TEL_NO"), ColKind::Protected},
        {QStringLiteral("MOBIL_TEL_NO"), QStringLiteral("aMOBIL_TEL_NO"), ColKind::Protected},
        {QStringLiteral("FAX_NO"), QStringLiteral("aFAX_NO")},
        {QStringLiteral("EMAIL_ADRESS"), QStringLiteral("aEMAIL_ADRESS"), ColKind::Protected},
        {QStringLiteral("BEGIN_DATE"), QStringLiteral("aBEGIN_DATE"), ColKind::Date},
        {QStringLiteral("END_DATE"), QStringLiteral("aEND_DATE"), ColKind::Date},
        {QStringLiteral("SALES_EMP_CODE"), QStringLiteral("aSALES_EMP_CODE")},
        {QStringLiteral("LEVEL_CODE"), QStringLiteral("aLEVEL_CODE")},
        {QStringLiteral("GUEST_TYPE"), QStringLiteral("aGUEST_TYPE"), ColKind::Text, {}, 0, 3},
        {QStringLiteral("GOLF_CODE"), QStringLiteral("aGOLF_CODE"), ColKind::Text, {}, 0, 3},
        {QStringLiteral("USE_ROOM_TYPE"), QStringLiteral("aUSE_ROOM_TYPE"), ColKind::Text, {}, 0, 3},
    };
}

} // namespace schema::contract_detail

namespace schema::procedures {

void registerRegistrationProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    QList<db::ParamDecl> fai911 = db::inParams(
        {"AMEMBER_NO",   "AMEMBER_NAME",     "ANATION_CODE",     "AJOB_CODE",        "ACOMPANY_NAME",
         "APOST_NAME",   "AOFFICE_POSITION", "AE_MAIL",          "AOFFICE_TEL",      "AOFFICE_FAX",
         "AMOBILE_TEL",  "AOFFICE_POST",     "AOFFICE_ADDRESS1", "AOFFICE_ADDRESS2", "AUSE_DATE_FROM",
         "AUSE_DATE_TO", "AMEMBER_REMARK",   "AHOME_FAX",        "AU_EMP_NO",        "AU_IP",
         "AEDITSTATUS"});
    fai911 << db::ParamDecl{QStringLiteral("VMEMBER_NO"), db::ParamDir::Out};
    reg.addProcedure({QStringLiteral("PR_FAI911_01"), fai911, saveContractGroup});

    QList<db::ParamDecl> fa98 =
        db::inParams({"AMEMBER_NO",   "AMEMBER_NAME",     "AID_NO",           "APASSWORD_NO",   "ACOMPANY_NAME",
                  "APOST_NAME",   "AE_MAIL",          "AOFFICE_TEL",      "AOFFICE_FAX",    "AMOBILE_TEL",
                  "AOFFICE_POST", "AOFFICE_ADDRESS1", "AOFFICE_ADDRESS2", "AUSE_DATE_FROM", "AUSE_DATE_TO",
                  "AAREA_CODE",   "AMEMBER_REMARK",   "AU_EMP_NO",        "AU_IP",          "ASTATUS"});
    fa98 << db::ParamDecl{QStringLiteral("VMEMBER_NO"), db::ParamDir::Out}
         << db::ParamDecl{QStringLiteral("VID_NO"), db::ParamDir::Out};
    reg.addProcedure({QStringLiteral("PR_FA010MS_98"), fa98, saveGroup});

    reg.addProcedure({QStringLiteral("PR_FA010MS_14"),
                      {db::ParamDecl{QStringLiteral("aMember_No"), db::ParamDir::Out}},
                      drawDealerNumber});

    // Declared in the database's own order; callers set them by name.
    reg.addProcedure(
        {QStringLiteral("PR_FA010MS_88"),
         db::inParams(
             {"aStatus",        "aSALES_EMP_NO", "aSALES_EMP_NAME",  "aSALES_EMP_CODE", "aLEVEL_CODE",
              "aCOMPANY_CODE",  "aPOST_NAME",    "aOFFICE_POSITION", "aID_NO",          "aBEGIN_DATE",
              "aEND_DATE",      "aPOST_NO",      "aADDRESS1",        "aADDRESS2",       "aHOUSE_TEL_NO",
              "aOFFICE_TEL_NO", "aMOBIL_TEL_NO", "aFAX_NO",          "aEMAIL_ADRESS",   "aEMP_REBATE_RATE",
              "aGUEST_TYPE",    "aGOLF_CODE",    "aUSE_ROOM_TYPE",   "aU_EMP_NO",       "aU_IP"}),
         saveSalesStaff});
}

QString drawMemberNumber(db::Connection &c, const QString &kind, const QString &kindName,
                         const contract_detail::Values &audit) {
    constexpr qint64 kLastRangeNo = 999'999;   // six digits of the range
    db::dialect::lockForAllocation(c, QStringLiteral("AX010MS.") + kind);
    const QString begin = regScalar(c, QStringLiteral("SELECT ITEM3 FROM ZX010MS WHERE HEAD = 'B0001' AND DETAIL = :k"),
                                    {{QStringLiteral("k"), kind}})
                              .trimmed();
    if (begin.isEmpty())
        throw db::ProcedureError(
            QStringLiteral("%1번호 범위가 지정되어 있지 않습니다. (공통코드 B0001 / %2)").arg(kindName, kind));
    db::Query range(
        c, QStringLiteral("SELECT LAST_NO FROM AX010MS WHERE MEMBER_NO_CODE = :k AND BEGIN_NO = :b"));
    range.setParam(QStringLiteral("k"), kind);
    range.setParam(QStringLiteral("b"), begin);
    range.open();
    if (range.eof())
        throw db::ProcedureError(
            QStringLiteral("%1번호 범위 %2 이(가) 등록되어 있지 않습니다.").arg(kindName, begin));
    qint64 next = range.int64(QStringLiteral("LAST_NO"));
    range.close();
    const auto numberOf = [&kind](qint64 n) {
        return kind + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) + QStringLiteral("00");
    };
    do {
        ++next;
    } while (next <= kLastRangeNo &&
             contract_detail::rowExists(c, QStringLiteral("BA040MS"),
                                        {{QStringLiteral("MEMBER_NO"), numberOf(next)}}));
    if (next < 1 || next > kLastRangeNo)
        throw db::ProcedureError(
            QStringLiteral("%1번호 범위를 모두 사용했습니다. 번호 범위를 확인하세요.").arg(kindName));
    contract_detail::updateRow(
        c, QStringLiteral("AX010MS"),
        {{QStringLiteral("MEMBER_NO_CODE"), kind}, {QStringLiteral("BEGIN_NO"), begin}},
        contract_detail::Values{{QStringLiteral("LAST_NO"), next}} + audit);
    return numberOf(next);
}

} // namespace schema::procedures
