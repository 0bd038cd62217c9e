#pragma once
// The small astrological questions asked over and over about the 40 positions of a chart's object
// slots: in which house a longitude falls, whether a house holds an intercepted sign, and which
// dignity an object has in a sign or a house (by the rulership tables given).
//
// Positions are indexed by object slot (geocentric longitudes, MissingValue where absent); the
// house cusps 1..12 are slots 18..29. They come as Doubles or as compact 6-byte reals.

#include <cstdint>
#include <span>

#include "foundation/chart_accessors.h"
#include "foundation/chart_record.h"
#include "foundation/object_set.h"
#include "foundation/rulerships.h"

namespace foundation {

using PositionsView = std::span<const double, NumObjectSlots>;

// Dignities of an object in a sign or house.
inline constexpr int32_t DignityNone = -1;
inline constexpr int32_t DignityRuler = 0;
inline constexpr int32_t DignityExaltation = 1;
inline constexpr int32_t DignityDetriment = 2;
inline constexpr int32_t DignityFall = 3;

// True when none of the twelve cusps is missing.
bool HasAllCusps(PositionsView positions);
bool HasAllCuspsR48(const Real48Array40& positions);
bool ChartHasAllCusps(const ChartRecord& chart);

// The house 1..12 whose cusp arc (the shorter arc from its cusp to the next cusp, both ends
// included) holds Lon, tried in house order, so a longitude on a cusp belongs to the earlier
// house (the cusp of house 1 to house 1). 0 when no arc holds it, and for a missing Lon. The
// cusps themselves are not checked.
uint8_t HouseOf(PositionsView positions, double Lon);
uint8_t HouseOfR48(const Real48Array40& positions, double Lon);
// 0 when the chart lacks a cusp, else HouseOf on its geocentric longitudes.
uint8_t ChartHouseOf(const ChartRecord& chart, double Lon);

// A whole sign lies inside house House (1..12): the sign on the next cusp (house 1 after 12) is
// neither the sign on this cusp nor the one after it. False when either cusp is missing.
bool HouseHasInterceptedSign(PositionsView positions, int House);
// All twelve cusps are present and none lies in the sign of Lon (false for a missing Lon).
bool IsInterceptedSign(PositionsView positions, double Lon);

// The rulers of the sign on the cusp of House (1..12); empty when the cusp is missing.
void SignRecordOf(int House, PositionsView positions, const RulershipTablesRecord& Tables,
                  ObjectSet& S);

// The dignity of object slot Obj in the sign of Lon: fall, else detriment, else exaltation, else
// ruler, else DignityNone (also for a missing Lon).
int32_t SignDignity(uint8_t Obj, double Lon, const RulershipTablesRecord& Tables);
// The same with the house of Lon (HouseOf) read as the sign of that number; DignityNone when Lon
// lies in no house.
int32_t HouseDignity(uint8_t Obj, PositionsView positions, double Lon,
                     const RulershipTablesRecord& Tables);

}  // namespace foundation
