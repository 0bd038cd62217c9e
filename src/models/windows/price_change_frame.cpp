#include "models/windows/price_change_frame.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <cstdlib>

#include "events/price_change.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/fuzzy_grade_dialog.h"

namespace models {

using foundation::MakeControl;

TFFr_Changes::TFFr_Changes(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  kind_list_ = MakeControl<QComboBox>(this, "ComboBox1");
  kind_list_->addItems({QStringLiteral("Changes in points"), QStringLiteral("Changes in %"),
                        QStringLiteral("Fuzzy Grade"), QStringLiteral("Non Active")});
  direction_list_ = MakeControl<QComboBox>(this, "ComboBox2");
  direction_list_->addItems({QStringLiteral("-"), QStringLiteral("+")});
  value_edit_ = MakeControl<QDoubleSpinBox>(this, "NumInp1");
  value_edit_->setDecimals(5);
  value_edit_->setMaximum(100000);
  unit_label_ = MakeControl<QLabel>(this, "Label1");
  grade_panel_ = MakeControl<QWidget>(this, "Panel1");
  auto* grade_row = new QHBoxLayout(grade_panel_);
  grade_row->setContentsMargins(0, 0, 0, 0);
  grade_list_ = MakeControl<QComboBox>(grade_panel_, "ComboBox3");
  grade_count_ = MakeControl<QSpinBox>(grade_panel_, "SpinEdit2");
  grade_count_->setRange(2, 10);
  grade_count_->setReadOnly(true);
  grade_count_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  auto* ask = MakeControl<QPushButton>(grade_panel_, "BitBtnGrades", QStringLiteral("..."));
  grade_row->addWidget(grade_list_);
  grade_row->addWidget(grade_count_);
  grade_row->addWidget(ask);
  row->addWidget(kind_list_);
  row->addWidget(direction_list_);
  row->addWidget(value_edit_);
  row->addWidget(unit_label_);
  row->addWidget(grade_panel_);
  row->addStretch(1);
  connect(kind_list_, &QComboBox::activated, this, [this] {
    ComboBox1Change();
    emit KindChanged();
  });
  connect(ask, &QPushButton::clicked, this, [this] { AskGradeCount(); });
}

void TFFr_Changes::DoWhenFormCreate(int Number, QWidget* Editor, const std::string& MinusText,
                                    const std::string& PlusText, bool AllowNotActive,
                                    bool ShowSign) {
  setting_up_ = true;
  number_ = Number;
  editor_ = Editor;
  show_sign_ = ShowSign;
  allow_not_active_ = AllowNotActive;
  direction_list_->setVisible(ShowSign);
  if (!AllowNotActive && kind_list_->count() == 4) kind_list_->removeItem(3);
  direction_list_->setItemText(0, QString::fromStdString(MinusText));
  direction_list_->setItemText(1, QString::fromStdString(PlusText));
  ShowChange({events::PriceChangeGrade, 1, 1, 5});
  setting_up_ = false;
}

void TFFr_Changes::ComboBox1Change() {
  const int kind = kind_list_->currentIndex();
  unit_label_->setText(kind == 0 ? QStringLiteral("pt") : kind == 1 ? QStringLiteral("%") : QString());
  unit_label_->setVisible(kind == 0 || kind == 1);
  value_edit_->setVisible(kind == 0 || kind == 1);
  grade_panel_->setVisible(kind == 2);
  direction_list_->setVisible(kind != 3 && show_sign_);
}

void TFFr_Changes::RebuildGrades(int grades, int select) {
  grade_list_->clear();
  for (int i = 0; i <= grades; ++i)
    grade_list_->addItem(QString::fromStdString(events::PriceChangeText(grades, i)));
  grade_list_->setCurrentIndex(select);
}

void TFFr_Changes::ShowChange(const events::PriceChangeSpec& Spec) {
  kind_list_->setCurrentIndex(std::min<int>(Spec.Type, kind_list_->count() - 1));
  ComboBox1Change();
  if (Spec.Type == events::PriceChangeGrade) {
    value_edit_->setValue(1);
    if (show_sign_) direction_list_->setCurrentIndex(Spec.GradeIndex < 0 ? 0 : 1);
    const int grades = std::clamp<int>(Spec.GradeCount, 2, 10);
    grade_count_->setValue(grades);
    RebuildGrades(grades, std::min(std::abs(Spec.GradeIndex), grades));
  } else {
    value_edit_->setValue(std::fabs(Spec.Value));
    direction_list_->setCurrentIndex(Spec.Value >= 0 ? 1 : 0);
    grade_count_->setValue(2);
    RebuildGrades(2, 1);
  }
}

void TFFr_Changes::ReadChange(events::PriceChangeSpec& Spec) const {
  Spec.Type = static_cast<uint8_t>(kind_list_->currentIndex());
  const bool minus = direction_list_->currentIndex() == 0;
  if (Spec.Type == events::PriceChangePoints || Spec.Type == events::PriceChangePercent) {
    Spec.Value = minus ? -value_edit_->value() : value_edit_->value();
  } else if (Spec.Type == events::PriceChangeGrade) {
    Spec.GradeIndex = grade_list_->currentIndex();
    Spec.GradeCount = grade_count_->value();
    if (show_sign_ && minus) Spec.GradeIndex = -Spec.GradeIndex;
  }
}

int TFFr_Changes::CombinationCount(bool SkipNoChange) const {
  events::PriceChangeSpec spec{};
  ReadChange(spec);
  switch (spec.Type) {
    case events::PriceChangePoints:
    case events::PriceChangePercent: return 2;
    case events::PriceChangeGrade:
      return spec.GradeCount * (show_sign_ ? 2 : 1) + (SkipNoChange ? 0 : 1);
    default: return 1;
  }
}

void TFFr_Changes::AskGradeCount() {
  if (const std::optional<int> grades =
          ChooseFuzzyGrade(this, grade_count_->value(), grade_count_->maximum()))
    grade_count_->setValue(*grades);
  const int previous = grade_list_->currentIndex();
  const int count = grade_count_->value();
  RebuildGrades(count, previous >= 0 && previous <= count ? previous : count);
}

}  // namespace models
