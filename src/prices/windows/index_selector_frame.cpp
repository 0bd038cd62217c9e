#include "prices/windows/index_selector_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/windows/broadcast.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/window_builder.h"
#include "prices/bar_quantities.h"
#include "prices/windows/indicator_dialogs.h"
#include "prices/windows/number_input.h"

namespace prices {
namespace {

using foundation::MakeControl;

QSpinBox* Spin(QWidget* parent, const char* name, int Min, int Max, int Value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  s->setRange(Min, Max);
  s->setValue(Value);
  return s;
}

// A field with its unit just after it, on one line.
QWidget* WithUnit(QWidget* field, QLabel* unit) {
  auto* line = new QWidget(field->parentWidget());
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(field, 1);
  row->addWidget(unit);
  return line;
}

void SelectIndex(QComboBox* c, int32_t i) {
  if (i >= 0 && i < c->count()) c->setCurrentIndex(i);
}

}  // namespace

IndexDefinition DefaultIndexDefinition() {
  IndexDefinition d;
  d.Kind = IndexKindRelativeOscillator;
  d.Quantity = ColClose;
  d.MaWindow = 10, d.MaMethod = 1, d.MaField = ColClose;
  d.OscWindow = 10, d.OscMethod = 1, d.OscField = ColClose;
  d.RpoWindow1 = 1, d.RpoWindow2 = 10, d.RpoWindow3 = 10, d.RpoMethod = 1, d.RpoField = ColClose;
  d.ZzHighLow = true, d.ZzField = ColClose, d.ZzCriticalChange = 5, d.ZzSubKind = 1;
  d.ZzCurvature = 1;
  d.VolSource = 1, d.VolMethod = 0, d.VolAlpha = 2.0 / 16;
  d.BigMode = 1, d.BigMinChange = 1;
  d.AdxWindow = 14;
  d.HurstWindow = 28;
  return d;
}

TFrame_Stock_Index::TFrame_Stock_Index(QWidget* parent) : QWidget(parent) {
  setObjectName("Frame_Stock_Index");
  kinds_ = MakeControl<QComboBox>(this, "ComboBox1");
  // Pages change only through the kind list: the stack has no tabs to click.
  pages_ = MakeControl<QStackedWidget>(this, "PageControl1");
  const auto page = [this](QFormLayout*& form) {
    auto* p = new QWidget;
    form = new QFormLayout(p);
    pages_->addWidget(p);
    return p;
  };
  QFormLayout* f = nullptr;

  QWidget* p = page(f);  // 0 Standard
  quantity_ = MakeControl<QListWidget>(p, "ListBox1");
  f->addRow(quantity_);

  p = page(f);  // 1 Moving Average
  ma_window_ = MakeWindowEdit(p, "LongEditMask1", 1, 10);
  ma_method_ = MakeMethodCombo(p, "ComboBox2", 1);
  ma_field_ = MakeControl<QComboBox>(p, "ComboBox3");
  f->addRow("Period", ma_window_);
  f->addRow("Method", ma_method_);
  f->addRow("Field", ma_field_);

  p = page(f);  // 2 Oscillator
  osc_window_ = MakeWindowEdit(p, "LongEditMask2", 1, 10);
  osc_method_ = MakeMethodCombo(p, "ComboBox4", 1);
  osc_field_ = MakeControl<QComboBox>(p, "ComboBox5");
  f->addRow("Period", osc_window_);
  f->addRow("Method", osc_method_);
  f->addRow("Field", osc_field_);

  p = page(f);  // 3 Relative Price Oscillator
  rpo_window1_ = MakeWindowEdit(p, "LongEditMask3", 1, 10);
  rpo_window2_ = MakeWindowEdit(p, "LongEditMask4", 2, 10);
  rpo_window3_ = MakeWindowEdit(p, "LongEditMask5", 0, 10);
  rpo_method_ = MakeMethodCombo(p, "ComboBox6", 1);
  rpo_field_ = MakeControl<QComboBox>(p, "ComboBox7");
  f->addRow("MA1", rpo_window1_);
  f->addRow("- MA2", rpo_window2_);
  f->addRow("MA3", rpo_window3_);
  f->addRow("Method", rpo_method_);
  f->addRow("Price Field", rpo_field_);

  page(f);  // 4 MACD

  p = page(f);  // 5 Turning points: "Zigzag" and "Options"
  auto* sub = MakeControl<QTabWidget>(p, "PageControl2");
  auto* zigzag = new QWidget;
  auto* zf = new QFormLayout(zigzag);
  zz_change_ = new NumberInput("NumInp1", 0, 100, 3, 5, zigzag);
  zz_curvature_ = new NumberInput("NumInp5", 0.001, 10, 3, 1, zigzag);
  zz_sub_kind_ = MakeListCombo(zigzag, "ComboBox9",
                               {"Zigzag Line", "Detrended Zigzag", "Up/Down Trend Zones",
                                "Half Way Trend Zones", "Trend Phase"},
                               0);
  zz_ok_ = MakeControl<QPushButton>(zigzag, "BitBtn1", "ok");
  zz_open_ = MakeControl<QToolButton>(zigzag, "SpeedButton1", "...");
  zf->addRow("Critical Changes", WithUnit(zz_change_, new QLabel("%")));
  zf->addRow("Curviture", zz_curvature_);
  zf->addRow(zz_sub_kind_);
  zf->addRow(zz_ok_, zz_open_);
  auto* options = new QWidget;
  auto* of = new QFormLayout(options);
  zz_high_low_ = MakeControl<QCheckBox>(options, "CheckBox2", "High/Low");
  zz_high_low_->setChecked(true);
  zz_passes_ = Spin(options, "SpinEdit2", 0, MaxSmoothPasses, 0);
  zz_field_ = MakeControl<QComboBox>(options, "ComboBox8");
  of->addRow(zz_high_low_);
  of->addRow("Smooth Factor", zz_passes_);
  of->addRow("Price Field", zz_field_);
  sub->addTab(zigzag, "Zigzag");
  sub->addTab(options, "Options");
  f->addRow(sub);

  page(f);  // 6 Intraday Change

  p = page(f);  // 7 Volatility
  vol_source_ = MakeListCombo(p, "ComboBox2_V", {"True Range", "Close-prev Close"}, 0);
  vol_method_ = MakeMethodCombo(p, "ComboBox1_V", 1);
  vol_period_ = new NumberInput("NumInp2", 1, 10000, 2, 15, p);
  vol_alpha_ = new NumberInput("NumInp3", 0, 1, 2, 2.0 / 16, p);
  vol_alpha_->setReadOnly(true);
  vol_zero_below_ = new NumberInput("NumInp4", 0, 100, 2, 0, p);
  f->addRow("KInd", vol_source_);
  f->addRow("MA Method", vol_method_);
  f->addRow("Smooth", vol_period_);
  f->addRow("Alpha=", vol_alpha_);
  f->addRow("If less than", vol_zero_below_);
  f->addRow("", new QLabel("% set to zero"));

  page(f);  // 8 RSI

  p = page(f);  // 9 Big Changes
  big_mode_ = MakeListCombo(p, "ComboBox1_Ch", {"Absolute Changes", "% Changes"}, 0);
  big_min_change_ = new NumberInput("NumInp1_Ch", 0, 10000, 2, 1, p);
  big_unit_ = MakeControl<QLabel>(p, "Label23", "%");
  f->addRow(big_mode_);
  f->addRow("Min Changes", WithUnit(big_min_change_, big_unit_));

  p = page(f);  // 10 ADX
  adx_window_ = Spin(p, "SpinEdit3", 5, 100, 14);
  f->addRow("Window", adx_window_);

  p = page(f);  // 11 Hurst exponent
  hurst_window_ = Spin(p, "SpinEdit1", 5, 100, 28);
  hurst_kind_ = MakeListCombo(p, "ComboBox10", {"Hurst Exponent"}, 0);
  f->addRow("Window", hurst_window_);
  f->addRow(hurst_kind_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(kinds_);
  layout->addWidget(pages_);

  // Every edit the user makes is a notice; the turning-point threshold, the high/low box, the
  // passes and the zigzag field count on their click, as the other kinds' fields on a change.
  const auto notice = [this] { Notice(); };
  connect(kinds_, &QComboBox::activated, this, [this](int) {
    const int i = kinds_->currentIndex();
    if (i >= 0 && i < static_cast<int>(kind_list_.size())) ShowPage(kind_list_[static_cast<size_t>(i)]);
    Notice();
  });
  connect(quantity_, &QListWidget::currentRowChanged, this, notice);
  for (foundation::TLongEditMask* e :
       {ma_window_, osc_window_, rpo_window1_, rpo_window2_, rpo_window3_})
    connect(e, &QLineEdit::textChanged, this, notice);
  for (QComboBox* c : {ma_method_, ma_field_, osc_method_, osc_field_, rpo_method_, rpo_field_,
                       zz_sub_kind_, vol_source_, vol_method_, big_mode_, hurst_kind_, zz_field_})
    connect(c, &QComboBox::currentIndexChanged, this, notice);
  for (NumberInput* n : {zz_change_, zz_curvature_, vol_period_, vol_alpha_, vol_zero_below_,
                         big_min_change_})
    connect(n, &NumberInput::Changed, this, notice);
  connect(zz_high_low_, &QCheckBox::clicked, this, notice);
  for (QSpinBox* s : {zz_passes_, adx_window_, hurst_window_})
    connect(s, &QSpinBox::valueChanged, this, notice);
  connect(big_mode_, &QComboBox::currentIndexChanged, this,
          [this](int mode) { big_unit_->setText(mode == 0 ? "points" : "%"); });
  connect(zz_ok_, &QPushButton::clicked, this, &TFrame_Stock_Index::BitBtn1Click);
  connect(zz_open_, &QToolButton::clicked, this, &TFrame_Stock_Index::BitBtn1Click);
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TFrame_Stock_Index::Timer1Timer);
  timer_->start();
  Timer1Timer();
}

QWidget* TFrame_Stock_Index::Page(int Kind) { return pages_->widget(Kind); }

void TFrame_Stock_Index::Setup(int Code, QWidget* Owner, ZigzagEditor Zigzag,
                               const foundation::ObjectSet& Kinds,
                               const IndexDefinition& Default) {
  code_ = Code;
  owner_ = Owner;
  zigzag_ = std::move(Zigzag);
  updating_ = false;
  for (int k = 0; k < NumIndexKinds; ++k)
    if (Kinds.Contains(k)) {
      kinds_->addItem(QString::fromUtf8(IndexKindNames[static_cast<size_t>(k)].data(),
                                        static_cast<int>(IndexKindNames[static_cast<size_t>(k)].size())));
      kind_list_.push_back(k);
    }
  for (QComboBox* c : {ma_field_, osc_field_, rpo_field_, zz_field_}) c->clear();
  for (int q = 0; q < NumBarQuantities; ++q)
    quantity_->addItem(QString::fromUtf8(BarQuantityNames[static_cast<size_t>(q)].data(),
                                         static_cast<int>(BarQuantityNames[static_cast<size_t>(q)].size())));
  for (int i = 0; i < 7; ++i) {
    const QString name = QString::fromUtf8(PriceFieldNames[static_cast<size_t>(i)].data(),
                                           static_cast<int>(PriceFieldNames[static_cast<size_t>(i)].size()));
    for (QComboBox* c : {ma_field_, osc_field_, zz_field_}) c->addItem(name);
    rpo_field_->addItem(i < 6 ? name : QString(TypicalPriceName));
  }
  quantity_->setCurrentRow(ColClose);
  for (QComboBox* c : {ma_field_, osc_field_, rpo_field_, zz_field_}) c->setCurrentIndex(ColClose);
  SelectIndex(kinds_, 3);
  vol_method_->setCurrentIndex(0);
  vol_source_->setCurrentIndex(1);
  big_mode_->setCurrentIndex(1);
  zz_sub_kind_->setCurrentIndex(1);
  SetDefinition(Default);
  Timer1Timer();
}

void TFrame_Stock_Index::ShowPage(int Kind) {
  if (Kind >= 0 && Kind < NumIndexKinds) pages_->setCurrentIndex(Kind);
}

void TFrame_Stock_Index::SetDefinition(const IndexDefinition& d) {
  updating_ = false;
  for (size_t i = 0; i < kind_list_.size(); ++i)
    if (kind_list_[i] == d.Kind) {
      kinds_->setCurrentIndex(static_cast<int>(i));
      break;
    }
  ShowPage(d.Kind);
  switch (d.Kind) {
    case IndexKindQuantity: quantity_->setCurrentRow(d.Quantity); break;
    case IndexKindMovingAverage:
      ma_window_->SetValue(d.MaWindow);
      SelectIndex(ma_method_, d.MaMethod);
      SelectIndex(ma_field_, d.MaField);
      break;
    case IndexKindOscillator:
      osc_window_->SetValue(d.OscWindow);
      SelectIndex(osc_method_, d.OscMethod);
      SelectIndex(osc_field_, d.OscField);
      break;
    case IndexKindRelativeOscillator:
      rpo_window1_->SetValue(d.RpoWindow1);
      rpo_window2_->SetValue(d.RpoWindow2);
      rpo_window3_->SetValue(d.RpoWindow3);
      SelectIndex(rpo_method_, d.RpoMethod);
      SelectIndex(rpo_field_, d.RpoField);
      break;
    case IndexKindTurningPoints:
      zz_change_->SetValue(d.ZzCriticalChange);
      zz_curvature_->SetValue(d.ZzCurvature);
      SelectIndex(zz_sub_kind_, d.ZzSubKind);
      zz_high_low_->setChecked(d.ZzHighLow);
      zz_passes_->setValue(d.ZzSmoothPasses);
      SelectIndex(zz_field_, d.ZzField);
      break;
    case IndexKindVolatility:
      SelectIndex(vol_source_, d.VolSource);
      SelectIndex(vol_method_, d.VolMethod);
      // The period of the stored alpha, so that the tick keeps that alpha.
      if (d.VolAlpha > 0) vol_period_->SetValue(2 / d.VolAlpha - 1);
      vol_alpha_->SetValue(d.VolAlpha);
      vol_zero_below_->SetValue(d.VolZeroBelow);
      break;
    case IndexKindBigChanges:
      SelectIndex(big_mode_, d.BigMode);
      big_min_change_->SetValue(d.BigMinChange);
      break;
    case IndexKindAdx: adx_window_->setValue(d.AdxWindow); break;
    case IndexKindHurst:
      hurst_window_->setValue(d.HurstWindow);
      SelectIndex(hurst_kind_, d.HurstKind);
      break;
    default: break;
  }
  updating_ = true;
}

void TFrame_Stock_Index::GetDefinition(IndexDefinition& d) const {
  const int i = kinds_->currentIndex();
  if (i < 0 || i >= static_cast<int>(kind_list_.size())) return;
  d.Kind = kind_list_[static_cast<size_t>(i)];
  ReadKind(d);
}

void TFrame_Stock_Index::ReadKind(IndexDefinition& d) const {
  switch (d.Kind) {
    case IndexKindQuantity: d.Quantity = quantity_->currentRow(); break;
    case IndexKindMovingAverage:
      d.MaWindow = TypedValue(ma_window_);
      d.MaMethod = ma_method_->currentIndex();
      d.MaField = ma_field_->currentIndex();
      break;
    case IndexKindOscillator:
      d.OscWindow = TypedValue(osc_window_);
      d.OscMethod = osc_method_->currentIndex();
      d.OscField = osc_field_->currentIndex();
      break;
    case IndexKindRelativeOscillator:
      d.RpoWindow1 = TypedValue(rpo_window1_);
      d.RpoWindow2 = TypedValue(rpo_window2_);
      d.RpoWindow3 = TypedValue(rpo_window3_);
      d.RpoMethod = rpo_method_->currentIndex();
      d.RpoField = rpo_field_->currentIndex();
      break;
    case IndexKindTurningPoints:
      d.ZzCriticalChange = zz_change_->Value();
      d.ZzCurvature = zz_curvature_->Value();
      d.ZzSubKind = zz_sub_kind_->currentIndex();
      d.ZzHighLow = zz_high_low_->isChecked();
      d.ZzSmoothPasses = zz_passes_->value();
      d.ZzField = zz_field_->currentIndex();
      break;
    case IndexKindVolatility:
      d.VolSource = vol_source_->currentIndex();
      d.VolMethod = vol_method_->currentIndex();
      d.VolAlpha = vol_alpha_->Value();
      d.VolZeroBelow = vol_zero_below_->Value();
      break;
    case IndexKindBigChanges:
      d.BigMode = static_cast<uint8_t>(big_mode_->currentIndex() == 0 ? 0 : 1);
      d.BigMinChange = big_min_change_->Value();
      break;
    case IndexKindAdx: d.AdxWindow = adx_window_->value(); break;
    case IndexKindHurst:
      d.HurstWindow = hurst_window_->value();
      d.HurstKind = hurst_kind_->currentIndex();
      break;
    default: break;
  }
}

QString TFrame_Stock_Index::KindText() const { return kinds_->currentText(); }

void TFrame_Stock_Index::Notice() {
  if (updating_ && code_ != -1)
    foundation::BroadcastToForms(code_, 0, reinterpret_cast<intptr_t>(owner_));
}

void TFrame_Stock_Index::Timer1Timer() {
  const double alpha = 2 / (vol_period_->Value() + 1);
  if (std::fabs(vol_alpha_->Value() - alpha) > 1e-12) vol_alpha_->SetValue(alpha);
  zz_open_->setEnabled(static_cast<bool>(zigzag_));
}

void TFrame_Stock_Index::BitBtn1Click() {
  if (zigzag_) {
    IndexDefinition d;
    d.Kind = IndexKindTurningPoints;
    ReadKind(d);
    if (const auto confirmed = zigzag_(this, d)) {
      IndexDefinition shown = *confirmed;
      shown.Kind = IndexKindTurningPoints;
      SetDefinition(shown);
    }
  }
  Notice();
}

}  // namespace prices
