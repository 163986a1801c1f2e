#pragma once
// Small pieces the banquet sales reports (FDS020 .. FDS070 and their prints)
// share: print columns laid out left to right, the placeholders of a code
// list, dates as the prints write them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

class QLabel;

namespace app {
class TfrmFZS010;
class TfrmZZP010;
}

namespace db {
class Query;
}

namespace reports::sales_support {

// A column of a print form's list: its heading over a data field. A title
// with a line break is printed on two lines; columns side by side with the
// same `band` have that heading over their titles, which then take the
// lower half of the heading row.
struct PrintColumn {
    QString title;
    QString field;
    int width = 60;   // form pixels
    Qt::Alignment align = Qt::AlignLeft;
    QString band = {};
};
// Lays the columns left to right into the column header and detail bands,
// with a vertical rule between them when `rules` is set; returns the x
// (form pixels) where each column starts, and the end as the last entry.
// The headings are labels "qrlHead<i>" (a two-line title "qrlHead<i>_<line>"),
// a band heading "qrlBand<first column>".
QList<int> layoutColumns(app::TfrmZZP010 &form, const QList<PrintColumn> &columns, bool rules = false);

// A blue label right after the date field of `param` in a list screen's
// search panel; showWeekdayOf puts the weekday name of the field's date
// into it (empty for an empty date).
QLabel *addWeekdayLabel(app::TfrmFZS010 &screen, const QString &param, const QString &objectName);
void showWeekdayOf(QLabel *label, const QString &ymd);

// An SQL condition "expr IN (:p_0, :p_1, ...)" for a list of `count` codes
// (bound with bindCodes); "1 = 0" for an empty list.
QString inCodes(const QString &expr, const QString &param, qsizetype count);
void bindCodes(db::Query &q, const QString &param, const QStringList &codes);

// The last day of the month of a "YYYYMMDD" text, as "YYYYMMDD"; empty for
// no date.
QString lastDayOfMonth(const QString &ymd);
// "YYYYMMDD" as "YYYY-MM-DD" (any other text as it stands), and as
// "YYYY년MM월DD일".
QString dashedDate(const QString &ymd);
QString koreanDate(const QString &ymd);
// A value as the prints show amounts ("0,"): a whole number thousands
// separated; an empty or non-numeric value as its text.
QString thousands(const QVariant &number);

} // namespace reports::sales_support
