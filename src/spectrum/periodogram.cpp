/*
 * Computes the periodogram of a target series over a geometric grid of periods, with optional
 * periodograms of its splits, a threshold curve and astronomical period marks. Prepare sets the
 * range, sizes the lists and clears the target; SetBasicInterval then picks the bars using the
 * LastBarsN it left, TakeTarget copies their values and ComputeSpectra fills the amplitudes and
 * ends with UpdateThreshold. ComputeSpectra may smooth the target in place, so a new run needs the
 * target taken afresh. Periods and axis positions are in centuries for time and in bars for price
 * bars, and the members share that unit.
 */
#include "spectrum/periodogram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/date_texts.h"
#include "events/event_periods.h"
#include "foundation/bar_metric.h"
#include "foundation/glyphs.h"
#include "foundation/parallel_pieces.h"
#include "foundation/predictor_profile.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/work_column.h"
#include "spectrum/autocovariance.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MissingValue;

// K is the step from the centre and M the last step, so the callers stay within 0..M. At K = M
// Bartlett, Hanning and Parzen reach 0, which drops the outermost sample, while Hamming still
// gives 0.08.
double WindowWeight(int32_t Taper, double K, double M) {
  if (M == 0) return 1;
  const double x = std::abs(K) / M;
  switch (Taper) {
    case TaperBartlett:
      return 1 - x;
    case TaperHanning:
      return 0.5 + 0.5 * std::cos(std::numbers::pi * K / M);
    case TaperHamming:
      return 0.54 + 0.46 * std::cos(std::numbers::pi * K / M);
    case TaperParzen:
      // Parzen joins two cubics at half the width. For M = 3 the weights at K = 0, 1, 2, 3 are 1,
      // 0.556, 0.074 and 0.
      if (std::abs(K) <= std::floor(M / 2)) return 1 - 6 * x * x + 6 * x * x * x;
      return 2 * std::pow(1 - x, 3);
    default:
      return 1;
  }
}

// Steps on each side of the centre: a width of 3 gives 5 steps and so up to 11 samples.
int32_t SmoothingSteps(double W) {
  if (W == 0) return 1;
  if (W >= 5) return 7;
  if (W >= 3) return 5;
  return 3;
}

double GridPeriod(int32_t I, int32_t N, double Min, double Max) {
  if (Max == 0 || N < 2 || Min <= 0) return Min;
  return Min * std::exp2(std::log2(Max / Min) * I / (N - 1));
}

MaxPeriodChoice ChooseMaxPeriod(double SpanDays) {
  MaxPeriodChoice c;
  // Years are used from about 2000 days on, where the quotient rounds to 1. Both branches take a
  // third of the span: 1500 days give 500 days, and 3000 days give 3 years.
  if (foundation::Round(SpanDays / 4000) != 0) {
    c.InYears = true;
    c.Value = static_cast<int32_t>(foundation::Round(SpanDays / (TropicalYearDays * 3)));
  } else {
    c.Value = static_cast<int32_t>(std::max<int64_t>(2, foundation::Round(SpanDays / 3)));
  }
  c.Value = std::clamp(c.Value, 1, 100000);
  return c;
}

double MaxPeriodSpanDays(double GridStart, double TrainingEnd, int32_t TrainingEndIndex,
                         int32_t LastBars) {
  if (IsMissing(TrainingEnd) || IsMissing(GridStart)) return MissingValue;
  double span = (TrainingEnd - GridStart) / DayInCenturies;
  // Shortens the span in proportion to the bars used: 1000 days up to index 500 with 100 last bars
  // become 200 days. A LastBars of -1 means no limit, and one at or beyond the index leaves the
  // span whole.
  if (TrainingEndIndex > 0 && LastBars != -1 &&
      static_cast<double>(LastBars) / TrainingEndIndex < 1)
    span = span * LastBars / TrainingEndIndex;
  return span;
}

// ---------------------------------------------------------------------------------------------

int32_t SpectrumAnalysis::PeriodCount(int32_t Quality) const {
  return Periodogram.Count() > 0 ? Periodogram.Count() : Quality;
}

double SpectrumAnalysis::PeriodAt(int32_t I, int32_t Quality) const {
  return GridPeriod(I, PeriodCount(Quality), MinPeriod, MaxPeriod);
}

