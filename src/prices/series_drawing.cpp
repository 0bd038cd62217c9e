/*
 * Paints a price series and its value columns on a canvas, with the axis, legend and marks that go
 * with them. The plain and window forms of a drawing method share one helper and differ just in
 * the range arrays they pass to it. The helpers turn moments and values into pixels through one
 * mapping, leave out bars outside the time interval and missing values, and gather lines so that
 * many go out in one call. The series is only read; what changes is the state of the canvas.
 */
#include "prices/series_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/axes.h"
#include "foundation/screen_mapping.h"
#include "foundation/polyline_runs.h"
#include "foundation/text_toolbox.h"
#include "prices/price_series.h"

namespace prices {
namespace {

using foundation::BgrToQColor;
using foundation::IsMissing;
using foundation::ScreenRect;
using foundation::ValueToPixel;

bool Present(double x) { return !IsMissing(x); }

using Ranges = std::array<double, NumValueColumns>;

constexpr int32_t kBlue = 0xFF0000, kRed = 0x0000FF, kTeal = 0x808000, kBlack = 0x000000;
constexpr int kMaxBarWidth = 70;
// Neighbouring bars this many ticks apart or more are not joined.
constexpr double kJoinTicks = 5;

void ResetPen(QPainter& Canvas) { Canvas.setPen(QPen(BgrToQColor(kBlack), 1, Qt::SolidLine)); }

// Maps moments and values of one column onto the rectangle.
struct Mapping {
  // R is held by reference, so a mapping must not outlive its rectangle. Y passes Bottom before
  // Top because screen rows grow downwards, which puts Lo at the bottom edge.
  const ScreenRect& R;
  double TFrom, TTo, Lo, Hi;
  int32_t X(double t) const { return ValueToPixel(R.Left, R.Right, TFrom, TTo, t); }
  int32_t Y(double v) const { return ValueToPixel(R.Bottom, R.Top, Lo, Hi, v); }
  bool Inside(double t) const { return TFrom <= t && t <= TTo; }
};

// The column's range when it can be drawn (its minimum below its maximum).
bool ColumnRange(const Ranges& Lo, const Ranges& Hi, int Col, double& Min, double& Max) {
  if (Col < 0 || Col >= NumValueColumns) return false;
  Min = Lo[static_cast<size_t>(Col)];
  Max = Hi[static_cast<size_t>(Col)];
  // Strictly below: a column with one constant value has no height to scale, and callers leave
  // without drawing it.
  return Min < Max;
}

// Bars are numbered from 1 to Count. ColumnRange also checks Col, so its call must stay ahead of
// the lookup in the column table.
void DrawColumnIn(const TTime_Set& S, QPainter& Canvas, const ScreenRect& Rect, int Col,
                  int32_t Color, int Type, double TFrom, double TTo, const Ranges& Lo,
                  const Ranges& Hi) {
  double mn = 0, mx = 0;
  if (!S.Loaded || S.Count() < 2 || !ColumnRange(Lo, Hi, Col, mn, mx)) return;
  const Mapping m{Rect, TFrom, TTo, mn, mx};
  const int width = S.PriceColumnTable[static_cast<size_t>(Col)].ColumnWidth;
  const QColor colour = BgrToQColor(Color);
  Canvas.setPen(QPen(colour, width, Qt::SolidLine));
  const auto value = [&](int32_t i) { return S.Bar(i).Values[static_cast<size_t>(Col)]; };
  // A bar outside the interval is not shown even when its neighbour is, so lines stop at the last
  // bar inside and do not run on to the edge.
  const auto shown = [&](int32_t i) { return m.Inside(S.Bar(i).Time) && Present(value(i)); };

  if (Type == DrawPoints || Type == DrawHistogram) {
    std::vector<QLine> lines;
    for (int32_t i = 1; i <= S.Count(); ++i) {
      if (!shown(i)) continue;
      const int32_t x = m.X(S.Bar(i).Time), y = m.Y(value(i));
      if (Type == DrawPoints) {
        lines.emplace_back(x - 2, y - 2, x + 2, y + 2);
        lines.emplace_back(x - 2, y + 2, x + 2, y - 2);
      } else {
        // The stroke stands on the rectangle's lower edge, which is the column's minimum and not
        // zero.
        lines.emplace_back(x, y, x, Rect.Bottom);
      }
    }
    Canvas.drawLines(lines.data(), static_cast<int>(lines.size()));
  } else if (Type == DrawLine) {
    // Joins within a segment run as polylines; joins across a segment change are drawn after
    // them in the blended colour.
    std::vector<QLine> crossings;
    {
      foundation::PolylineRuns runs(Canvas);
      bool open = false;
      for (int32_t j = 1; j < S.Count(); ++j) {
        const TSingle_Time_Set &a = S.Bar(j), &b = S.Bar(j + 1);
        // The negated less-than also breaks the line on a NaN difference. With a tick of one day,
        // a Friday and the following Monday are 3 ticks apart and are joined, while a gap of 5
        // days stays open.
        if (!shown(j) || !shown(j + 1) || !(b.Time - a.Time < kJoinTicks * S.Tick)) {
          runs.Break();
          open = false;
          continue;
        }
        const QPoint pa(m.X(a.Time), m.Y(value(j))), pb(m.X(b.Time), m.Y(value(j + 1)));
        // A join between segments belongs to neither run: it is kept for later, and the next join
        // starts a new run at the second bar.
        if (S.Segment(j) != S.Segment(j + 1)) {
          crossings.emplace_back(pa, pb);
          runs.Break();
          open = false;
          continue;
        }
        // The left point is added only at the start of a run; after that it is the right point of
        // the join before. Bars 1, 2 and 3 thus give three points, not four.
        if (!open) runs.Point(pa.x(), pa.y());
        runs.Point(pb.x(), pb.y());
        open = true;
      }
    }
    if (!crossings.empty()) {
      const int32_t blend =
          foundation::BlendColor(kBlack, Color, 0, 1, S.Settings().SegmentBlend);
      Canvas.setPen(QPen(BgrToQColor(blend), width, Qt::SolidLine));
      Canvas.drawLines(crossings.data(), static_cast<int>(crossings.size()));
    }
  }
  // The product is negative only for a range with zero strictly inside: -5 to 10 gets the line, 0
  // to 10 does not.
  if ((Type == DrawPoints || Type == DrawLine) && mn * mx < 0) {
    Canvas.setPen(QPen(colour, 1, Qt::DashDotLine));
    Canvas.setBackgroundMode(Qt::TransparentMode);
    const int32_t y = m.Y(0);
    Canvas.drawLine(Rect.Left, y, Rect.Right, y);
  }
  ResetPen(Canvas);
}

// Style 0 is left to DrawColumnIn. The other styles map all four prices with the range of Close,
// so that they share one scale. Strokes are gathered in three lists, one per pen, and drawn at the
// end; a candle's wick and body are painted at once because their order matters.
void DrawPriceIn(const TTime_Set& S, QPainter& Canvas, const ScreenRect& Rect, int32_t LineColor,
                 double TFrom, double TTo, const Ranges& Lo, const Ranges& Hi) {
  if (S.ChartStyle == 0) {
    DrawColumnIn(S, Canvas, Rect, ColClose, LineColor, DrawLine, TFrom, TTo, Lo, Hi);
    return;
  }
  double mn = 0, mx = 0;
  if (S.Count() < 2 || !ColumnRange(Lo, Hi, ColClose, mn, mx)) return;
  const Mapping m{Rect, TFrom, TTo, mn, mx};

  // The bar width follows the smallest of the tick and the first two gaps between bars, so that a
  // tick longer than that spacing does not make the bars too wide.
  double step = S.Tick;
  if (S.Count() > 3)
    step = std::min({step, S.Bar(2).Time - S.Bar(1).Time, S.Bar(3).Time - S.Bar(2).Time});
  // A rectangle 800 pixels wide over 100 days with a step of one day gives a width of 8: ticks
  // reach 4 pixels to the side and a candle body 2.
  double w = TTo > TFrom ? (Rect.Right - Rect.Left) * step / (TTo - TFrom) : 0;
  // Also catches NaN, which must not reach the conversion to an integer.
  if (!(w > 0)) w = 0;
  const int32_t W = static_cast<int32_t>(std::min<double>(w, kMaxBarWidth));

  const PriceSettings& settings = S.Settings();
  const QPen pricePen(BgrToQColor(settings.PricePenColor), 1);
  const QPen openPen(BgrToQColor(kBlue), 1), closePen(BgrToQColor(kRed), 1);
  std::vector<QLine> ranges, opens, closes;
  const bool candles = S.ChartStyle == 2;
  // From these widths on, W / 2 and W / 3 come to at least 1, so ticks and bodies reach at least
  // one pixel sideways.
  if (W < (candles ? 3 : 2)) {
    // Only the ranges are drawn. Bars on one pixel column whose ranges overlap draw one line
    // over their joint range: the mapping keeps the order of values, so the pixels are those
    // of the bars' own lines, and many bars per column cost one line.
    int32_t x = 0;
    double lo = 0, hi = 0;
    bool open = false;
    const auto flush = [&] {
      if (open) ranges.emplace_back(x, m.Y(lo), x, m.Y(hi));
    };
    for (int32_t i = 1; i <= S.Count(); ++i) {
      const TSingle_Time_Set& bar = S.Bar(i);
      if (!m.Inside(bar.Time)) continue;
      if (!Present(bar.High()) || !Present(bar.Low())) continue;
      const double l = std::min(bar.Low(), bar.High()), h = std::max(bar.Low(), bar.High());
      const int32_t bx = m.X(bar.Time);
      // On one pixel column, 10 to 12 and then 11 to 14 become 10 to 14; a following 15 to 16 does
      // not overlap and starts a line of its own.
      if (open && bx == x && l <= hi && h >= lo) {
        lo = std::min(lo, l);
        hi = std::max(hi, h);
        continue;
      }
      flush();
      x = bx;
      lo = l;
      hi = h;
      open = true;
    }
    flush();
  }
  // The width test in the condition skips the whole loop when the narrow form above has done the
  // work.
  for (int32_t i = 1; W >= (candles ? 3 : 2) && i <= S.Count(); ++i) {
    const TSingle_Time_Set& bar = S.Bar(i);
    if (!m.Inside(bar.Time)) continue;
    const int32_t x = m.X(bar.Time);
    const double o = bar.Open(), h = bar.High(), l = bar.Low(), c = bar.Close();
    if (Present(h) && Present(l)) ranges.emplace_back(x, m.Y(l), x, m.Y(h));
    // A candle whose open equals its close has no body and is drawn like a bar, with an open and a
    // close tick.
    if (!candles || o == c) {
      if (Present(o)) opens.emplace_back(x - W / 2, m.Y(o), x, m.Y(o));
      if (Present(c)) closes.emplace_back(x, m.Y(c), x + W / 2, m.Y(c));
      continue;
    }
    // Without an open or a close there is no body; a range queued above stays in the list and is
    // drawn after the loop.
    if (!Present(o) || !Present(c)) continue;
    const QRect body(QPoint(x - W / 3, std::min(m.Y(o), m.Y(c))),
                     QPoint(x + W / 3, std::max(m.Y(o), m.Y(c))));
    const QColor fill =
        BgrToQColor(c >= o ? settings.RisingCandleColor : settings.FallingCandleColor);
    // The wick goes under the body.
    if (Present(h) && Present(l)) {
      Canvas.setPen(pricePen);
      // The last entry is this bar's own range, pushed above under the same test. It is removed
      // again so that the final batch does not draw it over the body.
      Canvas.drawLine(ranges.back());
      ranges.pop_back();
    }
    if (W < 7) {
      Canvas.fillRect(body, fill);
    } else {
      Canvas.setPen(QPen(BgrToQColor(kTeal), 1));
      Canvas.setBrush(fill);
      Canvas.drawRect(body);
      Canvas.setBrush(Qt::NoBrush);
    }
  }
  Canvas.setPen(pricePen);
  Canvas.drawLines(ranges.data(), static_cast<int>(ranges.size()));
  Canvas.setPen(openPen);
  Canvas.drawLines(opens.data(), static_cast<int>(opens.size()));
  Canvas.setPen(closePen);
  Canvas.drawLines(closes.data(), static_cast<int>(closes.size()));
  ResetPen(Canvas);
}

void DrawColumnsIn(const TTime_Set& S, QPainter& Canvas, const ScreenRect& Rect,
                   const foundation::ObjectSet& Columns,
                   const std::array<int32_t, NumValueColumns>& Colors, int Type, double TFrom,
                   double TTo, const Ranges& Lo, const Ranges& Hi) {
  // Pass 0 takes the volume columns and pass 1 the others, so the others lie over the volume
  // histogram.
  for (int pass = 0; pass < 2; ++pass)
    for (int c = 0; c < NumValueColumns; ++c) {
      const PriceColumnEntry& e = S.PriceColumnTable[static_cast<size_t>(c)];
      if (!Columns.Contains(c) || e.ColumnName.empty()) continue;
      const bool volume = IsVolumeIndex(e.ColumnDefinition);
      if (volume != (pass == 0)) continue;
      DrawColumnIn(S, Canvas, Rect, c, Colors[static_cast<size_t>(c)],
                   volume ? DrawHistogram : Type, TFrom, TTo, Lo, Hi);
    }
}

void DrawScaleIn(const TTime_Set& S, QPainter& Canvas, const ScreenRect& Rect,
                 const foundation::ObjectSet& Columns, const Ranges& Lo, const Ranges& Hi) {
  QFont font = Canvas.font();
  font.setFamily("Arial");
  font.setBold(false);
  font.setItalic(false);
  Canvas.setFont(font);
  // One axis serves the whole set: the first named column of the fixed group wins, otherwise the
  // first named one. If neither search succeeds, col stays -1 and ColumnRange turns it away.
  int col = -1;
  for (int c = 0; c < NumValueColumns && col < 0; ++c) {
    const PriceColumnEntry& e = S.PriceColumnTable[static_cast<size_t>(c)];
    if (Columns.Contains(c) && !e.ColumnName.empty() && e.ColumnScaleGroup == FixedScaleGroup)
      col = c;
  }
  for (int c = 0; c < NumValueColumns && col < 0; ++c)
    if (Columns.Contains(c) && !S.PriceColumnTable[static_cast<size_t>(c)].ColumnName.empty())
      col = c;
  double mn = 0, mx = 0;
  if (!ColumnRange(Lo, Hi, col, mn, mx)) return;
  Canvas.setBackgroundMode(Qt::TransparentMode);
  ResetPen(Canvas);
  foundation::DrawValueAxis(Canvas, Rect, 1, mn, mx, "");
  ResetPen(Canvas);
}

}  // namespace

void TTime_Set::DrawPrice(QPainter& Canvas, const ScreenRect& Rect, int32_t LineColor, double TFrom,
                          double TTo) const {
  DrawPriceIn(*this, Canvas, Rect, LineColor, TFrom, TTo, Min, Max);
}

void TTime_Set::DrawPriceInWindow(QPainter& Canvas, const ScreenRect& Rect, int32_t LineColor,
                                  double TFrom, double TTo) const {
  DrawPriceIn(*this, Canvas, Rect, LineColor, TFrom, TTo, WinMin, WinMax);
}

void TTime_Set::DrawColumn(QPainter& Canvas, const ScreenRect& Rect, int Col, int32_t Color,
                           int Type, double TFrom, double TTo) const {
  DrawColumnIn(*this, Canvas, Rect, Col, Color, Type, TFrom, TTo, Min, Max);
}

void TTime_Set::DrawColumnInWindow(QPainter& Canvas, const ScreenRect& Rect, int Col, int32_t Color,
                                   int Type, double TFrom, double TTo) const {
  DrawColumnIn(*this, Canvas, Rect, Col, Color, Type, TFrom, TTo, WinMin, WinMax);
}

void TTime_Set::DrawColumns(QPainter& Canvas, const ScreenRect& Rect,
                            const foundation::ObjectSet& Columns,
                            const std::array<int32_t, NumValueColumns>& Colors, int Type,
                            double TFrom, double TTo) const {
  DrawColumnsIn(*this, Canvas, Rect, Columns, Colors, Type, TFrom, TTo, Min, Max);
}

void TTime_Set::DrawColumnsInWindow(QPainter& Canvas, const ScreenRect& Rect,
                                    const foundation::ObjectSet& Columns,
                                    const std::array<int32_t, NumValueColumns>& Colors, int Type,
                                    double TFrom, double TTo) const {
  DrawColumnsIn(*this, Canvas, Rect, Columns, Colors, Type, TFrom, TTo, WinMin, WinMax);
}

void TTime_Set::DrawScale(QPainter& Canvas, const ScreenRect& Rect,
                          const foundation::ObjectSet& Columns) const {
  DrawScaleIn(*this, Canvas, Rect, Columns, Min, Max);
}

void TTime_Set::DrawScaleInWindow(QPainter& Canvas, const ScreenRect& Rect,
                                  const foundation::ObjectSet& Columns) const {
  DrawScaleIn(*this, Canvas, Rect, Columns, WinMin, WinMax);
}

void TTime_Set::DrawLegend(QPainter& Canvas, const ScreenRect& Rect,
                           std::vector<TActive_Rect>* ActiveRects,
                           const foundation::ObjectSet& Columns) const {
  if (ActiveRects) ActiveRects->clear();
  QFont font("Arial");
  font.setBold(true);
  font.setPointSize(8);
  Canvas.setFont(font);
  Canvas.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics metrics(font);
  const int height = metrics.height();
  int y = Rect.Top;
  for (int c = 0; c < NumValueColumns; ++c) {
    const PriceColumnEntry& e = PriceColumnTable[static_cast<size_t>(c)];
    if (e.ColumnName.empty() || !Columns.Contains(c)) continue;
    std::string name = e.ColumnName;
    IndexDefinitionShortName(e.ColumnDefinition, name);
    const QString text = QString::fromStdString(foundation::ShortenText(name, 14));
    Canvas.fillRect(QRect(QPoint(Rect.Left + 1, y + 1), QPoint(Rect.Left + 5, y + height - 2)),
                    BgrToQColor(kRed));
    Canvas.setPen(BgrToQColor(e.ColumnColor));
    // drawText takes the baseline, so the ascent is added to the top of the row.
    Canvas.drawText(Rect.Left + 5, y + metrics.ascent(), text);
    if (ActiveRects)
      ActiveRects->push_back(
          {Rect.Left, y, Rect.Left + metrics.horizontalAdvance(text) + 5, y + height, c});
    y += height;
  }
  ResetPen(Canvas);
}

// The format goes by the whole-series range, so it does not change with the viewed window. A range
// of 150 gives "%7.4f"; exactly 200 already gives "%9.2f".
std::string TTime_Set::ColumnLabelFormat(int Col) const {
  if (Col < 0 || Col >= NumValueColumns) return "%f";
  const double range = Max[static_cast<size_t>(Col)] - Min[static_cast<size_t>(Col)];
  if (range < 200) return "%7.4f";
  if (range < 12000) return "%9.2f";
  return "%f";
}

void DrawTimeMarker(QPainter& Canvas, const ScreenRect& Rect, double TFrom, double TTo, double T,
                    int Width, int32_t Color) {
  Canvas.setPen(QPen(BgrToQColor(Color), Width));
  const int32_t x = ValueToPixel(Rect.Left, Rect.Right, TFrom, TTo, T);
  Canvas.drawLine(x, Rect.Bottom, x, Rect.Top);
}

void DrawTurnDot(QPainter& Canvas, int32_t X, int32_t Y, bool Top) {
  Canvas.setPen(QPen(Qt::red, 1));
  Canvas.setBrush(Top ? QColor(Qt::yellow) : QColor(0, 255, 0));
  Canvas.drawEllipse(QPoint(X, Y), 4, 4);
  // The brush is emptied so that shapes drawn next are not filled with the dot's colour.
  Canvas.setBrush(Qt::NoBrush);
}

}  // namespace prices
