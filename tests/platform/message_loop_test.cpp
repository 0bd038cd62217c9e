#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/message_loop.h"

namespace {

TEST(MessageLoop, ProcessMessagesNowRunsPendingEvents) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  platform::ProcessMessagesNow();
  EXPECT_TRUE(ran);
}

// A long loop may call ProcessMessages on every step; the event loop runs only about every
// 30 ms, so the loop is not slowed down and the windows still get their turn.
TEST(MessageLoop, ProcessMessagesIsThrottledInsideLongLoops) {
  int fired = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
  timer.start();
  platform::ProcessMessagesNow();
  fired = 0;

  QElapsedTimer clock;
  clock.start();
  long calls = 0;
  while (clock.elapsed() < 200) {
    platform::ProcessMessages();
    ++calls;
  }
  const int turns = 200 / platform::ProcessMessagesInterval;  // about 6
  EXPECT_GE(fired, 2);
  EXPECT_LE(fired, turns + 2);
  EXPECT_GT(calls, 100 * fired);
}

}  // namespace
