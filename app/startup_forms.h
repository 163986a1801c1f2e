#pragma once
// StartupFormBuilder: builds the forms created hidden at start from the event
// loop, once the main window is on the screen: one form per turn of the loop
// (a queued call per form), in the list's order, so that the window is
// painted and input is served between two forms.
//
//   app::StartupFormBuilder hidden(registry.startupFormMakers());
//   QObject::connect(&hidden, &app::StartupFormBuilder::failed, &a, [&a] { a.exit(1); });
//   mainForm->showMaximized();
//   hidden.start();
//   const int rc = a.exec();
//   hidden.stop();                 // the loop may have ended before the last form
//   mainForm.reset();
//   hidden.clear();                // the forms built, freed in the order built
//   hidden.rethrowFailure();       // a form's constructor threw: its exception, now
//
// When the application's last window closes, the builder stops (the
// application ends). The forms are created without parent and hidden; the builder owns them
// until clear() or its destruction. A factory that returns nullptr builds
// nothing and the next form follows. An exception of a factory never leaves
// the event loop's call: the builder keeps it, builds no more and emits
// failed(); rethrowFailure() throws it again where the caller can take it.
#include "app/program_registry.h"

#include <QObject>
#include <QString>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace app {

// A start-up form's class name and the factory that creates it.
using StartupFormMaker = std::pair<QString, StartupFormFactory>;

class StartupFormBuilder : public QObject {
    Q_OBJECT
public:
    explicit StartupFormBuilder(QList<StartupFormMaker> makers, QObject *parent = nullptr);
    ~StartupFormBuilder() override;   // clear()
    StartupFormBuilder(const StartupFormBuilder &) = delete;
    StartupFormBuilder &operator=(const StartupFormBuilder &) = delete;

    // The first form at the next turn of the event loop; once only.
    void start();
    // Builds no more forms (those built stay); a call already queued does nothing.
    void stop();
    // Frees the forms built, in the order they were built.
    void clear();

    // True once every maker has had its turn (none failed, none stopped).
    bool isFinished() const { return m_finished; }
    // Makers that have had their turn, of makerCount().
    int done() const { return m_next; }
    int makerCount() const { return static_cast<int>(m_makers.size()); }
    QList<QWidget *> forms() const;

    bool hasFailed() const { return static_cast<bool>(m_failure); }
    // Throws the exception a factory threw; nothing when none did.
    void rethrowFailure() const;

signals:
    // A form was created (hidden); index = its maker's place in the list.
    void formBuilt(const QString &className, int index);
    // The last maker has had its turn.
    void finished();
    // A factory threw; nothing more is built.
    void failed();

private:
    void scheduleNext();
    void buildNext();

    QList<StartupFormMaker> m_makers;
    std::vector<std::unique_ptr<QWidget>> m_forms;
    std::exception_ptr m_failure;
    int m_next = 0;
    bool m_started = false;
    bool m_stopped = false;
    bool m_finished = false;
};

} // namespace app
