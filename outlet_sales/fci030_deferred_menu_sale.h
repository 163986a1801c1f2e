#pragma once
// TfrmFCI030: one menu an outlet sold to a banquet, posted on the event's
// account (pay code 150, 후불) through PR_FCI030MS_01. The outlet's menus on
// the left (a double-click picks one), the sale on the right; "정   산"
// checks, asks and posts, and the fields stay for the next sale. A posting
// told "저장 여부를 확인하지 못했습니다" is asked again by the next "정   산"
// of the same sale before anything is written, so it is never posted twice.
#include "app/fzi020_grid_edit.h"
#include "outlet_sales/sales_of_day.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class TwEdit;
class TwMaskEdit;
class TwNumEdit;
}

namespace outlet_sales {

class TfrmFCI030 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFCI030(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *edt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    QLabel *wlbl_Upjang_Name = nullptr;
    // Sale panel.
    platform::TwEdit *edt_Event_No = nullptr;
    QPushButton *bbt_Event_No = nullptr;
    QLabel *wlbl_Event_Name = nullptr;
    platform::TwEdit *edt_Group_No = nullptr;
    QLabel *wlbl_Group_Name = nullptr;
    platform::TwMaskEdit *msk_Sale = nullptr;
    platform::TwEdit *edt_Menu_Code = nullptr;
    QLabel *wlbl_Menu_Name = nullptr;
    platform::TwNumEdit *edt_Unit_Amt = nullptr;
    platform::TwNumEdit *edt_sale_amt = nullptr;
    platform::TwNumEdit *edt_Sale_Cnt = nullptr;
    platform::TwNumEdit *edt_Use_Amt_Tot = nullptr;
    QComboBox *cmb_Pay_Code = nullptr;
    QPushButton *bbt_Account = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void edtChange(QWidget *control) override;
    void edt_Upjang_CodeChange();
    void bbt_Upjang_CodeClick();
    void bbt_Event_NoClick();
    void rgrGridDblClick();
    void edt_sale_amtChange();
    void bbt_AccountClick();

    // The tax split of a sale total: net = round(total / 1.1), tax = the rest.
    struct TaxSplit {
        qint64 net = 0;
        qint64 vat = 0;
    };
    static TaxSplit SplitTax(qint64 total);

private:
    [[noreturn]] void refuse(const QString &text, QWidget *focus);
    db::UnsettledSave m_unsure;
};

} // namespace outlet_sales
