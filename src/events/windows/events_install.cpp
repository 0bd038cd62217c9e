#include "events/windows/events_install.h"

#include "events/event_periods.h"

namespace events {

void InstallWindows(foundation::ProgramRegistry&, EventsContext&) { InstallSynodicPeriod(); }

}  // namespace events
