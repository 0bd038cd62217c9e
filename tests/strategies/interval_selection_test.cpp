// Interval selection: the rules' marks on known columns, the mouse's bar ranges, the
// information line, and a selection of more runs than the model can mark.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/missing_value.h"
#include "models_test_support.h"
#include "strategies/interval_selection.h"

namespace {

using strategies::MarkByRule;
using strategies::SelectionParameters;

// The marked bars (numbered from 1) of Mask.
std::vector<int> Marked(const std::vector<uint8_t>& Mask) {
  std::vector<int> bars;
  for (size_t i = 0; i < Mask.size(); ++i)
    if (Mask[i]) bars.push_back(static_cast<int>(i) + 1);
  return bars;
}

// The mask starts with no marks and has one entry per value, so the bars returned come from this
// one rule alone and nothing carries over between cases.
std::vector<int> Select(const std::vector<double>& Values, SelectionParameters P) {
  std::vector<uint8_t> mask(Values.size(), 0);
  MarkByRule(Values, P, mask);
  return Marked(mask);
}

// The first case sits at the edge: a rise of 1 is exactly 1% of the earlier value 100, and still
// neither bar is marked. Rules 3, 4 and 5 share the same five values, so bar 2 (a peak) and bar 3
// (a trough) show which turns each one picks.
TEST(IntervalSelection, EachRuleMarksTheBarsItFinds) {
  const double M = foundation::MissingValue;
  struct Case {
    const char* what;
    std::vector<double> values;
    SelectionParameters p;
    std::vector<int> marked;
  } cases[] = {
      {"a rise of 1 from 100 is under 1% of the pair", {100, 101}, {.Rule = 0, .Percent = 1}, {}},
      {"a rise of 2 from 100 marks both bars", {100, 102}, {.Rule = 0, .Percent = 1}, {1, 2}},
      {"a fall", {102, 100, 100}, {.Rule = 1, .Percent = 1}, {1, 2}},
      {"a change either way", {100, 102, 100}, {.Rule = 2, .Percent = 1}, {1, 2, 3}},
      {"a missing value breaks the pair", {100, M, 102}, {.Rule = 2, .Percent = 1}, {}},
      {"turns, half width 1", {1, 2, 1, 2, 3}, {.Rule = 5, .HalfWidth = 1}, {2, 3}},
      {"turns up only", {1, 2, 1, 2, 3}, {.Rule = 3, .HalfWidth = 1}, {3}},
      {"turns down only", {1, 2, 1, 2, 3}, {.Rule = 4, .HalfWidth = 1}, {2}},
      {"half width 3 marks k-2..k+2, clipped", {1, 2, 1, 1.5, 2, 2.5, 3}, {.Rule = 4, .HalfWidth = 3},
       {1, 2, 3, 4}},
      {"a flat step is no turn", {1, 2, 2, 1}, {.Rule = 5, .HalfWidth = 1}, {}},
      {"touching zero and crossing it", {2, 0, 3, -1}, {.Rule = 6, .HalfWidth = 1}, {1, 2, 3}},
      {"the trend unsmoothed turns as the column", {1, 2, 1, 2, 3}, {.Rule = 9, .HalfWidth = 1},
       {2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Select(c.values, c.p), c.marked) << c.what;
}

TEST(IntervalSelection, SmoothingTheTrendTakesAwayTheSmallTurns) {
  std::vector<double> wavy;
  // Bar i + 1 holds i on the way up and 60 - i on the way down, so the highest value, 30, is at i
  // = 30, which is bar 31.
  for (int i = 0; i < 60; ++i) wavy.push_back(i < 30 ? i : 60 - i);
  // The added 1.5 has to exceed the slope of 1, or the column would have no small turns. The
  // rising side then runs 0, 2.5, 2, 4.5, 4, and each of the 58 inner bars is a turn, well over
  // the 50 asked for unsmoothed.
  for (size_t i = 1; i < wavy.size(); i += 2) wavy[i] += 1.5;  // a zigzag on a tent
  EXPECT_GT(Select(wavy, {.Rule = 9, .HalfWidth = 1}).size(), 50u);
  const std::vector<int> top = Select(wavy, {.Rule = 9, .HalfWidth = 1, .Smoothing = 3});
  // This must be an assertion that ends the test, because the next line indexes the first element.
  ASSERT_EQ(top.size(), 1u);
  EXPECT_NEAR(top[0], 31, 1);  // the tent's top, bar 31
}

TEST(IntervalSelection, TheModelKeepsTheRunsAndRefusesMoreThanItsTableHolds) {
  models_test::ModelFixture f;
  f.LayGrid(30000);
  models::TFindDynamic& model = *f.model;
  const int32_t n = model.DynBarCount();
  // The highest bar marked further down is 30001, so the grid has to reach past it for the refusal
  // to come from the number of runs and not from the end of the data.
  ASSERT_GT(n, 30002);
  std::vector<uint8_t> mask(models::MaxGridBars, 0);
  strategies::MarkBars(mask, 20, 11, n, 1);   // ten bars, either order
  strategies::MarkBars(mask, 31, 40, n, 1);
  strategies::MarkBars(mask, 101, 110, n, 1);
  ASSERT_TRUE(strategies::ApplyMarks(model, mask).ok());
  EXPECT_EQ(model.MarkedCount(), 3);
  // The share counts bars, 30 of them, while the number in front counts runs. With n above 30002
  // the share is below 0.1%, so the text rounds it to 0%.
  const double percent = 100.0 * 30 / n;
  EXPECT_EQ(strategies::MarkedIntervalsText(model),
            "3 интервалов " + std::to_string(static_cast<long>(std::lround(percent))) + "%");

  std::vector<uint8_t> many(models::MaxGridBars, 0);
  // Marking the odd bars leaves a gap after each one, so no two join and the mask holds 15,001
  // separate runs of one bar.
  for (int32_t b = 1; b <= 2 * 15001; b += 2) many[static_cast<size_t>(b - 1)] = 1;
  const foundation::Outcome refused = strategies::ApplyMarks(model, many);
  EXPECT_EQ(refused.code(), strategies::TooManyIntervalsCode);
  // A refused mask must leave the model as it was: the three runs applied earlier are still there.
  EXPECT_EQ(model.MarkedCount(), 3);
  model.ClearMarkedIntervals();
  EXPECT_EQ(strategies::MarkedIntervalsText(model), "");
}

}  // namespace
