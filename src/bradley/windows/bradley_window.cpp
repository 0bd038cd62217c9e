/*
 * Shows a Bradley model as a curve over the program's time grid, in its own chart and as a
 * projection on the main chart. The first show creates the model and its edit window and reads a
 * file; OpenFile then rebuilds the term panels, which hold a weight and a use flag per group, and
 * calculates. A moved slider or the inverse box needs only Combine, which forms the curve again
 * without a new calculation. Both charts draw from the same model and skip it until it is
 * calculated. The open functions at the end pass models in through a hand-over file.
 */
#include "bradley/windows/bradley_window.h"
#include "bradley/windows/kovrel_info_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "astro/windows/save_time_series_dialog.h"
#include "bradley/windows/black_box_index_window.h"
#include "bradley/windows/bradley_edit_window.h"
#include "bradley/windows/term_panel.h"
#include "foundation/windows/show_failure.h"
#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/colour_grid.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/windows/serve_panel_wiring.h"
#include "strategies/windows/chart_box.h"
#include "strategies/windows/strategy_dialog.h"

namespace bradley {

using foundation::MissingValue;
using foundation::ScreenRect;

// Aspects, OrbFigure, Rulerships, Calc and the chart's Zones and Events are dereferenced here and
// must be set. PlanetaryTimes and Library are passed on as plain pointers.
events::ScanSettings BradleyWindowInputs::Scan() const {
  events::ScanSettings s{*Aspects, *OrbFigure, *Rulerships, *Calc, *Chart.Zones, *Chart.Events,
                         PlanetaryTimes};
  s.Library = Library;
  return s;
}

// Without an aspect table the built-in aspect count is used; Glyphs has no such fallback and must
// be set.
events::EventTextSettings BradleyWindowInputs::EventTexts() const {
  return {*Glyphs, Aspects ? Aspects->MaxNumAspects : astro::BuiltInAspectCount};
}

namespace {

// Opening offers both kinds of file, while Save writes .brd only.
inline constexpr const char* ModelMasks = "*.brd;*.legend";
inline constexpr const char* OpenCaption = "Select the Bradley Style Model";
inline constexpr const char* ModelFilter = "Bradley Model (*.brd)";
inline constexpr const char* HarmonicBoxName = "Harmonic Box";
inline constexpr const char* EventsModelName = "Events Model";

QToolButton* ToolButton(QWidget* Parent, const char* Name, const QString& Text,
                        const QString& Hint) {
  auto* b = foundation::MakeControl<QToolButton>(Parent, Name, Text);
  b->setToolTip(Hint);
  b->setAutoRaise(true);
  return b;
}

// The pictures of the tool buttons that show no caption, drawn here: the program's fonts have
// no such glyphs (a floppy disk, a hand, a dashed frame).
enum class ToolPicture { Save, Pan, ZoomRectangle };

// Draws on a transparent 16 by 16 pixmap. An outlined rectangle covers one pixel more than its
// stated size: drawRect(1, 1, 13, 13) fills pixels 1 to 14 and leaves a margin of one pixel on
// each side.
QIcon DrawnToolIcon(ToolPicture Picture) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  switch (Picture) {
    case ToolPicture::Save:
      p.setPen(Qt::black);
      p.setBrush(QColor(40, 70, 160));
      p.drawRect(1, 1, 13, 13);
      p.fillRect(4, 2, 7, 4, Qt::white);  // the shutter
      p.fillRect(9, 3, 1, 2, Qt::black);
      p.fillRect(3, 9, 9, 5, Qt::white);  // the label
      break;
    case ToolPicture::Pan: {
      // Arrows to the four sides: the chart moves with the mouse.
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(8, 1, 8, 14);
      p.drawLine(1, 8, 14, 8);
      p.setBrush(Qt::black);
      p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(5, 3), QPoint(11, 3)}));
      p.drawPolygon(QPolygon({QPoint(8, 15), QPoint(5, 12), QPoint(11, 12)}));
      p.drawPolygon(QPolygon({QPoint(0, 8), QPoint(3, 5), QPoint(3, 11)}));
      p.drawPolygon(QPolygon({QPoint(15, 8), QPoint(12, 5), QPoint(12, 11)}));
      break;
    }
    case ToolPicture::ZoomRectangle:
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(1, 3, 13, 10);
      break;
  }
  return QIcon(pixmap);
}

QToolButton* PictureButton(QWidget* Parent, const char* Name, ToolPicture Picture,
                           const QString& Hint) {
  QToolButton* b = ToolButton(Parent, Name, QString(), Hint);
  b->setIcon(DrawnToolIcon(Picture));
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return b;
}

// The range must be set before the value. A new QSpinBox runs from 0 to 99, so setting 700 first
// would cut it to 99.
QSpinBox* Spin(QWidget* Parent, const char* Name, int Min, int Max, int Value) {
  auto* s = foundation::MakeControl<QSpinBox>(Parent, Name);
  s->setRange(Min, Max);
  s->setValue(Value);
  return s;
}

