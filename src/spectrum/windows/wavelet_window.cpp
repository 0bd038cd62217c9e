/*
 * Shows the wavelet map of a time series as a coloured diagram, with bars running across and
 * periods upwards, and lets the user zoom, drag out a part, filter by a threshold and export the
 * phase peaks. Fill takes the inputs and BitBtn1Click turns them into map_, with messages running
 * meanwhile. The paint and mouse methods read map_ through view_, the visible range of bars and
 * layers. Map_.Calculated gates the diagram, its mouse work and the export, so a changed setting
 * blanks the picture until the next calculation. PaintDiagram sets chart_rect_, which the mouse
 * methods and the cursor strip need for their conversions.
 */
#include "spectrum/windows/wavelet_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/colour_bars.h"
#include "foundation/corva_spectrum.h"
#include "foundation/file_replace.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "spectrum/periodogram.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MakeControl;
using foundation::ScreenRect;

namespace {

// The bytes stand in the order blue, green, red, the reverse of QRgb, so a blended colour goes
// through BgrToQColor before it is written to an image.
constexpr int32_t LowColor = 0xFF0000;   // blue
constexpr int32_t HighColor = 0x0000FF;  // red
// As the x of drag_start_ it means that no drag is under way; it lies far left of any point a
// press in the box can give.
constexpr int32_t NoDrag = -10000;

// A box whose picture and mouse the window gives.
class Box final : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, int, int)>;
  Box(QWidget* Parent, const char* Name, Paint Painter) : QWidget(Parent), paint_(std::move(Painter)) {
    setObjectName(Name);
    // Qt does not clear the background before the paint event, so the given function has to cover
    // the whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  std::function<void(QMouseEvent*)> Press, Move, Release;
  std::function<void(QPainter&)> Over;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, width(), height());
    // Nothing is cached: each update() runs the whole picture again before this, at every step of
    // a drag too.
    if (Over) Over(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (Press) Press(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (Move) Move(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (Release) Release(e);
  }

 private:
  Paint paint_;
};

QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  // The range comes first: a new QSpinBox runs from 0 to 99 and would cut a start value of 100.
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  b->setToolTip(tip);
  return b;
}

}  // namespace

