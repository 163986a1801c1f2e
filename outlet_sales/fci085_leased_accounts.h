#pragma once
// TfrmFCI085 ("임대업장 사업자 관리"): the operator account of each leased
// outlet (FC030MS) on the row editor: business number, representative,
// password, use flag, period and commission rate. Save and Delete go
// through one handler and PR_FC020MS_41 with the row's state ("I" added,
// "U" stored, "D" deleted after asking). After a commit the saved row shows
// what is stored (a removed one leaves the list) and every other row keeps
// its unsaved edits; a refused save keeps what was typed.
//
// The password is held only in the masked field (every character shown as
// "*", at most 20 letters and digits) and in a hidden column of the list;
// it is read through FN_ZA010MS_04 and stored protected by the procedure.
#include "app/fzi010_input_screen.h"

class QPushButton;

namespace app {
class RowEditor;
}
namespace platform {
class Grid;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace outlet_sales {

class TfrmFCI085 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFCI085(QWidget *parent = nullptr);

    platform::Grid *RealGrid1 = nullptr;
    platform::TwEdit *edt_Upjang = nullptr;
    QPushButton *bbt_area = nullptr;
    platform::TwLabel *lbl_UpjangName = nullptr;
    platform::TwEdit *edt_ID_No = nullptr;
    platform::TwEdit *edt_Name = nullptr;
    platform::TwEdit *edt_Password = nullptr;
    platform::TwCombo *cmb_Pay_Code = nullptr;   // "사용여부"
    platform::TwMaskEdit *msk_From_Date = nullptr;
    platform::TwMaskEdit *msk_To_Date = nullptr;
    platform::TwEdit *edt_COMPANY = nullptr;     // "수수료율"
    QPushButton *bbtAdd = nullptr;
    QPushButton *bbtDelete = nullptr;
    app::RowEditor *rows() const { return m_rows; }

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtAddClick();
    void bbtDeleteClick();
    bool hasUnsavedChanges() const override;

private:
    void save(bool deleting);
    void loadList();
    // The accounts as the list reads them, without an order.
    static QString accountSql();
    app::RowEditor *m_rows = nullptr;
};

} // namespace outlet_sales
