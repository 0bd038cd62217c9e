// The document designer's data set: the runs of bars on which an event or the formula holds,
// the occurrences of a culmination event, the formula of culmination events, and the count line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eventtests/document_designer.h"
#include "eventtests_test_support.h"

namespace {

using eventtests::BuildDesignerDataSet;
using eventtests::DesignerInput;

// Holds on the days 10..20 of every month.
events::EventRecord MidMonth() {
  events::EventRecord e;
  e._T = events::KindCalendar;
  e.Calendar.DAY1 = 1;
  for (int d = 10; d <= 20; ++d) e.Calendar.DAY3.Include(d);
  return e;
}

struct Designer {
  explicit Designer(int Days)
      : b(eventtests_test::WriteDailyHistory("TIME_SET/d.csv", eventtests_test::FlatCloses(Days, {}))) {
    b.ComputePositions();
  }
  DesignerInput Input(const std::string& Formula) {
    return {b.model, events, Formula, nullptr, scan, b.Texts(), b.f.Draw().Texts()};
  }
  std::string At(int Bar) {
    return b.model.TimeToText(b.model.BarTime(Bar), false, true, true, b.f.Draw().Texts());
  }
  eventtests_test::Bench b;
  events::ScanSettings scan = b.Scan();
  events::TEventsList events;
};

TEST(DocumentDesigner, AStateEventListsItsRunsAndOneStillHoldingAtTheLastBarAsOpen) {
  Designer d(45);  // 1 January .. 14 February
  ASSERT_TRUE(d.events.AddEvent(MidMonth(), false));
  const eventtests::DesignerDataSet set = BuildDesignerDataSet(d.Input("L1"), 0);
  ASSERT_EQ(set.Lines.size(), 3u);
  EXPECT_EQ(set.Slot, 0);
  EXPECT_EQ(set.Lines[1], d.At(10) + " - " + d.At(21));
  EXPECT_EQ(set.Lines[2], d.At(41) + " - " + d.At(45) + eventtests::OpenRunMark);
}

TEST(DocumentDesigner, TheFormulaOfOneCulminationEventListsEveryOccurrenceEvenWhereItIsZero) {
  Designer d(400);
  const events::EventRecord newMoon = eventtests_test::Conjunction(0, 1, 8, 1);
  ASSERT_TRUE(d.events.AddEvent(newMoon, false));
  ASSERT_TRUE(d.b.model.CalculateEvents(d.events, true, nullptr, "0*L1", d.scan).ok());
  const eventtests::DesignerDataSet formula = BuildDesignerDataSet(d.Input("0*L1"), 1);
  EXPECT_EQ(formula.Slot, eventtests::DesignerFormulaSlot);
  const eventtests::DesignerDataSet event = BuildDesignerDataSet(d.Input("0*L1"), 0);
  EXPECT_GE(event.Lines.size(), 13u);  // a new moon every 29.5 days over 400 days
  EXPECT_EQ(formula.Lines, event.Lines);

  // With two events the formula's zeros keep the occurrences out.
  ASSERT_TRUE(d.events.AddEvent(eventtests_test::Conjunction(0, 1, 8, 1), false));
  ASSERT_TRUE(d.b.model.CalculateEvents(d.events, true, nullptr, "0*L1+0*L2", d.scan).ok());
  EXPECT_TRUE(BuildDesignerDataSet(d.Input("0*L1+0*L2"), 2).Lines.empty());
}

TEST(DocumentDesigner, TheCountLineSaysTooManyAtTheListsCapacity) {
  EXPECT_EQ(eventtests::DesignerLineCountText(12), "12 lines");
  EXPECT_EQ(eventtests::DesignerLineCountText(180000), "Too many Events");
}

}  // namespace
