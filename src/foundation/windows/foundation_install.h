#pragma once
// The one place where the foundation's windows enter the program: the shared progress picture
// and progress window, made with the program's windows and registered as the displays of
// foundation/progress.h.

#include "foundation/foundation_context.h"
#include "foundation/windows/program_registry.h"

namespace foundation {

// Creates the shared progress windows (once in a process; later calls do nothing) and
// registers them as the displays of foundation/progress.h. Tests that watch the real windows
// call it.
void InstallProgressWindows();

// Registers the progress windows ("TTT_Progr", "TProgressPicture"), made with the program's
// windows, and puts every window of the program inside the screen when it is first shown. The
// program calls it once at start-up.
void InstallWindows(ProgramRegistry& Registry, FoundationContext& Context);

}  // namespace foundation
