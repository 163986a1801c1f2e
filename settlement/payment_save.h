#pragma once
// Saving one paid bill: the new sale lines, the bill's head and summary
// payment (or, for another outlet, its point-of-sale line), one payment line
// per pay kind and card, and for a deposit one ledger row per deposited
// line. Everything lands in one transaction or nothing does.
//
// The payment dialogs fill a PaymentDraft from their inputs and grids and
// call SavePayment on OK; it reports what to tell the user and, on success,
// the bill number the bill was stored under.
//
//   settlement::PaymentDraft d;
//   d.eventNo = ...; d.memberNo = ...; d.upjangCode = "6001";
//   d.purpose = settlement::PaymentPurpose::Deposit;
//   d.saleDate = "20261216"; d.cash = 100000; d.cards << card;
//   const auto r = settlement::SavePayment(conn, d);
//   if (!r.saved) showError(r.message);
//
// Bill numbers: one allocator per sale date, outlet and POS number across
// FA040MS, FA050MS and IA010MS, drawn inside the save (db::drawBillNo, under
// the number's own lock). A bill whose sale lines this save writes (rows with
// status "I"), or which has none, takes the drawn number; a bill whose sale
// lines were stored before keeps its number, is paid under its lock
// (db::lockBill) and is refused when it was paid already.
//
// The money rules of the event are checked in the save's own transaction,
// under the event's lock (taken after a stored bill's lock), from the stored
// figures (settlementFigures), never from what the screen showed:
//   - nothing is paid into a closed or cancelled event, a deposit neither
//     (it could be neither applied nor returned there);
//   - a settlement is refused for more than the event's remainder (결재잔액)
//     at that moment;
//   - an advance transfer (420) is refused for more than the deposit left
//     (선수잔액);
//   - each purpose takes only its pay kinds (platform/pay_codes.h): a
//     deposit only money received (cash, bank, card), a settlement only the
//     kinds that settle (no charge to the group).
// One approval is one booking (PR_FD020MS_01 refuses the rest): a card
// approved on a terminal and typed in is one charge per approval number and
// card, whatever the amount, and a card approved through the card server one
// per approval number; a number stored already (and not cancelled) is
// refused, on any bill. A number the card journal holds open is booked only
// with its entry (CardPayment::journalNo).
// A refusal stores nothing and says why in the system's words; so does a
// refusal of a procedure (db::ProcedureError). Other database failures are
// "자료 처리중 에러 발생!", the database's text kept in `detail` only.
//
// Card numbers are masked (first 6, last 4 digits) before anything is
// written; track data and typed original approval numbers are never sent.
#include "db/connection.h"
#include "settlement/payment_purpose.h"

#include <QList>
#include <QPair>
#include <QString>

namespace settlement {

inline const QString kPosNo = QStringLiteral("01");

// One row of the sale-line grid (the grid's column numbers in comments).
struct SaleLine {
    QString eventNo;        // 0
    QString saleDate;       // 2
    QString upjangCode;     // 3
    qint64 billSeq = 0;     // 6
    QString memberNo;       // 7
    QString saleYn = QStringLiteral("Y");   // 9
    QString menuCode;       // 10
    qint64 unitAmt = 0;     // 12
    qint64 saleQty = 0;     // 13
    qint64 saleAmt = 0;     // 14
    QString remarks;        // 16
    QString taxYn;          // 17
    QString taxCalcuCode;   // 18
    qint64 listPrice = 0;   // 19
    QString status;         // 20: "I" for a line this save writes
};

// One card row (approved through the card server, or a manual approval).
struct CardPayment {
    qint64 amount = 0;          // 1
    QString cardNo;             // 2: as read or typed; masked before writing
    int halbuMonth = 0;         // 3
    QString validThru;          // 4
    QString agreeNo;            // 5
    QString companyCode;        // 6
    QString companyName;        // 7
    QString issueCode;          // 8
    QString issueName;          // 9
    QString joinNo;             // 10
    QString agreeDate;          // 11: "YYYYMMDD"
    qint64 journalNo = 0;       // the approval's journal entry (approved cards; a manual row
                                // entering a charge whose answer was lost)
};

struct PaymentDraft {
    QString eventNo;
    QString memberNo;
    QString upjangCode;
    qint64 billNo = 0;          // the bill of stored sale lines; else drawn
    // What the payment is for. It decides the summary line (401 for a
    // deposit, 151 else; none for a point-of-sale line), the deposit ledger
    // rows (a deposit's), the code of the group field (170 credit for a
    // settlement, 150 charge to the group else), the pay kinds taken and the
    // event's rules.
    PaymentPurpose purpose = PaymentPurpose::OutletBill;
    QString saleDate;           // "YYYYMMDD"
    QList<SaleLine> saleLines;
    qint64 cash = 0;
    QList<CardPayment> cards;         // approved through the card server
    QList<CardPayment> manualCards;   // manual approvals
    qint64 bank = 0;
    qint64 groupHubul = 0;      // 150 (170 for a settlement)
    qint64 preAccept = 0;       // advance transfer from the deposit (420)
    QString empNo;              // LoginEmpNo
    QString ip;                 // LocalIp

