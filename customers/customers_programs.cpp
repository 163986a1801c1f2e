#include "customers/customers_programs.h"

#include "app/program_registry.h"
#include "customers/fei010_agency_register.h"
#include "customers/fei020_bus_counts.h"
#include "customers/fei040_ski_lottery.h"
#include "customers/fes010_agency_sales.h"
#include "customers/fes_report_viewers.h"
#include "customers/ffi010_group_register.h"
#include "customers/ffi020_sales_staff.h"
#include "customers/ffi030_common_codes.h"

namespace customers {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FDI090"), [](QWidget *p) { return new TfrmFDI090(p); });
    registry.registerProgram(QStringLiteral("FEI010"), [](QWidget *p) { return new TfrmFEI010(p); });
    registry.registerProgram(QStringLiteral("FEI020"), [](QWidget *p) { return new TfrmFEI020(p); });
    registry.registerProgram(QStringLiteral("FEI040"), [](QWidget *p) { return new TfrmFEI040(p); });
    registry.registerProgram(QStringLiteral("FES010"), [](QWidget *p) { return new TfrmFES010(p); });
    registry.registerProgram(QStringLiteral("FES011"), [](QWidget *p) { return new TfrmFES011(p); });
    registry.registerProgram(QStringLiteral("FES012"), [](QWidget *p) { return new TfrmFES012(p); });
    registry.registerProgram(QStringLiteral("FES013"), [](QWidget *p) { return new TfrmFES013(p); });
    registry.registerProgram(QStringLiteral("FES020"), [](QWidget *p) { return new TfrmFES020(p); });
    registry.registerProgram(QStringLiteral("FES030"), [](QWidget *p) { return new TfrmFES030(p); });
    registry.registerProgram(QStringLiteral("FES031"), [](QWidget *p) { return new TfrmFES031(p); });
    registry.registerProgram(QStringLiteral("FES032"), [](QWidget *p) { return new TfrmFES032(p); });
    registry.registerProgram(QStringLiteral("FES040"), [](QWidget *p) { return new TfrmFES040(p); });
    registry.registerProgram(QStringLiteral("FES041"), [](QWidget *p) { return new TfrmFES041(p); });
    registry.registerProgram(QStringLiteral("FES060"), [](QWidget *p) { return new TfrmFES060(p); });
    registry.registerProgram(QStringLiteral("FES090"), [](QWidget *p) { return new TfrmFES090(p); });
    registry.registerProgram(QStringLiteral("FFI010"), [](QWidget *p) { return new TfrmFFI010(p); });
    registry.registerProgram(QStringLiteral("FFI020"), [](QWidget *p) { return new TfrmFFI020(p); });
    registry.registerProgram(QStringLiteral("FFI030"), [](QWidget *p) { return new TfrmFFI030(p); });
}

} // namespace customers
