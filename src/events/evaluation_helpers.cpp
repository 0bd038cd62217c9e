#include "events/evaluation_helpers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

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

// Whether an object at P lies within Orb of the point X (the arc, ends included); PointInTurn
// says X lies within one turn.
inline bool NearPoint(double P, double X, bool PointInTurn, double Orb) {
  if (PointInTurn && P >= 0 && P < 360) {
    // Both within one turn: their difference lies within a turn either side, where the
    // reduction is one addition; written without branches, since which objects are near
    // cannot be predicted.
    const double d = P - X;
    const double r = d < 0 ? d + 360 : d;
    return (r > 180 ? 360 - r : r) <= Orb;
  }
  return !IsMissing(P) && ArcOfAngle(P - X) <= Orb;
}

// The members of Objects near the point X, as bits.
uint64_t SlotsNearPoint(const SlotPositions& Positions, uint64_t Objects, double Orb, double X) {
  uint64_t near = 0;
  const bool pointInTurn = X >= 0 && X < 360;
  ForSlots(Objects,
           [&](int s) { near |= uint64_t{NearPoint(Positions[s], X, pointInTurn, Orb)} << s; });
  return near;
}

ObjectSet SetOfSlots(uint64_t Slots) {
  ObjectSet set;
  for (int i = 0; i < 5; ++i) set.Bits[i] = static_cast<uint8_t>(Slots >> (8 * i));
  return set;
}

// The distinct angles of the patterns' points, the place of each point's angle among them, and
// for finding the objects near every point of an apex at once: the greatest whole step that
// divides every angle (0 when there is none), and by the multiple of that step within a turn,
// the angle there on side +1 and on side -1 of the apex (-1: none).
struct PatternAngleIndex {
  double Angle[NumPatternAngles] = {};
  uint8_t Of[NumPatterns][5] = {};
  int Step = 0;
  int8_t AtMultiple[360][2];
  PatternAngleIndex() {
    int count = 0;
    for (int p = 0; p < NumPatterns; ++p)
      for (int k = 0; k < PatternTable[p].PointCount; ++k) {
        const double a = PatternTable[p].Angles[k];
        int i = 0;
        while (i < count && Angle[i] != a) ++i;
        if (i == count) Angle[count++] = a;
        Of[p][k] = static_cast<uint8_t>(i);
      }
    for (int j = 0; j < 360; ++j) AtMultiple[j][0] = AtMultiple[j][1] = -1;
    int step = 360;
    for (int i = 0; i < count; ++i) {
      const int whole = static_cast<int>(Angle[i]);
      if (whole != Angle[i] || whole <= 0 || whole >= 360) return;  // Step stays 0
      step = std::gcd(step, whole);
    }
    Step = step;
    for (int i = 0; i < count; ++i) {
      const int whole = static_cast<int>(Angle[i]);
      AtMultiple[whole / Step][0] = static_cast<int8_t>(i);
      AtMultiple[(360 - whole) / Step][1] = static_cast<int8_t>(i);
    }
  }
};
const PatternAngleIndex kPatternAngleIndex;

// The objects of Objects near every point of the apex X, by side (+1 at 0, -1 at 1) and angle:
// the same as SlotsNearPoint at each point. Where the apex and an object lie within one turn,
// only the points at the multiples of the step around the object's offset from the apex (the
// orb and a margin far above rounding either side) are tested.
void FindPointsNear(const SlotPositions& Positions, uint64_t Objects, double Orb, double X,
                    PatternPointsNear& Kept) {
  const PatternAngleIndex& index = kPatternAngleIndex;
  const bool apexInTurn = X >= 0 && X < 360;
  double point[2][NumPatternAngles];
  bool inTurn[2][NumPatternAngles];
  for (int i = 0; i < NumPatternAngles; ++i) {
    const double ahead = X + index.Angle[i], behind = X - index.Angle[i];
    if (apexInTurn) {  // within a turn either side: reduced as RealMod does, without a branch
      point[0][i] = ahead - (ahead >= 360 ? 360.0 : 0.0);
      point[1][i] = behind + (behind < 0 ? 360.0 : 0.0);
    } else {
      point[0][i] = RealMod(360, ahead);
      point[1][i] = RealMod(360, behind);
    }
    for (int side = 0; side < 2; ++side)
      inTurn[side][i] = point[side][i] >= 0 && point[side][i] < 360;
  }
  auto nearAt = [&](double p, int side, int i) {
    return uint64_t{NearPoint(p, point[side][i], inTurn[side][i], Orb)};
  };
  Kept.Found = true;
  for (auto& side : Kept.Near)
    for (uint64_t& n : side) n = 0;
  auto testAll = [&](int s) {
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < NumPatternAngles; ++i)
        Kept.Near[side][i] |= nearAt(Positions[s], side, i) << s;
  };
  if (index.Step == 0 || !apexInTurn || !(Orb >= 0 && Orb < 90)) {
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < NumPatternAngles; ++i)
        Kept.Near[side][i] = SlotsNearPoint(Positions, Objects, Orb, point[side][i]);
    return;
  }
  const double step = index.Step, reach = Orb + 1e-6;
  const int multiples = 360 / index.Step;
  ForSlots(Objects, [&](int s) {
    const double p = Positions[s];
    if (!(p >= 0 && p < 360)) {
      testAll(s);
      return;
    }
    const double raw = p - X;
    const double e = raw < 0 ? raw + 360 : raw;  // the object's offset from the apex
    // The multiples from the one at or below e - reach to the one at or below e + reach (both
    // above -multiples, where the conversion truncates as floor does).
    const int first = static_cast<int>((e - reach) / step + multiples) - multiples;
    const int last = static_cast<int>((e + reach) / step + multiples) - multiples;
    for (int j = first; j <= last; ++j) {
      const int8_t* at = index.AtMultiple[(j + multiples) % multiples];
      for (int side = 0; side < 2; ++side)
        if (at[side] >= 0)
          Kept.Near[side][at[side]] |= nearAt(p, side, at[side]) << s;
    }
  });
}

