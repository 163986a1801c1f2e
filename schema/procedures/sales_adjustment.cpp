// The sales adjustment: PR_FDI030_1 moves one bill (sale date, outlet, POS
// and bill number) that was posted to the wrong banquet onto another one.
// The bill's sale lines (FA040MS), payment lines (FA050MS) and head and
// point-of-sale lines (IA010MS) of the source event take the target event
// and the target's group; its card approvals (IA030MS, keyed by bill) go
// with it. A call that matches no sale line of the bill under the source
// event, a target that is not on file, that is the source itself or has no
// group, and a bill number that is no number are refused; nothing is moved
// then. A closed event (FINISH_DATE set) is settled: no bill moves off or
// onto it; a cancelled event takes none. Both events are locked for the
// move's transaction, so that what was checked holds until its commit. A
// bill charged to the group (150) whose source has settled more than the
// charges the move leaves it is refused (the collected-charge rule,
// db::ChargeGuard, under the source's lock):
// the counter reverses first. An event with settlement data (FA060MS) has
// them rebuilt after the move, in the same transaction, so they stay equal
// to its sales. It writes nothing the contract save writes back.
#include "db/collected_charges.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/event_state.h"
#include "schema/procedures/procedures.h"

#include <QVariant>

#include <algorithm>

namespace schema::procedures {

namespace sales_adjustment_detail {

void bindBill(db::Query &q, const QString &source, const QString &date, const QString &upjang, const QString &pos,
              qint64 bill) {
    q.setParam(QStringLiteral("src"), source);
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjang);
    q.setParam(QStringLiteral("p"), pos);
    q.setParam(QStringLiteral("b"), bill);
}

void moveBill(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString source = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    const QString target = call.text(QStringLiteral("BEVENT_NO")).trimmed();
    const QString date = call.text(QStringLiteral("ASALE_DATE")).trimmed();
    const QString upjang = call.text(QStringLiteral("AUPJANG_CODE")).trimmed();
    const QString pos = call.text(QStringLiteral("APOS_NO")).trimmed();
    const QString billText = call.text(QStringLiteral("ABILL_NO")).trimmed();
    bool numeric = false;
    const qint64 bill = billText.toLongLong(&numeric);
    if (!numeric)
        throw db::ProcedureError(QStringLiteral("Bill 번호가 잘못되었습니다: %1").arg(billText));
    if (target.isEmpty() || target == source)
        throw db::ProcedureError(QStringLiteral("매출조정할 연회번호를 선택해 주세요"));
    QString member;
    {
        db::Query q(c, QStringLiteral("SELECT MEMBER_NO FROM FA010MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), target);
        q.open();
        if (q.eof())
            throw db::ProcedureError(QStringLiteral("연회번호가 등록되어 있지 않습니다: %1").arg(target));
        member = q.str(QStringLiteral("MEMBER_NO")).trimmed();
    }
    if (member.isEmpty())
        throw db::ProcedureError(QStringLiteral("단체번호가 없는 연회로는 매출조정할 수 없습니다."));
    // Both events locked, in the order of their numbers, and read as
    // committed: a closing or a payment of either waits for the move.
    const QString first = std::min(source, target), second = std::max(source, target);
    const EventMoneyState firstState = lockEventForMoney(c, first);
    const EventMoneyState secondState = lockEventForMoney(c, second);
    for (const QString &e : {source, target}) {
        const EventMoneyState &state = e == first ? firstState : secondState;
        if (state.closed())
            throw db::ProcedureError(QStringLiteral("마감된 연회의 매출은 조정할 수 없습니다: %1").arg(e));
    }
    if ((target == first ? firstState : secondState).cancelled())
        throw db::ProcedureError(cancelledEventText(target));
    const db::ChargeGuard sourceCharges(c, source);

    const QString key = QStringLiteral("SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p AND BILL_NO = :b");
    for (const char *table : {"FA040MS", "FA050MS", "IA010MS"}) {
        db::Query q(c, QStringLiteral("UPDATE %1 SET EVENT_NO = :t, MEMBER_NO = :m WHERE %2 AND EVENT_NO = :src")
                           .arg(QString::fromLatin1(table), key));
        bindBill(q, source, date, upjang, pos, bill);
        q.setParam(QStringLiteral("t"), target);
        q.setParam(QStringLiteral("m"), member);
        q.exec();
        // The bill is its sale lines: none under the source event, nothing to move.
        if (QLatin1String(table) == QLatin1String("FA040MS") && q.rowsAffected() == 0)
            throw db::ProcedureError(QStringLiteral("연회 %1 에 매출조정할 전표가 없습니다: %2 %3 %4 %5")
                                         .arg(source, date, upjang, pos, billText));
    }
    db::Query q(c, QStringLiteral("UPDATE IA030MS SET EVENT_NO = :t WHERE %1 AND (EVENT_NO = :src OR EVENT_NO IS NULL)")
                       .arg(key));
    bindBill(q, source, date, upjang, pos, bill);
    q.setParam(QStringLiteral("t"), target);
    q.exec();
    // What the counter collected for the source stays charged to it.
    sourceCharges.check();
    for (const QString &e : {source, target}) {
        db::Query has(c, QStringLiteral("SELECT 1 AS X FROM FA060MS WHERE EVENT_NO = :e"));
        has.setParam(QStringLiteral("e"), e);
        has.open();
        const bool settledBefore = !has.eof();
        has.close();
        if (settledBefore)
            rebuildSettlementData(c, e, QVariant(), QVariant());
    }
}

} // namespace sales_adjustment_detail

void registerSalesAdjustmentProcedures() {
    QList<db::ParamDecl> params;
    for (const char *n : {"AEVENT_NO", "AEVENT_NAME", "AMEMBER_NO", "ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "ABILL_NO",
                          "BEVENT_NO"})
        params.append({QString::fromLatin1(n), db::ParamDir::In, db::ParamType::Text});
    db::ProcedureRegistry::global().addProcedure(
        {QStringLiteral("PR_FDI030_1"), params, sales_adjustment_detail::moveBill});
}

} // namespace schema::procedures
