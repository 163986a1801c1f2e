#pragma once
// TfrmFDH010 ("정  산"): the modal payment dialog of every screen that takes
// money for a bill (contract deposits, outlet sales, settlement). The user
// splits the amount over cash, cards approved through the card-approval
// server, cards approved on a separate terminal and typed in ("이지체크"),
// bank transfer, a charge to the group and an advance transfer; OK stores the
// bill (settlement::SavePayment) in one transaction of its own and, unless it
// is a deposit, prints the receipt after the commit.
//
// For callers:
//
//   settlement::TfrmFDH010 dlg(this);
//   dlg.EventNo = eventNo;            // written on every row
//   dlg.MemberNo = memberNo;          // group or member; the deposit ledger's member
//   dlg.UpjangCode = "6001";          // outlet
//   dlg.BillNo = "";                  // only for sale lines stored before (else drawn by the save)
//   dlg.Purpose = settlement::PaymentPurpose::Deposit;   // what the payment is for; all
//                                     // but a deposit must be paid exactly
//   dlg.SaleDate = "20261216";        // empty: today
//   dlg.edt_Use_Amt->setValue(due);   // amount due (deposits leave it 0)
//   dlg.SaleLines = {line, ...};      // the caller's sale lines (settlement::SaleLine), if any
//   if (dlg.exec() == QDialog::Accepted) {
//       dlg.edt_Pay_Amt->value();     // paid total; also edt_Cash, edt_Card, edt_Easy, edt_Group_Hubul
//       dlg.BillNoUsed;               // the bill number the payment was stored under
//   }
//
// The dialog writes everything itself; the caller writes nothing for the
// payment. Closed without OK it stores no payment.
//
// Card approvals. The guest is charged the moment the card server grants an
// approval, long before OK. Each granted approval is therefore committed at
// once to the approval journal (settlement/approval_journal.h); OK marks the
// entries saved, a granted cancellation marks its entry cancelled. When the
// journal cannot be written the approval is cancelled at the server at once.
// Every way out of the dialog (Close, F12, Esc, the window's close box,
// reject()) runs one close rule: approved cards are cancelled on request,
// one by one in grid order; a refused cancellation keeps its row and entry
// and the dialog stays open. When the server cannot be reached the clerk may
// still leave after a confirmation that names the open approvals; they stay
// open in the journal, and the next payment dialog on that workstation lists
// them and asks whether they were cancelled at the terminal.
//
// Card numbers are shown masked (first 6, last 4 digits); the swipe text
// lives only in the dialog's memory, never in a grid cell or on disk.
// An exchange blocks the dialog (no event loop runs during it); keys typed
// meanwhile are dropped, so nothing is asked of the server twice.
#include "app/zzh000_dialog_base.h"
#include "db/db_error.h"
#include "settlement/approval_journal.h"
#include "settlement/kvcard.h"
#include "settlement/payment_save.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace platform {
class Grid;
class Panel;
class TwEdit;
class TwMaskEdit;
class TwNumEdit;
} // namespace platform

namespace settlement {

// One card row of the dialog, approved through the server or typed in.
struct FDH010CardRow {
    qint64 amount = 0;          // 1
    QString cardText;           // what the server got: the swipe text, or number "=" YYMM when keyed in
    bool keyIn = false;         // approved in key-in form
    int halbuMonth = 0;         // 3
    QString validThru;          // 4: YYMM
    QString agreeNo;            // 5
    QString compCode;           // 6
    QString compName;           // 7
    QString balgupsaCode;       // 8
    QString balgupsaName;       // 9
    QString kamaengNo;          // 10
    QString agreeDate;          // 11: "YYYYMMDD"
    qint64 journalNo = 0;       // the approval's journal entry (approved cards)
    QString cardNumber() const; // the number part of cardText
};

class TfrmFDH010 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    // The card client of each new dialog. The default makes a TKVCard with
    // loadCardServerSettings(); tests install their own (nullptr: the default).
    using CardClientFactory = std::function<std::unique_ptr<TKVCard>()>;
    static void setCardClientFactory(CardClientFactory factory);

