#pragma once
// The one place where the windows of the efficiency tests, the document designer, the file
// manager, the transit information and the information window enter the program. Until they
// are built, their commands stand registered without an action: each keeps its place in the
// main window's menus and panels, disabled, with its hint. A command built here replaces its entry (register it
// with its action; docs/ARCHITECTURE.md, "How to add a command").

#include "foundation/windows/program_registry.h"
#include "eventtests/eventtests_context.h"

namespace eventtests {

// Registers the commands and windows; Context and Registry outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, EventTestsContext& Tests);

}  // namespace eventtests