TSS_S29N_Wavelet::TSS_S29N_Wavelet(QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("SS_S29N_Wavelet");
  setWindowTitle("Wavelet Diagram");
  auto* title = MakeControl<QLabel>(this, "Panel1", "X-Axis Time  Y-Axis Cycles Intencity");
  title->setAlignment(Qt::AlignCenter);

  quality_ = Spin(this, "SpinEdit1", 50, 10000, 100);
  min_period_ = Spin(this, "SpinEdit2", 1, 10000, 10);
  max_period_ = Spin(this, "SpinEdit3", 1, 1000000, 10);
  max_unit_ = MakeControl<QComboBox>(this, "ComboBox1");
  max_unit_->addItems({"d", "y"});
  amplitude_ = MakeControl<QRadioButton>(this, "RadioButton1", "Amplitude");
  phase_ = MakeControl<QRadioButton>(this, "RadioButton2", "Phase");
  amplitude_->setChecked(true);
  // The group keeps one of the two buttons checked, so the painting asks amplitude_ alone and
  // takes unchecked to mean phase.
  auto* kind = new QButtonGroup(this);
  kind->addButton(amplitude_);
  kind->addButton(phase_);
  show_cycles_ = MakeControl<QCheckBox>(this, "CheckBox1", "Show Cycles");
  show_cycles_->setChecked(true);
  skeleton_ = MakeControl<QCheckBox>(this, "CheckBox2", "Maxima Skeleton");
  price_chart_ = MakeControl<QCheckBox>(this, "CheckBox3", "Price Chart");
  use_filter_ = MakeControl<QCheckBox>(this, "CheckBox4", "Use Filter");
  calculate_ = MakeControl<QPushButton>(this, "BitBtn1", "Calculate");
  full_size_ = MakeControl<QPushButton>(this, "BitBtn2", "Full Size");
  export_ = Tool(this, "SpeedButton1", "Export", "Export the phase peaks per bar as text");

  progress_panel_ = MakeControl<QWidget>(this, "Panel4");
  progress_ = MakeControl<QProgressBar>(progress_panel_, "ProgressBar1");
  progress_->setRange(0, 100);
  break_ = MakeControl<QPushButton>(progress_panel_, "BitBtn3", "Break");
  auto* progressRow = new QHBoxLayout(progress_panel_);
  progressRow->setContentsMargins(0, 0, 0, 0);
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(break_);
  progress_panel_->hide();

  period_info_ = MakeControl<QLabel>(this, "Label4");
  time_info_ = MakeControl<QLabel>(this, "Label5");
  period_info_->setMinimumWidth(110);
  time_info_->setMinimumWidth(110);

  auto* diagram = new Box(this, "PaintBox1", [this](QPainter& p, int w, int h) { PaintDiagram(p, w, h); });
  diagram->setMouseTracking(true);
  diagram->setCursor(Qt::CrossCursor);
  diagram->setMinimumSize(480, 320);
  diagram->Press = [this](QMouseEvent* e) { DiagramMouseDown(e->position().toPoint()); };
  diagram->Move = [this](QMouseEvent* e) {
    // button() is NoButton in a move event, so whether a drag goes on is read from buttons().
    DiagramMouseMove(e->position().toPoint(), e->buttons() != Qt::NoButton);
  };
  diagram->Release = [this](QMouseEvent* e) { DiagramMouseUp(e->position().toPoint()); };
  diagram->Over = [this](QPainter& p) {
    QPoint a, b;
    if (!DragRect(a, b)) return;
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // The corners are the press and the latest point, in whatever order the drag gave them;
    // normalized() lets it run up or left.
    p.drawRect(QRect(a, b).normalized());
  };
  diagram_ = diagram;
  cursor_strip_ = new Box(this, "FlickerFreePaintBox1", [this](QPainter& p, int w, int h) { PaintCursorStrip(p, w, h); });
  cursor_strip_->setFixedWidth(14);
  auto* filter = new Box(this, "PaintBoxFilter", [this](QPainter& p, int w, int h) { PaintFilterBar(p, w, h); });
  filter->setFixedHeight(16);
  filter->setMinimumWidth(120);
  filter->setToolTip("Filter threshold: click to set");
  // The width is read at the click, since the layout stretches the bar.
  filter->Press = [this, filter](QMouseEvent* e) { FilterBarClick(e->position().toPoint().x(), filter->width()); };
  filter_bar_ = filter;

  // The object name chooses the action in the click handler below, so a name changed here must
  // change there too. A name that is not tested there falls through to Earlier.
  const std::array<std::tuple<const char*, const char*, const char*>, 5> zooms = {
      {{"SpeedButton8", "All", "Full time range"},
       {"SpeedButton7", "<->", "Wider"},
       {"SpeedButton9", ">-<", "Narrower"},
       {"SpeedButton10", ">>", "Later"},
       {"SpeedButton11", "<<", "Earlier"}}};
  auto* tools = new QHBoxLayout;
  for (const auto& [name, text, tip] : zooms) {
    QToolButton* b = Tool(this, name, text, tip);
    tools->addWidget(b);
    const std::string n = name;
    connect(b, &QToolButton::clicked, this, [this, n] {
      if (n == "SpeedButton8") {
        if (!map_.Calculated && map_.Count == 0) return;
        // Sets the bars alone and leaves the layers, so a range of periods dragged out before is
        // kept. Count may be left from a map that is no longer marked as calculated, and the reset
        // works on that as well.
        view_.FirstBar = 0;
        view_.LastBar = std::max(map_.Count - 1, 0);
        RepaintAll();
      } else {
        Zoom(n == "SpeedButton7" ? WaveletZoom::Wider
             : n == "SpeedButton9" ? WaveletZoom::Narrower
             : n == "SpeedButton10" ? WaveletZoom::Later
                                    : WaveletZoom::Earlier);
      }
    });
  }
  tools->addWidget(full_size_);
  tools->addSpacing(10);
  tools->addWidget(period_info_);
  tools->addWidget(time_info_);
  tools->addStretch(1);
  tools->addWidget(export_);

  auto* frameRow = new QHBoxLayout;
  frameRow->addWidget(new QLabel("Quality", this));
  frameRow->addWidget(quality_);
  frameRow->addSpacing(8);
  frameRow->addWidget(new QLabel("Period Frame  Min=", this));
  frameRow->addWidget(min_period_);
  frameRow->addWidget(new QLabel("ticks  Max=", this));
  frameRow->addWidget(max_period_);
  frameRow->addWidget(max_unit_);
  frameRow->addSpacing(8);
  frameRow->addWidget(calculate_);
  frameRow->addWidget(progress_panel_, 1);
  frameRow->addStretch(0);

  auto* optionsRow = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{amplitude_, phase_, show_cycles_, skeleton_, price_chart_, use_filter_})
    optionsRow->addWidget(w);
  optionsRow->addWidget(new QLabel("Filter", this));
  optionsRow->addWidget(filter_bar_, 1);

  auto* chartRow = new QHBoxLayout;
  chartRow->setSpacing(0);
  chartRow->addWidget(cursor_strip_);
  chartRow->addWidget(diagram_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(frameRow);
  layout->addLayout(optionsRow);
  layout->addLayout(tools);
  layout->addLayout(chartRow, 1);
  resize(860, 620);

  connect(calculate_, &QPushButton::clicked, this, &TSS_S29N_Wavelet::BitBtn1Click);
  connect(break_, &QPushButton::clicked, this, &TSS_S29N_Wavelet::BitBtn3Click);
  connect(full_size_, &QPushButton::clicked, this, &TSS_S29N_Wavelet::BitBtn2Click);
  connect(export_, &QToolButton::clicked, this, &TSS_S29N_Wavelet::SpeedButton1Click);
  // Connected after the start values are set, so building the form runs no FrameChanged.
  for (QSpinBox* s : {quality_, min_period_, max_period_})
    connect(s, &QSpinBox::valueChanged, this, [this] { FrameChanged(); });
  connect(max_unit_, &QComboBox::currentIndexChanged, this, [this] { FrameChanged(); });
  // Going from one radio button to the other toggles both, but Qt merges the pending updates into
  // one paint.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{amplitude_, phase_, show_cycles_, skeleton_, price_chart_, use_filter_})
    connect(b, &QAbstractButton::toggled, this, [this] { RepaintAll(); });
  timer_ = new QTimer(this);
  timer_->setInterval(500);
  // Makes the same test as the handlers, twice a second, so the button follows calculating_ and
  // frame_ whichever way they changed.
  connect(timer_, &QTimer::timeout, this, [this] { calculate_->setEnabled(!calculating_ && frame_.Valid()); });
  timer_->start();
  UpdatePeriodRange();
  calculate_->setEnabled(frame_.Valid());
  CompleteCreation();
}

