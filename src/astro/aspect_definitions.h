#pragma once
// The aspect definitions: the name and angle of each of the up to 84 aspects, how many of them
// are defined, and the orb of every object slot under every aspect. Aspects 1..24 are built in;
// the user may add aspects 25 and up. The orbs and aspects file of the chart-data subsystem loads
// and saves them and its Orbs dialog edits them; the aspect finder and the aspect tests read them.
// The names are also the aspect words of the glyph-text spelling (astro/formula_words.h).

#include <array>
#include <cstdint>
#include <string>

#include "foundation/glyphs.h"
#include "foundation/object_set.h"

namespace astro {

// Size of the tables (aspect numbers 1..84).
inline constexpr int MaxAspectEntries = foundation::MaxAspects;
// Number of built-in aspects.
inline constexpr int BuiltInAspectCount = 24;

// Codes standing in the Angle of the special aspects.
inline constexpr double AntiscionCode = 1000;
inline constexpr double ContraAntiscionCode = 2000;
inline constexpr double ParallelCode = 3000;
inline constexpr double ContraParallelCode = 4000;

struct AspectDefinition {
  std::string Name;   // at most 10 characters
  double Angle = 0;   // degrees, or one of the special codes above

  friend bool operator==(const AspectDefinition&, const AspectDefinition&) = default;
};

using AspectTableArray = std::array<AspectDefinition, MaxAspectEntries + 1>;  // index 1..84
// One row per aspect 1..84 (row 0 unused), one byte per object slot 0..39: the orb in tenths of
// a degree (20 = 2.0°).
using AspectOrbRow = std::array<uint8_t, foundation::NumObjectSlots>;
using AspectOrbTableArray = std::array<AspectOrbRow, MaxAspectEntries + 1>;

// The definition of aspect k as built in (1..24) or as an unused entry (25..84).
AspectDefinition DefaultAspectDefinition(int k);

// The aspect definitions of the program: the table (index 1..84; entries 25..84 start as "  °"
// with angle 0), the orb table (every cell starts as 20) and the number of aspects defined
// (entries 1..MaxNumAspects; 24, the built-in ones, at start). A default record is the built-in
// state.
struct AspectDefinitionsRecord {
  AspectTableArray AspectTable;
  AspectOrbTableArray AspectOrbTable;
  int MaxNumAspects = BuiltInAspectCount;

  AspectDefinitionsRecord();
  // The angle of aspect k (1..84), 0 outside the table.
  double Angle(int k) const { return k >= 1 && k <= MaxAspectEntries ? AspectTable[k].Angle : 0; }
};

}  // namespace astro
