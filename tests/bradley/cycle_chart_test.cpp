// The cycle charts: their moments against an independent search and published moments, the
// assignment of grid points, the scores and their range, and the *.CYC file.

#include "bradley/cycle_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "astro/chart_computation.h"
#include "astro/search.h"
#include "bradley_test_support.h"
#include "foundation/binary_io.h"
#include "foundation/missing_value.h"
#include "foundation/progress.h"
#include "foundation/time_scale.h"

namespace {

using foundation::OneDay;
using foundation::RealMod;

constexpr double kMinute = OneDay / 1440;

struct CycleGrid {
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture;
  foundation::ChartRecord ref;
  bradley::CycleChartInputs in{.Chart = {calc, picture}};

  // A grid over the year 2000 at New York, one point a day; chart 1 cast on 1990-06-15.
  explicit CycleGrid(int32_t Points = 366) {
    in.GridBegin = foundation::DateToT(2000, 1, 1, 0);
    in.GridEnd = foundation::DateToT(2000, 12, 31, 0);
    in.Points = Points;
    in.Latitude = 40.7;
    in.Longitude = -74.0;
    in.ObjectFlags.fill(0);
    for (int s = 0; s <= 9; ++s) in.ObjectFlags[static_cast<size_t>(s)] = 1;
    for (int s = 18; s <= 30; ++s) in.ObjectFlags[static_cast<size_t>(s)] = 1;
    ref.ObjectFlags = in.ObjectFlags;
    ref.T = foundation::DateToT(1990, 6, 15, 12);
    ref.Latitude = static_cast<double>(foundation::DegToDms(40.7));
    ref.Longitude = static_cast<double>(foundation::DegToDms(-74.0));
    EXPECT_TRUE(astro::ComputeChart(ref, 1, in.Chart));
    in.RefChart = &ref;
  }
  double Lon(int Slot, double T) const {
    return astro::BodyLongitudeAt(Slot, T, in.Longitude, in.Latitude, in.Chart);
  }
};

// The crossing of Angle through 0 (from just below 360 to just above 0) nearest Near, by
// bisection over ±Window: the independent search the charts are checked against.
double CrossingByBisection(const std::function<double(double)>& Angle, double Near,
                           double Window) {
  // Step through the window until the reduced angle wraps, then halve the bracket.
  const double step = Window / 200;
  double best = foundation::MissingValue;
  for (double a = Near - Window; a < Near + Window; a += step) {
    const double fa = Angle(a), fb = Angle(a + step);
    if (fa > 270 && fb < 90) {
      double lo = a, hi = a + step;
      for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        (Angle(mid) > 180 ? lo : hi) = mid;
      }
      if (foundation::IsMissing(best) || std::fabs(lo - Near) < std::fabs(best - Near)) best = lo;
    }
  }
  return best;
}

struct KindCase {
  int32_t Kind;
  int First, Second;
  double Offset;  // degrees added, as the kind's passes do (the cardinal ingresses: 0 only)
  double WindowDays;
};

TEST(CycleChartMoments, EveryChartLiesAtTheCrossingFoundIndependently) {
  CycleGrid s;
  const double refSun = s.ref.GeoLon[0];
  const std::vector<KindCase> cases = {
      {bradley::CycleNewMoon, 1, 0, 0, 3},
      {bradley::CycleSolarReturn, 0, -1, 0, 5},
      {bradley::CycleSunRise, 18, 0, 0, 0.1},
      {bradley::CycleMoonRise, 18, 1, 0, 0.1},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    bradley::CycleChartHistory h;
    ASSERT_TRUE(h.BuildCharts(c.Kind, s.in).ok());
    ASSERT_GT(h.Charts.size(), 1u);
    EXPECT_LT(h.Charts.front().Moment, s.in.GridBegin);
    EXPECT_GT(h.Charts.back().Moment, s.in.GridEnd);
    auto angle = [&](double T) {
      const double a = s.Lon(c.First, T);
      return RealMod(360, a - (c.Second < 0 ? refSun : s.Lon(c.Second, T)) + c.Offset);
    };
    // Every fifth chart (the sunrises are many), each within a minute of the bisection.
    for (size_t k = 0; k < h.Charts.size(); k += 5) {
      const double t = h.Charts[k].Moment;
      const double b = CrossingByBisection(angle, t, c.WindowDays * OneDay);
      ASSERT_FALSE(foundation::IsMissing(b)) << k;
      EXPECT_NEAR(t, b, kMinute) << k;
    }
  }
}

// Published moments (universal time) of the year 2000.
struct Published {
  int32_t Kind;
  int Month, Day, Hour, Minute;
  double ToleranceMinutes;
};

