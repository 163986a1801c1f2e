#pragma once
// The search of quotations by event period (FB040MS with the sum of its
// FB040DT lines):
//   TfrmFBS042 (program "FBS042") lists the quotations of one staff member,
//              or of all when the staff field is empty, that lie inside the
//              period; opens the lines, the header dialog and the print;
//   TfrmFBS043 edits the header of one quotation, a modal dialog.
#include "app/fzi020_grid_edit.h"
#include "customers/fbi040_quotations.h"

class QPushButton;

namespace platform {
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFBS042 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFBS042(QWidget *parent = nullptr);
    // The list's statement (:EMP_NO, :DATE_FROM, :DATE_TO).
    static QString SearchSql();

    platform::TwMaskEdit *edt_Sale_Date_From = nullptr;
    platform::TwMaskEdit *edt_Sale_Date_To = nullptr;
    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *wlbl_Emp_No = nullptr;
    QPushButton *BitBtn1 = nullptr;       // "Print"
    QPushButton *bbtEstimate = nullptr;   // "견적세부내용 등록"

    void FormShow() override;
    void bbtSearchClick() override;
    void BitBtn1Click();
    void bbtEstimateClick();
    void rgrGridDblClick();

private:
    // The current row's quotation; false without one.
    bool current(QuotationRef &ref) const;
};

class TfrmFBS043 : public QuotationDialog {
    Q_OBJECT
public:
    explicit TfrmFBS043(QWidget *parent = nullptr);

    QPushButton *bbtRegist = nullptr;   // hidden
    QPushButton *BitBtn1 = nullptr;     // hidden "Print"

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void rgrGridDblClick();
    void GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) override;
    void rgrGridValueChanged(platform::Grid *grid, int row, int column) override;
    void BitBtn1Click();
};

} // namespace customers
