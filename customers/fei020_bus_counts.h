#pragma once
// FEI020 "여행사 일일스키 버스 수량 등록": for one day, the buses and people
// each travel agency brought. The agencies are the "42" members of BA040MS
// in their sort order; the counts go to FE020MS through PR_FE020MS_01, which
// also keeps the sort order (BA040MS.NATION_CODE) the grid shows.
#include "app/fzi020_grid_edit.h"

class QCheckBox;
class QRadioButton;

namespace platform {
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFEI020 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFEI020(QWidget *parent = nullptr);

    platform::TwMaskEdit *edt_Sale_Date = nullptr;
    platform::TwEdit *edt_Member_Name = nullptr;
    QWidget *grpContract = nullptr;       // "[여행사 계약여부]"
    QRadioButton *rbtCurrent = nullptr;   // "현재 계약 여행사"
    QRadioButton *rbtAll = nullptr;       // "전체"
    QCheckBox *Chk_OrderChange = nullptr;

    // The ski season of a day "YYYYMMDD": July to December its own year,
    // January to June the year before.
    static QString SeasonOf(const QString &ymd);

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;

private:
    void Chk_OrderChangeClick();
};

} // namespace customers
