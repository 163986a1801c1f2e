// The procedures of the leased outlets: their staff (FC020MS), operator
// accounts (FC030MS) and commissions (FC010MS).
//
// PR_FCI020MS_11 and PR_FC020MS_11 write one staff member by AEDITSTATUS:
//   "I" adds a staff number not stored yet, "U" changes a stored one's name
//   and outlet, "D" removes a stored one. The number is "16" followed by
//   digits, at most 8 characters ("사번을 확인해 주세요."); the outlet is a
//   leased outlet in use (code beginning with "4"), whose name is stored
//   with the row.
// PR_FC020MS_41 writes the account of one leased outlet by AEDITSTATUS
//   ("I" a new outlet, "U" or "D" a stored one). The password (5 to 20
//   characters) is stored protected with the installation's key and read
//   back through FN_ZA010MS_04; the period's dates are dates with the start
//   not after the end ("일자가 잘못되었습니다."); the rate a number from 0
//   to 100 ("수수료율을 확인해 주세요.").
// PR_FC011MS_01 stores the commission of an outlet's sales to an event on a
//   day, replacing a stored one.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"
#include "schema/protect.h"

#include <QDate>
#include <QRegularExpression>

namespace schema::procedures {

namespace leased_outlet_detail {

using contract_detail::Values;

// Every refusal in this file goes through here, so nothing after it runs and the ProcedureError
// carries the sentence that is shown.
void refuse(const QString &text) { throw db::ProcedureError(text); }

// Trims the value and accepts only "I", "U" or "D"; any other value, an empty one included, is
// refused. writeStaff and writeAccount call this before they read any key.
QString editStatus(db::ProcedureCall &call) {
    const QString s = call.text(QStringLiteral("AEDITSTATUS")).trimmed();
    if (s != QLatin1String("I") && s != QLatin1String("U") && s != QLatin1String("D"))
        refuse(QStringLiteral("처리구분이 잘못되었습니다: %1").arg(s));
    return s;
}

// The name of a leased outlet in use; empty when the code names none.
QString leasedOutletName(db::Connection &c, const QString &code) {
    // A code must be exactly four characters starting with "4": "4012" is looked up, while "1012"
    // or "40123" return empty without a query. An outlet that is not stored, or whose USE_YN is
    // not 'Y', also gives empty, and both callers refuse empty.
    if (code.size() != 4 || !code.startsWith(QLatin1Char('4')))
        return QString();
    db::Query q(c, QStringLiteral("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = :u AND USE_YN = 'Y'"));
    q.setParam(QStringLiteral("u"), code);
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("UPJANG_NAME"));
}

// The length check keeps out shorter or longer text, and QDate rejects impossible days, such as a
// 30th of February, that still have eight digits.
bool isYmd(const QString &t) {
    return t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid();
}

// Length is counted in CP949 bytes, not characters: a Hangul syllable takes two bytes, so a limit
// of 40 holds 20 Hangul or 40 Latin letters.
void checkBytes(const QString &text, int bytes, const QString &what) {
    if (platform::cp949::byteLength(text) > bytes)
        refuse(QStringLiteral("%1이(가) 너무 깁니다.").arg(what));
}

// --- Staff --------------------------------------------------------------------

void writeStaff(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = editStatus(call);
    const QString empNo = call.text(QStringLiteral("AEMP_NO")).trimmed();
    // "16" followed by zero to six digits, so two to eight characters: "16" alone passes, and
    // "161234567" fails at nine characters.
    static const QRegularExpression staffNo(QStringLiteral("^16[0-9]{0,6}$"));
    if (!staffNo.match(empNo).hasMatch())
        refuse(QStringLiteral("사번을 확인해 주세요."));
    const Values key = {{QStringLiteral("EMP_NO"), empNo}};
    // A stored member whose number the user changed comes with the number it
    // is stored under (AOLD_EMP_NO).
    const Values storedKey = status == QLatin1String("I") ? key : contract_detail::storedKey(call, key);
    // The number the row is stored under: the sent one for "I", otherwise the stored key's first
    // value. The delete and the "not stored" message use it.
    const QString storedNo = storedKey.first().second.toString();
    // Existence is checked under the stored key: "I" is refused when that number is present, and
    // "U" or "D" when it is absent.
    const bool stored = contract_detail::rowExists(c, QStringLiteral("FC020MS"), storedKey);
    if (status == QLatin1String("I") && stored)
        refuse(QStringLiteral("이미 등록된 사번입니다: %1").arg(empNo));
    if (status != QLatin1String("I") && !stored)
        refuse(QStringLiteral("등록되지 않은 사번입니다: %1").arg(storedNo));
    // A delete returns before the name and outlet are checked, so it needs only a valid stored
    // number.
    if (status == QLatin1String("D")) {
        db::Query q(c, QStringLiteral("DELETE FROM FC020MS WHERE EMP_NO = :e"));
        q.setParam(QStringLiteral("e"), storedNo);
        q.exec();
        return;
    }
    const QString name = call.text(QStringLiteral("AEMP_NAME")).trimmed();
    if (name.isEmpty())
        refuse(QStringLiteral("이름를 입력하지 않았습니다."));
    checkBytes(name, 40, QStringLiteral("이름"));
    const QString upjang = call.text(QStringLiteral("AUPJANG_CODE")).trimmed();
    // The name written to UPJANG_NAME is the one JA010MS holds for the outlet, not a name sent by
    // the screen.
    const QString upjangName = leasedOutletName(c, upjang);
    if (upjangName.isEmpty())
        refuse(QStringLiteral("영업장을 확인해 주세요"));
    Values values = {{QStringLiteral("EMP_NAME"), name},
                     {QStringLiteral("UPJANG_CODE"), upjang},
                     {QStringLiteral("UPJANG_NAME"), upjangName}};
    // Remarks go into values only when passed, so a call without them does not list those columns.
    for (const char *r : {"REMARKS1", "REMARKS2"})
        if (call.passed(QStringLiteral("A") + QString::fromLatin1(r)))
            values.append({QString::fromLatin1(r), call.value(QStringLiteral("A") + QString::fromLatin1(r))});
    values += contract_detail::auditValues(call);
    if (status == QLatin1String("I")) {
        contract_detail::insertRow(c, QStringLiteral("FC020MS"), key + values);
    } else {
        contract_detail::moveStoredRow(call, QStringLiteral("FC020MS"), key,
                                       QStringLiteral("이미 등록된 사번입니다: %1").arg(empNo),
                                       QStringLiteral("등록되지 않은 사번입니다: %1").arg(storedNo));
        contract_detail::updateRow(c, QStringLiteral("FC020MS"), key, values);
    }
}

// --- Accounts -------------------------------------------------------------------

void writeAccount(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = editStatus(call);
    const QString upjang = call.text(QStringLiteral("AUPJANG_CODE")).trimmed();
    const Values key = {{QStringLiteral("UPJANG_CODE"), upjang}};
    // A stored account whose outlet the user changed comes with the outlet
    // it is stored under (AOLD_UPJANG_CODE).
    const Values storedKey = status == QLatin1String("I") ? key : contract_detail::storedKey(call, key);
    const QString storedCode = storedKey.first().second.toString();
    // An empty stored code counts as not stored without a query, so "U" or "D" with no outlet code
    // is refused.
    const bool stored = !storedCode.isEmpty() && contract_detail::rowExists(c, QStringLiteral("FC030MS"), storedKey);
    if (status == QLatin1String("I") && stored)
        refuse(QStringLiteral("이미 등록된 영업장입니다: %1").arg(upjang));
    if (status != QLatin1String("I") && !stored)
        refuse(QStringLiteral("등록되지 않은 영업장입니다: %1").arg(storedCode));
    // As for staff, a delete needs only the stored outlet code; none of the checks below apply to
    // it.
    if (status == QLatin1String("D")) {
        db::Query q(c, QStringLiteral("DELETE FROM FC030MS WHERE UPJANG_CODE = :u"));
        q.setParam(QStringLiteral("u"), storedCode);
        q.exec();
        return;
    }
    const QString upjangName = leasedOutletName(c, upjang);
    if (upjangName.isEmpty())
        refuse(QStringLiteral("영업장을 확인해 주세요"));
    // Not trimmed, so spaces count. The sentence mentions only the minimum, but more than 20
    // characters is refused too.
    const QString password = call.text(QStringLiteral("APASSWORD_CODE"));
    if (password.size() < 5 || password.size() > 20)
        refuse(QStringLiteral("비밀번호는 5자리 이상으로 입력하세요"));
    const QString idNo = call.text(QStringLiteral("AEMP_NO")).trimmed();
    if (idNo.isEmpty())
        refuse(QStringLiteral("사업자번호을 입력하지 않았습니다."));
    // AEMP_NO's trimmed text is stored in EMP_NO, limited to 10 CP949 bytes.
    checkBytes(idNo, 10, QStringLiteral("사업자번호"));
    const QString name = call.text(QStringLiteral("AEMP_NAME")).trimmed();
    if (name.isEmpty())
        refuse(QStringLiteral("대표자명을 입력하지 않았습니다."));
    checkBytes(name, 40, QStringLiteral("대표자명"));
    const QString from = call.text(QStringLiteral("ADATE_FROM")).trimmed();
    const QString to = call.text(QStringLiteral("ADATE_TO")).trimmed();
    // Either date may be empty and is then stored as NULL. Both are fixed-width yyyyMMdd digits,
    // so comparing the strings orders them as dates.
    if ((!from.isEmpty() && !isYmd(from)) || (!to.isEmpty() && !isYmd(to)) ||
        (!from.isEmpty() && !to.isEmpty() && from > to))
        refuse(QStringLiteral("일자가 잘못되었습니다."));
    const QString rate = call.text(QStringLiteral("AUPJANG_RATE")).trimmed();
    if (!rate.isEmpty()) {
        // One to three whole digits and at most two decimals: "100.00" passes, "100.5" matches but
        // is over 100, and ".5" or "5." fail. The rate is stored as the text sent.
        static const QRegularExpression number(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,2})?$"));
        if (!number.match(rate).hasMatch() || rate.toDouble() > 100)
            refuse(QStringLiteral("수수료율을 확인해 주세요."));
    }
    // Only an untrimmed exact "Y" is stored as "Y"; anything else, an empty value included,
    // becomes "N".
    const QString useYn = call.text(QStringLiteral("AUSE_YN")) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                    : QStringLiteral("N");
    Values values = {{QStringLiteral("UPJANG_NAME"), upjangName},
                     {QStringLiteral("EMP_NO"), idNo},
                     {QStringLiteral("EMP_NAME"), name},
                     {QStringLiteral("PASSWORD_CODE"), schema::protectColumn(c, password)},
                     {QStringLiteral("USE_YN"), useYn},
                     {QStringLiteral("DATE_FROM"), from.isEmpty() ? QVariant() : QVariant(from)},
                     {QStringLiteral("DATE_TO"), to.isEmpty() ? QVariant() : QVariant(to)},
                     {QStringLiteral("UPJANG_RATE"), rate.isEmpty() ? QVariant() : QVariant(rate)}};
    for (const char *r : {"REMARKS1", "REMARKS2"})
        if (call.passed(QStringLiteral("A") + QString::fromLatin1(r)))
            values.append({QString::fromLatin1(r), call.value(QStringLiteral("A") + QString::fromLatin1(r))});
    values += contract_detail::auditValues(call);
    if (status == QLatin1String("I")) {
        // The creating user and address are written only on insert, so an update leaves the stored
        // ones as they were.
        values.append({QStringLiteral("I_EMP_NO"), call.value(QStringLiteral("AI_EMP_NO"))});
        values.append({QStringLiteral("I_IP"), call.value(QStringLiteral("AI_IP"))});
        contract_detail::insertRow(c, QStringLiteral("FC030MS"), key + values);
    } else {
        contract_detail::moveStoredRow(call, QStringLiteral("FC030MS"), key,
                                       QStringLiteral("이미 등록된 영업장입니다: %1").arg(upjang),
                                       QStringLiteral("등록되지 않은 영업장입니다: %1").arg(storedCode));
        contract_detail::updateRow(c, QStringLiteral("FC030MS"), key, values);
    }
}

