// The procedures of bills and their money. Every write is an INSERT of a new
// key: a key that is stored already (or stored meanwhile by a transaction the
// insert waited for) is refused with its own message, never overwritten.
#include "schema/procedures/payment_procedures.h"

#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/card_mask.h"
#include "platform/pay_codes.h"
#include "platform/thousands.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/event_state.h"

namespace schema::procedures {

namespace {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

const QString kPosNo = QStringLiteral("01");

Col text(const char *column) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Text, {}};
}
Col code(const char *column, const QStringList &allowed) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Text, allowed};
}
Col whole(const char *column) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Integer, {}};
}
Col date(const char *column) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Date, {}};
}
// A column fed by a parameter of another name.
Col renamed(Col col, const char *param) {
    col.param = QString::fromLatin1(param);
    return col;
}

const QStringList kYesNo = {QStringLiteral("Y"), QStringLiteral("N")};
const QStringList kPayGubun = {QStringLiteral("0"), QStringLiteral("1")};

// The values of the declared columns, converted; every error collected.
struct Converted {
    Values values;
    QStringList errors;

    QVariant get(const QString &column) const {
        for (const auto &v : values)
            if (v.first == column)
                return v.second;
        return QVariant();
    }
    void require(const QString &column, const QString &what) {
        if (get(column).isNull())
            errors << QStringLiteral("%1 이(가) 없습니다.").arg(what);
    }
    void requirePositive(const QString &column, const QString &what) {
        const QVariant v = get(column);
        if (v.isNull() || v.toLongLong() <= 0)
            errors << QStringLiteral("%1 이(가) 잘못되었습니다.").arg(what);
    }
    void requireNotNegative(const QString &column, const QString &what) {
        const QVariant v = get(column);
        if (!v.isNull() && v.toLongLong() < 0)
            errors << QStringLiteral("%1 은(는) 0 이상이어야 합니다.").arg(what);
    }
    void set(const QString &column, const QVariant &value) {
        for (auto &v : values)
            if (v.first == column) {
                v.second = value;
                return;
            }
        values.append({column, value});
    }
};

Converted convertAll(db::ProcedureCall &call, const QList<Col> &cols) {
    Converted out;
    out.values = contract_detail::passedValues(call, cols, out.errors);
    return out;
}

Values keyOf(const Converted &c, const QStringList &columns) {
    Values key;
    for (const QString &col : columns)
        key.append({col, c.get(col)});
    return key;
}

void insertNew(db::ProcedureCall &call, const QString &table, const Converted &row, const QStringList &keyColumns,
               const QString &what, const contract_detail::ComputedColumn &computed = {}) {
    contract_detail::refuseOnErrors(row.errors);
    if (contract_detail::insertRow(call.db(), table, row.values + contract_detail::auditValues(call), computed,
                                  /*unlessStored=*/true) > 0)
        return;
    QStringList parts;
    for (const auto &k : keyOf(row, keyColumns))
        parts << k.second.toString();
    throw db::ProcedureError(QStringLiteral("이미 저장된 %1입니다: %2").arg(what, parts.join(QStringLiteral("/"))));
}

void requireBillKey(Converted &row) {
    row.require(QStringLiteral("SALE_DATE"), QStringLiteral("영업일자"));
    row.require(QStringLiteral("UPJANG_CODE"), QStringLiteral("업장코드"));
    row.require(QStringLiteral("POS_NO"), QStringLiteral("포스번호"));
    row.requirePositive(QStringLiteral("BILL_NO"), QStringLiteral("빌번호"));
}

void requireEvent(db::ProcedureCall &call, Converted &row) {
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    if (!contract_detail::isEventNo(eventNo))
        row.errors << QStringLiteral("연회번호가 잘못되었습니다: %1").arg(eventNo);
}

const QStringList kLineKey = {QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),
                              QStringLiteral("BILL_NO"), QStringLiteral("BILL_SEQ")};
const QStringList kPayKey = {QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),
                             QStringLiteral("BILL_NO"), QStringLiteral("PAY_CODE"), QStringLiteral("PAY_SEQ")};

// --- Sale line --------------------------------------------------------------

const QList<Col> &saleLineCols() {
    static const QList<Col> cols = {
        text("EVENT_NO"), date("SALE_DATE"), text("UPJANG_CODE"), text("POS_NO"), whole("BILL_NO"),
        whole("BILL_SEQ"), code("SALE_YN", kYesNo), text("MENU_GUBUN_CODE"), text("MEMBER_NO"), text("MENU_CODE"),
        whole("UNIT_AMT"), whole("SALE_QTY"), whole("DC_RATE"), whole("DC_AMT"), whole("NET_AMT"), whole("VAT_AMT"),
        whole("SALE_AMT"), text("REMARKS"), code("STATUS", {QStringLiteral("I")})};
    return cols;
}

void writeSaleLine(db::ProcedureCall &call) {
    Converted row = convertAll(call, saleLineCols());
    requireEvent(call, row);
    requireBillKey(row);
    row.requirePositive(QStringLiteral("BILL_SEQ"), QStringLiteral("빌순번"));
    row.require(QStringLiteral("SALE_AMT"), QStringLiteral("판매금액"));
    row.requireNotNegative(QStringLiteral("SALE_AMT"), QStringLiteral("판매금액"));
    row.requireNotNegative(QStringLiteral("UNIT_AMT"), QStringLiteral("단가"));
    // A closed or cancelled event takes no new sale.
    contract_detail::refuseOnErrors(row.errors);
    refuseClosedEventForMoney(call.db(), row.get(QStringLiteral("EVENT_NO")).toString());
    insertNew(call, QStringLiteral("FA040MS"), row, kLineKey, QStringLiteral("판매 내역"));
}

// --- Bill head --------------------------------------------------------------

