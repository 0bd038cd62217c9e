// The aspect test, the aspect finder and the aspect list.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "astro/aspect_definitions.h"
#include "astro/aspects.h"
#include "astro/calc_options.h"
#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"

namespace {

using namespace astro;
using foundation::ChartRecord;
using foundation::MissingValue;
using foundation::ObjectSet;

// A chart with nothing computed and nothing flagged.
ChartRecord EmptyChart() {
  ChartRecord c{};
  c.GeoLon.fill(MissingValue);
  c.Declination.fill(MissingValue);
  return c;
}

void Place(ChartRecord& c, int slot, double lon, int16_t flag = foundation::ObjectPrimary) {
  c.GeoLon[slot] = lon;
  c.ObjectFlags[slot] = flag;
}

// Default definitions and options of its own for every test, the finder's settings over them.
class AspectsTest : public ::testing::Test {
 protected:
  void SetUp() override { Calc.Aspects_Order = 0; }

  AspectDefinitionsRecord Definitions;
  CalcOptionsRecord Calc;
  foundation::ObjectSet PictureObjects{0, 1, 2};
  const AspectSettings S{Definitions, Calc, PictureObjects};
  const foundation::GlyphSettings Glyphs;
};

TEST_F(AspectsTest, AspectTestCases) {
  struct Case {
    const char* what;
    double angle, orb, lonB, lonA;
    bool holds, holdsOrb;
  };
  const Case cases[] = {
      {"sextile within 2", 60, 2, 10, 69, true, true},
      {"orb is strict", 60, 1, 10, 69, false, false},
      {"sextile the other way round", 60, 2, 69, 10, true, true},
      {"conjunction across 0", 0, 3, 359, 1, true, true},
      {"conjunction across 0 reversed", 0, 3, 1, 359, true, true},
      {"opposition", 180, 1, 350, 170.5, true, true},
      {"antiscion of 10 is 170", 1000, 0.01, 10, 170.5, true, false},
      {"antiscion orb fixed at 1", 1000, 5, 10, 172, false, true},
      {"contra-antiscion of 10 is 350", 2000, 0.01, 10, 350.5, true, false},
      {"contra-antiscion orb fixed at 1", 2000, 5, 10, 347, false, true},
      {"parallel needs equal declinations", 3000, 5, 10, -10.1, false, false},
      {"contra-parallel of 10 and -10.1", 4000, 5, 10, -10.1, true, true},
      {"parallel within the declination orb", 3000, 0, 10, 10.1, true, true},
      {"unknown code", 5000, 360, 10, 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AspectHolds(c.angle, c.orb, c.lonB, c.lonA, Calc.DeclinationOrbis), c.holds);
    EXPECT_EQ(AspectHoldsOrb(c.angle, c.orb, c.lonB, c.lonA, Calc.DeclinationOrbis), c.holdsOrb);
  }
}

TEST_F(AspectsTest, MissingOrInvalidValuesNeverHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double angle : {0.0, 60.0, 180.0, 1000.0, 2000.0, 3000.0, 4000.0}) {
    SCOPED_TRACE(angle);
    // -MissingValue would stand exactly against a missing value for the contra-parallel.
    for (double other : {0.0, 10.0, 180.0, -MissingValue}) {
      EXPECT_FALSE(AspectHolds(angle, 360, MissingValue, other, Calc.DeclinationOrbis));
      EXPECT_FALSE(AspectHolds(angle, 360, other, MissingValue, Calc.DeclinationOrbis));
      EXPECT_FALSE(AspectHoldsOrb(angle, 360, MissingValue, other, Calc.DeclinationOrbis));
      EXPECT_FALSE(AspectHoldsOrb(angle, 360, other, MissingValue, Calc.DeclinationOrbis));
    }
    EXPECT_FALSE(AspectHolds(angle, 360, nan, 10, Calc.DeclinationOrbis));
    EXPECT_FALSE(AspectHolds(angle, 360, 10, std::numeric_limits<double>::infinity(),
                             Calc.DeclinationOrbis));
  }
  EXPECT_FALSE(AnyAspectInSet(ObjectSet::Range(1, 24), 360, MissingValue, 0, S));
  EXPECT_EQ(FindAspectInSet(ObjectSet::Range(1, 24), 360, 0, MissingValue, S), 0);
}

