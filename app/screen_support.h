#pragma once
// What every screen and dialog base shares: the silent abort of a button
// guard, the one error boundary per user action, hot keys bound to handlers,
// the focus walk of Enter-to-next-field, the form font and the module's own
// settings file.
#include "db/db_error.h"

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QAction;
class QFont;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QMenu;
class QWidget;

namespace platform {
enum class FieldClass;
class Panel;
}

namespace app {

// Thrown by a guard to end the whole chain of handlers silently. Not a
// std::exception, so no catch of errors swallows it by accident; only the
// dispatcher catches it.
struct SilentAbort {};

[[noreturn]] void silentAbort();

// What a save whose outcome could not be checked names for the clerk to
// look at: the data of the screen of this title ("임대업장 사원등록 화면의
// 자료"; "이 화면의 자료" without a title).
QString screenDataWhat(const QString &windowTitle);

// The button guard: ends the handler chain silently when the button is
// hidden or disabled by its own flags (whether it is on screen at the moment
// does not matter). Does nothing for a null button.
void guardButton(const QWidget *button);

// How a database failure is reported; the default shows the server's message
// in an error box.
using DbErrorReporter = std::function<void(const db::DbError &)>;

// Runs one user action: a SilentAbort ends it quietly, a DbError is shown by
// the reporter (or in an error box), any other exception in an error box.
// Nothing escapes. True when the handler ran to its end.
//
// Every button, hot key and event handler of the bases comes here, so here
// the window's wait on the database is handled once for all:
// - the pointer shows the wait cursor from the first statement of an action
//   until the action ends or asks the user something (WaitingOnDatabase);
// - the statements of one action together wait at most the connection's
//   answer bound (db::ActionWait);
// - keys and clicks that arrived while an action waited on the database (it
//   began a transaction, or its statements took a quarter of a second) are
//   dropped when it ends and before each box it shows: a second F2 pressed
//   during a slow save runs no second save.
// A handler that a handler runs itself belongs to the same action; one
// reached from an event loop of its own (a dialog the action opened) is an
// action of its own.
bool dispatchAction(const std::function<void()> &handler, const DbErrorReporter &onDbError = {});

// The statement listener of the module's connection (app::InstallDb): the
// window waits on the database from now on; shows the wait cursor.
void WaitingOnDatabase();

// A hidden hot-key item of a form's pop-up menu: the key works anywhere
// inside the form and runs the handler through the dispatcher the caller
// gives. The menu is never popped up.
QAction *addHotkeyItem(QWidget *form, QMenu *menu, const QString &objectName, const QString &caption,
                       const QKeySequence &key, std::function<void()> run);

// A control of the form itself: inside the form, and not part of another
// control such as a grid's cell editor (those belong to their grid).
bool isFormControl(const QWidget *form, const QWidget *w);

// The controls inside the form in tab order that take the focus by Tab
// (enabled, shown with the form, not windows of their own).
QList<QWidget *> tabOrderInside(QWidget *form);
// Moves the focus to the control after (or before) `from` in the form's tab
// order, wrapping at the end. False when there is none.
bool focusNextInside(QWidget *form, QWidget *from, bool forward = true);
// Focus to the first control that takes Tab inside the container; false when
// there is none.
bool focusFirstInside(QWidget *container);

// The focus colouring rule: when the control is of one of the classes, it
// gets the colour, or clGray when it is read-only. Other controls keep theirs.
// True when the control was coloured.
bool colourField(QWidget *control, const QColor &color, std::initializer_list<platform::FieldClass> classes);

// Makes the tab order of the container's direct controls follow its layout
// (left to right, top to bottom, as the layout places them).
void tabOrderFollowsLayout(QWidget *container);

// Shows the window application-modal and returns once it has been closed
// (hidden or destroyed), the way a dialog's exec() does. The window must be
// a window (a top-level widget); it is not deleted here.
void RunModal(QWidget *window);

// The question before a screen's unsaved input is thrown away (its tab
// closed or replaced by a hand-over); caption names the screen.
QString UnsavedInputQuestion(const QString &caption);

// The font of the module's forms ("굴림" 12 pixels, with Korean fallbacks).
QFont formFont();

// The module's own settings file: pilo_f.ini in the settings folder.
QString moduleSettingsPath();

// A button of a screen's button bar: named, captioned, 90 pixels at least.
QPushButton *makeBarButton(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

// The search panel `panSearch` with its Search button "조회(F3)" at the
// right, inserted at the top of the screen's root layout. Conditions are
// added to the panel's layout left of the button.
struct SearchPanel {
    platform::Panel *panel = nullptr;
    QHBoxLayout *layout = nullptr;
    QPushButton *bbtSearch = nullptr;
};
SearchPanel buildSearchPanel(QWidget *screen, QVBoxLayout *rootLayout);

// The frame every screen and dialog shares: the working area `panMain` above
// the button row `panButtons` (buttons right-aligned, a rule on top).
struct FormFrame {
    QVBoxLayout *rootLayout = nullptr;
    platform::Panel *panMain = nullptr;
    platform::Panel *panButtons = nullptr;
    QHBoxLayout *buttonLayout = nullptr;
};
FormFrame buildFormFrame(QWidget *form);

} // namespace app
