/*
 * Runs the modal editor of a filtered-wave index definition, with live charts of the result.
 * ShowDefinition fills the controls; from then on each change of a setting goes through Recompute,
 * which reads the controls back into a definition, computes the wave into result_ and stores its
 * line in a free column of the price series, and then through RepaintCharts. The charts draw from
 * that column, result_ and the interval magnify_a_ to magnify_b_, which mouse drags and the
 * interval buttons move. ShowZigzagDialog opens the window and returns the edited definition, or
 * nothing when it is cancelled.
 */
#include "prices/windows/filtered_wave_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/break_key.h"
#include "foundation/model_views.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "prices/series_drawing.h"
#include "prices/swing_height_range.h"
#include "prices/windows/number_input.h"

namespace prices {

using foundation::IsMissing;
using foundation::MakeControl;
using foundation::SetTextColour;
using foundation::ScreenRect;
using foundation::ValueToPixel;

namespace {

// Colours as the series' drawing calls take them: kRed has its FF in the lowest byte, unlike the
// red-first QColor triples below.
constexpr int32_t kBlack = 0x000000, kRed = 0x0000FF;
// The search for a column to hold the wave starts here, so columns 0 to 6 are never overwritten by
// it.
constexpr int kFirstIndicatorColumn = 7;
// The proportion marked on the distribution of the swings.
constexpr double kMarkedProportion = 1.27;

const QColor kMagnifyShade{0xFF, 0xFF, 0xA2};
const QColor kMagnifiedBackground{0xFF, 0xFF, 0xCB};
const QColor kDowntrendBackground{0xDD, 0xDE, 0xFF};
const QColor kUptrendBackground{0xFF, 0xDD, 0xDD};

QLabel* MakePanel(QWidget* parent, const char* name) {
  auto* panel = MakeControl<QLabel>(parent, name);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

}  // namespace

// A chart of the window: its picture is kept and repainted only when the window says so; a drag
// is drawn over the kept picture.
class FilteredWavePaintBox final : public QWidget {
 public:
  using Paint = void (TII_I3::*)(QPainter&, int, int);
  // Box is the TII_I3::Box value handed back with mouse events, or -1 for a chart that only
  // displays: it then passes on no mouse events and draws no drag.
  FilteredWavePaintBox(TII_I3* Window, const char* Name, Paint P, int Box)
      : QWidget(Window), window_(Window), paint_(P), box_(Box) {
    setObjectName(QString::fromLatin1(Name));
    // The kept picture covers the whole widget, so Qt need not clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive without a pressed button too, because MouseMove shows the moment under the
    // pointer.
    setMouseTracking(Box >= 0);
  }
  // Needed whenever the data behind the picture changes. A plain update() only copies the kept
  // picture again, which is enough, and much cheaper, while a drag rectangle moves.
  void Invalidate() {
    stale_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A resize also forces a new picture, since the paint methods lay everything out from the
    // width and height they are given.
    if (stale_ || picture_.size() != size()) {
      picture_ = QPixmap(size());
      QPainter p(&picture_);
      (window_->*paint_)(p, width(), height());
      stale_ = false;
    }
    QPainter canvas(this);
    canvas.drawPixmap(0, 0, picture_);
    // The rectangle goes on the widget and not into picture_, so it vanishes with the next update
    // and leaves nothing to erase.
    if (box_ >= 0) window_->PaintDrag(static_cast<TII_I3::Box>(box_), canvas);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (box_ >= 0 && e->button() == Qt::LeftButton)
      window_->MousePress(static_cast<TII_I3::Box>(box_), e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (box_ >= 0)
      window_->MouseMove(static_cast<TII_I3::Box>(box_), e->position().toPoint(),
                         e->buttons() & Qt::LeftButton);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (box_ >= 0 && e->button() == Qt::LeftButton)
      window_->MouseRelease(static_cast<TII_I3::Box>(box_), e->position().toPoint());
  }

 private:
  TII_I3* window_;
  Paint paint_;
  int box_;
  QPixmap picture_;
  bool stale_ = true;
};

// ---- TII_I3_Add -------------------------------------------------------------------------------

TII_I3_Add::TII_I3_Add(int32_t Which, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("II_I3_Add");
  setWindowTitle("Save to File");
  auto* group = MakeControl<QGroupBox>(this, "RadioGroup1", "Save");
  auto* column = new QVBoxLayout(group);
  highs_ = MakeControl<QRadioButton>(group, "RadioButton1", "Highest Points");
  bottoms_ = MakeControl<QRadioButton>(group, "RadioButton2", "Bottom Points");
  both_ = MakeControl<QRadioButton>(group, "RadioButton3", "Both");
  // The three buttons share one parent, which makes them exclude each other without a button
  // group.
  for (QRadioButton* b : {highs_, bottoms_, both_}) column->addWidget(b);
  (Which == ExportHighs ? highs_ : Which == ExportBottoms ? bottoms_ : both_)->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
}

// Both is the fallback here as in the constructor, where a Which other than the highs or the
// bottoms also checks the third button.
int32_t TII_I3_Add::Value() const {
  return highs_->isChecked() ? ExportHighs : bottoms_->isChecked() ? ExportBottoms : ExportBoth;
}

// ---- TII_I3 -----------------------------------------------------------------------------------

int FirstFreeIndicatorColumn(const TTime_Set& Series) {
  // A column counts as free while its name is empty. The result is the lowest such index from 7
  // up, or -1 when each has a name; callers must test for -1 before using it as an index.
  for (int c = kFirstIndicatorColumn; c < NumValueColumns; ++c)
    if (Series.PriceColumnTable[static_cast<size_t>(c)].ColumnName.empty()) return c;
  return -1;
}

TII_I3::TII_I3(const IndexDefinition& Definition, const FilteredWaveModel& Model,
               TTempArray* Column, QWidget* parent)
    : TCorvaFontForm(parent), definition_(Definition), model_(Model), caller_column_(Column) {
  setObjectName("II_I3");
  setWindowTitle("Filtered Wave (Зигзаг)");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(980, 660);
  // The order matters: LayOut places the widgets and the interval row that BuildControls makes,
  // and ShowDefinition sets the controls before ConnectHandlers, so that filling them does not
  // start a recalculation for each one.
  BuildControls();
  LayOut();
  ShowDefinition(Definition);
  ConnectHandlers();
  // The window sees the keys before its controls.
  qApp->installEventFilter(this);
}

void TII_I3::BuildControls() {
  TTime_Set& series = *model_.Series;
  index_label_ = MakeControl<QLabel>(this, "Label1", "Индекс");
  column_choice_ = MakeControl<QComboBox>(this, "ComboBox1");
  // column_of_entry_ runs parallel to the entries of the box, because unnamed columns are skipped.
  // If column 2 had no name, entries 0, 1, 2 would stand for columns 0, 1, 3, so an entry index
  // must never be used as a column.
  for (int c = 0; c <= ColRsi; ++c) {
    const std::string& name = series.PriceColumnTable[static_cast<size_t>(c)].ColumnName;
    if (name.empty()) continue;
    column_choice_->addItem(QString::fromStdString(name));
    column_of_entry_.push_back(c);
  }
  slider_ = MakeControl<QScrollBar>(this, "ScrollBar1");
  slider_->setOrientation(Qt::Horizontal);
  slider_->setRange(SwingSliderMin, SwingSliderMax);
  range_ = MakeControl<QComboBox>(this, "ComboBox2");
  for (const char* r : SwingRangeNames) range_->addItem(r);
  change_label_ = MakeControl<QLabel>(this, "Label2");
  smoothing_label_ = MakeControl<QLabel>(this, "Label5", "Сглаживание");
  passes_ = MakeControl<QSpinBox>(this, "SpinEdit2");
  passes_->setRange(0, 1000);
  high_low_ = MakeControl<QCheckBox>(this, "CheckBox2", "High/Low схема");
  skip_gaps_ = MakeControl<QCheckBox>(this, "CheckBox4", "Skip Gaps");
  show_index_ = MakeControl<QCheckBox>(this, "CheckBox1", "Показать цену");
  show_index_->setChecked(true);
  algorithm_ = MakeControl<QComboBox>(this, "ComboBox5");
  algorithm_->addItems({"Wing=Close-Close", "Wing=High-Low"});
  basis_ = MakeControl<QComboBox>(this, "ComboBox3");
  basis_->addItems({"trade days", "Julian time"});
  sub_kind_ = MakeControl<QComboBox>(this, "ComboBox4");
  sub_kind_->addItems({"Zigzag", "Detrended Zg.", "Up/Down Trend Zones", "Half Wave Trend Zones",
                       "Trend Phase"});
  curvature_ = new NumberInput("NumInp1", 0.001, 10, 3, 1, this);
  curvature_ok_ = MakeControl<QPushButton>(this, "BitBtn3", "Ok");
  turnings_ = MakePanel(this, "Panel5");
  moment_ = MakePanel(this, "Panel7");
  average_length_ = MakePanel(this, "Panel10");
  proportion_smooth_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  proportion_smooth_->setRange(0, 50);
  save_ = MakeControl<QPushButton>(this, "BitBtn_Save", "Save turning points to the file");
  // The export needs the chart that this function supplies, so without it the button stays
  // disabled; SaveTurningPoints tests it again.
  save_->setEnabled(static_cast<bool>(model_.Chart));

  drag_cursor_ = MakeControl<QToolButton>(this, "SpeedButton6", "Drag");
  segment_cursor_ = MakeControl<QToolButton>(this, "SpeedButton1", "Magnify Cursor");
  // The group keeps exactly one of the two cursors checked; MousePress asks only for
  // segment_cursor_ and treats the other case as a drag.
  auto* cursors = new QButtonGroup(this);
  for (QToolButton* b : {drag_cursor_, segment_cursor_}) {
    b->setCheckable(true);
    b->setAutoRaise(true);
    cursors->addButton(b);
  }
  drag_cursor_->setChecked(true);
  // Picking a whole segment with a click is offered for intraday series only.
  segment_cursor_->setEnabled(series.IsIntraday());
  struct IntervalButton {
    const char* name;
    const char* caption;
    const char* hint;
    int32_t move;
  };
  interval_row_ = new QHBoxLayout;
  interval_row_->addWidget(drag_cursor_);
  interval_row_->addWidget(segment_cursor_);
  // A negative move stands for the whole interval and is sorted out by its sign in the click
  // handler; the other codes go on to MoveMagnify, so none of them may be negative.
  for (const IntervalButton& b : {IntervalButton{"SpeedButton8", "[ ]", "Whole interval", -1},
                                  IntervalButton{"SpeedButton7", "-", "Zoom out", ZoomOut},
                                  IntervalButton{"SpeedButton9", "+", "Zoom in", ZoomIn},
                                  IntervalButton{"SpeedButton10", ">", "Shift right", ShiftRight},
                                  IntervalButton{"SpeedButton11", "<", "Shift left", ShiftLeft}}) {
    auto* button = MakeControl<QToolButton>(this, b.name, b.caption);
    button->setToolTip(b.hint);
    button->setAutoRaise(true);
    // Copied out of the loop's temporary list, so that the lambda holds its own value after the
    // list is gone.
    const int32_t move = b.move;
    connect(button, &QToolButton::clicked, this,
            [this, move] { move < 0 ? WholeInterval() : MoveMagnify(move); });
    interval_row_->addWidget(button);
  }
  interval_row_->addStretch(1);

  // The boxes are handed member functions that read result_ and the magnified interval. They paint
  // only once the window is shown, after the constructor has set both.
  overview_ = new FilteredWavePaintBox(this, "PaintBox1", &TII_I3::PaintOverview, Overview);
  magnified_ = new FilteredWavePaintBox(this, "PaintBox2", &TII_I3::PaintMagnified, Magnified);
  last_swings_box_ = new FilteredWavePaintBox(this, "PaintBox4", &TII_I3::PaintLastSwings, -1);
  proportions_ = new FilteredWavePaintBox(this, "PaintBox3", &TII_I3::PaintProportions, -1);
  overview_->setMinimumSize(400, 150);
  magnified_->setMinimumSize(400, 180);
  last_swings_box_->setMinimumSize(200, 120);
  proportions_->setMinimumSize(200, 100);
}

// The settings at the left, the charts at the right.
void TII_I3::LayOut() {
  // In this grid, row++ stands on the last cell of a row: a pair such as label and box uses the
  // same row twice and advances on the second. A new row must keep to this or it overlaps its
  // neighbour.
  auto* settings = new QGridLayout;
  int row = 0;
  settings->addWidget(index_label_, row, 0);
  settings->addWidget(column_choice_, row++, 1);
  settings->addWidget(range_, row, 0);
  settings->addWidget(change_label_, row++, 1);
  settings->addWidget(slider_, row++, 0, 1, 2);
  settings->addWidget(smoothing_label_, row, 0);
  settings->addWidget(passes_, row++, 1);
  settings->addWidget(high_low_, row++, 0, 1, 2);
  settings->addWidget(skip_gaps_, row++, 0, 1, 2);
  settings->addWidget(show_index_, row++, 0, 1, 2);
  settings->addWidget(algorithm_, row++, 0, 1, 2);
  settings->addWidget(MakeControl<QLabel>(this, "Label4", "Proportion in"), row, 0);
  settings->addWidget(basis_, row++, 1);
  settings->addWidget(sub_kind_, row++, 0, 1, 2);
  auto* curvatureRow = new QHBoxLayout;
  curvatureRow->addWidget(curvature_);
  curvatureRow->addWidget(curvature_ok_);
  settings->addWidget(MakeControl<QLabel>(this, "Label6", "Curvature"), row, 0);
  settings->addLayout(curvatureRow, row++, 1);
  settings->addWidget(turnings_, row++, 0, 1, 2);
  auto* lengthGroup = MakeControl<QGroupBox>(this, "GroupBox3", "Av. Transaction Length");
  (new QVBoxLayout(lengthGroup))->addWidget(average_length_);
  settings->addWidget(lengthGroup, row++, 0, 1, 2);
  // The empty stretching row takes up the spare height, which keeps the settings at the top and
  // the save and OK buttons at the bottom.
  settings->setRowStretch(row++, 1);
  settings->addWidget(save_, row++, 0, 1, 2);
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  settings->addLayout(buttons.row, row++, 0, 1, 2);

  auto* magnifyRow = new QHBoxLayout;
  magnifyRow->addWidget(MakeControl<QLabel>(this, "Label3", "Увеличение"));
  magnifyRow->addWidget(moment_, 1);
  last_swings_ = MakeControl<QGroupBox>(this, "GroupBox1", "Last Swings");
  (new QVBoxLayout(last_swings_))->addWidget(last_swings_box_);
  auto* proportionGroup = MakeControl<QGroupBox>(this, "GroupBox2", "Top/Bottom proportion");
  auto* proportionLayout = new QVBoxLayout(proportionGroup);
  proportionLayout->addWidget(proportions_, 1);
  auto* smoothRow = new QHBoxLayout;
  smoothRow->addWidget(MakeControl<QLabel>(this, "Label7", "Smooth"));
  smoothRow->addWidget(proportion_smooth_);
  smoothRow->addStretch(1);
  proportionLayout->addLayout(smoothRow);
  auto* lower = new QHBoxLayout;
  lower->addWidget(last_swings_, 1);
  lower->addWidget(proportionGroup, 1);
  auto* charts = new QVBoxLayout;
  // Takes over the row that BuildControls created without a parent; from here the layouts own it.
  charts->addLayout(interval_row_);
  charts->addWidget(overview_, 3);
  charts->addLayout(magnifyRow);
  charts->addWidget(magnified_, 4);
  charts->addLayout(lower, 3);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(settings);
  layout->addLayout(charts, 1);
}

// The turning-point fields of Definition and the program's zigzag settings into the controls,
// the line computed and the magnified interval set.
void TII_I3::ShowDefinition(const IndexDefinition& Definition) {
  TTime_Set& series = *model_.Series;
  // The size of the change is edited without its sign, so a stored -5 is shown, computed and
  // returned as 5.
  critical_ = std::fabs(Definition.ZzCriticalChange);
  // Starts from no selection, which remains if ZzField is not among the named columns;
  // SelectedColumn then gives -1 and Value returns nothing.
  column_choice_->setCurrentIndex(-1);
  for (size_t k = 0; k < column_of_entry_.size(); ++k)
    if (column_of_entry_[k] == Definition.ZzField)
      column_choice_->setCurrentIndex(static_cast<int>(k));
  high_low_->setChecked(Definition.ZzHighLow);
  // A stored choice outside the list shows as no selection instead of being forced to a valid
  // entry. ControlsDefinition then passes on -1.
  sub_kind_->setCurrentIndex(Definition.ZzSubKind >= 0 && Definition.ZzSubKind < sub_kind_->count()
                                 ? Definition.ZzSubKind
                                 : -1);
  passes_->setValue(Definition.ZzSmoothPasses);
  skip_gaps_->setChecked(Definition.ZzSkipGaps);
  curvature_->SetValue(Definition.ZzCurvature);
  if (model_.Settings) {
    // As above, an unknown setting shows as empty. The handlers write back only an index of 0 or
    // more, so it stays as it was until the user picks an entry.
    algorithm_->setCurrentIndex(model_.Settings->Zigzag_Algorithm < 2 ? model_.Settings->Zigzag_Algorithm : -1);
    basis_->setCurrentIndex(model_.Settings->DETRENDED_ZIGZAG_BASIS >= 0 &&
                                    model_.Settings->DETRENDED_ZIGZAG_BASIS < 2
                                ? model_.Settings->DETRENDED_ZIGZAG_BASIS
                                : -1);
  }
  // Must come before Recompute, which stores the line in this column.
  drawing_column_ = FirstFreeIndicatorColumn(series);
  // The slider covers one range of changes at a time, so the range that fits critical_ is found
  // first and the slider position is worked out within it.
  const int32_t range = SwingRangeFor(critical_);
  range_->setCurrentIndex(range);
  slider_->setValue(SwingSliderPosition(critical_, range));
  ShowCriticalChange();
  Recompute();
  // A longer model opens with its first stretch of bars magnified, up to BarTime(100); one of 99
  // bars or fewer is shown whole.
  const foundation::ModelGridView& grid = *model_.Grid;
  if (grid.GridCount() > 99)
    SetMagnify(ModelStart(), grid.BarTime(100));
  else
    WholeInterval();
  // Cleared last: until then SliderChanged returns at once and cannot replace critical_ with a
  // value read back from the slider.
  loading_ = false;
}

void TII_I3::ConnectHandlers() {
  connect(slider_, &QScrollBar::valueChanged, this, [this] { SliderChanged(); });
  // A new range leaves the slider where it is, but the same position now means another change, so
  // both controls share one handler.
  connect(range_, &QComboBox::currentIndexChanged, this, [this] { SliderChanged(); });
  const auto recompute = [this] {
    Recompute();
    RepaintCharts();
  };
  connect(column_choice_, &QComboBox::currentIndexChanged, this, recompute);
  connect(passes_, &QSpinBox::valueChanged, this, recompute);
  connect(high_low_, &QCheckBox::toggled, this, recompute);
  connect(skip_gaps_, &QCheckBox::toggled, this, recompute);
  connect(sub_kind_, &QComboBox::currentIndexChanged, this, recompute);
  // An index of -1 means no selection and must not reach the cast, which would turn it into 255.
  connect(algorithm_, &QComboBox::currentIndexChanged, this, [this, recompute](int Index) {
    if (model_.Settings && Index >= 0) model_.Settings->Zigzag_Algorithm = static_cast<uint8_t>(Index);
    recompute();
  });
  const auto basisThenRecompute = [this, recompute] {
    if (model_.Settings && basis_->currentIndex() >= 0)
      model_.Settings->DETRENDED_ZIGZAG_BASIS = basis_->currentIndex();
    recompute();
  };
  connect(basis_, &QComboBox::currentIndexChanged, this, basisThenRecompute);
  // Typing a curvature has no effect by itself. Ok applies it, and so does a change of another
  // setting, because Recompute reads every control afresh.
  connect(curvature_ok_, &QPushButton::clicked, this, basisThenRecompute);
  // The price line is only drawn or left out; the wave does not depend on it, so nothing is
  // recomputed.
  connect(show_index_, &QCheckBox::toggled, this, [this] { RepaintCharts(); });
  // Smoothing is applied while the distribution is painted, so only that one chart goes stale.
  connect(proportion_smooth_, &QSpinBox::valueChanged, this, [this] { proportions_->Invalidate(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveTurningPoints(); });
}

// Nothing to undo by hand: Qt drops a destroyed object from the application's event filters, and
// the controls go with their parent window.
TII_I3::~TII_I3() = default;

// Pressing OK without a chosen column gives the caller the same empty result as Cancel. The kind
// is set here and not in ControlsDefinition, since only the returned definition needs it.
std::optional<IndexDefinition> TII_I3::Value() const {
  if (SelectedColumn() < 0) return std::nullopt;
  IndexDefinition d = ControlsDefinition();
  d.Kind = IndexKindTurningPoints;
  return d;
}

// Starts from the definition the window was opened with, so that fields without a control here
// come back unchanged.
IndexDefinition TII_I3::ControlsDefinition() const {
  IndexDefinition d = definition_;
  d.ZzCriticalChange = critical_;
  d.ZzField = SelectedColumn();
  d.ZzHighLow = high_low_->isChecked();
  d.ZzSubKind = sub_kind_->currentIndex();
  d.ZzCurvature = curvature_->Value();
  d.ZzSmoothPasses = passes_->value();
  d.ZzSkipGaps = skip_gaps_->isChecked();
  return d;
}

int TII_I3::SelectedColumn() const {
  const int entry = column_choice_->currentIndex();
  return entry >= 0 && entry < static_cast<int>(column_of_entry_.size())
             ? column_of_entry_[static_cast<size_t>(entry)]
             : -1;
}

double TII_I3::ModelStart() const { return model_.Grid->GridStart(); }
double TII_I3::ModelEnd() const { return model_.Grid->GridEnd(); }
// The series' time unit: it sizes the interval moves and the shortest drag that counts as a
// selection.
double TII_I3::Step() const { return model_.Series->Tick; }

void TII_I3::ShowCriticalChange() {
  change_label_->setText(QString::fromStdString("Critical change=" + SwingChangeText(critical_)));
}

// Reads position and range together. critical_ is the value that counts, not the slider: a value
// loaded by ShowDefinition stays exact until the user moves one of the two.
void TII_I3::SliderChanged() {
  if (loading_) return;
  critical_ = SwingChangeAt(slider_->value(), range_->currentIndex());
  ShowCriticalChange();
  Recompute();
  RepaintCharts();
}

// Brings everything derived from the controls up to date, except the pictures: a caller that runs
// while the window is open must follow it with RepaintCharts.
void TII_I3::Recompute() {
  const IndexDefinition d = ControlsDefinition();
  // The program's own zigzag definition, if lent, follows each change at once and not only on OK.
  // It is written field by field, so its kind and other fields stay as they are.
  if (IndexDefinition* program = model_.ZigzagDefinition) {
    program->ZzHighLow = d.ZzHighLow;
    program->ZzField = d.ZzField;
    program->ZzSmoothPasses = d.ZzSmoothPasses;
    program->ZzSkipGaps = d.ZzSkipGaps;
    program->ZzCriticalChange = d.ZzCriticalChange;
    program->ZzSubKind = d.ZzSubKind;
    program->ZzCurvature = d.ZzCurvature;
  }

  TTime_Set& series = *model_.Series;
  ComputeFilteredWave(series, d, result_);
  turnings_->setText(QString::number(result_.Turnings) + " turnings");

  // Direction 1 is read as a downtrend here, in the background of the last swings and in the turn
  // dot; the three must agree.
  const bool downtrend = result_.Last.Direction == 1;
  last_swings_->setTitle(downtrend ? "Last Swings (Downtrend)" : "Last Swings (Uptrend)");
  SetTextColour(last_swings_, downtrend ? Qt::blue : Qt::red);

  // Once in a column of the series, the wave can be drawn by the same routines as the prices.
  if (drawing_column_ >= 0) result_.Line.StoreToColumn(series, static_cast<uint8_t>(drawing_column_));
  // The caller's array, when there is one, follows each recalculation too, before the window is
  // accepted.
  if (caller_column_) CopyTempArray(*caller_column_, result_.Line);

  // There may be too little data for an average; the panel is then emptied instead of keeping the
  // last length.
  const double days = AverageSwingDays(result_.Swings);
  average_length_->setText(IsMissing(days) ? QString()
                                           : QString::fromStdString(foundation::PeriodToText(1, days)));
}

void TII_I3::RepaintCharts() {
  for (FilteredWavePaintBox* box : {overview_, magnified_, last_swings_box_, proportions_})
    box->Invalidate();
}

// Accepts the ends in either order, as a drag from right to left delivers them, and cuts both to
// the model's interval, so magnify_a_ <= magnify_b_ holds afterwards. The clamp requires that the
// model does not start after its end.
void TII_I3::SetMagnify(double A, double B) {
  magnify_a_ = std::clamp(std::min(A, B), ModelStart(), ModelEnd());
  magnify_b_ = std::clamp(std::max(A, B), ModelStart(), ModelEnd());
  RepaintCharts();
}

void TII_I3::MoveMagnify(int32_t Move) {
  // The helper moves both ends in place and reports whether a repaint is needed.
  if (MoveMagnifyInterval(Move, ModelStart(), ModelEnd(), Step(), magnify_a_, magnify_b_))
    RepaintCharts();
}

void TII_I3::WholeInterval() { SetMagnify(ModelStart(), ModelEnd()); }

// ---- Drawing ----------------------------------------------------------------------------------

void TII_I3::DrawWave(QPainter& Canvas, const ScreenRect& Rect, double TFrom, double TTo,
                      bool InWindow) {
  // InWindow selects the scale: limits of the interval, which the caller must have refreshed with
  // ComputeWindowRanges, or those of the whole series. Without a chosen column there are no limits
  // to take, and without a drawing column no stored wave, so nothing is drawn.
  const int col = SelectedColumn();
  if (col < 0 || drawing_column_ < 0) return;
  TTime_Set& s = *model_.Series;
  // The index comes first, so that the red wave lies over it.
  if (show_index_->isChecked()) {
    if (high_low_->isChecked())
      InWindow ? s.DrawPriceInWindow(Canvas, Rect, kBlack, TFrom, TTo)
               : s.DrawPrice(Canvas, Rect, kBlack, TFrom, TTo);
    else
      InWindow ? s.DrawColumnInWindow(Canvas, Rect, col, kBlack, DrawLine, TFrom, TTo)
               : s.DrawColumn(Canvas, Rect, col, kBlack, DrawLine, TFrom, TTo);
  }
  // The plain zigzag borrows the limits of the column it was computed from, and so its turns fall
  // on the index's own curve.
  const size_t c = static_cast<size_t>(col), dc = static_cast<size_t>(drawing_column_);
  double lo = InWindow ? s.WinMin[c] : s.Min[c];
  double hi = InWindow ? s.WinMax[c] : s.Max[c];
  // The derived kinds are not in price units and get fixed limits: entries 1 to 3 run from -1 to
  // 1, entry 4 from 0 to 1.
  const int sub = sub_kind_->currentIndex();
  if (sub >= 1 && sub <= 3) lo = -1, hi = 1;
  if (sub == 4) lo = 0, hi = 1;
  // Both pairs are set, so the limits hold whichever of the two drawing calls below is used. They
  // are set again on each call because the charts share this one column.
  s.Min[dc] = s.WinMin[dc] = lo;
  s.Max[dc] = s.WinMax[dc] = hi;
  PriceColumnEntry& e = s.PriceColumnTable[dc];
  e.ColumnScaleGroup = 0;
  e.ColumnWidth = 2;
  InWindow ? s.DrawColumnInWindow(Canvas, Rect, drawing_column_, kRed, DrawLine, TFrom, TTo)
           : s.DrawColumn(Canvas, Rect, drawing_column_, kRed, DrawLine, TFrom, TTo);
  // The double width is meant for this one line, and the table entry belongs to the shared series.
  e.ColumnWidth = 1;

  const LastTurningPoint& last = result_.Last;
  // The dot marks a price, so it fits only the plain zigzag, whose scale is the index's, and only
  // while its time lies in the drawn interval.
  if (sub == 0 && !IsMissing(last.Time) && TFrom <= last.Time && last.Time <= TTo) {
    const int x = ValueToPixel(Rect.Left, Rect.Right, TFrom, TTo, last.Time);
    // Bottom is passed before Top because screen rows grow downwards: the lowest value must land
    // on the bottom row.
    const int y = ValueToPixel(Rect.Bottom, Rect.Top, lo, hi, last.Value);
    DrawTurnDot(Canvas, x, y, last.Direction == 1);
    Canvas.setPen(QPen(Qt::black, 1));
  }
}

ScreenRect TII_I3::ChartArea(Box B, int Width, int Height) const {
  // The time axis below takes the lowest 20 %, but never so little that its labels, which
  // grow with its height, cannot be read (while the chart keeps half the box).
  constexpr int MinAxisHeight = 64;
  // A height of 400 gives an axis of max(80, 64) = 80; 200 gives max(40, 64) = 64; 100 gives
  // max(20, 50) = 50, where half the box limits the axis.
  const int axis = std::max(Height * 20 / 100, std::min(MinAxisHeight, Height / 2));
  return {Width * 10 / 100, B == Overview ? 5 : 0, Width * 95 / 100, Height - axis};
}

// Turns a pixel column back into a time. It must use the same ChartArea and interval as the
// painting, or selections would miss what is seen. In a box 1000 wide the chart spans 100 to 950,
// so X = 525 is the middle of the interval. A chart without width gives the start and avoids a
// division by zero.
double TII_I3::TimeAt(Box B, int X) const {
  const QWidget* box = B == Overview ? overview_ : magnified_;
  const ScreenRect r = ChartArea(B, box->width(), box->height());
  const double a = B == Overview ? ModelStart() : magnify_a_;
  const double b = B == Overview ? ModelEnd() : magnify_b_;
  if (r.Right <= r.Left) return a;
  return static_cast<double>(foundation::LinearInterp(a, b, r.Left, r.Right, X));
}

void TII_I3::PaintOverview(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const ScreenRect chart = ChartArea(Overview, Width, Height);
  const double a = ModelStart(), b = ModelEnd();
  const int x1 = ValueToPixel(chart.Left, chart.Right, a, b, magnify_a_);
  const int x2 = ValueToPixel(chart.Left, chart.Right, a, b, magnify_b_);
  // Painted before the wave so as not to cover it. Both corners belong to the rectangle, so even
  // an interval narrower than a pixel shows as one column.
  Canvas.fillRect(QRect(QPoint(x1, 0), QPoint(x2, Height - 1)), kMagnifyShade);
  DrawWave(Canvas, chart, a, b, false);
  if (model_.DrawTimeAxis) model_.DrawTimeAxis(Canvas, {chart.Left, chart.Bottom, chart.Right, Height - 1}, a, b);
}

void TII_I3::PaintMagnified(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, kMagnifiedBackground);
  const ScreenRect chart = ChartArea(Magnified, Width, Height);
  // The window limits are shared with the last-swings chart, which sets them for another interval,
  // so each of the two refreshes them right before drawing.
  model_.Series->ComputeWindowRanges(magnify_a_, magnify_b_);
  DrawWave(Canvas, chart, magnify_a_, magnify_b_, true);
  if (model_.DrawTimeAxis)
    model_.DrawTimeAxis(Canvas, {chart.Left, chart.Bottom, chart.Right, Height - 1}, magnify_a_,
                        magnify_b_);
}

void TII_I3::PaintLastSwings(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height,
                  result_.Last.Direction == 1 ? kDowntrendBackground : kUptrendBackground);
  const double a = result_.LastSwingsStart, b = result_.LastSwingsEnd;
  // Without a known interval only the trend's background is shown.
  if (IsMissing(a) || IsMissing(b)) return;
  model_.Series->ComputeWindowRanges(a, b);
  // Four rows stay free above and below, so that the thick line is not cut off at its extremes.
  DrawWave(Canvas, {0, 4, Width - 1, Height - 5}, a, b, true);
}

void TII_I3::PaintProportions(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const foundation::TCorvaDoubleList& swings = result_.Swings;
  // An empty list has no smallest and largest value to scale by, so the chart stays white.
  if (swings.Count() == 0) return;
  double mn = 0, mx = 0;
  swings.MinMax(mn, mx);
  // One bin for every two swings, but at least 3: 40 swings give 20 bins, 5 swings give 3.
  const int32_t bins = std::max(swings.Count() / 2, 3);
  foundation::TCorvaDoubleList counts;
  swings.HistogramToList(bins, counts, mn, mx);
  counts.Smooth(proportion_smooth_->value(), 3);
  // The curve takes the upper 70 % and the scale the rest: at a height of 200 the two meet at row
  // 140.
  const int split = Height * 70 / 100;
  Canvas.setPen(QPen(Qt::red, 2));
  counts.DrawLine(Canvas, {0, 0, Width - 1, split});
  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawScaleAxis(Canvas, {0, split, Width - 1, Height - 1}, "", mn, mx);
  // The mark is drawn only when it lies strictly inside the scale; outside it, the line would fall
  // beyond the chart.
  if (mn < kMarkedProportion && kMarkedProportion < mx) {
    const int x = ValueToPixel(0, Width - 1, mn, mx, kMarkedProportion);
    Canvas.setPen(QPen(Qt::blue, 1));
    Canvas.drawLine(x, 0, x, Height - 1);
  }
  Canvas.setPen(QPen(Qt::black, 1));
}

// ---- The mouse on the charts ------------------------------------------------------------------

void TII_I3::MousePress(Box B, QPoint At) {
  // With the segment cursor, a click on the overview magnifies the whole segment under the
  // pointer. It returns before a drag begins, so the release that follows finds no drag to finish.
  if (B == Overview && segment_cursor_->isChecked()) {
    const TTime_Set& s = *model_.Series;
    if (s.Count() == 0) return;
    const int32_t i = s.IndexAtOrBefore(1, TimeAt(B, At.x()));
    const int32_t segment = s.Segment(i);
    // Steps back by the bar's position within its segment: bar 25 at position 5 puts the start at
    // 20. A negative position counts as 0, which makes the clicked bar the start.
    const int32_t first = i - std::max(0, s.BarIndexInSegment(i));
    int32_t last = i;
    while (last < s.Count() && s.Segment(last + 1) == segment) ++last;
    // Segments of fewer than 5 bars are ignored and the interval stays as it is.
    if (last - first + 1 >= 5) SetMagnify(s.Bar(first).Time, s.Bar(last).Time);
    return;
  }
  drag_box_ = B;
  // Both corners start at the same point, so the rectangle grows from the press and shows nothing
  // of an earlier drag.
  drag_from_ = drag_to_ = At;
}

void TII_I3::MouseMove(Box B, QPoint At, bool Pressed) {
  // The moment follows the pointer with or without a button; only the rectangle below needs a drag
  // that began in this box.
  if (B == Magnified && model_.TimeToText)
    moment_->setText(QString::fromStdString(model_.TimeToText(TimeAt(B, At.x()))));
  if (drag_box_ != B || !Pressed) return;
  drag_to_ = At;
  (B == Overview ? overview_ : magnified_)->update();
}

void TII_I3::MouseRelease(Box B, QPoint At) {
  if (drag_box_ != B) return;
  // Reset before the repaint, so that PaintDrag no longer draws the rectangle.
  drag_box_ = -1;
  // Both times are taken before SetMagnify, since TimeAt reads the very interval it changes.
  const double t1 = TimeAt(B, drag_from_.x()), t2 = TimeAt(B, At.x());
  (B == Overview ? overview_ : magnified_)->update();
  // A drag must span at least one time step on the overview and three on the magnified chart. A
  // plain click gives t1 = t2 and so leaves the interval alone.
  if (std::fabs(t2 - t1) >= (B == Overview ? 1 : 3) * Step()) SetMagnify(t1, t2);
}

void TII_I3::PaintDrag(Box B, QPainter& Canvas) {
  if (drag_box_ != B) return;
  Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
  // Normalized because a drag may run up or to the left, which would give a negative size.
  Canvas.drawRect(QRect(drag_from_, drag_to_).normalized());
}

// ---- Keys and export --------------------------------------------------------------------------

bool TII_I3::eventFilter(QObject* Watched, QEvent* E) {
  // Installed on the application, this sees the events of every window and must pick out its own.
  // It only raises the flag and passes the event on, so the key still reaches its control.
  if (E->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(Watched);
    if (w && w->window() == this) {
      const QString t = static_cast<QKeyEvent*>(E)->text();
      // Keys such as Shift carry no text, so the length is tested before the first character is
      // read.
      if (t.size() == 1 && foundation::IsBreakKey(t.at(0).unicode())) foundation::BreakKeyFlag = 1;
    }
  }
  return TCorvaFontForm::eventFilter(Watched, E);
}

// Asks for the kind of points, then for the file; cancelling either, or an empty name, ends it
// with nothing written. The points come from the wave as last computed.
void TII_I3::SaveTurningPoints() {
  if (!model_.Chart) return;
  TII_I3_Add ask(ExportBoth, this);
  ask.setFont(font());
  const std::optional<int32_t> which = foundation::ShowModal(ask);
  if (!which) return;
  const std::optional<std::string> file =
      platform::SaveFileName("Save turning points to the file", "", "Glintrak Format (*.glj)");
  if (!file || file->empty()) return;
  const foundation::Result<int32_t> written =
      ExportTurningPoints(*file, result_.Line, *model_.Series, *which, model_.Latitude,
                          model_.Longitude, model_.Chart());
  if (!written) foundation::ShowFailure(written.outcome());
}

// ---- Opening ----------------------------------------------------------------------------------

std::optional<IndexDefinition> ShowZigzagDialog(const QFont& Font, const IndexDefinition& Definition,
                                                const FilteredWaveModel& Model, TTempArray* Column,
                                                QWidget* Parent) {
  // The constructor uses both pointers unchecked, so this test has to come first.
  if (!Model.Series || !Model.Grid) return std::nullopt;
  // The charts can show no wave without a column to hold it, so the user is told before the window
  // is built.
  if (FirstFreeIndicatorColumn(*Model.Series) < 0) {
    platform::ShowMessage(NoFreeColumnMessage);
    return std::nullopt;
  }
  TII_I3 window(Definition, Model, Column, Parent);
  window.setFont(Font);
  // Centred on the parent's screen, or on the primary one without a parent. The size is already
  // known here because the constructor sets it.
  if (const QScreen* screen = Parent ? Parent->screen() : QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.Value();
}

// The returned function keeps its own copy of Model, but the series, grid and settings it points
// to are not copied and must outlive it. No column is passed, so the result comes back only as a
// definition.
ZigzagEditor FilteredWaveEditor(FilteredWaveModel Model) {
  return [Model](QWidget* Parent, const IndexDefinition& Definition) {
    return ShowZigzagDialog(Parent ? Parent->font() : QFont(), Definition, Model, nullptr, Parent);
  };
}

}  // namespace prices
