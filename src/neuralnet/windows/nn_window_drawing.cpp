// The neural-net window on the results panel: attaching to it, the diagram of the whole history,
// the forecast chart of the viewed range, the mouse over both (tracking line, range drag, click,
// moving the cursor), the view hooks of the main window's buttons, the stop diagram, and the
// forecast it gives the host to draw on the main chart.

#include <QCheckBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/colour_bars.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/predictor_form.h"
#include "models/find_dynamic.h"
#include "neuralnet/forecast_drawing.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window.h"
#include "prices/price_series.h"

namespace neuralnet {

using foundation::MissingValue;
using foundation::ScreenRect;
using foundation::ValueToPixel;

namespace {

constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Blue = 0xFF0000;     // blue-green-red
constexpr int32_t Red = 0x0000FF;
constexpr int32_t Magenta = 0xFF00FF;

int32_t WhiteBlend(int32_t Colour, double F) { return foundation::BlendColor(White, Colour, 0, 1, F); }

// The bands of a chart area: the price band, the volume band (empty without the volume column)
// and the time-axis band.
struct ChartBands {
  ScreenRect Price, Volume, Axis;
  bool HasVolume = false;
};

// The edges come from whole-number percentages of the height, rounded towards zero: with Top 10
// and Bottom 210, the 50 and 75 percent edges are at 110 and 160. The axis band starts at 75
// percent in both layouts, so hiding the volume column lets the price band grow without moving the
// axis. Neighbouring bands share their edge pixel.
ChartBands BandsOf(const ScreenRect& Area, bool Volume) {
  ChartBands b;
  b.HasVolume = Volume;
  const int32_t h = Area.Bottom - Area.Top;
  auto at = [&](int Percent) { return Area.Top + h * Percent / 100; };
  if (Volume) {
    b.Price = {Area.Left, Area.Top, Area.Right, at(50)};
    b.Volume = {Area.Left, at(50), Area.Right, at(75)};
  } else {
    b.Price = {Area.Left, Area.Top, Area.Right, at(75)};
  }
  b.Axis = {Area.Left, at(75), Area.Right, Area.Bottom};
  return b;
}

// Indexed by column number like PriceColumnTable, so a caller can pick one colour by its column or
// hand over the whole array.
std::array<int32_t, prices::NumValueColumns> ColumnColours(const prices::TTime_Set& Prices) {
  std::array<int32_t, prices::NumValueColumns> c{};
  for (size_t i = 0; i < c.size(); ++i) c[i] = Prices.PriceColumnTable[i].ColumnColor;
  return c;
}

// The series in its bands over T0..T1: the volume in its band, the price (with Price) and the
// other shown columns (with Columns) in the price band, a black line under it. InWindow scales
// them to the span's own ranges.
void DrawSeriesBands(QPainter& Canvas, const ChartBands& Bands, const prices::TTime_Set& Prices, double T0,
                     double T1, bool InWindow, bool Price, bool Columns) {
  const auto colours = ColumnColours(Prices);
  // The volume depends on the band layout alone, so it is drawn even when both Price and Columns
  // are false.
  if (Bands.HasVolume) {
    Canvas.setPen(QPen(Qt::black, 2));
    if (InWindow) Prices.DrawColumnInWindow(Canvas, Bands.Volume, 4, colours[4], 1, T0, T1);
    else Prices.DrawColumn(Canvas, Bands.Volume, 4, colours[4], 1, T0, T1);
  }
  if (Price) {
    if (InWindow) Prices.DrawPriceInWindow(Canvas, Bands.Price, colours[3], T0, T1);
    else Prices.DrawPrice(Canvas, Bands.Price, colours[3], T0, T1);
  }
  if (Columns) {
    // A copy, because column 4 has just been drawn in its own band and must not appear again among
    // the price curves; the user's VisibleColumns stays as it is.
    foundation::ObjectSet columns = Prices.VisibleColumns;
    columns.Exclude(4);
    if (InWindow) Prices.DrawColumnsInWindow(Canvas, Bands.Price, columns, colours, 1, T0, T1);
    else Prices.DrawColumns(Canvas, Bands.Price, columns, colours, 1, T0, T1);
  }
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(Bands.Price.Left, Bands.Price.Bottom, Bands.Price.Right, Bands.Price.Bottom);
}

// The viewed-range ranges of the columns for the time of one drawing.
struct WindowRangesScope {
  // The old ranges are copied in the initialiser list, before the body overwrites them with those
  // of From..To. The object refers to the series, which must outlive it.
  explicit WindowRangesScope(prices::TTime_Set& P, double From, double To)
      : prices(P), min(P.WinMin), max(P.WinMax) {
    prices.ComputeWindowRanges(From, To);
  }
  // Runs on leaving the block by whatever path, so the narrowed ranges do not leak into drawings
  // of the series made elsewhere.
  ~WindowRangesScope() {
    prices.WinMin = min;
    prices.WinMax = max;
  }
  prices::TTime_Set& prices;
  std::array<double, prices::NumValueColumns> min, max;
};

}  // namespace

// A number other than 1 means the forecast chart. The result is null without a results panel, so
// callers test it before use.
NNPaintBox* TTQV_NN_Window::Box(int B) const {
  if (!links_.ResultsPanel) return nullptr;
  return B == 1 ? links_.ResultsPanel->PaintBox1() : links_.ResultsPanel->PaintBox2();
}

// ---------------------------------------------------------------------------------------------
// The results panel

void TTQV_NN_Window::HookResultsPanel() {
  // Redirects the panel's paint and mouse callbacks to this window, replacing those set before.
  // The lambdas hold this, so they are valid only as long as the window lives.
  if (!links_.ResultsPanel) return;
  TQV_NN_InfoWindow& panel = *links_.ResultsPanel;
  NNPaintBox* b1 = panel.PaintBox1();
  NNPaintBox* b2 = panel.PaintBox2();
  b1->TrackLines = b2->TrackLines = links_.TrackLines;
  b1->Paint = [this](QPainter& p, const QRect& r) { M1Paint(p, r); };
  b2->Paint = [this](QPainter& p, const QRect& r) { M2Paint(p, r); };
  // The box number is captured by value, so each handler keeps its own 1 or 2 after the loop has
  // ended.
  for (int box : {1, 2}) {
    NNPaintBox* b = box == 1 ? b1 : b2;
    b->MouseDown = [this, box](int X, int Y, Qt::MouseButton) { BoxMouseDown(box, X, Y); };
    b->MouseMove = [this, box](int X, int Y, Qt::MouseButtons) { BoxMouseMove(box, X, Y); };
    b->MouseUp = [this, box](int X, int Y, Qt::MouseButton) { BoxMouseUp(box, X, Y); };
  }
}

void TTQV_NN_Window::SpeedButton9Click() {
  if (!links_.ResultsPanel) return;
  TQV_NN_InfoWindow& panel = *links_.ResultsPanel;
  const bool down = speed_button9_->isChecked();
  // The callbacks must be in place before the repaint, otherwise the boxes would be painted
  // through whatever was hooked before.
  if (down) {
    HookResultsPanel();
    panel.ResetPanelTrackLines();
    panel.RepaintBoxes();
  }
  // The prefix takes 16 of the 66 characters, which leaves 50 for the model name.
  panel.Panel4()->setText(QString::fromStdString(foundation::CutToChars(" Results Panel: " + ModelName, 66)));
  panel.Shape1()->SetBrushColor(foundation::BgrToQColor(FrameColor < 0 ? Red : FrameColor));
  // Marks this window as the one the panel belongs to. RepaintViews and ApplyPendingView compare
  // against it before they touch the panel. It is set on release of the button too, as are the
  // four view hooks below.
  panel.OwnerButton = speed_button9_;
  panel.SpeedButton9()->setChecked(down);
  panel.setVisible(down);
  panel.ExpandHook = [this](QObject*) { ExpandView(); };
  panel.NarrowHook = [this](QObject*) { NarrowView(); };
  panel.ShiftRightHook = [this](QObject*) { ShiftViewRight(); };
  panel.ShiftLeftHook = [this](QObject*) { ShiftViewLeft(); };
  if (!Closing)
    foundation::BroadcastToForms(foundation::MsgResultsPanelToggled, 1, reinterpret_cast<intptr_t>(speed_button9_));
}

// The panel may belong to another window at the moment, so its boxes are redrawn only when this
// window's button owns it. The stop diagram is the window's own and is redrawn in either case.
void TTQV_NN_Window::RepaintViews() {
  if (links_.ResultsPanel && links_.ResultsPanel->OwnerButton == speed_button9_) {
    links_.ResultsPanel->ResetPanelTrackLines();
    links_.ResultsPanel->RepaintBoxes();
  }
  paint_box1_->Invalidate();
}

// ---------------------------------------------------------------------------------------------
// The diagram of the whole history

void TTQV_NN_Window::M1Paint(QPainter& Canvas, const QRect& Client) {
  // Paints from back to front: training and testing grounds, intervals, the strip of the viewed
  // range, the series, the axis and the cursor marker. A later step covers an earlier one, so the
  // order decides what stays visible.
  if (!ws_ || !links_.Model) return;
  models::TFindDynamic& model = *links_.Model;
  // QRect's right() and bottom() are the last pixels inside, so a box 400 wide starting at 0 gives
  // Right 399. BoxMoment and BoxGridPoint use width - 1 for the same reason, which keeps mouse and
  // drawing on one scale.
  const ScreenRect client{Client.left(), Client.top(), Client.right(), Client.bottom()};
  Canvas.fillRect(Client, Qt::white);
  const ScreenRect area{client.Left, client.Top + (client.Bottom - client.Top) * 5 / 100, client.Right,
                        client.Bottom};
  // With an empty grid the scale would run backwards from 1 to 0; the lower limit of 1 prevents
  // that.
  const int32_t N = std::max(model.DynBarCount(), 1);
  auto xOf = [&](int32_t i) { return ValueToPixel(client.Left, client.Right, 1, N, i); };
  const int32_t L = links_.Profile ? links_.Profile->TrainingEndBar() : 1;
  if (links_.Profile) {
    const foundation::PredictorProfileOptions& o = links_.Profile->Options();
    Canvas.fillRect(QRect(QPoint(xOf(1), client.Top), QPoint(xOf(L), client.Bottom)),
                    foundation::BgrToQColor(o.TrainingColor()));
    // With the cursor on the last grid point there is no testing part, and the fill would only
    // paint over the last column of the training ground.
    if (L != N)
      Canvas.fillRect(QRect(QPoint(xOf(L), client.Top), QPoint(xOf(N), client.Bottom)),
                      foundation::BgrToQColor(o.TestingColor()));
  }
  prices::TTime_Set& prices = model.Prices();
  // Without prices the diagram ends here, with the two grounds but without the viewed range,
  // series or axis.
  if (!prices.Loaded) return;
  const double t0 = model.StartTime, t1 = model.EndTime;
  const ChartBands bands = BandsOf(area, prices.VisibleColumns.Contains(4));
  if (links_.Profile) links_.Profile->DrawIntervalsOnChart(Canvas, bands.Price, t0, t1);
  // The viewed range: a strip under the price band and two lines over the chart.
  const ScreenRect strip{xOf(ws_->View.From), bands.Price.Bottom + 4, xOf(ws_->View.To), bands.Price.Bottom + 14};
  foundation::GradientFillVertical(Canvas, strip, foundation::Rgb(255, 255, 0), foundation::Rgb(255, 130, 210),
                                   16, 0, 1, 1, 0);
  Canvas.setPen(QPen(Qt::red, 1, Qt::DashDotLine));
  for (int32_t x : {xOf(ws_->View.From), xOf(ws_->View.To)}) Canvas.drawLine(x, area.Bottom, x, area.Top);
  // A host that supplies no PriceChartShown counts as showing the price.
  const bool showPrice = !links_.PriceChartShown || links_.PriceChartShown();
  DrawSeriesBands(Canvas, bands, prices, t0, t1, false, showPrice, true);
  if (links_.DrawTimeAxis) links_.DrawTimeAxis(Canvas, bands.Axis, t0, t1);
  if (links_.Profile) links_.Profile->DrawTrainingEndMarker(Canvas, bands.Price, t0, t1);
  if (links_.DrawCaptionBox) links_.DrawCaptionBox(Canvas, client);
}

// ---------------------------------------------------------------------------------------------
// The forecast chart of the viewed range

void TTQV_NN_Window::M2Paint(QPainter& Canvas, const QRect& Client) {
  if (!ws_) return;
  DrawForecastChart(Canvas, {Client.left(), Client.top(), Client.right(), Client.bottom()}, true);
}

// Horizontal positions follow time between the first and last viewed bar. Vertically each output
// is scaled on its own, so the curves of two outputs cannot be compared by height. Changes to pen,
// brush and font stay between the save and the restore.
void TTQV_NN_Window::DrawForecastChart(QPainter& Canvas, const ScreenRect& Rect, bool Erase) {
  if (!ws_ || !links_.Model) return;
  models::TFindDynamic& model = *links_.Model;
  prices::TTime_Set& prices = model.Prices();
  NNWorkspace& ws = *ws_;
  Canvas.save();
  Canvas.setPen(QPen(Qt::black, 1));
  if (Erase) Canvas.fillRect(QRect(QPoint(Rect.Left, Rect.Top), QPoint(Rect.Right, Rect.Bottom)), Qt::white);
  const double t0 = model.BarTime(ws.View.From), t1 = model.BarTime(ws.View.To);
  // Stays in force until the method returns; DrawSeriesBands below is called with InWindow and
  // relies on these ranges.
  WindowRangesScope ranges(prices, t0, t1);
  const ScreenRect area{Rect.Left, Rect.Top + (Rect.Bottom - Rect.Top) * 5 / 100, Rect.Right, Rect.Bottom};
  const ChartBands bands = BandsOf(area, prices.VisibleColumns.Contains(4));
  auto xOfT = [&](double t) { return ValueToPixel(Rect.Left, Rect.Right, t0, t1, t); };
  const int32_t L = links_.Profile ? links_.Profile->TrainingEndBar() : 1;
  if (links_.Profile) {
    const foundation::PredictorProfileOptions& o = links_.Profile->Options();
    const int32_t training = WhiteBlend(o.TrainingColor(), 0.7);
    const ScreenRect& band = bands.Price;
    // Three cases for the price band's ground. With a view of 100..200, a cursor at 150 splits it,
    // one at 200 makes it wholly training and one at 100 wholly testing.
    if (ws.View.From < L && L < ws.View.To) {
      const int32_t x = xOfT(links_.Profile->TrainingEnd());
      Canvas.fillRect(QRect(QPoint(band.Left, band.Top), QPoint(x, band.Bottom)), foundation::BgrToQColor(training));
      Canvas.fillRect(QRect(QPoint(x, band.Top), QPoint(band.Right, band.Bottom)),
                      foundation::BgrToQColor(WhiteBlend(o.TestingColor(), 0.6)));
    } else if (ws.View.From < L) {
      Canvas.fillRect(QRect(QPoint(band.Left, band.Top), QPoint(band.Right, band.Bottom)), foundation::BgrToQColor(training));
    } else {
      Canvas.fillRect(QRect(QPoint(band.Left, band.Top), QPoint(band.Right, band.Bottom)),
                      foundation::BgrToQColor(WhiteBlend(o.TestingColor(), 0.7)));
    }
    links_.Profile->DrawIntervalsOnChart(Canvas, bands.Price, t0, t1);
  }
  const bool showPrice = !links_.PriceChartShown || links_.PriceChartShown();
  // The check box governs the price and the other columns together, while the host's setting can
  // hide the price alone.
  DrawSeriesBands(Canvas, bands, prices, t0, t1, true, check_box_prch_->isChecked() && showPrice,
                  check_box_prch_->isChecked());
  // The warm-up of the price inputs beyond the cursor.
  if (ws.WarmUp != -1 && L < ws.View.To && L + ws.WarmUp >= ws.View.From) {
    // Both ends are held within the axis band. With the cursor at 500, a warm-up of 20 and a view
    // of 510..600, the tint runs from the left edge to bar 520. It is painted before the axis so
    // that the axis lies on top.
    const int32_t a = std::max(xOfT(model.BarTime(L)), bands.Axis.Left);
    const int32_t b = std::min(xOfT(model.BarTime(L + ws.WarmUp)), bands.Axis.Right);
    if (b > a)
      foundation::GradientFillHorizontal(Canvas, {a, bands.Axis.Top, b, bands.Axis.Bottom},
                                         foundation::Rgb(255, 189, 173), foundation::Rgb(171, 189, 255),
                                         32, 0, 1, 1, 0);
  }
  if (links_.DrawTimeAxis) links_.DrawTimeAxis(Canvas, bands.Axis, t0, t1);

  QFont legend("Arial");
  legend.setPointSize(9);
  legend.setBold(true);
  // The font has to be set before the line height is measured, since the legend rows are spaced by
  // it.
  Canvas.setFont(legend);
  int32_t y = Rect.Top;
  const int lineHeight = Canvas.fontMetrics().height();
  const int width = spin_edit3_->value();
  // The colour is a placeholder; each line sets its own in a copy of this style.
  const ForecastLineStyle base{0, width, spin_edit6_->value(), ws.LbcIndex};
  const ScreenRect& band = bands.Price;
  for (int32_t k = 0; k < ws.OutputCount(); ++k) {
    const SeriesLine& nn = ws.Line(SeriesNNView, k);
    // An output that is unchecked or has no view forecast yet is skipped before y advances, so the
    // legend has no gaps.
    if (!OutputChecked(k) || nn.empty()) continue;
    const TStockEventStruct& out = *ws.Outputs[static_cast<size_t>(k)];
    const QString name = QString::fromStdString(out.FullName);
    const int textWidth = Canvas.fontMetrics().horizontalAdvance(name);
    Canvas.setPen(foundation::BgrToQColor(out.NNColor));
    // drawText takes the baseline, hence the added ascent. The name ends 5 pixels from the right
    // edge, and the 28-pixel colour sample before it ends 2 pixels from the name.
    Canvas.drawText(Rect.Right - textWidth - 5, y + Canvas.fontMetrics().ascent(), name);
    DrawOutputLegend(Canvas, out.NNColor, out.LinColor, out.TargetColor,
                     {Rect.Right - textWidth - 35, y + 1, Rect.Right - textWidth - 35 + 28, y + lineHeight - 1});
    y += lineHeight;

    double lo = 0, hi = 0;
    LineRange(nn, ws.ViewFirst, ws.ViewLast, lo, hi);
    const SeriesLine& lin = ws.Line(SeriesLinView, k);
    double tMin = MissingValue, tMax = MissingValue;
    out.ValueRange(band, ws.TimeAxis, t0, t1, tMin, tMax);
    // One scale for the output's curves: the net's range is widened by the target and the linear
    // line, each only when shown. A net range of 100..110 with a target of 95..105 gives 95..110.
    // The net's range counts even when its own line is hidden.
    if (check_box_ssc_->isChecked()) {
      auto widen = [&](double a, double b) {
        if (a == MissingValue) return;
        // A net line without values in the view has no range to widen, so the first range found is
        // taken over whole.
        if (lo == MissingValue) lo = a, hi = b;
        lo = std::min(lo, a);
        hi = std::max(hi, b);
      };
      if (check_box_prevent1_->isChecked()) widen(tMin, tMax);
      if (check_box_show_bb_->isChecked()) {
        double a = 0, b = 0;
        LineRange(lin, ws.ViewFirst, ws.ViewLast, a, b);
        widen(a, b);
      }
    }
    ForecastLineStyle style = base;
    if (check_box_show_nn_->isChecked()) {
      style.Colour = out.NNColor;
      DrawForecastLine(Canvas, band, ws.TimeAxis, nn, ws.ViewFirst, ws.ViewLast, t0, t1, lo, hi, style);
      // The marks get the same limits as the line, otherwise the arrows would not sit on it.
      DrawOutputMarks(Canvas, band, k, SeriesNNView, SeriesNNViewMarks, ws.ViewFirst, ws.ViewLast, t0, t1, lo, hi);
    }
    if (check_box_show_bb_->isChecked()) {
      // Starts from the common scale; without it the linear line is stretched to its own range,
      // and its height says nothing relative to the net line.
      double a = lo, b = hi;
      if (!check_box_ssc_->isChecked()) LineRange(lin, ws.ViewFirst, ws.ViewLast, a, b);
      style.Colour = out.LinColor;
      DrawForecastLine(Canvas, band, ws.TimeAxis, lin, ws.ViewFirst, ws.ViewLast, t0, t1, a, b, style);
      DrawOutputMarks(Canvas, band, k, SeriesLinView, SeriesLinViewMarks, ws.ViewFirst, ws.ViewLast, t0, t1, a, b);
    }
    // The dots mark the net's values whether or not its line is shown. This has to come before the
    // target is drawn, because that step may replace lo and hi with the target's range. An absent
    // or flat range gives no scale, so no dots are drawn.
    if (check_box_mp_->isChecked() && lo != MissingValue && hi > lo) {
      Canvas.setPen(QPen(Qt::red, 1));
      Canvas.setBrush(Qt::yellow);
      for (int32_t i = ws.ViewFirst; i <= ws.ViewLast && static_cast<size_t>(i) < nn.size(); ++i) {
        const double v = nn[static_cast<size_t>(i)];
        if (v == MissingValue) continue;
        Canvas.drawEllipse(QPoint(xOfT(ws.TimeAxis.Get(i)), ValueToPixel(band.Bottom, band.Top, lo, hi, v)), 3, 3);
      }
      Canvas.setBrush(Qt::NoBrush);
    }
    if (check_box_prevent1_->isChecked()) {
      // Without the common scale the target fills the band by its own range. If no range is known
      // at all, 0..1 serves as a stand-by so that Draw gets a usable scale.
      if (!check_box_ssc_->isChecked()) lo = tMin, hi = tMax;
      if (lo == MissingValue) lo = 0, hi = 1;
      Canvas.setPen(QPen(Qt::green, spin_edit_prl_->value()));
      out.Draw(Canvas, band, t0, t1, ws.TimeAxis, check_box_mp_->isChecked(), lo, hi);
    }
  }
  if (links_.Profile) links_.Profile->DrawTrainingEndMarker(Canvas, bands.Price, t0, t1);
  if (ws.LinearResets > 10) {
    Canvas.setPen(Qt::red);
    Canvas.setFont(legend);
    Canvas.drawText(Rect.Left + 4, Rect.Top + lineHeight, LinearUnstableText);
  }
  Canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// The mouse

double TTQV_NN_Window::BoxMoment(int B, int X) const {
  // Pixel 0 is the start of the box's range and pixel width - 1 its end: in a box 401 wide, X =
  // 200 is halfway. Without a box the right end is 1, which keeps the span from being zero. The
  // model and, for box 2, the workspace are used unchecked, so callers test them first.
  const NNPaintBox* box = Box(B);
  const models::TFindDynamic& model = *links_.Model;
  const double a = B == 1 ? model.StartTime : model.BarTime(ws_->View.From);
  const double b = B == 1 ? model.EndTime : model.BarTime(ws_->View.To);
  const int right = box ? box->width() - 1 : 1;
  return foundation::LinearInterp(a, b, 0, right, X);
}

// The same scale as BoxMoment but over grid indices, rounded to a whole point. With a view of
// 100..300 in a box 401 wide, X = 100 gives 150.
int32_t TTQV_NN_Window::BoxGridPoint(int B, int X) const {
  const NNPaintBox* box = Box(B);
  const int right = box ? box->width() - 1 : 1;
  const int32_t N = links_.Model->DynBarCount();
  const int32_t from = B == 1 ? 1 : ws_->View.From, to = B == 1 ? N : ws_->View.To;
  return static_cast<int32_t>(foundation::Round(foundation::LinearInterp(from, to, 0, right, X)));
}

void TTQV_NN_Window::BoxMouseDown(int B, int X, int Y) {
  // A press is ignored during a computation, during another drag or before the inputs are
  // computed. The release then finds drag_active_ false and changes no view.
  if (!ws_ || Calculating() || drag_active_ || !ws_->EventsReady) return;
  drag_x0_ = drag_x1_ = X;
  drag_y0_ = drag_y1_ = Y;
  drag_active_ = true;
  (void)B;
}

void TTQV_NN_Window::BoxMouseMove(int B, int X, int Y) {
  if (!ws_ || !links_.Model) return;
  NNPaintBox* box = Box(B);
  const bool lbcSet = links_.Profile && links_.Profile->TrainingEnd() != MissingValue;
  if (box && lbcSet && links_.Model->PositionsValid) box->MoveTrackLine(X);
  // Two marks describe a drag: drag_x0_ says that there is a band to draw, drag_active_ that the
  // release may act on it. EndDrag resets the first, BoxMouseUp the second.
  if (box && drag_x0_ != foundation::NoTrackLine) box->SetBand(drag_x0_, drag_y0_, X, Y);
  const double m = BoxMoment(B, X);
  auto text = [this](double T) { return links_.TimeToText ? links_.TimeToText(T) : foundation::FormatGeneral(T); };
  std::string p0 = text(m);
  const prices::TTime_Set& prices = links_.Model->Prices();
  const double lastPrice = prices.Count() > 0 ? prices.Bar(prices.Count()).Time : MissingValue;
  int32_t colour = Red;
  // The cursor is tested first. With the cursor at time 100 and the last price at 120, a moment of
  // 100 reads as training, 110 as testing and 121 as forecasting. Without a cursor, moments up to
  // the last price read as testing.
  if (lbcSet && m <= links_.Profile->TrainingEnd()) {
    p0 += "  Training";
    colour = Blue;
  } else if (lastPrice != MissingValue && m > lastPrice) {
    p0 += " Forecasting";
    colour = Magenta;
  } else {
    p0 += "  Testing";
  }
  SetStatus(0, p0);
  if (lbcSet) SetStatus(1, "LBC: " + text(links_.Profile->TrainingEnd()));
  if (lastPrice != MissingValue) SetStatus(2, "Last Price: " + text(lastPrice));
  if (links_.SetStatusColor) links_.SetStatusColor(colour);
  // Stored before the broadcast, so that the windows told of the move can already read the new
  // moment.
  if (links_.SetPointerMoment) links_.SetPointerMoment(m);
  if (!Closing) foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
}

void TTQV_NN_Window::EndDrag(int B) {
  drag_x0_ = foundation::NoTrackLine;
  if (NNPaintBox* box = Box(B)) box->ClearBand();
}

void TTQV_NN_Window::BoxMouseUp(int B, int X, int Y) {
  if (!ws_ || !links_.Model) return;
  bool repaint = true;
  // While the cursor button is down, a release sets the learning bound instead of a view, and any
  // drag under way is dropped. The new bound must be stored before LbcMoved announces it.
  if (links_.LbcButtonDown && links_.LbcButtonDown() && links_.Profile) {
    links_.Profile->SetTrainingEnd(BoxMoment(B, X));
    LbcMoved();
    EndDrag(B);
  } else if (!drag_active_) {
    EndDrag(B);
  } else if (!ws_->EventsReady) {
    // The inputs were ready at the press but have since been invalidated. Only this box is
    // redrawn, to remove the band.
    EndDrag(B);
    if (NNPaintBox* box = Box(B)) box->Invalidate();
    repaint = false;
  } else {
    drag_x1_ = X;
    drag_y1_ = Y;
    // A computation began between press and release, so the drag is given up rather than starting
    // a second one.
    if (Calculating()) {
      EndDrag(B);
    } else {
      const int32_t e = BoxGridPoint(B, drag_x0_), d = BoxGridPoint(B, drag_x1_);
      const int32_t N = links_.Model->DynBarCount();
      // Movement of up to 5 grid points counts as a click: from 100 to 105 announces the moment
      // and keeps the view, from 100 to 106 selects a range. The moment is stored before the
      // broadcast that refers to it.
      if (std::abs(d - e) <= 5) {
        const double m = BoxMoment(B, X);
        if (links_.SetPointerMoment) links_.SetPointerMoment(m);
        if (links_.SetClickedMoment) links_.SetClickedMoment(m, links_.Model->TimeToNearestBar(m));
        if (!Closing) foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
      } else {
        ws_->View = DraggedView(e, d, N);
      }
      // Done after a click as well, so the standing view is also passed through DraggedView with
      // the current grid length.
      ws_->View = DraggedView(ws_->View.From, ws_->View.To, N);
      EndDrag(B);
      // Brought up to date first, because the drawing of the lines takes the cursor's index from
      // the workspace.
      ws_->LbcIndex = ws_->LbcIndexOf(Lbc());
      WaitForViewCalculation();
      CalculateViewForecast(ws_->View, SeriesNNView, SeriesLinView, true);
    }
  }
  // Cleared last, so a press that arrives while the forecast lets messages run is still refused.
  drag_active_ = false;
  if (repaint && links_.ResultsPanel) {
    links_.ResultsPanel->ResetPanelTrackLines();
    links_.ResultsPanel->RepaintBoxes();
  }
}

// ---------------------------------------------------------------------------------------------
// The view hooks

void TTQV_NN_Window::SetView(GridRange Range) {
  ws_->View = Range;
  AfterViewChange();
}

// Lets a view forecast under way finish before computing the new one, and repaints only
// afterwards, when the lines match the new range.
void TTQV_NN_Window::AfterViewChange() {
  WaitForViewCalculation();
  CalculateViewForecast(ws_->View, SeriesNNView, SeriesLinView, true);
  if (links_.ResultsPanel) {
    links_.ResultsPanel->ResetPanelTrackLines();
    links_.ResultsPanel->RepaintBoxes();
  }
}

void TTQV_NN_Window::RequestView(GridRange Range) {
  // The view is left alone while a forecast of it is being computed. Only the latest request is
  // kept; an earlier one still waiting is overwritten.
  if (ViewBusy) {
    pending_view_ = Range;
    return;
  }
  // A request carried out at once outdates one still waiting, which would otherwise move the view
  // back later.
  pending_view_.reset();
  SetView(Range);
}

void TTQV_NN_Window::ApplyPendingView() {
  // When the window is still busy the waiting range is kept, so a later call can apply it.
  if (!ws_ || !pending_view_ || ViewBusy || Calculating()) return;
  ws_->View = *pending_view_;
  // Emptied before the computation, so that a request stored while it runs is not wiped out
  // afterwards.
  pending_view_.reset();
  CalculateViewForecast(ws_->View, SeriesNNView, SeriesLinView, true);
  if (links_.ResultsPanel && links_.ResultsPanel->OwnerButton == speed_button9_) {
    links_.ResultsPanel->ResetPanelTrackLines();
    links_.ResultsPanel->RepaintBoxes();
  }
}

void TTQV_NN_Window::MoveView(std::optional<GridRange> (*Move)(GridRange, int32_t)) {
  // An empty result from Move means the move is refused and the view stays. Because the start is
  // the waiting range, two quick shifts add up instead of the second replacing the first.
  if (!ws_) return;
  // A move asked for while a view forecast runs starts from the range it will show next.
  if (std::optional<GridRange> r = Move(pending_view_.value_or(ws_->View), links_.Model->DynBarCount()))
    RequestView(*r);
}

// The qualified name selects the free function; unqualified, ExpandView would name this member.
// The same holds for the three below.
void TTQV_NN_Window::ExpandView() { MoveView(neuralnet::ExpandView); }
void TTQV_NN_Window::NarrowView() { MoveView(neuralnet::NarrowView); }
void TTQV_NN_Window::ShiftViewRight() { MoveView(neuralnet::ShiftViewRight); }
void TTQV_NN_Window::ShiftViewLeft() { MoveView(neuralnet::ShiftViewLeft); }

void TTQV_NN_Window::Interval_Manipulation_Set_All_Testing_Points() {
  if (!ws_) return;
  const int32_t L = links_.Profile ? links_.Profile->TrainingEndBar() : 1;
  RequestView(AllTestPointsView(L, links_.Model->DynBarCount()));
}

// ---------------------------------------------------------------------------------------------
// The correlation history of the stop test

void TTQV_NN_Window::PaintStopDiagram(QPainter& Canvas, const QRect& Client) {
  Canvas.fillRect(Client, Qt::white);
  if (!ws_) return;
  const ScreenRect c{Client.left(), Client.top(), Client.right(), Client.bottom()};
  const ScreenRect plot = foundation::PercentRect0(c, 32, 2, 98, 70);
  const ScreenRect valueAxis = foundation::PercentRect0(c, 1, 2, 32, 70);
  const ScreenRect stepAxis = foundation::PercentRect0(c, 32, 70, 98, 100);
  // The limits start crossed, so without a value hi stays below lo and the tests of hi > lo skip
  // curves and axes. Values of unchecked curves count too, so the scale holds still while the user
  // checks and unchecks rows.
  double lo = MissingValue, hi = -MissingValue;
  for (int group : {SeriesNNStopHistory, SeriesLinStopHistory})
    for (const SeriesLine& h : ws_->Series[static_cast<size_t>(group)])
      for (double v : h)
        if (v != MissingValue) lo = std::min(lo, v), hi = std::max(hi, v);
  double best = MissingValue;
  int32_t bestStep = 0;
  const int selected = check_list_box2_->currentRow();
  if (hi > lo) {
    for (int32_t k = 0; k < ws_->OutputCount(); ++k)
      for (int model = 0; model < 2; ++model) {
        // Each output has two rows, the net's and then the linear model's: the linear row of
        // output 3 is 7. The list must be filled in this same order.
        const int row = 2 * k + model;
        const QListWidgetItem* item = check_list_box2_->item(row);
        if (!item || item->checkState() != Qt::Checked) continue;
        const SeriesLine& h = ws_->Line(model == 0 ? SeriesNNStopHistory : SeriesLinStopHistory, k);
        const TStockEventStruct& out = *ws_->Outputs[static_cast<size_t>(k)];
        Canvas.setPen(QPen(foundation::BgrToQColor(model == 0 ? out.NNColor : out.LinColor), row == selected ? 2 : 1));
        foundation::TCorvaDoubleList list;
        for (double v : h) list.Add(v);
        list.DrawLineScaled(Canvas, plot, lo, hi);
        // Searches the checked curves only. The comparison is strict, so among equal peaks the
        // first one found keeps the marker.
        for (size_t j = 0; j < h.size(); ++j)
          if (h[j] != MissingValue && (best == MissingValue || h[j] > best)) {
            best = h[j];
            bestStep = j < ws_->StopSteps.size() ? ws_->StopSteps[j] : 0;
          }
      }
  }
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(plot.Left, plot.Bottom, plot.Right, plot.Bottom);
  if (hi > lo) {
    foundation::DrawValueAxis(Canvas, valueAxis, 1, lo, hi, "");
    // The zero line is drawn only when zero lies strictly inside the scale; with -0.2..0.6 it is a
    // quarter of the way up.
    if (lo < 0 && hi > 0) {
      const int32_t y0 = ValueToPixel(plot.Bottom, plot.Top, lo, hi, 0);
      Canvas.drawLine(plot.Left, y0, plot.Right, y0);
    }
    if (ws_->StopSteps.size() > 2)
      foundation::DrawScaleAxis(Canvas, stepAxis, "", ws_->StopSteps.front(), ws_->StopSteps.back());
  }
  if (best != MissingValue && ws_->StopSteps.size() >= 2) {
    // Placed by step number, not by position in the history: with steps 100..500, a best at 300 is
    // marked in the middle. Two recorded steps are needed to span the scale.
    const int32_t x = ValueToPixel(plot.Left, plot.Right, ws_->StopSteps.front(), ws_->StopSteps.back(), bestStep);
    Canvas.setPen(QPen(Qt::red, 1));
    Canvas.drawLine(x, plot.Top, x, plot.Bottom);
    QFont f("Arial");
    f.setPointSize(9);
    Canvas.setFont(f);
    Canvas.drawText(x + 2, plot.Top + 12, QString::fromStdString("best r=" + foundation::DelBlanks(foundation::FormatFixed(best, 5, 3))));
  }
}

// ---------------------------------------------------------------------------------------------
// The projection on the main chart

void TTQV_NN_Window::DrawProjection(QPainter& Canvas, const ScreenRect& Rect, bool StripDown, bool* AnyLine) {
  // Set before the early return, so the caller reads a definite answer even when nothing can be
  // drawn.
  if (AnyLine) *AnyLine = false;
  if (!ws_ || !links_.ViewStart || !links_.ViewEnd) return;
  NNWorkspace& ws = *ws_;
  const double s = *links_.ViewStart, e = *links_.ViewEnd;
  int32_t first = 0, last = 0;
  // The value ranges below are taken over these indices alone, so the lines are scaled to the part
  // of the forecast on the screen.
  CoveringIndices(ws.TimeAxis, s, e, first, last);
  Canvas.save();
  if (StripDown && check_box3_->isChecked() && !ws.Outputs.empty() && !ws.Line(SeriesZones, 0).empty()) {
    foundation::TCorvaDoubleList zones;
    for (double v : ws.Line(SeriesZones, 0)) zones.Add(v);
    zones.DrawColorBandAt(Canvas, {Rect.Left, Rect.Bottom - 10, Rect.Right, Rect.Bottom}, Blue, Red, first, last, s, e,
                          ws.TimeAxis, foundation::Rgb(128, 128, 128));
  }
  const ForecastLineStyle base{0, spin_edit3_->value(), spin_edit6_->value(), ws.LbcIndex};
  for (int32_t k = 0; k < ws.OutputCount(); ++k) {
    if (!OutputChecked(k)) continue;
    const TStockEventStruct& out = *ws.Outputs[static_cast<size_t>(k)];
    const SeriesLine& nn = ws.Line(SeriesNNAxis, k);
    if (nn.empty()) {
      QFont f = Canvas.font();
      f.setPointSize(11);
      f.setBold(true);
      f.setItalic(true);
      Canvas.setFont(f);
      Canvas.setPen(Qt::red);
      // From 500 steps after the build the text asks for the button, before that it asks the user
      // to wait. The button's own caption is quoted, so the message matches what the user sees in
      // either language.
      const std::string text = ws.StepsSinceBuild > 499
                                   ? "Press \"" + bit_btn1_->text().toStdString() + "\" button to see results!"
                                   : "Wait: Neural Net is Training...";
      foundation::TextOutAligned(Canvas, Rect, text, 0);
      continue;
    }
    // Reports that a checked output has a forecast, even if the check boxes for both of its lines
    // are off.
    if (AnyLine) *AnyLine = true;
    ForecastLineStyle style = base;
    if (check_box_show_nn_->isChecked()) {
      double lo = 0, hi = 0;
      LineRange(nn, first, last, lo, hi);
      style.Colour = out.NNColor;
      DrawForecastLine(Canvas, Rect, ws.TimeAxis, nn, first, last, s, e, lo, hi, style);
      DrawOutputMarks(Canvas, Rect, k, SeriesNNAxis, SeriesNNAxisMarks, first, last, s, e, lo, hi);
    }
    // Here the linear line always gets its own scale; the common scale of the results chart does
    // not apply to the main chart.
    if (check_box_show_bb_->isChecked()) {
      const SeriesLine& lin = ws.Line(SeriesLinAxis, k);
      double lo = 0, hi = 0;
      LineRange(lin, first, last, lo, hi);
      style.Colour = out.LinColor;
      DrawForecastLine(Canvas, Rect, ws.TimeAxis, lin, first, last, s, e, lo, hi, style);
      DrawOutputMarks(Canvas, Rect, k, SeriesLinAxis, SeriesLinAxisMarks, first, last, s, e, lo, hi);
    }
  }
  if (StripDown) {
    Canvas.setPen(QPen(Qt::black, 1));
    // The square to the left of the chart uses the same colour rule as the results panel's shape,
    // red when no frame colour is set, so the user can match the forecast to its window.
    Canvas.setBrush(foundation::BgrToQColor(FrameColor < 0 ? Red : FrameColor));
    Canvas.drawRoundedRect(QRect(QPoint(Rect.Left - 12, Rect.Top + 1), QPoint(Rect.Left - 1, Rect.Top + 12)), 2, 2);
  }
  Canvas.restore();
}

}  // namespace neuralnet
