/*
 * Writes and reads the fixed records of an event's parameter block as binary data, one field after
 * another. The field order of each Write function is the stored format, and its Read partner must
 * follow it exactly. The three record readers test the size of the whole record first, fill a
 * local copy and assign it last, so a short buffer leaves the caller's record unchanged.
 */
#include "events/event_subrecords.h"

namespace events {

using foundation::BinaryReader;
using foundation::BinaryWriter;

// Fails the read of a record of Size bytes when fewer remain; the reader is then marked failed.
static bool TooShort(BinaryReader& R, size_t Size) {
  if (R.remaining() >= Size) return false;
  R.Skip(Size);
  return true;
}

void WriteSet128(BinaryWriter& W, const Set128& S) { W.WriteBytes(S.Bits.data(), S.Bits.size()); }

bool ReadSet128(BinaryReader& R, Set128& S) { return R.ReadBytes(S.Bits.data(), S.Bits.size()); }

void WritePriceChangeSpec(BinaryWriter& W, const PriceChangeSpec& Spec) {
  W.WriteU8(Spec.Type);
  W.WriteF64(Spec.Value);
  W.WriteI32(Spec.GradeIndex);
  W.WriteI32(Spec.GradeCount);
}

bool ReadPriceChangeSpec(BinaryReader& R, PriceChangeSpec& Spec) {
  if (TooShort(R, sizeof(PriceChangeSpec))) return false;
  PriceChangeSpec s;
  double value = 0;
  int32_t index = 0, count = 0;
  R.ReadU8(s.Type);
  R.ReadF64(value);
  R.ReadI32(index);
  R.ReadI32(count);
  s.Value = value;
  s.GradeIndex = index;
  s.GradeCount = count;
  Spec = s;
  return true;
}

void WritePlanetStatusFilter(BinaryWriter& W, const PlanetStatusFilter& F) {
  WriteSet128(W, F.Signs);
  WriteSet128(W, F.Houses);
  WriteSet128(W, F.RuledHouses);
  W.WriteU8(F.HouseChart);
  W.WriteU8(F.RuledHouseChart);
  W.WriteU8(F.Motion);
  W.WriteU8(F.Logic);
}

bool ReadPlanetStatusFilter(BinaryReader& R, PlanetStatusFilter& F) {
  // Three sets of 16 bytes and four single bytes make the 52 tested here, so the results of the
  // reads below need no check of their own.
  if (TooShort(R, sizeof(PlanetStatusFilter))) return false;
  PlanetStatusFilter f;
  ReadSet128(R, f.Signs);
  ReadSet128(R, f.Houses);
  ReadSet128(R, f.RuledHouses);
  R.ReadU8(f.HouseChart);
  R.ReadU8(f.RuledHouseChart);
  R.ReadU8(f.Motion);
  R.ReadU8(f.Logic);
  F = f;
  return true;
}

void WriteUserWave(BinaryWriter& W, const UserWave& Wave) {
  W.WriteU8(Wave.WaveType);
  W.WriteF64(Wave.Period);
  W.WriteU8(Wave.Coordinate);
  W.WriteI8(Wave.Coef1);
  W.WriteI8(Wave.Coef2);
  W.WriteI8(Wave.Coef3);
  W.WriteI8(Wave.Coef4);
  W.WriteU8(Wave.Obj1);
  W.WriteU8(Wave.Obj2);
  W.WriteU8(Wave.Obj3);
  W.WriteU8(Wave.Obj4);
  for (const WaveHarmonic& h : Wave.Harmonics) {
    W.WriteF32(h.A);
    W.WriteF32(h.B);
    W.WriteF32(h.N);
  }
}

bool ReadUserWave(BinaryReader& R, UserWave& Wave) {
  // The packed size equals the stored size: 1 + 8 + 1 + 4 + 4 bytes and 12 harmonics of 12 bytes
  // give 162. A new field must be added to both functions.
  if (TooShort(R, sizeof(UserWave))) return false;
  UserWave w;
  // In the packed struct Period stands at offset 1, unaligned, so it is read into a local and then
  // copied by value.
  double period = 0;
  R.ReadU8(w.WaveType);
  R.ReadF64(period);
  w.Period = period;
  R.ReadU8(w.Coordinate);
  R.ReadI8(w.Coef1);
  R.ReadI8(w.Coef2);
  R.ReadI8(w.Coef3);
  R.ReadI8(w.Coef4);
  R.ReadU8(w.Obj1);
  R.ReadU8(w.Obj2);
  R.ReadU8(w.Obj3);
  R.ReadU8(w.Obj4);
  for (WaveHarmonic& h : w.Harmonics) {
    float a = 0, b = 0, n = 0;
    R.ReadF32(a);
    R.ReadF32(b);
    R.ReadF32(n);
    h.A = a;
    h.B = b;
    h.N = n;
  }
  Wave = w;
  return true;
}

}  // namespace events
