#pragma once
// "Price Index" (TDD_Stock_Index): one analysed index edited in the shared index frame.

#include <optional>

#include "foundation/windows/base_windows.h"
#include "prices/index_definition.h"
#include "prices/windows/index_selector_frame.h"

namespace composite {

class TDD_Stock_Index : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Every index kind offered; Zigzag opens the filtered wave from the frame.
  TDD_Stock_Index(const prices::IndexDefinition& Definition, prices::ZigzagEditor Zigzag,
                  QWidget* parent = nullptr);

  // The definition with the frame's kind and its fields.
  prices::IndexDefinition Value() const;
  prices::TFrame_Stock_Index* Frame() const { return frame_; }

 private:
  prices::IndexDefinition definition_;
  prices::TFrame_Stock_Index* frame_;  // Frame_Stock_Index1
};

// The dialog modally; the edited definition on OK, nothing on Cancel.
std::optional<prices::IndexDefinition> ShowPriceIndexDialog(QWidget* Parent,
                                                            const prices::IndexDefinition& Definition,
                                                            prices::ZigzagEditor Zigzag);

}  // namespace composite
