/*
 * Decides whether an object's sign, house, ruled houses and motion meet a filter, and turns that
 * filter into display text and stored codes and back. PlanetStatusInUse separates real conditions
 * from empty ones, and the test, the display text and the comparison all depend on it.
 * PlanetStatusHolds reads the object from the chart or position records, works out four partial
 * results and joins them by Logic. The stored text and its parser share one numbering of codes, so
 * a change to a base or limit has to be made in both.
 */
#include "events/planet_status_filter.h"

#include <cstring>

#include <array>
#include <cmath>

#include "foundation/dignities.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace events {

using foundation::MissingValue;

namespace {

// The set has no member, tested a word at a time (the scans ask this of every event).
bool NoMember(const Set128& S) {
  // The copy reads sizeof w, 16 bytes, so Bits must hold at least that many; memcpy avoids any
  // alignment or aliasing demand on the set.
  uint64_t w[2];
  std::memcpy(w, S.Bits.data(), sizeof w);
  return (w[0] | w[1]) == 0;
}

}  // namespace

// Logic and the two chart codes don't count: a filter with only Logic = 1 states no condition and
// is not in use.
bool PlanetStatusInUse(const PlanetStatusFilter& F) {
  return !NoMember(F.Signs) || !NoMember(F.Houses) || !NoMember(F.RuledHouses) || F.Motion != 0;
}

void CopyPlanetStatus(PlanetStatusFilter& Dst, const PlanetStatusFilter& Src) { Dst = Src; }

// Since the result is not in use, PlanetStatusHolds accepts every object with it, whatever Logic
// was left behind.
void ClearPlanetStatus(PlanetStatusFilter& F) {
  F.Signs.Clear();
  F.Houses.Clear();
  F.RuledHouses.Clear();
  F.HouseChart = 0;
  F.RuledHouseChart = 0;
  F.Motion = 0;
}

bool SamePlanetStatus(const PlanetStatusFilter& A, const PlanetStatusFilter& B) {
  const bool equal = A.Signs == B.Signs && A.Houses == B.Houses &&
                     A.RuledHouses == B.RuledHouses && A.HouseChart == B.HouseChart &&
                     A.RuledHouseChart == B.RuledHouseChart && A.Motion == B.Motion &&
                     A.Logic == B.Logic;
  // Two filters without conditions behave alike, so leftover chart codes or Logic don't make them
  // differ. Once either is in use, those fields count, even a chart code whose house set is empty.
  return equal || (!PlanetStatusInUse(A) && !PlanetStatusInUse(B));
}

std::string PlanetStatusText(const PlanetStatusFilter& F, const foundation::GlyphSettings& Glyphs) {
  if (!PlanetStatusInUse(F)) return {};
  std::string text;
  if (!F.Signs.IsEmpty()) {
    text += "IN ";
    for (int s = 1; s <= 12; ++s)
      if (F.Signs.Contains(s)) text += foundation::GlyphText(Glyphs.SignGlyph[s]) + " ";
  }
  if (!F.Houses.IsEmpty()) {
    text += "IN ";
    for (int h = 1; h <= 12; ++h)
      if (F.Houses.Contains(h)) text += foundation::GlyphText(Glyphs.HouseGlyph[h]);
    text += F.HouseChart == 1 ? "TRS " : " ";
  }
  if (!F.RuledHouses.IsEmpty()) {
    text += " RULE OF ";
    for (int h = 1; h <= 12; ++h)
      if (F.RuledHouses.Contains(h)) text += foundation::GlyphText(Glyphs.HouseGlyph[h]) + " ";
    text += F.RuledHouseChart == 1 ? "TRS " : " ";
  }
  if (F.Motion == 1) text += " D";
  if (F.Motion == 2) text += " #";
  return foundation::CutToChars(text);
}

