/*
 * Registers the outlet-sales programs with the program registry. Each form ID is paired with a
 * lambda that creates that form, using the parent widget it is handed, each time the registry
 * calls it. Nothing is built at registration, and every form class named here must be declared by
 * one of the headers included above.
 */
#include "outlet_sales/outlet_sales_programs.h"

#include "app/program_registry.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci020_staff_sales_entry.h"
#include "outlet_sales/fci080_leased_staff.h"
#include "outlet_sales/fci085_leased_accounts.h"
#include "outlet_sales/fci030_deferred_menu_sale.h"
#include "outlet_sales/fci090_meal_coupons.h"
#include "outlet_sales/fcs010_outlet_sales_list.h"
#include "outlet_sales/fcs150_leased_banquet_sales.h"
#include "outlet_sales/fcs160_package_lists.h"
#include "outlet_sales/fcs_report_viewers.h"
#include "outlet_sales/ffi100_back_office_pos.h"

namespace outlet_sales {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    // Each factory builds a new form on every call, so two calls give two separate instances. The
    // parent passed in goes to the constructor unchanged.
    registry.registerProgram(QStringLiteral("FCI010"), [](QWidget *p) { return new TfrmFCI010(p); });
    registry.registerProgram(QStringLiteral("FCI020"), [](QWidget *p) { return new TfrmFCI020(p); });
    registry.registerProgram(QStringLiteral("FCI070"), [](QWidget *p) { return new TfrmFCI070(p); });
    registry.registerProgram(QStringLiteral("FCI080"), [](QWidget *p) { return new TfrmFCI080(p); });
    registry.registerProgram(QStringLiteral("FCI085"), [](QWidget *p) { return new TfrmFCI085(p); });
    registry.registerProgram(QStringLiteral("FCI030"), [](QWidget *p) { return new TfrmFCI030(p); });
    registry.registerProgram(QStringLiteral("FCI090"), [](QWidget *p) { return new TfrmFCI090(p); });
    registry.registerProgram(QStringLiteral("FCS010"), [](QWidget *p) { return new TfrmFCS010(p); });
    registry.registerProgram(QStringLiteral("FCS091"), [](QWidget *p) { return new TfrmFCS091(p); });
    registry.registerProgram(QStringLiteral("FCS092"), [](QWidget *p) { return new TfrmFCS092(p); });
    registry.registerProgram(QStringLiteral("FCS110"), [](QWidget *p) { return new TfrmFCS110(p); });
    registry.registerProgram(QStringLiteral("FCS120"), [](QWidget *p) { return new TfrmFCS120(p); });
    registry.registerProgram(QStringLiteral("FCS130"), [](QWidget *p) { return new TfrmFCS130(p); });
    registry.registerProgram(QStringLiteral("FCS135"), [](QWidget *p) { return new TfrmFCS135(p); });
    registry.registerProgram(QStringLiteral("FCS140"), [](QWidget *p) { return new TfrmFCS140(p); });
    registry.registerProgram(QStringLiteral("FCS150"), [](QWidget *p) { return new TfrmFCS150(p); });
    registry.registerProgram(QStringLiteral("FCS160"), [](QWidget *p) { return new TfrmFCS160(p); });
    registry.registerProgram(QStringLiteral("FCS170"), [](QWidget *p) { return new TfrmFCS170(p); });
    // TfrmFFI100's constructor defaults its parent to nullptr, but from this path it always
    // receives the registry's widget.
    registry.registerProgram(QStringLiteral("FFI100"), [](QWidget *p) { return new TfrmFFI100(p); });
    // The registry receives the IDs in the order of these calls.
    registry.registerProgram(QStringLiteral("FJS010"), [](QWidget *p) { return new TfrmFJS010(p); });
}

} // namespace outlet_sales
