#include "mainwin/mainwin_context.h"

namespace mainwin {

MainWinContext::MainWinContext(strategies::StrategiesContext& Strategies)
    : MainWinContext(*Strategies.models, Strategies) {}

MainWinContext::MainWinContext(models::ModelsContext& Models, strategies::StrategiesContext& Strategies)
    : foundation(Models.foundation),
      astro(Models.astro),
      chartdata(Models.chartdata),
      prices(Models.prices),
      events(Models.events),
      models(Models),
      strategies(Strategies),
      model(std::make_unique<GridModelObject>(
          *Models.grid,
          GridModelEnvironment{models::PositionSettingsOf(Models), ModelDrawSettingsOf(*this),
                               Models.marked_moment, settings})) {}

MainWinContext::~MainWinContext() = default;

models::ModelDrawSettings ModelDrawSettingsOf(const MainWinContext& Context) {
  return {ModelView(Context.settings, Context.settings.PriceChartShown), Context.events.options,
          Context.astro.zone_history, astro::TimeAxisSettingsOf(Context.astro)};
}

}  // namespace mainwin
