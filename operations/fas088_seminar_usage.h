#pragma once
// The seminar-room usage statistics: per room, on how many days of each
// weekday confirmed contracts used it, for how much, and on what share of
// the days; TfrmFAS088 per month, TfrmFAS089 per year. They read the
// contracts' seminar lines (FA012MS of confirmed, uncancelled contracts),
// search and show only, and open the matching report of the report server
// in a window of its own (TfrmFAR088, TfrmFAR089) from "Excel".
//
// A month (a year) counts whole: a period that touches one day of it shows
// the whole month's (year's) use against the whole month's (year's) days. A
// room is used on a day when one line or more of it falls on that day; the
// amount adds up every line.
#include "app/fzi020_grid_edit.h"
#include "app/fzp010_report_popup.h"
#include "app/report_declaration.h"

class QLabel;

namespace db {
enum class Driver;
}
namespace platform {
class TwMaskEdit;
}

namespace operations {

namespace fas088 {
// The statistics' SQL (parameters FROM_DATE, TO_DATE, and FIRST_DAY,
// LAST_DAY: the first and last day of the months, or years, the period
// touches).
QString monthlySql(db::Driver driver);
QString yearlySql(db::Driver driver);
app::ReportDeclaration monthlyReport();   // TfrmFAR088
app::ReportDeclaration yearlyReport();    // TfrmFAR089
} // namespace fas088

class TfrmFAR088 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFAR088(QWidget *parent = nullptr);
};

class TfrmFAR089 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFAR089(QWidget *parent = nullptr);
};

// What the monthly and the yearly screen share: the period, the note, the
// search, the report window.
class SeminarUsageScreen : public app::TfrmFZI020 {
    Q_OBJECT
public:
    enum class Span { Month, Year };
    SeminarUsageScreen(Span span, QWidget *parent);

    platform::TwMaskEdit *edt_Sale_Date_From = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_To = nullptr;
    QLabel *lblNote = nullptr;
    QPushButton *bbtExcel = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    virtual void bbtExcelClick();

protected:
    // A new report window of the screen (shown by bbtExcelClick).
    virtual app::TfrmFZP010 *newReportWindow() = 0;

private:
    Span m_span;
};

class TfrmFAS088 : public SeminarUsageScreen {
    Q_OBJECT
public:
    explicit TfrmFAS088(QWidget *parent = nullptr);

protected:
    app::TfrmFZP010 *newReportWindow() override { return new TfrmFAR088; }
};

class TfrmFAS089 : public SeminarUsageScreen {
    Q_OBJECT
public:
    explicit TfrmFAS089(QWidget *parent = nullptr);

protected:
    app::TfrmFZP010 *newReportWindow() override { return new TfrmFAR089; }
};

} // namespace operations
