#include "customers/customers_programs.h"

#include "app/program_registry.h"
#include "customers/ffi010_group_register.h"

namespace customers {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FDI090"), [](QWidget *p) { return new TfrmFDI090(p); });
    registry.registerProgram(QStringLiteral("FFI010"), [](QWidget *p) { return new TfrmFFI010(p); });
}

} // namespace customers
