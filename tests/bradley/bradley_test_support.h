#pragma once
// Helpers of the Bradley tests: the model fixture's daily grid with its positions, the scan's
// records, and events that hit it.

#include <memory>
#include <string>

#include "astro/aspect_definitions.h"
#include "bradley/bradley_model.h"
#include "chartdata/option_arrays.h"
#include "events/event_scan.h"
#include "foundation/rulerships.h"
#include "models_test_support.h"

namespace bradley_test {

// The fixture's grid (the bars of the history and Ahead more) with its positions; the model
// fixture's history by default.
struct GridFixture {
  explicit GridFixture(int32_t Ahead = 30, const std::string& History = {});

  models_test::ModelFixture f;
  models::TFindDynamic& grid = *f.model;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;

  events::ScanSettings Scan() const {
    return {aspects, orbFigure, rulerships, f.calc, f.zones, f.eventOptions};
  }
  bradley::BradleyCalculation Run(bool Parallel = false) const { return {Scan(), Parallel}; }
};

// A daily history of Bars bars from 2003-01-02 whose close follows the Moon's phase: 100 + 10 x
// the cosine of the mean elongation (highest at new moon); its path in the test's folder.
std::string LunarHistoryFile(int32_t Bars = 320);

// A transit aspect (1 conjunction, 3 square, ...) of body A with body B within Orb.
events::EventRecord TransitAspect(int A, int B, int Aspect, double Orb);

// A model on Grid with the events of Events (each with its group and weight) and the groups'
// weights, all used, sliders -10..10.
struct EventSpec {
  events::EventRecord Event;
  int32_t Group = 0;
  double Weight = 1;
};
void BuildModel(bradley::TBradleyTEvList& Model, const std::vector<EventSpec>& Events,
                const std::vector<double>& GroupWeights);

}  // namespace bradley_test
