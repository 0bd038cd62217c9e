/*
 * Builds one parameter page per index kind and moves an index definition between those pages and
 * the callers. A table row for each kind holds the functions that make, fill and read its
 * controls, so the frame's methods look up a row instead of switching on the kind. The constructor
 * makes and connects the controls; Setup must follow to fill the lists and supply the notice code,
 * owner and zigzag editor. After that SetDefinition shows a definition, GetDefinition reads the
 * selected kind back, and edits are broadcast while updating_ is true.
 */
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
#include <array>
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

// The range goes in before the value: a new QSpinBox allows 0..99 and clamps what it is given, so
// the other order could cut a starting value down.
QSpinBox* Spin(QWidget* parent, const char* name, int Min, int Max, int Value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  s->setRange(Min, Max);
  s->setValue(Value);
  return s;
}

// A field with its unit just after it, on one line.
QWidget* WithUnit(QWidget* field, QLabel* unit) {
  // The line takes the field's parent now, because adding the field to the row makes it a child of
  // the line. The label is adopted the same way, so it may come without a parent.
  auto* line = new QWidget(field->parentWidget());
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(field, 1);
  row->addWidget(unit);
  return line;
}

// An index outside the list leaves the present choice alone. Passed on to setCurrentIndex it would
// clear the choice, and the page's Read would then store -1.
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
  // 2.0 / 16 is the alpha of period 15 by the frame's rule 2 / (period + 1); as an integer
  // division it would give 0.
  d.VolSource = 1, d.VolMethod = 0, d.VolAlpha = 2.0 / 16;
  d.BigMode = 1, d.BigMinChange = 1;
  d.AdxWindow = 14;
  d.HurstWindow = 28;
  return d;
}

// The page of a kind: how its controls are made, how a definition is shown in them and how they
// are read back into the kind's own fields. Kinds without parameters have an empty page.
struct IndexFramePage {
  int32_t Kind;
  // A null function means the kind has no such step, so callers test the pointer first. Build runs
  // once, in the frame's constructor, before Show or Read can be used.
  void (*Build)(TFrame_Stock_Index& F, QWidget* Page, QFormLayout* Form) = nullptr;
  void (*Show)(TFrame_Stock_Index& F, const IndexDefinition& Definition) = nullptr;
  void (*Read)(const TFrame_Stock_Index& F, IndexDefinition& Definition) = nullptr;
};

