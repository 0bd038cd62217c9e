#pragma once
// The one place where the astro subsystem registers its windows with its computation.

#include "astro/calc_options.h"
#include "astro/houses.h"

namespace astro {

// Registers, once at start-up (the program calls it after the application object exists):
// - the polar house question dialog (with the application's font) as Rule's question for
//   charts beyond the polar circles, storing the choice in Calc (both the program state's,
//   which outlive every computation);
// - foundation::ShowFailure as the report of planetary-time tables that fail to load on first
//   use.
void InstallWindows(PolarHouseRule& Rule, CalcOptionsRecord& Calc);

}  // namespace astro
