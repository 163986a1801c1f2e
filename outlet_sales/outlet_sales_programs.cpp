#include "outlet_sales/outlet_sales_programs.h"

#include "app/program_registry.h"
#include "outlet_sales/fci010_sales_entry.h"

namespace outlet_sales {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FCI010"), [](QWidget *p) { return new TfrmFCI010(p); });
}

} // namespace outlet_sales
