// The analyzer's controls, its central recalculation, the sweep into the statistic window, the
// standard ratios and its life cycle.

#include "prices/windows/turning_points_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>


#include "foundation/colour.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"
#include "prices/bar_quantities.h"
#include "prices/price_series.h"
#include "prices/standard_ratios.h"
#include "prices/swing_height_range.h"
#include "prices/windows/number_input.h"
#include "prices/windows/ratio_statistic_window.h"
#include "prices/windows/serve_panel_wiring.h"
#include "prices/windows/turning_points_boxes.h"

namespace prices {

using foundation::MakeControl;
using foundation::SetTextColour;

namespace {

// These four are positions in combo boxes and are compared with currentIndex(), so reordering the
// items of a box without changing its constant picks the wrong branch.
constexpr int kTimeKindItem = RatioRetracementTime;
// Item 1 of the scale box keeps its position while its caption switches between "Price" and "TP
// Time" with the ratio kind, so test the index and not the text.
constexpr int kPriceScaleItem = 1;
constexpr int kLeadingIndexItem = 3;  // "Stripes+Leading Index"
constexpr int kColoredDiagramItem = 2;

// Returned without a parent; the layout it is added to takes it over. The background must be
// filled explicitly, because a child label otherwise lets its parent show through and the palette
// colour has no effect.
QLabel* YellowPanel(const char* Name, const char* Text) {
  auto* l = new QLabel(Text);
  l->setObjectName(Name);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 224));
  l->setPalette(p);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

QLabel* BoldRed(const char* Name) {
  auto* l = new QLabel;
  l->setObjectName(Name);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  SetTextColour(l, Qt::red);
  return l;
}

// The range has to come before the value. A new QSpinBox allows 0 to 99, so setting the bins box
// to its 100 first would store 99.
QSpinBox* Spin(const char* Name, int Min, int Max, int Value) {
  auto* s = new QSpinBox;
  s->setObjectName(Name);
  s->setRange(Min, Max);
  s->setValue(Value);
  return s;
}

// Items and start index are set here, before ConnectHandlers runs, so choosing the start item
// triggers no recalculation.
QComboBox* Combo(const char* Name, std::initializer_list<const char*> Items, int Index) {
  auto* c = new QComboBox;
  c->setObjectName(Name);
  for (const char* item : Items) c->addItem(item);
  c->setCurrentIndex(Index);
  return c;
}

QCheckBox* Check(const char* Name, const char* Caption, bool Checked) {
  auto* c = new QCheckBox(Caption);
  c->setObjectName(Name);
  c->setChecked(Checked);
  return c;
}

}  // namespace

// Builds a window that has not analysed anything yet; the first calculation waits for showEvent.
// Controls must exist before ConnectHandlers, which looks up several buttons by object name. Since
// the window deletes itself on close, it must be created with new and not on the stack.
TWW_Zigzag::TWW_Zigzag(TTime_Set& Series, const astro::CalcOptionsRecord& Calc,
                       StandardRatioRecord& Ratios, TurningPointLinks Links, QWidget* parent)
    : foundation::TPredictorForm(parent, Qt::Window),
      series_(Series),
      calc_(Calc),
      ratios_(Ratios),
      links_(std::move(Links)) {
  setObjectName("WW_Zigzag");
  setWindowTitle("Turning Points (TP) Analyzer");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  stat_window_ = std::make_unique<TWW_Zigzag_Stat>(ratios_);
  BuildControls();
  ConnectHandlers();
  CompleteCreation();
}

// Some builders return their group, others leave it in a member because later code changes its
// title or repaints it. All of them must run before the layout below is put together.
void TWW_Zigzag::BuildControls() {
  QGroupBox* heightGroup = BuildHeightGroup();
  BuildLastSwingsGroup();
  QGroupBox* ratiosGroup = BuildRatiosGroup();
  QGroupBox* viewGroup = BuildViewGroup();
  BuildDistributionGroup();
  BuildPages();

  // Only created here. showEvent starts it once the first results exist, and closeEvent stops it.
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(1000);

  auto* left = new QVBoxLayout;
  left->addWidget(last_swings_group_, 1);
  left->addWidget(ratiosGroup);
  left->addWidget(viewGroup);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left);
  middle->addWidget(distribution_group_, 2);
  middle->addWidget(pages_, 1);
  // Putting the layout on this window makes the window the ancestor of every group and page. The
  // buttons made with a null parent become reachable by findChild only through this step.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(middle, 1);
  layout->addWidget(heightGroup);
  resize(1000, 520);
}

