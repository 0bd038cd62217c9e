/*
 * Holds several amplitude spectra on one logarithmic period axis in days and turns mouse pixels
 * into periods and back. Each added spectrum is copied, normalised and used to recompute the full
 * range; zooming and magnifying then move the view inside that range. The painting routines read
 * only the view, the checks and the lists, so they must run after a spectrum has given the view
 * positive ends. The last two functions prepare input: one converts a periodogram to day periods,
 * the other spaces the training ends of a run.
 */
#include "spectrum/committee.h"

#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/bar_metric.h"
#include "foundation/colour.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "spectrum/periodogram.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::ScreenRect;

// After scaling, the valid amplitudes sum to the number of pairs, so spectra of different strength
// become comparable. Amplitudes 1, 3 and a missing one give 3 / 4 = 0.75 as factor, hence 0.75 and
// 2.25; the missing one stays missing.
void NormaliseCommitteeSpectrum(foundation::TCorvaDoubleAndDoubleList& Pairs) {
  double sum = 0;
  for (int32_t i = 0; i < Pairs.Count(); ++i)
    if (!IsMissing(Pairs.Items(i).Y)) sum += Pairs.Items(i).Y;
  if (sum == 0) return;
  const double factor = Pairs.Count() / sum;
  for (int32_t i = 0; i < Pairs.Count(); ++i)
    if (!IsMissing(Pairs.Items(i).Y)) Pairs.Items(i).Y *= factor;
}

void SpectrumCommittee::AddSpectrum(const foundation::TCorvaDoubleAndDoubleList& Pairs, const std::string& Name) {
  CommitteeSpectrum s;
  s.Name = Name;
  s.Pairs = foundation::TCorvaDoubleAndDoubleList::CreateCopy(Pairs);
  NormaliseCommitteeSpectrum(s.Pairs);
  Spectra.push_back(std::move(s));
  // The range is taken afresh from the spectra now in the list, so one deleted earlier stops
  // counting here. If no spectrum has a pair, the start values leave lo above hi, which HasRange
  // reads as no range.
  double lo = 1e36, hi = -1e36;
  for (const CommitteeSpectrum& each : Spectra)
    for (int32_t i = 0; i < each.Pairs.Count(); ++i) {
      lo = std::min(lo, each.Pairs.Items(i).X);
      hi = std::max(hi, each.Pairs.Items(i).X);
    }
  FullMin = lo;
  FullMax = hi;
  // Adding a spectrum drops any zoom, since the view returns to the full range.
  ShowFullRange();
}

void SpectrumCommittee::ClearSpectra() {
  Spectra.clear();
  PeriodMarks.Clear();
}

// Colours follow the position in the list, so the spectra behind the deleted one move up to the
// preceding palette entry.
void SpectrumCommittee::DeleteSpectrum(int32_t I) {
  if (I < 0 || I >= static_cast<int32_t>(Spectra.size())) return;
  Spectra.erase(Spectra.begin() + I);
}

void SpectrumCommittee::ShowFullRange() {
  if (!HasRange()) return;
  ViewMin = FullMin;
  ViewMax = FullMax;
}

bool SpectrumCommittee::ZoomView(Zoom Z) {
  if (!HasRange()) return false;
  const double w = ViewMax - ViewMin;
  double lo = ViewMin, hi = ViewMax;
  switch (Z) {
    case Zoom::Wider: lo -= 0.05 * w; hi += 0.05 * w; break;
    case Zoom::Narrower: lo += 0.05 * w; hi -= 0.05 * w; break;
    case Zoom::Longer: lo += 0.07 * w; hi += 0.07 * w; break;
    case Zoom::Shorter: lo -= 0.07 * w; hi -= 0.07 * w; break;
  }
  // Each end is clamped on its own, so a shift against the edge of the full range narrows the view
  // instead of stopping it.
  lo = std::clamp(lo, FullMin, FullMax);
  hi = std::clamp(hi, FullMin, FullMax);
  if (lo > hi) return false;
  ViewMin = lo;
  ViewMax = hi;
  return true;
}

bool SpectrumCommittee::Drag(int32_t Left, int32_t Right, int32_t X0, int32_t X1, bool Magnify) {
  if (!HasRange() || X0 == X1) return false;
  // Both pixels are converted before the view changes, because PixelToPeriod depends on it. The
  // clamp also catches the 0 that a failed conversion returns, and the swap below lets a drag run
  // from right to left.
  double p1 = std::clamp(PixelToPeriod(Left, Right, X0), FullMin, FullMax);
  double p2 = std::clamp(PixelToPeriod(Left, Right, X1), FullMin, FullMax);
  if (p1 > p2) std::swap(p1, p2);
  if (Magnify) {
    ViewMin = p1;
    ViewMax = p2;
  } else {
    Intervals.AddInterval(p1, p2);
  }
  return true;
}

