// The analyzer's panels: the controls, their Russian captions and the wiring of their handlers.

#include "spectrum/windows/spectrum_analyzer_window.h"

#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/committee_panel.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/wavelet_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "chartdata/workbench_options.h"
#include "foundation/combo_item_painters.h"
#include "foundation/program_files.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/window_builder.h"
#include "prices/windows/number_input.h"

namespace spectrum {

using foundation::MakeControl;

namespace {

// A tool of the analyzer whose window is not made yet: disabled, and its hint says so.
void NotAvailable(QWidget* W) {
  // The hint is extended, not replaced: "Help" would become "Help: not available in this version".
  // It must therefore be called after the hint is set; a later setToolTip would wipe the notice
  // out.
  W->setEnabled(false);
  const QString what = W->toolTip().isEmpty() ? QStringLiteral("This tool") : W->toolTip();
  W->setToolTip(what + QStringLiteral(": not available in this version"));
}

// The range must be set before the value. A new QSpinBox runs from 0 to 99 and forces values into
// its range, so a start value of 1800 set first would end as 99.
QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

// The items go in before the index, since an index without an item selects nothing.
// ConnectHandlers can run only once the controls exist, so start values set here reach none of its
// handlers.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* c = MakeControl<QComboBox>(parent, name);
  c->addItems(items);
  c->setCurrentIndex(index);
  return c;
}

QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

// The row has no parent yet: the caller must put it into another layout with addLayout, which
// takes ownership. Its margins are zero so that nested rows line up with their neighbours, and the
// stretch at the end keeps the widgets to the left at their natural width.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) row->addWidget(w);
  if (stretch) row->addStretch(1);
  return row;
}

// The items of the basic-interval combo with their pictures.
class RangeItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class isn't called: the drawing function gets only the rectangle, the row number and
  // whether the item is selected or focused. The picture therefore depends on the position of the
  // item and not on its text, and the items can't be reordered without changing that function.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    foundation::DrawRangeComboItem(
        *Painter, Option.rect, Index.row(),
        (Option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0);
  }
};