void writeBillHead(db::ProcedureCall &call) {
    Converted row = convertAll(call, {text("EVENT_NO"), text("MEMBER_NO"), date("SALE_DATE"), text("UPJANG_CODE"),
                                      text("POS_NO"), whole("BILL_NO"), whole("BILL_SEQ"), code("SALE_YN", kYesNo),
                                      text("MENU_CODE"), whole("SALE_QTY")});
    requireEvent(call, row);
    requireBillKey(row);
    row.requirePositive(QStringLiteral("BILL_SEQ"), QStringLiteral("빌순번"));
    row.set(QStringLiteral("LINE_KIND"), QStringLiteral("H"));
    // The head carries the bill's sales as stored by this moment, summed by
    // the insert itself. The key's texts are compared as the columns' type
    // that they are inserted as: PostgreSQL then prepares the statement (a
    // bare parameter compared with a text column would be taken as text,
    // the same one inserted as VARCHAR, and the statement refused).
    insertNew(call, QStringLiteral("IA010MS"), row, kLineKey, QStringLiteral("빌"),
              {QStringLiteral("SALE_AMT"),
               QStringLiteral("(SELECT COALESCE(SUM(SALE_AMT), 0) FROM FA040MS "
                              "WHERE SALE_DATE = CAST(:v_SALE_DATE AS VARCHAR) "
                              "AND UPJANG_CODE = CAST(:v_UPJANG_CODE AS VARCHAR) "
                              "AND POS_NO = CAST(:v_POS_NO AS VARCHAR) AND BILL_NO = :v_BILL_NO)")});
}

// --- Summary payment --------------------------------------------------------

// A deposit raises the contract's deposit by its amount, and with it the
// contract's version (a contract screen holding the older one must reload).
void addToDeposit(db::Connection &c, const QString &eventNo, qint64 amount) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(PRE_ACCEPT_AMT, 0) AS AMT FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    if (q.eof())
        throw db::ProcedureError(QStringLiteral("연회계약이 저장되어 있지 않습니다: %1").arg(eventNo));
    qint64 total = 0;
    if (__builtin_add_overflow(q.int64(QStringLiteral("AMT")), amount, &total))
        throw db::ProcedureError(QStringLiteral("계약금이 너무 큽니다."));
    db::Query u(c, QStringLiteral("UPDATE FA010MS SET PRE_ACCEPT_AMT = :a, ROW_VERSION = ROW_VERSION + 1 "
                                  "WHERE EVENT_NO = :e"));
    u.setParam(QStringLiteral("a"), total);
    u.setParam(QStringLiteral("e"), eventNo);
    u.exec();
}

void writeSummaryPayment(db::ProcedureCall &call) {
    Converted row = convertAll(call, {text("EVENT_NO"), date("SALE_DATE"), text("UPJANG_CODE"), text("POS_NO"),
                                      whole("BILL_NO"), code("SALE_YN", kYesNo),
                                      code("PAY_CODE", platform::pay::codesWhere(&platform::pay::PayCode::summary)),
                                      whole("PAY_SEQ"), code("PAY_GUBUN", kPayGubun), whole("SALE_AMT")});
    requireEvent(call, row);
    requireBillKey(row);
    row.require(QStringLiteral("PAY_CODE"), QStringLiteral("결재코드"));
    row.requirePositive(QStringLiteral("PAY_SEQ"), QStringLiteral("결재순번"));
    row.require(QStringLiteral("SALE_AMT"), QStringLiteral("결재금액"));
    row.requireNotNegative(QStringLiteral("SALE_AMT"), QStringLiteral("결재금액"));
    row.set(QStringLiteral("MEMBER_NO"), call.value(QStringLiteral("AMEMBER_NO")));
    // A deposit's summary repeats its lines; the deposit grows by the
    // money each line received (writePaymentLine), not by the summary.
    insertNew(call, QStringLiteral("FA050MS"), row, kPayKey, QStringLiteral("결재 내역"));
}

// --- Deposit ledger ---------------------------------------------------------


const QList<Col> &ledgerCols() {
    static const QList<Col> cols = {date("SALE_DATE"), text("MEMBER_NO"), whole("SERIAL"), text("EVENT_NO"),
                                    code("GUBUN", {QStringLiteral("001"), QStringLiteral("002")}),
                                    text("PAY_CODE"), whole("PAY_SEQ"), whole("AMT"), text("REMARKS")};
    return cols;
}

void writeLedgerRow(db::ProcedureCall &call) {
    Converted row = convertAll(call, ledgerCols());
    row.require(QStringLiteral("SALE_DATE"), QStringLiteral("일자"));
    row.require(QStringLiteral("MEMBER_NO"), QStringLiteral("회원번호"));
    row.requirePositive(QStringLiteral("SERIAL"), QStringLiteral("일련번호"));
    row.require(QStringLiteral("GUBUN"), QStringLiteral("구분"));
    row.require(QStringLiteral("AMT"), QStringLiteral("금액"));
    row.requireNotNegative(QStringLiteral("AMT"), QStringLiteral("금액"));
    // Money in for a closed or cancelled event could be neither applied nor
    // returned there.
    const QString eventNo = row.get(QStringLiteral("EVENT_NO")).toString().trimmed();
    if (row.errors.isEmpty() && !eventNo.isEmpty() && row.get(QStringLiteral("GUBUN")).toString() == QLatin1String("001"))
        refuseClosedEventForMoney(call.db(), eventNo);
    insertNew(call, QStringLiteral("FD020MS"), row,
              {QStringLiteral("SALE_DATE"), QStringLiteral("MEMBER_NO"), QStringLiteral("SERIAL")},
              QStringLiteral("선수금 내역"));
}

// --- Payment line -----------------------------------------------------------

const QStringList &linePayCodes() {
    static const QStringList codes = platform::pay::codesWhere(&platform::pay::PayCode::paymentLine);
    return codes;
}

// The deposit left of an event: money in ("001") less money used ("002").
qint64 depositLeft(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT GUBUN, AMT FROM FD020MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    qint64 left = 0;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 amt = q.int64(QStringLiteral("AMT"));
        const bool in = q.str(QStringLiteral("GUBUN")) == QLatin1String("001");
        if (__builtin_add_overflow(left, in ? amt : -amt, &left))
            throw db::ProcedureError(QStringLiteral("선수잔액이 너무 큽니다."));
    }
    return left;
}

