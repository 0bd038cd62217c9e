#pragma once
// The model that another window leaves on the model clipboard, taken into the main window's
// events view: the events in the clipboard's order and a formula made of their signs.

#include <string>

#include "events/logical_model.h"
#include "models/events_model_list.h"

namespace mainwin {

// The formula of the clipboard's items by their sign counters (VVal1): 1 adds "+L<n>" ("L<n>"
// at the start), 2 adds "-L<n>", any other value nothing; "L1" when no item is signed. Only the
// items the logical model holds (the first 51) give terms.
std::string SignedModelFormula(const models::TEvList& Clipboard);

// Replaces Events by the clipboard's events, in order, as many as its slots hold; false (Events
// untouched) when the clipboard is empty.
bool TakeClipboardEvents(const models::TEvList& Clipboard, events::TEventsList& Events);

// The clipboard's items beyond the logical model's slots, which TakeClipboardEvents leaves out.
int32_t ClipboardEventsDropped(const models::TEvList& Clipboard);

}  // namespace mainwin
