// The analyzer's routines for callers and its cycle tools over histories of planted cycles: the
// strongest cycles kept for the cycle box; the activity of a chosen cycle, its spectrum and the W
// cycle picked from it into the cycle box; no activity for the price-bar metric.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <numbers>

#include "events/event_record.h"
#include "foundation/missing_value.h"
#include "models/events_model_list.h"
#include "spectrum/cycle_activity.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/spectrum_paint_box.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum_test_support.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace spectrum;

// 100 + 5 sin(2 pi t / 45) + 2 sin(2 pi t / 120).
double TwoCycles(double t) {
  return 100 + 5 * std::sin(2 * std::numbers::pi * t / 45) + 2 * std::sin(2 * std::numbers::pi * t / 120);
}

class AnalyzerCycleTools : public ::testing::Test {
 protected:
  AnalyzerCycleTools() : history(2000, TwoCycles, false) {}
  void TearDown() override { delete window.data(); }
  spectrum_test::HistoryFixture history;
  QPointer<TSS_S29N1> window;
};

TEST_F(AnalyzerCycleTools, AddStrongestCyclesKeepsTheLargestPeaks) {
  window = ShowSpectrumAnalyzer(nullptr, history.Context(), QFont());
  window->AddStrongestCycles(1);
  ASSERT_EQ(window->ExtractedCycles().size(), 1u);
  EXPECT_NEAR(EntryPeriod(window->ExtractedCycles()[0]), 45, 1.5);
  // Its group in the box: the base cycle and its overtones.
  ASSERT_EQ(window->Groups().CycleBoxPeriods.Count(), 1);
  EXPECT_NEAR(window->Groups().CycleBoxPeriods.Get(0), 45, 1.5);
  EXPECT_FALSE(history.box.CycleBoxList.empty());

  // Asked for two: the 120-day cycle joins, in the order of the extracted list.
  history.box.CycleBoxList.clear();
  window->AddStrongestCycles(2);
  ASSERT_EQ(window->ExtractedCycles().size(), 2u);
  EXPECT_LT(EntryPeriod(window->ExtractedCycles()[0]), EntryPeriod(window->ExtractedCycles()[1]));
  EXPECT_NEAR(EntryPeriod(window->ExtractedCycles()[1]), 120, 5);
}

TEST(SpectrumStrongestCycles, KeepsTheOrderOfTheEntries) {
  foundation::TCorvaDoubleList amplitudes;
  for (double a : {0.0, 5.0, 1.0, 9.0, 2.0, 7.0}) amplitudes.Add(a);
  std::vector<std::string> entries = {CycleEntry(10, 1), CycleEntry(20, 2), CycleEntry(30, 3),
                                      CycleEntry(40, 5), "unreadable"};
  KeepStrongestCycles(amplitudes, 3, entries);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(EntryIndex(entries[0]), 1);
  EXPECT_EQ(EntryIndex(entries[1]), 3);
  EXPECT_EQ(EntryIndex(entries[2]), 5);
  KeepStrongestCycles(amplitudes, 10, entries);  // more than there are: all stay
  EXPECT_EQ(entries.size(), 3u);
}

// A 45-day cycle whose strength swings with a period of 400 days.
double ModulatedCycle(double t) {
  return 100 + 5 * (1 + 0.8 * std::sin(2 * std::numbers::pi * t / 400)) *
                   std::sin(2 * std::numbers::pi * t / 45);
}

class AnalyzerActivity : public ::testing::Test {
 protected:
  AnalyzerActivity() : history(2400, ModulatedCycle, false) {}
  void TearDown() override { delete window.data(); }
  template <class C>
  C* Own(const char* Name) {
    return qobject_cast<C*>(window->OwnControl(Name));
  }
  // The extracted row nearest to Days.
  int RowNear(double Days) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(window->ExtractedCycles().size()); ++i)
      if (best < 0 || std::fabs(EntryPeriod(window->ExtractedCycles()[i]) - Days) <
                          std::fabs(EntryPeriod(window->ExtractedCycles()[best]) - Days))
        best = i;
    return best;
  }
  spectrum_test::HistoryFixture history;
  QPointer<TSS_S29N1> window;
};

TEST_F(AnalyzerActivity, TheChosenCyclesActivityGivesItsWCycle) {
  window = ShowSpectrumAnalyzer(nullptr, history.Context(), QFont());
  Own<QCheckBox>("CheckBox2")->setChecked(true);
  window->BitBtn1Click();
  const int row = RowNear(45);
  ASSERT_GE(row, 0);
  ASSERT_NEAR(EntryPeriod(window->ExtractedCycles()[row]), 45, 2);
  Own<QListWidget>("ListBox1")->setCurrentRow(row);
  CycleActivityPanel* panel = window->Activity();
  EXPECT_NEAR(panel->ActivityPeriod(), EntryPeriod(window->ExtractedCycles()[row]), 1e-9);
  ASSERT_EQ(panel->ActivitySeries().Count(), window->Analysis().TargetSpectrum.Count());

  auto* compute = testing_support::Find<QPushButton>(window, "BitBtn13");
  ASSERT_TRUE(compute->isEnabled());
  testing_support::Click(compute);
  const foundation::TCorvaDoubleList& spectrum = panel->ActivitySpectrumValues();
  ASSERT_EQ(spectrum.Count(), ActivityPeriodCount);
  // A click on the spectrum where 400 days lie picks the modulation's period.
  auto* box = testing_support::Find<SpectrumPaintBox>(window, "PaintBox4A");
  const SpectrumAnalysis& a = window->Analysis();
  const foundation::ScreenRect plot = CycleActivityPanel::SpectrumPlot(box->width(), box->height());
  const double share = (400 * DayInCenturies - a.MinPeriod) / (a.MaxPeriod - a.MinPeriod);
  panel->PickWCycle(plot.Left + static_cast<int>(share * (plot.Right - plot.Left)), box->width());
  ASSERT_EQ(window->WCyclePeriods().size(), 1u);
  EXPECT_NEAR(window->WCyclePeriods()[0], 400, 20);
  // The W cycle's wavelet events are in the program's cycle box.
  int wavelets = 0;
  for (const models::ModelEventItem& item : history.box.CycleBoxModel.Items())
    wavelets += item.Event._T == events::KindWavelet;
  EXPECT_GT(wavelets, 0);
  // A new calculation forgets the activity, not the W cycle.
  window->SpeedButton2Click();
  EXPECT_TRUE(foundation::IsMissing(panel->ActivityPeriod()));
  EXPECT_EQ(window->WCyclePeriods().size(), 1u);
}

TEST_F(AnalyzerActivity, PriceBarsShowNoActivity) {
  window = ShowSpectrumAnalyzer(nullptr, history.Context(), QFont());
  Own<QCheckBox>("CheckBox2")->setChecked(true);
  auto* metric = Own<QComboBox>("ComboBox4");
  metric->setCurrentIndex(MetricPriceBars);
  emit metric->activated(MetricPriceBars);
  window->SpeedButton2Click();
  window->BitBtn1Click();
  ASSERT_FALSE(window->ExtractedCycles().empty());
  window->Timer1Timer();
  Own<QListWidget>("ListBox1")->setCurrentRow(0);
  EXPECT_TRUE(foundation::IsMissing(window->Activity()->ActivityPeriod()));
  EXPECT_FALSE(testing_support::Find<QPushButton>(window, "BitBtn13")->isEnabled());
  EXPECT_FALSE(testing_support::Find<QWidget>(window, "GroupBox8")->isVisibleTo(window));
}

}  // namespace
