#pragma once
// TfrmFAI090 ("VIP 고객 관리"): the VIP visits the front office prepares, in
// a period. The list "VIP 고객 리스트" on the left, the current visit's
// fields "VIP 정보 수정 및 등록" on the right; a field the user changes
// writes into the current row (a list without rows gets one), and Save
// sends every logged row to PR_FA090MS_01 in one transaction.
#include "app/zzi080_grid_edit.h"

class QGroupBox;
class QRadioButton;

namespace platform {
class TwEdit;
class TwMaskEdit;
}

namespace operations {

class TfrmFAI090 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFAI090(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *edt_VipNameS = nullptr;
    platform::TwMaskEdit *edt_FromDate = nullptr;
    platform::TwMaskEdit *edt_ToDate = nullptr;
    // Edit panel.
    platform::TwEdit *edt_RsvNo = nullptr;
    platform::TwEdit *edt_VipName = nullptr;
    platform::TwEdit *edt_Inwon = nullptr;
    platform::TwEdit *edt_Company = nullptr;
    platform::TwEdit *edt_Title = nullptr;
    platform::TwMaskEdit *edt_InDate = nullptr;
    platform::TwMaskEdit *edt_OutDate = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    QGroupBox *grpCancel = nullptr;
    QRadioButton *rbt_cancel = nullptr;
    QRadioButton *rbt_vizit = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtAddClick() override;
    void bbtSaveClick() override;
    void rgrGridRowChange();
    void rbt_cancelClick();
    void rbt_vizitClick();
    void edt_VipNameChange(QWidget *field);

    void ShowVipRow();
    void ClearVipFields();

private:
    // The grid column an edit field writes into.
    int columnOf(QWidget *field) const;
    // The current row, put into editing (a list without rows gets one).
    int editRow();
    // The value a field writes: a date without its literals.
    static QString fieldValue(QWidget *field);
    bool m_showing = false;
};

} // namespace operations