// PairStrengthSum on the sets as bits.
double PairStrengthSumOf(uint64_t S1, uint64_t S2, const SlotPositions& Positions,
                         uint64_t Objects, double Orb, double Step,
                         const chartdata::OrbFigureRecord& OrbFigure) {
  const uint64_t first = S1 & Objects, second = S2 & Objects;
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

}  // namespace

const std::array<double, NumPatternAngles> PatternAngles = std::to_array(kPatternAngleIndex.Angle);

ObjectSet ObjectsNearPoint(const SlotPositions& Positions, const ObjectSet& Objects, double Orb,
                           double X) {
  return SetOfSlots(SlotsNearPoint(Positions, SlotBits(Objects), Orb, X));
}

double PairStrengthSum(const ObjectSet& S1, const ObjectSet& S2, const SlotPositions& Positions,
                       const ObjectSet& Objects, double Orb, double Step,
                       const chartdata::OrbFigureRecord& OrbFigure) {
  return PairStrengthSumOf(SlotBits(S1), SlotBits(S2), Positions, SlotBits(Objects), Orb, Step,
                           OrbFigure);
}

void FindPatternPoints(const SlotPositions& Positions, const ObjectSet& Objects, double Orb,
                       double X, PatternPointsNear& Kept) {
  if (!Kept.Found) FindPointsNear(Positions, SlotBits(Objects), Orb, X, Kept);
}

bool PatternMayHold(int Pattern, const PatternPointsNear& Kept) {
  if (Pattern < 1 || Pattern > NumPatterns) return false;
  const uint8_t* at = kPatternAngleIndex.Of[Pattern - 1];
  const bool ahead = Kept.Near[0][at[0]] && Kept.Near[0][at[1]];
  const bool behind = Kept.Near[1][at[0]] && Kept.Near[1][at[1]];
  return ahead || (PatternTable[Pattern - 1].Mode == 0 && behind);
}

bool PatternHolds(int Pattern, const SlotPositions& Positions, const ObjectSet& Objects,
                  double Orb, double X, const chartdata::OrbFigureRecord& OrbFigure,
                  double& Strength, PatternPointsNear* Kept) {
  Strength = 0;
  if (Pattern < 1 || Pattern > NumPatterns) return false;
  const PatternDefinition& p = PatternTable[Pattern - 1];
  const int n = p.PointCount;
  const uint64_t objects = SlotBits(Objects);
  // The objects near every point of the apex, found at once (and kept, when asked, for the
  // other patterns at the same apex).
  PatternPointsNear own;
  PatternPointsNear& points = Kept ? *Kept : own;
  if (!points.Found) FindPointsNear(Positions, objects, Orb, X, points);
  // The objects near the point at angle k (1-based) on side +1 or -1 of the apex.
  auto near = [&](int k, int side) {
    return points.Near[side > 0 ? 0 : 1][kPatternAngleIndex.Of[Pattern - 1][k - 1]];
  };
  auto pairSum = [&](uint64_t a, uint64_t b, int k) {  // points k - 1 and k
    return PairStrengthSumOf(a, b, Positions, objects, Orb, p.Angles[k - 1] - p.Angles[k - 2],
                             OrbFigure);
  };
  if (p.Mode == 1) {
    uint64_t previous = near(2, 1);
    Strength = pairSum(near(1, 1), previous, 2);
    for (int k = 3; Strength != 0 && k <= n; ++k) {
      const uint64_t next = near(k, 1);
      Strength = pairSum(previous, next, k);
      previous = next;
    }
    return Strength != 0;
  }
  for (int side : {1, -1}) {
    const uint64_t second = near(2, side);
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
