// The line procedures of a banquet contract: one call writes one line by its
// key (inserted when new, otherwise only the passed columns are changed),
// adds a snapshot of the line as written to the kind's history table and
// raises the contract's version.
#include "db/procedure_registry.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_procedures.h"

namespace schema::procedures {

namespace {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

const QStringList kLineStatus = {QStringLiteral("Y"), QStringLiteral("N")};
const QStringList kLineConfirm = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kLineRevise = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

struct LineSpec {
    QString procedure;
    QString table;
    QString historyTable;
    bool byFuncCode = false;          // FA013MS: the key holds FUNC_CODE
    QList<Col> cols;                  // in the procedure's declared order
    QStringList extraParams;          // declared, accepted, not stored
};

Col lineCode(const char *column, const QStringList &allowed) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Text, allowed};
}
Col lineKind(const char *column, ColKind kind) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, kind, {}};
}
Col lineCount(const char *column, qint64 maxValue) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Integer, {}, maxValue};
}
Col lineTextOf(const char *column, int maxChars) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Text, {}, 0, maxChars};
}
// The line remark: 200 characters, as the screen takes it.
constexpr int kLineRemarkChars = 200;

qint64 passedNumber(const Values &values, const char *column, bool *passed) {
    for (const auto &v : values)
        if (v.first == QLatin1String(column)) {
            *passed = !v.second.isNull();
            return v.second.toLongLong();
        }
    *passed = false;
    return 0;
}

// The computed amount of a golf line (players x green fee + cart fee) and
// of an outlet line (persons x sale price) must fit 64 bits, as the screen
// requires; checked when the figures are passed.
QString amountRefusal(const QString &table, const Values &values) {
    bool a = false, b = false, c = false;
    qint64 r = 0;
    if (table == QLatin1String("FA014MS")) {
        const qint64 players = passedNumber(values, "PERSON_CNT", &a);
        const qint64 green = passedNumber(values, "GREEN_FEE", &b);
        const qint64 cart = passedNumber(values, "CART_FEE", &c);
        if ((a && b && __builtin_mul_overflow(players, green, &r)) || (a && b && c && __builtin_add_overflow(r, cart, &r)))
            return QStringLiteral("APERSON_CNT x AGREEN_FEE + ACART_FEE 의 금액이 너무 큽니다.");
    } else if (table == QLatin1String("FA013MS")) {
        const qint64 persons = passedNumber(values, "PERSON_CNT", &a);
        const qint64 sale = passedNumber(values, "SALE_AMT", &b);
        if (a && b && __builtin_mul_overflow(persons, sale, &r))
            return QStringLiteral("APERSON_CNT x ASALE_AMT 의 금액이 너무 큽니다.");
    }
    return QString();
}

void writeContractLine(const LineSpec &spec, db::ProcedureCall &call) {
    db::Connection &c = call.db();
    QStringList errors;
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    if (!contract_detail::isEventNo(eventNo))
        errors << QStringLiteral("연회번호가 잘못되었습니다: %1").arg(eventNo);
    QVariant seq;
    const QString seqErr = contract_detail::convert(
        c, {QStringLiteral("KEY_SEQ"), QStringLiteral("AKEY_SEQ"), ColKind::Integer, {}},
        call.value(QStringLiteral("AKEY_SEQ")), seq);
    if (!seqErr.isEmpty())
        errors << seqErr;
    else if (seq.isNull() || seq.toLongLong() <= 0)
        errors << QStringLiteral("AKEY_SEQ 의 순번이 없습니다.");
    Values key = {{QStringLiteral("EVENT_NO"), eventNo}};
    if (spec.byFuncCode) {
        const QString func = call.text(QStringLiteral("AFUNC_CODE"));
        if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(func))
            errors << QStringLiteral("AFUNC_CODE 의 값이 잘못되었습니다: %1").arg(func);
        key.append({QStringLiteral("FUNC_CODE"), func});
    }
    key.append({QStringLiteral("KEY_SEQ"), seq});
    const Values values = contract_detail::passedValues(call, spec.cols, errors);
    if (errors.isEmpty()) {
        const QString amount = amountRefusal(spec.table, values);
        if (!amount.isEmpty())
            errors << amount;
    }
    contract_detail::refuseOnErrors(errors);
    // One statement per step: the header's version raised (which refuses a
    // line without a header), the line written, its snapshot taken.
    contract_detail::raiseVersionOfStoredHeader(c, eventNo);
    contract_detail::upsertRow(c, spec.table, key, values + contract_detail::auditValues(call));

    QStringList columns;
    for (const auto &k : key)
        columns << k.first;
    for (const Col &col : spec.cols)
        columns << col.column;
    columns << QStringLiteral("U_EMP_NO") << QStringLiteral("U_IP") << QStringLiteral("U_DATE");
    contract_detail::snapshot(c, spec.table, spec.historyTable, columns, key);
}

void registerContractLine(const LineSpec &spec) {
    db::ProcedureDef def;
    def.name = spec.procedure;
    def.params << db::ParamDecl{QStringLiteral("AEVENT_NO")};
    if (spec.table == QLatin1String("FA012MS"))
        def.params << db::ParamDecl{QStringLiteral("AEVENT_NAME")};
    def.params << db::ParamDecl{QStringLiteral("AKEY_SEQ")};
    for (const Col &col : spec.cols) {
        if (col.column == QLatin1String("EVENT_NAME"))
            continue;
        def.params << db::ParamDecl{col.param};
        if (spec.byFuncCode && col.column == QLatin1String("START_TIME"))
            def.params << db::ParamDecl{QStringLiteral("AFUNC_CODE")};
    }
    def.params << db::ParamDecl{QStringLiteral("AU_EMP_NO")} << db::ParamDecl{QStringLiteral("AU_IP")};
    for (const QString &p : spec.extraParams)
        def.params << db::ParamDecl{p};
    def.body = [spec](db::ProcedureCall &call) { writeContractLine(spec, call); };
    db::ProcedureRegistry::global().addProcedure(std::move(def));
}

} // namespace