// The position is the share of the logarithmic range: in a view of 10..1000, period 100 lies at ln
// 10 / ln 100 = 0.5, the middle. It needs a positive period and 0 < ViewMin < ViewMax.
int32_t SpectrumCommittee::PeriodToPixel(int32_t Left, int32_t Right, double Period) const {
  return foundation::ValueToPixel(Left, Right, 0, 1, std::log(Period / ViewMin) / std::log(ViewMax / ViewMin));
}

// Inverse of PeriodToPixel up to pixel rounding: halfway across a view of 10..1000 gives 10 *
// 100^0.5 = 100.
double SpectrumCommittee::PixelToPeriod(int32_t Left, int32_t Right, int32_t X) const {
  const double t = static_cast<double>(foundation::LinearInterp(0, 1, Left, Right, X));
  const double p = ViewMin * std::pow(ViewMax / ViewMin, t);
  return std::isfinite(p) ? p : 0;
}

ScreenRect CommitteeChartRect(const ScreenRect& Rect) { return foundation::PercentRect(Rect, 5, 5, 95, 75); }

namespace {

// A spectrum as one line from its last pair inside the chart's width down to its first.
void DrawSpectrumLine(QPainter& Canvas, const ScreenRect& Chart, double AmplitudeMax, double AmplitudeMin,
                      const SpectrumCommittee& Committee, const foundation::TCorvaDoubleAndDoubleList& Pairs) {
  if (Pairs.Count() < 2) return;
  auto x = [&](int32_t i) { return Committee.PeriodToPixel(Chart.Left, Chart.Right, Pairs.Items(i).X); };
  auto y = [&](int32_t i) { return foundation::ValueToPixel(Chart.Bottom, Chart.Top, AmplitudeMin, AmplitudeMax, Pairs.Items(i).Y); };
  auto inside = [&](int32_t i) {
    const int32_t px = x(i);
    return px >= Chart.Left && px <= Chart.Right;
  };
  // The search ends at index 1 because a line needs an earlier pair to run to; index 1 is also the
  // start when no later pair is inside.
  int32_t start = 1;
  for (int32_t i = Pairs.Count() - 1; i >= 1; --i)
    if (inside(i)) {
      start = i;
      break;
    }
  QPoint previous(x(start), y(start));
  for (int32_t i = start - 1; i >= 0; --i) {
    // A skipped pair leaves the previous point in place, so the line bridges the gap: with pair 2
    // missing, pair 3 is joined straight to pair 1.
    if (!inside(i) || IsMissing(Pairs.Items(i).Y)) continue;
    const QPoint next(x(i), y(i));
    Canvas.drawLine(previous, next);
    previous = next;
  }
}

}  // namespace

ScreenRect DrawCommitteeOverlay(QPainter& Canvas, const ScreenRect& Rect, const SpectrumCommittee& Committee,
                                int32_t Width, int32_t Selected) {
  Canvas.save();
  Canvas.fillRect(QRect(QPoint(Rect.Left, Rect.Top), QPoint(Rect.Right, Rect.Bottom)), Qt::white);
  const ScreenRect chart = CommitteeChartRect(Rect);
  // Without a range, or with a low end that has no logarithm, only the white background is drawn.
  // The painter state must be restored on this path too.
  if (Committee.ViewMin > Committee.ViewMax || !(Committee.ViewMin > 0)) {
    Canvas.restore();
    return chart;
  }
  const ScreenRect axis = foundation::PercentRect(Rect, 5, 75, 95, 100);
  Canvas.setPen(Qt::NoPen);
  Canvas.setBrush(Qt::yellow);
  // Painted before the spectra so that the lines stay visible on top. The rectangle has the
  // chart's width but the full height of Rect, so the bands also run behind the period axis.
  Committee.Intervals.DrawIntervalsLog(Canvas, {chart.Left, Rect.Top, chart.Right, Rect.Bottom}, Committee.ViewMin,
                                       Committee.ViewMax);
  // One amplitude range for all checked spectra keeps their heights comparable. Only pairs inside
  // the view count, so zooming also rescales the height.
  double lo = 1e24, hi = -1e24;
  for (const CommitteeSpectrum& s : Committee.Spectra) {
    if (!s.Checked) continue;
    for (int32_t i = 0; i < s.Pairs.Count(); ++i) {
      const auto& p = s.Pairs.Items(i);
      if (p.X < Committee.ViewMin || p.X > Committee.ViewMax || IsMissing(p.Y)) continue;
      lo = std::min(lo, p.Y);
      hi = std::max(hi, p.Y);
    }
  }
  Canvas.setBrush(Qt::NoBrush);
  Canvas.setRenderHint(QPainter::Antialiasing, true);
  for (size_t i = 0; i < Committee.Spectra.size(); ++i) {
    const CommitteeSpectrum& s = Committee.Spectra[i];
    if (!s.Checked) continue;
    // The index counts unchecked spectra too, so switching one off doesn't recolour the others.
    QPen pen(foundation::BgrToQColor(CommitteePalette[i % CommitteePalette.size()]));
    pen.setWidth(Width + (static_cast<int32_t>(i) == Selected ? 1 : 0));
    Canvas.setPen(pen);
    DrawSpectrumLine(Canvas, chart, hi, lo, Committee, s.Pairs);
  }
  Canvas.setRenderHint(QPainter::Antialiasing, false);
  Canvas.setPen(Qt::black);
  foundation::DrawPeriodAxis(Canvas, axis, 0, Committee.ViewMin, Committee.ViewMax, "");
  Canvas.setPen(QPen(QColor(128, 0, 128), 1));
  for (int32_t i = 0; i < Committee.PeriodMarks.Count(); ++i) {
    const double p = Committee.PeriodMarks.Get(i);
    if (p < Committee.ViewMin || p > Committee.ViewMax) continue;
    const int32_t x = Committee.PeriodToPixel(chart.Left, chart.Right, p);
    Canvas.drawLine(x, chart.Top, x, chart.Bottom);
  }
  Canvas.restore();
  return chart;
}

