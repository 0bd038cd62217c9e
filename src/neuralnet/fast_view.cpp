/*
 * Loads events into the logical model and returns the formula that joins them. FillModel serves
 * both list hand-overs, which differ in the term they append for an accepted event. Every
 * hand-over clears the model before adding and colours it after the last event.
 */
#include "neuralnet/fast_view.h"

#include "events/event_kinds.h"

namespace neuralnet {

namespace {

// Fills Model from List; Term(event, n) appends the formula's term of the event in slot n.
template <class TermOf>
ModelHandOver FillModel(const models::TEvList& List, events::TEventsList& Model, TermOf Term) {
  ModelHandOver h;
  h.Formula.clear();
  Model.Clear();
  for (const models::ModelEventItem& item : List.Items()) {
    if (!Model.AddEvent(item.Event, false)) {
      ++h.Dropped;
      // The loop goes on after a refusal, so Dropped covers the rest of the list.
      continue;
    }
    ++h.Taken;
    // Taken is already raised, so it is the slot number from 1: status values 1, 0, 2 give
    // "L1-L3".
    Term(item.Event, h.Taken, h.Formula);
  }
  Model.ColorByStatus();
  if (h.Formula.empty()) h.Formula = "L1";
  return h;
}

}  // namespace

ModelHandOver HandOverAllEvents(const models::TEvList& List, events::TEventsList& Model) {
  return FillModel(List, Model, [](const events::EventRecord&, int32_t, std::string&) {});
}

ModelHandOver HandOverSignedEvents(const models::TEvList& List, events::TEventsList& Model) {
  return FillModel(List, Model, [](const events::EventRecord& Event, int32_t N, std::string& Formula) {
    const std::string slot = "L" + std::to_string(N);
    if (Event.VVal1 == 1) Formula += (Formula.empty() ? "" : "+") + slot;
    if (Event.VVal1 == 2) Formula += "-" + slot;
  });
}

void HandOverOneEvent(const events::EventRecord& Event, bool Culmination, events::TEventsList& Model) {
  // Works on a copy, so the caller's event keeps its form.
  events::EventRecord e = Event;
  if (Culmination) events::MakeCulminationEvent(e);
  Model.Clear();
  Model.AddEvent(e, false);
  Model.ColorByStatus();
}

std::string DroppedEventsMessage(int32_t Dropped) {
  return "The model holds at most 51 events: " + std::to_string(Dropped) +
         (Dropped == 1 ? " event was" : " events were") + " left out.";
}

}  // namespace neuralnet
