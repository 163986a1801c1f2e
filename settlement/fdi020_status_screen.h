#pragma once
// TfrmFDI020 ("연회 매출/정산 현황"): banquets with their sales, direct and
// deferred receipts, settled amount, remainder and deposits over a date range
// and an event-number range (settlement/settlement_status.h), the sales and
// receipts of the current event below, the Excel export of the list, the
// printed status report TfrmFDP021, and the settlement screen for an event
// on a double-click. It writes nothing.
#include "app/fzi010_input_screen.h"
#include "app/zzp010_print_base.h"
#include "settlement/inquiry_support.h"
#include "settlement/settlement_status.h"

class QPushButton;

namespace platform {
class Grid;
}

namespace settlement {

// The printed status report: A4 landscape, one line per report row
// (status::reportSql): an event's figures, then its sales lines.
class TfrmFDP021 : public app::TfrmZZP020 {
    Q_OBJECT
public:
    TfrmFDP021();
    void FormCreate() override;
    // Reads the report rows for the bounds.
    void load(const status::Bounds &bounds);

    platform::print::Element *qrlId = nullptr;
    platform::print::Band *qrbColumnHeader = nullptr;
    platform::print::Band *qrbDetail = nullptr;
};

class TfrmFDI020 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFDI020(QWidget *parent = nullptr);

    inquiry::DateField msk_Date_From, msk_Date_To;
    inquiry::EventField edt_Event_No_From, edt_Event_No_To;
    platform::Grid *rgr_Mkam_Info = nullptr;
    platform::Grid *rgr_Sale_Detail = nullptr;
    platform::Grid *rgr_Ipgum_Detail = nullptr;
    QPushButton *bbtPreview = nullptr;
    QPushButton *bbtExcel = nullptr;
    QPushButton *bbtPrint = nullptr;   // "출력(F11)": shown, no action

    bool edt_KeyPress(QWidget *control, QKeyEvent *event) override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtPreviewClick();
    void bbtExcelClick();
    void rgr_Mkam_InfoDblClick();
    // The bounds of the last search (the preview prints them).
    const status::Bounds &searched() const { return m_searched; }

private:
    void loadDetails(int row);
    status::Bounds m_searched;
};

} // namespace settlement
