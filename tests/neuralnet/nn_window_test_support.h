#pragma once
// What the neural-net window tests give a window: the model fixture's daily history (320 bars)
// with a grid 30 days beyond it and its positions, closes rewritten by a planted rule (the price
// rises over the bars where the Moon is within 90 degrees of the Sun and falls over the others),
// the predictor profile with the cursor at 85 %, the price events, a results panel, a chart and a
// serve-panel box, a status bar of four texts, the picking values, and the settings the inputs
// are computed with.

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "astro/aspect_definitions.h"
#include "chartdata/option_arrays.h"
#include "foundation/predictor_profile.h"
#include "foundation/random_generator.h"
#include "foundation/rulerships.h"
#include "models/events_model_list.h"
#include "models_test_support.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window_links.h"
#include "platform/window_messages.h"
#include "prices/price_events.h"
#include "prices/price_series_view.h"

namespace nn_test {

// Every program message broadcast while it lives.
class MessageLog final : public QWidget, public platform::MessageTarget {
 public:
  struct Entry {
    int Msg, WParam;
    intptr_t LParam;
  };
  void OnMessage(int Msg, int WParam, intptr_t LParam) override { got.push_back({Msg, WParam, LParam}); }
  int Count(int Msg, int WParam) const {
    int n = 0;
    for (const Entry& e : got) n += e.Msg == Msg && e.WParam == WParam;
    return n;
  }
  std::vector<Entry> got;
};

struct WindowFixture {
  // Ahead: the grid's days beyond the last bar.
  explicit WindowFixture(int32_t Ahead = 30);
  ~WindowFixture();

  models_test::ModelFixture f;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  std::unique_ptr<prices::TimeSetView> priceView;
  foundation::PredictorProfileOptions profileOptions;
  std::unique_ptr<foundation::TPredictorProfile> profile;
  std::unique_ptr<prices::TPrice_Ev_TTime_Set> priceEvents;
  foundation::RandomGenerator random{7};
  neuralnet::NNTrainingSettings training;
  neuralnet::NNOrbOptions orbs;
  models::TEvList clipboard;
  prices::IndexDefinition zigzag;
  std::unique_ptr<neuralnet::TQV_NN_InfoWindow> panel;
  std::unique_ptr<QWidget> chart, panels;
  double viewStart = 0, viewEnd = 0;
  std::array<std::string, 4> status;
  int32_t statusColour = 0;
  bool lbcButton = false;
  double pointer = 0, clicked = 0;
  int32_t clickedBar = -1;
  int chartRepaints = 0;

  // The criteria of the planted rule: the Moon within 90 degrees of the Sun, and the constant.
  models::TEvList PlantedCriteria() const;
  // The planted event at every bar (0-based): the Moon within 90 degrees of the Sun.
  std::vector<bool> planted;
  neuralnet::NNWindowLinks Links();
  events::ScanSettings Scan() const {
    return {aspects, orbFigure, rulerships, f.calc, f.zones, f.eventOptions};
  }
};

}  // namespace nn_test
