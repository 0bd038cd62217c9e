// The analyzer's controls, their handlers, the calculation and the cycle box. The periodogram's
// picture and mouse are spectrum_analyzer_plot.cpp.

#include "spectrum/windows/spectrum_analyzer_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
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
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "astro/time_zones.h"
#include "chartdata/workbench_options.h"
#include "foundation/combo_item_painters.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "prices/windows/number_input.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/committee_panel.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/wavelet_window.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MakeControl;
using foundation::MissingValue;

namespace {

QPointer<TSS_S29N1> open_analyzer;

QString Q(const std::string& S) { return QString::fromStdString(S); }

// A tool of the analyzer whose window is not made yet: disabled, and its hint says so.
void NotAvailable(QWidget* W) {
  W->setEnabled(false);
  const QString what = W->toolTip().isEmpty() ? QStringLiteral("This tool") : W->toolTip();
  W->setToolTip(what + QStringLiteral(": not available in this version"));
}

QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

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
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    foundation::DrawRangeComboItem(
        *Painter, Option.rect, Index.row(),
        (Option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0);
  }
};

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
// Creation

TSS_S29N1::TSS_S29N1(const SpectrumAnalyzerContext& Context, QWidget* parent)
    : TCorvaFontForm(parent), context_(Context), target_index_(Context.DefaultIndex) {
  setObjectName("SS_S29N1");
  setWindowTitle("Spectrum Analyzer");
  setAttribute(Qt::WA_DeleteOnClose);
  Loading = true;
  BuildControls();
  SetRussianCaptions();
  ConnectHandlers();
  frame_->Setup(foundation::MsgSpectrumIndexChanged, this, context_.Zigzag,
                foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1), target_index_);
  ApplyTransparency();
  Loading = false;
  resize(1150, 720);
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  connect(timer_, &QTimer::timeout, this, &TSS_S29N1::Timer1Timer);
  timer_->start(300);
  CompleteCreation();
}

TSS_S29N1::~TSS_S29N1() = default;