// One approval is booked once. A card approved on a terminal and typed in:
// the same approval number for the same card stored already (and not
// cancelled) is the same charge, whatever amount was typed and whichever
// bill holds it. A card approved through the card server: its number stored
// already on any card line belongs to another request (the server numbers
// each approval once). And an approval the card journal holds open (a grant
// of a dialog, a charge found after a lost answer and taken in) is booked
// only through its entry: the line that is the entry's names it
// (AJOURNAL_NO); any other line with its number is refused.
void refuseBookedApproval(db::Connection &c, const QString &agreeNo, const QString &maskedCard, bool normal,
                          qint64 journalNo) {
    const QString no = agreeNo.trimmed();
    if (no.isEmpty())
        return;
    const QString ofCard = normal ? QString() : QStringLiteral(" AND CARD_NO = :n");
    // The journal first: a save that books the entry marks it saved and
    // stores its line in one commit, so a read of the entry before that
    // commit finds it open, and a read after it finds the stored line.
    {
        db::Query q(c, QStringLiteral("SELECT JOURNAL_NO FROM FA051MS WHERE AGREE_NO = :a AND STATUS = 'O' "
                                      "AND JOURNAL_NO <> :j") +
                           ofCard + QStringLiteral(" ORDER BY JOURNAL_NO"));
        q.setParam(QStringLiteral("a"), no);
        q.setParam(QStringLiteral("j"), journalNo);
        if (!normal)
            q.setParam(QStringLiteral("n"), maskedCard);
        q.open();
        if (!q.eof())
            throw db::ProcedureError(QStringLiteral("승인번호 %1은(는) 카드 승인 기록 %2의 카드 승인입니다. "
                                                    "그 기록으로만 결제에 포함할 수 있습니다.")
                                         .arg(no, q.str(QStringLiteral("JOURNAL_NO"))));
    }
    db::Query q(c, QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, BILL_NO FROM IA030MS WHERE AGREE_NO = :a "
                                  "AND ORG_BILL_NO IS NULL AND COALESCE(CANCEL_YN, 'N') <> 'Y'") +
                       ofCard + QStringLiteral(" ORDER BY SALE_DATE, BILL_NO"));
    q.setParam(QStringLiteral("a"), no);
    if (!normal)
        q.setParam(QStringLiteral("n"), maskedCard);
    q.open();
    if (!q.eof())
        throw db::ProcedureError(QStringLiteral("승인번호 %1은(는) 이미 %2 %3 빌 %4에 저장된 카드 승인입니다.")
                                     .arg(no, q.str(QStringLiteral("SALE_DATE")), q.str(QStringLiteral("UPJANG_CODE")),
                                          q.str(QStringLiteral("BILL_NO"))));
}

const QList<Col> &cardCols() {
    static const QList<Col> cols = {
        renamed(code("SALE_YN", kYesNo), "AAGREE_YN"), whole("HALBU_MONTH"), text("VALID_THRU"), text("AGREE_NO"),
        text("CARD_COMPANY_CODE"), text("CARD_COMPANY_NAME"), text("ISSUE_COMPANY_CODE"), text("ISSUE_COMPANY_NAME"),
        text("CARD_JOIN_NO"), date("AGREE_DATE"), code("NORMAL_AGREE_YN", kYesNo)};
    return cols;
}

void writePaymentLine(db::ProcedureCall &call) {
    Converted row = convertAll(call, {text("EVENT_NO"), date("SALE_DATE"), text("UPJANG_CODE"), text("POS_NO"),
                                      whole("BILL_NO"), code("SALE_YN", kYesNo), code("PAY_CODE", linePayCodes()),
                                      whole("PAY_SEQ"), code("PAY_GUBUN", kPayGubun), text("MEMBER_NO"),
                                      whole("SALE_AMT")});
    requireEvent(call, row);
    requireBillKey(row);
    row.require(QStringLiteral("PAY_CODE"), QStringLiteral("결재코드"));
    row.requirePositive(QStringLiteral("PAY_SEQ"), QStringLiteral("결재순번"));
    row.require(QStringLiteral("SALE_AMT"), QStringLiteral("결재금액"));
    row.requireNotNegative(QStringLiteral("SALE_AMT"), QStringLiteral("결재금액"));
    const QString payCode = row.get(QStringLiteral("PAY_CODE")).toString();
    const bool deposit = row.get(QStringLiteral("PAY_GUBUN")).toString() == QLatin1String("1");
    // A deposit is money received: no charge to the group, no advance
    // transfer of the deposit itself.
    if (deposit && !payCode.isEmpty() && !platform::pay::takesDeposit(payCode))
        row.errors << QStringLiteral("계약금은 받은 돈(%1)으로만 받을 수 있습니다: %2")
                          .arg(platform::pay::namesWhere(&platform::pay::PayCode::takesDeposit),
                               QString::fromUtf8(platform::pay::find(payCode)->name));
    // No payment for a closed or cancelled event, a deposit neither: there
    // it could be neither applied nor returned.
    if (row.errors.isEmpty())
        refuseClosedEventForMoney(call.db(), row.get(QStringLiteral("EVENT_NO")).toString());

    Converted card;
    if (payCode == QLatin1String("120")) {
        card = convertAll(call, cardCols());
        row.errors << card.errors;
        if (call.text(QStringLiteral("ACARD_NO")).isEmpty())
            row.errors << QStringLiteral("카드번호가 없습니다.");
        row.requireNotNegative(QStringLiteral("HALBU_MONTH"), QStringLiteral("할부개월"));
    }
    insertNew(call, QStringLiteral("FA050MS"), row, kPayKey, QStringLiteral("결재 내역"));
    db::Connection &c = call.db();
    // The contract's deposit (계약금) grows by what each deposit line
    // received, as the deposit ledger's "001" rows do (선수잔액).
    if (deposit)
        addToDeposit(c, row.get(QStringLiteral("EVENT_NO")).toString(), row.get(QStringLiteral("SALE_AMT")).toLongLong());

    if (payCode == QLatin1String("120")) {
        // The approval of the card: its number masked, never its track data
        // (ATRACK_TWO is accepted and dropped) nor the typed original
        // approval number.
        Values values = keyOf(row, {QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"),
                                    QStringLiteral("POS_NO"), QStringLiteral("BILL_NO"), QStringLiteral("PAY_SEQ")});
        const Values key = values;
        values.append({QStringLiteral("EVENT_NO"), row.get(QStringLiteral("EVENT_NO"))});
        values.append({QStringLiteral("SALE_AMT"), row.get(QStringLiteral("SALE_AMT"))});
        values.append({QStringLiteral("CARD_NO"), platform::maskCardNumber(call.text(QStringLiteral("ACARD_NO")))});
        values += card.values;
        if (contract_detail::rowExists(c, QStringLiteral("IA030MS"), key))
            throw db::ProcedureError(QStringLiteral("이미 저장된 카드 승인입니다."));
        refuseBookedApproval(c, call.text(QStringLiteral("AAGREE_NO")),
                             platform::maskCardNumber(call.text(QStringLiteral("ACARD_NO"))),
                             call.text(QStringLiteral("ANORMAL_AGREE_YN")) != QLatin1String("N"),
                             call.text(QStringLiteral("AJOURNAL_NO")).trimmed().toLongLong());
        contract_detail::insertRow(c, QStringLiteral("IA030MS"), values + contract_detail::auditValues(call));
    }

    if (payCode == QLatin1String("420")) {
        // An advance transfer uses the deposit: its "002" ledger row, with
        // the serial drawn under the allocation lock, names this line.
        const QVariant member = row.get(QStringLiteral("MEMBER_NO"));
        if (member.isNull())
            throw db::ProcedureError(QStringLiteral("선수금대체에는 회원번호가 필요합니다."));
        // No more than the deposit left, read under the event's lock (after
        // the bill-number lock the save holds): two transfers of one
        // deposit meet here one after the other.
        const QString eventNo = row.get(QStringLiteral("EVENT_NO")).toString();
        lockEventForMoney(c, eventNo);
        const qint64 amount = row.get(QStringLiteral("SALE_AMT")).toLongLong();
        const qint64 left = depositLeft(c, eventNo);
        if (amount > left)
            throw db::ProcedureError(QStringLiteral("선수금대체 %1원이 선수잔액 %2원보다 많습니다. 다시 조회해 주십시오.")
                                         .arg(platform::formatThousands(amount), platform::formatThousands(left)));
        Values ledger = {{QStringLiteral("SALE_DATE"), row.get(QStringLiteral("SALE_DATE"))},
                         {QStringLiteral("MEMBER_NO"), member},
                         {QStringLiteral("SERIAL"), drawLedgerSerial(c, row.get(QStringLiteral("SALE_DATE")), member)},
                         {QStringLiteral("EVENT_NO"), row.get(QStringLiteral("EVENT_NO"))},
                         {QStringLiteral("GUBUN"), QStringLiteral("002")},
                         {QStringLiteral("PAY_CODE"), QStringLiteral("420")},
                         {QStringLiteral("PAY_SEQ"), row.get(QStringLiteral("PAY_SEQ"))},
                         {QStringLiteral("AMT"), row.get(QStringLiteral("SALE_AMT"))},
                         {QStringLiteral("REF_UPJANG_CODE"), row.get(QStringLiteral("UPJANG_CODE"))},
                         {QStringLiteral("REF_POS_NO"), row.get(QStringLiteral("POS_NO"))},
                         {QStringLiteral("REF_BILL_NO"), row.get(QStringLiteral("BILL_NO"))}};
        contract_detail::insertRow(c, QStringLiteral("FD020MS"), ledger + contract_detail::auditValues(call));
    }
}

