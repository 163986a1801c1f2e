// The procedures of the outlet sales entry: the payment line of a leased
// outlet's bill and the removal of one sale line.
//
// PR_FC010MS_02 writes one payment line of FA050MS for a bill whose sale
//   lines are stored for the event: pay code "110" (direct) or "150"
//   (charged to the group), pay purpose "0", an amount that is a whole
//   number of at least 0. The pay sequence is drawn here, under the bill's
//   lock (db::lockBill), as the highest of the bill and pay code plus one (a
//   sequence passed in is taken as it is and refused when stored). A
//   payment beyond what the bill still owes (its sale lines less its
//   counted payments) is refused, a bill paid in full in the payment
//   save's words ("이미 결재된 빌입니다: 5").
// PR_FC010MS_03 removes one sale line of FA040MS ("0"), or cancels it with
//   its point-of-sale line of IA010MS ("1"). When the bill is left without
//   sale lines its payments and its other IA010MS rows go with it. A bill
//   paid by card is never touched: AMESSAGE then says so and nothing is
//   changed (the caller treats the message as a refusal). A line that is not
//   stored is refused.
// Neither writes to a closed or cancelled event (schema::refuseClosedEventForMoney,
//   under the event's lock, taken after the bill's). A removal or
//   cancellation that takes a charge to the group (150) off an event whose
//   settlement would then exceed its charges is refused (the collected-charge
//   rule, db::ChargeGuard, read under that lock): the counter reverses first.
#include "db/bill_number.h"
#include "db/collected_charges.h"
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/pay_codes.h"
#include "platform/thousands.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/event_state.h"
#include "schema/procedures/procedures.h"

namespace schema::procedures {

namespace outlet_sales_detail {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

const QString kCardPaidText = QStringLiteral("카드로 결재된 매출건은 취소할 수 없습니다.");

Col col(const char *column, ColKind kind, const QStringList &allowed = {}) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, kind, allowed};
}

QVariant valueOf(const Values &values, const QString &column) {
    for (const auto &v : values)
        if (v.first == column)
            return v.second;
    return QVariant();
}

void requireFilled(const Values &values, const QString &column, const QString &what, QStringList &errors) {
    if (valueOf(values, column).isNull())
        errors << QStringLiteral("%1 이(가) 없습니다.").arg(what);
}

// Waits for the bill's own lock (db::lockBill): every change of one bill,
// and the draw of its number, one at a time.
void lockTheBill(db::Connection &c, const Values &values) {
    db::lockBill(c, valueOf(values, QStringLiteral("SALE_DATE")).toString(),
                 valueOf(values, QStringLiteral("UPJANG_CODE")).toString(),
                 valueOf(values, QStringLiteral("POS_NO")).toString(), valueOf(values, QStringLiteral("BILL_NO")).toLongLong());
}

// The bill's key as bound parameters :d, :u, :p, :b.
void bindBill(db::Query &q, const Values &values) {
    q.setParam(QStringLiteral("d"), valueOf(values, QStringLiteral("SALE_DATE")));
    q.setParam(QStringLiteral("u"), valueOf(values, QStringLiteral("UPJANG_CODE")));
    q.setParam(QStringLiteral("p"), valueOf(values, QStringLiteral("POS_NO")));
    q.setParam(QStringLiteral("b"), valueOf(values, QStringLiteral("BILL_NO")));
}

const QString kBillWhere = QStringLiteral("SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p AND BILL_NO = :b");

void checkBillKey(db::ProcedureCall &call, const Values &values, QStringList &errors) {
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    if (!contract_detail::isEventNo(eventNo))
        errors << QStringLiteral("연회번호가 잘못되었습니다: %1").arg(eventNo);
    requireFilled(values, QStringLiteral("SALE_DATE"), QStringLiteral("매출일자"), errors);
    requireFilled(values, QStringLiteral("UPJANG_CODE"), QStringLiteral("업장코드"), errors);
    requireFilled(values, QStringLiteral("POS_NO"), QStringLiteral("포스번호"), errors);
    const QVariant bill = valueOf(values, QStringLiteral("BILL_NO"));
    if (bill.isNull() || bill.toLongLong() <= 0)
        errors << QStringLiteral("전표번호가 잘못되었습니다.");
}

// --- PR_FC010MS_02 -------------------------------------------------------------

qint64 sumOf(db::Connection &c, const QString &sql, const Values &row) {
    db::Query q(c, sql);
    bindBill(q, row);
    qint64 sum = 0;
    for (q.open(); !q.eof(); q.next())
        if (__builtin_add_overflow(sum, q.int64(QStringLiteral("AMT")), &sum))
            throw db::ProcedureError(QStringLiteral("금액이 너무 큽니다."));
    return sum;
}

