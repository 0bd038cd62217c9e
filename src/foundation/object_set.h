#pragma once
// ObjectSet: the one small set type through which chart objects, aspects, signs and houses are
// chosen everywhere, with its text forms, the renumbering of older object numbers, the pair rule
// of the aspect searches and the object period table.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/byte_set.h"

namespace foundation {

struct GlyphSettings;

// A set of the integers 0..207 in 26 bytes (foundation/byte_set.h). What the numbers mean
// depends on the use: object slots 0..39, aspect codes 1..84, signs 1..12, houses 1..12.
using ObjectSet = ByteSet<26>;
static_assert(sizeof(ObjectSet) == 26);

// {0..39}: every object slot.
ObjectSet AllObjectsSet();

// The number of members 0..200 (members 201..207 are not counted).
int CountObjectSet(const ObjectSet& s);

// What an ObjectSet stands for in ObjectSetToText.
enum ObjectSetKind : int { SetOfObjects = 0, SetOfAspects = 1, SetOfSigns = 2, SetOfHouses = 3 };

// The short text of a set, drawn in the symbol font (the glyphs of Glyphs as GlyphText):
// kind 0 objects ("PLANETS" / "PLANETS AND " when 0..9 are all members, then object glyphs),
// kind 1 aspect glyphs of the members 1..AspectCount (the number of aspects defined), kind 2
// signs ("ALL ZOD", "FIRE ZOD", "EARTH ZOD", "AIR ZOD", "WATER ZOD" or sign glyphs), kind 3 house
// glyphs. Other kinds: "".
std::string ObjectSetToText(const ObjectSet& s, int kind, const GlyphSettings& Glyphs,
                            int AspectCount);

// Object numbers of older event files. Mode 0: I itself. Mode 1 (the older 60-slot numbering):
// 0..14 stay, 15..34 have no counterpart, 35..59 become 15..39, 60 and up have none. No
// counterpart gives 255; so do modes other than 0 and 1.
uint8_t MapObjectIndex(int mode, int i);
// The image of every member 0..200 of s under MapObjectIndex (members without one are dropped).
ObjectSet MapObjectSet(int mode, const ObjectSet& s);

// Whether the pair (a, b) is examined: a must be in set_a and b in set_b. When each could stand
// on either side (a in set_b and b in set_a), mode 0 passes only a < b and mode 1 only a <= b, so
// every unordered pair is taken once. Other modes give false.
inline bool IsPairAllowed(int a, const ObjectSet& set_a, int b, const ObjectSet& set_b, int mode) {
  if (!set_a.Contains(a) || !set_b.Contains(b)) return false;
  if (mode != 0 && mode != 1) return false;
  if (set_b.Contains(a) && set_a.Contains(b)) return mode == 0 ? a < b : a <= b;
  return true;
}

// One entry of the object period table.
struct ObjectPeriodEntry {
  double Period = 0;   // the object's mean cycle in T units (Julian centuries)
  uint8_t Flag = 0;    // 1 when the object can be retrograde
  uint8_t Group = 0;   // 0 Sun, Moon, planets; 1 asteroids; 2 cusps; 3 points; 4 calendar; 5 parts
};

// The object period table (slots 0..39), as built in.
extern const std::array<ObjectPeriodEntry, 40> ObjectPeriodTable;

// The period entry of a slot. For slot 34, the planetary picture, Period is the shortest period
// among PictureObjects, the objects of the planetary-picture formula (9.99315537255 when none),
// and Flag is 1 when any of them can be retrograde. A slot outside 0..39 gives a zero entry.
ObjectPeriodEntry ObjectPeriod(int slot, const ObjectSet& PictureObjects);

}  // namespace foundation
