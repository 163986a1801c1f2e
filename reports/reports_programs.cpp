#include "reports/reports_programs.h"

#include "app/program_registry.h"

namespace reports {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    (void)registry;
}

} // namespace reports
