#pragma once
// TfrmFZS010: the module's list base. A plain grid (RealGrid10) that the
// screen fills, an Excel button that exports it through ExportGridToExcel, a
// Cancel button (and its key F8 where the declaration asks for it,
// cancelKey) and the result mode: while a result is shown the search panel
// is locked and the result area, Excel, Print, Preview and Cancel are usable.
//
// A list screen is mostly a declaration; the base then runs the search
// (search fields bound by name as parameters, the rows into the grid, the
// footers, the "nothing found" status), Excel, Print and Preview:
//
//   TfrmFXS901::TfrmFXS901(QWidget *p) : TfrmFZS010(p, {
//       .caption = "행사 목록",
//       .sql = "SELECT ... WHERE EVENT_DATE BETWEEN :aFromDate AND :aToDate ORDER BY ...",
//       .search = {list::DateField("aFromDate", "행사일"), list::DateField("aToDate", "~")},
//       .columns = {cols::Text("EVENT_NAME", "행사명", 160),
//                   cols::Money("SALE_AMT", "판매금액", 100, FooterKind::Sum)},
//       .excelName = "FXS901",
//   }) {}
//
// A screen without a declared SQL text fills RealGrid10 in its own
// bbtSearchClick after calling the base.
#include "app/list_declaration.h"
#include "app/zzs010_list_screen.h"
#include "platform/grid/grid_column.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QLineEdit;

namespace platform {
class Grid;
}

namespace app {


class TfrmFZS010 : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmFZS010(QWidget *parent = nullptr, list::Declaration declaration = {});
    ~TfrmFZS010() override;

    QPushButton *bbtExcel = nullptr;
    QPushButton *bbtCancel = nullptr;
    platform::Grid *RealGrid10 = nullptr;

    const list::Declaration &declaration() const { return m_decl; }
    // The search panel's edit of a declared parameter (nullptr when none or a combo).
    QLineEdit *searchField(const QString &param) const;
    // The search panel's control of a declared parameter, combos included.
    QWidget *searchWidget(const QString &param) const;
    list::SearchFields &searchFields() const { return *m_fields; }
    // A declared field's value as it is bound (a date as YYYYMMDD).
    QVariant searchValue(const QString &param) const;
    // "<caption> : <value>" of every declared field that has a value.
    QString searchConditions() const;

    void SetResultMode(bool hasResult);
    bool resultMode() const { return m_result; }

    // The print form of the current result (the declared one or the standard
    // one), filled and ready to print.
    std::unique_ptr<TfrmZZP010> makePrintForm();

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtPrintClick() override;
    void bbtPreviewClick() override;
    virtual void bbtExcelClick();
    virtual void bbtCancelClick();
    // Enter moves to the next control and is swallowed (for the screen's editors).
    virtual void edt_KeyPress(QWidget *control, int &key);
    void edtEnter(QWidget *control) override;
    void edtExit(QWidget *control) override;
    void FocusColor(QWidget *control, const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void controlFocused(QWidget *control) override;
    // Runs the declared search into RealGrid10.
    void runDeclaredSearch();

private:
    list::Declaration m_decl;
    list::SearchFields *m_fields = nullptr;
    bool m_result = false;
};

} // namespace app
