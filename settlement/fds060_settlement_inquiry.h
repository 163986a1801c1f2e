#pragma once
// TfrmFDS060 ("연회정산조회"): for one event, every outlet's sales by
// category, outlet, date, menu and room, with the outlet's direct and
// deferred receipts, then the heading "지불내역" and the event's payments by
// date, outlet and pay code; one query (settlement::inquirySql), Excel and
// the column menu of the database-grid list base.
//
// TfrmFDS080: the confirmed, uncancelled events of a period that have no
// settlement data yet, optionally of one contract employee, read-only on the
// grid-edit template; a double-click opens the event in the settlement screen.
#include "app/fzi020_grid_edit.h"
#include "app/zzs020_list_screen.h"
#include "settlement/inquiry_support.h"

namespace settlement {

// The inquiry rows of :aEventNo (fields TITLE, UPJANG_NAME, SALE_AMT_110,
// SALE_AMT_150, SALE_DATE, MENU_NAME, ROOM_TYPE, SALE_QTY, SALE_AMT, all
// text). Receipts follow the shared money rule: summary lines and a
// deposit's own lines are left out.
QString inquirySql();

class TfrmFDS060 : public app::TfrmZZS020 {
    Q_OBJECT
public:
    explicit TfrmFDS060(QWidget *parent = nullptr);
    QLineEdit *wedt_Event_No = nullptr;

    // The field has the focus when shown. (The base's Print and Preview
    // only guard: they print nothing on this screen.)
    void FormShow() override;
};

class TfrmFDS080 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFDS080(QWidget *parent = nullptr);

    inquiry::DateField edt_Sale_Date_From, edt_Sale_Date_To;
    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *lbl_Emp_Name = nullptr;

    bool edtKeyPress(QWidget *control, QKeyEvent *event) override;
    void bbtSearchClick() override;
    void bbt_Emp_NoClick();
    void rgrGridDblClick();
};

} // namespace settlement
