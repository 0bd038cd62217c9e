/*
 * Finds the value range of a forecast line and draws the line within it. DrawForecastLine collects
 * neighbouring segments of one pen into a run and strokes the run when the pen changes, a value is
 * missing or the line ends. Missing values thus leave gaps and do not affect the range.
 */
#include "neuralnet/forecast_drawing.h"

#include <algorithm>

#include "foundation/colour.h"
#include "foundation/missing_value.h"

namespace neuralnet {

using foundation::MissingValue;

void LineRange(const std::vector<double>& Line, int32_t First, int32_t Last, double& Min,
               double& Max) {
  Min = MissingValue;
  Max = -MissingValue;
  bool any = false;
  const int32_t last = std::min<int32_t>(Last, static_cast<int32_t>(Line.size()) - 1);
  for (int32_t i = std::max(First, 0); i <= last; ++i) {
    const double v = Line[static_cast<size_t>(i)];
    if (v == MissingValue) continue;
    if (!any) Min = Max = v, any = true;
    Min = std::min(Min, v);
    Max = std::max(Max, v);
  }
  // Callers test Min alone, so both bounds are set to the missing marker when no value was found.
  if (!any) Min = Max = MissingValue;
}

int32_t DimmedColour(int32_t Colour) { return foundation::BlendColor(0xC0C0C0, Colour, 0, 1, 0.32); }

void DrawForecastLine(QPainter& Canvas, const foundation::ScreenRect& Rect,
                      const foundation::TCorvaDoubleList& Times, const std::vector<double>& Line,
                      int32_t First, int32_t Last, double TLeft, double TRight, double Min,
                      double Max, const ForecastLineStyle& Style) {
  if (Min == MissingValue || !(Max > Min)) return;
  const int32_t last = std::min({Last, static_cast<int32_t>(Line.size()) - 1, Times.Count() - 1});
  // One point makes no segment.
  if (last <= First) return;
  const QPen normal(foundation::BgrToQColor(Style.Colour), Style.Width);
  const QPen dimmed(foundation::BgrToQColor(DimmedColour(Style.Colour)), Style.Width);
  Canvas.save();
  auto xOf = [&](int32_t i) { return foundation::ValueToPixel(Rect.Left, Rect.Right, TLeft, TRight, Times.Get(i)); };
  auto yOf = [&](double v) { return foundation::ValueToPixel(Rect.Bottom, Rect.Top, Min, Max, v); };
  // Runs of one colour go out together: a thin run as one polyline; a wide one as its segments,
  // which look the same (the square caps close the joins) and are stroked many times faster than
  // one wide polyline, whose outline the painter fills as one large polygon.
  std::vector<QPoint> run;
  std::vector<QLine> segments;
  const QPen* runPen = nullptr;
  // Has to run before runPen changes, since it strokes the collected points with that pen.
  auto flush = [&] {
    if (run.size() >= 2) {
      Canvas.setPen(*runPen);
      if (Style.Width <= 1) {
        Canvas.drawPolyline(run.data(), static_cast<int>(run.size()));
      } else {
        segments.clear();
        for (size_t k = 1; k < run.size(); ++k) segments.emplace_back(run[k - 1], run[k]);
        Canvas.drawLines(segments.data(), static_cast<int>(segments.size()));
      }
    }
    run.clear();
  };
  for (int32_t i = std::max(First, 0); i < last; ++i) {
    const double a = Line[static_cast<size_t>(i)], b = Line[static_cast<size_t>(i + 1)];
    if (a == MissingValue || b == MissingValue) {
      flush();
      continue;
    }
    // With Lbc 100 and Highlight 20, segments 100 to 120 keep the full colour, so the highlighted
    // part ends at point 121.
    const bool dim = Style.Highlight > 0 && (i < Style.Lbc || i > Style.Lbc + Style.Highlight);
    const QPen* pen = dim ? &dimmed : &normal;
    if (pen != runPen) {
      flush();
      runPen = pen;
    }
    // A new run begins with its segment's first point; after a colour change both runs hold that
    // point and the line stays joined.
    if (run.empty()) run.emplace_back(xOf(i), yOf(a));
    run.emplace_back(xOf(i + 1), yOf(b));
  }
  flush();
  Canvas.restore();
}

}  // namespace neuralnet
