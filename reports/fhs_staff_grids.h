#pragma once
// The sales staff performance grids: room nights and room sales per staff
// member and hotel with office subtotals and a grand total (FHS022), sales
// per staff member by outlet class (FHS023), the same by month of a year
// (FHS024), the banquets of a staff member (FHS025) and the banquets ranked
// by their sales (FHS040, a double click opens the banquet's detail report
// modally). Each opens the report-server version of its figures in a
// pop-up window (reports/fhs_report_viewers.h) with the filters as they
// stand.
//
// Payments (FHS025, FHS040) follow the one money rule (app/money_rule.h):
// the summary lines 151 and 401 are left out and a deposit counts once.
// Contracts with a cancel date are never listed there.
#include "app/fzi020_grid_edit.h"
#include "app/list_declaration.h"

class QLineEdit;
class QPushButton;

namespace platform {
class TwCombo;
}

namespace reports {

class PerformancePopup;
// Sets the pop-up's values and shows it (without waiting, without owner).
void ShowPerformancePopup(PerformancePopup *popup, const QList<QPair<QString, QString>> &values);

// The read-only grid screens of the performance area: the filters (the
// filter kinds of reports/fhs_performance_filters.h) on the search panel,
// Save, Add and Delete neither shown nor offered, the grid not editable.
class PerformanceGrid : public app::TfrmFZI020 {
    Q_OBJECT
public:
    PerformanceGrid(QWidget *parent, const QString &programId, const QString &caption, const app::GridEditDecl &decl,
                    const QList<app::list::SearchField> &filters);

    app::list::SearchFields &filters() const { return *m_filters; }
    // A filter's value as typed (trimmed); empty for none.
    QString filter(const char *param) const;
    QLineEdit *filterEdit(const char *param) const;

    void FormShow() override;
    // Excel: the grid once, titled with the caption, the file name asked
    // with `defaultName` proposed (Ctrl+F11 too); only while offered.
    QPushButton *bbtExcel = nullptr;
    void addExcelButton(const QString &defaultName);
    virtual void bbtExcelClick();

protected:
    // A button of the bar, left of Cancel, bound to the handler.
    QPushButton *addBarButton(const char *objectName, const QString &caption, std::function<void()> handler);

private:
    app::list::SearchFields *m_filters = nullptr;
    QString m_excelName;
};

class TfrmFHS022 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS022(QWidget *parent = nullptr);
    QPushButton *bbtPrint = nullptr;
    void bbtSearchClick() override;
    void bbtPrintClick();
};

class TfrmFHS023 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS023(QWidget *parent = nullptr);
    QPushButton *bbtPreview = nullptr;
    void bbtSearchClick() override;
    void bbtPreviewClick();
};

class TfrmFHS024 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS024(QWidget *parent = nullptr);
    QPushButton *bbtPreview = nullptr;
    void bbtSearchClick() override;
    void bbtPreviewClick();
};

class TfrmFHS025 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS025(QWidget *parent = nullptr);
    QPushButton *bbtPreview = nullptr;
    void bbtSearchClick() override;
    void bbtPreviewClick();
};

class TfrmFHS040 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS040(QWidget *parent = nullptr);
    QPushButton *bbtPreview = nullptr;
    platform::TwCombo *cmb_Month = nullptr;
    void bbtSearchClick() override;
    void bbtPreviewClick();
    // The current row's banquet in its detail report, modally; nothing
    // without a row.
    void rgrGridDblClick();
};

} // namespace reports
