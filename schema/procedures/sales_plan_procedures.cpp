// The sales plans, called by the plan screens' row save with AEDITSTATUS
// "1" changed, "2" new, "3" deleted:
//
// PR_FB010MS_01 stores a plan week of a month (FB010MS): the week "1" to
// "5", its first and last day (real dates, the first not after the last).
// PR_FB020MS_01 stores a staff member's plan of one week (FB020MS): head
// count and revenue whole numbers of 0 or more.
// PR_FB021MS_01 stores a staff member's yearly target of one segment
// (FB021MS). The screen lists every segment, so "1" also reaches a segment
// that has no target yet: it is inserted then; a target emptied removes the
// row.
//
// A new row that holds nothing but its defaults is not stored (a row the
// screen offered and the user left empty). A new row whose key exists is
// refused rather than written over.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

#include <QDate>

namespace schema::procedures {

namespace sales_plan_detail {

using contract_detail::Values;

const QString kBadInput = QStringLiteral("입력값을 확인하세요.");
const QString kBadAmount = QStringLiteral("금액을 확인하세요.");
constexpr qint64 kMaxPlanAmount = 999'999'999'999'999LL;   // 15 digits, whole won
constexpr qint64 kMaxPlanCount = 9'999'999;

bool allDigits(const QString &s) {
    if (s.isEmpty())
        return false;
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

bool realYmd(const QString &s) {
    return s.size() == 8 && allDigits(s) && QDate::fromString(s, QStringLiteral("yyyyMMdd")).isValid();
}

bool realYearMonth(const QString &s) {
    return s.size() == 6 && allDigits(s) && QDate::fromString(s + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid();
}

bool realYear(const QString &s) { return s.size() == 4 && allDigits(s) && s.toInt() >= 1900; }

bool validWeek(const QString &s) { return s.size() == 1 && s >= QLatin1String("1") && s <= QLatin1String("5"); }

// A whole number 0..max from its text (no sign, no separators); empty is
// NULL. Refuses with the message otherwise.
QVariant wholeOrNull(const QString &text, qint64 max, const QString &message) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    if (!allDigits(t) || t.size() > 18)
        throw db::ProcedureError(message);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v > max)
        throw db::ProcedureError(message);
    return QVariant(v);
}

QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// A text of at most `chars` characters.
QString checkedText(db::ProcedureCall &call, const char *param, int chars) {
    const QString t = call.text(QString::fromLatin1(param)).trimmed();
    if (t.size() > chars)
        throw db::ProcedureError(kBadInput);
    return t;
}

QString editStatus(db::ProcedureCall &call) {
    const QString s = call.text(QStringLiteral("AEDITSTATUS")).trimmed();
    if (s != QLatin1String("1") && s != QLatin1String("2") && s != QLatin1String("3"))
        throw db::ProcedureError(QStringLiteral("처리구분이 잘못되었습니다: %1").arg(s));
    return s;
}

void deleteKey(db::Connection &c, const QString &table, const Values &key) {
    QStringList where;
    for (const auto &k : key)
        where << QStringLiteral("%1 = :%1").arg(k.first);
    db::Query q(c, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND "))));
    for (const auto &k : key)
        q.setParam(k.first, k.second);
    q.exec();
}

// Writes the row of the key: "2" inserts (refusing a key that exists), "1"
// inserts or updates, "3" deletes. A stored row whose week the user changed
// (AOLD_PLAN_JU) is the row changed or deleted: "1" moves it to the new
// week first, refusing a week another row holds and a week no longer
// stored.
void writeRow(db::ProcedureCall &call, const QString &status, const QString &table, const Values &key,
              const Values &values, const QString &duplicate) {
    db::Connection &c = call.db();
    if (status == QLatin1String("3")) {
        deleteKey(c, table, contract_detail::storedKey(call, key));
        return;
    }
    const Values audit = contract_detail::auditValues(call);
    if (status == QLatin1String("2")) {
        if (contract_detail::rowExists(c, table, key))
            throw db::ProcedureError(duplicate);
        contract_detail::insertRow(c, table, key + values + audit);
        return;
    }
    const Values stored = contract_detail::storedKey(call, key);
    contract_detail::moveStoredRow(call, table, key, duplicate,
                                   QStringLiteral("등록되지 않은 주차입니다: %1").arg(stored.last().second.toString()));
    contract_detail::upsertRow(c, table, key, values + audit);
}

// ---- PR_FB010MS_01 -------------------------------------------------------------

void savePlanWeek(db::ProcedureCall &call) {
    const QString status = editStatus(call);
    const QString month = call.text(QStringLiteral("AYEAR_MON")).trimmed();
    const QString week = call.text(QStringLiteral("APLAN_JU")).trimmed();
    const QString from = call.text(QStringLiteral("ADATE_FROM")).trimmed();
    const QString to = call.text(QStringLiteral("ADATE_TO")).trimmed();
    const QString remarks = checkedText(call, "AREMARKS", 30);
    if (status == QLatin1String("2") && week.isEmpty() && from.isEmpty() && to.isEmpty() && remarks.isEmpty())
        return;
    if (!realYearMonth(month) || !validWeek(week))
        throw db::ProcedureError(kBadInput);
    const Values key{{QStringLiteral("YEAR_MON"), month}, {QStringLiteral("PLAN_JU"), week}};
    if (status != QLatin1String("3") && (!realYmd(from) || !realYmd(to) || from > to))
        throw db::ProcedureError(kBadInput);
    writeRow(call, status, QStringLiteral("FB010MS"), key,
             {{QStringLiteral("DATE_FROM"), from}, {QStringLiteral("DATE_TO"), to},
              {QStringLiteral("REMARKS"), textOrNull(remarks)}},
             QStringLiteral("이미 등록된 주차입니다: %1").arg(week));
}

// ---- PR_FB020MS_01 -------------------------------------------------------------

void saveWeekPlan(db::ProcedureCall &call) {
    const QString status = editStatus(call);
    const QString month = call.text(QStringLiteral("AYEAR_MON")).trimmed();
    const QString empNo = call.text(QStringLiteral("AEMP_NO")).trimmed();
    const QString week = call.text(QStringLiteral("APLAN_JU")).trimmed();
    const QString people = call.text(QStringLiteral("APLAN_INWON")).trimmed();
    const QString amount = call.text(QStringLiteral("APLAN_AMT")).trimmed();
    const QString target = checkedText(call, "AIMPORTANCE_PLAN", 50);
    if (status == QLatin1String("2") && week.isEmpty() && (people.isEmpty() || people == QLatin1String("0")) &&
        amount.isEmpty() && target.isEmpty())
        return;
    if (!realYearMonth(month) || !validWeek(week) || empNo.isEmpty() || empNo.size() > 10)
        throw db::ProcedureError(kBadInput);
    const Values key{{QStringLiteral("YEAR_MON"), month}, {QStringLiteral("EMP_NO"), empNo}, {QStringLiteral("PLAN_JU"), week}};
    Values values;
    if (status != QLatin1String("3")) {
        const QVariant headCount = wholeOrNull(people, kMaxPlanCount, kBadInput);
        values = {{QStringLiteral("PLAN_INWON"), headCount.isNull() ? QVariant(qint64(0)) : headCount},
                  {QStringLiteral("PLAN_AMT"), wholeOrNull(amount, kMaxPlanAmount, kBadAmount)},
                  {QStringLiteral("IMPORTANCE_PLAN"), textOrNull(target)}};
    }
    writeRow(call, status, QStringLiteral("FB020MS"), key, values, QStringLiteral("이미 등록된 주차입니다: %1").arg(week));
}

// ---- PR_FB021MS_01 -------------------------------------------------------------

void saveSegmentTarget(db::ProcedureCall &call) {
    const QString status = editStatus(call);
    const QString year = call.text(QStringLiteral("AYEAR_DATE")).trimmed();
    const QString empNo = call.text(QStringLiteral("AEMP_NO")).trimmed();
    const QString segment = call.text(QStringLiteral("ASEGMENT_CODE")).trimmed();
    if (!realYear(year) || empNo.isEmpty() || empNo.size() > 10 || segment.isEmpty())
        throw db::ProcedureError(kBadInput);
    const QVariant amount = wholeOrNull(call.text(QStringLiteral("APLAN_AMT")), kMaxPlanAmount, kBadAmount);
    const Values key{{QStringLiteral("YEAR_DATE"), year}, {QStringLiteral("EMP_NO"), empNo},
                     {QStringLiteral("SEGMENT_CODE"), segment}};
    db::Connection &c = call.db();
    if (status == QLatin1String("3") || amount.isNull()) {
        deleteKey(c, QStringLiteral("FB021MS"), key);
        return;
    }
    contract_detail::upsertRow(
        c, QStringLiteral("FB021MS"), key,
        Values{{QStringLiteral("LARGE_SEGMENT"), textOrNull(call.text(QStringLiteral("ALARGE_SEGMENT")).trimmed())},
               {QStringLiteral("LARGE_SEGMENT_NAME"), textOrNull(call.text(QStringLiteral("ALARGE_SEGMENT_NAME")).trimmed())},
               {QStringLiteral("MARKET_GUBUN"), textOrNull(call.text(QStringLiteral("AMARKET_GUBUN")).trimmed())},
               {QStringLiteral("SEGMENT_NAME"), textOrNull(call.text(QStringLiteral("ASEGMENT_NAME")).trimmed())},
               {QStringLiteral("PLAN_AMT"), amount},
               {QStringLiteral("IMPORTANCE_PLAN"), textOrNull(checkedText(call, "AIMPORTANCE_PLAN", 200))}} +
            contract_detail::auditValues(call));
}

} // namespace sales_plan_detail

void registerSalesPlanProcedures() {
    using namespace sales_plan_detail;
    db::ProcedureRegistry &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FB010MS_01"),
                      db::inParams({"AYEAR_MON", "APLAN_JU", "ADATE_FROM", "ADATE_TO", "AREMARKS", "AU_EMP_NO", "AU_IP",
                                   "AEDITSTATUS", "AOLD_PLAN_JU"}),
                      savePlanWeek});
    reg.addProcedure({QStringLiteral("PR_FB020MS_01"),
                      db::inParams({"AYEAR_MON", "AEMP_NO", "APLAN_JU", "APLAN_INWON", "APLAN_AMT", "AIMPORTANCE_PLAN",
                                   "AU_EMP_NO", "AU_IP", "AEDITSTATUS", "AOLD_PLAN_JU"}),
                      saveWeekPlan});
    reg.addProcedure({QStringLiteral("PR_FB021MS_01"),
                      db::inParams({"AYEAR_DATE", "AEMP_NO", "ALARGE_SEGMENT", "ALARGE_SEGMENT_NAME", "AMARKET_GUBUN",
                                   "ASEGMENT_CODE", "ASEGMENT_NAME", "APLAN_AMT", "AIMPORTANCE_PLAN", "AU_EMP_NO", "AU_IP",
                                   "AEDITSTATUS"}),
                      saveSegmentTarget});
}

} // namespace schema::procedures
