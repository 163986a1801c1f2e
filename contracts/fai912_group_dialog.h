#pragma once
// TfrmFAI912 ("단체등록"): the contract screen's group registration. Groups
// are found by name in a list of those whose period has not ended, edited
// in the panel below it or entered as new ("New(F4)"), and saved through
// PR_FAI911_01 with the point-accrual choice. A new group's number is given
// by the database and shown once it is stored; saving again changes it.
// The caller reads nothing back; the dialog ends with Cancel.
#include "contracts/registration_dialog.h"

class QLineEdit;
class QRadioButton;
class QButtonGroup;

namespace platform {
class Grid;
}

namespace contracts {

class TfrmFAI912 : public RegistrationDialog {
    Q_OBJECT
public:
    explicit TfrmFAI912(QWidget *parent = nullptr);

    // The search: the groups of :aName (NULL: all) whose period ends after
    // :aToday, in the list's column order.
    static QString SearchSql();

    // Search bar.
    platform::TwEdit *edt_member_name = nullptr;
    QPushButton *bbtSearch = nullptr;
    platform::Grid *rgrGrid = nullptr;
    // Edit panel, left.
    platform::TwEdit *edt_Group_No = nullptr;
    platform::TwEdit *edt_group_name = nullptr;
    platform::TwMaskEdit *msk_From_Date = nullptr;
    platform::TwMaskEdit *msk_To_Date = nullptr;
    platform::TwEdit *wedt_sphere_gubun = nullptr;
    QPushButton *bbt_sphere_gubun = nullptr;
    QLabel *wlbl_sphere_gubun = nullptr;
    platform::TwEdit *wedt_Market_Gubun1 = nullptr;
    QPushButton *bbt_Market_Gubun1 = nullptr;
    QLabel *wlbl_Market_Gubun1 = nullptr;
    platform::TwEdit *wedt_Market_Gubun = nullptr;
    QPushButton *bbt_Market_Gubun = nullptr;
    QLabel *wlbl_Market_Gubun = nullptr;
    platform::TwEdit *edt_Area = nullptr;
    QPushButton *bbt_Area = nullptr;
    QLabel *wlbl_Area = nullptr;
    QRadioButton *rdbCheckY = nullptr;
    QRadioButton *rdbCheckN = nullptr;
    // Edit panel, right.
    platform::TwEdit *edt_EMail = nullptr;
    platform::TwEdit *edt_Phone = nullptr;
    platform::TwEdit *edt_Fax = nullptr;
    platform::TwEdit *edt_HP = nullptr;
    platform::TwMaskEdit *edt_Post = nullptr;
    QPushButton *bbt_Post = nullptr;
    platform::TwEdit *edt_Address1 = nullptr;
    platform::TwEdit *edt_Address2 = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    platform::TwEdit *edt_damdang = nullptr;
    // Buttons.
    QPushButton *bbtSave = nullptr;
    QPushButton *bbtNew = nullptr;
    QPushButton *bbtCancel = nullptr;

    void bbtSearchClick();
    void bbtSaveClick();
    void bbtNewClick();
    void bbtCancelClick();
    void rgrGridDblClick();

private:
    QWidget *buildSearchBar();
    QWidget *buildEditPanel();
    void connectFollowUps();
    void fillFromRow(int row);
    void selectQuietly(int row);
    void followUp(QLineEdit *field, QLabel *label, const QString &head, const QString &column);
    void copyIntoRow(const QString &column, const QString &value);
    void openCodeLookup(QLineEdit *field, const QString &title, const QString &sql, const QString &param);
    void setPointChoice(bool earns);

    QButtonGroup *m_point = nullptr;
    bool m_quiet = false; // the list's row is set by the dialog itself
};

} // namespace contracts
