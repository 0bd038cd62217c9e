#pragma once
// "Picture Attributes" (TDD_WWW): the header, size and background of a picture the composite
// windows save.

#include <optional>
#include <string>

#include "composite/picture_settings.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace composite {

struct PictureAttributes {
  std::string Header;
  PictureSettings Picture;
};

class TDD_WWW : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TDD_WWW(const PictureAttributes& Value, QWidget* parent = nullptr);

  PictureAttributes Value() const;
  // The header label and edit greyed out (the picture carries no caption).
  void DisableHeader();

 private:
  QLabel* header_label_;   // Label1
  QLineEdit* header_;      // Edit1
  QSpinBox* width_;        // SpinEdit1
  QSpinBox* height_;       // SpinEdit2
  QCheckBox* grade_;       // CheckBox1
};

// The dialog modally, its header disabled when asked; the edited attributes on OK.
std::optional<PictureAttributes> EditPictureAttributes(QWidget* Parent, const PictureAttributes& Value,
                                                       bool WithoutHeader);

}  // namespace composite
