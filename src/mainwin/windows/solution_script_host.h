#pragma once
// The main window's side of the ready-solution runs: the services a run asks of it (the parent
// and font of the module windows, the learning-bound cursor to the last price point) and the
// script commands of the main window (NO_VERIFY, SET_LBC_TO_VERIFY). The run itself is
// strategies::RunSolutionScript (strategies/windows/solution_script_runner.h), which every
// caller in the main window's windows (the chooser, the Outlook report, the portfolio run) calls
// with the program's strategies context.

#include <memory>

#include "foundation/windows/program_registry.h"
#include "strategies/solution_script.h"

namespace mainwin {

// The services over the registry's host (the main window while it lives).
std::shared_ptr<strategies::SolutionScriptHost> MakeSolutionScriptHost(
    foundation::ProgramRegistry& Registry);

// The main window's script commands into Table.
void RegisterMainWindowScriptCommands(strategies::SolutionCommandTable& Table);

}  // namespace mainwin
