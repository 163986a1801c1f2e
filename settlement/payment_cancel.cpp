/*
 * Reads a settled bill for cancellation and reverses it in the books. LoadBillForCancel first
 * checks that the bill's summary line stands unreversed, then sums its other payment lines by pay
 * code and lists its card lines, split into those charged at the card server and the rest.
 * CancelBillPayment walks the server-charged cards in order. Before each one it asks the event and
 * the bill, then calls the caller's cancelAtServer, and records each granted cancellation at once
 * with ReverseCardLine. ReverseBill runs only when no card stands. Both reversals go through
 * inOwnTransaction, which turns the failures it catches into a PaymentResult instead of letting
 * them escape.
 */
#include "settlement/payment_cancel.h"

#include "app/money_rule.h"
#include "db/commit_check.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "db/procedure_registry.h"
#include "platform/card_mask.h"
#include "platform/pay_codes.h"
#include "settlement/event_refusal.h"

#include <thread>

namespace settlement {

namespace {

// Binds the five named parameters that every bill-keyed query in this file uses: event, outlet,
// the fixed POS number, date and bill number.
void bindBill(db::Query &q, const BillRef &b) {
    q.setParam(QStringLiteral("e"), b.eventNo);
    q.setParam(QStringLiteral("u"), b.upjangCode);
    q.setParam(QStringLiteral("p"), kPosNo);
    q.setParam(QStringLiteral("d"), b.saleDate);
    q.setParam(QStringLiteral("b"), b.billNo);
}

// Fills the bill key and audit parameters shared by both reversal procedures. The procedures take
// the bill number as text.
void setBill(db::StoredProc &p, const BillRef &b, const QString &empNo, const QString &ip) {
    p.setParam(QStringLiteral("AEVENT_NO"), b.eventNo);
    p.setParam(QStringLiteral("AUPJANG_CODE"), b.upjangCode);
    p.setParam(QStringLiteral("APOS_NO"), kPosNo);
    p.setParam(QStringLiteral("ABILL_NO"), QString::number(b.billNo));
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.setParam(QStringLiteral("ASALE_DATE"), b.saleDate);
}

// What a reversal of the bill writes, as a commit check reads it: the
// reversal lines that point to the bill (a new bill of their own, at the
// cancellation's date). A COMMIT that failed after it stored is told
// stored; one that cannot be told names the bill to look at.
db::StoredRows reversalRows(const BillRef &b, const QString &what) {
    // The rows are found by ORG_BILL_NO, so one card line's reversal and the whole bill's reversal
    // are both read through the same query. `what` only labels the sentence shown when the outcome
    // cannot be told.
    return db::StoredRows{
        .sql = QStringLiteral("SELECT SALE_DATE, BILL_NO, PAY_CODE, PAY_SEQ, SALE_AMT, U_EMP_NO, U_DATE FROM FA050MS "
                              "WHERE ORG_SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p AND ORG_BILL_NO = :b"),
        .params = {{QStringLiteral("d"), b.saleDate},
                   {QStringLiteral("u"), b.upjangCode},
                   {QStringLiteral("p"), kPosNo},
                   {QStringLiteral("b"), b.billNo}},
        .what = QStringLiteral("빌번호 %1 (%2, 업장 %3)의 %4").arg(b.billNo).arg(b.saleDate, b.upjangCode, what)};
}

// Runs `body` and commits it in one transaction, with the commit check built from the bill's
// reversal rows. Each failure kind caught below is turned into fields of the result: saved only
// after commit returns, outcomeUnknown with the check kept for a later read, or a refusal message.
template <typename Body>
PaymentResult inOwnTransaction(db::Connection &c, const BillRef &bill, const QString &what, Body body) {
    PaymentResult r;
    db::StoredRows stored = reversalRows(bill, what);
    try {
        db::Transaction t(c, true);
        // The reversal rows are read before and after the body inside the same transaction. The
        // check handed to commit is built from those two readings.
        stored.takeBefore(c);
        body();
        stored.takeAfter(c);
        t.commit(db::checkStoredRows(stored));
        // Reached only when commit returned normally. If body or the check throws, `t` leaves
        // scope without commit and saved stays false.
        r.saved = true;
        r.message = kSavedText;
    } catch (const db::CommitOutcomeUnknown &e) {
        // Perhaps reversed: the sentence says which bill to look at; the
        // clerk is never told it failed. The check reads it back later.
        r.outcomeUnknown = true;
        r.message = e.message();
        r.detail = e.cause();
        r.check = db::checkStoredRows(stored);
    } catch (const db::ProcedureError &e) {
        // A refusal in the procedure's own words ("이미 취소된 결재건입니다.").
        r.message = e.message();
        // A procedure's refusal is shown to the clerk as is, so message and detail carry the same
        // text.
        r.detail = e.message();
    } catch (const db::DbError &e) {
        r.message = kFailedText;
        r.detail = e.message();
    } catch (const std::exception &e) {
        r.message = kFailedText;
        r.detail = QString::fromUtf8(e.what());
    }
    return r;
}

// The bill is a settlement of the event that is not reversed yet.
bool billStands(db::Connection &c, const BillRef &bill) {
    // A row exists only for the bill's summary line of this event that is not itself a reversal
    // (ORG_BILL_NO null) and has no summary-coded reversal pointing back to it. A card line
    // reversed on its own uses a card pay code, so it does not end the bill; only the bill's
    // reversal does.
    db::Query q(c, QStringLiteral(
                       "SELECT 1 AS X FROM FA050MS S WHERE S.SALE_DATE = :d AND S.UPJANG_CODE = :u "
                       "AND S.POS_NO = :p AND S.BILL_NO = :b AND S.PAY_CODE = %1 AND S.EVENT_NO = :e "
                       "AND S.ORG_BILL_NO IS NULL AND NOT EXISTS (SELECT 1 FROM FA050MS R "
                       "WHERE R.ORG_SALE_DATE = S.SALE_DATE AND R.UPJANG_CODE = S.UPJANG_CODE "
                       "AND R.POS_NO = S.POS_NO AND R.ORG_BILL_NO = S.BILL_NO AND R.PAY_CODE = %1)")
                       .arg(platform::pay::sqlCode(platform::pay::kBillSummary)));
    bindBill(q, bill);
    q.open();
    return !q.eof();
}

} // namespace

qint64 PaidBill::total() const {
    using app::money::addChecked;
    qint64 sum = addChecked(addChecked(cash, groupHubul), addChecked(preAccept, bank));
    for (const auto *list : {&cards, &manualCards})
        for (const PaidCard &card : *list)
            sum = addChecked(sum, card.card.amount);
    return sum;
}

PaidBill LoadBillForCancel(db::Connection &c, const BillRef &bill) {
    PaidBill out;
    out.key = bill;
    // When the bill does not stand, the result comes back with every amount zero and both card
    // lists empty.
    out.found = billStands(c, bill);
    if (!out.found)
        return out;
    // The bill's own lines only; a line reversed already (a card cancelled
    // before) is left out.
    const QString notReversed = QStringLiteral(
        " AND NOT EXISTS (SELECT 1 FROM FA050MS R WHERE R.ORG_SALE_DATE = L.SALE_DATE "
        "AND R.UPJANG_CODE = L.UPJANG_CODE AND R.POS_NO = L.POS_NO AND R.ORG_BILL_NO = L.BILL_NO "
        "AND R.PAY_CODE = L.PAY_CODE AND R.PAY_SEQ = L.PAY_SEQ)");
    {
        // One row per pay code, because the query groups by it, and only for the four non-card
        // kinds. notReversed drops any line that already has a reversal with the same pay code and
        // sequence.
        db::Query q(c, QStringLiteral("SELECT L.PAY_CODE, SUM(L.SALE_AMT) AS AMT FROM FA050MS L "
                                      "WHERE L.SALE_DATE = :d AND L.UPJANG_CODE = :u AND L.POS_NO = :p "
                                      "AND L.BILL_NO = :b AND L.EVENT_NO = :e "
                                      "AND L.PAY_CODE IN (%1, %2, %3, %4)")
                               .arg(platform::pay::sqlCode(platform::pay::kCash),
                                    platform::pay::sqlCode(platform::pay::kCredit),
                                    platform::pay::sqlCode(platform::pay::kDepositTransfer),
                                    platform::pay::sqlCode(platform::pay::kBank)) +
                           notReversed + QStringLiteral(" GROUP BY L.PAY_CODE"));
        bindBill(q, bill);
        q.open();
        for (; !q.eof(); q.next()) {
            const QString code = q.str(QStringLiteral("PAY_CODE"));
            const qint64 amt = q.int64(QStringLiteral("AMT"));
            // The IN list admits only four codes, so the last branch takes the bank code. For
            // example, rows (cash, 50000) and (bank, 20000) give cash 50000, bank 20000, and zero
            // for the other two.
            if (code == platform::pay::kCash)
                out.cash = amt;
            else if (code == platform::pay::kCredit)
                out.groupHubul = amt;
            else if (code == platform::pay::kDepositTransfer)
                out.preAccept = amt;
            else
                out.bank = amt;
        }
    }
    // Cards by bill and pay sequence: one approval per card line.
    db::Query q(c, QStringLiteral(
                       "SELECT L.PAY_SEQ, C.SALE_AMT, C.CARD_NO, C.HALBU_MONTH, C.VALID_THRU, C.AGREE_NO, "
                       "C.CARD_COMPANY_CODE, C.CARD_COMPANY_NAME, C.ISSUE_COMPANY_CODE, C.ISSUE_COMPANY_NAME, "
                       "C.CARD_JOIN_NO, C.AGREE_DATE, C.NORMAL_AGREE_YN, "
                       // The approval's journal entry, saved with this line:
                       // a typed-in card with one is a charge of the card
                       // server whose answer was lost.
                       "(SELECT MIN(J.JOURNAL_NO) FROM FA051MS J WHERE J.STATUS = 'S' AND J.CANCEL_KIND IS NULL "
                       "AND J.EVENT_NO = L.EVENT_NO AND J.UPJANG_CODE = L.UPJANG_CODE AND J.BILL_NO = L.BILL_NO "
                       "AND J.PAY_SEQ = L.PAY_SEQ AND J.AGREE_NO = C.AGREE_NO) AS JOURNAL_NO "
                       "FROM FA050MS L JOIN IA030MS C "
                       "ON C.SALE_DATE = L.SALE_DATE AND C.UPJANG_CODE = L.UPJANG_CODE AND C.POS_NO = L.POS_NO "
                       "AND C.BILL_NO = L.BILL_NO AND C.PAY_SEQ = L.PAY_SEQ "
                       "WHERE L.SALE_DATE = :d AND L.UPJANG_CODE = :u AND L.POS_NO = :p AND L.BILL_NO = :b "
                       "AND L.EVENT_NO = :e AND L.PAY_CODE = %1 AND COALESCE(C.CANCEL_YN, 'N') <> 'Y'")
                       .arg(platform::pay::sqlCode(platform::pay::kCard)) +
                   notReversed + QStringLiteral(" ORDER BY L.PAY_SEQ"));
    bindBill(q, bill);
    q.open();
    // Only card lines whose IA030MS row is not marked cancelled are read; a null CANCEL_YN counts
    // as not cancelled. JOURNAL_NO is the smallest matching saved journal entry with the same
    // approval number.
    for (; !q.eof(); q.next()) {
        PaidCard p;
        p.paySeq = q.int64(QStringLiteral("PAY_SEQ"));
        // Any stored value other than exactly "N", including an empty one, counts as approved
        // through the card server.
        p.normal = q.str(QStringLiteral("NORMAL_AGREE_YN")) != QLatin1String("N");
        p.card.amount = q.int64(QStringLiteral("SALE_AMT"));
        p.card.cardNo = q.str(QStringLiteral("CARD_NO"));
        p.card.halbuMonth = int(q.int64(QStringLiteral("HALBU_MONTH")));
        p.card.validThru = q.str(QStringLiteral("VALID_THRU"));
        p.card.agreeNo = q.str(QStringLiteral("AGREE_NO"));
        p.card.companyCode = q.str(QStringLiteral("CARD_COMPANY_CODE"));
        p.card.companyName = q.str(QStringLiteral("CARD_COMPANY_NAME"));
        p.card.issueCode = q.str(QStringLiteral("ISSUE_COMPANY_CODE"));
        p.card.issueName = q.str(QStringLiteral("ISSUE_COMPANY_NAME"));
        p.card.joinNo = q.str(QStringLiteral("CARD_JOIN_NO"));
        p.card.agreeDate = q.str(QStringLiteral("AGREE_DATE"));
        // atServer reads both normal and journalNo, so both must be set before the split below.
        // For example, "N" with journal 17 goes to cards, while "N" with journal 0 goes to
        // manualCards.
        p.card.journalNo = q.int64(QStringLiteral("JOURNAL_NO"));
        (p.atServer() ? out.cards : out.manualCards) << p;
    }
    return out;
}

// Returns the bill key with an empty date and billNo 0 when no row matches. The event and outlet
// are always filled from the arguments.
BillRef LastHandApprovedCardBill(db::Connection &c, const QString &eventNo, const QString &upjangCode) {
    BillRef out{eventNo, upjangCode, QString(), 0};
    // Rows are grouped per bill, so a bill with several hand-approved card lines counts once. They
    // are ordered newest date first, then highest bill number, and only the first row is taken.
    // Reversal bills are excluded by ORG_BILL_NO IS NULL, and bills with a summary reversal by NOT
    // EXISTS.
    db::Query q(c, QStringLiteral(
                       "SELECT L.SALE_DATE, L.BILL_NO FROM FA050MS L JOIN IA030MS C "
                       "ON C.SALE_DATE = L.SALE_DATE AND C.UPJANG_CODE = L.UPJANG_CODE AND C.POS_NO = L.POS_NO "
                       "AND C.BILL_NO = L.BILL_NO AND C.PAY_SEQ = L.PAY_SEQ "
                       "WHERE L.EVENT_NO = :e AND L.UPJANG_CODE = :u AND L.POS_NO = :p AND L.PAY_CODE = %1 "
                       "AND C.NORMAL_AGREE_YN = 'N' AND L.ORG_BILL_NO IS NULL "
                       "AND NOT EXISTS (SELECT 1 FROM FA050MS R WHERE R.ORG_SALE_DATE = L.SALE_DATE "
                       "AND R.UPJANG_CODE = L.UPJANG_CODE AND R.POS_NO = L.POS_NO AND R.ORG_BILL_NO = L.BILL_NO "
                       "AND R.PAY_CODE = %2) "
                       "GROUP BY L.SALE_DATE, L.BILL_NO ORDER BY L.SALE_DATE DESC, L.BILL_NO DESC")
                       .arg(platform::pay::sqlCode(platform::pay::kCard),
                            platform::pay::sqlCode(platform::pay::kBillSummary)));
    q.setParam(QStringLiteral("e"), eventNo);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("p"), kPosNo);
    q.open();
    if (!q.eof()) {
        out.saleDate = q.str(QStringLiteral("SALE_DATE"));
        out.billNo = q.int64(QStringLiteral("BILL_NO"));
    }
    return out;
}

