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
#include "app/fzs040_master_detail.h"
#include "app/list_declaration.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace db {
class Query;
}
namespace platform {
class TwCombo;
}

namespace reports {

class PerformancePopup;
// Sets the pop-up's values and shows it (without waiting, without owner).
void ShowPerformancePopup(PerformancePopup *popup, const QList<QPair<QString, QString>> &values);

// The grids' read-only columns: text, and money (or a count) with
// thousands separators.
platform::GridColumn PerformanceText(const char *name, const char *title, int width = 90);
platform::GridColumn PerformanceMoney(const char *name, const char *title, int width = 90,
                                      platform::FooterKind footer = platform::FooterKind::None);

// A value a filter gives: the query parameter (or pop-up value) `name`
// takes the filter `filter` as typed.
struct FilterValue {
    const char *name;
    const char *filter;
};

// What a performance grid is: its program, caption, grid and filters, the
// query parameters its search sets from the filters, and the report pop-up
// of its bar button, where it has one (by form ID, shown with the filter
// values `popupValues`; `guardPopup`: the button's click is refused while
// the button is hidden or disabled).
struct PerformanceDecl {
    QString programId;
    QString caption;
    app::GridEditDecl grid;
    QList<app::list::SearchField> filters;
    QList<FilterValue> search = {};
    QString popup = {};
    QList<FilterValue> popupValues = {};
    bool guardPopup = false;
    // The template's settings: those of TfrmFZI020 unless the program is
    // one of TfrmZZI080's (Cancel without a question, the grid's own last
    // three footers).
    app::GridEditVariant variant = app::TfrmFZI020::settings();
};

// The staff performance lists on the master/detail list template (FHS023,
// FHS024, FHS025): the query's rows in field order, sorted by the titles
// clicked, the record counter; the filters on the search panel, the query's
// parameters set from them at each search, and the report pop-up on
// Preview (and Print, which the template runs as Preview) after the list
// base's preview guard.
struct PerformanceListDecl {
    QString programId;
    QString caption;
    QString sql;
    QList<platform::GridColumn> columns;
    QList<app::list::SearchField> filters;
    QList<FilterValue> search = {};
    QString popup = {};
    QList<FilterValue> popupValues = {};
    // Parameters of the site's code lists, bound at every search.
    std::function<void(db::Query &)> bindMore = {};
};

class PerformanceList : public app::TfrmFZS040 {
    Q_OBJECT
public:
    PerformanceList(QWidget *parent, const PerformanceListDecl &decl);

    // A filter's value as typed (trimmed); empty for none.
    QString filter(const char *param) const;
    QLineEdit *filterEdit(const char *param) const;

    void bbtSearchClick() override;
    void bbtPreviewClick() override;

private:
    QList<FilterValue> m_search;
    QString m_popup;
    QList<FilterValue> m_popupValues;
};

// The read-only grid screens of the performance area: the filters (the
// filter kinds of reports/fhs_performance_filters.h) on the search panel,
// Save, Add and Delete neither shown nor offered, the grid not editable.
class PerformanceGrid : public app::GridEditTemplate {
    Q_OBJECT
public:
    PerformanceGrid(QWidget *parent, const PerformanceDecl &decl);

    app::list::SearchFields &filters() const { return *m_filters; }
    // A filter's value as typed (trimmed); empty for none.
    QString filter(const char *param) const;
    QLineEdit *filterEdit(const char *param) const;

    void FormShow() override;
    // The declared parameters from the filters, the screen's own
    // (bindSearch), then the template search.
    void bbtSearchClick() override;
    // Excel: the grid once, titled with the caption, the file name asked
    // with `defaultName` proposed (Ctrl+F11 too); only while offered.
    QPushButton *bbtExcel = nullptr;
    void addExcelButton(const QString &defaultName);
    virtual void bbtExcelClick();
    // "미리보기": the declared pop-up with the filters' values as they
    // stand (null where the screen has none, or where it is FHS022's Print).
    QPushButton *bbtPreview = nullptr;
    void bbtPreviewClick();

protected:
    // A button of the bar, left of Cancel, bound to the handler.
    QPushButton *addBarButton(const char *objectName, const QString &caption, std::function<void()> handler);
    // The bar button of the declared pop-up.
    QPushButton *addPopupButton(const char *objectName, const QString &caption);
    virtual void bindSearch(db::Query &) {}
    // The pop-up to show and its values; by default the declared ones.
    virtual QString popupFormId() const;
    virtual QList<QPair<QString, QString>> popupValues() const;

private:
    app::list::SearchFields *m_filters = nullptr;
    QString m_excelName;
    QList<FilterValue> m_search;
    QString m_popup;
    QList<FilterValue> m_popupValues;
    bool m_guardPopup = false;
    QPushButton *m_popupButton = nullptr;
};

class TfrmFHS022 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS022(QWidget *parent = nullptr);
    // The declared pop-up, on a button of its own name.
    QPushButton *bbtPrint = nullptr;
    void bbtSearchClick() override;

protected:
    void bindSearch(db::Query &q) override;
};

class TfrmFHS023 : public PerformanceList {
    Q_OBJECT
public:
    explicit TfrmFHS023(QWidget *parent = nullptr);
};

class TfrmFHS024 : public PerformanceList {
    Q_OBJECT
public:
    explicit TfrmFHS024(QWidget *parent = nullptr);
};

class TfrmFHS025 : public PerformanceList {
    Q_OBJECT
public:
    explicit TfrmFHS025(QWidget *parent = nullptr);
};

class TfrmFHS040 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS040(QWidget *parent = nullptr);
    platform::TwCombo *cmb_Month = nullptr;
    // The current row's banquet in its detail report, modally; nothing
    // without a row.
    void rgrGridDblClick();

protected:
    void bindSearch(db::Query &q) override;
    QList<QPair<QString, QString>> popupValues() const override;
};

} // namespace reports
