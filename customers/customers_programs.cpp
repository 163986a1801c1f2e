#include "customers/customers_programs.h"

#include "app/program_registry.h"

namespace customers {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    (void)registry;
}

} // namespace customers