// The bottom: the minimum swing height.
QGroupBox* TWW_Zigzag::BuildHeightGroup() {
  auto* heightGroup = new QGroupBox("Zigzags Minimum Swing Height");
  heightGroup->setObjectName("GroupBox1");
  range_combo_ = new QComboBox;
  range_combo_->setObjectName("ComboBox2");
  for (const char* name : SwingRangeNames) range_combo_->addItem(name);
  range_combo_->setCurrentIndex(1);
  height_bar_ = new QScrollBar(Qt::Horizontal);
  height_bar_->setObjectName("ScrollBar1");
  // The slider works in positions, not in swing heights. SwingChangeAt and SwingSliderPosition
  // convert between the two, and both need the index of the chosen range.
  height_bar_->setRange(SwingSliderMin, SwingSliderMax);
  height_bar_->setMinimumWidth(160);
  height_label_ = BoldRed("Label2");
  auto* lastSwingLabel = new QLabel("Last Swing");
  lastSwingLabel->setObjectName("Label14");
  last_swing_ = Spin("SpinEdit5", 25, 100, 50);
  auto* percent = new QLabel("%");
  percent->setObjectName("Label15");
  // The item position is stored as Zigzag_Algorithm: 0 for Close-Close, 1 for High-Low.
  algorithm_combo_ = Combo("ComboBox9", {"Close-Close", "High-Low"}, 0);
  QFont bold = algorithm_combo_->font();
  bold.setBold(true);
  algorithm_combo_->setFont(bold);
  count_label_ = BoldRed("Label4");
  auto* heightRow = new QHBoxLayout(heightGroup);
  heightRow->addWidget(range_combo_);
  heightRow->addWidget(height_bar_, 1);
  heightRow->addWidget(height_label_);
  heightRow->addWidget(lastSwingLabel);
  heightRow->addWidget(last_swing_);
  heightRow->addWidget(percent);
  heightRow->addWidget(algorithm_combo_);
  heightRow->addWidget(count_label_);
  return heightGroup;
}

void TWW_Zigzag::BuildLastSwingsGroup() {
  last_swings_group_ = new QGroupBox("Last Swings");
  last_swings_group_->setObjectName("GroupBox4");
  last_swings_box_ = new TurningPaintBox(
      "PaintBox4", [this](QPainter& c, int w, int h) {
        // The box reports only its size, so the drawing area is given as a rectangle starting at
        // its own top left corner.
        DrawLastSwings(c, {0, 0, w, h});
      });
  last_swings_box_->setMinimumSize(180, 110);
  (new QVBoxLayout(last_swings_group_))->addWidget(last_swings_box_);
}

QGroupBox* TWW_Zigzag::BuildRatiosGroup() {
  auto* ratiosGroup = new QGroupBox("Ratios");
  ratiosGroup->setObjectName("GroupBox2");
  order_combo_ = new QComboBox;
  order_combo_->setObjectName("ComboBox1");
  // One row per table entry in table order, because CurrentDefinition uses the row number as an
  // index into RatioDefinitionTable.
  for (const RatioDefinition& row : RatioDefinitionTable) {
    const QString stored = QString::fromStdString(RatioDefinitionText(row));
    // The text is stored twice: the visible one is rewritten when the kind changes, while the copy
    // in the item data stays as it was.
    order_combo_->addItem(stored, stored);
  }
  kind_combo_ = new QComboBox;
  kind_combo_->setObjectName("ComboBox4");
  for (const char* name : RatioKindNames) kind_combo_->addItem(name);
  // The position plus one becomes Waves in CurrentDefinition, so the items must stay in steps of
  // two waves: "8 waves (Elliot)" at position 3 gives 4.
  pattern_combo_ = Combo("ComboBox7",
                         {"2 waves", "4 waves", "6 waves", "8 waves (Elliot)", "10 waves"}, 0);
  auto* ratiosGrid = new QGridLayout(ratiosGroup);
  ratiosGrid->addWidget(new QLabel("Order"), 0, 0);
  ratiosGrid->addWidget(order_combo_, 0, 1);
  ratiosGrid->addWidget(new QLabel("Kind"), 1, 0);
  ratiosGrid->addWidget(kind_combo_, 1, 1);
  ratiosGrid->addWidget(new QLabel("Pattern"), 2, 0);
  ratiosGrid->addWidget(pattern_combo_, 2, 1);
  return ratiosGroup;
}

QGroupBox* TWW_Zigzag::BuildViewGroup() {
  auto* viewGroup = new QGroupBox("View");
  viewGroup->setObjectName("GroupBox3");
  histogram_check_ = Check("CheckBox1", "Histogram", true);
  bins_spin_ = Spin("SpinEdit1", 5, 500, 100);
  // Starts on the second item; showEvent selects it again on the first show.
  scale_combo_ = Combo("ComboBox3", {"Ratio", "Price"}, kPriceScaleItem);
  filter_spin_ = Spin("SpinEdit2", 50, 100, 85);
  filter_label_ = new QLabel("Filter");
  filter_label_->setObjectName("Label5");
  filter_percent_ = new QLabel("%");
  filter_percent_->setObjectName("Label6");
  fib_check_ = Check("CheckBox6", "Fib", false);
  SetTextColour(fib_check_, Qt::magenta);
  forecast_panel_ = YellowPanel("Panel7", "****");
  auto* viewGrid = new QGridLayout(viewGroup);
  viewGrid->addWidget(histogram_check_, 0, 0);
  viewGrid->addWidget(new QLabel("Bins"), 0, 1);
  viewGrid->addWidget(bins_spin_, 0, 2);
  viewGrid->addWidget(new QLabel("Scale"), 1, 0);
  viewGrid->addWidget(scale_combo_, 1, 1, 1, 2);
  viewGrid->addWidget(filter_label_, 2, 0);
  viewGrid->addWidget(filter_spin_, 2, 1);
  viewGrid->addWidget(filter_percent_, 2, 2);
  viewGrid->addWidget(fib_check_, 3, 0);
  viewGrid->addWidget(forecast_panel_, 3, 1, 1, 2);
  return viewGroup;
}

