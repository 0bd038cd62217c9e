#pragma once
// The program's state: one context per subsystem, each declared in its own subsystem and built
// on the ones below it (docs/ARCHITECTURE.md, "Program state and contexts"). The program block
// owns the one ProgramState, loads its settings at start-up and saves them at shut-down; a
// window or command gets the context of its own subsystem, never the whole state.

#include "astro/astro_context.h"
#include "chartdata/chartdata_context.h"
#include "composite/composite_context.h"
#include "events/events_context.h"
#include "eventtests/eventtests_context.h"
#include "foundation/foundation_context.h"
#include "mainwin/mainwin_context.h"
#include "models/models_context.h"
#include "neuralnet/neuralnet_context.h"
#include "prices/prices_context.h"
#include "spectrum/spectrum_context.h"
#include "strategies/strategies_context.h"

namespace app {

struct ProgramState {
  ProgramState() = default;
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  foundation::FoundationContext foundation;
  astro::AstroContext astro{foundation};
  chartdata::ChartDataContext chartdata{astro};
  prices::PricesContext prices{chartdata};
  events::EventsContext events{prices};
  models::ModelsContext models{events};
  strategies::StrategiesContext strategies{models};
  eventtests::EventTestsContext eventtests{models};
  spectrum::SpectrumContext spectrum{models};
  composite::CompositeContext composite{spectrum, strategies};
  neuralnet::NeuralNetContext neuralnet{composite};
  mainwin::MainWinContext mainwin{strategies};
};

}  // namespace app