// Giving the list to the item's constructor both inserts the item and makes the list its owner.
// The check state has to be set even though it is unchecked, because Qt draws no check box for an
// item that has no state.
QListWidget* CheckList(QWidget* parent, const char* name, const QStringList& items) {
  auto* l = MakeControl<QListWidget>(parent, name);
  for (const QString& text : items) {
    auto* item = new QListWidgetItem(text, l);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building the panels

void TSS_S29N1::BuildControls() {
  // ---- The calculation's controls ----
  panel10_ = MakeControl<QWidget>(this, "Panel10");
  // The object names are keys, not decoration: SetRussianCaptions finds controls by them through
  // OwnControl. A control renamed here would keep its English caption without any error.
  auto* index = MakeControl<QGroupBox>(panel10_, "Panel5", "Index");
  frame_ = MakeControl<prices::TFrame_Stock_Index>(index, "Frame_Stock_Index1");
  (new QVBoxLayout(index))->addWidget(frame_);

  auto* interval = MakeControl<QGroupBox>(panel10_, "GroupBoxInterval");
  panel22_ = MakeControl<QLabel>(interval, "Panel22", "MultiFrame Spectrum");
  // The position of an item is the interval mode itself. Calculation and wave code compare
  // currentIndex() with constants such as IntervalByPeriod, so the order here must agree with
  // them.
  interval_mode_ = Combo(interval, "ComboBox2",
                         {"Use All Points", "Depending on Period", "Last %x Bars"},
                         IntervalByPeriod);
  // Qt does not take ownership of an item delegate, so the combo is made its parent and frees it.
  interval_mode_->setItemDelegate(new RangeItemDelegate(interval_mode_));
  cycles_ = new prices::NumberInput("NumInp3", 2, 100, 1, 12, interval);
  cycles_label_ = MakeControl<QLabel>(interval, "Label24", "Cycles");
  last_bars_ = MakeControl<foundation::TLongEditMask>(interval, "LongEditMask1");
  // The limits come before the start value, as with the spin boxes, so that 1000 is set within the
  // range 100 to 1000000.
  last_bars_->SetMinValue(100);
  last_bars_->SetMaxValue(1000000);
  last_bars_->SetValue(1000);
  bars_label_ = MakeControl<QLabel>(interval, "Label10", "bars");
  interval_ok_ = MakeControl<QPushButton>(interval, "BitBtn14", "Ok");
  auto* intervalLayout = new QVBoxLayout(interval);
  intervalLayout->addWidget(panel22_);
  intervalLayout->addWidget(interval_mode_);
  intervalLayout->addLayout(Row({cycles_, cycles_label_, last_bars_, bars_label_, interval_ok_}));
  intervalLayout->addStretch(1);

  auto* range = MakeControl<QGroupBox>(panel10_, "GroupBoxPeriods");
  auto* panel20 = MakeControl<QLabel>(range, "Panel20", "Working period");
  // The two ends of the working period use different units: the minimum is in ticks, the maximum
  // in days or years by the combo beside it. With the start values this reads as 6 ticks to 2
  // days, so the numbers can't be compared directly.
  min_period_ = Spin(range, "SpinEdit6", 2, 10000, 6);
  ticks_label_ = MakeControl<QLabel>(range, "Label13", " ticks");
  max_period_ = Spin(range, "SpinEdit1", 1, 100000, 2);
  // The position is what counts, not the text: 0 is days and 1 is years. The autocorrelation
  // window takes its axis unit from this index too, and the translation changes only the letters.
  max_unit_ = Combo(range, "ComboBox6", {"d", "y"}, 0);
  auto* rangeLayout = new QGridLayout(range);
  rangeLayout->addWidget(panel20, 0, 0, 1, 3);
  rangeLayout->addWidget(new QLabel("Min=", range), 1, 0);
  rangeLayout->addWidget(min_period_, 1, 1);
  rangeLayout->addWidget(ticks_label_, 1, 2);
  rangeLayout->addWidget(new QLabel("Max=", range), 2, 0);
  rangeLayout->addWidget(max_period_, 2, 1);
  rangeLayout->addWidget(max_unit_, 2, 2);
  rangeLayout->setRowStretch(3, 1);

  auto* metric = MakeControl<QGroupBox>(panel10_, "GroupBoxMetric");
  auto* label7 = MakeControl<QLabel>(metric, "Label7", "Cycles revealing principle");
  // As with the interval modes, the index is stored and compared as the metric, so the order of
  // the items must match the metric constants.
  metric_combo_ = Combo(metric, "ComboBox4",
                        {"Metric: Time", "Metric: Price Bars", "Other Metrics ..."}, MetricTime);
  choose_metric_ = MakeControl<QPushButton>(metric, "BitBtnhooseMetric", "Choose Metric");
  metric_menu_ = MakeControl<QPushButton>(metric, "BitBtnMetricMenu", "*");
  metric_menu_->setToolTip("Planetary time of one body");
  // The combo starts on time, so both buttons for other metrics start disabled. The hint is set
  // all the same and explains which choice they belong to.
  choose_metric_->setEnabled(false);
  choose_metric_->setToolTip("The time scale of \"Other Metrics ...\"");
  metric_menu_->setEnabled(false);
  // The menu belongs to the button only for its lifetime. It isn't attached with setMenu; the
  // click handler opens it at the mouse position.
  planet_times_ = new QMenu(metric_menu_);
  planet_times_->setObjectName("PopupMenu2");
  // Each entry holds a caption, a body number and a flag for heliocentric time. The numbers are
  // not menu positions: the Moon is 1 although it stands sixth, and 0 serves both the Sun and the
  // heliocentric Earth, told apart by the flag. The handlers copy the two numbers, since the list
  // is gone when the menu is used.
  for (const auto& [text, body, helio] : std::initializer_list<std::tuple<const char*, int, int>>{
           {"Sun Time", 0, 0}, {"Mercury Time", 2, 0}, {"Venus Time", 3, 0}, {"Mars Time", 4, 0},
           {"Jupiter Time", 5, 0}, {"Moon Time", 1, 0}, {"Earth Helio Time", 0, 1},
           {"Mercury Helio Time", 2, 1}, {"Venus Helio Time", 3, 1}, {"Mars Helio Time", 4, 1},
           {"Jupiter Helio Time", 5, 1}})
    connect(planet_times_->addAction(text), &QAction::triggered, this,
            [this, body, helio] { SelectPlanetTime(body, helio); });
  recalculate_ = Tool(metric, "SpeedButton2", "Recalculate");
  recalculate_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* metricLayout = new QVBoxLayout(metric);
  metricLayout->addWidget(label7);
  metricLayout->addWidget(metric_combo_);
  metricLayout->addLayout(Row({choose_metric_, metric_menu_}));
  metricLayout->addWidget(recalculate_);
  metricLayout->addStretch(1);

  auto* top = new QHBoxLayout(panel10_);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(index, 2);
  top->addWidget(interval, 1);
  top->addWidget(range);
  top->addWidget(metric);

  // ---- The periodogram with its tools ----
  auto* tools = new QHBoxLayout;
  auto* modes = new QButtonGroup(this);
  const std::array<std::pair<const char*, const char*>, 3> modeNames = {
      {{"SpeedButton6", "Cursor Action - Magnify Mode"},
       {"SpeedButton1", "Cursor Action - Extract Nearest Strongest Cycle"},
       {"SpeedButton20", "Cursor Action - Extract Cycle Manually"}}};
  const std::array<const char*, 3> modeTexts = {"Magnify", "Nearest", "Manual"};
  // The names, texts and hints are parallel tables, and a button's position in them is also its
  // position in cursor_modes_. A new mode needs an entry in each table and a larger array.
  for (size_t i = 0; i < 3; ++i) {
    cursor_modes_[i] = Tool(this, modeNames[i].first, modeTexts[i], modeNames[i].second);
    cursor_modes_[i]->setCheckable(true);
    modes->addButton(cursor_modes_[i]);
    tools->addWidget(cursor_modes_[i]);
  }
  // In an exclusive group a click on the checked button doesn't release it. With the first button
  // checked below, exactly one cursor mode is on from the start.
  modes->setExclusive(true);
  cursor_modes_[0]->setChecked(true);
  // The position in this table is the number that ConnectHandlers passes to Zoom, so moving a row
  // changes what the button does. Here 0 shows all periods; in HarmonicsZoom, by contrast, the
  // full range comes last.
  const std::array<std::tuple<const char*, const char*, const char*>, 5> zoomNames = {
      {{"SpeedButton8", "All", "Show all periods"},
       {"SpeedButton7", "<->", "Wider"},
       {"SpeedButton9", ">-<", "Narrower"},
       {"SpeedButton10", ">>", "To longer periods"},
       {"SpeedButton11", "<<", "To shorter periods"}}};
  for (size_t i = 0; i < 5; ++i) {
    const auto& [name, text, tip] = zoomNames[i];
    zoom_[i] = Tool(this, name, text, tip);
    tools->addWidget(zoom_[i]);
  }
  period_label_ = MakeControl<QLabel>(this, "Label6");
  // A fixed minimum width keeps the neighbouring readout in place while the text changes with the
  // mouse.
  period_label_->setMinimumWidth(110);
  mark_label_ = MakeControl<QLabel>(this, "Label1");
  mark_label_->setFont(foundation::SymbolFont(10));
  mark_label_->setMinimumWidth(140);
  tools->addStretch(1);
  committee_panel_ = Tool(this, "SpeedButton16", "Committee", "Spectrum Committee Panel");
  // This has to follow Tool, because the notice is built from the hint given there. Without the
  // ShowCommittee callback the button can't be clicked, though the panel below is still made.
  if (!context_.ShowCommittee) NotAvailable(committee_panel_);
  help_ = Tool(this, "SpeedButton3", "?", "Help");
  save_default_ = Tool(this, "SpeedButton4", "Save", "Save as Default");
  save_component_ = Tool(this, "SpeedButtonComponent", "Component", "Save as Component");
  tools->addWidget(save_default_);
  tools->addWidget(save_component_);
  tools->addWidget(committee_panel_);
  tools->addWidget(help_);

  plot_ = MakePlotBox();
  gauge_ = MakeControl<QProgressBar>(this, "Gauge1");
  // ShowProgressPercent passes its number to the gauge without clamping. That works because
  // QProgressBar ignores values outside its range: with 0 to 100, a value of 130 leaves the bar
  // where it was.
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setMaximumHeight(14);
  gauge_->setTextVisible(false);
  auto* left = new QVBoxLayout;
  left->addLayout(tools);
  // The readouts of the period under the mouse under the tools, so that the window fits a
  // screen 1280 pixels wide.
  left->addLayout(Row({period_label_, mark_label_}));
  // Only the plot has a stretch factor in this column, so it takes the spare height, and gives it
  // up again when a panel below is shown.
  left->addWidget(plot_, 1);
  activity_ = MakeActivityPanel();
  left->addWidget(activity_);
  left->addWidget(gauge_);
  // The panel is kept only as a child of this window, with no field of its own. It is also the
  // context of the connection below, so the handler, which holds a plain pointer to it, is
  // disconnected when the panel is destroyed.
  auto* committeePanel = new TCommitteePanel(*this, context_.ShowCommittee, this);
  committeePanel->hide();
  left->addWidget(committeePanel);
  connect(committee_panel_, &QToolButton::clicked, committeePanel, [committeePanel] {
    // The labels are updated at every opening, because the settings may have changed while the
    // panel was hidden.
    committeePanel->show();
    committeePanel->UpdateCommitteeLabels();
  });

  // ---- Page "Cycles" ----
  panel14_ = MakeControl<QWidget>(this, "Panel14");
  pages_ = MakeControl<QTabWidget>(panel14_, "PageControl1");
  auto* cyclesPage = MakeControl<QWidget>(pages_, "TabSheet3");
  auto* extractedBox = MakeControl<QGroupBox>(cyclesPage, "GroupBox3", "Extracted Cycles");
  extracted_list_ = MakeControl<QListWidget>(extractedBox, "ListBox1");
  // Several rows can be selected while one is current, and the tools differ in which they use:
  // "Del" and the activity diagram take the current row, "Add Selected Cycles" and the cycle waves
  // take the selection.
  extracted_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  extracted_list_->setFont(foundation::SymbolFont(9));
  extracted_count_ = MakeControl<QLabel>(extractedBox, "Panel1", "0");
  extracted_count_->setMinimumWidth(30);
  extract_ = MakeControl<QPushButton>(extractedBox, "BitBtn1", "Extract");
  extracted_del_ = MakeControl<QPushButton>(extractedBox, "BitBtn3", "Del");
  extracted_clear_ = MakeControl<QPushButton>(extractedBox, "BitBtn4", "Clear");
  add_selected_ = MakeControl<QPushButton>(extractedBox, "BitBtn2", "Add Selected Cycles");
  add_all_ = MakeControl<QPushButton>(extractedBox, "BitBtn7", "Add All Cycles");
  extract_and_add_ =
      MakeControl<QPushButton>(extractedBox, "BitBtnAll", "Extract Cycles and Add to Cycle Box");
  // Both values go to the cycle box when cycles are added and to the fit of the cycle waves. The
  // second is in ticks and is turned into a period where it is used, so its meaning changes with
  // the tick.
  overtones_ = Spin(extractedBox, "SpinEdit3", 1, 32, 6);
  min_overtone_ = Spin(extractedBox, "SpinEdit7", 1, 100000, 7);
  min_overtone_label_ = MakeControl<QLabel>(extractedBox, "Label15", " ticks");
  threshold_r_ = new prices::NumberInput("NumInp1", 0.1, 2, 2, 1.0, extractedBox);
  threshold_r_->setMaximumWidth(60);
  threshold_ok_ = MakeControl<QPushButton>(extractedBox, "BitBtn12", "Ok");
  // The harmonics, the cycle waves and the autocorrelation window are in
  // spectrum_analyzer_harmonics.cpp, the activity's W cycles in cycle_activity_panel.cpp and the
  // wavelet diagram in wavelet_window.cpp.
  harmonics_box_ = MakeControl<QPushButton>(extractedBox, "BitBtn16", "Harmonics Box");
  save_harmonics_ =
      MakeControl<QPushButton>(extractedBox, "BitBtn11", "Save \"Harmonic Box\" As Excel File");
  cycles_wave_ = MakeControl<QPushButton>(extractedBox, "BitBtnWave", "Create Cycles Wave");
  w_cycles_ = Tool(extractedBox, "SpeedButton21", "W", "Extract First 5 Astro W-Cyles");
  wavelet_ = MakeControl<QPushButton>(extractedBox, "BitBtn15", "Wavelet");
  covariation_ = MakeControl<QPushButton>(extractedBox, "BitBtn10", "Covariation");
  auto* extractedLayout = new QVBoxLayout(extractedBox);
  extractedLayout->addWidget(extracted_list_, 1);
  extractedLayout->addLayout(Row({extracted_count_, extract_, extracted_del_, extracted_clear_}));
  // The words between the inputs are controls with names of their own, so that each can be
  // translated separately.
  extractedLayout->addLayout(Row({MakeControl<QLabel>(extractedBox, "Label8", "Use"), overtones_,
                                  MakeControl<QLabel>(extractedBox, "Label9", "overtones"),
                                  MakeControl<QLabel>(extractedBox, "Label14", "Min overtone"),
                                  min_overtone_, min_overtone_label_}));
  // A label made directly has no object name, so the translation can't reach it. This is meant for
  // signs such as "R=" that read the same in both languages.
  extractedLayout->addLayout(Row({new QLabel("R=", extractedBox), threshold_r_, threshold_ok_}));
  extractedLayout->addLayout(Row({add_selected_, add_all_}));
  extractedLayout->addWidget(extract_and_add_);
  extractedLayout->addLayout(Row({harmonics_box_, save_harmonics_}));
  extractedLayout->addLayout(Row({cycles_wave_, w_cycles_, wavelet_, covariation_}));

  auto* boxGroup = MakeControl<QGroupBox>(cyclesPage, "GroupBox7", "Cycle Box (->Events Clipboard)");
  box_pages_ = MakeControl<QTabWidget>(boxGroup, "PageControl2");
  fixed_cycles_ = MakeControl<QListWidget>(box_pages_, "ListBox2");
  astro_cycles_ = MakeControl<QListWidget>(box_pages_, "ListBox4");
  astro_cycles_->setFont(foundation::SymbolFont(9));
  // The order of the tabs is used by the handlers: on page 0 "Clear" empties the fixed cycles, on
  // the other page the astronomical ones, and "Del" works on page 0 only.
  box_pages_->addTab(fixed_cycles_, "Fixed Cycles");
  box_pages_->addTab(astro_cycles_, "Astro Cycles");
  box_count_ = MakeControl<QLabel>(boxGroup, "Panel7", "0");
  box_del_ = MakeControl<QPushButton>(boxGroup, "BitBtn5", "Del");
  box_clear_ = MakeControl<QPushButton>(boxGroup, "BitBtn6", "Clear");
  box_save_ = MakeControl<QPushButton>(boxGroup, "BitBtn181", "Save as Events File (*.hyp)");
  harmonic_box_ = Tool(boxGroup, "SpeedButton5", "Harmonic Box");
  auto* boxLayout = new QVBoxLayout(boxGroup);
  boxLayout->addWidget(box_pages_, 1);
  boxLayout->addLayout(Row({box_count_, box_del_, box_clear_}));
  boxLayout->addLayout(Row({box_save_, harmonic_box_}));
  auto* cyclesLayout = new QVBoxLayout(cyclesPage);
  // The factors 3 and 2 share the spare height, so the extracted cycles get about three fifths of
  // it.
  cyclesLayout->addWidget(extractedBox, 3);
  cyclesLayout->addWidget(boxGroup, 2);
  pages_->addTab(cyclesPage, "Cycles");

  // ---- Page "Options" ----
  auto* options = MakeControl<QWidget>(pages_, "TabSheet4");
  auto* qualityBox = MakeControl<QGroupBox>(options, "GroupBox11", "Quality");
  quality_ = Spin(qualityBox, "SpinEdit5", 100, 50000, 1800);
  resolution_ = MakeControl<QLabel>(qualityBox, "Label2");
  auto* qualityLayout = new QVBoxLayout(qualityBox);
  qualityLayout->addWidget(quality_);
  qualityLayout->addWidget(resolution_);
  auto* algorithmBox = MakeControl<QGroupBox>(options, "GroupBox5", "Algorithm");
  // The index is compared with AlgorithmCovariance when harmonics are built, so the order of the
  // two items is fixed by the constants.
  algorithm_ = Combo(algorithmBox, "ComboBox1", {"Fourier", "Fourier (Covariance)"},
                     AlgorithmCovariance);
  (new QVBoxLayout(algorithmBox))->addWidget(algorithm_);
  taper_ = Combo(options, "ComboBox3", {"Rectangular", "Bartlett", "Hanning", "Hamming", "Parzen"},
                 TaperBartlett);
  // The picture doesn't follow the combo by itself: the handler of taper_ in ConnectHandlers asks
  // it to repaint.
  taper_picture_ = MakeTaperBox();
  smoothing_ = new prices::NumberInput("NumInp2", 0, 50, 2, 1.5, options);
  smoothing_->setMaximumWidth(60);
  smoothing_ok_ = MakeControl<QPushButton>(options, "BitBtn17", "ok");
  smoothing_steps_ = MakeControl<QLabel>(options, "Label21", "steps");
  smoothing_panel_ = MakeControl<QLabel>(options, "Panel3");
  critical_ = Spin(options, "SpinEdit8", 0, 100000, 600);
  critical_label_ = MakeControl<QLabel>(options, "Label171");
  auto* extraSmoothing = MakeControl<QGroupBox>(options, "GroupBox4", "Additional Smoothing");
  target_smoothing_ = Spin(extraSmoothing, "SpinEdit2", 0, 50, 0);
  periodogram_smoothing_ = Spin(extraSmoothing, "SpinEdit4", 0, 100, 1);
  auto* extraLayout = new QGridLayout(extraSmoothing);
  extraLayout->addWidget(MakeControl<QLabel>(extraSmoothing, "Label4", "Target Function"), 0, 0);
  extraLayout->addWidget(target_smoothing_, 0, 1);
  extraLayout->addWidget(MakeControl<QLabel>(extraSmoothing, "Label11", "Periodogram"), 1, 0);
  extraLayout->addWidget(periodogram_smoothing_, 1, 1);
  do_split_ = MakeControl<QCheckBox>(options, "CheckBox1", "Do Split");
  // The upper limit is the constant MaxSplits, so the user can't ask for more intervals than it
  // names.
  split_count_ = Spin(options, "SpinEdit10", 2, MaxSplits, 2);
  auto* more = MakeControl<QGroupBox>(options, "GroupBox12", "Additional Options");
  mark_coordinates_ = CheckList(more, "CheckListBox1", {"Geo", "Helio", "Phase"});
  mark_harmonics_ = CheckList(more, "CheckListBox2",
                              {"1H", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "12H", "13H",
                               "14H", "15H", "16H"});
  mark_coordinates_->item(0)->setCheckState(Qt::Checked);
  // These are rows, not harmonic numbers: rows 0, 1 and 3 are 1H, 2H and 4H. The two run in step
  // only up to 9H at row 8; row 9 is already 12H, because 10H and 11H are not in the list.
  for (int h : {0, 1, 3}) mark_harmonics_->item(h)->setCheckState(Qt::Checked);
  mark_coordinates_->setMaximumHeight(70);
  wave_algorithm_ = Combo(more, "ComboBox7", {"PT Wave Algorithm A", "PT Wave Algorithm B"}, 1);
  show_activity_ = MakeControl<QCheckBox>(more, "CheckBox2", "Show Activity Diagram");
  transparent_ = MakeControl<QCheckBox>(more, "CheckBox3", "Transparent");
  auto* moreLayout = new QGridLayout(more);
  moreLayout->addWidget(mark_coordinates_, 0, 0);
  // Spans two rows, so the long list of harmonics stands beside both the coordinates and the wave
  // algorithm.
  moreLayout->addWidget(mark_harmonics_, 0, 1, 2, 1);
  moreLayout->addWidget(wave_algorithm_, 1, 0);
  moreLayout->addWidget(show_activity_, 2, 0);
  moreLayout->addWidget(transparent_, 2, 1);

  auto* optionsLayout = new QGridLayout(options);
  optionsLayout->addWidget(qualityBox, 0, 0);
  optionsLayout->addWidget(algorithmBox, 0, 1);
  optionsLayout->addWidget(new QLabel("Spectrum Window function", options), 1, 0);
  optionsLayout->addWidget(taper_, 1, 1);
  optionsLayout->addWidget(taper_picture_, 2, 0, 1, 2);
  optionsLayout->addLayout(Row({MakeControl<QLabel>(options, "Label18", "Smoothing Window"),
                                smoothing_, smoothing_ok_, smoothing_steps_}),
                           3, 0, 1, 2);
  optionsLayout->addWidget(smoothing_panel_, 4, 0, 1, 2);
  optionsLayout->addLayout(
      Row({MakeControl<QLabel>(options, "Label16", "Critical Period to calculate Spectr. dencity"),
           critical_, new QLabel("ticks", options)}),
      5, 0, 1, 2);
  optionsLayout->addWidget(critical_label_, 6, 0, 1, 2);
  optionsLayout->addWidget(extraSmoothing, 7, 0);
  optionsLayout->addLayout(Row({do_split_, split_count_, new QLabel("intervals", options)}), 7, 1);
  optionsLayout->addWidget(more, 8, 0, 1, 2);
  // Row 9 holds nothing. As the only row with a stretch factor it takes the spare height and keeps
  // the groups above it close together.
  optionsLayout->setRowStretch(9, 1);
  pages_->addTab(options, "Options");

  (new QVBoxLayout(panel14_))->addWidget(pages_);
  // The layout made in the line above is reached through the widget, as no pointer to it was kept.
  // Without margins the tabs line up with the plot beside them.
  panel14_->layout()->setContentsMargins(0, 0, 0, 0);

  ok_ = MakeControl<QPushButton>(this, "BitBtn8", "OK");
  cancel_ = MakeControl<QPushButton>(this, "BitBtn9", "Cancel");

  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 3);
  middle->addWidget(panel14_, 2);
  // This layout is built on the window itself, which makes it the window's layout. The parts made
  // earlier without a parent, such as the left column, get their owner when they are added to it
  // or to a layout inside it.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel10_);
  layout->addLayout(middle, 1);
  layout->addLayout(Row({ok_, cancel_}));
}

// Replaces captions on controls that already exist, so it has to run after BuildControls. It
// changes texts only, never positions or indexes, and captions that aren't named here stay
// English.
void TSS_S29N1::SetRussianCaptions() {
  const auto set = [this](const char* name, const char* text) {
    // The kind of the control decides which setter is used. An unknown name gives a null pointer,
    // for which each qobject_cast is null too, so the entry is skipped silently; the same happens
    // to other kinds of widget.
    QWidget* w = OwnControl(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(QString::fromUtf8(text));
    else if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(QString::fromUtf8(text));
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(QString::fromUtf8(text));
  };
  setWindowTitle(QString::fromUtf8("Анализатор циклов"));
  for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"BitBtn9", "Отмена"},
           {"Label24", "Циклы"},
           {"GroupBox3", "Выявленные Циклы"},
           {"BitBtn3", "Удалить"},
           {"BitBtn5", "Удалить"},
           {"BitBtn4", "Очистить"},
           {"BitBtn6", "Очистить"},
           {"CheckBox2", "См. график активности"},
           {"BitBtn1", "Извлечь"},
           {"Label8", "Применить"},
           {"Label9", "овертоны"},
           {"Label14", "Min овертон"},
           {"Label15", "бары"},
           {"Label13", "бары"},
           {"BitBtn2", "Добавить цикл"},
           {"BitBtn7", "Доб. все циклы"},
           {"GroupBox7", "Итоговый список циклов"},
           {"Label18", "Сглаживающее окно"},
           {"Label21", "шагов"},
           {"GroupBox11", "Качество"},
           {"BitBtn10", "Ковариация"},
           {"GroupBox12", "Дополнительные опции"},
           {"Label16", "Критический период"},
           {"Label7", "Принцип выявления циклов"},
           {"GroupBox4", "Доп. сглаживание"},
           {"Label4", "Целевой индикатор"},
           {"Label11", "Периодограмма"},
           {"GroupBox5", "Алгоритм"},
           {"SpeedButton2", "Пересчитать"},
           {"Panel5", "Индикат."},
           {"Panel20", "Рабочий период"},
           {"Label10", "баров"},
           {"Panel22", "Базовый интервал (БИ)"}})
    set(name, text);
  // Tabs and combo items are not widgets and have no object names, so they are addressed by
  // position. Changing the order in BuildControls means changing it here as well. Setting an
  // item's text leaves the current index alone.
  pages_->setTabText(0, QString::fromUtf8("Циклы"));
  pages_->setTabText(1, QString::fromUtf8("Опции"));
  algorithm_->setItemText(0, QString::fromUtf8("Фурье"));
  algorithm_->setItemText(1, QString::fromUtf8("Фурье (Ковариантность)"));
  metric_combo_->setItemText(0, QString::fromUtf8("Время"));
  metric_combo_->setItemText(1, QString::fromUtf8("Бары"));
  max_unit_->setItemText(0, QString::fromUtf8("д"));
  max_unit_->setItemText(1, QString::fromUtf8("г"));
  interval_mode_->setItemText(0, QString::fromUtf8("Все пункты"));
  interval_mode_->setItemText(1, QString::fromUtf8("В зависимости от Периода"));
  interval_mode_->setItemText(2, QString::fromUtf8("Послед.%x бары"));
}