// The single-float values of a curve scaled to 0..1 over its present range, one per grid point.
std::vector<float> NormalisedCurve(const foundation::TCorvaDoubleList& Curve, int32_t N) {
  // Start values outside the expected data. If no point has a value, hi stays below lo and the
  // test in the second loop leaves the whole result missing.
  double lo = 1e19, hi = -1e19;
  for (int32_t i = 1; i <= N; ++i) {
    const double v = Curve.Get(i);
    if (v == MissingValue) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  std::vector<float> out(static_cast<size_t>(N), static_cast<float>(MissingValue));
  for (int32_t i = 1; i <= N; ++i) {
    const double v = Curve.Get(i);
    // Grid points count from 1, the vector from 0. The values 2, missing, 6, 4 give lo 2 and hi 6
    // and become 0, missing, 1, 0.5. A flat curve has hi equal to lo and comes out as missing
    // throughout, which also avoids a division by zero.
    if (v != MissingValue && hi > lo) out[static_cast<size_t>(i) - 1] = static_cast<float>((v - lo) / (hi - lo));
  }
  return out;
}

}  // namespace

// Builds the controls and the visible range only. The model does not exist until the first
// showEvent, which is why many methods return early when model_ is null.
TBradley_New_QV::TBradley_New_QV(const BradleyWindowInputs& Inputs, QWidget* parent)
    : foundation::TPredictorForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), in_(Inputs) {
  setObjectName("Bradley_New_QV");
  setWindowTitle(BradleyCaption);
  // Closing frees the window, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  // An empty grid still gives the range 1 to 1, so last_bar_ is never below first_bar_ here.
  const int32_t n = std::max(in_.Dynamic->DynBarCount(), 1);
  first_bar_ = 1;
  last_bar_ = n;
  first_time_ = in_.Dynamic->StartTime;
  last_time_ = in_.Dynamic->EndTime;
  CompleteCreation();
}

TBradley_New_QV::~TBradley_New_QV() {
  // Both states are read before the tag changes and the child windows go, because the steps below
  // depend on how things stood when the closing began.
  const bool closedByCommand = ClosingFlag();
  const bool routed = foundation::ChartMouseWindow() == this;
  SetTag(foundation::ClosingPredictorTag);
  // The edit window holds a raw pointer to the model. Left to Qt it would be deleted with the
  // other children in the base destructor, after the member model_ is already gone.
  delete edit_window_.data();
  FreeTermPanels();
  // The panel was made on the main window's box rather than on this window, so it has to be
  // removed here.
  delete panel_.data();
  // Restacking the panels and releasing the mouse are skipped when the closing flag was set; the
  // repaint of the main chart below happens in both cases and takes the projection off it.
  if (!closedByCommand) {
    prices::StackPanelsAndRepaint();
    if (routed)
      foundation::BroadcastToForms(foundation::MsgPredictorCommand,
                                   foundation::PredictorReleaseMouse, 0);
  }
  RepaintMainChart();
}

// ---------------------------------------------------------------------------------------------
// The controls