    // The paid total (every pay field and card); throws std::overflow_error.
    qint64 payTotal() const;
    // The pay purpose written on the payment lines: "1" deposit, "0" else.
    QString payGubun() const;
    // The pay code of the group field.
    QString groupPayCode() const;
    // Each pay kind of the draft with its amount (cards summed), in the
    // order the lines are written; kinds of amount 0 left out.
    QList<QPair<QString, qint64>> payKinds() const;
};

struct PaymentResult {
    bool saved = false;
    QString message;            // what to show the user
    QString detail;             // the database's own text on failure (not shown)
    qint64 billNo = 0;          // the bill as stored
    // The COMMIT failed in a way that may have stored the bill and the check
    // could not tell: message says which bill to look at. Never save again
    // before it was looked at. billNo and the contract's versions are then
    // what the save wrote and read, and `check` reads back whether it is
    // stored (run outside any transaction, on a connection that is open).
    bool outcomeUnknown = false;
    db::CommitCheck check;
    // A deposit raises the contract's version (FA010MS.ROW_VERSION) with
    // each line it writes: the version the save read under the event's lock
    // before its first write, and the one it left (0 for other payments).
    qint64 contractVersionBefore = 0;
    qint64 contractVersion = 0;
    // The version a contract screen that loaded `loadedVersion` goes on
    // with: the deposit's own when nothing else changed the contract in
    // between, else the loaded one (its next save then meets the other
    // workstation's change). A deposit of unknown outcome read back as
    // stored is the same (`storedAfterAll`).
    qint64 contractVersionFor(qint64 loadedVersion, bool storedAfterAll = false) const;
};

inline const QString kSavedText = QStringLiteral("정상적으로 처리 하였습니다.");
inline const QString kFailedText = QStringLiteral("자료 처리중 에러 발생!");

// The refusals of the money rules, amounts with thousands separators.
QString overRemainderText(qint64 amount, qint64 remainder);
QString overDepositText(qint64 amount, qint64 depositLeft);
QString kindNotTakenText(PaymentPurpose purpose, const QString &payCode);
// "이미 결재된 빌입니다: 5"
QString paidBillText(qint64 billNo);

// The refusal of a payment onto the stored bill (POS "01") when it holds
// payment lines already (paidBillText), else empty: what the save refuses
// under the bill's lock, asked before a payment dialog opens for it.
// Throws db::DbError.
QString PaidBillRefusal(db::Connection &c, const QString &saleDate, const QString &upjangCode, qint64 billNo);

PaymentResult SavePayment(db::Connection &c, const PaymentDraft &draft);

// The amounts written beside a sale line of quantity q, list price p and
// sale amount s: discount q*p - s; its rate (q*p - s) / s * 100 to the
// nearest whole number, halves to even, "999" when it would take more than
// three characters, and for s = 0 "999" when discounted, else "0"; net
// round(10 s / 11), VAT s - net. Throws std::overflow_error.
struct LineAmounts {
    qint64 dcAmt = 0;
    QString dcRate;
    qint64 netAmt = 0;
    qint64 vatAmt = 0;
};
LineAmounts lineAmounts(qint64 qty, qint64 listPrice, qint64 saleAmt);

// The bill number a payment at this date and outlet would take now: the
// highest of FA040MS, FA050MS and IA010MS plus one. A read only: the save
// draws the number again under the lock, and a look never moves it.
qint64 NextBillNo(db::Connection &c, const QString &saleDate, const QString &upjangCode,
                  const QString &posNo = kPosNo);

// The next serial of the deposit ledger for the date and member (a read).
qint64 NextLedgerSerial(db::Connection &c, const QString &saleDate, const QString &memberNo);

} // namespace settlement
