#pragma once
// The one place where the windows of the Bradley barometers and the cycle charts enter the
// program: the Bradley barometer that the main window opens on the model clipboard
// (MsgOpenHarmonicBox) and the "Bradley Barometer" entry of the Solutions menu, which opens it on
// the events model (or asks for a saved model). The commands not built yet stand registered without an action: each
// keeps its place in the main window's menus and panels, disabled, with its hint. A command built here replaces its entry (register it
// with its action; docs/ARCHITECTURE.md, "How to add a command").

#include "foundation/windows/program_registry.h"
#include "strategies/strategies_context.h"

namespace bradley {

// Registers the windows and commands; Context (the strategies', until this subsystem has its
// own) and Registry outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, strategies::StrategiesContext& Context);

}  // namespace bradley
