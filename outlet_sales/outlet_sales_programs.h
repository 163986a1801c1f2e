#pragma once
// The programs of the outlet-sales subsystem, registered with the program
// registry by the executable at start.
namespace app {
class ProgramRegistry;
}

namespace outlet_sales {

void registerPrograms(app::ProgramRegistry &registry);

} // namespace outlet_sales
