#pragma once
// Helpers of the event-test tests: daily histories of chosen closes, and a model over one with
// the records the event tests read.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "astro/aspect_definitions.h"
#include "chartdata/option_arrays.h"
#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "foundation/random_generator.h"
#include "foundation/rulerships.h"
#include "models/trader_settings.h"
#include "models_test_support.h"

namespace eventtests {
struct EfficiencyTestContext;
}

namespace eventtests_test {

// A "Date,Open,High,Low,Close,Volume" file under the test's program folder: one bar a calendar
// day from 2003-01-01, the open, high and low equal to the close.
std::string WriteDailyHistory(const std::string& Name, const std::vector<double>& Closes);

// Count closes of 100 but for the bars (numbered from 1) given with their closes.
std::vector<double> FlatCloses(int Count, std::initializer_list<std::pair<int, double>> Bars);

// The model over a history (daily_index.csv by default) with its grid laid AheadBars beyond the
// last bar, and the settings the tests read.
struct Bench {
  explicit Bench(const std::string& HistoryPath, int32_t AheadBars = 0);
  Bench();

  models_test::ModelFixture f;
  models::TFindDynamic& model;
  prices::TTime_Set& prices;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  models::TraderSettings trader;
  foundation::RandomGenerator random;

  events::ScanSettings Scan() const;
  events::EventTextSettings Texts() const;
  // The context of a test window over this model (no profile, no price events).
  eventtests::EfficiencyTestContext Context();
  // The moment of price bar I plus Days.
  double At(int32_t I, double Days = 0) const;
  // Computes the grid's positions (for the event search).
  void ComputePositions();
};

// A static cycle of sub-kind 0: a state that holds at every bar.
events::EventRecord Always();

// The transit conjunction of objects A and B within Orb; Culmination 1 for the exact moments.
events::EventRecord Conjunction(int A, int B, double Orb, uint8_t Culmination);

}  // namespace eventtests_test
