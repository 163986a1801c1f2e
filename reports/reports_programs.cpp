#include "reports/reports_programs.h"

#include "app/program_registry.h"
#include "reports/fds010_result_notice.h"
#include "reports/fds020_monthly_sales.h"
#include "reports/fds030_group_customer_sales.h"
#include "reports/fds040_department_analysis.h"
#include "reports/fds050_outlet_daily_sales.h"
#include "reports/fds070_room_reservations.h"

namespace reports {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FDS010"), [](QWidget *p) { return new TfrmFDS010(p); });
    registry.registerProgram(QStringLiteral("FDS020"), [](QWidget *p) { return new TfrmFDS020(p); });
    registry.registerProgram(QStringLiteral("FDS030"), [](QWidget *p) { return new TfrmFDS030(p); });
    registry.registerProgram(QStringLiteral("FDS040"), [](QWidget *p) { return new TfrmFDS040(p); });
    registry.registerProgram(QStringLiteral("FDS050"), [](QWidget *p) { return new TfrmFDS050(p); });
    registry.registerProgram(QStringLiteral("FDS070"), [](QWidget *p) { return new TfrmFDS070(p); });
}

} // namespace reports
