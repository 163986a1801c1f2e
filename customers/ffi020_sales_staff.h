#pragma once
// TfrmFFI020 "직원/딜러 등록": the sales staff and dealers of AD010MS in a
// read-only grid beside an edit panel; "직원신규" copies an employee of the
// member master, "딜러신규(F4)" adds a dealer with a number drawn by
// PR_FA010MS_14; F2 saves every new and changed row through PR_FA010MS_80 in
// one transaction. Only the staff-kind administrator (the setting
// [Staff] StaffKindAdminEmpNo of pilo_f.ini) changes a row's kind; kind and
// level go as loaded unless their choice was changed. Resident numbers show
// masked in the grid and in the Excel file, whole in the panel.
#include "app/fzi010_input_screen.h"

#include <QList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace app {
class RowEditor;
}

namespace customers {

class TfrmFFI020 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFFI020(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *wlbl_Emp_No = nullptr;
    QComboBox *Cmb_Staff = nullptr;   // "전체", "직원", "딜러"
    QComboBox *CmbYN = nullptr;       // "Y" current rows, "N" ended rows
    // Grid and edit panel.
    platform::Grid *RealGrid1 = nullptr;
    platform::TwLabel *wLabel1 = nullptr;    // the row's number
    platform::TwEdit *edtdiller = nullptr;   // a new row's number typed
    platform::TwEdit *edt_Emp_Name = nullptr;
    platform::TwEdit *edt_ID_No = nullptr;
    platform::TwEdit *edt_Company_Code = nullptr;
    QPushButton *bbt_Company_Code = nullptr;
    platform::TwLabel *wlbl_Company_Code = nullptr;
    platform::TwEdit *edt_Post_Name = nullptr;
    platform::TwEdit *edt_Office_Position = nullptr;
    platform::TwMaskEdit *msk_From_Date = nullptr;
    platform::TwMaskEdit *msk_To_Date = nullptr;
    platform::TwEdit *edt_EMail = nullptr;
    platform::TwEdit *edt_Phone = nullptr;
    platform::TwEdit *edt_Fax = nullptr;
    platform::TwEdit *edt_HP = nullptr;
    platform::TwMaskEdit *edt_Post = nullptr;
    platform::TwEdit *edt_Office_Address1 = nullptr;
    platform::TwEdit *edt_Office_Address2 = nullptr;
    QGroupBox *rdo_Level = nullptr;
    QList<QRadioButton *> levelItems;   // "소 장" .. "여 신" = "001" .. "005"
    QGroupBox *rdo_emp_gubun = nullptr;
    QList<QRadioButton *> kindItems;    // "판 촉" .. "컨벤션" = "001" .. "004"
    QPushButton *BitBtn3 = nullptr;     // "직원신규"
    QPushButton *bbtAdd = nullptr;      // "딜러신규(F4)"
    QPushButton *bbtExcel = nullptr;
    app::RowEditor *m_rows = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    bool hasUnsavedChanges() const override;
    void edtExit(QWidget *control) override;

    void BitBtn3Click();
    void bbtAddClick();
    void bbtExcelClick();

    // The employee number that may change a row's kind.
    static QString staffKindAdminEmpNo();

private:
    QWidget *buildPanel();
    void showChoices(int row);
    void choiceMade(const QString &title, QButtonGroup *group);
    bool addRow(const QHash<QString, QString> &values);

    QButtonGroup *m_levels = nullptr;
    QButtonGroup *m_kinds = nullptr;
    platform::TwLabel *lbl_ID_Shown = nullptr;
    bool m_kindAdmin = false;
};

} // namespace customers
