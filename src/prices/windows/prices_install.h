#pragma once
// The one place where the prices subsystem's windows enter the program: the dialogs the text
// import asks through.

#include "astro/time_zones.h"
#include "foundation/windows/program_registry.h"
#include "prices/prices_context.h"

namespace prices {

// Registers the place dialog (with ZoneHistory, which outlives the registration) and the
// bad-line dialog as the text import's dialogs (prices/price_import.h); a later call replaces
// the registration.
void InstallImportDialogs(astro::T_TZ& ZoneHistory);

// The import dialogs over the program's zone history. The price tool windows the main window
// opens (chaos theory, MESA, turning points, the filtered wave) are registered with the main
// window's commands, which hand them the model object. The program calls it once at start-up.
void InstallWindows(foundation::ProgramRegistry& Registry, PricesContext& Context);

}  // namespace prices
