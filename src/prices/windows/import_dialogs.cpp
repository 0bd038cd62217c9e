#include "prices/windows/import_dialogs.h"

#include <QWidget>

#include "prices/windows/bad_line_dialog.h"
#include "prices/windows/place_dialog.h"

namespace prices {

bool WindowImportDialogs::ConfirmPlace(QObject* Owner, PricePlace& Place,
                                       bool TradingStartEnabled) {
  return ShowPlaceDialog(qobject_cast<QWidget*>(Owner), Place, TradingStartEnabled);
}

int WindowImportDialogs::AskBadLine(QObject* Owner, const std::string& Line, int32_t LineNumber) {
  return ShowBadLineDialog(qobject_cast<QWidget*>(Owner), Line, LineNumber);
}

}  // namespace prices