PaymentResult ReverseCardLine(db::Connection &c, const BillRef &bill, qint64 paySeq, const QString &empNo,
                              const QString &ip, const QString &cancelAgreeNo) {
    // The label names the pay sequence, so an unknown-outcome sentence points to the exact card
    // line.
    return inOwnTransaction(c, bill, QStringLiteral("카드 취소(순번 %1)").arg(paySeq), [&] {
        db::StoredProc p(c, QStringLiteral("PR_FDH011_02"));
        setBill(p, bill, empNo, ip);
        p.setParam(QStringLiteral("APAY_SEQ"), QString::number(paySeq));
        p.setParam(QStringLiteral("ACANCEL_AGREE_NO"), cancelAgreeNo);
        p.exec();
    });
}

PaymentResult ReverseBill(db::Connection &c, const BillRef &bill, const QString &empNo, const QString &ip) {
    return inOwnTransaction(c, bill, QStringLiteral("입금취소"), [&] {
        db::StoredProc p(c, QStringLiteral("PR_FDH011_01"));
        setBill(p, bill, empNo, ip);
        p.exec();
    });
}

// Takes the text before the first "=" (the whole text when there is none), trims it, masks it the
// way stored numbers are masked, and compares. An empty number never matches, even against an
// empty stored mask.
bool SameCard(const QString &cardText, const QString &storedMaskedNo) {
    const QString number = cardText.section(QLatin1Char('='), 0, 0).trimmed();
    return !number.isEmpty() && platform::maskCardNumber(number) == storedMaskedNo;
}

