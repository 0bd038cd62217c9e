#include "mainwin/clipboard_model.h"

#include <algorithm>

namespace mainwin {

namespace {

int32_t HeldItems(const models::TEvList& Clipboard) {
  return std::min<int32_t>(Clipboard.Count(), events::MaxModelEvents);
}

}  // namespace

std::string SignedModelFormula(const models::TEvList& Clipboard) {
  std::string formula;
  for (int32_t i = 0; i < HeldItems(Clipboard); ++i) {
    const std::string n = std::to_string(i + 1);
    switch (Clipboard.GetItem(i).Event.VVal1) {
      case 1:
        formula += (formula.empty() ? "L" : "+L") + n;
        break;
      case 2:
        formula += "-L" + n;
        break;
      default:
        break;
    }
  }
  return formula.empty() ? "L1" : formula;
}

bool TakeClipboardEvents(const models::TEvList& Clipboard, events::TEventsList& Events) {
  if (Clipboard.Count() == 0) return false;
  Events.Clear();
  for (int32_t i = 0; i < HeldItems(Clipboard); ++i) Events.AppendEvent(Clipboard.GetItem(i).Event);
  return true;
}

int32_t ClipboardEventsDropped(const models::TEvList& Clipboard) {
  return Clipboard.Count() - HeldItems(Clipboard);
}

}  // namespace mainwin
