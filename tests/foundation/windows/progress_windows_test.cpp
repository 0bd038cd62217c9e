/*
 * Checks how the progress calls of a computation reach the window that shows them, and how a press
 * on Break gets back to the loop. Free functions such as SetPercent and BreakPressed act on the
 * display registered at the moment, either a form the test registers itself or the one made by
 * InstallProgressWindows. A run goes from ShowProgress through StartClock to repeated updates and
 * polls of Break, and ends with HideProgress. The registered display and the millisecond clock are
 * shared by the whole process, so a test that changes the clock must put it back.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/foundation_install.h"
#include "foundation/windows/progress_windows.h"
#include "platform/message_loop.h"
#include "platform/window_messages.h"

namespace {

using foundation::TTT_Progr;

// A clock the test moves by hand.
int64_t fake_now = 0;
// A plain function has no object to keep the time in, so the time lives in fake_now.
int64_t FakeClock() { return fake_now; }

// Swaps the clock for the length of a scope. The destructor puts the previous one back even when a
// failed ASSERT leaves the test early, so later tests do not run on a stopped clock.
class FakeClockInUse {
 public:
  FakeClockInUse() {
    // Must not be 0, because a start time of 0 means that the clock was not started.
    fake_now = 1000000;
    previous_ = foundation::SetMillisecondClock(&FakeClock);
  }
  ~FakeClockInUse() { foundation::SetMillisecondClock(previous_); }
  void Advance(int64_t ms) { fake_now += ms; }

 private:
  foundation::MillisecondClock previous_;
};

TEST(RemainingTime, Rule) {
  // The time left is the time spent multiplied by the units left and divided by the units done.
  // From 500 to 1600 with 600 reached, 100 units took 10 s, so the other 1000 take 100 s, or 1 m
  // 40 s. With nothing done there is nothing to divide by, and the text is empty.
  struct Case {
    const char* what;
    int64_t start, now, from, to, current;
    std::string text;
  } cases[] = {
      {"clock not started", 0, 5000, 0, 100, 50, ""},
      {"no time passed", 7000, 7000, 0, 100, 50, ""},
      {"still at the start", 7000, 9000, 10, 100, 10, ""},
      {"10 s for 100 of 1100", 1000, 11000, 500, 1600, 600, "Wait about 1 m: 40 s"},
      {"half way after an hour", 1, 3600001, 0, 10, 5, "Wait about 1 h: 0 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(foundation::RemainingTimeText(c.start, c.now, c.from, c.to, c.current), c.text);
  }
}

TEST(RemainingTime, WaitAbout) {
  FakeClockInUse clock;
  foundation::TWaitAbout wait;
  // Filled beforehand, so that the empty text below proves Text overwrites its argument even when
  // it has no estimate.
  std::string text = "old";
  wait.Start(100, 1200);
  wait.Text(text);
  EXPECT_EQ(text, "");
  wait.Update(200);
  wait.Text(text);
  EXPECT_EQ(text, "");  // no time has passed
  clock.Advance(10000);
  // Same position as before, but now 10 s have passed for 100 of 1100 units, which leaves 100 s.
  wait.Update(200);
  wait.Text(text);
  EXPECT_EQ(text, "Wait about 1 m: 40 s");
}

// A computation may make its progress calls with no window registered; BreakPressed then answers
// false, so its loop runs on.
TEST(ProgressWindows, CallsDoNothingWithoutWindows) {
  foundation::ShowProgress("a", "b", true);
  foundation::SetPercent(50);
  foundation::UpdateEstimate(3);
  foundation::ProgressPicture().SetProgress(10);
  foundation::ProgressPicture().CloseProgress();
  EXPECT_FALSE(foundation::BreakPressed());
  foundation::HideProgress();
}

TEST(ProgressWindows, SetPercentShowsAHiddenWindow) {
  TTT_Progr w;
  foundation::SetProgressDisplay(&w);
  ASSERT_FALSE(w.isVisible());
  // No ShowProgress came before, so the window opens with an empty title and label, the Break
  // button visible and the estimate panel hidden.
  foundation::SetPercent(42);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "");
  EXPECT_EQ(w.Label1->text(), "");
  EXPECT_TRUE(w.BitBtn1->isVisible());
  EXPECT_EQ(w.BitBtn1->text(), "Прервать");
  EXPECT_EQ(w.Gauge1->value(), 42);
  EXPECT_TRUE(w.Panel1->isHidden());
  foundation::SetPercent(250);  // the gauge stays within 0..100
  EXPECT_EQ(w.Gauge1->value(), 100);
  foundation::HideProgress();
  EXPECT_FALSE(w.isVisible());
}

TEST(ProgressWindows, ShowProgressStartsAfresh) {
  TTT_Progr w;
  // Leaves behind a pressed Break and a running clock, as an earlier run might; ShowProgress has
  // to clear both.
  w.BreakFlag = true;
  w.StartClock(0, 10);
  w.ShowProgress("Расчет", "Считаем спектр", false);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Расчет");
  EXPECT_EQ(w.Label1->text(), "Считаем спектр");
  EXPECT_FALSE(w.BreakPressed());
  // The third argument was false, so this run offers no Break button.
  EXPECT_TRUE(w.BitBtn1->isHidden());
  EXPECT_EQ(w.StartMs, 0);
  EXPECT_TRUE(w.Panel1->isHidden());
  EXPECT_EQ(w.Gauge1->value(), 0);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(ProgressWindows, EstimateAfterTheClockStarts) {
  FakeClockInUse clock;
  TTT_Progr w;
  w.ShowProgress("", "", true);
  // Has to follow ShowProgress, which resets the start time and hides the estimate panel.
  w.StartClock(1000, 2100);
  EXPECT_FALSE(w.Panel1->isHidden());
  w.UpdateEstimate(1100);
  EXPECT_EQ(w.Panel1->text(), "");  // no time has passed
  clock.Advance(10000);
  w.UpdateEstimate(1000);
  EXPECT_EQ(w.Panel1->text(), "");  // still at the start
  w.UpdateEstimate(1100);
  EXPECT_EQ(w.Panel1->text().toStdString(), "Wait about 1 m: 40 s");
}

// A window that counts the Break messages it is sent.
class BreakListener : public foundation::TCorvaFontForm {
 public:
  // The listener is only constructed, neither shown nor registered by the test, so a count shows
  // that the message reaches such a form too.
  void OnMessage(int msg, int, intptr_t) override {
    if (msg == foundation::MsgBreakPressed) ++breaks;
  }
  int breaks = 0;
};

// A loop that shows its progress and polls Break; a click on Break from a timer stops it.
TEST(ProgressWindows, BreakStopsALoopThatPollsIt) {
  foundation::InstallProgressWindows();
  TTT_Progr* w = foundation::ProgressWindow();
  ASSERT_NE(w, nullptr);
  BreakListener listener;

  // The click is made only when the loop lets messages through. With w as context object the timer
  // is dropped if the window goes first.
  QTimer::singleShot(100, w, [w] { QTest::mouseClick(w->BitBtn1, Qt::LeftButton); });
  foundation::ShowProgress("Loop", "Working", true);
  foundation::StartClock(0, 1000000);
  QElapsedTimer elapsed;
  elapsed.start();
  int step = 0;
  // The limit of 10 s ends the test when Break does not work; the checks after the loop then fail
  // instead of the test hanging.
  for (; step < 1000000 && elapsed.elapsed() < 10000; ++step) {
    // Dividing by 10000 maps the million steps to 0..99, which fits the narrow type.
    foundation::SetPercent(static_cast<uint8_t>(step / 10000));
    foundation::UpdateEstimate(step);
    // Polled before the messages are processed, so a click handled at the end of one round stops
    // the loop in the next.
    if (foundation::BreakPressed()) break;
    platform::ProcessMessages();
  }
  EXPECT_TRUE(foundation::BreakPressed());
  EXPECT_LT(step, 1000000);
  EXPECT_LT(elapsed.elapsed(), 10000);
  EXPECT_EQ(listener.breaks, 1);
  EXPECT_TRUE(w->isVisible());  // the loop closes it
  foundation::HideProgress();
  EXPECT_FALSE(w->isVisible());

  // The next run starts without the Break of the last.
  foundation::ShowProgress("Again", "", true);
  EXPECT_FALSE(foundation::BreakPressed());
  foundation::HideProgress();
}

// A click posted as the window system would post it: press and release at the widget's centre.
void PostClick(QWidget* W) {
  const QPointF at(W->width() / 2.0, W->height() / 2.0);
  const QPointF global = W->mapToGlobal(at);
  // Posted events must be on the heap, since Qt deletes them after delivery. Nothing happens until
  // some loop takes them from the queue.
  QCoreApplication::postEvent(W, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  // The button state is NoButton here because the button is already up at the moment of release.
  QCoreApplication::postEvent(W, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// A loop whose workers share the model with the other windows lets only the progress window act:
// Break is clicked, while a click on another window and another object's timer wait for the end.
TEST(ProgressWindows, ALoopLettingBreakThroughHoldsBackEveryOtherWindow) {
  foundation::InstallProgressWindows();
  TTT_Progr* w = foundation::ProgressWindow();
  ASSERT_NE(w, nullptr);
  QPushButton other("Other");
  other.show();
  int otherClicks = 0;
  QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
  QTimer timer;
  timer.setSingleShot(true);
  int fired = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });

  foundation::ShowProgress("Loop", "Working", true);
  // Lets the events of showing both windows run first, so the timer and the clicks are the new
  // work waiting when the loop begins.
  QApplication::processEvents();
  timer.start(1);
  // Posted ahead of the Break click, so Break has to get past an earlier event meant for another
  // window.
  PostClick(&other);
  PostClick(w->BitBtn1);
  QElapsedTimer elapsed;
  elapsed.start();
  bool broke = false;
  while (!broke && elapsed.elapsed() < 5000) {
    foundation::LetBreakThrough();
    broke = foundation::BreakPressed();
  }
  EXPECT_TRUE(broke);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_EQ(fired, 0);
  foundation::HideProgress();

  // Once the loop is over the timer runs; the click made during it was withheld, not kept.
  QElapsedTimer after;
  // The timeout was only delayed, so ordinary event processing delivers it now; the limit of 2 s
  // keeps a lost one from hanging the test.
  after.start();
  while (fired == 0 && after.elapsed() < 2000) QApplication::processEvents();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(otherClicks, 0);
}

TEST(ProgressWindows, ProgressPictureAndTheGaugeMessage) {
  foundation::InstallProgressWindows();
  foundation::TProgressPicture* picture = foundation::ProgressPictureWindow();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->windowTitle(), "....");
  foundation::ProgressPicture().SetProgress(70);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->Gauge1->value(), 70);
  foundation::ProgressPicture().CloseProgress();
  EXPECT_FALSE(picture->isVisible());
  picture->show();  // showing starts the gauge at 0
  EXPECT_EQ(picture->Gauge1->value(), 0);

  // The message carries the percentage in its first parameter, and both kinds of window take it
  // the same way.
  EXPECT_TRUE(platform::SendMessage(picture, foundation::MsgSetProgress, 35, 0));
  EXPECT_EQ(picture->Gauge1->value(), 35);
  TTT_Progr* w = foundation::ProgressWindow();
  EXPECT_TRUE(platform::SendMessage(w, foundation::MsgSetProgress, 64, 0));
  EXPECT_EQ(w->Gauge1->value(), 64);
  // The installed window outlives this test, so it is closed here and not left open for the next
  // one.
  picture->close();
}

// Esc does not close a progress window; its computation does.
TEST(ProgressWindows, EscapeDoesNotClose) {
  TTT_Progr w;
  w.ShowProgress("", "", true);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
}

TEST(ProgressWindows, AWindowThatGoesLeavesNoDanglingDisplay) {
  {
    // The inner block destroys the window while it is still the registered display; the calls
    // after it must find no display instead of a dead object.
    TTT_Progr w;
    foundation::SetProgressDisplay(&w);
  }
  foundation::SetPercent(10);  // nothing registered any more
  EXPECT_FALSE(foundation::BreakPressed());
}

}  // namespace
