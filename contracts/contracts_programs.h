#pragma once
// The programs of the banquet-contract subsystem, registered with the
// program registry by the executable at start.
namespace app {
class ProgramRegistry;
}

namespace contracts {

void registerPrograms(app::ProgramRegistry &registry);

} // namespace contracts
