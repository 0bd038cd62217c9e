#pragma once
// The fields of each kind's parameter block as one table: key, place in the block, value type,
// reading rule (default or kept), renumbering and range check. The stored 399-byte form walks it
// in block order, the event section in key order. Internal to the event record and section.

#include <cstddef>
#include <cstdint>
#include <span>

#include "events/event_record.h"

namespace events::fields {

enum class Type : uint8_t {
  Byte,        // unsigned byte, an integer in the section
  SignedByte,  // signed byte, -128..127 in the section
  Boolean,     // one byte 0/1
  Integer,     // 32-bit signed
  Real,        // double
  Set,         // ObjectSet
  Flags,       // a byte of bit flags, written as the set of its bit numbers
  Filter,      // PlanetStatusFilter
  Price,       // PriceChangeSpec
  Wave,        // UserWave
  Text15,      // ByteString15
  IntList70,   // 70 32-bit integers
};

// The stored width of a value type.
size_t Width(Type T);

// What a value read from a section must satisfy; a value outside rejects the section.
enum class Check : uint8_t {
  None,
  Object,            // an object slot 0..39
  Coordinate,        // a coordinate code 0..10
  CoordinateChoice,  // 0 geo, 1 helio, 2 phase, 3 in mundo
  Dignity,           // 0..3
  PictureCoef,       // 0..6
  House,             // 0..12
  Phases,            // a set within 1..8
  Thirds,            // a set within 1..3
  OrbitPoints,       // a set within 0..5
  Patterns,          // a set within 1..10
  WaveObjects,       // the four objects of a user wave are slots 0..39
};

struct Field {
  const char* Key = "";
  uint16_t Offset = 0;  // in the parameter block
  Type Kind = Type::Byte;
  bool Kept = false;        // a missing key keeps the field's value
  bool Renumbered = false;  // an object number or set of the older numbering (mode 1)
  Check Range = Check::None;
  uint8_t FlagBits = 0;     // Flags: the bits 0..FlagBits-1 the field defines
  double Default = 0;       // numbers and flag bytes
  ObjectSet DefaultSet{};

  constexpr Field Keep() const {
    Field f = *this;
    f.Kept = true;
    return f;
  }
  constexpr Field Renum() const {
    Field f = *this;
    f.Renumbered = true;
    return f;
  }
  constexpr Field Checked(Check c) const {
    Field f = *this;
    f.Range = c;
    return f;
  }
  constexpr Field Def(double d) const {
    Field f = *this;
    f.Default = d;
    return f;
  }
  constexpr Field DefSet(ObjectSet s) const {
    Field f = *this;
    f.DefaultSet = s;
    return f;
  }
};

// The fields of a kind in the order of its section keys; empty for kinds 28, 38 and above 41.
std::span<const Field> KindFields(int Kind);

// The same fields in block order (by offset).
std::span<const Field> KindFieldsInBlockOrder(int Kind);

// The number of bytes of the parameter block that a kind's fields occupy.
size_t KindBlockSize(int Kind);

}  // namespace events::fields
