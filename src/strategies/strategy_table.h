#pragma once
// The strategy table: the program's 1,000 slots of strategy elements, numbered 1..1000. The
// occupied slots always form the run 1..n: a new element goes into the first empty slot,
// deleting one closes the gap, emptying clears every slot. The strategy windows rely on it: line
// i of their lists (after "Stock Chart") belongs to slot i. The table owns its elements.

#include <array>
#include <cstdint>
#include <memory>

#include "strategies/strategy_elements.h"

namespace strategies {

inline constexpr int32_t StrategySlotCount = 1000;

class StrategyElementTable {
 public:
  StrategyElementTable() = default;
  StrategyElementTable(const StrategyElementTable&) = delete;
  StrategyElementTable& operator=(const StrategyElementTable&) = delete;

  // The first empty slot, 1..1000, or -1 when all are taken.
  int32_t FindFreeStrategySlot() const;
  // The element of Slot; null for an empty slot or one outside 1..1000.
  TStrategyElement* At(int32_t Slot) const;
  // Puts Element into Slot (1..1000), replacing what was there.
  void Store(int32_t Slot, std::unique_ptr<TStrategyElement> Element);
  // Destroys the element of Slot and moves every later element down one slot. False (nothing
  // changed) when Slot is empty or outside the table.
  bool DeleteSlot(int32_t Slot);
  // Destroys every element.
  void FreeAllStrategyElements();
  // The occupied slots.
  int32_t Count() const;

 private:
  std::array<std::unique_ptr<TStrategyElement>, StrategySlotCount> slots_;
};

// Whether the element is a curve the strategy sum takes (a per-bar or a time-scale curve).
bool IsSumCurve(const TStrategyElement* Element);
// The number of such elements in the table.
int32_t CountSumCurves(const StrategyElementTable& Table);

// The colour index the "Strategy" dialog offers after the user chose Chosen (0..15 of its
// grid): the next one, and 0 after 14 and 15, so that white (15) is never offered by itself.
uint8_t NextStrategyColorAfter(int32_t Chosen);

}  // namespace strategies
