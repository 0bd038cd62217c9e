#pragma once
// The variables of a logical model's formula over its events L1, L2, ...: the events given by
// L-number, entry i of the slots being L(i + 1) and a null entry an empty slot (which gives no
// variable, so a formula naming it fails). The table layout is that of TEventsList::CheckFormula:
// slot i in entry i + 1.

#include <cstdint>
#include <span>
#include <string>

#include "events/event_record.h"
#include "foundation/expression.h"

namespace events {

using ModelEventSlots = std::span<const EventRecord* const>;

// The highest used slot + 1 (0 for a model without events).
int32_t ModelSlotCount(ModelEventSlots Slots);

// Empties the evaluator's table, then gives every used slot i the variable "L<i + 1>" with the
// value Value(i) in entry i + 1. A stale variable of an earlier model never remains.
template <class ValueOf>
void SetModelVariables(foundation::ExprEvaluator& Evaluator, ModelEventSlots Slots,
                       ValueOf&& Value) {
  Evaluator.ClearExprVariables();
  for (size_t i = 0; i < Slots.size(); ++i)
    if (Slots[i])
      Evaluator.SetExprVariable(static_cast<int>(i) + 1, "L" + std::to_string(i + 1),
                                Value(static_cast<int32_t>(i)));
}

// Gives every used slot i's variable (entry i + 1, named by SetModelVariables) the value
// Value(i), the names left as they are: for a formula read once and evaluated bar by bar.
template <class ValueOf>
void SetModelValues(foundation::ExprEvaluator& Evaluator, ModelEventSlots Slots,
                    ValueOf&& Value) {
  for (size_t i = 0; i < Slots.size(); ++i)
    if (Slots[i]) Evaluator.ExprVariables[i + 1].Value = Value(static_cast<int32_t>(i));
}

}  // namespace events