void TWW_Zigzag::BuildDistributionGroup() {
  distribution_group_ = new QGroupBox("Distribution");
  distribution_group_->setObjectName("GroupBox6");
  read_out_ = YellowPanel("Panel3", "...");
  SetTextColour(read_out_, Qt::red);
  info_shape_ = new QLabel;
  info_shape_->setObjectName("InfoShape");
  // The 16 pixel square and the 8 pixel corner radius set in SetProjectionColor together give a
  // round disc in the projection colour.
  info_shape_->setFixedSize(16, 16);
  main_check_ = Check("CheckBox7", "Main", true);
  auto* distribution = new TurningPaintBox(
      "PaintBox1", [this](QPainter& c, int w, int h) { PaintDistribution(c, w, h); });
  // The box passes all mouse events through one callback: 0 is a press, 1 a move and 2 a release.
  // Only a move needs to know whether the button is held.
  distribution->OnMouse = [this](int kind, int x, int y, bool held) {
    if (kind == 0) DistributionMouseDown(x, y);
    if (kind == 1) DistributionMouseMove(x, y, held);
    if (kind == 2) DistributionMouseUp(x, y);
  };
  // Drawn by its own callback, apart from the distribution itself, because it holds what follows
  // the mouse: the tracking line and the drag rectangle.
  distribution->Overlay = [this](QPainter& c, int w, int h) { PaintDistributionOverlay(c, w, h); };
  distribution->setCursor(Qt::CrossCursor);
  distribution->setMinimumSize(360, 200);
  distribution_box_ = distribution;
  auto* readRow = new QHBoxLayout;
  readRow->addWidget(read_out_, 1);
  readRow->addWidget(info_shape_);
  readRow->addWidget(main_check_);
  auto* distributionLayout = new QVBoxLayout(distribution_group_);
  distributionLayout->addLayout(readRow);
  distributionLayout->addWidget(distribution_box_, 1);
}

