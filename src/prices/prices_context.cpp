/*
 * Builds the price subsystem's state on top of the chart-data context and hands out, as pointers
 * into that state, the records a price series works with.
 */
#include "prices/prices_context.h"

#include "foundation/time_scale.h"

namespace prices {

// The environment given to price_history points at settings, and price_events is built over
// price_history, so the members must stay declared in this order.
PricesContext::PricesContext(chartdata::ChartDataContext& ChartData)
    : foundation(ChartData.foundation),
      astro(ChartData.astro),
      chartdata(ChartData),
      price_history(std::make_unique<TTime_Set>(foundation::OneDay, PriceEnvironmentOf(*this))),
      price_events(std::make_unique<TPrice_Ev_TTime_Set>(*price_history)) {}

PricesContext::~PricesContext() = default;

PriceEnvironment PriceEnvironmentOf(PricesContext& Context) {
  return {&Context.settings,      &Context.chartdata.price_options, &Context.astro.zone_history,
          &Context.astro.trading, &Context.foundation.dates,
          &Context.astro.charts[foundation::ChartEvent]};
}

}  // namespace prices
