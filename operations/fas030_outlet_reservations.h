#pragma once
// FAS030 "업장별 예약사항 조회": every banquet line booked at one outlet over
// a date range: rooms for a hotel, food and beverage, ancillary and sports
// lines for those outlets, seminar rooms for the promotion outlets. Reads only.
#include "app/fzs010_list_screen.h"

class QLabel;

namespace operations {

class TfrmFAS030 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS030(QWidget *parent = nullptr);

    QLineEdit *edt_Upjang_Code = nullptr;
    QLabel *wlbl_Upjang_Code = nullptr;
    QLineEdit *med_From_Date = nullptr;
    QLineEdit *med_To_Date = nullptr;
    QLabel *wlbl_From_Yoil = nullptr;
    QLabel *wlbl_To_Yoil = nullptr;

    void bbtSearchClick() override;
    void edtExit(QWidget *control) override;

private:
    // The date check of one field; false (after the message) when invalid.
    bool checkDate(QLineEdit *field, QLabel *weekday);
};

} // namespace operations