// The pages of the kinds, one row per kind in kind order; a friend of the frame, whose controls
// its rows reach.
struct IndexFramePages {
  using Frame = TFrame_Stock_Index;
  using D = IndexDefinition;
  // The row number is the kind number, and PageOf indexes with it. The lambdas capture nothing,
  // which lets them convert to plain function pointers in a constexpr table.
  static constexpr std::array<IndexFramePage, NumIndexKinds> kPages = {{
      {.Kind = IndexKindQuantity,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             // Empty until Setup adds the quantities, as are the field combos of the other pages.
             // The row number is what the definition stores, -1 when no row is current.
             f.quantity_ = MakeControl<QListWidget>(p, "ListBox1");
             form->addRow(f.quantity_);
           },
       .Show = [](Frame& f, const D& d) { f.quantity_->setCurrentRow(d.Quantity); },
       .Read = [](const Frame& f, D& d) { d.Quantity = f.quantity_->currentRow(); }},
      {.Kind = IndexKindMovingAverage,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             f.ma_window_ = MakeWindowEdit(p, "LongEditMask1", 1, 10);
             f.ma_method_ = MakeMethodCombo(p, "ComboBox2", 1);
             f.ma_field_ = MakeControl<QComboBox>(p, "ComboBox3");
             form->addRow("Period", f.ma_window_);
             form->addRow("Method", f.ma_method_);
             form->addRow("Field", f.ma_field_);
           },
       .Show =
           [](Frame& f, const D& d) {
             f.ma_window_->SetValue(d.MaWindow);
             SelectIndex(f.ma_method_, d.MaMethod);
             SelectIndex(f.ma_field_, d.MaField);
           },
       .Read =
           [](const Frame& f, D& d) {
             d.MaWindow = TypedValue(f.ma_window_);
             d.MaMethod = f.ma_method_->currentIndex();
             d.MaField = f.ma_field_->currentIndex();
           }},
      {.Kind = IndexKindOscillator,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             f.osc_window_ = MakeWindowEdit(p, "LongEditMask2", 1, 10);
             f.osc_method_ = MakeMethodCombo(p, "ComboBox4", 1);
             f.osc_field_ = MakeControl<QComboBox>(p, "ComboBox5");
             form->addRow("Period", f.osc_window_);
             form->addRow("Method", f.osc_method_);
             form->addRow("Field", f.osc_field_);
           },
       .Show =
           [](Frame& f, const D& d) {
             f.osc_window_->SetValue(d.OscWindow);
             SelectIndex(f.osc_method_, d.OscMethod);
             SelectIndex(f.osc_field_, d.OscField);
           },
       .Read =
           [](const Frame& f, D& d) {
             d.OscWindow = TypedValue(f.osc_window_);
             d.OscMethod = f.osc_method_->currentIndex();
             d.OscField = f.osc_field_->currentIndex();
           }},
      {.Kind = IndexKindRelativeOscillator,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             f.rpo_window1_ = MakeWindowEdit(p, "LongEditMask3", 1, 10);
             f.rpo_window2_ = MakeWindowEdit(p, "LongEditMask4", 2, 10);
             f.rpo_window3_ = MakeWindowEdit(p, "LongEditMask5", 0, 10);
             f.rpo_method_ = MakeMethodCombo(p, "ComboBox6", 1);
             f.rpo_field_ = MakeControl<QComboBox>(p, "ComboBox7");
             form->addRow("MA1", f.rpo_window1_);
             form->addRow("- MA2", f.rpo_window2_);
             form->addRow("MA3", f.rpo_window3_);
             form->addRow("Method", f.rpo_method_);
             form->addRow("Price Field", f.rpo_field_);
           },
       .Show =
           [](Frame& f, const D& d) {
             f.rpo_window1_->SetValue(d.RpoWindow1);
             f.rpo_window2_->SetValue(d.RpoWindow2);
             f.rpo_window3_->SetValue(d.RpoWindow3);
             SelectIndex(f.rpo_method_, d.RpoMethod);
             SelectIndex(f.rpo_field_, d.RpoField);
           },
       .Read =
           [](const Frame& f, D& d) {
             d.RpoWindow1 = TypedValue(f.rpo_window1_);
             d.RpoWindow2 = TypedValue(f.rpo_window2_);
             d.RpoWindow3 = TypedValue(f.rpo_window3_);
             d.RpoMethod = f.rpo_method_->currentIndex();
             d.RpoField = f.rpo_field_->currentIndex();
           }},
      {.Kind = IndexKindMacd},
      {.Kind = IndexKindTurningPoints,
       .Build = [](Frame& f, QWidget* p, QFormLayout* form) { f.BuildZigzagPage(p, form); },
       .Show =
           [](Frame& f, const D& d) {
             f.zz_change_->SetValue(d.ZzCriticalChange);
             f.zz_curvature_->SetValue(d.ZzCurvature);
             SelectIndex(f.zz_sub_kind_, d.ZzSubKind);
             f.zz_high_low_->setChecked(d.ZzHighLow);
             f.zz_passes_->setValue(d.ZzSmoothPasses);
             SelectIndex(f.zz_field_, d.ZzField);
           },
       .Read =
           [](const Frame& f, D& d) {
             d.ZzCriticalChange = f.zz_change_->Value();
             d.ZzCurvature = f.zz_curvature_->Value();
             d.ZzSubKind = f.zz_sub_kind_->currentIndex();
             d.ZzHighLow = f.zz_high_low_->isChecked();
             d.ZzSmoothPasses = f.zz_passes_->value();
             d.ZzField = f.zz_field_->currentIndex();
           }},
      {.Kind = IndexKindIntradayChange},
      {.Kind = IndexKindVolatility,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             f.vol_source_ = MakeListCombo(p, "ComboBox2_V", {"True Range", "Close-prev Close"}, 0);
             f.vol_method_ = MakeMethodCombo(p, "ComboBox1_V", 1);
             f.vol_period_ = new NumberInput("NumInp2", 1, 10000, 2, 15, p);
             f.vol_alpha_ = new NumberInput("NumInp3", 0, 1, 2, 2.0 / 16, p);
             f.vol_alpha_->setReadOnly(true);
             f.vol_zero_below_ = new NumberInput("NumInp4", 0, 100, 2, 0, p);
             form->addRow("KInd", f.vol_source_);
             form->addRow("MA Method", f.vol_method_);
             form->addRow("Smooth", f.vol_period_);
             form->addRow("Alpha=", f.vol_alpha_);
             form->addRow("If less than", f.vol_zero_below_);
             form->addRow("", new QLabel("% set to zero"));
           },
       .Show =
           [](Frame& f, const D& d) {
             SelectIndex(f.vol_source_, d.VolSource);
             SelectIndex(f.vol_method_, d.VolMethod);
             // The period of the stored alpha, so that the tick keeps that alpha.
             if (d.VolAlpha > 0) f.vol_period_->SetValue(2 / d.VolAlpha - 1);
             // A stored alpha of 0.125 gives the period 2 / 0.125 - 1 = 15, and the tick turns 15
             // back into 2 / 16 = 0.125. An alpha of 0 or less skips that division and leaves the
             // period alone, so the next tick derives alpha from the period already there.
             f.vol_alpha_->SetValue(d.VolAlpha);
             f.vol_zero_below_->SetValue(d.VolZeroBelow);
           },
       .Read =
           [](const Frame& f, D& d) {
             d.VolSource = f.vol_source_->currentIndex();
             d.VolMethod = f.vol_method_->currentIndex();
             // Only alpha goes into the definition; the period lives in its control and is worked
             // out again from alpha by Show.
             d.VolAlpha = f.vol_alpha_->Value();
             d.VolZeroBelow = f.vol_zero_below_->Value();
           }},
      {.Kind = IndexKindRsi},
      {.Kind = IndexKindBigChanges,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             f.big_mode_ = MakeListCombo(p, "ComboBox1_Ch", {"Absolute Changes", "% Changes"}, 0);
             f.big_min_change_ = new NumberInput("NumInp1_Ch", 0, 10000, 2, 1, p);
             f.big_unit_ = MakeControl<QLabel>(p, "Label23", "%");
             form->addRow(f.big_mode_);
             form->addRow("Min Changes", WithUnit(f.big_min_change_, f.big_unit_));
           },
       .Show =
           [](Frame& f, const D& d) {
             SelectIndex(f.big_mode_, d.BigMode);
             f.big_min_change_->SetValue(d.BigMinChange);
           },
       .Read =
           [](const Frame& f, D& d) {
             // Only the first entry gives 0. The second gives 1, and so does an empty selection,
             // whose -1 would become 255 if it were cast to the unsigned byte directly.
             d.BigMode = static_cast<uint8_t>(f.big_mode_->currentIndex() == 0 ? 0 : 1);
             d.BigMinChange = f.big_min_change_->Value();
           }},
      {.Kind = IndexKindAdx,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             f.adx_window_ = Spin(p, "SpinEdit3", 5, 100, 14);
             form->addRow("Window", f.adx_window_);
           },
       .Show = [](Frame& f, const D& d) { f.adx_window_->setValue(d.AdxWindow); },
       .Read = [](const Frame& f, D& d) { d.AdxWindow = f.adx_window_->value(); }},
      {.Kind = IndexKindHurst,
       .Build =
           [](Frame& f, QWidget* p, QFormLayout* form) {
             f.hurst_window_ = Spin(p, "SpinEdit1", 5, 100, 28);
             f.hurst_kind_ = MakeListCombo(p, "ComboBox10", {"Hurst Exponent"}, 0);
             form->addRow("Window", f.hurst_window_);
             form->addRow(f.hurst_kind_);
           },
       .Show =
           [](Frame& f, const D& d) {
             f.hurst_window_->setValue(d.HurstWindow);
             SelectIndex(f.hurst_kind_, d.HurstKind);
           },
       .Read =
           [](const Frame& f, D& d) {
             d.HurstWindow = f.hurst_window_->value();
             d.HurstKind = f.hurst_kind_->currentIndex();
           }},
  }};
};

