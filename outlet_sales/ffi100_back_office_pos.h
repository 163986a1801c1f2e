#pragma once
// TfrmFFI100 ("기타Pos"): the back office rings up a bill at the admission
// attraction (outlet 7001, terminal 80) and charges it to a banquet: menus
// picked into the bill's lines, the event named, "매출발생" posts every line
// (PR_FFI100_1) and the bill's payment charged to the event (PR_FFI100_2)
// in one transaction, under a bill number drawn there. The event's admission
// terms and the bills already charged to it stand beside.
#include "app/fzi010_input_screen.h"
#include "outlet_sales/sales_of_day.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}
namespace platform {
class Grid;
class TwEdit;
class TwMaskEdit;
class TwNumEdit;
class TwNumLabel;
}

namespace outlet_sales {

// One line of a bill, as the screen built it.
struct PosBillLine {
    QString menuCode;
    QStringList menuItems;   // items 1 to 5
    qint64 unitAmt = 0;      // selling unit price
    qint64 saleQty = 0;
};

struct PosBill {
    QString eventNo;
    QString memberNo;        // the event's group
    QString eventName;
    QString saleDate;        // "YYYYMMDD"
    QString upjangCode;
    QString posNo;
    QList<PosBillLine> lines;
};

// Posts the bill in one transaction of its own: the bill number drawn under
// the allocator's lock, every line, then the payment of their total. Returns
// the bill number; throws db::DbError (nothing written) on a refusal. A
// COMMIT that failed is checked by the bill's rows: stored returns as saved;
// db::CommitOutcomeUnknown when it cannot be told, its check then kept in
// `unsettled` (when given) for the next try.
qint64 PostPosBill(db::Connection &c, const PosBill &bill, const QString &empNo, const QString &ip,
                   db::UnsettledSave *unsettled = nullptr);

class TfrmFFI100 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFFI100(QWidget *parent = nullptr);

    // Search panel.
    platform::TwMaskEdit *msk_Sale_Date = nullptr;
    QLabel *wlb_From_Yoil = nullptr;
    platform::TwEdit *edt_Upjang = nullptr;
    QPushButton *bbt_Upjang = nullptr;
    QLabel *wlbl_Upjang = nullptr;
    platform::TwEdit *edt_Pos = nullptr;
    // Menus.
    platform::Grid *rgr_Menu = nullptr;
    // The bill being built.
    QLabel *wlbl_Menu_Name = nullptr;
    platform::TwNumLabel *wlbl_Unit_Amt = nullptr;
    platform::TwNumEdit *edt_Sale_Amt = nullptr;
    platform::TwNumEdit *edt_Sale_Qty = nullptr;
    platform::TwNumLabel *wlbl_Sale_Amt = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    QLabel *wlbl_Bill_No = nullptr;
    QPushButton *bbt_Sale = nullptr;
    platform::Grid *rgr_List = nullptr;
    QTabWidget *pgcPay = nullptr;
    platform::TwNumLabel *edt_Use_Amt = nullptr;
    platform::TwNumEdit *edt_Pay_Amt = nullptr;
    platform::TwEdit *edt_Pay_Remarks = nullptr;
    QPushButton *bbt_Sale_Exec = nullptr;
    // The event.
    platform::TwEdit *wedt_Event_No = nullptr;
    QPushButton *bbt_Event = nullptr;
    QLabel *wlbl_Event_No = nullptr;
    QLabel *wlbl_Member_No = nullptr;
    QLabel *wlbl_Member_Name = nullptr;
    platform::TwMaskEdit *msk_Date_From = nullptr;
    platform::TwMaskEdit *msk_Date_To = nullptr;
    platform::TwNumLabel *wlbl_Admit_Cnt = nullptr;
    platform::TwNumLabel *wlbl_Admit_Unit = nullptr;
    platform::TwNumLabel *wlbl_Admit_Amt = nullptr;
    platform::Grid *rgr_Sale_Detail = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void edt_UpjangChange();
    void bbt_UpjangClick();
    void rgr_MenuClick();
    void edt_Sale_QtyChange();
    void bbt_SaleClick();
    void bbt_EventClick();
    void wedt_Event_NoChange();
    void bbt_Sale_ExecClick();
    bool hasUnsavedChanges() const override;

    // The bill's lines as posted.
    PosBill currentBill() const;

private:
    // After a posting told "저장 여부를 확인하지 못했습니다": its check and
    // how many of the lines (the first ones) it posted.
    db::UnsettledSave m_unsure;
    int m_unsureLines = 0;
    // Asks that posting's check again; true when the posting may go on.
    bool settleUnsurePosting();
    void billPosted(int lines);
    void loadEvent();
    void clearEvent();
    void showNextBillNo();
    void recalcTotal();
};

} // namespace outlet_sales
