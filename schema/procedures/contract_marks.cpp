// Event-number marks (FA900MS open numbers, FA910MS numbers last opened),
// attachment names (FA100MS) and the reference and event-order lines
// (FA018MT, FA019MS).
#include "db/procedure_registry.h"
#include "db/dialect.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_procedures.h"

namespace schema::procedures {

namespace {

using contract_detail::Values;

void marksRequireNumber(const QString &eventNo) {
    if (!contract_detail::isEventNo(eventNo))
        throw db::ProcedureError(QStringLiteral("연회번호가 잘못되었습니다: %1").arg(eventNo));
}

// PR_FA010MS_15: "I" marks the number open (again: no error), "D" removes
// the mark (of a number never marked, or of an empty number: no error).
void markEventInUse(db::ProcedureCall &call) {
    const QString eventNo = call.text(QStringLiteral("aEvent_No"));
    const QString gubun = call.text(QStringLiteral("aGubun"));
    if (gubun == QLatin1String("I")) {
        marksRequireNumber(eventNo);
        contract_detail::upsert(call.db(), QStringLiteral("FA900MS"), {{QStringLiteral("USE_EVENT_NO"), eventNo}},
                                contract_detail::auditValues(call));
    } else if (gubun == QLatin1String("D")) {
        db::Query q(call.db(), QStringLiteral("DELETE FROM FA900MS WHERE USE_EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.exec();
    } else {
        throw db::ProcedureError(QStringLiteral("aGubun 의 값이 잘못되었습니다: %1").arg(gubun));
    }
}

// PR_FA010MS_16: the number counts as drawn from now on.
void recordLastEventNo(db::ProcedureCall &call) {
    const QString eventNo = call.text(QStringLiteral("aLast_Event_No"));
    marksRequireNumber(eventNo);
    contract_detail::upsert(call.db(), QStringLiteral("FA910MS"), {{QStringLiteral("LAST_EVENT_NO"), eventNo}},
                            contract_detail::auditValues(call));
}

qint64 marksNextSeq(db::Connection &c, const QString &table, const QString &column, const Values &key) {
    QStringList where;
    for (const auto &k : key)
        where << QStringLiteral("%1 = :%1").arg(k.first);
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS N FROM %2 WHERE %3")
                       .arg(column, table, where.join(QStringLiteral(" AND "))));
    for (const auto &k : key)
        q.setParam(k.first, k.second);
    q.open();
    return q.int64(QStringLiteral("N"));
}

qint64 marksSeqValue(db::ProcedureCall &call, const QString &param) {
    const QString t = call.text(param).trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v <= 0)
        throw db::ProcedureError(QStringLiteral("%1 의 순번이 잘못되었습니다: %2").arg(param, t));
    return v;
}

// PR_FAI010_100: "D" removes every attachment row of the event; "I" adds one
// row (numbered as the highest plus one when no number is sent). A number
// already used fails on the key instead of replacing the row.
void writeAttachment(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString gubun = call.text(QStringLiteral("AGUBUN"));
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    marksRequireNumber(eventNo);
    if (gubun == QLatin1String("D")) {
        db::Query q(c, QStringLiteral("DELETE FROM FA100MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.exec();
        return;
    }
    if (gubun != QLatin1String("I"))
        throw db::ProcedureError(QStringLiteral("AGUBUN 의 값이 잘못되었습니다: %1").arg(gubun));
    const QString fileName = call.text(QStringLiteral("AFILE_NAME"));
    if (fileName.isEmpty())
        throw db::ProcedureError(QStringLiteral("첨부파일 이름이 없습니다."));
    qint64 seq = marksSeqValue(call, QStringLiteral("AKEY_SEQ"));
    if (seq == 0)
        seq = marksNextSeq(c, QStringLiteral("FA100MS"), QStringLiteral("KEY_SEQ"), {{QStringLiteral("EVENT_NO"), eventNo}});
    Values row = {{QStringLiteral("EVENT_NO"), eventNo}, {QStringLiteral("KEY_SEQ"), seq},
                  {QStringLiteral("FILE_NAME"), fileName}};
    row += contract_detail::auditValues(call);
    contract_detail::insertRow(c, QStringLiteral("FA100MS"), row);
}

// The texts of a reference line or an event order: at most 200 characters.
constexpr int kOrderContentsLength = 200;

Values orderContents(db::ProcedureCall &call) {
    Values values;
    if (!call.passed(QStringLiteral("AORDER_CONTENTS")))
        return values;
    const QVariant v = call.value(QStringLiteral("AORDER_CONTENTS"));
    if (v.toString().size() > kOrderContentsLength)
        throw db::ProcedureError(
            QStringLiteral("내용은 %1자까지 입력할 수 있습니다.").arg(kOrderContentsLength));
    values.append({QStringLiteral("ORDER_CONTENTS"), v});
    return values;
}

// A line sent without a number is a new one: its number is drawn under the
// allocation lock of the event's lines and the line is inserted, so two
// workstations adding a line to one event at once keep both.
qint64 drawLineNumber(db::Connection &c, const QString &table, const QString &column, const QString &eventNo) {
    db::dialect::lockForAllocation(c, QStringLiteral("%1.%2 %3").arg(table, column, eventNo));
    return marksNextSeq(c, table, column, {{QStringLiteral("EVENT_NO"), eventNo}});
}

// Writes the line under its number: an UPDATE of the stored line, or an
// INSERT when none is stored under it (a line removed meanwhile comes back).
void writeNumberedLine(db::Connection &c, const QString &table, const Values &key, const Values &values) {
    if (values.isEmpty() || contract_detail::updateRow(c, table, key, values) == 0)
        contract_detail::insertRow(c, table, key + values);
}

QString editStatus(db::ProcedureCall &call) {
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    if (!status.isEmpty() && status != QLatin1String("1") && status != QLatin1String("2") &&
        status != QLatin1String("3"))
        throw db::ProcedureError(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));
    return status;
}

// The grid-edit row states: "1" changed, "2" added, "3" removed; an empty
// state writes nothing.
void writeReferenceLine(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = editStatus(call);
    if (status.isEmpty())
        return;
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    marksRequireNumber(eventNo);
    qint64 seq = marksSeqValue(call, QStringLiteral("ASEQ_NO"));
    if (status == QLatin1String("3")) {
        db::Query q(c, QStringLiteral("DELETE FROM FA018MT WHERE EVENT_NO = :e AND SEQ_NO = :s"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.setParam(QStringLiteral("s"), seq);
        q.exec();
        return;
    }
    const Values values = orderContents(call);
    const Values audit = contract_detail::auditValues(call);
    if (seq == 0) {
        seq = drawLineNumber(c, QStringLiteral("FA018MT"), QStringLiteral("SEQ_NO"), eventNo);
        contract_detail::insertRow(c, QStringLiteral("FA018MT"),
                                   Values{{QStringLiteral("EVENT_NO"), eventNo}, {QStringLiteral("SEQ_NO"), seq}} +
                                       values + audit);
        return;
    }
    writeNumberedLine(c, QStringLiteral("FA018MT"),
                      {{QStringLiteral("EVENT_NO"), eventNo}, {QStringLiteral("SEQ_NO"), seq}}, values + audit);
}

// An event order is found by its number within the event (KEY_SEQ, unique
// per event): a changed order code changes the stored order.
void writeEventOrder(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = editStatus(call);
    if (status.isEmpty())
        return;
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    marksRequireNumber(eventNo);
    qint64 seq = marksSeqValue(call, QStringLiteral("AKEY_SEQ"));
    if (status == QLatin1String("3")) {
        db::Query q(c, QStringLiteral("DELETE FROM FA019MS WHERE EVENT_NO = :e AND KEY_SEQ = :s"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.setParam(QStringLiteral("s"), seq);
        q.exec();
        return;
    }
    const QString orderCode = call.text(QStringLiteral("AORDER_CODE")).trimmed();
    if (orderCode.isEmpty())
        throw db::ProcedureError(QStringLiteral("행사코드가 입력되지 않았습니다."));
    Values values = {{QStringLiteral("ORDER_CODE"), orderCode}};
    values += orderContents(call);
    values += contract_detail::auditValues(call);
    if (seq == 0) {
        seq = drawLineNumber(c, QStringLiteral("FA019MS"), QStringLiteral("KEY_SEQ"), eventNo);
        contract_detail::insertRow(c, QStringLiteral("FA019MS"),
                                   Values{{QStringLiteral("EVENT_NO"), eventNo}, {QStringLiteral("KEY_SEQ"), seq}} +
                                       values);
        return;
    }
    writeNumberedLine(c, QStringLiteral("FA019MS"),
                      {{QStringLiteral("EVENT_NO"), eventNo}, {QStringLiteral("KEY_SEQ"), seq}}, values);
}

} // namespace

void registerContractMarkProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FA010MS_15"), db::inParams({"aEvent_No", "aGubun", "aU_EMP_NO", "aU_IP"}),
                      markEventInUse});
    reg.addProcedure({QStringLiteral("PR_FA010MS_16"), db::inParams({"aLast_Event_No", "aU_EMP_NO", "aU_IP"}),
                      recordLastEventNo});
    reg.addProcedure({QStringLiteral("PR_FAI010_100"),
                      db::inParams({"AGUBUN", "AEVENT_NO", "AKEY_SEQ", "AFILE_NAME", "AU_EMP_NO", "AU_IP"}),
                      writeAttachment});
    // PR_FA018MS_02 is the contract save's call on the reference lines; it
    // is sent without a row state and then writes nothing.
    const auto refDecls = db::inParams({"AEVENT_NO", "ASEQ_NO", "AORDER_CONTENTS", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
    reg.addProcedure({QStringLiteral("PR_FA018MS_01"), refDecls, writeReferenceLine});
    reg.addProcedure({QStringLiteral("PR_FA018MS_02"),
                      db::inParams({"AEVENT_NO", "AU_EMP_NO", "AU_IP", "ASEQ_NO", "AORDER_CONTENTS", "AEDITSTATUS"}),
                      writeReferenceLine});
    reg.addProcedure({QStringLiteral("PR_FA019MS_01"),
                      db::inParams({"AEVENT_NO", "AORDER_CODE", "AKEY_SEQ", "AORDER_CONTENTS", "AEDITSTATUS",
                                  "AU_EMP_NO", "AU_IP"}),
                      writeEventOrder});
}

} // namespace schema::procedures
