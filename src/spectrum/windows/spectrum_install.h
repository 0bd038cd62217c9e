#pragma once
// The one place where the windows of the spectrum analyzer, the astronomical cycles and the
// spectrum committee enter the program. A command not built yet stands registered without an
// action: it keeps its place in the main window's menus and panels, disabled, with its hint
// (docs/ARCHITECTURE.md, "How to add a command").

#include "foundation/windows/program_registry.h"
#include "spectrum/spectrum_context.h"
#include "strategies/solution_script.h"

namespace spectrum {

// Registers the commands and the analyzer's script commands (into ScriptCommands) and gives
// Context the sender of the neural-net request; Context, Registry and the table outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, SpectrumContext& Context,
                    strategies::SolutionCommandTable& ScriptCommands);

}  // namespace spectrum
