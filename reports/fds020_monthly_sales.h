#pragma once
// TfrmFDS020 ("월별 연회매출 실적"): the banquets that had sales in one month,
// one row per banquet with its contract staff member, dates, codes, head
// count and the month's sales; Excel; the print TfrmFDP020 ("기간별
// 연회매출현황") of the month's sales per staff member and day with the day
// totals "일계", the staff totals "계약자계" and "총계".
//
// A banquet without a staff member or without one of its codes is listed
// with empty names. The month filters the sale dates, not the contracts'
// dates. Rows come by staff name, start date and event number. Print and
// Preview print by their buttons only (F11 and Shift+F11 do nothing here).
#include "app/fzp001_print_base.h"
#include "app/fzs010_list_screen.h"

namespace platform {
class TwMaskEdit;
}

namespace reports {

class TfrmFDS020 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFDS020(QWidget *parent = nullptr);

    platform::TwMaskEdit *msk_Sale_Date_From = nullptr;   // "YYYYMM"

    void FormShow() override;
    void bbtPrintClick() override;
    void bbtPreviewClick() override;
};

class TfrmFDP020 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFDP020();
    // Reads the month's sales ("YYYYMM") with their totals into cdsQuery.
    void load(const QString &month);

    // The print's SQL: the detail rows of the month in roll-up order
    // (:Sale_date = the month followed by "%").
    static QString detailSql();
};

} // namespace reports