void SpectrumAnalysis::UpdatePeriodRange(const PeriodogramSettings& Settings, double Tick,
                                         const foundation::TMetric* Scale) {
  MinPeriod = Settings.MinPeriodTicks * Tick;
  MaxPeriod = Settings.MaxPeriod * DayInCenturies * (Settings.MaxPeriodInYears ? JulianYearDays : 1);
  // The range starts in centuries. Dividing by Tick turns it into bars, and UnitsPerBar then turns
  // bars into metric units: 10 ticks are 10 bars, or 20 units at 2 units per bar. Without a usable
  // scale it stays in centuries.
  if (Settings.Metric == MetricPriceBars && Tick > 0) {
    MinPeriod /= Tick;
    MaxPeriod /= Tick;
  } else if (Settings.Metric == MetricOther && Scale && !IsMissing(Scale->PeriodDays) &&
             !IsMissing(Scale->UnitsPerBar) && Tick > 0) {
    MinPeriod *= Scale->UnitsPerBar / Tick;
    MaxPeriod *= Scale->UnitsPerBar / Tick;
  }
}

bool SpectrumAnalysis::Prepare(const PeriodogramSettings& Settings, double Tick,
                               const foundation::TMetric* Scale) {
  // The range must come first, because the grid below is built from it.
  UpdatePeriodRange(Settings, Tick, Scale);
  const int32_t n = Settings.Quality;
  Periodogram.Clear();
  PeriodGrid.Clear();
  ThresholdCurve.Clear();
  DoSplit = Settings.DoSplit;
  for (auto& split : SplitPeriodograms) {
    split.Clear();
    for (int32_t i = 0; i < n; ++i) split.Add(0);
  }
  for (int32_t i = 0; i < n; ++i) Periodogram.Add(0);
  // The grid has one entry more than the periodogram, a step beyond MaxPeriod.
  for (int32_t i = 0; i <= n; ++i) PeriodGrid.Add(GridPeriod(i, n, MinPeriod, MaxPeriod));
  // On this return the lists already hold zeros, but the view, interval mode, metric and target
  // are still those of the previous run.
  if (MinPeriod > MaxPeriod) return false;
  ViewFirst = 0;
  ViewLast = n - 1;
  IntervalMode = Settings.IntervalMode;
  LastBarsN = Settings.IntervalMode == IntervalLastBars ? Settings.LastBars : -1;
  SplitCount = std::clamp(Settings.SplitCount, 2, MaxSplits);
  Metric = Settings.Metric;
  SplitLabels.clear();
  TargetSpectrum.Clear();
  return true;
}

void SpectrumAnalysis::SetBasicInterval(const PeriodogramSettings& Settings,
                                        const models::TFindDynamic& Model,
                                        const foundation::TPredictorProfile& Profile) {
  const prices::TTime_Set& prices = Model.Prices();
  const int32_t count = prices.Count();
  const int32_t trainingEnd = Profile.TrainingEndIndex();
  const auto priceBarTime = [&](int32_t I) {
    return prices.HasBar(I) ? prices.Bar(I).Time : MissingValue;
  };
  if (Settings.Metric == MetricPriceBars) {
    FirstBar = 1;
    LastBar = trainingEnd;
    // Both ends count, so a training end of 500 with 100 last bars gives 400..500, which is 101
    // samples.
    if (LastBarsN != -1) FirstBar = std::clamp(trainingEnd - LastBarsN, 1, std::max(count, 1));
    FirstX = FirstBar;
    LastX = LastBar;
    FirstMoment = priceBarTime(FirstBar);
    LastMoment = priceBarTime(LastBar);
    return;
  }
  if (Settings.Metric == MetricTime) {
    FirstBar = 1;
    LastBar = Profile.TrainingEndBar();
    if (LastBarsN != -1) {
      // LastBarsN counts price bars while FirstBar is a grid bar here, so the start is converted
      // through the bar's time. If that time is missing, FirstBar stays 1.
      const double t = priceBarTime(std::clamp(trainingEnd - LastBarsN, 1, std::max(count, 1)));
      if (!IsMissing(t)) FirstBar = Model.TimeToBarClamped(t);
    }
  }
  // For the other metric FirstBar and LastBar are used as they already stand; only the moments and
  // axis ends are read anew.
  FirstX = FirstMoment = Model.BarTime(FirstBar);
  LastX = LastMoment = Model.BarTime(LastBar);
}

