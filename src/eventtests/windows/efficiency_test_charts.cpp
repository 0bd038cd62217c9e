/*
 * Builds the controls that the efficiency-test windows share and paints their three pictures on
 * the canvas a window hands over. A window calls BuildTestPanels once; the paint boxes made there
 * call back into the window, which then uses the drawing functions below. DrawMeanCurve leaves the
 * pixel of each offset in the caller's CurvePoints and CurvePointAt searches the same array, so a
 * mouse hit refers to the curve as last painted. Nothing is kept here between calls, and the pen
 * and font set on a canvas are not restored.
 */
#include "eventtests/windows/efficiency_test_charts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "prices/windows/turning_points_boxes.h"

namespace eventtests {

using foundation::BgrToQColor;
using foundation::ScreenRect;
using foundation::ValueToPixel;

namespace {

// Stands for "no point". It lies so far outside a paint box that the distance test in CurvePointAt
// fails for it by itself, without a separate flag.
const QPoint kNoPoint(-100000, -100000);
constexpr int32_t kVerdictColour = 0xB7FFB7;

QFont ArialFont(int Points, bool Bold = false) {
  QFont f(foundation::ChartFontName);
  f.setPointSize(Points);
  f.setBold(Bold);
  return f;
}

}  // namespace

// QRect takes a width and a height, so Right and Bottom are edges just outside the area: {0, 0,
// 200, 100} covers the pixels 0..199 by 0..99.
QRect ToQRect(const ScreenRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The pointers returned belong to Window through their Qt parents and must not be deleted by the
// caller. Right and Main are not put in a layout of Window, and no signal is connected; both are
// left to the caller. The two paint functions are stored in the boxes and run at later repaints,
// so what they capture must live as long as the boxes.
TestPanels BuildTestPanels(QWidget& Window, const TestPanelNames& Names,
                           std::function<void(QPainter&, int, int)> PaintCurve,
                           std::function<void(QPainter&, int, int)> PaintLower) {
  using foundation::MakeControl;
  TestPanels t{};
  QStyle* style = Window.style();
  t.Right = MakeControl<QWidget>(&Window, "Panel4");
  auto* details_caption = MakeControl<QLabel>(t.Right, Names.DetailsCaption, "Details");
  details_caption->setAlignment(Qt::AlignCenter);
  details_caption->setFrameShape(QFrame::Panel);
  t.Details = MakeControl<QListWidget>(t.Right, "ListBox1");
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::Monospace);
  t.Details->setFont(fixed);
  auto* chart_bar = MakeControl<QWidget>(t.Right, Names.ChartBar);
  t.PriceChartButton = MakeControl<QToolButton>(chart_bar, "SpeedButton1");
  t.PriceChartButton->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
  t.PriceChartButton->setToolTip("Price Chart");
  t.LowerCaption = new QLabel("Price Chart", chart_bar);
  t.Span = MakeControl<QSpinBox>(chart_bar, "SpinEdit2");
  t.Span->setRange(2, 50);
  t.Span->setValue(10);
  auto* chart_row = new QHBoxLayout(chart_bar);
  chart_row->setContentsMargins(0, 0, 0, 0);
  chart_row->addWidget(t.PriceChartButton);
  chart_row->addWidget(t.LowerCaption, 1);
  chart_row->addWidget(t.Span);
  t.Lower = new prices::TurningPaintBox("PaintBox2", std::move(PaintLower));
  t.Lower->setParent(t.Right);
  t.Lower->setMinimumSize(220, 200);
  t.Verdict = MakeControl<QLabel>(t.Right, Names.Verdict, "...");
  t.Verdict->setAlignment(Qt::AlignCenter);
  t.Verdict->setFrameShape(QFrame::Panel);
  // A QLabel leaves its background unpainted by default; without this the green of the palette
  // would not show.
  t.Verdict->setAutoFillBackground(true);
  QPalette green = t.Verdict->palette();
  green.setColor(QPalette::Window, BgrToQColor(kVerdictColour));
  t.Verdict->setPalette(green);
  t.Verdict->setFont(ArialFont(10, true));
  auto* right_column = new QVBoxLayout(t.Right);
  right_column->setContentsMargins(0, 0, 0, 0);
  right_column->addWidget(details_caption);
  right_column->addWidget(t.Details, 2);
  right_column->addWidget(chart_bar);
  right_column->addWidget(t.Lower, 3);
  right_column->addWidget(t.Verdict);

  t.Main = MakeControl<QWidget>(&Window, Names.MainArea);
  t.HoverBar = MakeControl<QWidget>(t.Main, "Panel9");
  t.OffsetText = MakeControl<QLabel>(t.HoverBar, Names.OffsetText, Names.OffsetCaption);
  t.InfoButton = MakeControl<QPushButton>(t.HoverBar, Names.InfoButton);
  t.InfoButton->setIcon(style->standardIcon(QStyle::SP_FileDialogInfoView));
  t.InfoButton->setToolTip("Events Information");
  t.InfoButton->setEnabled(false);  // until a pair has rises or falls
  auto* hover_row = new QHBoxLayout(t.HoverBar);
  hover_row->setContentsMargins(0, 0, 0, 0);
  hover_row->addWidget(t.OffsetText, 1);
  hover_row->addWidget(t.InfoButton);
  t.Curve = new prices::TurningPaintBox("PaintBox1", std::move(PaintCurve));
  t.Curve->setParent(t.Main);
  t.Curve->setMinimumSize(360, 260);
  // A child of the curve box and in no layout, so it floats over the curve and the window has to
  // place it itself.
  t.HoverPanel = MakeControl<QWidget>(t.Curve, "Panel11");
  auto* image = MakeControl<QLabel>(t.HoverPanel, "Image1");
  image->setPixmap(style->standardIcon(QStyle::SP_ArrowUp).pixmap(24, 24));
  (new QHBoxLayout(t.HoverPanel))->addWidget(image);
  t.HoverPanel->hide();
  auto* main_column = new QVBoxLayout(t.Main);
  main_column->setContentsMargins(0, 0, 0, 0);
  main_column->addWidget(t.HoverBar);
  main_column->addWidget(t.Curve, 1);
  return t;
}

CurvePoints NoCurvePoints() {
  CurvePoints p;
  p.fill(kNoPoint);
  return p;
}

// Offsets run from -MaxHalfWidth, which is slot 0, through 0 in slot MaxHalfWidth. The range test
// comes before the index, so any other K gives kNoPoint instead of a read outside the array.
QPoint CurvePointOf(const CurvePoints& Points, int32_t K) {
  if (K < -MaxHalfWidth || K > MaxHalfWidth) return kNoPoint;
  return Points[static_cast<size_t>(K + MaxHalfWidth)];
}

// Both distances must be strictly below Distance: with 6, a point 5 pixels away is hit and one 6
// away is not. Where points crowd together the lowest offset wins, not the nearest: for points at
// x 100 and 104 on the same height, a mouse at 103 gives the first.
int32_t CurvePointAt(const CurvePoints& Points, int32_t N, int X, int Y, int Distance) {
  for (int32_t k = -N; k <= N; ++k) {
    const QPoint p = CurvePointOf(Points, k);
    if (std::abs(X - p.x()) < Distance && std::abs(Y - p.y()) < Distance) return k;
  }
  return NoOffset;
}

// Curve.Value must be set and cheap, as it is called several times for each offset. Later steps
// paint over earlier ones, so their order decides what stays visible.
std::optional<ScreenRect> DrawMeanCurve(QPainter& Canvas, int Width, int Height, const MeanCurveDrawing& Curve,
                         CurvePoints& Points) {
  const int32_t n = Curve.N;
  const ScreenRect box{0, 0, Width, Height};
  double max = -1e16, min = 1e16;
  for (int32_t k = -n; k <= n; ++k) {
    max = std::max(max, Curve.Value(k));
    min = std::min(min, Curve.Value(k));
  }
  // Cleared before the flat-curve return, so that a window cannot hit points left from an earlier
  // curve.
  Points.fill(kNoPoint);
  Canvas.fillRect(ToQRect(box), Qt::white);
  const ScreenRect plot = foundation::PercentRect(box, 20, 3, 97, 85);
  // With equal extremes there is no vertical scale to draw by. N = 0 ends here too, since it has a
  // single value.
  if (max == min) {
    if (Curve.FlatStaysWhite) return std::nullopt;
    Canvas.fillRect(ToQRect(box), BgrToQColor(foundation::ColorSilver));
    Canvas.setPen(Qt::black);
    foundation::DrawFittedText(Canvas, box, 0, "Not enough Info", 0);
    return std::nullopt;
  }
  auto point = [&](int32_t k) { return CurvePointOf(Points, k); };
  Canvas.setFont(ArialFont(8));
  const ScreenRect axis = foundation::PercentRect(box, 1, 3, 20, 85);
  Canvas.setPen(Qt::black);
  // Only the labels are shifted and scaled; the curve is placed by its raw values. With AxisShift
  // 1 and AxisScale 100 a value of 1.02 is labelled 2.
  foundation::DrawValueAxis(Canvas, axis, 1, (min - Curve.AxisShift) * Curve.AxisScale,
                            (max - Curve.AxisShift) * Curve.AxisScale, Curve.Unit);
  for (int32_t k = -n; k <= n; ++k)
    Points[static_cast<size_t>(k + MaxHalfWidth)] =
        QPoint(ValueToPixel(plot.Left, plot.Right, -n, n, k),
               ValueToPixel(plot.Top, plot.Bottom, max, min, Curve.Value(k)));
  // Crosses are drawn for at most 53 points (n = 26) and the circles further down for at most 27
  // (n = 13); denser curves show the line alone.
  if (n < 27) {
    Canvas.setPen(QPen(BgrToQColor(foundation::ColorTeal), 1));
    for (int32_t k = -n; k <= n; ++k) foundation::DrawCross(Canvas, point(k).x(), point(k).y(), 5);
  }
  // The offset axis starts at the lowest value and moves up to zero when zero is in range. With
  // max 3 and min -1 the product is negative and the line lies three quarters down the plot; with
  // max 3 and min 1 it stays at the bottom.
  int axis_y = ValueToPixel(plot.Top, plot.Bottom, max, min, min);
  Canvas.setPen(QPen(Qt::black, 1));
  if (max * min <= 0) {
    axis_y = ValueToPixel(plot.Top, plot.Bottom, max, min, 0);
    Canvas.drawLine(plot.Left, axis_y, plot.Right, axis_y);
  }
  const int zero_x = ValueToPixel(plot.Left, plot.Right, -n, n, 0);
  Canvas.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
  Canvas.drawLine(zero_x, box.Top, zero_x, box.Bottom);
  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawScaleAxis(Canvas, {plot.Left, axis_y, plot.Right, box.Bottom}, " ", -n, n);
  for (int32_t k = -n; k < n; ++k) {
    // Equal neighbours count as not rising, so a level segment is blue.
    const bool rising = Curve.Value(k + 1) > Curve.Value(k);
    Canvas.setPen(QPen(rising ? Qt::red : Qt::blue, 2));
    Canvas.drawLine(point(k), point(k + 1));
  }
  if (n < 14) {
    Canvas.setPen(QPen(BgrToQColor(foundation::ColorPurple), 1));
    Canvas.setBrush(Qt::yellow);
    for (int32_t k = -n; k <= n; ++k) Canvas.drawEllipse(point(k), 5, 5);
    Canvas.setBrush(Qt::NoBrush);
  }
  if (Curve.Offset1 != NoOffset && Curve.Offset2 != NoOffset) {
    Canvas.setPen(QPen(BgrToQColor(foundation::ColorPurple), 3));
    const QPoint a = point(Curve.Offset1), b = point(Curve.Offset2);
    foundation::DrawArrowAngle(Canvas, a.x(), a.y(), b.x(), b.y(), 0.25, 12);
  }
  if (Curve.OffsetTextShown && Curve.Offset1 != NoOffset) {
    Canvas.setFont(ArialFont(9));
    Canvas.setPen(BgrToQColor(foundation::ColorTeal));
    Canvas.setBackgroundMode(Qt::TransparentMode);
    const QString text =
        QString::fromStdString(OffsetText(Curve.Offset1) + "->" + OffsetText(Curve.Offset2));
    const int w = Canvas.fontMetrics().horizontalAdvance(text);
    // drawText takes the baseline, so the descent is subtracted to keep the tails of the letters
    // inside the box.
    Canvas.drawText((Width - w) / 2, Height - 1 - Canvas.fontMetrics().descent(), text);
  }
  return plot;
}

// The window runs Span grid points each way from Point, but the red line is placed by the time
// Moment, which may fall between two grid points.
void DrawPriceAround(QPainter& Canvas, const ScreenRect& Box, models::TFindDynamic& Model,
                     int32_t Point, int32_t Span, double Moment, bool PriceBarsShown,
                     const models::ModelDrawSettings& Draw) {
  prices::TTime_Set& p = Model.Prices();
  const double t1 = Model.BarTime(Point - Span);
  const double t2 = Model.BarTime(Point + Span);
  // Must come before the value axis, which is labelled from the WinMin and WinMax of this window.
  p.ComputeWindowRanges(t1, t2);
  const bool volume = p.VisibleColumns.Contains(prices::ColVolume);
  using foundation::PercentRect0;
  // The time axis keeps the lowest quarter. In a box 400 high the price gets 200 pixels and volume
  // 100 when volume is visible; otherwise the price takes all 300.
  const ScreenRect price = PercentRect0(Box, 20, 0, 100, volume ? 50 : 75);
  const ScreenRect axis = PercentRect0(Box, 0, 0, 20, volume ? 50 : 75);
  const ScreenRect time = PercentRect0(Box, 20, 75, 100, 100);
  if (PriceBarsShown) p.DrawPriceInWindow(Canvas, price, 0, t1, t2);
  Canvas.setFont(ArialFont(7));
  Canvas.setPen(Qt::black);
  foundation::DrawValueAxis(Canvas, axis, 0, p.WinMin[prices::ColClose], p.WinMax[prices::ColClose], "");
  std::array<int32_t, prices::NumValueColumns> colours{};
  for (int c = 0; c < prices::NumValueColumns; ++c)
    colours[static_cast<size_t>(c)] = p.PriceColumnTable[static_cast<size_t>(c)].ColumnColor;
  foundation::ObjectSet others = p.VisibleColumns;
  // Volume is left out of the common drawing because it has its own band below.
  others.Exclude(prices::ColVolume);
  p.DrawColumnsInWindow(Canvas, price, others, colours, 0, t1, t2);
  if (volume)
    p.DrawColumnInWindow(Canvas, PercentRect0(Box, 20, 50, 100, 75), prices::ColVolume,
                         colours[prices::ColVolume], 1, t1, t2);
  Canvas.setPen(QPen(Qt::red, 2));
  const int x = ValueToPixel(price.Left, price.Right, t1, t2, Moment);
  Canvas.drawLine(x, price.Top, x, price.Bottom);
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(price.Left, price.Bottom, price.Right, price.Bottom);
  Model.DrawTimeAxis(Canvas, time, t1, t2, nullptr, Draw);
}

// A null expected pointer leaves out the brackets: 12 falls with 9 expected give "12(9) down",
// without them "12 down". The text is drawn after the distribution, as its top reaches 5 pixels
// above the 15-pixel strip.
void DrawPairDistribution(QPainter& Canvas, const ScreenRect& Box, foundation::TSpecDistribution& D,
                          int32_t Downs, int32_t Ups, const int32_t* ExpectedDowns,
                          const int32_t* ExpectedUps) {
  DrawSpecDistribution(D, Canvas, {Box.Left, Box.Top, Box.Right, Box.Bottom - 15});
  Canvas.setFont(ArialFont(11, true));
  const int y = Box.Bottom - 20 + Canvas.fontMetrics().ascent();
  auto count = [](int32_t N, const int32_t* Expected, const char* Word) {
    QString s = QString::number(N);
    if (Expected) s += QString("(%1)").arg(*Expected);
    return s + Word;
  };
  Canvas.setPen(Qt::blue);
  Canvas.drawText(5, y, count(Downs, ExpectedDowns, " down"));
  Canvas.setPen(Qt::red);
  const QString ups = count(Ups, ExpectedUps, " up");
  Canvas.drawText(Box.Right - 5 - Canvas.fontMetrics().horizontalAdvance(ups), y, ups);
}

}  // namespace eventtests