void TSS_S29N_Wavelet::Fill(WaveletInputs Inputs) {
  inputs_ = std::move(Inputs);
  {
    // Without the blockers each setter would run FrameChanged on a mix of old and new limits.
    // UpdatePeriodRange below reads all of them once they are set. A value outside a spin box's
    // range is cut to it, so a minimum of 0 ticks becomes 1.
    const QSignalBlocker a(min_period_), b(max_period_), c(max_unit_);
    min_period_->setValue(inputs_.MinTicks);
    max_period_->setValue(inputs_.Max);
    max_unit_->setCurrentIndex(inputs_.MaxInYears ? 1 : 0);
  }
  // The old cells and Count stay in map_; dropping the flag is what keeps them from being drawn.
  map_.Calculated = false;
  UpdatePeriodRange();
  view_ = FullWaveletView(map_);
  cursor_period_ = foundation::MissingValue;
  drag_start_ = drag_end_ = {NoDrag, 0};
  calculate_->setEnabled(!calculating_ && frame_.Valid());
  RepaintAll();
}

void TSS_S29N_Wavelet::UpdatePeriodRange() {
  // frame_ follows the form, while map_.Frame belongs to the map last worked out. The two may
  // differ until the next calculation.
  frame_ = WaveletFrameOf({quality_->value(), min_period_->value(), max_period_->value(), max_unit_->currentIndex() == 1},
                          inputs_.Tick);
}

void TSS_S29N_Wavelet::FrameChanged() {
  UpdatePeriodRange();
  calculate_->setEnabled(!calculating_ && frame_.Valid());
  // The first change after a result blanks the diagram; further steps of a spin box find the flag
  // down and cause no repaint.
  if (map_.Calculated) {
    map_.Calculated = false;
    RepaintAll();
  }
}

