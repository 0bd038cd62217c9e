/*
 * Runs an efficiency test over a model's formula series and lets the user pick offsets on the mean
 * curve it gives. The first show event queues FormShow, which hands the series to test_ and
 * calculates; painting then reads the results back from test_. Mouse presses and releases on the
 * curve go to test_ as Press and Release, and a release on a point refills the details list and
 * repaints both charts. Offset1 decides the lower chart: NoOffset gives the price around the
 * picked moment, another value the distribution. busy_ keeps the window from closing or
 * recalculating while a calculation runs.
 */
#include "eventtests/windows/formula_efficiency_test_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "eventtests/windows/events_information_window.h"
#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/random_generator.h"
#include "foundation/windows/window_builder.h"
#include "models/event_series.h"
#include "models/trader_settings.h"
#include "prices/windows/turning_points_boxes.h"

namespace eventtests {

using foundation::ScreenRect;

namespace {

// A curve point is under the mouse within this many pixels each way.
constexpr int kHitDistance = 5;

}  // namespace

// ctx_ is a copy of the struct, but its reference members still lead to the caller's objects. The
// body only builds and connects the controls; the first calculation waits for FormShow.
TSS_S26_QV::TSS_S26_QV(const FormulaTestContext& Context, int32_t IntervalEvents,
                       const std::string& FormulaText, QWidget* parent)
    : foundation::TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      ctx_(Context),
      interval_events_(IntervalEvents),
      curve_points_(NoCurvePoints()) {
  using foundation::MakeControl;
  setObjectName("SS_S26_QV");
  setWindowTitle("Efficiency Test for Events Formula");
  setAttribute(Qt::WA_DeleteOnClose);
  // The paint callbacks, the slots and Timer1Timer use test_ without a null check, so it is made
  // before they are wired.
  test_ = std::make_unique<FormulaEfficiencyTest>(ctx_.Model, ctx_.Profile);

  // ---- The strip under the curve ----
  auto* strip = MakeControl<QWidget>(this, "Panel1");
  formula_text_ = MakeControl<QLabel>(strip, "Panel2");
  formula_text_->setFrameShape(QFrame::Panel);
  formula_text_->setText(QString::fromStdString(FormulaText));
  time_mode_ = MakeControl<QComboBox>(strip, "ComboBox1");
  // Selection and Calculate cast the index to TimeMode, so the order of the items has to follow
  // that enum.
  time_mode_->addItems({"Absolute Time", "Trade Days"});
  time_mode_->setCurrentIndex(1);
  interval_spin_ = MakeControl<QSpinBox>(strip, "SpinEdit1");
  // The limit 30 holds until FormShow sets MaxHalfWidth, before the first calculation.
  interval_spin_->setRange(1, 30);
  interval_spin_->setValue(DefaultHalfWidth);
  proportional_ = MakeControl<QCheckBox>(strip, "CheckBox1", "Proportional");
  proportional_->setChecked(true);
  recalculate_ = MakeControl<QPushButton>(strip, "BitBtn1", "ReCalculate");
  auto* strip_row = new QHBoxLayout(strip);
  strip_row->setContentsMargins(2, 2, 2, 2);
  strip_row->addWidget(formula_text_, 3);
  strip_row->addWidget(time_mode_);
  strip_row->addWidget(MakeControl<QLabel>(strip, "Label2", "Interval"));
  strip_row->addWidget(interval_spin_);
  strip_row->addWidget(proportional_);
  strip_row->addWidget(recalculate_);
  accuracy_ = MakeControl<QLabel>(this, "Panel5");
  accuracy_->setFrameShape(QFrame::Panel);

  // ---- The right panel and the curve ----
  const TestPanels panels = BuildTestPanels(
      *this, {"Panel10", "Panel7", "Panel6", "Panel3", "Label6", "****", "BitBtn2"},
      [this](QPainter& p, int w, int h) { PaintCurve(p, w, h); },
      [this](QPainter& p, int w, int h) { PaintLowerChart(p, w, h); });
  QWidget* right = panels.Right;
  QWidget* main_area = panels.Main;
  details_ = panels.Details;
  price_chart_button_ = panels.PriceChartButton;
  span_spin_ = panels.Span;
  lower_box_ = panels.Lower;
  verdict_ = panels.Verdict;
  offset_text_ = panels.OffsetText;
  info_button_ = panels.InfoButton;
  curve_box_ = panels.Curve;
  hover_panel_ = panels.HoverPanel;
  curve_box_->OnMouse = [this](int kind, int x, int y, bool) { CurveMouse(kind, x, y); };
  // The strip joins the layout that BuildTestPanels made. The cast is used unchecked, so the main
  // area must keep a QVBoxLayout.
  qobject_cast<QVBoxLayout*>(main_area->layout())->addWidget(strip);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(main_area);
  split->addWidget(right);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(split, 1);
  layout->addWidget(accuracy_);
  resize(900, 560);

  timer_ = MakeControl<QTimer>(this, "Timer1");
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(recalculate_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // The row indexes PairList directly, so the list must show the pairs from its first line in the
  // same order. Row -1 (no current item) and lines past the last pair leave the earlier choice:
  // with 3 pairs, rows 0 to 2 are taken and row 3 is ignored.
  connect(details_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row >= static_cast<int>(test_->PairList().size())) return;
    selected_time_ = test_->PairList()[static_cast<size_t>(row)].Moment;
    selected_grid_point_ = ctx_.Model.TimeToBar(selected_time_);
    lower_box_->Invalidate();
  });
  connect(span_spin_, &QSpinBox::valueChanged, this, [this] { lower_box_->Invalidate(); });
  connect(price_chart_button_, &QToolButton::clicked, this, [this] {
    test_->Press(NoOffset);
    lower_box_->Invalidate();
  });
  connect(info_button_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  CompleteCreation();
}

TSS_S26_QV::~TSS_S26_QV() = default;

// Built afresh at each release on the curve, so a newly chosen time mode counts for the next
// selection without recalculating the curve.
SelectionOptions TSS_S26_QV::Selection() {
  return {static_cast<TimeMode>(time_mode_->currentIndex()), ctx_.Trader, ctx_.Random};
}

// Qt sends another show event when a hidden window is shown again; shown_ keeps the opening from
// running twice.
void TSS_S26_QV::showEvent(QShowEvent* e) {
  foundation::TAjustXYForm::showEvent(e);
  if (shown_) return;
  shown_ = true;
  timer_->start();
  // The opening runs once the window is on the screen, so that its progress shows over it.
  QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TSS_S26_QV::FormShow() {
  setWindowTitle("Тест на эффективность");
  // The lookup goes by object name and its result is used unchecked, so the constructor's label
  // must stay named Label2.
  findChild<QLabel*>("Label2")->setText("Интервал");
  proportional_->setText("Пропорц.");
  recalculate_->setText("Пересчет");
  interval_spin_->setMaximum(MaxHalfWidth);
  selected_grid_point_ = -1;
  test_->ResetTestingInterval();
  // While busy_ is set, closeEvent refuses to close and BitBtn1Click returns, so an event handled
  // during the calculation can neither free the window nor start a second run.
  busy_ = true;
  const models::TFindDynamic& model = ctx_.Model;
  test_->TakeFormula(model.Series(models::FormulaSeries));
  Calculate();
  busy_ = false;
  accuracy_->setText(QString::fromStdString(test_->AccuracyText()));
  curve_box_->Invalidate();
  lower_box_->Invalidate();
}

// The controls are read here and not when they change, so a new interval or tick waits for the
// next calculation.
void TSS_S26_QV::Calculate() {
  test_->Calculate({interval_spin_->value(), static_cast<TimeMode>(time_mode_->currentIndex()),
                    proportional_->isChecked()});
}

// The window deletes itself on closing, which would free test_ under a running calculation; hence
// the refusal while busy_.
void TSS_S26_QV::closeEvent(QCloseEvent* e) {
  if (busy_) {
    e->ignore();
    return;
  }
  foundation::TAjustXYForm::closeEvent(e);
}

void TSS_S26_QV::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg == foundation::MsgPriceDataReplaced)
    close();
  else
    foundation::TAjustXYForm::OnMessage(msg, wparam, lparam);
}