// The chart is derived again from Rect, so the lines fit the overlay only when both get the same
// Rect and the view hasn't changed in between.
void DrawPeriodLines(QPainter& Canvas, const ScreenRect& Rect, const SpectrumCommittee& Committee,
                     const foundation::TCorvaDoubleList& Periods) {
  if (Committee.ViewMin > Committee.ViewMax || !(Committee.ViewMin > 0)) return;
  const ScreenRect chart = CommitteeChartRect(Rect);
  Canvas.save();
  Canvas.setPen(QPen(QColor(0, 128, 128), 1));
  for (int32_t i = 0; i < Periods.Count(); ++i) {
    const double p = Periods.Get(i);
    if (p < Committee.ViewMin || p > Committee.ViewMax) continue;
    const int32_t x = Committee.PeriodToPixel(chart.Left, chart.Right, p);
    Canvas.drawLine(x, chart.Bottom, x, chart.Top);
  }
  Canvas.restore();
}

foundation::TCorvaDoubleAndDoubleList CommitteeSpectrumOf(const SpectrumAnalysis& Analysis, double Tick,
                                                          const foundation::TMetric* Scale) {
  foundation::TCorvaDoubleAndDoubleList pairs;
  const int32_t n = Analysis.Periodogram.Count();
  if (Analysis.Metric == MetricPriceBars) return pairs;
  if (Analysis.Metric == MetricOther &&
      (!Scale || IsMissing(Scale->UnitsPerBar) || Scale->UnitsPerBar == 0))
    return pairs;
  for (int32_t i = 0; i < n; ++i) {
    const double a = Analysis.Periodogram.Get(i);
    if (IsMissing(a)) continue;
    const double p = Analysis.PeriodAt(i, n);
    // For another metric, the period over UnitsPerBar is a number of bars, and Tick turns bars
    // into centuries. With 0.5 units per bar and a tick of one day, a period of 30 units is 60
    // bars, or 60 days.
    const double days = Analysis.Metric == MetricTime ? p / DayInCenturies
                                                      : p * Tick / (Scale->UnitsPerBar * DayInCenturies);
    pairs.Add(days, a);
  }
  return pairs;
}

// With moments 0 to 100, a share of 20, Lbc 100 and N = 5, Start is 80 and the ends are 80, 85,
// 90, 95 and 100. A single end falls on Lbc, which also avoids dividing by N - 1 = 0.
CommitteeRunPlan PlanCommitteeRun(double FirstMoment, double LastMoment, double Lbc, int32_t N, int32_t SharePercent) {
  CommitteeRunPlan plan;
  plan.Start = LastMoment - SharePercent / 100.0 * (LastMoment - FirstMoment);
  for (int32_t i = 0; i < N; ++i)
    plan.TrainingEnds.push_back(N > 1 ? plan.Start + (Lbc - plan.Start) * i / (N - 1) : Lbc);
  plan.ResolutionDays = N > 0 ? (Lbc - plan.Start) / (N * 2 * DayInCenturies) : 0;
  return plan;
}

}  // namespace spectrum
