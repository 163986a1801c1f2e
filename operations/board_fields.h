#pragma once
// Small pieces the boards share: the blue weekday label beside a date field
// of a list screen's search panel, and the date check on leaving the field.
#include <QString>

class QLabel;
class QLineEdit;

namespace platform {
class TwMaskEdit;
}

namespace app {
class TfrmFZS010;
}

namespace operations {

// A blue label placed right after the date field of `param` in the search
// panel; `live` refreshes it on every change of the date.
QLabel *addWeekdayLabel(app::TfrmFZS010 &screen, const QString &param, bool live);
// A date field of the boards' own panels and dialogs (mask "9999-99-99").
platform::TwMaskEdit *MakeDateEdit(const char *objectName);
// Puts the weekday name of the field's date into the label (empty for an
// empty or impossible date).
void showWeekday(QLabel *label, const QString &ymd);

} // namespace operations

namespace app {
class TfrmZZP010;
}

namespace operations {

// A whole number with thousands separators ("1,500,000").
QString ThousandsText(qint64 value);
// "YYYYMMDD" as "YYYY-MM-DD"; any other text as it stands.
QString DashedDate(const QString &ymd);

// A column of a print form's list: header text over a data field.
struct PrintColumn {
    const char *title;
    const char *field;
    int width;   // pixels of the form
    int align = 0x0001;   // Qt::AlignLeft
};
// Lays the columns left to right into the form's column header and detail bands.
void layoutPrintColumns(app::TfrmZZP010 &form, const QList<PrintColumn> &columns);

} // namespace operations
