/*
 * Lets the user type a picture size or pick an earlier one, and hands the result back to the
 * caller's choice record. The dialog works on its own copy of that record, so the caller's current
 * size and history change only after a size has been accepted. Picking from the list merely fills
 * the two edits, and the result is read from them.
 */
#include "strategies/windows/bitmap_size_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/window_builder.h"

namespace strategies {

namespace {

foundation::TLongEditMask* SizeEdit(QWidget* Parent, const char* Name, int32_t Value) {
  auto* e = foundation::MakeControl<foundation::TLongEditMask>(Parent, Name);
  e->SetMinValue(10);
  e->SetMaxValue(10000);
  e->SetValue(Value);
  // Five characters are just enough for the maximum, 10000.
  e->setMaxLength(5);
  return e;
}

// The edit's number as typed (focus may not have left it), else the value it holds.
int32_t TypedValue(const foundation::TLongEditMask* Edit) {
  bool ok = false;
  const int v = Edit->text().trimmed().toInt(&ok);
  // Text that is no number, or one outside the limits such as 5 or 20000, is passed over in favour
  // of the value the edit holds.
  return ok && v >= Edit->GetMinValue() && v <= Edit->GetMaxValue() ? v : Edit->GetValue();
}

}  // namespace

TDD_BMP2::TDD_BMP2(const BitmapSizeChoice& Values, QWidget* parent)
    : foundation::TCorvaFontForm(parent), values_(Values) {
  setObjectName("DD_BMP2");
  setWindowTitle("BMP Format");
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  width_ = SizeEdit(this, "LongEditMask1", Values.Current.Width);
  height_ = SizeEdit(this, "LongEditMask2", Values.Current.Height);
  history_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  // Items are added in history order, so an item's index is also its index in the history.
  for (int k = 0; k < Values.Count; ++k) {
    const BitmapSize& s = Values.History[static_cast<size_t>(k)];
    history_->addItem(QString("W=%1  H=%2").arg(s.Width).arg(s.Height));
  }
  // activated comes from a choice by the user, not from setCurrentIndex, so preselecting an item
  // leaves the edits alone.
  connect(history_, &QComboBox::activated, this, [this](int k) {
    if (k < 0 || k >= values_.Count) return;
    width_->SetValue(values_.History[static_cast<size_t>(k)].Width);
    height_->SetValue(values_.History[static_cast<size_t>(k)].Height);
  });
  auto* fields = new QFormLayout;
  fields->addRow(foundation::MakeControl<QLabel>(this, "Label1", "Width"), width_);
  fields->addRow(foundation::MakeControl<QLabel>(this, "Label2", "Height"), height_);
  fields->addRow(history_);
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons.row);
  resize(220, 130);
  CompleteCreation();
}

void TDD_BMP2::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  // The labels are looked up by the names given in the constructor, so a name must be changed in
  // both places.
  findChild<QLabel*>("Label1")->setText("Ширина");
  findChild<QLabel*>("Label2")->setText("Высота");
  // The newest size is shown selected; the edits keep the current size.
  const QSignalBlocker quiet(history_);
  if (history_->count() > 0) history_->setCurrentIndex(0);
}

BitmapSize TDD_BMP2::Value() const { return {TypedValue(width_), TypedValue(height_)}; }

std::optional<BitmapSize> EditBitmapSize(QWidget* Parent, BitmapSizeChoice& Values) {
  TDD_BMP2 dialog(Values, Parent);
  std::optional<BitmapSize> chosen = foundation::ShowModal(dialog);
  // Without a chosen size the caller's record stays as it was.
  if (chosen) Values.Choose(*chosen);
  return chosen;
}

}  // namespace strategies
