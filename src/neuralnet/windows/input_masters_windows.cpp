/*
 * Provides the dialogs in which the user sets up a group of network inputs. Each constructor
 * builds the controls with their defaults, and Value() reads them into a plain choice; the dialogs
 * add no events to a model themselves. The caller runs exec(), and on OK reads Value() while the
 * dialog still exists. The autoregression and price bar dialogs recompute a preview of count,
 * horizon and signature on every change. The wavelet dialog also delivers Periods(), keeps its
 * settings in an ini file and allows OK on its committee page only when periods have been spread.
 */
#include "neuralnet/windows/input_masters_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/ini_controls.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/fuzzy_grade_dialog.h"
#include "prices/bar_quantities.h"
#include "spectrum/committee.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  // The range has to come before the value, because setValue clamps to the current range. A new
  // spin box allows 0 to 99, so a start value of 1500 would otherwise become 99.
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int current) {
  auto* c = MakeControl<QComboBox>(parent, name);
  c->addItems(items);
  // Selected before a caller can connect to the box, so the start value triggers no slot.
  c->setCurrentIndex(current);
  return c;
}

// A grade shown in a read-only spin box and chosen with the fuzzy-grade chooser of its button.
QSpinBox* GradeRow(QWidget* parent, QGridLayout* grid, int row, const QString& caption, const char* name,
                   const char* button, int value) {
  grid->addWidget(new QLabel(caption, parent), row, 0);
  // The start value picks the range: below 2 it is 1 to 20, otherwise 2 to 10. The upper limit
  // also goes to the chooser. The dialogs here start with 3 or 4 and so get 2 to 10.
  QSpinBox* s = Spin(parent, name, value < 2 ? 1 : 2, value < 2 ? 20 : 10, value);
  // Read-only stops typing and stepping, but setValue() still works and emits valueChanged, so a
  // grade picked in the chooser reaches the dialog's preview.
  s->setReadOnly(true);
  grid->addWidget(s, row, 1);
  auto* b = MakeControl<QPushButton>(parent, button, "...");
  b->setToolTip("Choose the fuzzy grade");
  grid->addWidget(b, row, 2);
  QObject::connect(b, &QPushButton::clicked, parent, [s, parent] {
    // No grade comes back when the chooser is cancelled, and the old one stays.
    if (std::optional<int> g = models::ChooseFuzzyGrade(parent, s->value(), s->maximum())) s->setValue(*g);
  });
  return s;
}

// OK and Cancel at the bottom of Layout.
QPushButton* OkCancel(QDialog* d, QBoxLayout* Layout, const char* OkName = "BitBtn1", const QString& Cancel = "Cancel") {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = MakeControl<QPushButton>(d, OkName, "OK");
  auto* cancel = MakeControl<QPushButton>(d, "BitBtn2", Cancel);
  // Enter accepts the dialog. The button is returned so that a caller can disable it, as the
  // wavelet dialog does.
  ok->setDefault(true);
  row->addWidget(ok);
  row->addWidget(cancel);
  Layout->addLayout(row);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return ok;
}

QString HorizonText(int32_t Order) {
  return QString("Prediction Horizon = %1 price bars").arg(PredictionHorizon(Order));
}

// "Влияние простирается до <h> точек после" (Impact takes the number), then the horizon panel.
QLabel* HorizonRows(QWidget* parent, QBoxLayout* Layout, QLabel*& Impact) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Влияние простирается до ", parent));
  // Impact is a reference to the caller's member, so one call sets two labels: this one for the
  // bare number and the returned one for the full sentence. Both must exist before Refresh() runs.
  Impact = new QLabel(parent);
  row->addWidget(Impact);
  row->addWidget(new QLabel("точек после", parent));
  row->addStretch(1);
  Layout->addLayout(row);
  auto* panel3 = MakeControl<QLabel>(parent, "Panel3");
  Layout->addWidget(panel3);
  return panel3;
}

}  // namespace

// ---- Autoregression ----

