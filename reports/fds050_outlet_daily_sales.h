#pragma once
// TfrmFDS050 ("frmFDS050"): one outlet's point-of-sale sales per day, split
// into adult and child menus and into four kinds of customer, with day
// totals "일    계" and the grand total "총    계".
//
// Sale lines of IA010MS only (the bill heads the payment save writes there
// are no sales). A menu's class is the outlet's menu class in JB010MS; a
// menu without one is counted under "구분없슴", totals included. Customers
// by the first two characters of their number: "00" 회원, "42" 일일스키,
// "41" 판촉단체 (a banquet used as an account), every other 일반. Rows come
// by date and class, each day's total after its rows, the grand total last.
#include "app/zzs020_list_screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class TwMaskEdit;
}

namespace reports {

class TfrmFDS050 : public app::TfrmZZS020 {
    Q_OBJECT
public:
    explicit TfrmFDS050(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    QLineEdit *edt_Upjang_No = nullptr;
    QPushButton *bbt_Upjang_No = nullptr;
    QLabel *wlb_Upjang_No = nullptr;

    void FormShow() override;

    // The query of the screen (bound :FROM_SALE_DATE, :TO_SALE_DATE, :UPJANG_CODE).
    static QString salesSql();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace reports
