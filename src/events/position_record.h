#pragma once
// PositionRecord: the sky at one moment of the time grid, as the event engine reads "transit"
// positions. Positions are 6-byte reals so that a grid of half a million bars stays small; only
// the phase angles are doubles. A record holds no moment of its own. 1,201 bytes, packed.

#include <cstdint>

#include "foundation/binary_io.h"
#include "foundation/chart_accessors.h"
#include "foundation/chart_record.h"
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

// The positions of a computed chart into R, each converted to a 6-byte real (a value that does
// not fit becomes MissingValue): the geocentric and heliocentric longitudes of the 40 slots,
// the latitude, right ascension, declination, distances, heliocentric latitude and mundane
// position of slots 0..14, and the ten phase angles as they are. The header (HourRuler,
// HourStart, NonTrading) and Spare stay as they are.
void FillPositionRecord(const foundation::ChartRecord& Chart, PositionRecord& R);

// The value of a 6-byte array element; MissingValue for an index outside the array.
template <size_t N>
inline double R48At(const std::array<foundation::Real48, N>& a, int i) {
  return static_cast<unsigned>(i) < N ? foundation::Real48ToDouble(a[i]) : foundation::MissingValue;
}

// The arrays the event engine reads an object's values from, in a position record and in the
// same place of a chart record.
enum PositionArray : uint8_t {
  ArrayGeoLon,
  ArrayHelioLon,
  ArrayGeoLat,
  ArrayRightAsc,
  ArrayDeclination,
  ArrayGeoDist,
  ArrayHelioDist,
  ArrayHelioLat,
  ArrayMundane,
  ArrayPhase,
  ArrayNone,
};
inline constexpr int NumReal48Arrays = ArrayPhase;  // the arrays held as 6-byte reals

// The array of a coordinate code: 0 and 3 the geocentric longitude, 1 the right ascension, 2 the
// heliocentric longitude, 4 the geocentric latitude, 5 the declination, 6 the heliocentric
// latitude, 7 the phase angle, 8 the mundane position; ArrayNone for the others (9 and the
// sidereal longitude 10 are derived).
PositionArray ArrayOfCoordinate(int Coordinate);

// The value of object slot Slot in an array; MissingValue for a slot the array lacks (the
// 15-slot arrays hold 0..14, the phases 0..9) and for ArrayNone.
double RecordValue(const PositionRecord& R, PositionArray A, int Slot);
double ChartValue(const foundation::ChartRecord& C, PositionArray A, int Slot);

}  // namespace events
