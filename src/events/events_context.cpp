#include "events/events_context.h"

namespace events {

EventsContext::EventsContext(prices::PricesContext& Prices)
    : foundation(Prices.foundation),
      astro(Prices.astro),
      chartdata(Prices.chartdata),
      prices(Prices) {}

ScanSettings ScanSettingsOf(const EventsContext& Context) {
  const astro::AstroContext& a = Context.astro;
  ScanSettings s{a.aspects,    Context.chartdata.system.OrbFigure, Context.foundation.rulerships,
                 a.calc,       a.zone_history,                     Context.options};
  s.PlanetaryTimes = a.planetary_time.get();
  s.Library = &a.swiss;
  return s;
}

EventTextSettings EventTextSettingsOf(const EventsContext& Context) {
  return {Context.foundation.glyphs, Context.astro.aspects.MaxNumAspects};
}

}  // namespace events
