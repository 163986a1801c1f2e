// PR_FA010MS_01: the contract header, its section texts (FA010HH) and the
// event's own account in BA040MS.
//
// A contract is stored new only when the caller says so (AROW_VERSION
// empty); a stored contract is changed only by a caller that loaded its
// current version. A refusal comes back in OUT_MESSAGE with nothing written.
// Passed parameters are written (an empty one clears the column), absent ones
// keep what is stored. Columns that other parts of the system own are kept:
// FINISH_DATE (settlement), the teams' acknowledgement texts X_HISTORY and the
// marketing confirmation (operations); a section code sent empty keeps the
// stored one.
#include "db/collected_charges.h"
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_record.h"
#include "schema/procedures/contract_procedures.h"

#include <stdexcept>

namespace schema::procedures {

namespace {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

const QStringList kHeaderYn = {QStringLiteral("Y"), QStringLiteral("N")};

Col headerCol(const char *column, ColKind kind = ColKind::Text, const QStringList &allowed = {}) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, kind, allowed};
}
// A text of at most `maxChars` characters.
Col headerText(const char *column, int maxChars) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Text, {}, 0, maxChars};
}

// Header columns written from their parameters, in the declared order.
QList<Col> headerColumns() {
    return {
        headerText("EVENT_NAME", 30),
        headerText("EVENT_CODE", 3),
        headerText("AREA_CODE", 3),
        headerText("MARKET_CODE", 3),
        headerText("MEMBER_NO", 10),
        headerCol("DATE_FROM", ColKind::Date),
        headerCol("DATE_TO", ColKind::Date),
        headerText("CUST_BUSEO_NAME", 30),
        headerText("CUST_EMP_NAME", 20),
        headerCol("CUST_TEL_NO", ColKind::Protected),
        headerCol("CUST_MOBILE_NO", ColKind::Protected),
        headerText("CUST_FAX_NO", 40),
        headerCol("CUST_EMAIL", ColKind::Protected),
        headerCol("ADULT_CNT", ColKind::Integer),
        headerCol("CHILD_CNT", ColKind::Integer),
        headerText("ADMIT_PAY_CODE", 3),
        headerText("ADMIT_PAY_CODE_COMMANT", 80),
        headerCol("ADMIT_AMT", ColKind::Integer),
        headerCol("TOT_ADMIT_AMT", ColKind::Integer),
        headerCol("CONTRACT_TOT_AMT", ColKind::Integer),
        headerCol("PRE_ACCEPT_AMT", ColKind::Integer),
        headerCol("ACCEPT_DATE", ColKind::Date),
        headerCol("CONFIRM_DATE", ColKind::Date),
        headerCol("CANCEL_DATE", ColKind::Date),
        headerCol("CHANGE_DATE", ColKind::Date),
        headerText("CHARGE_CODE", 3),
        headerText("REMARKS", 2000),
        headerText("EMP_CONTRACT_NO", 10),
        headerText("EMP_FACING_NO", 10),
        headerText("EMP_OPERATING_NO", 10),
        headerCol("BLOCK_CANCELDATE", ColKind::Date),
        headerCol("YUS_NOTAX", ColKind::Text, {QStringLiteral("F")}),
        headerCol("RETURNAMT_YN", ColKind::Text, kHeaderYn),
        headerCol("LEVEL_APPROVE", ColKind::Text,
                  {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004"),
                   QStringLiteral("005"), QStringLiteral("006"), QStringLiteral("007"), QStringLiteral("008")}),
        headerText("CONFIRM_EMP_NO", 10),
        headerText("CONFIRM_REMARKS", 200),
        headerCol("SAVE_CNT", ColKind::Integer),
        headerText("SPHERE_CODE", 3),
        headerText("MARKET_CODE1", 3),
        headerText("MID_CONFIRM_NO", 10),
        headerCol("MID_CONFIRM_DATE", ColKind::Date),
        headerCol("POINT_CHK", ColKind::Text, kHeaderYn),
        headerCol("TICKET_CHK", ColKind::Text, kHeaderYn),
    };
}

// The event reference memo: 1200 characters.
constexpr int kReferenceMemoChars = 1200;

const char *const kSections[] = {"HOTEL", "GOLF", "FB", "ADDUPJANG", "SPORTS", "MARKETING"};