void TSS_S29N_Wavelet::BitBtn1Click() {
  // Messages run during the calculation, so this handler can be entered again before the first
  // call has returned.
  if (calculating_) return;
  UpdatePeriodRange();
  if (!frame_.Valid() || inputs_.Series.empty()) return;
  calculating_ = true;
  stop_requested_ = false;
  calculate_->setEnabled(false);
  progress_->setValue(0);
  progress_panel_->show();
  WaveletRequest r;
  r.Series = inputs_.Series;
  r.Tick = inputs_.Tick;
  r.Frame = frame_;
  r.SeriesStart = inputs_.SeriesStart;
  r.SeriesEnd = inputs_.SeriesEnd;
  // Messages run between the layers and may close the analyzer, and this window with it: the
  // map is worked on apart and taken back only while the window lives.
  QPointer<TSS_S29N_Wavelet> alive(this);
  r.Between = [this, alive](int Percent) {
    // Once the window is gone `this` dangles, so alive is tested before any member is used, and
    // again after ProcessMessages, which may have destroyed the window. Returning false asks the
    // calculation to stop.
    if (!alive) return false;
    progress_->setValue(Percent);
    platform::ProcessMessages();
    return alive && !stop_requested_;
  };
  WaveletMap work = std::move(map_);
  // Paints and clicks that arrive between the layers meet this fresh map, not the one being
  // written.
  map_ = WaveletMap{};
  const WaveletResult result = CalculateWavelet(r, work);
  // r and work are locals and outlive the window, but no member may be touched before this test.
  if (!alive) return;
  // The map is taken back after a stop or a failure as well; its own Calculated flag tells whether
  // there is something to draw.
  map_ = std::move(work);
  calculating_ = false;
  calculate_->setEnabled(frame_.Valid());
  progress_panel_->hide();
  // The old view may point at bars or layers the new map does not have.
  view_ = FullWaveletView(map_);
  cursor_period_ = foundation::MissingValue;
  RepaintAll();
  // A stop asked for by the user needs no message. The text comes last, when the flags, the view
  // and the buttons are in order again.
  if (!result.Message.empty() && result.Run != WaveletRun::Stopped) platform::ShowMessage(result.Message);
}

// The click gets here through ProcessMessages inside Between, which then returns false, so the
// work ends at a step between layers and not at once.
void TSS_S29N_Wavelet::BitBtn3Click() { stop_requested_ = true; }

void TSS_S29N_Wavelet::BitBtn2Click() {
  view_ = FullWaveletView(map_);
  RepaintAll();
}

void TSS_S29N_Wavelet::SpeedButton1Click() {
  if (!map_.Calculated) return;
  const std::optional<std::string> chosen = platform::SaveFileName("Save", "", "Text File|*.txt");
  // Cancelling the file dialog ends the export without a message.
  if (!chosen || chosen->empty()) return;
  // Without a TimeText from the owner the bare time value is written as a number.
  const auto text = inputs_.TimeText ? inputs_.TimeText : [](double T) { return foundation::FormatFixed(T, 0, 6); };
  std::string bytes;
  for (const std::string& line : PeakCountLines(map_, text)) bytes += line + "\r\n";
  const foundation::Outcome written = foundation::WriteFileReplacing(*chosen, bytes);
  if (!written.ok()) platform::ShowMessage(written.message());
}

void TSS_S29N_Wavelet::closeEvent(QCloseEvent* e) {
  // BitBtn1Click is still running further up the stack, so closing is refused until it has
  // returned; Break ends it sooner.
  if (calculating_) {
    e->ignore();
    return;
  }
  foundation::TCorvaFontForm::closeEvent(e);
}

void TSS_S29N_Wavelet::Zoom(WaveletZoom Z) {
  // With no bars there is no range to zoom or shift.
  if (map_.Count == 0) return;
  if (ZoomWaveletView(view_, Z, map_.Count)) RepaintAll();
}

void TSS_S29N_Wavelet::RepaintAll() {
  // update() just queues a paint, so several calls within one handler cost one repaint.
  diagram_->update();
  cursor_strip_->update();
  filter_bar_->update();
}

// Takes the frame of the map and not frame_, so the periods belong to the cells that are drawn.
double TSS_S29N_Wavelet::ViewPeriodMin() const { return LayerPeriod(map_.Frame, view_.FirstLayer); }
double TSS_S29N_Wavelet::ViewPeriodMax() const { return LayerPeriod(map_.Frame, view_.LastLayer); }

