#include "contracts/contracts_programs.h"

#include "app/program_registry.h"
#include "contracts/fai010_screen.h"

namespace contracts {

void registerPrograms(app::ProgramRegistry &registry) {
    registry.registerProgram(QStringLiteral("FAI010"), [](QWidget *parent) { return new TfrmFAI010(parent); });
}

} // namespace contracts