TEST_F(AspectsTest, SetTests) {
  // 10 and 70.5: a sextile (2) within 1; the trine (4) and square (3) are far.
  EXPECT_EQ(FindAspectInSet({3, 4, 2}, 1, 70.5, 10, S), 2);
  EXPECT_EQ(FindAspectInSet({3, 4}, 1, 70.5, 10, S), 0);
  EXPECT_TRUE(AnyAspectInSet({3, 2}, 1, 70.5, 10, S));
  EXPECT_FALSE(AnyAspectInSet({3, 4}, 1, 70.5, 10, S));
  // The lowest aspect number of the set that holds, whatever the order the set was written in.
  EXPECT_EQ(FindAspectInSet({21, 1}, 2, 10.5, 10, S), 1);

  // The parallels: FindAspectInSet skips them, AnyAspectInSet takes them with the declination
  // orb whatever the orb passed.
  EXPECT_EQ(FindAspectInSet({AspectParallel, AspectContraParallel}, 5, 10, 10.1, S), 0);
  EXPECT_TRUE(AnyAspectInSet({AspectParallel}, 0, 10, 10.1, S));

  // The antiscion within the caller's orb for FindAspectInSet, within 1° for AnyAspectInSet.
  EXPECT_EQ(FindAspectInSet({AspectAntiscion}, 5, 10, 172, S), AspectAntiscion);
  EXPECT_FALSE(AnyAspectInSet({AspectAntiscion}, 5, 10, 172, S));

  // Aspects beyond the defined count take no part.
  Definitions.AspectTable[25].Angle = 33;
  EXPECT_EQ(FindAspectInSet({25}, 1, 43, 10, S), 0);
  Definitions.MaxNumAspects = 25;
  EXPECT_EQ(FindAspectInSet({25}, 1, 43, 10, S), 25);
}

TEST_F(AspectsTest, SunAndMoonSextile) {
  ChartRecord c = EmptyChart();
  Place(c, 0, 100);
  Place(c, 1, 161);
  Place(c, 4, 230, foundation::ObjectSecondary);  // trine to the Moon, but secondary
  Place(c, 5, 101, 0);                              // conjunct the Sun, but not wanted
  AspectList list;
  FindChartAspects(c, c, list, true, false, false, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 1);
  const AspectEntry& e = list.Entries[0];
  EXPECT_EQ(e.Kind, AspectWithinChart1);
  EXPECT_EQ(e.ChartKind, 0);
  EXPECT_EQ(e.Aspect, 2);
  EXPECT_EQ(e.Object1, 1);  // the Moon, the shorter period
  EXPECT_EQ(e.Object2, 0);
  EXPECT_FLOAT_EQ(e.Lon1, 161);
  EXPECT_FLOAT_EQ(e.Lon2, 100);
  // The Sun stands 1° behind the point a sextile from the Moon falls on.
  EXPECT_FLOAT_EQ(e.Exactness, -1);
  EXPECT_EQ(e.Spare, 0);
  EXPECT_EQ(e.Reserved[0] | e.Reserved[1] | e.Reserved[2], 0);
  EXPECT_FALSE(list.Truncated);

  // Options containing 0 asks for the aspects within chart 1 as well.
  AspectList again;
  FindChartAspects(c, c, again, false, false, false, ObjectSet{0}, S);
  EXPECT_EQ(again.Count, 1);
  FindChartAspects(c, c, again, false, false, false, ObjectSet{}, S);
  EXPECT_EQ(again.Count, 0);
}

TEST_F(AspectsTest, OrbOfAPairIsTheMeanOfTheTwoObjects) {
  ChartRecord c = EmptyChart();
  Place(c, 0, 0);
  Place(c, 4, 91.4);  // a square 1.4° wide
  Definitions.AspectOrbTable[3][0] = 10;
  Definitions.AspectOrbTable[3][4] = 20;  // mean 1.5°
  AspectList list;
  FindChartAspects(c, c, list, true, false, false, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 1);
  Definitions.AspectOrbTable[3][4] = 16;  // mean 1.3°
  FindChartAspects(c, c, list, true, false, false, ObjectSet{}, S);
  EXPECT_EQ(list.Count, 0);
}

