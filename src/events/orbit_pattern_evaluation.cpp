// The orbit kind (an object near its perihelion, aphelion or a node of its orbit, or the Moon or
// a planet at its perigee or apogee, 9) and the planetary patterns (10).

#include <cmath>

#include "astro/chart_computation.h"
#include "events/evaluation_frame.h"
#include "events/evaluation_helpers.h"

namespace events::evaluation {

using foundation::ArcOfAngle;
using foundation::MissingValue;
using foundation::OneDay;

namespace {

enum OrbitPoint : uint8_t { Perihelion, Aphelion, AscendingNode, DescendingNode, Perigee, Apogee };

// The moment of the Moon's least or greatest distance near Estimate, refined on the Moon's own
// distance over half widths of a day down to a sixteenth.
double RefineMoonExtremum(const Frame& F, double Estimate) {
  double e = Estimate;
  for (double w = 1; w >= 1.0 / 16; w /= 2) {
    const double h = w * OneDay;
    e = ParabolaExtremumTime(e - h, astro::SunMoonDistance(true, e - h, F.S.Calc), e,
                             astro::SunMoonDistance(true, e, F.S.Calc), e + h,
                             astro::SunMoonDistance(true, e + h, F.S.Calc));
  }
  return e;
}

}  // namespace

bool EvaluateOrbit(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                   EventOccurrence*) {
  const OrbitOcc& p = Occ.Orbit;
  const int obj = p.O2;
  const bool transit = p.O1 == ChartTransit;
  if (p.O3 <= DescendingNode) {
    OrbitElement el;
    if (!OrbitElementsAt(obj, transit ? F.M.T : F.M.ChartT, el)) return false;
    const double h = F.Value(p.O1, false, ArrayHelioLon, obj, Now);
    static constexpr double kShift[4] = {0, 180, 0, 180};
    const double point = (p.O3 <= Aphelion ? el.Perihelion : el.Node) + kShift[p.O3];
    return ArcOfAngle(h - point) < p.O4;
  }
  if (p.O3 > Apogee) return false;
  double d[3];
  for (int m = Before; m <= After; ++m) d[m] = F.Value(p.O1, false, ArrayGeoDist, obj, m);
  if (!((d[Now] - d[Before]) * (d[Now] - d[After]) > 0)) return false;
  if (p.O3 == Perigee ? !(d[Now] < d[After]) : !(d[Now] > d[After])) return false;
  if (F.M.ExactMoment) {
    const double t0 = F.SideT(transit, Before), t1 = F.SideT(transit, Now);
    Found.Moment = ParabolaExtremumTime(t0, d[Before], t1, d[Now], F.SideT(transit, After), d[After]);
    const double step = t1 - t0;
    if (obj == foundation::SlotMoon && step >= OneDay / 24 && step <= 2 * OneDay)
      Found.Moment = RefineMoonExtremum(F, Found.Moment);
  }
  return true;
}

namespace {

PositionArray PatternArray(const PatternsOcc& p) { return p.F7 == 1 ? ArrayHelioLon : ArrayGeoLon; }

}  // namespace

uint32_t PatternsMayHoldAt(const Frame& F, const EventOccurrence& Occ) {
  const PatternsOcc& p = Occ.Patterns;
  if (!F.PatternPoints) return ~uint32_t{0};
  PatternPointsNear& kept = F.PatternPoints[p.F2];
  const PositionArray array = PatternArray(p);
  FindPatternPoints(F.SkyAt(p.F3, array), p.F4, p.F6, F.Value(p.F1, false, array, p.F2, Now),
                    kept);
  uint32_t patterns = 0;
  for (int k = 1; k <= NumPatterns; ++k) patterns |= uint32_t{PatternMayHold(k, kept)} << k;
  return patterns;
}

bool EvaluatePatterns(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence*) {
  const PatternsOcc& p = Occ.Patterns;
  const PositionArray array = PatternArray(p);
  const foundation::ObjectSet objects = p.F4;
  // Only the members of the second set are read, so the whole sky of their side serves.
  const SlotPositions& positions = F.SkyAt(p.F3, array);
  const double apex = F.Value(p.F1, false, array, p.F2, Now);
  double strength = 0;
  const bool holds =
      PatternHolds(p.F5, positions, objects, p.F6, apex, F.S.OrbFigure, strength,
                   F.PatternPoints ? &F.PatternPoints[p.F2] : nullptr);
  Found.Values.Strength = strength;
  return holds;
}

}  // namespace events::evaluation
