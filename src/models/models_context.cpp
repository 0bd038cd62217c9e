#include "models/models_context.h"

namespace models {

ModelsContext::ModelsContext(events::EventsContext& Events)
    : foundation(Events.foundation),
      astro(Events.astro),
      chartdata(Events.chartdata),
      prices(Events.prices),
      events(Events),
      grid(std::make_unique<TFindDynamic>(*Events.prices.price_history, Events.astro.charts)) {}

ModelsContext::~ModelsContext() = default;

TraderRecords TraderRecordsOf(ModelsContext& Context) {
  return {Context.trader,         Context.astro.charts,          *Context.prices.price_history,
          Context.prices.settings, Context.astro.trading,        Context.foundation.dates,
          Context.astro.calc,      Context.foundation.predictor, Context.events.options};
}

PositionSettings PositionSettingsOf(ModelsContext& Context) {
  return {astro::ChartSettingsOf(Context.astro), Context.astro.trading};
}

ModelViewOptions MainViewOf(const ModelsContext& Context) {
  return Context.main_view ? Context.main_view() : ModelViewOptions{};
}

ModelDrawSettings ModelDrawSettingsOf(const ModelsContext& Context) {
  return {MainViewOf(Context), Context.events.options, Context.astro.zone_history,
          astro::TimeAxisSettingsOf(Context.astro)};
}

}  // namespace models
