// The turning-point model on hand-made zigzag lines: which bars turn, the four ratio kinds with
// their projections and inverses, the samples by side, pattern and Moon phase, and the texts.

#include "prices/turning_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "chartdata/chart_db_record.h"
#include "foundation/chart_accessors.h"
#include "foundation/point_formula.h"
#include "support/test_support.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "prices/work_column.h"
#include "prices/price_series.h"
#include "prices_test_support.h"
#include "work_column_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::Column;

constexpr double M = MissingValue;

// Bar i at moment i².
TTempArray SquareTimes(int32_t n) {
  TTempArray t(n);
  for (int32_t i = 1; i <= n; ++i) t[i] = static_cast<double>(i) * i;
  return t;
}

TTurnPoint_Info_List ListOf(const std::vector<double>& line, int32_t mode = PhaseNone,
                            const TTempArray* times = nullptr) {
  const astro::CalcOptionsRecord calc;
  const TTempArray l = Column(line);
  const TTempArray t = SquareTimes(l.Count());
  TTurnPoint_Info_List list;
  list.BuildFromLine(l, times ? *times : t, mode, calc);
  return list;
}

// Tops 20, 25, 30 at bars 3, 5, 7 and bottoms 15, 18 at bars 4, 6; the line starts at bar 2 and
// its open leg ends at 22 on bar 8.
const std::vector<double> kLine = {M, 10, 20, 15, 25, 18, 30, 22, M};

RatioDefinition Row(int row, int32_t kind, int32_t waves = 1) {
  RatioDefinition d = RatioDefinitionTable[static_cast<size_t>(row)];
  d.Kind = kind;
  d.Waves = waves;
  return d;
}

TEST(TurningPointModel, TurningBarsOfALine) {
  const TTurnPoint_Info_List list = ListOf(kLine);
  ASSERT_EQ(list.Count(), 5);
  const int32_t bars[] = {3, 4, 5, 6, 7}, sides[] = {1, -1, 1, -1, 1};
  const double prices[] = {20, 15, 25, 18, 30};
  for (int32_t k = 0; k < 5; ++k) {
    const TTurnPoint_Info& p = list.Items[static_cast<size_t>(k)];
    EXPECT_EQ(p.BarIndex, bars[k]);
    EXPECT_EQ(p.Side, sides[k]);
    EXPECT_EQ(p.Price, prices[k]);
    EXPECT_EQ(p.Time, bars[k] * bars[k]);
    EXPECT_EQ(p.Number, k);
    EXPECT_EQ(p.Phase, -1);
  }
  EXPECT_EQ(list.LastSide, 1);
  EXPECT_EQ(list.LastNumber, 4);
  EXPECT_EQ(list.EndValue, 22);
  EXPECT_EQ(list.LastSideColor(), TopTurnColor);
  EXPECT_EQ(list.ForecastColor(), BottomTurnColor);

  const TTurnPoint_Info_List rising = ListOf({M, 1, 2, 3, 3, 4, 5, M});
  EXPECT_EQ(rising.Count(), 0);
  EXPECT_EQ(rising.EndValue, 5);
  TProportion_2Terms terms;
  rising.CollectRatios(Row(0, RatioRetracementPrice), terms);
  EXPECT_EQ(terms.Ratios.Count(), 0);
  EXPECT_EQ(ListOf({M, M, M}).EndValue, M);
}

TEST(TurningPointModel, RatiosOfEachKind) {
  const TTurnPoint_Info_List list = ListOf(kLine);
  struct Case {
    const char* what;
    RatioDefinition def;
    int32_t i;
    double want;
  } cases[] = {
      {"price, 1 back: swing over the previous one reversed", Row(0, 0), 1, 2.0},
      {"price, 1 back", Row(0, 0), 2, 0.7},
      {"price, 1 back", Row(0, 0), 3, 12.0 / 7},
      {"price, 1 back: no swing before the first point", Row(0, 0), 0, M},
      {"price, 1 back: the last point has no swing after it", Row(0, 0), 4, M},
      {"price, 2 back: the same direction gives a negative ratio", Row(1, 0), 2, -1.4},
      {"price, 2 back", Row(1, 0), 3, -1.2},
      {"price, 2 back: reference before the first point", Row(1, 0), 1, M},
      {"level, Off3 0: next over this", Row(0, 1), 0, 0.75},
      {"level, Off3 -1: next over the one before", Row(1, 1), 1, 25.0 / 20},
      {"time, 1 back: durations, positive", Row(0, 2), 1, 9.0 / 7},
      {"time, 1 back", Row(0, 2), 3, 13.0 / 11},
      {"square root of the swing, 1 back", Row(0, 3), 1, std::sqrt(2.0)},
      {"square root, 2 back: negative", Row(1, 3), 2, -std::sqrt(7.0 / 5)},
      {"kind outside the list", Row(0, 4), 1, M},
  };
  for (const Case& c : cases) {
    const double got = list.Ratio(c.def, c.i);
    if (c.want == M)
      EXPECT_EQ(got, M) << c.what;
    else
      EXPECT_NEAR(got, c.want, 1e-12) << c.what;
  }
}