TSS_S50_AddPrice3_QV::TSS_S50_AddPrice3_QV(int MaxLag, QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("SS_S50_AddPrice3_QV");
  setWindowTitle("Модель Регрессии");
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("Use Idicators ", this));
  quantities_ = MakeControl<QListWidget>(this, "CheckListBox1");
  quantities_->setMinimumSize(300, 220);
  QFont bold("Arial");
  bold.setBold(true);
  quantities_->setFont(bold);
  for (int q = 0; q < prices::NumBarQuantities; ++q) {
    // The name is a string_view, which needn't end in a null character, so its length is passed
    // along.
    auto* item = new QListWidgetItem(QString::fromUtf8(prices::BarQuantityShortName(q).data(),
                                                       static_cast<int>(prices::BarQuantityShortName(q).size())),
                                     quantities_);
    // The quantity number travels with the item, and Value() reads it back from there instead of
    // relying on the row.
    item->setData(Qt::UserRole, q);
    item->setToolTip(IsLevelQuantity(q) ? "level" : "momentum");
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Quantities 3 and 6 to 9 start checked.
    const bool on = q == 3 || (q >= 6 && q <= 9);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  v->addWidget(quantities_, 1);
  panel1_ = MakeControl<QLabel>(this, "Panel1");
  panel1_->setWordWrap(true);
  v->addWidget(panel1_);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Order", this), 0, 0);
  order_ = Spin(this, "SpinEdit3", 1, 1000, 15);
  grid->addWidget(order_, 0, 1);
  grid->addWidget(new QLabel("Maximum Momentum Lag", this), 1, 0);
  // The limit is first forced into 1 to 10, and the start value is 2 where the limit allows it.
  // MaxLag 2 gives 1 to 2 starting at 2, MaxLag 0 gives just 1, and MaxLag 50 gives 1 to 10
  // starting at 2.
  lag_ = Spin(this, "SpinEdit1", 1, std::clamp(MaxLag, 1, 10), std::min(2, std::clamp(MaxLag, 1, 10)));
  grid->addWidget(lag_, 1, 1);
  grade_ = GradeRow(this, grid, 2, "Нормализ. цена изменяется  1 ... ", "SpinEdit2", "BitBtn3", 4);
  v->addLayout(grid);
  panel3_ = HorizonRows(this, v, impact_);
  panel2_ = MakeControl<QLabel>(this, "Panel2");
  v->addWidget(panel2_);
  edit1_ = MakeControl<QLineEdit>(this, "Edit1");
  edit1_->setReadOnly(true);
  v->addWidget(edit1_);
  OkCancel(this, v);
  // Rows were added in quantity order, so the row indexes the table of full names. A row of -1
  // means no current item and is skipped.
  connect(quantities_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) {
      const std::string_view name = prices::BarQuantityNames[static_cast<size_t>(row)];
      panel1_->setText(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    }
  });
  // Connected only now: filling the list also changes items, and Refresh() would then have used
  // spin boxes and labels that did not exist yet. The call at the end computes the first preview.
  connect(quantities_, &QListWidget::itemChanged, this, [this] { Refresh(); });
  for (QSpinBox* s : {order_, lag_, grade_}) connect(s, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  Refresh();
}

// Quantities are collected in list order, and the vector is empty when nothing is checked.
AutoRegressionChoice TSS_S50_AddPrice3_QV::Value() const {
  AutoRegressionChoice c;
  for (int i = 0; i < quantities_->count(); ++i)
    if (quantities_->item(i)->checkState() == Qt::Checked) c.Quantities.push_back(quantities_->item(i)->data(Qt::UserRole).toInt());
  c.Order = order_->value();
  c.MaxLag = lag_->value();
  c.Grade = grade_->value();
  return c;
}

void TSS_S50_AddPrice3_QV::Refresh() {
  const AutoRegressionChoice c = Value();
  // With a null list the builder only returns the number of events. The criteria window later
  // calls the same function with a real list, so preview and result come from one calculation.
  panel2_->setText(QString("%1 Events").arg(BuildAutoRegressionEvents(c, nullptr)));
  panel3_->setText(HorizonText(c.Order));
  impact_->setText(QString::number(PredictionHorizon(c.Order)));
  edit1_->setText(QString::fromStdString(AutoRegressionSignature(c)));
}

// ---- Price bar ----