void SpectrumAnalysis::TakeTarget(const prices::TTempArray& Series) {
  TargetSpectrum.Clear();
  if (LastBar < FirstBar) return;
  TargetSpectrum.Reserve(LastBar - FirstBar + 1);
  // Sample 0 is bar FirstBar, the offset that the split labels and the harmonic fit count on.
  for (int32_t b = FirstBar; b <= LastBar; ++b) TargetSpectrum.Add(Series.Get(b));
}

int32_t SpectrumAnalysis::SplitBoundary(int32_t J, int32_t K, int32_t From, int32_t To) {
  // Splits share their boundary sample: 0..100 in three parts has the boundaries 0, 33, 67 and
  // 100. J = 0 gives From and J = K gives To exactly.
  return From + static_cast<int32_t>(foundation::Round(static_cast<double>(J) * (To - From) / K));
}

void SpectrumAnalysis::BuildSplitLabels(const models::TFindDynamic& Model,
                                        const foundation::DateOptions& Dates) {
  SplitLabels.clear();
  // One pair of dates can name a split only if its bounds are the same for every period; when
  // fitting by period they move with the period. Needs the interval and the target to be set.
  if (!DoSplit || IntervalMode != IntervalAllPoints || Model.Prices().IsIntraday() ||
      Metric != MetricTime)
    return;
  const int32_t last = TargetSpectrum.Count() - 1;
  for (int32_t j = 0; j < SplitCount; ++j) {
    const int32_t a = SplitBoundary(j, SplitCount, 0, last);
    const int32_t b = SplitBoundary(j + 1, SplitCount, 0, last);
    SplitLabels.push_back(astro::DateTimeText(4, Model.BarTime(FirstBar + a), Dates) + "  " +
                          astro::DateTimeText(4, Model.BarTime(FirstBar + b), Dates));
  }
}

double SpectrumAnalysis::FrequencyOf(double Period, double Tick) const {
  // Degrees per sample. One sample is one bar for price bars, so a period of 20 gives 18;
  // otherwise it is one tick, in the same unit as Period.
  return Metric == MetricPriceBars ? 360 / Period : 360 * Tick / Period;
}

double SpectrumAnalysis::PlainAmplitude(double Period, double Tick, bool Covariance) const {
  const double f = FrequencyOf(Period, Tick);
  return Covariance ? TargetSpectrum.Spectrum_Covariation_Fourie(f)
                    : TargetSpectrum.Spectrum_Simple_Fourie(f);
}

double SpectrumAnalysis::RangeAmplitude(int32_t First, int32_t Last, double MinCycles,
                                        double Period, double Tick) const {
  return TargetSpectrum.Spectrum_Simple_Fourie1(First, Last, FrequencyOf(Period, Tick), MinCycles);
}

namespace {

// The blend of the amplitudes around period index I (P = Periods(I)) by the window function:
// Centre(P) weighted w(0, m), and each side sample P -+ j d W / m weighted w(j, m), a lower
// sample of a period not above 0 left out. Samples of weight 0 are not computed.
template <class Periods, class Centre, class Side>
double Smoothed(const PeriodogramSettings& S, int32_t I, const Periods& P, const Centre& A0,
                const Side& A) {
  const double period = P(I);
  // The spacing to the next period sets the scale, so the samples spread as the grid widens. With
  // W = 3 there are 5 steps and offsets run from 0.6 d to 3 d.
  const double d = std::abs(P(I + 1) - period);
  const double w = S.SmoothingWidth;
  const int32_t m = SmoothingSteps(w);
  const double w0 = WindowWeight(S.Taper, 0, m);
  double sum = w0 * A0(period);
  double weights = w0;
  for (int32_t j = 1; j <= m; ++j) {
    const double wj = WindowWeight(S.Taper, j, m);
    if (wj == 0) continue;
    const double offset = j * d * w / m;
    sum += wj * A(period + offset);
    weights += wj;
    if (period - offset > 0) {
      sum += wj * A(period - offset);
      weights += wj;
    }
  }
  // Dividing by the weights actually used keeps a constant amplitude unchanged, even where lower
  // samples were left out.
  return weights != 0 ? sum / weights : 0;
}

}  // namespace

