#pragma once
// TfrmFEI070 "여행사 모바일쿠폰 발송": the mobile coupons of travel agencies'
// banquets. The sports lines of the banquets in the use period, the coupons
// of the current line (sold and used quantities) and the send history of the
// current coupon; the send panel issues a new coupon, re-sends an existing
// one or ends it (PR_FEI070_01, one transaction). Opened from the menu or by
// the contract screen with a banquet number, whose own dates then make the
// period.
#include "customers/coupon_screen.h"

class QCheckBox;

namespace platform {
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFEI070 : public coupons::CouponScreen {
    Q_OBJECT
public:
    explicit TfrmFEI070(QWidget *parent = nullptr);

    // Search panel (besides the banquet).
    platform::TwMaskEdit *edt_Sale_Date_From = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_To = nullptr;
    // Send panel (besides the fields of every coupon).
    platform::TwEdit *edt_CouponNo = nullptr;
    platform::TwEdit *edt_Inwon = nullptr;
    QCheckBox *chk_CouponCancel = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void rgrGridDblClick() override;
    void rgrGridDetailDblClick() override;
    void chk_CouponCancelClick();
    void bbt_MmsSendClick() override;

private:
    void loadCoupons() override;
    void loadHistory() override;
    void openNewCoupon() override;
    void closePanel() override;
};

} // namespace customers
