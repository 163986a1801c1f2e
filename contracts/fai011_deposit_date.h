#pragma once
// TfrmFAI011 ("입금일자 확인"): the sale date of a deposit is confirmed before
// the payment dialog opens. The date field starts with today; beside it the
// weekday of the date as typed. OK ("확인(F10)") accepts only a date the
// database knows ("일자가 잘못되었습니다." otherwise, the dialog stays open);
// Close ("종료(F12)") leaves without a date.
#include "app/zzh000_dialog_base.h"

class QLabel;

namespace platform {
class TwMaskEdit;
}

namespace contracts {

class TfrmFAI011 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAI011(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;                  // "입금 일자를 확인해 주세요"
    platform::TwMaskEdit *msk_Sale_Date = nullptr;
    QLabel *lbl_Week = nullptr;

    // The confirmed date ("YYYYMMDD"), read after the dialog closed with OK.
    QString SaleDate;

    void bbtOKClick() override;

private:
    void dateChanged();
};

} // namespace contracts