// ---------------------------------------------------------------------------------------------
// Pictures

void TSS_S29N_Wavelet::PaintDiagram(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!map_.Calculated || map_.Count == 0) return;
  const ScreenRect box{0, 0, Width - 1, Height - 1};
  // Kept as a member because BarAtX, LayerAtY and the cursor strip convert with it. The axis boxes
  // below repeat its 20 and 80, so they meet its left and bottom edges.
  chart_rect_ = foundation::PercentRect(box, 20, 3, 97, 80);
  const ScreenRect& c = chart_rect_;
  const ScreenRect periodAxis = foundation::PercentRect(box, 1, 3, 20, 80);
  const ScreenRect timeAxis = foundation::PercentRect(box, 20, 80, 97, 100);
  const double pMin = ViewPeriodMin(), pMax = ViewPeriodMax();
  Canvas.setPen(Qt::black);
  // Periods are held in centuries. Dividing by DayInCenturies gives days, and dividing again by
  // TropicalYearDays gives years, so about 730.5 days reads as 2 y.
  if (WaveletAxisInYears(pMax))
    foundation::DrawValueAxis(Canvas, periodAxis, 1, pMin / DayInCenturies / TropicalYearDays,
                              pMax / DayInCenturies / TropicalYearDays, "y");
  else
    foundation::DrawValueAxis(Canvas, periodAxis, 1, pMin / DayInCenturies, pMax / DayInCenturies, "d");
  // The time axis, the skeleton and the price chart all use these two times, which keeps them in
  // line with each other.
  const double t0 = map_.TimeOfBar(view_.FirstBar), t1 = map_.TimeOfBar(view_.LastBar);
  if (inputs_.DrawTimeAxis) inputs_.DrawTimeAxis(Canvas, timeAxis, t0, t1);

  const bool amplitude = amplitude_->isChecked();
  const double threshold = amplitude ? map_.AmplitudeThreshold : map_.PhaseThreshold;
  auto cell = [&](int32_t j, int32_t k) { return amplitude ? map_.AmplitudeAt(j, k) : map_.PhaseAt(j, k); };
  // The range comes from the visible cells alone, so a zoom spreads the colours anew and the same
  // value may change its colour. If all of them are missing, low stays above high, but then each
  // pixel turns silver and no colour is blended.
  double low = 1e42, high = -1e42;
  for (int32_t j = view_.FirstBar; j <= view_.LastBar; ++j)
    for (int32_t k = view_.FirstLayer; k <= view_.LastLayer; ++k) {
      const float v = cell(j, k);
      if (v == WaveletMissing) continue;
      low = std::min(low, static_cast<double>(v));
      high = std::max(high, static_cast<double>(v));
    }
  // Every pixel of the chart takes the cell under it: bars from the left, layers from the
  // bottom up.
  const int w = c.Right - c.Left, h = c.Bottom - c.Top;
  if (w <= 0 || h <= 0) return;
  QImage image(w, h, QImage::Format_RGB32);
  const int32_t bars = view_.LastBar - view_.FirstBar + 1, layers = view_.LastLayer - view_.FirstLayer + 1;
  const bool filter = use_filter_->isChecked();
  const QRgb silver = foundation::BgrToQColor(foundation::ColorSilver).rgb();
  for (int y = 0; y < h; ++y) {
    // With h = 100 and 10 layers, the bottom row y = 99 gives 0, the first visible layer, and y =
    // 0 gives 99 * 10 / 100 = 9, the last. The 64-bit product keeps a large map from overflowing.
    const int32_t k = view_.FirstLayer + std::min<int32_t>(static_cast<int32_t>((h - 1 - y) * static_cast<int64_t>(layers) / h), layers - 1);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // With 1000 bars on 300 pixels, x = 1 takes bar 3 and x = 150 bar 500: bars between the
      // chosen ones are not drawn. With fewer bars than pixels, one bar fills several columns.
      const int32_t j = view_.FirstBar + std::min<int32_t>(static_cast<int32_t>(x * static_cast<int64_t>(bars) / w), bars - 1);
      const float v = cell(j, k);
      // A value equal to the threshold is filtered out too, and looks the same as a missing one.
      if (v == WaveletMissing || (filter && !(v > threshold))) {
        line[x] = silver;
        continue;
      }
      line[x] = foundation::BgrToQColor(foundation::BlendColor(LowColor, HighColor, low, high, v)).rgb();
    }
  }
  Canvas.drawImage(c.Left, c.Top, image);

  auto periodY = [&](double P) {
    // The bottom edge goes with pMin and the top with pMax, the same direction as the layers of
    // the image.
    return foundation::ValueToPixel(c.Bottom, c.Top, pMin, pMax, P);
  };
  if (show_cycles_->isChecked() && inputs_.CycleDays) {
    const std::vector<double> days = inputs_.CycleDays();
    // -1 matches no index, so without a selection all lines are thin and white.
    const int selected = inputs_.SelectedCycle ? inputs_.SelectedCycle() : -1;
    for (size_t i = 0; i < days.size(); ++i) {
      // Cycles come in days and are brought to centuries to be compared with the limits of the
      // view.
      const double p = days[i] * DayInCenturies;
      if (IsMissing(days[i]) || p < pMin || p > pMax) continue;
      const bool chosen = static_cast<int>(i) == selected;
      Canvas.setPen(QPen(chosen ? Qt::yellow : Qt::white, chosen ? 2 : 1));
      Canvas.drawLine(c.Left, periodY(p), c.Right, periodY(p));
    }
  }
  if (skeleton_->isChecked()) {
    Canvas.setPen(Qt::yellow);
    Canvas.setBrush(Qt::NoBrush);
    for (const WaveletPoint& p : amplitude ? map_.AmplitudeRidges : map_.PhasePeaks) {
      // Points outside the view are skipped because the canvas is not clipped to the chart and
      // they could land on the axes.
      if (p.Time < t0 || p.Time > t1 || p.Period < pMin || p.Period > pMax) continue;
      const int x = foundation::ValueToPixel(c.Left, c.Right, t0, t1, p.Time);
      Canvas.drawEllipse(QPoint(x, periodY(p.Period)), 1, 1);
    }
  }
  if (price_chart_->isChecked() && inputs_.DrawPrice) inputs_.DrawPrice(Canvas, c, t0, t1);
}

