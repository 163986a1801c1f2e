// Cancelling a settled bill in the books. Nothing of the cancelled bill is
// deleted or changed but the cancel marks of its card approvals: a reversal
// bill of its own, drawn at the cancellation's date (db::drawBillNo),
// repeats its rows with the amounts negated and points to it by date
// and number, so that every sum of money nets out.
//
//   PR_FDH011_02  reverses one card line of the bill (at once, when the
//                 card server granted its cancellation);
//   PR_FDH011_01  reverses what is left of the bill, its summary included;
//                 a bill whose summary is reversed is refused.
//
// Both take the cancelled bill by outlet, POS, number and date (ASALE_DATE,
// the last parameter) and refuse a bill that is not the event's settlement
// at that outlet and date, and any bill of an event that is closed or
// cancelled (under the event's lock, after the cancelled bill's lock).
#include "db/bill_number.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/event_state.h"
#include "schema/procedures/payment_procedures.h"
#include "schema/procedures/procedures.h"

#include <QDate>
#include <QSet>

#include <algorithm>

namespace schema::procedures {

namespace {

using contract_detail::Values;

struct BillKey {
    QString saleDate;
    QString upjangCode;
    QString posNo;
    qint64 billNo = 0;
};

QString s(const char *t) { return QString::fromLatin1(t); }

// Every row of the query as column -> value (columns upper case).
QList<Values> readRows(db::Connection &c, const QString &sql, const BillKey &k, const Values &more = {}) {
    db::Query q(c, sql);
    q.setParam(s("d"), k.saleDate);
    q.setParam(s("u"), k.upjangCode);
    q.setParam(s("p"), k.posNo);
    q.setParam(s("b"), k.billNo);
    for (const auto &m : more)
        q.setParam(m.first, m.second);
    q.open();
    QList<Values> out;
    for (; !q.eof(); q.next()) {
        Values row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.append({q.fieldName(i).toUpper(), q.value(i)});
        out << row;
    }
    return out;
}

QVariant get(const Values &row, const QString &column) {
    for (const auto &v : row)
        if (v.first == column)
            return v.second;
    return QVariant();
}

void put(Values &row, const QString &column, const QVariant &value) {
    for (auto &v : row)
        if (v.first == column) {
            v.second = value;
            return;
        }
    row.append({column, value});
}

void drop(Values &row, const QStringList &columns) {
    row.erase(std::remove_if(row.begin(), row.end(), [&](const auto &v) { return columns.contains(v.first); }),
              row.end());
}

QVariant negated(const QVariant &v) {
    if (v.isNull())
        return v;
    return -db::toInt64(v);
}

class Reversal {
public:
    explicit Reversal(db::ProcedureCall &call) : m_call(call), m_c(call.db()) {
        m_event = call.text(s("AEVENT_NO"));
        m_org.saleDate = call.text(s("ASALE_DATE"));
        m_org.upjangCode = call.text(s("AUPJANG_CODE"));
        m_org.posNo = call.text(s("APOS_NO")).isEmpty() ? s("01") : call.text(s("APOS_NO"));
        m_org.billNo = call.int64(s("ABILL_NO"));
        if (m_org.saleDate.size() != 8 || !QDate::fromString(m_org.saleDate, s("yyyyMMdd")).isValid())
            throw db::ProcedureError(QStringLiteral("일자가 잘못되었습니다: %1").arg(m_org.saleDate));
        if (m_org.billNo <= 0)
            throw db::ProcedureError(QStringLiteral("빌번호가 잘못되었습니다: %1").arg(call.text(s("ABILL_NO"))));
        // The bill must be a settlement of the event at this outlet and date,
        // and not itself a reversal.
        db::Query q(m_c, s("SELECT EVENT_NO FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
                           "AND BILL_NO = :b AND PAY_CODE = '151' AND ORG_BILL_NO IS NULL"));
        bind(q, m_org);
        q.open();
        if (q.eof() || q.str(s("EVENT_NO")) != m_event)
            throw db::ProcedureError(QStringLiteral("취소할 결재건이 없습니다: %1 %2 %3")
                                         .arg(m_event, m_org.saleDate, QString::number(m_org.billNo)));
        // The cancelled bill's own lock: its reversals one at a time.
        db::lockBill(m_c, m_org.saleDate, m_org.upjangCode, m_org.posNo, m_org.billNo);
        // A closed or cancelled event's money stays as it is until the
        // counter reopens the event.
        refuseClosedEventForMoney(m_c, m_event);
        findReversal();
    }

