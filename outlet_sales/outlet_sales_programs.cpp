#include "outlet_sales/outlet_sales_programs.h"

#include "app/program_registry.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci020_staff_sales_entry.h"
#include "outlet_sales/fci080_leased_staff.h"
#include "outlet_sales/fci085_leased_accounts.h"

namespace outlet_sales {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FCI010"), [](QWidget *p) { return new TfrmFCI010(p); });
    registry.registerProgram(QStringLiteral("FCI020"), [](QWidget *p) { return new TfrmFCI020(p); });
    registry.registerProgram(QStringLiteral("FCI070"), [](QWidget *p) { return new TfrmFCI070(p); });
    registry.registerProgram(QStringLiteral("FCI080"), [](QWidget *p) { return new TfrmFCI080(p); });
    registry.registerProgram(QStringLiteral("FCI085"), [](QWidget *p) { return new TfrmFCI085(p); });
}

} // namespace outlet_sales
