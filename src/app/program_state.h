#pragma once
// The program's state: the settings record of every subsystem and the run-time objects the whole
// run shares, in one place. The program block owns the one ProgramState, loads its settings at
// start-up and saves them at shut-down; the windows and computations get the records they read
// (and the objects they work on) from it as arguments, never as globals.
//
// The views below bundle the records one subsystem's routines take; they refer to the state and
// live no longer than it.

#include <array>
#include <memory>
#include <string>

#include "astro/aspect_definitions.h"
#include "astro/aspects.h"
#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/extra_bodies.h"
#include "astro/houses.h"
#include "astro/planetary_time.h"
#include "astro/swiss_ephemeris.h"
#include "astro/time_axis.h"
#include "astro/time_zones.h"
#include "chartdata/chart_db_file.h"
#include "astro/user_objects.h"
#include "chartdata/object_use.h"
#include "chartdata/option_arrays.h"
#include "chartdata/price_options.h"
#include "chartdata/workbench_options.h"
#include "chartdata/wheel_context.h"
#include "chartdata/wheel_drawing.h"
#include "chartdata/wheel_style.h"
#include "events/event_kinds.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "events/logical_model.h"
#include "foundation/axes.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/point_formula.h"
#include "foundation/predictor_profile.h"
#include "foundation/random_generator.h"
#include "foundation/rulerships.h"
#include "foundation/solution_style.h"
#include "foundation/windows/picture_dialog.h"
#include "mainwin/chart_pointer.h"
#include "mainwin/golden_mean.h"
#include "mainwin/main_window_settings.h"
#include "mainwin/grid_model_object.h"
#include "prices/filtered_wave.h"
#include "prices/price_events.h"
#include "models/black_box_weights.h"
#include "models/criteria_choices.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "models/knowledge_base.h"
#include "models/marked_moment.h"
#include "models/model_drawing.h"
#include "models/trader_settings.h"
#include "prices/price_settings.h"

namespace app {

struct ProgramState {
  ProgramState();
  ~ProgramState();
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  // ---- Settings ----
  // The calculation options, with the sidereal and the eclipse mode (the option arrays' group 1).
  astro::CalcOptionsRecord calc;
  // The aspect definitions: the table, the orb table and the count (the orbs file).
  astro::AspectDefinitionsRecord aspects;
  // The rulers, exaltations, detriments, falls and dominants of the signs.
  foundation::RulershipTablesRecord rulerships;
  // The glyph fonts and glyph tables, and the object names (the font file).
  foundation::GlyphSettings glyphs;
  // The date order and the clock of every date text.
  foundation::DateOptions dates;
  // The planetary picture of chart slot 34.
  foundation::PlanetaryPictureRecord picture;
  // The display options of the wheels and the orb vectors (the option arrays' group 0).
  chartdata::DisplayOptionsRecord display;
  // The system options: window scale, the chart-data dialog's place, the orb figure, the
  // computer's location (the system file).
  chartdata::SystemOptionsRecord system;
  // The trading calendar and holidays (the trader-coordinates file).
  astro::TradingTimeSettings trading;
  // The price options of the options window and the price subsystem's settings.
  chartdata::PriceOptionsRecord price_options;
  // The experience level, the use of astronomy and the transparency of the analysis windows.
  chartdata::WorkbenchOptionsRecord workbench;
  prices::PriceSettings prices;
  // What the price file open dialog keeps between showings: the horizon, the last folder and
  // file.
  prices::PriceOpenMemory open_dialog;
  // The event engine's settings.
  events::EventOptions events;
  // The split of the price history into training, verifying and testing, and its colours.
  foundation::PredictorProfileOptions predictor;
  // The solution style in force.
  foundation::T_QV_All_Options solution_style;
  // The main window's own settings, and the picture output's proposed name and sizes.
  mainwin::MainWindowSettings main_window;
  foundation::PictureOutputSettings picture_output;
  // The two wheel styles of the style file (read at start-up, never written).
  chartdata::WheelStylesRecord wheel_styles;
  // Whether asteroids and eclipse points take part in the event search (the object-use window).
  chartdata::ObjectUseRecord object_use;
  // The trader settings without a home in another record (the trader settings files).
  models::TraderSettings trader;
  // What the "Choices of Criteria" window remembers for the run (never stored).
  models::CriteriaChoices criteria_choices;

