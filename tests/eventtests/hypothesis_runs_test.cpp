// The runs of a state over the grid as the info chart lists them: a run closes at the first bar
// where the state no longer holds; one still holding at the last bar ends there, open.

#include <gtest/gtest.h>

#include <vector>

#include "eventtests/hypothesis_runs.h"

namespace {

using eventtests::HoldingRun;

TEST(HoldingRuns, ARunEndsWhereTheStateStopsOrOpenAtTheLastBar) {
  struct Case {
    std::vector<uint8_t> Holds;
    std::vector<HoldingRun> Runs;
  };
  const std::vector<Case> cases = {
      {{0, 1, 1, 0, 0, 1, 0}, {{2, 4, false}, {6, 7, false}}},
      {{0, 0, 1, 1, 1}, {{3, 5, true}}},  // holds up to the last grid bar
      {{1, 1, 1}, {{1, 3, true}}},
      {{1}, {{1, 1, true}}},
      {{0, 0}, {}},
      {{}, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<HoldingRun> got = eventtests::HoldingRuns(cases[i].Holds);
    ASSERT_EQ(got.size(), cases[i].Runs.size()) << i;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].First, cases[i].Runs[k].First) << i;
      EXPECT_EQ(got[k].End, cases[i].Runs[k].End) << i;
      EXPECT_EQ(got[k].Open, cases[i].Runs[k].Open) << i;
    }
  }
}

}  // namespace
