#pragma once
// The programs of the payments and banquet-settlement subsystem, registered
// with the program registry by the executable at start.
namespace app {
class ProgramRegistry;
}

namespace settlement {

void registerPrograms(app::ProgramRegistry &registry);

} // namespace settlement
