// Cycle extraction: the strict peak test, the parabolic refinement, which peaks "Extract" takes
// from the shown range, the threshold, the nearest peak of a click, and the texts of the
// extracted list.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <vector>

#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/periodogram.h"
#include "spectrum_test_support.h"

namespace {

using namespace spectrum;

foundation::TCorvaDoubleList List(const std::vector<double>& v) {
  foundation::TCorvaDoubleList l;
  for (double x : v) l.Add(x);
  return l;
}

// A periodogram of Count zeros with a peak 1, 2, 3, 4, 3, 2, 1 centred at each of Centres, the
// grid 1..Count days, the threshold at zero and the view over all of it.
void PeaksAt(SpectrumAnalysis& a, int Count, const std::vector<int>& Centres) {
  a.Periodogram.Clear();
  a.PeriodGrid.Clear();
  for (int i = 0; i < Count; ++i) a.Periodogram.Add(0);
  for (int i = 0; i <= Count; ++i) a.PeriodGrid.Add((i + 1) * DayInCenturies);
  for (int c : Centres)
    for (int d = -3; d <= 3; ++d) a.Periodogram.Put(c + d, 4 - std::abs(d));
  a.ThresholdCurve.Assign(a.Periodogram);
  a.ThresholdCurve.Fill(0);
  a.ViewFirst = 0;
  a.ViewLast = Count - 1;
  a.Metric = MetricTime;
}

std::vector<int> Indices(const std::vector<std::string>& Entries) {
  std::vector<int> v;
  for (const std::string& e : Entries) v.push_back(EntryIndex(e));
  return v;
}

TEST(SpectrumCycleExtraction, PeakTestAndRefinement) {
  const auto peak = List({0, 1, 2, 3, 2, 1, 0});
  EXPECT_TRUE(IsPeak(peak, 3));
  // Two equal neighbours on a side, a plateau, too near an end.
  EXPECT_FALSE(IsPeak(List({0, 1, 1, 3, 2, 1, 0}), 3));
  EXPECT_FALSE(IsPeak(List({0, 1, 2, 3, 3, 1, 0}), 3));
  EXPECT_FALSE(IsPeak(List({0, 1, 2, 3, 2, 1, 2}), 3));
  EXPECT_FALSE(IsPeak(peak, 2));
  EXPECT_FALSE(IsPeak(List({1, 2, 3, 2, 1, 0}), 2));

  // The vertex of y = -(x - 10.3)^2 from samples at 9, 10, 11.
  const auto y = [](double x) { return -(x - 10.3) * (x - 10.3); };
  EXPECT_NEAR(ParabolicVertex(9, 10, y(9), y(10), y(11)), 10.3, 1e-12);

  EXPECT_EQ(CycleEntry(12.5, 7), "       12.5000000000 7");
  EXPECT_EQ(EntryPeriod(CycleEntry(12.5, 7)), 12.5);
  EXPECT_EQ(EntryIndex(CycleEntry(12.5, 7)), 7);
  EXPECT_EQ(EntryPeriod("x"), foundation::MissingValue);
}

TEST(SpectrumCycleExtraction, ExtractTakesThePeaksOfTheShownRange) {
  SpectrumAnalysis a;
  PeaksAt(a, 60, {3, 12, 22, 32, 44, 56});
  std::vector<std::string> entries;
  // The peak at 56 lies on the last 4 indices of the shown range.
  EXPECT_EQ(ExtractCycles(a, entries), 5);
  EXPECT_EQ(Indices(entries), (std::vector<int>{3, 12, 22, 32, 44}));
  // Each entry refines between the grid points: the symmetric peak at index 12 has period 13.
  EXPECT_NEAR(EntryPeriod(entries[1]), 13, 1e-9);
  // A second "Extract" adds nothing twice.
  EXPECT_EQ(ExtractCycles(a, entries), 0);

  // The shown range 16..48: a peak 4 indices left of it is taken, one further left is not, nor
  // one on the range's last 4 indices; a range to 50 takes that one.
  entries.clear();
  PeaksAt(a, 60, {5, 12, 22, 32, 46});
  a.ViewFirst = 16;
  a.ViewLast = 48;
  ExtractCycles(a, entries);
  EXPECT_EQ(Indices(entries), (std::vector<int>{12, 22, 32}));
  entries.clear();
  a.ViewLast = 50;
  ExtractCycles(a, entries);
  EXPECT_EQ(Indices(entries), (std::vector<int>{12, 22, 32, 46}));

  // A range of 5 indices extracts nothing, nor does an empty periodogram.
  entries.clear();
  a.ViewFirst = 20;
  a.ViewLast = 24;
  EXPECT_EQ(ExtractCycles(a, entries), 0);
  SpectrumAnalysis empty;
  EXPECT_EQ(ExtractCycles(empty, entries), 0);

  // A threshold above a peak hides it.
  PeaksAt(a, 60, {12, 32});
  a.ThresholdCurve.Put(32, 5);
  ExtractCycles(a, entries);
  EXPECT_EQ(Indices(entries), (std::vector<int>{12}));
}

TEST(SpectrumCycleExtraction, NearestPeakOfAClick) {
  SpectrumAnalysis a;
  PeaksAt(a, 300, {20, 150});
  // Upward first at equal distance, anywhere in the list, up to 100 indices away.
  EXPECT_EQ(NearestPeak(a.Periodogram, 85), 150);
  EXPECT_EQ(NearestPeak(a.Periodogram, 84), 20);
  EXPECT_EQ(NearestPeak(a.Periodogram, 250), 150);
  EXPECT_EQ(NearestPeak(a.Periodogram, 251), -1);
}

TEST(SpectrumCycleExtraction, ExtractedListTextsByMetric) {
  const foundation::GlyphSettings glyphs;
  SpectrumAnalysis a;
  spectrum::PeriodogramSettings s = spectrum_test::DaySettings(400, 200);
  ASSERT_TRUE(a.Prepare(s, DayInCenturies, nullptr));
  a.BuildAstroMarks(s, glyphs);
  const std::string sun = foundation::GlyphText(glyphs.ObjectGlyph[0]);
  const auto upper = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  };
  // A time cycle: its period text in capitals, and the mark of the Sun's year beside it.
  EXPECT_EQ(ExtractedCycleText(a, CycleEntry(365.256, 180), DayInCenturies, nullptr, glyphs),
            upper(foundation::PeriodToText(1, 365.256)) + " REGULAR CYCLE 1H " + sun + " ");
  // No mark within two mean steps of a narrow view: the text ends with the blank.
  a.ViewLast = 20;
  EXPECT_EQ(ExtractedCycleText(a, CycleEntry(12, 180), DayInCenturies, nullptr, glyphs),
            upper(foundation::PeriodToText(1, 12)) + " REGULAR CYCLE ");
  a.Metric = MetricPriceBars;
  EXPECT_EQ(ExtractedCycleText(a, CycleEntry(25.5, 30), DayInCenturies, nullptr, glyphs),
            "  25.5000 BAR CYCLE");
}

}  // namespace
