/*
 * Answers house, interception and dignity questions from chart positions. The house searches and
 * the whole-chart checks first copy the twelve cusps into an array of doubles, whichever number
 * format they come in, so one search and one completeness check serve both formats. Dignity
 * questions turn a longitude into an entry 1..12, by sign or by house, and look it up in the same
 * rulership tables. Nothing is kept between calls.
 */
#include "foundation/dignities.h"

#include "foundation/missing_value.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"

namespace foundation {
namespace {

using CuspArray = std::array<double, 13>;  // cusp of house 1..12; entry 0 unused

CuspArray CuspsOf(PositionsView positions) {
  CuspArray c{};
  for (int h = 1; h <= 12; ++h) c[h] = positions[CuspSlot(h)];
  return c;
}

CuspArray CuspsOf(const Real48Array40& positions) {
  CuspArray c{};
  for (int h = 1; h <= 12; ++h) c[h] = Real48ToDouble(positions[CuspSlot(h)]);
  return c;
}

bool AllPresent(const CuspArray& c) {
  for (int h = 1; h <= 12; ++h)
    if (IsMissing(c[h])) return false;
  return true;
}

int NextHouse(int h) { return NextCyclic(h, 12, +1); }

uint8_t HouseByCusps(const CuspArray& c, double Lon) {
  if (IsMissing(Lon)) return 0;
  // Brings Lon into one turn before the arc tests, so 370 is searched as 10. The cusps are used as
  // they stand.
  const double lon = RealMod(360, Lon);
  for (int h = 1; h <= 12; ++h)
    if (AngleInArc(c[h], lon, c[NextHouse(h)])) return static_cast<uint8_t>(h);
  return 0;
}

// Dignity of Obj in the tables' entry s (a sign, or a house number read as a sign).
int32_t DignityIn(uint8_t Obj, int s, const RulershipTablesRecord& r) {
  if (s < 1 || s > 12) return DignityNone;
  if (r.Depression[s].Contains(Obj)) return DignityFall;
  if (r.Isgnanie[s].Contains(Obj)) return DignityDetriment;
  if (r.Exalt[s].Contains(Obj)) return DignityExaltation;
  if (r.Rules[s].Contains(Obj)) return DignityRuler;
  return DignityNone;
}

}  // namespace

bool HasAllCusps(PositionsView positions) { return AllPresent(CuspsOf(positions)); }

bool HasAllCuspsR48(const Real48Array40& positions) { return AllPresent(CuspsOf(positions)); }

bool ChartHasAllCusps(const ChartRecord& chart) { return HasAllCusps(chart.GeoLon); }

uint8_t HouseOf(PositionsView positions, double Lon) {
  return HouseByCusps(CuspsOf(positions), Lon);
}

uint8_t HouseOfR48(const Real48Array40& positions, double Lon) {
  return HouseByCusps(CuspsOf(positions), Lon);
}

uint8_t ChartHouseOf(const ChartRecord& chart, double Lon) {
  const CuspArray c = CuspsOf(chart.GeoLon);
  // The search itself does not test the cusps, so a chart with a gap is turned away here.
  return AllPresent(c) ? HouseByCusps(c, Lon) : 0;
}

bool HouseHasInterceptedSign(PositionsView positions, int House) {
  if (House < 1 || House > 12) return false;
  const double here = positions[CuspSlot(House)];
  const double next = positions[CuspSlot(NextHouse(House))];
  if (IsMissing(here) || IsMissing(next)) return false;
  const int a = ZodiacSignOf(here);
  const int b = ZodiacSignOf(next);
  // With cusps in signs 1 and 3, b is neither 1 nor 2, so sign 2 lies whole inside the house.
  // Cusps in signs 12 and 1 give false, since the sign after 12 is 1.
  return b != a && b != NextCyclic(a, 12, +1);
}

bool IsInterceptedSign(PositionsView positions, double Lon) {
  const CuspArray c = CuspsOf(positions);
  if (!AllPresent(c) || IsMissing(Lon)) return false;
  const int sign = ZodiacSignOf(Lon);
  for (int h = 1; h <= 12; ++h)
    if (ZodiacSignOf(c[h]) == sign) return false;
  return true;
}

void SignRecordOf(int House, PositionsView positions, const RulershipTablesRecord& Tables,
                  ObjectSet& S) {
  // Emptied first, so that the early returns leave no rulers from an earlier call in S.
  S.Clear();
  if (House < 1 || House > 12) return;
  const double cusp = positions[CuspSlot(House)];
  if (IsMissing(cusp)) return;
  S = Tables.Rules[ZodiacSignOf(RealMod(360, cusp))];
}

int32_t SignDignity(uint8_t Obj, double Lon, const RulershipTablesRecord& Tables) {
  if (IsMissing(Lon)) return DignityNone;
  return DignityIn(Obj, ZodiacSignOf(Lon), Tables);
}

int32_t HouseDignity(uint8_t Obj, PositionsView positions, double Lon,
                     const RulershipTablesRecord& Tables) {
  const uint8_t h = HouseOf(positions, Lon);
  return h == 0 ? DignityNone : DignityIn(Obj, h, Tables);
}

}  // namespace foundation