void TSS_S29N_Wavelet::PaintCursorStrip(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::yellow);
  // The period is a divisor below, so zero must not get through. Until the mouse has moved over
  // the diagram the period is missing and the strip stays plain yellow.
  if (!map_.Calculated || IsMissing(cursor_period_) || cursor_period_ == 0) return;
  // One tick as an angle of the cursor's cycle, in degrees: a cycle of 36 ticks gives 10. A
  // dispersion of 1 at that angle makes d a tenth of the period.
  const double f = inputs_.Tick * 360 / cursor_period_;
  const double d = foundation::TCorvaSpectrum::Morlet_Wavelet_Dispersion(f) * cursor_period_ / f;
  const ScreenRect& c = chart_rect_;
  auto y = [&](double P) {
    // The strip stands beside the diagram in one row of the layout, so the chart's pixel rows hold
    // here too. The clamp keeps a wide band inside the strip.
    return std::clamp(foundation::ValueToPixel(c.Bottom, c.Top, ViewPeriodMin(), ViewPeriodMax(), P), 0, Height - 1);
  };
  // Longer periods lie higher, so period + d gives the top corner of the band.
  Canvas.fillRect(QRect(QPoint(0, y(cursor_period_ + d)), QPoint(Width - 1, y(cursor_period_ - d))), Qt::red);
}

void TSS_S29N_Wavelet::PaintFilterBar(QPainter& Canvas, int Width, int Height) {
  const ScreenRect r{0, 0, Width - 1, Height - 1};
  foundation::GradientFillHorizontal(Canvas, r, LowColor, HighColor, 100, 0, 1, 1, 0);
  if (IsMissing(map_.AmplitudeThreshold)) return;
  // The mark uses the amplitude scale in phase mode as well: FilterBarClick puts both thresholds
  // at the same share of their ranges, so one position serves both.
  const int x = foundation::ValueToPixel(0, Width - 1, map_.AmplitudeMin, map_.AmplitudeMax, map_.AmplitudeThreshold);
  Canvas.setPen(QPen(Qt::yellow, 2));
  Canvas.drawLine(x, 0, x, Height - 1);
}

