#pragma once
// FES043: the dealers' room nights and room sales of a period, per office,
// dealer and hotel, in total and per check-in month (the months of both
// years of a period across a year end add up in one column). The room
// reservations booked ('R') or in use ('U') by a dealer ("23…" of AD010MS,
// of the chosen office or of every office) that overlap the period count;
// room nights are nights × rooms, the amount FN_CAI010_04. Search and show
// only; "미리보기" opens the report of the same period (TfrmFER043).
#include "app/fzi020_grid_edit.h"
#include "app/fzp010_report_popup.h"
#include "app/report_declaration.h"

class QLabel;

namespace db {
enum class Driver;
}
namespace platform {
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

namespace fes043 {
// The list's SQL (parameters company_code, date_from, date_to).
QString dealerRoomsSql();
app::ReportDeclaration report(); // TfrmFER043
} // namespace fes043

class TfrmFER043 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFER043(QWidget *parent = nullptr);
};

class TfrmFES043 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFES043(QWidget *parent = nullptr);

    enum Column { cLocal, cDealerNo, cDealerName, cHotel, cTotalRooms, cTotalAmt, cFirstMonth };

    platform::TwMaskEdit *wedt_Date_From = nullptr;
    platform::TwMaskEdit *wedt_Date_To = nullptr;
    platform::TwEdit *wedt_Local_Office = nullptr;
    QPushButton *bbt_Local_Office = nullptr;
    QLabel *wlbl_Local_Office = nullptr;
    QPushButton *bbtPreview = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    virtual void bbt_Local_OfficeClick();
    virtual void wedt_Local_OfficeChange();
    virtual void bbtPreviewClick();
};

} // namespace customers
