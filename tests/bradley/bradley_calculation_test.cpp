// The Bradley model over the grid: the hits and sums it keeps per point (as the events model
// values them, on one core or several), new sums from the kept hits after weight changes, a
// damaged group index, and Break.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "bradley/bradley_model.h"
#include "bradley_test_support.h"
#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"
#include "models/events_model_values.h"
#include "support/test_support.h"

namespace {

using bradley::TBradleyTEvList;
using bradley_test::BuildModel;
using bradley_test::GridFixture;
using bradley_test::TransitAspect;
using foundation::MissingValue;

class CalculationTest : public testing::Test {
 protected:
  GridFixture g;
  // Group 0: the Moon conjunct and opposite the Sun; group 1: the Moon square the Sun, the Sun
  // conjunct Mercury and the constant.
  std::vector<bradley_test::EventSpec> events = {
      {TransitAspect(1, 0, 1, 12), 0, 1.0},   {TransitAspect(1, 0, 2, 12), 0, -0.5},
      {TransitAspect(1, 0, 3, 10), 1, 2.0},   {TransitAspect(0, 2, 1, 8), 1, 0.25},
      {models_test::ConstantEvent(), 1, 0.1},
  };
  std::vector<double> sums(const TBradleyTEvList& m, int32_t Group) const {
    const auto v = m.GroupSums[static_cast<size_t>(Group)].Values();
    return {v.begin(), v.end()};
  }
};

TEST_F(CalculationTest, KeepsTheHitsAndSumsOfTheEventsModelAtEveryPoint) {
  TBradleyTEvList model(g.grid);
  BuildModel(model, events, {1, 1});
  ASSERT_TRUE(model.Calculate(nullptr, g.Run(false)).ok());
  EXPECT_TRUE(model.Calculated);

  // Point by point, what the events model gives at that moment.
  const foundation::ChartRecord& natal = g.f.charts[foundation::ChartNatal];
  foundation::ChartRecord next = natal;
  next.T += foundation::OneDay;
  const int32_t n = g.grid.DynBarCount();
  int32_t hitPoints = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const models::ModelMoment m{g.grid.Bar(i - 1).Position,
                                g.grid.Bar(i).Position,
                                g.grid.Bar(i + 1).Position,
                                g.grid.Bar(i + 2).Position,
                                natal,
                                next,
                                g.grid.BarTime(i),
                                g.f.prices.Tick / foundation::OneDay,
                                foundation::DmsToDeg(g.grid.WorkLongitude),
                                foundation::DmsToDeg(g.grid.WorkLatitude)};
    std::vector<double> groupSums(3);
    std::vector<models::TEvInfoElementAbout> hits;
    models::ModelValueAt(model.Events, m, groupSums, &hits, models::OrbStrengths, g.Scan());
    const auto kept = model.BarHits(i);
    ASSERT_EQ(kept.size(), hits.size()) << i;
    for (size_t k = 0; k < hits.size(); ++k) {
      EXPECT_EQ(kept[k].EventIndex, hits[k].EventIndex) << i;
      EXPECT_EQ(kept[k].Value, hits[k].Value) << i;
    }
    for (int32_t grp = 0; grp < 2; ++grp)
      EXPECT_DOUBLE_EQ(model.GroupSums[grp].Get(i), groupSums[static_cast<size_t>(grp)]) << i;
    hitPoints += hits.size() > 1 ? 1 : 0;  // the constant hits everywhere
  }
  EXPECT_GT(hitPoints, 40);
  // The change of each sum from a point to the next; none at the last point.
  for (int32_t i = 1; i < n; ++i)
    EXPECT_DOUBLE_EQ(model.GroupDiffs[1].Get(i), model.GroupSums[1].Get(i + 1) - model.GroupSums[1].Get(i));
  EXPECT_EQ(model.GroupDiffs[1].Get(n), MissingValue);
  EXPECT_EQ(model.GroupSums[0].Get(0), MissingValue);
}

// The bits of a list, so that a sign of zero or a rounding counts.
std::vector<uint64_t> Bits(std::span<const double> Values) {
  std::vector<uint64_t> bits;
  for (double v : Values) bits.push_back(std::bit_cast<uint64_t>(v));
  return bits;
}