namespace {

// Compares each row's Kind with its position while compiling. A row left out at the end is caught
// too, because the array fills the gap with Kind 0.
consteval bool PagesInKindOrder() {
  for (size_t k = 0; k < IndexFramePages::kPages.size(); ++k)
    if (IndexFramePages::kPages[k].Kind != static_cast<int32_t>(k)) return false;
  return true;
}
static_assert(PagesInKindOrder(), "every kind has its page, in kind order");

// The page of Kind; nullptr outside 0..11.
const IndexFramePage* PageOf(int32_t Kind) {
  // The range test guards the array index: for a kind number outside the table the result is null,
  // and SetDefinition and ReadKind then skip the page functions.
  return Kind >= 0 && Kind < NumIndexKinds ? &IndexFramePages::kPages[static_cast<size_t>(Kind)]
                                           : nullptr;
}

}  // namespace

// The turning points: "Zigzag" and "Options".
void TFrame_Stock_Index::BuildZigzagPage(QWidget* p, QFormLayout* f) {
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
  // The spin box clamps to this range, so a definition with more passes than MaxSmoothPasses is
  // shown, and later read back, with the limit instead.
  zz_passes_ = Spin(options, "SpinEdit2", 0, MaxSmoothPasses, 0);
  zz_field_ = MakeControl<QComboBox>(options, "ComboBox8");
  of->addRow(zz_high_low_);
  of->addRow("Smooth Factor", zz_passes_);
  of->addRow("Price Field", zz_field_);
  sub->addTab(zigzag, "Zigzag");
  sub->addTab(options, "Options");
  f->addRow(sub);
}

