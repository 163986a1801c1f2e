#pragma once
// TfrmFCS150: the sales lines of the banquets' settlement data (FA060MS,
// "S" lines) of one outlet or of every outlet in a period, with the outlet's
// and the event's names; sorted by the titles the user clicks.
#include "app/fzs040_master_detail.h"

class QLabel;

namespace platform {
class TwMaskEdit;
}

namespace outlet_sales {

class TfrmFCS150 : public app::TfrmFZS040 {
    Q_OBJECT
public:
    explicit TfrmFCS150(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    QLabel *wlbl_From_Yoil = nullptr;
    QLabel *wlbl_To_Yoil = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void edtExit(QWidget *control) override;

private:
    // False (with the refusal shown and the focus on it) for a date that is none.
    bool dateValid(platform::TwMaskEdit *date, QLabel *weekday);
};

} // namespace outlet_sales
