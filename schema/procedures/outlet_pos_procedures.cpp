// The procedures of the sales that outlets post outside the contract: the
// back-office point of sale's bill lines and payment (PR_FFI100_1,
// PR_FFI100_2), one menu sold on a banquet's account (PR_FCI030MS_01) and
// the redemption and removal of a package meal coupon (PR_FCI090MS_01).
//
// Each refuses what the screens refuse, with the screens' own texts, and
// writes nothing then. A bill number "0" is drawn here, under the bill
// allocator's lock, as the highest of FA040MS, FA050MS and IA010MS plus one;
// PR_FCI030MS_01 gives the number it wrote under back in VBILL_NO, so that
// its caller checks its COMMIT against its own bill (another workstation may
// take and commit the next number meanwhile).
// A closed or cancelled event takes no sale: checked under the event's lock
// (after the allocator's) in the posting's transaction.
#include "schema/procedures/procedures.h"

#include "db/bill_number.h"
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/event_state.h"
#include "schema/procedures/payment_procedures.h"

#include <QDate>

namespace schema::procedures {

namespace outlet_pos_detail {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

// The refusal texts shared below. kNoEvent is used when an event number names no stored contract.
// kNoPrice, kNoQty and kNoAmount come from amounts(). kBadDate covers a malformed sale date and a
// coupon's date outside its window. kEmptyBill is used when a payment is zero or its bill has no
// lines.
const QString kNoEvent = QStringLiteral("연회번호가 입력되지 않았습니다.확인하세요.");
const QString kNoPrice = QStringLiteral("판매단가가 입력되지 않았습니다.확인하세요.");
const QString kNoQty = QStringLiteral("판매수량이 입력되지 않았습니다.확인하세요.");
const QString kNoAmount = QStringLiteral("판매금액이 입력되지 않았습니다.확인하세요.");
const QString kBadDate = QStringLiteral("일자가 잘못되었습니다.");
const QString kEmptyBill = QStringLiteral("판매수량이 없습니다! 결재할 내역이 없습니다.");
// These bounds keep price x quantity inside qint64: at most 99,999,999 x 9,999 = 999,889,990,001.
constexpr qint64 kMaxQty = 9'999;
constexpr qint64 kMaxPrice = 99'999'999;

// Turns the plain column-name literals in writeLineTwice into QStrings.
QString s(const char *text) { return QString::fromUtf8(text); }

// The converted values of one call, with the first refusal kept.
class Row {
public:
    // Each column is read from the parameter "A" + column, text columns as Text and whole columns
    // as Integer. Conversion errors are collected by passedValues and handed to refuseOnErrors
    // before the constructor returns, so a refusal comes before any check of the values.
    Row(db::ProcedureCall &call, const QStringList &textColumns, const QStringList &wholeColumns) : m_call(call) {
        QList<Col> cols;
        for (const QString &c : textColumns)
            cols << Col{c, QStringLiteral("A") + c, ColKind::Text, {}};
        for (const QString &c : wholeColumns)
            cols << Col{c, QStringLiteral("A") + c, ColKind::Integer, {}};
        QStringList errors;
        m_values = contract_detail::passedValues(call, cols, errors);
        contract_detail::refuseOnErrors(errors);
    }
    // Linear search, where the first match wins. A column the row lacks yields a null QVariant,
    // and amounts() takes a null value to mean "not given".
    QVariant get(const QString &column) const {
        for (const auto &v : m_values)
            if (v.first == column)
                return v.second;
        return QVariant();
    }
    // Through QVariant conversion, a missing column reads as an empty text or as 0. So bill()
    // treats a missing BILL_NO like 0 and draws a number for it.
    QString text(const QString &column) const { return get(column).toString(); }
    qint64 whole(const QString &column) const { return get(column).toLongLong(); }
    // Replaces the first match in place, otherwise appends. Columns keep the order they were first
    // added in, and set never adds a duplicate.
    void set(const QString &column, const QVariant &value) {
        for (auto &v : m_values)
            if (v.first == column) {
                v.second = value;
                return;
            }
        m_values.append({column, value});
    }
    // The row as stored, with the audit columns.
    Values stored() const { return m_values + contract_detail::auditValues(m_call); }

private:
    // Kept so stored() can add the audit columns; the Row must not outlive the call it was built
    // from.
    db::ProcedureCall &m_call;
    Values m_values;
};

// Marked noreturn, so "if (...) refuse(...)" ends control without an else.
[[noreturn]] void refuse(const QString &text) { throw db::ProcedureError(text); }

// The length test and the date parse together admit only eight-digit real days; for example, a
// 31st in a 30-day month fails isValid.
bool isYmd(const QString &text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

// The supply value of an amount with 10 % VAT in it: round(10 a / 11),
// never a tie since 11 is odd; a >= 0, without overflow.
qint64 netOfVat(qint64 amount) { return amount / 11 * 10 + (amount % 11 * 10 + 5) / 11; }

// A number that fails isEventNo returns false without querying FA010MS.
bool contractExists(db::Connection &c, const QString &eventNo) {
    if (!contract_detail::isEventNo(eventNo))
        return false;
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return !q.eof();
}

// The five columns that identify one bill line in both IA010MS and FA040MS.
const QStringList kLineKey = {QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),
                              QStringLiteral("BILL_NO"), QStringLiteral("BILL_SEQ")};

// Pairs in the listed order; a column the row lacks comes back as a null value.
Values keyOf(const Row &row, const QStringList &columns) {
    Values key;
    for (const QString &c : columns)
        key.append({c, row.get(c)});
    return key;
}

// The refusal names the key's values joined by "/", in kLineKey order for line keys.
void refuseStored(db::Connection &c, const QString &table, const Values &key) {
    if (contract_detail::rowExists(c, table, key)) {
        QStringList parts;
        for (const auto &k : key)
            parts << k.second.toString();
        refuse(QStringLiteral("이미 저장된 전표입니다: %1").arg(parts.join(QStringLiteral("/"))));
    }
}

// The bill key every posting needs; a bill number of 0 is drawn now.
void bill(db::Connection &c, Row &row) {
    // Date and outlet are checked before any draw, so a refused key never takes a number. POS_NO
    // gets its "01" default before the draw because drawBillNo is keyed on it.
    if (!isYmd(row.text(QStringLiteral("SALE_DATE"))))
        refuse(kBadDate);
    if (row.text(QStringLiteral("UPJANG_CODE")).isEmpty())
        refuse(QStringLiteral("영업장을 확인해 주세요"));
    if (row.text(QStringLiteral("POS_NO")).isEmpty())
        row.set(QStringLiteral("POS_NO"), QStringLiteral("01"));
    if (row.whole(QStringLiteral("BILL_NO")) <= 0)
        row.set(QStringLiteral("BILL_NO"),
                db::drawBillNo(c, row.text(QStringLiteral("SALE_DATE")), row.text(QStringLiteral("UPJANG_CODE")),
                           row.text(QStringLiteral("POS_NO"))));
}

// Price, quantity and the amounts of one sold line: price and quantity
// whole numbers of 1 and more, the amount as given (or price x quantity),
// its net and tax as the 10 % split gives them.
void amounts(Row &row, bool amountIsPriceTimesQty) {
    // Example: price 12,000 and quantity 3 give a total of 36,000. With SALE_AMT not given, amount
    // is 36,000. netOfVat gives 3,272 x 10 + (8 x 10 + 5) / 11 = 32,720 + 7 = 32,727 as the net,
    // and 3,273 as the VAT.
    const qint64 price = row.whole(QStringLiteral("UNIT_AMT"));
    const qint64 qty = row.whole(QStringLiteral("SALE_QTY"));
    if (price < 1 || price > kMaxPrice)
        refuse(kNoPrice);
    if (qty < 1 || qty > kMaxQty)
        refuse(kNoQty);
    const qint64 total = price * qty;   // at most 99,999,999 x 9,999: fits
    qint64 amount = row.whole(QStringLiteral("SALE_AMT"));
    // Only a null SALE_AMT becomes the total. A SALE_AMT passed as 0 stays 0 and is refused below
    // with kNoAmount.
    if (row.get(QStringLiteral("SALE_AMT")).isNull())
        amount = total;
    // PR_FFI100_1 demands the exact product. PR_FCI030MS_01 passes false, so its amount may differ
    // from price x quantity.
    if (amountIsPriceTimesQty && amount != total)
        refuse(QStringLiteral("판매금액이 판매단가 x 수량과 다릅니다."));
    if (amount < 1)
        refuse(kNoAmount);
    const qint64 net = netOfVat(amount);
    // A NET_AMT or VAT_AMT that was given must match the split, so 32,726 / 3,274 against 36,000
    // is refused. Either way, both columns are stored with the computed values.
    for (const auto &[column, expected] : {std::pair{QStringLiteral("NET_AMT"), net},
                                           std::pair{QStringLiteral("VAT_AMT"), amount - net}}) {
        if (!row.get(column).isNull() && row.whole(column) != expected)
            refuse(QStringLiteral("공급가와 부가세가 판매금액과 맞지 않습니다."));
        row.set(column, expected);
    }
    row.set(QStringLiteral("SALE_AMT"), amount);
}

// The event's sale line of a bill line (FA040MS), beside its point-of-sale
// line (IA010MS): same key, same amounts.
void writeLineTwice(db::ProcedureCall &call, Row &row) {
    // Both tables are checked before either insert, so a line already in either one is refused
    // with nothing written. IA010MS gets every converted column plus LINE_KIND "P" and the audit
    // columns. FA040MS gets only the listed columns plus MENU_GUBUN_CODE "00"; columns the row
    // lacks go in as null.
    db::Connection &c = call.db();
    const Values key = keyOf(row, kLineKey);
    refuseStored(c, QStringLiteral("IA010MS"), key);
    refuseStored(c, QStringLiteral("FA040MS"), key);
    Values sale;
    for (const char *col : {"SALE_DATE", "UPJANG_CODE", "POS_NO", "BILL_NO", "BILL_SEQ", "EVENT_NO", "MEMBER_NO",
                            "SALE_YN", "MENU_CODE", "MENU_ITEM1", "MENU_ITEM2", "MENU_ITEM3", "MENU_ITEM4",
                            "MENU_ITEM5", "UNIT_AMT", "SALE_QTY", "DC_RATE", "DC_AMT", "SALE_AMT", "TAX_YN",
                            "TAX_CALCU_CODE", "NET_AMT", "VAT_AMT", "REMARKS"})
        sale.append({s(col), row.get(s(col))});
    sale.append({QStringLiteral("MENU_GUBUN_CODE"), QStringLiteral("00")});
    row.set(QStringLiteral("LINE_KIND"), QStringLiteral("P"));
    contract_detail::insertRow(c, QStringLiteral("IA010MS"), row.stored());
    contract_detail::insertRow(c, QStringLiteral("FA040MS"), sale + contract_detail::auditValues(call));
}

// The bill's payment charged to the event (150), once per bill.
void writeDeferredPayment(db::ProcedureCall &call, const Row &row, qint64 amount) {
    // The key is the bill plus PAY_CODE 150 and PAY_SEQ 1, so a bill takes one such payment and a
    // second one is refused. MEMBER_NO is filled from EVENT_NO, the same account PR_FFI100_2
    // insists on.
    db::Connection &c = call.db();
    Values pay = {{QStringLiteral("SALE_DATE"), row.get(QStringLiteral("SALE_DATE"))},
                  {QStringLiteral("UPJANG_CODE"), row.get(QStringLiteral("UPJANG_CODE"))},
                  {QStringLiteral("POS_NO"), row.get(QStringLiteral("POS_NO"))},
                  {QStringLiteral("BILL_NO"), row.get(QStringLiteral("BILL_NO"))},
                  {QStringLiteral("PAY_CODE"), QStringLiteral("150")},
                  {QStringLiteral("PAY_SEQ"), 1}};
    if (contract_detail::rowExists(c, QStringLiteral("FA050MS"), pay))
        refuse(QStringLiteral("이미 결재된 전표입니다: %1").arg(row.text(QStringLiteral("BILL_NO"))));
    pay.append({QStringLiteral("EVENT_NO"), row.get(QStringLiteral("EVENT_NO"))});
    pay.append({QStringLiteral("MEMBER_NO"), row.get(QStringLiteral("EVENT_NO"))});
    pay.append({QStringLiteral("SALE_YN"), QStringLiteral("Y")});
    pay.append({QStringLiteral("PAY_GUBUN"), QStringLiteral("0")});
    pay.append({QStringLiteral("SALE_AMT"), amount});
    contract_detail::insertRow(c, QStringLiteral("FA050MS"), pay + contract_detail::auditValues(call));
}

// Text columns shared by PR_FFI100_1 and PR_FCI030MS_01. kMenuWholes below lists the columns that
// are converted as integers instead.
const QStringList kMenuTexts = {QStringLiteral("SALE_DATE"),  QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),
                                QStringLiteral("SALE_YN"),    QStringLiteral("MENU_CODE"),   QStringLiteral("MENU_ITEM1"),
                                QStringLiteral("MENU_ITEM2"), QStringLiteral("MENU_ITEM3"),  QStringLiteral("MENU_ITEM4"),
                                QStringLiteral("MENU_ITEM5"), QStringLiteral("TAX_YN"),      QStringLiteral("TAX_CALCU_CODE")};
const QStringList kMenuWholes = {QStringLiteral("BILL_NO"),  QStringLiteral("BILL_SEQ"), QStringLiteral("UNIT_AMT"),
                                 QStringLiteral("SALE_QTY"), QStringLiteral("DC_RATE"),  QStringLiteral("DC_AMT"),
                                 QStringLiteral("SALE_AMT"), QStringLiteral("NET_AMT"),  QStringLiteral("VAT_AMT")};

// An empty flag defaults to "Y"; any other value is refused.
void requireSaleFlag(Row &row) {
    if (row.text(QStringLiteral("SALE_YN")).isEmpty())
        row.set(QStringLiteral("SALE_YN"), QStringLiteral("Y"));
    if (row.text(QStringLiteral("SALE_YN")) != QLatin1String("Y"))
        refuse(QStringLiteral("매출구분이 잘못되었습니다: %1").arg(row.text(QStringLiteral("SALE_YN"))));
}

// --- PR_FFI100_1: one line of a back-office bill -----------------------------

void writePosBillLine(db::ProcedureCall &call) {
    // Since BILL_NO and BILL_SEQ must be positive here, bill() never draws a number for this
    // procedure. It only checks the date and outlet and fills POS_NO.
    Row row(call, kMenuTexts + QStringList{QStringLiteral("EVENT_NO"), QStringLiteral("MEMBER_NO")}, kMenuWholes);
    if (!contractExists(call.db(), row.text(QStringLiteral("EVENT_NO"))))
        refuse(kNoEvent);
    requireSaleFlag(row);
    if (row.whole(QStringLiteral("BILL_NO")) <= 0 || row.whole(QStringLiteral("BILL_SEQ")) <= 0)
        refuse(QStringLiteral("전표번호가 잘못되었습니다."));
    bill(call.db(), row);
    amounts(row, true);
    // Runs only after every check of the input has passed.
    requireEventOpenForMoney(call.db(), row.text(QStringLiteral("EVENT_NO")));
    // The line's account is the event itself; IA010MS receives this column through row.stored().
    row.set(QStringLiteral("ACCEPT_MEMBER_NO"), row.get(QStringLiteral("EVENT_NO")));
    writeLineTwice(call, row);
}

// --- PR_FFI100_2: the back-office bill's payment -----------------------------

void writePosBillPayment(db::ProcedureCall &call) {
    // The amount is the whole payment of one bill, which must already have its lines in FA040MS
    // under this event.
    Row row(call,
            {QStringLiteral("EVENT_NO"), QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"),
             QStringLiteral("POS_NO"), QStringLiteral("SALE_YN"), QStringLiteral("PAY_CODE")},
            {QStringLiteral("BILL_NO"), QStringLiteral("PAY_SEQ"), QStringLiteral("SALE_AMT")});
    if (!contractExists(call.db(), row.text(QStringLiteral("EVENT_NO"))))
        refuse(kNoEvent);
    // AMEMBER_NO is read straight from the call, without trimming by this code, and compared to
    // the converted event number.
    if (call.text(QStringLiteral("AMEMBER_NO")) != row.text(QStringLiteral("EVENT_NO")))
        refuse(QStringLiteral("후불 계정은 연회번호여야 합니다."));
    if (row.text(QStringLiteral("PAY_CODE")) != QLatin1String("150") || row.whole(QStringLiteral("PAY_SEQ")) != 1)
        refuse(QStringLiteral("결재코드가 잘못되었습니다: %1").arg(row.text(QStringLiteral("PAY_CODE"))));
    requireSaleFlag(row);
    if (row.whole(QStringLiteral("BILL_NO")) <= 0)
        refuse(QStringLiteral("전표번호가 잘못되었습니다."));
    bill(call.db(), row);
    const qint64 amount = row.whole(QStringLiteral("SALE_AMT"));
    if (amount <= 0)
        refuse(kEmptyBill);
    requireEventOpenForMoney(call.db(), row.text(QStringLiteral("EVENT_NO")));
    // One payment of exactly the bill's lines of this event.
    db::Query q(call.db(), QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(SALE_AMT), 0) AS AMT FROM FA040MS "
                                          "WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
                                          "AND BILL_NO = :b AND EVENT_NO = :e"));
    q.setParam(QStringLiteral("d"), row.get(QStringLiteral("SALE_DATE")));
    q.setParam(QStringLiteral("u"), row.get(QStringLiteral("UPJANG_CODE")));
    q.setParam(QStringLiteral("p"), row.get(QStringLiteral("POS_NO")));
    q.setParam(QStringLiteral("b"), row.get(QStringLiteral("BILL_NO")));
    q.setParam(QStringLiteral("e"), row.get(QStringLiteral("EVENT_NO")));
    q.open();
    // COALESCE turns the sum of no lines into 0. Counting lines separately lets an empty bill get
    // kEmptyBill rather than the mismatch text.
    if (q.int64(QStringLiteral("N")) == 0)
        refuse(kEmptyBill);
    // Example: lines of 36,000 and 12,000 need a payment of exactly 48,000; 47,000 is refused, and
    // both figures are shown.
    if (q.int64(QStringLiteral("AMT")) != amount)
        refuse(QStringLiteral("결재금액이 전표의 매출 합계와 다릅니다: %1 / %2")
                   .arg(amount)
                   .arg(q.int64(QStringLiteral("AMT"))));
    writeDeferredPayment(call, row, amount);
}

