#pragma once
// TfrmFAI910 ("단체등록"): the daily-ski contract screen's group
// registration. One group is edited by number (loaded on leaving the
// number field) with its business number, industry and area, and saved
// through PR_FA010MS_98; a general group's business number and a new
// group's number are given by the database and shown once stored. A
// double-click on the similar-groups list hands that group back: MemberNo
// and MemberName, result OK. Saving does not close the dialog.
#include "contracts/registration_dialog.h"

class QButtonGroup;
class QRadioButton;

namespace platform {
class Grid;
}

namespace contracts {

class TfrmFAI910 : public RegistrationDialog {
    Q_OBJECT
public:
    explicit TfrmFAI910(QWidget *parent = nullptr);

    // The result, read by the caller after OK.
    QString MemberNo;
    QString MemberName;

    platform::TwEdit *wedt_Member_No = nullptr;
    QPushButton *bbt_Member_No = nullptr;
    QLabel *wlbl_Member_No = nullptr;
    QRadioButton *rdb_Corporate = nullptr;    // "법인단체"
    QRadioButton *rdb_General = nullptr;      // "일반단체"
    platform::TwEdit *edt_Group_No = nullptr; // the group name
    platform::TwMaskEdit *msk_From_Date = nullptr;
    platform::TwMaskEdit *msk_To_Date = nullptr;
    platform::TwMaskEdit *edt_ID_No = nullptr;
    platform::TwEdit *edt_COMPANY = nullptr;
    QPushButton *bbt_company = nullptr;
    QLabel *lbl_company = nullptr;
    platform::TwEdit *edt_POSTNAME = nullptr;
    platform::TwEdit *edt_Area = nullptr;
    QPushButton *bbt_area = nullptr;
    QLabel *lbl_AreaName = nullptr;
    platform::TwEdit *edt_EMail = nullptr;
    platform::TwEdit *edt_Phone = nullptr;
    platform::TwEdit *edt_Fax = nullptr;
    platform::TwEdit *edt_HP = nullptr;
    platform::TwMaskEdit *edt_Post = nullptr;
    QPushButton *bbt_Post = nullptr;
    platform::TwEdit *edt_Office_Address1 = nullptr;
    platform::TwEdit *edt_Office_Address2 = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    platform::Grid *rgr_Member = nullptr;
    QPushButton *bbtSave = nullptr;

    void bbtSaveClick();
    void searchSimilarGroups();
    void loadGroup();
    void idNumberExit();
    void rgr_MemberDblClick(int row);

protected:
    void fieldLeft(QWidget *control) override;

private:
    QWidget *buildTop();
    QWidget *buildFields();
    // True when the number shown is a stored group's (its name shows).
    bool isStoredGroup() const;
    bool isGeneral() const;
    // "000-00-" and the series' next number, as proposed before the save.
    QString proposedBusinessNo() const;
    void fillBusinessNoFromSeries();

    QButtonGroup *m_kind = nullptr;
};

} // namespace contracts
