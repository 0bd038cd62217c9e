// The optimisation's arithmetic: one learning step at a point (the worked rates of ordinary
// events and static cycles, the events that learn nothing), the points a step picks, the
// correlation that stops a run, and the targets.

#include <gtest/gtest.h>

#include "bradley/bradley_optimisation.h"
#include "bradley_test_support.h"

namespace {

using bradley::TBradleyTEvList;
using bradley_test::GridFixture;
using bradley_test::TransitAspect;
using foundation::MissingValue;

class OptimisationStepTest : public testing::Test {
 protected:
  void SetUp() override {
    // Event 0 the Moon conjunct the Sun (term 0), event 1 the constant (term 1), event 2 the
    // Moon opposite the Sun in term 2, which is not used. Every event starts at weight 0.
    bradley_test::BuildModel(model,
                             {{TransitAspect(1, 0, 1, 12), 0, 0},
                              {models_test::ConstantEvent(), 1, 0},
                              {TransitAspect(1, 0, 2, 12), 2, 0}},
                             {1, 1, 1});
    model.UseWeights.Put(2, 0);
    ASSERT_TRUE(model.Calculate(nullptr, g.Run()).ok());
    model.Combine(0, false, -1);
    target = foundation::TCorvaDoubleList();
    for (int32_t i = 0; i <= g.grid.DynBarCount(); ++i) target.Add(MissingValue);
  }
  // The first point where Event hits.
  int32_t HitPoint(int32_t Event, int32_t From = 1) const {
    for (int32_t i = From; i <= g.grid.DynBarCount(); ++i)
      for (const auto& h : model.BarHits(i))
        if (h.EventIndex == Event) return i;
    return -1;
  }
  double Weight(int32_t E) const { return model.Events.ItemRef(E).Weight; }

  GridFixture g;
  TBradleyTEvList model{g.grid};
  foundation::TCorvaDoubleList target;
};

TEST_F(OptimisationStepTest, AStepMovesTheWeightsOfTheEventsHitThereByTheirRates) {
  const int32_t i = HitPoint(0);
  ASSERT_GT(i, 0);
  // The strengths of the hits there: the aspect's grade by its distance, the constant's 1.
  double s0 = 0, s1 = 0;
  for (const auto& h : model.BarHits(i)) (h.EventIndex == 0 ? s0 : s1) = h.Value;
  ASSERT_GT(s0, 0);
  ASSERT_EQ(s1, 1);
  model.MarkEventsInView(1, g.grid.DynBarCount());
  target.Put(i, 10);
  model.Weights.Put(0, 2);  // the change is UseWeights x (t - b) x strength x rate x Weights
  ASSERT_TRUE(bradley::OptimizeStepAt(model, i, target, g.orbFigure));
  EXPECT_DOUBLE_EQ(Weight(0), 10 * s0 * 0.001 * 2);  // an aspect: rate 0.001
  EXPECT_DOUBLE_EQ(Weight(1), 0.00001);              // the static cycle: rate 0.000001
  EXPECT_EQ(Weight(2), 0);                           // no hit here
  EXPECT_EQ(model.Combined.Get(i), 0);  // the barometer of the weights before the step

  // The next step there starts from the new barometer.
  const double w0 = Weight(0);
  ASSERT_TRUE(bradley::OptimizeStepAt(model, i, target, g.orbFigure));
  const double b = 2 * w0 * s0 + 0.00001;
  EXPECT_DOUBLE_EQ(model.Combined.Get(i), b);
  EXPECT_DOUBLE_EQ(Weight(0), w0 + (10 - b) * s0 * 0.001 * 2);
}

// With "Inv." the barometer shown is -B: the step learns that one, so it comes nearer the
// target step by step instead of going away from it.
TEST_F(OptimisationStepTest, TheInvertedBarometerIsLearnedAsItIsShown) {
  const int32_t i = HitPoint(0);
  ASSERT_GT(i, 0);
  model.Combine(0, true, -1);
  model.MarkEventsInView(1, g.grid.DynBarCount());
  target.Put(i, 10);
  model.Weights.Put(0, 2);
  double shown = model.Combined.Get(i);
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(bradley::OptimizeStepAt(model, i, target, g.orbFigure, true));
    const double raw = model.BarometerAt(i);
    EXPECT_EQ(model.Combined.Get(i), -raw);  // the value shown there, before this step's change
    if (k > 0) {
      EXPECT_GT(-raw, shown) << k;
    }
    shown = -raw;
  }
  EXPECT_LT(Weight(0), 0);  // the conjunction counts down, so that the turned curve rises
  EXPECT_LT(shown, 10);
}

