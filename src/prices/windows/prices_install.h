#pragma once
// The one place where the prices subsystem registers its windows with its computation.

#include "astro/time_zones.h"

namespace prices {

// Registers the place dialog (with ZoneHistory, the program's zone history, which outlives the
// registration) and the bad-line dialog as the text import's dialogs (prices/price_import.h).
// The program calls it once at start-up; a later call replaces the registration.
void InstallWindows(astro::T_TZ& ZoneHistory);

}  // namespace prices
