#pragma once
// The event engine's part of the program's state: its options, and the logical model of the
// main window's events view ("VazidAdezod") with its formula. It reaches the price, chart-data,
// astro and foundation contexts.

#include <string>

#include "events/event_kinds.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "events/logical_model.h"
#include "prices/prices_context.h"

namespace events {

struct EventsContext {
  explicit EventsContext(prices::PricesContext& Prices);
  EventsContext(const EventsContext&) = delete;
  EventsContext& operator=(const EventsContext&) = delete;

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;
  chartdata::ChartDataContext& chartdata;
  prices::PricesContext& prices;

  // ---- Settings ----
  EventOptions options;

  // ---- Run-time objects ----
  // The logical model of the events view: its events and formula.
  TEventsList events_model;
  std::string model_formula = DefaultModelFormula;
};

// What the event scan reads, the program's planetary-time tables included.
ScanSettings ScanSettingsOf(const EventsContext& Context);
EventTextSettings EventTextSettingsOf(const EventsContext& Context);

}  // namespace events
