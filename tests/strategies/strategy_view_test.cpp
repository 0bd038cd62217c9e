// The strategy windows' view buttons and the picture sizes remembered for the clipboard.

#include <gtest/gtest.h>

#include "strategies/strategy_view.h"

namespace {

using namespace strategies;

TEST(StrategyView, TheButtonsStepTheViewWithinTheGrid) {
  const struct {
    ViewStep step;
    BarView from;
    std::optional<BarView> to;
  } cases[] = {
      {ViewStep::Widen, {1, 10}, BarView{1, 11}},    // d = 1, the first bar raised from 0
      {ViewStep::Narrow, {100, 110}, BarView{101, 109}},
      {ViewStep::Narrow, {1, 20}, BarView{2, 19}},
      {ViewStep::Narrow, {10, 15}, BarView{10, 15}},  // d = 0: unchanged
      {ViewStep::Narrow, {10, 14}, std::nullopt},     // a span of 4 is not taken
      {ViewStep::Widen, {10, 16}, BarView{9, 17}},
      {ViewStep::Widen, {1, 1000}, BarView{1, 1000}},
      {ViewStep::Later, {100, 200}, BarView{106, 206}},
      {ViewStep::Later, {990, 1000}, BarView{991, 1000}},
      {ViewStep::Earlier, {3, 10}, BarView{2, 9}},
      {ViewStep::Earlier, {1, 5}, std::nullopt},
      {ViewStep::Whole, {300, 400}, BarView{1, 1000}},
  };
  for (const auto& c : cases) {
    // An empty result means the step is refused, which differs from a view handed back unchanged:
    // narrowing 10..15 returns 10..15, narrowing 10..14 returns nothing. Presence is asserted
    // first because *c.to may be read only when it holds a view.
    const std::optional<BarView> v = StepStrategyView(c.step, c.from, 1000);
    ASSERT_EQ(v.has_value(), c.to.has_value()) << c.from.First << ".." << c.from.Last;
    if (v) {
      EXPECT_EQ(*v, *c.to) << c.from.First << ".." << c.from.Last;
    }
  }
}

TEST(StrategyView, DraggedBarsAreOrderedAndHeldWithinTheGrid) {
  const foundation::ScreenRect area{10, 0, 110, 50};
  // The area is 100 wide from x = 10, so x = 60 lies half way and gives 100 + 0.5 * 100 = 150,
  // while x = 35 gives 125. The later bar is passed first, yet the result ascends.
  EXPECT_EQ(DraggedBars({100, 200}, area, 60, 35, 1000), (BarView{125, 150}));
  EXPECT_EQ(DraggedBars({1, 100}, area, -50, 500, 100), (BarView{1, 100}));
}

TEST(StrategyView, ChosenPictureSizesStayInTheHistoryOnceNewestFirst) {
  BitmapSizeChoice c;
  EXPECT_EQ(c.Current, (BitmapSize{200, 200}));
  c.Choose({640, 480});
  c.Choose({800, 600});
  c.Choose({640, 480});  // already there: stays second
  EXPECT_EQ(c.Current, (BitmapSize{640, 480}));
  ASSERT_EQ(c.Count, 2);
  // Choosing a known size again changes Current but not the order, so Current need not be
  // History[0].
  EXPECT_EQ(c.History[0], (BitmapSize{800, 600}));
  EXPECT_EQ(c.History[1], (BitmapSize{640, 480}));
  for (int k = 0; k < 30; ++k) c.Choose({100 + k, 100});
  EXPECT_EQ(c.Count, MaxBitmapSizeHistory);
  EXPECT_EQ(c.History[0], (BitmapSize{129, 100}));
  // The widths ran from 100 to 129, so 24 places behind the newest stands 129 - 24 = 105.
  EXPECT_EQ(c.History[24], (BitmapSize{105, 100}));
}

}  // namespace