// --- PR_FCI030MS_01: one menu sold on a banquet's account --------------------

const char *const kFci030Params =
    "ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN AMENU_CODE AMENU_ITEM1 AMENU_ITEM2 AMENU_ITEM3 "
    "AMENU_ITEM4 AMENU_ITEM5 ATAX_YN ATAX_CALCU_CODE AUNIT_AMT ASALE_QTY ADC_RATE ADC_AMT ASALE_AMT ANET_AMT AVAT_AMT "
    "AEXCISE_AMT AEDU_AAMT AVILLAGE_AMT ASPORTS_AMT ATOUR_AMT AASSOC_AMT ATIP_AMT AETC1_AMT AETC2_AMT AKOREAN_QTY "
    "AFOREIGN_QTY ATICKET_KIND ATABLE_NO AMEMBER_GROUP_CODE AGUEST_TYPE AACCEPT_MEMBER_NO AMEMBER_NO AMEMBER_ADD_NO "
    "AKEYIN_YN AMODIFY_YN ACOOK_METHOD ASET_MENU_BILL_SEQ ASET_MENU_BILL_SEQ1 ASET_MENU_BILL_SEQ2 ASET_MENU_BILL_SEQ3 "
    "ASET_MENU_BILL_SEQ4 ASET_MENU_BILL_SEQ5 ASERIES_TICKET_CODE ASERIES_TICKET_NAME AREMARKS ADC_REMARKS APAY_CODE "
    "APAY_SEQ AGOLF_LOCKER_NO AHOTEL_UPJANG_CODE AHOTEL_RSV_NO AHOTEL_MANAGE_NO AHOTEL_SEQ_NO AHOTEL_ROOM_NO AU_EMP_NO "
    "AU_IP";
