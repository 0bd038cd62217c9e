// The prediction curve on several cores: every bar takes the chosen records in list order (the
// states scanned, a state that holds everywhere, the moments of an event found at moments), so
// the curve is the one the records give applied one after the other, to the last bit.

#include <gtest/gtest.h>

#include <vector>

#include "events/occurrence_list.h"
#include "eventtests/hypothesis_list.h"
#include "eventtests_test_support.h"

namespace {

using eventtests::PredictionMode;

TEST(HypothesisPrediction, TheCurveIsTheRecordsAppliedInListOrderOnAnyNumberOfCores) {
  eventtests_test::Bench b;
  b.ComputePositions();
  const events::ScanSettings scan = b.Scan();
  const eventtests::HypothesisTestScope scope{b.model, scan, eventtests::LastPriceGridBar(b.model)};
  eventtests::THypothesisList list;
  list.Add(eventtests_test::Conjunction(0, 1, 12, 0));
  list.Add(eventtests_test::Conjunction(0, 1, 8, 1));  // found at moments
  list.Add(eventtests_test::Always());
  list.Add(eventtests_test::Conjunction(1, 4, 20, 0));
  list.Add(eventtests_test::Conjunction(0, 2, 5, 0));  // not used
  const double ratios[] = {1.7, 0.3, 1.1, 0.9, 4.0};
  for (int32_t i = 0; i < list.Count(); ++i) {
    list.Item(i).Ratio = ratios[i];
    list.Item(i).UseInPrediction = i != 4;
  }
  events::TSingleEventsList occurrences;
  for (const PredictionMode mode : {PredictionMode::Multiply, PredictionMode::Summ}) {
    // The reference: one record after the other over the whole grid.
    b.model.SetDynamicValues(mode == PredictionMode::Multiply ? 1.0 : 0.0);
    for (int32_t i = 0; i < 4; ++i) list.ApplyToDynamic(i, scope, occurrences, mode);
    std::vector<double> expected;
    for (int32_t bar = 1; bar <= b.model.DynBarCount(); ++bar) expected.push_back(b.model.Bar(bar).DynamicValue);
    int32_t changed = 0;
    for (const bool cores : {true, false}) {
      b.model.UseWorkerThreads = cores;
      list.BuildDynamic(mode, scope, occurrences);
      EXPECT_EQ(b.model.Bar(0).DynamicValue, 1.0);
      for (int32_t bar = 1; bar <= b.model.DynBarCount(); ++bar) {
        ASSERT_EQ(b.model.Bar(bar).DynamicValue, expected[static_cast<size_t>(bar - 1)])
            << static_cast<int>(mode) << " cores " << cores << " bar " << bar;
        changed += b.model.Bar(bar).DynamicValue != expected.front();
      }
    }
    EXPECT_GT(changed, 0) << "the records hold on some bars and not on others";
  }
  b.model.UseWorkerThreads = true;
}

}  // namespace
