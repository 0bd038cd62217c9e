// The cycle box: which base cycles and overtones an addition keeps, their groups and events
// for time and price bars, the model a rebuild makes with its texts, W-cycle wavelets and the
// hand-over to the model clipboard.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "events/event_kinds.h"
#include "foundation/glyphs.h"
#include "foundation/message_codes.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "platform/window_messages.h"
#include "spectrum/cycle_box.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/periodogram.h"

namespace {

using namespace spectrum;

struct Listener final : platform::MessageTarget {
  void OnMessage(int msg, int wparam, intptr_t) override {
    if (msg == foundation::MsgModelClipboardChanged) got.push_back(wparam);
  }
  std::vector<int> got;
};

std::vector<double> Periods(const models::TEvList& List) {
  std::vector<double> v;
  for (const auto& item : List.Items()) v.push_back(item.Event.StaticCycle.NEV3);
  return v;
}

class SpectrumCycleBoxTest : public ::testing::Test {
 protected:
  CycleBoxRebuildInputs Inputs(int32_t Metric) const {
    CycleBoxRebuildInputs in;
    in.Metric = Metric;
    in.Tick = DayInCenturies;
    return in;
  }
  const foundation::GlyphSettings glyphs;
  CycleBoxState box;
  CycleBoxGroups groups;
  models::TEvList clipboard;
};

TEST_F(SpectrumCycleBoxTest, OvertonesAboveTheMinimumJoinTheirBaseCyclesGroup) {
  // 6 overtones of a 20-day cycle with a 7-day minimum: 20 and 10 (6.67, 5, 4 and 3.33 are too
  // short). A 5-day cycle adds nothing; a 30-day one starts group 1.
  const double minimum = MinOvertonePeriod(MetricTime, 7, DayInCenturies, nullptr);
  ASSERT_NEAR(minimum, 7, 1e-9);
  AddCycles({CycleEntry(20, 40), CycleEntry(5, 3), CycleEntry(30, 60)}, MetricTime, minimum, 6,
            box, groups, glyphs);
  ASSERT_EQ(box.CycleBoxList.size(), 6u);
  EXPECT_EQ(box.CycleBoxList[0], "20.0000000000");
  EXPECT_EQ(foundation::TrimShort(box.CycleBoxList[1]), "10.0000000000");
  EXPECT_EQ(box.CycleBoxList[2], "30.0000000000");
  EXPECT_EQ(Periods(groups.CycleBoxEvents),
            (std::vector<double>{20, 20, 10, 10, 30, 30, 15, 15, 10, 10, 7.5, 7.5}));
  ASSERT_EQ(groups.CycleBoxPeriods.Count(), 2);
  EXPECT_EQ(groups.CycleBoxPeriods.Get(1), 30);
  std::vector<int> groupsOf;
  for (const auto& item : groups.CycleBoxEvents.Items()) {
    groupsOf.push_back(item.Event.GrInd);
    EXPECT_EQ(item.Event._T, events::KindStaticCycle);
    EXPECT_EQ(item.Event.StaticCycle.NEV1, 4);
    EXPECT_EQ(item.Event._COF, 100);  // the template's coefficient
    EXPECT_EQ(item.Weight, 1);
    EXPECT_EQ(item.KernelWidth, CycleKernelWidth);
  }
  EXPECT_EQ(groupsOf, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(groups.CycleBoxEvents.ItemRef(0).Event.StaticCycle.NEV4, 0);   // sine
  EXPECT_EQ(groups.CycleBoxEvents.ItemRef(1).Event.StaticCycle.NEV4, 90);  // cosine

  // The same base again is skipped with its overtones; a new one continues the groups.
  AddCycles({CycleEntry(20, 40), CycleEntry(45, 70)}, MetricTime, minimum, 2, box, groups, glyphs);
  EXPECT_EQ(box.CycleBoxList.size(), 8u);
  EXPECT_EQ(groups.CycleBoxEvents.ItemRef(groups.CycleBoxEvents.Count() - 1).Event.GrInd, 2);
}

TEST_F(SpectrumCycleBoxTest, RebuildMakesTheModelAndHandsItToTheClipboard) {
  Listener listener;
  AddCycles({CycleEntry(20, 40)}, MetricTime, 7, 2, box, groups, glyphs);
  CycleBoxRebuildInputs in = Inputs(MetricTime);
  const CycleBoxView view = RebuildCycleBox(box, in, glyphs, clipboard);
  EXPECT_EQ(view.Lines, (std::vector<std::string>{foundation::PeriodToText(1, 20),
                                                  foundation::PeriodToText(1, 10)}));
  EXPECT_EQ(view.Caption, "2");
  // Two waves per period from an empty record, coefficient 100 (neutral), group and colour 0.
  ASSERT_EQ(box.CycleBoxModel.Count(), 4);
  EXPECT_EQ(Periods(box.CycleBoxModel), (std::vector<double>{20, 20, 10, 10}));
  for (const auto& item : box.CycleBoxModel.Items()) {
    const events::EventRecord& e = item.Event;
    EXPECT_EQ(e._T, events::KindStaticCycle);
    EXPECT_EQ(e.StaticCycle.NEV1, 4);
    EXPECT_EQ(e.StaticCycle.NEV2, events::ChartTransit);
    EXPECT_EQ(e._CM, 0);
    EXPECT_EQ(e._COF, 100);
    EXPECT_EQ(e.GrInd, 0);
    EXPECT_EQ(e._C, 0);
  }
  EXPECT_EQ(clipboard.Count(), 4);

  // W cycles: twelve phased wavelets per harmonic above the minimum overtone, and their lines.
  in.WCyclePeriods = {60};
  in.WOvertones = 3;
  in.MinOvertoneTicks = 25;  // 60/3 = 20 days is too short
  const CycleBoxView withW = RebuildCycleBox(box, in, glyphs, clipboard);
  EXPECT_EQ(withW.Caption, "2 + 1 w cycl.");
  EXPECT_EQ(withW.Lines.back(), "W Cycle " + foundation::PeriodToText(1, 60));
  ASSERT_EQ(box.CycleBoxModel.Count(), 4 + 24);
  const events::EventRecord& w = box.CycleBoxModel.ItemRef(4 + 13).Event;
  EXPECT_EQ(w._T, events::KindWavelet);
  EXPECT_EQ(w.Wavelet.INTERACT_1, 30);
  EXPECT_EQ(w.Wavelet.INTERACT_2, 30);
  EXPECT_EQ(w.Wavelet.INTERACT_3, 30);
  EXPECT_EQ(w._COF, 100);

  // An empty box empties the clipboard.
  box.CycleBoxList.clear();
  const CycleBoxView empty = RebuildCycleBox(box, Inputs(MetricTime), glyphs, clipboard);
  EXPECT_TRUE(empty.Lines.empty());
  EXPECT_EQ(clipboard.Count(), 0);
  EXPECT_EQ(listener.got, (std::vector<int>{1, 1, 0}));
}

TEST_F(SpectrumCycleBoxTest, PriceBarCyclesAreNegative) {
  const double minimum = MinOvertonePeriod(MetricPriceBars, 7, DayInCenturies, nullptr);
  AddCycles({CycleEntry(25.5, 30)}, MetricPriceBars, minimum, 3, box, groups, glyphs);
  EXPECT_EQ(box.CycleBoxList[0], "-25.5000000000");
  EXPECT_EQ(foundation::TrimShort(box.CycleBoxList[1]), "-12.7500000000");
  EXPECT_EQ(foundation::TrimShort(box.CycleBoxList[2]), "-8.5000000000");
  EXPECT_EQ(groups.CycleBoxPeriods.Get(0), -25.5);
  // The base text with its "-" is what the duplicate test compares.
  AddCycles({CycleEntry(25.5, 30)}, MetricPriceBars, minimum, 3, box, groups, glyphs);
  EXPECT_EQ(box.CycleBoxList.size(), 3u);

  const CycleBoxView view = RebuildCycleBox(box, Inputs(MetricPriceBars), glyphs, clipboard);
  EXPECT_EQ(view.Lines[0], "    25.50000 bars");
  EXPECT_EQ(Periods(box.CycleBoxModel), (std::vector<double>{-25.5, -25.5, -12.75, -12.75, -8.5, -8.5}));
}

}  // namespace