// An empty set asks for no cusps, whatever its chart code. Code 0 means natal and any other code
// transit, the same split as in PlanetStatusHolds. Houses {1} with code 0 and RuledHouses {7} with
// code 1 set both flags.
CuspNeeds PlanetStatusCuspNeeds(const PlanetStatusFilter& F) {
  CuspNeeds needs;
  if (!F.Houses.IsEmpty()) (F.HouseChart == 0 ? needs.Natal : needs.Transit) = true;
  if (!F.RuledHouses.IsEmpty()) (F.RuledHouseChart == 0 ? needs.Natal : needs.Transit) = true;
  return needs;
}

namespace {

// The largest value each of the three chart and motion codes carries.
constexpr int kMaxChart = 49;
// These limits keep the code ranges apart: house charts end at 149, ruled-house charts at 199 and
// motion at 202, below the 210 for AND.
constexpr int kMaxMotion = 2;

void AppendCode(std::string& text, int code) {
  text += '*';
  text += std::to_string(code);
  text += ',';
}

// The star and comma are part of the key, so looking for 1 as "*1," does not match inside "*12,"
// or "*21,".
bool HasCode(std::string_view text, int code) {
  const std::string key = "*" + std::to_string(code) + ",";
  return text.find(key) != std::string_view::npos;
}

// The first v in 0..max whose code base + v occurs; 0 when none does.
uint8_t FirstValue(std::string_view text, int base, int max) {
  // The lowest value wins when several occur: "*202,*201," gives 1. A result of 0 may mean either
  // a stored 0 or no code.
  for (int v = 0; v <= max; ++v)
    if (HasCode(text, base + v)) return static_cast<uint8_t>(v);
  return 0;
}

}  // namespace

// The three chart and motion codes are written even when 0, so the text is never empty. Sign 1,
// house 2, natal charts, motion 1 and AND give "*1,*14,*100,*150,*201,*210,".
std::string PlanetStatusIniText(const PlanetStatusFilter& F) {
  std::string text;
  for (int s = 1; s <= 12; ++s)
    if (F.Signs.Contains(s)) AppendCode(text, s);
  for (int h = 1; h <= 12; ++h)
    if (F.Houses.Contains(h)) AppendCode(text, 12 + h);
  for (int h = 1; h <= 12; ++h)
    if (F.RuledHouses.Contains(h)) AppendCode(text, 24 + h);
  // A value the code cannot carry is written as 0, as it would read back.
  AppendCode(text, 100 + (F.HouseChart <= kMaxChart ? F.HouseChart : 0));
  AppendCode(text, 150 + (F.RuledHouseChart <= kMaxChart ? F.RuledHouseChart : 0));
  AppendCode(text, 200 + (F.Motion <= kMaxMotion ? F.Motion : 0));
  if (F.Logic != 0) AppendCode(text, 210);
  return text;
}

// Each code is searched for separately, so order and repeats don't matter and unknown codes are
// ignored. A nonzero Logic other than 1 comes back as 1, because only the presence of 210 is
// stored.
PlanetStatusFilter ParsePlanetStatusIniText(std::string_view Text) {
  PlanetStatusFilter f;
  if (Text.find('*') == std::string_view::npos) return f;
  for (int n = 1; n <= 12; ++n) {
    if (HasCode(Text, n)) f.Signs.Include(n);
    if (HasCode(Text, 12 + n)) f.Houses.Include(n);
    if (HasCode(Text, 24 + n)) f.RuledHouses.Include(n);
  }
  f.HouseChart = FirstValue(Text, 100, kMaxChart);
  f.RuledHouseChart = FirstValue(Text, 150, kMaxChart);
  f.Motion = FirstValue(Text, 200, kMaxMotion);
  f.Logic = HasCode(Text, 210) ? 1 : 0;
  return f;
}

namespace {

// Coordinate 0 longitude, 1 right ascension, 2 heliocentric longitude of a slot.
double ChartCoordinate(const foundation::ChartRecord& c, int obj, int coordinate) {
  return ChartValue(c, ArrayOfCoordinate(coordinate), obj);
}

double RecordCoordinate(const PositionRecord& p, int obj, int coordinate) {
  return RecordValue(p, ArrayOfCoordinate(coordinate), obj);
}

// MissingValue is an ordinary number used as a marker, so it needs its own comparison beside the
// check for NaN and infinity.
bool Present(double x) { return x != MissingValue && std::isfinite(x); }

// Sign condition on a value: false for a missing one.
bool InSigns(const Set128& signs, double lon) {
  if (!Present(lon)) return false;
  // RealMod takes the modulus first. Values from 0 to 360 inclusive skip it, so exactly 360
  // reaches ZodiacSignOf unchanged.
  if (lon < 0 || lon > 360) lon = foundation::RealMod(360, lon);
  return signs.Contains(foundation::ZodiacSignOf(lon));
}

using Cusps = std::array<double, foundation::NumObjectSlots>;

}  // namespace

