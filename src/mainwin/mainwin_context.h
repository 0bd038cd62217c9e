#pragma once
// The main window's part of the program's state: its settings, the proportion levels of the
// golden-mean analyzers and the standard ratios of the turning-points analyzers, what the mouse
// on the main chart points at, and the model object through which the main window sees the
// model grid. It reaches every context below it; the strategy table through the strategies'
// context.

#include <memory>

#include "mainwin/chart_pointer.h"
#include "mainwin/golden_mean.h"
#include "mainwin/grid_model_object.h"
#include "mainwin/magnify_marking.h"
#include "mainwin/main_window_settings.h"
#include "mainwin/mirror_list.h"
#include "models/models_context.h"
#include "prices/standard_ratios.h"
#include "strategies/nn_request.h"
#include "strategies/portfolio.h"
#include "strategies/strategies_context.h"

namespace mainwin {

struct MainWinContext {
  explicit MainWinContext(strategies::StrategiesContext& Strategies);
  MainWinContext(const MainWinContext&) = delete;
  MainWinContext& operator=(const MainWinContext&) = delete;
  ~MainWinContext();

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;
  chartdata::ChartDataContext& chartdata;
  prices::PricesContext& prices;
  events::EventsContext& events;
  models::ModelsContext& models;
  strategies::StrategiesContext& strategies;

  // ---- Settings ----
  MainWindowSettings settings;

  // ---- Run-time objects ----
  // The proportion levels of the golden-mean analyzers.
  ProportionLevelTable proportion_levels;
  // The standard ratios every turning-points analyzer marks.
  prices::StandardRatioRecord standard_ratios;
  // The moment and price under the mouse on the main chart (the click goes to the models'
  // marked moment).
  ChartPointer chart_pointer;
  // The magnify window's factors, kept for the run.
  MagnifySettings magnify;
  // The named pictures of the mirror window.
  MirrorList mirror_list;
  // The report options of the portfolio runs (not stored).
  strategies::PortfolioOutputStruct portfolio_output = strategies::DefaultPortfolioOutput();
  // The main window's model object over the grid.
  std::unique_ptr<GridModelObject> model;
  // The side values of the neural-net request that the main window's receiver reads (the
  // program's one channel; none: the fast spectrum solution does nothing).
  strategies::NNRequestChannel* nn_requests = nullptr;

 private:
  MainWinContext(models::ModelsContext& Models, strategies::StrategiesContext& Strategies);
};

// What the grid's drawing and time texts read, with the main window's view switches.
models::ModelDrawSettings ModelDrawSettingsOf(const MainWinContext& Context);

}  // namespace mainwin
