#pragma once
// The programs of the banquet-operations subsystem, registered with the program
// registry by the executable at start.
namespace app {
class ProgramRegistry;
}

namespace operations {

void registerPrograms(app::ProgramRegistry &registry);

} // namespace operations
