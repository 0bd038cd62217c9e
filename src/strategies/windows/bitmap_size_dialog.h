#pragma once
// "BMP Format" (TDD_BMP2): the width and height of the picture the strategy window copies to
// the clipboard, with the sizes chosen before in a list.

#include <optional>

#include "foundation/windows/base_windows.h"
#include "strategies/strategy_view.h"

class QComboBox;

namespace foundation {
class TLongEditMask;
}

namespace strategies {

class TDD_BMP2 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TDD_BMP2(const BitmapSizeChoice& Values, QWidget* parent = nullptr);
  // The width and height the edits show.
  BitmapSize Value() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  BitmapSizeChoice values_;
  foundation::TLongEditMask* width_;
  foundation::TLongEditMask* height_;
  QComboBox* history_;
};

// The size chosen on OK, taken into Values (current size and history).
std::optional<BitmapSize> EditBitmapSize(QWidget* Parent, BitmapSizeChoice& Values);

}  // namespace strategies