TEST(CycleChartMoments, NewAndFullMoonsAndIngressesMatchPublishedMoments) {
  CycleGrid s;
  const std::vector<Published> cases = {
      {bradley::CycleNewOrFullMoon, 1, 6, 18, 14, 3},  {bradley::CycleNewOrFullMoon, 1, 21, 4, 40, 3},
      {bradley::CycleNewOrFullMoon, 2, 5, 13, 3, 3},   {bradley::CycleNewOrFullMoon, 2, 19, 16, 27, 3},
      {bradley::CycleCardinalIngress, 3, 20, 7, 35, 10}, {bradley::CycleCardinalIngress, 6, 21, 1, 48, 10},
      {bradley::CycleCardinalIngress, 9, 22, 17, 28, 10}, {bradley::CycleCardinalIngress, 12, 21, 13, 37, 10},
  };
  std::map<int32_t, bradley::CycleChartHistory> built;
  for (const Published& c : cases) {
    if (!built.contains(c.Kind)) {
      ASSERT_TRUE(built[c.Kind].BuildCharts(c.Kind, s.in).ok());
    }
    const double want = foundation::DateToT(2000, c.Month, c.Day, c.Hour + c.Minute / 60.0);
    double nearest = 1e9;
    for (const bradley::CycleChart& ch : built[c.Kind].Charts)
      if (std::fabs(ch.Moment - want) < std::fabs(nearest - want)) nearest = ch.Moment;
    EXPECT_NEAR(nearest, want, c.ToleranceMinutes * kMinute)
        << c.Month << "-" << c.Day << " off by " << (nearest - want) / kMinute << " min";
  }
  // The merged passes stay in time order, and the year holds its four cardinal ingresses.
  for (auto& [kind, h] : built)
    for (size_t k = 1; k < h.Charts.size(); ++k)
      EXPECT_LT(h.Charts[k - 1].Moment, h.Charts[k].Moment) << kind;
  int inYear = 0;
  for (const bradley::CycleChart& ch : built[bradley::CycleCardinalIngress].Charts)
    inYear += ch.Moment >= s.in.GridBegin && ch.Moment <= s.in.GridEnd;
  EXPECT_EQ(inYear, 4);
}

// A progress window whose Break is pressed once the gauge has moved Presses times.
struct BreakingProgress : foundation::ProgressDisplay {
  int presses;
  int percents = 0;
  bool shown = false;
  explicit BreakingProgress(int Presses) : presses(Presses) {}
  void ShowProgress(std::string_view, std::string_view, bool) override { shown = true; }
  void StartClock(int32_t, int32_t) override {}
  void UpdateEstimate(int32_t) override {}
  void SetPercent(uint8_t) override { ++percents; }
  void HideProgress() override { shown = false; }
  bool BreakPressed() const override { return percents >= presses; }
};

TEST(CycleChartBuild, BreakStopsTheBuildAndLeavesNoCharts) {
  CycleGrid s;
  BreakingProgress progress(2);
  foundation::ProgressDisplay* before = foundation::SetProgressDisplay(&progress);
  bradley::CycleChartHistory h;
  const foundation::Outcome o = h.BuildCharts(bradley::CycleSunRise, s.in);
  foundation::SetProgressDisplay(before);
  EXPECT_EQ(o.code(), bradley::CycleBuildStopped);
  EXPECT_TRUE(o.message().empty());
  EXPECT_TRUE(h.Charts.empty());
  EXPECT_FALSE(progress.shown);
}

TEST(CycleChartPoints, EachPointTakesTheLatestChartAtOrBeforeIt) {
  CycleGrid s(1000);
  for (int32_t kind : {bradley::CycleNewOrFullMoon, bradley::CycleAnyIngress}) {
    bradley::CycleChartHistory h;
    ASSERT_TRUE(h.BuildCharts(kind, s.in).ok());
    for (int32_t i = 1; i <= s.in.Points; ++i) {
      const double t = bradley::CycleChartHistory::PointMoment(s.in, i);
      const int32_t c = h.ChartAtPoint(i);
      ASSERT_GE(c, 0) << i;
      EXPECT_LE(h.Charts[static_cast<size_t>(c)].Moment, t);
      EXPECT_GT(h.Charts[static_cast<size_t>(c) + 1].Moment, t);
    }
  }
}