void TBradley_New_QV::BuildControls() {
  top_panel_ = BuildTopPanel();
  pages_ = foundation::MakeControl<QTabWidget>(this, "PageControl1");
  auto* scroll = foundation::MakeControl<QScrollArea>(pages_, "ScrollBox1");
  scroll->setWidgetResizable(true);
  // Created without a parent: setWidget, like addTab for the options page, hands the widget to its
  // container, which deletes it.
  terms_box_ = new QWidget;
  terms_layout_ = new QVBoxLayout(terms_box_);
  terms_layout_->setContentsMargins(0, 0, 0, 0);
  terms_layout_->setSpacing(1);
  terms_layout_->setAlignment(Qt::AlignTop);
  scroll->setWidget(terms_box_);
  pages_->addTab(scroll, "Terms");
  pages_->addTab(BuildOptionsPage(), "Options");
  pages_->setFixedWidth(300);
  // The cast is unchecked, so BuildOptimisationPanel must go on returning a QGroupBox.
  optimisation_ = static_cast<QGroupBox*>(BuildOptimisationPanel());
  optimisation_->hide();

  QWidget* toolbar = BuildToolBar();
  chart_ = new strategies::ChartBox("FlickerFreePaintBox1", this);
  chart_->setMinimumSize(360, 240);
  // Called for each repaint, also before the first model exists. QRect's right and bottom are the
  // last pixels inside: a box 360 wide starting at 0 passes 359 as its right edge.
  chart_->OnPaint = [this](QPainter& p, const QRect& r) {
    if (model_ && model_->Calculated && model_->Combined.Count() > 0)
      PaintChart(p, {r.left(), r.top(), r.right(), r.bottom()});
  };
  chart_->OnMouse = [this](int kind, QMouseEvent& e) { ChartMouse(kind, e); };
  status_ = foundation::MakeControl<QStatusBar>(this, "StatusBar1");
  status_->setSizeGripEnabled(false);

  auto* chartColumn = new QVBoxLayout;
  chartColumn->setContentsMargins(0, 0, 0, 0);
  chartColumn->addWidget(toolbar);
  chartColumn->addWidget(chart_, 1);
  chartColumn->addWidget(status_);
  auto* rightColumn = new QVBoxLayout;
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(top_panel_);
  rightColumn->addWidget(optimisation_);
  rightColumn->addWidget(pages_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(chartColumn, 1);
  layout->addLayout(rightColumn);
  resize(900, 560);

  // Polls the state of the model and the edit window about three times a second, so code that
  // changes them need not enable or disable the buttons itself.
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(300);
  connect(timer1_, &QTimer::timeout, this, &TBradley_New_QV::Tick);
  timer1_->start();
  // Gathers the repaints of the main chart that SliderMoved asks for. Dragging a slider sets the
  // flag many times, but this timer repaints at most once a second.
  timer2_ = new QTimer(this);
  timer2_->setObjectName("Timer2");
  timer2_->setInterval(1000);
  connect(timer2_, &QTimer::timeout, this, [this] {
    if (!main_chart_dirty_) return;
    // Cleared before the repaint, so a change that arrives during it sets the flag again and is
    // drawn at the next tick.
    main_chart_dirty_ = false;
    RepaintMainChart();
  });
  timer2_->start();
}

QWidget* TBradley_New_QV::BuildTopPanel() {
  auto* panel = foundation::MakeControl<QWidget>(this, "Panel1");
  open_ = ToolButton(panel, "SpeedButton1", "Open", "Open");
  edit_ = ToolButton(panel, "SpeedButton2", "Edit", "Edit");
  save_ = PictureButton(panel, "SpeedButton3", ToolPicture::Save, "Save");
  calculate_ = foundation::MakeControl<QPushButton>(panel, "BitBtn1", "Calculate");
  speed_ = foundation::MakeControl<QCheckBox>(panel, "CheckBoxDerive", "Speed");
  turning_ = foundation::MakeControl<QCheckBox>(panel, "CheckBoxTurnPoints", "Turning");
  zones_ = foundation::MakeControl<QCheckBox>(panel, "CheckBoxZones", "Zones");
  inverse_ = foundation::MakeControl<QCheckBox>(panel, "CheckBoxInverse", "Inv.");
  use_last_ = Spin(panel, "SpinEdit7", 100, 1000000, 700);
  ok_ = foundation::MakeControl<QPushButton>(panel, "BitBtn2", "OK");
  auto* row1 = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{open_, edit_, save_, calculate_}) row1->addWidget(w);
  row1->addStretch(1);
  auto* row2 = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{speed_, turning_, zones_, inverse_}) row2->addWidget(w);
  row2->addStretch(1);
  auto* row3 = new QHBoxLayout;
  row3->addWidget(new QLabel("Use Last", panel));
  row3->addWidget(use_last_);
  row3->addWidget(ok_);
  row3->addStretch(1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(row1);
  layout->addLayout(row2);
  layout->addLayout(row3);

  connect(open_, &QToolButton::clicked, this, &TBradley_New_QV::Open);
  // The edit window is made in the first showEvent; a click before that does nothing.
  connect(edit_, &QToolButton::clicked, this, [this] {
    if (!edit_window_) return;
    foundation::PlaceNearCursor(edit_window_, true, true);
    edit_window_->show();
    edit_window_->raise();
    randomize_count_ = 0;
  });
  connect(save_, &QToolButton::clicked, this, &TBradley_New_QV::Save);
  connect(calculate_, &QPushButton::clicked, this, &TBradley_New_QV::Calculate);
  // These three change only what is drawn, so a repaint is enough. The inverse box below changes
  // the curve itself and goes through Combine.
  for (QCheckBox* c : {speed_, turning_, zones_})
    connect(c, &QCheckBox::clicked, this, &TBradley_New_QV::RepaintBoth);
  connect(inverse_, &QCheckBox::clicked, this, &TBradley_New_QV::ApplyTermPanels);
  // The Use Last box has no signal connected here, so a new number takes effect with the next
  // Combine, which this button brings about.
  connect(ok_, &QPushButton::clicked, this, &TBradley_New_QV::ApplyTermPanels);
  return panel;
}

QWidget* TBradley_New_QV::BuildOptionsPage() {
  auto* page = new QWidget;
  result_width_ = Spin(page, "SpinEdit1", 1, 10, 2);
  line_colour_ = new foundation::ColourGrid(page);
  line_colour_->Select(foundation::ViewGridColors[9]);
  term_width_ = Spin(page, "SpinEdit2", 1, 10, 2);
  colored_ = foundation::MakeControl<QCheckBox>(page, "CheckBoxColored", "Colored Style");
  derive_width_ = Spin(page, "SpinEdit3", 1, 10, 2);
  speed_colour_ = new foundation::ColourGrid(page);
  speed_colour_->setObjectName("ColorGrid2");
  speed_colour_->Select(foundation::ViewGridColors[12]);
  smooth_ = Spin(page, "SpinEdit4", 0, 50, 0);
  auto* layout = new QVBoxLayout(page);
  auto row = [&](const char* Text, QWidget* W, const char* After = nullptr) {
    auto* r = new QHBoxLayout;
    r->addWidget(new QLabel(Text, page));
    r->addWidget(W);
    if (After) r->addWidget(new QLabel(After, page));
    r->addStretch(1);
    layout->addLayout(r);
  };
  row("Result Line Width=", result_width_);
  layout->addWidget(line_colour_);
  row("Term Line Width=", term_width_);
  layout->addWidget(colored_);
  row("Derive Line Width=", derive_width_);
  layout->addWidget(speed_colour_);
  row("Smooth Speed", smooth_, "times");
  layout->addStretch(1);
  // Connected after the start values are set. RepaintBoth uses chart_, which BuildControls creates
  // later than this page, so a signal during construction would reach a null pointer.
  for (QSpinBox* s : {result_width_, term_width_, derive_width_})
    connect(s, &QSpinBox::valueChanged, this, &TBradley_New_QV::RepaintBoth);
  connect(colored_, &QCheckBox::clicked, this, &TBradley_New_QV::RepaintBoth);
  for (foundation::ColourGrid* g : {line_colour_, speed_colour_})
    connect(g, &foundation::ColourGrid::Chosen, this, [this] {
      ApplyLineColour();
      RepaintBoth();
    });
  // Smoothing is part of Combine, so it takes the slider's path: the own chart is redrawn at once,
  // the main chart with the next tick of Timer2.
  connect(smooth_, &QSpinBox::valueChanged, this, &TBradley_New_QV::SliderMoved);
  return page;
}

