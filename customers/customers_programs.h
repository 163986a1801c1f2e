#pragma once
// The programs of the customers, sales-promotion and travel-agency subsystem, registered with the program
// registry by the executable at start.
namespace app {
class ProgramRegistry;
}

namespace customers {

void registerPrograms(app::ProgramRegistry &registry);

} // namespace customers