TEST(CycleChartScores, ScoresCountHitsTimesWeightAndTheRangeHoldsZero) {
  CycleGrid s;
  bradley_test::GridFixture g;
  struct Case {
    double Weight;
    double WantMinOverMax;  // MinScore / MaxScore after scoring
  };
  for (const Case& c : std::vector<Case>{{2, -0.2}, {-3, -5}}) {
    bradley::CycleChartHistory h;
    // Moon conjunct Sun holds at every new moon, never at a full moon.
    h.Events.AddEvent(bradley_test::TransitAspect(1, 0, 1, 5), std::nullopt, {c.Weight});
    ASSERT_TRUE(h.BuildCharts(bradley::CycleNewOrFullMoon, s.in).ok());
    ASSERT_TRUE(h.ScoreAll(s.in, g.Scan()).ok());
    ASSERT_TRUE(h.Calculated);
    int newMoons = 0;
    for (int32_t i = 1; i <= s.in.Points; ++i) {
      const bradley::CycleChart& ch = h.Charts[static_cast<size_t>(h.ChartAtPoint(i))];
      const double phase = RealMod(360, foundation::Real48ToDouble(ch.Positions.GeoLon[1]) -
                                                   foundation::Real48ToDouble(ch.Positions.GeoLon[0]));
      const bool newMoon = phase < 10 || phase > 350;
      EXPECT_EQ(h.Score[static_cast<size_t>(i - 1)], newMoon ? c.Weight : 0) << i;
      newMoons += newMoon;
      if (newMoon) EXPECT_EQ(ch.Events.size(), 1u);
    }
    EXPECT_GT(newMoons, 100);
    EXPECT_DOUBLE_EQ(h.MinScore / h.MaxScore, c.WantMinOverMax);
  }
}

TEST(CycleChartScores, RangeRuleKeepsMixedRangesAndOpensZeroOnes) {
  struct Case {
    double Min, Max, WantMin, WantMax;
  };
  for (const Case& c : std::vector<Case>{{1, 5, -1, 5}, {-5, -1, -5, 1}, {0, 0, 0, 0}, {-2, 3, -2, 3}}) {
    double mn = c.Min, mx = c.Max;
    bradley::HoldZeroInRange(mn, mx);
    EXPECT_DOUBLE_EQ(mn, c.WantMin) << c.Min << " " << c.Max;
    EXPECT_DOUBLE_EQ(mx, c.WantMax) << c.Min << " " << c.Max;
  }
}

TEST(CycleChartFile, ModelSurvivesSaveAndLoadAndHypothesesImportWithWeightOne) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cyc_test";
  std::filesystem::create_directories(dir);
  bradley::CycleChartHistory h;
  h.Events.CycType = bradley::CycleMoonRise;
  h.Events.AddEvent(bradley_test::TransitAspect(1, 0, 1, 5), std::nullopt, {2.5});
  h.Events.AddEvent(bradley_test::TransitAspect(4, 5, 3, 2), std::nullopt, {-1});
  const std::string file = (dir / "m.CYC").string();
  ASSERT_TRUE(h.SaveModel(file).ok());
  bradley::CycleChartHistory back;
  ASSERT_TRUE(back.LoadModel(file).ok());
  EXPECT_EQ(back.Events.CycType, bradley::CycleMoonRise);
  ASSERT_EQ(back.Events.Count(), 2);
  EXPECT_EQ(back.Events.ItemRef(0).Weight, 2.5);
  EXPECT_EQ(back.Events.ItemRef(1).Weight, -1);
  EXPECT_EQ(back.Events.ItemRef(1).Event.Aspects.A6, 2);

  // A file without CycType is a model of new moons; a missing file an empty one.
  { std::ofstream(dir / "bare.CYC") << "[OPTIONS]\r\nCOUNT=0\r\n"; }
  ASSERT_TRUE(back.LoadModel((dir / "bare.CYC").string()).ok());
  EXPECT_EQ(back.Events.CycType, bradley::CycleNewMoon);
  ASSERT_TRUE(back.LoadModel((dir / "none.CYC").string()).ok());
  EXPECT_EQ(back.Events.Count(), 0);
  // A damaged count reads the event sections the file holds below it, at once.
  {
    std::string text;
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    const size_t at = text.find("COUNT=2");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "COUNT=2000000000");
    std::ofstream(dir / "damaged.CYC", std::ios::binary) << text;
  }
  bradley::CycleChartHistory damaged;
  ASSERT_TRUE(damaged.LoadModel((dir / "damaged.CYC").string()).ok());
  EXPECT_EQ(damaged.Events.Count(), 2);

  // A hypothesis file's events come in with weight 1 whatever the file holds.
  models::TEvList hyp;
  hyp.AddEvent(bradley_test::TransitAspect(2, 3, 1, 4), std::nullopt, {7});
  ASSERT_TRUE(hyp.SaveToFile((dir / "h.HYP").string(), "").ok());
  auto read = bradley::ImportHypothesisFile(back.Events, (dir / "h.HYP").string());
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(back.Events.Count(), 1);
  EXPECT_EQ(back.Events.ItemRef(0).Weight, 1.0);
  // A file that cannot be read is reported, not taken as empty.
  std::filesystem::create_directories(dir / "adir.HYP");
  EXPECT_FALSE(bradley::ImportHypothesisFile(back.Events, (dir / "adir.HYP").string()).ok());
  std::filesystem::remove_all(dir);
}

}  // namespace
