// The regime setters of the window's operations and the weight picture's view steps and
// painting.

#include "neuralnet/regime_editing.h"

#include <gtest/gtest.h>

#include "foundation/missing_value.h"

namespace {

using namespace neuralnet;

// The wanted count n stays when the cursor index is greater than n or the fallback is negative;
// otherwise the fallback is used. An index equal to n is still too few: 500 bars at index 500
// become 200.
TEST(RegimeSetters, LastBarsFallsBackOnlyWhenTheCursorHasTooFewBarsBeforeIt) {
  const struct {
    int32_t n, fallback, lbcIndex, bars;
  } cases[] = {{500, 200, 400, 200}, {500, 200, 600, 500}, {500, 200, 500, 200}, {500, -1, 400, 500}, {500, -1, 600, 500}};
  for (const auto& c : cases) {
    TTrainingRegime r;
    // Starting from another kind shows that the setter changes the kind as well as the bar count.
    r.RegimeKind = RegimeManual;
    SetLastBarsRegime(r, c.n, c.fallback, c.lbcIndex);
    EXPECT_EQ(r.RegimeKind, RegimeLastBars);
    EXPECT_EQ(r.RegimeBars, c.bars) << c.n << ", " << c.fallback << " at " << c.lbcIndex;
  }
  TTrainingRegime r;
  r.Smoothing = 7.5;
  // A missing smoothing still switches the kind but leaves the earlier 7.5 in place.
  SetMultiframeRegime(r, foundation::MissingValue);
  EXPECT_EQ(r.RegimeKind, RegimeMultiframe);
  EXPECT_EQ(r.Smoothing, 7.5);
  SetMultiframeRegime(r, 12);
  EXPECT_EQ(r.Smoothing, 12);
  SetAllBarsRegime(r);
  EXPECT_EQ(r.RegimeKind, RegimeAllBars);
}

// The stride grows with the view, 1 bar for 20 bars and 3 for 51, and is never below 1. Widening
// at an edge moves only the free end, while shifting near the end shortens the stride to keep the
// span: 48..98 would reach 101, so it becomes 50..100.
TEST(RegimeView, StepsKeepTheViewInsideTheGridAndFiveBarsWide) {
  const struct {
    const char* what;
    RegimeView from;
    RegimeViewStep step;
    bool changed;
    RegimeView to;
  } cases[] = {
      {"widening everything", {1, 100}, RegimeViewStep::Widen, false, {1, 100}},
      {"widening 11..30 by one", {11, 30}, RegimeViewStep::Widen, true, {10, 31}},
      {"widening at the left edge", {1, 50}, RegimeViewStep::Widen, true, {1, 53}},
      {"narrowing 12 bars", {20, 31}, RegimeViewStep::Narrow, true, {21, 30}},
      {"narrowing 8 bars", {20, 27}, RegimeViewStep::Narrow, false, {20, 27}},
      {"right by c", {1, 51}, RegimeViewStep::Right, true, {4, 54}},
      {"right by at least 1", {20, 27}, RegimeViewStep::Right, true, {21, 28}},
      {"right at the end", {90, 100}, RegimeViewStep::Right, false, {90, 100}},
      {"right near the end keeps the span", {48, 98}, RegimeViewStep::Right, true, {50, 100}},
      {"left at the start", {1, 20}, RegimeViewStep::Left, false, {1, 20}},
      {"left by c", {50, 100}, RegimeViewStep::Left, true, {47, 97}},
      {"whole", {20, 27}, RegimeViewStep::Whole, true, {1, 100}},
  };
  for (const auto& c : cases) {
    RegimeView v = c.from;
    // The step edits the view in place and returns whether it moved; a refused step must leave
    // both ends as they were.
    EXPECT_EQ(StepRegimeView(v, c.step, 100), c.changed) << c.what;
    EXPECT_EQ(v, c.to) << c.what << ": " << v.First << ".." << v.Last;
  }
}

TEST(RegimeWeights, ADragPaintsTheSameBarsInEitherDirection) {
  foundation::TCorvaDoubleList times;
  foundation::TCorvaIntegerList forward, backward;
  for (int i = 0; i < 10; ++i) {
    // Multiples of 0.5 are exact in binary, so the drag's ends equal bar times exactly. Both ends
    // are included: 1.0 to 2.5 covers the bars 2 to 5.
    times.Add(i * 0.5);
    forward.Add(1);
    backward.Add(1);
  }
  PaintBarWeights(forward, times, 1.0, 2.5, 2);
  PaintBarWeights(backward, times, 2.5, 1.0, 2);
  const std::vector<int32_t> expected = {1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
  EXPECT_EQ(std::vector<int32_t>(forward.Values().begin(), forward.Values().end()), expected);
  EXPECT_EQ(std::vector<int32_t>(backward.Values().begin(), backward.Values().end()), expected);
}

}  // namespace