QWidget* TBradley_New_QV::BuildToolBar() {
  auto* bar = foundation::MakeControl<QWidget>(this, "Panel3");
  pan_tool_ = PictureButton(bar, "SpeedButton5", ToolPicture::Pan, "Pan");
  zoom_tool_ = PictureButton(bar, "SpeedButton6", ToolPicture::ZoomRectangle, "Zoom rectangle");
  for (QToolButton* b : {pan_tool_, zoom_tool_}) b->setCheckable(true);
  pan_tool_->setChecked(true);
  // A click on a checkable button toggles it. Setting it checked again keeps the tool chosen when
  // it is clicked twice; clearing the other one keeps the pair exclusive.
  connect(pan_tool_, &QToolButton::clicked, this, [this] {
    pan_tool_->setChecked(true);
    zoom_tool_->setChecked(false);
  });
  connect(zoom_tool_, &QToolButton::clicked, this, [this] {
    zoom_tool_->setChecked(true);
    pan_tool_->setChecked(false);
  });
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(pan_tool_);
  layout->addWidget(zoom_tool_);
  const std::tuple<const char*, const char*, const char*, strategies::ViewStep> steps[] = {
      {"SpeedButton8", "[ ]", "Whole interval", strategies::ViewStep::Whole},
      {"SpeedButton7", "< >", "Zoom out", strategies::ViewStep::Widen},
      {"SpeedButton9", "> <", "Zoom in", strategies::ViewStep::Narrow},
      {"SpeedButton10", ">>", "Scroll right", strategies::ViewStep::Later},
      {"SpeedButton11", "<<", "Scroll left", strategies::ViewStep::Earlier}};
  for (const auto& [name, text, hint, step] : steps) {
    QToolButton* b = ToolButton(bar, name, text, hint);
    // The step is copied into the closure because the table it comes from is local and gone by the
    // time of a click.
    connect(b, &QToolButton::clicked, this, [this, s = step] { StepRange(s); });
    layout->addWidget(b);
  }
  layout->addSpacing(10);
  strategy_button_ = ToolButton(bar, "SpeedButton4", "Strategy", "Send to the strategy");
  optimisation_button_ = ToolButton(bar, "SpeedButton12", "Optimization", "Optimization");
  optimisation_button_->setCheckable(true);
  export_button_ = ToolButton(bar, "SpeedButtonExel", "Export", "Export the barometer");
  QToolButton* information = ToolButton(bar, "SpeedButtonInfo", "Information", "Kovrel Bradley Information");
  info_shape_ = foundation::MakeControl<QLabel>(bar, "InfoShape");
  info_shape_->setFixedSize(16, 16);
  for (QWidget* w : std::initializer_list<QWidget*>{strategy_button_, optimisation_button_,
                                                    export_button_, information, info_shape_})
    layout->addWidget(w);
  layout->addStretch(1);
  connect(strategy_button_, &QToolButton::clicked, this, &TBradley_New_QV::SendToStrategy);
  connect(export_button_, &QToolButton::clicked, this, &TBradley_New_QV::ExportCurve);
  connect(information, &QToolButton::clicked, this, [this] { OpenKovrelInformation(*this); });
  // Uses toggled rather than clicked, so the handler also runs when code changes the button's
  // state.
  connect(optimisation_button_, &QToolButton::toggled, this, &TBradley_New_QV::OptimisationToggled);
  return bar;
}

// ---------------------------------------------------------------------------------------------
// The projection

void TBradley_New_QV::AttachServePanel() {
  // Does nothing when the panel already exists or when the caller gave no box; the window then
  // works without a projection switch of its own.
  if (panel_ || !in_.PanelBox) return;
  panel_ = new foundation::TEEServePanel(in_.PanelBox);
  panel_->SetPanelColor(LineColour());
  panel_->SetTitle(QString::fromStdString(model_name_));
  // Starts pressed, so IsServeButtonDown is true and DrawProjection writes the window title on the
  // main chart from the beginning.
  panel_->SecondButton()->setChecked(true);
  prices::ConnectServePanel(*this, *panel_, in_.ShowIcon, in_.StripIcon);
  panel_->show();
}

