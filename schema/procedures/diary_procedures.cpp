// The sales activity diary (FB030MS), one entry of a staff member's day.
//
// PR_FBI030MS_01 AEDITSTATUS "2" adds an entry under the next KEY_SEQ of the
// staff member and date (their highest plus one), drawn under the
// allocation lock inside the call's transaction; "1" changes the entry of
// staff member, date and KEY_SEQ (an entry that is not stored is refused);
// "3" removes it. The three codes must be codes of their ZX010MS head
// ("F0021", "F0022", "F0023") offered to the diary (ITEM4 "Y"), the time an
// "HHMM" of a day, the mark "Y" or "N" (an empty one is stored "N"); an
// empty code or time is kept empty. Refused calls write nothing. An entry
// added or changed creates the staff member's daily report row of the day
// (FB050MS) when there is none.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/daily_report_procedures.h"
#include "schema/procedures/procedures.h"

#include <QDate>

namespace schema::procedures {

namespace diary_detail {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

QString text(db::ProcedureCall &call, const char *name) { return call.text(QString::fromLatin1(name)).trimmed(); }

bool digitsOnly(const QString &s) {
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

// The code heads of the diary, with the message that refuses a code of none.
struct DiaryCode {
    const char *param;
    const char *head;
    const char *refusal;
};
constexpr DiaryCode kCodes[] = {
    {"AUPMU_GUBUN", "F0021", "업무구분을 확인하세요."},
    {"ACONTENTS_GUBUN", "F0022", "내용구분을 확인하세요."},
    {"ACONSULT_WAY", "F0023", "상담방법을 확인하세요."},
};

const QList<Col> &diaryCols() {
    static const QList<Col> cols = [] {
        auto text = [](const char *column, int maxChars) {
            const QString c = QString::fromLatin1(column);
            return Col{c, QStringLiteral("A") + c, ColKind::Text, {}, 0, maxChars};
        };
        return QList<Col>{text("SALE_TIME", 4),
                          text("UPMU_GUBUN", 1),
                          text("CONTENTS_GUBUN", 1),
                          text("CONSULT_WAY", 1),
                          text("COMPANY_NAME", 30),
                          text("GUEST_NAME", 20),
                          text("GUEST_TEL", 15),
                          text("CONSULT_CONTENTS", 70),
                          Col{QStringLiteral("REPORT_GUBUN"), QStringLiteral("AREPORT_GUBUN"), ColKind::Text,
                              {QStringLiteral("Y"), QStringLiteral("N")}}};
    }();
    return cols;
}

// "HHMM" of a day: hours below 24, minutes below 60.
bool isDayTime(const QString &t) {
    return t.size() == 4 && digitsOnly(t) && t.left(2).toInt() < 24 && t.mid(2).toInt() < 60;
}

bool isDiaryCode(db::Connection &c, const QString &head, const QString &code) {
    db::Query q(c, QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = :h AND DETAIL = :d AND ITEM4 = 'Y'"));
    q.setParam(QStringLiteral("h"), head).setParam(QStringLiteral("d"), code);
    q.open();
    return q.value(0).toLongLong() > 0;
}

// The entry's codes and time, checked as the screen checks them.
void checkEntry(db::ProcedureCall &call) {
    const QString time = text(call, "ASALE_TIME");
    if (!time.isEmpty() && !isDayTime(time))
        throw db::ProcedureError(QStringLiteral("시간을 확인하세요."));
    for (const DiaryCode &code : kCodes) {
        const QString value = text(call, code.param);
        if (!value.isEmpty() && !isDiaryCode(call.db(), QString::fromLatin1(code.head), value))
            throw db::ProcedureError(QString::fromUtf8(code.refusal));
    }
}

// The next entry number of the staff member and date (KEY_SEQ holds decimal
// text); the caller holds the allocation lock.
QString nextKeySeq(db::Connection &c, const QString &empNo, const QString &date) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS N FROM FB030MS "
                                  "WHERE EMP_NO = :emp AND SALE_DATE = :day")
                       .arg(db::dialect::castToInteger(c.driver(), QStringLiteral("KEY_SEQ"))));
    q.setParam(QStringLiteral("emp"), empNo).setParam(QStringLiteral("day"), date);
    q.open();
    return QString::number(q.int64(QStringLiteral("N")));
}

// A new entry of the staff member's day, under a number drawn here.
void insertEntry(db::ProcedureCall &call, const QString &empNo, const QString &date, const Values &values) {
    db::Connection &c = call.db();
    db::dialect::lockForAllocation(c, QStringLiteral("FB030MS.KEY_SEQ ") + empNo + QLatin1Char(' ') + date);
    const QString seq = nextKeySeq(c, empNo, date);
    const Values key{{QStringLiteral("EMP_NO"), empNo}, {QStringLiteral("SALE_DATE"), date},
                     {QStringLiteral("KEY_SEQ"), seq}};
    contract_detail::insertRow(c, QStringLiteral("FB030MS"), key + values + contract_detail::auditValues(call));
    call.setOut(QStringLiteral("AKEY_SEQ"), seq);
}

void writeDiary(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = text(call, "AEDITSTATUS");
    if (status != QLatin1String("1") && status != QLatin1String("2") && status != QLatin1String("3"))
        throw db::ProcedureError(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));
    const QString empNo = text(call, "AEMP_NO");
    if (empNo.isEmpty() || empNo.size() > 10)
        throw db::ProcedureError(QStringLiteral("직원번호를 확인하세요: %1").arg(empNo));
    const QString date = text(call, "ASALE_DATE");
    if (date.size() != 8 || !digitsOnly(date) || !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid())
        throw db::ProcedureError(QStringLiteral("일자를 확인하세요: %1").arg(date));
    QString seq = text(call, "AKEY_SEQ");
    if (!seq.isEmpty() && (!digitsOnly(seq) || seq.size() > 9 || seq.toLongLong() <= 0) &&
        !(status == QLatin1String("2") && seq == QLatin1String("0")))
        throw db::ProcedureError(QStringLiteral("AKEY_SEQ 의 순번이 잘못되었습니다: %1").arg(seq));
    if (!seq.isEmpty())
        seq = QString::number(seq.toLongLong());
    if (status != QLatin1String("2") && seq.isEmpty())
        throw db::ProcedureError(QStringLiteral("AKEY_SEQ 의 값이 없습니다."));
    const Values key{{QStringLiteral("EMP_NO"), empNo}, {QStringLiteral("SALE_DATE"), date},
                     {QStringLiteral("KEY_SEQ"), seq}};