// Connects every control once. A second call would connect the lambdas again, and each click or
// change would then run its handler twice.
void TSS_S29N1::ConnectHandlers() {
  // The signal carries the new value, but Qt lets a handler take fewer arguments, so the lambdas
  // here take none and the handlers read the controls themselves.
  const auto spin = [this](QSpinBox* s, auto handler) {
    connect(s, &QSpinBox::valueChanged, this, handler);
  };
  // Controls of the grid: clear and take the new range.
  for (QSpinBox* s : {min_period_, max_period_, overtones_})
    spin(s, [this] { SettingChanged(true, false); });
  connect(max_unit_, &QComboBox::currentIndexChanged, this, [this] { SettingChanged(true, false); });
  // The taper also has its own picture, which must be repainted in addition to the usual handling
  // of a changed setting.
  connect(taper_, &QComboBox::currentIndexChanged, this, [this] {
    SettingChanged(true, false);
    taper_picture_->update();
  });
  spin(min_overtone_, [this] { SettingChanged(true, true); });
  connect(algorithm_, &QComboBox::currentIndexChanged, this, [this] { IntervalModeChanged(); });
  connect(interval_mode_, &QComboBox::currentIndexChanged, this, [this] { IntervalModeChanged(); });
  connect(cycles_, &prices::NumberInput::Changed, this, [this] { IntervalModeChanged(); });
  // The signal activated comes only from the user, also when the same item is chosen again, so an
  // index set by code doesn't reset the largest period. For a new choice IntervalModeChanged runs
  // first.
  connect(interval_mode_, &QComboBox::activated, this, [this] { InitMaxPeriod(); });
  connect(interval_ok_, &QPushButton::clicked, this, [this] { InitMaxPeriod(); });
  spin(quality_, [this] {
    // While Loading is set, values are being put into the controls and not changed by the user, so
    // the periodogram must not be cleared for each of them.
    if (Loading) return;
    ClearPeriodogram();
    RefreshLabels();
    RepaintPeriodogram();
  });
  // One handler shared by settings after whose change the periodogram is cleared and redrawn. It
  // takes no arguments and so fits both spin boxes and check lists.
  const auto clearRepaint = [this] {
    if (Loading) return;
    ClearPeriodogram();
    RepaintPeriodogram();
  };
  spin(target_smoothing_, clearRepaint);
  spin(periodogram_smoothing_, clearRepaint);
  // Ticking or unticking an entry arrives as itemChanged; the list has no separate signal for its
  // check boxes.
  connect(mark_coordinates_, &QListWidget::itemChanged, this, clearRepaint);
  connect(mark_harmonics_, &QListWidget::itemChanged, this, clearRepaint);
  connect(smoothing_, &prices::NumberInput::Changed, this, [this] { SettingChanged(true, true); });
  connect(smoothing_ok_, &QPushButton::clicked, this, [this] { SettingChanged(true, true); });
  // Reacts to clicked, so only the user's own click counts; setting the box from code doesn't
  // clear anything.
  connect(do_split_, &QCheckBox::clicked, this, [this] { SettingChanged(true, true); });
  spin(split_count_, [this] { SettingChanged(true, true); });
  spin(critical_, [this] { SettingChanged(true, true); });
  // A new choice by the user runs both connections, first with false and then with true. An index
  // set by code gives only the call with false, and choosing the same item again only the call
  // with true.
  connect(metric_combo_, &QComboBox::currentIndexChanged, this, [this] { MetricChanged(false); });
  connect(metric_combo_, &QComboBox::activated, this, [this] { MetricChanged(true); });
  // Here toggled is needed and not clicked: ExtractAstroWCyclesAt checks the box from code and
  // relies on the diagram being updated.
  connect(show_activity_, &QCheckBox::toggled, this, [this] {
    UpdateActivityShown();
    RepaintPeriodogram();
  });
  connect(transparent_, &QCheckBox::toggled, this, [this] { ApplyTransparency(); });

  connect(recalculate_, &QToolButton::clicked, this, &TSS_S29N1::SpeedButton2Click);
  connect(wavelet_, &QPushButton::clicked, this, [this] { ShowWaveletDiagram(*this); });
  connect(extract_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn1Click);
  connect(add_selected_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn2Click);
  connect(add_all_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn7Click);
  connect(extract_and_add_, &QPushButton::clicked, this, &TSS_S29N1::BitBtnAllClick);
  connect(extracted_del_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn3Click);
  connect(extracted_clear_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn4Click);
  connect(box_del_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn5Click);
  connect(box_clear_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn6Click);
  connect(box_save_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn181Click);
  connect(harmonic_box_, &QToolButton::clicked, this, &TSS_S29N1::SpeedButton5Click);
  // Both buttons build the same harmonics; the flag decides whether they are shown in the box or
  // go to the dialog for saving.
  connect(harmonics_box_, &QPushButton::clicked, this, [this] { ExtractedHarmonics(false); });
  connect(save_harmonics_, &QPushButton::clicked, this, [this] { ExtractedHarmonics(true); });
  connect(cycles_wave_, &QPushButton::clicked, this, &TSS_S29N1::BitBtnWaveClick);
  connect(covariation_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn10Click);
  // The 5 is the number of terms wanted: the loop over the extracted cycles stops once
  // astro_terms_ holds that many, or when the panel's WBreak is set.
  connect(w_cycles_, &QToolButton::clicked, this, [this] { ExtractAstroWCycles(5); });
  // The threshold is taken over only with this button, so typing in the field changes nothing yet.
  // The spectrum isn't computed again here.
  connect(threshold_ok_, &QPushButton::clicked, this, [this] {
    analysis_.UpdateThreshold(threshold_r_->Value());
    RepaintPeriodogram();
  });
  // This also fires when code sets the row. ExtractAstroWCyclesAt depends on that to show the
  // activity of the next cycle, and clearing the list can report row -1, which
  // ExtractedCycleChosen turns away.
  connect(extracted_list_, &QListWidget::currentRowChanged, this, [this] {
    RepaintPeriodogram();
    ExtractedCycleChosen();
  });
  // The index is captured by value, because the loop variable no longer exists when a button is
  // clicked.
  for (size_t i = 0; i < zoom_.size(); ++i)
    connect(zoom_[i], &QToolButton::clicked, this, [this, i] { Zoom(static_cast<int>(i)); });
  connect(help_, &QToolButton::clicked, this, [] {
    foundation::ShowHtmlPage(foundation::ProgramFolder(foundation::HelpFolder) + "qv_spectrum.htm");
  });
  connect(save_default_, &QToolButton::clicked, this, &TSS_S29N1::SpeedButton4Click);
  connect(save_component_, &QToolButton::clicked, this, &TSS_S29N1::SaveComponentClick);
  connect(metric_menu_, &QPushButton::clicked, this, [this] { planet_times_->popup(QCursor::pos()); });
  connect(choose_metric_, &QPushButton::clicked, this, [this] {
    if (!context_.EditTimeMetric) return;
    // The dialog works on a copy, so cancelling leaves metric_options_ untouched. The copy is
    // stored before MetricChanged runs, so that anything reading the options there finds the new
    // ones.
    foundation::MetricOptions o = metric_options_;
    if (!context_.EditTimeMetric(this, o)) return;
    metric_options_ = o;
    MetricChanged(true);
  });
  // Both buttons do the same: settings take effect as they are changed, so "OK" has nothing left
  // to apply and "Cancel" takes nothing back.
  connect(ok_, &QPushButton::clicked, this, [this] { close(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
}

// Finds a control of the analyzer by its object name and skips those inside the index frame, which
// may use the same names. The frame itself can be found. The first match is returned, or null when
// there is none; frame_ must already exist.
QWidget* TSS_S29N1::OwnControl(const char* Name) const {
  for (QWidget* w : findChildren<QWidget*>(QString::fromLatin1(Name)))
    if (w == frame_ || !frame_->isAncestorOf(w)) return w;
  return nullptr;
}

void TSS_S29N1::SetOkCancelVisible(bool Visible) {
  ok_->setVisible(Visible);
  cancel_->setVisible(Visible);
}

void TSS_S29N1::ApplyTransparency() {
  const bool on = transparent_->isChecked();
  // Without workbench options the window stays opaque even when the box is checked.
  const int alpha = context_.Workbench ? context_.Workbench->Transparency : 255;
  // Qt expects 0 to 1, the option runs to 255: 128 gives about 0.5. The lower limit of 1 keeps a
  // setting of 0 from making the window fully invisible, and unchecking the box restores 1.0.
  setWindowOpacity(on ? std::clamp(alpha, 1, 255) / 255.0 : 1.0);
}

}  // namespace spectrum