bool PlanetStatusHolds(int Obj, int ChartSelector, const PlanetStatusFilter& F, int Coordinate,
                       const PositionRecord& Pos, const PositionRecord& PosNext,
                       const foundation::ChartRecord& Chart,
                       const foundation::ChartRecord& ChartNext,
                       const foundation::RulershipTablesRecord& Rulerships) {
  // This has to come before the fallback logic: with no condition stated under OR, all four
  // results would be false and the filter would reject everything.
  if (!PlanetStatusInUse(F)) return true;
  const bool fallback = F.Logic != 0;  // a condition not stated: false under OR, true under AND
  const bool natal = ChartSelector == 0;
  auto value = [&](int coordinate) {
    return natal ? ChartCoordinate(Chart, Obj, coordinate) : RecordCoordinate(Pos, Obj, coordinate);
  };

  // Houses, ruled houses and motion are not looked at here. A filter with only houses therefore
  // fails under OR and passes under AND.
  if (Coordinate == 1 || Coordinate == 2)
    return F.Signs.IsEmpty() ? fallback : InSigns(F.Signs, value(Coordinate));

  const double lon = value(0);
  const bool sign = F.Signs.IsEmpty() ? fallback : InSigns(F.Signs, lon);

  // The cusps of a house chart: the natal chart of the moment, or the transit record (that of
  // the next moment when the object itself is natal).
  auto cusps = [&](uint8_t houseChart, Cusps& out) {
    if (houseChart == 0)
      out = Chart.GeoLon;
    else
      foundation::Real48ToDoubles(natal ? PosNext.GeoLon : Pos.GeoLon, out);
  };

  bool house = fallback;
  if (!F.Houses.IsEmpty()) {
    Cusps c;
    cusps(F.HouseChart, c);
    // Without a full set of cusps the result stays at the fallback, as if no house had been
    // stated; with cusps but no longitude it is false.
    if (foundation::HasAllCusps(c)) house = Present(lon) && F.Houses.Contains(foundation::HouseOf(c, lon));
  }

  bool ruled = fallback;
  if (!F.RuledHouses.IsEmpty()) {
    Cusps c;
    cusps(F.RuledHouseChart, c);
    if (foundation::HasAllCusps(c)) {
      foundation::ObjectSet rulers;
      // The rulers of the chosen houses are merged, so with houses 1 and 7 the object needs to
      // rule just one of them.
      for (int h = 1; h <= 12; ++h) {
        if (!F.RuledHouses.Contains(h)) continue;
        foundation::ObjectSet r;
        foundation::SignRecordOf(h, c, Rulerships, r);
        rulers |= r;
      }
      ruled = rulers.Contains(Obj);
    }
  }

  bool motion = fallback;
  if (F.Motion != 0) {
    const double next = natal ? ChartCoordinate(ChartNext, Obj, 0) : RecordCoordinate(PosNext, Obj, 0);
    if (!Present(lon) || !Present(next)) {
      motion = false;
    } else {
      const double step = foundation::AngleDiff(lon, next);
      // A step of exactly 0 belongs to motion 1. A motion code above 2 counts as in use but gives
      // the fallback here.
      motion = F.Motion == 1 ? step >= 0 : F.Motion == 2 ? step < 0 : fallback;
    }
  }

  // With sign true and house false, OR accepts the object and AND rejects it; unstated conditions
  // carry the neutral value and don't affect either result.
  return F.Logic == 0 ? (sign || house || ruled || motion) : (sign && house && ruled && motion);
}

}  // namespace events
