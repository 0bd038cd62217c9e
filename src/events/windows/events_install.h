#pragma once
// The one place where the event engine enters the program: the synodic periods it lends the
// foundation's bar metric. Its dialogs are opened by the windows of the event models.

#include "events/events_context.h"
#include "foundation/windows/program_registry.h"

namespace events {

void InstallWindows(foundation::ProgramRegistry& Registry, EventsContext& Context);

}  // namespace events
