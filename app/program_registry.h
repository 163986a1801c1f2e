#pragma once
// The program registry: the fixed table of the 123 program IDs that the menus
// may name, each bound to its screen class ("Tfrm" + the ID; "FAS086" is
// TfrmFas086), and the factories of the screens that are built.
//
// Each subsystem registers its screens in one function that the executable
// calls at start (no static self-registration: a static library drops
// objects nothing refers to):
//
//   void contracts::registerPrograms(app::ProgramRegistry &r) {
//       r.registerProgram("FAI010", [](QWidget *parent) { return new TfrmFAI010(parent); });
//   }
//
// An ID in the table without a factory behaves as an unknown ID: opening it
// creates nothing and shows nothing. IDs are compared exactly (case-sensitive).
//
// How a screen is hosted (what the main frame TfrmZZMain does with it):
// - the factory creates it with the tab sheet as parent; it is a plain
//   QWidget (not a window), laid out to fill the tab sheet;
// - its objectName is its own, "frm" + its form ID ("frmFAI010"); the frame
//   sets it when the constructor left it empty, and always sets the dynamic
//   property "programId" to the ID it was opened under, and windowTitle to
//   the tab caption when the screen has none;
// - the frame shows it once, right after it is embedded (its show handler
//   runs then, and reads the hand-over list: HandOverList().take(id));
// - the frame sends it platform::ResizeProgramEvent with the tab sheet's
//   size, platform::RfidCardEvent when a card was read while its tab is
//   active, and a QCloseEvent when the user closes its tab (F12, the Window
//   menu, closing the main window). A screen in a tab answers that close
//   event by ignoring it and sending platform::CloseProgramEvent to its
//   window(); the frame then removes the tab and destroys the screen with
//   deleteLater(), after the handler returns. A screen that accepts the
//   close event has its tab closed the same way;
// - to open another program, a screen sends platform::OpenProgramEvent to
//   its window(); the frame opens it only when it is in the employee's
//   granted set;
// - a screen that holds unsaved input sets the dynamic property
//   "inEditMode" to true; a hand-over that would replace its tab then asks
//   the user first.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <utility>

class QWidget;

namespace app {

using ScreenFactory = std::function<QWidget *(QWidget *parent)>;
using StartupFormFactory = std::function<QWidget *()>;
// Runs a form that one subsystem offers to the others (a modal dialog, a
// report window) over the caller with the caller's values; the form's own
// subsystem registers it, so the caller includes none of its headers.
using FormRunner = std::function<void(QWidget *caller, const QVariantMap &inputs)>;

struct ProgramInfo {
    QString id;
    QString className;
    int subsystem = 0;
};

// The 123 program IDs with their classes, grouped by subsystem.
const QList<ProgramInfo> &ProgramTable();

// The classes created hidden at start, in their order (38).
const QStringList &StartupFormClasses();

class ProgramRegistry {
public:
    ProgramRegistry() = default;
    // The executable's registry.
    static ProgramRegistry &instance();

    // Binds the screen of a program of the table. Throws std::logic_error
    // for an ID that is not in the table.
    void registerProgram(const QString &programId, ScreenFactory factory);
    // A form created hidden at start; throws for a class not in that list.
    void registerStartupForm(const QString &className, StartupFormFactory factory);

    // A form another subsystem opens by its class name ("TfrmFAR019"), e.g.
    //   registry.registerForm("TfrmFAR019", [](QWidget *caller, const QVariantMap &in) {
    //       TfrmFAR019 report(caller);
    //       report.EventNo = in.value("EventNo").toString();
    //       report.ShowModal();
    //   });
    // and, in a screen of another folder,
    //   app::ProgramRegistry::instance().runForm("TfrmFAR019", this, {{"EventNo", eventNo}});
    void registerForm(const QString &className, FormRunner runner);
    bool hasForm(const QString &className) const;
    // Runs the form and returns when its runner has; false (nothing run)
    // when no form of that class is registered.
    bool runForm(const QString &className, QWidget *caller, const QVariantMap &inputs = {}) const;

    bool isKnown(const QString &programId) const;       // in the table
    bool isBuilt(const QString &programId) const;       // has a factory
    QString className(const QString &programId) const;  // empty when unknown
    QStringList builtPrograms() const;

    // A new screen of the program (every call a new instance); nullptr when
    // the ID is unknown or its screen is not built. Exceptions of the
    // screen's constructor pass on.
    QWidget *create(const QString &programId, QWidget *parent) const;

    // The start-up forms, created in the list's order, without parent and
    // hidden; the caller owns them. A class of the list is created by its
    // start-up factory when it has one, else, when it is the class of a
    // program, by that program's factory: a screen registered with
    // registerProgram is created hidden at start exactly when its class is in
    // the list, with nothing more to register. Classes not built are left out.
    QList<QWidget *> createStartupForms() const;
    // The classes createStartupForms() creates, in that order.
    QStringList startupFormsBuilt() const;
    // The same, as each class with the factory createStartupForms() calls
    // for it, for a caller that creates them one by one
    // (app/startup_forms.h: from the event loop, after the main window).
    QList<std::pair<QString, StartupFormFactory>> startupFormMakers() const;

private:
    QHash<QString, ScreenFactory> m_factories;
    QHash<QString, StartupFormFactory> m_startup;
    QHash<QString, FormRunner> m_forms;
};

} // namespace app
