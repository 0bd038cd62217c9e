#include "platform/message_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {
namespace {

QElapsedTimer& LastRun() {
  static QElapsedTimer timer;
  return timer;
}

}  // namespace

void ProcessMessages() {
  QElapsedTimer& last = LastRun();
  if (last.isValid() && last.elapsed() < ProcessMessagesInterval) return;
  ProcessMessagesNow();
}

void ProcessMessagesNow() {
  if (!QCoreApplication::instance()) return;
  // Restarted before the call: a handler that itself calls ProcessMessages() must not recurse.
  LastRun().start();
  QCoreApplication::processEvents();
}

}  // namespace platform