    if (status == QLatin1String("3")) {
        db::Query q(c, QStringLiteral("DELETE FROM FB030MS WHERE EMP_NO = :emp AND SALE_DATE = :day AND KEY_SEQ = :seq"));
        q.setParam(QStringLiteral("emp"), empNo).setParam(QStringLiteral("day"), date).setParam(QStringLiteral("seq"), seq);
        q.exec();
        return;
    }
    checkEntry(call);
    QStringList errors;
    Values values = contract_detail::passedValues(call, diaryCols(), errors);
    contract_detail::refuseOnErrors(errors);
    // An entry is in the daily report ("Y") or not ("N").
    for (auto &v : values)
        if (v.first == QLatin1String("REPORT_GUBUN") && v.second.isNull())
            v.second = QStringLiteral("N");
    if (status == QLatin1String("2")) {
        insertEntry(call, empNo, date, values);
    } else if (contract_detail::updateRow(c, QStringLiteral("FB030MS"), key, values + contract_detail::auditValues(call)) ==
               0) {
        throw db::ProcedureError(QStringLiteral("수정할 영업일지가 없습니다: %1 %2 %3").arg(empNo, date, seq));
    }
    // The staff member's daily report row of the day, created once.
    ensureDailyReportRow(c, empNo, date, text(call, "AU_EMP_NO"), text(call, "AU_IP"));
}

} // namespace diary_detail

void registerDiaryProcedures() {
    QList<db::ParamDecl> decls =
        db::inParams({"AEMP_NO", "ASALE_DATE", "ASALE_TIME", "AUPMU_GUBUN", "ACONTENTS_GUBUN", "ACONSULT_WAY",
                      "ACOMPANY_NAME", "AGUEST_NAME", "AGUEST_TEL", "ACONSULT_CONTENTS", "AREPORT_GUBUN"});
    // The number a new entry was given comes back in AKEY_SEQ.
    decls << db::ParamDecl{QStringLiteral("AKEY_SEQ"), db::ParamDir::InOut};
    decls << db::inParams({"AU_EMP_NO", "AU_IP", "AEDITSTATUS"});
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_FBI030MS_01"), decls, diary_detail::writeDiary});
}

} // namespace schema::procedures