void SpectrumAnalysis::ComputeSpectra(const PeriodogramRequest& Request) {
  const PeriodogramSettings& S = Request.Settings;
  const double tick = Request.Tick;
  const int32_t n = Periodogram.Count();
  // Smoothing must precede the autocovariances, which are computed from the smoothed target.
  if (S.TargetSmoothing > 0) TargetSpectrum.Smooth(S.TargetSmoothing, 3);
  InitAutoCovariationFft(TargetSpectrum);
  if (S.PeriodogramSmoothing > 0) TargetSpectrum.AutoCovariances.Smooth(S.PeriodogramSmoothing, 3);

  // The callbacks work on these copies, so a range changed while messages run does not mix two
  // grids in one result.
  const double minPeriod = MinPeriod, maxPeriod = MaxPeriod;
  const auto P = [&](int32_t i) { return GridPeriod(i, n, minPeriod, maxPeriod); };
  const double critical =
      S.CriticalPeriodTicks * (Metric == MetricPriceBars ? 1.0 : tick);
  CriticalIndex = -1;
  // The last index whose period is below the critical one: on the grid 2, 4, 8, 16, 32 a critical
  // period of 10 gives index 2. It stays -1 when no period is shorter.
  for (int32_t i = 0; i < n; ++i)
    if (P(i) < critical && critical <= P(i + 1)) CriticalIndex = i;
  if (n > 0 && critical > P(n - 1)) CriticalIndex = n - 1;

  const int32_t count = TargetSpectrum.Count();
  const int32_t last = count - 1;
  const bool covariance = S.Algorithm == AlgorithmCovariance;
  const bool byPeriod = S.IntervalMode == IntervalByPeriod;
  const int32_t splits = DoSplit && Metric != MetricOther ? SplitCount : 0;

  std::vector<double> values(static_cast<size_t>(n), 0.0);
  std::vector<std::array<double, MaxSplits>> splitValues(static_cast<size_t>(splits > 0 ? n : 0));

  const auto plain = [&](double x) { return PlainAmplitude(x, tick, covariance); };
  const auto simple = [&](double x) { return PlainAmplitude(x, tick, false); };

  const auto valueAt = [&](int32_t i) {
    const double period = P(i);
    const bool dense = period < critical;
    double v;
    int32_t u = 0;
    if (Metric == MetricOther) {
      v = Request.MetricAmplitude ? Request.MetricAmplitude(period) : 0;
    } else if (!byPeriod) {
      v = dense ? Smoothed(S, i, P, plain, plain) : plain(period);
    } else {
      // The first sample of the window of the last Cycles periods. The clamp leaves at least 10
      // samples and starts at 0 when the series is too short for the window.
      u = foundation::ClampInt(
          0, count - 10, foundation::ValueToPixel(0, last, FirstX, LastX, LastX - period * S.Cycles));
      if (dense) {
        const auto f1 = [&](double x) { return RangeAmplitude(u, last, 1, x, tick); };
        // Weights 1-2-1 over the neighbouring grid periods: 4, 6, 2 give 18 / 4 = 4.5. At index 0,
        // P(i - 1) is one step below MinPeriod and still positive.
        v = (2 * f1(period) + f1(P(i + 1)) + f1(P(i - 1))) / 4;
      } else {
        v = simple(period);
      }
    }
    // Scales down long periods: an amplitude of 12 becomes 6 at period 4 and 3 at period 16.
    if (!IsMissing(v)) v /= std::sqrt(period);
    values[i] = v;

    for (int32_t j = 0; j < splits; ++j) {
      const int32_t from = byPeriod ? u : 0;
      const int32_t a = SplitBoundary(j, splits, from, last);
      const int32_t b = SplitBoundary(j + 1, splits, from, last);
      // The minimum number of cycles is a parameter because the smoothed case asks 2 of the centre
      // but only 1 of the side samples.
      const auto sub = [&](double minCycles) {
        return [&, minCycles](double x) { return RangeAmplitude(a, b, minCycles, x, tick); };
      };
      double s;
      if (!dense)
        s = sub(2)(period);
      else if (!byPeriod)
        s = Smoothed(S, i, P, sub(2), sub(1));
      else
        s = (2 * sub(2)(period) + sub(2)(P(i + 1)) + sub(2)(P(i - 1))) / 4;
      if (!IsMissing(s)) s /= std::sqrt(period);
      splitValues[i][j] = s;
    }
  };

  // Each index is computed apart from the others, so the pieces may run on several cores; the
  // watch shows the share done and lets messages run between pieces.
  const int64_t work = static_cast<int64_t>(n) * std::max<int64_t>(count, 1) * (1 + splits) * 3;
  foundation::ForPieces(
      n, work,
      [&](int64_t first, int64_t end) {
        // Each call writes only row i of values and splitValues, so pieces need no lock. The
        // shared lists are filled after the loop.
        for (int64_t i = first; i < end; ++i) valueAt(static_cast<int32_t>(i));
      },
      [&](int64_t done) {
        // Done is capped at n - 1 so the share ends at exactly 100, and a single period reports
        // 100 without dividing by 0.
        if (Request.Progress)
          Request.Progress(n > 1 ? static_cast<int>(std::min<int64_t>(done, n - 1) * 100 / (n - 1))
                                 : 100);
        return true;
      });

  // A list emptied while messages ran stays empty.
  if (Periodogram.Count() == n)
    for (int32_t i = 0; i < n; ++i) Periodogram.Put(i, values[i]);
  for (int32_t j = 0; j < splits; ++j)
    if (SplitPeriodograms[j].Count() == n)
      for (int32_t i = 0; i < n; ++i) SplitPeriodograms[j].Put(i, splitValues[i][j]);
  // Must precede the threshold, which is derived from the final curve. The split periodograms are
  // not smoothed here.
  if (S.PeriodogramSmoothing > 0) Periodogram.Smooth(S.PeriodogramSmoothing, 3);
  UpdateThreshold(S.ThresholdR);
}

