#include "chartdata/windows/chartdata_install.h"

namespace chartdata {

void InstallWindows(foundation::ProgramRegistry&, ChartDataContext&) {}

}  // namespace chartdata
