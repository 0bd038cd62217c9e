#pragma once
// The one place where the main window's subsystem enters the program: the menu bar and pop-up
// menu of the main window, the main window's own commands (the price data, the view and cursor
// buttons, Calculate, the options, the output, the panels, help) and the windows only it opens.

#include "foundation/windows/program_registry.h"
#include "mainwin/mainwin_context.h"

namespace mainwin {

// The product's support page ("Support Online").
inline constexpr const char* SupportPageAddress = "https://quarvel.example.org/support";

// Registers the menus, commands and windows; Context and Registry outlive every command. The
// program calls it once, after the lower subsystems' install functions.
void InstallWindows(foundation::ProgramRegistry& Registry, MainWinContext& Context);

}  // namespace mainwin
