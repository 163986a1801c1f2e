/*
 * Registers the settlement subsystem's screens with the program registry, each under its program
 * id as a lambda that builds the screen with the given parent widget. Four report windows are
 * registered as startup forms, built with no parent. None of the lambdas runs here; the registry
 * keeps them and decides when to call them.
 */
#include "settlement/settlement_programs.h"

#include "app/program_registry.h"
#include "settlement/fdi010_settlement_screen.h"
#include "settlement/fdi020_status_screen.h"
#include "settlement/fdi030_sales_adjustment.h"
#include "settlement/fdi099_older_settlement.h"
#include "settlement/fdp011_settlement_reports.h"
#include "settlement/fds060_settlement_inquiry.h"

namespace settlement {

void registerPrograms(app::ProgramRegistry &registry) {
    // Each id is the key the registry knows the program by, and the lambda returns a new screen
    // each time it is called.
    registry.registerProgram(QStringLiteral("FDI010"), [](QWidget *parent) { return new TfrmFDI010(parent); });
    registry.registerProgram(QStringLiteral("FDI020"), [](QWidget *parent) { return new TfrmFDI020(parent); });
    registry.registerProgram(QStringLiteral("FDI030"), [](QWidget *parent) { return new TfrmFDI030(parent); });
    registry.registerProgram(QStringLiteral("FDI099"), [](QWidget *parent) { return new TfrmFDI099(parent); });
    registry.registerProgram(QStringLiteral("FDS060"), [](QWidget *parent) { return new TfrmFDS060(parent); });
    registry.registerProgram(QStringLiteral("FDS080"), [](QWidget *parent) { return new TfrmFDS080(parent); });
    // Four of the settlement prints' report windows are also created hidden
    // at start (each print opens a window of its own).
    registry.registerStartupForm(QStringLiteral("TfrmFdp011_7"), [] { return new TfrmFdp011_7; });
    registry.registerStartupForm(QStringLiteral("TfrmFdp011_9"), [] { return new TfrmFdp011_9; });
    // The startup keys are the class names spelled exactly as the classes are, so their case
    // differs from one key to the next.
    registry.registerStartupForm(QStringLiteral("TfrmFDP011_10"), [] { return new TfrmFDP011_10; });
    registry.registerStartupForm(QStringLiteral("TfrmFDP011_11"), [] { return new TfrmFDP011_11; });
}

} // namespace settlement
