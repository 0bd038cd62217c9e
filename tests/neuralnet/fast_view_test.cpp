// Fast View's hand-over of an events list to the logical model: the formula of the clipboard's
// status signs and the model's 51 slots.

#include <gtest/gtest.h>

#include <vector>

#include "neuralnet/fast_view.h"

namespace {

// Position i of Status becomes VVal1 of the event that the formula calls L(i+1), so a case can be
// read straight against its expected string.
models::TEvList ListWithStatus(const std::vector<int32_t>& Status) {
  models::TEvList list;
  for (size_t i = 0; i < Status.size(); ++i) {
    events::EventRecord e;
    e._T = 0;
    e.VVal1 = Status[i];
    e.VVal2 = static_cast<int32_t>(i);  // keeps the events apart
    list.AddEvent(e, std::nullopt, {});
  }
  return list;
}

struct SignCase {
  std::vector<int32_t> status;
  const char* formula;
};

TEST(FastViewHandOver, TheClipboardFormulaFollowsTheFirstStatusValues) {
  const SignCase cases[] = {
      {{1, 2, 1}, "L1-L2+L3"}, {{2, 1}, "-L1+L2"}, {{0, 0}, "L1"}, {{3, 1, 0, 2}, "L2-L4"}};
  // A status of 1 gives a plus, 2 a minus, and 0 or 3 leaves the event out while its number is
  // still used up: {3, 1, 0, 2} gives L2-L4. With nothing to sign, as in {0, 0}, the formula falls
  // back to L1.
  for (const SignCase& c : cases) {
    events::TEventsList model;
    const neuralnet::ModelHandOver h = neuralnet::HandOverSignedEvents(ListWithStatus(c.status), model);
    EXPECT_EQ(h.Formula, c.formula);
    EXPECT_EQ(model.Count(), static_cast<int>(c.status.size()));
    EXPECT_EQ(h.Dropped, 0);
  }
}

TEST(FastViewHandOver, ALongListFillsTheFiftyOneSlotsAndCountsTheRest) {
  std::vector<int32_t> status(53, 1);
  // The only 2 sits at index 52, which would be L53, so a minus sign in the formula would mean
  // that a dropped event had been named.
  status[52] = 2;
  events::TEventsList model;
  // One event is there beforehand: if it were kept, only 50 slots would be left and Taken could
  // not be 51.
  model.AddEvent(events::EventRecord{}, false);
  const neuralnet::ModelHandOver signed_ = neuralnet::HandOverSignedEvents(ListWithStatus(status), model);
  EXPECT_EQ(model.Count(), 51);
  EXPECT_EQ(signed_.Taken, 51);
  EXPECT_EQ(signed_.Dropped, 2);
  // The formula names only the slots the model holds.
  EXPECT_EQ(signed_.Formula.find("L52"), std::string::npos);
  EXPECT_EQ(signed_.Formula.find("-"), std::string::npos);
  EXPECT_NE(signed_.Formula.find("+L51"), std::string::npos);

  const neuralnet::ModelHandOver all = neuralnet::HandOverAllEvents(ListWithStatus(status), model);
  EXPECT_EQ(all.Formula, "L1");
  EXPECT_EQ(all.Dropped, 2);
  EXPECT_NE(neuralnet::DroppedEventsMessage(2).find("2 events"), std::string::npos);
}

TEST(FastViewHandOver, OneEventReplacesTheModelWithItsStatusCleared) {
  events::TEventsList model;
  // Three events are held first, so a count of 1 afterwards shows replacement and not appending.
  for (int i = 0; i < 3; ++i) model.AddEvent(events::EventRecord{}, false);
  events::EventRecord e;
  e.VVal1 = 2;
  neuralnet::HandOverOneEvent(e, false, model);
  ASSERT_EQ(model.Count(), 1);
  events::EventRecord held;
  ASSERT_TRUE(model.GetEvent(0, held));
  EXPECT_EQ(held.VVal1, 0);
}

}  // namespace
