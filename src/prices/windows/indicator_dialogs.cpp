#include "prices/windows/indicator_dialogs.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/break_key.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/colour_grid.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/ini_controls.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "prices/index_definition.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"

namespace prices {
namespace {

using foundation::MakeControl;

QComboBox* FieldCombo(QWidget* parent, int32_t Field, bool Typical) {
  const auto& n = DialogFieldNames;
  QComboBox* c = MakeListCombo(parent, "ComboBox2", {n[0], n[1], n[2], n[3], n[4], n[5]}, -1);
  if (Typical) c->addItem(TypicalPriceName);
  if (Field >= 0 && Field < c->count()) c->setCurrentIndex(Field);
  return c;
}

// A -1 hides the label and the control.
void ShowGiven(QWidget* Label, QWidget* Control, int32_t Given) {
  if (Label) Label->setVisible(Given != -1);
  Control->setVisible(Given != -1);
}

// Left of the pointer, 10 pixels below it.
void PlaceAtPointer(QWidget* w) {
  w->adjustSize();
  const QPoint p = QCursor::pos();
  w->move(std::max(0, p.x() - w->width()), std::max(0, p.y() + 10));
}

template <class Dialog>
bool Confirmed(Dialog& dialog, QWidget* Owner, bool AtPointer) {
  if (Owner) dialog.setFont(Owner->font());
  if (AtPointer)
    PlaceAtPointer(&dialog);
  else
    foundation::PlaceNearCursor(&dialog, true, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

foundation::TLongEditMask* MakeWindowEdit(QWidget* Parent, const char* Name, int32_t Min,
                                          int32_t Value) {
  auto* e = MakeControl<foundation::TLongEditMask>(Parent, Name);
  e->SetMinValue(Min);
  e->SetMaxValue(MaxIndexWindow);
  e->SetValue(Value);
  return e;
}

QComboBox* MakeListCombo(QWidget* Parent, const char* Name,
                         std::initializer_list<const char*> Items, int32_t Index) {
  auto* c = MakeControl<QComboBox>(Parent, Name);
  for (const char* item : Items) c->addItem(item);
  if (Index >= 0 && Index < c->count()) c->setCurrentIndex(Index);
  return c;
}

QComboBox* MakeMethodCombo(QWidget* Parent, const char* Name, int32_t Method) {
  const auto& n = SmoothingMethodNames;
  return MakeListCombo(Parent, Name, {n[0], n[1], n[2], n[3]}, Method);
}

void SmoothingDialogBase::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  if (t.size() == 1 && foundation::IsBreakKey(t.at(0).unicode())) foundation::BreakKeyFlag = 1;
  foundation::TAjustXYForm::keyPressEvent(e);
}

// ---- TII_I1 ----------------------------------------------------------------------------------

TII_I1::TII_I1(const std::string& Caption, const SmoothingParams& Params,
               const std::string& PanelText, QWidget* parent)
    : SmoothingDialogBase(parent), given_(Params) {
  setObjectName("II_I1");
  setWindowTitle(QString::fromStdString(Caption));
  auto* panel = MakeControl<QLabel>(this, "Panel1", QString::fromStdString(PanelText));
  panel->setFrameShape(QFrame::Panel);
  panel->setAlignment(Qt::AlignCenter);
  auto* l1 = MakeControl<QLabel>(this, "Label1", "Окно");
  auto* l2 = MakeControl<QLabel>(this, "Label2", "Метод");
  auto* l3 = MakeControl<QLabel>(this, "Label3", "Что сглаживаем");
  window_ = MakeWindowEdit(this, "LongEditMask1", 1, Params.Window == -1 ? 10 : Params.Window);
  method_ = MakeMethodCombo(this, "ComboBox1", Params.Method);
  field_ = FieldCombo(this, Params.Field, false);
  ShowGiven(l1, window_, Params.Window);
  ShowGiven(l2, method_, Params.Method);
  ShowGiven(l3, field_, Params.Field);
  auto* grid = new QGridLayout;
  grid->addWidget(l1, 0, 0);
  grid->addWidget(window_, 0, 1);
  grid->addWidget(l2, 1, 0);
  grid->addWidget(method_, 1, 1);
  grid->addWidget(l3, 2, 0);
  grid->addWidget(field_, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addLayout(grid);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
  CompleteCreation();
}

SmoothingParams TII_I1::Value() const {
  return {given_.Window == -1 ? -1 : TypedValue(window_),
          given_.Method == -1 ? -1 : method_->currentIndex(),
          given_.Field == -1 ? -1 : field_->currentIndex()};
}

std::optional<SmoothingParams> AskSmoothingParams(QWidget* Owner, const std::string& Caption,
                                                  const SmoothingParams& Params,
                                                  const std::string& PanelText) {
  TII_I1 dialog(Caption, Params, PanelText, Owner);
  if (!Confirmed(dialog, Owner, true)) return std::nullopt;
  return dialog.Value();
}

// ---- TII_I1_Relative -------------------------------------------------------------------------

TII_I1_Relative::TII_I1_Relative(const std::string& Caption, const RpoParams& Params,
                                 QWidget* parent)
    : SmoothingDialogBase(parent), given_(Params) {
  setObjectName("II_I1_Relative");
  setWindowTitle(QString::fromStdString(Caption));
  auto* l2 = MakeControl<QLabel>(this, "Label2", "Метод");
  auto* l3 = MakeControl<QLabel>(this, "Label3", "Что сглаживаем");
  window1_ = MakeWindowEdit(this, "LongEditMask1", 1, Params.Window1 == -1 ? 1 : Params.Window1);
  window2_ = MakeWindowEdit(this, "LongEditMask2", 2, Params.Window2);
  window3_ = MakeWindowEdit(this, "LongEditMask3", 0, Params.Window3);
  method_ = MakeMethodCombo(this, "ComboBox1", Params.Method);
  field_ = FieldCombo(this, Params.Field, true);
  width_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  width_->setRange(1, 10);
  width_->setValue(Params.Width);
  grid_ = new foundation::ColourGrid(this);
  grid_->Select(Params.Colour);
  ShowGiven(nullptr, window1_, Params.Window1);
  ShowGiven(l2, method_, Params.Method);
  ShowGiven(l3, field_, Params.Field);
  auto* grid = new QGridLayout;
  int row = 0;
  const auto line = [&](QWidget* label, QWidget* control) {
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row++, 1);
  };
  line(new QLabel("MA1=Moving Average Period"), window1_);
  line(new QLabel("MA2=Moving Average  Period"), window2_);
  line(new QLabel("MA3=Moving Average  Period"), window3_);
  line(l2, method_);
  line(l3, field_);
  line(new QLabel("Width"), width_);
  auto* files = new QHBoxLayout;
  auto* load = MakeControl<QToolButton>(this, "SpeedButton1", "Load");
  auto* save = MakeControl<QToolButton>(this, "SpeedButton2", "Save");
  auto* defaults = MakeControl<QPushButton>(this, "BitBtn3", "Default");
  files->addWidget(load);
  files->addWidget(save);
  files->addStretch();
  files->addWidget(defaults);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Relative Oscillator=(MA1-MA2 )/Abs(MA3)"));
  layout->addWidget(new QLabel("if Period for MA3=0 then  =MA1-MA2"));
  layout->addLayout(grid);
  layout->addWidget(grid_);
  layout->addLayout(files);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
  connect(load, &QToolButton::clicked, this, &TII_I1_Relative::SpeedButton1Click);
  connect(save, &QToolButton::clicked, this, &TII_I1_Relative::SpeedButton2Click);
  connect(defaults, &QPushButton::clicked, this, &TII_I1_Relative::BitBtn3Click);
  CompleteCreation();
}

RpoParams TII_I1_Relative::Value() const {
  RpoParams p;
  p.Window1 = given_.Window1 == -1 ? -1 : TypedValue(window1_);
  p.Window2 = TypedValue(window2_);
  p.Window3 = TypedValue(window3_);
  p.Method = given_.Method == -1 ? -1 : method_->currentIndex();
  p.Field = given_.Field == -1 ? -1 : field_->currentIndex();
  const int32_t colour = grid_->Selected();
  p.Colour = colour >= 0 ? colour : given_.Colour;
  p.Width = width_->value();
  return p;
}

void TII_I1_Relative::BitBtn3Click() {
  foundation::TSpecIniFile ini(foundation::ProgramFolder() + RpoIniFile);
  ini.WriteInteger(RpoSection, "N_I_0_Smooth_Method", method_->currentIndex());
  ini.WriteInteger(RpoSection, "N_I_0_Smooth_Field", field_->currentIndex());
  ini.WriteInteger(RpoSection, "N_I_0_Smooth_Win1_Relative", TypedValue(window1_));
  ini.WriteInteger(RpoSection, "N_I_0_Smooth_Win2_Relative", TypedValue(window2_));
  ini.WriteInteger(RpoSection, "N_I_0_Smooth_Win3_Relative", TypedValue(window3_));
  foundation::ShowFailure(ini.UpdateFile());
}

void TII_I1_Relative::SpeedButton2Click() {
  const auto name = platform::SaveFileName("Save", foundation::ProgramFolder(),
                                           "Relative Price Oscillator (*.rpo *.RPO)");
  if (!name || name->empty()) return;
  foundation::TSpecIniFile ini(foundation::WithExtension(*name, ".rpo"));
  foundation::WriteControls(ini, "OPTIONS",
                            {window1_, window2_, window3_, method_, field_, width_});
  foundation::ShowFailure(ini.UpdateFile());
}

void TII_I1_Relative::SpeedButton1Click() {
  const auto name = platform::OpenFileName("Open", foundation::ProgramFolder(),
                                           "Relative Price Oscillator (*.rpo *.RPO)");
  if (!name || name->empty()) return;
  const foundation::TSpecIniFile ini(*name);
  foundation::ReadControls(ini, "OPTIONS",
                           {window1_, window2_, window3_, method_, field_, width_});
}

std::optional<RpoParams> AskRpoParams(QWidget* Owner, const std::string& Caption,
                                      const RpoParams& Params) {
  TII_I1_Relative dialog(Caption, Params, Owner);
  if (!Confirmed(dialog, Owner, true)) return std::nullopt;
  return dialog.Value();
}

// ---- TII_I4 ----------------------------------------------------------------------------------

TII_I4::TII_I4(const VolatilityParams& Params, QWidget* parent) : foundation::TAjustXYForm(parent) {
  setObjectName("II_I4");
  setWindowTitle("Volatility");
  source_ = MakeListCombo(this, "ComboBox2",
                      {"Historical Volatility (based on True Range)",
                       "Historical Volatility (based on Close changes)"},
                      Params.Source);
  method_ = MakeMethodCombo(this, "ComboBox1", Params.Method);
  const double period = Params.Alpha > 0 ? 2 / Params.Alpha - 1 : 15;
  period_ = new NumberInput("NumInp2", 1, 10000, 2, period, this);
  alpha_ = new NumberInput("NumInp1", 0, 1, 2, Params.Alpha, this);
  alpha_->setReadOnly(true);
  zero_below_ = new NumberInput("NumInp3", 0, 100, 2, Params.ZeroBelow, this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Kind"), 0, 0);
  grid->addWidget(source_, 0, 1, 1, 2);
  grid->addWidget(new QLabel("MA Method"), 1, 0);
  grid->addWidget(method_, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Smoothed Period"), 2, 0);
  grid->addWidget(period_, 2, 1);
  grid->addWidget(new QLabel("Alpha="), 3, 0);
  grid->addWidget(alpha_, 3, 1);
  grid->addWidget(new QLabel("If Volatility less than"), 4, 0);
  grid->addWidget(zero_below_, 4, 1);
  grid->addWidget(new QLabel("% set to zero"), 4, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
  connect(period_, &NumberInput::Changed, this, &TII_I4::RefreshAlpha);
  timer_ = new QTimer(this);
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, &TII_I4::RefreshAlpha);
  timer_->start();
  CompleteCreation();
}

// The alpha of the period; an alpha that already gives the period (a stored 0.1 for 19) stays.
void TII_I4::RefreshAlpha() {
  const double alpha = 2 / (period_->Value() + 1);
  if (std::fabs(alpha - alpha_->Value()) > 1e-12) alpha_->SetValue(alpha);
}

VolatilityParams TII_I4::Value() const {
  const_cast<TII_I4*>(this)->RefreshAlpha();
  return {source_->currentIndex(), method_->currentIndex(), alpha_->Value(), zero_below_->Value()};
}

std::optional<VolatilityParams> EditVolatility(QWidget* Owner, const VolatilityParams& Params) {
  TII_I4 dialog(Params, Owner);
  if (!Confirmed(dialog, Owner, false)) return std::nullopt;
  return dialog.Value();
}

// ---- TII_I5 ----------------------------------------------------------------------------------

TII_I5::TII_I5(const BigChangeParams& Params, QWidget* parent) : foundation::TAjustXYForm(parent) {
  setObjectName("II_I5");
  setWindowTitle("Big Changes");
  mode_ = MakeListCombo(this, "ComboBox1", {"Absolute Changes", "% Changes"}, Params.Mode);
  unit_ = MakeControl<QLabel>(this, "Label2", Params.Mode == 0 ? "points" : "%");
  min_change_ = new NumberInput("NumInp1", 0, 10000, 2, Params.MinChange, this);
  auto* grid = new QGridLayout;
  grid->addWidget(mode_, 0, 0, 1, 3);
  grid->addWidget(new QLabel("Min Changes"), 1, 0);
  grid->addWidget(min_change_, 1, 1);
  grid->addWidget(unit_, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
  connect(mode_, &QComboBox::currentIndexChanged, this,
          [this](int mode) { unit_->setText(mode == 0 ? "points" : "%"); });
  CompleteCreation();
}

BigChangeParams TII_I5::Value() const {
  return {static_cast<uint8_t>(mode_->currentIndex() == 0 ? 0 : 1), min_change_->Value()};
}

std::optional<BigChangeParams> EditBigChanges(QWidget* Owner, const BigChangeParams& Params) {
  TII_I5 dialog(Params, Owner);
  if (!Confirmed(dialog, Owner, false)) return std::nullopt;
  return dialog.Value();
}

}  // namespace prices