// A bill paid in full takes no further payment, in the payment save's words
// ("이미 결재된 빌입니다: 5"); a payment above what is left of it is refused
// with both amounts.
void refuseBeyondWhatTheBillOwes(db::Connection &c, const Values &row) {
    const qint64 sold = sumOf(c, QStringLiteral("SELECT SALE_AMT AS AMT FROM FA040MS WHERE ") + kBillWhere, row);
    const qint64 paid = sumOf(c,
                              QStringLiteral("SELECT A.SALE_AMT AS AMT FROM FA050MS A WHERE ") + kBillWhere +
                                  QStringLiteral(" AND ") + platform::pay::countsSql(QStringLiteral("A")),
                              row);
    qint64 owed = 0;
    if (__builtin_sub_overflow(sold, paid, &owed))
        throw db::ProcedureError(QStringLiteral("금액이 너무 큽니다."));
    const qint64 amount = valueOf(row, QStringLiteral("SALE_AMT")).toLongLong();
    if (amount <= owed)
        return;
    const QString bill = valueOf(row, QStringLiteral("BILL_NO")).toString();
    if (owed <= 0)
        throw db::ProcedureError(QStringLiteral("이미 결재된 빌입니다: %1").arg(bill));
    throw db::ProcedureError(QStringLiteral("결재금액 %1원이 빌 %2의 남은 금액 %3원보다 많습니다. 다시 조회해 주십시오.")
                                 .arg(platform::formatThousands(amount), bill, platform::formatThousands(owed)));
}

void writeOutletPayment(db::ProcedureCall &call) {
    QStringList errors;
    Values row = contract_detail::passedValues(
        call,
        {col("EVENT_NO", ColKind::Text), col("SALE_DATE", ColKind::Date), col("UPJANG_CODE", ColKind::Text),
         col("POS_NO", ColKind::Text), col("BILL_NO", ColKind::Integer),
         col("SALE_YN", ColKind::Text, {QStringLiteral("Y"), QStringLiteral("N")}),
         col("PAY_CODE", ColKind::Text, {QStringLiteral("110"), QStringLiteral("150")}),
         col("PAY_SEQ", ColKind::Integer), col("PAY_GUBUN", ColKind::Text, {QStringLiteral("0")}),
         col("MEMBER_NO", ColKind::Text), col("SALE_AMT", ColKind::Integer)},
        errors);
    checkBillKey(call, row, errors);
    requireFilled(row, QStringLiteral("PAY_CODE"), QStringLiteral("결재코드"), errors);
    requireFilled(row, QStringLiteral("SALE_AMT"), QStringLiteral("결재금액"), errors);
    const QString status = call.text(QStringLiteral("ASTATUS"));
    if (!status.isEmpty() && status != QLatin1String("I"))
        errors << QStringLiteral("처리구분이 잘못되었습니다: %1").arg(status);
    contract_detail::refuseOnErrors(errors);

    db::Connection &c = call.db();
    lockTheBill(c, row);
    refuseClosedEventForMoney(c, call.text(QStringLiteral("AEVENT_NO")));
    {
        db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM FA040MS WHERE ") + kBillWhere +
                           QStringLiteral(" AND EVENT_NO = :e"));
        bindBill(q, row);
        q.setParam(QStringLiteral("e"), valueOf(row, QStringLiteral("EVENT_NO")));
        q.open();
        if (q.int64(QStringLiteral("N")) == 0)
            throw db::ProcedureError(QStringLiteral("판매 내역이 없는 전표입니다: %1")
                                         .arg(valueOf(row, QStringLiteral("BILL_NO")).toString()));
    }
    // No more than the bill still owes: its sale lines less its payments
    // that count (no summary, no deposit line), read under the bill's lock.
    refuseBeyondWhatTheBillOwes(c, row);
    Values key = {{QStringLiteral("SALE_DATE"), valueOf(row, QStringLiteral("SALE_DATE"))},
                  {QStringLiteral("UPJANG_CODE"), valueOf(row, QStringLiteral("UPJANG_CODE"))},
                  {QStringLiteral("POS_NO"), valueOf(row, QStringLiteral("POS_NO"))},
                  {QStringLiteral("BILL_NO"), valueOf(row, QStringLiteral("BILL_NO"))},
                  {QStringLiteral("PAY_CODE"), valueOf(row, QStringLiteral("PAY_CODE"))}};
    QVariant seq = valueOf(row, QStringLiteral("PAY_SEQ"));
    if (seq.isNull() || seq.toLongLong() <= 0) {
        db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(PAY_SEQ), 0) + 1 AS S FROM FA050MS WHERE ") + kBillWhere +
                           QStringLiteral(" AND PAY_CODE = :c"));
        bindBill(q, row);
        q.setParam(QStringLiteral("c"), valueOf(row, QStringLiteral("PAY_CODE")));
        q.open();
        seq = q.int64(QStringLiteral("S"));
    }
    key.append({QStringLiteral("PAY_SEQ"), seq});
    if (contract_detail::rowExists(c, QStringLiteral("FA050MS"), key))
        throw db::ProcedureError(QStringLiteral("이미 저장된 결재 내역입니다: %1").arg(seq.toString()));
    Values values = key;
    for (const char *name : {"EVENT_NO", "SALE_YN", "PAY_GUBUN", "MEMBER_NO", "SALE_AMT"})
        values.append({QString::fromLatin1(name), valueOf(row, QString::fromLatin1(name))});
    contract_detail::insertRow(c, QStringLiteral("FA050MS"), values + contract_detail::auditValues(call));
}

