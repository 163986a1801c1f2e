#pragma once
// TfrmFas086 ("세미나실현황판 조회"): the seminar-room board entries (FA012HH)
// of a period as one list with names instead of codes, optionally of one
// sales employee and of one event name; with "확정" the confirmed seminar
// lines of the contracts (FA012MS) instead, in the same thirteen columns.
// Excel through the list base; print and preview through TfrmFap086
// ("일자별 세미나실 현황판"), which prints the list's rows in the list's order
// with the group or banquet name of an entry in the "연회명" column.
#include "app/fzp001_print_base.h"
#include "app/zzs020_list_screen.h"

#include <QString>

class QComboBox;
class QKeyEvent;
class QPushButton;

namespace db {
class Query;
}
namespace platform {
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace operations {

namespace fas086 {

// What a search of the list asks.
struct ListFilter {
    QString fromDate, toDate;   // YYYYMMDD, both included
    QString salesEmpNo;         // a staff number (employee number + "00"); empty: everyone
    QString eventName;          // a part of the event name; empty: any
    bool confirmed = false;     // "확정": the contracts' seminar lines
};

// The list's SQL: the board entries, or with `confirmed` the contract lines.
// The fields, in the list's order: START_DATE, SALES_EMP_NAME, EVENT_NAME,
// UPJANG_NAME, MENU_NAME, KEY_SEQ, START_TIME, END_TIME, PERSON_CNT,
// SALE_AMT, CONFIRM, BLOCKDATE, REMARKS. For the print an entry's
// EVENT_NAME is its REMARKS (the list shows "블럭지정").
QString listSql(bool confirmed, bool forPrint);
// Binds the filter to a query of listSql.
void bindFilter(db::Query &query, const ListFilter &filter);

} // namespace fas086

class TfrmFap086 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFap086();
    platform::print::Element *From_date = nullptr;
    platform::print::Element *To_date = nullptr;
    // Reads the rows of the filter; the two labels take the dates as shown.
    void load(const fas086::ListFilter &filter, const QString &fromShown, const QString &toShown);
};

class TfrmFas086 : public app::TfrmZZS020 {
    Q_OBJECT
public:
    explicit TfrmFas086(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    platform::TwEdit *edt_name = nullptr;
    QPushButton *bbt_Contract_Emp = nullptr;
    platform::TwLabel *wlbl_Contract_Emp = nullptr;
    platform::TwEdit *edt_eventname = nullptr;
    QComboBox *chkcond = nullptr;
    QPushButton *Button1 = nullptr;

    // The search panel's values.
    fas086::ListFilter filter() const;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtPrintClick() override;
    void bbtPreviewClick() override;
    void bbt_Contract_EmpClick();
    void Button1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The print form of the current search values, read and ready.
    std::unique_ptr<TfrmFap086> preparedPrint();
    bool edt_KeyPress(QWidget *control, QKeyEvent *event);
};

} // namespace operations