    explicit TfrmFDH010(QWidget *parent = nullptr);
    ~TfrmFDH010() override;

    // Inputs, set before the dialog is shown.
    QString SaleDate;            // "YYYYMMDD"; empty: today
    QString UpjangCode;
    QString BillNo;
    // What the payment is for: the kinds offered, the summary, the ledger,
    // whether it must be paid exactly and the receipt (all but a deposit).
    PaymentPurpose Purpose = PaymentPurpose::OutletBill;
    QString EventNo;
    QString MemberNo;
    QString MemberName;
    // The caller's new sale lines (status "I") and the stored lines of the
    // bill it pays, typed.
    QList<SaleLine> SaleLines;
    // Output: the bill the payment was stored under (after OK).
    qint64 BillNoUsed = 0;
    // Output: the stored payment as the save told it (after OK); for a
    // deposit with the contract versions it read and left. Also after a
    // close that followed an OK whose outcome could not be told
    // (SaveResult.outcomeUnknown, with the check that reads it back): the
    // caller shows what is stored and asks about it before it takes
    // another payment.
    PaymentResult SaveResult;

    // Asks about the card journal's entries of this payment as the dialog
    // does when it opens (approvals whose answer was lost, charges in no
    // saved payment), without taking a payment: for a caller with nothing
    // left to pay. A charge found is resolved or cancelled at the terminal,
    // never taken in. The dialog is not shown.
    bool AskAboutOpenApprovals();

    // The form.
    platform::TwMaskEdit *msk_Sale_Date = nullptr;
    platform::Panel *pan_Master = nullptr;
    platform::TwNumEdit *edt_Cash = nullptr;
    platform::TwNumEdit *edt_Card = nullptr;
    platform::TwNumEdit *edt_Easy = nullptr;
    platform::TwNumEdit *edt_Goods = nullptr;
    platform::TwNumEdit *edt_Hubul = nullptr;
    platform::TwNumEdit *edt_Bank = nullptr;
    platform::TwNumEdit *edt_Group_Hubul = nullptr;
    platform::TwNumEdit *edt_Pre_Accept = nullptr;
    platform::TwNumEdit *edt_Use_Amt = nullptr;
    platform::TwNumEdit *edt_Pay_Amt = nullptr;

    platform::Panel *pan_Detail = nullptr;
    platform::Panel *pan_Card = nullptr;
    platform::Panel *pan_Easy = nullptr;
    platform::Panel *pan_Goods = nullptr;
    platform::Panel *pan_Hubul = nullptr;
    platform::Panel *pan_Bank = nullptr;

    platform::TwNumEdit *edt_Card_Amt = nullptr;
    platform::TwEdit *edt_Card_No = nullptr;
    platform::TwMaskEdit *edt_Card_Vallid = nullptr;
    platform::TwEdit *edt_Card_Agree_No = nullptr;
    platform::TwNumEdit *edt_Card_Halbu = nullptr;
    QLabel *pnl_Card_Caption = nullptr;
    QLabel *lbl_Card_Title = nullptr;         // what the panel does: approval at the card server
    platform::Grid *rgr_Card = nullptr;
    QPushButton *bbt_Card = nullptr;          // hidden; pressed by a granted approval
    QPushButton *bbt_Card_Canedl = nullptr;   // hidden in this dialog

    platform::TwNumEdit *edt_Easy_Amt = nullptr;
    platform::TwEdit *edt_Easy_No = nullptr;
    platform::TwMaskEdit *edt_Easy_Valid = nullptr;
    platform::TwNumEdit *edt_Easy_Halbu = nullptr;
    platform::TwEdit *edt_Easy_Agree_No = nullptr;
    platform::TwMaskEdit *edt_Agree_Date = nullptr;
    QLabel *lbl_Easy_Title = nullptr;         // what the panel does: typed in, not approved by the server
    platform::Grid *rgr_Easy = nullptr;
    QPushButton *bbt_Easy = nullptr;          // hidden; pressed by Enter in the approval date