// The pages: "View", "Bands", "Profile", "Astro", "Ratios".
void TWW_Zigzag::BuildPages() {
  pages_ = new QTabWidget;
  pages_->setObjectName("PageControl1");
  auto* viewPage = new QWidget;
  view_box_ = new TurningPaintBox("FlickerFreePaintBox1",
                                  [this](QPainter& c, int w, int h) { PaintView(c, w, h); });
  view_box_->setMinimumSize(200, 150);
  view_last_ = Spin("SpinEdit3", 5, 10000, 50);
  auto* viewLastLabel = new QLabel("View Last");
  viewLastLabel->setObjectName("Label7");
  auto* barsLabel = new QLabel("bars");
  barsLabel->setObjectName("Label8");
  auto* viewRow = new QHBoxLayout;
  viewRow->addWidget(viewLastLabel);
  viewRow->addWidget(view_last_);
  viewRow->addWidget(barsLabel);
  viewRow->addStretch(1);
  auto* viewLayout = new QVBoxLayout(viewPage);
  viewLayout->addWidget(view_box_, 1);
  viewLayout->addLayout(viewRow);
  pages_->addTab(viewPage, "View");

  auto* bandsPage = new QWidget;
  band_list_ = new QListWidget;
  band_list_->setObjectName("ListBox1");
  auto* bandsRow = new QHBoxLayout;
  // No member keeps these two buttons. ConnectHandlers finds them by the names given here, so
  // renaming one means changing the lookup there too; a failed lookup returns null and leaves the
  // button without effect.
  auto* deleteBand = MakeControl<QToolButton>(nullptr, "SpeedButton1", "Delete");
  auto* clearBands = MakeControl<QToolButton>(nullptr, "SpeedButton2", "Clear");
  bandsRow->addWidget(deleteBand);
  bandsRow->addWidget(clearBands);
  bandsRow->addStretch(1);
  auto* bandsLayout = new QVBoxLayout(bandsPage);
  bandsLayout->addLayout(bandsRow);
  bandsLayout->addWidget(band_list_, 1);
  pages_->addTab(bandsPage, "Bands");

  auto* profilePage = new QWidget;
  profile_check_ = Check("CheckBox2", "View Profile", true);
  profile_panel_ = new QWidget;
  profile_panel_->setObjectName("Panel8");
  auto* drawAsLabel = new QLabel("Draw as");
  drawAsLabel->setObjectName("Label11");
  draw_as_combo_ = Combo("ComboBox5",
                         {"Stripes", "Histogram", "Colored Diagram", "Stripes+Leading Index"}, 0);
  last_tp_check_ = Check("CheckBox3", "Point Last TP", true);
  zigzag_check_ = Check("CheckBox4", "Zigzag", true);
  auto* leadLabel = new QLabel("Lead. Ind.");
  leadLabel->setObjectName("Label13");
  lead_combo_ = new QComboBox;
  lead_combo_->setObjectName("ComboBox8");
  // The position in this box is the number of the bar quantity that Recalculate hands to
  // ComputeForecast. The names are passed with their length, so they need no terminating zero.
  for (int q = 0; q < NumBarQuantities; ++q)
    lead_combo_->addItem(QString::fromUtf8(BarQuantityNames[static_cast<size_t>(q)].data(),
                                           BarQuantityNames[static_cast<size_t>(q)].size()));
  lead_combo_->setCurrentIndex(28);
  auto* profileGrid = new QGridLayout(profile_panel_);
  profileGrid->addWidget(drawAsLabel, 0, 0);
  profileGrid->addWidget(draw_as_combo_, 0, 1);
  profileGrid->addWidget(last_tp_check_, 1, 0);
  profileGrid->addWidget(zigzag_check_, 1, 1);
  profileGrid->addWidget(leadLabel, 2, 0);
  profileGrid->addWidget(lead_combo_, 2, 1);
  auto* profileLayout = new QVBoxLayout(profilePage);
  profileLayout->addWidget(profile_check_);
  profileLayout->addWidget(profile_panel_);
  profileLayout->addStretch(1);
  pages_->addTab(profilePage, "Profile");

  auto* astroPage = new QWidget;
  astro_check_ = Check("CheckBox5", "Use Astro Confirmation", false);
  phase_combo_ = Combo("ComboBox6",
                       {"Moon Phase (8 phases)", "Moon Phase (4 phases)", "Rising/Desc. Moon"}, 2);
  // Matches the unchecked box above it. Afterwards the phase handler in ConnectHandlers keeps the
  // two in step.
  phase_combo_->setEnabled(false);
  auto* construction = new QGroupBox("Under Construction !");
  construction->setObjectName("GroupBox7");
  // These two inputs and the step count are read only by Sum, at the moment its button is pressed,
  // so changing them starts no calculation.
  sweep_from_ = new NumberInput("NumInp1", 0.1, 20, 2, 5.0);
  sweep_to_ = new NumberInput("NumInp2", 0.1, 20, 2, 7.0);
  sweep_steps_ = Spin("SpinEdit4", 3, 100, 10);
  auto* constructionGrid = new QGridLayout(construction);
  constructionGrid->addWidget(MakeControl<QPushButton>(nullptr, "BitBtn1", "Stat"), 0, 0);
  constructionGrid->addWidget(MakeControl<QPushButton>(nullptr, "BitBtn2", "Add"), 0, 1);
  constructionGrid->addWidget(MakeControl<QPushButton>(nullptr, "BitBtn3", "Sum"), 0, 2);
  constructionGrid->addWidget(sweep_from_, 1, 0);
  constructionGrid->addWidget(sweep_to_, 1, 1);
  constructionGrid->addWidget(sweep_steps_, 1, 2);
  auto* astroLayout = new QVBoxLayout(astroPage);
  astroLayout->addWidget(astro_check_);
  astroLayout->addWidget(phase_combo_);
  astroLayout->addWidget(construction);
  astroLayout->addStretch(1);
  pages_->addTab(astroPage, "Astro");

  auto* ratioPage = new QWidget;
  auto* ratioTitle = YellowPanel("Panel9", "Standard Ratios");
  ratio_list_ = new QListWidget;
  ratio_list_->setObjectName("CheckListBox1");
  ratio_list_->setFlow(QListView::TopToBottom);
  ratio_list_->setWrapping(true);
  new_ratio_ = new NumberInput("NumInp3", 0.001, 100, 4, 0.707);
  auto* ratioRow = new QHBoxLayout;
  ratioRow->addWidget(MakeControl<QToolButton>(nullptr, "SpeedButton3", "Delete"));
  ratioRow->addWidget(new_ratio_);
  ratioRow->addWidget(MakeControl<QPushButton>(nullptr, "BitBtn4", "Add"));
  auto* ratioLayout = new QVBoxLayout(ratioPage);
  ratioLayout->addWidget(ratioTitle);
  ratioLayout->addWidget(ratio_list_, 1);
  ratioLayout->addLayout(ratioRow);
  pages_->addTab(ratioPage, "Ratios");
  pages_->setCurrentIndex(0);
}

