// The spectrum committee: normalisation, ranges, zooms, drags and marked intervals, the
// committee spectrum of a periodogram and the training ends of the "Many" run.

#include "spectrum/committee.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "foundation/missing_value.h"
#include "spectrum/periodogram.h"
#include "spectrum_test_support.h"

namespace {

using foundation::TCorvaDoubleAndDoubleList;
using spectrum::SpectrumCommittee;

TCorvaDoubleAndDoubleList Pairs(std::initializer_list<std::pair<double, double>> P) {
  TCorvaDoubleAndDoubleList l;
  for (auto [x, y] : P) l.Add(x, y);
  return l;
}

TEST(SpectrumCommittee, SpectraAreNormalisedToMeanOneOverAllPairs) {
  struct Case {
    TCorvaDoubleAndDoubleList in;
    std::vector<double> out;
  };
  const double m = foundation::MissingValue;
  const Case cases[] = {
      {Pairs({{10, 1}, {20, 3}}), {0.5, 1.5}},         // N 2, S 4: a N / S
      {Pairs({{10, 2}, {20, m}, {30, 4}}), {1, m, 2}},  // the missing pair counts in N only
      {Pairs({{10, 2}, {20, -2}}), {2, -2}},            // the sum is 0: left alone
  };
  for (const Case& c : cases) {
    SpectrumCommittee committee;
    committee.AddSpectrum(c.in, "s");
    const TCorvaDoubleAndDoubleList& got = committee.Spectra.back().Pairs;
    ASSERT_EQ(got.Count(), static_cast<int32_t>(c.out.size()));
    for (int32_t i = 0; i < got.Count(); ++i) EXPECT_DOUBLE_EQ(got.Items(i).Y, c.out[i]);
  }
}

TEST(SpectrumCommittee, RangesZoomsAndDrags) {
  SpectrumCommittee c;
  EXPECT_FALSE(c.HasRange());
  EXPECT_FALSE(c.ZoomView(SpectrumCommittee::Zoom::Wider));
  c.AddSpectrum(Pairs({{10, 1}, {100, 2}}), "a");
  c.AddSpectrum(Pairs({{5, 1}, {50, 2}}), "b");
  EXPECT_EQ(c.FullMin, 5);
  EXPECT_EQ(c.FullMax, 100);
  EXPECT_EQ(c.ViewMin, 5);
  // "Clear" keeps the ranges (the axis stays over the old range); so does a delete.
  c.DeleteSpectrum(0);
  EXPECT_EQ(c.FullMax, 100);

  struct ZoomCase {
    SpectrumCommittee::Zoom zoom;
    double from0, from1, to0, to1;
  };
  using Z = SpectrumCommittee::Zoom;
  const ZoomCase zooms[] = {
      {Z::Narrower, 5, 100, 9.75, 95.25},
      {Z::Wider, 10, 90, 6, 94},
      {Z::Wider, 5, 100, 5, 100},        // kept inside the full range
      {Z::Longer, 10, 90, 15.6, 95.6},
      {Z::Shorter, 10, 20, 9.3, 19.3},
  };
  for (const ZoomCase& z : zooms) {
    c.ViewMin = z.from0;
    c.ViewMax = z.from1;
    EXPECT_TRUE(c.ZoomView(z.zoom));
    EXPECT_NEAR(c.ViewMin, z.to0, 1e-9);
    EXPECT_NEAR(c.ViewMax, z.to1, 1e-9);
  }
  c.ViewMin = 5;
  c.ViewMax = 100;
  // Pixels 0..100 over 5..100 days, logarithmic.
  EXPECT_EQ(c.PeriodToPixel(0, 100, 5), 0);
  EXPECT_EQ(c.PeriodToPixel(0, 100, 100), 100);
  EXPECT_NEAR(c.PixelToPeriod(0, 100, 50), std::sqrt(500.0), 1e-9);
  // Equal ends change nothing; the right button (not Magnify) marks; overlaps extend.
  EXPECT_FALSE(c.Drag(0, 100, 40, 40, true));
  EXPECT_TRUE(c.Drag(0, 100, 60, 20, false));
  EXPECT_EQ(c.ViewMin, 5);
  ASSERT_EQ(c.Intervals.Count(), 1);
  EXPECT_NEAR(c.Intervals.Items(0).X, c.PixelToPeriod(0, 100, 20), 1e-9);
  EXPECT_TRUE(c.Drag(0, 100, 50, 80, false));
  ASSERT_EQ(c.Intervals.Count(), 1);
  EXPECT_NEAR(c.Intervals.Items(0).Y, c.PixelToPeriod(0, 100, 80), 1e-9);
  EXPECT_TRUE(c.Drag(0, 100, 10, 30, true));
  EXPECT_NEAR(c.ViewMin, c.FullMin * std::pow(20.0, 0.1), 1e-9);
}

// The non-white pixels of a picture inside a rectangle.
int Inked(const QImage& Image, const foundation::ScreenRect& R) {
  int n = 0;
  for (int y = R.Top; y <= R.Bottom; ++y)
    for (int x = R.Left; x <= R.Right; ++x) n += QColor(Image.pixel(x, y)) != QColor(Qt::white);
  return n;
}

TEST(SpectrumCommittee, TheOverlayAndThePeriodLinesOthersDraw) {
  QImage image(400, 300, QImage::Format_RGB32);
  const foundation::ScreenRect all{0, 0, 399, 299};
  auto paint = [&](const SpectrumCommittee& C, const foundation::TCorvaDoubleList* Lines) {
    image.fill(Qt::black);
    QPainter p(&image);
    spectrum::DrawCommitteeOverlay(p, all, C, 2, -1);
    if (Lines) spectrum::DrawPeriodLines(p, all, C, *Lines);
  };
  SpectrumCommittee c;
  paint(c, nullptr);
  EXPECT_EQ(Inked(image, all), 0);  // nothing added yet: white
  c.AddSpectrum(Pairs({{10, 1}, {20, 3}, {40, 1}, {80, 2}}), "a");
  paint(c, nullptr);
  const foundation::ScreenRect chart = spectrum::CommitteeChartRect(all);
  EXPECT_GT(Inked(image, chart), 50);
  // Cleared: the chart is white again, the axis still drawn over the old range.
  c.ClearSpectra();
  foundation::TCorvaDoubleList lines;
  lines.Add(20);
  lines.Add(500);  // outside the range: not drawn
  paint(c, &lines);
  const int x = c.PeriodToPixel(chart.Left, chart.Right, 20);
  EXPECT_EQ(QColor(image.pixel(x, (chart.Top + chart.Bottom) / 2)), QColor(0, 128, 128));
  EXPECT_EQ(Inked(image, {chart.Left, chart.Top, chart.Right, chart.Bottom - 1}),
            Inked(image, {x, chart.Top, x, chart.Bottom - 1}));
  EXPECT_GT(Inked(image, {chart.Left, chart.Bottom + 2, chart.Right, all.Bottom}), 20);
}

TEST(SpectrumCommittee, ThePeriodogramGivesDaysForTimeAndNothingForPriceBars) {
  spectrum::SpectrumAnalysis analysis;
  spectrum_test::Compute(analysis, spectrum_test::DaySettings(200, 300), 1200, spectrum_test::Sine(40));
  const TCorvaDoubleAndDoubleList time = spectrum::CommitteeSpectrumOf(analysis, spectrum::DayInCenturies, nullptr);
  ASSERT_GT(time.Count(), 100);
  double lo, hi, ylo, yhi;
  time.Bounds(lo, hi, ylo, yhi);
  EXPECT_NEAR(lo, 6, 0.5);
  EXPECT_NEAR(hi, 200, 2);
  // The strongest pair lies at the sine's 40 days.
  int32_t best = 0;
  for (int32_t i = 0; i < time.Count(); ++i)
    if (time.Items(i).Y > time.Items(best).Y) best = i;
  EXPECT_NEAR(time.Items(best).X, 40, 2);
  analysis.Metric = spectrum::MetricPriceBars;
  EXPECT_EQ(spectrum::CommitteeSpectrumOf(analysis, spectrum::DayInCenturies, nullptr).Count(), 0);
}

TEST(SpectrumCommittee, TheManyRunStepsFromTheShareOfHistoryToTheTrainingEnd) {
  struct Case {
    double lbc;
    int n, share;
    double start, second, resolution;
  };
  // History from 0 to 100 (days as the unit here).
  const double d = spectrum::DayInCenturies;
  const Case cases[] = {
      {90 * d, 4, 30, 70 * d, 70 * d + 20 * d / 3, 20.0 / 8},
      {50 * d, 2, 30, 70 * d, 50 * d, -20.0 / 4},  // the start after the training end: forward
  };
  for (const Case& c : cases) {
    const spectrum::CommitteeRunPlan plan = spectrum::PlanCommitteeRun(0, 100 * d, c.lbc, c.n, c.share);
    ASSERT_EQ(plan.TrainingEnds.size(), static_cast<size_t>(c.n));
    EXPECT_NEAR(plan.Start, c.start, 1e-12);
    EXPECT_NEAR(plan.TrainingEnds.front(), c.start, 1e-12);
    EXPECT_NEAR(plan.TrainingEnds[1], c.second, 1e-12);
    EXPECT_NEAR(plan.TrainingEnds.back(), c.lbc, 1e-12);
    EXPECT_NEAR(plan.ResolutionDays, c.resolution, 1e-9);
  }
}

}  // namespace