    QLabel *lbl_Bank = nullptr;

    // What the payment under way is for (Purpose): the save takes it, and
    // the card journal files this dialog's approvals under it and its
    // contract, and offers it only entries of the same two.
    PaymentPurpose paymentPurpose() const;

    TKVCard &KVCard1() { return *m_card; }
    const QList<FDH010CardRow> &cardRows() const { return m_cardRows; }
    const QList<FDH010CardRow> &easyRows() const { return m_easyRows; }

    // Handlers.
    void FormShow() override;
    void edtEnter(QWidget *control) override;
    void edtExit(QWidget *control) override;
    // Enter and arrows of the pay fields and panel fields; true when taken.
    bool edt_Key_Down(QWidget *control, int key);
    bool edt_Easy_AmtKeyPress(QWidget *control, int key);
    bool edt_Card_VallidKeyDown(int key);
    bool edt_Card_Agree_NoKeyDown(int key);
    virtual void bbt_CardClick();
    virtual void bbt_EasyClick();
    void bbt_GoodsClick();
    virtual void bbt_Card_CanedlClick();
    virtual void rgr_CardClick(int row);
    void bbtOKClick() override;
    void bbtCloseClick() override;
    // Moves the focus to the enabled edit of the same panel whose Tag is one
    // higher; stays otherwise.
    void Next_Focus(QWidget *control);
    // One exchange with the card server; on success the answer is kept for
    // the row. On failure the server's or the client's note is shown.
    bool ApproveCard(const QString &saleDate, const QString &cardText, bool keyIn, bool approval, int halbuMonth,
                     qint64 amount, const QString &orgAgreeNo);

    // Every way out runs the close rule.
    void reject() override;
    // Closed, however: the entries it held are left to the next dialog.
    void done(int r) override;

    // Texts.
    static const QString kReadCard;        // "카드를 읽어 주세요"
    static const QString kKeyIn;           // "Key IN 승인 입니다.."
    static const QString kRequesting;      // "카드 승인 요청중입니다..."
    static const QString kAskSaveText;     // the question before the payment is written
    static const QString kServerKind;      // "구분" of a row approved through the card server
    static const QString kManualKind;      // ... of a manual row (approved elsewhere, typed in)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The helpers below are shared with the dialogs built on this one.
    struct Answer {
        QString agreeNo, compCode, compName, balgupsaCode, balgupsaName, kamaengNo, agreeDate;
    };

