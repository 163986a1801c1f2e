#pragma once
// TfrmFDH011 ("결재"): the settlement counter's payment dialog. It takes the
// remaining amount of a banquet (pay mode) or takes back one settled bill
// (cancel mode). It is the payment dialog (TfrmFDH010) laid out in six tabs,
// with its card panel, approval journal and masking; a settlement is written
// with pay purpose "0" and its credit ("외  상") as pay code 170.
//
// For callers:
//
//   settlement::TfrmFDH011 dlg(this);
//   dlg.CancelMode = 0;               // 1: cancel the bill CancelBillDate / CancelBillNo
//   dlg.UpjangCode = "6001";
//   dlg.BillNo = "7";                 // the next bill as the caller sees it (the save draws it again)
//   dlg.CancelBillNo = "3";           // cancel mode: the bill to cancel
//   dlg.CancelBillDate = "20261215";  // ... and its date (bills restart daily)
//   dlg.EventNo = eventNo;
//   dlg.MemberNo = groupNo;
//   dlg.edt_Use_Amt->setValue(remaining);
//   if (dlg.exec() == QDialog::Accepted)
//       dlg.edt_Pay_Amt->value();     // the amount paid (or, cancelling, the amount taken back)
//
// Pay mode balances when the paid total equals the amount due. Each granted
// approval or cancellation prints the card slip twice, after the row was
// added or removed (a printer error changes nothing). The dialog cannot be
// left while it holds approvals neither saved nor cancelled, unless the card
// server refused a cancellation (then after a confirmation naming them).
//
// Cancel mode shows what the bill was paid with. Each card is read again
// (swiped, or keyed in as it was approved) and checked against the stored
// masked number, since no track data is kept. OK cancels the cards at the
// card server in order, 200 ms apart; each granted cancellation is reversed
// in the books at once, the rest of the bill only when every card was
// cancelled. Before OK cancel mode always closes.
#include "settlement/fdh010_payment_dialog.h"
#include "settlement/payment_cancel.h"

class QTabWidget;

namespace settlement {

class TfrmFDH011 : public TfrmFDH010 {
    Q_OBJECT
public:
    explicit TfrmFDH011(QWidget *parent = nullptr);

    // Inputs besides those of TfrmFDH010 (Purpose is always a settlement).
    int CancelMode = 0;          // 1: cancel mode
    QString CancelBillNo;
    QString CancelBillDate;      // "YYYYMMDD"; empty: the dialog's date

    QTabWidget *pgc_Pay = nullptr;
    platform::TwNumEdit *edt_Remain_Amt = nullptr;
    QLabel *lbl_Card_Message = nullptr;      // the card panel's message, in the button bar
    QPushButton *edt_Clear = nullptr;        // "Clear": empties the card panel

    bool cancelMode() const { return CancelMode == 1; }
    bool IsBalanced() const;
    // Cancel mode: whether the card row was read again.
    bool cardReadAgain(int row) const;

    // Handlers.
    void FormShow() override;
    void bbtOKClick() override;
    void bbt_CardClick() override;
    void bbt_EasyClick() override;
    void bbt_Card_CanedlClick() override;
    void rgr_CardClick(int row) override;
    void rgr_CardDblClick(int row);
    void rgr_EasyDblClick(int row);
    void edt_ClearClick();
    // Enter in cash, credit, advance transfer and bank; true when taken.
    bool edt_PayKeyDown(QWidget *control, int key);

    static const QString kNotBalanced;       // "결제금액이 정산금액과 같아야 합니다."
    static const QString kCardsOpen;         // "승인된 카드건이 있습니다."
    static const QString kNoBill;            // "취소할 결재건이 없습니다."
    static const QString kReadAgain;         // "취소할 카드를 다시 읽어 주세요"
    static const QString kOtherCard;         // "승인된 카드와 번호가 다릅니다."

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showDetailFor(QWidget *payField) override;
    // Every tab's kind settles (its group field is credit, 170).
    void offerPayKinds() override {}
    bool takesPayment() const override { return !cancelMode(); }
    void runCloseRule() override;
    PaymentDraft draft() const override;
    QString howToCancelCards() const override;

private:
    void layIntoTabs();
    void nextTab();
    void focusTab(int index);
    void recomputeRemain();
    // The card slip of a row; a cancellation's slip also prints the card
    // server's number of the cancellation.
    void printSlip(bool approval, const FDH010CardRow &row, const QString &cancelAgreeNo = QString());
    bool loadBillForCancel();
    void showBill();
    // Cancel mode: the card read for the chosen row; true when taken.
    bool takeCardForCancel();
    void selectRowToRead(int row);
    void cancelTheBill();
    BillRef cancelledBill() const;

    PaidBill m_paid;
    // Cancel mode, per card row: the card as read again and whether typed.
    QList<QString> m_readAgain;
    QList<bool> m_readKeyIn;
    int m_chosenRow = -1;       // the row clicked into the panel
};

} // namespace settlement
