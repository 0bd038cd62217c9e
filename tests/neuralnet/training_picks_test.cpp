// The bar of a training step by regime kind, the inputs multiframe training keeps out, and the
// steps at which a run refreshes the view.

#include <gtest/gtest.h>

#include <vector>

#include "events/event_kinds.h"
#include "foundation/time_scale.h"
#include "models_test_support.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/training_picks.h"

namespace {

using namespace neuralnet;

std::vector<int64_t> RefreshSteps(int64_t Count, int32_t Every, TrainingRunKind Kind, int64_t Upto) {
  std::vector<int64_t> at;
  for (int64_t s = 1; s <= std::min(Count, Upto); ++s)
    if (RefreshDue(s, Count, Every, Kind)) at.push_back(s);
  return at;
}

TEST(NeuralNetTrainingRun, RefreshesEveryFewHundredStepsAThirdOfABackTestAndAtTheEnd) {
  EXPECT_EQ(RefreshSteps(10, 300, {false, true}, 10), (std::vector<int64_t>{3, 6, 9, 10}));
  EXPECT_EQ(RefreshSteps(2, 300, {false, true}, 2), (std::vector<int64_t>{2}));
  EXPECT_EQ(RefreshSteps(10, 300, {true, false}, 10), (std::vector<int64_t>{10}));
  EXPECT_EQ(RefreshSteps(100000000, 100, {false, false}, 1000), (std::vector<int64_t>{300, 600, 900}));
  EXPECT_EQ(RefreshSteps(100000000, 500, {false, false}, 1000), (std::vector<int64_t>{500, 1000}));
}

TEST(NeuralNetTrainingPicks, EachKindPicksWithinItsBars) {
  foundation::RandomGenerator random(3);
  TTrainingRegime r;
  // The cursor at the first bar: every kind picks it.
  for (uint8_t kind : {0, 1, 2, 3, 4, 9}) {
    r.RegimeKind = kind;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(PickTrainingBar(r, random, 5, 5), 5) << int(kind);
  }
  // The last 100 bars before the cursor at 1000.
  r.RegimeKind = RegimeLastBars;
  r.RegimeBars = 100;
  int32_t lo = 100000, hi = -1;
  for (int k = 0; k < 5000; ++k) {
    const int32_t b = PickTrainingBar(r, random, 0, 1000);
    lo = std::min(lo, b), hi = std::max(hi, b);
  }
  EXPECT_EQ(lo, 900);
  EXPECT_EQ(hi, 1000);
  // Manual weights: only the weighted bars, the emphasised one twice as often.
  r.RegimeKind = RegimeManual;
  for (int32_t i = 0; i <= 50; ++i) r.BarWeights.Add(i == 0 ? 100 : i == 40 ? 200 : 0);
  int at40 = 0;
  for (int k = 0; k < 3000; ++k) {
    const int32_t b = PickTrainingBar(r, random, 0, 50);
    ASSERT_TRUE(b == 0 || b == 40) << b;
    at40 += b == 40;
  }
  EXPECT_NEAR(at40 / 3000.0, 2.0 / 3, 0.05);
  // Another kind picks the first bar.
  r.RegimeKind = 7;
  EXPECT_EQ(PickTrainingBar(r, random, 12, 500), 12);
}

TEST(NeuralNetTrainingPicks, LinearlyDistributedBarsFavourRecentOnesByTheirWeights) {
  foundation::RandomGenerator random(11);
  TTrainingRegime r;
  r.RegimeKind = RegimeLinearBars;
  r.RegimeBars = 1000;
  const int32_t L = 2000, a = L - 1000;
  int newer = 0, last100 = 0;
  const int n = 40000;
  for (int k = 0; k < n; ++k) {
    const int32_t b = PickTrainingBar(r, random, 0, L);
    ASSERT_GE(b, a);
    newer += b > a + 500;
    last100 += b > L - 100;
  }
  // Weights rising from 1 to 10,000,000: the newer half takes 3/4, the last tenth 19 %.
  EXPECT_NEAR(newer / double(n), 0.75, 0.01);
  EXPECT_NEAR(last100 / double(n), 0.19, 0.01);
}

TEST(NeuralNetTrainingPicks, MultiframeKeepsOutTheInputsWhoseCyclesAreTooShort) {
  models::TEvList model;
  for (int k = 0; k < 3; ++k)
    model.AddEvent(models_test::ConstantEvent(), std::nullopt, {1, 1e10, 1e10, 2.7});
  TInputs inputs(model, {});
  inputs.At(0).CyclePeriod1 = 10 * foundation::OneDay;  // 10 days x 2 = 20 days
  inputs.At(1).CyclePeriod2 = 50;                       // 50 bars x 2 = 100 bars
  inputs.At(0).CyclePeriod2 = inputs.At(1).CyclePeriod1 = inputs.At(2).CyclePeriod1 = inputs.At(2).CyclePeriod2 = 1e10;
  foundation::TCorvaDoubleList times;
  for (int i = 0; i < 300; ++i) times.Add(i * foundation::OneDay);
  TTrainingRegime r;
  r.Smoothing = 2;
  foundation::TCorvaBits mask(64);
  struct Case {
    uint8_t kind;
    int32_t A, B;
    std::vector<bool> out;
  } cases[] = {
      {RegimeMultiframe, 180, 200, {false, false, false}},  // 20 days, 20 bars: within both
      {RegimeMultiframe, 170, 200, {true, false, false}},
      {RegimeMultiframe, 50, 200, {true, true, false}},
      {RegimeAllBars, 50, 200, {false, false, false}},
      {RegimeLastBars, 50, 200, {false, false, false}},
      {RegimeLinearBars, 50, 200, {false, false, false}},
  };
  for (const Case& c : cases) {
    r.RegimeKind = c.kind;
    mask.SetBit(5, true);  // cleared first
    MultiframeMask(mask, r, inputs, times, c.A, c.B);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mask.GetBit(i), c.out[static_cast<size_t>(i)]) << int(c.kind) << " " << c.A << " " << i;
    EXPECT_FALSE(mask.GetBit(5));
  }
}

}  // namespace
