#include "outlet_sales/outlet_sales_programs.h"

#include "app/program_registry.h"
#include "outlet_sales/fci030_deferred_menu_sale.h"
#include "outlet_sales/fci090_meal_coupons.h"
#include "outlet_sales/ffi100_back_office_pos.h"

namespace outlet_sales {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FCI030"), [](QWidget *p) { return new TfrmFCI030(p); });
    registry.registerProgram(QStringLiteral("FCI090"), [](QWidget *p) { return new TfrmFCI090(p); });
    registry.registerProgram(QStringLiteral("FCS091"), [](QWidget *p) { return new TfrmFCS091(p); });
    registry.registerProgram(QStringLiteral("FFI100"), [](QWidget *p) { return new TfrmFFI100(p); });
}

} // namespace outlet_sales
