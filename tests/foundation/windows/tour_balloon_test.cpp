// The tour balloon: its time by the length of the text (counted in characters) and the tour's
// factor, run out on its own clock; its place beside the pointer; the keys and buttons that
// skip, stop or hold the tour.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>
#include <string>

#include "foundation/break_key.h"
#include "foundation/windows/tour_balloon.h"
#include "support/window_test_support.h"

namespace {

using foundation::TWW_InfoHelp;

std::string Repeat(const std::string& Piece, int Times) {
  std::string s;
  for (int i = 0; i < Times; ++i) s += Piece;
  return s;
}

TEST(TourBalloon, ItsTimeGrowsWithTheTextAndRunsOutOnItsClock) {
  struct Case {
    std::string text;
    double factor;
    int ms;
  };
  const Case cases[] = {
      {Repeat("a", 150), 1.2, 6000},  {Repeat("a", 151), 1.2, 8400}, {Repeat("a", 14), 1.2, 2400},
      {Repeat("a", 15), 1.0, 3000},   {Repeat("a", 70), 1.0, 3000},  {Repeat("a", 71), 1.0, 4000},
      {Repeat("a", 101), 1.0, 5000},
      // Characters, not bytes: 150 Cyrillic letters are 300 bytes.
      {Repeat("ж", 150), 1.0, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.text.size()) + " bytes x " + std::to_string(c.factor));
    foundation::BreakKeyFlag = 0;
    bool answered = false;
    testing_support::AnswerModal<TWW_InfoHelp>([&](TWW_InfoHelp& b) {
      answered = true;
      b.HoldClock();
      EXPECT_EQ(b.ShowTime(), c.ms);
      EXPECT_EQ(b.windowTitle().toStdString(), "Ваш Помощник");
      for (int t = 100; t < c.ms; t += 100) b.Tick();
      EXPECT_TRUE(b.isVisible()) << "closed before its time";
      b.Tick();
      EXPECT_FALSE(b.isVisible()) << "still open after its time";
      EXPECT_EQ(b.Elapsed(), -1);
      if (b.isVisible()) b.close();
    });
    foundation::ShowTourBalloon(c.text, c.factor);
    EXPECT_TRUE(answered);
    EXPECT_EQ(foundation::BreakKeyFlag, 0) << "running out is not a stop";
    testing_support::CheckModalWaiters();
  }
}

TEST(TourBalloon, OpensAtThePointerOrBeforeTheScreensEdge) {
  const QSize screen(1280, 1024), balloon(360, 120);
  struct Case {
    QPoint cursor, place;
  };
  const Case cases[] = {
      {{100, 100}, {100, 100}},
      {{1000, 100}, {640, 100}},   // would reach the right edge: to the left
      {{100, 950}, {100, 830}},    // would reach the bottom: above
      {{1200, 1000}, {840, 880}},  // both
      {{919, 903}, {919, 903}},    // one pixel short of each edge
      {{920, 904}, {560, 784}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(foundation::TourBalloonPosition(c.cursor, balloon, screen), c.place)
        << c.cursor.x() << "," << c.cursor.y();
}

void Type(QWidget& W, const QString& Text) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, Text);
  QApplication::sendEvent(&W, &press);
}

TEST(TourBalloon, TheKeysAndButtonsSkipOrStopTheTour) {
  struct Case {
    const char* what;
    std::function<void(TWW_InfoHelp&)> act;
    bool stops;        // the tour
    bool closesAtOnce;  // else at the next tick
  };
  const auto press = [](const char* Name) {
    return [Name](TWW_InfoHelp& b) { testing_support::Click(&b, Name); };
  };
  const Case cases[] = {
      {"x", [](TWW_InfoHelp& b) { Type(b, "x"); }, true, false},
      {"X", [](TWW_InfoHelp& b) { Type(b, "X"); }, true, false},
      {"ч", [](TWW_InfoHelp& b) { Type(b, QString::fromUtf8("ч")); }, true, false},
      {"Ч", [](TWW_InfoHelp& b) { Type(b, QString::fromUtf8("Ч")); }, true, false},
      {"n", [](TWW_InfoHelp& b) { Type(b, "n"); }, false, true},
      {"N", [](TWW_InfoHelp& b) { Type(b, "N"); }, false, true},
      {"Прервать(X)", press("BitBtnBreak"), true, true},
      {"Пропуск(N)", press("BitBtnNext"), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    foundation::BreakKeyFlag = 0;
    TWW_InfoHelp b("Нажмите кнопку, чтобы продолжить", 5000);
    b.HoldClock();
    b.show();
    c.act(b);
    EXPECT_EQ(b.isVisible(), !c.closesAtOnce);
    b.Tick();
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(foundation::BreakKeyFlag != 0, c.stops);
  }
  foundation::BreakKeyFlag = 0;
}

TEST(TourBalloon, PauseHoldsTheBalloonPastItsTimeUntilReleased) {
  TWW_InfoHelp b("Пауза держит подсказку", 300);
  b.HoldClock();
  b.show();
  auto* pause = testing_support::Find<QPushButton>(&b, "BitBtnPause");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->text().toStdString(), "Пауза");
  testing_support::Click(pause);
  EXPECT_EQ(pause->text().toStdString(), "Продолжить");
  for (int i = 0; i < 10; ++i) b.Tick();
  EXPECT_TRUE(b.isVisible());
  testing_support::Click(pause);
  EXPECT_EQ(pause->text().toStdString(), "Пауза");
  EXPECT_FALSE(b.isVisible());
  // Released before its time, it goes on counting.
  TWW_InfoHelp early("Пауза до срока", 300);
  early.HoldClock();
  early.show();
  auto* p = testing_support::Find<QPushButton>(&early, "BitBtnPause");
  testing_support::Click(p);
  early.Tick();
  testing_support::Click(p);
  EXPECT_TRUE(early.isVisible());
  early.Tick();
  early.Tick();
  EXPECT_FALSE(early.isVisible());
}

}  // namespace
