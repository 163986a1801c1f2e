#pragma once
// The pieces the register screens of this folder (groups, staff, codes)
// build their search and edit panels from: captions (required ones bold
// maroon, the others bold black), edit and mask fields bound to a grid column
// by their hint, lookup buttons, name labels, and the common-code name SQL.
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace app {
class GridEditTemplate;
}
namespace db {
class Query;
}
namespace platform {
class Grid;
struct GridColumn;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace customers {

QLabel *RegisterCaption(const QString &text, bool required);
// An edit field; `hint` names the grid column it is bound to ("" = none).
platform::TwEdit *RegisterEdit(const char *name, const QString &hint, int maxBytes, int width = 0);
platform::TwMaskEdit *RegisterMaskEdit(const char *name, const QString &hint, const QString &mask, int width);
QPushButton *RegisterLookupButton(const char *name);
platform::TwLabel *RegisterNameLabel(const char *name, int width = 120);

// The edit panel's rows: a caption in the first column, the controls of the
// row in the second (the stretchy one takes the rest of the width, or the
// row ends in a stretch).
class RegisterForm {
public:
    explicit RegisterForm(QWidget *panel);
    void line(const QString &caption, bool required, std::initializer_list<QWidget *> widgets,
              QWidget *stretchy = nullptr);
    void full(QWidget *widget, int fromColumn = 1);   // a row of one control
    void end();                                       // the rest of the height stays empty
    QGridLayout *layout() const { return m_grid; }

private:
    QGridLayout *m_grid;
    int m_row = 0;
};

// The register screens' body: the edit grid "RealGrid1" on the left of the
// host, taking the rest of the width, and the edit panel `panel()` makes on
// its right.
platform::Grid *RegisterGridBesidePanel(QWidget *host, const std::function<QWidget *()> &panel);

// The hidden label holding the registration number as the grid shows it.
platform::TwLabel *RegisterShownIdLabel(QWidget *panel);

// The contact rows a register's panel ends with: E-MAIL, phone, fax and
// mobile, the post code captioned `postCaption` and the two address lines
// (their columns and lengths are the screen's record declaration).
struct RegisterContactFields {
    platform::TwEdit *&email;
    platform::TwEdit *&phone;
    platform::TwEdit *&fax;
    platform::TwEdit *&mobile;
    platform::TwMaskEdit *&post;
    platform::TwEdit *&address1;
    platform::TwEdit *&address2;
};
void RegisterContactLines(RegisterForm &form, const RegisterContactFields &fields, const QString &postCaption);

// A read-only list beside a screen's edit grid: whole rows selected.
platform::Grid *RegisterListGrid(QWidget *parent, const char *name, const QList<platform::GridColumn> &columns);
// Fills such a list with the rows of the query (opened here), its fields
// in column order, whole numbers as their digits and NULL as empty.
void FillListGrid(platform::Grid *grid, db::Query &query);

// A grid-edit screen whose rows are only edited where they stand: Add and
// Delete hidden, the grid neither inserts nor deletes rows.
void EditRowsInPlace(app::GridEditTemplate *screen);

// Masks in the module's notation.
inline QString RegisterDateMask() { return QStringLiteral("!9999-!99-!99;0; "); }
inline QString RegisterPostMask() { return QStringLiteral("!999-!999;0; "); }

// SELECT ... AS name of a code of the head (a constant of the screen); the
// code (:param) without the blanks around it.
QString CodeNameSql(const QString &head);
// A lookup over the codes of the head, by code or name LIKE :aParam.
QString CodeLookupSql(const QString &head, const QString &codeTitle, const QString &nameTitle);

} // namespace customers
