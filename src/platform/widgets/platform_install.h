#pragma once
// The one place where the platform's widgets part registers itself with the core.

namespace platform {

// Makes the prompts (platform/prompts.h) answer with the real dialogs. The program calls it
// once at start-up, after the application object exists and before any window opens.
void InstallWidgets();

}  // namespace platform