TEST(TurningPointModel, ProjectionsAndTheirInverses) {
  const TTurnPoint_Info_List list = ListOf(kLine);
  const int32_t last = list.Count() - 1;
  struct Case {
    RatioDefinition def;
    double x, level;
  } cases[] = {
      {Row(0, 0), 0.5, 24},          // 30 + 0.5·(18 − 30)
      {Row(1, 0), -1.0, 23},         // 30 − (25 − 18)
      {Row(0, 1), 0.9, 27},          // 0.9·30
      {Row(2, 1), 1.5, 37.5},        // 1.5·25 (Off3 -2)
      {Row(0, 2), 2.0, 49 + 2 * 13}, // moments 36 and 49
      {Row(0, 3), 0.5, 27},          // 30 − (0.5·√12)²
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(list.Project(c.def, last, c.x), c.level, 1e-12) << RatioDefinitionText(c.def);
    EXPECT_NEAR(list.RatioOfLevel(c.def, last, c.level), c.x, 1e-12)
        << RatioDefinitionText(c.def);
  }
  EXPECT_EQ(list.Project(Row(9, 0), last, 1), M) << "reference 10 back lies before the list";
  EXPECT_EQ(list.Project(Row(0, 0), last + 1, 1), M);
  EXPECT_EQ(list.RatioOfLevel(Row(0, 0), last, M), M);
}

TEST(TurningPointModel, AZeroReferenceSwingDropsOut) {
  // Tops 20, 20 and 26 (bars 3, 5, 7): row 10 measures the swing after point 2 against the top
  // two points back, equal to it.
  const TTurnPoint_Info_List list = ListOf({M, 10, 20, 15, 20, 18, 26, 22, 30, 28, M});
  const RatioDefinition def = Row(10, RatioRetracementPrice);  // Off1 0, Off2 -2
  EXPECT_EQ(list.Ratio(def, 2), M);
  EXPECT_NEAR(list.Ratio(def, 3), (26.0 - 18) / (15 - 18), 1e-12);
}

TEST(TurningPointModel, SamplesBySideAndPattern) {
  // Nine points, tops at numbers 0, 2, 4, 6, 8 (the last is a top).
  const std::vector<double> line = {M, 50, 60, 52, 64, 55, 70, 58, 75, 61, 80, 70, M};
  const TTurnPoint_Info_List list = ListOf(line);
  ASSERT_EQ(list.Count(), 9);
  ASSERT_EQ(list.LastSide, 1);
  struct Case {
    int32_t waves;
    std::vector<int32_t> numbers;
  } cases[] = {
      {1, {2, 4, 6}},  // every top but the first (no swing before it) and the last
      {2, {4}},        // every second top counted back from the last: 8, 4, 0
      {3, {2}},        // numbers 8 and 2
  };
  for (const Case& c : cases) {
    TProportion_2Terms terms;
    const RatioDefinition def = Row(0, RatioRetracementPrice, c.waves);
    list.CollectRatios(def, terms);
    EXPECT_EQ(terms.Off1, def.Off1);
    EXPECT_EQ(terms.Waves, c.waves);
    EXPECT_EQ(terms.Side, 1);
    ASSERT_EQ(terms.Ratios.Count(), static_cast<int32_t>(c.numbers.size())) << c.waves;
    for (size_t k = 0; k < c.numbers.size(); ++k) {
      const int32_t n = c.numbers[k];
      EXPECT_EQ(terms.Bars.Get(static_cast<int32_t>(k)), list.Items[static_cast<size_t>(n)].BarIndex);
      EXPECT_EQ(terms.Ratios.Get(static_cast<int32_t>(k)), list.Ratio(def, n));
    }
  }
  TProportion_2Terms terms;
  list.CollectRatios(Row(0, 0), terms);
  terms.Clear();
  EXPECT_EQ(terms.Off1, -1000);
  EXPECT_EQ(terms.Bars.Count(), 0);
}

