#pragma once
// The three fixed records that stand inside an event's parameter block: the price-change
// condition of the price kinds, the planet-status filter of the aspect, pattern, Moon-aspect
// and distance kinds, and the user wave of the wave kind. Packed, so that the event record keeps
// its stored size in memory; their operations live in price_change.h, planet_status_filter.h and
// user_wave.h. A zero record is a points condition of 0, a filter not in use and a wave
// without terms or harmonics.

#include <cstdint>

#include "foundation/binary_io.h"
#include "foundation/byte_set.h"
#include "prices/price_change_spec.h"

namespace events {

using prices::PriceChangeSpec;

#pragma pack(push, 1)

// A set of the integers 0..127 in 16 bytes (member i is bit i mod 8 of byte i div 8).
using Set128 = foundation::ByteSet<16>;
static_assert(sizeof(Set128) == 16);

// A condition on a planet's sign, house, ruled houses and motion (52 bytes). An empty set is a
// condition that is not applied.
struct PlanetStatusFilter {
  Set128 Signs;               // members 1..12
  Set128 Houses;              // members 1..12
  Set128 RuledHouses;         // members 1..12: the planet rules one of these houses
  uint8_t HouseChart = 0;     // houses of Houses from 0 natal, 1 transit
  uint8_t RuledHouseChart = 0;
  uint8_t Motion = 0;         // 0 any, 1 direct, 2 retrograde
  uint8_t Logic = 0;          // 0 conditions joined by OR, 1 by AND
};
static_assert(sizeof(PlanetStatusFilter) == 52);

// One harmonic of a user wave: A sin(N x) + B cos(N x).
struct WaveHarmonic {
  float A = 0;
  float B = 0;
  float N = 0;
};
static_assert(sizeof(WaveHarmonic) == 12);

inline constexpr int WaveHarmonicCount = 12;

// A sum of up to twelve harmonics on an angle built from up to four objects (WaveType 0) or on
// time with a fixed period (WaveType 1); 162 bytes.
struct UserWave {
  uint8_t WaveType = 0;    // 0 object combination, 1 time
  double Period = 0;       // days (WaveType 1)
  uint8_t Coordinate = 0;  // 0 geocentric, 1 heliocentric longitude, 2 mundane, 3 phase angle
  int8_t Coef1 = 0;        // -1, 0 (term off) or +1
  int8_t Coef2 = 0;
  int8_t Coef3 = 0;
  int8_t Coef4 = 0;
  uint8_t Obj1 = 0;        // object slots of the terms
  uint8_t Obj2 = 0;
  uint8_t Obj3 = 0;
  uint8_t Obj4 = 0;
  WaveHarmonic Harmonics[WaveHarmonicCount] = {};
};
static_assert(sizeof(UserWave) == 162);

#pragma pack(pop)

// The stored forms, field by field, little-endian. A read fails (false) when the buffer ends.
void WriteSet128(foundation::BinaryWriter& W, const Set128& S);
bool ReadSet128(foundation::BinaryReader& R, Set128& S);
void WritePriceChangeSpec(foundation::BinaryWriter& W, const PriceChangeSpec& Spec);
bool ReadPriceChangeSpec(foundation::BinaryReader& R, PriceChangeSpec& Spec);
void WritePlanetStatusFilter(foundation::BinaryWriter& W, const PlanetStatusFilter& F);
bool ReadPlanetStatusFilter(foundation::BinaryReader& R, PlanetStatusFilter& F);
void WriteUserWave(foundation::BinaryWriter& W, const UserWave& Wave);
bool ReadUserWave(foundation::BinaryReader& R, UserWave& Wave);

}  // namespace events
