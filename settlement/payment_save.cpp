/*
 * Validates a payment draft and writes it as one bill in a single transaction. SavePayment runs
 * checkDraft, which checks the draft's shape without the database, then saveInTransaction. That
 * step locks a stored bill when one is paid, checks the event's money rules under the event's
 * lock, draws or checks the bill number, and writes sale lines, head and summary. It then writes
 * the payment lines and journal marks, and for a POS line its record. It commits with a check that
 * reads the bill's payment lines back. Writer binds each procedure to the draft and bill number.
 * Every outcome it catches comes back as a PaymentResult; DraftRefused carries the text the user
 * sees.
 */
#include "settlement/payment_save.h"

#include "app/money_rule.h"
#include "db/bill_number.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "db/procedure_registry.h"
#include "platform/card_mask.h"
#include "platform/pay_codes.h"
#include "platform/thousands.h"
#include "settlement/event_refusal.h"
#include "settlement/settlement_figures.h"

#include <QDate>

#include <stdexcept>

namespace settlement {

namespace {

using app::money::addChecked;
using app::money::mulChecked;

// A refusal of the draft itself, told to the user in its own words.
class DraftRefused : public std::runtime_error {
public:
    // The QString is kept as given, and SavePayment shows text() rather than what().
    explicit DraftRefused(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// Procedure parameters here are passed as decimal text.
QString num(qint64 v) { return QString::number(v); }

// The sale flag of what the save writes itself (head, summary, payment
// lines, card approvals): a payment is a sale; a reversal is written by the
// procedures, never here.
const QString kSaleYes = QStringLiteral("Y");

// (num / den) to the nearest whole number, halves to the even neighbour;
// den > 0.
qint64 roundHalfEven(qint64 numerator, qint64 den) {
    // Rounds the magnitude and restores the sign, so the result is symmetric about zero. Worked:
    // 5/2 is 2 rest 1, twice the rest equals den and 2 is even, so 2; 7/2 is 3 rest 1 and 3 is
    // odd, so 4; 7/3 is 2 rest 1, twice the rest is below 3, so 2; -7/2 gives -4.
    const bool negative = numerator < 0;
    // |numerator| of the most negative value does not fit; no amount gets there.
    const quint64 an = negative ? quint64(0) - quint64(numerator) : quint64(numerator);
    quint64 q = an / quint64(den);
    const quint64 r = an % quint64(den);
    const quint64 twice = 2 * r;
    if (twice > quint64(den) || (twice == quint64(den) && (q & 1U)))
        ++q;
    return negative ? -qint64(q) : qint64(q);
}

bool isYmd(const QString &s) {
    // Both the length and a real calendar date are required, so a day past the month's end fails,
    // and so does a longer string that still parses.
    return s.size() == 8 && QDate::fromString(s, QStringLiteral("yyyyMMdd")).isValid();
}

// Checks run in order and the first failure throws. Cash, bank, group and deposit amounts may be
// zero, but each card must be above zero. payTotal may throw std::overflow_error, which
// SavePayment reports as a failure rather than a refusal.
void checkDraft(const PaymentDraft &d) {
    if (d.eventNo.isEmpty())
        throw DraftRefused(QStringLiteral("연회번호가 없습니다."));
    if (d.upjangCode.isEmpty())
        throw DraftRefused(QStringLiteral("업장코드가 없습니다."));
    if (!isYmd(d.saleDate))
        throw DraftRefused(QStringLiteral("일자가 잘못되었습니다: %1").arg(d.saleDate));
    for (const qint64 v : {d.cash, d.bank, d.groupHubul, d.preAccept})
        if (v < 0)
            throw DraftRefused(QStringLiteral("결재금액은 0 이상이어야 합니다."));
    for (const auto *list : {&d.cards, &d.manualCards})
        for (const CardPayment &card : *list)
            if (card.amount <= 0)
                throw DraftRefused(QStringLiteral("카드 결재금액이 잘못되었습니다."));
    // The counter takes deposits and settlements, and only it settles: an
    // outlet's bill there would settle the event past its rules.
    const bool counter = d.upjangCode == kSettlementUpjang;
    const bool counterPurpose = d.purpose == PaymentPurpose::Deposit || d.purpose == PaymentPurpose::Settlement;
    // The counter takes exactly the deposit and settlement purposes, both ways round: the outlet
    // code decides the allowed purposes, and a counter purpose decides the outlet.
    if (counter && !counterPurpose)
        throw DraftRefused(QStringLiteral("정산 창구(%1)는 계약금과 연회 정산만 받습니다.").arg(kSettlementUpjang));
    if (!counter && counterPurpose)
        throw DraftRefused(QStringLiteral("계약금과 연회 정산은 정산 창구(%1)에서만 받습니다: %2")
                               .arg(kSettlementUpjang, d.upjangCode));
    if (d.purpose == PaymentPurpose::PosLine && d.saleLines.isEmpty())
        throw DraftRefused(QStringLiteral("판매 내역이 없습니다."));
    if (d.payTotal() <= 0)
        throw DraftRefused(QStringLiteral("결재금액이 없습니다."));
    // payKinds leaves out zero amounts, so an empty field is never checked against the purpose.
    for (const auto &[code, amount] : d.payKinds()) {
        const bool taken = d.purpose == PaymentPurpose::Deposit      ? platform::pay::takesDeposit(code)
                           : d.purpose == PaymentPurpose::Settlement ? platform::pay::settles(code)
                                                                     : platform::pay::isPaymentLine(code);
        if (!taken)
            throw DraftRefused(kindNotTakenText(d.purpose, code));
    }
    // One approval typed in twice is one charge: the number stands once per card.
    for (qsizetype i = 0; i < d.manualCards.size(); ++i)
        for (qsizetype j = 0; j < i; ++j) {
            const CardPayment &a = d.manualCards[i], &b = d.manualCards[j];
            if (!a.agreeNo.trimmed().isEmpty() && a.agreeNo.trimmed() == b.agreeNo.trimmed() &&
                platform::maskCardNumber(a.cardNo) == platform::maskCardNumber(b.cardNo))
                throw DraftRefused(QStringLiteral("같은 카드의 승인번호 %1이(가) 두 번 입력되었습니다.")
                                       .arg(a.agreeNo.trimmed()));
        }
    // Only lines with status "I" are written, so only they must carry the bill's date and outlet.
    for (const SaleLine &line : d.saleLines) {
        if (line.status != QLatin1String("I"))
            continue;
        // The lines written here are the bill's: its date, outlet and number.
        if (line.saleDate != d.saleDate || line.upjangCode != d.upjangCode)
            throw DraftRefused(QStringLiteral("판매 내역의 일자와 업장이 결재와 다릅니다."));
        if (line.saleAmt < 0 || line.unitAmt < 0)
            throw DraftRefused(QStringLiteral("판매금액은 0 이상이어야 합니다."));
    }
}

// True when the draft has no sale lines or at least one "I" line; the save then draws a new bill
// number. False only when every sale line is already stored, and the draft's own billNo is then
// paid.
bool writesItsSaleLines(const PaymentDraft &d) {
    if (d.saleLines.isEmpty())
        return true;
    for (const SaleLine &line : d.saleLines)
        if (line.status == QLatin1String("I"))
            return true;
    return false;
}

// Any FA050MS row under the bill key counts as paid, whatever its event or pay code.
bool billPaid(db::Connection &c, const QString &saleDate, const QString &upjangCode, qint64 billNo) {
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u "
                                  "AND POS_NO = :p AND BILL_NO = :b"));
    q.setParam(QStringLiteral("d"), saleDate);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("p"), kPosNo);
    q.setParam(QStringLiteral("b"), billNo);
    q.open();
    return !q.eof();
}

// Writes one bill's rows through the stored procedures, all under the bill number fixed at
// construction. m_c is declared before m_line, so m_line is built on an already bound connection;
// reordering the members would break that.
class Writer {
public:
    Writer(db::Connection &c, const PaymentDraft &d, qint64 billNo) : m_c(c), m_d(d), m_bill(num(billNo)) {}

