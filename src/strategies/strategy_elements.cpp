/*
 * Turns the three kinds of strategy element into canvas lines, and looks up time-scale curves at
 * given moments. Per-bar curves settle a vertical range first and then go through one shared
 * routine that breaks the line at missing values. Time-scale curves keep their points in the order
 * added and note whether the moments ascend, which decides between a binary search and the list's
 * own interpolation. Proportions map two anchors to pixels and place the levels between them.
 * Curves that follow a price column, and proportions, rely on the viewed ranges held by the
 * model's shared price series.
 */
#include "strategies/strategy_elements.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/polyline_runs.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"

namespace strategies {

using foundation::MissingValue;
using foundation::ScreenRect;
using foundation::ValueToPixel;

TStrategyElement::TStrategyElement(models::TFindDynamic& Model, int32_t ScaleColumn,
                                   std::string_view Name)
    : Model(&Model), ScaleColumn(ScaleColumn) {
  SetName(Name);
}

void TStrategyElement::SetName(std::string_view Text) {
  Name = foundation::CutToChars(Text, StrategyNameLength);
}

void TStrategyElement::SetPen(QPainter& Canvas) const {
  Canvas.setPen(QPen(foundation::BgrToQColor(Color), Width, Qt::SolidLine));
}

// ---------------------------------------------------------------------------------------------
// Curves

namespace {

// Segments between neighbouring present values of First..Last (x over First..Last), each piece
// of consecutive present values one polyline.
void DrawCurve(QPainter& Canvas, const ScreenRect& Rect, const astro::TDArray& Values,
               int32_t First, int32_t Last, double Low, double High, double Shift) {
  // A missing value ends the current polyline, so the gap is not bridged by a straight line.
  foundation::PolylineRuns runs(Canvas);
  for (int32_t i = First; i <= Last; ++i) {
    const double v = Values.GetValue(i);
    if (v == MissingValue) {
      runs.Break();
      continue;
    }
    // With First 1 and Last 5, bar 3 lands halfway across. Shift moves the value but not Low and
    // High, so the curve is displaced within the rectangle.
    runs.Point(ValueToPixel(Rect.Left, Rect.Right, First, Last, i),
               ValueToPixel(Rect.Bottom, Rect.Top, Low, High, v + Shift));
  }
}

// Smallest and largest present value of First..Last, the search started at +Start and -Start.
void PresentRange(const astro::TDArray& Values, int32_t First, int32_t Last, double Start,
                  double& Low, double& High) {
  // The inverted start means that a span without present values ends with Low above High, which
  // the callers' test high > low then rejects.
  Low = Start;
  High = -Start;
  for (int32_t i = First; i <= Last; ++i) {
    const double v = Values.GetValue(i);
    // The missing marker is itself a large number and would otherwise become the maximum.
    if (v == MissingValue) continue;
    Low = std::min(Low, v);
    High = std::max(High, v);
  }
}

}  // namespace

TCurveElement::TCurveElement(models::TFindDynamic& Model, int32_t ScaleColumn,
                             std::string_view Name)
    : TStrategyElement(Model, ScaleColumn, Name), Values(1, Model.DynBarCount()) {
  // Bars that receive no value later must read as missing, not as zero.
  Values.Fill(MissingValue);
}

std::unique_ptr<TCurveElement> TCurveElement::CreateFromSingles(models::TFindDynamic& Model,
                                                                int32_t ScaleColumn,
                                                                std::string_view Name,
                                                                std::span<const float> Values) {
  std::unique_ptr<TCurveElement> e(new TCurveElement(Model, ScaleColumn, Name));
  const int32_t n = Model.DynBarCount();
  // Values[0] goes to bar 1. With 5 grid bars and 3 values, bars 4 and 5 keep the missing mark
  // from the constructor.
  for (int32_t k = 0; k < n && static_cast<size_t>(k) < Values.size(); ++k) {
    const float v = Values[static_cast<size_t>(k)];
    e->Values.SetValue(k + 1, v == static_cast<float>(MissingValue) ? MissingValue : v);
  }
  return e;
}

std::unique_ptr<TCurveElement> TCurveElement::CreateFromArray(models::TFindDynamic& Model,
                                                              int32_t ScaleColumn,
                                                              std::string_view Name,
                                                              const astro::TDArray& Source) {
  std::unique_ptr<TCurveElement> e(new TCurveElement(Model, ScaleColumn, Name));
  // Source has to be readable at 1..N; its missing marks are carried over unchanged.
  for (int32_t i = 1; i <= Model.DynBarCount(); ++i) e->Values.SetValue(i, Source.GetValue(i));
  return e;
}

void TCurveElement::SetFixedScale(double Low, double High, double ShiftBy) {
  FixedLow = Low;
  FixedHigh = High;
  Shift = ShiftBy;
}

void TCurveElement::Draw(QPainter& Canvas, const ScreenRect& Rect) {
  Canvas.save();
  SetPen(Canvas);
  const int32_t n = Values.Hi();
  double low = FixedLow, high = FixedHigh;
  // Equal limits, as after construction, select the curve's own range. That range is taken before
  // Shift is added, so a nonzero Shift moves the curve off its own scale.
  if (FixedLow == FixedHigh) PresentRange(Values, 1, n, 1e38, low, high);
  if (high > low && n >= 2) DrawCurve(Canvas, Rect, Values, 1, n, low, high, Shift);
  Canvas.restore();
}

void TCurveElement::DrawRange(QPainter& Canvas, const ScreenRect& Rect, int32_t First,
                              int32_t Last) {
  Canvas.save();
  SetPen(Canvas);
  double low = 0, high = 0;
  if (ScaleColumn == -1) {
    PresentRange(Values, First, Last, 1e22, low, high);
  } else {
    double mn = 0, mx = 0;
    PresentRange(Values, 1, Values.Hi(), 1e38, mn, mx);
    const prices::TTime_Set& p = Model->Prices();
    // The clamp keeps the index inside the price columns' range arrays for a ScaleColumn out of
    // bounds.
    const size_t c = static_cast<size_t>(std::clamp(ScaleColumn, 0, prices::NumValueColumns - 1));
    // The viewed ranges are read as last computed on the series, not computed here, so
    // ComputeWindowRanges must have run for the same span beforehand, as DrawStrategyPriceChart
    // does.
    const double colMin = p.Min[c], colMax = p.Max[c];
    // A column that is flat over the whole series keeps low equal to high, and no curve is drawn.
    low = high = mn;
    if (colMax != colMin) {
      // The curve is zoomed in step with its column. For a curve of -1..1 and a column of 100..200
      // viewed at 150..200, low is -1 + 2 * 50 / 100 = 0 and high is 1.
      low = mn + (mx - mn) * (p.WinMin[c] - colMin) / (colMax - colMin);
      high = mn + (mx - mn) * (p.WinMax[c] - colMin) / (colMax - colMin);
    }
  }
  if (high > low && Last - 1 >= First) DrawCurve(Canvas, Rect, Values, First, Last, low, high, 0);
  Canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// Time-scale curves

TCurveTScaleElement::TCurveTScaleElement(models::TFindDynamic& Model, std::string_view Name)
    : TStrategyElement(Model, -1, Name) {}

void TCurveTScaleElement::AddPoint(double Time, double Value) {
  if (Time == MissingValue || Value == MissingValue) return;
  // Equal moments still count as ascending. Once an earlier moment has been appended the flag
  // stays false, because the points are never sorted.
  if (points_.Count() > 0 && Time < points_.Items(points_.Count() - 1).X) ascending_ = false;
  points_.Add(Time, Value);
}

namespace {

// The first point at or after T closes the first enclosing pair (At, found by the caller); before
// it every pair lies wholly below T.
double ValueAtPoint(const std::vector<foundation::TDoubleAndDouble>& P, size_t At, double T) {
  // Every point lies before T, so no pair encloses it. Callers pass at least two points, which the
  // step from j = 0 to 1 below depends on.
  if (At == P.size()) return MissingValue;
  size_t j = At;
  if (j == 0) {
    // T at or before the first point has a value only when it equals that point's moment; the
    // first pair then serves.
    if (P[0].X != T) return MissingValue;
    j = 1;
  }
  const foundation::TDoubleAndDouble& a = P[j - 1];
  const foundation::TDoubleAndDouble& b = P[j];
  // Reached only when the first two points share the moment T; the earlier one wins and a division
  // by zero is avoided.
  if (a.X == b.X) return a.Y;
  // Points (10, 1) and (20, 3) give 1 + 2 * 5 / 10 = 2 at T = 15.
  return a.Y + (b.Y - a.Y) * (T - a.X) / (b.X - a.X);
}

size_t FirstAtOrAfter(const std::vector<foundation::TDoubleAndDouble>& P, size_t From, double T) {
  // The binary search holds only for ascending moments, so both callers check ascending_ first.
  return static_cast<size_t>(
      std::lower_bound(P.begin() + static_cast<std::ptrdiff_t>(From), P.end(), T,
                       [](const foundation::TDoubleAndDouble& a, double t) { return a.X < t; }) -
      P.begin());
}

}  // namespace

double TCurveTScaleElement::ValueAtTime(double T) const {
  if (!ascending_) return points_.Interpolate(T);
  const std::vector<foundation::TDoubleAndDouble>& p = points_.Records();
  if (p.size() < 2) return MissingValue;
  return ValueAtPoint(p, FirstAtOrAfter(p, 0, T), T);
}

void TCurveTScaleElement::ValuesAtTimes(std::span<const double> Times,
                                        std::span<double> Values) const {
  const std::vector<foundation::TDoubleAndDouble>& p = points_.Records();
  // Without ascending points there is no position to carry forward, so each moment is looked up
  // separately.
  if (!ascending_ || p.size() < 2 || Times.empty()) {
    for (size_t k = 0; k < Times.size() && k < Values.size(); ++k) Values[k] = ValueAtTime(Times[k]);
    return;
  }
  size_t at = FirstAtOrAfter(p, 0, Times[0]);
  for (size_t k = 0; k < Times.size() && k < Values.size(); ++k) {
    const double t = Times[k];
    // A moment earlier than its predecessor restarts the search, so unordered input costs time but
    // not correctness. The negated comparison also restarts around a NaN.
    if (k > 0 && !(t >= Times[k - 1])) at = FirstAtOrAfter(p, 0, t);
    while (at < p.size() && p[at].X < t) ++at;
    Values[k] = ValueAtPoint(p, at, t);
  }
}

void TCurveTScaleElement::Draw(QPainter& Canvas, const ScreenRect& Rect) {
  DrawRange(Canvas, Rect, 1, Model->DynBarCount());
}

void TCurveTScaleElement::DrawRange(QPainter& Canvas, const ScreenRect& Rect, int32_t First,
                                    int32_t Last) {
  Canvas.save();
  SetPen(Canvas);
  points_.DrawXY(Canvas, Rect, Model->BarTime(First), Model->BarTime(Last));
  Canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// Proportions

TDorwinProportionElement::TDorwinProportionElement(models::TFindDynamic& Model,
                                                   std::string_view Name)
    : TStrategyElement(Model, 3, Name) {}

void TDorwinProportionElement::SetLevels(
    bool PriceLinesOn, bool TimeLinesOn, double T1, double T2, double P1, double P2,
    const std::array<ProportionLevel, NumProportionLevels>& LevelTable,
    const std::array<bool, NumProportionLevels>& Shown) {
  PriceLines = PriceLinesOn;
  TimeLines = TimeLinesOn;
  Time1 = T1;
  Time2 = T2;
  Price1 = P1;
  Price2 = P2;
  Levels = LevelTable;
  // Only the element's own copy of the captions is cut; the caller's table is untouched.
  for (ProportionLevel& l : Levels) l.Caption = foundation::CutToChars(l.Caption, ProportionCaptionLength);
  LevelShown = Shown;
}

void TDorwinProportionElement::Draw(QPainter& Canvas, const ScreenRect& Rect) {
  DrawRange(Canvas, Rect, 1, Model->DynBarCount());
}

void TDorwinProportionElement::DrawRange(QPainter& Canvas, const ScreenRect& Rect, int32_t First,
                                         int32_t Last) {
  const double t1 = Model->BarTime(First), t2 = Model->BarTime(Last);
  // Pixels stay unrounded here because anchors may lie far outside the rectangle and must be
  // tested before conversion to int. Bars sharing one moment map to the left edge.
  auto unroundedX = [&](double t) {
    return t2 == t1 ? static_cast<double>(Rect.Left)
                    : Rect.Left + (t - t1) * (Rect.Right - Rect.Left) / (t2 - t1);
  };
  prices::TTime_Set& p = Model->Prices();
  // This replaces the viewed ranges in the shared series with those of the drawn bars, so the
  // anchors' prices are scaled to the close seen in this span.
  p.ComputeWindowRanges(t1, t2);
  const double lo = p.WinMin[prices::ColClose], hi = p.WinMax[prices::ColClose];
  auto unroundedY = [&](double v) {
    return hi == lo ? static_cast<double>(Rect.Bottom)
                    : Rect.Bottom + (v - lo) * (Rect.Top - Rect.Bottom) / (hi - lo);
  };
  // The limit of 2e9 lies below the largest 32-bit int, 2147483647, so the rounded value fits the
  // cast.
  auto fits = [](double v) { return std::isfinite(v) && std::abs(v) < 2e9; };
  const double x1 = unroundedX(Time1), x2 = unroundedX(Time2);
  const double y1 = unroundedY(Price1), y2 = unroundedY(Price2);

  Canvas.save();
  // Each level is derived from both anchors, so one anchor that cannot be mapped drops the whole
  // drawing.
  if (Time1 != MissingValue && fits(x1) && fits(x2) && fits(y1) && fits(y2)) {
    Canvas.setPen(QPen(foundation::BgrToQColor(Color), 1, Qt::SolidLine));
    foundation::DrawArrowAngle(Canvas, static_cast<int>(std::lround(x1)),
                               static_cast<int>(std::lround(y1)),
                               static_cast<int>(std::lround(x2)),
                               static_cast<int>(std::lround(y2)), 0.07, 12);
    // Every price line in the element's colour, every time line black.
    const QPen priceLine(foundation::BgrToQColor(Color), 1, Qt::DashDotLine);
    const QPen timeLine(Qt::black, 1, Qt::DashDotLine);
    for (int k = 0; k < NumProportionLevels; ++k) {
      const ProportionLevel& level = Levels[static_cast<size_t>(k)];
      if (!LevelShown[static_cast<size_t>(k)] || level.Caption.empty()) continue;
      if (PriceLines) {
        // Anchors at y 300 and 100 put level 0.5 at 200 and level 2 at -100. Levels beyond 0..1
        // extrapolate, hence the second fits test.
        const double y = y1 + (y2 - y1) * level.Value;
        if (fits(y)) {
          Canvas.setPen(priceLine);
          const int yi = static_cast<int>(std::lround(y));
          Canvas.drawLine(Rect.Left, yi, Rect.Right, yi);
        }
      }
      if (TimeLines) {
        const double x = x1 + (x2 - x1) * level.Value;
        if (fits(x)) {
          Canvas.setPen(timeLine);
          const int xi = static_cast<int>(std::lround(x));
          Canvas.drawLine(xi, Rect.Bottom, xi, Rect.Top);
        }
      }
    }
  }
  Canvas.restore();
}

}  // namespace strategies
