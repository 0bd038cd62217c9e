#pragma once
// The windows behind the text import: the place dialog and the bad-line dialog, registered
// as the loaders' dialogs (prices/price_import.h).

#include "prices/price_import.h"

namespace prices {

class WindowImportDialogs final : public TextImportDialogs {
 public:
  bool ConfirmPlace(QObject* Owner, PricePlace& Place, bool TradingStartEnabled) override;
  int AskBadLine(QObject* Owner, const std::string& Line, int32_t LineNumber) override;
};


}  // namespace prices