// The declared parameters, in the order the contract save sends them.
QList<db::ParamDecl> headerParams() {
    const char *const names[] = {
        "AEVENT_NO", "AEVENT_NAME", "AEVENT_CODE", "AAREA_CODE", "AMARKET_CODE", "AMEMBER_NO", "ADATE_FROM",
        "ADATE_TO", "ACUST_BUSEO_NAME", "ACUST_EMP_NAME", "ACUST_TEL_NO", "ACUST_MOBILE_NO", "ACUST_FAX_NO",
        "ACUST_EMAIL", "AADULT_CNT", "ACHILD_CNT", "AADMIT_PAY_CODE", "AADMIT_PAY_CODE_COMMANT", "AADMIT_AMT",
        "ATOT_ADMIT_AMT", "ACONTRACT_TOT_AMT", "APRE_ACCEPT_AMT", "AACCEPT_DATE", "ACONFIRM_DATE",
        "ACANCEL_DATE", "AFINISH_DATE", "ACHANGE_DATE", "ACHARGE_CODE", "AREMARKS", "AEMP_CONTRACT_NO",
        "AEMP_FACING_NO", "AEMP_OPERATING_NO", "ABLOCK_CANCELDATE", "AYUS_NOTAX", "ARETURNAMT_YN",
        "ALEVEL_APPROVE", "ACONFIRM_EMP_NO", "ACONFIRM_REMARKS", "ASAVE_CNT", "AMARKET_CONFIRM_EMP",
        "AU_EMP_NO", "AU_IP", "ASPHERE_CODE", "AMARKET_CODE1", "AMID_CONFIRM_NO", "AMID_CONFIRM_DATE",
        "APOINT_CHK", "ATICKET_CHK", "AGUEST_TYPE"};
    QList<db::ParamDecl> out;
    for (const char *n : names)
        out << db::ParamDecl{QString::fromLatin1(n)};
    for (const char *suffix : {"_REVISE", "_HISTORY", "_REMARKS"})
        for (const char *s : kSections)
            out << db::ParamDecl{QStringLiteral("B%1%2").arg(QLatin1String(s), QLatin1String(suffix))};
    out << db::ParamDecl{QStringLiteral("BREMARKS_INFO")};
    out << db::ParamDecl{QStringLiteral("AROW_VERSION")};
    out << db::ParamDecl{QStringLiteral("OUT_MESSAGE"), db::ParamDir::Out};
    out << db::ParamDecl{QStringLiteral("VROW_VERSION"), db::ParamDir::Out, db::ParamType::Integer};
    return out;
}

const QString kHeaderReload = QStringLiteral("\r\n다시 조회한 후 저장하십시오.");

struct StoredHeader {
    bool exists = false;
    qint64 version = 0;
    QString confirmEmpNo, confirmDate, confirmRemarks, cancelDate;
};

StoredHeader readStoredHeader(db::Connection &c, const QString &eventNo) {
    StoredHeader h;
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION, CONFIRM_EMP_NO, CONFIRM_DATE, CONFIRM_REMARKS, CANCEL_DATE "
                                  "FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    if (q.eof())
        return h;
    h.exists = true;
    h.version = q.int64(QStringLiteral("ROW_VERSION"));
    h.confirmEmpNo = q.str(QStringLiteral("CONFIRM_EMP_NO"));
    h.confirmDate = q.str(QStringLiteral("CONFIRM_DATE"));
    h.confirmRemarks = q.str(QStringLiteral("CONFIRM_REMARKS"));
    h.cancelDate = q.str(QStringLiteral("CANCEL_DATE")).trimmed();
    return h;
}

QVariant headerValueOf(const Values &values, const QString &column, bool &found) {
    for (const auto &v : values)
        if (v.first == column) {
            found = true;
            return v.second;
        }
    found = false;
    return QVariant();
}

