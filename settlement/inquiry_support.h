#pragma once
// Pieces the settlement inquiry screens share: the event field with its
// lookup button and name label, the event lookup, the hand-over of an event
// to the settlement screen, and date fields with their weekday labels.
#include <QList>
#include <QString>

#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

namespace app {
class TfrmZZI000;
}
namespace platform {
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace settlement::inquiry {

// The event lookup ("연회번호"): the title row, then every contract whose
// number or name is like the typed text, by number and name.
QString eventLookupSql();
// The event name of :param, as the field "name".
QString eventNameSql();

// A lookup button "..." beside a code field (no focus of its own).
QPushButton *lookupButton(const QString &name);

// An event field: ten characters, its lookup button "..." and the name
// label that follows every change of the number.
struct EventField {
    platform::TwEdit *edit = nullptr;
    QPushButton *button = nullptr;
    platform::TwLabel *label = nullptr;
};
EventField makeEventField(const QString &editName, const QString &buttonName, int labelWidth = 180);
// Opens the event lookup for the field; a chosen number goes into the field
// (its label follows), the focus returns to the field. True when chosen.
bool lookupEvent(const EventField &field);

// A date field "YYYY-MM-DD" and the weekday label that follows every change
// (empty while the text is no date).
struct DateField {
    platform::TwMaskEdit *edit = nullptr;
    platform::TwLabel *weekday = nullptr;
};
DateField makeDateField(const QString &editName, const QString &initialYmd);
// The search's check of its date fields: a field that holds a text that is
// no date clears the status, passes the search button's guard, says
// "일자가 잘못되었습니다." and takes the focus; false then (search nothing).
bool searchDatesAreDates(app::TfrmZZI000 &screen, const QWidget *searchButton,
                         std::initializer_list<const DateField *> fields);

// The search conditions in rows (a grid of label and field cells), for a
// search panel too narrow for them in one row; Tab follows the rows.
QWidget *searchRows(const QList<QList<QWidget *>> &rows);

// Opens the settlement screen (FDI010, "연회정산") on the event: its open tab
// gives way, the hand-over entries of that number are replaced by one.
bool handOverToSettlement(app::TfrmZZI000 &screen, const QString &eventNo);

} // namespace settlement::inquiry