// Sorts the controls by what a change costs: those that alter the analysis call Recalculate, those
// that alter only a drawing repaint that drawing. Handlers that recalculate test shown_ first, so
// nothing is computed before showEvent has put the start values in place.
void TWW_Zigzag::ConnectHandlers() {
  const auto recalc = [this] {
    if (shown_) Recalculate();
  };
  connect(height_bar_, &QScrollBar::valueChanged, this, [this] { SwingHeightChanged(); });
  connect(range_combo_, &QComboBox::currentIndexChanged, this, [this] { SwingHeightChanged(); });
  connect(order_combo_, &QComboBox::currentIndexChanged, this, recalc);
  // Rewriting item texts leaves the current index alone, so the loop does not set off the handler
  // of order_combo_, and one recalculation at the end is enough.
  const auto definitionChanged = [this] {
    // Show the rows with the chosen kind and pattern, keep their stored texts.
    for (int row = 0; row < order_combo_->count(); ++row)
      order_combo_->setItemText(row, QString::fromStdString(RatioDefinitionText(
                                         [&] {
                                           // A copy, so the chosen kind goes into the shown text
                                           // without touching the shared table.
                                           RatioDefinition d = RatioDefinitionTable[row];
                                           d.Kind = kind_combo_->currentIndex();
                                           return d;
                                         }())));
    // Only the caption changes. The index stays, so a user who had the second scale selected keeps
    // it when moving between price and time kinds.
    scale_combo_->setItemText(1, IsTimeKind() ? "TP Time" : "Price");
    if (shown_) Recalculate();
  };
  connect(kind_combo_, &QComboBox::currentIndexChanged, this, definitionChanged);
  connect(pattern_combo_, &QComboBox::currentIndexChanged, this, definitionChanged);
  connect(last_swing_, &QSpinBox::valueChanged, this, [this](int v) {
    // The percentage lives in the settings of the series and not in this window, so it has to be
    // written before the recalculation. The clamp repeats the limits of the spin box.
    series_.Environment().Settings->LastSwingPercent = std::clamp(v, 25, 100);
    if (shown_) Recalculate();
  });
  connect(algorithm_combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Written even while the window is not yet shown; only the recalculation waits.
    series_.Environment().Settings->Zigzag_Algorithm = static_cast<uint8_t>(index);
    if (shown_) Recalculate();
  });
  const auto phase = [this] {
    phase_combo_->setEnabled(astro_check_->isChecked());
    if (shown_) Recalculate();
  };
  // clicked answers the user alone. Setting the check box from code would neither enable the phase
  // list nor recalculate.
  connect(astro_check_, &QCheckBox::clicked, this, phase);
  connect(phase_combo_, &QComboBox::currentIndexChanged, this, phase);
  connect(bins_spin_, &QSpinBox::valueChanged, this, recalc);
  connect(filter_spin_, &QSpinBox::valueChanged, this, recalc);
  connect(scale_combo_, &QComboBox::currentIndexChanged, this, recalc);
  // The histogram and "Fib" switches change how existing results are drawn, so the distribution is
  // redrawn without a new calculation.
  connect(histogram_check_, &QCheckBox::toggled, distribution_box_,
          [this] { distribution_box_->Invalidate(); });
  connect(fib_check_, &QCheckBox::toggled, distribution_box_,
          [this] { distribution_box_->Invalidate(); });
  connect(view_last_, &QSpinBox::valueChanged, view_box_, [this] { view_box_->update(); });
  // Not just a matter of drawing: "Stripes+Leading Index" makes Recalculate pass the series and a
  // quantity to ComputeForecast, so the forecast must be computed again.
  connect(draw_as_combo_, &QComboBox::currentIndexChanged, this, recalc);
  connect(lead_combo_, &QComboBox::currentIndexChanged, this, recalc);
  for (QCheckBox* box : {profile_check_, last_tp_check_, zigzag_check_, main_check_})
    connect(box, &QCheckBox::toggled, this, [this] { RepaintChart(); });
  connect(band_list_, &QListWidget::currentRowChanged, this, [this] { RepaintChart(); });
  connect(findChild<QToolButton*>("SpeedButton1"), &QToolButton::clicked, this, [this] {
    const int row = band_list_->currentRow();
    // currentRow() is -1 when nothing is selected. The upper test protects the erase, which relies
    // on list rows and bands_ having the same order.
    if (row < 0 || row >= static_cast<int>(bands_.size())) return;
    bands_.erase(bands_.begin() + row);
    // The list is rebuilt from bands_ after the erase, which keeps row numbers and band positions
    // equal for the next deletion.
    FillBandList();
    distribution_box_->Invalidate();
    RepaintChart();
  });
  connect(findChild<QToolButton*>("SpeedButton2"), &QToolButton::clicked, this,
          [this] { ClearBands(); });
  connect(findChild<QPushButton*>("BitBtn1"), &QPushButton::clicked, this,
          [this] { ShowRatioStatistic(*stat_window_, font()); });
  connect(findChild<QPushButton*>("BitBtn2"), &QPushButton::clicked, this,
          [this] { AddToStatistic(); });
  connect(findChild<QPushButton*>("BitBtn3"), &QPushButton::clicked, this, [this] { Sum(); });
  connect(ratio_list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // The slot number is read from the item because empty slots are left out of the list. With
    // slots 0 and 2 filled and slot 1 empty, row 1 stands for slot 2.
    const int slot = item->data(Qt::UserRole).toInt();
    if (slot < 0 || slot >= StandardRatioSlotCount) return;
    ratios_.Slots[static_cast<size_t>(slot)].Shown = item->checkState() == Qt::Checked;
    distribution_box_->Invalidate();
    RepaintChart();
  });
  connect(findChild<QPushButton*>("BitBtn4"), &QPushButton::clicked, this, [this] {
    // A negative result means no slot was taken, so there is nothing to refresh.
    if (ratios_.Add(new_ratio_->Value()) < 0) return;
    StandardRatiosChanged();
  });
  connect(findChild<QToolButton*>("SpeedButton3"), &QToolButton::clicked, this, [this] {
    const QListWidgetItem* item = ratio_list_->currentItem();
    if (!item) return;
    // The slot number is taken from the item before StandardRatiosChanged clears the list, which
    // destroys the item.
    ratios_.Delete(item->data(Qt::UserRole).toInt());
    StandardRatiosChanged();
  });
  connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// Covers both ways out: after closeEvent, and when the window is destroyed without having been
