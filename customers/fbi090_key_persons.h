#pragma once
// The key persons of customers (FB090MS): the decisive contact at a customer
// company, kept per sales staff member and saved through PR_FB090MS_01.
//
//   FBI090 "KEYMAN 후보등록"  the user's candidates (not registered), editable
//   FBS091 "KEYMAN 조회"      all key persons of the user, editable, Excel and
//                             a preview (TfrmFBR091, modal)
//   FBS092 "KEYMAN 등록조회"  the registered key persons of all staff, read
//                             only, a preview (a new TfrmFBR092 per press)
//
// The staff member cannot be changed on the screens (field and button are
// disabled); the registration number, telephone, mobile and e-mail are
// stored protected and shown readable.
#include "app/fzi020_grid_edit.h"
#include "app/fzp010_report_popup.h"

class QLabel;
class QPushButton;

namespace platform {
class TwEdit;
class TwLabel;
} // namespace platform

namespace customers {

// What the three screens share: the staff controls, the filter fields, the
// grid of FB090MS columns and the search.
class KeymanScreen : public app::TfrmFZI020 {
    Q_OBJECT
public:
    enum class Kind { Candidates, Own, Registered };
    KeymanScreen(Kind kind, QWidget *parent);

    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *wlbl_Emp_No = nullptr;
    // The filters of FBS091 and FBS092 (null on FBI090), all disabled.
    platform::TwEdit *edt_company = nullptr;
    platform::TwEdit *edt_idno = nullptr;
    platform::TwEdit *edt_upjong = nullptr;
    platform::TwEdit *edt_uptae = nullptr;
    platform::TwEdit *edt_tel = nullptr;
    platform::TwEdit *edt_handphone = nullptr;
    platform::TwEdit *edt_email = nullptr;
    platform::TwEdit *edt_name = nullptr;

    // The grid column of an FB090MS column (or "SALES_EMP_NAME"); -1 none.
    int columnOf(const char *name) const;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void edt_Emp_NoChange();
    void bbt_Emp_NoClick();

protected:
    Kind kind() const { return m_kind; }
    // The nine search texts in the order staff, company, registration
    // number, 업종, 업태, key person, telephone, mobile, e-mail.
    QStringList searchTexts() const;

private:
    Kind m_kind;
    QString m_empNo;   // the staff member of the search
};

class TfrmFBI090 : public KeymanScreen {
    Q_OBJECT
public:
    explicit TfrmFBI090(QWidget *parent = nullptr);
};

class TfrmFBS091 : public KeymanScreen {
    Q_OBJECT
public:
    explicit TfrmFBS091(QWidget *parent = nullptr);
    QPushButton *bbtPreview = nullptr;
    QPushButton *bbtExcel = nullptr;
    void bbtPreviewClick();
    void bbtExcelClick();
};

class TfrmFBS092 : public KeymanScreen {
    Q_OBJECT
public:
    explicit TfrmFBS092(QWidget *parent = nullptr);
    QPushButton *bbtPreview = nullptr;
    void bbtPreviewClick();
};

// "행사담당자등록조회.mrd" of the user's key persons, shown modally by FBS091:
// "/rp [staff] [company] [registration number] [업종] [업태] [key person]
// [mobile] [telephone] [e-mail]".
class TfrmFBR091 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFBR091(QWidget *parent = nullptr);
    QString EmpNo, CompanyName, IdNo, UpjongName, UptaeName, KeymanName, KeymanTel, KeymanHandphone, KeymanEmail;
    void FormShow() override;
};

// "키맨등록리스트.mrd" of the registered key persons, one window per press of
// FBS092's preview, with the parameter string FBS092 builds ("/rp [staff]
// [company] [registration number] [업종] [업태] [key person] [telephone]
// [mobile] [e-mail]") in ReportParams.
class TfrmFBR092 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    TfrmFBR092();
    app::ReportParams ReportParams;
    void FormShow() override;
};

} // namespace customers