// --- Card company by prefix -------------------------------------------------

void lookUpCardCompany(db::ProcedureCall &call) {
    const QString prefix = platform::cardPrefix(call.text(QStringLiteral("ACARD_NO")));
    const QStringList outs = {QStringLiteral("CARD_COMPANY_CODE"), QStringLiteral("CARD_COMPANY_NAME"),
                              QStringLiteral("ISSUE_COMPANY_CODE"), QStringLiteral("ISSUE_COMPANY_NAME"),
                              QStringLiteral("CARD_JOIN_NO")};
    for (const QString &o : outs)
        call.setOut(QStringLiteral("A") + o, QVariant());
    if (prefix.isEmpty()) {
        call.setOut(QStringLiteral("AERROR_MSG"), QStringLiteral("카드번호가 없습니다."));
        return;
    }
    // The longest stored prefix of the number's first six digits.
    db::Query q(call.db(), QStringLiteral("SELECT CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE, "
                                          "ISSUE_COMPANY_NAME, CARD_JOIN_NO FROM DZ030MS "
                                          "WHERE :p LIKE CARD_PREFIX || '%' "
                                          "ORDER BY LENGTH(CARD_PREFIX) DESC"));
    q.setParam(QStringLiteral("p"), prefix);
    q.open();
    if (q.eof()) {
        call.setOut(QStringLiteral("AERROR_MSG"), QStringLiteral("등록되지 않은 카드입니다."));
        return;
    }
    for (const QString &o : outs)
        call.setOut(QStringLiteral("A") + o, q.value(o));
}

// --- Point-of-sale line of another outlet -----------------------------------

const QList<Col> &posLineCols() {
    static const QList<Col> cols = {
        date("SALE_DATE"), text("UPJANG_CODE"), text("POS_NO"), whole("BILL_NO"), whole("BILL_SEQ"),
        code("SALE_YN", kYesNo), text("MENU_CODE"), text("MENU_ITEM1"), text("MENU_ITEM2"), text("MENU_ITEM3"),
        text("MENU_ITEM4"), text("MENU_ITEM5"), code("TAX_YN", kYesNo), text("TAX_CALCU_CODE"), whole("UNIT_AMT"),
        whole("SALE_QTY"), whole("DC_RATE"), whole("DC_AMT"), whole("SALE_AMT"), whole("NET_AMT"), whole("VAT_AMT"),
        whole("EXCISE_AMT"), renamed(whole("EDU_AMT"), "AEDU_AAMT"), whole("VILLAGE_AMT"), whole("SPORTS_AMT"),
        whole("TOUR_AMT"), whole("ASSOC_AMT"), whole("TIP_AMT"), whole("ETC1_AMT"), whole("ETC2_AMT"),
        whole("KOREAN_QTY"), whole("FOREIGN_QTY"), text("TICKET_KIND"), text("TABLE_NO"), text("MEMBER_GROUP_CODE"),
        text("GUEST_TYPE"), text("ACCEPT_MEMBER_NO"), text("MEMBER_NO"), text("MEMBER_ADD_NO"), text("KEYIN_YN"),
        text("MODIFY_YN"), text("COOK_METHOD"), text("SET_MENU_BILL_SEQ"), text("SET_MENU_BILL_SEQ1"),
        text("SET_MENU_BILL_SEQ2"), text("SET_MENU_BILL_SEQ3"), text("SET_MENU_BILL_SEQ4"),
        text("SET_MENU_BILL_SEQ5"), text("SERIES_TICKET_CODE"), text("SERIES_TICKET_NAME"), text("REMARKS"),
        text("DC_REMARKS")};
    return cols;
}

