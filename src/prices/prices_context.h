#pragma once
// The price subsystem's part of the program's state: its settings, what the open dialog keeps
// between showings and the last turning-point definition, and the run-time objects (the one
// price history and its price events). It reaches the chart-data, astro and foundation
// contexts.

#include <memory>

#include "chartdata/chartdata_context.h"
#include "prices/filtered_wave.h"
#include "prices/index_definition.h"
#include "prices/price_events.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace prices {

struct PricesContext {
  explicit PricesContext(chartdata::ChartDataContext& ChartData);
  PricesContext(const PricesContext&) = delete;
  PricesContext& operator=(const PricesContext&) = delete;
  ~PricesContext();

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;
  chartdata::ChartDataContext& chartdata;

  // ---- Settings ----
  PriceSettings settings;
  // What the price file open dialog keeps between showings: the horizon, the last folder and
  // file.
  PriceOpenMemory open_dialog;
  // The last turning-point settings of the filtered wave, which a turning-point indicator takes.
  IndexDefinition zigzag_definition = InitialZigzagDefinition();

  // ---- Run-time objects ----
  // The price history the model's grid is laid over.
  std::unique_ptr<TTime_Set> price_history;
  // The price events over it.
  std::unique_ptr<TPrice_Ev_TTime_Set> price_events;
};

// The records a series of the program works with (the event chart is chart 3).
PriceEnvironment PriceEnvironmentOf(PricesContext& Context);

}  // namespace prices