CancelOutcome CancelBillPayment(db::Connection &c, const PaidBill &paid, const CancelAtServer &cancelAtServer,
                                const QString &empNo, const QString &ip, std::chrono::milliseconds pause,
                                const CancelNumberOf &cancelNumberOf) {
    CancelOutcome out;
    // The event is asked before each card is cancelled at the server: a
    // closed or cancelled event's cards stay charged, and with them the
    // books. Each reversal checks it again in its own transaction.
    // The bill is asked too: another clerk who cancelled it meanwhile has
    // cancelled its cards, and they are not cancelled a second time.
    const auto eventRefuses = [&] {
        try {
            out.refused = EventMoneyRefusal(c, paid.key.eventNo);
            if (out.refused.isEmpty() && !billStands(c, paid.key))
                out.refused = kCancelledAlreadyText;
        } catch (const db::DbError &) {
            out.refused = kFailedText;
        }
        return !out.refused.isEmpty();
    };
    // The pause falls only between cards, never before the first one.
    bool first = true;
    for (int i = 0; i < paid.cards.size(); ++i) {
        const PaidCard &card = paid.cards[i];
        if (!first)
            std::this_thread::sleep_for(pause);
        first = false;
        // This card and every later one are reported standing, and the bill is left unreversed.
        // Cards already cancelled keep their entries in cancelledSeqs and their own reversals.
        if (eventRefuses()) {
            for (int j = i; j < paid.cards.size(); ++j)
                out.standing << paid.cards[j].card.agreeNo;
            return out;
        }
        // A card refused at the server stands, and the next card is still tried.
        if (!cancelAtServer(card)) {
            out.standing << card.card.agreeNo;
            continue;
        }
        // Recorded before the books are written, so the list holds every server cancellation even
        // when its reversal fails.
        out.cancelledSeqs << card.paySeq;
        const QString cancelNo = cancelNumberOf ? cancelNumberOf(card) : QString();
        const PaymentResult line = ReverseCardLine(c, paid.key, card.paySeq, empNo, ip, cancelNo);
        // For example, if A's reversal throws a DbError and B's is saved, unrecorded holds A's
        // approval number, and a later saved ReverseBill clears it.
        if (line.outcomeUnknown)
            out.unconfirmed << card.card.agreeNo;
        else if (!line.saved)
            out.unrecorded << card.card.agreeNo;
    }
    // Any standing card keeps the bill unreversed, and done stays false.
    if (!out.standing.isEmpty())
        return out;
    // With no server-charged cards the loop never asked the event or the bill, so they are asked
    // once here before the bill is reversed.
    if (paid.cards.isEmpty() && eventRefuses())
        return out;
    // The bill's reversal also takes the card lines whose own reversal failed.
    out.bill = ReverseBill(c, paid.key, empNo, ip);
    out.done = out.bill.saved;
    // The bill's reversal takes the card lines whose own reversal failed or could not be told, so
    // their lists are emptied. When it did not save, both lists are kept.
    if (out.done) {
        out.unrecorded.clear();
        out.unconfirmed.clear();
    }
    return out;
}

} // namespace settlement