void writePosLine(db::ProcedureCall &call) {
    Converted row = convertAll(call, posLineCols());
    requireBillKey(row);
    row.requirePositive(QStringLiteral("BILL_SEQ"), QStringLiteral("빌순번"));
    row.require(QStringLiteral("SALE_AMT"), QStringLiteral("판매금액"));
    row.requireNotNegative(QStringLiteral("SALE_AMT"), QStringLiteral("판매금액"));
    row.set(QStringLiteral("LINE_KIND"), QStringLiteral("P"));
    insertNew(call, QStringLiteral("IA010MS"), row, kLineKey, QStringLiteral("포스 매출"));
}

// --- Approval journal -------------------------------------------------------

// What a journal entry is for: "D" deposit, "S" settlement, "B" outlet bill,
// "P" another outlet's point-of-sale line.
const QStringList kPayPurpose = {QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("P")};

// A call made from the payment of a contract (AEVENT_NO passed, and
// APAY_PURPOSE where the caller knows it) acts only on that payment's
// entries: one of the same contract and, when the entry records one, of the
// same purpose. An entry of another contract is resolved in its own
// contract's payment, never booked on this one.
void requireEntryOfPayment(db::ProcedureCall &call, const QVariant &journalNo) {
    if (!call.passed(QStringLiteral("AEVENT_NO")))
        return;
    db::Query q(call.db(), QStringLiteral("SELECT EVENT_NO, PAY_PURPOSE FROM FA051MS WHERE JOURNAL_NO = :n"));
    q.setParam(QStringLiteral("n"), journalNo);
    q.open();
    if (q.eof())
        throw db::ProcedureError(QStringLiteral("승인 기록이 없습니다: %1").arg(journalNo.toString()));
    const QString event = q.str(QStringLiteral("EVENT_NO")).trimmed();
    const QString purpose = q.str(QStringLiteral("PAY_PURPOSE")).trimmed();
    const QString payEvent = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    const QString payPurpose = call.text(QStringLiteral("APAY_PURPOSE")).trimmed();
    if (event != payEvent || (!purpose.isEmpty() && !payPurpose.isEmpty() && purpose != payPurpose))
        throw db::ProcedureError(QStringLiteral("다른 결제의 카드 승인 기록입니다: %1 (계약 %2)")
                                     .arg(journalNo.toString(), event));
}

qint64 drawJournalNo(db::Connection &c) {
    db::dialect::lockForAllocation(c, QStringLiteral("FA051MS.JOURNAL_NO"));
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(JOURNAL_NO), 0) + 1 AS N FROM FA051MS"));
    q.open();
    return q.int64(QStringLiteral("N"));
}

// An approval about to be asked of the card server: "P" until its answer
// is written, for ever when the workstation dies in between.
void writePendingEntry(db::ProcedureCall &call) {
    Converted row = convertAll(call, {text("EVENT_NO"), date("SALE_DATE"), text("UPJANG_CODE"), whole("HALBU_MONTH"),
                                      whole("SALE_AMT"), text("TERMINAL_ID"), code("PAY_PURPOSE", kPayPurpose)});
    row.require(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장"));
    row.requirePositive(QStringLiteral("SALE_AMT"), QStringLiteral("승인금액"));
    const QString masked = platform::maskCardNumber(call.text(QStringLiteral("ACARD_NO")));
    if (masked.isEmpty())
        row.errors << QStringLiteral("카드번호 이(가) 없습니다.");
    contract_detail::refuseOnErrors(row.errors);
    db::Connection &c = call.db();
    const qint64 journalNo = drawJournalNo(c);
    const QString now = contract_detail::nowStamp(c);
    row.set(QStringLiteral("JOURNAL_NO"), journalNo);
    row.set(QStringLiteral("STATUS"), QStringLiteral("P"));
    row.set(QStringLiteral("CARD_NO"), masked);
    row.set(QStringLiteral("WORKSTATION"), call.value(QStringLiteral("AU_IP")));
    row.set(QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO")));
    row.set(QStringLiteral("U_DATE"), now);
    row.set(QStringLiteral("REQUEST_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO")));
    row.set(QStringLiteral("REQUEST_DATE"), now);
    contract_detail::insertRow(c, QStringLiteral("FA051MS"), row.values);
    call.setOut(QStringLiteral("VJOURNAL_NO"), journalNo);
}

// The answer to a pending entry: "O" granted (with the approval), "R"
// refused or never sent whole, "U" no whole answer. Pending entries only.
void writeEntryOutcome(db::ProcedureCall &call) {
    Converted row = convertAll(call, {whole("JOURNAL_NO"), code("OUTCOME", {QStringLiteral("O"), QStringLiteral("R"),
                                                                           QStringLiteral("U")}),
                                      text("ERR_CODE"), text("AGREE_NO"), date("AGREE_DATE"), text("KAMAENG_NO")});
    row.requirePositive(QStringLiteral("JOURNAL_NO"), QStringLiteral("승인기록번호"));
    row.require(QStringLiteral("OUTCOME"), QStringLiteral("승인결과"));
    if (row.get(QStringLiteral("OUTCOME")).toString() == QLatin1String("O"))
        row.require(QStringLiteral("AGREE_NO"), QStringLiteral("승인번호"));
    contract_detail::refuseOnErrors(row.errors);
    Values values = {{QStringLiteral("STATUS"), row.get(QStringLiteral("OUTCOME"))},
                     {QStringLiteral("ERR_CODE"), row.get(QStringLiteral("ERR_CODE"))},
                     {QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))},
                     {QStringLiteral("U_DATE"), contract_detail::nowStamp(call.db())}};
    if (row.get(QStringLiteral("OUTCOME")).toString() == QLatin1String("O")) {
        values.append({QStringLiteral("AGREE_NO"), row.get(QStringLiteral("AGREE_NO"))});
        values.append({QStringLiteral("AGREE_DATE"), row.get(QStringLiteral("AGREE_DATE"))});
        values.append({QStringLiteral("KAMAENG_NO"), row.get(QStringLiteral("KAMAENG_NO"))});
    }
    const int n = contract_detail::updateRow(call.db(), QStringLiteral("FA051MS"),
                                             {{QStringLiteral("JOURNAL_NO"), row.get(QStringLiteral("JOURNAL_NO"))}},
                                             values, QStringLiteral("STATUS = :extra"), QStringLiteral("P"));
    if (n == 0)
        throw db::ProcedureError(QStringLiteral("승인 요청 중인 기록이 아닙니다: %1")
                                     .arg(row.get(QStringLiteral("JOURNAL_NO")).toString()));
}

