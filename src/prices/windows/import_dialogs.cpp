/*
 * Forwards the text import's place and bad-line questions to their dialogs, passing the owner on
 * as a widget, or as null when it is not one.
 */
#include "prices/windows/import_dialogs.h"

#include <QWidget>

#include "prices/windows/bad_line_dialog.h"
#include "prices/windows/place_dialog.h"

namespace prices {

bool WindowImportDialogs::ConfirmPlace(QObject* Owner, PricePlace& Place,
                                       bool TradingStartEnabled) {
  const std::optional<PricePlace> edited =
      EditPricePlace(qobject_cast<QWidget*>(Owner), Place, TradingStartEnabled, zone_history_);
  if (!edited) return false;
  Place = *edited;
  return true;
}

int WindowImportDialogs::AskBadLine(QObject* Owner, const std::string& Line, int32_t LineNumber) {
  // Qualified, since the plain name would find this member and call itself.
  return prices::AskBadLine(qobject_cast<QWidget*>(Owner), Line, LineNumber);
}

}  // namespace prices
