#include "astro/windows/polar_house_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"

namespace astro {
namespace {

// The list offers systems 5..10 and proposes the fifth line.
constexpr int kFirstOffered = HouseEqualAscendant;
constexpr int kLastOffered = HouseMorinus;

}  // namespace

TDD_AfterPolar::TDD_AfterPolar(int Proposed, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("DD_AfterPolar");
  setWindowTitle("House System");
  label_ = foundation::MakeControl<QLabel>(
      this, "Label1",
      "For high latitudes (near the Polar circle) we recommend to use one of these house "
      "system :");
  label_->setWordWrap(true);
  list_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  for (int s = kFirstOffered; s <= kLastOffered; ++s)
    list_->addItem(QString::fromUtf8(HouseSystemNames[s]));
  if (Proposed >= kFirstOffered && Proposed <= kLastOffered)
    list_->setCurrentRow(Proposed - kFirstOffered);

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons.row);
  resize(360, 260);
  CompleteCreation();
}

std::optional<int> TDD_AfterPolar::Value() const {
  const int row = list_->currentRow();
  if (row < 0 || list_->selectedItems().isEmpty()) return std::nullopt;
  return row + kFirstOffered;
}

void TDD_AfterPolar::showEvent(QShowEvent* event) {
  setWindowTitle("Система Домов");
  label_->setText(
      "На высоких широтах мы рекомендуем Вам использовать одну из нижеперечисленных систем "
      "Домов");
  TCorvaFontForm::showEvent(event);
}

std::optional<int> AskPolarHouseSystem(const QFont& font, CalcOptionsRecord& Calc) {
  TDD_AfterPolar dialog;
  dialog.setFont(font);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const std::optional<int> chosen = dialog.Value();
  if (chosen) Calc.House_System = static_cast<uint8_t>(*chosen);
  foundation::BroadcastToForms(foundation::MsgPolarChoice, 0, 0);
  return chosen;
}

}  // namespace astro
