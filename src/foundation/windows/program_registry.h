#pragma once
// What every windows library's install function registers with: the program's commands and its
// windows. The program block owns the one registry of the run and hands it to each install
// function, then to the main window, which builds its menus and panels from it.

#include "foundation/windows/command_registry.h"
#include "foundation/windows/window_registry.h"

namespace foundation {

struct ProgramRegistry {
  CommandRegistry Commands;
  WindowRegistry Windows;
};

}  // namespace foundation
