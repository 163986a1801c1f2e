#pragma once
// The staff of the leased outlets (FC020MS): a read-only list of every staff
// member ("16" numbers) and the entry fields beside it that follow the
// selected row (app::RowEditor; the key is the number and name pair). The
// entry fields are the screen's record form: columns, lengths and checks.
//
// TfrmFCI080 ("임대업장 사원등록") saves the selected staff member with its
// own state through PR_FCI020MS_11: "I" for a row added with "신규(F4)",
// "U" for a stored one; "삭제(F9)" of a stored member asks first and
// removes it at once ("D").
// TfrmFCI070 ("임대업장 사원등록(일괄)") saves every added, changed and
// removed row once through PR_FC020MS_11, with "I", "U" or "D".
//
// A staff number not "16" followed by digits is refused ("사번을 확인해
// 주세요."), an outlet code naming no leased outlet counts as none. A failed
// save keeps every entry, row and mark; they clear after the commit only.
#include "app/fzi010_input_screen.h"

class QPushButton;

namespace app {
class RowEditor;
}
namespace platform {
class Grid;
class TwEdit;
class TwLabel;
} // namespace platform

namespace outlet_sales {

class LeasedStaffScreen : public app::TfrmFZI010 {
    Q_OBJECT
public:
    platform::Grid *RealGrid1 = nullptr;
    platform::TwEdit *staffEdit = nullptr;     // "사   번"
    platform::TwEdit *nameEdit = nullptr;      // "이   름"
    platform::TwEdit *upjangEdit = nullptr;    // the outlet code
    QPushButton *upjangButton = nullptr;       // its lookup "코드분류"
    platform::TwLabel *upjangLabel = nullptr;  // the outlet's name
    QPushButton *bbtAdd = nullptr;
    QPushButton *bbtDelete = nullptr;
    app::RowEditor *rows() const { return m_rows; }

    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtAddClick();
    virtual void bbtDeleteClick() = 0;
    bool hasUnsavedChanges() const override;

protected:
    struct Profile {
        const char *objectName, *caption, *procedure;
        const char *staffName, *nameName, *upjangName, *buttonName, *labelName;
        QString upjangTitle;   // the list's outlet-code column
        bool batch = false;
        // The captions of the entry fields: staff number, name, outlet.
        QString staffCaption, nameCaption, upjangCaption;
    };
    LeasedStaffScreen(const Profile &profile, QWidget *parent);
    void openOutletLookup();
    // The entry checks of the current row; false (with its message, the
    // field focused) when one fails.
    bool checkCurrentRow();
    void loadList();

    Profile m_profile;
    app::RowEditor *m_rows = nullptr;
};

class TfrmFCI080 : public LeasedStaffScreen {
    Q_OBJECT
public:
    explicit TfrmFCI080(QWidget *parent = nullptr);
    platform::TwEdit *edt_Sabun = nullptr, *edt_Name = nullptr, *edt_Upjang = nullptr;
    QPushButton *bbt_area = nullptr;
    platform::TwLabel *lbl_UpjangName = nullptr;

    void bbtSaveClick() override;
    void bbtDeleteClick() override;
};

class TfrmFCI070 : public LeasedStaffScreen {
    Q_OBJECT
public:
    explicit TfrmFCI070(QWidget *parent = nullptr);
    platform::TwEdit *edt_Detai = nullptr, *edt_Detail_Name = nullptr, *edt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    platform::TwLabel *wlbl_Upjang_Name = nullptr;

    void bbtSaveClick() override;
    void bbtDeleteClick() override;
};

} // namespace outlet_sales
