#pragma once
// What a list screen declares: its caption, its SQL text with named
// parameters, its search fields, its columns, its Excel name. The list bases
// (TfrmFZS010, TfrmZZS020 and the master/detail template TfrmFZS040) build
// the search panel from it, bind every field's value to the parameter of its
// name at each search, and run the search themselves.
//
//   .search = {list::DateField("aFromDate", "행사일", "20261201"),
//              list::ComboField("aKind", "구분", {{"", "전체"}, {"1", "객실"}, {"2", "골프"}}),
//              list::ComboSqlField("aUpjang", "업장", "SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS ...", "전체"),
//              list::CodeField("aMemberNo", "단체", "단체 조회", lookupSql, nameSql)},
//
// A combo field binds the code of the chosen item (the "all" item binds an
// empty text, which is NULL: write `(:aKind IS NULL OR KIND = :aKind)`). A
// code field is an edit with its lookup button and name label: F1 in the
// field or the button opens the lookup dialog (its SQL yields the column
// titles as its first row and binds :aParam), and every change of the code
// puts the field "name" of the name SQL (:param = the code) into the label.
#include "app/list_rollup.h"
#include "platform/grid/grid_column.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class Query;
}

namespace app {

class TfrmZZP010;
class TfrmFZS010;

namespace list {

// A field of the search panel, bound to the SQL parameter of its name.
struct SearchField {
    enum class Kind { Text, Date, Number, Combo, Code, Month, Year };
    QString param{};     // without ':'
    QString caption{};   // the label before the field
    Kind kind = Kind::Text;
    int width = 100;
    QString initial{};   // the value the field starts with (a date as YYYYMMDD, a month YYYYMM, a combo's code)
    // Combo: fixed items (code, name), or an SQL text whose first two fields
    // are code and name; allItem, when not empty, is a first item with an
    // empty code.
    QList<QPair<QString, QString>> items{};
    QString itemsSql{};
    QString allItem{};
    // Code: the lookup dialog's title and SQL, and the SQL of the name label.
    QString lookupTitle{};
    QString lookupSql{};
    QString nameSql{};
    // Code: the lookup's :param when it depends on the moment (e.g. today); none binds empty.
    std::function<QString()> lookupParam{};
    // Code: whether the lookup opens at the moment (none: always); when it
    // says no, the button and F1 do nothing.
    std::function<bool()> lookupOffered{};
};

SearchField TextField(const QString &param, const QString &caption, int width = 100);
SearchField DateField(const QString &param, const QString &caption, const QString &initial = QString());
SearchField NumberField(const QString &param, const QString &caption, int width = 80);
SearchField ComboField(const QString &param, const QString &caption, const QList<QPair<QString, QString>> &items,
                       int width = 100);
SearchField ComboSqlField(const QString &param, const QString &caption, const QString &itemsSql,
                          const QString &allItem = QString(), int width = 120);
SearchField CodeField(const QString &param, const QString &caption, const QString &lookupTitle,
                      const QString &lookupSql, const QString &nameSql, int width = 70);

struct Declaration {
    QString caption{};                         // the screen's caption (Excel and print title)
    QString sql{};                             // with :named parameters
    QList<SearchField> search{};
    QList<platform::GridColumn> columns{};     // GridColumn::name = the result's field
    QString excelName{};                       // default name in the Excel save dialog
    bool landscape = false;                    // of the standard print form (TfrmFZS010)
    // A print form of the screen's own; the standard one lists the visible
    // columns under the caption and the search conditions (TfrmFZS010).
    std::function<std::unique_ptr<TfrmZZP010>(TfrmFZS010 &)> printForm{};
    QString nothingFound = QStringLiteral("조회된 자료가 없습니다.");
    // The master/detail template: the detail query (its parameters named like
    // a master field take the current row's value) and the detail columns.
    QString detailSql{};
    QList<platform::GridColumn> detailColumns{};
    // The module's list base (TfrmFZS010): total rows per level and a grand
    // total added to the ordered result (app/list_rollup.h); the grid, its
    // Excel file and the standard print show them. The grand total row is
    // the list's total: a roll-up list declares no Sum footers.
    Rollup rollup{};
    // Parameters the screen binds itself beside its search fields (the codes
    // of a site's code list, for instance); called at every search.
    std::function<void(db::Query &)> bindMore{};
    // The first `blankRepeats` columns are shown blank in a row whose column
    // `repeatKey` holds what the row before held (a master's fields listed
    // once over its lines); 0 shows every row whole.
    int blankRepeats = 0;
    int repeatKey = -1;
    // The list base's Cancel answers F8 too (the hidden item "취소" of the
    // hot-key menu), as the button's caption "취소(F8)" says; a screen that
    // binds no F8 key leaves it false.
    bool cancelKey = false;
};

// The search panel's fields of a declaration: built into the panel through
// `add`, read, bound and described. Errors of the combo and name queries go
// through `run` (the screen's error boundary).
class SearchFields : public QObject {
public:
    SearchFields(QWidget *screen, const QList<SearchField> &fields, const std::function<void(QWidget *)> &add,
                 std::function<bool(const std::function<void()> &)> run);
    ~SearchFields() override;

    // Fills the combo fields declared with an SQL text (once).
    void load();
    // The input control of a parameter (an edit or a combo box); nullptr when none.
    QWidget *widget(const QString &param) const;
    QLineEdit *edit(const QString &param) const;   // nullptr for a combo
    QLabel *nameLabel(const QString &param) const;
    QPushButton *lookupButton(const QString &param) const;
    // The input controls in the order declared.
    const QList<QWidget *> &editors() const { return m_editors; }
    // A field's value as it is bound (a date as YYYYMMDD, a combo's code).
    QVariant value(const QString &param) const;
    // Every field's value to its parameter.
    void bind(db::Query &query) const;
    // "<caption> : <value>" of every field that has a value.
    QString conditions() const;
    // Opens the lookup of a code field.
    void openLookup(const QString &param);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indexOf(const QString &param) const;
    void showName(int index);
    QList<SearchField> m_fields;
    QList<QWidget *> m_editors;
    QList<QLabel *> m_names;
    QList<QPushButton *> m_buttons;
    std::function<bool(const std::function<void()> &)> m_run;
    bool m_loaded = false;
};

} // namespace list
} // namespace app