// The clerk's word on an entry whose outcome is unknown: charged ("Y", the
// entry is open like a granted approval) or not charged ("N"). Who and when
// stay with the entry. Unknown and pending entries only.
void resolveUnknownEntry(db::ProcedureCall &call) {
    Converted row = convertAll(call, {whole("JOURNAL_NO"), code("CHARGED", kYesNo)});
    row.requirePositive(QStringLiteral("JOURNAL_NO"), QStringLiteral("승인기록번호"));
    row.require(QStringLiteral("CHARGED"), QStringLiteral("승인여부"));
    contract_detail::refuseOnErrors(row.errors);
    requireEntryOfPayment(call, row.get(QStringLiteral("JOURNAL_NO")));
    const bool charged = row.get(QStringLiteral("CHARGED")).toString() == QLatin1String("Y");
    db::Connection &c = call.db();
    const QString now = contract_detail::nowStamp(c);
    const Values values = {{QStringLiteral("STATUS"), charged ? QStringLiteral("O") : QStringLiteral("N")},
                           {QStringLiteral("RESOLVED_KIND"), charged ? QStringLiteral("Y") : QStringLiteral("N")},
                           {QStringLiteral("RESOLVED_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))},
                           {QStringLiteral("RESOLVED_DATE"), now},
                           {QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))},
                           {QStringLiteral("U_DATE"), now}};
    const int n = contract_detail::updateRow(c, QStringLiteral("FA051MS"),
                                             {{QStringLiteral("JOURNAL_NO"), row.get(QStringLiteral("JOURNAL_NO"))}},
                                             values, QStringLiteral("STATUS IN ('U', :extra)"), QStringLiteral("P"));
    if (n == 0)
        throw db::ProcedureError(QStringLiteral("승인 결과를 알 수 없는 기록이 아닙니다: %1")
                                     .arg(row.get(QStringLiteral("JOURNAL_NO")).toString()));
}

void writeJournalEntry(db::ProcedureCall &call) {
    Converted row = convertAll(call, {text("EVENT_NO"), date("SALE_DATE"), text("UPJANG_CODE"), whole("HALBU_MONTH"),
                                      text("AGREE_NO"), date("AGREE_DATE"), whole("SALE_AMT"), text("TERMINAL_ID"),
                                      text("KAMAENG_NO"), code("PAY_PURPOSE", kPayPurpose)});
    row.require(QStringLiteral("AGREE_NO"), QStringLiteral("승인번호"));
    row.require(QStringLiteral("SALE_AMT"), QStringLiteral("승인금액"));
    row.requireNotNegative(QStringLiteral("SALE_AMT"), QStringLiteral("승인금액"));
    contract_detail::refuseOnErrors(row.errors);
    db::Connection &c = call.db();
    const qint64 journalNo = drawJournalNo(c);
    row.set(QStringLiteral("JOURNAL_NO"), journalNo);
    row.set(QStringLiteral("STATUS"), QStringLiteral("O"));
    row.set(QStringLiteral("CARD_NO"), platform::maskCardNumber(call.text(QStringLiteral("ACARD_NO"))));
    row.set(QStringLiteral("WORKSTATION"), call.value(QStringLiteral("AU_IP")));
    row.set(QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO")));
    row.set(QStringLiteral("U_DATE"), contract_detail::nowStamp(c));
    contract_detail::insertRow(c, QStringLiteral("FA051MS"), row.values);
    call.setOut(QStringLiteral("VJOURNAL_NO"), journalNo);
}

// Open entries only: a saved or cancelled entry never changes again.
void closeJournalEntry(db::ProcedureCall &call, const QString &status, const QString &cancelKind = QString()) {
    Converted row = convertAll(call, {whole("JOURNAL_NO"), whole("BILL_NO"), whole("PAY_SEQ")});
    row.requirePositive(QStringLiteral("JOURNAL_NO"), QStringLiteral("승인기록번호"));
    contract_detail::refuseOnErrors(row.errors);
    requireEntryOfPayment(call, row.get(QStringLiteral("JOURNAL_NO")));
    Values values = {{QStringLiteral("STATUS"), status}};
    if (status == QLatin1String("S")) {
        values.append({QStringLiteral("BILL_NO"), row.get(QStringLiteral("BILL_NO"))});
        values.append({QStringLiteral("PAY_SEQ"), row.get(QStringLiteral("PAY_SEQ"))});
        // The approval number the bill books: a charge taken in by two
        // workstations keeps the number of the one that saved it.
        const QString agreeNo = call.text(QStringLiteral("AAGREE_NO")).trimmed();
        if (!agreeNo.isEmpty())
            values.append({QStringLiteral("AGREE_NO"), agreeNo});
    }
    if (!cancelKind.isEmpty())
        values.append({QStringLiteral("CANCEL_KIND"), cancelKind});
    const QString cancelAgreeNo = call.text(QStringLiteral("ACANCEL_AGREE_NO")).trimmed();
    if (status == QLatin1String("C") && !cancelAgreeNo.isEmpty())
        values.append({QStringLiteral("CANCEL_AGREE_NO"), cancelAgreeNo});
    values.append({QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))});
    values.append({QStringLiteral("U_DATE"), contract_detail::nowStamp(call.db())});
    const int n = contract_detail::updateRow(call.db(), QStringLiteral("FA051MS"),
                                             {{QStringLiteral("JOURNAL_NO"), row.get(QStringLiteral("JOURNAL_NO"))}},
                                             values, QStringLiteral("STATUS = :extra"), QStringLiteral("O"));
    if (n == 0)
        throw db::ProcedureError(QStringLiteral("열려 있는 승인 기록이 아닙니다: %1")
                                     .arg(row.get(QStringLiteral("JOURNAL_NO")).toString()));
}

