#pragma once
// The one place where the prices subsystem registers its windows with its computation.

namespace prices {

// Registers the place dialog and the bad-line dialog as the text import's dialogs
// (prices/price_import.h). The program calls it once at start-up.
void InstallWindows();

}  // namespace prices