  // ---- Run-time objects ----
  // The six chart records of the run (charts 1..3 natal, second and event; 6 the scratch chart).
  foundation::ChartTableArray charts;
  // The database records mirroring charts 1..3 (the chart data dialog refreshes them on OK).
  chartdata::TOperating_BD current_charts_db;
  // The four aspect lists; list 0 holds the aspects of charts 1 and 2.
  std::array<astro::AspectList, 4> aspect_lists;
  // The rule for high latitudes and the answer the user gave this session.
  astro::PolarHouseRule polar;
  // The outside ephemeris library's entry points (none are bound), and the routine of the extra
  // bodies (none is installed: they stay missing).
  astro::SwissFunctionTableRecord swiss;
  astro::ExtraBodyProvider* extra_bodies = nullptr;
  // The planetary-time tables, created at start-up and loaded when first used.
  std::unique_ptr<astro::TPlanetary_T> planetary_time;
  // The time-zone history of the program folder.
  astro::T_TZ zone_history;
  // The working records of the windows that draw chart wheels, one each, and the longitudes of
  // the chart last drawn as a wheel.
  std::array<chartdata::WheelContext, chartdata::NumWheelContexts> wheel_contexts;
  foundation::ObjectArray last_wheel_positions{};
  // The user-defined objects (the registry keeps none).
  astro::UserObjectRegistry user_objects;
  // The program's one random generator.
  foundation::RandomGenerator random;
  // The price history the grid is laid over.
  std::unique_ptr<prices::TTime_Set> price_history;
  // The model grid over the model object's price history: bar positions, event series, marked
  // intervals.
  std::unique_ptr<models::TFindDynamic> grid;
  // The knowledge base the knowledge window shows and the events view adds to.
  models::TKnowledgeDB knowledge;
  // The moment last marked on a time chart.
  models::MarkedMoment marked_moment;
  // The black-box weights, the marks of those set, and the mode the magnifying window reads
  // them in.
  models::TBlackBoxVeights black_box;
  models::TBlackBoxVeightsStatus black_box_status;
  uint8_t black_box_mode = models::OwnAspectWeights;
  // The model clipboard through which the windows pass events models.
  models::TEvList model_clipboard;
  // The file name the table window proposes (the one last chosen).
  std::string last_table_file_name = foundation::DefaultTableFileName;
  // The main window's model object over the grid.
  std::unique_ptr<mainwin::GridModelObject> model;
  // The logical model of the events view: its events and formula.
  events::TEventsList events_model;
  std::string model_formula = events::DefaultModelFormula;
  // The price events over the model's price history.
  std::unique_ptr<prices::TPrice_Ev_TTime_Set> price_events;
  // The last turning-point settings of the filtered wave, which a turning-point indicator takes.
  prices::IndexDefinition zigzag_definition = prices::InitialZigzagDefinition();
  // The proportion levels of the golden-mean analyzer.
  mainwin::ProportionLevelTable proportion_levels;
  // What the mouse on the main chart picked and points at.
  mainwin::ChartPointer chart_pointer;

  // ---- Views for the subsystems ----
  chartdata::OptionRecords OptionRecords();
  astro::ChartSettings ChartSettings();
  astro::AspectSettings AspectSettings() const;
  astro::TimeAxisSettings TimeAxisSettings() const;
  prices::PriceEnvironment PriceEnvironment();
  events::EventTextSettings EventTextSettings() const;
  events::ScanSettings ScanSettings() const;
  chartdata::WheelSettings WheelSettings();
  astro::UserObjectSettings UserObjectSettings() const;
  // The trader settings files' records; what the grid's positions and drawing read.
  models::TraderRecords TraderRecords();
  models::PositionSettings PositionSettings();
  models::ModelDrawSettings ModelDrawSettings() const;
};

}  // namespace app
