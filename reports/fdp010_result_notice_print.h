#pragma once
// TfrmFDP010 ("연회결과통보서"): the print of the banquet result notice, on
// the landscape print base. The screen (TfrmFDS010) fills the fourteen value
// labels of the header block; the form reads the sections itself with the
// notice's queries (reports/result_notice_queries.h), formatting dates
// "yyyy-mm-dd" and amounts with thousands separators.
//
// The notice is laid out once per form into rows of framed cells (the left
// column at L0, the right at L0 + 480, the settlement block 40 below the
// lower one), one band per row under the header block, so pages are cut
// between rows, never through one, and the page total is known before the
// first page is drawn; print and preview draw the same pages.
#include "app/zzp010_print_base.h"

#include <QList>
#include <QString>

namespace reports {

class TfrmFDP010 : public app::TfrmZZP020 {
    Q_OBJECT
public:
    TfrmFDP010();

    void FormCreate() override;
    void qrpReportBeforePrint() override;

    // The header block (the summary band) and its value labels.
    platform::print::Band *QRBand1 = nullptr;
    platform::print::Element *qrl_Event_No = nullptr;
    platform::print::Element *qrl_Event_Name = nullptr;
    platform::print::Element *qrl_Member_No = nullptr;
    platform::print::Element *qrl_Member_Name = nullptr;
    platform::print::Element *qrl_Confirm_Date = nullptr;
    platform::print::Element *qrl_Change_Date = nullptr;
    platform::print::Element *qrl_Cnt = nullptr;
    platform::print::Element *qrl_Cust_Buseo_Name = nullptr;
    platform::print::Element *qrl_Cust_Emp_Name = nullptr;
    platform::print::Element *qrl_Emp_Contract_No = nullptr;
    platform::print::Element *qrl_Emp_Facing_No = nullptr;
    platform::print::Element *qrl_Date_From = nullptr;
    platform::print::Element *qrl_Date_To = nullptr;
    platform::print::Element *qrl_Remarks = nullptr;
    platform::print::Element *qrl_Main_Buttom = nullptr;
    platform::print::Element *qrl_Main_Buttom1 = nullptr;

    // One cell of the laid-out notice, in form pixels from L0 and T0.
    struct Cell {
        enum class Role { Title, Heading, Value };
        int x = 0, y = 0, width = 0, height = 20;
        QString text;
        Role role = Role::Value;
    };
    // The cells as laid out (after the first generation pass); a title cell
    // is one cell spanning its section's rows.
    const QList<Cell> &layoutCells() const { return m_cells; }
    // Origin of the sections in form pixels.
    int originLeft() const;
    int originTop() const;

private:
    void buildHeaderBlock();
    void layOut();

    QList<Cell> m_cells;
    bool m_laidOut = false;
};

} // namespace reports
