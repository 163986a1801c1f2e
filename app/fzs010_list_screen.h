#pragma once
// TfrmFZS010: the module's list base. A plain grid (RealGrid10) that the
// screen fills, an Excel button that exports it through ExportGridToExcel, a
// Cancel button and the result mode: while a result is shown the search panel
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

class TfrmZZP010;
class TfrmFZS010;

namespace list {

// A field of the search panel, bound to the SQL parameter of its name.
struct SearchField {
    enum class Kind { Text, Date, Number };
    QString param{};     // without ':'
    QString caption{};   // the label before the field
    Kind kind = Kind::Text;
    int width = 100;
    QString initial{};   // the value the field starts with (a date as YYYYMMDD)
};

SearchField TextField(const QString &param, const QString &caption, int width = 100);
SearchField DateField(const QString &param, const QString &caption, const QString &initial = QString());
SearchField NumberField(const QString &param, const QString &caption, int width = 80);

struct Declaration {
    QString caption{};                         // the screen's caption (Excel and print title)
    QString sql{};                             // with :named parameters
    QList<SearchField> search{};
    QList<platform::GridColumn> columns{};     // GridColumn::name = the result's field
    QString excelName{};                       // default name in the Excel save dialog
    bool landscape = false;                    // of the standard print form
    // A print form of the screen's own; the standard one lists the visible
    // columns under the caption and the search conditions.
    std::function<std::unique_ptr<TfrmZZP010>(TfrmFZS010 &)> printForm{};
    QString nothingFound = QStringLiteral("조회된 자료가 없습니다.");
};

} // namespace list

class TfrmFZS010 : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmFZS010(QWidget *parent = nullptr, list::Declaration declaration = {});
    ~TfrmFZS010() override;

    QPushButton *bbtExcel = nullptr;
    QPushButton *bbtCancel = nullptr;
    platform::Grid *RealGrid10 = nullptr;

    const list::Declaration &declaration() const { return m_decl; }
    // The search panel's field of a declared parameter (nullptr when none).
    QLineEdit *searchField(const QString &param) const;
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
    QList<QWidget *> m_searchEditors;
    bool m_result = false;
};

} // namespace app
