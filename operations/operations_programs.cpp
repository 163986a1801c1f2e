#include "operations/operations_programs.h"

#include "app/program_registry.h"
#include "operations/fai020_outlet_confirmation.h"
#include "operations/fas010_status_list.h"

namespace operations {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FAI020"), [](QWidget *parent) { return new TfrmFAI020(parent); });
    registry.registerProgram(QStringLiteral("FAS010"), [](QWidget *parent) { return new TfrmFAS010(parent); });
}

} // namespace operations
