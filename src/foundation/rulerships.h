#pragma once
// The rulership tables: for each sign 1..12 the object slots that rule it, are exalted in it, are
// in detriment (Isgnanie) and in fall (Depression) there, and its one dominant planet. The
// dignity routines read them; the option files load and save them and the Rules dialog edits
// them. Members are object slots 0 Sun .. 9 Pluto.

#include <array>
#include <cstdint>

#include "foundation/object_set.h"

namespace foundation {

// A default record holds the modern tables (ModernRulerships).
struct RulershipTablesRecord {
  // Index 1..12 (Aries..Pisces); entry 0 is unused and stays empty.
  std::array<ObjectSet, 13> Rules{};
  std::array<ObjectSet, 13> Exalt{};
  std::array<ObjectSet, 13> Isgnanie{};
  std::array<ObjectSet, 13> Depression{};
  std::array<uint8_t, 13> Dominant{};

  RulershipTablesRecord();

  friend bool operator==(const RulershipTablesRecord&, const RulershipTablesRecord&) = default;
};

// The "Modern" tables, which are also the program's defaults.
RulershipTablesRecord ModernRulerships();
// The "Classical" tables: the modern ones with the traditional rulers, exaltations and dominants
// of Cancer, Leo, Scorpio, Aquarius and Pisces.
RulershipTablesRecord ClassicalRulerships();


}  // namespace foundation
