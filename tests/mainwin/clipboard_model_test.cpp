#include "mainwin/clipboard_model.h"

#include <gtest/gtest.h>

#include "events/event_record.h"

namespace {

models::TEvList Signed(std::initializer_list<int32_t> Signs) {
  models::TEvList list;
  for (int32_t sign : Signs) {
    models::ModelEventItem item;
    item.Event._T = events::KindAspects;
    item.Event.VVal1 = sign;
    list.AddItem(item);
  }
  return list;
}

TEST(ClipboardModel, TheFormulaIsMadeOfTheItemsSigns) {
  struct Case {
    std::initializer_list<int32_t> signs;
    const char* formula;
  };
  for (const Case& c : {Case{{1, 1, 2}, "L1+L2-L3"},
                        Case{{2, 1}, "-L1+L2"},       // a leading minus keeps its sign
                        Case{{0, 1, 3, 2}, "L2-L4"},  // unsigned items are left out
                        Case{{0, 0}, "L1"},           // nothing signed
                        Case{{}, "L1"}}) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(mainwin::SignedModelFormula(Signed(c.signs)), c.formula);
  }
}

TEST(ClipboardModel, TheClipboardsEventsReplaceTheModelsUnlessItIsEmpty) {
  events::TEventsList model;
  events::EventRecord kept;
  kept._T = events::KindWave;
  ASSERT_TRUE(model.AddEvent(kept, true));
  EXPECT_FALSE(mainwin::TakeClipboardEvents(Signed({}), model));
  EXPECT_EQ(model.Count(), 1);

  ASSERT_TRUE(mainwin::TakeClipboardEvents(Signed({2, 0, 1}), model));
  ASSERT_EQ(model.Count(), 3);
  for (int slot = 0; slot < 3; ++slot) {
    events::EventRecord e;
    ASSERT_TRUE(model.GetEvent(slot, e));
    EXPECT_EQ(e._T, events::KindAspects);
    EXPECT_EQ(e.VVal1, (std::array{2, 0, 1})[static_cast<size_t>(slot)]);  // status kept
  }
}

// The logical model holds 51 events: a longer clipboard gives no term for a slot it lacks and
// says how many of its events were left out.
TEST(ClipboardModel, EventsBeyondTheModelsSlotsGiveNoTermAndAreCounted) {
  struct Case {
    int count;
    const char* formula_end;
    int dropped;
  };
  for (const Case& c : {Case{51, "+L51", 0}, Case{53, "+L51", 2}, Case{50, "+L50", 0}}) {
    SCOPED_TRACE(c.count);
    models::TEvList list;
    for (int i = 0; i < c.count; ++i) {
      models::ModelEventItem item;
      item.Event._T = events::KindAspects;
      item.Event.VVal1 = 1;
      list.AddItem(item);
    }
    const std::string formula = mainwin::SignedModelFormula(list);
    EXPECT_TRUE(formula.ends_with(c.formula_end)) << formula;
    EXPECT_EQ(mainwin::ClipboardEventsDropped(list), c.dropped);
    events::TEventsList model;
    ASSERT_TRUE(mainwin::TakeClipboardEvents(list, model));
    EXPECT_EQ(model.Count(), std::min(c.count, 51));
  }
}

}  // namespace