TEST(TurningPointModel, MoonPhaseClassesFilterTheSample) {
  // Two days after the full Moon of 2000-01-21 (elongation about 204°) and two days after the
  // new Moon of 2000-01-06 (about 25°).
  const double afterFull = foundation::DateToT(2000, 1, 23, 12);
  const double afterNew = foundation::DateToT(2000, 1, 8, 18);
  const astro::CalcOptionsRecord calc;
  struct Case {
    int32_t mode;
    int32_t full, fresh;
  } cases[] = {{PhaseEight, 4, 0}, {PhaseFour, 2, 0}, {PhaseRisingFalling, 1, 0}, {PhaseNone, -1, -1}};
  for (const Case& c : cases) {
    TTurnPoint_Info p;
    p.Time = afterFull;
    p.SetPhaseClass(c.mode, calc);
    EXPECT_EQ(p.Phase, c.full) << c.mode;
    EXPECT_EQ(p.PhaseMode, c.mode);
    p.Time = afterNew;
    p.SetPhaseClass(c.mode, calc);
    EXPECT_EQ(p.Phase, c.fresh) << c.mode;
  }

  // Tops at bars 3, 5, 7, 9; with the 4-phase mode only the tops in the last top's class count.
  const std::vector<double> line = {M, 10, 20, 15, 25, 18, 30, 22, 35, 30, M};
  TTempArray times(static_cast<int32_t>(line.size()));
  for (int32_t i = 1; i <= times.Count(); ++i) times[i] = afterNew;
  times[5] = afterFull;  // the top at number 2 falls in another class
  const TTurnPoint_Info_List list = ListOf(line, PhaseFour, &times);
  ASSERT_EQ(list.Count(), 7);
  EXPECT_EQ(list.LastPhase, 0);
  TProportion_2Terms terms;
  list.CollectRatios(Row(0, RatioRetracementPrice), terms);
  ASSERT_EQ(terms.Bars.Count(), 1);
  EXPECT_EQ(terms.Bars.Get(0), 7);  // number 4; number 2 is filtered out, 0 has no reference
}

TEST(TurningPointModel, BuildFromASeriesTurnsAtHighsAndLows) {
  PriceRecords state;
  TTime_Set series(foundation::OneDay, state.Environment());
  prices_test::Fill(series, prices_test::WorkedBars());
  const astro::CalcOptionsRecord calc;
  for (const double swing : {1.0, 3.0, 6.0}) {
    TTurnPoint_Info_List list;
    list.Build(series, PhaseNone, swing, calc);
    ASSERT_GE(list.Count(), 2) << swing;
    for (int32_t k = 0; k < list.Count(); ++k) {
      const TTurnPoint_Info& p = list.Items[static_cast<size_t>(k)];
      const TSingle_Time_Set& bar = series.Bar(p.BarIndex);
      EXPECT_EQ(p.Price, p.Side == 1 ? bar.Values[ColHigh] : bar.Values[ColLow]) << swing;
      EXPECT_EQ(p.Time, bar.Time);
      if (k > 0) {
        EXPECT_EQ(p.Side, -list.Items[static_cast<size_t>(k - 1)].Side) << swing;
      }
    }
    EXPECT_NE(list.EndValue, M);
  }
  TTurnPoint_Info_List coarse, fine;
  coarse.Build(series, PhaseNone, 6, calc);
  fine.Build(series, PhaseNone, 1, calc);
  EXPECT_LT(coarse.Count(), fine.Count());
}