// Its output: the bill the sale was written under.
const char *const kFci030Output = "VBILL_NO";

// The event number comes from ACCEPT_MEMBER_NO and is copied into EVENT_NO just before the writes.
// One call therefore writes one line and its own deferred payment of SALE_AMT under the same bill.
void writeDeferredMenuSale(db::ProcedureCall &call) {
    Row row(call,
            kMenuTexts + QStringList{QStringLiteral("ACCEPT_MEMBER_NO"), QStringLiteral("MEMBER_NO"),
                                     QStringLiteral("TICKET_KIND"), QStringLiteral("TABLE_NO"),
                                     QStringLiteral("MEMBER_GROUP_CODE"), QStringLiteral("GUEST_TYPE"),
                                     QStringLiteral("REMARKS"), QStringLiteral("DC_REMARKS")},
            kMenuWholes + QStringList{QStringLiteral("EXCISE_AMT"), QStringLiteral("VILLAGE_AMT"),
                                      QStringLiteral("SPORTS_AMT"), QStringLiteral("TOUR_AMT"),
                                      QStringLiteral("ASSOC_AMT"), QStringLiteral("TIP_AMT"),
                                      QStringLiteral("ETC1_AMT"), QStringLiteral("ETC2_AMT"),
                                      QStringLiteral("KOREAN_QTY"), QStringLiteral("FOREIGN_QTY")});
    const QString eventNo = row.text(QStringLiteral("ACCEPT_MEMBER_NO"));
    if (!contractExists(call.db(), eventNo))
        refuse(kNoEvent);
    // Read raw from the call; only an empty code or 150 passes, since the payment written below is
    // always 150.
    const QString payCode = call.text(QStringLiteral("APAY_CODE"));
    if (!payCode.isEmpty() && payCode != QLatin1String("150"))
        refuse(QStringLiteral("결재코드가 잘못되었습니다: %1").arg(payCode));
    if (row.text(QStringLiteral("MENU_CODE")).isEmpty())
        refuse(QStringLiteral("메뉴가 선택되지 않았습니다."));
    requireSaleFlag(row);
    // A missing or non-positive sequence becomes 1. The bill number itself is drawn in bill() when
    // it is 0 or less.
    if (row.whole(QStringLiteral("BILL_SEQ")) <= 0)
        row.set(QStringLiteral("BILL_SEQ"), 1);
    // Checked in the screen's order: price, quantity, then the date.
    amounts(row, false);
    bill(call.db(), row);
    requireEventOpenForMoney(call.db(), eventNo);
    row.set(QStringLiteral("EVENT_NO"), eventNo);
    writeLineTwice(call, row);
    writeDeferredPayment(call, row, row.whole(QStringLiteral("SALE_AMT")));
    // Returned as decimal text, so the caller can match its commit to the bill this call used.
    call.setOut(QString::fromLatin1(kFci030Output), QString::number(row.whole(QStringLiteral("BILL_NO"))));
}