// The approver stored until now goes to the approval history when another
// approval (or none) takes its place.
void keepEarlierApproval(db::ProcedureCall &call, const StoredHeader &stored, const Values &values) {
    if (stored.confirmEmpNo.isEmpty())
        return;
    bool empPassed = false, datePassed = false;
    const QString emp = headerValueOf(values, QStringLiteral("CONFIRM_EMP_NO"), empPassed).toString();
    const QString date = headerValueOf(values, QStringLiteral("CONFIRM_DATE"), datePassed).toString();
    const bool changed = (empPassed && emp != stored.confirmEmpNo) || (datePassed && date != stored.confirmDate);
    if (!changed)
        return;
    contract_detail::insertRow(call.db(), QStringLiteral("FA010MH"),
                               {{QStringLiteral("EVENT_NO"), call.text(QStringLiteral("AEVENT_NO"))},
                                {QStringLiteral("CONFIRM_EMP_NO"), stored.confirmEmpNo},
                                {QStringLiteral("CONFIRM_DATE"), stored.confirmDate},
                                {QStringLiteral("CONFIRM_REMARKS"), stored.confirmRemarks},
                                {QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))},
                                {QStringLiteral("U_DATE"), contract_detail::nowStamp(call.db())}});
}

// The section remarks take 300 characters for food and beverage and
// seminar, 200 for the others; the reference memo 1200.
QStringList sectionTextErrors(db::ProcedureCall &call) {
    QStringList errors;
    auto check = [&](const QString &param, int maxChars) {
        const QString text = call.text(param);
        if (text.size() > maxChars)
            errors << QStringLiteral("%1 의 길이가 %2자를 넘습니다: %3자").arg(param).arg(maxChars).arg(text.size());
    };
    for (const char *s : kSections) {
        const QString section = QLatin1String(s);
        check(QStringLiteral("B%1_REMARKS").arg(section),
              section == QLatin1String("FB") || section == QLatin1String("MARKETING") ? 300 : 200);
    }
    check(QStringLiteral("BREMARKS_INFO"), kReferenceMemoChars);
    return errors;
}

void writeSectionTexts(db::ProcedureCall &call, const QString &eventNo) {
    Values values;
    QStringList errors;
    for (const char *s : kSections) {
        const QString section = QLatin1String(s);
        const QString revise = call.text(QStringLiteral("B%1_REVISE").arg(section));
        if (!revise.isEmpty()) {
            if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}
                     .contains(revise))
                errors << QStringLiteral("B%1_REVISE 의 값이 잘못되었습니다: %2").arg(section, revise);
            values.append({section + QStringLiteral("_REVISE"), revise});
        }
        const QString remarksParam = QStringLiteral("B%1_REMARKS").arg(section);
        if (call.passed(remarksParam))
            values.append({section + QStringLiteral("_REMARKS"), call.value(remarksParam)});
    }
    if (call.passed(QStringLiteral("BREMARKS_INFO")))
        values.append({QStringLiteral("REMARKS"), call.value(QStringLiteral("BREMARKS_INFO"))});
    contract_detail::refuseOnErrors(errors);
    contract_detail::upsert(call.db(), QStringLiteral("FA010HH"), {{QStringLiteral("EVENT_NO"), eventNo}},
                            values + contract_detail::auditValues(call));
}

// The event's own account: its name and room rate type.
void writeEventAccount(db::ProcedureCall &call, const QString &eventNo) {
    Values values;
    if (call.passed(QStringLiteral("AEVENT_NAME")))
        values.append({QStringLiteral("MEMBER_NAME"), call.value(QStringLiteral("AEVENT_NAME"))});
    if (call.passed(QStringLiteral("AGUEST_TYPE")))
        values.append({QStringLiteral("GUEST_TYPE"), call.value(QStringLiteral("AGUEST_TYPE"))});
    values.append({QStringLiteral("U_SYS_DATE"), contract_detail::todayYmd(call.db())});
    values += contract_detail::auditValues(call);
    contract_detail::upsert(call.db(), QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), eventNo}}, values);
}

