#include "operations/operations_programs.h"

#include "app/program_registry.h"
#include "operations/fai020_outlet_confirmation.h"
#include "operations/fas010_status_list.h"
#include "operations/fas030_outlet_reservations.h"
#include "operations/fas060_group_rooms.h"
#include "operations/fas070_remaining_rooms.h"

namespace operations {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FAI020"), [](QWidget *parent) { return new TfrmFAI020(parent); });
    registry.registerProgram(QStringLiteral("FAS010"), [](QWidget *parent) { return new TfrmFAS010(parent); });
    registry.registerProgram(QStringLiteral("FAS030"), [](QWidget *parent) { return new TfrmFAS030(parent); });
    registry.registerProgram(QStringLiteral("FAS060"), [](QWidget *parent) { return new TfrmFAS060(parent); });
    registry.registerProgram(QStringLiteral("FAS070"), [](QWidget *parent) { return new TfrmFAS070(parent); });
}

} // namespace operations
