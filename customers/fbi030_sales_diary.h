#pragma once
// FBI030 "영업일지": a sales staff member's activities of one day (FB030MS),
// edited in the grid and saved through PR_FBI030MS_01. The codes of the
// grid come from ZX010MS heads "F0021" (work group), "F0022" (contents
// group) and "F0023" (consult way), only those offered to the diary (ITEM4
// "Y"); double click or F1 in their column opens the lookup. The rows are
// saved under the staff number and date of the search.
#include "app/fzi020_grid_edit.h"

class QLabel;
class QPushButton;

namespace platform {
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFBI030 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFBI030(QWidget *parent = nullptr);

    // The grid's columns.
    enum Column { kTime, kUpmu, kContents, kConsultWay, kCompany, kGuest, kGuestTel, kConsult, kReport, kKeySeq };

    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *wlbl_Emp_No = nullptr;
    platform::TwMaskEdit *edt_Sale_Date = nullptr;
    platform::TwEdit *edt_upmu = nullptr;
    QPushButton *bbt_upmu = nullptr;
    platform::TwLabel *wlbl_upmu = nullptr;
    QPushButton *bbtcopy = nullptr;
    QLabel *lblLegendUpmu = nullptr;
    QLabel *lblLegendContents = nullptr;
    QLabel *lblLegendConsult = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void SaveAll() override;
    void GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) override;
    void bbt_Emp_NoClick();
    void edt_Emp_NoChange();
    void bbt_upmuClick();
    void edt_upmuChange();
    void rgrGridDblClick();
    void bbtcopyClick();

    // The staff number and date the rows on the grid belong to.
    QString searchedEmpNo() const { return m_empNo; }
    QString searchedDate() const { return m_date; }

private:
    // Opens the lookup of a code column for the current row.
    void openCodeLookup(int column);
    // Refuses the first posted row whose codes or time are wrong.
    void checkRows();
    // True for a new row that holds nothing the user entered.
    static bool untouched(const QStringList &cells);
    void search(const QString &empNo, const QString &date, const QString &upmu);

    QString m_empNo;
    QString m_date;
    QString m_upmu;
};

} // namespace customers
