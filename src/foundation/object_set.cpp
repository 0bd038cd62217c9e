#include "foundation/object_set.h"

#include <algorithm>
#include <bit>

#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/time_scale.h"

namespace foundation {

ObjectSet AllObjectsSet() { return ObjectSet::Range(0, 39); }

int CountObjectSet(const ObjectSet& s) {
  int n = 0;
  for (int k = 0; k < 25; ++k) n += std::popcount(s.Bits[k]);  // members 0..199
  return n + (s.Contains(200) ? 1 : 0);
}

std::string ObjectSetToText(const ObjectSet& s, int kind, const GlyphSettings& Glyphs,
                            int AspectCount) {
  std::string text;
  switch (kind) {
    case SetOfObjects: {
      ObjectSet rest = s;
      const ObjectSet planets = ObjectSet::Range(0, 9);
      if ((s & planets) == planets) {
        rest -= planets;
        // Only object slots count as further members.
        const bool more = !(rest & ObjectSet::Range(10, 39)).IsEmpty();
        text = more ? "PLANETS AND " : "PLANETS";
      }
      for (int i = 0; i < NumObjectSlots; ++i)
        if (rest.Contains(i)) text += GlyphText(Glyphs.ObjectGlyph[i]);
      break;
    }
    case SetOfAspects: {
      const int n = std::clamp(AspectCount, 0, MaxAspects);
      for (int i = 1; i <= n; ++i)
        if (s.Contains(i)) text += GlyphText(Glyphs.AspectGlyph[i]);
      break;
    }
    case SetOfSigns: {
      struct Named {
        ObjectSet set;
        const char* name;
      };
      static const Named kNamed[] = {{ObjectSet::Range(1, 12), "ALL ZOD"},
                                     {{1, 5, 9}, "FIRE ZOD"},
                                     {{2, 6, 10}, "EARTH ZOD"},
                                     {{3, 7, 11}, "AIR ZOD"},
                                     {{4, 8, 12}, "WATER ZOD"}};
      for (const Named& n : kNamed)
        if (s == n.set) return n.name;
      for (int i = 1; i <= NumSigns; ++i)
        if (s.Contains(i)) text += GlyphText(Glyphs.SignGlyph[i]);
      break;
    }
    case SetOfHouses:
      for (int i = 1; i <= 12; ++i)
        if (s.Contains(i)) text += GlyphText(Glyphs.HouseGlyph[i]);
      break;
    default:
      break;
  }
  return text;
}

uint8_t MapObjectIndex(int mode, int i) {
  if (mode == 0) return static_cast<unsigned>(i) <= 255 ? static_cast<uint8_t>(i) : 255;
  if (mode != 1) return 255;
  if (i >= 0 && i <= 14) return static_cast<uint8_t>(i);
  if (i >= 35 && i <= 59) return static_cast<uint8_t>(i - 20);
  return 255;
}

ObjectSet MapObjectSet(int mode, const ObjectSet& s) {
  ObjectSet out;
  for (int i = 0; i <= 200; ++i) {
    if (!s.Contains(i)) continue;
    const uint8_t m = MapObjectIndex(mode, i);
    if (m != 255 && m <= ObjectSet::MaxMember) out.Include(m);
  }
  return out;
}

namespace {

constexpr std::array<ObjectPeriodEntry, 40> BuildPeriodTable() {
  std::array<ObjectPeriodEntry, 40> t{};
  const double year = 0.01000016427;  // 365.256 days
  const double kPeriods[10] = {year,      0.00074798, year,      year,      0.0188085,
                               0.1186019, 0.2944748,  0.8401608, 1.6479571, 2.4792407};
  const double kAsteroids[5] = {0.507, 0.046, 0.0436, 0.0461, 0.0363};
  for (int i = 0; i < 10; ++i) t[i] = {kPeriods[i], 0, 0};
  for (int i = 10; i < 15; ++i) t[i] = {kAsteroids[i - 10], 0, 1};
  for (int i = 15; i <= 17; ++i) t[i] = {0.00999315537, 0, 3};  // 365 days
  t[15].Group = 1;
  for (int i = 18; i <= 29; ++i) t[i] = {OneDay, 0, 2};
  t[30] = t[31] = {0.1798768, 0, 3};
  t[32] = t[33] = t[34] = {0.0899384, 0, 3};
  t[35] = t[36] = {OneDay, 0, 5};
  t[37] = {4.9965777, 0, 4};
  t[38] = t[39] = {OneDay, 0, 3};
  // The objects that can be retrograde.
  for (int i = 2; i <= 14; ++i) t[i].Flag = 1;
  t[30].Flag = t[31].Flag = t[34].Flag = t[37].Flag = 1;
  return t;
}

}  // namespace

constinit const std::array<ObjectPeriodEntry, 40> ObjectPeriodTable = BuildPeriodTable();

ObjectPeriodEntry ObjectPeriod(int slot, const ObjectSet& PictureObjects) {
  if (slot < 0 || slot >= 40) return {};
  ObjectPeriodEntry e = ObjectPeriodTable[slot];
  if (slot == SlotPlanetaryPicture) {
    e.Period = 9.99315537255;
    e.Flag = 0;
    for (int i = 0; i < 40; ++i) {
      if (!PictureObjects.Contains(i)) continue;
      e.Period = std::min(e.Period, ObjectPeriodTable[i].Period);
      if (ObjectPeriodTable[i].Flag == 1) e.Flag = 1;
    }
  }
  return e;
}

}  // namespace foundation
