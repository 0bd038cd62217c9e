// The advisor pop-up (its time by the length of the hint, its octagon, the keys and clicks that
// close it and the break key that tells the caller to stop) and the pointer glides of the
// guided tours (their path, their target, the break flag and the switch that turns them off).

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/break_key.h"
#include "foundation/windows/advisor_popup.h"
#include "foundation/windows/pointer_glide.h"
#include "support/window_test_support.h"

namespace {

using foundation::TWW_MergeText1;

// The longer time begins at 15 characters: "Press Calculate" has 15 and stays 9000 ms, and one
// letter less stays 4000 ms. The Russian hint of 14 characters takes 27 bytes in UTF-8, so a count
// of bytes would give it the wrong time. CheckTime is handed the time, so the test checks both
// sides of the limit without waiting.
TEST(AdvisorPopup, StaysFourOrNineSecondsByTheLengthOfItsText) {
  const struct {
    std::string text;
    int64_t ms;
  } cases[] = {
      {"", 4000}, {"Press Calculate", 9000}, {"Press Calculat", 4000},
      // Characters, not bytes.
      {"Жмите Вычислит", 4000}, {"Жмите Вычислить", 9000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(foundation::AdvisorTipDuration(c.text), c.ms) << c.text;
    // The pop-up may delete itself when it closes. QPointer then turns null, so the last check
    // accepts a deleted pop-up as well as a hidden one.
    QPointer<TWW_MergeText1> tip = new TWW_MergeText1(c.text, nullptr);
    tip->show();
    tip->CheckTime(c.ms - 1);
    EXPECT_TRUE(tip->isVisible()) << c.text;
    tip->CheckTime(c.ms);
    EXPECT_TRUE(tip.isNull() || !tip->isVisible()) << c.text;
  }
}

TEST(AdvisorPopup, IsCutToAnOctagon) {
  TWW_MergeText1 tip("Hint", nullptr);
  tip.show();
  EXPECT_EQ(tip.size(), QSize(347, 109));
  const QRegion mask = tip.mask();
  // Pixels run from 0 to 346 across and 0 to 108 down. The cut takes (1, 2) but leaves (5, 1), and
  // (0, 54) shows that the left side is whole at mid-height.
  for (const QPoint corner : {QPoint(0, 0), QPoint(346, 0), QPoint(0, 108), QPoint(346, 108), QPoint(1, 2)})
    EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
  for (const QPoint inside : {QPoint(5, 1), QPoint(173, 54), QPoint(340, 100), QPoint(0, 54)})
    EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
}

// Each case sends Key_unknown, so only the key's text can tell the break key apart. The Russian ч
// shares a physical key with x, so both layouts work. With no flag given, the pop-up still has to
// close.
TEST(AdvisorPopup, AnyKeyClosesItAndTheBreakKeySetsTheFlag) {
  const struct {
    QString key;
    bool withFlag;
    uint8_t flag;
  } cases[] = {
      {"x", true, 1}, {"X", true, 1}, {QString::fromUtf8("ч"), true, 1}, {QString::fromUtf8("Ч"), true, 1},
      {"a", true, 0}, {" ", true, 0}, {"x", false, 0},
  };
  for (const auto& c : cases) {
    std::atomic<uint8_t> flag{0};
    QPointer<TWW_MergeText1> tip = new TWW_MergeText1("Now press Calculate", c.withFlag ? &flag : nullptr);
    tip->show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.key);
    QApplication::sendEvent(tip, &press);
    EXPECT_TRUE(tip.isNull() || !tip->isVisible()) << c.key.toStdString();
    EXPECT_EQ(flag.load(), c.flag) << c.key.toStdString();
  }
}

TEST(AdvisorPopup, AClickOnTheTextClosesIt) {
  QPointer<TWW_MergeText1> tip = new TWW_MergeText1("Now press Calculate", nullptr);
  tip->show();
  // The click goes to the label, a child of the pop-up, and must still close the whole pop-up.
  QTest::mouseClick(testing_support::Find<QLabel>(tip, "Label1"), Qt::LeftButton);
  EXPECT_TRUE(tip.isNull() || !tip->isVisible());
}

// Records where the pointer is put.
struct PointerTrail {
  PointerTrail() {
    // The mover holds a pointer to this object, so it must be removed before the object goes away.
    foundation::SetPointerMover([this](QPoint p) { points.push_back(p); });
  }
  // These settings are global. Putting them back lets one block set the break flag or switch the
  // glides off without affecting the next.
  ~PointerTrail() {
    foundation::SetPointerMover({});
    foundation::BreakKeyFlag = 0;
    foundation::SetPointerGlidesEnabled(true);
  }
  std::vector<QPoint> points;
};

// A path has one point more than its steps, since both ends are in it. The second point is one
// step along: 700 / 70 = 10 and -140 / 70 = -2, while 1 / 300 rounds back to the start.
TEST(PointerGlide, ThePathEndsExactlyOnTheTarget) {
  const struct {
    QPoint from, to;
    int steps;
    QPoint second;
  } cases[] = {
      {{0, 0}, {700, -140}, 70, {10, -2}},
      {{100, 100}, {101, 103}, 300, {100, 100}},
      {{5, 5}, {5, 5}, 36, {5, 5}},
      // Halves round to even: 0.5 -> 0, 1.5 -> 2.
      {{0, 0}, {1, 3}, 2, {0, 2}},
  };
  for (const auto& c : cases) {
    const std::vector<QPoint> path = foundation::GlidePath(c.from, c.to, c.steps);
    ASSERT_EQ(path.size(), static_cast<size_t>(c.steps) + 1);
    EXPECT_EQ(path.front(), c.from);
    EXPECT_EQ(path[1], c.second);
    EXPECT_EQ(path.back(), c.to);
  }
}

TEST(PointerGlide, GoesOntoTheControlStopsOnTheBreakFlagAndCanBeSwitchedOff) {
  QWidget window;
  window.resize(400, 300);
  auto* list = new QListWidget(&window);
  list->setGeometry(10, 20, 200, 150);
  auto* button = new QPushButton("OK", &window);
  button->setGeometry(250, 200, 80, 30);
  window.show();
  // A list is pointed at near its top, half of its width of 200 across and 5 pixels down; a button
  // is pointed at in its centre.
  EXPECT_EQ(foundation::GlideTarget(*list), list->mapToGlobal(QPoint(100, 5)));
  EXPECT_EQ(foundation::GlideTarget(*button), button->mapToGlobal(button->rect().center()));
  {
    PointerTrail trail;
    foundation::GlidePointerQuick(list, *button);
    ASSERT_EQ(trail.points.size(), 71u);
    EXPECT_EQ(trail.points.front(), list->mapToGlobal(list->rect().center()));
    EXPECT_EQ(trail.points.back(), foundation::GlideTarget(*button));
  }
  {
    PointerTrail trail;
    // The flag is up before the glide starts, yet one point is recorded: the glide stops after its
    // first move, not before it.
    foundation::BreakKeyFlag = 1;
    foundation::GlidePointerToControl(list, *button);
    EXPECT_EQ(trail.points.size(), 1u);
  }
  {
    PointerTrail trail;
    foundation::SetPointerGlidesEnabled(false);
    foundation::GlidePointerToPoint(nullptr, QPoint(3, 3));
    foundation::GlidePointerTo(button, QPoint(1, 1));
    EXPECT_TRUE(trail.points.empty());
    // A window glided with the glides off is put there at once.
    foundation::GlideWindowTo(window, 40, 50);
    EXPECT_EQ(window.pos(), QPoint(40, 50));
  }
}

}  // namespace
