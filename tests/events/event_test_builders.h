#pragma once
// Blank events and occurrences of a kind for the event-engine tests, and the value of a packed
// field copied out for a comparison.

#include "events/event_occurrence.h"
#include "events/event_record.h"

namespace events::testing_builders {

// An all-zero record of the kind and form.
inline EventRecord Event(uint8_t kind, uint8_t cm = 0) {
  EventRecord e;
  e._T = kind;
  e._CM = cm;
  return e;
}

// An all-zero stored hit of the kind and form, without a moment.
inline EventOccurrence Occurrence(uint8_t kind, uint8_t cm = 0) {
  EventOccurrence o;
  o.Kind = kind;
  o.Culmination = cm;
  o.Hit = 1;
  return o;
}

// A price-change condition.
inline PriceChangeSpec PriceChange(uint8_t type, double value, int32_t index = 1,
                                   int32_t count = 2) {
  PriceChangeSpec s;
  s.Type = type;
  s.Value = value;
  s.GradeIndex = index;
  s.GradeCount = count;
  return s;
}

// A field of a packed record by value: gtest's comparisons take their arguments by reference,
// and a reference to a packed field of more than one byte is misaligned.
template <typename T>
T Val(T v) {
  return v;
}

}  // namespace events::testing_builders
