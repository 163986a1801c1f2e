#include "customers/customers_programs.h"

#include "app/program_registry.h"
#include "customers/ffi010_group_register.h"
#include "customers/ffi020_sales_staff.h"
#include "customers/ffi030_common_codes.h"

namespace customers {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FDI090"), [](QWidget *p) { return new TfrmFDI090(p); });
    registry.registerProgram(QStringLiteral("FFI010"), [](QWidget *p) { return new TfrmFFI010(p); });
    registry.registerProgram(QStringLiteral("FFI020"), [](QWidget *p) { return new TfrmFFI020(p); });
    registry.registerProgram(QStringLiteral("FFI030"), [](QWidget *p) { return new TfrmFFI030(p); });
}

} // namespace customers
