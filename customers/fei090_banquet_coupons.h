#pragma once
// TfrmFEI090 "단체연회 모바일쿠폰 발송": the mobile coupons of a group
// banquet. Every line of the banquet, the banquet's coupons (their "신규"
// entries) and the entries of the current coupon; the send panel sends the
// banquet's one coupon ("TOT") or, with "업장 분할 발송" ticked, the coupon of
// the current line with its outlet, menu, unit price, use date and count
// ("DIV"), through PR_FEI090_01 in one transaction. A send for a coupon that
// exists re-sends it. Opened from the menu or by the contract screen with a
// banquet number.
#include "customers/coupon_screen.h"

class QCheckBox;

namespace platform {
class TwCombo;
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFEI090 : public coupons::CouponScreen {
    Q_OBJECT
public:
    explicit TfrmFEI090(QWidget *parent = nullptr);

    // Send panel (besides the fields of every coupon).
    platform::TwEdit *edt_EventNo = nullptr;
    platform::TwEdit *edt_EventName = nullptr;
    platform::TwEdit *edt_SeqNo = nullptr;
    platform::TwEdit *edt_TotalInwon = nullptr;
    QCheckBox *chk_UpjangDiv = nullptr;
    platform::TwEdit *edt_UpjangName = nullptr;
    platform::TwCombo *cmb_HubulGubun = nullptr;
    platform::TwEdit *edt_MenuName = nullptr;
    platform::TwEdit *edt_UnitAmt = nullptr;
    platform::TwMaskEdit *edt_UseDate = nullptr;
    platform::TwEdit *edt_Inwon = nullptr;
    platform::TwEdit *edt_DaesoGubun = nullptr;

    void bbtSearchClick() override;
    void rgrGridDblClick() override;
    void rgrGridDetailDblClick() override;
    void chk_UpjangDivClick();
    void bbt_MmsSendClick() override;

private:
    void loadCoupons() override;
    void loadHistory() override;
    void openNewCoupon() override;
    void clearOutletBlock();
    void closePanel() override;
};

} // namespace customers