TEST_F(AspectsTest, ObjectsAreOrderedByPeriodButLongitudesStay) {
  ChartRecord c = EmptyChart();
  Place(c, 0, 10);   // the Sun
  Place(c, 6, 130);  // Saturn, a trine
  AspectList list;
  FindChartAspects(c, c, list, true, false, false, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 1);
  EXPECT_EQ(list.Entries[0].Object1, 0);  // the Sun moves faster than Saturn
  EXPECT_EQ(list.Entries[0].Object2, 6);
  EXPECT_FLOAT_EQ(list.Entries[0].Lon1, 130);  // still Saturn's, as found
  EXPECT_FLOAT_EQ(list.Entries[0].Lon2, 10);

  // Within chart 2 the lower slot comes first, with its own longitude.
  FindChartAspects(c, c, list, false, false, true, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 1);
  EXPECT_EQ(list.Entries[0].Kind, AspectWithinChart2);
  EXPECT_EQ(list.Entries[0].Object1, 0);
  EXPECT_EQ(list.Entries[0].Object2, 6);
  EXPECT_FLOAT_EQ(list.Entries[0].Lon1, 10);
  EXPECT_FLOAT_EQ(list.Entries[0].Lon2, 130);
}

TEST_F(AspectsTest, AspectsBetweenTwoCharts) {
  ChartRecord c1 = EmptyChart(), c2 = EmptyChart();
  Place(c1, 0, 100);
  Place(c1, 2, 30);
  Place(c2, 1, 100.5);  // conjunct the Sun of chart 1 within the cross orb of 1°
  Place(c2, 3, 91.5);   // a sextile to Mercury 1.5° wide: outside the cross orb
  AspectList list;
  FindChartAspects(c1, c2, list, false, true, false, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 1);
  const AspectEntry& e = list.Entries[0];
  EXPECT_EQ(e.Kind, AspectBetweenCharts);
  EXPECT_EQ(e.Aspect, 1);
  EXPECT_EQ(e.Object1, 1);  // the chart-2 object first
  EXPECT_EQ(e.Object2, 0);
  EXPECT_FLOAT_EQ(e.Lon1, 100.5);
  EXPECT_FLOAT_EQ(e.Lon2, 100);
  EXPECT_FLOAT_EQ(e.Exactness, 0.5);
}

TEST_F(AspectsTest, ParallelsWithinAChart) {
  Calc.Aspects_Set = {1, 22, 23};
  ChartRecord c = EmptyChart();
  Place(c, 0, 100);
  Place(c, 2, 200);
  Place(c, 3, 300);
  c.Declination[0] = 10;
  c.Declination[2] = 10.1;  // parallel to the Sun
  c.Declination[3] = -9.9;  // contra-parallel to the Sun, 0.2° from Mercury's
  AspectList list;
  FindChartAspects(c, c, list, true, false, false, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Entries[0].Aspect, AspectParallel);
  EXPECT_EQ(list.Entries[0].Object1, 2);  // no reordering by period
  EXPECT_EQ(list.Entries[0].Object2, 0);
  EXPECT_FLOAT_EQ(list.Entries[0].Lon1, 200);
  EXPECT_NEAR(list.Entries[0].Exactness, -0.1, 1e-6);  // Sun's minus Mercury's declination
  EXPECT_EQ(list.Entries[1].Aspect, AspectContraParallel);
  EXPECT_EQ(list.Entries[1].Object1, 3);
}

TEST_F(AspectsTest, FullListIsTruncatedAndSaysSo) {
  // Forty objects at 0°: every pair is a conjunction and a contra-antiscion, 1,560 aspects.
  Calc.Aspects_Set = {1, AspectContraAntiscion};
  ChartRecord c = EmptyChart();
  for (int i = 0; i < 40; ++i) Place(c, i, 0);
  AspectList list;
  FindChartAspects(c, c, list, true, false, false, ObjectSet{}, S);
  EXPECT_EQ(list.Count, AspectListCapacity);
  EXPECT_TRUE(list.Truncated);

  // A search that fits clears the mark.
  ChartRecord small = EmptyChart();
  Place(small, 0, 0);
  Place(small, 1, 0);
  FindChartAspects(small, small, list, true, false, false, ObjectSet{}, S);
  EXPECT_EQ(list.Count, 2);
  EXPECT_FALSE(list.Truncated);
}

TEST_F(AspectsTest, ArraysSearchOneOrbNoReordering) {
  foundation::ObjectArray lons;
  lons.fill(MissingValue);
  std::array<int16_t, 40> flags{};
  lons[0] = 10;
  lons[6] = 131.9;  // a trine 1.9° wide
  flags[0] = flags[6] = 1;
  AspectList list;
  FindAspectsBetweenArrays(lons, flags, list, 2, S);
  ASSERT_EQ(list.Count, 1);
  EXPECT_EQ(list.Entries[0].Object1, 6);  // as found: no ordering by period
  EXPECT_EQ(list.Entries[0].Object2, 0);
  FindAspectsBetweenArrays(lons, flags, list, 1.9, S);
  EXPECT_EQ(list.Count, 0);
  // With an explicit aspect set.
  FindAspectsBetweenArrays(lons, flags, ObjectSet{3}, list, 2, S);
  EXPECT_EQ(list.Count, 0);
}

