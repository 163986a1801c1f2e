/*
 * Gives the program registry one factory per form ID of this subsystem, each a capture-free lambda
 * that builds a new screen object of the matching class with the widget it is handed as the Qt
 * parent. Only the factory is stored here. No screen is created until the registry calls one, and
 * each call creates a fresh object. The ID strings are the keys the registry is asked for, so
 * renaming a class needs no change here, but changing an ID string changes the name the program is
 * opened by.
 */
#include "customers/customers_programs.h"

#include "app/program_registry.h"
#include "customers/fbi010_sales_plans.h"
#include "customers/fbi050_daily_reports.h"
#include "customers/fbs060_weekly_reports.h"
#include "customers/fbi030_sales_diary.h"
#include "customers/fbi040_quotations.h"
#include "customers/fbs042_quotation_search.h"
#include "customers/fbi090_key_persons.h"
#include "customers/fei010_agency_register.h"
#include "customers/fei020_bus_counts.h"
#include "customers/fei040_ski_lottery.h"
#include "customers/fei070_agency_coupons.h"
#include "customers/fei080_gondola_vouchers.h"
#include "customers/fei090_banquet_coupons.h"
#include "customers/fei100_web_members.h"
#include "customers/fes010_agency_sales.h"
#include "customers/fes043_dealer_rooms.h"
#include "customers/fes050_ski_camp_seasons.h"
#include "customers/fes_report_viewers.h"
#include "customers/ffi010_group_register.h"
#include "customers/ffi011_group_contacts.h"
#include "customers/ffi020_sales_staff.h"
#include "customers/ffi030_common_codes.h"
#include "customers/ffi040_group_merge.h"
#include "customers/ffi310_group_points.h"
#include "customers/ffi320_point_rates.h"

namespace customers {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    // Each ID maps to the TfrmXXX class of the same letters and digits. The classes come from the
    // headers included above, several screens per header, for example FBI010, FBI020 and FBI021
    // from the sales-plan header. A new screen needs its header included and one more line here.
    registry.registerProgram(QStringLiteral("FBI010"), [](QWidget *p) { return new TfrmFBI010(p); });
    // FBI020 and FBI021 share a header with FBI010, and their factories differ only in the class
    // they build.
    registry.registerProgram(QStringLiteral("FBI020"), [](QWidget *p) { return new TfrmFBI020(p); });
    registry.registerProgram(QStringLiteral("FBI021"), [](QWidget *p) { return new TfrmFBI021(p); });
    registry.registerProgram(QStringLiteral("FBI050"), [](QWidget *p) { return new TfrmFBI050(p); });
    registry.registerProgram(QStringLiteral("FBI051"), [](QWidget *p) { return new TfrmFBI051(p); });
    registry.registerProgram(QStringLiteral("FBS060"), [](QWidget *p) { return new TfrmFBS060(p); });
    registry.registerProgram(QStringLiteral("FBS061"), [](QWidget *p) { return new TfrmFBS061(p); });
    registry.registerProgram(QStringLiteral("FBS070"), [](QWidget *p) { return new TfrmFBS070(p); });
    registry.registerProgram(QStringLiteral("FBI030"), [](QWidget *p) { return new TfrmFBI030(p); });
    registry.registerProgram(QStringLiteral("FBI040"), [](QWidget *p) { return new TfrmFBI040(p); });
    registry.registerProgram(QStringLiteral("FBS042"), [](QWidget *p) { return new TfrmFBS042(p); });
    registry.registerProgram(QStringLiteral("FBI090"), [](QWidget *p) { return new TfrmFBI090(p); });
    registry.registerProgram(QStringLiteral("FBS091"), [](QWidget *p) { return new TfrmFBS091(p); });
    registry.registerProgram(QStringLiteral("FBS092"), [](QWidget *p) { return new TfrmFBS092(p); });
    registry.registerProgram(QStringLiteral("FDI090"), [](QWidget *p) { return new TfrmFDI090(p); });
    registry.registerProgram(QStringLiteral("FEI010"), [](QWidget *p) { return new TfrmFEI010(p); });
    registry.registerProgram(QStringLiteral("FEI020"), [](QWidget *p) { return new TfrmFEI020(p); });
    registry.registerProgram(QStringLiteral("FEI040"), [](QWidget *p) { return new TfrmFEI040(p); });
    registry.registerProgram(QStringLiteral("FEI070"), [](QWidget *p) { return new TfrmFEI070(p); });
    registry.registerProgram(QStringLiteral("FEI080"), [](QWidget *p) { return new TfrmFEI080(p); });
    registry.registerProgram(QStringLiteral("FEI090"), [](QWidget *p) { return new TfrmFEI090(p); });
    registry.registerProgram(QStringLiteral("FEI100"), [](QWidget *p) { return new TfrmFEI100(p); });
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
    registry.registerProgram(QStringLiteral("FES043"), [](QWidget *p) { return new TfrmFES043(p); });
    registry.registerProgram(QStringLiteral("FES050"), [](QWidget *p) { return new TfrmFES050(p); });
    registry.registerProgram(QStringLiteral("FES060"), [](QWidget *p) { return new TfrmFES060(p); });
    registry.registerProgram(QStringLiteral("FES090"), [](QWidget *p) { return new TfrmFES090(p); });
    registry.registerProgram(QStringLiteral("FFI010"), [](QWidget *p) { return new TfrmFFI010(p); });
    registry.registerProgram(QStringLiteral("FFI011"), [](QWidget *p) { return new TfrmFFI011(p); });
    registry.registerProgram(QStringLiteral("FFI020"), [](QWidget *p) { return new TfrmFFI020(p); });
    registry.registerProgram(QStringLiteral("FFI030"), [](QWidget *p) { return new TfrmFFI030(p); });
    registry.registerProgram(QStringLiteral("FFI040"), [](QWidget *p) { return new TfrmFFI040(p); });
    registry.registerProgram(QStringLiteral("FFI310"), [](QWidget *p) { return new TfrmFFI310(p); });
    registry.registerProgram(QStringLiteral("FFI320"), [](QWidget *p) { return new TfrmFFI320(p); });
    // The last factory, like every other one, returns the new widget without showing it.
    registry.registerProgram(QStringLiteral("FFS330"), [](QWidget *p) { return new TfrmFFS330(p); });
}

} // namespace customers
