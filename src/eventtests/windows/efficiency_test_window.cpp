/*
 * Runs the efficiency test of one event in a window of its own and shows the result as a curve, a
 * list and a lower chart. On first showing, FormShow gathers the event's occurrences into test_,
 * Recalculate computes the curve from the controls, and the paint functions read test_ whenever
 * the boxes repaint. Pressing and releasing the mouse on the curve picks a pair of offsets in
 * test_; ShowSelection then fills the list and the verdict, and the lower chart turns from prices
 * to the distribution. While busy_ is set, recalculating and closing are refused. The astrological
 * form reuses the same controls, altered after they are built.
 */
#include "eventtests/windows/efficiency_test_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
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
#include <chrono>

#include "astro/windows/save_time_series_dialog.h"
#include "events/occurrence_list.h"
#include "eventtests/windows/efficiency_test_charts.h"
#include "eventtests/windows/events_information_window.h"
#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/missing_value.h"
#include "foundation/windows/involved_prices_dialog.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "models/trader_settings.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/windows/turning_points_boxes.h"

namespace eventtests {

using foundation::BgrToQColor;
using foundation::MissingValue;
using foundation::ScreenRect;
using foundation::ValueToPixel;

namespace {

// A curve point is under the mouse within this many pixels each way.
constexpr int kHitDistance = 6;

}  // namespace

// Builds and connects the controls but computes nothing; that waits for the first showing. The
// window deletes itself on close, so it must be created with new, and a pointer to it is good only
// until then.
EfficiencyTestWindow::EfficiencyTestWindow(const events::EventRecord& Event, const EfficiencyTestContext& Context,
                     QWidget* parent, TestForm Form)
    : foundation::TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      event_(Event),
      ctx_(Context),
      form_(Form) {
  using foundation::MakeControl;
  setObjectName("SS_S8_QV");
  setWindowTitle("Efficiency Test");
  setAttribute(Qt::WA_DeleteOnClose);
  test_ = std::make_unique<EfficiencyTest>(ctx_.Model, ctx_.Profile);
  // A default QPoint is (0, 0), so without this a mouse near the top left corner would hit a point
  // before any curve was painted.
  curve_points_ = NoCurvePoints();

  // ---- The bottom strip ----
  auto* strip = MakeControl<QWidget>(this, "Panel1");
  event_text_ = MakeControl<QLabel>(strip, "Panel2");
  event_text_->setFont(foundation::SymbolFont(10));
  event_text_->setFrameShape(QFrame::Panel);
  event_text_->setText(QString::fromStdString(events::EventText(event_, ctx_.Texts, true)));
  points_button_ = MakeControl<QPushButton>(strip, "BitBtn9");
  points_button_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  points_button_->setToolTip("Algorithm to calculate price points");
  time_mode_ = MakeControl<QComboBox>(strip, "ComboBox1");
  // The order of the entries must follow the values of TimeMode, as the index is cast to it in
  // Recalculate and Selection.
  time_mode_->addItems({"Absolute Time", "Trade Days"});
  time_mode_->setCurrentIndex(1);
  interval_spin_ = MakeControl<QSpinBox>(strip, "SpinEdit1");
  interval_spin_->setRange(1, 30);
  interval_spin_->setValue(DefaultHalfWidth);
  control_check_ = MakeControl<QCheckBox>(strip, "CheckBox1", "Control");
  recalculate_ = MakeControl<QPushButton>(strip, "BitBtn1", "ReCalculate");
  auto* interval_panel = MakeControl<QWidget>(strip, "Panel5");
  interval_box_ = new prices::TurningPaintBox(
      "PaintBox3", [this](QPainter& p, int w, int h) { PaintInterval(p, w, h); });
  interval_box_->setParent(interval_panel);
  interval_box_->setCursor(Qt::CrossCursor);
  interval_box_->setMinimumSize(200, 60);
  // The drag rectangle is painted apart from the strip itself, so a mouse move asks only for
  // update(), while a changed interval calls Invalidate().
  interval_box_->Overlay = [this](QPainter& p, int w, int h) { PaintIntervalOverlay(p, w, h); };
  interval_box_->OnMouse = [this](int kind, int x, int y, bool) { IntervalMouse(kind, x, y); };
  all_button_ = MakeControl<QPushButton>(interval_panel, "BitBtn2", "All");
  auto* interval_row = new QHBoxLayout(interval_panel);
  interval_row->setContentsMargins(0, 0, 0, 0);
  interval_row->addWidget(MakeControl<QLabel>(interval_panel, "Label7", "Testing Interval"));
  interval_row->addWidget(interval_box_, 1);
  interval_row->addWidget(all_button_);
  auto* strip_row = new QHBoxLayout(strip);
  strip_row->setContentsMargins(2, 2, 2, 2);
  strip_row->addWidget(event_text_, 2);
  strip_row->addWidget(points_button_);
  strip_row->addWidget(time_mode_);
  strip_row->addWidget(MakeControl<QLabel>(strip, "Label2", "Interval"));
  strip_row->addWidget(interval_spin_);
  strip_row->addWidget(control_check_);
  strip_row->addWidget(recalculate_);
  strip_row->addWidget(interval_panel, 3);

  // ---- The right panel and the curve ----
  const TestPanels panels = BuildTestPanels(
      *this, {"Panel12", "Panel8", "Panel7", "Panel6", "StaticText1", "...", "BitBtn3"},
      [this](QPainter& p, int w, int h) { PaintCurve(p, w, h); },
      [this](QPainter& p, int w, int h) { PaintLowerChart(p, w, h); });
  QWidget* right = panels.Right;
  QWidget* main_area = panels.Main;
  details_ = panels.Details;
  price_chart_button_ = panels.PriceChartButton;
  lower_caption_ = panels.LowerCaption;
  span_spin_ = panels.Span;
  lower_box_ = panels.Lower;
  verdict_ = panels.Verdict;
  offset_text_ = panels.OffsetText;
  info_button_ = panels.InfoButton;
  curve_box_ = panels.Curve;
  hover_panel_ = panels.HoverPanel;
  curve_box_->OnMouse = [this](int kind, int x, int y, bool) { CurveMouse(kind, x, y); };

  auto* split = new QSplitter(Qt::Horizontal, this);
  // The splitter becomes the parent of both panels, which BuildTestPanels made as children of this
  // window. Spare width is shared 3 to 2 between curve and right panel.
  split->addWidget(main_area);
  split->addWidget(right);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(split, 1);
  layout->addWidget(strip);
  resize(900, 560);

  timer_ = MakeControl<QTimer>(this, "Timer1");
  // Captions and enabled states are brought up to date by this timer rather than by each action,
  // so they may lag behind a change by up to 300 ms.
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(recalculate_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Only the strip is repainted; the curve is not recalculated until ReCalculate is pressed.
  connect(all_button_, &QPushButton::clicked, this, [this] {
    test_->SetWholeRange();
    interval_box_->Invalidate();
  });
  connect(details_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing the list reports row -1, and a line past the end of PairList has no occurrence;
    // both leave the earlier choice in place.
    if (row < 0 || row >= static_cast<int>(test_->PairList().size())) return;
    selected_time_ = test_->PairList()[static_cast<size_t>(row)].EventTime;
    // The grid point centres the price chart, while the exact time places its red line, so both
    // are kept.
    selected_grid_point_ = ctx_.Model.TimeToBar(selected_time_);
    lower_box_->Invalidate();
  });
  connect(span_spin_, &QSpinBox::valueChanged, this, [this] { lower_box_->Invalidate(); });
  connect(price_chart_button_, &QToolButton::clicked, this, [this] {
    // PaintLowerChart goes by the pair alone, so dropping it brings the price chart back, at the
    // occurrence last chosen in the list.
    test_->DropPair();
    lower_box_->Invalidate();
  });
  connect(control_check_, &QCheckBox::clicked, this, [this] { curve_box_->Invalidate(); });
  connect(info_button_, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(points_button_, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  // Must follow the building of all the controls, because it looks them up, renames some and
  // inserts others beside them.
  if (Astrological()) BuildAstrologicalControls();
  CompleteCreation();
}

// Turns the finished window into its astrological form instead of building another. The controls
// are found by the object names given in the constructor and in BuildTestPanels, and the results
// are used directly, so a renamed control there must be renamed here too.
void EfficiencyTestWindow::BuildAstrologicalControls() {
  using foundation::MakeControl;
  setObjectName("SS_S8");
  setWindowTitle("Efficiency Test for Astrological Event");
  // Absolute time only.
  time_mode_->setCurrentIndex(0);
  // Hidden but still read: Recalculate and Selection take the time mode from it, so the index 0
  // set above holds for the life of the window.
  time_mode_->hide();
  findChild<QLabel*>("Label2")->setText("Time Interval");
  control_check_->setObjectName("CheckBox3");
  control_check_->setText("Rand");
  control_check_->hide();
  verdict_->hide();
  info_button_->setIcon(QIcon());
  info_button_->setText("Profit Info");
  auto* strip = findChild<QWidget*>("Panel1");
  auto* strip_row = qobject_cast<QHBoxLayout*>(strip->layout());
  auto* mark = MakeControl<QLabel>(strip, "Label8", Culmination() ? "!" : "C");
  mark->setAutoFillBackground(true);
  mark->setAlignment(Qt::AlignCenter);
  mark->setMinimumWidth(18);
  QPalette colours = mark->palette();
  colours.setColor(QPalette::Window, Culmination() ? Qt::red : Qt::blue);
  colours.setColor(QPalette::WindowText, Culmination() ? Qt::white : Qt::yellow);
  mark->setPalette(colours);
  smoothed_ = MakeControl<QCheckBox>(strip, "CheckBox2", "Smoothed");
  auto* random = MakeControl<QPushButton>(strip, "BitBtn4", "R");
  random->hide();
  // Each insertion shifts what follows. ReCalculate starts at 6, so the mark takes 6 and the check
  // box 7, which moves ReCalculate to 8, and the last button lands just after it at 9.
  const int at = strip_row->indexOf(recalculate_);
  strip_row->insertWidget(at, mark);
  strip_row->insertWidget(at + 1, smoothed_);
  strip_row->insertWidget(at + 3, random);
  auto* chart_row = qobject_cast<QHBoxLayout*>(span_spin_->parentWidget()->layout());
  chart_row->insertWidget(chart_row->indexOf(span_spin_),
                          MakeControl<QLabel>(span_spin_->parentWidget(), "Label5", "Chart's Width"));
  export_ = MakeControl<QToolButton>(findChild<QWidget*>("Panel9"), "SpeedButtonExel");
  export_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  export_->setToolTip("Export the curve");
  // The export dialog needs both, so the button stays disabled when either is absent; the click
  // handler makes the same test before it dereferences them.
  export_->setEnabled(ctx_.Dates && ctx_.Trading);
  qobject_cast<QHBoxLayout*>(export_->parentWidget()->layout())->insertWidget(0, export_);
  connect(export_, &QToolButton::clicked, this, [this] { SpeedButtonExelClick(); });
  connect(random, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

// Takes the settings from the controls at the moment of the call. It neither repaints nor drops
// the picked pair; the callers do what is needed of that.
void EfficiencyTestWindow::Recalculate() {
  test_->Calculate({interval_spin_->value(), static_cast<TimeMode>(time_mode_->currentIndex()),
                    ctx_.Trader.Effic_Test_Value_Kind1});
  // The check box exists only in the astrological form, hence the null test. The trend is removed
  // after Calculate because it is taken from the curve just computed.
  if (smoothed_ && smoothed_->isChecked()) test_->RemoveTrend();
}

void EfficiencyTestWindow::SpeedButtonExelClick() {
  if (!ctx_.Dates || !ctx_.Trading) return;
  astro::TimeSeriesExport series;
  series.Mode = 0;
  // Both ends are included, so N = 10 exports 21 pairs, from -10 to 10.
  for (int32_t k = -test_->N(); k <= test_->N(); ++k) series.Pairs.Add(k, test_->MeanChange(k));
  astro::ShowSaveTimeSeriesDialog(this, std::move(series), "", *ctx_.Dates, *ctx_.Trading);
}

// Puts random moments between the model's start and end in place of the occurrences and
// recalculates. The event's own moments are gathered only at opening, so they do not come back
// while this window lives.
void EfficiencyTestWindow::BitBtn4Click() {
  const models::TFindDynamic& m = ctx_.Model;
  test_->SetOccurrences(RandomMoments(test_->Occurrences(), m.StartTime, m.EndTime, ctx_.Random));
  BitBtn1Click();
}

EfficiencyTestWindow::~EfficiencyTestWindow() = default;

SelectionOptions EfficiencyTestWindow::Selection() {
  return {static_cast<TimeMode>(time_mode_->currentIndex()), ctx_.Trader, ctx_.Random};
}

void EfficiencyTestWindow::showEvent(QShowEvent* e) {
  foundation::TAjustXYForm::showEvent(e);
  // A window can be shown more than once, for example after being hidden; the opening search must
  // run only the first time.
  if (shown_) return;
  shown_ = true;
  timer_->start();
  // The opening runs once the window is on the screen, so that its progress shows over it.
  QTimer::singleShot(0, this, [this] { FormShow(); });
}

void EfficiencyTestWindow::FormShow() {
  // The maximum is raised from 30 first, since a spin box cuts a value to its range and a larger
  // stored width would otherwise be lost.
  interval_spin_->setMaximum(MaxHalfWidth);
  interval_spin_->setValue(ReadEffTestHalfWidth(interval_spin_->value()));
  drag_x0_ = NoDrag;
  // Comes before the search because the branch for a lasting event takes its bounds from TestStart
  // and TestEnd.
  test_->ResetTestingInterval();
  // -1 means that no occurrence is chosen yet; PaintPriceChart then draws nothing.
  selected_grid_point_ = -1;
  // Should the search let window events through, this flag keeps the user from closing, and so
  // deleting, the window or starting a second calculation in the middle of it.
  busy_ = true;
  if (Culmination()) {
    events::TSingleEventsList found;
    const foundation::Outcome o = ctx_.Model.FindEventOccurrences(event_, found, ctx_.PriceEvents,
                                                                  true, true, ctx_.Scan);
    // A failure without a message passes silently. In either case the work goes on with the
    // occurrences found so far, possibly none.
    if (!o && !o.message().empty()) platform::ShowMessage(o.message());
    std::vector<double> moments(static_cast<size_t>(found.Count()));
    events::EventOccurrence occ;
    for (int32_t i = 0; i < found.Count(); ++i) {
      found.GetItem(i, occ);
      moments[static_cast<size_t>(i)] = occ.Moment;
    }
    test_->SetOccurrences(std::move(moments));
    // A given ControlSeed makes the control times repeatable; without one the clock gives a
    // different seed at each opening.
    const uint32_t seed = ctx_.ControlSeed.value_or(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    control_random_.Seed(seed);
    // This window makes the control times only here, so pressing ReCalculate does not draw new
    // ones.
    test_->MakeControlTimes(control_random_);
  } else if (Astrological()) {
    // An event that lasts: every grid point of the testing interval at which it holds.
    test_->SetOccurrences(HoldingGridMoments(ctx_.Model, event_, ctx_.PriceEvents, ctx_.Scan,
                                             test_->TestStart(), test_->TestEnd()));
  }
  Recalculate();
  busy_ = false;
  RepaintCharts();
  interval_box_->Invalidate();
}

// A refused close leaves the window as it is and does not store the width; an accepted one stores
// it for the next opening. Calls to close() from the code go through here too.
void EfficiencyTestWindow::closeEvent(QCloseEvent* e) {
  if (busy_) {
    e->ignore();
    return;
  }
  WriteEffTestHalfWidth(interval_spin_->value());
  foundation::TAjustXYForm::closeEvent(e);
}

void EfficiencyTestWindow::OnMessage(int msg, int wparam, intptr_t lparam) {
  // Occurrences and curve were computed from the prices just replaced, so the window closes rather
  // than show them.
  if (msg == foundation::MsgPriceDataReplaced) {
    close();
  } else if (msg == foundation::MsgPredictorCommand && !Astrological()) {
    // Without a profile the message is consumed with no effect; it does not reach the base class.
    // With one, only the interval is reset, not the curve.
    if (ctx_.Profile) {
      test_->ResetTestingInterval();
      interval_box_->Invalidate();
    }
  } else {
    foundation::TAjustXYForm::OnMessage(msg, wparam, lparam);
  }
}

void EfficiencyTestWindow::BitBtn1Click() {
  if (busy_) return;
  busy_ = true;
  Recalculate();
  busy_ = false;
  // The pair was picked on the previous curve and its offsets may not fit the new width, so it is
  // dropped before the repaint.
  test_->DropPair();
  RepaintCharts();
}

void EfficiencyTestWindow::BitBtn9Click() {
  models::TraderSettings& t = ctx_.Trader;
  const foundation::InvolvedPricesChoice now{t.GetInvolvedPrices_TBeg, t.GetInvolvedPrices_TEnd,
                                             t.GetInvolvedPrices_TBeg_Index,
                                             t.GetInvolvedPrices_TEnd_Index};
  // No result means the dialog was cancelled and the settings stay. Only the two main choices are
  // copied back, not the two index values handed in, and nothing is recalculated here.
  if (const auto chosen = foundation::EditInvolvedPrices(this, now, true)) {
    t.GetInvolvedPrices_TBeg = chosen->GetInvolvedPrices_TBeg;
    t.GetInvolvedPrices_TEnd = chosen->GetInvolvedPrices_TEnd;
  }
}

TSS_S34A* EfficiencyTestWindow::BitBtn3Click() {
  if (!Culmination()) return nullptr;
  EventsInformationRequest r;
  r.Caption = events::EventText(event_, ctx_.Texts, true);
  r.N = test_->N();
  r.IntervalStart = test_->TestStart();
  r.IntervalEnd = test_->TestEnd();
  r.Moments = test_->Occurrences();
  // The values are stored from -N upwards, so offset k is at index k + N: with N = 10, offset 3 is
  // at index 13.
  for (int32_t k = -r.N; k <= r.N; ++k) r.MeanCurve.push_back(test_->MeanChange(k));
  r.BuyOffset = test_->Offset1();
  r.SellOffset = test_->Offset2();
  return ShowEventsInformation(r, {ctx_.Model, ctx_.Trader, ctx_.Draw.Texts()}, font(),
                               parentWidget());
}

void EfficiencyTestWindow::Timer1Timer() {
  const bool pair = test_->Offset1() != NoOffset;
  info_button_->setEnabled(test_->Ups() + test_->Downs() > 0 && Culmination());
  // The astrological form stops here, so its span stays visible and its time mode, fixed at
  // absolute, is not looked at.
  if (Astrological()) {
    lower_caption_->setText(pair ? "Price change distribution" : "Stock chart");
    return;
  }
  lower_caption_->setText(pair ? "Price changes distr." : "Price Chart");
  // The span has a meaning only for the price chart, which a picked pair replaces.
  span_spin_->setVisible(!pair);
  points_button_->setEnabled(time_mode_->currentIndex() == 1);
}

QString EfficiencyTestWindow::LowerChartCaption() const { return lower_caption_->text(); }

void EfficiencyTestWindow::RepaintCharts() {
  curve_box_->Invalidate();
  lower_box_->Invalidate();
}

// ---- The mean-change curve -----------------------------------------------------------------

QPoint EfficiencyTestWindow::CurvePoint(int32_t K) const { return CurvePointOf(curve_points_, K); }

int32_t EfficiencyTestWindow::PointAt(int X, int Y) const {
  return CurvePointAt(curve_points_, test_->N(), X, Y, kHitDistance);
}

void EfficiencyTestWindow::PaintCurve(QPainter& Canvas, int Width, int Height) {
  const int32_t n = test_->N();
  MeanCurveDrawing curve;
  curve.N = n;
  curve.Value = [this](int32_t k) { return test_->MeanChange(k); };
  curve.Unit = ctx_.Trader.Effic_Test_Value_Kind1 == 1 ? "$" : "%";
  curve.Offset1 = test_->Offset1();
  curve.Offset2 = test_->Offset2();
  curve.OffsetTextShown = !Astrological();
  const std::optional<ScreenRect> plot = DrawMeanCurve(Canvas, Width, Height, curve, curve_points_);
  // A flat curve gives no plot rectangle and no recorded points, so there is nothing to lay the
  // control curve over.
  if (!plot || !Culmination() || !control_check_->isChecked()) return;
  // The control curve is scaled by its own extremes, not by the value axis. If the mean runs from
  // -2 to 2 and the control from -0.2 to 0.2, both fill the full height, so compare their shapes
  // and not their levels. Its x positions come from the points DrawMeanCurve has just recorded.
  double cmax = -1e16, cmin = 1e16;
  for (int32_t k = -n; k <= n; ++k) {
    cmax = std::max(cmax, test_->ControlChange(k));
    cmin = std::min(cmin, test_->ControlChange(k));
  }
  QPolygon line;
  for (int32_t k = -n; k <= n; ++k)
    line << QPoint(CurvePoint(k).x(), ValueToPixel(plot->Top, plot->Bottom, cmax, cmin, test_->ControlChange(k)));
  Canvas.setPen(QPen(BgrToQColor(foundation::ColorSilver), 1));
  Canvas.drawPolyline(line);
}

// Kind 0 is a press, 1 a move and any other value a release. The press only hands its offset to
// test_; the release completes the choice and refreshes the window.
void EfficiencyTestWindow::CurveMouse(int Kind, int X, int Y) {
  if (!Culmination()) return;
  const int32_t k = PointAt(X, Y);
  if (Kind == 0) {
    if (k != NoOffset) test_->Press(k);
    return;
  }
  if (Kind == 1) {
    curve_box_->setCursor(k != NoOffset ? Qt::CrossCursor : Qt::ArrowCursor);
    hover_panel_->setVisible(k != NoOffset);
    // Kept 4 pixels from the top right corner: a curve box 400 wide and a panel 40 wide give x =
    // 356. It is worked out at each hit because the box can be resized.
    if (k != NoOffset) hover_panel_->move(curve_box_->width() - hover_panel_->sizeHint().width() - 4, 4);
    offset_text_->setText(k == NoOffset  ? QString()
                          : Astrological() ? QStringLiteral("dT=") + QString::number(k)
                          : k == 0         ? QStringLiteral("Culmination")
                          : k > 0       ? QString::number(k) + " after culminataion"
                                        : QString::number(-k) + " before culminataion");
    return;
  }
  // The release is passed on even when it hits no point, so test_ is told of every release and
  // settles what it means.
  test_->Release(k, Selection());
  ShowSelection();
}

void EfficiencyTestWindow::ShowSelection() {
  details_->clear();
  for (const std::string& line : test_->Details()) details_->addItem(QString::fromStdString(line));
  // Without a complete choice the verdict keeps its earlier text, while the list has already been
  // refilled.
  if (test_->Offset1() != NoOffset) {
    verdict_->setText(QString::fromStdString(test_->VerdictText()));
    verdict_->setToolTip(QString::fromStdString(test_->TradeSummary()));
  }
  RepaintCharts();
}

// ---- The lower chart -----------------------------------------------------------------------

void EfficiencyTestWindow::PaintLowerChart(QPainter& Canvas, int Width, int Height) {
  const ScreenRect box{0, 0, Width, Height};
  Canvas.fillRect(ToQRect(box), Qt::white);
  // The first offset alone decides the picture: none picked shows prices, otherwise the
  // distribution.
  if (test_->Offset1() == NoOffset)
    PaintPriceChart(Canvas, box);
  else
    PaintDistribution(Canvas, box);
}

void EfficiencyTestWindow::PaintPriceChart(QPainter& Canvas, const ScreenRect& Box) {
  prices::TTime_Set& p = ctx_.Model.Prices();
  // On each of these conditions the box stays white, as the caller has already filled it.
  if (selected_grid_point_ == -1 || !isVisible() || !p.Loaded || p.Count() == 0) return;
  DrawPriceAround(Canvas, Box, ctx_.Model, selected_grid_point_, span_spin_->value(), selected_time_,
                  ctx_.PriceChartShown, ctx_.Draw);
}

void EfficiencyTestWindow::PaintDistribution(QPainter& Canvas, const ScreenRect& Box) {
  const int32_t ed = test_->ExpectedDowns(), eu = test_->ExpectedUps();
  // The astrological form passes null for both, which leaves the expected counts out of the text.
  DrawPairDistribution(Canvas, Box, test_->Distribution(), test_->Downs(), test_->Ups(),
                       Astrological() ? nullptr : &ed, Astrological() ? nullptr : &eu);
}

// ---- The testing-interval strip ------------------------------------------------------------

void EfficiencyTestWindow::PaintInterval(QPainter& Canvas, int Width, int Height) {
  const ScreenRect box{0, 0, Width, Height};
  Canvas.fillRect(ToQRect(box), Qt::white);
  const models::TFindDynamic& m = ctx_.Model;
  Canvas.setPen(Qt::black);
  m.DrawTimeAxis(Canvas, {0, 6, Width, Height}, m.StartTime, m.EndTime, nullptr, ctx_.Draw);
  const int x1 = ValueToPixel(0, Width, m.StartTime, m.EndTime, test_->TestStart());
  const int x2 = ValueToPixel(0, Width, m.StartTime, m.EndTime, test_->TestEnd());
  // A QRect made from two corners includes both, so the bar is 5 pixels high and ends above the
  // time axis, which starts at 6. With a strip 400 wide, a test over the middle half of the
  // model's time gives a bar from 100 to 300.
  Canvas.fillRect(QRect(QPoint(std::min(x1, x2), 0), QPoint(std::max(x1, x2), 4)), BgrToQColor(foundation::ColorLime));
}

void EfficiencyTestWindow::PaintIntervalOverlay(QPainter& Canvas, int, int) {
  if (drag_x0_ == NoDrag) return;
  Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
  // Normalised because a drag to the left or upwards puts the second corner before the first.
  Canvas.drawRect(QRect(QPoint(drag_x0_, drag_y0_), QPoint(drag_x_, drag_y_)).normalized());
}

void EfficiencyTestWindow::IntervalMouse(int Kind, int X, int Y) {
  if (Kind == 0) {
    drag_x0_ = drag_x_ = X;
    drag_y0_ = drag_y_ = Y;
  } else if (Kind == 1) {
    if (drag_x0_ == NoDrag) return;
    drag_x_ = X;
    drag_y_ = Y;
    interval_box_->update();
  } else {
    // A release whose press did not start in this box, or was already handled, changes nothing.
    if (drag_x0_ == NoDrag) return;
    const models::TFindDynamic& m = ctx_.Model;
    // At least 1, so an empty box cannot divide by zero, and a double, so the division keeps its
    // fraction. In a box 200 wide with times 1000 to 2000, x = 50 gives 1250.
    const double w = std::max(1, interval_box_->width());
    auto at = [&](int x) { return m.StartTime + (m.EndTime - m.StartTime) * x / w; };
    // The ends are passed in the order of the drag, so a drag to the left gives the later time
    // first, and a release outside the box gives a time outside the model's range.
    test_->SetTestingInterval(at(drag_x0_), at(X));
    drag_x0_ = NoDrag;
    interval_box_->Invalidate();
  }
}

// The window returned deletes itself on close; hold it in a QPointer if it is kept. The font is
// set before showing, and the information window opened from it later receives the same font.
TSS_S8_QV* ShowEfficiencyTest(const events::EventRecord& Event, const EfficiencyTestContext& Context,
                              const QFont& Font, QWidget* Parent) {
  auto* w = new TSS_S8_QV(Event, Context, Parent);
  w->setFont(Font);
  w->show();
  return w;
}

TSS_S8* ShowEventEfficiencyTest(const events::EventRecord& Event, const EfficiencyTestContext& Context,
                                const QFont& Font, QWidget* Parent) {
  auto* w = new TSS_S8(Event, Context, Parent);
  w->setFont(Font);
  w->show();
  return w;
}

// Closes the open test windows, lets Open create new ones and puts the first one found where the
// last one closed had been. With none open before, the new window keeps its own place; an empty
// Open only closes.
void ReopenEfficiencyTests(const std::function<void()>& Open) {
  std::optional<QRect> place;
  const auto open_tests = [] {
    std::vector<QPointer<TSS_S8_QV>> found;
    // Only visible windows count, so one that is closed but not yet deleted is not taken for a
    // newly opened one.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* test = qobject_cast<TSS_S8_QV*>(w); test && test->isVisible()) found.emplace_back(test);
    return found;
  };
  for (const QPointer<TSS_S8_QV>& test : open_tests()) {
    // Events are processed after each close, and a window later in the list may be deleted by
    // then; its QPointer is null in that case.
    if (!test) continue;
    place = test->geometry();
    test->close();
    platform::ProcessMessagesNow();
  }
  if (Open) Open();
  if (place) {
    const std::vector<QPointer<TSS_S8_QV>> now = open_tests();
    if (!now.empty() && now.front()) now.front()->setGeometry(*place);
  }
  platform::ProcessMessagesNow();
}

}  // namespace eventtests
