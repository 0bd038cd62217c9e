#pragma once
// The event models' part of the program's state: the trader settings and the choices "Choices of
// Criteria" remembers, and the run-time objects (the model grid over the price history, the
// knowledge base, the moment last marked on a time chart, the black-box weights, the model
// clipboard). It reaches the events, price, chart-data, astro and foundation contexts.

#include <cstdint>
#include <functional>
#include <memory>

#include "events/events_context.h"
#include "models/black_box_weights.h"
#include "models/criteria_choices.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "models/knowledge_base.h"
#include "models/marked_moment.h"
#include "models/model_drawing.h"
#include "models/trader_settings.h"

class QWidget;

namespace models {

struct ModelsContext {
  explicit ModelsContext(events::EventsContext& Events);
  ModelsContext(const ModelsContext&) = delete;
  ModelsContext& operator=(const ModelsContext&) = delete;
  ~ModelsContext();

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;
  chartdata::ChartDataContext& chartdata;
  prices::PricesContext& prices;
  events::EventsContext& events;

  // ---- Settings ----
  // The trader settings without a home in another record (the trader settings files).
  TraderSettings trader;
  // What the "Choices of Criteria" window remembers for the run (never stored).
  CriteriaChoices criteria_choices;

  // ---- Run-time objects ----
  // The model grid over the price history: bar positions, event series, marked intervals.
  std::unique_ptr<TFindDynamic> grid;
  // The knowledge base the knowledge window shows and the events view adds to.
  TKnowledgeDB knowledge;
  // The moment last marked on a time chart: the main chart's click writes it, the chart's
  // moment line and the windows that follow a click read it.
  MarkedMoment marked_moment;
  // The black-box weights, the marks of those set, and the mode the magnifying window reads
  // them in.
  TBlackBoxVeights black_box;
  TBlackBoxVeightsStatus black_box_status;
  uint8_t black_box_mode = OwnAspectWeights;
  // The model clipboard through which the windows pass events models.
  TEvList model_clipboard;

  // ---- What higher windows libraries hand in (their install functions fill them) ----
  // Opens the efficiency test of an instantaneous event over the grid (the event-test windows);
  // empty while none is built.
  std::function<void(QWidget* Parent, const events::EventRecord& Event)> efficiency_test;
  // Opens the efficiency test of an astrological event of the knowledge base, one that lasts
  // too (the event-test windows); empty while none is built.
  std::function<void(QWidget* Parent, const events::EventRecord& Event)> astro_event_test;
  // Lets the user pick a ready rule model (the event-test windows): its file's full path, empty
  // when none was chosen; empty while none is built.
  std::function<std::string(QWidget* Parent)> choose_rule_model;
  // The main window's view of the grid: its series style, "Price Chart", header and column
  // style (the main window); the defaults while it has none.
  std::function<ModelViewOptions()> main_view;
};

// The main window's view of the grid, or the defaults.
ModelViewOptions MainViewOf(const ModelsContext& Context);
// What the grid's drawing and time texts read, with the main window's view.
ModelDrawSettings ModelDrawSettingsOf(const ModelsContext& Context);

// The trader settings files' records.
TraderRecords TraderRecordsOf(ModelsContext& Context);
// What the grid's positions read.
PositionSettings PositionSettingsOf(ModelsContext& Context);

}  // namespace models
