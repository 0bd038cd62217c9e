#include "chartdata/windows/planetary_picture_dialog.h"

#include <cmath>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "chartdata/picture_formula_editing.h"
#include "foundation/chart_accessors.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/window_builder.h"

namespace chartdata {

using foundation::MakeControl;
using foundation::THEditMask;
using foundation::THEditMaskType;

namespace {

QString Glyph(uint8_t ch) { return QString::fromStdString(foundation::GlyphText(ch)); }

THEditMask* AngleEdit(QWidget* parent, const char* name, THEditMaskType type, double value) {
  auto* edit = MakeControl<THEditMask>(parent, name);
  edit->SetHEditMaskType(type);
  edit->SetValue(value);
  return edit;
}

}  // namespace

TDD_Planetary_Picture::TDD_Planetary_Picture(const foundation::PointFormula& Formula,
                                             const foundation::GlyphSettings& Glyphs,
                                             PictureMomentSource Moments, QWidget* parent)
    : TCorvaFontForm(parent), formula_(Formula), glyphs_(Glyphs), moments_(std::move(Moments)) {
  setObjectName("DD_Planetary_Picture");
  setWindowTitle("Радакция Планетарных Фигур");
  const QFont symbols = foundation::SymbolFont(16);

  auto* picture = MakeControl<QLabel>(this, "Label1", Glyph(Glyphs.ObjectGlyph[34]) + " =");
  picture->setFont(symbols);
  formula_text_ = MakeControl<QLineEdit>(this, "Edit1");
  formula_text_->setReadOnly(true);
  formula_text_->setFont(symbols);

  objects_ = MakeControl<QListWidget>(this, "ListBox1");
  objects_->setFont(symbols);
  objects_->setViewMode(QListView::IconMode);
  objects_->setFlow(QListView::LeftToRight);
  objects_->setWrapping(true);
  objects_->setGridSize(QSize(32, 32));
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot) {
    if (slot == 15 || slot == 16 || slot == 34) continue;
    auto* item = new QListWidgetItem(Glyph(Glyphs.ObjectGlyph[static_cast<size_t>(slot)]), objects_);
    item->setData(Qt::UserRole, slot);
    item->setToolTip(QString::fromStdString(Glyphs.ObjectSlotNames[static_cast<size_t>(slot)]));
  }
  objects_->setCurrentRow(0);
  auto* plus = MakeControl<QPushButton>(this, "BitBtnPlus", "+");
  auto* minus = MakeControl<QPushButton>(this, "BitBtnMinus", "-");

  sign_ = MakeControl<QComboBox>(this, "ComboBox1");
  sign_->setFont(symbols);
  for (int s = 1; s <= foundation::NumSigns; ++s) sign_->addItem(Glyph(Glyphs.SignGlyph[static_cast<size_t>(s)]));
  degree_ = AngleEdit(this, "HEditMask2", THEditMaskType::L360, 0);
  degree_->SetMaxValue(29.5959);
  auto* fixed = MakeControl<QPushButton>(this, "BitBtnFixed", "+");
  rate_ = AngleEdit(this, "HEditMask1", THEditMaskType::L10000, 100);
  auto* motionPlus = MakeControl<QPushButton>(this, "BitBtnMotionPlus", "+");
  auto* motionMinus = MakeControl<QPushButton>(this, "BitBtnMotionMinus", "-");
  auto* clear = MakeControl<QPushButton>(this, "BitBtnClear", "Очистка");

  auto* calculator = MakeControl<QGroupBox>(this, "GroupBox1", "Circle Calculator");
  auto* t1 = MakeControl<QPushButton>(calculator, "BitBtnT1", "T1");
  auto* t2 = MakeControl<QPushButton>(calculator, "BitBtnT2", "T2");
  l1_ = AngleEdit(calculator, "HEditMaskL1", THEditMaskType::L360, 10);
  l2_ = AngleEdit(calculator, "HEditMaskL2", THEditMaskType::L360, 30);
  calculate_ = MakeControl<QPushButton>(calculator, "BitBtnCalculate", "Calculate");
  calculate_->setEnabled(false);
  auto* calcLayout = new QGridLayout(calculator);
  calcLayout->addWidget(t1, 0, 0);
  calcLayout->addWidget(MakeControl<QLabel>(calculator, "LabelL1", "L1"), 0, 1);
  calcLayout->addWidget(l1_, 0, 2);
  calcLayout->addWidget(t2, 1, 0);
  calcLayout->addWidget(MakeControl<QLabel>(calculator, "LabelL2", "L2"), 1, 1);
  calcLayout->addWidget(l2_, 1, 2);
  calcLayout->addWidget(calculate_, 2, 0, 1, 3);

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addWidget(formula_text_, 1);
  top->addWidget(clear);
  auto* objectButtons = new QVBoxLayout;
  objectButtons->addWidget(plus);
  objectButtons->addWidget(minus);
  objectButtons->addStretch(1);
  auto* objectRow = new QHBoxLayout;
  objectRow->addWidget(objects_, 1);
  objectRow->addLayout(objectButtons);
  auto* fixedRow = new QHBoxLayout;
  fixedRow->addWidget(degree_);
  fixedRow->addWidget(sign_);
  fixedRow->addWidget(fixed);
  fixedRow->addStretch(1);
  auto* motionRow = new QHBoxLayout;
  rate_->setMinimumWidth(140);
  motionRow->addWidget(rate_);
  motionRow->addWidget(MakeControl<QLabel>(this, "Label3", "градус/год"));
  motionRow->addWidget(motionPlus);
  motionRow->addWidget(motionMinus);
  motionRow->addStretch(1);
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(objectRow, 1);
  layout->addLayout(fixedRow);
  layout->addWidget(
      MakeControl<QLabel>(this, "Label2", "Равномерное движение(начало цикла 1.1.2000 0:00GMT)"));
  layout->addLayout(motionRow);
  layout->addWidget(calculator);
  layout->addLayout(buttons.row);
  resize(560, 460);

