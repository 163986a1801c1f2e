// The procedures of banquet settlement.
//
// PR_FD010MS_01 replaces an event's settlement data (FA060MS) with "S" rows
// from its sale lines (per date, outlet and the menu class of the menu
// master) and "R" rows from its payment lines (per date, outlet and pay
// code). Summary lines (151, 401) repeat a bill's own lines and deposit lines
// (PAY_GUBUN "1") count once, where the deposit is applied (420): both stay
// out. An empty or unknown event changes nothing. The rebuild runs under
// the event's lock (schema::lockEventForMoney).
//
// PR_FD010MS_02 closes an open event (FINISH_DATE today) or reopens a closed
// one, and raises the contract's version; an unknown event is refused. The
// caller may say which it means (AFINISH_YN "Y" close, "N" reopen): the one
// that no longer applies is then refused.
//
// PR_FD010MS_03 stores the settlement result remark of an event (FA010DS).
//
// PR_FD010MS_09 tells whether an event takes money now (VMESSAGE: empty, or
// the sentence of the refusal a save would give).
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/pay_codes.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/event_state.h"
#include "schema/procedures/procedures.h"

namespace schema::procedures {

namespace {

using contract_detail::Values;

bool eventStored(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return !q.eof();
}

void bindAudit(db::Query &q, const QVariant &empNo, const QVariant &ip, const QString &stamp) {
    q.setParam(QStringLiteral("emp"), empNo);
    q.setParam(QStringLiteral("ip"), ip);
    q.setParam(QStringLiteral("stamp"), stamp);
}

void bindAudit(db::Query &q, db::ProcedureCall &call, const QString &stamp) {
    bindAudit(q, call.value(QStringLiteral("AU_EMP_NO")), call.value(QStringLiteral("AU_IP")), stamp);
}

void buildSettlementData(db::ProcedureCall &call) {
    rebuildSettlementData(call.db(), call.text(QStringLiteral("AEVENT_NO")).trimmed(), call.value(QStringLiteral("AU_EMP_NO")),
                          call.value(QStringLiteral("AU_IP")));
}

} // namespace

void rebuildSettlementData(db::Connection &c, const QString &eventNo, const QVariant &empNo, const QVariant &ip) {
    // Under the event's lock: two searches of one event rebuild one after
    // the other, never both deleting and then both inserting its rows.
    if (eventNo.isEmpty() || !lockEventForMoney(c, eventNo).exists)
        return;
    const QString stamp = contract_detail::nowStamp(c);
    {
        db::Query d(c, QStringLiteral("DELETE FROM FA060MS WHERE EVENT_NO = :e"));
        d.setParam(QStringLiteral("e"), eventNo);
        d.exec();
    }
    // The event number is one type where it is inserted and where it is
    // compared (CAST): PostgreSQL prepares the statements.
    {
        db::Query s(c, QStringLiteral(
            "INSERT INTO FA060MS (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, SALE_QTY, "
            "SALE_AMT, U_EMP_NO, U_IP, U_DATE) "
            "SELECT CAST(:e AS VARCHAR), A.SALE_DATE, A.UPJANG_CODE, 'S', '', COALESCE(M.MENU_GUBUN_CODE, ''), "
            "SUM(COALESCE(A.SALE_QTY, 0)), SUM(COALESCE(A.SALE_AMT, 0)), :emp, :ip, :stamp "
            "FROM FA040MS A LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
            "WHERE A.EVENT_NO = CAST(:e AS VARCHAR) "
            "GROUP BY A.SALE_DATE, A.UPJANG_CODE, COALESCE(M.MENU_GUBUN_CODE, '')"));
        s.setParam(QStringLiteral("e"), eventNo);
        bindAudit(s, empNo, ip, stamp);
        s.exec();
    }
    {
        db::Query r(c, QStringLiteral(
            "INSERT INTO FA060MS (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, SALE_QTY, "
            "SALE_AMT, U_EMP_NO, U_IP, U_DATE) "
            "SELECT CAST(:e AS VARCHAR), A.SALE_DATE, A.UPJANG_CODE, 'R', A.PAY_CODE, '', 0, SUM(COALESCE(A.SALE_AMT, 0)), "
            ":emp, :ip, :stamp FROM FA050MS A "
            "WHERE A.EVENT_NO = CAST(:e AS VARCHAR) AND ") + platform::pay::notSummarySql(QStringLiteral("A.PAY_CODE")) + QStringLiteral(
            " AND COALESCE(A.PAY_GUBUN, '0') <> '1' "
            "GROUP BY A.SALE_DATE, A.UPJANG_CODE, A.PAY_CODE"));
        r.setParam(QStringLiteral("e"), eventNo);
        bindAudit(r, empNo, ip, stamp);
        r.exec();
    }
}

namespace {

// Closes or reopens the event. With AFINISH_YN the caller says which ("Y"
// close, "N" reopen) and what no longer applies is refused: a second close
// by another clerk does not reopen what the first closed. Without it the
// event's state decides the direction (the toggle). The change is one
// conditional UPDATE, so two clerks at once are put one after the other by
// the row's lock and the second finds the state the first left.
void toggleFinish(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    if (eventNo.isEmpty() || !eventStored(c, eventNo))
        throw db::ProcedureError(QStringLiteral("연회번호가 등록되어 있지 않습니다: %1").arg(eventNo));
    const QString intent = call.text(QStringLiteral("AFINISH_YN")).trimmed();
    if (!intent.isEmpty() && intent != QLatin1String("Y") && intent != QLatin1String("N"))
        throw db::ProcedureError(QStringLiteral("종료구분이 잘못되었습니다: %1").arg(intent));
    const QString stamp = contract_detail::nowStamp(c);
    QString sql = QStringLiteral(
        "UPDATE FA010MS SET FINISH_DATE = CASE WHEN COALESCE(FINISH_DATE, '') = '' THEN :today ELSE NULL END, "
        "ROW_VERSION = COALESCE(ROW_VERSION, 0) + 1, U_EMP_NO = :emp, U_IP = :ip, U_DATE = :stamp "
        "WHERE EVENT_NO = :e");
    if (intent == QLatin1String("Y"))
        sql += QStringLiteral(" AND COALESCE(FINISH_DATE, '') = ''");
    else if (intent == QLatin1String("N"))
        sql += QStringLiteral(" AND COALESCE(FINISH_DATE, '') <> ''");
    db::Query q(c, sql);
    q.setParam(QStringLiteral("today"), stamp.left(8));
    q.setParam(QStringLiteral("e"), eventNo);
    bindAudit(q, call, stamp);
    q.exec();
    if (q.rowsAffected() == 1)
        return;
    if (intent == QLatin1String("Y"))
        throw db::ProcedureError(QStringLiteral("이미 종료된 연회입니다."));
    throw db::ProcedureError(QStringLiteral("종료되지 않은 연회입니다."));
}

// Whether the event takes money now: VMESSAGE empty when it does, else the
// sentence its refusal gives (closed, cancelled). A read under the event's
// lock, for a screen about to do what cannot be taken back (a card
// cancelled at the card server) before the save that checks it again.
void tellEventMoneyState(db::ProcedureCall &call) {
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    call.setOut(QStringLiteral("VMESSAGE"), QVariant());
    try {
        refuseClosedEventForMoney(call.db(), eventNo);
    } catch (const db::ProcedureError &e) {
        call.setOut(QStringLiteral("VMESSAGE"), e.message());
    }
}

void writeResultRemark(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    if (eventNo.isEmpty() || !eventStored(c, eventNo))
        throw db::ProcedureError(QStringLiteral("연회번호가 등록되어 있지 않습니다: %1").arg(eventNo));
    const QString remark = call.text(QStringLiteral("AREMARKS"));
    if (remark.size() > 400)
        throw db::ProcedureError(QStringLiteral("정산결과의 길이가 400자를 넘습니다."));
    Values values = contract_detail::auditValues(call);
    values.prepend({QStringLiteral("RESULT_REMARKS"), remark});
    contract_detail::upsertRow(c, QStringLiteral("FA010DS"), {{QStringLiteral("EVENT_NO"), eventNo}}, values);
}

} // namespace

void registerSettlementProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FD010MS_01"), db::inParams({"AEVENT_NO", "AU_EMP_NO", "AU_IP"}),
                      buildSettlementData});
    reg.addProcedure({QStringLiteral("PR_FD010MS_02"),
                      db::inParams({"AEVENT_NO", "AMEMBER_NO", "AU_EMP_NO", "AU_IP", "AFINISH_YN"}), toggleFinish});
    reg.addProcedure({QStringLiteral("PR_FD010MS_03"), db::inParams({"AEVENT_NO", "AREMARKS", "AU_EMP_NO", "AU_IP"}),
                      writeResultRemark});
    {
        db::ProcedureDef def{QStringLiteral("PR_FD010MS_09"), db::inParams({"AEVENT_NO"}), tellEventMoneyState};
        def.params << db::ParamDecl{QStringLiteral("VMESSAGE"), db::ParamDir::Out};
        reg.addProcedure(std::move(def));
    }
}

} // namespace schema::procedures
