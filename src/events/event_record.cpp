#include "events/event_record.h"

#include "events/event_fields.h"
#include "foundation/glyphs.h"

namespace events {

using foundation::BinaryReader;
using foundation::BinaryWriter;

namespace {

using fields::Load;
using fields::Store;

// Three characters per object: its glyph, a blank, and "A" plus its slot.
std::string ObjectListText(const ObjectSet& objects, const foundation::GlyphSettings& glyphs) {
  std::string text;
  for (int s = 0; s < foundation::NumObjectSlots; ++s) {
    if (!objects.Contains(s)) continue;
    text += static_cast<char>(glyphs.ObjectGlyph[s]);
    text += ' ';
    text += static_cast<char>('A' + s);
  }
  return text;
}

// The value a field of a new record starts with (the record is all zero before).
void SetInitialValue(const fields::Field& f, uint8_t* at, const foundation::GlyphSettings& glyphs) {
  using fields::Type;
  switch (f.Kind) {
    case Type::Byte:
    case Type::SignedByte:
    case Type::Boolean:
    case Type::Flags:
      *at = static_cast<uint8_t>(static_cast<int>(f.Initial));
      return;
    case Type::Integer:
    case Type::IntList70:  // the first number
      Store(at, static_cast<int32_t>(f.Initial));
      return;
    case Type::Real:
      Store(at, f.Initial);
      return;
    case Type::Set:
      Store(at, f.InitialSet);
      return;
    case Type::Price:
      Store(at, f.InitialPrice);
      return;
    case Type::Text15: {  // the objects named as glyph text
      ByteString15 t;
      t.SetBytes(ObjectListText(f.InitialSet, glyphs));
      Store(at, t);
      return;
    }
    case Type::Filter:
    case Type::Wave:
      return;
  }
}

// One field of the parameter block in its stored form.
void WriteField(BinaryWriter& W, const uint8_t* at, fields::Type type) {
  using fields::Type;
  switch (type) {
    case Type::Byte:
    case Type::Flags:
      W.WriteU8(*at);
      return;
    case Type::SignedByte:
      W.WriteI8(static_cast<int8_t>(*at));
      return;
    case Type::Boolean:
      W.WriteBool(*at != 0);
      return;
    case Type::Integer:
      W.WriteI32(Load<int32_t>(at));
      return;
    case Type::Real:
      W.WriteF64(Load<double>(at));
      return;
    case Type::Set:
      W.WriteObjectSet(Load<ObjectSet>(at));
      return;
    case Type::Filter:
      WritePlanetStatusFilter(W, Load<PlanetStatusFilter>(at));
      return;
    case Type::Price:
      WritePriceChangeSpec(W, Load<PriceChangeSpec>(at));
      return;
    case Type::Wave:
      WriteUserWave(W, Load<UserWave>(at));
      return;
    case Type::Text15:
      W.WriteBytes(at, sizeof(ByteString15));  // length byte and 15 single-byte characters
      return;
    case Type::IntList70:
      for (int i = 0; i < AsteroidSlots; ++i) W.WriteI32(Load<int32_t>(at + 4 * i));
      return;
  }
}

// Reads one field of the stored form into its place; false when the buffer ends.
template <typename T, typename ReadFn>
bool ReadInto(uint8_t* at, ReadFn read) {
  T v{};
  if (!read(v)) return false;
  Store(at, v);
  return true;
}

bool ReadField(BinaryReader& R, uint8_t* at, fields::Type type) {
  using fields::Type;
  switch (type) {
    case Type::Byte:
    case Type::Flags:
    case Type::SignedByte:
      return R.ReadU8(*at);
    case Type::Boolean: {
      bool b = false;
      if (!R.ReadBool(b)) return false;
      *at = b ? 1 : 0;
      return true;
    }
    case Type::Integer:
      return ReadInto<int32_t>(at, [&R](int32_t& v) { return R.ReadI32(v); });
    case Type::Real:
      return ReadInto<double>(at, [&R](double& v) { return R.ReadF64(v); });
    case Type::Set:
      return ReadInto<ObjectSet>(at, [&R](ObjectSet& s) { return R.ReadObjectSet(s); });
    case Type::Filter:
      return ReadInto<PlanetStatusFilter>(
          at, [&R](PlanetStatusFilter& f) { return ReadPlanetStatusFilter(R, f); });
    case Type::Price:
      return ReadInto<PriceChangeSpec>(
          at, [&R](PriceChangeSpec& s) { return ReadPriceChangeSpec(R, s); });
    case Type::Wave:
      return ReadInto<UserWave>(at, [&R](UserWave& w) { return ReadUserWave(R, w); });
    case Type::Text15:
      return R.ReadBytes(at, sizeof(ByteString15));
    case Type::IntList70:
      for (int i = 0; i < AsteroidSlots; ++i)
        if (!ReadInto<int32_t>(at + 4 * i, [&R](int32_t& v) { return R.ReadI32(v); }))
          return false;
      return true;
  }
  return false;
}

}  // namespace

std::string_view EventKindName(int Kind) {
  const fields::KindRow* row = fields::Row(Kind);
  return row ? row->Name : std::string_view();
}

EventRecord DefaultEventRecord(int Kind, const foundation::GlyphSettings& Glyphs) {
  EventRecord e;
  const fields::KindRow* row = fields::Row(Kind);
  if (!row) return e;
  e._T = static_cast<uint8_t>(Kind);
  e._C = 255;
  e._COF = row->NewCoefficient;
  e._CM = row->NewCulmination;
  e.UVL1 = false;
  for (const fields::Field& f : row->Fields) SetInitialValue(f, e.Params + f.Offset, Glyphs);
  return e;
}

void WriteEventRecord(BinaryWriter& W, const EventRecord& Event) {
  W.WriteU8(Event._CM);
  W.WriteI32(Event._C);
  W.WriteI32(Event.GrInd);
  W.WriteF64(Event.Probab);
  W.WriteI32(Event._COF);
  W.WriteU8(Event.ViewMark);
  W.WriteBool(Event.UVL1);
  W.WriteBytes(Event.Spare, sizeof Event.Spare);
  for (int32_t v : {Event.VVal1, Event.VVal2, Event.VVal3, Event.VVal4, Event.VVal5, Event.VVal6,
                    Event.VVal7})
    W.WriteI32(v);
  W.WriteU8(Event._T);
  // The kind's fields in block order, then the rest of the block as it is.
  size_t at = 0;
  for (const fields::Field& f : fields::KindFieldsInBlockOrder(Event._T)) {
    WriteField(W, Event.Params + f.Offset, f.Kind);
    at = f.Offset + fields::Width(f.Kind);
  }
  W.WriteBytes(Event.Params + at, EventParamBytes - at);
}

bool ReadEventRecord(BinaryReader& R, EventRecord& Event) {
  if (R.remaining() < EventRecordBytes) {
    R.Skip(EventRecordBytes);  // marks the reader failed
    return false;
  }
  // At least a whole record remains, so the header reads cannot fail.
  auto u8 = [&R] {
    uint8_t v = 0;
    R.ReadU8(v);
    return v;
  };
  auto i32 = [&R] {
    int32_t v = 0;
    R.ReadI32(v);
    return v;
  };
  EventRecord e;
  e._CM = u8();
  e._C = i32();
  e.GrInd = i32();
  double probability = 0;
  R.ReadF64(probability);
  e.Probab = probability;
  e._COF = i32();
  e.ViewMark = u8();
  e.UVL1 = u8() != 0;
  R.ReadBytes(e.Spare, sizeof e.Spare);
  e.VVal1 = i32();
  e.VVal2 = i32();
  e.VVal3 = i32();
  e.VVal4 = i32();
  e.VVal5 = i32();
  e.VVal6 = i32();
  e.VVal7 = i32();
  R.ReadU8(e._T);
  size_t at = 0;
  for (const fields::Field& f : fields::KindFieldsInBlockOrder(e._T)) {
    if (!ReadField(R, e.Params + f.Offset, f.Kind)) return false;
    at = f.Offset + fields::Width(f.Kind);
  }
  if (!R.ReadBytes(e.Params + at, EventParamBytes - at)) return false;
  Event = e;
  return true;
}

}  // namespace events
