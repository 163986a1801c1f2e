// The module's entry point, in the start order of the module:
//  1. the instance lock "Pilo_F" of the user; when another instance holds it,
//     ask its main window to come to the front (nothing when it has none yet)
//     and end;
//  2. the application object and its title;
//  3. the splash, on the screen while the rest starts (it goes before any
//     box is shown, and every start-up failure is also written to standard
//     error);
//  4. the data module (launch parameters, connection);
//  5. the main form (menus, caption, hand-over list, RFID reader);
//  6. the splash goes;
//  7. the main form is shown maximised and the event loop runs, unless the
//     data module or the main form asked to end;
//  8. the forms created hidden at start (those that are built), from the
//     event loop, one per turn (app/startup_forms.h): they are never shown,
//     so the window comes first and stays served while they are made; the
//     loop ending first (the window closed) builds no more. A form's
//     constructor that throws ends the run as a failed start does;
//  9. at the end the main form goes, then the hidden forms;
// 10. the lock is released when the process ends.
// A start that fails ends with a non-zero exit code after its box.
//
// PILO_EXIT_WHEN_SHOWN=1 (benchmarks) ends the run as soon as the main window
// has been shown; PILO_EXIT_WHEN_IDLE=1 once the last hidden form is built
// (it wins over PILO_EXIT_WHEN_SHOWN, so a run that sets both ends at the
// same point on an earlier build, which built them before the window).
// PILO_STARTUP_TRACE=1 writes the time of each start step to standard error,
// each hidden form and the last one built included.
#include "app/f0main_main_form.h"
#include "app/program_registry.h"
#include "app/startup_forms.h"
#include "app/startup_preload.h"
#include "app/zzc010_splash.h"
#include "app/zzd000_data_module.h"
#include "contracts/contracts_programs.h"
#include "customers/customers_programs.h"
#include "operations/operations_programs.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "reports/reports_programs.h"
#include "settlement/settlement_programs.h"
#include "platform/instance_lock.h"
#include "platform/local_channel.h"
#include "platform/prompts.h"
#include "platform/qt_translations.h"
#include "schema/schema.h"

#include "platform/private_files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

QElapsedTimer g_sinceMain;

bool tracing() {
    static const bool on = qEnvironmentVariableIntValue("PILO_STARTUP_TRACE") == 1;
    return on;
}

void trace(const char *step) {
    if (tracing())
        std::fprintf(stderr, "pilo_f: %7.2f ms  %s\n", static_cast<double>(g_sinceMain.nsecsElapsed()) / 1e6, step);
}

// Each subsystem registers its screens here, e.g.
//   contracts::registerPrograms(registry);
void registerPrograms(app::ProgramRegistry &registry) {
    contracts::registerPrograms(registry);
    settlement::registerPrograms(registry);
    operations::registerPrograms(registry);
    outlet_sales::registerPrograms(registry);
    customers::registerPrograms(registry);
    reports::registerPrograms(registry);
}

int startAndRun(QApplication &a, const app::LaunchParameters &params, app::StartupPreload &preload);

int runModule(int argc, char **argv, const app::LaunchParameters &params) {
    app::StartupPreload preload;   // fontconfig's configuration read meanwhile
    QApplication a(argc, argv);
    preload.applicationMade();
    // The preload's thread ends before the application object goes.
    struct FinishFirst {
        app::StartupPreload &preload;
        ~FinishFirst() { preload.finish(); }
    } finishFirst{preload};
    trace("application object");
    platform::installQtTranslations(a);   // the standard dialogs in Korean; English without the file
    trace("Qt translations");
    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    try {
        return startAndRun(a, params, preload);
    } catch (const std::exception &e) {
        app::WriteStartupError(QString::fromStdString(e.what()));
        platform::ErrorBox(QString::fromStdString(e.what()));
        return 1;
    }
}

