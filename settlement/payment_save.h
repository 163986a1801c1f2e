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
//   d.eventNo = ...; d.memberNo = ...; d.upjangCode = "6001"; d.payGubun = "1";
//   d.saleDate = "20261216"; d.cash = 100000; d.cards << card;
//   const auto r = settlement::SavePayment(conn, d);
//   if (!r.saved) showError(r.message);
//
// Bill numbers: one allocator per sale date, outlet and POS number across
// FA040MS, FA050MS and IA010MS, drawn inside the save under the allocation
// lock. A bill whose sale lines this save writes (rows with status "I"), or
// which has none, takes the drawn number; a bill whose sale lines were stored
// before keeps its number and is refused when it was paid already.
//
// Card numbers are masked (first 6, last 4 digits) before anything is
// written; track data and typed original approval numbers are never sent.
#include "db/connection.h"

#include <QList>
#include <QString>

namespace settlement {

// Which dialog pays: its group field is written as 150 (charge to the group,
// payment dialog) or 170 (credit, settlement payment dialog).
enum class PayingDialog { Payment, SettlementPayment };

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
    QString saleYn = QStringLiteral("Y");
    QString payGubun = QStringLiteral("0");   // "0" settlement or sale, "1" deposit
    int upjangGubun = 0;        // 1: another outlet (point-of-sale line, no head)
    QString saleDate;           // "YYYYMMDD"
    QList<SaleLine> saleLines;
    qint64 cash = 0;
    QList<CardPayment> cards;         // approved through the card server
    QList<CardPayment> manualCards;   // manual approvals
    qint64 bank = 0;
    qint64 groupHubul = 0;
    qint64 preAccept = 0;       // advance transfer from the deposit
    PayingDialog dialog = PayingDialog::Payment;
    QString empNo;              // LoginEmpNo
    QString ip;                 // LocalIp

    // The paid total (every pay field and card); throws std::overflow_error.
    qint64 payTotal() const;
};

struct PaymentResult {
    bool saved = false;
    QString message;            // what to show the user
    QString detail;             // the database's own text on failure (not shown)
    qint64 billNo = 0;          // the bill as stored
    // The COMMIT failed in a way that may have stored the bill and the check
    // could not tell: message says which bill to look at. Never save again
    // before it was looked at.
    bool outcomeUnknown = false;
};

inline const QString kSavedText = QStringLiteral("정상적으로 처리 하였습니다.");
inline const QString kFailedText = QStringLiteral("자료 처리중 에러 발생!");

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