// --- Commissions ----------------------------------------------------------------

void writeCommission(db::ProcedureCall &call) {
    QStringList errors;
    using contract_detail::Col;
    using contract_detail::ColKind;
    // passedValues converts each passed parameter by its kind and adds problems to errors; the
    // checks below add more, and refuseOnErrors raises them all in one refusal.
    const Values row = contract_detail::passedValues(
        call,
        {Col{QStringLiteral("UPJANG_CODE"), QStringLiteral("AUPJANG_CODE"), ColKind::Text},
         Col{QStringLiteral("SALE_DATE"), QStringLiteral("ASALE_DATE"), ColKind::Date},
         Col{QStringLiteral("EVENT_NO"), QStringLiteral("AEVENT_NO"), ColKind::Text},
         Col{QStringLiteral("SALE_AMT"), QStringLiteral("ASALE_AMT"), ColKind::Integer},
         Col{QStringLiteral("COMMISSION"), QStringLiteral("ACOMMISSION"), ColKind::Integer},
         Col{QStringLiteral("REMARKS"), QStringLiteral("AREMARKS"), ColKind::Text}},
        errors);
    // Returns the converted value of a column, or a null QVariant when the column is not in row.
    const auto get = [&](const char *col) {
        for (const auto &v : row)
            if (v.first == QLatin1String(col))
                return v.second;
        return QVariant();
    };
    if (get("UPJANG_CODE").isNull())
        errors << QStringLiteral("영업장을 확인해 주세요");
    if (get("SALE_DATE").isNull())
        errors << QStringLiteral("일자가 잘못되었습니다.");
    // The event number is checked on the raw parameter text, not on the converted row value.
    if (!contract_detail::isEventNo(call.text(QStringLiteral("AEVENT_NO"))))
        errors << QStringLiteral("연회번호가 잘못되었습니다: %1").arg(call.text(QStringLiteral("AEVENT_NO")));
    if (get("COMMISSION").isNull())
        errors << QStringLiteral("수수료를 입력하지 않았습니다.");
    contract_detail::refuseOnErrors(errors);
    // One commission per outlet, day and event: a second call with the same three values replaces
    // the first through upsertRow.
    const Values key = {{QStringLiteral("UPJANG_CODE"), get("UPJANG_CODE")},
                        {QStringLiteral("SALE_DATE"), get("SALE_DATE")},
                        {QStringLiteral("EVENT_NO"), get("EVENT_NO")}};
    // SALE_AMT and REMARKS are listed even when absent, so they are passed as null values rather
    // than left out.
    const Values values = Values{{QStringLiteral("SALE_AMT"), get("SALE_AMT")},
                                 {QStringLiteral("COMMISSION"), get("COMMISSION")},
                                 {QStringLiteral("REMARKS"), get("REMARKS")}} +
                          contract_detail::auditValues(call);
    contract_detail::upsertRow(call.db(), QStringLiteral("FC010MS"), key, values);
}

