#pragma once
// FES010 "여행사별 매출 실적 조회": the built agency sales (FE030MS) of a
// period by agency, day and outlet, with "일계" after each day, "여행사계"
// after each agency and "총계" last; repeats of 여행사 and 일자 are shown
// once per run. The status names the days of the period whose agency sales
// are not built yet (agency point-of-sale lines, no FE030MS row), so a
// short list never passes for the whole period. Print TfrmFEP010, Excel.
#include "app/fzs010_list_screen.h"
#include "app/zzp010_print_base.h"

namespace platform {
class TwMaskEdit;
}

namespace customers {

class TfrmFES010 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFES010(QWidget *parent = nullptr);

    enum Column { cAgent, cDate, cUpjang, cSaleAmt, cRemarks };

    platform::TwMaskEdit *edt_Sale_Date_From = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_To = nullptr;
    platform::Grid *RealGrid1 = nullptr;   // the list base's grid

    void FormShow() override;
    void bbtSearchClick() override;
};

// "여행사별 매출실적": the rows of the list as shown, under the condition
// "매출일자 : 2024년03월01일 ~ 2024년03월31일".
class TfrmFEP010 : public app::TfrmZZP010 {
    Q_OBJECT
public:
    TfrmFEP010();
    void fill(const platform::Grid &grid, const QString &dateFrom, const QString &dateTo);
    // "2024년03월01일" of "20240301".
    static QString spelledDate(const QString &ymd);
};

} // namespace customers
