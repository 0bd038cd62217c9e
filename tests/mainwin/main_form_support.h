#pragma once
// The records the main window works on, each at its default, held together for tests that
// build the window apart from the program block.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "astro/aspect_definitions.h"
#include "astro/aspects.h"
#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/houses.h"
#include "astro/swiss_ephemeris.h"
#include "chartdata/option_arrays.h"
#include "foundation/point_formula.h"
#include "foundation/predictor_profile.h"
#include "foundation/solution_style.h"
#include "foundation/windows/picture_dialog.h"
#include "mainwin/grid_model_object.h"
#include "models/knowledge_base.h"
#include "events/event_text.h"
#include "events/logical_model.h"
#include "chartdata/wheel_style.h"
#include "foundation/random_generator.h"
#include "models/black_box_weights.h"
#include "models/find_dynamic.h"
#include "mainwin/windows/main_form.h"
#include "platform/window_messages.h"
#include "prices/filtered_wave.h"
#include "prices/price_events.h"
#include "prices/price_settings.h"

namespace testing_support {

// A window that records the WParam of every message of one code it gets.
class MessageProbe final : public QWidget, public platform::MessageTarget {
 public:
  explicit MessageProbe(int Code) : code_(Code) {}
  void OnMessage(int msg, int wparam, intptr_t) override {
    if (msg == code_) wparams.push_back(wparam);
  }
  std::vector<int> wparams;

 private:
  int code_;
};

struct MainFormRecords {
  MainFormRecords();

  chartdata::OptionRecordSet options;
  prices::PriceRecords prices;
  foundation::PlanetaryPictureRecord picture;
  astro::PolarHouseRule polar;
  astro::SwissFunctionTableRecord swiss;
  std::array<astro::AspectList, 4> aspect_lists;
  foundation::PredictorProfileOptions profile;
  foundation::T_QV_All_Options solution_style;
  foundation::PictureOutputSettings picture_output;
  mainwin::MainWindowSettings settings;
  mainwin::ChartPointer pointer;
  events::EventOptions events;
  models::MarkedMoment marked;
  events::TEventsList events_model;
  mainwin::ProportionLevelTable levels;
  prices::IndexDefinition zigzag_definition = prices::InitialZigzagDefinition();
  chartdata::ObjectUseRecord object_use;
  chartdata::WheelStylesRecord wheel_styles;
  foundation::RandomGenerator random;
  chartdata::WheelContext wheel;
  foundation::ObjectArray last_wheel{};
  models::TBlackBoxVeights black_box;
  models::TBlackBoxVeightsStatus black_box_status;
  uint8_t black_box_mode = models::OwnAspectWeights;
  foundation::GlyphSettings glyphs;
  models::TKnowledgeDB knowledge;
  // What the chart data dialog and the options window answer (by default: Cancel).
  mainwin::EditChartFunction edit_chart = [](foundation::ChartRecord&, const std::string&) {
    return false;
  };
  std::function<std::optional<bool>(QWidget*)> edit_options = [](QWidget*) {
    return std::optional<bool>();
  };
  std::string model_formula = events::DefaultModelFormula;
  bool exclude_weekends_in_nn = true;
  std::unique_ptr<prices::TTime_Set> series;
  std::unique_ptr<models::TFindDynamic> grid;
  std::unique_ptr<mainwin::GridModelObject> model;
  std::unique_ptr<prices::TPrice_Ev_TTime_Set> price_events;
  // Files the open dialog loads, one per call; empty: the dialog is cancelled.
  std::vector<std::string> files_to_open;

  mainwin::MainFormInputs Inputs();
};

// Writes a daily history of Count bars from 2000-01-03 (a random walk of the given seed) as
// "Date,Open,High,Low,Close,Volume" with ISO dates, and returns its path.
std::string WriteDailyHistory(const std::string& Name, int Count, unsigned Seed = 7);

}  // namespace testing_support