    void saleLine(const SaleLine &line) {
        // Discount, net and VAT come from lineAmounts. The bill number is the save's own, never
        // one carried by the line.
        const LineAmounts a = lineAmounts(line.saleQty, line.listPrice, line.saleAmt);
        db::StoredProc p(m_c, QStringLiteral("PR_FC010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), line.eventNo);
        p.setParam(QStringLiteral("ASALE_DATE"), line.saleDate);
        p.setParam(QStringLiteral("AUPJANG_CODE"), line.upjangCode);
        p.setParam(QStringLiteral("APOS_NO"), kPosNo);
        p.setParam(QStringLiteral("ABILL_NO"), m_bill);
        p.setParam(QStringLiteral("ABILL_SEQ"), num(line.billSeq));
        p.setParam(QStringLiteral("ASALE_YN"), line.saleYn);
        p.setParam(QStringLiteral("AMENU_GUBUN_CODE"), QStringLiteral("00"));
        p.setParam(QStringLiteral("AMEMBER_NO"), line.memberNo);
        p.setParam(QStringLiteral("AMENU_CODE"), line.menuCode);
        p.setParam(QStringLiteral("AUNIT_AMT"), num(line.unitAmt));
        p.setParam(QStringLiteral("ASALE_QTY"), num(line.saleQty));
        p.setParam(QStringLiteral("ADC_RATE"), a.dcRate);
        p.setParam(QStringLiteral("ADC_AMT"), num(a.dcAmt));
        p.setParam(QStringLiteral("ANET_AMT"), num(a.netAmt));
        p.setParam(QStringLiteral("AVAT_AMT"), num(a.vatAmt));
        p.setParam(QStringLiteral("ASALE_AMT"), num(line.saleAmt));
        p.setParam(QStringLiteral("AREMARKS"), line.remarks);
        audit(p);
        p.setParam(QStringLiteral("ASTATUS"), line.status);
        p.exec();
    }

    // The head row and the summary row both sit at bill sequence 1. The summary's amount is the
    // whole payment, and its pay code is the deposit summary for a deposit and the bill summary
    // otherwise.
    void headAndSummary(qint64 paidTotal) {
        db::StoredProc h(m_c, QStringLiteral("PR_FD020MS_00"));
        h.setParam(QStringLiteral("AEVENT_NO"), m_d.eventNo);
        h.setParam(QStringLiteral("AMEMBER_NO"), m_d.memberNo);
        h.setParam(QStringLiteral("ASALE_DATE"), m_d.saleDate);
        h.setParam(QStringLiteral("AUPJANG_CODE"), m_d.upjangCode);
        h.setParam(QStringLiteral("APOS_NO"), kPosNo);
        h.setParam(QStringLiteral("ABILL_NO"), m_bill);
        h.setParam(QStringLiteral("ABILL_SEQ"), QStringLiteral("1"));
        h.setParam(QStringLiteral("ASALE_YN"), kSaleYes);
        h.setParam(QStringLiteral("AMENU_CODE"), QStringLiteral("00000000"));
        h.setParam(QStringLiteral("ASALE_QTY"), QStringLiteral("1"));
        audit(h);
        h.exec();

        db::StoredProc s(m_c, QStringLiteral("PR_FD020MS_99"));
        s.setParam(QStringLiteral("AEVENT_NO"), m_d.eventNo);
        s.setParam(QStringLiteral("ASALE_DATE"), m_d.saleDate);
        s.setParam(QStringLiteral("AUPJANG_CODE"), m_d.upjangCode);
        s.setParam(QStringLiteral("APOS_NO"), kPosNo);
        s.setParam(QStringLiteral("ABILL_NO"), m_bill);
        s.setParam(QStringLiteral("ABILL_SEQ"), QStringLiteral("1"));
        s.setParam(QStringLiteral("ASALE_YN"), kSaleYes);
        s.setParam(QStringLiteral("APAY_CODE"),
                   m_d.purpose == PaymentPurpose::Deposit ? platform::pay::kDepositSummary
                                                          : platform::pay::kBillSummary);
        s.setParam(QStringLiteral("APAY_SEQ"), QStringLiteral("1"));
        s.setParam(QStringLiteral("APAY_GUBUN"), QStringLiteral("0"));
        s.setParam(QStringLiteral("AMEMBER_NO"), m_d.memberNo);
        s.setParam(QStringLiteral("ASALE_AMT"), num(paidTotal));
        audit(s);
        s.exec();
    }

    // One payment line; the card group only for a card line.
    void payLine(const QString &payCode, qint64 paySeq, qint64 amount, const CardPayment *card, bool normal) {
        // m_line is reused for every payment line. Clearing first keeps a previous card line's
        // card parameters off a following cash or bank line.
        m_line.clearParams();
        m_line.setParam(QStringLiteral("AEVENT_NO"), m_d.eventNo);
        m_line.setParam(QStringLiteral("ASALE_DATE"), m_d.saleDate);
        m_line.setParam(QStringLiteral("AUPJANG_CODE"), m_d.upjangCode);
        m_line.setParam(QStringLiteral("APOS_NO"), kPosNo);
        m_line.setParam(QStringLiteral("ABILL_NO"), m_bill);
        m_line.setParam(QStringLiteral("ASALE_YN"), kSaleYes);
        m_line.setParam(QStringLiteral("APAY_CODE"), payCode);
        m_line.setParam(QStringLiteral("APAY_SEQ"), num(paySeq));
        m_line.setParam(QStringLiteral("APAY_GUBUN"), m_d.payGubun());
        m_line.setParam(QStringLiteral("AMEMBER_NO"), m_d.memberNo);
        m_line.setParam(QStringLiteral("ASALE_AMT"), num(amount));
        audit(m_line);
        if (card) {
            m_line.setParam(QStringLiteral("AAGREE_YN"), kSaleYes);
            // Only the masked number is stored, so the card text itself never reaches the bill.
            m_line.setParam(QStringLiteral("ACARD_NO"), platform::maskCardNumber(card->cardNo));
            m_line.setParam(QStringLiteral("AVALID_THRU"), card->validThru);
            m_line.setParam(QStringLiteral("AHALBU_MONTH"), num(card->halbuMonth));
            m_line.setParam(QStringLiteral("AAGREE_NO"), card->agreeNo);
            m_line.setParam(QStringLiteral("AORG_AGREE_NO"), QString());
            m_line.setParam(QStringLiteral("ACARD_COMPANY_CODE"), card->companyCode);
            m_line.setParam(QStringLiteral("ACARD_COMPANY_NAME"), card->companyName);
            m_line.setParam(QStringLiteral("AISSUE_COMPANY_CODE"), card->issueCode);
            m_line.setParam(QStringLiteral("AISSUE_COMPANY_NAME"), card->issueName);
            m_line.setParam(QStringLiteral("ACARD_JOIN_NO"), card->joinNo);
            m_line.setParam(QStringLiteral("AAGREE_DATE"), card->agreeDate);
            m_line.setParam(QStringLiteral("ANORMAL_AGREE_YN"), normal ? QStringLiteral("Y") : QStringLiteral("N"));
            // The journal entry the line books: its approval number is
            // booked only through it (the procedure refuses the number on
            // any other line).
            if (card->journalNo > 0)
                m_line.setParam(QStringLiteral("AJOURNAL_NO"), num(card->journalNo));
        }
        m_line.exec();
        // A deposit also writes a ledger row for each line whose pay code takes deposits.
        if (m_d.purpose == PaymentPurpose::Deposit && platform::pay::takesDeposit(payCode))
            ledgerRow(payCode, amount);
    }

    // The company of a manual card by the prefix of its number.
    CardPayment withCompany(const CardPayment &card) {
        // Looks the company up by the card number's prefix. The copy keeps every other field of
        // the card and replaces only the company, issuer and join fields.
        db::StoredProc p(m_c, QStringLiteral("PR_DZM000_92"));
        p.setParam(QStringLiteral("ACARD_NO"), platform::cardPrefix(card.cardNo));
        p.exec();
        CardPayment out = card;
        out.companyCode = p.outputText(QStringLiteral("ACARD_COMPANY_CODE"));
        out.companyName = p.outputText(QStringLiteral("ACARD_COMPANY_NAME"));
        out.issueCode = p.outputText(QStringLiteral("AISSUE_COMPANY_CODE"));
        out.issueName = p.outputText(QStringLiteral("AISSUE_COMPANY_NAME"));
        out.joinNo = p.outputText(QStringLiteral("ACARD_JOIN_NO"));
        return out;
    }

    void posLine(const SaleLine &line) {
        // Unlike saleLine, the unit amount passed here is the list price. The five menu items are
        // fixed at "1", and the excise, tax-like, tip and head-count fields are zero.
        const LineAmounts a = lineAmounts(line.saleQty, line.listPrice, line.saleAmt);
        db::StoredProc p(m_c, QStringLiteral("PR_FCI020MS_02"));
        p.setParam(QStringLiteral("ASALE_DATE"), m_d.saleDate);
        p.setParam(QStringLiteral("AUPJANG_CODE"), m_d.upjangCode);
        p.setParam(QStringLiteral("APOS_NO"), kPosNo);
        p.setParam(QStringLiteral("ABILL_NO"), m_bill);
        p.setParam(QStringLiteral("ABILL_SEQ"), num(line.billSeq));
        p.setParam(QStringLiteral("ASALE_YN"), line.saleYn);
        p.setParam(QStringLiteral("AMENU_CODE"), line.menuCode);
        for (int i = 1; i <= 5; ++i)
            p.setParam(QStringLiteral("AMENU_ITEM%1").arg(i), QStringLiteral("1"));
        p.setParam(QStringLiteral("ATAX_YN"), line.taxYn);
        p.setParam(QStringLiteral("ATAX_CALCU_CODE"), line.taxCalcuCode);
        p.setParam(QStringLiteral("AUNIT_AMT"), num(line.listPrice));
        p.setParam(QStringLiteral("ASALE_QTY"), num(line.saleQty));
        p.setParam(QStringLiteral("ADC_RATE"), a.dcRate);
        p.setParam(QStringLiteral("ADC_AMT"), num(a.dcAmt));
        p.setParam(QStringLiteral("ASALE_AMT"), num(line.saleAmt));
        p.setParam(QStringLiteral("ANET_AMT"), num(a.netAmt));
        p.setParam(QStringLiteral("AVAT_AMT"), num(a.vatAmt));
        for (const char *zero : {"AEXCISE_AMT", "AEDU_AAMT", "AVILLAGE_AMT", "ASPORTS_AMT", "ATOUR_AMT", "AASSOC_AMT",
                                 "ATIP_AMT", "AETC1_AMT", "AETC2_AMT", "AKOREAN_QTY", "AFOREIGN_QTY"})
            p.setParam(QString::fromLatin1(zero), QStringLiteral("0"));
        audit(p);
        p.exec();
    }

    // Marks the journal entry as booked on this bill and pay sequence. The approval number is
    // trimmed the same way checkDraft compares it.
    void markJournal(const CardPayment &card, qint64 paySeq) {
        db::StoredProc p(m_c, QStringLiteral("PR_FA051MS_02"));
        p.setParam(QStringLiteral("AJOURNAL_NO"), num(card.journalNo));
        p.setParam(QStringLiteral("AEVENT_NO"), m_d.eventNo);   // an approval of another contract is refused
        p.setParam(QStringLiteral("AAGREE_NO"), card.agreeNo.trimmed());   // as booked on the bill
        p.setParam(QStringLiteral("ABILL_NO"), m_bill);
        p.setParam(QStringLiteral("APAY_SEQ"), num(paySeq));
        audit(p);
        p.exec();
    }

private:
    void audit(db::StoredProc &p) {
        p.setParam(QStringLiteral("AU_EMP_NO"), m_d.empNo);
        p.setParam(QStringLiteral("AU_IP"), m_d.ip);
    }

    // The allocation lock is taken only on the first ledger row of this Writer and is not released
    // here. Each serial is then read as MAX+1 with the lock held.
    void ledgerRow(const QString &payCode, qint64 amount) {
        if (!m_ledgerLocked) {
            db::dialect::lockForAllocation(m_c, QStringLiteral("FD020MS.SERIAL"));
            m_ledgerLocked = true;
        }
        db::StoredProc p(m_c, QStringLiteral("PR_FD020MS_02"));
        p.setParam(QStringLiteral("ASALE_DATE"), m_d.saleDate);
        p.setParam(QStringLiteral("AMEMBER_NO"), m_d.memberNo);
        p.setParam(QStringLiteral("ASERIAL"), num(NextLedgerSerial(m_c, m_d.saleDate, m_d.memberNo)));
        p.setParam(QStringLiteral("AEVENT_NO"), m_d.eventNo);
        p.setParam(QStringLiteral("AGUBUN"), QStringLiteral("001"));
        p.setParam(QStringLiteral("APAY_CODE"), payCode);
        p.setParam(QStringLiteral("APAY_SEQ"), QStringLiteral("1"));
        p.setParam(QStringLiteral("AAMT"), num(amount));
        p.setParam(QStringLiteral("AREMARKS"), QString());
        audit(p);
        p.exec();
    }

    db::Connection &m_c;
    const PaymentDraft &m_d;
    QString m_bill;
    db::StoredProc m_line{m_c, QStringLiteral("PR_FD020MS_01")};
    bool m_ledgerLocked = false;
};

// The event's rules, read under its lock in the save's transaction: what
// another workstation paid, applied or closed meanwhile is seen here.
void checkEventMoney(db::Connection &c, const PaymentDraft &d) {
    // A draft without an event skips every check here, the lock included.
    if (d.eventNo.trimmed().isEmpty())
        return;
    // PR_FD010MS_09 locks the event's row for the rest of this transaction.
    // A closed or cancelled event takes no money, no deposit either: there
    // it could be neither applied nor returned. The procedures refuse it too.
    const QString refusal = EventMoneyRefusal(c, d.eventNo);
    if (!refusal.isEmpty())
        throw DraftRefused(refusal);
    // Past the refusal check, only a settlement or a deposit transfer needs the event's figures.
    if (d.purpose != PaymentPurpose::Settlement && d.preAccept <= 0)
        return;
    const SettlementFigures now = settlementFigures(c, d.eventNo);
    // Only settling kinds count toward the remainder. For example, with 100,000 remaining, cash
    // 60,000 plus card 50,000 makes 110,000 and is refused.
    if (d.purpose == PaymentPurpose::Settlement) {
        qint64 settles = 0;
        for (const auto &[code, amount] : d.payKinds())
            if (platform::pay::settles(code))
                settles = addChecked(settles, amount);
        if (settles > now.remain)
            throw DraftRefused(overRemainderText(settles, now.remain));
    }
    if (d.preAccept > 0 && d.preAccept > now.depositBalance)
        throw DraftRefused(overDepositText(d.preAccept, now.depositBalance));
}

// A COMMIT that may have written is told by the bill's payment lines: this
// event's lines adding up to what was paid are the bill stored; no line
// under the number, or another event's (a drawn number taken by another save
// after this one failed), is the bill not stored.
db::CommitCheck billCommitCheck(const PaymentDraft &d, qint64 billNo, qint64 paidTotal) {
    // The lambda captures copies of only the key, the event, the total and ownLines, never the
    // draft itself.
    db::CommitCheck check;
    check.what = QStringLiteral("빌번호 %1 (%2, 업장 %3)의 결재").arg(billNo).arg(d.saleDate, d.upjangCode);
    // Only what the read needs is kept (no card of the draft outlives it).
    check.stored = [eventNo = d.eventNo, saleDate = d.saleDate, upjangCode = d.upjangCode,
                    ownLines = writesItsSaleLines(d), billNo, paidTotal](db::Connection &c) {
        db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N, "
                                      "SUM(CASE WHEN EVENT_NO = :e THEN 1 ELSE 0 END) AS MINE, "
                                      "SUM(CASE WHEN EVENT_NO = :e AND ") +
                              platform::pay::notSummarySql(QStringLiteral("PAY_CODE")) +
                              QStringLiteral(" THEN SALE_AMT ELSE 0 END) AS PAID "
                                      "FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
                                      "AND BILL_NO = :b"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.setParam(QStringLiteral("d"), saleDate);
        q.setParam(QStringLiteral("u"), upjangCode);
        q.setParam(QStringLiteral("p"), kPosNo);
        q.setParam(QStringLiteral("b"), billNo);
        q.open();
        const qint64 n = q.int64(QStringLiteral("N")), mine = q.int64(QStringLiteral("MINE"));
        // No rows means nothing was written. When the bill number was drawn by this save
        // (ownLines), rows that are all another event's mean another save took the number.
        if (n == 0 || (mine == 0 && ownLines))
            return db::CommitOutcome::NotSaved;
        // Saved only when every row is this event's and the non-summary amounts add up to
        // paidTotal. The summary codes are left out because the summary row repeats the total.
        // Anything else cannot be told.
        if (mine == n && q.int64(QStringLiteral("PAID")) == paidTotal)
            return db::CommitOutcome::Saved;
        return db::CommitOutcome::Unknown;
    };
    return check;
}

// The contract's version as stored now (0 when there is no contract).
qint64 storedContractVersion(db::Connection &c, const QString &eventNo) {
    // Reads the version with no lock of its own; saveInTransaction calls it only after
    // checkEventMoney has taken the event's lock.
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return q.eof() ? 0 : q.int64(QStringLiteral("ROW_VERSION"));
}

// What the save wrote, as far as it got: filled before its COMMIT, so that a
// COMMIT whose outcome cannot be told still names its bill, its check and
// the versions it read.
struct Stored {
    qint64 billNo = 0;
    qint64 versionBefore = 0;
    qint64 version = 0;
    db::CommitCheck check;
};

// Every field of `out` is set before commit, so when commit throws CommitOutcomeUnknown,
// SavePayment still reports the bill, the versions and the check.
void saveInTransaction(db::Connection &c, const PaymentDraft &d, Stored &out) {
    db::Transaction t(c, true);
    // Lock order: a stored bill's lock first, the event after (a draw never waits).
    if (!writesItsSaleLines(d) && d.billNo > 0)
        db::lockBill(c, d.saleDate, d.upjangCode, kPosNo, d.billNo);
    // Runs before a bill number is drawn or checked, so a refused event uses up no number.
    checkEventMoney(c, d);
    // A deposit raises the contract's version; read under the event's lock,
    // what lies between the two readings is this save's own.
    const bool deposit = d.purpose == PaymentPurpose::Deposit;
    // The version is read before the writes and again after them.
    // PaymentResult::contractVersionFor later uses the pair to move a caller's loaded version
    // forward.
    if (deposit)
        out.versionBefore = storedContractVersion(c, d.eventNo);
    qint64 billNo = 0;
    if (writesItsSaleLines(d)) {
        billNo = db::drawBillNo(c, d.saleDate, d.upjangCode, kPosNo);
    } else {
        billNo = d.billNo;
        if (billNo <= 0)
            throw DraftRefused(QStringLiteral("빌번호가 없습니다."));
        // Paying a stored bill is refused once any payment row exists under its number.
        const QString paid = PaidBillRefusal(c, d.saleDate, d.upjangCode, billNo);
        if (!paid.isEmpty())
            throw DraftRefused(paid);
    }
    const qint64 paidTotal = d.payTotal();
    Writer w(c, d, billNo);

    for (const SaleLine &line : d.saleLines)
        if (line.status == QLatin1String("I"))
            w.saleLine(line);
    if (d.purpose != PaymentPurpose::PosLine)
        w.headAndSummary(paidTotal);

    if (d.cash > 0)
        w.payLine(platform::pay::kCash, 1, d.cash, nullptr, false);
    // Approved cards count from 1, manual approvals go on after them.
    qint64 seq = 0;
    for (const CardPayment &card : d.cards) {
        w.payLine(platform::pay::kCard, ++seq, card.amount, &card, true);
        if (card.journalNo > 0)
            w.markJournal(card, seq);
    }
    for (const CardPayment &card : d.manualCards) {
        // The company lookup goes to the line, while markJournal gets the card as drafted; only
        // its journal number and approval number are used there.
        const CardPayment withCompany = w.withCompany(card);
        w.payLine(platform::pay::kCard, ++seq, card.amount, &withCompany, false);
        // A charge whose answer was lost, found charged and entered by hand.
        if (card.journalNo > 0)
            w.markJournal(card, seq);
    }
    if (d.bank > 0)
        w.payLine(platform::pay::kBank, 1, d.bank, nullptr, false);
    if (d.groupHubul > 0)
        w.payLine(d.groupPayCode(), 1, d.groupHubul, nullptr, false);
    if (d.preAccept > 0)
        w.payLine(platform::pay::kDepositTransfer, 1, d.preAccept, nullptr, false);

    // checkDraft guarantees a PosLine draft has sale lines, so last() has a line to read.
    if (d.purpose == PaymentPurpose::PosLine)
        w.posLine(d.saleLines.last());
    if (deposit)
        out.version = storedContractVersion(c, d.eventNo);
    out.billNo = billNo;
    out.check = billCommitCheck(d, billNo, paidTotal);
    t.commit(out.check);
}

} // namespace

qint64 PaymentDraft::payTotal() const {
    // Every addition is checked, so an overflowing draft throws instead of wrapping.
    qint64 total = addChecked(addChecked(cash, bank), addChecked(groupHubul, preAccept));
    for (const auto *list : {&cards, &manualCards})
        for (const CardPayment &card : *list)
            total = addChecked(total, card.amount);
    return total;
}

// The stored version is returned only when the save took effect (saved, or unknown and later found
// stored), a version was read before, and the caller loaded that same version. For example, loaded
// 7, before 7, after 8 gives 8; a caller still holding 6 keeps 6.
qint64 PaymentResult::contractVersionFor(qint64 loadedVersion, bool storedAfterAll) const {
    if ((saved || (outcomeUnknown && storedAfterAll)) && contractVersionBefore > 0 &&
        loadedVersion == contractVersionBefore)
        return contractVersion;
    return loadedVersion;
}

QString PaymentDraft::payGubun() const {
    return purpose == PaymentPurpose::Deposit ? QStringLiteral("1") : QStringLiteral("0");
}

QString PaymentDraft::groupPayCode() const {
    // At the counter the group field is credit (외상) that settles the
    // event; a charge to the group there would settle nothing.
    return purpose == PaymentPurpose::Settlement ? platform::pay::kCredit : platform::pay::kGroupCharge;
}

// All cards, approved and manual, add into one card entry. The order is fixed and zero amounts are
// dropped.
QList<QPair<QString, qint64>> PaymentDraft::payKinds() const {
    QList<QPair<QString, qint64>> out;
    qint64 cardTotal = 0;
    for (const auto *list : {&cards, &manualCards})
        for (const CardPayment &card : *list)
            cardTotal = addChecked(cardTotal, card.amount);
    const QPair<QString, qint64> kinds[] = {{platform::pay::kCash, cash},
                                            {platform::pay::kCard, cardTotal},
                                            {platform::pay::kBank, bank},
                                            {groupPayCode(), groupHubul},
                                            {platform::pay::kDepositTransfer, preAccept}};
    for (const auto &k : kinds)
        if (k.second != 0)
            out << k;
    return out;
}

QString overRemainderText(qint64 amount, qint64 remainder) {
    return QStringLiteral("결재금액 %1원이 결재잔액 %2원보다 많습니다. 다시 조회해 주십시오.")
        .arg(platform::formatThousands(amount), platform::formatThousands(remainder));
}

QString overDepositText(qint64 amount, qint64 depositLeft) {
    return QStringLiteral("선수금대체 %1원이 선수잔액 %2원보다 많습니다. 다시 조회해 주십시오.")
        .arg(platform::formatThousands(amount), platform::formatThousands(depositLeft));
}

QString kindNotTakenText(PaymentPurpose purpose, const QString &payCode) {
    // The name comes from the pay code table when the code is known, else the raw code is shown.
    // Purposes other than deposit and settlement always show the raw code.
    const platform::pay::PayCode *p = platform::pay::find(payCode);
    const QString name = p ? QString::fromUtf8(p->name) : payCode;
    if (purpose == PaymentPurpose::Deposit)
        return QStringLiteral("계약금은 받은 돈(%1)으로만 받을 수 있습니다: %2")
            .arg(platform::pay::namesWhere(&platform::pay::PayCode::takesDeposit), name);
    if (purpose == PaymentPurpose::Settlement)
        return QStringLiteral("연회 정산에는 %1을(를) 받을 수 없습니다.").arg(name);
    return QStringLiteral("결재코드가 잘못되었습니다: %1").arg(payCode);
}

QString paidBillText(qint64 billNo) { return QStringLiteral("이미 결재된 빌입니다: %1").arg(billNo); }

QString PaidBillRefusal(db::Connection &c, const QString &saleDate, const QString &upjangCode, qint64 billNo) {
    // An empty string means the bill is free to pay.
    return billPaid(c, saleDate, upjangCode, billNo) ? paidBillText(billNo) : QString();
}

LineAmounts lineAmounts(qint64 qty, qint64 listPrice, qint64 saleAmt) {
    LineAmounts a;
    // Worked: quantity 2 at list 10,000 sold for 18,000 gives a discount of 2,000. The rate is
    // roundHalfEven(200,000, 18,000), that is 11 rest 2,000, and twice the rest is below 18,000,
    // so 11. The rate is taken against the sale amount's magnitude and keeps its sign.
    a.dcAmt = mulChecked(qty, listPrice) - saleAmt;
    // With no sale amount the rate cannot be divided out, so it is "999" when there is any
    // discount and "0" otherwise.
    if (saleAmt == 0) {
        a.dcRate = a.dcAmt != 0 ? QStringLiteral("999") : QStringLiteral("0");
    } else {
        const qint64 rate = roundHalfEven(mulChecked(a.dcAmt, 100), saleAmt < 0 ? -saleAmt : saleAmt) *
                            (saleAmt < 0 ? -1 : 1);
        a.dcRate = QString::number(rate);
        // Any rate longer than three characters, such as 1000 or "-100", is stored as "999".
        if (a.dcRate.size() > 3)
            a.dcRate = QStringLiteral("999");
    }
    a.netAmt = app::money::netOfVat(saleAmt);
    // VAT is what is left after the net, so net plus VAT always equals the sale amount.
    a.vatAmt = saleAmt - a.netAmt;
    return a;
}

qint64 NextBillNo(db::Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo) {
    // The highest stored number plus one, for example 41 gives 42. Nothing in this function locks.
    return db::highestBillNo(c, saleDate, upjangCode, posNo) + 1;
}

qint64 NextLedgerSerial(db::Connection &c, const QString &saleDate, const QString &memberNo) {
    // Returns 1 when the member has no ledger row on that date.
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(SERIAL), 0) + 1 AS S FROM FD020MS "
                                  "WHERE SALE_DATE = :d AND MEMBER_NO = :m"));
    q.setParam(QStringLiteral("d"), saleDate);
    q.setParam(QStringLiteral("m"), memberNo);
    q.open();
    return q.int64(QStringLiteral("S"));
}