void TSS_S29N1::BuildControls() {
  // ---- The calculation's controls ----
  panel10_ = MakeControl<QWidget>(this, "Panel10");
  auto* index = MakeControl<QGroupBox>(panel10_, "Panel5", "Index");
  frame_ = MakeControl<prices::TFrame_Stock_Index>(index, "Frame_Stock_Index1");
  (new QVBoxLayout(index))->addWidget(frame_);

  auto* interval = MakeControl<QGroupBox>(panel10_, "GroupBoxInterval");
  panel22_ = MakeControl<QLabel>(interval, "Panel22", "MultiFrame Spectrum");
  interval_mode_ = Combo(interval, "ComboBox2",
                         {"Use All Points", "Depending on Period", "Last %x Bars"},
                         IntervalByPeriod);
  interval_mode_->setItemDelegate(new RangeItemDelegate(interval_mode_));
  cycles_ = new prices::NumberInput("NumInp3", 2, 100, 1, 12, interval);
  cycles_label_ = MakeControl<QLabel>(interval, "Label24", "Cycles");
  last_bars_ = MakeControl<foundation::TLongEditMask>(interval, "LongEditMask1");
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
  min_period_ = Spin(range, "SpinEdit6", 2, 10000, 6);
  ticks_label_ = MakeControl<QLabel>(range, "Label13", " ticks");
  max_period_ = Spin(range, "SpinEdit1", 1, 100000, 2);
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
  metric_combo_ = Combo(metric, "ComboBox4",
                        {"Metric: Time", "Metric: Price Bars", "Other Metrics ..."}, MetricTime);
  choose_metric_ = MakeControl<QPushButton>(metric, "BitBtnhooseMetric", "Choose Metric");
  metric_menu_ = MakeControl<QPushButton>(metric, "BitBtnMetricMenu", "*");
  metric_menu_->setToolTip("Planetary time of one body");
  choose_metric_->setEnabled(false);
  choose_metric_->setToolTip("The time scale of \"Other Metrics ...\"");
  metric_menu_->setEnabled(false);
  planet_times_ = new QMenu(metric_menu_);
  planet_times_->setObjectName("PopupMenu2");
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
  for (size_t i = 0; i < 3; ++i) {
    cursor_modes_[i] = Tool(this, modeNames[i].first, modeTexts[i], modeNames[i].second);
    cursor_modes_[i]->setCheckable(true);
    modes->addButton(cursor_modes_[i]);
    tools->addWidget(cursor_modes_[i]);
  }
  modes->setExclusive(true);
  cursor_modes_[0]->setChecked(true);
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
  period_label_->setMinimumWidth(110);
  mark_label_ = MakeControl<QLabel>(this, "Label1");
  mark_label_->setFont(foundation::SymbolFont(10));
  mark_label_->setMinimumWidth(140);
  tools->addSpacing(12);
  tools->addWidget(period_label_);
  tools->addWidget(mark_label_);
  tools->addStretch(1);
  committee_panel_ = Tool(this, "SpeedButton16", "Committee", "Spectrum Committee Panel");
  if (!context_.ShowCommittee) NotAvailable(committee_panel_);
  help_ = Tool(this, "SpeedButton3", "?", "Help");
  save_default_ = Tool(this, "SpeedButton4", "Save", "Save as Default");
  tools->addWidget(save_default_);
  tools->addWidget(committee_panel_);
  tools->addWidget(help_);

  plot_ = MakePlotBox();
  gauge_ = MakeControl<QProgressBar>(this, "Gauge1");
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setMaximumHeight(14);
  gauge_->setTextVisible(false);
  auto* left = new QVBoxLayout;
  left->addLayout(tools);
  left->addWidget(plot_, 1);
  activity_ = MakeActivityPanel();
  left->addWidget(activity_);
  left->addWidget(gauge_);
  auto* committeePanel = new TCommitteePanel(*this, context_.ShowCommittee, this);
  committeePanel->hide();
  left->addWidget(committeePanel);
  connect(committee_panel_, &QToolButton::clicked, committeePanel, [committeePanel] {
    committeePanel->show();
    committeePanel->UpdateCommitteeLabels();
  });

  // ---- Page "Cycles" ----
  panel14_ = MakeControl<QWidget>(this, "Panel14");
  pages_ = MakeControl<QTabWidget>(panel14_, "PageControl1");
  auto* cyclesPage = MakeControl<QWidget>(pages_, "TabSheet3");
  auto* extractedBox = MakeControl<QGroupBox>(cyclesPage, "GroupBox3", "Extracted Cycles");
  extracted_list_ = MakeControl<QListWidget>(extractedBox, "ListBox1");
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
  overtones_ = Spin(extractedBox, "SpinEdit3", 1, 32, 6);
  min_overtone_ = Spin(extractedBox, "SpinEdit7", 1, 100000, 7);
  min_overtone_label_ = MakeControl<QLabel>(extractedBox, "Label15", " ticks");
  threshold_r_ = new prices::NumberInput("NumInp1", 0.1, 2, 2, 1.0, extractedBox);
  threshold_r_->setMaximumWidth(60);
  threshold_ok_ = MakeControl<QPushButton>(extractedBox, "BitBtn12", "Ok");
  // The harmonics, the cycle waves and the autocorrelation window are in
  // spectrum_analyzer_harmonics.cpp; the activity's W cycles and the wavelet diagram come with
  // their windows.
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
  extractedLayout->addLayout(Row({MakeControl<QLabel>(extractedBox, "Label8", "Use"), overtones_,
                                  MakeControl<QLabel>(extractedBox, "Label9", "overtones"),
                                  MakeControl<QLabel>(extractedBox, "Label14", "Min overtone"),
                                  min_overtone_, min_overtone_label_}));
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
  algorithm_ = Combo(algorithmBox, "ComboBox1", {"Fourier", "Fourier (Covariance)"},
                     AlgorithmCovariance);
  (new QVBoxLayout(algorithmBox))->addWidget(algorithm_);
  taper_ = Combo(options, "ComboBox3", {"Rectangular", "Bartlett", "Hanning", "Hamming", "Parzen"},
                 TaperBartlett);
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
  split_count_ = Spin(options, "SpinEdit10", 2, MaxSplits, 2);
  auto* more = MakeControl<QGroupBox>(options, "GroupBox12", "Additional Options");
  mark_coordinates_ = CheckList(more, "CheckListBox1", {"Geo", "Helio", "Phase"});
  mark_harmonics_ = CheckList(more, "CheckListBox2",
                              {"1H", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "12H", "13H",
                               "14H", "15H", "16H"});
  mark_coordinates_->item(0)->setCheckState(Qt::Checked);
  for (int h : {0, 1, 3}) mark_harmonics_->item(h)->setCheckState(Qt::Checked);
  mark_coordinates_->setMaximumHeight(70);
  wave_algorithm_ = Combo(more, "ComboBox7", {"PT Wave Algorithm A", "PT Wave Algorithm B"}, 1);
  show_activity_ = MakeControl<QCheckBox>(more, "CheckBox2", "Show Activity Diagram");
  transparent_ = MakeControl<QCheckBox>(more, "CheckBox3", "Transparent");
  auto* moreLayout = new QGridLayout(more);
  moreLayout->addWidget(mark_coordinates_, 0, 0);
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
  optionsLayout->setRowStretch(9, 1);
  pages_->addTab(options, "Options");

  (new QVBoxLayout(panel14_))->addWidget(pages_);
  panel14_->layout()->setContentsMargins(0, 0, 0, 0);

  ok_ = MakeControl<QPushButton>(this, "BitBtn8", "OK");
  cancel_ = MakeControl<QPushButton>(this, "BitBtn9", "Cancel");

  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 3);
  middle->addWidget(panel14_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel10_);
  layout->addLayout(middle, 1);
  layout->addLayout(Row({ok_, cancel_}));
}

