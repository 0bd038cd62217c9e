/*
 * Checks a filter on a planet's sign, house, ruled houses and motion: its coded text, its
 * comparison and clearing, its display text, and its answer for an object at known positions. The
 * position tests share a fixture that lays out two natal and two transit records afresh for each
 * test, so one test may overwrite a cusp or a longitude without touching the others. Within a test
 * such a change stays in force for the lines after it.
 */
#include "events/planet_status_filter.h"

#include <gtest/gtest.h>

#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/rulerships.h"

namespace events {
namespace {

using foundation::DoubleToReal48;
using foundation::GlyphText;
using foundation::MissingValue;

// Signs and houses count from 1; motion is 0 for none, 1 direct, 2 retrograde; logic is 0 for OR,
// 1 for AND. The two chart fields keep their defaults, so a test that wants transit houses sets
// them afterwards.
PlanetStatusFilter Filter(std::initializer_list<int> signs, std::initializer_list<int> houses = {},
                          std::initializer_list<int> ruled = {}, uint8_t motion = 0,
                          uint8_t logic = 0) {
  PlanetStatusFilter f;
  for (int s : signs) f.Signs.Include(s);
  for (int h : houses) f.Houses.Include(h);
  for (int h : ruled) f.RuledHouses.Include(h);
  f.Motion = motion;
  f.Logic = logic;
  return f;
}

// ---------------------------------------------------------------------------------------------
// Section text

TEST(PlanetStatusIniText, CodesInIncreasingOrder) {
  struct Case {
    PlanetStatusFilter filter;
    std::string text;
  };
  PlanetStatusFilter full = Filter({}, {}, {12}, 2, 1);
  full.HouseChart = 1;
  full.RuledHouseChart = 1;
  // The codes share one number line: signs at 1 to 12, houses at 12 + h, ruled houses at 24 + h,
  // the two charts from 100 and 150, motion from 200. AND adds 210, OR adds nothing. House 12
  // beside ruled house 1 thus gives 24 and 25. Chart and motion codes are written even for an
  // empty filter.
  const Case cases[] = {
      {Filter({1}, {1}), "*1,*13,*100,*150,*200,"},
      {PlanetStatusFilter{}, "*100,*150,*200,"},
      {full, "*36,*101,*151,*202,*210,"},
      {Filter({12, 3}, {12}, {1}), "*3,*12,*24,*25,*100,*150,*200,"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlanetStatusIniText(c.filter), c.text);
    const PlanetStatusFilter back = ParsePlanetStatusIniText(c.text);
    EXPECT_EQ(PlanetStatusIniText(back), c.text);
    EXPECT_EQ(back.Logic, c.filter.Logic);
    EXPECT_EQ(back.Motion, c.filter.Motion);
  }
}

TEST(PlanetStatusIniText, ReadingLooksUpWholeCodes) {
  EXPECT_FALSE(PlanetStatusInUse(ParsePlanetStatusIniText("")));
  EXPECT_FALSE(PlanetStatusInUse(ParsePlanetStatusIniText("garbage")));

  const PlanetStatusFilter twelve = ParsePlanetStatusIniText("*12,");
  EXPECT_TRUE(twelve.Signs.Contains(12));
  EXPECT_FALSE(twelve.Signs.Contains(1));  // "*1," is not inside "*12,"

  // The first chart value whose code occurs; values the codes cannot hold are not read.
  EXPECT_EQ(ParsePlanetStatusIniText("*101,*100,").HouseChart, 0);
  // The house chart's codes end at 149, since 150 already means ruled house chart 0; 149 - 100
  // gives 49.
  EXPECT_EQ(ParsePlanetStatusIniText("*149,").HouseChart, 49);
  EXPECT_EQ(ParsePlanetStatusIniText("*203,").Motion, 0);

  // A motion the text cannot carry is written as none.
  PlanetStatusFilter odd;
  odd.Motion = 7;
  EXPECT_EQ(PlanetStatusIniText(odd), "*100,*150,*200,");
}

// ---------------------------------------------------------------------------------------------
// Use, comparison and cusps

TEST(PlanetStatusFilter, UseComparisonClearAndCuspNeeds) {
  // A chart number only says whose cusps to use, so without a house in the set it makes no
  // condition.
  PlanetStatusFilter chartOnly;
  chartOnly.HouseChart = 1;
  EXPECT_FALSE(PlanetStatusInUse(chartOnly));
  EXPECT_TRUE(PlanetStatusInUse(Filter({}, {}, {}, 1)));

  PlanetStatusFilter otherChart;
  otherChart.RuledHouseChart = 1;
  EXPECT_TRUE(SamePlanetStatus(chartOnly, otherChart));  // both not in use
  EXPECT_FALSE(SamePlanetStatus(chartOnly, Filter({2})));
  EXPECT_TRUE(SamePlanetStatus(Filter({2}, {3}), Filter({2}, {3})));
  EXPECT_FALSE(SamePlanetStatus(Filter({2}), Filter({2}, {}, {}, 0, 1)));

  PlanetStatusFilter f = Filter({1}, {2}, {3}, 2, 1);
  f.HouseChart = 1;
  // Clearing drops the conditions and the chart choice but keeps the logic.
  ClearPlanetStatus(f);
  EXPECT_FALSE(PlanetStatusInUse(f));
  EXPECT_EQ(f.HouseChart, 0);
  EXPECT_EQ(f.Logic, 1);

  // House 1 keeps chart 0, the natal cusps, and ruled house 2 takes chart 1, the transit cusps, so
  // both are needed. Signs and motion alone need neither.
  PlanetStatusFilter needs = Filter({}, {1}, {2});
  needs.RuledHouseChart = 1;
  const CuspNeeds n = PlanetStatusCuspNeeds(needs);
  EXPECT_TRUE(n.Natal);
  EXPECT_TRUE(n.Transit);
  const CuspNeeds none = PlanetStatusCuspNeeds(Filter({1}, {}, {}, 1));
  EXPECT_FALSE(none.Natal || none.Transit);
}

TEST(PlanetStatusText, GlyphsOfEachPart) {
  const foundation::GlyphSettings glyphs;
  const auto& HouseGlyph = glyphs.HouseGlyph;
  const auto& SignGlyph = glyphs.SignGlyph;
  PlanetStatusFilter f = Filter({1, 5}, {2, 3}, {4}, 2);
  f.HouseChart = 1;
  EXPECT_EQ(PlanetStatusText(f, glyphs),
            "IN " + GlyphText(SignGlyph[1]) + " " + GlyphText(SignGlyph[5]) + " " + "IN " +
                GlyphText(HouseGlyph[2]) + GlyphText(HouseGlyph[3]) + "TRS " + " RULE OF " +
                GlyphText(HouseGlyph[4]) + " " + " " + " #");
  EXPECT_EQ(PlanetStatusText(Filter({}, {}, {}, 1), glyphs), " D");
  PlanetStatusFilter chartOnly;
  chartOnly.HouseChart = 1;
  EXPECT_EQ(PlanetStatusText(chartOnly, glyphs), "");
}

// ---------------------------------------------------------------------------------------------
// The test against positions

constexpr int kMars = 4;

// Cusp h lives in longitude slot 17 + h. The natal houses start at 0, the transit ones at 180 and
// those of the next transit record at 270, so reading the wrong cusps puts Mars in another house.
// Mars goes from 45 to 46 on the natal side and from 200 to 199 on the transit side: direct in
// one, retrograde in the other.
class PlanetStatusHoldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto* c : {&chart_, &chartNext_}) {
      c->GeoLon.fill(MissingValue);
      c->HelioLon.fill(MissingValue);
      c->RightAscension.fill(MissingValue);
      for (int h = 1; h <= 12; ++h) c->GeoLon[17 + h] = (h - 1) * 30.0;  // cusp 1 at 0 Aries
    }
    chart_.GeoLon[kMars] = 45;  // Taurus, house 2
    chartNext_.GeoLon[kMars] = 46;
    chart_.HelioLon[kMars] = 100;  // Cancer
    chart_.RightAscension[kMars] = 47;