PaymentResult SavePayment(db::Connection &c, const PaymentDraft &draft) {
    PaymentResult r;
    Stored stored;
    try {
        // The draft checks run before any transaction opens, so a refused draft touches no
        // database state.
        checkDraft(draft);
        saveInTransaction(c, draft, stored);
        r.billNo = stored.billNo;
        r.contractVersionBefore = stored.versionBefore;
        r.contractVersion = stored.version;
        r.saved = true;
        r.message = kSavedText;
    } catch (const DraftRefused &e) {
        r.message = e.text();
        r.detail = e.text();
    } catch (const db::CommitOutcomeUnknown &e) {
        // The bill, versions and check are the ones filled before commit, so the caller can run
        // the check later.
        r.outcomeUnknown = true;
        r.message = e.message();
        r.detail = e.cause();
        // What it would be if stored: the caller reads it back later.
        r.billNo = stored.billNo;
        r.contractVersionBefore = stored.versionBefore;
        r.contractVersion = stored.version;
        r.check = stored.check;
    } catch (const db::ProcedureError &e) {
        // A refusal in the procedure's own words (a closed event, an
        // approval stored on another bill, a bill cancelled already).
        r.message = e.message().trimmed().isEmpty() ? kFailedText : e.message();
        r.detail = e.message();
    } catch (const db::DbError &e) {
        r.message = db::withReason(kFailedText, e);
        r.detail = e.message();
    } catch (const std::exception &e) {
        r.message = kFailedText;
        r.detail = QString::fromUtf8(e.what());
    }
    return r;
}

} // namespace settlement
