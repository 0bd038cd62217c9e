/*
 * Builds the inputs of the Bradley tests: a grid with computed positions, a synthetic price
 * history, and models filled with chosen events and group weights. A test can pass the path from
 * LunarHistoryFile to GridFixture, then hand BuildModel events made by TransitAspect. The grid has
 * to be laid before its positions are computed, and a model's group count set before its groups
 * are reset.
 */
#include "bradley_test_support.h"

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <numbers>

#include "support/test_support.h"

namespace bradley_test {

GridFixture::GridFixture(int32_t Ahead, const std::string& History)
    : f(History.empty() ? testing_support::TestDataPath("models/daily_index.csv") : History) {
  f.LayGrid(Ahead);
  // Set before ComputePositions so that the work stays on the calling thread.
  grid.UseWorkerThreads = false;
  // EXPECT rather than ASSERT, which returns from the function and cannot be used in a
  // constructor.
  EXPECT_TRUE(grid.ComputePositions(false, f.Positions()));
}

// Writes one bar per calendar day, weekends included, whose close follows the lunar phase: near
// 110 at new moon and near 90 half a month later.
std::string LunarHistoryFile(int32_t Bars) {
  // A new moon at 2003-01-02 20:23 UT, the bars at 21:00 UT; the synodic month.
  const double newMoon = 0.85, month = 29.530589;
  std::string text = "Date,Open,High,Low,Close,Volume\n";
  const QDate start(2003, 1, 2);
  for (int32_t k = 0; k < Bars; ++k) {
    const QDate d = start.addDays(k);
    // 0.875 is 21:00 as a part of a day, so the first bar lies 0.025 days after the new moon.
    const double c = 100 + 10 * std::cos(2 * std::numbers::pi * (k + 0.875 - newMoon) / month);
    // %4 appears twice, making the open equal to the close.
    text += QString("%1/%2/%3,%4,%5,%6,%4,1000\n")
                .arg(d.month())
                .arg(d.day())
                .arg(d.year())
                .arg(c, 0, 'f', 4)
                .arg(c + 0.5, 0, 'f', 4)
                .arg(c - 0.5, 0, 'f', 4)
                .toStdString();
  }
  return testing_support::WriteHomeFile("lunar.csv", text);
}

events::EventRecord TransitAspect(int A, int B, int Aspect, double Orb) {
  events::EventRecord e;
  e._T = events::KindAspects;
  e.Aspects.A0 = events::ChartTransit;
  e.Aspects.A1 = foundation::ObjectSet{A};
  e.Aspects.A2 = foundation::ObjectSet{Aspect};
  e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A4 = foundation::ObjectSet{B};
  e.Aspects.A6 = Orb;
  e.Aspects.A9 = 1;
  return e;
}

// Replaces the model's events and groups. Group indexes count from 0 and are not checked against
// GroupWeights here.
void BuildModel(bradley::TBradleyTEvList& Model, const std::vector<EventSpec>& Events,
                const std::vector<double>& GroupWeights) {
  Model.Events.Clear();
  for (const EventSpec& s : Events) {
    events::EventRecord e = s.Event;
    e.GrInd = s.Group;
    Model.Events.AddEvent(e, std::nullopt,
                          {s.Weight, foundation::MissingValue, foundation::MissingValue, 2.7});
  }
  Model.CountGroups = static_cast<int32_t>(GroupWeights.size());
  // Must precede the loop, which writes into lists sized by this call.
  ASSERT_TRUE(Model.ResetGroups().ok());
  for (size_t g = 0; g < GroupWeights.size(); ++g) {
    Model.Weights.Put(static_cast<int32_t>(g), GroupWeights[g]);
    Model.Headers[g] = "Term " + std::to_string(g + 1);
  }
}

}  // namespace bradley_test
