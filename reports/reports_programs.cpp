#include "reports/reports_programs.h"

#include "app/program_registry.h"
#include "reports/fds010_result_notice.h"

namespace reports {

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FDS010"), [](QWidget *p) { return new TfrmFDS010(p); });
}

} // namespace reports
