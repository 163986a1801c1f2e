#pragma once
// The two line editors of a banquet contract, dialogs on the grid-edit
// template shown modally by the contract screen:
//   TfrmFAH018 ("frmFAH018") the reference lines printed on the contract
//              (FA018MT, PR_FA018MS_01);
//   TfrmFAH019 ("frmFAH019") the event orders (FA019MS, PR_FA019MS_01), with
//              the order-code lookup "Order구분" on column 0.
//
// The caller creates the dialog, sets EventNo and runs it (ShowModal). On
// show the event number and its account's name appear in "* 연회번호" and the
// lines are searched; searches and saves use EventNo. After a save the lines
// are listed again, so a new line shows the number the database gave it.
#include "app/fzi020_grid_edit.h"

#include <QString>

class QLabel;

namespace platform {
class TwEdit;
class TwLabel;
} // namespace platform

namespace contracts {

// What the two editors share: the event number field with the account's
// name, the search and the save of the event's lines.
class EventLineDialog : public app::TfrmFZI020 {
    Q_OBJECT
public:
    EventLineDialog(const app::GridEditDecl &decl, const QString &caption, QWidget *parent);

    // The event number, set by the caller before the dialog is shown.
    QString EventNo;

    QLabel *lblMemberNo = nullptr;                // "* 연회번호"
    platform::TwEdit *wedt_Member_No = nullptr;   // shows EventNo
    platform::TwLabel *wlbl_Member_Name = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
};

class TfrmFAH018 : public EventLineDialog {
    Q_OBJECT
public:
    explicit TfrmFAH018(QWidget *parent = nullptr);
};

class TfrmFAH019 : public EventLineDialog {
    Q_OBJECT
public:
    explicit TfrmFAH019(QWidget *parent = nullptr);

    // The order-code filter of the search: hidden and always empty, so
    // every order of the event is listed.
    platform::TwEdit *edt_Order_Code = nullptr;

    void bbtSearchClick() override;
    // The order-code lookup on column 0 (a double-click or F1).
    void rgrGridDblClick();
    void GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) override;
};

} // namespace contracts