// closed.
TWW_Zigzag::~TWW_Zigzag() {
  const bool closedByCommand = ClosingFlag();
  SetTag(foundation::ClosingPredictorTag);  // the broadcasts below pass over this window
  // After closeEvent the panel is already gone and the QPointer is null, which makes this delete
  // do nothing.
  delete panel_.data();
  // A window closed by command skips the restacking of the panels but still has the chart redrawn.
  if (!closedByCommand) StackPanelsAndRepaint();
  RepaintChart();
}

// Everything below the shown_ test happens once, on the first show; hiding and showing the window
// again keeps the user's choices.
void TWW_Zigzag::showEvent(QShowEvent* e) {
  foundation::TPredictorForm::showEvent(e);
  if (shown_) return;
  {
    // Signals are held back because the slider's handler would work out swing_height_ anew from
    // the slider position, and the converted value need not be exactly 5. Since the handlers stay
    // silent, the setting and the height label are updated by hand here.
    const QSignalBlocker b1(algorithm_combo_), b2(last_swing_), b3(range_combo_),
        b4(height_bar_), b5(scale_combo_), b6(draw_as_combo_);
    algorithm_combo_->setCurrentIndex(0);
    series_.Environment().Settings->Zigzag_Algorithm = 0;
    // The other way round from the algorithm: the last swing percentage is taken over from the
    // settings, while the algorithm is reset to the first item.
    last_swing_->setValue(series_.Settings().LastSwingPercent);
    forecast_.LeadMin = foundation::MissingValue;
    drag_from_x_ = foundation::NoTrackLine;
    swing_height_ = 5;
    range_combo_->setCurrentIndex(1);
    // The 1 must equal the range index selected just above, or the slider would stand for a
    // different height than swing_height_.
    height_bar_->setValue(SwingSliderPosition(swing_height_, 1));
    ShowSwingHeight();
    scale_combo_->setCurrentIndex(kPriceScaleItem);
  }
  // From here on the handlers recalculate on each change.
  shown_ = true;
  Recalculate();
  {
    const QSignalBlocker block(draw_as_combo_);
    // Has to follow Recalculate, which fills terms_: 50 ratios start as stripes, 51 as the
    // coloured diagram. Neither choice involves the leading index, so the forecast just computed
    // stays valid and the signal can be blocked.
    draw_as_combo_->setCurrentIndex(terms_.Ratios.Count() < 51 ? 0 : kColoredDiagramItem);
  }
  const std::string file = foundation::ProgramFolder() + StandardRatiosFileName;
  // The file is read into the ratio table shared by the analyzers. Without a file the table keeps
  // what it holds.
  if (QFileInfo::exists(QString::fromStdString(file))) LoadStandardRatios(file, ratios_);
  FillStandardRatios();
  // Run once at once, so the controls have the right enabled state before the first tick a second
  // later.
  Timer1Timer();
  timer_->start();
}

// The tag is set first, so that the steps after it cannot draw this window back in through a
// broadcast. The base class comes last because accepting the close leads to the window's deletion.
void TWW_Zigzag::closeEvent(QCloseEvent* e) {
  SetTag(foundation::ClosingPredictorTag);  // from here on the broadcasts pass over this window
  timer_->stop();
  delete panel_.data();
  // Only hidden here; the statistic window belongs to this one and is destroyed with it.
  stat_window_->hide();
  // A table that cannot be written keeps the last one on disk; there is no one to tell here.
  (void)SaveStandardRatios(foundation::ProgramFolder() + StandardRatiosFileName, ratios_);
  foundation::TPredictorForm::closeEvent(e);
}

void TWW_Zigzag::OnMessage(int msg, int wparam, intptr_t lparam) {
  // A window that is already closing ignores further messages, so it cannot be closed a second
  // time.
  if (IsClosing()) return;
  if (msg == foundation::MsgPriceDataReplaced)
    close();
  else if (msg == foundation::MsgPredictorCommand && wparam == foundation::PredictorCloseAll)
    WMClosePredictors(wparam, lparam);
}

// Takes the base row from the table and overrides its kind and wave count from the other two
// boxes. An empty selection has index -1 and falls back to the first entry: row 0, kind 0, Waves
// 1.
RatioDefinition TWW_Zigzag::CurrentDefinition() const {
  RatioDefinition def = RatioDefinitionTable[static_cast<size_t>(
      std::clamp(order_combo_->currentIndex(), 0, static_cast<int>(RatioDefinitionTable.size()) - 1))];
  def.Kind = std::max(0, kind_combo_->currentIndex());
  def.Waves = std::max(0, pattern_combo_->currentIndex()) + 1;
  return def;
}

