#pragma once
// The event tests' part of the program's state: what the transit information searches and
// shows (its defaults hold at each start; the changes last for the run). It reaches the
// event-model, event, price, chart-data, astro and foundation contexts.

#include "eventtests/transit_information.h"
#include "models/models_context.h"

namespace eventtests {

struct EventTestsContext {
  explicit EventTestsContext(models::ModelsContext& Models) : models(Models) {}
  EventTestsContext(const EventTestsContext&) = delete;
  EventTestsContext& operator=(const EventTestsContext&) = delete;

  models::ModelsContext& models;

  // ---- Settings (for the run, never stored) ----
  TransitSettings transit;
};

}  // namespace eventtests
