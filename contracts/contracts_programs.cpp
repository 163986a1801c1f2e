#include "settlement/fdi010_settlement_screen.h"
#include "settlement/fdi020_status_screen.h"
#include "settlement/fdi030_sales_adjustment.h"
#include "settlement/fds060_settlement_inquiry.h"
#include "settlement/fdi099_older_settlement.h"
#include "contracts/contracts_programs.h"

#include "app/program_registry.h"
#include "contracts/fah021_gondola_dialogs.h"
#include "contracts/fai009_daily_ski_screen.h"
#include "contracts/fai010_screen.h"
#include "contracts/far019_event_order_report.h"

#include <QVariantMap>

namespace contracts {

void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FAI010"), [](QWidget *parent) { return new TfrmFAI010(parent); });
    registry.registerProgram(QStringLiteral("FAI009"), [](QWidget *parent) { return new TfrmFAI009(parent); });
    registry.registerProgram(QStringLiteral("FDI010"),
                             [](QWidget *parent) { return new settlement::TfrmFDI010(parent); });
    registry.registerProgram(QStringLiteral("FDI020"),
                             [](QWidget *parent) { return new settlement::TfrmFDI020(parent); });
    registry.registerProgram(QStringLiteral("FDI030"),
                             [](QWidget *parent) { return new settlement::TfrmFDI030(parent); });
    registry.registerProgram(QStringLiteral("FDI099"),
                             [](QWidget *parent) { return new settlement::TfrmFDI099(parent); });
    registry.registerProgram(QStringLiteral("FDS060"),
                             [](QWidget *parent) { return new settlement::TfrmFDS060(parent); });
    registry.registerProgram(QStringLiteral("FDS080"),
                             [](QWidget *parent) { return new settlement::TfrmFDS080(parent); });
    // The gondola dialogs are also created hidden at start.
    registry.registerStartupForm(QStringLiteral("TfrmFAH022"), [] { return new TfrmFAH022; });
    registry.registerStartupForm(QStringLiteral("TfrmFAH021"), [] { return new TfrmFAH021; });
    // The event-order report, which the event statement opens for its number.
    registry.registerForm(QStringLiteral("TfrmFAR019"), [](QWidget *caller, const QVariantMap &inputs) {
        TfrmFAR019 report(caller);
        report.EventNo = inputs.value(QStringLiteral("EventNo")).toString();
        report.ShowModal();
    });
}

} // namespace contracts
