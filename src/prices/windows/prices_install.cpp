#include "prices/windows/prices_install.h"

#include "prices/price_import.h"
#include "prices/windows/import_dialogs.h"

namespace prices {

void InstallWindows() {
  static WindowImportDialogs dialogs;
  SetTextImportDialogs(&dialogs);
}

}  // namespace prices