// Without a panel, or once it has been deleted, the window counts as not used.
bool TBradley_New_QV::IsUsed() { return panel_ && panel_->UseCheckBox()->isChecked(); }
bool TBradley_New_QV::IsServeButtonDown() { return panel_ && panel_->SecondButton()->isChecked(); }
int32_t TBradley_New_QV::ProjectionColor() { return LineColour(); }

void TBradley_New_QV::DrawProjection(QPainter& Canvas, const ScreenRect& Rect, uint8_t) {
  if (!model_ || !model_->Calculated || model_->Combined.Count() == 0) return;
  const int32_t n = model_->PointCount();
  // The main chart's bars are cut to the points the model has: with 500 points and bars 350 to 520
  // in view, 350 to 500 are drawn. Without the pointers the whole curve, 1 to n, is taken.
  const int32_t first = std::clamp(in_.MainFirstBar ? *in_.MainFirstBar : 1, 1, n);
  const int32_t last = std::clamp(in_.MainLastBar ? *in_.MainLastBar : n, 1, n);
  // Zones appear on the main chart only while both the Zones box and the panel's second button are
  // on.
  DrawCurves(Canvas, Rect, first, last, zones_->isChecked() && IsServeButtonDown());
  if (IsServeButtonDown()) {
    // The painter belongs to the main chart, so its font and pen are put back after the title.
    Canvas.save();
    QFont f = font();
    f.setItalic(true);
    f.setPointSize(10);
    Canvas.setFont(f);
    Canvas.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to put the top of the text 3 pixels
    // below the edge: with Top 0 and an ascent of 12 the baseline is 15.
    Canvas.drawText(Rect.Left + 3, Rect.Top + 3 + QFontMetrics(f).ascent(), windowTitle());
    Canvas.restore();
  }
}

// The window title carries the caption and the name cut to 255 characters. The panel has less room
// and gets a name shortened to 20, with the longer one as its tool tip.
void TBradley_New_QV::SetModelName(const std::string& Name) {
  model_name_ = foundation::CutToChars(Name, 255);
  setWindowTitle(QString::fromStdString(std::string(BradleyCaption) + ": " + model_name_));
  if (panel_) {
    panel_->SetTitle(QString::fromStdString(foundation::ShortenText(model_name_, 20)));
    panel_->TitlePanel()->setToolTip(QString::fromStdString(model_name_));
  }
}

// ---------------------------------------------------------------------------------------------
// Showing, opening and the term panels

void TBradley_New_QV::showEvent(QShowEvent* e) {
  foundation::TPredictorForm::showEvent(e);
  // A window gets a show event each time it is shown again. Without this test the model would be
  // replaced while the old edit window still pointed to it.
  if (shown_) return;
  // Set before the message processing and the dialogs below, which could deliver another show
  // event in the middle of this one.
  shown_ = true;
  randomize_count_ = 0;
  model_ = std::make_unique<TBradleyTEvList>(*in_.Dynamic);
  if (foundation::Outcome reset = model_->ResetGroups(); !reset)
    platform::MessageBox(reset.message(), "", platform::PromptButtons::Ok, platform::PromptIcon::Error);
  // The edit window works directly on this model through a raw pointer, so the model object has to
  // stay the same one for the life of both windows; OpenFile therefore clears and refills it.
  BradleyEditInputs edit{model_.get(), this, in_.EventTexts(), in_.EditEvent, in_.ChooseCriteria,
                         in_.DefaultEvent};
  edit_window_ = new TWBradley_New_Edit(edit, this);
  edit_window_->setFont(font());
  ApplyTermVisibility();
  ApplyLineColour();
  target_box_->setCurrentIndex(TargetDetrended);
  // Handles what is queued, so the window can paint itself before a file dialog or a calculation
  // holds up this function.
  for (int k = 0; k < 4; ++k) platform::ProcessMessagesNow();
  // Without a file name from the caller the user is asked for one. With a name, the file is read
  // at the end of this function, and a file that does not exist is passed over without a message.
  if (in_.ModelFileName.empty()) Open();
  optimizing_ = false;
  stop_rule_->setCurrentIndex(0);
  ApplyTermVisibility();
  if (!in_.ModelFileName.empty() && QFileInfo::exists(QString::fromStdString(in_.ModelFileName)))
    OpenFile(in_.ModelFileName);
}

void TBradley_New_QV::Open() {
  const std::string file = ReadBlackBoxIndex(this, ModelMasks, foundation::ProgramFolder(foundation::DynFolder),
                                             OpenCaption);
  // An empty name means that no file was chosen; the model and its curve stay as they were.
  if (!file.empty()) OpenFile(file);
}

void TBradley_New_QV::OpenFile(const std::string& File) {
  // The panels belong to the groups of the old model, so they go before it is cleared.
  FreeTermPanels();
  model_->Clear();
  const foundation::Result<BradleyLoadNotes> read = model_->LoadModel(File);
  // A failed read is reported but does not end the function: the panels, the title and the curve
  // are still brought into line with what the model now holds. A successful read may carry notes,
  // which are shown as a warning.
  if (!read) {
    platform::MessageBox(read.outcome().message(), "", platform::PromptButtons::Ok,
                         platform::PromptIcon::Error);
  } else if (read->Any()) {
    platform::MessageBox(read->Message(), "", platform::PromptButtons::Ok,
                         platform::PromptIcon::Warning);
  }
  BuildTermPanels();
  if (edit_window_) edit_window_->RefreshTerms(0);
  SetModelName(HeaderModelName(model_->Events.Header));
  ApplyTermVisibility();
  // Comes after BuildTermPanels, which writes the sliders' weights into the model that is now
  // calculated.
  Calculate();
  randomize_count_ = 0;
}

