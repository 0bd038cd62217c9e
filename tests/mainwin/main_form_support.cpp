#include "main_form_support.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "foundation/time_scale.h"
#include "mainwin/windows/price_file_choice.h"
#include "support/test_support.h"

namespace testing_support {

MainFormRecords::MainFormRecords() {
  foundation::ChartRecord& event = options.charts[foundation::ChartEvent];
  event.Year = 2000;
  event.Month = 1;
  event.Day = 3;
  event.Latitude = 40.4251;
  event.Longitude = -74.0023;
  event.Zone = -5;
  prices.event_chart = event;
  series = std::make_unique<prices::TTime_Set>(foundation::OneDay, prices.Environment());
  grid = std::make_unique<models::TFindDynamic>(*series, options.charts);
  // The tests compare with the serial computation nowhere; one thread keeps them light.
  grid->UseWorkerThreads = false;
  const astro::ChartSettings chart{options.calc, picture, &polar, &swiss, nullptr};
  model = std::make_unique<mainwin::GridModelObject>(
      *grid, mainwin::GridModelEnvironment{
                 models::PositionSettings{chart, prices.trading},
                 models::ModelDrawSettings{mainwin::ModelView(settings, true), events, prices.zones,
                                           astro::TimeAxisSettings{prices.dates, prices.trading}},
                 marked, settings});
  price_events = std::make_unique<prices::TPrice_Ev_TTime_Set>(*series);
}

mainwin::MainFormInputs MainFormRecords::Inputs() {
  mainwin::MainFormInputs in;
  in.Model = model.get();
  in.PriceEvents = price_events.get();
  in.ProfileOptions = &profile;
  in.Settings = &settings;
  in.Pointer = &pointer;
  in.Charts = &options.charts;
  in.System = &options.system;
  in.Chart1Aspects = &aspect_lists[0];
  in.Calc = &options.calc;
  in.Picture = &picture;
  in.Polar = &polar;
  in.Swiss = &swiss;
  in.Aspects = &options.aspects;
  in.PriceSettings = &prices.settings;
  in.ZigzagDefinition = &zigzag_definition;
  in.Trading = &prices.trading;
  in.Exclude_Weekends_In_NN = &exclude_weekends_in_nn;
  in.Dates = &prices.dates;
  in.SolutionStyle = &solution_style;
  in.PictureOutput = &picture_output;
  in.Grid = grid.get();
  in.Knowledge = &knowledge;
  in.EventsModel = &events_model;
  in.ModelFormula = &model_formula;
  in.EventOptions = &events;
  in.ScanSettings = [this] {
    return events::ScanSettings{options.aspects, options.system.OrbFigure, options.rulerships,
                                options.calc,   prices.zones,        events};
  };
  in.Levels = &levels;
  in.EditChart = [this](foundation::ChartRecord& Chart, const std::string& Caption) {
    return edit_chart(Chart, Caption);
  };
  in.ObjectUse = &object_use;
  in.EditOptions = [this](QWidget* Parent) { return edit_options(Parent); };
  in.Wheel = &wheel;
  in.WheelSettings = [this] {
    return chartdata::WheelSettings{wheel_styles, options.display, options.glyphs, random};
  };
  in.LastWheelPositions = &last_wheel;
  in.BlackBox = &black_box;
  in.BlackBoxStatus = &black_box_status;
  in.BlackBoxMode = &black_box_mode;
  in.Glyphs = &glyphs;
  in.EventTexts = [this] {
    return events::EventTextSettings{options.glyphs, options.aspects.MaxNumAspects};
  };
  in.OpenDialog = [this](QWidget* parent, mainwin::ModelObject& m) {
    if (files_to_open.empty()) return false;
    const std::string file = files_to_open.front();
    files_to_open.erase(files_to_open.begin());
    return mainwin::LoadPriceFile(parent, m, file);
  };
  return in;
}

std::string WriteDailyHistory(const std::string& Name, int Count, unsigned Seed) {
  std::mt19937 random(Seed);
  std::normal_distribution<double> step(0.0, 1.0);
  std::ostringstream out;
  out << "Date,Open,High,Low,Close,Volume\r\n";
  double close = 100;
  int y = 0, m = 0, d = 0;
  double hours = 0, hms = 0;
  const double t0 = foundation::DateToT(2000, 1, 3, 12);
  for (int i = 0; i < Count; ++i) {
    foundation::TToDate(t0 + i * foundation::OneDay, y, m, d, hours, hms);
    const double open = close;
    close = std::max(1.0, close + step(random));
    const double high = std::max(open, close) + std::fabs(step(random)) * 0.5;
    const double low = std::min(open, close) - std::fabs(step(random)) * 0.5;
    char line[160];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%d\r\n", y, m, d, open,
                  high, low, close, 1000 + static_cast<int>(random() % 5000));
    out << line;
  }
  return WriteHomeFile(Name, out.str());
}

}  // namespace testing_support
