// What the banquet status list and the change acknowledgement write.
//
// PR_FDS040_01: AEDITSTATUS "1" sets the marketing confirmation
//   (FA010MS.MARKET_CONFIRM_EMP, empty clears it), "4" the reservation
//   remarks (RSV_REMARKS, up to 100 code page 949 bytes).
// PR_FAS010_03: the date the room block lapses (BLOCK_CANCELDATE), a valid
//   "YYYYMMDD" date.
// PR_FAS010_02: a team's acknowledgement: its revise state and history text
//   in FA010HH and the time in <TEAM>_ACK_DATE; with the state "0" the team's
//   lines are set to "0" (unchanged) as well, so the contract save calls the
//   team's section changed again only for a line changed afterwards.
// Each refuses an unknown banquet or a bad value with a message before it
// writes, and raises the contract's version: the contract save writes these
// columns (or the lines' revise codes) back from what its screen loaded.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_record.h"
#include "schema/procedures/procedures.h"

#include <QDate>

namespace schema::procedures {

namespace {

using contract_detail::Values;

constexpr int kRsvRemarksBytes = 100;
constexpr int kHistoryBytes = 400;

void requireContract(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    if (q.eof())
        throw db::ProcedureError(QStringLiteral("연회계약이 없습니다: %1").arg(eventNo));
}

void setHeaderColumn(db::Connection &c, const QString &eventNo, const QString &column, const QVariant &value) {
    db::Query u(c, QStringLiteral("UPDATE FA010MS SET %1 = :v WHERE EVENT_NO = :e").arg(column));
    u.setParam(QStringLiteral("v"), value);
    u.setParam(QStringLiteral("e"), eventNo);
    u.exec();
    bumpContractVersion(c, eventNo);
}

void writeStatus(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    const QString status = call.text(QStringLiteral("AEDITSTATUS")).trimmed();
    if (status == QLatin1String("1")) {
        const QString emp = call.text(QStringLiteral("AMARKET_CONFIRM_EMP")).trimmed();
        if (emp.size() > 10)
            throw db::ProcedureError(QStringLiteral("AMARKET_CONFIRM_EMP 의 길이가 10자를 넘습니다: %1").arg(emp));
        requireContract(c, eventNo);
        setHeaderColumn(c, eventNo, QStringLiteral("MARKET_CONFIRM_EMP"), emp);
    } else if (status == QLatin1String("4")) {
        const QString remarks = call.text(QStringLiteral("ARSV_REMARKS"));
        if (platform::cp949::byteLength(remarks) > kRsvRemarksBytes)
            throw db::ProcedureError(QStringLiteral("예약비고가 %1바이트를 넘습니다.").arg(kRsvRemarksBytes));
        requireContract(c, eventNo);
        setHeaderColumn(c, eventNo, QStringLiteral("RSV_REMARKS"), remarks);
    } else {
        throw db::ProcedureError(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: '%1'").arg(status));
    }
}

void writeBlockDate(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    const QString date = call.text(QStringLiteral("ABLOCK_DATE")).trimmed();
    if (date.size() != 8 || !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid())
        throw db::ProcedureError(QStringLiteral("일자가 잘못되었습니다: '%1'").arg(date));
    requireContract(c, eventNo);
    setHeaderColumn(c, eventNo, QStringLiteral("BLOCK_CANCELDATE"), date);
}

struct Team {
    const char *code, *prefix, *table, *func;
};
const Team kTeams[] = {
    {"10", "HOTEL", "FA011MS", ""},   {"20", "GOLF", "FA014MS", ""},      {"30", "FB", "FA013MS", "1"},
    {"40", "ADDUPJANG", "FA013MS", "2"}, {"50", "SPORTS", "FA013MS", "3"}, {"60", "MARKETING", "FA012MS", ""},
};

void writeAcknowledgement(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    const QString gubun = call.text(QStringLiteral("AGUBUN")).trimmed();
    const QString revise = call.text(QStringLiteral("AREVISE")).trimmed();
    const QString history = call.text(QStringLiteral("AHISTORY"));
    const Team *team = nullptr;
    for (const Team &t : kTeams)
        if (gubun == QLatin1String(t.code))
            team = &t;
    if (!team)
        throw db::ProcedureError(QStringLiteral("AGUBUN 의 값이 잘못되었습니다: '%1'").arg(gubun));
    if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(revise))
        throw db::ProcedureError(QStringLiteral("AREVISE 의 값이 잘못되었습니다: '%1'").arg(revise));
    if (platform::cp949::byteLength(history) > kHistoryBytes)
        throw db::ProcedureError(QStringLiteral("확인비고가 %1바이트를 넘습니다.").arg(kHistoryBytes));
    requireContract(c, eventNo);

    const QString prefix = QLatin1String(team->prefix);
    contract_detail::upsertRow(c, QStringLiteral("FA010HH"), {{QStringLiteral("EVENT_NO"), eventNo}},
                               {{prefix + QStringLiteral("_REVISE"), revise},
                                {prefix + QStringLiteral("_HISTORY"), call.value(QStringLiteral("AHISTORY"))},
                                {prefix + QStringLiteral("_ACK_DATE"), contract_detail::nowStamp(c)}});
    if (revise == QLatin1String("0")) {
        QString sql = QStringLiteral("UPDATE %1 SET REVISE = '0' WHERE EVENT_NO = :e").arg(QLatin1String(team->table));
        if (*team->func)
            sql += QStringLiteral(" AND FUNC_CODE = '%1'").arg(QLatin1String(team->func));
        db::Query u(c, sql);
        u.setParam(QStringLiteral("e"), eventNo);
        u.exec();
    }
    bumpContractVersion(c, eventNo);
}

} // namespace

void registerOperationsStatusProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FDS040_01"),
                      db::inParams({"AEVENT_NO", "ARSV_REMARKS", "AEDITSTATUS", "AMARKET_CONFIRM_EMP"}), writeStatus});
    reg.addProcedure({QStringLiteral("PR_FAS010_03"), db::inParams({"AEVENT_NO", "ABLOCK_DATE", "AU_EMP_NO"}), writeBlockDate});
    reg.addProcedure({QStringLiteral("PR_FAS010_02"), db::inParams({"AEVENT_NO", "AGUBUN", "AREVISE", "AHISTORY"}),
                      writeAcknowledgement});
}

} // namespace schema::procedures
