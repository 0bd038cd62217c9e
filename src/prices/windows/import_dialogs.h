#pragma once
// The windows behind the text import: the place dialog and the bad-line dialog, registered
// as the loaders' dialogs (prices/price_import.h).

#include "astro/time_zones.h"
#include "prices/price_import.h"

namespace prices {

// The place dialog works on the zone history it is given (the program's).
class WindowImportDialogs final : public TextImportDialogs {
 public:
  explicit WindowImportDialogs(astro::T_TZ& ZoneHistory) : zone_history_(ZoneHistory) {}

  bool ConfirmPlace(QObject* Owner, PricePlace& Place, bool TradingStartEnabled) override;
  int AskBadLine(QObject* Owner, const std::string& Line, int32_t LineNumber) override;

 private:
  astro::T_TZ& zone_history_;
};

}  // namespace prices
