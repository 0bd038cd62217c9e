#include "bradley_test_support.h"

#include <gtest/gtest.h>

namespace bradley_test {

GridFixture::GridFixture(int32_t Ahead) {
  f.LayGrid(Ahead);
  grid.UseWorkerThreads = false;
  EXPECT_TRUE(grid.ComputePositions(false, f.Positions()));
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
  ASSERT_TRUE(Model.ResetGroups().ok());
  for (size_t g = 0; g < GroupWeights.size(); ++g) {
    Model.Weights.Put(static_cast<int32_t>(g), GroupWeights[g]);
    Model.Headers[g] = "Term " + std::to_string(g + 1);
  }
}

}  // namespace bradley_test
