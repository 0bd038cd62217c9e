#include "prices/windows/prices_install.h"

#include <memory>

#include "prices/price_import.h"
#include "prices/windows/import_dialogs.h"

namespace prices {

void InstallImportDialogs(astro::T_TZ& ZoneHistory) {
  static std::unique_ptr<WindowImportDialogs> dialogs;
  auto next = std::make_unique<WindowImportDialogs>(ZoneHistory);
  SetTextImportDialogs(next.get());
  dialogs = std::move(next);
}

void InstallWindows(foundation::ProgramRegistry&, PricesContext& Context) {
  InstallImportDialogs(Context.astro.zone_history);
}

}  // namespace prices
