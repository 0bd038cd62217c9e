// The model object's grid: moments and bar numbers, the object selection, the allocation of the
// bar records and the positions of every bar.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "astro/chart_computation.h"
#include "astro/swiss_ephemeris.h"
#include "foundation/chart_accessors.h"
#include "foundation/progress.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "models_test_support.h"

namespace {

using foundation::MissingValue;
using foundation::OneDay;
using models::TFindDynamic;
using models_test::BreakingProgress;
using models_test::ModelFixture;

TEST(ModelGrid, MomentsAndBarNumbers) {
  ModelFixture f;
  TFindDynamic& m = *f.model;
  const double start = foundation::DateToT(2004, 1, 5, 0);
  m.StartTime = start;
  m.EndTime = start + 99 * OneDay;
  ASSERT_TRUE(m.AllocateBars(100, 0).ok());
  EXPECT_EQ(m.DynBarCount(), 100);
  EXPECT_DOUBLE_EQ(m.BarTime(1), start);
  EXPECT_DOUBLE_EQ(m.BarTime(100), m.EndTime);
  EXPECT_NEAR(m.BarTime(0), start - OneDay, 1e-15);
  EXPECT_NEAR(m.BarTime(102), m.EndTime + 2 * OneDay, 1e-15);
  // The grid as N cells: the start is in the first, the end in none.
  EXPECT_EQ(m.TimeToBar(start), 1);
  EXPECT_EQ(m.TimeToBar(m.EndTime), -1);
  EXPECT_EQ(m.TimeToBar(start - OneDay / 10), -1);
  EXPECT_EQ(m.TimeToNearestBar(m.EndTime), 100);
  EXPECT_EQ(m.TimeToNearestBar(start + 10.4 * OneDay), 11);
  EXPECT_EQ(m.TimeToNearestBar(m.EndTime + OneDay / 100), -1);
  EXPECT_EQ(m.TimeToBarClamped(start - 30 * OneDay), 1);
  EXPECT_EQ(m.TimeToBarClamped(m.EndTime + 30 * OneDay), 100);
  EXPECT_EQ(m.TimeToBarClamped(1e300), 100);
  // The step between bars, in days: exactly one, not 100/99 of one.
  EXPECT_NEAR(m.StepDays(), 1.0, 1e-12);

  ASSERT_TRUE(m.AllocateBars(1, 0).ok());
  for (int32_t i = 0; i <= 3; ++i) EXPECT_EQ(m.BarTime(i), start);
  EXPECT_EQ(m.StepDays(), 0);
}

TEST(ModelGrid, ObjectsFollowTheBarStepAndTheSwitches) {
  ModelFixture f;
  TFindDynamic& m = *f.model;
  using namespace foundation;
  f.prices.Tick = OneDay;  // daily prices
  m.SelectObjects(true, false);
  for (int s : {0, 9, 10, 14, 17, 30, 32, 33, 34}) EXPECT_EQ(m.ModelObjectFlags[s], 1) << s;
  for (int s : {15, 16, 18, 29, 31, 35, 36, 37, 38, 39}) EXPECT_EQ(m.ModelObjectFlags[s], 0) << s;
  EXPECT_EQ(CountObjectSet(m.ObjectSet()), 20);

  f.prices.Tick = OneDay / 24;  // hourly prices: the houses and the points 38 and 39 as well
  m.SelectObjects(false, true);
  for (int s : {0, 9, 15, 16, 18, 29, 38, 39}) EXPECT_EQ(m.ModelObjectFlags[s], 1) << s;
  for (int s : {10, 14, 31, 35, 36, 37}) EXPECT_EQ(m.ModelObjectFlags[s], 0) << s;
}

TEST(ModelGrid, NewRecordsAreClearedAndTheOldGridStaysOnFailure) {
  ModelFixture f;
  f.LayGrid(20);
  TFindDynamic& m = *f.model;
  ASSERT_TRUE(m.ComputePositions(true, f.Positions()));
  ASSERT_TRUE(m.AddMarkedInterval(3, 8));
  const int32_t n = m.DynBarCount();

  // A refused size changes nothing but the validity and the marks.
  EXPECT_EQ(m.AllocateBars(models::MaxGridBars + 1, 0).code(), models::GridBadSize);
  EXPECT_EQ(m.AllocateBars(50, 8).code(), models::GridBadSize);
  EXPECT_EQ(m.DynBarCount(), n);
  EXPECT_FALSE(m.PositionsValid);
  EXPECT_EQ(m.MarkedCount(), 0);
  EXPECT_NE(m.Bar(5).Position.GeoLon[0], foundation::DoubleToReal48(MissingValue));

  // A new count, and the same count again over computed positions (cleared in place).
  const int32_t blocks = 3;
  for (const int round : {1, 2}) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(m.AddMarkedInterval(3, 8));
    ASSERT_TRUE(m.AllocateBars(n - 7, blocks).ok());
    EXPECT_EQ(m.DynBarCount(), n - 7);
    EXPECT_EQ(m.HitBlocksPerBar(), blocks);
    EXPECT_EQ(m.MarkedCount(), 0);
    EXPECT_FALSE(m.PositionsValid);
    EXPECT_EQ(m.MemoryInUse, f.prices.MemorySize() +
                                 (n - 7 + 3) * static_cast<int32_t>(sizeof(models::BarAstroRecord) +
                                                                    blocks * 24));
    for (int32_t i = 0; i <= m.DynBarCount() + 2; ++i) {
      const events::PositionRecord& p = m.Bar(i).Position;
      ASSERT_EQ(p.HourRuler, 100) << i;
      ASSERT_EQ(p.HourStart, MissingValue) << i;
      ASSERT_FALSE(p.NonTrading) << i;
      ASSERT_EQ(foundation::Real48ToDouble(p.GeoLon[0]), MissingValue) << i;
      ASSERT_EQ(p.Phase[3], MissingValue) << i;
      ASSERT_EQ(m.Bar(i).BarPrice, MissingValue) << i;
      ASSERT_EQ(m.HitBlocks(i).size(), static_cast<size_t>(blocks));
      for (const models::HitBlock& b : m.HitBlocks(i))
        for (uint8_t byte : b.Bytes) ASSERT_EQ(byte, 0);
    }
    // No dynamic is computed on a new grid.
    EXPECT_EQ(m.Bar(0).DynamicValue, models::NoDynamicMarker);
    EXPECT_EQ(m.Bar(1).DynamicValue, 1.0);
    // Positions, prices and hit blocks that the next laying must clear.
    ASSERT_TRUE(m.ComputePositions(true, f.Positions()));
    for (int32_t i = 0; i <= m.DynBarCount() + 2; ++i) {
      m.Bar(i).BarPrice = 7;
      for (models::HitBlock& b : m.HitBlocks(i)) b.Bytes.fill(9);
    }
  }
}

