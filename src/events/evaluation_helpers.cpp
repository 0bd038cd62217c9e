#include "events/evaluation_helpers.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "astro/aspects.h"
#include "astro/search.h"
#include "events/event_kinds.h"
#include "events/orb_strength.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace events {

using foundation::AngleDiff;
using foundation::AngleInArc;
using foundation::ArcOfAngle;
using foundation::IsMissing;
using foundation::ObjectSet;
using foundation::RealMod;

bool ValueBetween(double A, double X, double B) { return (A - X) * (B - X) <= 0; }

bool RangeCrossing(uint8_t Angular, double V0, double V1, double V2, double From, double To,
                   double T1, double T2, bool Exact, double& Moment) {
  if (Angular > 1) return false;
  const bool angles = Angular == 1;
  auto in = [&](double a, double x, double b) {
    return angles ? AngleInArc(a, x, b) : ValueBetween(a, x, b);
  };
  auto dist = [&](double a, double b) {
    return angles ? std::fabs(AngleDiff(a, b)) : std::fabs(b - a);
  };
  if (From != To) {
    if (dist(From, To) > dist(V0, V1)) return in(From, V1, To);
    return in(V0, From, V1) && (in(V1, To, V2) || in(V0, To, V1));
  }
  const bool reached = in(V1, From, V2);
  if (reached && Exact) Moment = CrossingTime(T1, V1, T2, V2, From);
  return reached;
}

double CosDeg(double X) { return std::cos(X * 0.017453292519943295); }

double CrossingTime(double T1, double A1, double T2, double A2, double Target) {
  const double span = AngleDiff(A1, A2);
  if (span == 0) return T1;
  return T1 + (T2 - T1) * AngleDiff(A1, Target) / span;
}

double ParabolaExtremumTime(double T0, double Y0, double T1, double Y1, double, double Y2) {
  const double b = -1.5 * Y0 + 2 * Y1 - 0.5 * Y2;
  const double c = 0.5 * Y0 - Y1 + 0.5 * Y2;
  return T0 - (T1 - T0) * b / (2 * c);
}

double CubicInflectionTime(double T0, double Y0, double T1, double Y1, double, double Y2, double,
                           double Y3) {
  constexpr double k = 0.1666666666666;  // as stored, not exactly one sixth
  const double c = Y0 - 2.5 * Y1 + 2 * Y2 - 0.5 * Y3;
  const double d3 = 3 * (-k * Y0 + 0.5 * Y1 - 0.5 * Y2 + k * Y3);
  return T0 - (c / d3) * (T1 - T0);
}

const std::array<double, 7> PictureCoefficient = {1.0, -1.0, 0.0, 0.5, -0.5, 1.0 / 3, -1.0 / 3};

// ---------------------------------------------------------------------------------------------
// Orbits

namespace {

// Longitude of perihelion and of the ascending node as P0 + P1 t and N0 + N1 t, t in Julian
// centuries from 1950.0.
struct OrbitRow {
  double P0, P1, N0, N1;
};
constexpr std::array<OrbitRow, 8> kOrbitRows = {{
    {76.67, 0.15976944444, 47.74, -0.12559166667},      // Mercury
    {130.86, 0.0081805555556, 76.23, -0.27821944444},   // Venus
    {335.13, 0.44298611111, 49.16, -0.29502777778},     // Mars
    {13.3, -0.0080416666667, 99.78, 0.0018361111111},   // Jupiter
    {91.53, 0.026191666667, 113.48, 0.0017222222222},   // Saturn
    {172.06, -0.099230555556, 73.7, 0.036838888889},    // Uranus
    {38.31, -10.381547222, 131.23, 0.0025594444444},    // Neptune (perihelion reduced)
    {222.91, -1.0469638889, 109.63, 0.00058888888889},  // Pluto
}};

}  // namespace

