#pragma once
// The two dialogs of the seminar-room board; neither writes anything, the
// board reads their results and saves or deletes:
//   TfrmFAS081 ("세미나실 사용 입력") one entry's hours, status, group name,
//              person in charge and block-limit date, confirmed with the
//              user's own password;
//   TfrmFAS082 the password asked before a deletion.
//
// The board fills TfrmFAS081 before showing it; setEmpNo runs the employee
// check, and when that check refuses (Refused()) the board never shows the
// dialog. After a refusal while shown the dialog ends as cancelled.
#include "app/zzh000_dialog_base.h"

#include <QString>

class QLabel;
class QPushButton;

namespace platform {
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace operations {

class TfrmFAS081 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAS081(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwLabel *wlb_From_Yoil = nullptr;
    platform::TwLabel *wlbl_Member_Name = nullptr;
    platform::TwMaskEdit *msk_Start_Time = nullptr;
    platform::TwMaskEdit *msk_End_Time = nullptr;
    platform::TwCombo *cmb_Status = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *wlbl_Emp_No = nullptr;
    platform::TwMaskEdit *med_BlockDate = nullptr;
    platform::TwEdit *edt_Pass = nullptr;

    // Results, set when OK is accepted.
    bool PasswordOk = false;
    QString StartTimeText, EndTimeText;   // "HH:MM"
    QString StatusText;
    QString RemarksText;
    QString EmpNo;                        // eight characters
    QString EmpName;
    QString BlockDate;                    // "YYYYMMDD"

    // Puts a person in charge into the field, which runs the employee check.
    void setEmpNo(const QString &empNo);
    // True when the employee check refused while the dialog was not shown.
    bool Refused() const { return m_refused; }

    void FormShow() override;
    void bbtOKClick() override;
    void bbt_Emp_NoClick();
    void edt_Emp_NoChange();

    static const char *const kStatusItems[2];

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(QWidget *focus, const QString &text);
    bool m_refused = false;
    bool m_rightsRead = false;
};

class TfrmFAS082 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAS082(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    platform::TwEdit *edt_Pass = nullptr;
    bool PasswordOk = false;

    void bbtOKClick() override;
};

namespace booking {
// A password field that shows "*" for every character.
void makePasswordField(platform::TwEdit *field);
} // namespace booking

} // namespace operations
