#pragma once
// "Strategy": the small dialog in which a window that hands a curve or drawing to the strategy
// table lets the user name it and choose its colour and width; and the protocol by which every
// such window hands an element over (a free slot, the dialog, the element stored, the change
// broadcast).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/windows/base_windows.h"
#include "strategies/strategies_context.h"

class QLineEdit;
class QSpinBox;

namespace foundation {
class ColourGrid;
}

namespace strategies {

// A name that holds this marker is shown in the symbol font: the dialog (and the strategy
// lists) show its second "@"-separated word.
inline constexpr const char* SymbolFontNameMarker = "SetCorvaneFont@";

struct StrategyChoice {
  std::string Name;
  int32_t ColorIndex = 1;  // 0..15 of the colour grid
  int32_t Width = 2;       // 1..10
  int32_t Color() const;   // blue-green-red of the grid cell
  friend bool operator==(const StrategyChoice&, const StrategyChoice&) = default;
};

class TSS_S31 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S31(const StrategyChoice& Values, QWidget* parent = nullptr);

  // The controls' values; a name shown in the symbol font comes back with its marker.
  StrategyChoice Value() const;

 private:
  QLineEdit* name_edit_;
  foundation::ColourGrid* colours_;
  QSpinBox* width_spin_;
  bool symbol_name_ = false;
};

// Shows the dialog on Values with the colour NextColor offers; afterwards (OK or not) NextColor
// moves on to the colour after the one the grid shows. The edited values on OK.
std::optional<StrategyChoice> EditStrategyChoice(QWidget* Parent, const std::string& Name,
                                                 uint8_t& NextColor);

// The first two steps of the protocol: nothing (and no dialog) when the table is full, else the
// dialog on DefaultName; the user's choice on OK.
std::optional<StrategyChoice> ChooseStrategyElement(QWidget* Parent, StrategiesContext& Context,
                                                    const std::string& DefaultName);
// Stores Element in the first free slot with the choice's colour, width and name (cut to 70
// characters); the slot, or -1 when the table is full (the element is dropped).
int32_t PutStrategyElement(StrategiesContext& Context, std::unique_ptr<TStrategyElement> Element,
                           const StrategyChoice& Choice);
// MsgChartChanged, then MsgStrategyChanged, both with WParam 0.
void BroadcastStrategyChanged();

// The whole protocol: ChooseStrategyElement, Make(name) on OK, PutStrategyElement, the
// broadcast. The slot used, or -1 when nothing was sent.
int32_t SendStrategyElement(
    QWidget* Parent, StrategiesContext& Context, const std::string& DefaultName,
    const std::function<std::unique_ptr<TStrategyElement>(const std::string& Name)>& Make);

}  // namespace strategies
