#include "operations/operations_programs.h"

#include "app/program_registry.h"
#include "operations/fas080_seminar_board.h"

namespace operations {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FAS080"), [](QWidget *parent) { return new TfrmFAS080(parent); });
}

} // namespace operations