TSS_S50_AddPrice1_QV::TSS_S50_AddPrice1_QV(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("SS_S50_AddPrice1_QV");
  setWindowTitle("Структура ценового Бара");
  auto* v = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  h_ = GradeRow(this, grid, 0, "HL изменяется 0...", "SpinEdit1", "BitBtn3", 4);
  c_ = GradeRow(this, grid, 1, "CO изменяется", "SpinEdit2", "BitBtn4", 3);
  // Of the three ratios explained in the memo below, CO can be negative, as the close may lie
  // under the open. This label therefore shows the grade once more with a minus sign.
  label4_ = MakeControl<QLabel>(this, "Label4");
  grid->addWidget(label4_, 1, 3);
  l_ = GradeRow(this, grid, 2, "OL изменяется 0 ...", "SpinEdit3", "BitBtn5", 3);
  grid->addWidget(new QLabel("Order", this), 3, 0);
  order_ = Spin(this, "SpinEdit4", 1, 200, 15);
  grid->addWidget(order_, 3, 1);
  v->addLayout(grid);
  QStringList models;
  for (int m = 0; m < NumPriceBarModels; ++m) {
    // One prefix per model number, so the table must have at least NumPriceBarModels entries. The
    // row in the combo box is the model number that Value() returns.
    static const char* const words[] = {"Bar= 1 Word: ", "Bar= 2 Words: ", "Bar= 2 Words: ", "Bar= 2 Words: ",
                                        "Bar= 3 Words: "};
    models << QString(words[m]) + QString::fromStdString(PriceBarModelPattern(m));
  }
  model_ = Combo(this, "ComboBox1", models, 4);
  v->addWidget(model_);
  auto* memo = new QLabel("HL = (HIGH-LOW)/CLOSE\nCO = (Close-Open)/(High-Low)\nOL = (OPEN-LOW)/(HIGH-LOW)", this);
  v->addWidget(memo);
  panel3_ = HorizonRows(this, v, impact_);
  panel2_ = MakeControl<QLabel>(this, "Panel2");
  v->addWidget(panel2_);
  edit1_ = MakeControl<QLineEdit>(this, "Edit1");
  edit1_->setReadOnly(true);
  edit1_->setMinimumWidth(420);
  v->addWidget(edit1_);
  OkCancel(this, v);
  for (QSpinBox* s : {h_, c_, l_, order_}) connect(s, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(model_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  Refresh();
}

PriceBarChoice TSS_S50_AddPrice1_QV::Value() const {
  // The fields are filled by position, so this order has to match the declaration of
  // PriceBarChoice.
  return {h_->value(), c_->value(), l_->value(), order_->value(), model_->currentIndex()};
}

void TSS_S50_AddPrice1_QV::Refresh() {
  const PriceBarChoice c = Value();
  // With a CO grade of 3 the label reads "-3".
  label4_->setText(QString("-%1").arg(c.C));
  panel2_->setText(QString("%1 Events").arg(PriceBarEventCount(c)));
  panel3_->setText(HorizonText(c.Order));
  impact_->setText(QString::number(PredictionHorizon(c.Order)));
  edit1_->setText(QString::fromStdString(PriceBarSignature(c)));
}

// ---- Seasonal ----

namespace {
QStringList Texts(const std::vector<std::string>& v) {
  QStringList l;
  for (const std::string& s : v) l << QString::fromStdString(s);
  return l;
}
}  // namespace

TQV_NN_Inputs_Sesonal::TQV_NN_Inputs_Sesonal(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("QV_NN_Inputs_Sesonal");
  setWindowTitle("Seasonal Cycles");
  auto* v = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Annual and Days of Week start checked, the other two off. The accuracy boxes stay enabled
  // regardless of their check boxes, and Value() reports their index in either case.
  annual_ = MakeControl<QCheckBox>(this, "CheckBox1", "Annual");
  annual_->setChecked(true);
  annual_accuracy_ = Combo(this, "ComboBox1", Texts(AnnualAccuracyTexts), 2);
  month_ = MakeControl<QCheckBox>(this, "CheckBox2", "Days of Month");
  week_ = MakeControl<QCheckBox>(this, "CheckBox3", "Days of Week");
  week_->setChecked(true);
  moon_ = MakeControl<QCheckBox>(this, "CheckBox4", "Moon Phases");
  moon_accuracy_ = Combo(this, "ComboBox2", Texts(MoonAccuracyTexts), 0);
  grid->addWidget(annual_, 0, 0);
  grid->addWidget(annual_accuracy_, 0, 1);
  grid->addWidget(month_, 1, 0);
  grid->addWidget(week_, 2, 0);
  grid->addWidget(moon_, 3, 0);
  grid->addWidget(moon_accuracy_, 3, 1);
  v->addLayout(grid);
  OkCancel(this, v);
}

SeasonalChoice TQV_NN_Inputs_Sesonal::Value() const {
  // Filled by position: the four switches first, then the two accuracy indexes. Swapping two
  // switches would still compile.
  return {annual_->isChecked(), month_->isChecked(), week_->isChecked(), moon_->isChecked(),
          annual_accuracy_->currentIndex(), moon_accuracy_->currentIndex()};
}

// ---- Divisors ----

TSS_S50_AddPrice10_QV::TSS_S50_AddPrice10_QV(const QString& Recommend, QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("SS_S50_AddPrice10_QV");
  setWindowTitle("Divisors");
  auto* v = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Max Divisor", this), 0, 0);
  max_ = Spin(this, "SpinEdit1", 2, 200, DefaultMaxDivisor);
  grid->addWidget(max_, 0, 1);
  grid->addWidget(new QLabel("Algorithm", this), 1, 0);
  algorithm_ = Combo(this, "ComboBox1", {"Simple", "Compact"}, 0);
  grid->addWidget(algorithm_, 1, 1);
  counting_ = Combo(this, "ComboBox2", {"Straight Counting", "Intraday Counting"}, 0);
  grid->addWidget(counting_, 2, 0, 1, 2);
  // The recommendation concerns intraday counting, so it is hidden at first and shown by the
  // handler below while index 1 is selected.
  panel2_ = MakeControl<QLabel>(this, "Panel2", Recommend);
  panel2_->hide();
  grid->addWidget(panel2_, 3, 0, 1, 2);
  v->addLayout(grid);
  divisors_ = MakeControl<QListWidget>(this, "CheckListBox1");
  divisors_->setMinimumHeight(200);
  v->addWidget(divisors_, 1);
  OkCancel(this, v);
  // Fills the list for the start value by hand, since the spin box is connected only afterwards
  // and reports later changes alone.
  FillDivisors();
  connect(max_, &QSpinBox::valueChanged, this, [this] { FillDivisors(); });
  connect(counting_, &QComboBox::currentIndexChanged, this,
          [this](int i) { panel2_->setVisible(i == 1); });
}

// Builds the list anew with every divisor checked, so a change of Max Divisor discards what the
// user had unchecked.
void TSS_S50_AddPrice10_QV::FillDivisors() {
  divisors_->clear();
  for (int32_t k : AllDivisors(max_->value())) {
    auto* item = new QListWidgetItem(QString("divisor %1").arg(k), divisors_);
    item->setData(Qt::UserRole, k);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
}

DivisorsChoice TSS_S50_AddPrice10_QV::Value() const {
  DivisorsChoice c;
  for (int i = 0; i < divisors_->count(); ++i)
    if (divisors_->item(i)->checkState() == Qt::Checked) c.Divisors.push_back(divisors_->item(i)->data(Qt::UserRole).toInt());
  // Both combo boxes are read by index, so their texts can't be reordered freely: 1 is Compact
  // here, and the counting mode is 0 for straight and 1 for intraday.
  c.Compact = algorithm_->currentIndex() == 1;
  c.CountingMode = counting_->currentIndex();
  return c;
}

// ---- Regular wavelet ----

std::string WaveletSettingsFile() { return foundation::ProgramFolder(foundation::IniFolder) + "Wavelets.in5"; }

// Committee may be null and is not owned. BarDays is the length of one bar in days and is needed
// to convert the minimum period, which is entered in ticks.
TSS_S50_InteractCycles::TSS_S50_InteractCycles(spectrum::SpectrumCommittee* Committee, double BarDays, QWidget* parent)
    : TAjustXYForm(parent), committee_(Committee), bar_days_(BarDays) {
  setObjectName("SS_S50_InteractCycles");
  setWindowTitle("Regular Wavelet");
  auto* v = new QVBoxLayout(this);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  v->addWidget(pages_, 1);
  auto* even = MakeControl<QWidget>(pages_, "TabSheet1");
  auto* g = new QGridLayout(even);
  g->addWidget(new QLabel("Min Cycle (Days)", even), 0, 0);
  min_ = Spin(even, "NumInp1", 1, 100000, 10);
  g->addWidget(min_, 0, 1);
  g->addWidget(new QLabel("Max Cycle (Days)", even), 1, 0);
  max_ = Spin(even, "NumInp2", 1, 100000, 1500);
  g->addWidget(max_, 1, 1);
  g->addWidget(new QLabel("N=", even), 2, 0);
  n_ = Spin(even, "SpinEdit1", 5, 1000, 300);
  g->addWidget(n_, 2, 1);
  g->addWidget(new QLabel("Scale", even), 3, 0);
  // Periods() casts the index to WaveletScale, so the entries have to keep the order of that enum.
  scale_ = Combo(even, "ComboBox3", {"Even Frequency", "Even Period", "Logarithm"}, 2);
  g->addWidget(scale_, 3, 1);
  pages_->addTab(even, "Even Distributed Wavelets");

  // The committee page is offered only when at least one interval is marked. Its controls are
  // created in any case, because saving and loading the settings use them.
  const bool marked = committee_ && committee_->Intervals.Count() > 0;
  committee_page_ = MakeControl<QWidget>(pages_, "TabSheet2");
  auto* cv = new QVBoxLayout(committee_page_);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("N=", committee_page_));
  n2_ = Spin(committee_page_, "SpinEdit2", 5, 1000, 100);
  row->addWidget(n2_);
  auto* try_ = MakeControl<QPushButton>(committee_page_, "BitBtn4", "Try");
  auto* clear = MakeControl<QPushButton>(committee_page_, "BitBtn5", "Clear");
  row->addWidget(try_);
  row->addWidget(clear);
  row->addWidget(new QLabel("Amount of Overtones", committee_page_));
  overtones_ = Spin(committee_page_, "SpinEdit3", 1, 20, 3);
  row->addWidget(overtones_);
  row->addWidget(new QLabel("Min Period=", committee_page_));
  min_ticks_ = Spin(committee_page_, "SpinEdit4", 5, 1000, 10);
  row->addWidget(min_ticks_);
  row->addWidget(new QLabel("ticks", committee_page_));
  cv->addLayout(row);
  auto* box = new foundation::DrawBox("PaintBox1", committee_page_);
  box->setMinimumSize(480, 220);
  // The period lines are drawn after the committee overlay and so lie on top of it. Without a
  // committee the box is just white.
  box->OnPaint = [this](QPainter& p, int W, int H) {
    p.fillRect(0, 0, W, H, Qt::white);
    if (!committee_) return;
    const foundation::ScreenRect r{0, 0, W, H};
    spectrum::DrawCommitteeOverlay(p, r, *committee_, 1, -1);
    spectrum::DrawPeriodLines(p, r, *committee_, periods_);
  };
  picture_ = box;
  cv->addWidget(box, 1);
  connect(try_, &QPushButton::clicked, this, [this] { Try(); });
  connect(clear, &QPushButton::clicked, this, [this] { ClearPeriods(); });
  if (marked) {
    // Acts on the caller's committee itself, not on a copy, so the change of range outlasts the
    // dialog.
    committee_->ShowFullRange();
    pages_->addTab(committee_page_, "Wavelets from Spectrum Committee");
    pages_->setCurrentWidget(committee_page_);
  } else {
    // The page is a child of the tab widget but not one of its tabs. Left visible, it would be
    // drawn over the tabs when the dialog appears.
    committee_page_->hide();
  }

  auto* below = new QHBoxLayout;
  kind_ = Combo(this, "ComboBox4", {"Regular Wavelet", "Sin/Cos Wave "}, 1);
  below->addWidget(kind_);
  step_group_ = MakeControl<QGroupBox>(this, "GroupBox1");
  auto* sg = new QHBoxLayout(step_group_);
  sg->addWidget(new QLabel("Step", step_group_));
  // Index 8 is "120". Value() parses the text, so entries have to stay plain numbers.
  step_ = Combo(step_group_, "ComboBox1", {"5", "10", "15", "20", "30", "45", "60", "90", "120"}, 8);
  sg->addWidget(step_);
  sg->addWidget(new QLabel("Kind", step_group_));
  shape_ = Combo(step_group_, "ComboBox2", {"Bell", "Mexican Hat"}, 0);
  sg->addWidget(shape_);
  below->addWidget(step_group_, 1);
  v->addLayout(below);
  auto* brow = new QHBoxLayout;
  auto* save = MakeControl<QPushButton>(this, "BitBtn3", "Save");
  save->setToolTip("Save the settings");
  brow->addWidget(save);
  v->addLayout(brow);
  ok_ = OkCancel(this, v);
  // These connections wait until ok_ and step_group_ exist. Adding the first tab already emits
  // currentChanged, and RefreshControls() would then have used null pointers.
  connect(save, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { RefreshControls(); });
  connect(pages_, &QTabWidget::currentChanged, this, [this] { RefreshControls(); });
  RefreshControls();
}

// Saved settings override the constructor's defaults when the dialog is shown; without a file the
// defaults stand. RefreshControls() is called explicitly because a loaded value equal to the
// present one emits no signal.
void TSS_S50_InteractCycles::showEvent(QShowEvent* e) {
  const std::string file = WaveletSettingsFile();
  if (QFile::exists(QString::fromStdString(file))) {
    foundation::TSpecIniFile ini(file);
    foundation::ReadControls(ini, "OPTIONS", {n_, min_, max_, scale_, kind_, step_, shape_, n2_, overtones_, min_ticks_});
  }
  RefreshControls();
  TAjustXYForm::showEvent(e);
}

void TSS_S50_InteractCycles::SaveSettings() {
  foundation::TSpecIniFile ini(WaveletSettingsFile());
  // The control list and the section name must match those in showEvent, so a new setting has to
  // be added in both places. The spread periods are not stored; after reopening, Try has to be
  // pressed again.
  foundation::WriteControls(ini, "OPTIONS", {n_, min_, max_, scale_, kind_, step_, shape_, n2_, overtones_, min_ticks_});
  (void)ini.UpdateFile();  // a settings file that cannot be written is not worth a message
}

void TSS_S50_InteractCycles::RefreshControls() {
  // Step and shape apply to the regular wavelet, index 0. The dialog starts with index 1, so the
  // group is hidden at first unless loaded settings say otherwise.
  step_group_->setVisible(kind_->currentIndex() == 0);
  const bool on_committee = pages_->currentWidget() == committee_page_;
  // On the committee page OK waits for Try to produce at least one period. On the even page it is
  // always enabled.
  ok_->setEnabled(!on_committee || periods_.Count() > 0);
}

// The old periods go first, so a second Try replaces them instead of adding to them. The picture
// is repainted and OK re-evaluated from the new count.
void TSS_S50_InteractCycles::Try() {
  periods_.Clear();
  if (committee_) committee_->Intervals.SpreadLogarithmic(n2_->value(), periods_);
  picture_->update();
  RefreshControls();
}

void TSS_S50_InteractCycles::ClearPeriods() {
  periods_.Clear();
  picture_->update();
  RefreshControls();
}

std::vector<double> TSS_S50_InteractCycles::Periods() const {
  // The visible page decides the source. Periods spread on the committee page are ignored when the
  // user accepts from the even page.
  if (pages_->currentWidget() != committee_page_)
    return EvenWaveletPeriods(min_->value(), max_->value(), n_->value(), static_cast<WaveletScale>(scale_->currentIndex()));
  std::vector<double> base;
  for (int32_t i = 0; i < periods_.Count(); ++i) base.push_back(periods_.Get(i));
  // The minimum is converted from ticks to days: 10 ticks with bars of 0.25 days give 2.5.
  return OvertonePeriods(base, overtones_->value(), min_ticks_->value() * bar_days_);
}

WaveletChoice TSS_S50_InteractCycles::Value() const {
  // Step and shape are filled in even for the Sin/Cos wave, whose controls are hidden; the first
  // field tells whether they matter. A step text of "120" becomes 120.0, and shape is 0 for Bell
  // and 1 for Mexican Hat.
  return {kind_->currentIndex() == 0, step_->currentText().toDouble(), static_cast<uint8_t>(shape_->currentIndex())};
}

}  // namespace neuralnet
