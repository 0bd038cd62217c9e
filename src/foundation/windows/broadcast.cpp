/*
 * Guards the platform layer's two broadcast calls: a negative message number is dropped here, and
 * other messages are passed on unchanged.
 */
#include "foundation/windows/broadcast.h"

#include "platform/window_messages.h"

namespace foundation {

void BroadcastToForms(int32_t Msg, uint16_t WParam, intptr_t LParam) {
  if (Msg < 0) return;
  platform::BroadcastMessage(Msg, WParam, LParam);
}

void BroadcastToFormsWait(int32_t Msg, uint16_t WParam, intptr_t LParam) {
  if (Msg < 0) return;
  platform::BroadcastMessageWait(Msg, WParam, LParam);
}

}  // namespace foundation
