#pragma once
// The one place where the windows of the spectrum analyzer, the astronomical cycles and the spectrum committee enter the program. Until they are built, their
// commands stand registered without an action: each keeps its place in the main window's menus
// and panels, disabled, with its hint. A command built here replaces its entry (register it
// with its action; docs/ARCHITECTURE.md, "How to add a command").

#include "foundation/windows/program_registry.h"
#include "models/models_context.h"

namespace spectrum {

// Registers the commands; Context (until this subsystem has its own) and Registry outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext& Context);

}  // namespace spectrum
