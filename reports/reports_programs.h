#pragma once
// The programs of the results and performance-report subsystem, registered with the program
// registry by the executable at start.
namespace app {
class ProgramRegistry;
}

namespace reports {

void registerPrograms(app::ProgramRegistry &registry);

} // namespace reports
