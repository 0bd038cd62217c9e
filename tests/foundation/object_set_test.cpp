/*
 * Checks the fixed-range object set and the functions that read it: counting, text form,
 * renumbering from another slot scheme, the pair filter and the period lookup. Most tests are
 * tables of cases run through one loop, with the failing case's inputs streamed into the message.
 * Membership runs from 0 to 207, but several functions work on a narrower range of their own, and
 * the tests pin where each one stops. Answers for unknown modes and kinds are pinned too: an empty
 * set, an empty text or false.
 */
#include <gtest/gtest.h>

#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "foundation/time_scale.h"

using namespace foundation;

TEST(ObjectSet, MembersOutsideTheRangeAreNeverKept) {
  // Members outside 0..207 are dropped on construction, so -1, 208 and 1000 leave no trace and
  // only 0 and 207 remain.
  ObjectSet s{-1, 0, 207, 208, 1000};
  EXPECT_TRUE(s.Contains(0));
  EXPECT_TRUE(s.Contains(207));
  EXPECT_FALSE(s.Contains(208));
  EXPECT_FALSE(s.Contains(-1));
  s.Exclude(207);
  // Excluding a number outside the range is harmless and changes nothing.
  s.Exclude(500);
  EXPECT_EQ(s, ObjectSet{0});
  EXPECT_EQ((ObjectSet{1, 2, 3} - ObjectSet{2}) | ObjectSet{9}, (ObjectSet{1, 3, 9}));
  // A range includes both of its ends: 3..5 shares 4 and 5 with the other set. A range given
  // backwards is empty, not swapped.
  EXPECT_EQ((ObjectSet::Range(3, 5) & ObjectSet{1, 4, 5, 6}), (ObjectSet{4, 5}));
  EXPECT_TRUE(ObjectSet::Range(5, 4).IsEmpty());
}

TEST(ObjectSet, CountStopsAtMember200) {
  EXPECT_EQ(CountObjectSet(AllObjectsSet()), 40);
  // 0, 199 and 200 count; 201, 205 and 207 are members but are left out, which gives 3.
  EXPECT_EQ(CountObjectSet(ObjectSet{0, 199, 200, 201, 205, 207}), 3);
  EXPECT_EQ(CountObjectSet(ObjectSet{}), 0);
}

