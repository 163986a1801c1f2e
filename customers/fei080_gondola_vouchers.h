#pragma once
// TfrmFEI080 "곤도라 PKG 대체이용권 등록": the gondola substitute vouchers of
// package stays (guest types beginning "6" or "7") checked in over a period.
// The mobile and the reason of a row are typed into the grid; Save sends
// every changed row to PR_FEI080_01 in one transaction (the voucher made or
// updated and sent), then searches again so that the vouchers' numbers and
// sending times show.
#include "app/zzi080_grid_edit.h"

namespace platform {
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFEI080 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFEI080(QWidget *parent = nullptr);

    platform::TwMaskEdit *edt_Sale_Date_From = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_To = nullptr;
    platform::TwEdit *wedt_RsvNo = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
};

} // namespace customers
