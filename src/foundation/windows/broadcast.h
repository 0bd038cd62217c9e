#pragma once
// The program-wide notification: a message to every open window (codes in
// foundation/program_files.h). Handlers run inside the call, may broadcast themselves and may
// open or close windows; every window alive at the start that is still alive when its turn comes
// gets the message once, then every window opened meanwhile gets it once.

#include <cstdint>

namespace foundation {

// Nothing happens when Msg is negative.
void BroadcastToForms(int32_t Msg, uint16_t WParam, intptr_t LParam);

// The same, letting pending events (paints, input, deferred deletions) run after each window.
// For the messages after which windows close themselves (MsgPriceDataReplaced).
void BroadcastToFormsWait(int32_t Msg, uint16_t WParam, intptr_t LParam);

}  // namespace foundation