TEST(TurningPointModel, ForecastProfileOfASample) {
  // Fourteen tops after a bottom each: the swings vary, so the kind-0 ratios spread.
  std::vector<double> line = {M};
  double level = 100;
  for (int k = 0; k < 30; ++k) {
    level += (k % 2 == 0 ? 1 : -1) * (5 + (k * 7) % 11);
    line.push_back(level);
  }
  line.push_back(M);
  const TTurnPoint_Info_List list = ListOf(line);
  TProportion_2Terms terms;
  list.CollectRatios(Row(0, RatioRetracementPrice), terms);
  ASSERT_GE(terms.Ratios.Count(), 10);
  for (const int32_t filter : {85, 100}) {
    TurningPointForecast f;
    ComputeForecast(list, terms, filter, 20, f);
    double lo = 0, hi = 0;
    terms.Ratios.MinMaxTrimmed(static_cast<uint8_t>(filter), 200, lo, hi);
    if (terms.Ratios.CountInRange(lo, hi) < 10) terms.Ratios.MinMaxTrimmed(100, 200, lo, hi);
    EXPECT_EQ(f.RatioLow, lo) << filter;
    EXPECT_EQ(f.RatioHigh, hi) << filter;
    EXPECT_GE(f.SampleCount, 10) << "fewer than 10 inside: the whole sample is taken";
    ASSERT_EQ(f.ForecastProfile.Count(), 12 * 20);
    const int32_t last = list.Count() - 1;
    const RatioDefinition def = terms.Definition();
    EXPECT_NEAR(f.ForecastProfile.Items(0).X, list.Project(def, last, lo), 1e-12);
    EXPECT_NEAR(f.ForecastProfile.Items(239).X, list.Project(def, last, hi), 1e-12);
    EXPECT_LT(f.LevelMin, f.LevelMax);
    EXPECT_GE(f.DensityMin, 0);
    EXPECT_GT(f.DensityMax, f.DensityMin);
    EXPECT_EQ(f.LeadMin, M) << "no leading indicator asked for";
  }
}

TEST(TurningPointModel, SweepOverSwingHeightsPoolsDistinctSamples) {
  PriceRecords state;
  TTime_Set series(foundation::OneDay, state.Environment());
  prices_test::Fill(series, prices_test::WorkedBars());
  const astro::CalcOptionsRecord calc;
  const RatioDefinition def = Row(0, RatioRetracementPrice);

  // What each height gives on its own.
  const double heights[] = {1, 2, 3, 4};
  RatioSweep expected;
  int32_t last = -1;
  for (const double h : heights) {
    TTurnPoint_Info_List points;
    TProportion_2Terms price, time;
    points.Build(series, PhaseNone, h, calc);
    points.CollectRatios(def, price);
    if (price.Ratios.Count() == last) continue;
    last = price.Ratios.Count();
    RatioDefinition t = def;
    t.Kind = RatioRetracementTime;
    points.CollectRatios(t, time);
    for (int32_t k = 0; k < price.Ratios.Count(); ++k) expected.PriceRatios.Add(price.Ratios.Get(k));
    for (int32_t k = 0; k < time.Ratios.Count(); ++k) expected.TimeRatios.Add(time.Ratios.Get(k));
    ++expected.ZigzagCount;
  }
  ASSERT_GT(expected.ZigzagCount, 1);
  RatioSweep sweep;
  ASSERT_TRUE(SweepSwingHeights(series, -1, 1, 4, 4, def, PhaseNone, calc, sweep));
  EXPECT_EQ(sweep.ZigzagCount, expected.ZigzagCount);
  ASSERT_EQ(sweep.PriceRatios.Count(), expected.PriceRatios.Count());
  ASSERT_EQ(sweep.TimeRatios.Count(), expected.TimeRatios.Count());
  for (int32_t k = 0; k < sweep.PriceRatios.Count(); ++k)
    EXPECT_EQ(sweep.PriceRatios.Get(k), expected.PriceRatios.Get(k));
  for (int32_t k = 0; k < sweep.TimeRatios.Count(); ++k)
    EXPECT_EQ(sweep.TimeRatios.Get(k), expected.TimeRatios.Get(k));

  RatioSweep same;
  ASSERT_TRUE(SweepSwingHeights(series, -1, 3, 3, 3, def, PhaseNone, calc, same));
  EXPECT_EQ(same.ZigzagCount, 1) << "one height three times: one sample";
  RatioSweep otherPhase;
  ASSERT_TRUE(SweepSwingHeights(series, 2, 1, 4, 4, def, PhaseNone, calc, otherPhase));
  EXPECT_EQ(otherPhase.ZigzagCount, 0) << "the last point never has the remembered phase";
}

