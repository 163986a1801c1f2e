#pragma once
// The group dialogs of the seminar-room board, bordered dialogs on the
// grid-edit template shown modally by the board:
//   TfrmFAS083 ("frmFAS083") blocks one room for the same hours on every day
//              of a period (PR_FAS080_03): a search first lists any entry of
//              the room in the period (the conflict panel) or proposes one
//              row per day; the ticked rows are saved;
//   TfrmFAS087 ("frmFAS087") lists the entries of a period by person in
//              charge, status and optionally outlet and room; the ticked
//              ones are removed with one save (PR_FAS080_04).
// Only staff of kind "005" may choose the status "확정".
#include "app/fzi020_grid_edit.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class Grid;
class Panel;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace operations {

// The search fields both dialogs share.
class SeminarGroupDialog : public app::TfrmFZI020 {
    Q_OBJECT
public:
    SeminarGroupDialog(const app::GridEditDecl &decl, const QString &name, QWidget *parent);

    platform::TwEdit *edt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    platform::TwLabel *wlbl_Upjang_Code = nullptr;
    platform::TwEdit *edt_Marketing_Menu = nullptr;
    QPushButton *bbt_Marketing_Menu = nullptr;
    platform::TwLabel *wlbl_Marketing_Menu = nullptr;
    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *wlbl_Emp_No = nullptr;
    platform::TwCombo *cmb_Status = nullptr;
    QLabel *lbl_Status = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_From = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_To = nullptr;
    QCheckBox *ckbAllYn = nullptr;

    void FormShow() override;
    void bbtCancelClick() override;
    void bbt_Upjang_CodeClick();
    void bbt_Marketing_MenuClick();
    void bbt_Emp_NoClick();
    virtual void edt_Emp_NoChange();
    void cmb_StatusChange();
    // Puts "Y" (ticked) or "N" into the mark column of every row through the
    // grid's edit cycle, so each row counts as changed.
    void ckbAllYnClick();

protected:
    // The field rows of the search panel, in the order shown.
    QWidget *fieldsPanel() const { return m_fields; }
    void addFieldRow(const QString &caption, const QList<QWidget *> &widgets);
    // The grid column of the mark ("Chk").
    virtual int markColumn() const = 0;
    [[noreturn]] void refuse(QWidget *focus, const QString &text);

private:
    QWidget *m_fields = nullptr;
    int m_row = 0;
};

class TfrmFAS083 : public SeminarGroupDialog {
    Q_OBJECT
public:
    explicit TfrmFAS083(QWidget *parent = nullptr);

    platform::TwMaskEdit *edt_Marketing_Start_Time = nullptr;
    platform::TwMaskEdit *edt_Marketing_Use_Time = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    platform::TwMaskEdit *med_BlockDate = nullptr;
    platform::Panel *panCheck = nullptr;
    platform::Grid *rgrCheck = nullptr;
    QPushButton *Button1 = nullptr;

    void FormShow() override;
    void edt_Emp_NoChange() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void SaveAll() override;

protected:
    int markColumn() const override { return 9; }

private:
    void unlockBlockDate();
};

class TfrmFAS087 : public SeminarGroupDialog {
    Q_OBJECT
public:
    explicit TfrmFAS087(QWidget *parent = nullptr);

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;

protected:
    int markColumn() const override { return 9; }
};

} // namespace operations
