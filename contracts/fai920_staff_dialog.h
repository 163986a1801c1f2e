#pragma once
// TfrmFAI920 ("판촉직원/딜러 등록"): registers or changes a sales staff
// member or dealer of AD010MS. A person is loaded on leaving the number
// field, an employee of the member master can be copied as sales staff, a
// person without a number gets a dealer number from PR_FA010MS_14 inside
// the save, and PR_FA010MS_88 stores the person with its parameters set by
// name. After a save the form is emptied for the next person and the two
// choices stay; a failed save keeps everything typed.
#include "contracts/registration_dialog.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace contracts {

// A choice group whose selection is stored as "00" + the one-based
// position. A stored code beyond the choices shows as an extra entry and
// is saved unchanged.
class CodeChoice {
public:
    CodeChoice(QGroupBox *box, const QStringList &captions, int columns);
    QString code() const;              // "" when nothing is selected
    void setCode(const QString &code); // "" (or "000"-like nothing) clears
    void clear();
    void dropExtra(); // an extra entry is not kept for the next person
    QRadioButton *button(int position) const;
    QRadioButton *extra() const { return m_extra; }

private:
    QButtonGroup *m_group = nullptr;
    QList<QRadioButton *> m_buttons;
    QRadioButton *m_extra = nullptr;
    QString m_extraCode;
};

class TfrmFAI920 : public RegistrationDialog {
    Q_OBJECT
public:
    explicit TfrmFAI920(QWidget *parent = nullptr);
    ~TfrmFAI920() override;

    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    QLabel *wlbl_Emp_No = nullptr;
    QPushButton *bbt_Copy = nullptr; // "직원 -> 판촉직원  으로 복사"
    platform::TwEdit *edt_Emp_Name = nullptr;
    platform::TwEdit *edt_ID_No = nullptr;
    platform::TwEdit *edt_Company_Code = nullptr;
    QPushButton *bbt_Company_Code = nullptr;
    QLabel *wlbl_Company_Code = nullptr;
    platform::TwEdit *edt_Post_Name = nullptr;
    platform::TwEdit *edt_Office_Position = nullptr;
    platform::TwMaskEdit *edt_Post = nullptr;
    QPushButton *bbt_Post = nullptr;
    platform::TwEdit *edt_Office_Address1 = nullptr;
    platform::TwEdit *edt_Office_Address2 = nullptr;
    platform::TwEdit *edt_Phone = nullptr;
    platform::TwEdit *edt_HP = nullptr;
    platform::TwEdit *edt_Fax = nullptr;
    platform::TwEdit *edt_EMail = nullptr;
    platform::TwMaskEdit *msk_To_Date = nullptr;   // start of the period (left)
    platform::TwMaskEdit *msk_From_Date = nullptr; // end of the period (right)
    QGroupBox *rdo_emp_gubun = nullptr;            // "직원구분"
    QGroupBox *rdo_Level = nullptr;                // "권한구분"
    QPushButton *bbtSave = nullptr;

    CodeChoice &kind() { return *m_kind; }
    CodeChoice &level() { return *m_level; }

    void bbtSaveClick();
    void bbt_Emp_NoClick();
    void bbt_CopyClick();
    void loadPerson();

protected:
    void fieldLeft(QWidget *control) override;

private:
    QWidget *buildTop();
    QWidget *buildFields();
    void emptyForm();

    std::unique_ptr<CodeChoice> m_kind;
    std::unique_ptr<CodeChoice> m_level;
};

} // namespace contracts