    bool summaryReversed() const { return m_reversedLines.contains(s("151|1")); }

    // Reverses the bill's payment lines not reversed yet; `onlyCardSeq` > 0
    // restricts it to that card line. Returns how many lines it reversed.
    int reverseLines(qint64 onlyCardSeq) {
        QString sql = s("SELECT * FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
                        "AND BILL_NO = :b");
        Values more;
        if (onlyCardSeq > 0) {
            sql += s(" AND PAY_CODE = '120' AND PAY_SEQ = :s");
            more.append({s("s"), onlyCardSeq});
        }
        sql += s(" ORDER BY PAY_CODE, PAY_SEQ");
        int n = 0;
        for (Values line : readRows(m_c, sql, m_org, more)) {
            const QString payCode = get(line, s("PAY_CODE")).toString();
            const qint64 paySeq = db::toInt64(get(line, s("PAY_SEQ")));
            const QString lineKey = payCode + QLatin1Char('|') + QString::number(paySeq);
            if (m_reversedLines.contains(lineKey))
                continue;
            ensureReversalBill();
            const QVariant amount = get(line, s("SALE_AMT"));
            reversed(line);
            put(line, s("SALE_AMT"), negated(amount));
            contract_detail::insertRow(m_c, s("FA050MS"), line);
            if (payCode == QLatin1String("120"))
                reverseCard(paySeq);
            if (payCode == QLatin1String("420"))
                offsetLedger(paySeq);
            m_reversedLines << lineKey;
            ++n;
        }
        return n;
    }

    // The bill's sale lines, negated (a settlement writes none as a rule).
    void reverseSaleLines() {
        const auto lines = readRows(m_c, s("SELECT * FROM FA040MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u "
                                           "AND POS_NO = :p AND BILL_NO = :b ORDER BY BILL_SEQ"),
                                    m_org);
        for (Values line : lines) {
            for (const char *col : {"UNIT_AMT", "DC_AMT", "SALE_AMT", "NET_AMT", "VAT_AMT"})
                put(line, s(col), negated(get(line, s(col))));
            reversed(line);
            contract_detail::insertRow(m_c, s("FA040MS"), line);
        }
    }

private:
    static void bind(db::Query &q, const BillKey &k) {
        q.setParam(s("d"), k.saleDate);
        q.setParam(s("u"), k.upjangCode);
        q.setParam(s("p"), k.posNo);
        q.setParam(s("b"), k.billNo);
    }

    void findReversal() {
        db::Query q(m_c, s("SELECT SALE_DATE, BILL_NO, PAY_CODE, PAY_SEQ FROM FA050MS WHERE ORG_SALE_DATE = :d "
                           "AND UPJANG_CODE = :u AND POS_NO = :p AND ORG_BILL_NO = :b"));
        bind(q, m_org);
        q.open();
        for (; !q.eof(); q.next()) {
            m_rev.saleDate = q.str(s("SALE_DATE"));
            m_rev.billNo = q.int64(s("BILL_NO"));
            m_reversedLines << q.str(s("PAY_CODE")) + QLatin1Char('|') + QString::number(q.int64(s("PAY_SEQ")));
        }
        m_rev.upjangCode = m_org.upjangCode;
        m_rev.posNo = m_org.posNo;
    }