void TSS_S29N1::SetRussianCaptions() {
  const auto set = [this](const char* name, const char* text) {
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

void TSS_S29N1::ConnectHandlers() {
  const auto spin = [this](QSpinBox* s, auto handler) {
    connect(s, &QSpinBox::valueChanged, this, handler);
  };
  // Controls of the grid: clear and take the new range.
  for (QSpinBox* s : {min_period_, max_period_, overtones_})
    spin(s, [this] { SettingChanged(true, false); });
  connect(max_unit_, &QComboBox::currentIndexChanged, this, [this] { SettingChanged(true, false); });
  connect(taper_, &QComboBox::currentIndexChanged, this, [this] {
    SettingChanged(true, false);
    taper_picture_->update();
  });
  spin(min_overtone_, [this] { SettingChanged(true, true); });
  connect(algorithm_, &QComboBox::currentIndexChanged, this, [this] { IntervalModeChanged(); });
  connect(interval_mode_, &QComboBox::currentIndexChanged, this, [this] { IntervalModeChanged(); });
  connect(cycles_, &prices::NumberInput::Changed, this, [this] { IntervalModeChanged(); });
  connect(interval_mode_, &QComboBox::activated, this, [this] { InitMaxPeriod(); });
  connect(interval_ok_, &QPushButton::clicked, this, [this] { InitMaxPeriod(); });
  spin(quality_, [this] {
    if (Loading) return;
    ClearPeriodogram();
    RefreshLabels();
    RepaintPeriodogram();
  });
  const auto clearRepaint = [this] {
    if (Loading) return;
    ClearPeriodogram();
    RepaintPeriodogram();
  };
  spin(target_smoothing_, clearRepaint);
  spin(periodogram_smoothing_, clearRepaint);
  connect(mark_coordinates_, &QListWidget::itemChanged, this, clearRepaint);
  connect(mark_harmonics_, &QListWidget::itemChanged, this, clearRepaint);
  connect(smoothing_, &prices::NumberInput::Changed, this, [this] { SettingChanged(true, true); });
  connect(smoothing_ok_, &QPushButton::clicked, this, [this] { SettingChanged(true, true); });
  connect(do_split_, &QCheckBox::clicked, this, [this] { SettingChanged(true, true); });
  spin(split_count_, [this] { SettingChanged(true, true); });
  spin(critical_, [this] { SettingChanged(true, true); });
  connect(metric_combo_, &QComboBox::currentIndexChanged, this, [this] { MetricChanged(false); });
  connect(metric_combo_, &QComboBox::activated, this, [this] { MetricChanged(true); });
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
  connect(harmonics_box_, &QPushButton::clicked, this, [this] { ExtractedHarmonics(false); });
  connect(save_harmonics_, &QPushButton::clicked, this, [this] { ExtractedHarmonics(true); });
  connect(cycles_wave_, &QPushButton::clicked, this, &TSS_S29N1::BitBtnWaveClick);
  connect(covariation_, &QPushButton::clicked, this, &TSS_S29N1::BitBtn10Click);
  connect(w_cycles_, &QToolButton::clicked, this, [this] { ExtractAstroWCycles(5); });
  connect(threshold_ok_, &QPushButton::clicked, this, [this] {
    analysis_.UpdateThreshold(threshold_r_->Value());
    RepaintPeriodogram();
  });
  connect(extracted_list_, &QListWidget::currentRowChanged, this, [this] {
    RepaintPeriodogram();
    ExtractedCycleChosen();
  });
  for (size_t i = 0; i < zoom_.size(); ++i)
    connect(zoom_[i], &QToolButton::clicked, this, [this, i] { Zoom(static_cast<int>(i)); });
  connect(help_, &QToolButton::clicked, this, [] {
    foundation::ShowHtmlPage(foundation::ProgramFolder(foundation::HelpFolder) + "qv_spectrum.htm");
  });
  connect(save_default_, &QToolButton::clicked, this, &TSS_S29N1::SpeedButton4Click);
  connect(metric_menu_, &QPushButton::clicked, this, [this] { planet_times_->popup(QCursor::pos()); });
  connect(choose_metric_, &QPushButton::clicked, this, [this] {
    if (!context_.EditTimeMetric) return;
    foundation::MetricOptions o = metric_options_;
    if (!context_.EditTimeMetric(this, o)) return;
    metric_options_ = o;
    MetricChanged(true);
  });
  connect(ok_, &QPushButton::clicked, this, [this] { close(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
}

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
  const int alpha = context_.Workbench ? context_.Workbench->Transparency : 255;
  setWindowOpacity(on ? std::clamp(alpha, 1, 255) / 255.0 : 1.0);
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TSS_S29N1::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  if (shown_) return;
  shown_ = true;
  if (context_.Workbench && context_.Workbench->UseTransparency) {
    transparent_->setChecked(true);
    ApplyTransparency();
  }
  models::TFindDynamic* model = context_.Model;
  if (model)
    target_series_ = prices::TTempArray(std::max(model->DynBarCount(), model->Prices().Count()) + 1);
  frame_->SetDefinition(target_index_);
  InitMaxPeriodOnShow();
  ticks_label_->setText(" ticks");
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  groups_.Clear();
  analysis_.FirstBar = 1;
  analysis_.LastBar = context_.Profile ? context_.Profile->TrainingEndBar() : 1;
  if (LoadAllSettings)
    LoadSettings(DefaultSettingsFile(true));
  else
    LoadCalcSettings(DefaultSettingsFile(false));
  InitMaxPeriodOnShow();
  UpdatePeriodRange();
  Calculate();
  RebuildCycleBox();
  RefreshLabels();
  RepaintPeriodogram();
  Timer1Timer();
}

void TSS_S29N1::closeEvent(QCloseEvent* e) {
  // A calculation lets messages run; the window goes once it is done.
  if (calculating_) {
    close_pending_ = true;
    e->ignore();
    return;
  }
  TCorvaFontForm::closeEvent(e);
}

void TSS_S29N1::changeEvent(QEvent* e) {
  TCorvaFontForm::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    foundation::ResetTrackLine(track_x_);
    RepaintPeriodogram();
  }
}

void TSS_S29N1::OnMessage(int msg, int wparam, intptr_t lparam) {
  switch (msg) {
    case foundation::MsgPriceDataReplaced:
      close();
      break;
    case foundation::MsgPredictorCommand:
      if (wparam == foundation::LearningIntervalMoved) {
        ClearPeriodogram();
        RepaintPeriodogram();
      }
      break;
    case foundation::MsgSpectrumIndexChanged:
      if (lparam == reinterpret_cast<intptr_t>(static_cast<QWidget*>(this)) && !calculating_)
        SettingChanged(true, false);
      break;
    case foundation::MsgOptionsRepaint:
      RepaintPeriodogram();
      break;
    case foundation::MsgTransparencyChanged:
      ApplyTransparency();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// The settings and their changes

PeriodogramSettings TSS_S29N1::Settings() const {
  PeriodogramSettings s;
  s.MinPeriodTicks = min_period_->value();
  s.MaxPeriod = max_period_->value();
  s.MaxPeriodInYears = max_unit_->currentIndex() == 1;
  s.Quality = quality_->value();
  s.Metric = metric_combo_->currentIndex();
  s.IntervalMode = interval_mode_->currentIndex();
  s.Cycles = cycles_->Value();
  s.LastBars = prices::TypedValue(last_bars_);
  s.Algorithm = algorithm_->currentIndex();
  s.Taper = taper_->currentIndex();
  s.SmoothingWidth = smoothing_->Value();
  s.CriticalPeriodTicks = critical_->value();
  s.TargetSmoothing = target_smoothing_->value();
  s.PeriodogramSmoothing = periodogram_smoothing_->value();
  s.DoSplit = do_split_->isChecked();
  s.SplitCount = split_count_->value();
  for (int c = 0; c < MarkCoordinateCount; ++c)
    s.MarkCoordinates[c] = mark_coordinates_->item(c)->checkState() == Qt::Checked;
  for (int h = 0; h < MarkHarmonicCount; ++h)
    s.MarkHarmonicOn[h] = mark_harmonics_->item(h)->checkState() == Qt::Checked;
  s.ThresholdR = threshold_r_->Value();
  return s;
}

double TSS_S29N1::Tick() const { return context_.Model ? context_.Model->Prices().Tick : 0; }

const foundation::TMetric* TSS_S29N1::Scale() const {
  return metric_combo_->currentIndex() == MetricOther ? &time_metric_ : nullptr;
}

double TSS_S29N1::ToDays(double Period) const {
  switch (analysis_.Metric) {
    case MetricTime:
      return Period / DayInCenturies;
    case MetricPriceBars:
      return Period * Tick() / DayInCenturies;
    default:
      return IsMissing(time_metric_.UnitsPerBar) || time_metric_.UnitsPerBar == 0
                 ? MissingValue
                 : Period * Tick() / (time_metric_.UnitsPerBar * DayInCenturies);
  }
}

std::string TSS_S29N1::PeriodText(double Days) const { return foundation::PeriodToText(0, Days); }

std::string TSS_S29N1::MomentText(double T) const {
  if (!context_.Model || !context_.Zones || !context_.Dates) return {};
  return context_.Model->TimeToText(T, false, false, true, {*context_.Zones, *context_.Dates});
}

void TSS_S29N1::UpdatePeriodRange() {
  if (!context_.Model) return;
  analysis_.UpdatePeriodRange(Settings(), Tick(), Scale());
}

void TSS_S29N1::ClearPeriodogram() { analysis_.Periodogram.Clear(); }

void TSS_S29N1::SettingChanged(bool UpdateRange, bool Labels) {
  if (Loading) return;
  ClearPeriodogram();
  if (Labels) RefreshLabels();
  if (UpdateRange) UpdatePeriodRange();
  RepaintPeriodogram();
}

void TSS_S29N1::IntervalModeChanged() {
  if (Loading) return;
  SettingChanged(true, false);
  panel22_->setText(interval_mode_->currentIndex() == IntervalByPeriod ? "MultiFrame Spectrum"
                                                                       : "Basic Interval (BI)");
}

void TSS_S29N1::MetricChanged(bool Build) {
  if (Loading || calculating_) return;
  ClearPeriodogram();
  extracted_.clear();
  RefreshExtractedList();
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  if (Build) {
    metric_ = metric_combo_->currentIndex();
    if (metric_ == MetricOther && context_.Model)
      time_metric_.Build(*context_.Model, metric_options_, context_.PlanetaryTime);
    groups_.Clear();
    UpdatePeriodRange();
    ticks_label_->setText(" ticks");
  }
  RefreshLabels();
  RebuildCycleBox();
  RepaintPeriodogram();
}

void TSS_S29N1::SelectPlanetTime(int Body, int Helio) {
  metric_options_.Kind = foundation::MetricPlanetaryTime;
  metric_options_.FirstBody = Body;
  metric_options_.SecondBody = Body;
  metric_options_.CoordKind = Helio;
  MetricChanged(true);
}

void TSS_S29N1::RefreshLabels() {
  const PeriodogramSettings s = Settings();
  const double p100 = analysis_.PeriodAt(100, s.Quality), p101 = analysis_.PeriodAt(101, s.Quality);
  const double step = p100 != 0 ? std::abs(p101 - p100) * 360 / p100 : 0;
  resolution_->setText(Q("Spectral resolution=" + foundation::AngleToText(1, step)));
  const double critical = s.CriticalPeriodTicks * Tick();
  critical_label_->setText(Q(PeriodText(critical / DayInCenturies)));
  const QString steps = Q("steps " + foundation::AngleToText(1, step * s.SmoothingWidth * 2));
  smoothing_steps_->setText(steps);
  smoothing_panel_->setText(steps);
  if (metric_combo_->currentIndex() == MetricPriceBars)
    min_overtone_label_->setText(Q(" ticks (" + std::to_string(min_overtone_->value()) + "bars)"));
  else
    min_overtone_label_->setText(
        Q(" ticks (" + PeriodText(min_overtone_->value() * Tick() / DayInCenturies) + ")"));
}

void TSS_S29N1::InitMaxPeriod() {
  if (!context_.Model || !context_.Profile) return;
  const int32_t lastBars =
      interval_mode_->currentIndex() == IntervalLastBars ? prices::TypedValue(last_bars_) : -1;
  analysis_.LastBarsN = lastBars;
  const double span = MaxPeriodSpanDays(context_.Model->StartTime, context_.Profile->TrainingEnd(),
                                        context_.Profile->TrainingEndIndex(), lastBars);
  if (IsMissing(span)) return;
  const MaxPeriodChoice choice = ChooseMaxPeriod(span);
  max_unit_->setCurrentIndex(choice.InYears ? 1 : 0);
  max_period_->setValue(choice.Value);
  if (context_.Profile->TrainingEndBar() > 3500) show_activity_->setChecked(false);
  UpdatePeriodRange();
}

void TSS_S29N1::InitMaxPeriodOnShow() {
  if (!context_.Model || !context_.Profile) return;
  const bool keep = show_activity_->isChecked();
  InitMaxPeriod();
  // At opening the activity diagram is kept up to 10,000 bars before the training end.
  if (context_.Profile->TrainingEndBar() <= 10000) show_activity_->setChecked(keep);
}

void TSS_S29N1::RefreshTarget() {
  models::TFindDynamic* model = context_.Model;
  if (!model) return;
  frame_->GetDefinition(target_index_);
  if (metric_combo_->currentIndex() == MetricPriceBars)
    model->Prices().CalcIndex(target_index_, &target_series_);
  else
    model->SampleIndicator(target_index_, target_series_);
}

// ---------------------------------------------------------------------------------------------
// The calculation

void TSS_S29N1::ShowProgressPercent(int Percent) {
  if (calc_count_ == 0)
    foundation::SetPercent(static_cast<uint8_t>(std::clamp(Percent, 0, 100)));
  else
    gauge_->setValue(Percent);
  platform::ProcessMessages();
}

void TSS_S29N1::Calculate() {
  if (Loading || calculating_) return;
  metric_ = metric_combo_->currentIndex();
  models::TFindDynamic* model = context_.Model;
  if (!model || !context_.Profile || !model->PositionsValid) return;
  activity_->Reset();
  const PeriodogramSettings s = Settings();
  if (!analysis_.Prepare(s, Tick(), Scale())) {
    RepaintPeriodogram();
    return;
  }
  calculating_ = true;
  // Messages run meanwhile: the controls whose handlers rebuild what the loop reads (the
  // metric, the target) wait until it is done.
  const bool topEnabled = panel10_->isEnabled(), pagesEnabled = panel14_->isEnabled();
  panel10_->setEnabled(false);
  panel14_->setEnabled(false);
  analysis_.SetBasicInterval(s, *model, *context_.Profile);

  std::string name;
  prices::IndexDefinitionName(target_index_, name);
  const std::string text = "\r\n Target: " + name + "\r\n" + std::to_string(overtones_->value()) +
                           " overtones, min=" + std::to_string(min_overtone_->value());
  if (calc_count_ == 0) {
    std::string mode = "Use all price bars";
    if (s.IntervalMode == IntervalByPeriod)
      mode = "Use " + foundation::FormatFixed(s.Cycles, 5, 1) + " cycles before LBC";
    else if (s.IntervalMode == IntervalLastBars)
      mode = "Use " + std::to_string(s.LastBars) + " price bars before LBC";
    foundation::ShowProgress("Calculate Spectrum ...", mode + text, false);
  } else {
    gauge_->setValue(0);
  }
  platform::ProcessMessages();

  RefreshTarget();
  analysis_.TakeTarget(target_series_);
  if (context_.Dates) analysis_.BuildSplitLabels(*model, *context_.Dates);

  PeriodogramRequest request;
  request.Settings = s;
  request.Tick = Tick();
  if (analysis_.Metric == MetricOther) {
    // The metric's amplitude from a start bar by the interval mode to the training end.
    const foundation::TMetric* scale = &time_metric_;
    const int32_t lastBar = context_.Profile->TrainingEndBar();
    const double trainingEnd = context_.Profile->TrainingEnd();
    int32_t lastBarsStart = 1;
    if (s.IntervalMode == IntervalLastBars) {
      const prices::TTime_Set& prices = model->Prices();
      const int32_t b = std::clamp(context_.Profile->TrainingEndIndex() - s.LastBars, 1,
                                   std::max(prices.Count(), 1));
      if (prices.HasBar(b)) lastBarsStart = model->TimeToBar(prices.Bar(b).Time);
    }
    const std::span<const double> values(&target_series_[0],
                                         static_cast<size_t>(target_series_.Count()) + 1);
    const double tick = Tick();
    request.MetricAmplitude = [=](double Period) {
      if (IsMissing(scale->UnitsPerBar) || scale->UnitsPerBar == 0) return 0.0;
      int32_t first = 1;
      if (s.IntervalMode == IntervalByPeriod)
        first = model->TimeToBar(trainingEnd - Period * tick / scale->UnitsPerBar * s.Cycles);
      else if (s.IntervalMode == IntervalLastBars)
        first = lastBarsStart;
      return scale->SpectrumAmplitude(values, first, Period, lastBar);
    };
  }
  request.Progress = [this](int Percent) { ShowProgressPercent(Percent); };
  analysis_.ComputeSpectra(request);

  if (calc_count_ == 0)
    foundation::HideProgress();
  extracted_.clear();
  RefreshExtractedList();
  ++calc_count_;
  analysis_.BuildAstroMarks(s, *context_.Glyphs);
  calculating_ = false;
  panel10_->setEnabled(topEnabled);
  panel14_->setEnabled(pagesEnabled);
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  RebuildCycleBox();
  RefreshLabels();
  RepaintPeriodogram();
  if (close_pending_) close();
}

void TSS_S29N1::SpeedButton2Click() {
  if (Loading || calculating_) return;
  const int page = pages_->currentIndex();
  panel10_->setEnabled(false);
  panel14_->setEnabled(false);
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  groups_.Clear();
  astro_cycle_events_.Clear();
  astro_term_count_ = 0;
  astro_terms_.clear();
  Calculate();
  panel10_->setEnabled(true);
  panel14_->setEnabled(true);
  pages_->setCurrentIndex(page);
  RepaintPeriodogram();
}

// ---------------------------------------------------------------------------------------------
// The extracted cycles and the cycle box

void TSS_S29N1::RefreshExtractedList() {
  const int row = extracted_list_->currentRow();
  extracted_list_->clear();
  for (const std::string& entry : extracted_)
    extracted_list_->addItem(
        Q(ExtractedCycleText(analysis_, entry, Tick(), Scale(), *context_.Glyphs)));
  if (row >= 0 && row < extracted_list_->count()) extracted_list_->setCurrentRow(row);
  extracted_count_->setText(QString::number(extracted_.size()));
}

void TSS_S29N1::BitBtn1Click() {
  ExtractCycles(analysis_, extracted_);
  RefreshExtractedList();
  RepaintPeriodogram();
}

void TSS_S29N1::AddCycles(bool All) {
  if (!context_.CycleBox) return;
  std::vector<std::string> chosen;
  for (int i = 0; i < static_cast<int>(extracted_.size()); ++i)
    if (All || (extracted_list_->item(i) && extracted_list_->item(i)->isSelected()))
      chosen.push_back(extracted_[static_cast<size_t>(i)]);
  const double minimum =
      MinOvertonePeriod(analysis_.Metric, min_overtone_->value(), Tick(), Scale());
  spectrum::AddCycles(chosen, analysis_.Metric, minimum, overtones_->value(), *context_.CycleBox,
                      groups_, *context_.Glyphs);
  RebuildCycleBox();
}

void TSS_S29N1::BitBtn2Click() { AddCycles(false); }
void TSS_S29N1::BitBtn7Click() { AddCycles(true); }

void TSS_S29N1::BitBtnAllClick() {
  if (recalculate_->isEnabled()) SpeedButton2Click();
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  groups_.Clear();
  BitBtn1Click();
  BitBtn7Click();
}

void TSS_S29N1::RebuildCycleBox() {
  if (!context_.CycleBox || !context_.ModelClipboard) return;
  CycleBoxRebuildInputs in;
  in.Metric = metric_combo_->currentIndex();
  in.Tick = Tick();
  in.Scale = Scale();
  in.WaveAlgorithm = wave_algorithm_->currentIndex();
  in.WCyclePeriods = w_cycle_periods_;
  in.WOvertones = activity_->WOvertones();
  in.MinOvertoneTicks = min_overtone_->value();
  in.AstroCycleEvents = &astro_cycle_events_;
  in.AstroTermCount = astro_term_count_;
  const CycleBoxView view =
      spectrum::RebuildCycleBox(*context_.CycleBox, in, *context_.Glyphs, *context_.ModelClipboard);
  const int row = fixed_cycles_->currentRow();
  fixed_cycles_->clear();
  for (const std::string& line : view.Lines) fixed_cycles_->addItem(Q(line));
  if (row >= 0 && row < fixed_cycles_->count()) fixed_cycles_->setCurrentRow(row);
  box_count_->setText(Q(view.Caption));
}

void TSS_S29N1::BitBtn3Click() {
  const int row = extracted_list_->currentRow();
  if (row < 0 || row >= static_cast<int>(extracted_.size())) return;
  extracted_.erase(extracted_.begin() + row);
  RefreshExtractedList();
  if (row < extracted_list_->count()) extracted_list_->setCurrentRow(row);
  RepaintPeriodogram();
}

void TSS_S29N1::BitBtn4Click() {
  extracted_.clear();
  RefreshExtractedList();
  RepaintPeriodogram();
}

void TSS_S29N1::BitBtn5Click() {
  if (!context_.CycleBox || box_pages_->currentIndex() != 0) return;
  std::vector<std::string>& list = context_.CycleBox->CycleBoxList;
  const int row = fixed_cycles_->currentRow();
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  list.erase(list.begin() + row);
  RebuildCycleBox();
  if (row < fixed_cycles_->count()) fixed_cycles_->setCurrentRow(row);
}

void TSS_S29N1::BitBtn6Click() {
  if (!context_.CycleBox) return;
  if (box_pages_->currentIndex() == 0) {
    context_.CycleBox->CycleBoxList.clear();
    groups_.Clear();
  } else {
    astro_cycle_events_.Clear();
    astro_term_count_ = 0;
    astro_terms_.clear();
    astro_cycles_->clear();
  }
  RebuildCycleBox();
}

void TSS_S29N1::BitBtn181Click() {
  if (!context_.CycleBox) return;
  const std::optional<std::string> chosen = platform::SaveFileName(
      "Save as Events File (*.hyp)", foundation::ProgramFolder(foundation::LibFolder),
      "Events File (*.hyp)");
  if (!chosen || chosen->empty()) return;
  const foundation::Outcome saved =
      context_.CycleBox->CycleBoxModel.SaveToFile(foundation::WithExtension(*chosen, ".hyp"), "");
  if (!saved.ok()) platform::ShowMessage(saved.message());
}

// ---------------------------------------------------------------------------------------------
// The button states

void TSS_S29N1::Timer1Timer() {
  const bool periodogram = analysis_.Periodogram.Count() > 0;
  recalculate_->setEnabled(analysis_.MaxPeriod > analysis_.MinPeriod && !periodogram);
  const int mode = interval_mode_->currentIndex();
  cycles_->setVisible(mode == IntervalByPeriod);
  cycles_label_->setVisible(mode == IntervalByPeriod);
  last_bars_->setVisible(mode == IntervalLastBars);
  bars_label_->setVisible(mode == IntervalLastBars);
  extract_->setEnabled(periodogram);
  box_del_->setEnabled(box_pages_->currentIndex() == 0);
  wave_algorithm_->setVisible(metric_combo_->currentIndex() == MetricOther);
  // The other metric is chosen with "Choose Metric" (where its dialog is given) and "*".
  metric_menu_->setEnabled(metric_combo_->currentIndex() == MetricOther);
  choose_metric_->setEnabled(metric_menu_->isEnabled() && context_.EditTimeMetric);
  extracted_count_->setText(QString::number(extracted_.size()));
  UpdateCycleTools();
}

// ---------------------------------------------------------------------------------------------
// The opener

TSS_S29N1* ShowSpectrumAnalyzer(QWidget* parent, const SpectrumAnalyzerContext& Context, const QFont& Font,
                                bool FromScript) {
  if (open_analyzer) {
    open_analyzer->close();
    if (open_analyzer && open_analyzer->isVisible()) return open_analyzer;  // still calculating
    delete open_analyzer.data();
  }
  auto* w = new TSS_S29N1(Context, parent);
  open_analyzer = w;
  w->setFont(Font);
  w->SetOkCancelVisible(false);
  w->Loading = FromScript;
  w->show();
  return w;
}

TSS_S29N1* OpenSpectrumAnalyzer() { return open_analyzer; }

}  // namespace spectrum