TEST_F(AspectsTest, SortModes) {
  // Found in slot order: the Moon-Sun square (1° wide), then the Mercury-Sun trine (0.2°).
  ChartRecord c = EmptyChart();
  Place(c, 0, 0);
  Place(c, 1, 91);
  Place(c, 2, 120.2);
  Calc.Aspects_Order = 2;
  AspectList list;
  FindChartAspects(c, c, list, true, false, false, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Entries[0].Aspect, 4);  // the most exact first
  EXPECT_EQ(list.Entries[1].Aspect, 3);

  // Mode 1 by the objects, the Moon ranking before the Sun. Found: Mercury-Sun square (ranks
  // 2 + 1), then Mercury-Moon sextile (ranks 2 + 0).
  ChartRecord d = EmptyChart();
  Place(d, 0, 0);
  Place(d, 1, 150.5);
  Place(d, 2, 90.5);
  Calc.Aspects_Order = 1;
  FindChartAspects(d, d, list, true, false, false, ObjectSet{}, S);
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Entries[0].Aspect, 2);
  EXPECT_EQ(list.Entries[1].Aspect, 3);

  // Equal keys keep their order; the group byte sorts first.
  AspectList manual;
  manual.Count = 3;
  for (int i = 0; i < 3; ++i) {
    manual.Entries[i] = AspectEntry{};
    manual.Entries[i].Kind = AspectWithinChart1;
    manual.Entries[i].Aspect = static_cast<uint8_t>(i + 1);
    manual.Entries[i].Exactness = 0.5f;
  }
  manual.Entries[0].Spare = 1;  // a later group
  SortAspectList(manual, 2);
  EXPECT_EQ(manual.Entries[0].Aspect, 2);
  EXPECT_EQ(manual.Entries[1].Aspect, 3);
  EXPECT_EQ(manual.Entries[2].Aspect, 1);
  SortAspectList(manual, 0);
  EXPECT_EQ(manual.Entries[0].Aspect, 2);
}

TEST_F(AspectsTest, EntryTextsAndGroupedLines) {
  using foundation::GlyphText;
  AspectEntry e{};
  e.Kind = AspectWithinChart1;
  e.Object1 = 1;
  e.Object2 = 0;
  e.Aspect = 2;
  e.Exactness = -1.5f;
  const std::string moon = GlyphText(Glyphs.ObjectGlyph[1]);
  const std::string sun = GlyphText(Glyphs.ObjectGlyph[0]);
  const std::string sextile = GlyphText(Glyphs.AspectGlyph[2]);
  const std::string exact = foundation::AngleToText(1, 1.5);
  EXPECT_EQ(AspectEntryText(e, 100, Glyphs), moon + "-" + sextile + "-" + sun);
  EXPECT_EQ(AspectEntryText(e, 1, Glyphs), moon + "-" + sextile + "-" + sun + " - " + exact);
  EXPECT_EQ(AspectEntryText(e, 11, Glyphs), exact + " - " + moon + "-" + sextile + "-" + sun);
  e.Kind = AspectBetweenCharts;
  EXPECT_EQ(AspectEntryText(e, 100, Glyphs), sun + " 1-" + sextile + "-" + moon + " 2");
  e.Kind = AspectWithinChart2;
  EXPECT_EQ(AspectEntryText(e, 100, Glyphs), sun + " 2-" + sextile + "-" + moon + " 2");
  e.Kind = 3;
  EXPECT_EQ(AspectEntryText(e, 1, Glyphs), "****");

  AspectList list;
  list.Count = 3;
  for (int i = 0; i < 3; ++i) {
    list.Entries[i] = AspectEntry{};
    list.Entries[i].Kind = AspectWithinChart1;
    list.Entries[i].Aspect = 1;
  }
  list.Entries[2].ChartKind = 1;
  std::vector<std::string> lines{"old"};
  AspectListToStrings(list, lines, 100, 1, Glyphs);
  const std::string line = AspectEntryText(list.Entries[0], 100, Glyphs);
  EXPECT_EQ(lines, (std::vector<std::string>{"NATAL", line, line, "TRANSIT", line}));
  AspectListToStrings(list, lines, 100, 0, Glyphs);
  EXPECT_EQ(lines, (std::vector<std::string>{line, line, line}));
  AspectListToStrings(list, lines, 100, 2, Glyphs);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