    ClearPositionRecord(pos_);
    ClearPositionRecord(posNext_);
    for (int h = 1; h <= 12; ++h) {
      pos_.GeoLon[17 + h] = DoubleToReal48(180 + (h - 1) * 30.0);
      // The wrap keeps longitudes below 360: cusp 4 is 270 + 90 = 360, stored as 0.
      posNext_.GeoLon[17 + h] = DoubleToReal48(std::fmod(270 + (h - 1) * 30.0, 360));
    }
    pos_.GeoLon[kMars] = DoubleToReal48(200);  // Libra, transit house 1
    posNext_.GeoLon[kMars] = DoubleToReal48(199);
  }

  // Selector 0 tests the natal object and 1 the transit one; coordinate 0 is geocentric longitude,
  // 1 right ascension, 2 heliocentric longitude.
  bool Holds(const PlanetStatusFilter& f, int selector, int coordinate = 0, int obj = kMars) {
    return PlanetStatusHolds(obj, selector, f, coordinate, pos_, posNext_, chart_, chartNext_,
                             rulerships_);
  }

  foundation::ChartRecord chart_, chartNext_;
  foundation::RulershipTablesRecord rulerships_;
  PositionRecord pos_, posNext_;
};

TEST_F(PlanetStatusHoldsTest, EachConditionAlone) {
  struct Case {
    const char* what;
    PlanetStatusFilter filter;
    int selector;
    bool holds;
  };
  PlanetStatusFilter transitHouses = Filter({}, {1});
  transitHouses.HouseChart = 1;
  // Cusp 5 of the next record stands at 270 + 120 = 390, that is 30, so natal Mars at 45 is in
  // house 5. By the current record's cusps it would be in house 8.
  PlanetStatusFilter natalWithTransitHouses = Filter({}, {5});  // cusps of the next record
  natalWithTransitHouses.HouseChart = 1;
  const Case cases[] = {
      {"sign", Filter({2}), 0, true},
      {"other sign", Filter({3}), 0, false},
      {"sign under AND", Filter({2}, {}, {}, 0, 1), 0, true},
      {"house", Filter({}, {2}), 0, true},
      {"other house", Filter({}, {3}), 0, false},
      {"transit object in transit house", transitHouses, 1, true},
      {"natal object in the next record's houses", natalWithTransitHouses, 0, true},
      {"rules house 1 (Aries)", Filter({}, {}, {1}), 0, true},
      {"rules house 2 (Taurus)", Filter({}, {}, {2}), 0, false},
      {"direct", Filter({}, {}, {}, 1), 0, true},
      {"retrograde", Filter({}, {}, {}, 2), 0, false},
      {"transit retrograde", Filter({}, {}, {}, 2), 1, true},
      {"transit sign", Filter({7}), 1, true},
      {"OR of a failing and a holding condition", Filter({3}, {2}), 0, true},
      {"AND of a failing and a holding condition", Filter({3}, {2}, {}, 0, 1), 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Holds(c.filter, c.selector), c.holds) << c.what;

  PlanetStatusFilter chartOnly;
  chartOnly.HouseChart = 1;
  EXPECT_TRUE(Holds(chartOnly, 0, 0, 39));  // not in use: holds even without a position
}

TEST_F(PlanetStatusHoldsTest, OtherCoordinatesTestTheSignAlone) {
  // Heliocentric Mars is in Cancer; the failing house condition is not looked at.
  EXPECT_TRUE(Holds(Filter({4}, {3}, {}, 0, 1), 0, 2));
  EXPECT_FALSE(Holds(Filter({2}), 0, 2));
  EXPECT_TRUE(Holds(Filter({2}), 0, 1));  // right ascension 47: Taurus
  // Without a sign set the result is the unstated default.
  EXPECT_FALSE(Holds(Filter({}, {2}), 0, 2));
  // The default follows the logic: false under OR, true under AND, whatever houses are asked for.
  EXPECT_TRUE(Holds(Filter({}, {9}, {}, 0, 1), 0, 2));
  // The transit record holds no right ascension here.
  EXPECT_FALSE(Holds(Filter({2}), 1, 1));
}

TEST_F(PlanetStatusHoldsTest, MissingDataCounts) {
  // One missing cusp puts the whole set out of use: Mars at 45 lies between cusps 2 and 3, both
  // present, yet house 2 no longer counts as met.
  chart_.GeoLon[29] = MissingValue;  // no cusp of house 12
  EXPECT_FALSE(Holds(Filter({}, {2}), 0));               // OR: the house counts as false
  EXPECT_TRUE(Holds(Filter({2}, {9}, {}, 0, 1), 0));     // AND: it counts as true
  EXPECT_TRUE(Holds(Filter({2}, {}, {2}, 0, 1), 0));

  chartNext_.GeoLon[kMars] = 45;  // no motion: direct, not retrograde
  EXPECT_FALSE(Holds(Filter({}, {}, {}, 2), 0));
  EXPECT_TRUE(Holds(Filter({}, {}, {}, 1), 0));

  chart_.GeoLon[kMars] = MissingValue;  // an object without a position meets no condition
  EXPECT_FALSE(Holds(Filter({2}), 0));
  EXPECT_FALSE(Holds(Filter({}, {}, {}, 1), 0));
  // Unlike a missing cusp, a missing position is not passed over under AND.
  EXPECT_FALSE(Holds(Filter({2}, {}, {}, 0, 1), 0));
}

}  // namespace
}  // namespace events
