/*
 * Keeps a fixed array of owned elements behind slot numbers that start at 1, so each array access
 * subtracts one after a range check. Lookup, counting and deletion share that array, and deletion
 * shifts the later elements so that no gap remains. The free functions below need no access to the
 * array: they classify elements through the public lookup, or step a colour index.
 */
#include "strategies/strategy_table.h"

#include <algorithm>

namespace strategies {

namespace {

bool InTable(int32_t Slot) { return Slot >= 1 && Slot <= StrategySlotCount; }

}  // namespace

int32_t StrategyElementTable::FindFreeStrategySlot() const {
  for (int32_t s = 1; s <= StrategySlotCount; ++s)
    if (!slots_[static_cast<size_t>(s - 1)]) return s;
  return -1;
}

TStrategyElement* StrategyElementTable::At(int32_t Slot) const {
  return InTable(Slot) ? slots_[static_cast<size_t>(Slot - 1)].get() : nullptr;
}

void StrategyElementTable::Store(int32_t Slot, std::unique_ptr<TStrategyElement> Element) {
  if (InTable(Slot)) slots_[static_cast<size_t>(Slot - 1)] = std::move(Element);
}

bool StrategyElementTable::DeleteSlot(int32_t Slot) {
  if (!At(Slot)) return false;
  const auto from = slots_.begin() + (Slot - 1);
  from->reset();
  // The emptied pointer travels to the end while the later ones move down: A B C with slot 2
  // deleted becomes A C and an empty slot.
  std::rotate(from, from + 1, slots_.end());
  return true;
}

void StrategyElementTable::FreeAllStrategyElements() {
  for (auto& s : slots_) s.reset();
}

int32_t StrategyElementTable::Count() const {
  return static_cast<int32_t>(std::count_if(slots_.begin(), slots_.end(),
                                            [](const auto& s) { return s != nullptr; }));
}

bool IsSumCurve(const TStrategyElement* Element) {
  return dynamic_cast<const TCurveElement*>(Element) ||
         dynamic_cast<const TCurveTScaleElement*>(Element);
}

int32_t CountSumCurves(const StrategyElementTable& Table) {
  int32_t n = 0;
  for (int32_t s = 1; s <= StrategySlotCount; ++s) n += IsSumCurve(Table.At(s)) ? 1 : 0;
  return n;
}

uint8_t NextStrategyColorAfter(int32_t Chosen) {
  const int32_t next = Chosen + 1;
  // 3 gives 4, while 14 gives 15 and so wraps to 0.
  return next >= 15 || next < 0 ? 0 : static_cast<uint8_t>(next);
}

}  // namespace strategies
