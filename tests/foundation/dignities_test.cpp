#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/chart_accessors.h"
#include "foundation/dignities.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/point_formula.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"

namespace {

using namespace foundation;

// Positions with every slot missing and the cusps given (cusp of house h at index h - 1).
ObjectArray WithCusps(const std::array<double, 12>& cusps) {
  ObjectArray p;
  p.fill(MissingValue);
  for (int h = 1; h <= 12; ++h) p[CuspSlot(h)] = cusps[h - 1];
  return p;
}

// House h from 30·(h − 1).
ObjectArray EqualCusps() {
  return WithCusps({0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
}

// Unequal cusps across 0°: Aries is intercepted in house 12 (352 .. 38 holds all of it) and
// Libra in house 6, while houses 1 and 7 hold parts of two signs only.
ObjectArray InterceptingCusps() {
  return WithCusps({38, 62, 80, 100, 130, 160, 218, 242, 260, 280, 310, 352});
}

TEST(HouseOf, LongitudesOnAndBetweenCusps) {
  const ObjectArray equal = EqualCusps();
  const ObjectArray wrap = InterceptingCusps();
  struct Case {
    const ObjectArray* cusps;
    double lon;
    int house;
  } cases[] = {
      {&equal, 30, 1},    // on a cusp: the earlier house
      {&equal, 0, 1},     // the cusp of house 1 belongs to house 1
      {&equal, 359, 12},
      {&equal, 360, 1},   // reduced first
      {&equal, -1, 12},
      {&equal, 45, 2},
      {&equal, 330, 11},
      {&wrap, 5, 12},     // house 12 spans 0°
      {&wrap, 352, 11},
      {&wrap, 37.9, 12},
      {&wrap, 38, 1},     // on cusp 1
      {&equal, MissingValue, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HouseOf(*c.cusps, c.lon), c.house) << c.lon;
    Real48Array40 compact;
    DoublesToReal48(*c.cusps, compact);
    EXPECT_EQ(HouseOfR48(compact, c.lon), c.house) << c.lon;
  }
}

TEST(HouseOf, ChartNeedsEveryCusp) {
  ChartRecord chart;
  chart.GeoLon = EqualCusps();
  EXPECT_TRUE(ChartHasAllCusps(chart));
  EXPECT_EQ(ChartHouseOf(chart, 100), 4);
  chart.GeoLon[CuspSlot(7)] = MissingValue;
  EXPECT_FALSE(ChartHasAllCusps(chart));
  EXPECT_FALSE(HasAllCusps(chart.GeoLon));
  EXPECT_EQ(ChartHouseOf(chart, 100), 0);  // although the cusps around 100 are present
  Real48Array40 compact;
  DoublesToReal48(chart.GeoLon, compact);
  EXPECT_FALSE(HasAllCuspsR48(compact));
}

TEST(Interception, HousesAndSigns) {
  const ObjectArray p = InterceptingCusps();
  EXPECT_TRUE(HouseHasInterceptedSign(p, 12));  // compares with the cusp of house 1
  EXPECT_TRUE(HouseHasInterceptedSign(p, 6));
  EXPECT_FALSE(HouseHasInterceptedSign(p, 1));
  EXPECT_FALSE(HouseHasInterceptedSign(p, 7));
  EXPECT_FALSE(HouseHasInterceptedSign(EqualCusps(), 12));

  EXPECT_TRUE(IsInterceptedSign(p, 15));   // Aries: no cusp in it
  EXPECT_TRUE(IsInterceptedSign(p, 195));  // Libra
  EXPECT_FALSE(IsInterceptedSign(p, 45));  // Taurus holds cusp 1
  EXPECT_FALSE(IsInterceptedSign(p, MissingValue));

  ObjectArray missing = p;
  missing[CuspSlot(1)] = MissingValue;
  EXPECT_FALSE(HouseHasInterceptedSign(missing, 12));
  EXPECT_FALSE(IsInterceptedSign(missing, 15));  // needs all twelve cusps
}

TEST(Dignities, SignsByTheRulershipTables) {
  RulershipTablesRecord tables = ModernRulerships();
  struct Case {
    int obj;
    double lon;
    int dignity;
  } cases[] = {
      {SlotMars, 10, DignityRuler},            // ruler of Aries
      {SlotSaturn, 10, DignityFall},
      {SlotJupiter, 10, DignityNone},
      {SlotSun, 10, DignityExaltation},
      {SlotVenus, 10, DignityDetriment},
      {SlotMars, 40, DignityFall},             // Taurus: detriment and fall; fall comes first
      {SlotNeptune, 100, DignityExaltation},   // Cancer exalts Jupiter and Neptune
      {SlotMoon, 359.9, DignityNone},
      {SlotMars, MissingValue, DignityNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SignDignity(c.obj, c.lon, tables), c.dignity) << c.obj << " " << c.lon;

  // The tables given are read, not built in ones: two tables side by side answer apart.
  RulershipTablesRecord changed = tables;
  changed.Rules[1] = ObjectSet{SlotJupiter};
  EXPECT_EQ(SignDignity(SlotJupiter, 10, changed), DignityRuler);
  EXPECT_EQ(SignDignity(SlotMars, 10, changed), DignityNone);
  EXPECT_EQ(SignDignity(SlotMars, 10, tables), DignityRuler);
}

TEST(Dignities, HousesReadAsSigns) {
  const RulershipTablesRecord tables;
  // Houses shifted by 100°: 110 lies in house 1, which takes the place of Aries.
  const ObjectArray p = WithCusps({100, 130, 160, 190, 220, 250, 280, 310, 340, 10, 40, 70});
  EXPECT_EQ(HouseDignity(SlotMars, p, 110, tables), DignityRuler);
  EXPECT_EQ(HouseDignity(SlotSaturn, p, 110, tables), DignityFall);
  // House 10 as Capricorn.
  EXPECT_EQ(HouseDignity(SlotMars, p, 20, tables), SignDignity(SlotMars, 280, tables));
  ObjectArray missing = p;
  missing.fill(MissingValue);
  EXPECT_EQ(HouseDignity(SlotMars, missing, 110, tables), DignityNone);

  ObjectSet rulers;
  SignRecordOf(1, p, tables, rulers);  // cusp 1 in Cancer
  EXPECT_EQ(rulers, ObjectSet{SlotMoon});
  SignRecordOf(10, p, tables, rulers);  // cusp 10 in Aries
  EXPECT_EQ(rulers, ObjectSet{SlotMars});
  SignRecordOf(1, missing, tables, rulers);
  EXPECT_TRUE(rulers.IsEmpty());
}

// A formula from its codes.
PointFormula Codes(std::initializer_list<int> codes) {
  PointFormula f;
  for (int c : codes) f += static_cast<char>(c);
  return f;
}

TEST(PointFormula, Evaluation) {
  ObjectArray p;
  p.fill(MissingValue);
  p[SlotSun] = 10;
  p[SlotMoon] = 20;
  p[SlotMercury] = 40;
  const double t2000 = DateToT(2000, 1, 1, 0);
  const double tenYears = t2000 + 10 * TropicalYear * OneDay;
  struct Case {
    const char* what;
    PointFormula codes;
    double T;
    double value;
  } cases[] = {
      {"Sun + Moon - Mercury", PointFormula(DefaultPlanetaryPictureFormula), t2000, 350},
      {"the sign holds across terms", Codes({0, 251, 1, 2}), t2000, 310},
      {"Sun + literal 10.30", Codes({0, 250, 254, '1', '0', '.', '3', '0', 254}), t2000, 20.5},
      {"an empty literal adds nothing", Codes({0, 254, 254}), t2000, 10},
      {"a literal minus", Codes({0, 251, 254, '2', '0', 254}), t2000, 350},
      {"a literal with a comma", Codes({254, '1', ',', '3', '0', 254}), t2000, 1.5},
      {"a period of 1°30' a year, 10 years on", Codes({0, 253, '1', '.', '3', '0', 253}), tenYears,
       25},
      {"a period before 2000", Codes({253, '1', 253}), t2000 - 10 * TropicalYear * OneDay, 350},
  };
  for (const Case& c : cases) EXPECT_NEAR(EvalPointFormula(c.codes, p, c.T), c.value, 1e-9) << c.what;

  ObjectArray noMoon = p;
  noMoon[SlotMoon] = MissingValue;
  EXPECT_EQ(EvalPointFormula(DefaultPlanetaryPictureFormula, noMoon, t2000), MissingValue);
  EXPECT_EQ(EvalPointFormula(Codes({0, 250, 45}), p, t2000), MissingValue);  // no slot 45
}

TEST(PointFormula, ObjectsAndTheProgramFormula) {
  ObjectSet s;
  FormulaObjects(Codes({0, 250, 254, 5, 254, 251, 2, 253, 3, 253}), s);
  EXPECT_EQ(s, (ObjectSet{0, 2}));  // codes inside a literal or period are characters

  PlanetaryPictureRecord picture;
  EXPECT_EQ(picture.PlanetaryPictureFormula, Codes({0, 250, 1, 251, 2}));
  EXPECT_EQ(picture.PlanetaryPictureObjects, (ObjectSet{0, 1, 2}));  // in step from the start
  SetPlanetaryPictureFormula(picture, Codes({4, 251, 6}));
  EXPECT_EQ(picture.PlanetaryPictureObjects, (ObjectSet{4, 6}));
  SetPlanetaryPictureFormula(picture, std::string(60, '\x01'));
  EXPECT_EQ(picture.PlanetaryPictureFormula.size(), PlanetaryPictureMaxCodes);
}

TEST(PointFormula, GlyphsAndWords) {
  const GlyphSettings g;
  const std::string sun = GlyphText(g.ObjectGlyph[SlotSun]);
  const std::string moon = GlyphText(g.ObjectGlyph[SlotMoon]);
  std::string glyphs;
  FormulaToGlyphs(Codes({0, 250, 1, 251, 254, '1', '0', 250, 254}), glyphs, g);
  EXPECT_EQ(glyphs, sun + "+" + moon + "-10+");
  FormulaToGlyphs(Codes({0, 250, 253, '2', '.', '3', 253}), glyphs, g);
  EXPECT_EQ(glyphs, sun + "+2.3 PERIOD");

  std::string words;
  FormulaToText(sun + "+" + moon + "-10", words, g);
  EXPECT_EQ(words, "Солнце +Луна -10");

  struct Case {
    uint8_t ch;
    std::string text;
  } cases[] = {
      {'7', "7"},
      {g.SignGlyph[1], "Овен "},
      {g.SignGlyph[9], "Стрелец "},
      {g.HouseGlyph[1], "ASC "},       // house glyphs are the cusp slots' glyphs
      {g.ObjectGlyph[35], "Тчк Фортуны "},
      {'@', ""},
      {'?', ""},
      {'<', "nat "},
      {'=', "p "},
      {'#', "Rx "},
      {254, "* "},
      {244, " "},
      {247, "->"},
      {246, " in "},
      {200, "<->"},
      {101, "Купидон "},
      {189, "Посейдон "},
      {'$', "$"},
      {'!', "!"},
  };
  for (const Case& c : cases) {
    FormulaCodeToText(c.ch, words, g);
    EXPECT_EQ(words, c.text) << int(c.ch);
  }
}

TEST(PointFormula, WordRules) {
  GlyphSettings g;
  std::string words;
  // Aspect glyphs are spelt only with names given.
  FormulaCodeToText(g.AspectGlyph[2], words, g);
  EXPECT_EQ(words, GlyphText(g.AspectGlyph[2]));
  std::vector<std::string> aspects(MaxAspects + 1, "x");
  aspects[2] = "Оппозиция";
  FormulaCodeToText(g.AspectGlyph[2], words, g, aspects);
  EXPECT_EQ(words, "Оппозиция ");

  // Names are cut: objects to 15 characters with the blank.
  g.ObjectSlotNames[SlotVenus] = "Утренняя звезда востока";
  FormulaCodeToText(g.ObjectGlyph[SlotVenus], words, g);
  EXPECT_EQ(words, "Утренняя звезда");

  // A capital letter is never an object glyph.
  g.ObjectGlyph[SlotMars] = 'K';
  FormulaCodeToText('K', words, g);
  EXPECT_EQ(words, "K");
}

}  // namespace
