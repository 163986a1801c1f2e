#include "customers/customers_programs.h"

#include "app/program_registry.h"
#include "customers/fei010_agency_register.h"
#include "customers/fei020_bus_counts.h"
#include "customers/fei040_ski_lottery.h"

namespace customers {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FEI010"), [](QWidget *p) { return new TfrmFEI010(p); });
    registry.registerProgram(QStringLiteral("FEI020"), [](QWidget *p) { return new TfrmFEI020(p); });
    registry.registerProgram(QStringLiteral("FEI040"), [](QWidget *p) { return new TfrmFEI040(p); });
}

} // namespace customers
