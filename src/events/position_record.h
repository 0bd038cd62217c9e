#pragma once
// PositionRecord: the sky at one moment of the time grid, as the event engine reads "transit"
// positions. Positions are 6-byte reals so that a grid of half a million bars stays small; only
// the phase angles are doubles. A record holds no moment of its own. 1,201 bytes, packed.

#include <cstdint>

#include "foundation/binary_io.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"

namespace events {

#pragma pack(push, 1)
struct PositionRecord {
  uint8_t HourRuler = 100;   // object slot of the planetary hour's ruler; 100 when not computed
  uint8_t Spare = 0;
  double HourStart = foundation::MissingValue;  // start T of that planetary hour
  bool NonTrading = false;   // the moment lies outside trading
  foundation::Real48Array40 GeoLon{};     // geocentric longitude of every slot
  foundation::Real48Array40 HelioLon{};   // heliocentric longitude of every slot
  foundation::Real48Array15 GeoLat{};     // slots 0..14
  foundation::Real48Array15 RightAsc{};   // degrees
  foundation::Real48Array15 Declination{};
  foundation::Real48Array15 GeoDist{};
  foundation::Real48Array15 HelioDist{};
  foundation::Real48Array15 HelioLat{};
  foundation::Real48Array15 Mundane{};
  double Phase[10] = {};                  // phase angles of slots 0..9 (slot 0 always 0)
};
#pragma pack(pop)
static_assert(sizeof(PositionRecord) == 1201);

// Every element of the nine position arrays and of Phase := MissingValue; HourRuler, Spare,
// HourStart and NonTrading stay as they are.
void ClearPositionRecord(PositionRecord& R);

// The value of a 6-byte array element; MissingValue for an index outside the array.
template <size_t N>
inline double R48At(const std::array<foundation::Real48, N>& a, int i) {
  return static_cast<unsigned>(i) < N ? foundation::Real48ToDouble(a[i]) : foundation::MissingValue;
}

}  // namespace events