TEST_F(CalculationTest, SeveralCoresGiveTheSameModelAsOneBitForBit) {
  // Some thirty-five years of daily points: enough work that each round of the walk is shared
  // by the threads in many runs.
  GridFixture wide(12500);
  TBradleyTEvList serial(wide.grid), parallel(wide.grid);
  BuildModel(serial, events, {1.5, -0.75});
  BuildModel(parallel, events, {1.5, -0.75});
  // An own orb, so that the deviations kept with the hits count.
  for (TBradleyTEvList* m : {&serial, &parallel}) {
    m->Events.ItemRef(1).OrbProp = 10;
    m->Events.ItemRef(1).OrbShift = 0;
  }
  ASSERT_TRUE(serial.Calculate(nullptr, wide.Run(false)).ok());
  ASSERT_TRUE(parallel.Calculate(nullptr, wide.Run(true)).ok());
  ASSERT_GT(serial.PointCount(), 12500);
  for (TBradleyTEvList* m : {&serial, &parallel}) m->Combine(0, true, -1);
  for (int32_t grp = 0; grp < 2; ++grp) {
    EXPECT_EQ(Bits(serial.GroupSums[grp].Values()), Bits(parallel.GroupSums[grp].Values()));
    EXPECT_EQ(Bits(serial.GroupDiffs[grp].Values()), Bits(parallel.GroupDiffs[grp].Values()));
  }
  EXPECT_EQ(Bits(serial.Combined.Values()), Bits(parallel.Combined.Values()));
  EXPECT_EQ(Bits(serial.CombinedDiff.Values()), Bits(parallel.CombinedDiff.Values()));
  EXPECT_EQ(Bits(serial.QuietMarks.Values()), Bits(parallel.QuietMarks.Values()));
  EXPECT_EQ(Bits(serial.ZeroCross.Values()), Bits(parallel.ZeroCross.Values()));
  size_t hits = 0;
  for (int32_t i = 0; i <= wide.grid.DynBarCount(); ++i) {
    const auto a = serial.BarHits(i), b = parallel.BarHits(i);
    ASSERT_EQ(a.size(), b.size()) << i;
    hits += a.size();
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k].EventIndex, b[k].EventIndex) << i;
      EXPECT_EQ(std::bit_cast<uint64_t>(a[k].Value), std::bit_cast<uint64_t>(b[k].Value)) << i;
      EXPECT_EQ(std::bit_cast<uint64_t>(a[k].Deviation), std::bit_cast<uint64_t>(b[k].Deviation))
          << i;
    }
  }
  EXPECT_GT(hits, static_cast<size_t>(serial.PointCount()));

  // The barometer as the combining defines it, point by point.
  for (int32_t i = 1; i <= serial.PointCount(); ++i) {
    const double b = serial.BarometerAt(i);
    ASSERT_EQ(serial.Combined.Get(i), b == MissingValue ? b : -b) << i;
  }
}

TEST_F(CalculationTest, NewWeightsResumFromTheKeptHitsAsACalculationWould) {
  TBradleyTEvList model(g.grid);
  BuildModel(model, events, {1, 1});
  ASSERT_TRUE(model.Calculate(nullptr, g.Run(false)).ok());
  model.Events.ItemRef(0).Weight = 3;
  model.Events.ItemRef(2).Weight = 0;
  // An own orb makes the strength the orb's shape of the hit's distance.
  model.Events.ItemRef(3).OrbProp = 100;
  model.Events.ItemRef(3).OrbShift = 0;
  std::vector<int> percents;
  model.Resum(g.orbFigure, [&](int p) { percents.push_back(p); });
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);

  TBradleyTEvList fresh(g.grid);
  BuildModel(fresh, events, {1, 1});
  fresh.Events.ItemRef(0).Weight = 3;
  fresh.Events.ItemRef(2).Weight = 0;
  fresh.Events.ItemRef(3).OrbProp = 100;
  fresh.Events.ItemRef(3).OrbShift = 0;
  ASSERT_TRUE(fresh.Calculate(nullptr, g.Run(false)).ok());
  for (int32_t grp = 0; grp < 2; ++grp) EXPECT_EQ(sums(model, grp), sums(fresh, grp));

  // One point: the new sums there and the barometer.
  model.Weights.Put(0, 2);
  model.Weights.Put(1, -1);
  model.Events.ItemRef(4).Weight = 1;
  const int32_t i = 40;
  const double b = model.ValueAtBar(i, g.orbFigure);
  EXPECT_DOUBLE_EQ(model.GroupSums[1].Get(i), fresh.GroupSums[1].Get(i) + 0.9);
  EXPECT_DOUBLE_EQ(b, 2 * model.GroupSums[0].Get(i) - model.GroupSums[1].Get(i));
  EXPECT_EQ(model.Combined.Get(i), b);
}

