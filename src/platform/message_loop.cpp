#include "platform/message_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace platform {
namespace {

// Only the window thread reads and restarts it.
QElapsedTimer& LastRun() {
  static QElapsedTimer timer;
  return timer;
}

}  // namespace

void ProcessMessages() {
  if (!OnWindowThread()) return;
  QElapsedTimer& last = LastRun();
  if (last.isValid() && last.elapsed() < ProcessMessagesInterval) return;
  ProcessMessagesNow();
}

void ProcessMessagesNow() {
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  // Restarted before the call: a handler that itself calls ProcessMessages() must not recurse.
  LastRun().start();
  QCoreApplication::processEvents();
}

bool OnWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

}  // namespace platform
