#pragma once
// TfrmFAS020 ("연회행사 내역서"): one banquet contract on a single page laid
// out like the paper group contract. A fixed header (approval box, state,
// total, the general data, the customer's and the resort staff's contact),
// the attachment names, and below it the sheet of the lines, one section per
// kind, with the event's memo at the bottom. From the page the user opens
// the report-server contract in its three variants (TfrmFAP021) and the
// event-order report. The screen only reads.
//
// Opened from the menu, or with a banquet number handed over by the
// contract screen, the outlet confirmation or the status list: it then
// searches that banquet when shown.
#include "app/zzs010_list_screen.h"
#include "operations/fas020_statement_data.h"

#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace platform {
class Grid;
class TwEdit;
class TwLabel;
} // namespace platform

namespace operations {

class TfrmFAS020 : public app::TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS020(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *edt_Event_No = nullptr;
    QPushButton *bbt_event = nullptr;
    QLabel *wlbl_name = nullptr;
    // Header.
    QWidget *panHeader = nullptr;
    platform::TwLabel *wlbl_Sign1 = nullptr; // 담당
    platform::TwLabel *wlbl_Sign2 = nullptr; // 소장
    platform::TwLabel *wlbl_Sign3 = nullptr; // 확인
    QLabel *wlbl_Status = nullptr;
    platform::TwLabel *lbl_Contract_Amt = nullptr;
    QLabel *lbl_Address = nullptr;
    QPlainTextEdit *mem_Revise = nullptr; // "REVISE"
    // Value labels of the header by what they show ("Event_No", "Cust_Tel_No", ...).
    platform::TwLabel *value(const QString &name) const;
    QStringList valueNames() const;
    // Sheet and memo.
    QScrollArea *scbSheet = nullptr;
    fas020::EventSheet *sheet = nullptr;
    QPlainTextEdit *mem_Remarks = nullptr;
    // Button bar.
    platform::Grid *RealGrid1 = nullptr;    // attachment names
    QPushButton *BitBtn2 = nullptr;         // "New Print"
    QPushButton *BitBtn3 = nullptr;         // "New Print (결재본)"
    QPushButton *BitBtn4 = nullptr;         // "단체계약서(임대업장포함)"
    QPushButton *bbt_Order_Print = nullptr; // "Order출력"
    QPushButton *bbtCancel = nullptr;       // "취소(F8)"
    QAction *popCancel = nullptr;           // "취소", F8

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick();
    void bbt_eventClick();
    // The contract print of the number in the field: "", "결재본" or "임대업장포함".
    void openContractPrint(const QString &printKind);
    void bbt_Order_PrintClick();

private:
    void buildHeader();
    void showHeader(const fas020::StatementHeader &h);
    void showState(const fas020::StatementState &s);
    QString eventNo() const;
    QList<platform::TwLabel *> m_values;
};

} // namespace operations