    // The reversal bill and its head, drawn on first use.
    void ensureReversalBill() {
        if (m_rev.billNo > 0)
            return;
        m_rev.saleDate = contract_detail::todayYmd(m_c);
        m_rev.billNo = db::drawBillNo(m_c, m_rev.saleDate, m_rev.upjangCode, m_rev.posNo);
        const auto heads = readRows(m_c, s("SELECT * FROM IA010MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u "
                                           "AND POS_NO = :p AND BILL_NO = :b AND LINE_KIND = 'H'"),
                                    m_org);
        Values head;
        if (!heads.isEmpty()) {
            head = heads.first();
            for (const char *col : {"SALE_AMT", "NET_AMT", "VAT_AMT", "DC_AMT", "UNIT_AMT"})
                put(head, s(col), negated(get(head, s(col))));
        } else {
            head = {{s("BILL_SEQ"), 1}, {s("LINE_KIND"), s("H")}, {s("EVENT_NO"), m_event}};
        }
        reversed(head);
        contract_detail::insertRow(m_c, s("IA010MS"), head);
    }

    // A row of the cancelled bill becomes the reversal's: its key, flag,
    // pointer and audit.
    void reversed(Values &row) {
        put(row, s("SALE_DATE"), m_rev.saleDate);
        put(row, s("BILL_NO"), m_rev.billNo);
        put(row, s("SALE_YN"), s("N"));
        put(row, s("ORG_SALE_DATE"), m_org.saleDate);
        put(row, s("ORG_BILL_NO"), m_org.billNo);
        drop(row, {s("U_EMP_NO"), s("U_IP"), s("U_DATE")});
        row += contract_detail::auditValues(m_call);
    }

    void reverseCard(qint64 paySeq) {
        const auto cards = readRows(m_c, s("SELECT * FROM IA030MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u "
                                           "AND POS_NO = :p AND BILL_NO = :b AND PAY_SEQ = :s"),
                                    m_org, {{s("s"), paySeq}});
        for (Values card : cards) {
            put(card, s("SALE_AMT"), negated(get(card, s("SALE_AMT"))));
            put(card, s("CANCEL_YN"), QVariant());
            put(card, s("CANCEL_DATE"), QVariant());
            reversed(card);
            contract_detail::insertRow(m_c, s("IA030MS"), card);
        }
        const int n = contract_detail::updateRow(
            m_c, s("IA030MS"),
            {{s("SALE_DATE"), m_org.saleDate}, {s("UPJANG_CODE"), m_org.upjangCode}, {s("POS_NO"), m_org.posNo},
             {s("BILL_NO"), m_org.billNo}, {s("PAY_SEQ"), paySeq}},
            {{s("CANCEL_YN"), s("Y")}, {s("CANCEL_DATE"), m_rev.saleDate}});
        if (n != 1)
            throw db::ProcedureError(QStringLiteral("카드 승인 내역이 없습니다: %1").arg(paySeq));
        if (m_cancelAgreeNo.isEmpty())
            return;
        // The card server's number of the cancellation: on the cancelled
        // line, on its reversal and on the approval's journal entry.
        const Values line = {{s("SALE_DATE"), m_org.saleDate}, {s("UPJANG_CODE"), m_org.upjangCode},
                             {s("POS_NO"), m_org.posNo}, {s("BILL_NO"), m_org.billNo}, {s("PAY_SEQ"), paySeq}};
        const Values reversal = {{s("SALE_DATE"), m_rev.saleDate}, {s("UPJANG_CODE"), m_rev.upjangCode},
                                 {s("POS_NO"), m_rev.posNo}, {s("BILL_NO"), m_rev.billNo}, {s("PAY_SEQ"), paySeq}};
        for (const Values &key : {line, reversal})
            contract_detail::updateRow(m_c, s("IA030MS"), key, {{s("CANCEL_AGREE_NO"), m_cancelAgreeNo}});
        // The entry is the bill's by its contract, bill, line and approval
        // number: a charge found after a lost answer and taken in on a later
        // day keeps the date it was asked on.
        const QVariant agreeNo = cards.isEmpty() ? QVariant() : get(cards.first(), s("AGREE_NO"));
        contract_detail::updateRow(m_c, s("FA051MS"),
                                   {{s("EVENT_NO"), m_event}, {s("UPJANG_CODE"), m_org.upjangCode},
                                    {s("BILL_NO"), m_org.billNo}, {s("PAY_SEQ"), paySeq}, {s("AGREE_NO"), agreeNo}},
                                   {{s("CANCEL_AGREE_NO"), m_cancelAgreeNo}, {s("CANCEL_KIND"), s("S")}},
                                   s("STATUS = :extra AND CANCEL_KIND IS NULL"), s("S"));
    }

public:
    // The card server's number of the cancellation of the line reversed.
    QString m_cancelAgreeNo;

private:

    // The "002" row that the advance transfer used, offset by a negated row
    // naming the reversal bill.
    void offsetLedger(qint64 paySeq) {
        db::Query q(m_c, s("SELECT MEMBER_NO, AMT, EVENT_NO FROM FD020MS WHERE SALE_DATE = :d "
                           "AND REF_UPJANG_CODE = :u AND REF_POS_NO = :p AND REF_BILL_NO = :b "
                           "AND GUBUN = '002' AND PAY_CODE = '420' AND PAY_SEQ = :s"));
        bind(q, m_org);
        q.setParam(s("s"), paySeq);
        q.open();
        if (q.eof())
            return;
        const QVariant member = q.value(s("MEMBER_NO"));
        const qint64 amount = q.int64(s("AMT"));
        const QVariant eventNo = q.value(s("EVENT_NO"));
        q.close();
        const Values ledger = {{s("SALE_DATE"), m_rev.saleDate},
                               {s("MEMBER_NO"), member},
                               {s("SERIAL"), drawLedgerSerial(m_c, m_rev.saleDate, member)},
                               {s("EVENT_NO"), eventNo},
                               {s("GUBUN"), s("002")},
                               {s("PAY_CODE"), s("420")},
                               {s("PAY_SEQ"), paySeq},
                               {s("AMT"), -amount},
                               {s("REF_UPJANG_CODE"), m_rev.upjangCode},
                               {s("REF_POS_NO"), m_rev.posNo},
                               {s("REF_BILL_NO"), m_rev.billNo}};
        contract_detail::insertRow(m_c, s("FD020MS"), ledger + contract_detail::auditValues(m_call));
    }

    db::ProcedureCall &m_call;
    db::Connection &m_c;
    QString m_event;
    BillKey m_org;
    BillKey m_rev;
    QSet<QString> m_reversedLines;   // "PAY_CODE|PAY_SEQ" reversed already
};

void reverseBill(db::ProcedureCall &call) {
    Reversal r(call);
    if (r.summaryReversed())
        throw db::ProcedureError(QStringLiteral("이미 취소된 결재건입니다."));
    r.reverseLines(0);
    r.reverseSaleLines();
}

void reverseCardLine(db::ProcedureCall &call) {
    const qint64 paySeq = call.int64(s("APAY_SEQ"));
    if (paySeq <= 0)
        throw db::ProcedureError(QStringLiteral("결재순번이 잘못되었습니다: %1").arg(call.text(s("APAY_SEQ"))));
    Reversal r(call);
    r.m_cancelAgreeNo = call.text(s("ACANCEL_AGREE_NO")).trimmed();
    if (r.summaryReversed())
        throw db::ProcedureError(QStringLiteral("이미 취소된 결재건입니다."));
    if (r.reverseLines(paySeq) == 0)
        throw db::ProcedureError(QStringLiteral("취소할 카드 결재가 없습니다: %1").arg(paySeq));
}

void add(const char *name, const char *params, db::ProcedureBody body) {
    db::ProcedureDef def;
    def.name = s(name);
    for (const QString &p : s(params).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        def.params << db::ParamDecl{p};
    def.body = std::move(body);
    db::ProcedureRegistry::global().addProcedure(std::move(def));
}

} // namespace

void registerSettlementReversalProcedures() {
    add("PR_FDH011_01", "AEVENT_NO AUPJANG_CODE APOS_NO ABILL_NO AU_EMP_NO AU_IP ASALE_DATE", reverseBill);
    add("PR_FDH011_02", "AEVENT_NO AUPJANG_CODE APOS_NO ABILL_NO APAY_SEQ AU_EMP_NO AU_IP ASALE_DATE ACANCEL_AGREE_NO",
        reverseCardLine);
}

} // namespace schema::procedures
