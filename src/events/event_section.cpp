/*
 * Saves one event into an ini section and loads it back, with the parameters of each event kind
 * described by the field tables of KindFields. WriteEventSection clears leftover event keys, then
 * writes the header keys by name and the kind's fields from their offsets in Params.
 * ReadEventSection tests the header and kind first, fills a copy of the record, and hands it to
 * the caller only when ReadKindFields accepts every field. WriteField and ReadField each switch on
 * the field's type, so a new type needs a matching case in both.
 */
#include "events/event_section.h"

#include <cstring>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "events/event_fields.h"
#include "events/planet_status_filter.h"
#include "events/price_change.h"
#include "events/user_wave.h"
#include "foundation/missing_value.h"
#include "foundation/object_set.h"
#include "platform/codepage.h"

namespace events {

using foundation::MissingValue;
using foundation::ObjectSet;
using foundation::TSpecIniFile;

namespace {

using fields::Load;
using fields::Store;

using fields::Check;
using fields::Field;
using fields::Type;

// This list both marks the keys RemoveStaleKeys may delete and forms the start of its set of keys
// about to be written. A header key written below but missing here would never be cleaned up.
constexpr const char* kHeaderKeys[] = {"_H",    "_CM",   "_C",    "_T",    "_COF",  "VVal1",
                                       "VVal2", "VVal3", "VVal4", "VVal5", "VVal6", "VVal7",
                                       "UVL1",  "GrInd", "Probab", "WEIGHT", "Orb_Prop",
                                       "Orb_Shift"};

// A _COF of 100 is left out of the section, and a section without _COF reads as 100, so both sides
// must use this one constant.
constexpr int32_t kNeutralCoefficient = 100;
constexpr int32_t kMaxGroup = 49999;

// An out-of-range group becomes 0, not the nearest limit: 49999 stays, while 50000 and -3 both
// give 0. Writing and reading both pass through here, so a bad number is dropped on either path.
int32_t StoredGroup(int32_t g) { return g < 1 || g > kMaxGroup ? 0 : g; }

// Only the letters a to z are changed and all other bytes stay as they are, so the result does not
// depend on the locale.
std::string Folded(std::string_view key) {
  std::string s(key);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Every key an event section may hold, folded to upper case.
const std::unordered_set<std::string>& EventKeys() {
  // Built on the first call and shared afterwards. It gathers the fields of all kinds, not just
  // the current one, so the keys of the old kind are still recognised after an event changes its
  // kind.
  static const std::unordered_set<std::string> keys = [] {
    std::unordered_set<std::string> k;
    for (const char* h : kHeaderKeys) k.insert(Folded(h));
    for (int kind = 0; kind < NumEventKinds; ++kind)
      for (const Field& f : fields::KindFields(kind)) k.insert(Folded(f.Key));
    return k;
  }();
  return keys;
}

// Removes the event keys of Section that the coming write will not set again, so a stale
// _COF, WEIGHT, Orb_Prop or Orb_Shift never comes back. Keys of other owners (the knowledge
// base writes its own into the same section) stay where they are.
void RemoveStaleKeys(TSpecIniFile& Ini, const std::string& Section, const EventRecord& Event,
                     double Weight, double OrbProp, double OrbShift) {
  if (!Ini.SectionExists(Section)) return;
  std::vector<std::string> present;
  Ini.ReadSection(Section, present);
  if (present.empty()) return;

  std::unordered_set<std::string> written;
  // Starts from all header keys and takes out those the write will skip. The four conditions must
  // mirror the ones in WriteEventSection, and the names erased must be in folded form, ORB_PROP
  // and not Orb_Prop, or the erase finds nothing.
  for (const char* h : kHeaderKeys) written.insert(Folded(h));
  if (Event._COF == kNeutralCoefficient) written.erase("_COF");
  if (Weight == MissingValue) written.erase("WEIGHT");
  if (OrbProp == MissingValue) written.erase("ORB_PROP");
  if (OrbShift == MissingValue) written.erase("ORB_SHIFT");
  for (const Field& f : fields::KindFields(Event._T)) written.insert(Folded(f.Key));

  const auto& eventKeys = EventKeys();
  for (const std::string& key : present) {
    // Comparison uses the folded name but deletion uses the spelling found in the section. With a
    // _COF of 100, a stored "_cof" folds to "_COF", is a known event key and is not about to be
    // written, so it goes. The loop runs over a list taken beforehand, so deleting does not
    // disturb it.
    const std::string folded = Folded(key);
    if (eventKeys.count(folded) && !written.count(folded)) Ini.DeleteKey(Section, key);
  }
}

// Bit b becomes member b, so a byte of 5 gives the set {0, 2}.
ObjectSet BitsToSet(uint8_t bits) {
  ObjectSet s;
  for (int b = 0; b < 8; ++b)
    if ((bits >> b) & 1) s.Include(b);
  return s;
}

// The reverse of BitsToSet for members 0 to count - 1; higher members are dropped. With a count of
// 2 the set {0, 2} gives 1. The count must not exceed 8, the width of the result.
uint8_t SetToBits(const ObjectSet& s, int count) {
  uint8_t bits = 0;
  for (int b = 0; b < count; ++b)
    if (s.Contains(b)) bits |= static_cast<uint8_t>(1u << b);
  return bits;
}

// The pointer is the field's place inside the byte block Params, where an offset need not be
// aligned. Multi-byte values are therefore fetched through Load or memcpy and not through a cast
// pointer.
void WriteField(TSpecIniFile& Ini, const std::string& Section, const Field& f, const uint8_t* at) {
  switch (f.Kind) {
    case Type::Byte:
      Ini.WriteInteger(Section, f.Key, *at);
      return;
    case Type::SignedByte:
      // The byte is taken as signed first, so 255 in memory is written as -1.
      Ini.WriteInteger(Section, f.Key, static_cast<int8_t>(*at));
      return;
    case Type::Boolean:
      Ini.WriteInteger(Section, f.Key, *at != 0 ? 1 : 0);
      return;
    case Type::Integer:
      Ini.WriteInteger(Section, f.Key, Load<int32_t>(at));
      return;
    case Type::Real:
      Ini.WriteReal(Section, f.Key, Load<double>(at));
      return;
    case Type::Set:
      Ini.WriteSet(Section, f.Key, Load<ObjectSet>(at));
      return;
    case Type::Flags:
      // Flags are one byte in memory but a set of bit numbers in the file.
      Ini.WriteSet(Section, f.Key, BitsToSet(*at));
      return;
    case Type::Filter:
      Ini.WriteString(Section, f.Key, PlanetStatusIniText(Load<PlanetStatusFilter>(at)));
      return;
    case Type::Price:
      Ini.WriteString(Section, f.Key, PriceChangeIniText(Load<PriceChangeSpec>(at)));
      return;
    case Type::Wave:
      Ini.WriteString(Section, f.Key, UserWaveIniText(Load<UserWave>(at)));
      return;
    case Type::Text15:
      // The record holds this text in code page 1251 while the ini text is UTF-8; ReadField
      // converts the other way.
      Ini.WriteString(Section, f.Key, platform::Cp1251ToUtf8(Load<ByteString15>(at).Bytes()));
      return;
    case Type::IntList70: {
      int32_t values[AsteroidSlots];
      std::memcpy(values, at, sizeof values);
      Ini.WriteInts(Section, f.Key, values);
      return;
    }
  }
}

// Removes lo..hi from the set and tests that nothing is left. For 1..8 the set {0, 3} fails
// because 0 remains, and an empty set passes.
bool SetWithin(const ObjectSet& s, int lo, int hi) {
  return (s - ObjectSet::Range(lo, hi)).IsEmpty();
}

// Whether a field's value may be used: values that index a table must lie inside it.
bool InRange(const Field& f, const uint8_t* at) {
  // Byte values are unsigned, so only the upper limit needs a test. The set checks accept an empty
  // set, apart from NotEmpty, which asks only for a member. A check not listed here rejects the
  // value.
  switch (f.Range) {
    case Check::None:
      return true;
    case Check::Object:
      return *at < foundation::NumObjectSlots;
    case Check::Coordinate:
      return *at <= 10;
    case Check::CoordinateChoice:
      return *at <= 3;
    case Check::Dignity:
      return *at <= 3;
    case Check::PictureCoef:
      return *at <= 6;
    case Check::House:
      return *at <= 12;
    case Check::Phases:
      return SetWithin(Load<ObjectSet>(at), 1, 8);
    case Check::Thirds:
      return SetWithin(Load<ObjectSet>(at), 1, 3);
    case Check::OrbitPoints:
      return SetWithin(Load<ObjectSet>(at), 0, 5);
    case Check::Patterns:
      return SetWithin(Load<ObjectSet>(at), 1, 10);
    case Check::WaveObjects: {
      // All four objects must be valid slots, even one whose coefficient is 0 and whose term is
      // therefore off.
      const UserWave w = Load<UserWave>(at);
      for (uint8_t o : {w.Obj1, w.Obj2, w.Obj3, w.Obj4})
        if (o >= foundation::NumObjectSlots) return false;
      return true;
    }
    case Check::NotEmpty:
      return !Load<ObjectSet>(at).IsEmpty();
  }
  return false;
}

// Passes a renumbered field through the renumbering of Mode: stored values and defaults are
// mapped, a kept value is already in the current numbering. False for an object number without
// an image.
bool Renumber(const TSpecIniFile& Ini, const std::string& Section, const Field& f, int Mode,
              uint8_t* at) {
  // Mapping a kept value would renumber it a second time. A field that is not kept goes on even
  // when its key is missing, because its table default is in the stored numbering.
  if (!f.Renumbered || (f.Kept && !Ini.ValueExists(Section, f.Key))) return true;
  if (f.Kind == Type::Byte) {
    const uint8_t b = foundation::MapObjectIndex(Mode, *at);
    // 255 is the answer for a number without an image. Leaving here keeps it out of the record,
    // and the whole read fails.
    if (b == 255) return false;
    *at = b;
  } else if (f.Kind == Type::Set) {
    // A set is replaced by its image without a failure test; only single object numbers can make
    // this method return false.
    Store(at, foundation::MapObjectSet(Mode, Load<ObjectSet>(at)));
  }
  return true;
}

// Reads one field into at (which holds the value a kept field keeps), before renumbering. False
// when a number does not fit its field (in a wave).
bool ReadField(const TSpecIniFile& Ini, const std::string& Section, const Field& f, uint8_t* at) {
  // The table holds defaults as floating-point numbers; the integer, byte, boolean and flag types
  // use this whole-number form.
  const int32_t defaultInt = static_cast<int32_t>(f.Default);
  switch (f.Kind) {
    case Type::Byte:
      *at = static_cast<uint8_t>(Ini.ReadInteger(Section, f.Key, f.Kept ? *at : defaultInt));
      return true;
    // The kept byte is turned into a signed number before it serves as the fallback, so a kept -1
    // does not come back as 255.
    case Type::SignedByte:
      *at = static_cast<uint8_t>(Ini.ReadInteger(
          Section, f.Key, f.Kept ? static_cast<int8_t>(*at) : defaultInt));
      return true;
    case Type::Boolean:
      *at = Ini.ReadInteger(Section, f.Key, f.Kept ? (*at != 0) : defaultInt) != 0 ? 1 : 0;
      return true;
    case Type::Integer:
      Store(at, Ini.ReadInteger(Section, f.Key, f.Kept ? Load<int32_t>(at) : defaultInt));
      return true;
    case Type::Real: {
      double x = 0;
      Ini.ReadReal(Section, f.Key, x, f.Kept ? Load<double>(at) : f.Default);
      Store(at, x);
      return true;
    }
    case Type::Set: {
      ObjectSet s;
      Ini.ReadSet(Section, f.Key, s, f.Kept ? Load<ObjectSet>(at) : f.DefaultSet);
      Store(at, s);
      return true;
    }
    // The fallback, kept or default, is a bit mask and has to become a set for ReadSet. The result
    // goes back to a byte through FlagBits, which drops members the field has no bit for.
    case Type::Flags: {
      ObjectSet s;
      Ini.ReadSet(Section, f.Key, s, BitsToSet(f.Kept ? *at : static_cast<uint8_t>(defaultInt)));
      *at = SetToBits(s, f.FlagBits);
      return true;
    }
    case Type::Filter:
      Store(at, ParsePlanetStatusIniText(Ini.ReadString(Section, f.Key, "")));
      return true;
    case Type::Price:
      Store(at, ParsePriceChangeIniText(Ini.ReadString(Section, f.Key, "")));
      return true;
    case Type::Wave: {
      // A missing key keeps the wave exactly (re-reading its text could round its numbers).
      if (!Ini.ValueExists(Section, f.Key)) return true;
      // Wave text that does not parse fails the whole event instead of leaving a half-filled wave.
      const std::optional<UserWave> wave = ParseUserWaveIniText(Ini.ReadString(Section, f.Key, ""));
      if (!wave) return false;
      Store(at, *wave);
      return true;
    }
    case Type::Text15: {
      // The current text is always the fallback here, whatever the Kept flag says. It is converted
      // to UTF-8 to match the ini text, and the result is converted back.
      ByteString15 t = Load<ByteString15>(at);
      const std::string text =
          Ini.ReadString(Section, f.Key, platform::Cp1251ToUtf8(t.Bytes()));
      t.SetBytes(platform::Utf8ToCp1251(text));
      Store(at, t);
      return true;
    }
    case Type::IntList70: {
      // Two arrays are used because one supplies the fallback numbers while the other receives the
      // result.
      int32_t current[AsteroidSlots];
      int32_t values[AsteroidSlots];
      std::memcpy(current, at, sizeof current);
      Ini.ReadInts(Section, f.Key, values, current);
      std::memcpy(at, values, sizeof values);
      return true;
    }
  }
  return false;
}

// Works in two passes. The first reads every field, then maps and checks those without a
// condition; the second handles the conditional ones. By then every deciding byte has been read,
// so the order of the table does not matter.
bool ReadKindFields(const TSpecIniFile& Ini, const std::string& Section, int Mode,
                    EventRecord& e) {
  const std::span<const Field> kindFields = fields::KindFields(e._T);
  for (const Field& f : kindFields) {
    uint8_t* at = e.Params + f.Offset;
    if (!ReadField(Ini, Section, f, at)) return false;
    if (f.WhenAt != fields::NoOffset) continue;  // renumbered and checked below
    // Mapping comes before the range check, because the limits apply to the current numbering and
    // not to the stored one.
    if (!Renumber(Ini, Section, f, Mode, at) || !InRange(f, at)) return false;
  }
  // Fields whose renumbering and check depend on another field of the kind.
  for (const Field& f : kindFields) {
    // A field with a WhenAt of 4 and a WhenValue of 2 is mapped and checked only when Params[4] is
    // 2. Otherwise it stays as read, unmapped and unchecked, so code that uses it must test the
    // same condition.
    if (f.WhenAt == fields::NoOffset || e.Params[f.WhenAt] != f.WhenValue) continue;
    uint8_t* at = e.Params + f.Offset;
    if (!Renumber(Ini, Section, f, Mode, at) || !InRange(f, at)) return false;
  }
  return true;
}

}  // namespace

void WriteEventSection(const EventRecord& Event, TSpecIniFile& Ini, const std::string& Section,
                       double Weight, const std::string& Header, double OrbProp,
                       double OrbShift) {
  RemoveStaleKeys(Ini, Section, Event, Weight, OrbProp, OrbShift);
  Ini.WriteString(Section, "_H", Header);
  Ini.WriteInteger(Section, "_CM", Event._CM);
  Ini.WriteInteger(Section, "_C", Event._C);
  Ini.WriteInteger(Section, "_T", Event._T);
  // Each optional value is skipped when it equals what ReadEventSection assumes for a missing key,
  // so leaving it out loses nothing.
  if (Event._COF != kNeutralCoefficient) Ini.WriteInteger(Section, "_COF", Event._COF);
  Ini.WriteInteger(Section, "VVal1", Event.VVal1);
  Ini.WriteInteger(Section, "VVal2", Event.VVal2);
  Ini.WriteInteger(Section, "VVal3", Event.VVal3);
  Ini.WriteInteger(Section, "VVal4", Event.VVal4);
  Ini.WriteInteger(Section, "VVal5", Event.VVal5);
  Ini.WriteInteger(Section, "VVal6", Event.VVal6);
  Ini.WriteInteger(Section, "VVal7", Event.VVal7);
  Ini.WriteBool(Section, "UVL1", Event.UVL1);
  Ini.WriteInteger(Section, "GrInd", StoredGroup(Event.GrInd));
  Ini.WriteReal(Section, "Probab", Event.Probab);
  if (Weight != MissingValue) Ini.WriteReal(Section, "WEIGHT", Weight);
  if (OrbProp != MissingValue) Ini.WriteReal(Section, "Orb_Prop", OrbProp);
  if (OrbShift != MissingValue) Ini.WriteReal(Section, "Orb_Shift", OrbShift);
  for (const Field& f : fields::KindFields(Event._T))
    WriteField(Ini, Section, f, Event.Params + f.Offset);
}

bool ReadEventSection(EventRecord& Event, double& Weight, const TSpecIniFile& Ini,
                      const std::string& Section, std::string& Header, double& OrbProp,
                      double& OrbShift, int Mode) {
  // The fallback text doubles as the sign of a missing key, so a section whose header is exactly
  // this text also reads as no event.
  std::string header = Ini.ReadString(Section, "_H", AbsentHeaderText);
  if (header == AbsentHeaderText) return false;

  // A kind this program does not know is no event it can hold.
  const int32_t kind = Ini.ReadInteger(Section, "_T", 0);
  // Tested on the full integer before it is narrowed to a byte; 256 cast first would pass as kind
  // 0.
  if (kind < 0 || kind >= NumEventKinds) return false;

  // Starting from the caller's record gives kept fields their old values, so what a missing key
  // yields depends on what the caller passes in. Working on a copy leaves Event untouched on
  // failure.
  EventRecord e = Event;
  e._CM = static_cast<uint8_t>(Ini.ReadInteger(Section, "_CM", 0));
  e._C = Ini.ReadInteger(Section, "_C", 0);
  e._T = static_cast<uint8_t>(kind);
  e._COF = Ini.ReadInteger(Section, "_COF", kNeutralCoefficient);
  e.VVal1 = Ini.ReadInteger(Section, "VVal1", 0);
  e.VVal2 = Ini.ReadInteger(Section, "VVal2", 0);
  e.VVal3 = Ini.ReadInteger(Section, "VVal3", 0);
  e.VVal4 = Ini.ReadInteger(Section, "VVal4", 0);
  e.VVal5 = Ini.ReadInteger(Section, "VVal5", 0);
  e.VVal6 = Ini.ReadInteger(Section, "VVal6", 0);
  e.VVal7 = Ini.ReadInteger(Section, "VVal7", 0);
  // A section without this key reads as true, unlike the numbers around it, which fall back to 0.
  e.UVL1 = Ini.ReadBool(Section, "UVL1", true);
  e.GrInd = StoredGroup(Ini.ReadInteger(Section, "GrInd", 0));
  double probability = 0;
  Ini.ReadReal(Section, "Probab", probability, 0);
  e.Probab = probability;
  // Missing keys give MissingValue, the same mark that makes WriteEventSection leave them out, so
  // an unset value stays unset through a save and a load.
  double weight = MissingValue, orbProp = MissingValue, orbShift = MissingValue;
  Ini.ReadReal(Section, "WEIGHT", weight, MissingValue);
  Ini.ReadReal(Section, "Orb_Prop", orbProp, MissingValue);
  Ini.ReadReal(Section, "Orb_Shift", orbShift, MissingValue);

  // Needs e._T set above, since the kind decides which fields are read.
  if (!ReadKindFields(Ini, Section, Mode, e)) return false;

  // Nothing can fail from here on, so the five outputs change together or not at all.
  Event = e;
  Weight = weight;
  Header = std::move(header);
  OrbProp = orbProp;
  OrbShift = orbShift;
  return true;
}

}  // namespace events
