// The analyzer's routines for callers and its cycle tools over a history of two planted cycles:
// the strongest cycles kept for the cycle box.

#include <gtest/gtest.h>

#include <QPointer>

#include <cmath>
#include <numbers>

#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum_test_support.h"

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

}  // namespace