// ---------------------------------------------------------------------------------------------
// Mouse

int32_t TSS_S29N_Wavelet::BarAtX(int X) const {
  // The painting's conversion turned round: pixels go in as values and a bar comes out. With bars
  // 100 to 200 in view, the middle of the chart gives bar 150. The clamp is to the whole map, not
  // to the view, and max keeps its bounds in order when there are no bars.
  return std::clamp(foundation::ValueToPixel(view_.FirstBar, view_.LastBar, chart_rect_.Left, chart_rect_.Right, X), 0,
                    std::max(map_.Count - 1, 0));
}

int32_t TSS_S29N_Wavelet::LayerAtY(int Y) const {
  // Bottom is paired with the first layer, as in the image, so a point higher up gives a longer
  // period.
  return std::clamp(foundation::ValueToPixel(view_.FirstLayer, view_.LastLayer, chart_rect_.Bottom, chart_rect_.Top, Y), 0,
                    std::max(map_.Layers - 1, 0));
}

void TSS_S29N_Wavelet::DiagramMouseMove(QPoint P, bool Dragging) {
  if (!map_.Calculated) return;
  const ScreenRect& c = chart_rect_;
  // Worked out from the pixel itself and not from the nearest layer, so the period moves smoothly
  // with the mouse.
  cursor_period_ = static_cast<double>(foundation::LinearInterp(ViewPeriodMin(), ViewPeriodMax(), c.Bottom, c.Top, P.y()));
  cursor_strip_->update();
  period_info_->setText(QString::fromStdString(foundation::PeriodToText(0, cursor_period_ / DayInCenturies)));
  const double t = static_cast<double>(foundation::LinearInterp(map_.TimeOfBar(view_.FirstBar), map_.TimeOfBar(view_.LastBar),
                                                                c.Left, c.Right, P.x()));
  if (inputs_.TimeText) time_info_->setText(QString::fromStdString(inputs_.TimeText(t)));
  if (drag_start_.x() != NoDrag) {
    // A move without a held button means that the release did not arrive here, so the drag is
    // dropped and its rectangle disappears.
    if (!Dragging) {
      drag_start_ = drag_end_ = {NoDrag, 0};
    } else {
      drag_end_ = P;
    }
    diagram_->update();
  }
}

void TSS_S29N_Wavelet::DiagramMouseDown(QPoint P) {
  if (!map_.Calculated) return;
  // Both corners start at the press, so the rectangle has no size until the mouse moves.
  drag_start_ = drag_end_ = P;
}

void TSS_S29N_Wavelet::DiagramMouseUp(QPoint P) {
  if (!map_.Calculated || drag_start_.x() == NoDrag) return;
  // The press and the release are passed unsorted, so DragWaveletView can see which way the drag
  // went. The bars and layers are looked up in the old view before it changes.
  DragWaveletView(view_, BarAtX(drag_start_.x()), BarAtX(P.x()), LayerAtY(drag_start_.y()), LayerAtY(P.y()));
  // Cleared before the repaint, or the dotted rectangle would be drawn over the new view.
  drag_start_ = drag_end_ = {NoDrag, 0};
  RepaintAll();
}

bool TSS_S29N_Wavelet::DragRect(QPoint& From, QPoint& To) const {
  // From and To stay untouched when there is no drag, so the caller must look at the result first.
  if (drag_start_.x() == NoDrag) return false;
  From = drag_start_;
  To = drag_end_;
  return true;
}

void TSS_S29N_Wavelet::FilterBarClick(int X, int Width) {
  if (IsMissing(map_.AmplitudeThreshold)) return;
  // Both thresholds move together to the same share of their ranges. On a bar 101 pixels wide, X =
  // 25 gives 2 for amplitudes from 0 to 8 and 1 for phases from 0 to 4.
  map_.AmplitudeThreshold =
      static_cast<double>(foundation::LinearInterp(map_.AmplitudeMin, map_.AmplitudeMax, 0, Width - 1, X));
  map_.PhaseThreshold = static_cast<double>(foundation::LinearInterp(map_.PhaseMin, map_.PhaseMax, 0, Width - 1, X));
  filter_bar_->update();
  // With the filter off the threshold does not affect the diagram, which is costly to paint again.
  if (use_filter_->isChecked()) diagram_->update();
}

}  // namespace spectrum