int32_t TWW_Zigzag::PhaseFilterMode() const {
  return astro_check_->isChecked() ? phase_combo_->currentIndex() : PhaseNone;
}

bool TWW_Zigzag::IsTimeKind() const { return kind_combo_->currentIndex() == kTimeKindItem; }

// Both conditions are needed, since the second scale item means price for the other kinds.
bool TWW_Zigzag::IsTimeScale() const {
  return IsTimeKind() && scale_combo_->currentIndex() == kPriceScaleItem;
}

void TWW_Zigzag::ShowSwingHeight() { height_label_->setText(QString::fromStdString(SwingChangeText(swing_height_))); }

void TWW_Zigzag::SwingHeightChanged() {
  // The same slider position gives a different height in another range, which is why the slider
  // and the range box share this handler.
  swing_height_ = SwingChangeAt(height_bar_->value(), range_combo_->currentIndex());
  ShowSwingHeight();
  if (shown_) Recalculate();
}

// Runs the whole chain: turning points from the series, ratios from the turning points, forecast
// from the ratios. Each step reads what the previous one stored, so the order is fixed. Call it
// after any change to the settings or controls it reads.
void TWW_Zigzag::Recalculate() {
  const RatioDefinition def = CurrentDefinition();
  turn_points_.Build(series_, PhaseFilterMode(), swing_height_, calc_);
  count_label_->setText(QString("%1 TP").arg(turn_points_.Count()));
  turn_points_.CollectRatios(def, terms_);
  const bool lead = draw_as_combo_->currentIndex() == kLeadingIndexItem;
  // The series and the quantity go in only for the leading index display; otherwise null and -1
  // stand for "no leading index".
  ComputeForecast(turn_points_, terms_, filter_spin_->value(), bins_spin_->value(), forecast_,
                  lead ? &series_ : nullptr, lead ? lead_combo_->currentIndex() : -1);

  const QColor side = turn_points_.LastSideColor();
  SetTextColour(last_swings_group_, side);
  SetTextColour(forecast_panel_, side);
  // Only 1 counts as a top. Any other value of Side is shown as a bottom with a forecast top.
  if (terms_.Side == 1) {
    last_swings_group_->setTitle("Last TP: TOP (=>forecast BOTTOM)");
    forecast_panel_->setText("Forecast BOTTOM");
  } else {
    last_swings_group_->setTitle("Last TP: BOTTOM (=>forecast TOP)");
    forecast_panel_->setText("Forecast TOP");
  }
  // The distribution on screen belongs to the old results until the box is painted again.
  painted_ = false;
  distribution_box_->Invalidate();
  last_swings_box_->update();
  view_box_->update();
  if (profile_check_->isChecked()) RepaintChart();
}

// Appends the current ratios to the statistic window and keeps what is there. Nothing checks for
// duplicates, so pressing "Add" twice enters the same ratios twice.
void TWW_Zigzag::AddToStatistic() {
  const int kind = kind_combo_->currentIndex();
  TWW_Zigzag_Stat& stat = *stat_window_;
  if (kind == RatioRetracementTime || kind == RatioSqrtPriceSwing) {
    for (int32_t k = 0; k < terms_.Ratios.Count(); ++k) stat.TimeRatios.Add(terms_.Ratios.Get(k));
  } else {
    for (int32_t k = 0; k < terms_.Ratios.Count(); ++k)
      stat.PriceRatios.Add(terms_.Ratios.Get(k));
    // Counted only in this branch: adding a zigzag's price ratios and then its retracement times
    // raises the count by one, not two.
    ++stat.ZigzagCount;
  }
  stat.RepaintPlots();
}

// Collects the sweep in a local record and copies it over afterwards. What was gathered before a
// break is still added; only the return value tells that the sweep did not finish.
bool TWW_Zigzag::Sum() {
  ShowRatioStatistic(*stat_window_, font());
  RatioSweep sweep;
  foundation::ShowProgress("Quarvel: Turning Points", "Sum ...", true);
  const bool done = SweepSwingHeights(series_, turn_points_.LastPhase, sweep_from_->Value(),
                                      sweep_to_->Value(), sweep_steps_->value(),
                                      CurrentDefinition(), PhaseFilterMode(), calc_, sweep);
  foundation::HideProgress();
  TWW_Zigzag_Stat& stat = *stat_window_;
  for (int32_t k = 0; k < sweep.PriceRatios.Count(); ++k) stat.PriceRatios.Add(sweep.PriceRatios.Get(k));
  for (int32_t k = 0; k < sweep.TimeRatios.Count(); ++k) stat.TimeRatios.Add(sweep.TimeRatios.Get(k));
  stat.ZigzagCount += sweep.ZigzagCount;
  stat.RepaintPlots();
  // The sweep leaves the time kind chosen once it has added anything.
  if (sweep.ZigzagCount > 0) {
    // With the signal blocked, the kind handler does not run, so the scale caption is set here and
    // the recalculation follows once at the end.
    const QSignalBlocker block(kind_combo_);
    kind_combo_->setCurrentIndex(RatioRetracementTime);
    scale_combo_->setItemText(1, "TP Time");
  }
  Recalculate();
  return done;
}

