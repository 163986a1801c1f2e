#pragma once
// The look-up controls the screens build alike: the "..." button beside a
// code field, and the event-number search block of a list screen.
//
//   bbt_Upjang = app::lookupButton(QStringLiteral("bbt_Upjang"));
//   const app::EventNoSearch search = app::addEventNoSearch(this, app::EventName::Shown);
//   edt_Event_No = search.edit;
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class TwEdit;
}

namespace app {

class TfrmZZS010;

// The width of a button as wide as its "..." in the form's font, and a
// margin (the registration dialogs).
inline constexpr int kLookupButtonFitsText = 0;

// Whether the button is reached with Tab. A button out of the focus walk
// is also never a dialog's default, so Enter in the field beside it goes to
// the field's own handling.
enum class LookupFocus { Never, Tab };

// A "..." look-up button. `width` in pixels, or kLookupButtonFitsText.
QPushButton *lookupButton(const QString &objectName, int width = 24, LookupFocus focus = LookupFocus::Never,
                          QWidget *parent = nullptr);

enum class EventName { Hidden, Shown };

// The event-number search block added to a list screen's search panel:
// the caption "* 연회번호", the number field `edt_Event_No` (ten characters),
// the look-up button `bbt_event` and, when shown, the label `wlbl_name`
// with the event's name, looked up as the number is typed. The screen binds
// the button to its own look-up.
struct EventNoSearch {
    platform::TwEdit *edit = nullptr;
    QPushButton *button = nullptr;
    QLabel *name = nullptr;   // null when hidden
};
EventNoSearch addEventNoSearch(TfrmZZS010 *screen, EventName name);

} // namespace app