void TSS_S26_QV::BitBtn1Click() {
  if (busy_) return;
  busy_ = true;
  Calculate();
  busy_ = false;
  curve_box_->Invalidate();
}

// Gathers the test's results into one request. Gives nullptr and opens nothing when
// interval_events_ is not 0.
TSS_S34A* TSS_S26_QV::BitBtn2Click() {
  if (interval_events_ != 0) return nullptr;
  EventsInformationRequest r;
  r.Caption = formula_text_->text().toStdString();
  r.Note = accuracy_->text().toStdString();
  r.N = test_->N();
  r.IntervalStart = test_->TestStart();
  r.IntervalEnd = test_->TestEnd();
  for (const int32_t s : test_->Points()) r.Moments.push_back(ctx_.Model.BarTime(s));
  // Element 0 belongs to offset -N, so offset k sits at index k + N. With N = 15 there are 31
  // values and the culmination is at index 15.
  for (int32_t k = -r.N; k <= r.N; ++k) r.MeanCurve.push_back(test_->MeanChange(k));
  r.BuyOffset = test_->Offset1();
  r.SellOffset = test_->Offset2();
  // The new window gets this window's parent, not this window, so closing the test does not
  // destroy it.
  return ShowEventsInformation(r, {ctx_.Model, ctx_.Trader, ctx_.Draw.Texts()}, font(),
                               parentWidget());
}

// Runs every 300 ms, so the code that changes the counts need not touch the button. It needs at
// least one rise or fall counted.
void TSS_S26_QV::Timer1Timer() {
  info_button_->setEnabled(test_->Ups() + test_->Downs() > 0 && interval_events_ == 0);
}