// The list is emptied along with the deletions, so TakeTermPanels cannot reach a deleted panel.
void TBradley_New_QV::FreeTermPanels() {
  for (TTermPanel* p : term_panels_) delete p;
  term_panels_.clear();
}

void TBradley_New_QV::BuildTermPanels() {
  FreeTermPanels();
  if (!model_) return;
  // Groups count from 0 to CountGroups - 1, unlike the grid points of the curves, which count from
  // 1.
  for (int32_t g = 0; g < model_->CountGroups; ++g) {
    auto* p = new TTermPanel(terms_box_, g, model_->Headers[static_cast<size_t>(g)],
                             model_->WeightsMin.Get(g), model_->WeightsMax.Get(g));
    p->SetParam(model_->UseWeights.Get(g) == 1, model_->Weights.Get(g));
    p->ShowSlider(model_->Active.Get(g) == 1);
    // Connected after SetParam, so filling in a panel cannot start TakeTermPanels while the list
    // is still half built.
    connect(p, &TTermPanel::BoxClicked, this, &TBradley_New_QV::ApplyTermPanels);
    connect(p, &TTermPanel::SliderMoved, this, &TBradley_New_QV::SliderMoved);
    term_panels_.push_back(p);
  }
  // The weights are the sliders' positions from here on.
  for (TTermPanel* p : term_panels_) {
    // Reads back what the panel holds, which need not equal the weight put in. The curve is not
    // combined here; that is left to the caller.
    bool use = true;
    double w = 0;
    p->GetParam(use, w);
    model_->Weights.Put(p->Group(), w);
    model_->UseWeights.Put(p->Group(), use ? 1 : 0);
  }
}

void TBradley_New_QV::ApplyTermVisibility() {
  if (!model_) return;
  for (TTermPanel* p : term_panels_) p->ShowSlider(model_->Active.Get(p->Group()) == 1);
  edit_->setVisible(true);
  optimisation_button_->setVisible(true);
}

// Copies weights and use flags from the panels into the model and combines the curve. The model
// must exist; both callers test for it first.
void TBradley_New_QV::TakeTermPanels(bool UpdateInfo) {
  for (TTermPanel* p : term_panels_) {
    bool use = true;
    double w = 0;
    p->GetParam(use, w);
    model_->Weights.Put(p->Group(), w);
    model_->UseWeights.Put(p->Group(), use ? 1 : 0);
    if (UpdateInfo) p->UpdateInfo();
  }
  model_->Combine(smooth_->value(), inverse_->isChecked(), use_last_->value());
}

// For a single click: both charts are repainted at once, unlike SliderMoved, which may be called
// many times in a row.
void TBradley_New_QV::ApplyTermPanels() {
  if (!model_) return;
  TakeTermPanels(false);
  RepaintBoth();
}

void TBradley_New_QV::SliderMoved() {
  if (!model_) return;
  TakeTermPanels(true);
  chart_->update();
  // Leaves the main chart to Timer2, since repainting it for each small movement would slow the
  // slider down.
  main_chart_dirty_ = true;
}

void TBradley_New_QV::ApplyLineColour() {
  info_shape_->setStyleSheet(QString("QLabel { background: %1; border-radius: 4px; }")
                                 .arg(foundation::BgrToQColor(LineColour()).name()));
  if (panel_) panel_->SetPanelColor(LineColour());
}

// The grid reports -1 when no colour is selected; red then stands in for the curve, as blue does
// in SpeedColour.
int32_t TBradley_New_QV::LineColour() const {
  const int32_t c = line_colour_->Selected();
  return c == -1 ? foundation::ColorRed : c;
}

int32_t TBradley_New_QV::SpeedColour() const {
  const int32_t c = speed_colour_->Selected();
  return c == -1 ? foundation::ColorBlue : c;
}

void TBradley_New_QV::RepaintBoth() {
  chart_->update();
  RepaintMainChart();
}

void TBradley_New_QV::RepaintMainChart() {
  // The callback is optional, and calling an empty one would throw.
  if (in_.RepaintMainChart) in_.RepaintMainChart();
}

// ---------------------------------------------------------------------------------------------
// Calculating, saving, sending

void TBradley_New_QV::Calculate() {
  if (!model_) return;
  // A failed calculation ends here after its message, before Combine or a repaint can work on
  // incomplete terms.
  if (!foundation::ShowFailure(
          model_->Calculate(in_.PriceEvents, {in_.Scan(), in_.Dynamic->UseWorkerThreads})))
    return;
  model_->Combine(smooth_->value(), inverse_->isChecked(), use_last_->value());
  MarkEventsInView();
  randomize_count_ = 0;
  RepaintBoth();
}