void TWW_Zigzag::FillStandardRatios() {
  // Keeps itemChanged quiet, whose handler would write check states back into the table and
  // repaint while the list is being refilled.
  const QSignalBlocker block(ratio_list_);
  ratio_list_->clear();
  for (int32_t k = 0; k < StandardRatioSlotCount; ++k) {
    const StandardRatioSlot& slot = ratios_.Slots[static_cast<size_t>(k)];
    if (slot.Value == EmptyRatioSlot) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(StandardRatioText(slot.Value)));
    // Ties the row to its slot; the check and delete handlers depend on this number.
    item->setData(Qt::UserRole, k);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(slot.Shown ? Qt::Checked : Qt::Unchecked);
    ratio_list_->addItem(item);
  }
}

void TWW_Zigzag::StandardRatiosChanged() {
  FillStandardRatios();
  distribution_box_->Invalidate();
  RepaintChart();
}

// Sets the enabled states by polling once a second, so a control may lag behind a change by up to
// a second. Calling it directly brings them up to date at once.
void TWW_Zigzag::Timer1Timer() {
  // The filter controls need at least ten samples: 9 leave them disabled, 10 enable them.
  // Recalculate reads the filter value in either case.
  const bool filter = forecast_.SampleCount > 9;
  for (QWidget* w : {static_cast<QWidget*>(filter_spin_), static_cast<QWidget*>(filter_label_),
                     static_cast<QWidget*>(filter_percent_)})
    w->setEnabled(filter);
  distribution_group_->setTitle("Drag mouse to choose active zones");
  profile_panel_->setEnabled(profile_check_->isChecked());
  lead_combo_->setEnabled(draw_as_combo_->currentIndex() == kLeadingIndexItem);
}

// While the window is closing, no broadcast is sent and the chart widget is updated directly. Its
// QPointer is null if the chart was destroyed first, hence the test.
void TWW_Zigzag::RepaintChart() {
  // The main window draws its chart anew on the repaint command.
  if (!IsClosing())
    foundation::BroadcastToForms(foundation::MsgPredictorCommand,
                                 foundation::PredictorRepaintCharts, 0);
  else if (links_.Chart)
    links_.Chart->update();
}

QString TWW_Zigzag::ReadOut() const { return read_out_->text(); }

std::string TWW_Zigzag::TimeText(double T) const {
  // Calling an empty std::function throws, so a missing link yields an empty text instead.
  return links_.TimeToText ? links_.TimeToText(T) : std::string();
}

// ---------------------------------------------------------------------------------------------
// The serve panel

void TWW_Zigzag::CreateServePanel() {
  // A second call changes nothing while the panel lives. Because panel_ is a QPointer, it becomes
  // null if the panel's parent deletes it.
  if (panel_) return;
  panel_ = new foundation::TEEServePanel(links_.PanelBox);
  panel_->SetPanelColor(colour_);
  panel_->SetTitle(windowTitle());
  QFont bold = panel_->TitlePanel()->font();
  bold.setBold(true);
  panel_->TitlePanel()->setFont(bold);
  ConnectServePanel(*this, *panel_, links_.ShowIcon, links_.StripIcon);
  // The analyzer always draws over the price area: its strip button stays up and hidden.
  panel_->SecondButton()->setChecked(false);
  panel_->SecondButton()->hide();
  panel_->show();
}

// Works with or without a serve panel, since CreateServePanel picks up colour_ later. The number
// holds red in its lowest byte, so the default 0x0000FF is red and needs BgrToQColor before Qt can
// use it.
void TWW_Zigzag::SetProjectionColor(int32_t Colour) {
  colour_ = Colour;
  if (panel_) panel_->SetPanelColor(Colour);
  info_shape_->setStyleSheet(QString("background: %1; border: 1px solid black; border-radius: 8px;")
                                 .arg(foundation::BgrToQColor(Colour).name()));
}

// Without a panel, before it is created or after closeEvent deleted it, the analyzer counts as not
// used.
bool TWW_Zigzag::IsUsed() { return panel_ && panel_->UseCheckBox()->isChecked(); }

bool TWW_Zigzag::IsServeButtonDown() { return panel_ && panel_->SecondButton()->isChecked(); }

TWW_Zigzag* ShowTurningPointsAnalyzer(TTime_Set& Series, const astro::CalcOptionsRecord& Calc,
                                      StandardRatioRecord& Ratios, TurningPointLinks Links,
                                      const QFont& Font, QWidget* parent) {
  // Asked for before the new window exists, so that its own default colour cannot influence the
  // choice.
  const int32_t colour = foundation::LeastUsedPredictorColor();
  auto* w = new TWW_Zigzag(Series, Calc, Ratios, std::move(Links), parent);
  w->SetTag(1);
  w->setFont(Font);
  w->CreateServePanel();
  w->SetProjectionColor(colour);
  // Showing runs the first analysis through showEvent, so font, panel and colour are set
  // beforehand. The panels are stacked last, when the new one is in place.
  w->show();
  StackPanelsAndRepaint();
  return w;
}

}  // namespace prices
