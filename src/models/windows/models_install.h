#pragma once
// The one place where the event models' windows enter the program: the program's events model
// editor (made with the program's windows), the knowledge window, "Correct Dynamic Weights" and
// "Choices of Criteria", with the commands that show them.

#include "events/event_record.h"
#include "foundation/windows/program_registry.h"
#include "models/models_context.h"

namespace models {

// Registers the windows and commands; Context and Registry outlive every command. The program
// calls it once at start-up, after the lower subsystems' install functions.
void InstallWindows(foundation::ProgramRegistry& Registry, ModelsContext& Context);

// Edits Event as a one-event dialog of the program's events model editor (the windows of the
// analysis subsystems edit their events there); false when cancelled.
bool EditEventInProgramEditor(foundation::ProgramRegistry& Registry,
                              foundation::MainWindowHost& Host, events::EventRecord& Event);

}  // namespace models