TEST(ObjectSetToText, PlanetsSignsAspectsAndHouses) {
  const GlyphSettings g;
  const ObjectSet planets = ObjectSet::Range(0, 9);
  struct Case {
    ObjectSet set;
    int kind;
    std::string text;
  };
  // A group name stands only for the exact group: 1, 5, 9 reads as FIRE ZOD, while 1, 5 and 1, 5,
  // 9, 10 are spelt glyph by glyph. Planets are the exception, as an extra object is appended
  // after AND. Aspect 0 adds no text, and kind 4 gives an empty one.
  const Case cases[] = {
      {planets, SetOfObjects, "PLANETS"},
      {planets | ObjectSet{30}, SetOfObjects, "PLANETS AND " + GlyphText(g.ObjectGlyph[30])},
      {ObjectSet{1, 4, 27}, SetOfObjects,
       GlyphText(g.ObjectGlyph[1]) + GlyphText(g.ObjectGlyph[4]) + GlyphText(g.ObjectGlyph[27])},
      {ObjectSet::Range(1, 12), SetOfSigns, "ALL ZOD"},
      {ObjectSet{1, 5, 9}, SetOfSigns, "FIRE ZOD"},
      {ObjectSet{2, 6, 10}, SetOfSigns, "EARTH ZOD"},
      {ObjectSet{3, 7, 11}, SetOfSigns, "AIR ZOD"},
      {ObjectSet{4, 8, 12}, SetOfSigns, "WATER ZOD"},
      {ObjectSet{1, 5}, SetOfSigns, GlyphText(g.SignGlyph[1]) + GlyphText(g.SignGlyph[5])},
      {ObjectSet{1, 5, 9, 10}, SetOfSigns,
       GlyphText(g.SignGlyph[1]) + GlyphText(g.SignGlyph[5]) + GlyphText(g.SignGlyph[9]) +
           GlyphText(g.SignGlyph[10])},
      {ObjectSet{1, 12}, SetOfHouses, GlyphText(g.HouseGlyph[1]) + GlyphText(g.HouseGlyph[12])},
      {ObjectSet{0, 1, 24}, SetOfAspects,
       GlyphText(g.AspectGlyph[1]) + GlyphText(g.AspectGlyph[24])},
      {ObjectSet{1}, 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ObjectSetToText(c.set, c.kind, g, 24), c.text) << c.kind;
}

TEST(ObjectSetToText, AspectGlyphsFollowTheNumberOfAspectsDefined) {
  const GlyphSettings g;
  const ObjectSet s{2, 30};
  // The last argument is the highest aspect number that is written, so 30 is dropped at 24 and
  // appears at 30.
  EXPECT_EQ(ObjectSetToText(s, SetOfAspects, g, 24), GlyphText(g.AspectGlyph[2]));
  EXPECT_EQ(ObjectSetToText(s, SetOfAspects, g, 30),
            GlyphText(g.AspectGlyph[2]) + GlyphText(g.AspectGlyph[30]));
}

TEST(MapObjectSet, OlderNumberingMovesTheLaterSlots) {
  // Mode 1 keeps 0..14, drops 15..34 and moves 35..59 down by 20, so 35 becomes 15 and 59 becomes
  // 39. Member 20 falls in the gap.
  EXPECT_EQ(MapObjectSet(1, ObjectSet{0, 20, 35, 59}), (ObjectSet{0, 15, 39}));
  EXPECT_EQ(MapObjectSet(1, ObjectSet{14, 15, 34, 60, 200}), (ObjectSet{14}));
  // Mode 0 keeps the numbers as they are, but 201 and 207 are dropped while 200 stays. Mode 1
  // drops 200 as well.
  EXPECT_EQ(MapObjectSet(0, ObjectSet{0, 39, 200, 201, 207}), (ObjectSet{0, 39, 200}));
  EXPECT_TRUE(MapObjectSet(2, ObjectSet{1}).IsEmpty());
  struct Case {
    int mode, i;
    uint8_t out;
  };
  // 255 is the answer for an index that has no slot in the new numbering.
  const Case cases[] = {{0, 17, 17}, {1, 14, 14}, {1, 15, 255}, {1, 34, 255},
                        {1, 35, 15}, {1, 59, 39}, {1, 60, 255}, {1, -1, 255}};
  for (const Case& c : cases) EXPECT_EQ(MapObjectIndex(c.mode, c.i), c.out) << c.mode << " " << c.i;
}

TEST(IsPairAllowed, EachUnorderedPairOnce) {
  const ObjectSet s{3, 5};
  struct Case {
    int a;
    ObjectSet set_a;
    int b;
    ObjectSet set_b;
    int mode;
    bool allowed;
  };
  const Case cases[] = {
      {3, s, 3, s, 0, false},  // an object with itself only in mode 1
      {3, s, 3, s, 1, true},
      {3, s, 5, s, 0, true},
      {5, s, 3, s, 0, false},  // the same pair the other way round
      {5, {5}, 3, {3}, 0, true},  // neither object is in the other's set
      {4, s, 5, s, 1, false},  // a not in set_a
      {3, s, 5, s, 2, false},  // unknown mode
      {3, s, 300, s, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPairAllowed(c.a, c.set_a, c.b, c.set_b, c.mode), c.allowed)
        << c.a << " " << c.b << " mode " << c.mode;
}

TEST(ObjectPeriod, TableAndThePlanetaryPictureHook) {
  // The set matters to the planetary picture slot; the other slots checked here answer from fixed
  // values.
  ObjectSet picture{SlotSun, SlotMoon, SlotMercury};
  EXPECT_DOUBLE_EQ(ObjectPeriod(SlotMoon, picture).Period, 0.00074798);
  EXPECT_EQ(ObjectPeriod(SlotSun, picture).Flag, 0);
  EXPECT_EQ(ObjectPeriod(SlotMercury, picture).Flag, 1);
  EXPECT_EQ(ObjectPeriod(SlotAscendant, picture).Period, OneDay);
  EXPECT_EQ(ObjectPeriod(SlotAscendant, picture).Group, 2);
  EXPECT_EQ(ObjectPeriod(SlotVesta, picture).Group, 1);
  EXPECT_EQ(ObjectPeriod(SlotLastEclipse, picture).Group, 1);
  EXPECT_EQ(ObjectPeriod(SlotNextEclipse, picture).Group, 3);
  EXPECT_EQ(ObjectPeriod(SlotCalendarPoint, picture).Group, 4);
  EXPECT_EQ(ObjectPeriod(SlotPartOfFortune, picture).Group, 5);
  EXPECT_EQ(ObjectPeriod(SlotCalendarPoint, picture).Flag, 1);
  EXPECT_EQ(ObjectPeriod(40, picture).Period, 0.0);

  // With no members the slot falls back to a fixed period and Flag 0.
  picture = ObjectSet{};
  EXPECT_DOUBLE_EQ(ObjectPeriod(SlotPlanetaryPicture, picture).Period, 9.99315537255);
  EXPECT_EQ(ObjectPeriod(SlotPlanetaryPicture, picture).Flag, 0);
  // The period now equals the Moon's own, checked above.
  picture = ObjectSet{SlotSun, SlotMoon, SlotMercury};  // Sun + Moon - Mercury
  EXPECT_DOUBLE_EQ(ObjectPeriod(SlotPlanetaryPicture, picture).Period, 0.00074798);
  EXPECT_EQ(ObjectPeriod(SlotPlanetaryPicture, picture).Flag, 1);
  EXPECT_EQ(ObjectPeriod(SlotPlanetaryPicture, picture).Group, 3);
  // Two members are enough to set Flag; a single one, below, is not.
  picture = ObjectSet{SlotSun, SlotSaturn};
  EXPECT_EQ(ObjectPeriod(SlotPlanetaryPicture, picture).Flag, 1);
  picture = ObjectSet{SlotSun};
  EXPECT_EQ(ObjectPeriod(SlotPlanetaryPicture, picture).Flag, 0);
}
