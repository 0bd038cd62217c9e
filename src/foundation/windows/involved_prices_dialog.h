#pragma once
// "Algorithm to calculate price points": how an event test takes the two price points of an
// interval. For the left and the right moment it chooses the bar (the nearest bar at or before
// the moment, the nearest bar, or the bar after) and the price field (Close, Open, High, Low),
// with a small picture of the choice. The event tests open it with the price fields fixed to the
// close; the options window with every choice.

#include <cstdint>
#include <optional>

#include "foundation/windows/base_windows.h"

class QComboBox;
class QWidget;

namespace foundation {

// The price-point settings (the trader settings keep them under these names).
struct InvolvedPricesChoice {
  int32_t GetInvolvedPrices_TBeg = -1;       // -1 at or before, 0 nearest, 1 after
  int32_t GetInvolvedPrices_TEnd = 1;
  int32_t GetInvolvedPrices_TBeg_Index = 0;  // 0 Close, 1 Open, 2 High, 3 Low
  int32_t GetInvolvedPrices_TEnd_Index = 1;

  friend bool operator==(const InvolvedPricesChoice&, const InvolvedPricesChoice&) = default;
};

class TDD_Involved_Prices : public TCorvaFontForm {
  Q_OBJECT
 public:
  // With FixedFields both price fields show "Close", disabled, and Value() keeps the fields of
  // Choice.
  TDD_Involved_Prices(const InvolvedPricesChoice& Choice, bool FixedFields,
                      QWidget* parent = nullptr);

  InvolvedPricesChoice Value() const;
  // The bars of the sample prices the picture's arrow joins (left 1 or 2, right 4 or 5).
  int LeftBar() const;
  int RightBar() const;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void PaintPicture(QWidget& Box);

  InvolvedPricesChoice choice_;
  bool fixed_fields_;
  QComboBox *left_bar_, *right_bar_, *left_field_, *right_field_;
  QWidget* picture_;
};

// Shows the dialog modally: the edited choice on OK, nothing on Cancel.
std::optional<InvolvedPricesChoice> EditInvolvedPrices(QWidget* Parent,
                                                       const InvolvedPricesChoice& Choice,
                                                       bool FixedFields);

}  // namespace foundation
