#include "platform/window_messages.h"

#include <QObject>
#include <map>
#include <utility>
#include <vector>

#include "platform/message_loop.h"

namespace platform {
namespace {

// Live targets by creation serial. Only the thread that drives the windows touches it.
struct Registry {
  std::map<uint64_t, MessageTarget*> live;
  uint64_t next_serial = 1;
};

Registry& Targets() {
  static Registry registry;
  return registry;
}

bool IsAlive(uint64_t serial, const MessageTarget* target) {
  const auto& live = Targets().live;
  auto it = live.find(serial);
  return it != live.end() && it->second == target;
}

// Targets with serials in [from, to), oldest first.
std::vector<std::pair<uint64_t, MessageTarget*>> TargetsBetween(uint64_t from, uint64_t to) {
  const auto& live = Targets().live;
  return {live.lower_bound(from), live.lower_bound(to)};
}

void Deliver(const std::vector<std::pair<uint64_t, MessageTarget*>>& targets, int msg, int wparam,
             intptr_t lparam, bool wait) {
  for (const auto& [serial, target] : targets) {
    // A handler that ran before may have deleted this window.
    if (!IsAlive(serial, target)) continue;
    target->OnMessage(msg, wparam, lparam);
    if (wait) ProcessMessagesNow();
  }
}

void Broadcast(int msg, int wparam, intptr_t lparam, bool wait) {
  const uint64_t start = Targets().next_serial;
  Deliver(TargetsBetween(0, start), msg, wparam, lparam, wait);
  const uint64_t end = Targets().next_serial;
  if (end != start) Deliver(TargetsBetween(start, end), msg, wparam, lparam, wait);
}

}  // namespace

MessageTarget::MessageTarget() : serial_(Targets().next_serial++) {
  Targets().live.emplace(serial_, this);
}

MessageTarget::~MessageTarget() { Targets().live.erase(serial_); }

bool SendMessage(QObject* target, int msg, int wparam, intptr_t lparam) {
  auto* receiver = dynamic_cast<MessageTarget*>(target);
  if (!receiver) return false;
  receiver->OnMessage(msg, wparam, lparam);
  return true;
}

void BroadcastMessage(int msg, int wparam, intptr_t lparam) {
  Broadcast(msg, wparam, lparam, false);
}

void BroadcastMessageWait(int msg, int wparam, intptr_t lparam) {
  Broadcast(msg, wparam, lparam, true);
}

int MessageTargetCount() { return static_cast<int>(Targets().live.size()); }

}  // namespace platform
