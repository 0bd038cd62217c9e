// What the analyzer draws: the "Last Swings" panel, the distribution chart with its read-out and
// the bands dragged out on it, the "View" tab, and its share of the main chart (the bands and
// the hovered level over the price, the widened price scale, the profile strip, the last
// turning point and the zigzag).

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/screen_mapping.h"
#include "foundation/pair_lists.h"
#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"
#include "prices/price_series.h"
#include "prices/series_drawing.h"
#include "prices/standard_ratios.h"
#include "prices/windows/turning_points_boxes.h"
#include "prices/windows/turning_points_window.h"

namespace prices {

using foundation::IsMissing;
using foundation::MissingValue;
using foundation::ScreenRect;
using foundation::ValueToPixel;

namespace {

const QColor kTeal(0, 128, 128);
const QColor kFib = Qt::magenta;

// The colour F of the way from A to B.
QColor Mix(const QColor& A, const QColor& B, double F) {
  return QColor::fromRgbF(static_cast<float>(A.redF() + (B.redF() - A.redF()) * F),
                          static_cast<float>(A.greenF() + (B.greenF() - A.greenF()) * F),
                          static_cast<float>(A.blueF() + (B.blueF() - A.blueF()) * F));
}

// A stripe's colour by how many earlier stripes fell on its place.
QColor StripeColour(const QColor& Side, int Earlier) {
  if (Earlier == 0) return Mix(Qt::white, Side, 0.5);
  if (Earlier == 1) return Mix(Qt::white, Side, 0.75);
  return Side;
}

QFont ArialFont(int Points, bool Bold = false) {
  QFont f(foundation::ChartFontName);
  f.setPointSize(Points);
  f.setBold(Bold);
  return f;
}

bool Within(double V, double Lo, double Hi) { return !IsMissing(V) && V >= Lo && V <= Hi; }

// Text in bold Arial 8 ending 2 pixels left of the dot at (X, Y), above it for a top and below
// for a bottom, kept between Top and Bottom.
void DotLabel(QPainter& Canvas, int X, int Y, bool TopSide, const QString& Text,
              const QColor& Colour, int Top, int Bottom) {
  Canvas.setFont(ArialFont(8, true));
  Canvas.setPen(Colour);
  const QFontMetrics m = Canvas.fontMetrics();
  const int w = m.horizontalAdvance(Text), h = m.height();
  int top = TopSide ? Y - 1 - h : Y;
  top = std::clamp(top, Top, std::max(Top, Bottom - h));
  Canvas.drawText(QRect(X - 2 - w, top, w, h), Qt::AlignRight | Qt::AlignTop, Text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Last Swings

void TWW_Zigzag::DrawLastSwings(QPainter& Canvas, const ScreenRect& Rect) {
  const TTurnPoint_Info_List& tp = turn_points_;
  Canvas.fillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top),
                  tp.LastSide == 1 ? QColor(221, 221, 255) : QColor(255, 221, 221));
  const RatioDefinition def = terms_.Definition();
  const int32_t count = tp.Count();
  const int32_t n = def.Kind == RatioPriceLevel
                        ? std::max(3, std::abs(def.Off3) + 1)
                        : std::max({3, std::abs(def.Off1) + 1, std::abs(def.Off2) + 1});
  const int32_t first = std::max(0, count - n - 1);
  if (count - first - 1 <= 0 || series_.Count() == 0) return;
  const double from = tp.Items[static_cast<size_t>(first)].Time;
  const double to = series_.Bar(series_.Count()).Time;
  const ScreenRect inner{Rect.Left + 3, Rect.Top + 4, Rect.Right - 7, Rect.Bottom - 21};
  series_.SaveRanges();
  series_.ComputeWindowRanges(from, to);
  const double lo = series_.WinMin[ColClose], hi = series_.WinMax[ColClose];
  Canvas.save();
  Canvas.setPen(QPen(Qt::black, 1));
  series_.DrawPriceInWindow(Canvas, inner, 0, from, to);
  series_.RestoreRanges();
  const auto x = [&](double t) { return ValueToPixel(inner.Left, inner.Right, from, to, t); };
  const auto y = [&](double v) { return ValueToPixel(inner.Bottom, inner.Top, lo, hi, v); };
  const auto point = [&](int32_t k) {
    const TTurnPoint_Info& p = tp.Items[static_cast<size_t>(k)];
    return QPoint(x(p.Time), y(p.Price));
  };
  Canvas.setPen(QPen(QColor(0, 128, 0), 1));
  for (int32_t k = first + 1; k < count; ++k) Canvas.drawLine(point(k - 1), point(k));
  const int32_t last = count - 1;
  const bool end = !IsMissing(tp.EndValue);
  const QPoint endPoint(x(to), end ? y(tp.EndValue) : 0);
  if (def.Kind == RatioPriceLevel) {
    const int32_t a = last + def.Off3;
    if (a < 0) {
      Canvas.restore();
      return;
    }
    Canvas.setPen(QPen(tp.ForecastColor(), 3));
    const QPoint pa = point(a);
    foundation::DrawArrowAngle(Canvas, pa.x(), Rect.Bottom, pa.x(), pa.y(), 0.21, 12);
    if (end) {
      Canvas.setPen(QPen(tp.LastSideColor(), 3));
      foundation::DrawArrowAngle(Canvas, endPoint.x(), Rect.Bottom, endPoint.x(), endPoint.y(),
                                 0.21, 12);
      Canvas.setPen(QPen(kTeal, 1));
      Canvas.drawLine(point(last), endPoint);
    }
  } else {
    const int32_t a = last + def.Off1, b = last + def.Off2;
    if (a < 0 || b < 0 || a > last || b > last) {
      Canvas.restore();
      return;
    }
    Canvas.setPen(QPen(tp.ForecastColor(), 3));
    Canvas.drawLine(point(a), point(b));
    if (end) {
      Canvas.setPen(QPen(tp.LastSideColor(), 3));
      Canvas.drawLine(point(last), endPoint);
    }
  }
  if (end) {
    const QPoint p = point(last);
    DrawTurnDot(Canvas, p.x(), p.y(), tp.LastSide == 1);
    DotLabel(Canvas, p.x(), p.y(), tp.LastSide == 1,
             QString::fromStdString(TimeText(tp.Items[static_cast<size_t>(last)].Time)),
             tp.ForecastColor(), inner.Top, inner.Bottom);
  }
  Canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// The distribution chart

double TWW_Zigzag::ScaleValueAt(int X) const {
  const bool price = scale_combo_->currentIndex() == 1;
  const double lo = price ? forecast_.LevelMin : forecast_.RatioLow;
  const double hi = price ? forecast_.LevelMax : forecast_.RatioHigh;
  if (plot_.Right == plot_.Left) return lo;
  return lo + (X - plot_.Left) * (hi - lo) / (plot_.Right - plot_.Left);
}

void TWW_Zigzag::PaintDistribution(QPainter& Canvas, int Width, int Height) {
  painted_ = false;
  const TurningPointForecast& f = forecast_;
  const QRect client(0, 0, Width, Height);
  if (f.SampleCount < 3 || !(f.RatioLow < f.RatioHigh)) {
    Canvas.fillRect(client, QColor(192, 192, 192));
    Canvas.setFont(ArialFont(11));
    Canvas.setPen(Qt::red);
    foundation::TextRectCentred(Canvas, {0, 0, Width, Height},
                                "No info! Decrease the Zigzags swing height.");
    return;
  }
  Canvas.fillRect(client, Qt::white);
  Canvas.setFont(ArialFont(8));
  const int h = Canvas.fontMetrics().height();
  Canvas.fillRect(QRect(0, 0, Width, h - 1), Qt::yellow);
  const ScreenRect base{0, h + 1, Width, Height};
  const bool histogram = histogram_check_->isChecked();
  const ScreenRect axis = foundation::PercentRect0(base, 2, 70, 99, 100);
  const ScreenRect density = foundation::PercentRect0(base, 2, 2, 99, 55);
  const ScreenRect stripes = histogram ? foundation::PercentRect0(base, 2, 55, 99, 70) : foundation::PercentRect0(base, 2, 2, 99, 70);
  const bool priceScale = scale_combo_->currentIndex() == 1;
  const RatioDefinition def = terms_.Definition();
  const int32_t last = turn_points_.Count() - 1;
  // The position of ratio R on the chart's scale; false when it falls outside.
  const auto position = [&](double r, const ScreenRect& area, int& x) {
    if (priceScale) {
      const double v = turn_points_.Project(def, last, r);
      if (!Within(v, f.LevelMin, f.LevelMax)) return false;
      x = ValueToPixel(area.Left, area.Right, f.LevelMin, f.LevelMax, v);
    } else {
      if (!Within(r, f.RatioLow, f.RatioHigh)) return false;
      x = ValueToPixel(area.Left, area.Right, f.RatioLow, f.RatioHigh, r);
    }
    return true;
  };
  const auto marks = [&](const ScreenRect& area) {
    Canvas.setPen(QPen(kFib, 1));
    for (const double v : ratios_.Marks()) {
      int x = 0;
      if (position(v, area, x)) Canvas.drawLine(x, area.Top, x, area.Bottom);
    }
  };

  if (histogram) {
    const int32_t n = f.ForecastProfile.Count();
    if (n > 0) {
      QPolygon line;
      for (int32_t i = 0; i < n; ++i) {
        const foundation::TDoubleAndDouble& pair = f.ForecastProfile.Items(i);
        const int x = priceScale
                          ? ValueToPixel(density.Left, density.Right, f.LevelMin, f.LevelMax, pair.X)
                          : ValueToPixel(density.Left, density.Right, 0, n - 1, i);
        line << QPoint(x, ValueToPixel(density.Bottom, density.Top, f.DensityMin, f.DensityMax,
                                       pair.Y));
      }
      Canvas.setPen(QPen(kTeal, 2));
      Canvas.drawPolyline(line);
      if (fib_check_->isChecked()) marks(density);
    }
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.drawLine(density.Left, density.Bottom, density.Right, density.Bottom);
  }

  const QColor side = turn_points_.LastSideColor();
  std::map<int, int> columns;
  for (int32_t k = 0; k < terms_.Ratios.Count(); ++k) {
    int x = 0;
    if (!position(terms_.Ratios.Get(k), stripes, x)) continue;
    Canvas.setPen(QPen(StripeColour(side, columns[x]++), 1));
    Canvas.drawLine(x, stripes.Bottom, x, histogram ? stripes.Top + 2 : stripes.Bottom - 70);
  }
  if (!histogram && fib_check_->isChecked()) marks(stripes);

  Canvas.setBrush(QColor(192, 192, 192));
  Canvas.setPen(Qt::NoPen);
  foundation::TCorvaDoubleAndDoubleList intervals;
  const int kind = kind_combo_->currentIndex();
  if (IsTimeScale()) {
    for (const TLine_Type& b : bands_)
      if (b.Kind == RatioRetracementTime) intervals.Add(b.TimeLow, b.TimeHigh);
    intervals.DrawIntervals(Canvas, axis, f.LevelMin, f.LevelMax);
    Canvas.setPen(QPen(Qt::black, 1));
    if (links_.DrawTimeAxis) links_.DrawTimeAxis(Canvas, axis, f.LevelMin, f.LevelMax);
  } else if (!priceScale) {
    if (kind != RatioRetracementTime)
      for (const TLine_Type& b : bands_)
        if (b.Kind == kind) intervals.Add(b.RatioLow, b.RatioHigh);
    intervals.DrawIntervals(Canvas, axis, f.RatioLow, f.RatioHigh);
    Canvas.setPen(QPen(Qt::black, 1));
    foundation::DrawScaleAxis(Canvas, axis, "", f.RatioLow, f.RatioHigh);
  } else {
    for (const TLine_Type& b : bands_)
      if (b.Kind == kind) intervals.Add(b.LevelLow, b.LevelHigh);
    intervals.DrawIntervals(Canvas, axis, f.LevelMin, f.LevelMax);
    Canvas.setBrush(Qt::white);
    Canvas.setPen(QPen(Qt::black, 1));
    foundation::DrawScaleAxis(Canvas, axis, "", f.LevelMin, f.LevelMax);
  }
  Canvas.setBrush(Qt::NoBrush);

  plot_ = stripes;
  Canvas.setFont(ArialFont(8));
  Canvas.setPen(Qt::black);
  const QFontMetrics m = Canvas.fontMetrics();
  Canvas.drawText(1, axis.Bottom - m.height() - 1 + m.ascent(),
                  QString("Sample Size=%1").arg(f.SampleCount));
  const QString caption =
      "Distribution for " + order_combo_->itemData(order_combo_->currentIndex()).toString();
  Canvas.drawText(QRect(axis.Left, 0, axis.Right - axis.Left, m.height()), Qt::AlignHCenter,
                  caption);
  painted_ = true;
}

void TWW_Zigzag::PaintDistributionOverlay(QPainter& Canvas, int Width, int Height) {
  if (!painted_) return;
  if (drag_from_x_ != foundation::NoTrackLine) {
    Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    Canvas.drawRect(QRect(QPoint(drag_from_x_, drag_from_y_), QPoint(drag_to_x_, drag_to_y_))
                        .normalized());
  }
  foundation::ToggleTrackLine(true, track_x_, Canvas, {0, 0, Width, Height});
}

void TWW_Zigzag::DistributionMouseMove(int X, int Y, bool ButtonHeld) {
  if (!painted_) return;
  const TurningPointForecast& f = forecast_;
  if (!(f.RatioLow < f.RatioHigh)) {
    read_out_->setText(QString());
  } else {
    hover_level_ = hover_time_ = MissingValue;
    const RatioDefinition def = terms_.Definition();
    const int32_t last = turn_points_.Count() - 1;
    double v = MissingValue;
    QString text;
    const auto ratioText = [](double r) {
      char s[32];
      std::snprintf(s, sizeof s, "%7.4f", r);
      return "Ratio=" + QString(s).trimmed();
    };
    if (scale_combo_->currentIndex() == 0) {
      const double r = ScaleValueAt(X);
      v = turn_points_.Project(def, last, r);
      text = ratioText(r);
    } else {
      v = ScaleValueAt(X);
      const double r = turn_points_.RatioOfLevel(def, last, v);
      if (!IsMissing(r)) text = ratioText(r) + "  ";
    }
    const bool time = IsTimeKind();
    (time ? hover_time_ : hover_level_) = v;
    if (!IsMissing(v)) {
      const char* side = turn_points_.LastSide == -1 ? "TOP" : "BOTTOM";
      if (time)
        text += QString("  %1 TP data=").arg(side) + QString::fromStdString(TimeText(v));
      else
        text += QString("  %1 Price=").arg(side) +
                QString::fromStdString(foundation::RealToTextFmt(v));
    }
    read_out_->setText(text);
  }
  track_x_ = X;
  view_box_->update();
  if (drag_from_x_ != foundation::NoTrackLine) {
    drag_to_x_ = X;
    drag_to_y_ = Y;
    if (!ButtonHeld) drag_from_x_ = foundation::NoTrackLine;
  }
  distribution_box_->update();
  if (main_check_->isChecked()) RepaintChart();
}

void TWW_Zigzag::DistributionMouseDown(int X, int Y) {
  if (!painted_) return;
  drag_from_x_ = drag_to_x_ = X;
  drag_from_y_ = drag_to_y_ = Y;
}

void TWW_Zigzag::DistributionMouseUp(int X, int Y) {
  if (!painted_) return;
  drag_to_x_ = X;
  drag_to_y_ = Y;
  const auto inside = [&](int x) { return x >= plot_.Left && x <= plot_.Right; };
  if (drag_from_x_ != foundation::NoTrackLine && inside(drag_from_x_) && inside(X))
    bands_.push_back(MakeBand(turn_points_, terms_, scale_combo_->currentIndex() == 1,
                              ScaleValueAt(drag_from_x_), ScaleValueAt(X)));
  drag_from_x_ = foundation::NoTrackLine;
  FillBandList();
  distribution_box_->Invalidate();
  RepaintChart();
}

void TWW_Zigzag::FillBandList() {
  const int row = band_list_->currentRow();
  band_list_->clear();
  for (const TLine_Type& b : bands_) {
    std::string text = b.Side == -1 ? "Top TP" : "Bottom TP";
    if (b.Kind == RatioRetracementTime)
      text += "  " + TimeText(b.TimeLow) + "  " + TimeText(b.TimeHigh);
    else
      text += "  " + foundation::RealToTextFmt(b.LevelLow) + " : " +
              foundation::RealToTextFmt(b.LevelHigh);
    band_list_->addItem(QString::fromStdString(text));
  }
  if (row >= 0 && row < band_list_->count()) band_list_->setCurrentRow(row);
}

void TWW_Zigzag::ClearBands() {
  bands_.clear();
  FillBandList();
  distribution_box_->Invalidate();
  RepaintChart();
}

// ---------------------------------------------------------------------------------------------
// The "View" tab

void TWW_Zigzag::PaintView(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(QRect(0, 0, Width, Height), Qt::white);
  const int32_t n = series_.Count();
  if (n == 0) return;
  const ScreenRect client{0, 0, Width, Height};
  const ScreenRect chart = foundation::PercentRect0(client, 20, 4, 100, 97);
  const ScreenRect scale = foundation::PercentRect0(client, 1, 4, 20, 97);
  const int32_t b = std::clamp(n - view_last_->value(), 1, n);
  const double from = series_.Bar(b).Time;
  const double lastTime = series_.Bar(n).Time;
  const double to = lastTime + 0.25 * (lastTime - from);
  series_.SaveRanges();
  series_.ComputeWindowRanges(from, to);
  double lo = series_.WinMin[ColClose], hi = series_.WinMax[ColClose];
  if (!IsMissing(hover_level_)) {
    lo = std::min(lo, hover_level_);
    hi = std::max(hi, hover_level_);
  }
  for (int col : {ColOpen, ColHigh, ColLow, ColClose}) {
    series_.WinMin[static_cast<size_t>(col)] = lo;
    series_.WinMax[static_cast<size_t>(col)] = hi;
  }
  Canvas.save();
  Canvas.setPen(QPen(Qt::black, 1));
  series_.DrawPriceInWindow(Canvas, chart, 0, from, to);
  series_.RestoreRanges();
  const TTurnPoint_Info_List& tp = turn_points_;
  const QColor side = tp.LastSideColor();
  if (Within(hover_level_, lo, hi)) {
    const int y = ValueToPixel(chart.Bottom, chart.Top, lo, hi, hover_level_);
    Canvas.setPen(QPen(tp.LastSide == 1 ? QColor(Qt::blue) : QColor(Qt::red), 1));
    Canvas.drawLine(chart.Left, y, chart.Right, y);
    Canvas.setFont(ArialFont(8, true));
    Canvas.setPen(side);
    const QFontMetrics m = Canvas.fontMetrics();
    const int top = y - chart.Top < 51 ? y + 1 : y - m.height() - 2;
    Canvas.drawText(chart.Left + 5, top + m.ascent(),
                    QString::fromStdString(foundation::RealToTextFmt(hover_level_)));
  }
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setFont(ArialFont(8));
  // The scale stands left of the chart: its base line on its right edge, against the bars.
  foundation::DrawValueAxis(Canvas, scale, 1, lo, hi, "");
  if (!IsMissing(tp.EndValue) && tp.Count() > 0) {
    const TTurnPoint_Info& p = tp.Items.back();
    if (p.Time >= from && p.Time <= to)
      DrawTurnDot(Canvas, ValueToPixel(chart.Left, chart.Right, from, to, p.Time),
              ValueToPixel(chart.Bottom, chart.Top, lo, hi, p.Price), p.Side == 1);
  }
  Canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// The main chart

bool TWW_Zigzag::ChartScale(double& Lo, double& Hi) const {
  const bool whole = links_.WholeView && links_.WholeView();
  Lo = whole ? series_.Min[ColClose] : series_.WinMin[ColClose];
  Hi = whole ? series_.Max[ColClose] : series_.WinMax[ColClose];
  return Lo < Hi;
}

bool TWW_Zigzag::ViewSpan(double& From, double& To) const {
  if (!links_.ViewStart || !links_.ViewEnd) return false;
  From = *links_.ViewStart;
  To = *links_.ViewEnd;
  return !IsMissing(From) && !IsMissing(To) && From < To;
}

void TWW_Zigzag::DrawProjection(QPainter& Canvas, const ScreenRect& Rect, uint8_t) {
  double lo = 0, hi = 0, from = 0, to = 0;
  const bool scaled = ChartScale(lo, hi);
  const bool spanned = ViewSpan(from, to);
  const int selected = band_list_->currentRow();
  Canvas.save();
  for (size_t k = 0; k < bands_.size(); ++k) {
    const TLine_Type& b = bands_[k];
    QRect r;
    if (b.Kind == RatioRetracementTime) {
      if (!spanned) continue;
      if (!(b.TimeLow >= from && b.TimeLow <= to) && !(b.TimeHigh >= from && b.TimeHigh <= to))
        continue;
      const int x1 = std::clamp(ValueToPixel(Rect.Left, Rect.Right, from, to, b.TimeLow),
                                Rect.Left, Rect.Right);
      const int x2 = std::clamp(ValueToPixel(Rect.Left, Rect.Right, from, to, b.TimeHigh),
                                Rect.Left, Rect.Right);
      r = QRect(QPoint(x1, Rect.Top), QPoint(x2, Rect.Bottom)).normalized();
    } else {
      if (!scaled) continue;
      const int y1 = ValueToPixel(Rect.Bottom, Rect.Top, lo, hi, b.LevelLow);
      const int y2 = ValueToPixel(Rect.Bottom, Rect.Top, lo, hi, b.LevelHigh);
      r = QRect(QPoint(Rect.Left, y1), QPoint(Rect.Right, y2)).normalized();
    }
    const bool thin = (b.Kind == RatioRetracementTime ? r.width() : r.height()) < 3;
    QColor pen = b.Side == 1 ? TopTurnColor : BottomTurnColor;
    QColor brush = pen;
    if (static_cast<int>(k) == selected) {
      pen = QColor(0, 255, 0);
      if (thin) brush = pen;
    }
    if (thin) {
      Canvas.fillRect(r, brush);
    } else {
      Canvas.setPen(QPen(pen, 1));
      Canvas.setBrush(QBrush(brush, Qt::DiagCrossPattern));
      Canvas.drawRect(r.adjusted(0, 0, -1, -1));
      Canvas.setBrush(Qt::NoBrush);
    }
  }
  if (main_check_->isChecked() && scaled) {
    Canvas.setPen(QPen(kTeal, 1));
    if (Within(hover_level_, lo, hi)) {
      const int y = ValueToPixel(Rect.Bottom, Rect.Top, lo, hi, hover_level_);
      Canvas.drawLine(Rect.Left, y, Rect.Right, y);
    }
    if (spanned && Within(hover_time_, from, to)) {
      const int x = ValueToPixel(Rect.Left, Rect.Right, from, to, hover_time_);
      Canvas.drawLine(x, Rect.Top, x, Rect.Bottom);
    }
  }
  Canvas.restore();
}

void TWW_Zigzag::WidenPriceRanges() {
  double lo = 1e33, hi = -1e33;
  for (const TLine_Type& b : bands_) {
    if (b.Kind == RatioRetracementTime) continue;
    lo = std::min({lo, b.LevelLow, b.LevelHigh});
    hi = std::max({hi, b.LevelLow, b.LevelHigh});
  }
  // A profile without a projection (too few turning points) widens nothing.
  if (profile_check_->isChecked() && !IsTimeKind() && forecast_.ForecastProfile.Count() > 0 &&
      !IsMissing(forecast_.LevelMin) && !IsMissing(forecast_.LevelMax)) {
    lo = std::min(lo, forecast_.LevelMin);
    hi = std::max(hi, forecast_.LevelMax);
  }
  if (!(hi > lo)) return;
  for (size_t c = 0; c < NumValueColumns; ++c) {
    const PriceColumnEntry& e = series_.PriceColumnTable[c];
    if (e.ColumnName.empty() || e.ColumnScaleGroup != 1) continue;
    series_.Min[c] = std::min(series_.Min[c], lo);
    series_.WinMin[c] = std::min(series_.WinMin[c], lo);
    series_.Max[c] = std::max(series_.Max[c], hi);
    series_.WinMax[c] = std::max(series_.WinMax[c], hi);
  }
}

int32_t TWW_Zigzag::ProfileWidth(const ScreenRect& ChartRect) {
  if (!profile_check_->isChecked() || IsTimeKind()) return 0;
  const QFontMetrics m(ArialFont(10));
  return std::min(m.horizontalAdvance("WYWTYUHFDSSF"), (ChartRect.Right - ChartRect.Left) / 10);
}

// What the parts of the profile strip share: the price scale and the viewed span of the chart,
// the strip and the chart, the colours of the last side and of the forecast.
struct TWW_Zigzag::ProfileView {
  double Lo = 0, Hi = 0, From = 0, To = 0;
  bool Spanned = false;  // the chart shows a span of time
  bool Time = false;     // a time kind: no price strip
  ScreenRect Strip, Chart;
  QColor Side, Forecast;
  int Y(double V) const { return ValueToPixel(Strip.Bottom, Strip.Top, Lo, Hi, V); }
  int X(double T) const { return ValueToPixel(Chart.Left, Chart.Right, From, To, T); }
};

void TWW_Zigzag::DrawProfile(QPainter& Canvas, const ScreenRect& StripRect, int32_t StripIndex,
                             const ScreenRect& ChartRect) {
  if (!profile_check_->isChecked()) return;
  ProfileView v;
  if (!ChartScale(v.Lo, v.Hi)) return;
  v.Spanned = ViewSpan(v.From, v.To);
  v.Time = IsTimeKind();
  v.Strip = StripRect;
  v.Chart = ChartRect;
  v.Side = turn_points_.LastSideColor();
  v.Forecast = turn_points_.ForecastColor();
  const QRect strip(QPoint(StripRect.Left, StripRect.Top),
                    QPoint(StripRect.Right - 1, StripRect.Bottom - 1));
  Canvas.save();
  if (!v.Time) {
    Canvas.fillRect(strip, Mix(Qt::white, v.Side, 0.1));
    Canvas.setPen(QPen(kTeal, 1));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(strip);
  }
  Canvas.setFont(ArialFont(9));
  Canvas.setPen(Qt::black);
  ScreenRect area = StripRect;
  if (!v.Time) {
    if (StripIndex == 0) {
      const int split = StripRect.Left + (StripRect.Right - StripRect.Left) * 60 / 100;
      foundation::DrawValueAxis(Canvas, {StripRect.Left, StripRect.Top, split, StripRect.Bottom},
                                1, v.Lo, v.Hi, "");
      area.Left = split;
    } else {
      Canvas.setPen(QPen(kTeal, 1));
      Canvas.drawLine(StripRect.Left, StripRect.Top, StripRect.Left, StripRect.Bottom);
    }
  }
  DrawProfileDensity(Canvas, v, area);
  if (!v.Time) DrawProfileLabels(Canvas, v);
  DrawLastTurn(Canvas, v);
  DrawZigzagOverChart(Canvas, v);
  Canvas.restore();
}

// The projected levels in the strip as the "Draw as" choice draws them: stripes (with the
// leading index), the density as a line or as coloured bands.
void TWW_Zigzag::DrawProfileDensity(QPainter& Canvas, const ProfileView& V,
                                    const ScreenRect& area) {
  const TTurnPoint_Info_List& tp = turn_points_;
  const TurningPointForecast& f = forecast_;
  const auto inView = [&](double v) {
    return Within(v, V.Lo, V.Hi) && Within(v, f.LevelMin, f.LevelMax);
  };
  const int drawAs = draw_as_combo_->currentIndex();
  const RatioDefinition def = terms_.Definition();
  const int32_t last = tp.Count() - 1;
  const bool leading = !IsMissing(f.LeadMin) && f.LeadMin < f.LeadMax;
  const int stripeEnd = std::min(area.Left + 35, V.Strip.Right);
  if (!V.Time && (drawAs == 0 || drawAs == 3)) {
    std::map<int, int> heights;
    for (int32_t k = 0; k < terms_.Ratios.Count(); ++k) {
      const double v = tp.Project(def, last, terms_.Ratios.Get(k));
      if (!inView(v)) continue;
      const int yy = V.Y(v);
      const QColor c = StripeColour(V.Side, heights[yy]++);
      if (drawAs == 0) {
        Canvas.setPen(QPen(c, 1));
        Canvas.drawLine(area.Left, yy, stripeEnd, yy);
      } else if (leading) {
        const double lead = BarQuantity(series_, terms_.Bars.Get(k), lead_combo_->currentIndex());
        if (IsMissing(lead)) continue;
        Canvas.setPen(QPen(c, 1));
        Canvas.drawLine(area.Left, yy, ValueToPixel(area.Left, stripeEnd, f.LeadMin, f.LeadMax, lead),
                        yy);
      }
    }
    if (drawAs == 3 && leading) {
      if (f.LeadMin * f.LeadMax < 0) {
        Canvas.setPen(QPen(kTeal, 1, Qt::DashDotLine));
        const int x0 = ValueToPixel(area.Left, stripeEnd, f.LeadMin, f.LeadMax, 0);
        Canvas.drawLine(x0, area.Top, x0, area.Bottom);
      }
      const double now = BarQuantity(series_, series_.Count(), lead_combo_->currentIndex());
      if (!IsMissing(now)) {
        Canvas.setPen(QPen(Qt::red, 1));
        const int xn = ValueToPixel(area.Left, stripeEnd, f.LeadMin, f.LeadMax,
                                    std::clamp(now, f.LeadMin, f.LeadMax));
        Canvas.drawLine(xn, area.Top, xn, area.Bottom);
      }
    }
  } else if (!V.Time && drawAs == 1) {
    QPolygon line;
    for (int32_t i = 0; i < f.ForecastProfile.Count(); ++i) {
      const foundation::TDoubleAndDouble& p = f.ForecastProfile.Items(i);
      if (p.Y == 0 || !inView(p.X)) continue;
      line << QPoint(ValueToPixel(area.Left, area.Right, f.DensityMin, f.DensityMax, p.Y),
                     V.Y(p.X));
    }
    Canvas.setPen(QPen(V.Side, 1));
    Canvas.drawPolyline(line);
  } else if (!V.Time && drawAs == 2) {
    for (int32_t i = 1; i < f.ForecastProfile.Count(); ++i) {
      const foundation::TDoubleAndDouble& a = f.ForecastProfile.Items(i - 1);
      const foundation::TDoubleAndDouble& b = f.ForecastProfile.Items(i);
      if (a.Y == 0 || b.Y == 0 || !inView(a.X) || !inView(b.X)) continue;
      const double mean = (a.Y + b.Y) / 2;
      const double share =
          f.DensityMax > f.DensityMin ? (mean - f.DensityMin) / (f.DensityMax - f.DensityMin) : 0;
      const int y1 = V.Y(a.X), y2 = V.Y(b.X);
      Canvas.fillRect(QRect(QPoint(area.Left, std::min(y1, y2)),
                            QPoint(area.Right - 1, std::max(y1, y2))),
                      Mix(Qt::blue, Qt::red, std::clamp(share, 0.0, 1.0)));
    }
  }
}

// Under the strip: the side the last swing turns at and the swing height.
void TWW_Zigzag::DrawProfileLabels(QPainter& Canvas, const ProfileView& V) {
  const TTurnPoint_Info_List& tp = turn_points_;
  Canvas.setFont(ArialFont(9));
  const QFontMetrics m = Canvas.fontMetrics();
  const int h1 = m.boundingRect("TOPBOTTOM").height() + 5;
  const int h2 = m.boundingRect("0123456789").height() + 5;
  const QRect box1(V.Strip.Left, V.Strip.Bottom, V.Strip.Right - V.Strip.Left, h1);
  const QRect box2(V.Strip.Left, V.Strip.Bottom + h1, V.Strip.Right - V.Strip.Left, h2);
  for (const QRect& box : {box1, box2}) {
    Canvas.setPen(QPen(kTeal, 1));
    Canvas.setBrush(V.Side);
    Canvas.drawRect(box.adjusted(0, 0, -1, -1));
  }
  Canvas.setBrush(Qt::NoBrush);
  Canvas.setPen(Qt::yellow);
  Canvas.drawText(box1, Qt::AlignCenter, tp.LastSide == -1 ? "Top" : "Bottom");
  Canvas.drawText(box2, Qt::AlignCenter, height_label_->text());
}

// The last turning point: the arrow of the open leg in the strip, its dot and label on the chart.
void TWW_Zigzag::DrawLastTurn(QPainter& Canvas, const ProfileView& V) {
  const TTurnPoint_Info_List& tp = turn_points_;
  if (last_tp_check_->isChecked() && tp.Count() >= 2 && !IsMissing(tp.EndValue)) {
    const TTurnPoint_Info& p = tp.Items.back();
    if (Within(p.Price, V.Lo, V.Hi) && Within(tp.EndValue, V.Lo, V.Hi)) {
      const int yP = V.Y(p.Price), yE = V.Y(tp.EndValue);
      const int xs = V.Strip.Left + 5;
      if (!V.Time && yP != yE) {
        Canvas.setPen(QPen(V.Side, 1));
        foundation::DrawArrowAngle(Canvas, xs, yP, xs, yE, -15, 12);
        Canvas.setPen(QPen(V.Side, 3));
        foundation::DrawBlendedLine(Canvas, QPoint(xs, yP), QPoint(xs, yE),
                                    foundation::QColorToBgr(V.Forecast),
                                    foundation::QColorToBgr(V.Side), 50);
      }
      if (V.Spanned && p.Time >= V.From && p.Time <= V.To) {
        const int xT = V.X(p.Time);
        Canvas.setPen(QPen(V.Side, 1, Qt::DashDotLine));
        Canvas.drawLine(xT, yP, xs, yP);
        DrawTurnDot(Canvas, xT, yP, p.Side == 1);
        const std::string text =
            (foundation::RealToTextFmt(p.Price) + " on " + TimeText(p.Time)).substr(0, 36);
        DotLabel(Canvas, xT, yP, p.Side == 1, QString::fromStdString(text), V.Forecast,
                 V.Chart.Top, V.Chart.Bottom);
      }
    }
  }
}

// The zigzag of the turning points over the chart, clipped at its edges.
void TWW_Zigzag::DrawZigzagOverChart(QPainter& Canvas, const ProfileView& V) {
  const TTurnPoint_Info_List& tp = turn_points_;
  if (zigzag_check_->isChecked() && V.Spanned) {
    Canvas.setPen(QPen(V.Side, 1));
    Canvas.setClipRect(QRect(QPoint(V.Chart.Left, V.Chart.Top),
                             QPoint(V.Chart.Right, V.Chart.Bottom)));
    const auto visible = [&](const TTurnPoint_Info& p) {
      return p.Time >= V.From && p.Time <= V.To && Within(p.Price, V.Lo, V.Hi);
    };
    for (int32_t k = 1; k < tp.Count(); ++k) {
      const TTurnPoint_Info& a = tp.Items[static_cast<size_t>(k - 1)];
      const TTurnPoint_Info& b = tp.Items[static_cast<size_t>(k)];
      if (!visible(a) && !visible(b)) continue;
      // Clipped at the chart's edges, the height there interpolated.
      double t1 = a.Time, v1 = a.Price, t2 = b.Time, v2 = b.Price;
      const auto cut = [&](double t) {
        return a.Price + (b.Price - a.Price) * (t - a.Time) / (b.Time - a.Time);
      };
      if (t1 < V.From && t2 > t1) {
        v1 = cut(V.From);
        t1 = V.From;
      }
      if (t2 > V.To && t2 > a.Time) {
        v2 = cut(V.To);
        t2 = V.To;
      }
      Canvas.drawLine(V.X(t1), V.Y(v1), V.X(t2), V.Y(v2));
    }
  }
}

}  // namespace prices