// ---- The curve -----------------------------------------------------------------------------

int32_t TSS_S26_QV::PointAt(int X, int Y) const {
  return CurvePointAt(curve_points_, test_->N(), X, Y, kHitDistance);
}

// Also refreshes curve_points_, which PointAt searches; mouse hits therefore refer to the last
// painted curve. The unit follows the mode test_ calculated with, not the present state of the
// check box.
void TSS_S26_QV::PaintCurve(QPainter& Canvas, int Width, int Height) {
  MeanCurveDrawing curve;
  curve.N = test_->N();
  curve.Value = [this](int32_t k) { return test_->MeanChange(k); };
  // The ratio reads as the change in per cent; the raw close in money.
  if (test_->Proportional()) {
    // A mean ratio of 1.02 thus reads as 2 %: (1.02 - 1) * 100.
    curve.Unit = "%";
    curve.AxisShift = 1;
    curve.AxisScale = 100;
  } else {
    curve.Unit = "$";
  }
  axis_unit_ = curve.Unit;
  curve.Offset1 = test_->Offset1();
  curve.Offset2 = test_->Offset2();
  curve.FlatStaysWhite = true;
  DrawMeanCurve(Canvas, Width, Height, curve, curve_points_);
}

// Kind 0 is a press, 1 a move, and other values are handled as a release. A press away from the
// curve is not passed on.
void TSS_S26_QV::CurveMouse(int Kind, int X, int Y) {
  const int32_t k = PointAt(X, Y);
  if (Kind == 0) {
    if (k != NoOffset) test_->Press(k);
    return;
  }
  if (Kind == 1) {
    curve_box_->setCursor(k != NoOffset ? Qt::CrossCursor : Qt::ArrowCursor);
    hover_panel_->setVisible(k != NoOffset);
    // The panel stays in the upper right corner, 4 pixels from the edges, wherever the mouse is.
    if (k != NoOffset) hover_panel_->move(curve_box_->width() - hover_panel_->sizeHint().width() - 4, 4);
    if (k != NoOffset)
      offset_text_->setText(k == 0  ? QStringLiteral("Culmination")
                            : k > 0 ? QString::number(k) + " after culminataion"
                                    : QString::number(-k) + " before culminataion");
    return;
  }
  // Release is called even off the curve, with NoOffset, so test_ learns of the end of each press.
  // The details are cleared in that case too.
  test_->Release(k, Selection());
  details_->clear();
  if (k == NoOffset) return;  // the statistics and charts stay as they were
  for (const std::string& line : test_->Details()) details_->addItem(QString::fromStdString(line));
  // Without a first offset there is no verdict to show, and the label keeps its earlier text.
  if (test_->Offset1() != NoOffset) {
    verdict_->setText(QString::fromStdString(test_->VerdictText()));
    verdict_->setToolTip(QString::fromStdString(test_->TradeSummary()));
  }
  curve_box_->Invalidate();
  lower_box_->Invalidate();
}

// ---- The lower chart -----------------------------------------------------------------------

void TSS_S26_QV::PaintLowerChart(QPainter& Canvas, int Width, int Height) {
  const ScreenRect box{0, 0, Width, Height};
  Canvas.fillRect(QRect(0, 0, Width, Height), Qt::white);
  if (test_->Offset1() == NoOffset) {
    prices::TTime_Set& p = ctx_.Model.Prices();
    // Nothing picked yet (-1) or no prices to draw leaves the chart white.
    if (selected_grid_point_ == -1 || !isVisible() || !p.Loaded || p.Count() == 0) return;
    DrawPriceAround(Canvas, box, ctx_.Model, selected_grid_point_, span_spin_->value(),
                    selected_time_, ctx_.PriceChartShown, ctx_.Draw);
    return;
  }
  const int32_t ed = test_->ExpectedDowns(), eu = test_->ExpectedUps();
  DrawPairDistribution(Canvas, box, test_->Distribution(), test_->Downs(), test_->Ups(), &ed, &eu);
  // A line along the top of the distribution's axis strip.
  const foundation::ScreenRect& frame = test_->Distribution().DrawnRect();
  // Multiplying before dividing keeps the integer result exact: a frame from 0 to 200 puts the
  // line at 130.
  const int y = frame.Top + (frame.Bottom - frame.Top) * 65 / 100;
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(frame.Left, y, frame.Right, y);
}

TSS_S26_QV* ShowFormulaEfficiencyTest(const FormulaTestContext& Context, const QFont& Font,
                                      int32_t IntervalEvents, const std::string& FormulaText,
                                      QWidget* Parent) {
  // Nobody owns the window, so the returned pointer is valid only until it closes.
  auto* w = new TSS_S26_QV(Context, IntervalEvents, FormulaText, Parent);
  w->setFont(Font);
  w->show();
  return w;
}

}  // namespace eventtests
