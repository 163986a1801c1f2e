#include "outlet_sales/outlet_sales_programs.h"

#include "app/program_registry.h"

namespace outlet_sales {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    (void)registry;
}

} // namespace outlet_sales
