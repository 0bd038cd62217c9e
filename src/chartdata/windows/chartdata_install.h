#pragma once
// The one place where the chart-data subsystem's windows enter the program. Its dialogs (the
// chart data dialog, the options dialogs) are opened by the commands of the main window, which
// hand them the chart-data context (chartdata/windows/program_chart_dialog.h); it registers no
// command of its own yet.

#include "chartdata/chartdata_context.h"
#include "foundation/windows/program_registry.h"

namespace chartdata {

void InstallWindows(foundation::ProgramRegistry& Registry, ChartDataContext& Context);

}  // namespace chartdata
