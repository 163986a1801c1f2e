#pragma once
// TfrmFFI010 "단체등록": the group register. The groups of BA040MS (member
// group code "40") in a read-only grid beside an edit panel bound to it by
// the fields' hints; new groups, corrections, and one save of every new and
// changed row through PR_FA010MS_98. A new row's number and a general
// group's business number are proposals: the procedure draws both under the
// allocation lock at the save, and the row shows what was stored. Groups are
// never deleted here; they end by their validity date. TfrmFDI090 is the same
// screen under its second program ID.
#include "app/fzi010_input_screen.h"

class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace app {
class RowEditor;
}

namespace customers {

class TfrmFFI010 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFFI010(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *wedt_Member_No = nullptr;
    QPushButton *bbt_Member_No = nullptr;
    platform::TwLabel *wlbl_Member_No = nullptr;
    // Grid and edit panel.
    platform::Grid *RealGrid1 = nullptr;
    QRadioButton *rdb_Corporate = nullptr;   // "법인단체"
    QRadioButton *rdb_General = nullptr;     // "일반단체"
    platform::TwLabel *wLabel1 = nullptr;    // the group number
    platform::TwEdit *edt_Group_No = nullptr;   // the group name
    platform::TwMaskEdit *msk_From_Date = nullptr;
    platform::TwMaskEdit *msk_To_Date = nullptr;
    platform::TwEdit *edt_ID_No = nullptr;      // business (or resident) number
    platform::TwEdit *edt_COMPANY = nullptr;
    QPushButton *bbt_company = nullptr;
    platform::TwLabel *lbl_company = nullptr;
    platform::TwEdit *edt_POSTNAME = nullptr;
    platform::TwEdit *edt_Area = nullptr;
    QPushButton *bbt_area = nullptr;
    platform::TwLabel *lbl_AreaName = nullptr;
    platform::TwEdit *edt_EMail = nullptr;
    platform::TwEdit *edt_Phone = nullptr;
    platform::TwEdit *edt_Fax = nullptr;
    platform::TwEdit *edt_HP = nullptr;
    platform::TwMaskEdit *edt_Post = nullptr;
    platform::TwEdit *edt_Office_Address1 = nullptr;
    platform::TwEdit *edt_Office_Address2 = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    QPushButton *bbtAdd = nullptr;
    app::RowEditor *m_rows = nullptr;

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    bool hasUnsavedChanges() const override;
    void edtExit(QWidget *control) override;

    virtual void bbtAddClick();
    void edt_ID_NoExit();

    // The number the range would give next ("40", six digits, "00"); empty
    // when no range is in use or it is used up.
    static QString proposedGroupNo();

private:
    QWidget *buildPanel();
    void putCell(const QString &title, const QString &value);

    platform::TwLabel *lbl_ID_Shown = nullptr;   // the business number as the grid shows it
};

class TfrmFDI090 : public TfrmFFI010 {
    Q_OBJECT
public:
    explicit TfrmFDI090(QWidget *parent = nullptr);
};

} // namespace customers