bool OrbitElementsAt(int Slot, double T, OrbitElement& Element) {
  if (Slot < foundation::SlotMercury || Slot > foundation::SlotPluto) return false;
  const OrbitRow& r = kOrbitRows[Slot - foundation::SlotMercury];
  const double t = T - 0.5;
  Element.Perihelion = r.P0 + r.P1 * t;
  if (Slot == foundation::SlotNeptune) Element.Perihelion = RealMod(360, Element.Perihelion);
  Element.Node = r.N0 + r.N1 * t;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Planetary patterns

const std::array<PatternDefinition, NumPatterns> PatternTable = {{
    {"GRAND TRINE", "Grand Trine", 2, 1, {120, 240}},
    {"GRAND SQUARE", "Grand Square", 3, 1, {90, 180, 270}},
    {"MYSTIC RECTANGLE", "Mystic Rectangle", 3, 0, {60, 180, 240}},
    {"KITE", "Kite", 3, 1, {120, 180, 240}},
    {"T SQUARE", "T Square", 2, 1, {90, 270}},
    {"THE FINGER OF GOD", "Finger of God", 2, 1, {150, 210}},
    {"120-60-180", "120-60-180", 2, 0, {60, 240}},
    {"60-60-120", "60-60-120", 2, 1, {60, 300}},
    {"GRAND QUINTILE", "Grand Quintile", 4, 1, {72, 144, 216, 288}},
    {"GRAND SEXTILE", "Grand Sextile", 5, 1, {60, 120, 180, 240, 300}},
}};

namespace {

// The members 0..39 of a set as bits, and a call for each, rising.
uint64_t SlotBits(const ObjectSet& S) {
  uint64_t m = 0;
  for (int i = 0; i < 5; ++i) m |= uint64_t{S.Bits[i]} << (8 * i);
  return m;
}
template <typename Fn>
void ForSlots(uint64_t bits, Fn&& fn) {
  for (; bits; bits &= bits - 1) fn(std::countr_zero(bits));
}

// The members of Objects near the point X, as bits.
uint64_t SlotsNearPoint(const SlotPositions& Positions, const ObjectSet& Objects, double Orb,
                        double X) {
  uint64_t near = 0;
  const bool pointInTurn = X >= 0 && X < 360;
  ForSlots(SlotBits(Objects), [&](int s) {
    const double p = Positions[s];
    bool in;
    if (pointInTurn && p >= 0 && p < 360) {
      // Both within one turn: their difference lies within a turn either side, where the
      // reduction is one addition; written without branches, since which objects are near
      // cannot be predicted.
      const double d = p - X;
      const double r = d < 0 ? d + 360 : d;
      in = (r > 180 ? 360 - r : r) <= Orb;
    } else {
      in = !IsMissing(p) && ArcOfAngle(p - X) <= Orb;
    }
    near |= uint64_t{in} << s;
  });
  return near;
}

ObjectSet SetOfSlots(uint64_t Slots) {
  ObjectSet set;
  for (int i = 0; i < 5; ++i) set.Bits[i] = static_cast<uint8_t>(Slots >> (8 * i));
  return set;
}

// The place of each pattern point's angle among the distinct angles.
struct PatternAngleIndex {
  uint8_t Of[NumPatterns][5] = {};
  PatternAngleIndex() {
    double angles[NumPatternAngles];
    int count = 0;
    for (int p = 0; p < NumPatterns; ++p)
      for (int k = 0; k < PatternTable[p].PointCount; ++k) {
        const double a = PatternTable[p].Angles[k];
        int i = 0;
        while (i < count && angles[i] != a) ++i;
        if (i == count) angles[count++] = a;
        Of[p][k] = static_cast<uint8_t>(i);
      }
  }
};
const PatternAngleIndex kPatternAngleIndex;

}  // namespace

ObjectSet ObjectsNearPoint(const SlotPositions& Positions, const ObjectSet& Objects, double Orb,
                           double X) {
  return SetOfSlots(SlotsNearPoint(Positions, Objects, Orb, X));
}

double PairStrengthSum(const ObjectSet& S1, const ObjectSet& S2, const SlotPositions& Positions,
                       const ObjectSet& Objects, double Orb, double Step,
                       const chartdata::OrbFigureRecord& OrbFigure) {
  const uint64_t objects = SlotBits(Objects);
  const uint64_t first = SlotBits(S1) & objects, second = SlotBits(S2) & objects;
  double sum = 0;
  ForSlots(first, [&](int s) {
    if (IsMissing(Positions[s])) return;
    ForSlots(second & ~(uint64_t{1} << s), [&](int u) {
      if (IsMissing(Positions[u])) return;
      const double off = ArcOfAngle(Positions[s] - Positions[u]) - Step;
      if (!(std::fabs(off) <= Orb)) return;
      // An orb of 0 cannot be divided by: such a pair counts 1.
      const double strength =
          Orb > 0 ? OrbStrength(OrbFigure.OrbFigureKind, Orb, 0, OrbFigure.OrbFigureExpCoef, off,
                                OrbFigure.OrbFigureExpEqZero)
                  : 1.0;
      sum += std::isfinite(strength) ? strength : 1.0;
    });
  });
  return sum;
}

bool PatternHolds(int Pattern, const SlotPositions& Positions, const ObjectSet& Objects,
                  double Orb, double X, const chartdata::OrbFigureRecord& OrbFigure,
                  double& Strength, PatternPointsNear* Kept) {
  Strength = 0;
  if (Pattern < 1 || Pattern > NumPatterns) return false;
  const PatternDefinition& p = PatternTable[Pattern - 1];
  const int n = p.PointCount;
  // The objects near the point at angle k (1-based) on side +1 or -1 of the apex.
  auto near = [&](int k, int side) {
    auto find = [&] {
      return SlotsNearPoint(Positions, Objects, Orb, RealMod(360, X + side * p.Angles[k - 1]));
    };
    if (!Kept) return SetOfSlots(find());
    const int i = kPatternAngleIndex.Of[Pattern - 1][k - 1], at = side > 0 ? 0 : 1;
    if (!((Kept->Have[at] >> i) & 1)) {
      Kept->Near[at][i] = find();
      Kept->Have[at] |= 1u << i;
    }
    return SetOfSlots(Kept->Near[at][i]);
  };
  auto pairSum = [&](const ObjectSet& a, const ObjectSet& b, int k) {  // points k - 1 and k
    return PairStrengthSum(a, b, Positions, Objects, Orb, p.Angles[k - 1] - p.Angles[k - 2],
                           OrbFigure);
  };
  if (p.Mode == 1) {
    ObjectSet previous = near(2, 1);
    Strength = pairSum(near(1, 1), previous, 2);
    for (int k = 3; Strength != 0 && k <= n; ++k) {
      const ObjectSet next = near(k, 1);
      Strength = pairSum(previous, next, k);
      previous = next;
    }
    return Strength != 0;
  }
  for (int side : {1, -1}) {
    const ObjectSet second = near(2, side);
    Strength += pairSum(near(1, side), second, 2);
    if (Strength != 0 && n == 3) {
      Strength = pairSum(second, near(3, side), 3);
      if (Strength != 0) return true;
    }
  }
  return Strength != 0;
}

// ---------------------------------------------------------------------------------------------
// The Moon's last aspects and the picture's side

bool MoonMeetsPoint(double Moon1, double Moon2, double P1, double P2) {
  const double d1 = AngleDiff(Moon1, P1);
  if (std::fabs(d1) > 30) return false;
  const double f = static_cast<double>(foundation::LinearInterp(0, 1, d1, AngleDiff(Moon2, P2), 0));
  if (f < 0) return false;
  const double m = RealMod(360, Moon1 + f * AngleDiff(Moon1, Moon2));
  if (foundation::ZodiacSignOf(m) != foundation::ZodiacSignOf(Moon1)) return false;
  return RealMod(30, P1) >= RealMod(30, Moon1);
}

bool MoonMeetsAspect(const ObjectSet& Aspects, double Moon1, double Moon2, double O1, double O2,
                     const astro::AspectDefinitionsRecord& Definitions) {
  if (std::fabs(AngleDiff(Moon1, Moon2)) > 30) return true;
  if (Aspects.Contains(1) && MoonMeetsPoint(Moon1, Moon2, O1, O2)) return true;
  if (Aspects.Contains(5) &&
      MoonMeetsPoint(Moon1, Moon2, RealMod(360, O1 + 180), RealMod(360, O2 + 180)))
    return true;
  const int last = std::min(Definitions.MaxNumAspects & 0xFF, astro::MaxAspectEntries);
  for (int a = 2; a <= last; ++a) {
    if (!Aspects.Contains(a) || a == 5 || a == astro::AspectAntiscion ||
        a == astro::AspectContraAntiscion || a == astro::AspectParallel ||
        a == astro::AspectContraParallel)
      continue;
    const double g = Definitions.Angle(a);
    if (MoonMeetsPoint(Moon1, Moon2, RealMod(360, O1 + g), RealMod(360, O2 + g)) ||
        MoonMeetsPoint(Moon1, Moon2, RealMod(360, O1 - g), RealMod(360, O2 - g)))
      return true;
  }
  return false;
}

bool AspectSideKept(int Aspect, double R1, double P1, double R2, double P2) {
  if (Aspect == 1 || Aspect == 5) return true;
  return AngleDiff(R1, P1) * AngleDiff(R2, P2) >= 0;
}

}  // namespace events
