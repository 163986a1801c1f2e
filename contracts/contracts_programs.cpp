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