// --- PR_FCI090MS_01: a package meal coupon redeemed or removed ---------------

// A leased outlet: its code begins with "4" and it is not run by the resort.
bool isLeasedOutlet(db::Connection &c, const QString &code) {
    // An unknown code returns false, just like a resort-run outlet does. A null DIRECT_MANAGE_YN
    // counts as 'N'.
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM JA010MS WHERE UPJANG_CODE = :u AND UPJANG_CODE LIKE '4%' "
                                  "AND COALESCE(DIRECT_MANAGE_YN, 'N') <> 'Y'"));
    q.setParam(QStringLiteral("u"), code);
    q.open();
    return !q.eof();
}

// The checks of a redemption, in the screen's order and with its texts. A
// coupon is used once in its life: any line of it at a leased outlet, of any
// day, counts. The sale date is a day up to today inside the coupon's
// validity.
void checkCoupon(db::Connection &c, const QString &coupon, const QString &saleDate) {
    // Dates are compared as text; the sale date was already checked by isYmd, so YYYYMMDD text
    // orders like dates.
    if (coupon.size() > 10)
        refuse(QStringLiteral("쿠폰번호가 10자리 이상 등록되었습니다.  확인하시기 바랍니다."));
    const QString today = contract_detail::todayYmd(c);
    if (saleDate > today)
        refuse(kBadDate);
    db::Query m(c, QStringLiteral("SELECT MEMBER_NO, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO FROM BA040MS "
                                  "WHERE MEMBER_NO = :m"));
    m.setParam(QStringLiteral("m"), coupon);
    m.open();
    if (m.eof())
        refuse(QStringLiteral("등록되지 않은 쿠폰입니다."));
    // Sums quantities at every outlet whose code begins with "4", whatever its DIRECT_MANAGE_YN
    // and whatever the day. The zero-priced line that redeemCoupon writes has quantity 1, so this
    // refuses the coupon afterwards.
    db::Query u(c, QStringLiteral("SELECT COALESCE(SUM(SALE_QTY), 0) AS QTY FROM IA010MS "
                                  "WHERE UPJANG_CODE LIKE '4%' AND ACCEPT_MEMBER_NO = :m"));
    u.setParam(QStringLiteral("m"), coupon);
    u.open();
    if (u.int64(QStringLiteral("QTY")) > 0)
        refuse(QStringLiteral("이미 사용된 쿠폰입니다."));
    // The end date must be on or after both today and the sale date; an empty end date skips this
    // test.
    const QString validTo = m.str(QStringLiteral("USE_DATE_TO"));
    if (!validTo.isEmpty() && (validTo < today || validTo < saleDate))
        refuse(QStringLiteral("사용유효기간가 지나간 쿠폰입니다."));
    const QString validFrom = m.str(QStringLiteral("USE_DATE_FROM"));
    if (!validFrom.isEmpty() && saleDate < validFrom)
        refuse(kBadDate);
    if (!m.str(QStringLiteral("MEMBER_NO")).startsWith(QLatin1Char('7')))
        refuse(QStringLiteral("패키지쿠폰이 아닙니다."));
    // With no end date the name is blanked, which sends the coupon to the final refusal below.
    const QString name = validTo.isEmpty() ? QString() : m.str(QStringLiteral("MEMBER_NAME"));
    if (platform::cp949::byteLength(name) < 5 || coupon.size() != 10)
        refuse(QStringLiteral("등록되지 않은 쿠폰입니다."));
}

