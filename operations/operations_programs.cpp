#include "operations/operations_programs.h"

#include "app/program_registry.h"
#include "operations/fas030_outlet_reservations.h"
#include "operations/fas040_booking_board.h"
#include "operations/fas050_today_groups.h"
#include "operations/fas060_group_rooms.h"
#include "operations/fas070_remaining_rooms.h"

namespace operations {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FAS030"), [](QWidget *parent) { return new TfrmFAS030(parent); });
    registry.registerProgram(QStringLiteral("FAS040"), [](QWidget *parent) { return new TfrmFAS040(parent); });
    registry.registerProgram(QStringLiteral("FAS050"), [](QWidget *parent) { return new TfrmFAS050(parent); });
    registry.registerProgram(QStringLiteral("FAS060"), [](QWidget *parent) { return new TfrmFAS060(parent); });
    registry.registerProgram(QStringLiteral("FAS070"), [](QWidget *parent) { return new TfrmFAS070(parent); });
}

} // namespace operations