void registerContractLineProcedures() {
    // Rooms. ACONFIRM_DATE (the header's approval date) is accepted; the
    // header keeps it.
    registerContractLine({QStringLiteral("PR_FA011MS_01"),
                  QStringLiteral("FA011MS"),
                  QStringLiteral("FA011MH"),
                  false,
                  {lineCode("STATUS_CODE", kLineStatus), lineKind("CHECKIN_DATE", ColKind::Date),
                   lineCount("NIGHTS", contract_detail::kMaxNights), lineTextOf("HOTEL_CODE", 4), lineTextOf("ROOM_TYPE", 2),
                   lineCode("MENU_GUEST_TYPE", {QStringLiteral("310"), QStringLiteral("703"), QStringLiteral("900")}),
                   lineCount("ROOM_CNT", contract_detail::kMaxRooms), lineKind("UNIT_AMT", ColKind::Integer),
                   lineKind("SALE_AMT", ColKind::Integer), lineKind("SALE_AMT_WEEKEND", ColKind::Integer),
                   lineKind("SALE_AMT_TOT", ColKind::Integer), lineTextOf("RSV_NO", 10), lineTextOf("REMARKS", kLineRemarkChars),
                   lineCode("CONFIRM", kLineConfirm), lineCode("REVISE", kLineRevise),
                   lineCode("POINT_CHK", kLineStatus), lineKind("POINT_AMT", ColKind::Integer)},
                  {QStringLiteral("ACONFIRM_DATE")}});

    // Golf.
    registerContractLine({QStringLiteral("PR_FA014MS_01"),
                  QStringLiteral("FA014MS"),
                  QStringLiteral("FA014MH"),
                  false,
                  {lineCode("STATUS_CODE", kLineStatus), lineKind("COME_DATE", ColKind::Date),
                   lineKind("COME_TIME", ColKind::Time), lineTextOf("UPJANG_CODE", 4), lineTextOf("COURSE_CODE", 3),
                   lineTextOf("ROUND_GUBUN", 3), lineTextOf("CHARGE_GUBUN", 3), lineTextOf("RATE_GUBUN", 3),
                   lineKind("GREEN_FEE", ColKind::Integer), lineKind("CART_FEE", ColKind::Integer),
                   lineKind("UNIT_AMT", ColKind::Integer), lineKind("SALE_AMT", ColKind::Integer),
                   lineCount("PERSON_CNT", contract_detail::kMaxPersons), lineTextOf("RSV_NO", 0),
                   lineTextOf("REMARKS", kLineRemarkChars),
                   lineCode("CONFIRM", kLineConfirm), lineCode("REVISE", kLineRevise)},
                  {}});

    // Food and beverage, ancillary outlets and sports, told apart by FUNC_CODE.
    registerContractLine({QStringLiteral("PR_FA013MS_01"),
                  QStringLiteral("FA013MS"),
                  QStringLiteral("FA013MH"),
                  true,
                  {lineCode("STATUS_CODE", kLineStatus), lineKind("START_DATE", ColKind::Date),
                   lineKind("START_TIME", ColKind::Time), lineTextOf("UPJANG_CODE", 4), lineTextOf("MENU_CODE", 13),
                   lineKind("UNIT_AMT", ColKind::Integer), lineKind("SALE_AMT", ColKind::Integer),
                   lineCount("PERSON_CNT", contract_detail::kMaxPersons), lineKind("PLAN_AMT", ColKind::Integer),
                   lineTextOf("REMARKS", kLineRemarkChars), lineCode("CONFIRM", kLineConfirm), lineCode("REVISE", kLineRevise)},
                  {}});

    // Seminar rooms. ACONFIRM_DATE as for rooms.
    registerContractLine({QStringLiteral("PR_FA012MS_01"),
                  QStringLiteral("FA012MS"),
                  QStringLiteral("FA012MH"),
                  false,
                  {lineTextOf("EVENT_NAME", 30), lineCode("STATUS_CODE", kLineStatus),
                   lineKind("START_DATE", ColKind::Date), lineKind("START_TIME", ColKind::Time),
                   lineKind("END_TIME", ColKind::Time), lineTextOf("UPJANG_CODE", 4), lineTextOf("MENU_CODE", 13),
                   lineCount("PERSON_CNT", contract_detail::kMaxPersons), lineKind("UNIT_AMT", ColKind::Integer),
                   lineKind("SALE_AMT", ColKind::Integer), lineCode("YAEYAK_STATUS", kLineStatus),
                   lineTextOf("TABLE_SET", 20), lineTextOf("REMARKS", kLineRemarkChars), lineCode("CONFIRM", kLineConfirm),
                   lineCode("REVISE", kLineRevise), lineCode("POINT_CHK", kLineStatus),
                   lineKind("POINT_AMT", ColKind::Integer)},
                  {QStringLiteral("ACONFIRM_DATE")}});
}

} // namespace schema::procedures
