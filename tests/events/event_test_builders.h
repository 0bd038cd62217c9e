#pragma once
// Blank events and occurrences of a kind for the event-engine tests.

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

}  // namespace events::testing_builders
