#pragma once
// Cancelling a settled bill: what it was paid with, and its reversal in the
// books. The settlement payment dialog cancels each card at the card server
// first; every granted cancellation is recorded at once in a commit of its
// own (ReverseCardLine), so that a card cancelled at the server is never
// left recorded as paid. ReverseBill then reverses the rest of the bill, its
// summary included, in one transaction.
//
//   auto paid = settlement::LoadBillForCancel(conn, eventNo, "6001", billDate, billNo);
//   for (const PaidCard &card : paid.cards) { ...cancel at the server...
//       settlement::ReverseCardLine(conn, paid.key, card.paySeq, emp, ip); }
//   const auto r = settlement::ReverseBill(conn, paid.key, emp, ip);
//
// A bill is its date and number (numbers restart daily). The reversal is a
// bill of its own at the database's date that negates every row.
#include "db/connection.h"
#include "settlement/payment_save.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace settlement {

// What the clerk who comes second to a cancelled bill is told.
inline const QString kCancelledAlreadyText = QStringLiteral("이미 취소된 결재건입니다.");

struct BillRef {
    QString eventNo;
    QString upjangCode;
    QString saleDate;        // "YYYYMMDD": the cancelled bill's date
    qint64 billNo = 0;
};

// A card line of the bill, with its stored (masked) number.
struct PaidCard {
    qint64 paySeq = 0;
    CardPayment card;        // cardNo masked as stored; journalNo the entry the bill saved, if any
    bool normal = true;      // approved through the card server ("Y")
    // Charged at the card server: approved there ("Y"), or a charge whose
    // answer was lost, found charged and typed in (its journal entry is
    // saved with the bill). It is cancelled there.
    bool atServer() const { return normal || card.journalNo > 0; }
};

struct PaidBill {
    BillRef key;
    bool found = false;      // a settlement of the event at that outlet and date, not reversed
    qint64 cash = 0;         // 110
    qint64 groupHubul = 0;   // 170
    qint64 preAccept = 0;    // 420
    qint64 bank = 0;         // 115
    // 120 lines not cancelled yet, in pay sequence: those charged at the
    // card server (atServer), then those approved on a terminal elsewhere.
    QList<PaidCard> cards;
    QList<PaidCard> manualCards;
    qint64 total() const;    // throws std::overflow_error
};

// What the bill was paid with (a read).
PaidBill LoadBillForCancel(db::Connection &c, const BillRef &bill);

// The event's latest bill at the outlet with a card approved by hand on a
// terminal (pay code 120, NORMAL_AGREE_YN "N") that is not reversed; billNo
// 0 when there is none. A read.
BillRef LastHandApprovedCardBill(db::Connection &c, const QString &eventNo, const QString &upjangCode);

// Each reversal commits with a check of the reversal lines it wrote: a
// COMMIT that failed after it stored is told saved, one that cannot be told
// comes back outcomeUnknown with the sentence naming the bill.
// Reverses one card line in a commit of its own (PR_FDH011_02).
// cancelAgreeNo, the card server's number of the cancellation, is kept on the
// cancelled line, its reversal and the approval's journal entry.
PaymentResult ReverseCardLine(db::Connection &c, const BillRef &bill, qint64 paySeq, const QString &empNo,
                              const QString &ip, const QString &cancelAgreeNo = QString());
// Reverses what is left of the bill in one transaction (PR_FDH011_01).
PaymentResult ReverseBill(db::Connection &c, const BillRef &bill, const QString &empNo, const QString &ip);

// True when a card read again (swipe text, or number "=" expiry when keyed
// in) is the card of a stored line, by its masked number.
bool SameCard(const QString &cardText, const QString &storedMaskedNo);

// Cancels a bill whose cards are cancelled at the card server one by one,
// in order, `pause` apart. Each granted cancellation is reversed in the
// books at once (ReverseCardLine); the rest of the bill is reversed
// (ReverseBill) only when every card was cancelled; it also takes a card
// line whose own reversal failed. A refused card is left standing and the
// next ones are still tried. Before each card the event is asked whether
// it takes the reversal (closed or cancelled: it does not, and no card is
// cancelled from there on). A refusal of a procedure comes back in its own
// words (PaymentResult::message), never the database's raw text.
struct CancelOutcome {
    bool done = false;              // every card cancelled and the bill reversed
    QList<qint64> cancelledSeqs;    // card lines cancelled at the server
    QStringList standing;           // approval numbers still standing at the server
    QStringList unrecorded;         // cancelled at the server, reversal not written
    QStringList unconfirmed;        // cancelled at the server, whether the reversal is stored not known
    PaymentResult bill;             // the bill's reversal (when it ran)
    // Why the event took no reversal (closed, cancelled), asked before each
    // card was cancelled at the server; the cards from there on stand.
    QString refused;
};
using CancelAtServer = std::function<bool(const PaidCard &)>;
// The card server's number of a card's granted cancellation, asked right
// after cancelAtServer granted it.
using CancelNumberOf = std::function<QString(const PaidCard &)>;
CancelOutcome CancelBillPayment(db::Connection &c, const PaidBill &paid, const CancelAtServer &cancelAtServer,
                                const QString &empNo, const QString &ip,
                                std::chrono::milliseconds pause = std::chrono::milliseconds(200),
                                const CancelNumberOf &cancelNumberOf = {});

} // namespace settlement
