#pragma once
// The report viewers of banquet operations: rental sales results (FAI030),
// gondola use by group and day (FAS120), the sales office's daily work
// status (FAS140), the event schedule by outlet kind (FAS130), and the
// banquet forecast by day and meal (FAS110) with its report window
// (TfrmFAR110). They only read.
#include "app/fzp010_report_popup.h"
#include "app/fzs010_list_screen.h"
#include "app/fzs020_report_screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace platform {
class ReportViewer;
class TwEdit;
class TwMaskEdit;
}

namespace operations {

// The declarations of the viewers on the report servers (also what the
// tests ask the loopback server for).
app::ReportDeclaration RentalSalesReport();     // FAI030
app::ReportDeclaration GondolaUseReport();      // FAS120
app::ReportDeclaration DailyWorkReport();       // FAS140
app::ReportDeclaration ForecastReport();        // TfrmFAR110

class TfrmFAI030 : public app::TfrmFZS020 {
    Q_OBJECT
public:
    explicit TfrmFAI030(QWidget *parent = nullptr);
};

class TfrmFAS120 : public app::TfrmFZS020 {
    Q_OBJECT
public:
    explicit TfrmFAS120(QWidget *parent = nullptr);
};

class TfrmFAS140 : public app::TfrmFZS020 {
    Q_OBJECT
public:
    explicit TfrmFAS140(QWidget *parent = nullptr);
};

// The forecast's report window: only the viewer, which it leaves as it is.
class TfrmFAR110 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFAR110(QWidget *parent = nullptr);
    void FormShow() override;
};

// The event schedule: period, outlet kind, outlet and the ski-camp flag; one
// search until Cancel.
class TfrmFAS130 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS130(QWidget *parent = nullptr);

    platform::TwMaskEdit *edt_Sale_Date_From = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_To = nullptr;
    QComboBox *cb_upjang = nullptr;
    QLabel *lbl_upjang = nullptr;
    QGroupBox *gbox_upjang = nullptr;
    platform::TwEdit *wedt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    QLabel *wlbl_Upjang_code = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    platform::ReportViewer *Rdviewer401 = nullptr;

    void FormShow() override;
    void cb_upjangChange();
    void bbt_Upjang_CodeClick();
    void wedt_Upjang_CodeChange();
    void bbtSearchClick() override;
    void bbtCancelClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The forecast by day and meal: one row per day and banquet with breakfast,
// lunch, dinner and the seminar; Preview shows the report version.
class TfrmFAS110 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS110(QWidget *parent = nullptr);
    void bbtPreviewClick() override;
};

// The forecast query (its parameters :from_start_Date and :to_start_Date).
QString ForecastSql();

} // namespace operations