void writeHeader(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    call.setOut(QStringLiteral("OUT_MESSAGE"), QString());
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    auto refuse = [&call](const QString &message) { call.setOut(QStringLiteral("OUT_MESSAGE"), message); };
    if (!contract_detail::isEventNo(eventNo))
        return refuse(QStringLiteral("연회번호가 잘못되었습니다: %1").arg(eventNo));

    QStringList errors;
    const Values values = contract_detail::passedValues(call, headerColumns(), errors);
    const QString versionText = call.text(QStringLiteral("AROW_VERSION")).trimmed();
    bool versionOk = true;
    const qint64 loadedVersion = versionText.isEmpty() ? 0 : versionText.toLongLong(&versionOk);
    if (!versionOk)
        errors << QStringLiteral("AROW_VERSION 의 값이 숫자가 아닙니다: %1").arg(versionText);
    errors << sectionTextErrors(call);
    if (!errors.isEmpty())
        return refuse(errors.join(QStringLiteral("\r\n")));

    // A cancel takes the event's lock first, the lock every payment and
    // charge onto the event waits for: the money the group owes is read
    // under it, and a contract is cancelled only once nothing is owed.
    const bool cancelPassed = call.passed(QStringLiteral("ACANCEL_DATE")) &&
                              !call.text(QStringLiteral("ACANCEL_DATE")).trimmed().isEmpty();
    if (cancelPassed && !versionText.isEmpty())
        db::dialect::lockRowForUpdate(c, QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), eventNo);
    const StoredHeader stored = readStoredHeader(c, eventNo);
    if (cancelPassed && stored.exists && stored.cancelDate.isEmpty()) {
        qint64 owed = 0;
        try {
            owed = db::eventCharges(c, eventNo).owed();
        } catch (const std::overflow_error &overflow) {
            return refuse(QString::fromUtf8(overflow.what()));   // sums beyond 64 bits: nothing is cancelled on them
        }
        if (owed > 0)
            return refuse(db::cancelOwedText(eventNo, owed));
    }
    const Values audit = contract_detail::auditValues(call);
    qint64 newVersion = 0;
    if (versionText.isEmpty()) {
        // A contract not stored yet: inserted, never written over a stored one.
        if (stored.exists)
            return refuse(QStringLiteral("이미 저장된 연회번호입니다: %1").arg(eventNo) + kHeaderReload);
        Values insert = {{QStringLiteral("EVENT_NO"), eventNo}};
        insert += values;
        if (call.passed(QStringLiteral("AMARKET_CONFIRM_EMP")))
            insert.append({QStringLiteral("MARKET_CONFIRM_EMP"), call.value(QStringLiteral("AMARKET_CONFIRM_EMP"))});
        insert.append({QStringLiteral("ROW_VERSION"), 1});
        insert += audit;
        contract_detail::insertRow(c, QStringLiteral("FA010MS"), insert);
        noteNewContractWithoutLines(c, eventNo);
        newVersion = 1;
    } else {
        if (!stored.exists)
            return refuse(QStringLiteral("저장된 연회계약이 없습니다: %1").arg(eventNo) + kHeaderReload);
        const QString stale =
            QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다: %1").arg(eventNo) + kHeaderReload;
        if (stored.version != loadedVersion)
            return refuse(stale);
        Values update = values + audit;
        update.append({QStringLiteral("ROW_VERSION"), loadedVersion + 1});
        // The condition on the version makes a writer that came in between
        // (PostgreSQL re-reads the row after its lock) refuse here.
        const int n = contract_detail::updateRow(c, QStringLiteral("FA010MS"), {{QStringLiteral("EVENT_NO"), eventNo}},
                                                 update, QStringLiteral("ROW_VERSION = :extra"), loadedVersion);
        if (n != 1)
            return refuse(stale);
        newVersion = loadedVersion + 1;
        keepEarlierApproval(call, stored, values);
    }
    // The lines that follow in this transaction leave the version as the
    // header set it: one raise per save.
    contract_detail::noteVersionRaised(c, eventNo);
    writeSectionTexts(call, eventNo);
    writeEventAccount(call, eventNo);
    call.setOut(QStringLiteral("VROW_VERSION"), newVersion);
}

// PR_FDS040_02 tells the outlets that a section of the contract changed.
// The section codes themselves are stored by the header procedure and the
// outlets read them from FA010HH, so the call needs no effect of its own
// beyond refusing a number under which no contract is stored.
void notifySectionChange(db::ProcedureCall &call) {
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    contract_detail::requireHeader(call.db(), eventNo);
}

} // namespace

void registerContractHeaderProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FA010MS_01"), headerParams(), writeHeader});
    reg.addProcedure({QStringLiteral("PR_FDS040_02"), {db::ParamDecl{QStringLiteral("AEVENT_NO")}}, notifySectionChange});
}

} // namespace schema::procedures