  connect(plus, &QPushButton::clicked, this, [this] {
    AddFormulaObject(formula_, ChosenSlot());
    Changed();
  });
  connect(minus, &QPushButton::clicked, this, [this] {
    SubtractFormulaObject(formula_, ChosenSlot());
    Changed();
  });
  connect(fixed, &QPushButton::clicked, this, [this] {
    AddFixedPoint(formula_, sign_->currentIndex(), foundation::EditPackedValue(degree_));
    Changed();
  });
  connect(motionPlus, &QPushButton::clicked, this, [this] {
    AddUniformMotion(formula_, foundation::EditPackedValue(rate_), false);
    Changed();
  });
  connect(motionMinus, &QPushButton::clicked, this, [this] {
    AddUniformMotion(formula_, foundation::EditPackedValue(rate_), true);
    Changed();
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    formula_.clear();
    Changed();
  });
  connect(t1, &QPushButton::clicked, this, [this] { PickMoment(0); });
  connect(t2, &QPushButton::clicked, this, [this] { PickMoment(1); });
  connect(calculate_, &QPushButton::clicked, this, [this] { Calculate(); });
  Changed();
  CompleteCreation();
}

uint8_t TDD_Planetary_Picture::ChosenSlot() const {
  const QListWidgetItem* item = objects_->currentItem();
  return static_cast<uint8_t>(item ? item->data(Qt::UserRole).toInt() : 0);
}

void TDD_Planetary_Picture::Changed() {
  std::string glyphs;
  foundation::FormulaToGlyphs(formula_, glyphs, glyphs_);
  formula_text_->setText(QString::fromStdString(glyphs));
  calculate_->setEnabled(t_[0] != foundation::MissingValue && t_[1] != foundation::MissingValue &&
                         t_[0] != t_[1]);
}

void TDD_Planetary_Picture::PickMoment(int Which) {
  if (!moments_.EditChart) return;
  foundation::ChartRecord chart = charts_[Which].value_or(moments_.StartingChart);
  const std::string title = Which == 0 ? "TMin" : "TMax";
  chart.Name = title;
  const std::optional<foundation::ChartRecord> edited = moments_.EditChart(title, chart);
  if (!edited) return;
  charts_[Which] = *edited;
  t_[Which] = foundation::ChartT(*edited);
  Changed();
}

void TDD_Planetary_Picture::Calculate() {
  const std::optional<UniformMotion> motion =
      CircleCalculation(t_[0], t_[1], l1_->GetRealValue(), l2_->GetRealValue());
  if (!motion) return;
  rate_->SetValue(static_cast<double>(foundation::DegToDms(std::abs(motion->Rate))));
  sign_->setCurrentIndex(foundation::ZodiacSignOf(motion->Position) - 1);
  degree_->SetValue(static_cast<double>(foundation::DegToDms(foundation::RealMod(30, motion->Position))));
  formula_ = UniformMotionFormula(*motion);
  Changed();
}

std::optional<foundation::PointFormula> ShowPlanetaryPictureDialog(
    QWidget* Parent, const foundation::PointFormula& Formula,
    const foundation::GlyphSettings& Glyphs, PictureMomentSource Moments) {
  TDD_Planetary_Picture dialog(Formula, Glyphs, std::move(Moments), Parent);
  std::optional<foundation::PointFormula> edited = foundation::ShowModal(dialog);
  if (edited && edited->size() > foundation::PlanetaryPictureMaxCodes)
    edited->resize(foundation::PlanetaryPictureMaxCodes);
  return edited;
}

}  // namespace chartdata
