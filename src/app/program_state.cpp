#include "app/program_state.h"

namespace app {

ProgramState::ProgramState() { foundation::InitChartTable(charts); }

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
  return {aspects, system.OrbFigure, rulerships, calc, zone_history, events};
}

}  // namespace app