// --- PR_FC010MS_03 -------------------------------------------------------------

void removeSaleLine(db::ProcedureCall &call) {
    call.setOut(QStringLiteral("AMESSAGE"), QVariant());
    QStringList errors;
    const QString gubun = call.text(QStringLiteral("AGUBUN"));
    if (gubun != QLatin1String("0") && gubun != QLatin1String("1"))
        errors << QStringLiteral("처리구분이 잘못되었습니다: %1").arg(gubun);
    Values row = contract_detail::passedValues(
        call,
        {col("EVENT_NO", ColKind::Text), col("SALE_DATE", ColKind::Date), col("UPJANG_CODE", ColKind::Text),
         col("POS_NO", ColKind::Text), col("BILL_NO", ColKind::Integer), col("BILL_SEQ", ColKind::Integer),
         col("SALE_YN", ColKind::Text, {QStringLiteral("Y"), QStringLiteral("N")})},
        errors);
    checkBillKey(call, row, errors);
    const QVariant billSeq = valueOf(row, QStringLiteral("BILL_SEQ"));
    if (billSeq.isNull() || billSeq.toLongLong() <= 0)
        errors << QStringLiteral("순번이 잘못되었습니다.");
    contract_detail::refuseOnErrors(errors);

    db::Connection &c = call.db();
    lockTheBill(c, row);
    // The sales of a closed or cancelled event stay as they were.
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    refuseClosedEventForMoney(c, eventNo);
    const db::ChargeGuard charges(c, eventNo);
    const QString lineWhere = kBillWhere + QStringLiteral(" AND BILL_SEQ = :s");
    {
        db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM FA040MS WHERE ") + lineWhere +
                           QStringLiteral(" AND EVENT_NO = :e AND (:y IS NULL OR SALE_YN = :y)"));
        bindBill(q, row);
        q.setParam(QStringLiteral("s"), billSeq);
        q.setParam(QStringLiteral("e"), valueOf(row, QStringLiteral("EVENT_NO")));
        q.setParam(QStringLiteral("y"), valueOf(row, QStringLiteral("SALE_YN")));
        q.open();
        if (q.int64(QStringLiteral("N")) == 0)
            throw db::ProcedureError(QStringLiteral("저장된 매출건이 없습니다: %1-%2")
                                         .arg(valueOf(row, QStringLiteral("BILL_NO")).toString(), billSeq.toString()));
    }
    {
        // Money taken by card goes back only through the card's cancellation.
        db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM FA050MS WHERE ") + kBillWhere +
                           QStringLiteral(" AND PAY_CODE IN ('120', '125')"));
        bindBill(q, row);
        q.open();
        if (q.int64(QStringLiteral("N")) > 0) {
            call.setOut(QStringLiteral("AMESSAGE"), kCardPaidText);
            return;
        }
    }
    const auto run = [&](const QString &sql, bool withSeq) {
        db::Query q(c, sql);
        bindBill(q, row);
        if (withSeq)
            q.setParam(QStringLiteral("s"), billSeq);
        q.exec();
    };
    run(QStringLiteral("DELETE FROM FA040MS WHERE ") + lineWhere, true);
    if (gubun == QLatin1String("1"))
        run(QStringLiteral("DELETE FROM IA010MS WHERE ") + lineWhere + QStringLiteral(" AND LINE_KIND = 'P'"), true);

    db::Query left(c, QStringLiteral("SELECT COUNT(*) AS N FROM FA040MS WHERE ") + kBillWhere);
    bindBill(left, row);
    left.open();
    if (left.int64(QStringLiteral("N")) == 0) {
        run(QStringLiteral("DELETE FROM FA050MS WHERE ") + kBillWhere, false);
        run(QStringLiteral("DELETE FROM IA010MS WHERE ") + kBillWhere, false);
    }
    // A collected charge stays until the counter has reversed its settlement.
    charges.check();
}

void add(const QString &name, const char *params, db::ProcedureBody body, const QList<db::ParamDecl> &extra = {}) {
    db::ProcedureDef def;
    def.name = name;
    for (const QString &p : QString::fromLatin1(params).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        def.params << db::ParamDecl{p};
    def.params += extra;
    def.body = std::move(body);
    db::ProcedureRegistry::global().addProcedure(std::move(def));
}

} // namespace outlet_sales_detail

void registerOutletSalesProcedures() {
    using namespace outlet_sales_detail;
    add(QStringLiteral("PR_FC010MS_02"),
        "AEVENT_NO ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ASALE_YN APAY_CODE APAY_SEQ APAY_GUBUN AMEMBER_NO "
        "ASALE_AMT AU_EMP_NO AU_IP ASTATUS",
        writeOutletPayment);
    add(QStringLiteral("PR_FC010MS_03"), "AGUBUN AEVENT_NO ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN",
        removeSaleLine, {db::ParamDecl{QStringLiteral("AMESSAGE"), db::ParamDir::Out}});
}

} // namespace schema::procedures
