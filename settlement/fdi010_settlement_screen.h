#pragma once
// TfrmFDI010 ("연회정산"): the banquet settlement counter. For one event it
// has the database rebuild the settlement data, shows the contract header
// and the settlement figures (settlement/settlement_figures.h), and closes or
// reopens the event. The closing button's caption always follows the
// FINISH_DATE read back after the call, whatever another workstation did.
// Beside the figures: the contract and actual grids per outlet type
// (settlement/fdi010_settlement_panels.h), the settlement result remark and
// the five settlement prints (settlement/fdp011_settlement_reports.h).
#include "app/fzi010_input_screen.h"
#include "settlement/settlement_figures.h"

#include <QMap>

class QCheckBox;
class QGridLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace platform {
class Panel;
class TwCombo;
class TwEdit;
class TwLabel;
class TwNumLabel;
} // namespace platform

namespace settlement {

class PanelColumn;
struct PaymentResult;

class TfrmFDI010 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFDI010(QWidget *parent = nullptr);

    platform::TwEdit *wedt_Event_No = nullptr;
    platform::TwLabel *lbl_Event_Name = nullptr;
    platform::TwLabel *edt_Account_Date = nullptr;
    QPushButton *bbt_Date_Construct = nullptr;
    QPushButton *bbt_PointEnd = nullptr;
    QPushButton *bbt_Pay = nullptr;     // "입금처리", Hint "Y"
    QPushButton *bbt_Retry = nullptr;   // "입금취소", Hint "N"; shown once nothing is left to pay
    // Header labels by the column they show (Event_Name, Member_No, ...).
    QMap<QString, platform::TwLabel *> header;
    // 계약총액, 매출총액, 현장직불, 단체후불, 선수잔액, 정산액, 결재총액, 결재잔액.
    platform::TwNumLabel *nl_Contract = nullptr, *nl_Sale = nullptr, *nl_Direct = nullptr, *nl_Credit = nullptr,
                         *nl_Deposit = nullptr, *nl_Calcu = nullptr, *nl_PayTotal = nullptr, *nl_Remain = nullptr;
    // The stored result remark (read-only here; composed in panResult).
    QPlainTextEdit *Result_Remarks = nullptr;
    // "정산결과등록": shows panResult, where the remark is composed and saved.
    QCheckBox *Chk_Result = nullptr;
    platform::Panel *panResult = nullptr;
    platform::TwEdit *edt_EmpName = nullptr;
    platform::TwCombo *cmb_Method = nullptr;
    QPlainTextEdit *Memo_Remarks = nullptr;
    QPushButton *bbt_Result_Save = nullptr;
    QPushButton *bbt_Event_No = nullptr;
    // "계약사항" and "실행사항".
    PanelColumn *colContract = nullptr;
    PanelColumn *colActual = nullptr;
    // The five prints: 연회정산서(new), 연회 세부내역서, 연회정산서(결재본),
    // 연회 세부내역서(임대업장포함), 연회 세부내역서(NET).
    QPushButton *bbt_Print7 = nullptr, *bbt_Print8 = nullptr, *bbt_Print9 = nullptr, *bbt_Print10 = nullptr,
                *bbt_Print11 = nullptr;

    // Enter in the event field searches; F1 there opens the event lookup.
    bool edt_KeyPress(QWidget *control, QKeyEvent *event) override;
    // Shown: the settlement date is today, before any search.
    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Rebuilds the event's settlement data; a failure is rolled back and told.
    void bbtDateConstructClick();
    void bbtPointEndClick();
    void bbt_Event_NoClick();
    void Chk_ResultClick();
    // Stores name, method and memo as the event's result remark.
    void bbt_Result_SaveClick();
    // "입금처리" and "입금취소": the settlement payment dialog, then the search again.
    void bbtPayClick(QPushButton *pressed);
    // Fills the screen from the database (the search without its guard).
    // No figure is shown, and nothing is paid, before it was read.
    void loadEvent();
    // After the payment dialog closed: the screen filled again. After an OK
    // whose outcome could not be told (`told.outcomeUnknown`) the clerk is
    // told what is stored when it can be read, else that it cannot be
    // told, and no figure that was not read is shown.
    void reloadAfterPayment(const PaymentResult &told);
    // The question before "연회종료" of an event that still has money to
    // settle (결재잔액 not 0) or a deposit left (선수잔액 above 0), naming both.
    static QString closingWithMoneyText(const SettlementFigures &f);

private:
    // "* 정산일자": today with its weekday.
    void showAccountDate();
    void buildPaymentButtons();
    void updatePaymentRight();
    // With nothing left to pay: the card journal's entries of this
    // settlement asked about, as the payment dialog does.
    void askAboutOpenApprovals();
    void clearScreen();
    void showClosingState(const QString &finishDate);
    void buildPanels(QVBoxLayout *outer);
    void buildResultPanel(QGridLayout *figures);
    void buildPrintButtons();

    bool m_mayPay = false;   // as read by the last search
    bool m_closed = false;   // the event shown is closed ("연회종료"): no "입금취소"
    bool m_inDoubt = false;  // reloadAfterPayment of an unsure OK under way
};

} // namespace settlement