// Reads only the parameters ending in "2" and AQ_GUBUN. "D" removes a redemption and skips the
// outlet and coupon checks; "I" writes one.
void redeemCoupon(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString gubun = call.text(QStringLiteral("AQ_GUBUN"));
    const QString saleDate = call.text(QStringLiteral("ASALE_DATE2"));
    const QString outlet = call.text(QStringLiteral("AUPJANG_CODE2"));
    const QString coupon = call.text(QStringLiteral("AACCEPT_MEMBER_NO2"));
    if (gubun != QLatin1String("I") && gubun != QLatin1String("D"))
        refuse(QStringLiteral("처리구분이 잘못되었습니다: %1").arg(gubun));
    if (!isYmd(saleDate))
        refuse(kBadDate);
    if (gubun == QLatin1String("D")) {
        // Removes only zero-priced "P" lines of a ten-character coupon starting with '7' for that
        // day and outlet. These are exactly the lines that the insert path below writes.
        db::Query d(c, QStringLiteral("DELETE FROM IA010MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u "
                                      "AND ACCEPT_MEMBER_NO = :m AND LINE_KIND = 'P' AND UNIT_AMT = 0 "
                                      "AND ACCEPT_MEMBER_NO LIKE '7%' AND LENGTH(ACCEPT_MEMBER_NO) = 10"));
        d.setParam(QStringLiteral("d"), saleDate);
        d.setParam(QStringLiteral("u"), outlet);
        d.setParam(QStringLiteral("m"), coupon);
        d.exec();
        // Nothing matching was deleted, so the removal is refused. Once a removal succeeds, the
        // usage sum in checkCoupon no longer sees the coupon as used.
        if (d.rowsAffected() <= 0)
            refuse(QStringLiteral("삭제할 쿠폰 사용 내역이 없습니다: %1").arg(coupon));
        return;
    }
    if (!isLeasedOutlet(c, outlet))
        refuse(QStringLiteral("영업장을 확인해 주세요"));
    // Two workstations reading one coupon at once: the second waits here (the
    // coupon's own lock) and then finds the first one's line.
    db::dialect::lockForAllocation(c, QStringLiteral("IA010MS.ACCEPT_MEMBER_NO ") + coupon);
    // Runs under the coupon's lock, so the usage sum includes a line that a concurrent redemption
    // has already committed.
    checkCoupon(c, coupon, saleDate);
    // Written to IA010MS only, with no FA040MS line and no payment. The bill number is drawn after
    // the coupon's lock has been taken.
    const Values line = {{QStringLiteral("SALE_DATE"), saleDate},
                         {QStringLiteral("UPJANG_CODE"), outlet},
                         {QStringLiteral("POS_NO"), QStringLiteral("01")},
                         {QStringLiteral("BILL_NO"), db::drawBillNo(c, saleDate, outlet, QStringLiteral("01"))},
                         {QStringLiteral("BILL_SEQ"), 1},
                         {QStringLiteral("LINE_KIND"), QStringLiteral("P")},
                         {QStringLiteral("SALE_YN"), QStringLiteral("Y")},
                         {QStringLiteral("MEMBER_NO"), coupon},
                         {QStringLiteral("ACCEPT_MEMBER_NO"), coupon},
                         {QStringLiteral("UNIT_AMT"), 0},
                         {QStringLiteral("SALE_QTY"), 1},
                         {QStringLiteral("SALE_AMT"), 0},
                         {QStringLiteral("NET_AMT"), 0},
                         {QStringLiteral("VAT_AMT"), 0}};
    contract_detail::insertRow(c, QStringLiteral("IA010MS"), line + contract_detail::auditValues(call));
}