int startAndRun(QApplication &a, const app::LaunchParameters &params, app::StartupPreload &preload) {
    schema::registerAll();
    trace("procedures registered");
    // The splash as the last start drew it, when nothing it was drawn from
    // has changed: on the screen before fontconfig has read its
    // configuration, and without reading its pictures.
    const QString splashKey = app::SplashKey();
    const app::KeptSplash keptSplash = app::ReadKeptSplash(splashKey);
    trace("kept splash read");
    app::SplashPictures splashPictures;
    std::unique_ptr<app::TfrmZZC010> splash;
    if (!keptSplash.isNull()) {
        splash = std::make_unique<app::TfrmZZC010>(keptSplash);
        trace("splash made (kept picture)");
        splash->showSplash();
        trace("splash shown");
    } else {
        // Read while the preload reads the font list: they need no font.
        splashPictures = app::ReadSplashPictures();
        trace("splash pictures read");
        preload.waitForFonts();
        trace("font list read");
        splash = std::make_unique<app::TfrmZZC010>(splashPictures);
        trace("splash made");
        splash->showSplash();
        trace("splash shown");
    }
    const bool keepSplash = keptSplash.isNull() && splash->hasPicture();
    // With the kept splash the data module connects while the font list is
    // still read: it draws nothing, and a box it shows waits for the list.
    bool fontsRead = keptSplash.isNull();
    auto waitForFonts = [&preload, &fontsRead] {
        if (!fontsRead) {
            preload.waitForFonts();
            fontsRead = true;
            trace("font list read");
        }
    };
    auto startupPrompts = std::make_unique<app::StartupPrompts>(splash.get(), waitForFonts);

    app::TfrmZZD000 dataModule(params);
    trace("data module (connected)");
    waitForFonts();

    app::ProgramRegistry &registry = app::ProgramRegistry::instance();
    registerPrograms(registry);
    std::unique_ptr<app::TfrmF0Main> mainForm;
    if (!dataModule.quitRequested())
        mainForm = std::make_unique<app::TfrmF0Main>(registry);
    trace("main form (menus)");

    // A splash drawn now is kept once the window is shown: hidden till then.
    if (keepSplash)
        splash->hide();
    else
        splash.reset();

    if (!mainForm || !mainForm->mayShow())
        return 1;
    app::StartupFormBuilder hiddenForms(registry.startupFormMakers());
    // A form that cannot be made ends the run: its exception is thrown
    // again once the loop is left, as when the forms were built before it.
    QObject::connect(&hiddenForms, &app::StartupFormBuilder::failed, &a, [] { QCoreApplication::exit(1); });
    if (tracing()) {
        QObject::connect(&hiddenForms, &app::StartupFormBuilder::formBuilt, [](const QString &cls) {
            trace(qPrintable(QStringLiteral("hidden form ") + cls));
        });
        QObject::connect(&hiddenForms, &app::StartupFormBuilder::finished, [&hiddenForms] {
            trace(qPrintable(QStringLiteral("last hidden form built (%1 forms)").arg(hiddenForms.forms().size())));
        });
    }
    const bool exitWhenIdle = qEnvironmentVariableIntValue("PILO_EXIT_WHEN_IDLE") == 1;
    if (exitWhenIdle)
        QObject::connect(&hiddenForms, &app::StartupFormBuilder::finished, &a, &QCoreApplication::quit);
    mainForm->showMaximized();
    trace("main window shown");
    // Kept for the next start once the window is up (before a quit asked
    // for on the window shown, which is queued after it).
    if (keepSplash)
        QTimer::singleShot(0, &a, [&splash, &splashPictures, &splashKey] {
            app::KeepSplash(*splash, splashPictures.rects, splashKey);
            splash.reset();
            trace("splash kept");
        });
    startupPrompts.reset();
    if (!exitWhenIdle && qEnvironmentVariableIntValue("PILO_EXIT_WHEN_SHOWN") == 1)
        QTimer::singleShot(0, &a, [&a, &hiddenForms] {
            hiddenForms.stop();
            a.quit();
        });
    hiddenForms.start();
    const int rc = a.exec();
    hiddenForms.stop();
    trace("event loop ended");
    mainForm.reset();
    hiddenForms.clear();
    hiddenForms.rethrowFailure();   // runModule's box and exit code 1
    return rc;
}

} // namespace

int main(int argc, char **argv) {
    g_sinceMain.start();
    // Counted before QApplication, which removes its own options.
    const app::LaunchParameters params = app::LaunchParameters::fromArgv(argc, argv);
    // A settings folder made by an earlier version, or under a wide umask,
    // becomes the owner's alone before anything is read from it.
    platform::narrowSettingsFolderAtStart("pilo_f");

    platform::InstanceLock lock(QStringLiteral("Pilo_F"));
    if (!lock.tryAcquire() && !lock.problem().isEmpty()) {
        // The lock cannot be had at all (its folder is not the user's own):
        // no start, and a reason rather than silence.
        QApplication a(argc, argv);
        platform::installQtTranslations(a);
        platform::setApplicationTitle(QStringLiteral("단체 관리"));
        app::WriteStartupError(lock.problem());
        platform::ErrorBox(lock.problem());
        return 2;
    }
    if (!lock.isHeld()) {
        QCoreApplication core(argc, argv);
        platform::sendWindowMessage(app::TfrmF0Main::windowClassName(), platform::BringToFrontMessage);
        return 0;
    }
    return runModule(argc, argv, params);
}
