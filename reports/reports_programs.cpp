/*
 * Builds each report form on demand. registerPrograms gives the registry one factory per form ID,
 * and each factory is a lambda that constructs the form with the parent widget the registry hands
 * it. Registration creates no form: one exists only when the registry calls that ID's factory. The
 * included headers supply the form classes that the factories name, and each ID appears exactly
 * once in this function.
 */
#include "reports/reports_programs.h"

#include "app/program_registry.h"
#include "reports/fds010_result_notice.h"
#include "reports/fhs_period_grids.h"
#include "reports/fhs_report_viewers.h"
#include "reports/fhs_staff_grids.h"
#include "reports/fis_package_reports.h"
#include "reports/fds020_monthly_sales.h"
#include "reports/fds030_group_customer_sales.h"
#include "reports/fds040_department_analysis.h"
#include "reports/fds050_outlet_daily_sales.h"
#include "reports/fds070_room_reservations.h"

namespace reports {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    // The string is the key the registry files the factory under. The lambda builds a fresh form
    // on every call and passes p on as its parent, so two openings of the same ID give two
    // separate forms.
    registry.registerProgram(QStringLiteral("FDS010"), [](QWidget *p) { return new TfrmFDS010(p); });
    registry.registerProgram(QStringLiteral("FHS001"), [](QWidget *p) { return new TfrmFHS001(p); });
    registry.registerProgram(QStringLiteral("FHS010"), [](QWidget *p) { return new TfrmFHS010(p); });
    registry.registerProgram(QStringLiteral("FHS011"), [](QWidget *p) { return new TfrmFHS011(p); });
    registry.registerProgram(QStringLiteral("FHS012"), [](QWidget *p) { return new TfrmFHS012(p); });
    registry.registerProgram(QStringLiteral("FHS013"), [](QWidget *p) { return new TfrmFHS013(p); });
    registry.registerProgram(QStringLiteral("FHS015"), [](QWidget *p) { return new TfrmFHS015(p); });
    registry.registerProgram(QStringLiteral("FHS016"), [](QWidget *p) { return new TfrmFHS016(p); });
    registry.registerProgram(QStringLiteral("FHS022"), [](QWidget *p) { return new TfrmFHS022(p); });
    registry.registerProgram(QStringLiteral("FHS023"), [](QWidget *p) { return new TfrmFHS023(p); });
    registry.registerProgram(QStringLiteral("FHS024"), [](QWidget *p) { return new TfrmFHS024(p); });
    registry.registerProgram(QStringLiteral("FHS025"), [](QWidget *p) { return new TfrmFHS025(p); });
    registry.registerProgram(QStringLiteral("FHS026"), [](QWidget *p) { return new TfrmFHS026(p); });
    registry.registerProgram(QStringLiteral("FHS027"), [](QWidget *p) { return new TfrmFHS027(p); });
    registry.registerProgram(QStringLiteral("FHS030"), [](QWidget *p) { return new TfrmFHS030(p); });
    registry.registerProgram(QStringLiteral("FHS031"), [](QWidget *p) { return new TfrmFHS031(p); });
    registry.registerProgram(QStringLiteral("FHS034"), [](QWidget *p) { return new TfrmFHS034(p); });
    registry.registerProgram(QStringLiteral("FHS035"), [](QWidget *p) { return new TfrmFHS035(p); });
    registry.registerProgram(QStringLiteral("FHS040"), [](QWidget *p) { return new TfrmFHS040(p); });
    registry.registerProgram(QStringLiteral("FHS050"), [](QWidget *p) { return new TfrmFHS050(p); });
    registry.registerProgram(QStringLiteral("FHS060"), [](QWidget *p) { return new TfrmFHS060(p); });
    registry.registerProgram(QStringLiteral("FHS070"), [](QWidget *p) { return new TfrmFHS070(p); });
    registry.registerProgram(QStringLiteral("FHS080"), [](QWidget *p) { return new TfrmFHS080(p); });
    registry.registerProgram(QStringLiteral("FHS090"), [](QWidget *p) { return new TfrmFHS090(p); });
    // FIS010 and FIS011 both derive from PackageSummaryGrid, a summary grid with the breakdown of
    // its current row. Each supplies its own package print through the pure virtual
    // bbt_PkgPrintClick.
    registry.registerProgram(QStringLiteral("FIS010"), [](QWidget *p) { return new TfrmFIS010(p); });
    registry.registerProgram(QStringLiteral("FIS011"), [](QWidget *p) { return new TfrmFIS011(p); });
    // FIS020 derives from app::TfrmFZS010 rather than the shared package grid, so it brings its
    // own period and stay filters.
    registry.registerProgram(QStringLiteral("FIS020"), [](QWidget *p) { return new TfrmFIS020(p); });
    registry.registerProgram(QStringLiteral("FDS020"), [](QWidget *p) { return new TfrmFDS020(p); });
    registry.registerProgram(QStringLiteral("FDS030"), [](QWidget *p) { return new TfrmFDS030(p); });
    registry.registerProgram(QStringLiteral("FDS040"), [](QWidget *p) { return new TfrmFDS040(p); });
    registry.registerProgram(QStringLiteral("FDS050"), [](QWidget *p) { return new TfrmFDS050(p); });
    registry.registerProgram(QStringLiteral("FDS070"), [](QWidget *p) { return new TfrmFDS070(p); });
}

} // namespace reports
