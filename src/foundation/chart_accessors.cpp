/*
 * Converts a chart record to and from other forms: object sets, the moment T, printable texts, a
 * short header record and 6-byte reals. Place and time stay packed as D.MMSS or H.MMSS inside the
 * record, so the text functions can print the packed digits directly, while SetChartFromT needs
 * the zone in decimal hours before it does arithmetic. No function keeps changing state between
 * calls. An unknown kind, relation or month, or an unknown style of the place and date texts,
 * gives an empty text rather than an error.
 */
#include "foundation/chart_accessors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/text_toolbox.h"

namespace foundation {

ObjectSet ObjectFlagsToSet(const std::array<int16_t, NumObjectSlots>& flags) {
  ObjectSet s;
  for (int i = 0; i < NumObjectSlots; ++i)
    if (flags[i] != 0) s.Include(i);
  return s;
}

ObjectSet ObjectsWithValues(const ChartRecord& chart) {
  ObjectSet s;
  // Only the geocentric longitude decides: a slot that holds a value in some other array but none
  // here is left out.
  for (int i = 0; i < NumObjectSlots; ++i)
    if (!IsMissing(chart.GeoLon[i])) s.Include(i);
  return s;
}

void SetObjectFlags(ChartRecord& chart, const ObjectSet& primary, const ObjectSet& secondary) {
  for (int i = 0; i < NumObjectSlots; ++i) {
    // Primary is tested first, so a slot in both sets becomes primary. Each slot is written, so no
    // earlier flag survives the call.
    chart.ObjectFlags[i] = primary.Contains(i)     ? ObjectPrimary
                           : secondary.Contains(i) ? ObjectSecondary
                                                   : ObjectNotWanted;
  }
}

void SetChartFromT(ChartRecord& chart, double t) {
  // ChartT subtracts the zone, so it is added here. OneDay / 24 is one hour in units of T: a zone
  // packed as 5.30 is 5.5 hours and moves t by 5.5 such units.
  const double local = t + ChartZone(chart) * OneDay / 24;
  int32_t year, month, day;
  double hours, packed;
  TToDate(local, year, month, day, hours, packed);
  if (packed >= 24) {
    // The last half second of a day rounds up to 24h: take 0h of the next day instead.
    TToDate(local + OneDay / 86400, year, month, day, hours, packed);
    // The added second may leave a fraction after midnight, which must not show up as a time. From
    // 23:59:59.7 the second call lands on 0:00:00.7; its date is kept and its time dropped.
    packed = 0;
  }
  chart.Year = year;
  chart.Month = month;
  chart.Day = day;
  chart.LocalTime = packed;
}

namespace {

std::string PlaceText(double packed, int style, const char* positive, const char* negative) {
  const char* letter = packed > 0 ? positive : negative;
  // The letter carries the sign, so the digits are printed from the absolute value.
  const double p = std::fabs(packed);
  switch (style) {
    case 0:
      return RealToStrFixed(8, 4, p) + " " + letter;
    case 1: {
      int32_t d, m, s;
      // The packed value is taken apart by digits, so 33.5230 gives 33, 52 and 30.
      SplitDms(p, d, m, s);
      return PadLeft(IntToShort(d), '0', 2) + "\u00B0" + PadLeft(IntToShort(m), '0', 2) + "'" +
             PadLeft(IntToShort(s), '0', 2) + "\"" + letter;
    }
    case 2:
      // Rounded as a sexagesimal value, so 59'30" becomes the next degree, never 60 minutes.
      return RealToStrFixed(6, 2, static_cast<double>(RoundDmsToMinutes(p))) + letter;
    default:
      return {};
  }
}

}  // namespace

std::string ChartLatitudeText(const ChartRecord& chart, int style) {
  return PlaceText(chart.Latitude, style, "N", "S");
}

std::string ChartLongitudeText(const ChartRecord& chart, int style) {
  return PlaceText(chart.Longitude, style, "E", "W");
}

std::string ChartDateText(const ChartRecord& chart, int style, const DateOptions& Dates) {
  if (style != 0 && style != 1 && style != 10 && style != 11) return {};
  const bool month_first = Dates.DateOrder == 1;
  const std::string day = IntToShort(chart.Day);
  const std::string year = IntToShort(chart.Year);
  std::string text;
  if (style == 0 || style == 10) {
    const std::string month = IntToShort(chart.Month);
    text = month_first ? month + "." + day + "." + year : day + "." + month + "." + year;
  } else {
    // A month outside 1..12 has an empty name here, which leaves two blanks in a row between day
    // and year.
    const std::string month = MonthShortName(chart.Month);
    text = month_first ? month + " " + day + " " + year : day + " " + month + " " + year;
  }
  if (style == 0 || style == 1) {
    // Four decimals hold minutes and seconds in fixed places: 9.3 prints as 9.3000 and becomes
    // 9:3000 below.
    std::string time = RealToStrFixed(6, 4, chart.LocalTime);
    const size_t dot = time.find('.');
    if (dot != std::string::npos) time[dot] = ':';
    text += (style == 0 ? "." : " ") + time;
  }
  return CutToChars(text, 90);
}

ChartHeaderRecord ChartHeaderToRecord(const ChartRecord& chart) {
  // Zone, time, latitude and longitude are copied still packed, the form the header record keeps.
  ChartHeaderRecord r;
  r.Year = chart.Year;
  r.Month = chart.Month;
  r.Day = chart.Day;
  r.LocalTime = chart.LocalTime;
  r.Zone = chart.Zone;
  r.Place = chart.Place;
  r.Latitude = chart.Latitude;
  r.Longitude = chart.Longitude;
  r.Height = chart.Height;
  r.Name = chart.Name;
  return r;
}

void ChartPositionsToStrings(const ObjectArray& lon, std::span<const double> speed,
                             const std::array<int16_t, NumObjectSlots>& show, bool mark_retro,
                             uint8_t style, const GlyphSettings& Glyphs,
                             std::vector<std::string>& lines) {
  lines.clear();
  for (int i = 0; i < NumObjectSlots; ++i) {
    if (show[i] == 0) continue;
    std::string line =
        GlyphText(Glyphs.ObjectGlyph[i]) + "-" + LongitudeToText(style, lon[i], Glyphs) + " ";
    // The size test must come before speed[i] is read, since the span may be shorter than the 15
    // body slots. A missing speed is ruled out before its sign is tested.
    const bool retro = mark_retro && i < NumBodySlots && static_cast<size_t>(i) < speed.size() &&
                       !IsMissing(speed[i]) && speed[i] < 0;
    if (retro) line += "#";
    lines.push_back(std::move(line));
  }
}

std::string CoordKindNameRu(int kind) {
  // The order must follow the CoordKind values, because the kind is the index.
  static const char* const kNames[11] = {
      "Гео",          "Гео Широта",     "Прямое Восх", "Склонение", "Гелио",       "Сидерический",
      "Дракон",       "Мунданный",      "Долгота Склон.", "Фазовый", "Гелио Широта"};
  return kind >= 0 && kind <= LastCoordKind() ? kNames[kind] : "";
}

// Clearing before a position routine fills the block makes ChartValue report MissingValue for
// slots the routine leaves alone.
void ClearPositionBlock(PositionBlock& block) { block.Values.fill(MissingValue); }

namespace {

// DoubleToReal48 for the common case, a normal double within the 6-byte range, without its
// branches and byte loop (a grid converts some two hundred values a bar); every other value
// goes to DoubleToReal48 itself. The same bytes either way.
inline Real48 ToReal48(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint64_t magnitude = bits & ~(uint64_t{1} << 63);
  // With the sign removed, these are the 11 exponent bits: 0 means zero or a subnormal, 0x7FF
  // infinity or NaN. Both are left to DoubleToReal48.
  const uint64_t exponent = magnitude >> 52;
  // Drop 13 fraction bits, to nearest with ties to even; a carry moves into the exponent.
  const uint64_t rounded = (magnitude + 0xFFF + ((magnitude >> 13) & 1)) >> 13;
  // 39 fraction bits remain below the exponent, whose bias changes from 1023 to 129, so 1.0 gets
  // 129. A smaller exponent wraps round to a huge unsigned number and fails the e <= 255 test.
  const uint64_t e = (rounded >> 39) - (1023 - 129);
  if constexpr (std::endian::native == std::endian::little) {
    if (exponent != 0 && exponent != 0x7FF && e >= 1 && e <= 255) {
      // The exponent goes into the lowest byte, the fraction above it and the sign into bit 47.
      // For -1.5 that gives 0xC00000000081.
      const uint64_t value = ((rounded & ((uint64_t{1} << 39) - 1)) | (bits >> 63 << 39)) << 8 | e;
      Real48 r;
      // Copies the low six bytes of value, which come first in memory only on a little-endian
      // machine; hence the test above.
      std::memcpy(r.Bytes.data(), &value, r.Bytes.size());
      return r;
    }
  }
  return DoubleToReal48(x);
}

}  // namespace

void DoublesToReal48(std::span<const double, 40> src, Real48Array40& dst) {
  for (size_t i = 0; i < src.size(); ++i) dst[i] = ToReal48(src[i]);
}

void DoublesToReal48x15(std::span<const double, 15> src, Real48Array15& dst) {
  for (size_t i = 0; i < src.size(); ++i) dst[i] = ToReal48(src[i]);
}

void Real48ToDoubles(const Real48Array40& src, std::span<double, 40> dst) {
  for (size_t i = 0; i < src.size(); ++i) dst[i] = Real48ToDouble(src[i]);
}

void Real48ToDoubles15(const Real48Array15& src, std::span<double, 15> dst) {
  for (size_t i = 0; i < src.size(); ++i) dst[i] = Real48ToDouble(src[i]);
}

std::string RelationName(int kind) {
  static const char* const kNames[5] = {"Stranger", "Mother", "Father", "Doughter", "Sun"};
  return kind >= 0 && kind < 5 ? kNames[kind] : "";
}

std::string MonthShortName(int month) {
  return month >= 1 && month <= 12 ? std::string(MonthShortNames[month - 1]) : std::string();
}

}  // namespace foundation
