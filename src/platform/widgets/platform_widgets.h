#pragma once
// The platform services that need Qt Widgets: the real dialogs behind platform::Prompts and the
// printers. Windows and the program use them; computations never do.

#include "platform/widgets/printer.h"

namespace platform {

// Makes the prompts (platform/prompts.h) answer with the real dialogs. The program calls it
// once at start-up, before any window opens.
void InstallWidgets();

}  // namespace platform
