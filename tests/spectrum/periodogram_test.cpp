// The periodogram: the window functions and their smoothing, the logarithmic period grid, the
// choice of the maximum period, the peak of a known sine under every algorithm, taper and
// basic-interval mode, two sines at once, gaps in the target, the split sub-intervals, the
// critical index and the astronomical marks.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/periodogram.h"
#include "spectrum_test_support.h"

namespace {

using namespace spectrum;
using spectrum_test::ArgMax;
using spectrum_test::Compute;
using spectrum_test::DaySettings;
using spectrum_test::Sine;

TEST(SpectrumPeriodogram, WindowWeights) {
  struct Row {
    int taper;
    double k, m, weight;
  };
  // The outermost sample (k = M) weighs 0 under Bartlett, Hanning and Parzen; Parzen changes
  // its formula after M div 2.
  for (const Row r : {Row{TaperRectangular, 3, 3, 1}, Row{TaperBartlett, 0, 3, 1},
                      Row{TaperBartlett, 1, 3, 2.0 / 3}, Row{TaperBartlett, 3, 3, 0},
                      Row{TaperHanning, 0, 5, 1}, Row{TaperHanning, 5, 5, 0},
                      Row{TaperHanning, 10, 20, 0.5}, Row{TaperHamming, 0, 5, 1},
                      Row{TaperHamming, 5, 5, 0.08}, Row{TaperParzen, 0, 20, 1},
                      Row{TaperParzen, 10, 20, 1 - 6 * 0.25 + 6 * 0.125},
                      Row{TaperParzen, 11, 20, 2 * std::pow(0.45, 3)}, Row{TaperParzen, 3, 3, 0},
                      Row{TaperParzen, -20, 20, 0}})
    EXPECT_NEAR(WindowWeight(r.taper, r.k, r.m), r.weight, 1e-12) << r.taper << " " << r.k;

  for (const auto& [w, m] : {std::pair{0.0, 1}, {0.5, 3}, {2.99, 3}, {3.0, 5}, {5.0, 7}, {9.0, 7}})
    EXPECT_EQ(SmoothingSteps(w), m) << w;
}

TEST(SpectrumPeriodogram, GridAndMaximumPeriod) {
  // Quality 100: 100 values, 101 grid periods, the ends at the bounds, equal ratios between.
  SpectrumAnalysis a;
  PeriodogramSettings s = DaySettings(60, 100);
  ASSERT_TRUE(a.Prepare(s, DayInCenturies, nullptr));
  EXPECT_EQ(a.Periodogram.Count(), 100);
  EXPECT_EQ(a.PeriodGrid.Count(), 101);
  EXPECT_NEAR(a.PeriodGrid.Get(0), 6 * DayInCenturies, 1e-18);
  EXPECT_NEAR(a.PeriodGrid.Get(99), 60 * DayInCenturies, 1e-15);
  EXPECT_NEAR(a.PeriodGrid.Get(51) / a.PeriodGrid.Get(50), a.PeriodGrid.Get(2) / a.PeriodGrid.Get(1),
              1e-12);
  EXPECT_EQ(a.ViewFirst, 0);
  EXPECT_EQ(a.ViewLast, 99);
  // Years, and the price-bar metric in bars.
  s.MaxPeriodInYears = true;
  s.MaxPeriod = 2;
  a.UpdatePeriodRange(s, DayInCenturies, nullptr);
  EXPECT_NEAR(a.MaxPeriod, 730.5 * DayInCenturies, 1e-15);
  s.Metric = MetricPriceBars;
  a.UpdatePeriodRange(s, 2 * DayInCenturies, nullptr);
  EXPECT_NEAR(a.MinPeriod, 6, 1e-12);
  EXPECT_NEAR(a.MaxPeriod, 365.25, 1e-9);
  // A minimum above the maximum: the zeros and nothing more.
  s = DaySettings(5, 100);
  EXPECT_FALSE(a.Prepare(s, DayInCenturies, nullptr));
  EXPECT_EQ(a.Periodogram.Count(), 100);

  struct Span {
    double days;
    int value;
    bool years;
  };
  // 2,000 days keep days (a third: 667); 2,001 switch to years; short spans at least 2 days.
  for (const Span c : {Span{2000, 667, false}, Span{2001, 2, true}, Span{4, 2, false},
                       Span{30, 10, false}, Span{36525, 33, true}}) {
    const MaxPeriodChoice m = ChooseMaxPeriod(c.days);
    EXPECT_EQ(m.Value, c.value) << c.days;
    EXPECT_EQ(m.InYears, c.years) << c.days;
  }
  // "Last %x Bars" shortens the span only when it asks for fewer bars than lie before the
  // training end.
  const double end = 900 * DayInCenturies;
  EXPECT_NEAR(MaxPeriodSpanDays(0, end, 600, -1), 900, 1e-9);
  EXPECT_NEAR(MaxPeriodSpanDays(0, end, 600, 600), 900, 1e-9);
  EXPECT_NEAR(MaxPeriodSpanDays(0, end, 600, 5000), 900, 1e-9);
  EXPECT_NEAR(MaxPeriodSpanDays(0, end, 600, 200), 300, 1e-9);
  EXPECT_EQ(MaxPeriodSpanDays(0, foundation::MissingValue, 600, 200), foundation::MissingValue);
}

// The grid step at period P (days) of the settings' grid.
double StepAt(const PeriodogramSettings& s, double p) {
  const double ratio = std::pow(static_cast<double>(s.MaxPeriod) / s.MinPeriodTicks,
                                1.0 / (s.Quality - 1));
  return p * (ratio - 1);
}

TEST(SpectrumPeriodogram, ASineOfKnownPeriodPeaksThereUnderEveryChoice) {
  constexpr double P0 = 37.3;
  for (int algorithm : {AlgorithmFourier, AlgorithmCovariance})
    for (int taper = TaperRectangular; taper <= TaperParzen; ++taper)
      for (int mode : {IntervalAllPoints, IntervalByPeriod, IntervalLastBars}) {
        PeriodogramSettings s = DaySettings(200, 600);
        s.Algorithm = algorithm;
        s.Taper = taper;
        s.IntervalMode = mode;
        SpectrumAnalysis a;
        Compute(a, s, 1500, Sine(P0));
        const int peak = ArgMax(a.Periodogram);
        const double step = StepAt(s, P0);
        SCOPED_TRACE(testing::Message() << "algorithm " << algorithm << " taper " << taper
                                        << " mode " << mode);
        EXPECT_NEAR(a.PeriodGrid.Get(peak) / DayInCenturies, P0, step);
        std::vector<std::string> cycles;
        ExtractCycles(a, cycles);
        ASSERT_FALSE(cycles.empty());
        bool found = false;
        for (const std::string& e : cycles)
          if (EntryIndex(e) == peak) {
            found = true;
            EXPECT_NEAR(EntryPeriod(e), P0, step);
          }
        EXPECT_TRUE(found);
      }
}

TEST(SpectrumPeriodogram, TwoSinesGiveTwoCyclesAndGapsKeepThePhase) {
  constexpr double PA = 23, PB = 61;
  const auto two = [](int j) { return Sine(PA)(j) + 0.8 * Sine(PB)(j); };
  // Every seventh value missing: the sums skip it without closing the gap.
  const auto gappy = [&](int j) { return j % 7 == 2 ? foundation::MissingValue : two(j); };
  for (const auto& target : {std::function<double(int)>(two), std::function<double(int)>(gappy)}) {
    PeriodogramSettings s = DaySettings(200, 800);
    s.IntervalMode = IntervalAllPoints;
    SpectrumAnalysis a;
    Compute(a, s, 3000, target);
    std::vector<std::string> cycles;
    ExtractCycles(a, cycles);
    int nearA = 0, nearB = 0;
    for (const std::string& e : cycles) {
      nearA += std::abs(EntryPeriod(e) - PA) <= StepAt(s, PA);
      nearB += std::abs(EntryPeriod(e) - PB) <= StepAt(s, PB);
    }
    EXPECT_EQ(nearA, 1);
    EXPECT_EQ(nearB, 1);
  }
}

TEST(SpectrumPeriodogram, SmoothingWidthZeroIsThePlainAmplitude) {
  // Below the critical period the amplitudes are blended; with width 0 only the centre counts,
  // so the result equals a calculation with no period below the critical one.
  PeriodogramSettings blended = DaySettings(120, 300);
  blended.IntervalMode = IntervalAllPoints;
  blended.SmoothingWidth = 0;
  blended.CriticalPeriodTicks = 100000;
  PeriodogramSettings plain = blended;
  plain.CriticalPeriodTicks = 0;
  for (int algorithm : {AlgorithmFourier, AlgorithmCovariance}) {
    blended.Algorithm = plain.Algorithm = algorithm;
    SpectrumAnalysis a, b;
    Compute(a, blended, 900, Sine(17));
    Compute(b, plain, 900, Sine(17));
    for (int i = 0; i < a.Periodogram.Count(); ++i)
      ASSERT_DOUBLE_EQ(a.Periodogram.Get(i), b.Periodogram.Get(i)) << i;
  }
  // A width of 1.5 does blend: the values differ.
  blended.SmoothingWidth = 1.5;
  SpectrumAnalysis a, b;
  Compute(a, blended, 900, Sine(17));
  Compute(b, plain, 900, Sine(17));
  EXPECT_NE(a.Periodogram.Get(100), b.Periodogram.Get(100));
}

TEST(SpectrumPeriodogram, SplitSpectraFollowTheirOwnSubIntervals) {
  // The first half is a cycle of 19 days, the second one of 47: each split sees its own.
  const auto halves = [](int j) { return j < 1500 ? Sine(19)(j) : Sine(47)(j); };
  for (int mode : {IntervalAllPoints, IntervalLastBars}) {
    PeriodogramSettings s = DaySettings(150, 600);
    s.IntervalMode = mode;
    s.DoSplit = true;
    s.SplitCount = 2;
    s.CriticalPeriodTicks = 10;
    SpectrumAnalysis a;
    Compute(a, s, 3000, halves);
    EXPECT_NEAR(a.PeriodGrid.Get(ArgMax(a.SplitPeriodograms[0])) / DayInCenturies, 19, StepAt(s, 19))
        << mode;
    EXPECT_NEAR(a.PeriodGrid.Get(ArgMax(a.SplitPeriodograms[1])) / DayInCenturies, 47, StepAt(s, 47))
        << mode;
    // The unused split lists stay zero.
    EXPECT_EQ(a.SplitPeriodograms[2].Get(ArgMax(a.SplitPeriodograms[2])), 0);
  }
  EXPECT_EQ(SpectrumAnalysis::SplitBoundary(0, 3, 10, 100), 10);
  EXPECT_EQ(SpectrumAnalysis::SplitBoundary(1, 3, 10, 100), 40);
  EXPECT_EQ(SpectrumAnalysis::SplitBoundary(3, 3, 10, 100), 100);
}

TEST(SpectrumPeriodogram, CriticalIndexAndAPeriodogramClearedMeanwhile) {
  struct Row {
    int criticalTicks, index;
  };
  // Grid 6..60 days in 100 steps: below the first period none, above the last the last index.
  for (const Row r : {Row{0, -1}, Row{6, -1}, Row{7, 6}, Row{59, 98}, Row{61, 99}, Row{600, 99}}) {
    PeriodogramSettings s = DaySettings(60, 100);
    s.CriticalPeriodTicks = r.criticalTicks;
    SpectrumAnalysis a;
    Compute(a, s, 300, Sine(20));
    EXPECT_EQ(a.CriticalIndex, r.index) << r.criticalTicks;
  }

  // A control that clears the periodogram while the loop lets messages run: it stays empty.
  SpectrumAnalysis a;
  PeriodogramSettings s = DaySettings(60, 100);
  ASSERT_TRUE(a.Prepare(s, DayInCenturies, nullptr));
  for (int j = 0; j < 300; ++j) a.TargetSpectrum.Add(Sine(20)(j));
  PeriodogramRequest request;
  request.Settings = s;
  request.Progress = [&](int) { a.Periodogram.Clear(); };
  a.ComputeSpectra(request);
  EXPECT_EQ(a.Periodogram.Count(), 0);
}

TEST(SpectrumPeriodogram, AstroMarksAndTheNearestOne) {
  const foundation::GlyphSettings glyphs;
  PeriodogramSettings s = DaySettings(400, 200);
  s.MarkHarmonicOn = {};
  s.MarkHarmonicOn[0] = true;    // 1H
  s.MarkHarmonicOn[9] = true;    // "12H": the twelfth harmonic
  SpectrumAnalysis a;
  ASSERT_TRUE(a.Prepare(s, DayInCenturies, nullptr));
  a.BuildAstroMarks(s, glyphs);
  const std::string sun = foundation::GlyphText(glyphs.ObjectGlyph[0]) + " ";
  const int year = a.AstroMarks.IndexOfName("1H " + sun);
  ASSERT_GE(year, 0);
  EXPECT_NEAR(a.AstroMarks.Items(year).Value / DayInCenturies, 365.25, 0.1);
  const int month = a.AstroMarks.IndexOfName("12H " + sun);
  ASSERT_GE(month, 0);
  EXPECT_NEAR(a.AstroMarks.Items(month).Value / DayInCenturies, 365.25 / 12, 0.01);
  // Every mark lies in the period range; the heliocentric and phase ones are not asked for.
  for (const auto& m : a.AstroMarks.Records()) {
    EXPECT_GE(m.Value, a.MinPeriod) << m.Name;
    EXPECT_LE(m.Value, a.MaxPeriod) << m.Name;
    EXPECT_EQ(m.Name.find("HELIO"), std::string::npos);
  }
  // The Sun's own year is beyond a grid that ends at 300 days.
  s.MaxPeriod = 300;
  a.UpdatePeriodRange(s, DayInCenturies, nullptr);
  a.BuildAstroMarks(s, glyphs);
  EXPECT_LT(a.AstroMarks.IndexOfName("1H " + sun), 0);

  // Nearest: the mark within two mean grid steps of the shown range (the first of equal
  // distances), else none.
  s.MaxPeriod = 400;
  ASSERT_TRUE(a.Prepare(s, DayInCenturies, nullptr));
  a.BuildAstroMarks(s, glyphs);
  const double sunDays = a.AstroMarks.Items(a.AstroMarks.IndexOfName("1H " + sun)).Value / DayInCenturies;
  EXPECT_EQ(a.NearestAstroMark(sunDays), "1H " + sun);
  EXPECT_EQ(a.NearestAstroMark(sunDays + 0.45), "1H " + sun);
  // The next marks lie about a day and a half further: the Sun's is the nearest. A view over the
  // short periods, whose two mean steps are a fraction of a day, finds none.
  a.ViewLast = 20;
  EXPECT_EQ(a.NearestAstroMark(sunDays + 0.45), "");
}

}  // namespace