TEST(TurningPointModel, ExportWritesOneGljRecordPerChosenTurningBar) {
  PriceRecords state;
  TTime_Set series(foundation::OneDay, state.Environment());
  std::vector<prices_test::BarSpec> bars;
  for (size_t k = 0; k < kLine.size(); ++k) {
    const double t = foundation::DateToT(2001, 3, static_cast<int>(k) + 1, 15.5);
    bars.push_back({t, 10, 10, 10, 10});
  }
  prices_test::Fill(series, bars);
  const TTempArray line = Column(kLine);  // tops at bars 3, 5, 7; bottoms at 4, 6
  const astro::CalcOptionsRecord calc;
  const foundation::PlanetaryPictureRecord picture;
  const astro::ChartSettings settings{calc, picture};
  struct Case {
    int32_t which;
    int32_t records;
    const char* name;
  } cases[] = {{ExportBoth, 5, "Turning Point"}, {ExportHighs, 3, "High"}, {ExportBottoms, 2, "Bottom"}};
  for (const Case& c : cases) {
    const std::string path = testing_support::TestHome() + "turns.glj";
    const foundation::Result<int32_t> written =
        ExportTurningPoints(path, line, series, c.which, 40.4251, -74.0023, settings);
    ASSERT_TRUE(written.ok()) << written.outcome().message();
    EXPECT_EQ(written.value(), c.records);
    const std::string bytes = testing_support::ReadFileBytes(testing_support::TestHome() + "turns.GLJ");
    ASSERT_EQ(bytes.size(), c.records * chartdata::GljRecordBytes) << c.name;
    chartdata::ChartDbRecord first;
    ASSERT_TRUE(chartdata::GljRecordToDbRecord(std::string_view(bytes).substr(0, 227), first));
    EXPECT_EQ(first.Name.str(), c.name);
    // The first chosen bar's day of March, in the zone of the price data.
    foundation::ChartRecord expect{};
    expect.Zone = static_cast<double>(foundation::DegToDms(series.Settings().PriceTimeZone));
    foundation::SetChartFromT(expect, series.Bar(c.which == ExportBottoms ? 4 : 3).Time);
    EXPECT_EQ(first.Day, expect.Day) << c.name;
    EXPECT_NEAR(first.Latitude, 40.4251, 1e-4);
  }
}

TEST(TurningPointModel, BandsFromADragInEitherDirection) {
  const TTurnPoint_Info_List list = ListOf(kLine);  // last point: top 30 after bottom 18
  TProportion_2Terms terms;
  list.CollectRatios(Row(0, RatioRetracementPrice), terms);
  // Ratio scale: 0.5 and 0.25 project to 24 and 27.
  for (const auto& [from, to] : {std::pair{0.25, 0.5}, std::pair{0.5, 0.25}}) {
    const TLine_Type band = MakeBand(list, terms, false, from, to);
    EXPECT_EQ(band.LevelLow, 24);
    EXPECT_EQ(band.LevelHigh, 27);
    EXPECT_EQ(band.RatioLow, 0.5) << "the ratio that gives the lower level";
    EXPECT_EQ(band.RatioHigh, 0.25);
    EXPECT_EQ(band.Side, 1);
    EXPECT_EQ(band.Off2, -1);
  }
  // Price scale, a click without moving: a band of zero width.
  const TLine_Type click = MakeBand(list, terms, true, 24, 24);
  EXPECT_EQ(click.LevelLow, 24);
  EXPECT_EQ(click.LevelHigh, 24);
  EXPECT_DOUBLE_EQ(click.RatioLow, 0.5);
  // The time kind keeps its levels as times.
  list.CollectRatios(Row(0, RatioRetracementTime), terms);
  const TLine_Type time = MakeBand(list, terms, false, 1, 2);
  EXPECT_EQ(time.TimeLow, 49 + 13);
  EXPECT_EQ(time.TimeHigh, 49 + 26);
  EXPECT_EQ(time.Kind, RatioRetracementTime);
}

TEST(TurningPointModel, Texts) {
  struct Case {
    int row;
    int32_t kind;
    const char* text;
  } cases[] = {
      {0, 0, "Height: Swing/Swing(1 back)"}, {9, 0, "Height: Swing/Swing(10 back)"},
      {10, 0, "Height: Swing/Swing(0;-2)"},  {11, 2, "Time: Swing/Swing(-1;-3)"},
      {1, 3, "Sqrt. H Swing/Swing(2 back)"}, {3, 1, "Nx. Turning Pt./TP(-3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(RatioDefinitionText(Row(c.row, c.kind)), c.text);
  EXPECT_EQ(SignedSqrt(-9), -3);
  EXPECT_EQ(SignedSquare(-3), -9);
  EXPECT_EQ(SignedSqrt(4), 2);
}

}  // namespace
