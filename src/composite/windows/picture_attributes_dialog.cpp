/*
 * Lets the user edit a picture's header, size and background in a modal dialog. The constructor
 * copies the given attributes into the controls and Value builds a new set from them, so the
 * caller's own copy is not changed. EditPictureAttributes ties the steps together and returns
 * nothing unless the dialog was accepted.
 */
#include "composite/windows/picture_attributes_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/windows/window_builder.h"

namespace composite {

using foundation::MakeControl;

TDD_WWW::TDD_WWW(const PictureAttributes& Value, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("DD_WWW");
  setWindowTitle("Picture Attributes");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  header_label_ = MakeControl<QLabel>(this, "Label1", "Header");
  header_ = MakeControl<QLineEdit>(this, "Edit1");
  header_->setText(QString::fromStdString(Value.Header));
  width_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  // The range has to come before the value: a new spin box ends at 99 and would cut a width of 600
  // down to that.
  width_->setRange(10, 10000);
  width_->setValue(Value.Picture.PictureWidth);
  height_ = MakeControl<QSpinBox>(this, "SpinEdit2");
  height_->setRange(10, 10000);
  height_->setValue(Value.Picture.PictureHeight);
  grade_ = MakeControl<QCheckBox>(this, "CheckBox1", "Use grade colored background");
  grade_->setChecked(Value.Picture.GradeBackground);
  grid->addWidget(header_label_, 0, 0);
  grid->addWidget(header_, 0, 1);
  grid->addWidget(MakeControl<QLabel>(this, "Label2", "Width"), 1, 0);
  grid->addWidget(width_, 1, 1);
  grid->addWidget(MakeControl<QLabel>(this, "Label3", "Height"), 2, 0);
  grid->addWidget(height_, 2, 1);
  layout->addLayout(grid);
  layout->addWidget(grade_);
  const foundation::OkCancelRow row = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(row.row);
  resize(320, 170);
  CompleteCreation();
}

// Starts from a default PictureAttributes, so any field without a control here comes back with its
// default and not with the value passed in.
PictureAttributes TDD_WWW::Value() const {
  PictureAttributes v;
  v.Header = header_->text().toStdString();
  v.Picture.PictureWidth = width_->value();
  v.Picture.PictureHeight = height_->value();
  v.Picture.GradeBackground = grade_->isChecked();
  return v;
}

// The header is merely greyed out; Value still returns its text.
void TDD_WWW::DisableHeader() {
  header_label_->setEnabled(false);
  header_->setEnabled(false);
}

std::optional<PictureAttributes> EditPictureAttributes(QWidget* Parent, const PictureAttributes& Value,
                                                       bool WithoutHeader) {
  TDD_WWW dialog(Value, Parent);
  if (WithoutHeader) dialog.DisableHeader();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

}  // namespace composite
