#include "app/program_state.h"

#include "foundation/time_scale.h"

namespace app {

ProgramState::ProgramState() {
  foundation::InitChartTable(charts);
  price_history = std::make_unique<prices::TTime_Set>(foundation::OneDay, PriceEnvironment());
  grid = std::make_unique<models::TFindDynamic>(*price_history, charts);
  model = std::make_unique<mainwin::GridModelObject>(
      *grid, mainwin::GridModelEnvironment{PositionSettings(), ModelDrawSettings(), marked_moment,
                                           main_window});
  price_events = std::make_unique<prices::TPrice_Ev_TTime_Set>(*price_history);
}

ProgramState::~ProgramState() = default;

chartdata::OptionRecords ProgramState::OptionRecords() {
  return {calc, aspects, rulerships, glyphs, dates, display, system, charts};
}

astro::ChartSettings ProgramState::ChartSettings() {
  return {calc, picture, &polar, &swiss, extra_bodies};
}

astro::AspectSettings ProgramState::AspectSettings() const {
  return {aspects, calc, picture.PlanetaryPictureObjects};
}

astro::TimeAxisSettings ProgramState::TimeAxisSettings() const { return {dates, trading}; }

prices::PriceEnvironment ProgramState::PriceEnvironment() {
  return {&prices, &price_options, &zone_history, &trading, &dates,
          &charts[foundation::ChartEvent]};
}

events::EventTextSettings ProgramState::EventTextSettings() const {
  return {glyphs, aspects.MaxNumAspects};
}

events::ScanSettings ProgramState::ScanSettings() const {
  events::ScanSettings s{aspects, system.OrbFigure, rulerships, calc, zone_history, events};
  s.Library = &swiss;
  return s;
}

chartdata::WheelSettings ProgramState::WheelSettings() {
  return {wheel_styles, display, glyphs, random};
}

astro::UserObjectSettings ProgramState::UserObjectSettings() const { return {swiss, calc}; }

models::TraderRecords ProgramState::TraderRecords() {
  return {trader, charts, model->Prices(), prices, trading, dates, calc, predictor, events};
}

models::PositionSettings ProgramState::PositionSettings() { return {ChartSettings(), trading}; }

models::ModelDrawSettings ProgramState::ModelDrawSettings() const {
  return {mainwin::ModelView(main_window, main_window.PriceChartShown), events, zone_history,
          TimeAxisSettings()};
}

}  // namespace app
