#pragma once
// The numeric pieces the evaluation of event kinds shares: a coordinate in a harmonic, values
// between others, a range entered during one step, differences and midpoints of coordinates, and
// the moments interpolated from equally spaced samples (a linear crossing, the vertex of a
// parabola, the inflection of a cubic); with them the tables and tests of the orbit, pattern,
// void-of-course and picture kinds. All are pure functions of their arguments.
//
// Coordinates are the codes of the event fields (event_kinds.h): 4, 5 and 6 (latitudes and
// declination) are linear quantities, the others angles on the circle.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "astro/aspect_definitions.h"
#include "astro/search.h"
#include "chartdata/option_arrays.h"
#include "foundation/chart_record.h"
#include "foundation/object_set.h"
#include "foundation/time_scale.h"

namespace events {

// The members 0..39 (the object slots) of a set as bits.
inline uint64_t SlotBits(const foundation::ObjectSet& S) {
  uint64_t m = 0;
  std::memcpy(&m, S.Bits.data(), 8);
  return m & ~(~uint64_t{0} << foundation::NumObjectSlots);
}
// Calls Fn(slot) for every bit of Slots, rising.
template <typename Fn>
void ForSlots(uint64_t Slots, Fn&& fn) {
  for (; Slots; Slots &= Slots - 1) fn(std::countr_zero(Slots));
}

// Coordinates 4, 5 and 6.
constexpr bool IsLinearCoordinate(int Coordinate) { return Coordinate >= 4 && Coordinate <= 6; }

// The coordinate in the H-th harmonic: angles H x X reduced into 0..360, coordinate 3 unchanged,
// the linear coordinates H x X unreduced. Coordinates 9 and above are not passed.
inline double HarmonicValue(uint8_t H, uint8_t Coordinate, double X) {
  if (Coordinate == 3) return X;
  if (IsLinearCoordinate(Coordinate)) return H * X;
  return foundation::RealMod(360, H * X);
}

// X lies between A and B, ends included, in either order.
bool ValueBetween(double A, double X, double B);

// Whether a value sampled at t - step (V0), t (V1) and t + step (V2) is inside or enters the
// range From..To: angles (Angular 1) on the shorter arcs, linear values (0) plainly. An interval
// wider than one step's motion holds while V1 lies in it; a narrower one when the motion from V0
// to V1 enters it and that step or the next leaves it. A single degree (From equal to To) holds
// when it is reached between t and t + step; then, when Exact, Moment := the linear crossing
// between (T1, V1) and (T2, V2). Moment is left as it was otherwise.
bool RangeCrossing(uint8_t Angular, double V0, double V1, double V2, double From, double To,
                   double T1, double T2, bool Exact, double& Moment);

// Mode -1: A - B (reduced into 0..360 unless the coordinate is linear); mode 1: the midpoint
// ((A + B) / 2 for the linear coordinates, the midpoint on the shorter arc otherwise).
inline double CombineValues(uint8_t Coordinate, int Mode, double A, double B) {
  const bool linear = IsLinearCoordinate(Coordinate);
  if (Mode == 1) return linear ? (A + B) * 0.5 : astro::ShortArcMidpoint(A, B);
  return linear ? A - B : foundation::RealMod(360, A - B);
}

double CosDeg(double X);

// The moment at which an angle moving from A1 at T1 to A2 at T2 reaches Target, linearly over
// the signed short-arc differences; T1 when A1 and A2 are equal.
double CrossingTime(double T1, double A1, double T2, double A2, double Target);
// The vertex of the parabola through three samples spaced T1 - T0 (T2 is not read).
double ParabolaExtremumTime(double T0, double Y0, double T1, double Y1, double T2, double Y2);
// The inflection of the cubic through four samples spaced T1 - T0 (T2 and T3 are not read).
double CubicInflectionTime(double T0, double Y0, double T1, double Y1, double T2, double Y2,
                           double T3, double Y3);

// The coefficients of the planetary-picture terms: "+", "-", "0", "+1/2", "-1/2", "+1/3", "-1/3".
extern const std::array<double, 7> PictureCoefficient;
// The coefficient of term code Code; 0 outside 0..6.
inline double PictureCoefficientOf(int Code) {
  return Code >= 0 && Code < 7 ? PictureCoefficient[Code] : 0.0;
}

// ---------------------------------------------------------------------------------------------
// Orbits

// The longitudes of perihelion and ascending node of Mercury to Pluto (slots 2..9) at T.
struct OrbitElement {
  double Perihelion;
  double Node;
};
// False (Element unchanged) for the other slots.
bool OrbitElementsAt(int Slot, double T, OrbitElement& Element);

// ---------------------------------------------------------------------------------------------
// Planetary patterns

struct PatternDefinition {
  const char* Name;         // upper case
  const char* DisplayName;
  uint8_t PointCount;       // n: the first n angles are used
  uint8_t Mode;             // 1: the points lie on one side of the apex; 0: either side
  double Angles[5];
};
inline constexpr int NumPatterns = 10;
// Patterns 1..10 at entries 0..9.
extern const std::array<PatternDefinition, NumPatterns> PatternTable;

using SlotPositions = std::array<double, foundation::NumObjectSlots>;

// The slots of Objects (0..39) with a position within Orb of X (the arc, ends included).
foundation::ObjectSet ObjectsNearPoint(const SlotPositions& Positions,
                                       const foundation::ObjectSet& Objects, double Orb, double X);
// The sum over the pairs s of S1, u of S2 (u not s, both in Objects with positions) whose arc
// differs from Step by at most Orb, of the orb strength of that difference; a pair whose strength
// cannot be computed counts 1.
double PairStrengthSum(const foundation::ObjectSet& S1, const foundation::ObjectSet& S2,
                       const SlotPositions& Positions, const foundation::ObjectSet& Objects,
                       double Orb, double Step, const chartdata::OrbFigureRecord& OrbFigure);
// The distinct angles of the patterns' points, in the order PatternPointsNear holds them.
inline constexpr int NumPatternAngles = 13;
extern const std::array<double, NumPatternAngles> PatternAngles;
// The objects near the points of the patterns at one apex, by side (+1, -1) and angle, as
// PatternHolds finds them (every point at once): kept while a scan tries every pattern at the
// same apex with the same objects, orb and positions.
struct PatternPointsNear {
  bool Found = false;  // Near holds the points' objects
  uint64_t Near[2][NumPatternAngles];
};
// Pattern Pattern (1..10) with the apex at X among Objects, within Orb; Strength := its
// strength. Holds when the strength is not 0. Kept, when given, keeps the objects found near
// the points for the other patterns at the same apex.
bool PatternHolds(int Pattern, const SlotPositions& Positions,
                  const foundation::ObjectSet& Objects, double Orb, double X,
                  const chartdata::OrbFigureRecord& OrbFigure, double& Strength,
                  PatternPointsNear* Kept = nullptr);
// Kept := the objects near every point of the apex X, as PatternHolds finds them, unless found.
void FindPatternPoints(const SlotPositions& Positions, const foundation::ObjectSet& Objects,
                       double Orb, double X, PatternPointsNear& Kept);
// False where PatternHolds with these points gives no strength: on no side of the apex have
// the pattern's first two points objects near them.
bool PatternMayHold(int Pattern, const PatternPointsNear& Kept);

// ---------------------------------------------------------------------------------------------
// The Moon's last aspects and the picture's side

// The Moon moving from Moon1 to Moon2 during one step while a point moves from P1 to P2 reaches
// the point before it leaves its sign.
bool MoonMeetsPoint(double Moon1, double Moon2, double P1, double P2);
// The Moon meets an aspect of Aspects (the conjunction, the opposition, and every other aspect
// but the antiscia and parallels, either side) from an object moving from O1 to O2; or moves
// more than 30 degrees in the step.
bool MoonMeetsAspect(const foundation::ObjectSet& Aspects, double Moon1, double Moon2, double O1,
                     double O2, const astro::AspectDefinitionsRecord& Definitions);
// The reference stays on the same side of the point over the step (always for the conjunction
// and the opposition).
bool AspectSideKept(int Aspect, double R1, double P1, double R2, double P2);

}  // namespace events