QString takenText(const QVariant &journalNo, const QString &empNo, const QString &stamp) {
    const QString when = stamp.size() >= 12 ? QStringLiteral("%1-%2-%3 %4:%5")
                                                  .arg(stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2),
                                                       stamp.mid(8, 2), stamp.mid(10, 2))
                                            : stamp;
    return QStringLiteral("카드 승인 기록 %1은(는) 사번 %2이(가) %3에 결제에 포함했습니다.")
        .arg(journalNo.toString(), empNo, when);
}

// The terminal's approval number of a charge whose answer was lost, typed as
// the clerk takes it into a payment of its own contract and purpose. It is
// written at once, before that payment is saved: should the payment never
// be saved, the entry is offered again with this number. Charged entries
// found after a lost answer only (open, resolved "Y").
// Who took it in first stays (TAKEN_EMP_NO, TAKEN_DATE are written once). A
// caller names the take-in it saw on the entry (ASEEN_TAKEN_DATE, empty for
// none): one made meanwhile by another clerk is refused, naming him, so that
// the second clerk hears of the first before he books the charge too.
void takeInEntry(db::ProcedureCall &call) {
    Converted row = convertAll(call, {whole("JOURNAL_NO"), text("AGREE_NO"), date("AGREE_DATE"), whole("HALBU_MONTH")});
    row.requirePositive(QStringLiteral("JOURNAL_NO"), QStringLiteral("승인기록번호"));
    row.require(QStringLiteral("AGREE_NO"), QStringLiteral("승인번호"));
    row.requireNotNegative(QStringLiteral("HALBU_MONTH"), QStringLiteral("할부기간"));
    if (!call.passed(QStringLiteral("AEVENT_NO")))
        row.errors << QStringLiteral("계약번호 이(가) 없습니다.");
    contract_detail::refuseOnErrors(row.errors);
    requireEntryOfPayment(call, row.get(QStringLiteral("JOURNAL_NO")));
    db::Connection &c = call.db();
    const QVariant journalNo = row.get(QStringLiteral("JOURNAL_NO"));
    // Two clerks taking in one entry meet here one after the other.
    db::dialect::lockRowForUpdate(c, QStringLiteral("FA051MS"), QStringLiteral("JOURNAL_NO"), journalNo);
    db::Query t(c, QStringLiteral("SELECT TAKEN_EMP_NO, TAKEN_DATE FROM FA051MS WHERE JOURNAL_NO = :n"));
    t.setParam(QStringLiteral("n"), journalNo);
    t.open();
    const QString takenBy = t.eof() ? QString() : t.str(QStringLiteral("TAKEN_EMP_NO")).trimmed();
    const QString takenAt = t.eof() ? QString() : t.str(QStringLiteral("TAKEN_DATE")).trimmed();
    if (!takenAt.isEmpty() && takenAt != call.text(QStringLiteral("ASEEN_TAKEN_DATE")).trimmed())
        throw db::ProcedureError(takenText(journalNo, takenBy, takenAt));
    const QString now = contract_detail::nowStamp(c);
    Values values = {{QStringLiteral("AGREE_NO"), row.get(QStringLiteral("AGREE_NO"))},
                     {QStringLiteral("AGREE_DATE"), row.get(QStringLiteral("AGREE_DATE"))},
                     {QStringLiteral("HALBU_MONTH"), row.get(QStringLiteral("HALBU_MONTH"))},
                     {QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))},
                     {QStringLiteral("U_DATE"), now}};
    if (takenAt.isEmpty()) {
        values.append({QStringLiteral("TAKEN_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))});
        values.append({QStringLiteral("TAKEN_DATE"), now});
    }
    const int n = contract_detail::updateRow(c, QStringLiteral("FA051MS"), {{QStringLiteral("JOURNAL_NO"), journalNo}},
                                             values, QStringLiteral("STATUS = 'O' AND RESOLVED_KIND = :extra"),
                                             QStringLiteral("Y"));
    if (n == 0)
        throw db::ProcedureError(QStringLiteral("결제에 포함할 수 있는 카드 승인 기록이 아닙니다: %1")
                                     .arg(journalNo.toString()));
}

// --- Registration -----------------------------------------------------------

QList<db::ParamDecl> inputs(const QStringList &names) {
    QList<db::ParamDecl> out;
    for (const QString &n : names)
        out << db::ParamDecl{n};
    return out;
}

void add(const QString &name, const QStringList &params, db::ProcedureBody body,
         const QList<db::ParamDecl> &extra = {}) {
    db::ProcedureDef def;
    def.name = name;
    def.params = inputs(params) + extra;
    def.body = std::move(body);
    db::ProcedureRegistry::global().addProcedure(std::move(def));
}

QStringList split(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

qint64 drawLedgerSerial(db::Connection &c, const QVariant &saleDate, const QVariant &memberNo) {
    db::dialect::lockForAllocation(c, QStringLiteral("FD020MS.SERIAL"));
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(SERIAL), 0) + 1 AS S FROM FD020MS "
                                  "WHERE SALE_DATE = :d AND MEMBER_NO = :m"));
    q.setParam(QStringLiteral("d"), saleDate);
    q.setParam(QStringLiteral("m"), memberNo);
    q.open();
    return q.int64(QStringLiteral("S"));
}

