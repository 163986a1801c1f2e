#pragma once
// The report viewers of the outlet-sales area: the leased outlets' results
// (FCS110), detailed results (FCS120), sales-share payments (FCS130) and
// monthly group-use comparison (FCS092), each by month with a step back and
// forth; the deferred-payment detail of a day (FCS135), the sales share of
// a period and sales office (FCS140) and the three-month sales (FJS010).
// Each is a declared report; a month or date that is no calendar date stops
// the search before the server is asked.
#include "app/common_routines.h"
#include "app/fzs020_report_screen.h"
#include "app/report_declaration.h"
#include "app/zzs040_report_screen.h"

class QToolButton;

namespace platform {
class TwMaskEdit;
}

namespace outlet_sales {

// The month step of the month tabs (app/common_routines.h).
using app::StepMonth;

// The declarations (also what the tests ask the loopback server for).
app::ReportDeclaration LeasedResultsReport();          // FCS110
app::ReportDeclaration LeasedDetailReport();           // FCS120
app::ReportDeclaration LeasedSharePaymentReport();     // FCS130
app::ReportDeclaration LeasedGroupUseReport();         // FCS092
app::ReportDeclaration LeasedDeferredReport();         // FCS135
app::ReportDeclaration LeasedSalesShareReport();       // FCS140
app::ReportDeclaration ThreeMonthSalesReport();        // FJS010

// A month report tab with btnMinus and btnPlus on either side of medMonth.
class MonthReportTab : public app::TfrmZZS040 {
    Q_OBJECT
public:
    MonthReportTab(QWidget *parent, const app::ReportDeclaration &declaration);

    platform::TwMaskEdit *medMonth = nullptr;
    QToolButton *btnMinus = nullptr;
    QToolButton *btnPlus = nullptr;

    void bbtSearchClick() override;
    void btnMinusClick();
    void btnPlusClick();
};

class TfrmFCS110 : public MonthReportTab {
    Q_OBJECT
public:
    explicit TfrmFCS110(QWidget *parent = nullptr);
};
class TfrmFCS120 : public MonthReportTab {
    Q_OBJECT
public:
    explicit TfrmFCS120(QWidget *parent = nullptr);
};
class TfrmFCS130 : public MonthReportTab {
    Q_OBJECT
public:
    explicit TfrmFCS130(QWidget *parent = nullptr);
};
class TfrmFCS092 : public MonthReportTab {
    Q_OBJECT
public:
    explicit TfrmFCS092(QWidget *parent = nullptr);
};

class TfrmFCS135 : public app::TfrmFZS020 {
    Q_OBJECT
public:
    explicit TfrmFCS135(QWidget *parent = nullptr);
    void bbSearchClick() override;
};

class TfrmFCS140 : public app::TfrmZZS040 {
    Q_OBJECT
public:
    explicit TfrmFCS140(QWidget *parent = nullptr);
    void bbtSearchClick() override;
};

class TfrmFJS010 : public app::TfrmFZS020 {
    Q_OBJECT
public:
    explicit TfrmFJS010(QWidget *parent = nullptr);
    void FormShow() override;
};

} // namespace outlet_sales
