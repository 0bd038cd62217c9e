#pragma once
// Fast View's hand-over of events to the main window's logical model: a whole events file, the
// whole model clipboard (its formula from the events' status signs) or one event. The model
// takes at most 51 events; what does not fit is counted, so the window can say so, and the
// formula never names a slot the model does not hold.

#include <cstdint>
#include <string>

#include "events/event_record.h"
#include "events/logical_model.h"
#include "models/events_model_list.h"

namespace neuralnet {

struct ModelHandOver {
  std::string Formula = "L1";
  int32_t Taken = 0;    // events now in the model
  int32_t Dropped = 0;  // events of the list the model had no slot for
};

// Clears Model and adds the events of List in order (their status values cleared) until its
// slots are full; the formula "L1".
ModelHandOver HandOverAllEvents(const models::TEvList& List, events::TEventsList& Model);

// The same; the formula from each taken event's first status value (VVal1) with n its slot
// number: 1 gives "L<n>" (first) or "+L<n>", 2 gives "-L<n>", any other value nothing; "L1"
// when no event gave a term.
ModelHandOver HandOverSignedEvents(const models::TEvList& List, events::TEventsList& Model);

// Clears Model and adds Event alone, in its culmination form when Culmination is set; the model
// coloured by status.
void HandOverOneEvent(const events::EventRecord& Event, bool Culmination, events::TEventsList& Model);

// The text that tells the user how many events the model could not take.
std::string DroppedEventsMessage(int32_t Dropped);

}  // namespace neuralnet
