#pragma once
// The main window's ready-solution commands: "Quarvels" (the chooser, then the run of the chosen
// scenario) and "Quarvel Outlook" (the outlook report over several positions of the
// learning-bound cursor).

#include "foundation/windows/program_registry.h"
#include "mainwin/mainwin_context.h"

namespace mainwin {

void RegisterReadySolutionCommands(foundation::ProgramRegistry& Registry, MainWinContext& Context);

}  // namespace mainwin