    void buildLayout();
    virtual void showDetailFor(QWidget *payField);
    // Enables the pay fields this payment's purpose takes (a deposit takes
    // neither a charge to the group nor an advance transfer).
    virtual void offerPayKinds();
    void recomputePaid();
    void recomputeCardTotals();
    void refillCardGrid();
    void refillEasyGrid();
    void clearCardPanel();
    void clearEasyPanel();
    // The first field a started manual entry still lacks (amount, number,
    // expiry, approval number); nullptr when it is untouched or whole.
    QWidget *manualPanelMissing() const;
    // OK with a started manual entry: names the missing field, shows it and
    // says true.
    bool refuseHalfFilledManualPanel();
    bool checkSaleDate();
    QString saleDateText() const;
    // The card number field left: split a swipe, or switch to key-in.
    void takeCardNumber(bool moveFocus);
    void takeEasyNumber(bool moveFocus);
    void requestApproval();
    void recordApproval(FDH010CardRow row);
    bool cancelRow(int row);
    virtual void runCloseRule();
    void leave();
    void listOpenApprovals();
    // This payment as the card journal knows it: the contract and purpose.
    JournalPayment journalPayment() const;
    // Whether this dialog takes a payment (and so may take a charge found
    // after a lost answer into it).
    virtual bool takesPayment() const { return true; }
    // An entry found charged goes into the manual panel as this payment's,
    // with the approval number, date and instalment typed at an earlier
    // take-in that was never saved.
    void takeInAsManualRow(const JournalEntry &e, bool keepTyped = false);
    // The manual row entered for the entry in the panel (m_easyEntry):
    // refused (asked whether to leave the entry out) when its amount or card
    // is not the entry's; else the take-in is committed to the entry, after
    // naming a clerk who took it in meanwhile. True when the row is the
    // entry's.
    bool takeInTheEntry(FDH010CardRow &row);
    // A manual row typed in without an entry, looked for in the journal: a
    // row whose card and approval number are an entry's (taken in, granted,
    // saved, or typed for it here before it was left out) is linked to it
    // when it can be taken in (its amount asked as for a take-in) and
    // refused otherwise; a charge of its card whose number is not known yet
    // is linked when the clerk says the row is it. True when the row goes on
    // as it is, or as the entry's.
    bool linkHandRowToJournal(FDH010CardRow &row);
    // A journal write that failed: a procedure's refusal (done meanwhile
    // elsewhere) tells what became of the entry and who did it, one whose
    // COMMIT cannot be told names the entry, any other failure is told.
    void tellJournalNotWritten(const db::DbError &err, qint64 journalNo = 0);
    // Where a granted approval number stands besides this request: a row of
    // this dialog, a stored card line, another journal entry (empty: none;
    // *unreadable when the journal could not be read).
    QString approvalHolder(const QString &agreeNo, bool *unreadable) const;
    // Holds the entries this dialog shows (the exchange under way, its rows,
    // the take-in in its panel) while it is open, and lets go of the rest.
    void syncHolds();
    virtual PaymentDraft draft() const;
    // OK's last step: the payment written (wait cursor), its bill kept, the
    // saved text shown and the dialog accepted; on failure the error shown
    // and false.
    bool saveAndAccept();
    // What a refused save adds when it left cards charged at the server for
    // an event that now takes no money (closed or cancelled meanwhile): how
    // to cancel them here, with their approval numbers; else empty.
    QString cardsLeftChargedText(const PaymentResult &r) const;
    // How this dialog cancels its approved cards.
    virtual QString howToCancelCards() const;
    QString terminalId() const;
    void dropInputTypedMeanwhile();
    QStringList openAgreeNos() const;
    // "취소되지 않은 카드 승인이 있습니다." and the approval numbers of `agreeNos`.
    static QString notCancelledText(const QStringList &agreeNos);
    // Leaving with approvals open, after a confirmation that names them.
    bool confirmLeaveOpen() const;

    std::unique_ptr<TKVCard> m_card;
    Answer m_answer;
    QList<FDH010CardRow> m_cardRows;
    QList<FDH010CardRow> m_easyRows;
    // The card panel's card: the swipe text, or the number typed in.
    QString m_cardSwipe;
    QString m_cardKeyed;
    bool m_cardKeyInMode = false;
    QString m_cardNoShown;      // what the number field showed when last taken
    bool m_showingRow = false;  // the panel shows a clicked row, for reading only
    QString m_easyKeyed;
    QString m_easyNoShown;
    bool m_exchanging = false;
    qint64 m_pendingJournalNo = 0;   // the entry journaled for the exchange under way
    qint64 m_easyJournalNo = 0;      // the manual panel holds this charged entry
    QHash<qint64, QString> m_excluded;   // entries left out here, with the number typed for them
    QSet<qint64> m_held;             // entries held for this dialog (syncHolds)
    JournalEntry m_easyEntry;        // ... as it was offered
    bool m_askingOnly = false;       // AskAboutOpenApprovals under way
    bool m_dropInput = false;
    bool m_leaving = false;
    bool m_cancelFailed = false;
    bool m_outcomeUnknown = false;   // the last OK may have stored the bill
    QList<QWidget *> m_payFields;
};

} // namespace settlement
