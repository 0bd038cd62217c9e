/*
 * Fills a small form from a record of three values and reads the record back from its controls.
 * EditTemplateValues puts the form on the stack and shows it modally. The caller's record is only
 * read, so an edit reaches the caller through the returned optional alone. The OK button ends in
 * accept(), which can refuse to close.
 */
#include "foundation/windows/template_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace foundation {

TemplateDialog::TemplateDialog(const TemplateValues& Values, QWidget* parent)
    : TCorvaFontForm(parent) {
  setObjectName("DD_Template");
  setWindowTitle("Template");
  name_edit_ = MakeControl<QLineEdit>(this, "Edit1");
  count_spin_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  // The spin box clamps what setValue gives it: a Count of 150 shows as 99, and Value() then
  // returns 99.
  count_spin_->setRange(1, 99);
  enabled_check_ = MakeControl<QCheckBox>(this, "CheckBox1", "Enabled");

  name_edit_->setText(QString::fromStdString(Values.Name));
  count_spin_->setValue(Values.Count);
  enabled_check_->setChecked(Values.Enabled);

  auto* fields = new QFormLayout;
  fields->addRow("Name", name_edit_);
  fields->addRow("Count", count_spin_);
  fields->addRow(enabled_check_);
  const OkCancelRow buttons = MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons.row);
  resize(280, 140);
  CompleteCreation();
}

TemplateValues TemplateDialog::Value() const {
  TemplateValues v;
  v.Name = name_edit_->text().toStdString();
  v.Count = count_spin_->value();
  v.Enabled = enabled_check_->isChecked();
  return v;
}

void TemplateDialog::accept() {
  // Trimming serves the test only: " a " passes and Value() returns it with its spaces.
  if (name_edit_->text().trimmed().isEmpty()) {
    platform::ShowMessage("The name must not be empty.");
    return;
  }
  TCorvaFontForm::accept();
}

std::optional<TemplateValues> EditTemplateValues(QWidget* Parent, const TemplateValues& Values) {
  TemplateDialog dialog(Values, Parent);
  return ShowModal(dialog);
}

}  // namespace foundation