TEST_F(OptimisationStepTest, EventsOutOfViewOrOfAnUnusedTermLearnNothing) {
  const int32_t opposition = HitPoint(2);
  ASSERT_GT(opposition, 0);
  model.MarkEventsInView(1, g.grid.DynBarCount());
  target.Put(opposition, 10);
  ASSERT_TRUE(bradley::OptimizeStepAt(model, opposition, target, g.orbFigure));
  EXPECT_EQ(Weight(2), 0);  // term 2 is not used
  EXPECT_GT(Weight(1), 0);

  // Only the constant has a hit in a view of one point without a conjunction: the conjunction
  // does not learn even where it hits.
  const int32_t conjunction = HitPoint(0);
  int32_t quiet = 1;
  while (HitPoint(0, quiet) == quiet) ++quiet;
  model.MarkEventsInView(quiet, quiet);
  target.Put(conjunction, 10);
  const double before = Weight(1);
  ASSERT_TRUE(bradley::OptimizeStepAt(model, conjunction, target, g.orbFigure));
  EXPECT_EQ(Weight(0), 0);
  EXPECT_GT(Weight(1), before);

  // A point without a target changes nothing but counts as a step.
  EXPECT_FALSE(bradley::OptimizeStepAt(model, conjunction + 1, target, g.orbFigure));
}

TEST(OptimisationRules, StepPointsLimitsAndRefreshes) {
  EXPECT_EQ(bradley::StepPoint(1, 0.99), 1);
  EXPECT_EQ(bradley::StepPoint(101, 0), 1);
  EXPECT_EQ(bradley::StepPoint(101, 0.5), 51);
  EXPECT_EQ(bradley::StepPoint(101, 0.999999), 101);
  EXPECT_EQ(bradley::OptimisationStepLimit(0, 50000), 50000);
  EXPECT_EQ(bradley::OptimisationStepLimit(1, 50000), 10000000);
  EXPECT_EQ(bradley::OptimisationStepLimit(-1, 50000), 10000);
  EXPECT_EQ(bradley::OptimisationRefreshInterval(3000), 500);
  EXPECT_EQ(bradley::OptimisationRefreshInterval(3001), 1000);
}

TEST(OptimisationCorrelation, NeedsMoreThan24PairsOfPresentValues) {
  models_test::ModelFixture f;
  ASSERT_TRUE(f.model->AllocateBars(40, 0).ok());
  TBradleyTEvList model(*f.model);
  ASSERT_TRUE(model.ResetGroups().ok());
  foundation::TCorvaDoubleList target;
  for (int32_t i = 0; i <= 40; ++i) target.Add(MissingValue);
  for (int32_t i = 1; i <= 25; ++i) {
    model.Combined.Put(i, i);
    target.Put(i, 3 - 2.0 * i);
  }
  EXPECT_DOUBLE_EQ(bradley::CorrelationPercent(model, target, 1, 40), -100);
  model.Combined.Put(7, MissingValue);  // 24 pairs left
  EXPECT_EQ(bradley::CorrelationPercent(model, target, 1, 40), MissingValue);
  model.Combined.Put(7, 7);
  for (int32_t i = 1; i <= 25; ++i) target.Put(i, 4);  // no spread: undefined
  EXPECT_EQ(bradley::CorrelationPercent(model, target, 1, 40), MissingValue);
}

TEST(OptimisationTargets, TheDetrendedTargetSitsAtTheGridPointsOfThePriceBars) {
  GridFixture g(30);
  const foundation::TCorvaDoubleList close = bradley::TargetSeries(g.grid, bradley::TargetClose);
  const foundation::TCorvaDoubleList detrended =
      bradley::TargetSeries(g.grid, bradley::TargetDetrended);
  const int32_t n = g.grid.DynBarCount();
  ASSERT_EQ(close.Count(), n + 1);
  ASSERT_EQ(detrended.Count(), n + 1);
  EXPECT_EQ(close.Get(0), MissingValue);
  EXPECT_DOUBLE_EQ(close.Get(1), g.f.prices.Bar(1).Values[prices::ColClose]);
  // The points after the last bar have no price and no target.
  EXPECT_EQ(close.Get(n), MissingValue);
  EXPECT_EQ(detrended.Get(n), MissingValue);
  int32_t present = 0;
  for (int32_t i = 1; i <= n; ++i) present += detrended.Get(i) != MissingValue ? 1 : 0;
  EXPECT_GT(present, 200);
  EXPECT_LE(present, g.f.prices.Count());
}

}  // namespace
