#pragma once
// The one place where the astro subsystem's windows enter the program: the dialogs its
// computations ask through (the polar house question, the report of the planetary-time tables)
// and the asteroid list with its command.

#include "astro/astro_context.h"
#include "foundation/windows/program_registry.h"

namespace astro {

// Registers, once at start-up (the program calls it after the application object exists):
// - the polar house question dialog (with the application's font) as the context's polar
//   rule's question for charts beyond the polar circles, storing the choice in its calculation
//   options;
// - foundation::ShowFailure as the report of planetary-time tables that fail to load on first
//   use;
// - the command "Asteroid List" of the Tools menu.
// Context and Registry outlive every command.
void InstallWindows(foundation::ProgramRegistry& Registry, AstroContext& Context);

}  // namespace astro