void registerPaymentProcedures() {
    add(QStringLiteral("PR_FC010MS_01"),
        split("AEVENT_NO ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN AMENU_GUBUN_CODE AMEMBER_NO "
              "AMENU_CODE AUNIT_AMT ASALE_QTY ADC_RATE ADC_AMT ANET_AMT AVAT_AMT ASALE_AMT AREMARKS AU_EMP_NO AU_IP "
              "ASTATUS"),
        writeSaleLine);
    add(QStringLiteral("PR_FD020MS_00"),
        split("AEVENT_NO AMEMBER_NO ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN AMENU_CODE ASALE_QTY "
              "AU_EMP_NO AU_IP"),
        writeBillHead);
    add(QStringLiteral("PR_FD020MS_99"),
        split("AEVENT_NO ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN APAY_CODE APAY_SEQ APAY_GUBUN "
              "ASALE_AMT AU_EMP_NO AU_IP"),
        writeSummaryPayment, {db::ParamDecl{QStringLiteral("AMEMBER_NO")}});
    add(QStringLiteral("PR_FD020MS_01"),
        split("AEVENT_NO ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ASALE_YN APAY_CODE APAY_SEQ APAY_GUBUN AMEMBER_NO "
              "ASALE_AMT AU_EMP_NO AU_IP AAGREE_YN ACARD_NO AVALID_THRU AHALBU_MONTH AAGREE_NO AORG_AGREE_NO "
              "ACARD_COMPANY_CODE ACARD_COMPANY_NAME AISSUE_COMPANY_CODE AISSUE_COMPANY_NAME ACARD_JOIN_NO "
              "AAGREE_DATE ANORMAL_AGREE_YN ATRACK_TWO"),
        writePaymentLine, {db::ParamDecl{QStringLiteral("AJOURNAL_NO")}});
    add(QStringLiteral("PR_FD020MS_02"),
        split("ASALE_DATE AMEMBER_NO ASERIAL AEVENT_NO AGUBUN APAY_CODE APAY_SEQ AAMT AREMARKS AU_EMP_NO AU_IP"),
        writeLedgerRow);
    {
        db::ProcedureDef def;
        def.name = QStringLiteral("PR_DZM000_92");
        def.params << db::ParamDecl{QStringLiteral("ACARD_NO")};
        for (const char *o : {"ACARD_COMPANY_CODE", "ACARD_COMPANY_NAME", "AISSUE_COMPANY_CODE", "AISSUE_COMPANY_NAME",
                              "ACARD_JOIN_NO", "AERROR_MSG"})
            def.params << db::ParamDecl{QString::fromLatin1(o), db::ParamDir::Out};
        def.body = lookUpCardCompany;
        db::ProcedureRegistry::global().addProcedure(std::move(def));
    }
    add(QStringLiteral("PR_FCI020MS_02"),
        split("ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN AMENU_CODE AMENU_ITEM1 AMENU_ITEM2 "
              "AMENU_ITEM3 AMENU_ITEM4 AMENU_ITEM5 ATAX_YN ATAX_CALCU_CODE AUNIT_AMT ASALE_QTY ADC_RATE ADC_AMT "
              "ASALE_AMT ANET_AMT AVAT_AMT AEXCISE_AMT AEDU_AAMT AVILLAGE_AMT ASPORTS_AMT ATOUR_AMT AASSOC_AMT "
              "ATIP_AMT AETC1_AMT AETC2_AMT AKOREAN_QTY AFOREIGN_QTY ATICKET_KIND ATABLE_NO AMEMBER_GROUP_CODE "
              "AGUEST_TYPE AACCEPT_MEMBER_NO AMEMBER_NO AMEMBER_ADD_NO AKEYIN_YN AMODIFY_YN ACOOK_METHOD "
              "ASET_MENU_BILL_SEQ ASET_MENU_BILL_SEQ1 ASET_MENU_BILL_SEQ2 ASET_MENU_BILL_SEQ3 ASET_MENU_BILL_SEQ4 "
              "ASET_MENU_BILL_SEQ5 ASERIES_TICKET_CODE ASERIES_TICKET_NAME AREMARKS ADC_REMARKS AU_EMP_NO AU_IP"),
        writePosLine);
    add(QStringLiteral("PR_FA051MS_01"),
        split("AEVENT_NO ASALE_DATE AUPJANG_CODE ACARD_NO AHALBU_MONTH AAGREE_NO AAGREE_DATE ASALE_AMT ATERMINAL_ID "
              "AKAMAENG_NO AU_EMP_NO AU_IP"),
        writeJournalEntry,
        {db::ParamDecl{QStringLiteral("VJOURNAL_NO"), db::ParamDir::Out}, db::ParamDecl{QStringLiteral("APAY_PURPOSE")}});
    // The payment's contract and purpose (AEVENT_NO, APAY_PURPOSE), when
    // passed, must be the entry's own.
    const QList<db::ParamDecl> ofPayment = {db::ParamDecl{QStringLiteral("AEVENT_NO")},
                                            db::ParamDecl{QStringLiteral("APAY_PURPOSE")}};
    add(QStringLiteral("PR_FA051MS_02"), split("AJOURNAL_NO ABILL_NO APAY_SEQ AU_EMP_NO AU_IP"),
        [](db::ProcedureCall &call) { closeJournalEntry(call, QStringLiteral("S")); },
        ofPayment + QList<db::ParamDecl>{db::ParamDecl{QStringLiteral("AAGREE_NO")}});
    add(QStringLiteral("PR_FA051MS_03"), split("AJOURNAL_NO AU_EMP_NO AU_IP ACANCEL_AGREE_NO"),
        [](db::ProcedureCall &call) { closeJournalEntry(call, QStringLiteral("C"), QStringLiteral("S")); }, ofPayment);
    // Cancelled at the card terminal, as the clerk confirmed.
    add(QStringLiteral("PR_FA051MS_04"), split("AJOURNAL_NO AU_EMP_NO AU_IP"),
        [](db::ProcedureCall &call) { closeJournalEntry(call, QStringLiteral("C"), QStringLiteral("T")); }, ofPayment);
    add(QStringLiteral("PR_FA051MS_05"),
        split("AEVENT_NO ASALE_DATE AUPJANG_CODE ACARD_NO AHALBU_MONTH ASALE_AMT ATERMINAL_ID AU_EMP_NO AU_IP"),
        writePendingEntry,
        {db::ParamDecl{QStringLiteral("VJOURNAL_NO"), db::ParamDir::Out}, db::ParamDecl{QStringLiteral("APAY_PURPOSE")}});
    add(QStringLiteral("PR_FA051MS_06"),
        split("AJOURNAL_NO AOUTCOME AERR_CODE AAGREE_NO AAGREE_DATE AKAMAENG_NO AU_EMP_NO AU_IP"), writeEntryOutcome);
    add(QStringLiteral("PR_FA051MS_07"), split("AJOURNAL_NO ACHARGED AU_EMP_NO AU_IP"), resolveUnknownEntry, ofPayment);
    add(QStringLiteral("PR_FA051MS_08"),
        split("AJOURNAL_NO AEVENT_NO APAY_PURPOSE AAGREE_NO AAGREE_DATE AHALBU_MONTH AU_EMP_NO AU_IP"), takeInEntry,
        {db::ParamDecl{QStringLiteral("ASEEN_TAKEN_DATE")}});
}

} // namespace schema::procedures
