#pragma once
// The sales-promotion staff's plans, three grid-edit screens:
//   FBI010 the plan weeks of a month (FB010MS, PR_FB010MS_01): which days
//          form week 1, 2, ...; a month without weeks opens one new row;
//   FBI020 one staff member's plan per week of a month (FB020MS,
//          PR_FB020MS_01), the month's weeks listed beside it (rgrJugan);
//   FBI021 one staff member's yearly target per market segment (FB021MS,
//          PR_FB021MS_01): every segment listed with the staff member's
//          target and the target of all staff; after a save the list is
//          searched again so the totals follow.
// The staff field starts as the user's own staff number (employee number +
// "00"); its name label shows the staff member's name, and the button
// beside it (FBI020, FBI021) opens the "계약직원" lookup.
#include "app/fzi020_grid_edit.h"

class QLabel;
class QPushButton;

namespace platform {
class Grid;
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFBI010 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFBI010(QWidget *parent = nullptr);
    platform::TwMaskEdit *msk_Plan_ym = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;

private:
    QString m_month;   // of the last search: the rows saved belong to it
};

class TfrmFBI020 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFBI020(QWidget *parent = nullptr);
    platform::TwMaskEdit *msk_Plan_ym = nullptr;
    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    QLabel *wlbl_Emp_No = nullptr;
    platform::Grid *rgrJugan = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void edt_Emp_NoChange();

private:
    QString m_month;
    QString m_empNo;
};

class TfrmFBI021 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFBI021(QWidget *parent = nullptr);
    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    QLabel *wlbl_Emp_No = nullptr;
    platform::TwEdit *edt_Year = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void edt_Emp_NoChange();
};

} // namespace customers