void TBradley_New_QV::MarkEventsInView() {
  if (!model_) return;
  // Marks the events of the bars shown in this window's own chart, then lets the edit window show
  // the new marks.
  model_->MarkEventsInView(first_bar_, last_bar_);
  if (edit_window_) edit_window_->Refresh();
}

void TBradley_New_QV::Save() {
  if (!model_) return;
  const std::string folder = foundation::ProgramFolder(foundation::DynFolder);
  std::string initial = folder;
  if (model_->Style == 4) {
    std::string description = " ";
    if (!platform::InputQuery("Inpot Model Description", "Description", description)) return;
    // A blank replaces an empty description, so something follows the style digit: the header
    // becomes "Custom@4 @Custom model@10:15:00", and with the description "Test" it is
    // "Custom@4Test@Custom model@10:15:00".
    if (description.empty()) description = " ";
    // The style digit goes into the header as it is read back.
    model_->Events.Header = "Custom@" + std::to_string(model_->Style) + description + "@Custom model@" +
                            QTime::currentTime().toString("HH:mm:ss").toStdString();
  } else if (!model_->Events.FileName.empty()) {
    // Proposes the model's own file name but in the program's folder, wherever it was read from.
    // With no file name the dialog starts with the folder alone.
    initial = folder + QFileInfo(QString::fromStdString(model_->Events.FileName)).fileName().toStdString();
  }
  const std::optional<std::string> file = platform::SaveFileName("", initial, ModelFilter);
  if (!file) return;
  const std::string name = foundation::WithExtension(*file, ".brd");
  if (foundation::Outcome saved = model_->SaveModel(name); !saved)
    platform::MessageBox(saved.message(), "", platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

void TBradley_New_QV::SendToStrategy() {
  if (!model_ || !in_.Strategies) return;
  strategies::StrategiesContext& context = *in_.Strategies;
  const std::optional<strategies::StrategyChoice> choice =
      strategies::ChooseStrategyElement(this, context, "Bradley");
  if (!choice) return;
  const int32_t n = model_->PointCount();
  models::TFindDynamic& grid = *in_.Dynamic;
  strategies::PutStrategyElement(
      context,
      strategies::TCurveElement::CreateFromSingles(grid, -1, choice->Name,
                                                   NormalisedCurve(model_->Combined, n)),
      *choice);
  // The free slot is looked for after the main curve has been placed, since that may have taken
  // the last one. The speed curve is then left out without a message.
  if (speed_->isChecked() && context.table.FindFreeStrategySlot() != -1) {
    // Works on a copy, so the main choice keeps its name and still supplies the colour blended
    // with white below.
    strategies::StrategyChoice derive = *choice;
    derive.Name += " Derive";
    const int32_t slot = strategies::PutStrategyElement(
        context,
        strategies::TCurveElement::CreateFromSingles(grid, -1, derive.Name,
                                                     NormalisedCurve(model_->CombinedDiff, n)),
        derive);
    if (strategies::TStrategyElement* e = context.table.At(slot))
      e->Color = foundation::BlendColor(0xFFFFFF, choice->Color(), 0, 100, 70);
  }
  strategies::BroadcastStrategyChanged();
}

void TBradley_New_QV::ExportCurve() {
  // Needs at least two points, and both the dates and the trading settings, which are dereferenced
  // for the dialog.
  if (!model_ || model_->Combined.Count() < 2 || !in_.Chart.Dates || !in_.Chart.Trading) return;
  astro::TimeSeriesExport series;
  series.Mode = 1;
  series.Zone = in_.Dynamic->TimeZone();
  // Points without a value are left out; each remaining value goes with the time of its own bar,
  // so a gap does not shift the later ones.
  for (int32_t i = 1; i <= model_->PointCount(); ++i)
    if (const double v = model_->Combined.Get(i); v != MissingValue)
      series.Pairs.Add(in_.Dynamic->BarTime(i), v);
  astro::ShowSaveTimeSeriesDialog(this, std::move(series), "", *in_.Chart.Dates, *in_.Chart.Trading);
}

// ---------------------------------------------------------------------------------------------
// Messages, enabling, closing

void TBradley_New_QV::OnMessage(int msg, int wparam, intptr_t lparam) {
  // Messages can still arrive during the closing, when parts of the window may already be gone.
  if (IsClosing()) return;
  switch (msg) {
    case foundation::MsgPriceDataReplaced:
      for (int k = 0; k < 3; ++k) platform::ProcessMessagesNow();
      break_requested_ = true;
      // Must be cleared before close, because closeEvent refuses to close while it is set.
      optimizing_ = false;
      close();
      break;
    case foundation::MsgChartChanged:
      chart_->update();
      break;
    // The lparam holds the address of the window that is meant; 0 is accepted by any barometer
    // window.
    case foundation::MsgBradleyModelChanged:
      // The Edit Model window and the optimisation tell their own barometer window.
      if (lparam == 0 || lparam == reinterpret_cast<intptr_t>(this)) Refresh(wparam);
      break;
    case foundation::MsgBradleyTermVisibility:
      ApplyTermVisibility();
      break;
    case foundation::MsgPredictorCommand:
      if (wparam == foundation::PredictorCloseAll) WMClosePredictors(wparam, lparam);
      break;
    default:
      break;
  }
}

void TBradley_New_QV::Refresh(int WParam) {
  if (!model_) return;
  // The message processing below could let a click through, so the chart and the start button are
  // off while the model changes.
  chart_->setEnabled(false);
  start_->setEnabled(false);
  platform::ProcessMessages();
  switch (WParam) {
    case foundation::BradleyResum:
      // Sums and combines again without a new calculation, which makes sense only if there are
      // results; an uncalculated model is left as it is.
      if (model_->Calculated) {
        progress_->setValue(0);
        model_->Resum(*in_.OrbFigure, [this](int p) { progress_->setValue(p); });
        model_->Combine(smooth_->value(), inverse_->isChecked(), use_last_->value());
      }
      break;
    case foundation::BradleyUncalculated:
      // With the flag off neither chart draws the curve, and Tick disables the edit and
      // optimisation buttons until Calculate has run again.
      model_->Calculated = false;
      break;
    case foundation::BradleyRebuildTerms:
      model_->Calculated = false;
      BuildTermPanels();
      break;
    case foundation::BradleyTermPanels:
      BuildTermPanels();
      break;
    default:
      break;
  }
  chart_->setEnabled(true);
  start_->setEnabled(true);
  chart_->update();
  platform::ProcessMessages();
  RepaintMainChart();
}

void TBradley_New_QV::Tick() {
  if (!model_) return;
  const int32_t events = model_->Events.Count();
  const uint8_t style = model_->Style;
  // Opening a file would clear the model under a visible edit window, so the button is off as long
  // as that window shows.
  open_->setEnabled(!edit_window_ || !edit_window_->isVisible());
  calculate_->setEnabled(events >= 1);
  // Optimisation asks for more than editing does: prices and a style from 2 to 5. A calculated
  // model of style 1 with ten events can be edited but not optimised.
  optimisation_button_->setEnabled(events > 1 && model_->Calculated &&
                                   in_.Dynamic->Prices().Count() > 0 && style >= 2 && style <= 5);
  edit_->setEnabled(events > 1 && model_->Calculated && style >= 1 && style <= 5);
  const int rule = stop_rule_->currentIndex();
  steps_->setEnabled(rule == 0);
  steps_label_->setEnabled(rule == 0);
  goal_->setEnabled(rule == 1);
  goal_label_->setEnabled(rule == 1);
}

void TBradley_New_QV::closeEvent(QCloseEvent* e) {
  // Refused while the optimisation runs; the loop would go on with a freed model.
  if (optimizing_) {
    e->ignore();
    return;
  }
  // The window itself is deleted only later, when Qt handles the deferred deletion; hiding the
  // edit window makes it vanish together with the barometer.
  if (edit_window_) edit_window_->hide();
  foundation::TPredictorForm::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------

TBradley_New_QV* ShowBradleyWindow(const BradleyWindowInputs& Inputs, const QFont& Font,
                                   QWidget* parent) {
  auto* w = new TBradley_New_QV(Inputs, parent);
  w->SetTag(1);
  w->setFont(Font);
  // The font and the panel come before show, which runs the first showEvent at once: that passes
  // the font to the edit window and, when it opens a file, writes the model's name on the panel.
  w->AttachServePanel();
  w->show();
  prices::StackPanelsAndRepaint();
  return w;
}

TBradley_New_QV* OpenHarmonicBox(const models::TEvList& ModelClipboard, BradleyWindowInputs Inputs,
                                 const QFont& Font, QWidget* parent, foundation::Outcome* Saved) {
  const std::string file = models::ModelHandOverFile();
  foundation::Outcome saved = ModelClipboard.SaveToFile(file, "");
  if (Saved) *Saved = saved;
  // Null is returned only when the hand-over file could not be written; the reason is then in
  // Saved, if the caller gave one.
  if (!saved) return nullptr;
  Inputs.ModelFileName = file;
  TBradley_New_QV* w = ShowBradleyWindow(Inputs, Font, parent);
  // Comes after the show, during which OpenFile has set the name from the file's header.
  // SetModelName also puts the Bradley caption in front, so the title is set once more without it.
  w->SetModelName(HarmonicBoxName);
  w->setWindowTitle(HarmonicBoxName);
  return w;
}

TBradley_New_QV* OpenBradleyBarometer(const events::TEventsList& Events, BradleyWindowInputs Inputs,
                                      const QFont& Font, QWidget* parent, foundation::Outcome* Saved) {
  if (Saved) *Saved = {};
  // With no events the file name stays as the caller left it; if that is empty, the window asks
  // for a saved model when it is first shown.
  if (Events.Count() > 0) {
    const std::string file = models::ModelHandOverFile();
    foundation::Outcome saved = BradleyModelOfEvents(Events, EventsModelName).SaveToFile(file, "");
    if (Saved) *Saved = saved;
    if (!saved) return nullptr;
    Inputs.ModelFileName = file;
  }
  TBradley_New_QV* w = ShowBradleyWindow(Inputs, Font, parent);
  // A model read from the hand-over file is saved under a name of the user's choice.
  if (!Inputs.ModelFileName.empty() && w->Model()) w->Model()->Events.FileName.clear();
  return w;
}

}  // namespace bradley
