#pragma once
// Small pieces the point-of-sale, deferred-sale and coupon screens share:
// the date field of the module's mask, the event lookup over the contracts and an edit field made to measure.
#include "platform/grid/grid_column.h"

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class TwEdit;
class TwMaskEdit;
class TwNumEdit;
}

namespace outlet_sales::pos {

// A date field with the mask "!9999-!99-99;0; " (its value is YYYYMMDD).
platform::TwMaskEdit *DateEdit(const char *objectName);
platform::TwEdit *CodeEdit(const char *objectName, int maxBytes, int width);
// A number field of at most `digits` digits that refuses a minus sign.
platform::TwNumEdit *AmountEdit(const char *objectName, int digits, int width);
QLabel *NameLabel(const char *objectName, int width);
// The small "..." button beside a code field (it takes no focus).
QPushButton *LookupButton(const char *objectName);
// The widgets side by side, the rest of the row left empty.
QHBoxLayout *FieldRow(std::initializer_list<QWidget *> widgets);
// Greys a field the user only reads.
void Grey(QWidget *field);
inline QString num(qint64 v) { return QString::number(v); }

// The column, read-only (and hidden when not visible).
platform::GridColumn ReadOnly(platform::GridColumn column, bool visible = true);

// The lookup "연회번호" over the contracts: a row matches on its number or
// name; ordered by number, then name.
QString EventLookupSql();
// The name of a contract (`name`), :param its number.
QString EventNameSql();


} // namespace outlet_sales::pos
