#pragma once
// The fields of each kind's parameter block as one table, and one row per kind beside it.
//
// A field row gives its key, place in the block and value type; how the section reads it
// (default or kept, renumbering, range check); how the compact occurrence holds it; whether the
// comparison of events looks at it; and the value a new record of the kind starts with. A kind
// row gives the kind's name, its fields, the sizes of its parameter and compact structs and the
// header values of a new record. The stored 399-byte form walks the fields in block order, the
// event section in key order, the occurrence expansion and the comparisons in block order; the
// default records are made from the new-record columns. Internal to the event engine.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "events/event_occurrence.h"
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

// A value copied out of or into its place in a parameter block. The blocks are packed, so their
// fields are never bound to references or pointers of their own type.
template <typename T>
T Load(const uint8_t* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
template <typename T>
void Store(uint8_t* at, const T& v) {
  std::memcpy(at, &v, sizeof v);
}

// The stored width of a value type.
constexpr size_t Width(Type T) {
  switch (T) {
    case Type::Byte:
    case Type::SignedByte:
    case Type::Boolean:
    case Type::Flags: return 1;
    case Type::Integer: return 4;
    case Type::Real: return 8;
    case Type::Set: return sizeof(ObjectSet);
    case Type::Filter: return sizeof(PlanetStatusFilter);
    case Type::Price: return sizeof(PriceChangeSpec);
    case Type::Wave: return sizeof(UserWave);
    case Type::Text15: return sizeof(ByteString15);
    case Type::IntList70: return 4 * AsteroidSlots;
  }
  return 0;
}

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
  NotEmpty,          // a set with a member
};

// How a field stands in the compact occurrence.
enum class Compact : uint8_t {
  Same,         // the same value in the same width
  Member,       // an enumerated set: one byte, the member of this combination
  Text14,       // the object text as a short string of at most 14 characters
  FirstNumber,  // one asteroid number, an integer, in place of the 70
};

// The width of a field's compact form.
constexpr size_t CompactWidth(Type T, Compact C) {
  switch (C) {
    case Compact::Same: return Width(T);
    case Compact::Member: return 1;
    case Compact::Text14: return sizeof(ByteString14);
    case Compact::FirstNumber: return 4;
  }
  return 0;
}

// Sub-kind values as a mask: bit v for value v, bit 31 for 31 and above.
constexpr uint32_t SubKindBit(unsigned v) { return 1u << (v < 31 ? v : 31); }
constexpr uint32_t SubKinds(std::initializer_list<int> values) {
  uint32_t m = 0;
  for (int v : values) m |= SubKindBit(static_cast<unsigned>(v));
  return m;
}
// Value v and every value above it.
constexpr uint32_t SubKindsFrom(unsigned v) { return ~(SubKindBit(v) - 1); }
inline constexpr uint32_t AllSubKinds = ~0u;
inline constexpr uint16_t NoOffset = 0xFFFF;

struct Field {
  const char* Key = "";
  uint16_t Offset = 0;  // in the parameter block
  Type Kind = Type::Byte;

  // Section reading.
  bool Kept = false;        // a missing key keeps the field's value
  bool Renumbered = false;  // an object number or set of the older numbering (mode 1)
  Check Range = Check::None;
  uint8_t FlagBits = 0;     // Flags: the bits 0..FlagBits-1 the field defines
  double Default = 0;       // a missing key: numbers and flag bytes
  ObjectSet DefaultSet{};   // a missing key: sets
  // The renumbering and range check apply only when the byte at WhenAt holds WhenValue (read
  // once every key is read); NoOffset: always.
  uint16_t WhenAt = NoOffset;
  uint8_t WhenValue = 0;

  // The compact occurrence and its expansion.
  Compact InOccurrence = Compact::Same;
  bool EventsOwn = false;  // the expansion leaves the event's value

  // Comparison of events and of occurrences.
  bool Compared = true;
  uint16_t SubKindAt = NoOffset;   // the sub-kind byte that decides, NoOffset: always compared
  uint32_t ForSubKinds = AllSubKinds;
  bool IsOrb = false;              // the event's orb (EventOrb)

  // A new record: numbers, flag bytes, the first asteroid number; sets, and the objects the
  // object text names; price conditions.
  double Initial = 0;
  ObjectSet InitialSet{};
  PriceChangeSpec InitialPrice{};

  // The row with one column changed; the builders below name the columns.
  template <auto Column, typename V>
  constexpr Field With(V v) const {
    Field f = *this;
    f.*Column = v;
    return f;
  }
  constexpr Field Keep() const { return With<&Field::Kept>(true); }
  constexpr Field Renum() const { return With<&Field::Renumbered>(true); }
  constexpr Field Checked(Check c) const { return With<&Field::Range>(c); }
  constexpr Field Def(double d) const { return With<&Field::Default>(d); }
  constexpr Field DefSet(ObjectSet s) const { return With<&Field::DefaultSet>(s); }
  constexpr Field When(size_t at, uint8_t value) const {
    return With<&Field::WhenAt>(static_cast<uint16_t>(at)).With<&Field::WhenValue>(value);
  }
  constexpr Field Member() const { return InOcc(Compact::Member); }
  constexpr Field InOcc(Compact c) const { return With<&Field::InOccurrence>(c); }
  constexpr Field OwnedByEvent() const { return With<&Field::EventsOwn>(true); }
  constexpr Field NotCompared() const { return With<&Field::Compared>(false); }
  constexpr Field ComparedFor(size_t subKindAt, uint32_t subKinds) const {
    return With<&Field::SubKindAt>(static_cast<uint16_t>(subKindAt))
        .With<&Field::ForSubKinds>(subKinds);
  }
  constexpr Field Orb() const { return With<&Field::IsOrb>(true); }
  constexpr Field Init(double d) const { return With<&Field::Initial>(d); }
  constexpr Field InitSet(ObjectSet s) const { return With<&Field::InitialSet>(s); }
  constexpr Field InitPrice(PriceChangeSpec s) const { return With<&Field::InitialPrice>(s); }
};

// The most fields a kind has.
inline constexpr size_t MaxKindFields = 24;

// One row per kind.
struct KindRow {
  int Number = -1;
  std::string_view Name;         // the editor tab name
  std::span<const Field> Fields;  // in the order of the section keys
  size_t ParamBytes = 0;         // the kind's parameter struct
  size_t CompactBytes = 0;       // its compact occurrence struct
  uint8_t NewCulmination = 0;    // _CM of a new record
  int32_t NewCoefficient = 100;  // _COF of a new record
};

// The row of a kind; nullptr above 41.
const KindRow* Row(int Kind);

// The kind's editor page is "Under Construction" (kinds 22, 27 and 28): its events are read,
// kept and written, never edited.
bool IsUnderConstruction(int Kind);

// The fields of a kind in the order of its section keys; empty for kinds 28, 38 and above 41.
std::span<const Field> KindFields(int Kind);

// The same fields in block order (by offset).
std::span<const Field> KindFieldsInBlockOrder(int Kind);

// The number of bytes of the parameter block that a kind's fields occupy.
size_t KindBlockSize(int Kind);

// The field EventOrb reads; nullptr for a kind without one.
const Field* OrbField(int Kind);

}  // namespace events::fields
