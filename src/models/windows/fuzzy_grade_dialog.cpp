#include "models/windows/fuzzy_grade_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include "events/price_change.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"

namespace models {

using foundation::MakeControl;

TDFuzzy_Grade::TDFuzzy_Grade(int Grade, int MaxGrade, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName(QStringLiteral("DFuzzy_Grade"));
  setWindowTitle(QStringLiteral("Fuzzification Grade"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeControl<QLabel>(this, "Label1", QStringLiteral("Max Grade")));
  grade_edit_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  grade_edit_->setRange(2, std::max(2, MaxGrade));
  grade_edit_->setValue(Grade);
  layout->addWidget(grade_edit_);
  layout->addWidget(MakeControl<QLabel>(this, "Label2", QStringLiteral("Grades Signature")));
  grade_list_ = MakeControl<QListWidget>(this, "ListBox1");
  layout->addWidget(grade_list_, 1);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
  connect(grade_edit_, &QSpinBox::valueChanged, this, [this] { ShowGrades(); });
  ShowGrades();
  resize(260, 360);
}

void TDFuzzy_Grade::ShowGrades() {
  grade_list_->clear();
  const int grades = grade_edit_->value();
  QFont f = font();
  f.setPixelSize(22);
  for (int i = 1; i <= grades; ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(events::PriceChangeText(grades, i)));
    // From blue for the first grade to red for the last.
    const double t = grades > 1 ? double(i - 1) / (grades - 1) : 0;
    item->setForeground(QColor(int(255 * t), 0, int(255 * (1 - t))));
    item->setFont(f);
    item->setSizeHint(QSize(0, 24));
    grade_list_->addItem(item);
  }
}

int TDFuzzy_Grade::Value() const { return grade_edit_->value(); }

std::optional<int> ChooseFuzzyGrade(QWidget* Parent, int Grade, int MaxGrade) {
  TDFuzzy_Grade dialog(Grade, MaxGrade, Parent);
  return foundation::ShowModal(dialog);
}

}  // namespace models
