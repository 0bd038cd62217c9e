#pragma once
// The one place where the windows of the strategies, the ready solutions, the fast and outlook
// solutions and the portfolios enter the program: the "Trader's Strategy" window (and its older
// form that only draws) made at start. The commands not built yet stand registered without an
// action: each keeps its place in the main window's menus and panels, disabled, with its hint.
// A command built here replaces its entry (register it with its action; docs/ARCHITECTURE.md,
// "How to add a command").

#include "foundation/windows/program_registry.h"
#include "strategies/strategies_context.h"

namespace strategies {

// Registers the windows and commands; Context and Registry outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, StrategiesContext& Context);

}  // namespace strategies