void SpectrumAnalysis::UpdateThreshold(double R) {
  // Starting from the periodogram each time lets R be changed alone; scaling the old curve would
  // multiply the factors. Where the smoothed level is 4, an R of 1.5 puts the threshold at 6.
  ThresholdCurve.Assign(Periodogram);
  ThresholdCurve.Smooth(350, 3);
  for (double& v : ThresholdCurve.Values())
    if (!IsMissing(v)) v *= R;
}

void SpectrumAnalysis::BuildAstroMarks(const PeriodogramSettings& Settings,
                                       const foundation::GlyphSettings& Glyphs) {
  AstroMarks.Clear();
  struct Coordinate {
    int Kind;
    const char* Suffix;
  };
  static constexpr std::array<Coordinate, MarkCoordinateCount> Coordinates = {
      {{0, ""}, {2, "HELIO"}, {7, "PHASE"}}};
  const auto inner = [](int j) { return j >= 1 && j <= 3; };
  for (int j = 0; j <= 8; ++j)
    for (int k = j; k <= 9; ++k)
      for (int c = 0; c < MarkCoordinateCount; ++c) {
        if (!Settings.MarkCoordinates[c]) continue;
        // The third coordinate is limited to an object with itself or to pairs within 1..3. The
        // test uses the position in Coordinates, which must also match the order of
        // Settings.MarkCoordinates.
        if (c == 2 && !(j == k || (inner(j) && inner(k)))) continue;
        const double period = events::SynodicPeriod(j, k, Coordinates[c].Kind);
        if (IsMissing(period)) continue;
        std::string name = foundation::GlyphText(Glyphs.ObjectGlyph[j]);
        if (j != k) name += "-" + foundation::GlyphText(Glyphs.ObjectGlyph[k]);
        name += " ";
        name += Coordinates[c].Suffix;
        for (int h = 0; h < MarkHarmonicCount; ++h) {
          if (!Settings.MarkHarmonicOn[h]) continue;
          const double mark = period / MarkHarmonics[h];
          // Only marks inside the current range are stored, so they must be built again after the
          // range changes. Harmonic 2 of a 30-day period is a mark at 15 days.
          if (mark >= MinPeriod && mark <= MaxPeriod)
            AstroMarks.Add(std::to_string(MarkHarmonics[h]) + "H " + name, 0, mark);
        }
      }
}

std::string SpectrumAnalysis::NearestAstroMark(double PeriodDays) const {
  if (AstroMarks.Count() == 0 || ViewLast == ViewFirst) return {};
  const double p = PeriodDays * DayInCenturies;
  int32_t best = 0;
  for (int32_t m = 1; m < AstroMarks.Count(); ++m)
    if (std::abs(AstroMarks.Items(m).Value - p) < std::abs(AstroMarks.Items(best).Value - p))
      best = m;
  // Twice the mean grid step of the shown range: 101 points from 10 to 60 days allow a distance of
  // 1 day. Zooming changes this limit, so the same cycle may have a name in one view and none in
  // another.
  const double limit =
      2 * (PeriodGrid.Get(ViewLast) - PeriodGrid.Get(ViewFirst)) / (ViewLast - ViewFirst);
  if (std::abs(AstroMarks.Items(best).Value - p) > std::abs(limit)) return {};
  return AstroMarks.Items(best).Name;
}

}  // namespace spectrum