TFrame_Stock_Index::TFrame_Stock_Index(QWidget* parent) : QWidget(parent) {
  setObjectName("Frame_Stock_Index");
  kinds_ = MakeControl<QComboBox>(this, "ComboBox1");
  // Pages change only through the kind list: the stack has no tabs to click.
  pages_ = MakeControl<QStackedWidget>(this, "PageControl1");
  // Every kind gets a page, even one without parameters, so that a page's index in the stack
  // equals its kind and ShowPage can use the kind directly.
  for (int32_t kind = 0; kind < NumIndexKinds; ++kind) {
    auto* p = new QWidget;
    auto* form = new QFormLayout(p);
    pages_->addWidget(p);
    if (const IndexFramePage* page = PageOf(kind); page->Build) page->Build(*this, p, form);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(kinds_);
  layout->addWidget(pages_);

  // Every edit the user makes is a notice; the turning-point threshold, the high/low box, the
  // passes and the zigzag field count on their click, as the other kinds' fields on a change.
  const auto notice = [this] { Notice(); };
  // The activated signal comes only from the user's choice, so SetDefinition has to turn the page
  // itself. The row is translated through kind_list_ because Setup may offer just some of the
  // kinds: with only kinds 1 and 5 offered, row 1 stands for kind 5 and must open page 5.
  connect(kinds_, &QComboBox::activated, this, [this](int) {
    const int i = kinds_->currentIndex();
    if (i >= 0 && i < static_cast<int>(kind_list_.size())) ShowPage(kind_list_[static_cast<size_t>(i)]);
    Notice();
  });
  connect(quantity_, &QListWidget::currentRowChanged, this, notice);
  // textChanged fires for each keystroke and also when the program sets the text, as the combo and
  // spin box signals below do; updating_ keeps the program's own changes from being broadcast.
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
  // Kept apart from the notice so that the unit follows the mode even while notices are muted, as
  // when SetDefinition shows another mode.
  connect(big_mode_, &QComboBox::currentIndexChanged, this,
          [this](int mode) { big_unit_->setText(mode == 0 ? "points" : "%"); });
  connect(zz_ok_, &QPushButton::clicked, this, &TFrame_Stock_Index::BitBtn1Click);
  connect(zz_open_, &QToolButton::clicked, this, &TFrame_Stock_Index::BitBtn1Click);
  timer_ = new QTimer(this);
  // Alpha follows a changed period at the next tick, about 300 ms later at most while the event
  // loop is free. The direct call below sets the first state without that wait.
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TFrame_Stock_Index::Timer1Timer);
  timer_->start();
  Timer1Timer();
}

