#pragma once
// The program's own window messages: every program window implements MessageTarget (through
// the base windows) and receives the messages that windows broadcast to each other when the
// chart, the price data, a model or a strategy changes.
//
// Delivery is synchronous: OnMessage runs inside the sender's call. Handlers may send or
// broadcast themselves and may open, close or delete windows.

#include <cstdint>

class QObject;

namespace platform {

// The interface of a window that takes program messages. A window class lists its widget base
// first and MessageTarget after it (class W : public QDialog, public platform::MessageTarget),
// so the target leaves the broadcast list before the widget part is torn down.
class MessageTarget {
public:
  MessageTarget();
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;
  virtual ~MessageTarget();

  // wparam carries a 16-bit value; lparam a number or a pointer to the sending object.
  virtual void OnMessage(int msg, int wparam, intptr_t lparam) = 0;

  // Increases with every target created; broadcasts go out in this order.
  uint64_t CreationSerial() const { return serial_; }

private:
  uint64_t serial_;
};

// Delivers a message to one window. False when target is null or takes no messages.
bool SendMessage(QObject* target, int msg, int wparam, intptr_t lparam);

// Delivers a message to every live target, in creation order: first to each target that existed
// when the broadcast began and is still alive when its turn comes, then once to each target
// created meanwhile. Targets created while those late ones handle it do not get it, so handlers
// that keep opening windows cannot make the broadcast run forever.
void BroadcastMessage(int msg, int wparam, intptr_t lparam);

// The same, letting pending events run after each delivery (paints, deferred deletions, input).
void BroadcastMessageWait(int msg, int wparam, intptr_t lparam);

// Number of live message targets.
int MessageTargetCount();

}  // namespace platform
