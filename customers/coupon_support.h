#pragma once
// What the coupon and voucher screens share: the banquet field with its
// lookup and name label, grids filled from a query, the send panel's field
// rows and the checks a send makes before anything is written (the same
// rules the coupon procedures keep).
#include "platform/grid/grid_column.h"

#include <QString>
#include <QStringList>

class QFormLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class Query;
}
namespace platform {
class Grid;
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers::coupons {

// The banquet lookup "연회번호" (연회번호, 연회명, 단체번호; a banquet's number
// or name matches the typed text, all when nothing is typed; ordered by
// number and name) and the name of a banquet (`name`, :param its number).
QString EventLookupSql();
QString EventNameSql();

// Opens the lookup; a chosen number goes into the field. True when one was chosen.
bool LookupEvent(platform::TwEdit *field);

// The contract lines the coupon screens list: the select list (banquet
// number, name, period, KEY_SEQ, use day, head count, "대인"/"소인" of the
// menu, state, outlet name, menu name; A = FA010MS, B = FA013MS), the tables
// it reads, and the grid columns of those fields.
QString LineSelect();
QString LineFrom();
QList<platform::GridColumn> LineColumns();

platform::TwEdit *Edit(const char *objectName, int maxBytes, int width = 0);
platform::TwMaskEdit *PeriodEdit(const char *objectName, const QString &mask);
// A caption of the send panel's field rows.
QLabel *Caption(const QString &text);
platform::Grid *ReadOnlyGrid(QWidget *parent, const char *objectName, const QList<platform::GridColumn> &columns);

// Empties the grid and fills it with the query's rows (field i -> column i),
// the first row made current. The query is opened and closed here.
void FillGrid(platform::Grid *grid, db::Query &q);

// The send checks; each returns the refusal's text, empty when the value
// passes. A user's name must be longer than three code page 949 bytes, a
// head count a whole number above 0, a mobile "01" and 8 or 9 more digits
// ("-" and blanks left out), an amount a whole number of at least 0.
QString UserNameRefusal(const QString &name);
QString HeadCountRefusal(const QString &count);
QString MobileRefusal(const QString &mobile);
bool IsWholeAmount(const QString &amount);

} // namespace customers::coupons