// The largest grid cannot be allocated in a process held to a small address space: the call
// says so and the grid keeps its bars.
TEST(ModelGridDeathTest, OutOfMemoryKeepsThePreviousGrid) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  ModelFixture f;
  f.LayGrid(20);
  const int32_t n = f.model->DynBarCount();
  EXPECT_EXIT(
      {
        // Room for 256 MB more than the process holds: far less than 500,000 bar records.
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
          if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
          std::fclose(statm);
        }
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = pages * 4096ull + (256ull << 20);
        setrlimit(RLIMIT_AS, &limit);
        const foundation::Outcome r = f.model->AllocateBars(models::MaxGridBars, 0);
        const bool kept = r.code() == models::GridOutOfMemory &&
                          r.message() == models::OutOfMemoryMessage &&
                          f.model->DynBarCount() == n && !f.model->PositionsValid &&
                          f.model->MemoryInUse == f.model->MemoryUsed();
        std::_Exit(kept ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

TEST(ModelPositions, EveryBarHoldsTheChartOfItsMoment) {
  ModelFixture f;
  f.LayGrid(30);
  TFindDynamic& m = *f.model;
  const int32_t n = m.DynBarCount();
  ASSERT_GT(n, 400);
  ASSERT_TRUE(m.ComputePositions(false, f.Positions()));
  EXPECT_TRUE(m.PositionsValid);
  for (int32_t j : {0, 1, 2, 57, n / 2, n, n + 1, n + 2}) {
    foundation::ChartRecord chart = f.charts[foundation::ChartEvent];
    chart.ObjectFlags = m.ModelObjectFlags;
    chart.T = m.BarTime(j);
    ASSERT_TRUE(astro::ComputeChart(chart, 1, {f.calc, f.picture}));
    const events::PositionRecord& p = m.Bar(j).Position;
    for (int s = 0; s < foundation::NumObjectSlots; ++s) {
      const double want = chart.GeoLon[s];
      const double got = foundation::Real48ToDouble(p.GeoLon[s]);
      if (want == MissingValue) EXPECT_EQ(got, MissingValue) << j << " slot " << s;
      else EXPECT_NEAR(got, want, 1e-9) << j << " slot " << s;
      EXPECT_NEAR(foundation::Real48ToDouble(p.HelioLon[s]), chart.HelioLon[s], 1e-9) << s;
    }
    for (int s = 0; s < foundation::NumBodySlots; ++s) {
      EXPECT_NEAR(foundation::Real48ToDouble(p.GeoLat[s]), chart.GeoLat[s], 1e-9);
      EXPECT_NEAR(foundation::Real48ToDouble(p.RightAsc[s]), chart.RightAscension[s], 1e-9);
      EXPECT_NEAR(foundation::Real48ToDouble(p.Declination[s]), chart.Declination[s], 1e-9);
      EXPECT_NEAR(foundation::Real48ToDouble(p.GeoDist[s]), chart.GeoDistance[s], 1e-9);
      EXPECT_NEAR(foundation::Real48ToDouble(p.HelioDist[s]), chart.HelioDistance[s], 1e-9);
      EXPECT_NEAR(foundation::Real48ToDouble(p.HelioLat[s]), chart.HelioLat[s], 1e-9);
      EXPECT_NEAR(foundation::Real48ToDouble(p.Mundane[s]), chart.MundanePosition[s], 1e-9);
    }
    for (int s = 0; s < foundation::NumPhaseSlots; ++s) EXPECT_EQ(p.Phase[s], chart.PhaseAngle[s]);
    EXPECT_EQ(p.HourRuler, 100);
    EXPECT_EQ(p.HourStart, MissingValue);
  }
  // Computed for the model: the Sun, the north node, the eclipse points; never the south node.
  const events::PositionRecord& p = m.Bar(10).Position;
  EXPECT_NE(foundation::Real48ToDouble(p.GeoLon[foundation::SlotNorthNode]), MissingValue);
  EXPECT_NE(foundation::Real48ToDouble(p.GeoLon[foundation::SlotLastEclipse]), MissingValue);
  // The grid's first bar is 2003-01-02 (a Thursday); two days later is a Saturday.
  EXPECT_FALSE(m.Bar(1).Position.NonTrading);
  EXPECT_TRUE(m.Bar(3).Position.NonTrading);
  // The work chart ends at the last bar.
  EXPECT_DOUBLE_EQ(f.charts[foundation::ChartFive].T, m.BarTime(n + 2));
}

TEST(ModelPositions, WorkerThreadsGiveTheSerialResult) {
  ModelFixture f;
  TFindDynamic& m = *f.model;
  m.StartTime = foundation::DateToT(1995, 3, 1, 0);
  m.EndTime = foundation::DateToT(1995, 3, 1, 0) + 2999 * OneDay / 6;  // 3000 four-hour bars
  f.prices.Tick = OneDay / 6;
  ASSERT_TRUE(m.AllocateBars(3000, 0).ok());
  m.WorkLatitude = 51.3;
  m.WorkLongitude = -0.0745;
  m.SelectObjects(true, true);
  m.UseWorkerThreads = false;
  ASSERT_TRUE(m.ComputePositions(true, f.Positions()));
  std::vector<models::BarAstroRecord> serial(3003);
  for (int32_t i = 0; i < 3003; ++i) serial[static_cast<size_t>(i)] = m.Bar(i);
  ASSERT_TRUE(m.AllocateBars(3000, 0).ok());
  m.UseWorkerThreads = true;
  ASSERT_TRUE(m.ComputePositions(true, f.Positions()));
  for (int32_t i = 0; i < 3003; ++i)
    ASSERT_EQ(std::memcmp(&serial[static_cast<size_t>(i)].Position, &m.Bar(i).Position,
                          sizeof(events::PositionRecord)),
              0)
        << "bar " << i;
  // The planetary hours: a ruler 0..6 whose hour began at or before the bar.
  for (int32_t i : {1, 700, 2999}) {
    EXPECT_LE(m.Bar(i).Position.HourRuler, 6);
    EXPECT_LE(m.Bar(i).Position.HourStart, m.BarTime(i));
    EXPECT_GT(m.Bar(i).Position.HourStart, m.BarTime(i) - OneDay / 2);
  }
}

TEST(ModelPositions, ExtraBodiesOfCloseBarsAreTheLibrarysToAHundredthOfAnArcsecond) {
  // Hourly bars take the five extra bodies from daily nodes of the library's positions; each
  // bar's bodies stay within 0.01" of a chart that asks the library itself.
  astro::SwissFunctionTableRecord library;
  if (!astro::BindSwissEphemeris(library)) GTEST_SKIP() << "no Swiss Ephemeris library installed";
  astro::SwissBodyValues probe;
  if (!astro::SwissBodyValuesAt(library, {}, 15, foundation::DateToT(2000, 1, 1, 0), 0, probe))
    GTEST_SKIP() << "the library has no data files for the extra bodies";
  ModelFixture f;
  TFindDynamic& m = *f.model;
  m.StartTime = foundation::DateToT(2011, 5, 2, 0);
  m.EndTime = m.StartTime + 2999 * OneDay / 24;
  f.prices.Tick = OneDay / 24;
  ASSERT_TRUE(m.AllocateBars(3000, 0).ok());
  m.SelectObjects(true, false);
  const astro::ChartSettings direct{f.calc, f.picture, nullptr, &library};
  ASSERT_TRUE(m.ComputePositions(false, {direct, f.trading}));
  constexpr double kArcsec = 1.0 / 3600;
  for (int32_t j = 0; j <= 3002; j += 7) {
    foundation::ChartRecord chart = f.charts[foundation::ChartEvent];
    chart.ObjectFlags = m.ModelObjectFlags;
    chart.T = m.BarTime(j);
    ASSERT_TRUE(astro::ComputeChart(chart, 1, direct));
    const events::PositionRecord& p = m.Bar(j).Position;
    for (int s = foundation::SlotChiron; s <= foundation::SlotVesta; ++s) {
      ASSERT_NE(chart.GeoLon[s], MissingValue);
      const double cosLat = std::cos(chart.GeoLat[s] * std::numbers::pi / 180);
      EXPECT_LT(std::fabs(foundation::AngleDiff(chart.GeoLon[s],
                                                foundation::Real48ToDouble(p.GeoLon[s]))) * cosLat,
                0.01 * kArcsec) << "bar " << j << " slot " << s;
      EXPECT_NEAR(foundation::Real48ToDouble(p.GeoLat[s]), chart.GeoLat[s], 0.01 * kArcsec);
      EXPECT_NEAR(foundation::Real48ToDouble(p.Declination[s]), chart.Declination[s],
                  0.01 * kArcsec);
      EXPECT_NEAR(foundation::Real48ToDouble(p.HelioLat[s]), chart.HelioLat[s], 0.01 * kArcsec);
      EXPECT_NEAR(foundation::Real48ToDouble(p.GeoDist[s]), chart.GeoDistance[s], 1e-6);
    }
    // The Sun and the planets as the chart gives them.
    for (int s = foundation::SlotSun; s <= foundation::SlotPluto; ++s)
      EXPECT_NEAR(foundation::Real48ToDouble(p.GeoLon[s]), chart.GeoLon[s], 1e-9) << s;
  }
}

TEST(ModelPositions, BreakLeavesThePositionsInvalid) {
  ModelFixture f;
  TFindDynamic& m = *f.model;
  m.StartTime = foundation::DateToT(2001, 1, 1, 0);
  m.EndTime = m.StartTime + 9999 * OneDay / 24;
  ASSERT_TRUE(m.AllocateBars(10000, 0).ok());
  BreakingProgress progress;
  EXPECT_FALSE(m.ComputePositions(false, f.Positions()));
  EXPECT_FALSE(m.PositionsValid);
  EXPECT_EQ(progress.label, "Пересчитываем Положения Планет");
  EXPECT_TRUE(progress.canBreak);
  EXPECT_TRUE(progress.hidden);
  EXPECT_EQ(progress.clockTo, 10002);
  ASSERT_EQ(progress.percents.size(), 1u);
  EXPECT_LT(progress.percents[0], 100);
  // The bars after the first block were not reached.
  EXPECT_NE(foundation::Real48ToDouble(m.Bar(0).Position.GeoLon[0]), MissingValue);
  EXPECT_EQ(foundation::Real48ToDouble(m.Bar(9000).Position.GeoLon[0]), MissingValue);
}

}  // namespace
