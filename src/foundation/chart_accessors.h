#pragma once
// Reading and writing the fields of a chart record without touching its layout: the chart
// moment as T, the place and zone in decimal form, date and place texts, the object flags as
// sets, the position block of a user object, the compact 6-byte position arrays, and the names
// of coordinate kinds, relations and months.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/object_set.h"
#include "foundation/time_scale.h"

namespace foundation {

// ---------------------------------------------------------------------------------------------
// Object flags and sets (slots 0..39 only; members above 39 play no part)

// The slots whose flag is not 0.
ObjectSet ObjectFlagsToSet(const std::array<int16_t, NumObjectSlots>& flags);
// The slots whose geocentric longitude is not MissingValue.
ObjectSet ObjectsWithValues(const ChartRecord& chart);
// Flag 1 for the slots in primary, else 9 for those in secondary, else 0.
void SetObjectFlags(ChartRecord& chart, const ObjectSet& primary, const ObjectSet& secondary);

// ---------------------------------------------------------------------------------------------
// The chart moment, place and zone

// Decimal hours of the zone (east positive).
inline double ChartZone(const ChartRecord& chart) { return DmsToDeg(chart.Zone); }
inline void SetChartZone(ChartRecord& chart, double hours) {
  chart.Zone = static_cast<double>(DegToDms(hours));
}
// Decimal degrees, north and east positive.
inline double ChartLatitude(const ChartRecord& chart) { return DmsToDeg(chart.Latitude); }
inline double ChartLongitude(const ChartRecord& chart) { return DmsToDeg(chart.Longitude); }

// T (universal) of the chart's local date and time.
inline double ChartT(const ChartRecord& chart) {
  return DateToT(chart.Year, chart.Month, chart.Day, DmsToDeg(chart.LocalTime)) -
         ChartZone(chart) * OneDay / 24;
}
// T (universal) of the chart's date at 0h local time.
inline double ChartDateT(const ChartRecord& chart) {
  return DateToT(chart.Year, chart.Month, chart.Day, 0) - ChartZone(chart) * OneDay / 24;
}
// Sets the chart's local date and packed local time to the moment T in the chart's zone; the
// zone, place and everything else stay. T itself is not stored: callers compute the chart.
void SetChartFromT(ChartRecord& chart, double t);

// Latitude / longitude texts from the packed value, letter "N"/"S" ("E"/"W"; 0 gives S or W).
// Style 0: " 33.5230 S" (8 places, 4 decimals, a blank, the letter); style 1: 33°52'30"S
// (two digits at least in each number); style 2: " 33.53S" (degrees and minutes, 6 places, the
// seconds rounded into the minutes). Other styles give "".
std::string ChartLatitudeText(const ChartRecord& chart, int style);
std::string ChartLongitudeText(const ChartRecord& chart, int style);

// The chart's date in the date order of Dates.DateOrder (1 month first, otherwise day first),
// numbers without leading zeros. Styles 0 and 10: "15.3.2004"; 1 and 11: "15 Март 2004". Styles 0
// and 1 add the packed local time as "9:3000" after "." (style 0) or a blank (style 1). At most 90
// characters. Other styles give "".
std::string ChartDateText(const ChartRecord& chart, int style, const DateOptions& Dates);

// The header and name of a chart as a ChartHeaderRecord.
ChartHeaderRecord ChartHeaderToRecord(const ChartRecord& chart);

// Lines := one line per slot whose show entry is not 0: the object's glyph (of Glyphs), "-",
// LongitudeToText(style, lon, Glyphs), a blank, and "#" when mark_retro is on and the slot (0..14)
// has a present, negative speed. Speeds beyond speed.size() count as absent.
void ChartPositionsToStrings(const ObjectArray& lon, std::span<const double> speed,
                             const std::array<int16_t, NumObjectSlots>& show, bool mark_retro,
                             uint8_t style, const GlyphSettings& Glyphs,
                             std::vector<std::string>& lines);

// ---------------------------------------------------------------------------------------------
// Coordinate kinds and the position block of a user object

enum CoordKind : int {
  CoordGeoLon = 0,
  CoordGeoLat = 1,
  CoordRightAscension = 2,
  CoordDeclination = 3,
  CoordHelioLon = 4,
  CoordSiderealLon = 5,
  CoordDraconicLon = 6,
  CoordMundane = 7,
  CoordDeclinationPoint = 8,
  CoordPhase = 9,
  CoordHelioLat = 10,
};
// The upper bound of loops over the coordinate kinds.
constexpr int LastCoordKind() { return 10; }
// The Russian name of a coordinate kind 0..10 ("Гео" ...); "" for other kinds.
std::string CoordKindNameRu(int kind);

// What a user object's position routine fills: 81 leading bytes these helpers leave alone, then
// 300 values grouped by coordinate kind (offsets in PositionBlockOffset).
struct PositionBlock {
  std::array<uint8_t, 81> Lead{};
  std::array<double, 300> Values{};
};
// Where the distances (15 values) lie; ChartValue does not read them.
inline constexpr int PositionBlockDistanceFirst = 195;

namespace position_block_detail {
// First value of each kind 0..10, and the slots ChartValue reads for it (bit i = slot i).
inline constexpr int kFirst[11] = {0, 120, 135, 150, 40, 220, 260, 180, 80, 210, 165};
inline constexpr int kCount[11] = {40, 15, 15, 15, 40, 40, 40, 15, 40, 10, 15};
inline constexpr uint64_t kAll = (uint64_t{1} << 40) - 1;
inline constexpr uint64_t kBodies = (uint64_t{1} << 15) - 1;
inline constexpr uint64_t kRead[11] = {
    kAll,
    kBodies,
    kBodies,
    kBodies,
    (kBodies & ~uint64_t{2}) | (uint64_t{1} << 30) | (uint64_t{1} << 34),  // 0, 2..14, 30, 34
    kAll,
    kAll,
    kBodies,
    kAll,
    (uint64_t{1} << 10) - 1,
    kBodies & ~uint64_t{3},  // 2..14
};
}  // namespace position_block_detail

// The index in Values of slot obj of a coordinate kind, -1 outside the kind's array. For the
// position routines that fill a block.
inline int PositionBlockOffset(int kind, int obj) {
  using namespace position_block_detail;
  if (static_cast<unsigned>(kind) > 10 || obj < 0 || obj >= kCount[kind]) return -1;
  return kFirst[kind] + obj;
}

// The value of slot obj of a coordinate kind, MissingValue for a kind above 10 or an object the
// kind does not hold (heliocentric Moon, heliocentric latitude of the Sun or Moon ...).
inline double ChartValue(const PositionBlock& block, int kind, int obj) {
  using namespace position_block_detail;
  if (static_cast<unsigned>(kind) > 10 || static_cast<unsigned>(obj) >= 40) return MissingValue;
  if (!((kRead[kind] >> obj) & 1)) return MissingValue;
  return block.Values[kFirst[kind] + obj];
}

// Every value := MissingValue (the leading bytes stay).
void ClearPositionBlock(PositionBlock& block);

// ---------------------------------------------------------------------------------------------
// Compact 6-byte position arrays (a value that does not fit becomes MissingValue)

using Real48Array40 = std::array<Real48, 40>;
using Real48Array15 = std::array<Real48, 15>;

void DoublesToReal48(std::span<const double, 40> src, Real48Array40& dst);
void DoublesToReal48x15(std::span<const double, 15> src, Real48Array15& dst);
void Real48ToDoubles(const Real48Array40& src, std::span<double, 40> dst);
void Real48ToDoubles15(const Real48Array15& src, std::span<double, 15> dst);

// ---------------------------------------------------------------------------------------------
// Names

// "Stranger", "Mother", "Father", "Doughter", "Sun" for 0..4; "" for other kinds.
std::string RelationName(int kind);
// The short month names, January first.
inline constexpr std::array<std::string_view, 12> MonthShortNames = {
    "Янв", "Фев", "Март", "Апр", "Май", "Июнь", "Июль", "Авг", "Сент", "Окт", "Нояб", "Дек"};
// MonthShortNames of month 1..12; "" otherwise.
std::string MonthShortName(int month);

}  // namespace foundation
