#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_messages.h"

namespace {

using Log = std::vector<std::string>;

// A window that writes every message it gets into a log, then runs an optional action.
class Recorder : public QWidget, public platform::MessageTarget {
public:
  Recorder(std::string name, Log& log, QWidget* parent = nullptr)
      : QWidget(parent), name_(std::move(name)), log_(log) {}
  void OnMessage(int msg, int wparam, intptr_t lparam) override {
    log_.push_back(name_ + ":" + std::to_string(msg));
    if (action) action(msg);
  }
  std::function<void(int)> action;

private:
  std::string name_;
  Log& log_;
};

TEST(WindowMessages, BroadcastReachesEveryTargetOnceInCreationOrder) {
  Log log;
  auto a = std::make_unique<Recorder>("a", log);
  auto b = std::make_unique<Recorder>("b", log);
  new Recorder("b.child", log, b.get());  // a target inside another target
  QWidget plain;                          // takes no messages
  auto c = std::make_unique<Recorder>("c", log);
  platform::BroadcastMessage(7, 0, 0);
  EXPECT_EQ(log, (Log{"a:7", "b:7", "b.child:7", "c:7"}));
}

TEST(WindowMessages, HandlerMayBroadcastAgain) {
  Log log;
  Recorder a("a", log), b("b", log);
  a.action = [](int msg) {
    if (msg == 1) platform::BroadcastMessage(2, 0, 0);
  };
  platform::BroadcastMessage(1, 0, 0);
  EXPECT_EQ(log, (Log{"a:1", "a:2", "b:2", "b:1"}));
}

// A window that opens another of its kind for every message: the window opened during the walk
// gets the message, the one it opens in turn does not, and the broadcast ends.
TEST(WindowMessages, HandlersThatKeepOpeningWindowsCannotLoopForever) {
  Log log;
  std::vector<std::unique_ptr<Recorder>> opened;
  std::function<void(int)> open_another = [&](int) {
    opened.push_back(std::make_unique<Recorder>("w" + std::to_string(opened.size()), log));
    opened.back()->action = open_another;
  };
  Recorder first("first", log);
  first.action = open_another;
  platform::BroadcastMessage(3, 0, 0);
  EXPECT_EQ(log, (Log{"first:3", "w0:3"}));
  EXPECT_EQ(opened.size(), 2u);
}

// A window destroyed with its parent: the child's destructor broadcasts (as a closing window
// that holds the mouse does), and the half-destroyed parent must not be called.
TEST(WindowMessages, WindowBeingDestroyedGetsNoMessage) {
  Log log;
  class ClosingChild : public Recorder {
  public:
    using Recorder::Recorder;
    ~ClosingChild() override { platform::BroadcastMessage(5, 0, 0); }
  };
  Recorder other("other", log);
  auto* parent = new Recorder("parent", log);
  new ClosingChild("child", log, parent);
  delete parent;
  EXPECT_EQ(log, (Log{"other:5", "child:5"}));
}

TEST(WindowMessages, WaitFormLetsPendingEventsRunBetweenWindows) {
  for (bool wait : {false, true}) {
    Log log;
    bool timer_ran = false, seen_by_b = false;
    Recorder a("a", log), b("b", log);
    a.action = [&](int) { QTimer::singleShot(0, [&] { timer_ran = true; }); };
    b.action = [&](int) { seen_by_b = timer_ran; };
    if (wait)
      platform::BroadcastMessageWait(9, 0, 0);
    else
      platform::BroadcastMessage(9, 0, 0);
    EXPECT_EQ(seen_by_b, wait) << "wait form: " << wait;
    QCoreApplication::processEvents();
  }
}

TEST(WindowMessages, SendMessageReachesOnlyTargets) {
  Log log;
  Recorder target("t", log);
  QWidget plain;
  QObject object;
  EXPECT_TRUE(platform::SendMessage(&target, 4, 1, 2));
  EXPECT_FALSE(platform::SendMessage(&plain, 4, 1, 2));
  EXPECT_FALSE(platform::SendMessage(&object, 4, 1, 2));
  EXPECT_FALSE(platform::SendMessage(nullptr, 4, 1, 2));
  EXPECT_EQ(log, (Log{"t:4"}));
}

}  // namespace
