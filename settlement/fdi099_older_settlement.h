#pragma once
// TfrmFDI099 ("연회정산", the earlier settlement screen): an event's actual
// takings and contract lines on two tabs, worked out from the grids, and the
// settlement payment through the payment dialog TfrmFDH010.
//
// 정산액 is what the counter has settled for the event (the settlement
// figures' rule, settlement/settlement_figures.h), read at every search; the
// screen searches again when the dialog closes, so 결재잔액 never invites a
// second payment of what was paid. The bill number comes from the payment
// save's allocator. "입금취소" is shown but not offered.
#include "app/fzi010_input_screen.h"
#include "settlement/inquiry_support.h"

#include <QMap>

class QPushButton;
class QTabWidget;

namespace platform {
class TwNumLabel;
}

namespace settlement {

class PanelColumn;
class SettlementPanel;

class TfrmFDI099 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFDI099(QWidget *parent = nullptr);

    inquiry::EventField wedt_Event_No;
    platform::TwLabel *edt_Account_Date = nullptr;
    // Header labels by the column they show (Event_Name, Member_No, ...).
    QMap<QString, platform::TwLabel *> header;
    inquiry::DateField edt_Date_From, edt_Date_To;
    QTabWidget *pgc_Main = nullptr;
    PanelColumn *colActual = nullptr;     // "정산내역"
    PanelColumn *colContract = nullptr;   // "예약내역"
    SettlementPanel *panActualAdmission = nullptr, *panContractAdmission = nullptr;   // "입국료": the admission outlet's lines (actual tab), shown when it has any
    // 정산내역: 직영업장, 임대업장, 결재총액, 정산액, 결재잔액; 매출총액, 현장직불, 단체후불.
    platform::TwNumLabel *nl_Direct_Upjang = nullptr, *nl_Lease_Upjang = nullptr, *nl_PayTotal = nullptr,
                         *nl_Calcu = nullptr, *nl_Remain = nullptr, *nl_Sale = nullptr, *nl_Direct = nullptr,
                         *nl_Credit = nullptr;
    // 예약내역: 계약금, 계약총액.
    platform::TwNumLabel *nl_Deposit = nullptr, *nl_Contract = nullptr;
    QPushButton *bbt_Pay = nullptr;     // "입금처리", Hint "Y"
    QPushButton *bbt_Retry = nullptr;   // "입금취소", Hint "N": shown, not offered

    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtPayClick();
    // Fills the screen from the database (the search without its guard).
    void loadEvent();

private:
    void clearScreen();
    bool m_hasGroup = false;
};

} // namespace settlement
