/*
 * Builds the ground the event tests stand on: a history of chosen closes goes to a CSV file, a
 * Bench loads it into a model and lays the grid, and small records describe the events to search
 * for. Tests plant occurrences by bar number through At. The grid's positions are not computed on
 * construction, so a test that searches for events calls ComputePositions first.
 */
#include "eventtests_test_support.h"

#include <gtest/gtest.h>

#include "eventtests/windows/efficiency_test_window.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "support/test_support.h"

namespace eventtests_test {

std::string WriteDailyHistory(const std::string& Name, const std::vector<double>& Closes) {
  std::string text = "Date,Open,High,Low,Close,Volume\n";
  // Starting at noon keeps every moment half a day away from a change of date, so rounding in the
  // added days cannot write a neighbouring date.
  const double start = foundation::DateToT(2003, 1, 1, 12);
  for (size_t i = 0; i < Closes.size(); ++i) {
    int32_t y = 0, m = 0, d = 0;
    double hours = 0, packed = 0;
    foundation::TToDate(start + static_cast<double>(i) * foundation::OneDay, y, m, d, hours, packed);
    const std::string c = foundation::RealToText(Closes[i]);
    text += std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y) + "," + c + "," +
            c + "," + c + "," + c + ",1000\n";
  }
  return testing_support::WriteHomeFile(Name, text);
}

std::vector<double> FlatCloses(int Count, std::initializer_list<std::pair<int, double>> Bars) {
  std::vector<double> closes(static_cast<size_t>(Count), 100);
  // Bars must lie in 1..Count; bar 52 sets element 51.
  for (const auto& [bar, close] : Bars) closes[static_cast<size_t>(bar - 1)] = close;
  return closes;
}

// model and prices refer to what f holds, so f has to be declared, and thereby built, before them.
Bench::Bench(const std::string& HistoryPath, int32_t AheadBars)
    : f(HistoryPath), model(*f.model), prices(f.prices) {
  f.LayGrid(AheadBars);
  model.UseWorkerThreads = false;
}

Bench::Bench() : Bench(testing_support::TestDataPath("models/daily_index.csv"), 30) {}

events::ScanSettings Bench::Scan() const {
  return {aspects, orbFigure, rulerships, f.calc, f.zones, f.eventOptions};
}

events::EventTextSettings Bench::Texts() const {
  return {models_test::TestGlyphs(), aspects.MaxNumAspects};
}

eventtests::EfficiencyTestContext Bench::Context() {
  return {model, nullptr, nullptr, trader, Scan(), Texts(), f.Draw(), random, true, 7u};
}

double Bench::At(int32_t I, double Days) const { return prices.Bar(I).Time + Days * foundation::OneDay; }

// A failed ASSERT leaves only this function: the test is marked as failed, but its caller runs on.
void Bench::ComputePositions() { ASSERT_TRUE(model.ComputePositions(false, f.Positions())); }

events::EventRecord Always() {
  events::EventRecord e;
  e._T = events::KindStaticCycle;
  return e;
}

events::EventRecord Conjunction(int A, int B, double Orb, uint8_t Culmination) {
  events::EventRecord e;
  e._T = events::KindAspects;
  e._CM = Culmination;
  e.Aspects.A0 = events::ChartTransit;
  e.Aspects.A1 = foundation::ObjectSet{A};
  e.Aspects.A2 = foundation::ObjectSet{1};
  e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A4 = foundation::ObjectSet{B};
  e.Aspects.A6 = Orb;
  e.Aspects.A9 = 1;
  return e;
}

}  // namespace eventtests_test
