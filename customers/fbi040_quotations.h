#pragma once
// Quotations of the sales staff (FB040MS headers, FB040DT lines).
//   TfrmFBI040 (program "FBI040") edits one staff member's quotation headers
//              for a reference date, copies one, opens its lines and print;
//   TfrmFBI041 edits the lines of one quotation, a modal dialog;
//   TfrmFBP041 shows the report "Quotation견적서.mrd" of one quotation.
// The headers are written through PR_FBI040MS_01, the lines through
// PR_FBI040DT_01, which numbers them and computes their totals.
#include "db/commit_check.h"
#include "app/fzi020_grid_edit.h"
#include "app/fzp010_report_popup.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace platform {
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace customers {

// What the header screens hand to the lines and header dialogs.
struct QuotationRef {
    QString quotationNo, companyName, eventName, dateFrom, dateTo;
};

// The cell checks the quotation grids share: a cell whose new text is
// refused gets its former text back, the message is shown and the cell
// stays current for correction.
class QuotationGridGuard {
public:
    explicit QuotationGridGuard(platform::Grid *grid) : m_grid(grid) {}
    // The row's texts as they stand (when the row is entered, and after an
    // accepted change).
    void remember(int row);
    void accept(int row, int column);
    // True while a refused cell gets its former text back (the change that
    // makes is no edit to check).
    bool restoring() const { return m_restoring; }
    [[noreturn]] void refuse(app::GridEditTemplate *screen, int row, int column, const QString &message);
    // A change of the period's first or last day (fromColumn, toColumn):
    // a real date, not after the last day / before the first.
    void checkPeriod(app::GridEditTemplate *screen, int row, int column, int fromColumn, int toColumn);

private:
    platform::Grid *m_grid;
    int m_row = -1;
    QStringList m_cells;
    bool m_restoring = false;
};

// A framed name label and a button of the quotation screens.
platform::TwLabel *quotationNameLabel(const char *name, int width);
QPushButton *quotationButton(const char *name, const QString &text);

// The staff member's field, lookup button and name label of the search
// panels: the label shows the name of the staff number typed, the button
// opens the "계약직원" lookup.
void addStaffFields(app::GridEditTemplate *screen, platform::TwEdit *&edit, QPushButton *&button,
                    platform::TwLabel *&label);

// A period check of two "YYYYMMDD" cells: empty when it holds, otherwise the
// message to show.
QString quotationPeriodProblem(const QString &from, const QString &to);

class TfrmFBI040 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFBI040(QWidget *parent = nullptr);

    platform::TwEdit *edt_Emp_No = nullptr;
    QPushButton *bbt_Emp_No = nullptr;
    platform::TwLabel *wlbl_Emp_No = nullptr;
    platform::TwMaskEdit *edt_Sale_Date = nullptr;
    platform::TwEdit *edt_CompanyName = nullptr;
    QPushButton *bbtEstimate = nullptr;       // "견적서등록"
    QPushButton *BitBtn1 = nullptr;           // "견적서출력"
    QPushButton *bbtContractCopy = nullptr;   // "견적서복사"
    QLabel *lblHint = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void rgrGridDblClick();
    void GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) override;
    void BitBtn1Click();
    void rgrGridValueChanged(platform::Grid *grid, int row, int column) override;
    void bbtContractCopyClick();

    // The current row's quotation, or a refusal when it is not saved yet.
    QuotationRef currentQuotation();

private:
    db::UnsettledSave m_unsettledCopy;   // a copy that could not be told
    QuotationGridGuard m_guard;
};

// The dialogs of one quotation (its lines, its header), shown modally: the
// opener's values, the search panel that shows them, the cell checks. When
// shown they show the values and search.
class QuotationDialog : public app::TfrmFZI020 {
    Q_OBJECT
public:
    QuotationDialog(const app::GridEditDecl &decl, const QString &name, const QString &caption, QWidget *parent);

    // Inputs, set before ShowModal.
    QString QuotationNo, CompanyName, EventName, DateFrom, DateTo;
    void setQuotation(const QuotationRef &ref);

    platform::TwEdit *edt_quotation = nullptr;
    platform::TwLabel *wlbl_Company = nullptr;
    platform::TwLabel *wlbl_EventName = nullptr;

    void FormShow() override;

protected:
    void showQuotation();
    QuotationGridGuard m_guard;
};

class TfrmFBI041 : public QuotationDialog {
    Q_OBJECT
public:
    explicit TfrmFBI041(QWidget *parent = nullptr);

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCloseClick() override;
    void bbtCancelClick() override;
    void rgrGridDblClick();
    void GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) override;
    void rgrGridValueChanged(platform::Grid *grid, int row, int column) override;
    void GridAfterPost(platform::Grid *grid, int row) override;

private:
    void pickOutletKind(int row);
    void pickMenu(int row);
    void computeTotal(int row);
    bool insideEvent(const QString &day) const;
};

class TfrmFBP041 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFBP041(const QString &quotationNo);
    QString QuotationNo;
};

// Opens the lines dialog, and the print, of a saved quotation.
void OpenQuotationLines(QWidget *parent, const QuotationRef &ref);
void PrintQuotation(const QString &quotationNo);

} // namespace customers