// Inputs are declared first, then outputs with ParamDir::Out. SkipEmptyParts means repeated spaces
// produce no empty names, and the default "" declares no outputs.
void add(const QString &name, const char *params, db::ProcedureBody body, const char *outputs = "") {
    db::ProcedureDef def;
    def.name = name;
    for (const QString &p : QString::fromLatin1(params).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        def.params << db::ParamDecl{p};
    for (const QString &p : QString::fromLatin1(outputs).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        def.params << db::ParamDecl{p, db::ParamDir::Out};
    def.body = std::move(body);
    db::ProcedureRegistry::global().addProcedure(std::move(def));
}

} // namespace outlet_pos_detail

// Registers four procedures; only PR_FCI030MS_01 declares an output.
void registerOutletPosProcedures() {
    using namespace outlet_pos_detail;
    add(QStringLiteral("PR_FCI030MS_01"), kFci030Params, writeDeferredMenuSale, kFci030Output);
    // Of these inputs, the body reads AQ_GUBUN and the three names ending in "2" directly.
    add(QStringLiteral("PR_FCI090MS_01"),
        "ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN AACCEPT_MEMBER_NO AEDITSTATUS ASALE_DATE2 "
        "AUPJANG_CODE2 AACCEPT_MEMBER_NO2 AQ_GUBUN AU_EMP_NO AU_IP",
        redeemCoupon);
    // The bill line must name an existing bill number and sequence; this procedure never draws
    // one.
    add(QStringLiteral("PR_FFI100_1"),
        "AEVENT_NO AMEMBER_NO ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ABILL_SEQ ASALE_YN AMENU_CODE AMENU_ITEM1 "
        "AMENU_ITEM2 AMENU_ITEM3 AMENU_ITEM4 AMENU_ITEM5 ATAX_YN ATAX_CALCU_CODE AUNIT_AMT ASALE_QTY ADC_RATE ADC_AMT "
        "ASALE_AMT ANET_AMT AVAT_AMT AU_IP AU_EMP_NO",
        writePosBillLine);
    // Expects the bill's lines to be posted first through PR_FFI100_1, since it compares the
    // payment against their sum.
    add(QStringLiteral("PR_FFI100_2"),
        "AEVENT_NO AMEMBER_NO AMEMBER_NAME ASALE_DATE AUPJANG_CODE APOS_NO ABILL_NO ASALE_YN APAY_CODE APAY_SEQ "
        "ASALE_AMT AU_EMP_NO AU_IP",
        writePosBillPayment);
}

} // namespace schema::procedures