// Call it once, after construction: kinds_, kind_list_ and quantity_ are appended to without being
// cleared, so a second call would double their entries. Notices stay muted until SetDefinition
// lets them through, and Default is shown last so that it overrides the selections made before it.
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
    // The relative oscillator has its own label for the seventh entry and shares the first six
    // with the other lists. The entry's index is stored as the field number, so all four lists
    // must keep one order.
    rpo_field_->addItem(i < 6 ? name : QString(TypicalPriceName));
  }
  quantity_->setCurrentRow(ColClose);
  for (QComboBox* c : {ma_field_, osc_field_, rpo_field_, zz_field_}) c->setCurrentIndex(ColClose);
  // The 3 is a row, not a kind. It is the relative oscillator when kinds 0 to 3 are all offered,
  // but kind 9 when the list holds 0, 5, 7 and 9; with fewer than four rows nothing changes.
  SelectIndex(kinds_, 3);
  // SetDefinition fills only the page of the default's kind. These lines bring the other pages to
  // the values in DefaultIndexDefinition, which differ from the ones their combos were built with.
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

// Shows a definition without broadcasting it. Only the page of its kind is filled, and the others
// keep what they hold. Notices are on when it returns, whatever their state was before.
void TFrame_Stock_Index::SetDefinition(const IndexDefinition& d) {
  // False mutes Notice: filling the controls fires their change signals, which would otherwise go
  // out as user edits while the page is half filled.
  updating_ = false;
  for (size_t i = 0; i < kind_list_.size(); ++i)
    if (kind_list_[i] == d.Kind) {
      kinds_->setCurrentIndex(static_cast<int>(i));
      break;
    }
  ShowPage(d.Kind);
  if (const IndexFramePage* page = PageOf(d.Kind); page && page->Show) page->Show(*this, d);
  updating_ = true;
}

// Writes the selected kind and that kind's own fields and leaves everything else in d as it was.
// With no kind selected d is not touched at all.
void TFrame_Stock_Index::GetDefinition(IndexDefinition& d) const {
  const int i = kinds_->currentIndex();
  if (i < 0 || i >= static_cast<int>(kind_list_.size())) return;
  d.Kind = kind_list_[static_cast<size_t>(i)];
  ReadKind(d);
}

// Goes by d.Kind, not by the selection in the list, so the caller must set the kind first.
void TFrame_Stock_Index::ReadKind(IndexDefinition& d) const {
  if (const IndexFramePage* page = PageOf(d.Kind); page && page->Read) page->Read(*this, d);
}

QString TFrame_Stock_Index::KindText() const { return kinds_->currentText(); }

// Sends code_ to the forms with the owner's address as the last argument. A code_ of -1 keeps the
// frame silent.
void TFrame_Stock_Index::Notice() {
  if (updating_ && code_ != -1)
    foundation::BroadcastToForms(code_, 0, reinterpret_cast<intptr_t>(owner_));
}

void TFrame_Stock_Index::Timer1Timer() {
  const double alpha = 2 / (vol_period_->Value() + 1);
  // The tolerance keeps an unchanged period from rewriting the field at every tick; only a real
  // change, such as 15 to 19 (0.125 to 0.1), gets through.
  if (std::fabs(vol_alpha_->Value() - alpha) > 1e-12) vol_alpha_->SetValue(alpha);
  zz_open_->setEnabled(static_cast<bool>(zigzag_));
}

// Both zigzag buttons end here. The editor starts from the values on the page, and a confirmed
// result is shown there again, while a cancelled one changes nothing. A notice follows in each
// case, even when there is no editor and the button merely confirms the page.
void TFrame_Stock_Index::BitBtn1Click() {
  if (zigzag_) {
    IndexDefinition d;
    d.Kind = IndexKindTurningPoints;
    ReadKind(d);
    if (const auto confirmed = zigzag_(this, d)) {
      IndexDefinition shown = *confirmed;
      // Set again so that SetDefinition fills this page whatever kind the editor returned.
      shown.Kind = IndexKindTurningPoints;
      SetDefinition(shown);
    }
  }
  Notice();
}

}  // namespace prices