TEST_F(CalculationTest, AnEventOfAGroupTheModelDoesNotHaveCountsNowhere) {
  // The damaged index of the fixture file, and one past the sums a point could hold.
  for (int32_t damaged : {7, 20000}) {
    TBradleyTEvList model(g.grid), intact(g.grid);
    std::vector<bradley_test::EventSpec> withStray = events;
    withStray.push_back({models_test::ConstantEvent(), damaged, 5});
    BuildModel(model, withStray, {1, 1});
    BuildModel(intact, events, {1, 1});
    ASSERT_TRUE(model.Calculate(nullptr, g.Run(true)).ok());
    ASSERT_TRUE(intact.Calculate(nullptr, g.Run(true)).ok());
    for (int32_t grp = 0; grp < 2; ++grp) EXPECT_EQ(sums(model, grp), sums(intact, grp)) << damaged;
    model.Resum(g.orbFigure);
    for (int32_t grp = 0; grp < 2; ++grp) EXPECT_EQ(sums(model, grp), sums(intact, grp)) << damaged;
  }
}

TEST_F(CalculationTest, BreakLeavesTheModelUncalculatedAndTheCurveEmpty) {
  TBradleyTEvList model(g.grid);
  BuildModel(model, events, {1, 1});
  models_test::BreakingProgress progress;
  const foundation::Outcome o = model.Calculate(nullptr, g.Run(false));
  EXPECT_FALSE(o.ok());
  EXPECT_EQ(o.code(), bradley::BradleyStopped);
  EXPECT_EQ(progress.label, "Calculate ...");
  EXPECT_TRUE(progress.canBreak);
  EXPECT_TRUE(progress.hidden);
  EXPECT_FALSE(model.Calculated);
  // The points reached keep their sums; the last point was not reached.
  EXPECT_NE(model.GroupSums[1].Get(1), MissingValue);
  EXPECT_EQ(model.GroupSums[1].Get(g.grid.DynBarCount()), MissingValue);
  EXPECT_TRUE(model.BarHits(g.grid.DynBarCount()).empty());
  model.Combine(0, false, -1);
  EXPECT_EQ(model.Combined.Get(1), MissingValue);
}

TEST_F(CalculationTest, TheEventsInViewAreThoseWithAHitInTheRange) {
  TBradleyTEvList model(g.grid);
  BuildModel(model, events, {1, 1});
  ASSERT_TRUE(model.Calculate(nullptr, g.Run(false)).ok());
  // A range without any Moon-Sun aspect: only the constant (and perhaps the Sun-Mercury
  // conjunction) has a hit there.
  int32_t quiet = -1;
  for (int32_t i = 1; i + 2 <= g.grid.DynBarCount() && quiet < 0; ++i) {
    bool moon = false;
    for (int32_t j = i; j <= i + 2; ++j)
      for (const auto& h : model.BarHits(j)) moon = moon || h.EventIndex <= 2;
    if (!moon) quiet = i;
  }
  ASSERT_GT(quiet, 0);
  model.MarkEventsInView(quiet, quiet + 2);
  EXPECT_EQ(model.Events.ItemRef(0).Event.ViewMark, 0);
  EXPECT_EQ(model.Events.ItemRef(4).Event.ViewMark, 1);
  model.MarkEventsInView(1, g.grid.DynBarCount());
  for (int32_t e = 0; e < 3; ++e) EXPECT_EQ(model.Events.ItemRef(e).Event.ViewMark, 1) << e;
}

}  // namespace
