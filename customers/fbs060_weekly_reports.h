#pragma once
// The weekly and monthly sales reports of the sales-promotion staff, shown
// in the tab's viewer for a plan week or a month of the week calendar
// FB010MS:
//   FBS060 weekly report of a part   "WeeklySalesReport_Part.mrd" (second server)
//          /rp [week's first day] [week's last day] [department]
//   FBS061 weekly report of a staff member "WeekSalesReport_Individual.mrd"
//          /rp [staff number] [week's first day] [week's last day]
//   FBS070 monthly report of a part  "MonthlySalesReport_Part.mrd"
//          /rp [YYYYMM] [department]
// The weekly tabs open on today's plan week (ZX020MS.GOLF_REST_REMARK of
// today); choosing a week, or changing the month while a week is chosen,
// looks the week's days up again, and a week the month does not have
// empties the choice and both days. The monthly tab shows the first and last
// day of the month's weeks beside the month.
#include "app/fzs020_report_screen.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

// The departments the part reports are asked for, in their list order.
QStringList SalesPartNames();

class SalesReportTab : public app::TfrmFZS020 {
    Q_OBJECT
public:
    enum class Kind { PartWeek, StaffWeek, PartMonth };
    SalesReportTab(QWidget *parent, Kind kind);

    platform::TwMaskEdit *msk_Plan_ym = nullptr;
    QComboBox *cmbPlanJu = nullptr;       // FBS060, FBS061
    QLabel *wlbDateFrom = nullptr;
    QLabel *wlbDateTo = nullptr;
    QComboBox *cmbDept = nullptr;         // FBS060, FBS070
    platform::TwEdit *edt_Emp_No = nullptr;   // FBS061
    QPushButton *bbt_Emp_No = nullptr;
    QLabel *wlbl_Emp_No = nullptr;

    void FormShow() override;
    void bbSearchClick() override;
    void cmbPlanJuChange();
    void msk_Plan_ymChange();
    void edt_Emp_NoChange();
    void bbt_Emp_NoClick();

private:
    // Shows the week's days of the month (all empty when it has no such week).
    void showWeek(const QString &month, const QString &week);
    Kind m_kind;
};

class TfrmFBS060 : public SalesReportTab {
    Q_OBJECT
public:
    explicit TfrmFBS060(QWidget *parent = nullptr) : SalesReportTab(parent, Kind::PartWeek) {}
};

class TfrmFBS061 : public SalesReportTab {
    Q_OBJECT
public:
    explicit TfrmFBS061(QWidget *parent = nullptr) : SalesReportTab(parent, Kind::StaffWeek) {}
};

class TfrmFBS070 : public SalesReportTab {
    Q_OBJECT
public:
    explicit TfrmFBS070(QWidget *parent = nullptr) : SalesReportTab(parent, Kind::PartMonth) {}
};

} // namespace customers
