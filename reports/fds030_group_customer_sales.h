#pragma once
// TfrmFDS030 ("단체고객별 실적 조회/출력"): the banquets of one group
// customer (of all when the number is empty) that had sales in a period,
// their sales by outlet type (객실, 골프장, 식음료, 부대업장, 스포츠, 판촉) and
// the total row "합  계" (the largest group number, head count 0); Excel;
// the print TfrmFDP030 ("단체고객별 실적조회"). An empty date leaves the
// period open on its side. Rows come by event number, the total last.
#include "app/fzp001_print_base.h"
#include "app/fzs010_list_screen.h"

class QLabel;

namespace platform {
class TwMaskEdit;
}

namespace reports {

class TfrmFDS030 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFDS030(QWidget *parent = nullptr);

    QLineEdit *edt_Group_No = nullptr;
    QPushButton *bbt_Group = nullptr;
    QLabel *wlbl_Group_Name = nullptr;
    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    QLabel *wlbl_From_Yoil = nullptr;
    QLabel *wlbl_To_Yoil = nullptr;

    void edtExit(QWidget *control) override;
    void bbtPrintClick() override;
    void bbtPreviewClick() override;

private:
    void printList(bool direct);
};

class TfrmFDP030 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFDP030();
    // The screen's query with the values searched, its condition line.
    void load(TfrmFDS030 &screen);
};

} // namespace reports