// The parameter list is a space-separated string; empty pieces are skipped and each name becomes
// an input ParamDecl of the default direction.
void add(const QString &name, const char *params, db::ProcedureBody body) {
    db::ProcedureDef def;
    def.name = name;
    for (const QString &p : QString::fromLatin1(params).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        def.params << db::ParamDecl{p};
    def.body = std::move(body);
    db::ProcedureRegistry::global().addProcedure(std::move(def));
}

} // namespace leased_outlet_detail

void registerLeasedOutletProcedures() {
    using namespace leased_outlet_detail;
    const char *staff =
        "AEMP_NO AEMP_NAME AUPJANG_CODE AUPJANG_NAME AREMARKS1 AREMARKS2 AU_EMP_NO AU_IP AEDITSTATUS AOLD_EMP_NO";
    // Both procedure names share the same parameters and the same body, writeStaff.
    add(QStringLiteral("PR_FCI020MS_11"), staff, writeStaff);
    add(QStringLiteral("PR_FC020MS_11"), staff, writeStaff);
    add(QStringLiteral("PR_FC020MS_41"),
        "AUPJANG_CODE AUPJANG_NAME AUSE_YN ADATE_FROM ADATE_TO AUPJANG_RATE AEMP_NO AEMP_NAME APASSWORD_CODE "
        "AEDITSTATUS AI_EMP_NO AU_EMP_NO AI_IP AU_IP AREMARKS1 AREMARKS2 AOLD_UPJANG_CODE",
        writeAccount);
    add(QStringLiteral("PR_FC011MS_01"),
        "AUPJANG_CODE ASALE_DATE AEVENT_NO ASALE_AMT ACOMMISSION AREMARKS AU_EMP_NO AU_IP", writeCommission);
}

} // namespace schema::procedures
