/*
 * Paints a composite in two ways: as a diagram over the term's axis and as a time chart over the
 * bars. For the diagram, DiagramTitle runs early because it also sets DiagramHarmonic and
 * FewCycles, which later steps test; the area under the title strip is then shared out between the
 * composite and the zone strips. The time chart scales its curves by the minimum and maximum it
 * has just refreshed for the visible bars. Both save the painter's state and restore it at the
 * end, and both change objects handed to them, such as the composite's caption and the curve's
 * stored Min and Max.
 */
#include "composite/composite_diagram.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdio>

#include "composite/composite_analysis.h"
#include "composite/composite_colours.h"
#include "composite/composite_drawing.h"
#include "events/event_periods.h"
#include "foundation/axes.h"
#include "foundation/glyphs.h"
#include "foundation/predictor_profile.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "models/marked_moment.h"
#include "prices/price_series.h"

namespace composite {

using foundation::IsMissing;
using foundation::ScreenRect;

namespace {

// Right and Bottom are treated as exclusive: Left 10 and Right 110 give a width of 100, so
// neighbouring rectangles that share an edge do not overlap.
QRect ToQRect(const ScreenRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
// Red is the low byte, so 0x808000 becomes red 0, green 128, blue 128.
QColor Colour(int32_t Bgr) { return QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF); }

QFont Font(const char* Family, int Points, bool Bold, bool Italic) {
  QFont f(Family);
  f.setPointSize(Points);
  f.setBold(Bold);
  f.setItalic(Italic);
  return f;
}

// Format must take exactly one double. Text longer than 63 characters is cut, not written past the
// buffer.
std::string Printf(const char* Format, double X) {
  char s[64];
  std::snprintf(s, sizeof s, Format, X);
  return s;
}

// The pens of the split curves 1..7.
constexpr std::array<int32_t, 7> SplitPens = {0x0000FF, 0xFF0000, 0x000000, 0xFF00FF,
                                              0x00FF00, 0x808000, 0x808080};

// Code 7 is left out on purpose of the tests below: it can get aspect marks, but it gets no zodiac
// scale and its arrow direction comes from a plain comparison.
bool IsLongitudeCode(int Code) { return Code == 0 || Code == 1 || Code == 2 || Code == 8; }

}  // namespace

// Besides the text it returns the harmonic and the few-cycles flag through its reference
// arguments, and DrawCompositeDiagram depends on both being set before it lays out the rest.
std::string DiagramTitle(const DiagramInput& Input, double& DiagramHarmonic, bool& FewCycles) {
  const CompositeAnalysis& a = *Input.Analysis;
  const CompositeOptions& o = *Input.Options;
  const auto name = [&](int32_t Slot) {
    // A slot outside the table gives an empty name instead of an out-of-range read.
    return Slot >= 0 && Slot < foundation::NumObjectSlots ? Input.Glyphs->ObjectSlotNames[static_cast<size_t>(Slot)]
                                                          : std::string();
  };
  DiagramHarmonic = HarmonicValue(o.HarmonicItem);
  std::string t;
  // B is named before A because the angle itself is computed as B minus A in ComputeTermSeries.
  if (o.Term.ObjectA == o.Term.ObjectB)
    t = name(o.Term.ObjectA) + " position ";
  else if (o.Term.Midpoint)
    t = name(o.Term.ObjectB) + " / " + name(o.Term.ObjectA) + " position ";
  else
    t = name(o.Term.ObjectB) + " - " + name(o.Term.ObjectA) + " angle ";
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(o.Term.Code);
  if (c) t += c->TitleWord;
  if (DiagramHarmonic != 1) t += "  " + Printf("%f", DiagramHarmonic) + "H";
  const double z = a.CyclesInBasicInterval();
  // A missing cycle count is not "few": the flag stays false and the title carries no count. With
  // 1.5 cycles the title ends in "(only  1.50 cycles)"; with 5 it ends in "( 5.00 cycles)" when
  // all points are used and "(last  5.00 cycles)" otherwise.
  FewCycles = !IsMissing(z) && z < 2;
  if (!IsMissing(z)) {
    const std::string cycles = Printf("%5.2f", z) + " cycles)";
    if (FewCycles)
      t += "  (only " + cycles;
    else
      t += (a.BasicIntervalMode == UseAllPoints ? "  (" : "  (last ") + cycles;
  }
  if (Input.RandomTest) t += "  Random Test !!!";
  return t;
}

DiagramOutput DrawCompositeDiagram(QPainter& Canvas, const ScreenRect& Rect, const DiagramInput& Input) {
  DiagramOutput out;
  CompositeAnalysis& a = *Input.Analysis;
  const CompositeOptions& o = *Input.Options;
  // This return comes before the painter's state is saved, so the canvas is left untouched and the
  // caller gets the default output.
  if (!a.CoordinatesAvailable) return out;
  Canvas.save();
  // 1. The background.
  if (Input.Fill) Canvas.fillRect(ToQRect(Rect), Qt::white);
  // 2.-4. The title and its strip.
  out.Title = DiagramTitle(Input, out.DiagramHarmonic, out.FewCycles);
  const QFont title_font = Font("Arial", 11, true, true);
  const int strip_h = QFontMetrics(Font("Arial", 9, true, true)).height() + 2;
  const ScreenRect strip{Rect.Left, Rect.Top, Rect.Right, Rect.Top + strip_h};
  // The strip's bottom is the area's top, so the diagram is laid out below the title and out.Area
  // tells the caller where it lies.
  const ScreenRect area{Rect.Left, strip.Bottom, Rect.Right, Rect.Bottom};
  out.Area = area;
  // 5. The band of the composite and the strips under it.
  const bool zone_strip = Input.WithZones && o.ZoneKind != ZoneEmpty;
  ScreenRect zones{}, predictable{};
  out.BandTop = 0;
  if (zone_strip) {
    // Band limits run on a scale of 0 to 100. With the active zones shown the composite gives up
    // the lower part, a little more of it when the predictable zones need room as well.
    out.BandBottom = Input.ZonesEnabled ? 55 : 60;
    const ScreenRect below = foundation::TDistribution::GetPlotRectBelow(area, out.BandBottom);
    zones = below;
    if (Input.ZonesEnabled) {
      // Multiplying before dividing keeps the integer share exact enough: for a space from 300 to
      // 500 the split falls at 300 + 200 * 93 / 100 = 486, leaving 486 to 500 for the predictable
      // zones. The active zones are then trimmed to 302 to 485.
      zones.Bottom = below.Top + (below.Bottom - below.Top) * 93 / 100;
      predictable = below;
      predictable.Top = zones.Bottom;
    }
    zones.Top += 2;
    zones.Bottom -= 1;
  } else {
    // Without the active zones the predictable strip takes what lies below 96, and with neither
    // strip the composite fills the whole band.
    out.BandBottom = Input.ZonesEnabled ? 96 : 100;
    if (Input.ZonesEnabled) predictable = foundation::TDistribution::GetPlotRectBelow(area, 96);
  }
  // 6.-7. The composite.
  const bool position = o.Term.ObjectA == o.Term.ObjectB || o.Term.Midpoint;
  // A zodiac scale fits only a position on the full circle. With harmonic 2 the axis covers 180
  // degrees, so signs of 30 degrees would no longer stand at their places.
  const bool zodiac = position && IsLongitudeCode(o.Term.Code) && out.DiagramHarmonic == 1;
  foundation::TDistribution& composite = a.CompositeDistribution;
  composite.SetCaption("\u00b0");
  const foundation::DistributionDrawing drawing{.Zodiac = zodiac, .Fill = Input.Fill, .Top = out.BandTop,
                                                .Bottom = out.BandBottom, .Glyphs = Input.Glyphs};
  if (!Input.Summary)
    composite.DrawFrame(Canvas, area, drawing);
  else if (Input.ColoredStyle)
    composite.Draw(Canvas, area, drawing);
  else
    composite.DrawSignedCurve(Canvas, area, drawing);
  // The plot frame is the one reference for marks, phase numbers and the clicked moment, and it is
  // returned so that the caller can work with the same rectangle.
  out.Plot = foundation::TDistribution::PlotFrame(area);
  const ScreenRect plot = out.Plot;
  // 8. The split curves.
  if (Input.ShowSplit) {
    // The clamped count indexes SplitPens, which has seven entries, so MaxSplitIntervals must not
    // grow past 7 without more pens.
    const int32_t k = std::clamp(o.SplitCount, 2, MaxSplitIntervals);
    for (int32_t j = 0; j < k; ++j) {
      Canvas.setPen(QPen(Colour(SplitPens[static_cast<size_t>(j)]), 1));
      // The split curves get the same area and band as the composite, which keeps them on its
      // axis.
      a.SplitDistributions[static_cast<size_t>(j)].DrawCurve(Canvas, area, out.BandTop, out.BandBottom);
    }
  }
  // 9. The aspects of an angle that runs full circles.
  const int code = o.Term.Code;
  // The marks stand at fixed degrees of a 0 to 360 axis. A harmonic other than 1, a midpoint, a
  // single body or a pair that does not run the full circle would put them at meaningless places,
  // so each of these is excluded.
  if ((IsLongitudeCode(code) || code == 7) && out.DiagramHarmonic == 1 && o.Term.ObjectA != o.Term.ObjectB &&
      !o.Term.Midpoint && !events::IsNonCyclingPair(o.Term.ObjectA, o.Term.ObjectB, code))
    DrawAspectMarks(Canvas, plot, *Input.Glyphs);
  // 10. The phases.
  if (code == 7 && o.Term.ObjectA == o.Term.ObjectB) {
    const int body = o.Term.ObjectA;
    if ((body == 2 || body == 3) && out.DiagramHarmonic == 1) {
      const ScreenRect axis = foundation::TDistribution::ScaleFrame(area);
      // The shading is a band 11 pixels high along the bottom of the scale frame, not over the
      // plot.
      const ScreenRect band{axis.Left, axis.Bottom - 11, axis.Right, axis.Bottom};
      const double edge = body == 2 ? 55 : 42;
      const QBrush brush(QColor(192, 192, 192), body == 2 ? Qt::DiagCrossPattern : Qt::SolidPattern);
      // The two stretches lie evenly around 0 on the circle: for body 2 they are 0 to 55 and 305
      // to 360, for body 3 they are 0 to 42 and 318 to 360.
      for (const auto& [from, to] : {std::pair{0.0, edge}, std::pair{360 - edge, 360.0}}) {
        const int x1 = foundation::ValueToPixel(band.Left, band.Right, 0, 360, from);
        const int x2 = foundation::ValueToPixel(band.Left, band.Right, 0, 360, to);
        Canvas.fillRect(QRect(x1, band.Top, x2 - x1, band.Bottom - band.Top), brush);
      }
    }
    DrawPhaseNumbers(Canvas, plot);
  }
  // 11. The clicked moment.
  const int32_t n = Input.Model ? Input.Model->DynBarCount() : 0;
  // The last bar is excluded because the direction is found from the next bar, bar + 1. Without a
  // model n is 0, so no arrow is drawn.
  if (Input.Clicked && Input.Clicked->Bar >= 1 && Input.Clicked->Bar < n) {
    const int32_t bar = Input.Clicked->Bar;
    const double v = a.CoordinateSeries->GetValue(bar), w = a.CoordinateSeries->GetValue(bar + 1);
    if (!IsMissing(v) && !IsMissing(w)) {
      int dir;
      // Multiplying by the harmonic stretches the folded period back to a full circle, so the
      // shorter way round shows the direction across the fold. With harmonic 2, v = 179 and w = 1
      // become 358 and 2, a step of +4, and the arrow points right although the value dropped.
      // Other codes compare the values directly, and equal values point left.
      if (IsLongitudeCode(code))
        dir = foundation::AngleDiff(v * out.DiagramHarmonic, w * out.DiagramHarmonic) > 0 ? 24 : -24;
      else
        dir = v >= w ? -24 : 24;
      // The unmultiplied value is used here, since RangeMin and RangeMax are in the units of the
      // series.
      const int x = foundation::ValueToPixel(plot.Left, plot.Right, a.RangeMin, a.RangeMax, v);
      Canvas.setPen(QPen(Qt::black, 1));
      Canvas.drawLine(x, plot.Bottom, x, plot.Top);
      foundation::DrawArrowAngle(Canvas, x, plot.Top + 5, x + dir, plot.Top + 5, 0.8, 12);
      if (Input.Draw) {
        const QString text = QString::fromStdString(
            Input.Model->TimeToText(Input.Model->BarTime(bar), false, false, true, Input.Draw->Texts()));
        const QFont f = Font("Arial", 8, false, true);
        Canvas.setFont(f);
        const QFontMetrics m(f);
        // In the right half of the plot the text goes to the left of the line, otherwise to the
        // right, which keeps it away from the nearer edge.
        const int tx = x > (plot.Left + plot.Right) / 2 ? x - 4 - m.horizontalAdvance(text) : x + 4;
        // drawText takes the baseline, so the ascent is added to put the top of the text 18 pixels
        // below the plot's top.
        Canvas.drawText(tx, plot.Top + 18 + m.ascent(), text);
      }
    }
  }
  // 12. The title.
  Canvas.fillRect(ToQRect(strip), out.FewCycles ? QColor(215, 213, 212) : QColor(Qt::yellow));
  Canvas.setFont(title_font);
  Canvas.setPen(Qt::black);
  Canvas.drawText(ToQRect(strip), Qt::AlignCenter, QString::fromStdString(out.Title));
  // 13. The active zones' strip.
  if (zone_strip && zones.Bottom > zones.Top) {
    Canvas.fillRect(ToQRect(zones), QColor(255, 255, 229));
    // The upper half belongs to the plus positions and zones, the lower half to the minus ones.
    const int middle = (zones.Top + zones.Bottom) / 2;
    const ScreenRect upper{zones.Left, zones.Top, zones.Right, middle};
    const ScreenRect lower{zones.Left, middle, zones.Right, zones.Bottom};
    const CompositeColors& colours = *Input.Colors;
    const bool turns = o.ZoneKind == ZoneTurningPoints;
    Canvas.setFont(Font(LabelFontFamily(), 8, false, false));
    const QFontMetrics m(Canvas.font());
    const auto label = [&](const ScreenRect& Half, const char* Text, int32_t Color) {
      Canvas.setPen(Colour(Color));
      // The labels stand in the margin left of the strip, right-aligned to end 3 pixels before it.
      Canvas.drawText(QRect(Rect.Left, Half.Top, zones.Left - Rect.Left - 3, Half.Bottom - Half.Top),
                      Qt::AlignRight | Qt::AlignVCenter, Text);
    };
    label(upper, turns ? "Top" : "Up", colours.SpecPointsTopColor);
    label(lower, turns ? "Bottom" : "Down", colours.SpecPointsBottomColor);
    if (Input.Points) {
      // Ticks are mapped with the term's own range, so each stands at its term value along the
      // strip. Missing positions are skipped.
      const auto ticks = [&](const foundation::TCorvaDoubleList& List, int Y1, int Y2, int32_t Color) {
        Canvas.setPen(QPen(Colour(Color), 1));
        for (double p : List.Values())
          if (!IsMissing(p)) {
            const int x = foundation::ValueToPixel(zones.Left, zones.Right, a.RangeMin, a.RangeMax, p);
            Canvas.drawLine(x, Y1, x, Y2);
          }
      };
      ticks(a.PlusPositions, middle, upper.Top, colours.SpecPointsTopColor);
      ticks(a.MinusPositions, lower.Bottom, middle, colours.SpecPointsBottomColor);
    }
    if (Input.Zones) {
      const auto columns = [&](foundation::TDistribution& D, const ScreenRect& Half) {
        const int w = Half.Right - Half.Left, h = Half.Bottom - Half.Top;
        // An image without width or height cannot be painted on, so a half that has shrunk to
        // nothing is left out.
        if (w <= 0 || h <= 0) return;
        // A new QImage has undefined pixels, so it is filled before use; white is also what the
        // combining step below needs.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        D.DrawColumns(p, ScreenRect{0, 0, w, h}, o.CriticalChi, 0, 0, 100);
        // The painter must let go of the image before the image is drawn onto the canvas.
        p.end();
        // The pixels are combined with a bitwise AND: white leaves the canvas as it is, so the
        // strip's tint and the ticks drawn earlier show through around the columns. Plain drawing
        // would cover them with a white block.
        Canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        Canvas.drawImage(Half.Left, Half.Top, image);
        // Normal painting must come back here, because the lines and texts that follow use the
        // same canvas.
        Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
      };
      columns(a.PlusZoneDistribution, upper);
      columns(a.MinusZoneDistribution, lower);
    }
    // Drawn after both column images so that the dividing line stays on top of them.
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.drawLine(zones.Left, middle, zones.Right, middle);
    // The count of marked bars, after a capital sigma.
    const QString count = QString::fromUtf8("\u03a3=") + QString::number(a.MarkedCount);
    Canvas.setFont(Font(LabelFontFamily(), 8, false, false));
    Canvas.drawText(zones.Left - 3 - QFontMetrics(Canvas.font()).horizontalAdvance(count),
                    middle + QFontMetrics(Canvas.font()).ascent() / 2, count);
    Canvas.setFont(Font("Arial", 7, false, false));
    // The note names the threshold that goes with the zone kind: the zigzag's minimum change for
    // turning points, otherwise the minimum price change.
    const std::string note = turns ? "Zigzag " + Printf("%4.1f", o.ZigzagMinChange) + "%"
                                   : "Min Price Changes " + Printf("%4.1f", o.MinChanges) + "%";
    Canvas.drawText(Rect.Left + 2, Rect.Bottom - 3, QString::fromStdString(note));
  }
  // 14. The predictable zones' strip.
  if (predictable.Bottom - 1 > predictable.Top) {
    // When no predictable strip was laid out the rectangle is all zeros, and the test above is
    // false for it. The bottom row of pixels is left free.
    ScreenRect s = predictable;
    s.Bottom -= 1;
    // The inactive colour goes down first as the ground over which the profile then draws its
    // band.
    Canvas.fillRect(ToQRect(s), Colour(Input.Colors->InactiveZonesColor));
    a.PredictableProfile.DrawColorBandAll(Canvas, s, Input.Colors->PredictableZonesLowColor,
                                          Input.Colors->PredictableZonesHighColor, 0x00FFFF);
  }
  Canvas.restore();
  return out;
}

// ---------------------------------------------------------------------------------------------
// The time chart

void DrawCompositeTimeChart(QPainter& Canvas, const ScreenRect& Rect, const TimeChartInput& Input) {
  CompositeAnalysis* a = Input.Analysis;
  models::TFindDynamic& model = *Input.Model;
  // With an analysis its view, curve and signals win, and First, Last, Curve and Signals of the
  // input are ignored.
  const int32_t first = a ? a->ViewFirstBar : Input.First, last = a ? a->ViewLastBar : Input.Last;
  astro::TDArray* shown_curve = a ? a->CompositeCurve.get() : Input.Curve;
  const astro::TDArray* turns = a ? a->Signals.get() : Input.Signals;
  // At least two bars are needed, since a single bar gives a span of zero to map onto the width.
  // Returning before the save leaves the painter unchanged.
  if (last <= first || !shown_curve) return;
  const double t_first = model.BarTime(first), t_last = model.BarTime(last);
  Canvas.save();
  const int h = Rect.Bottom - Rect.Top;
  // For a height of 400 the curves take offsets 28 to 272 and the time axis the rest down to 400.
  const ScreenRect chart{Rect.Left, Rect.Top + h * 7 / 100, Rect.Right, Rect.Top + h * 68 / 100};
  const ScreenRect axis{Rect.Left, chart.Bottom, Rect.Right, Rect.Bottom};
  // 2. The profile's zones.
  const foundation::TPredictorProfile* profile = Input.Profile;
  if (Input.WithProfile && profile && !IsMissing(profile->TrainingEnd())) {
    const double e = profile->TrainingEnd();
    const QColor training = Colour(profile->Options().TrainingColor());
    const QColor testing = Colour(profile->Options().TestingColor());
    // When training ends outside the shown span there is no border to draw: the whole rectangle
    // gets the training colour if the end lies at or after the last bar, and the testing colour if
    // it lies before the first.
    if (e < t_first || e > t_last) {
      Canvas.fillRect(ToQRect(Rect), e >= t_last ? training : testing);
    } else {
      const int x = foundation::ValueToPixel(Rect.Left, Rect.Right, t_first, t_last, e);
      Canvas.fillRect(QRect(Rect.Left, Rect.Top, x - Rect.Left, h), training);
      Canvas.fillRect(QRect(x, Rect.Top, Rect.Right - x, h), testing);
    }
    // The intervals come after the two fills, which would otherwise paint over them.
    profile->DrawIntervalsOnChart(Canvas, Rect, t_first, t_last);
  }
  // 3. The composite.
  astro::TDArray& curve = *shown_curve;
  // This overwrites the curve's stored Min and Max with those of the visible bars. Both the curve
  // and the signal dots below are scaled by them, so the refresh must come first.
  curve.UpdateMinMaxInRange(first, last);
  Canvas.setPen(QPen(Qt::black, Input.PenWidth));
  curve.DrawRange(Canvas, chart, curve.Min, curve.Max, first, last);
  // 4. The signals.
  if (Input.ShowBuySell && turns) {
    const astro::TDArray& s = *turns;
    // Counts the signals in view to choose the arrow style below.
    int32_t shown = 0;
    for (int32_t i = s.Lo(); i <= s.Hi(); ++i)
      if (s.GetValue(i) != 0 && i >= first && i <= last) ++shown;
    const int ch = chart.Bottom - chart.Top;
    for (int32_t i = s.Lo(); i <= s.Hi(); ++i) {
      const double sig = s.GetValue(i), v = curve.GetValue(i);
      // A signal at a bar where the curve is missing has no height to stand at, so it is skipped.
      if (sig == 0 || i < first || i > last || IsMissing(v)) continue;
      const int x = foundation::ValueToPixel(chart.Left, chart.Right, first, last, i);
      const int y = foundation::ValueToPixel(chart.Bottom, chart.Top, curve.Min, curve.Max, v);
      const QColor c = sig > 0 ? QColor(Qt::red) : QColor(Qt::blue);
      Canvas.setPen(QPen(c, 3));
      Canvas.setBrush(Qt::yellow);
      Canvas.drawEllipse(QPoint(x, y), 2, 2);
      // Screen y grows downward, so a positive signal's line runs down from the curve and a
      // negative one's up, each by a fifth of the chart's height.
      const int y2 = sig > 0 ? y + ch / 5 : y - ch / 5;
      // The style depends on the pixels per signal: at a width of 800, 30 signals leave 26 and
      // take DrawArrow, while 50 leave 16 and take DrawArrowAngle.
      if (shown > 0 && (chart.Right - chart.Left) / shown > 20)
        foundation::DrawArrow(Canvas, x, y, x, y2, 0.7);
      else
        foundation::DrawArrowAngle(Canvas, x, y, x, y2, 0.7, 12);
    }
    // Clears the yellow fill so that shapes drawn later are not filled with it.
    Canvas.setBrush(Qt::NoBrush);
  }
  // 5. The close and the target.
  prices::TTime_Set& prices = model.Prices();
  if (Input.DrawIndex && prices.Count() > 0) {
    prices.ComputeWindowRanges(t_first, t_last);
    Canvas.setPen(QPen(Colour(Input.IndexColor), Input.PenWidth));
    prices.DrawColumnInWindow(Canvas, chart, 3, Input.IndexColor, 0, t_first, t_last);
  }
  if (Input.DrawTarget && a) {
    astro::TDArray& target = *a->Target;
    // The target is fitted to its own visible range, so its height on the chart cannot be compared
    // with the composite's; only the shapes and turns can.
    target.UpdateMinMaxInRange(first, last);
    Canvas.setPen(QPen(Colour(Input.TargetColor), Input.PenWidth));
    target.DrawRangePolyline(Canvas, chart, target.Min, target.Max, first, last);
  }
  // 6. The axis and the marked moment.
  Canvas.setPen(QPen(Qt::black, 1));
  if (Input.Draw) model.DrawTimeAxis(Canvas, axis, t_first, t_last, nullptr, *Input.Draw);
  if (Input.Clicked)
    model.DrawMomentLine(Canvas, ScreenRect{chart.Left, chart.Top, chart.Right, Rect.Bottom}, first, last,
                         *Input.Clicked);
  Canvas.restore();
}

}  // namespace composite
