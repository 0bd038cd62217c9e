/*
 * Finds moments and distances by evaluating positions repeatedly and following straight lines
 * between them. BodyPositionAt runs a one-object scratch chart; RiseSet draws on it through
 * BodyEquatorialAt and iterates, and PlanetaryHours calls RiseSet twice to frame a day between two
 * sunrises. The longitude solver works on the caller's function instead, and the star, midpoint
 * and close-approach helpers on the numbers passed in. ComputeChart can refuse while a computation
 * is under way on the same thread, and that refusal surfaces as MissingValue.
 */
#include "astro/search.h"

#include <algorithm>
#include <cmath>

#include "astro/aspects.h"
#include "astro/chart_computation.h"
#include "astro/houses.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "astro/series_terms.h"
#include "foundation/time_scale.h"

namespace astro {

using foundation::AngleDiff;
using foundation::IsMissing;
using foundation::MissingValue;
using foundation::OneDay;
using foundation::RealMod;

namespace {

constexpr double kRadToDeg = 57.29577951308232;


// Arguments run values first, then abscissas. ZeroCrossing swaps the roles and reads time as a
// function of f at f = 0: (0, -1) and (4, 1) give 2.
double Lerp(double y1, double y2, double x1, double x2, double x) {
  return static_cast<double>(foundation::LinearInterp(y1, y2, x1, x2, x));
}

// The zero crossing of the straight line through (t1, f1) and (t2, f2).
double ZeroCrossing(double t1, double f1, double t2, double f2) { return Lerp(t1, t2, f1, f2, 0); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Solving for a moment

double SolveTimeForLongitude(const AngleOfTime& Fn, double Target, double T0, double Step) {
  auto valid = [](double x) { return std::isfinite(x) && !IsMissing(x); };
  const double a0 = Fn(T0);
  const double a1 = Fn(T0 + Step);
  if (!valid(a0) || !valid(a1) || !valid(Target) || Step == 0) return MissingValue;
  // The change is taken as a forward arc, so passing 0° does no harm: from 359° to 1° with Step 1
  // the rate is 2, and a Target of 10° lies 11° ahead, 5.5 units after T0.
  double speed = RealMod(360, a1 - a0) / Step;
  if (!(speed != 0) || !std::isfinite(speed)) return MissingValue;
  double t = T0 + RealMod(360, Target - a0) / speed;
  double v = Fn(t);
  for (int round = 0; round < SolveTimeMaxRounds; ++round) {
    if (!valid(v) || !std::isfinite(t)) return MissingValue;
    const double d = AngleDiff(v, Target);
    const double delta = d / speed;
    t += delta;
    // t already holds this round's correction when the error is tested. The test must precede the
    // new rate: with d = 0, delta is 0 as well and the division below would be 0/0.
    if (std::fabs(d) < 0.00025) return t;
    const double next = Fn(t);
    if (!valid(next)) return MissingValue;
    // The signed shorter arc lets the rate turn negative, so a backward-moving angle can be
    // followed after the forward first estimate.
    speed = AngleDiff(v, next) / delta;
    // A stationary angle leaves no rate to follow: the estimate so far is the answer.
    if (!(speed != 0) || !std::isfinite(speed)) return t;
    v = next;
  }
  return t;
}

// ---------------------------------------------------------------------------------------------
// Fixed stars and midpoints

const std::array<FixedStar, NumFixedStars> FixedStarTable = {{
    {"Aldebaran", "Aldebar", 69.41, 50, 255},  {"Antares", "Antares", 249.40, 50, 255},
    {"Capella", "Capella", 81.47, 50, 255},    {"Bethelgeis", "Betelg", 88.38, 50, 255},
    {"Castor", "Castor", 109.86, 50, 255},     {"Conopus", "Conopus", 104.60, 50, 255},
    {"Procion", "Procion", 115.42, 50, 255},   {"Alfard", "Alfard", 146.91, 50, 255},
    {"Algol", "Algol", 55.80, 50, 255},        {"Chamal", "Chamal", 37.30, 33, 255},
    {"Sheratan", "Sheratn", 33.60, 33, 255},   {"North Star", "N Star", 68.05, 33, 255},
    {"Deneb", "Deneb", 2.21, 33, 255},         {"Windemeatr", "Windem", 189.56, 33, 255},
    {"Sheat", "Sheat", 359.00, 33, 255},       {"Rhus-Alcha", "Rh-Alch", 262.08, 33, 255},
    {"Bellatrix", "Bellatr", 80.58, 33, 255},  {"Regul", "Regul", 149.46, 50, 1},
    {"Famalgaut", "Famalg", 333.50, 50, 1},    {"Vega", "Vega", 284.95, 50, 1},
    {"Pollux", "Pollux", 112.85, 50, 1},       {"Rigel", "Rigel", 76.46, 50, 1},
    {"Spika", "Spika", 203.46, 50, 1},         {"Deneb", "Deneb", 334.95, 50, 1},
    {"Achernar", "Achern", 344.93, 50, 1},     {"Altair", "Altair", 301.40, 50, 1},
    {"Acubens", "Acubens", 133.26, 33, 1},     {"Sirius", "Sirius", 103.71, 68, 1},
    {"Arctur", "Arctur", 203.86, 50, 1},       {"Deneb Alg", "Den Alg", 321.50, 50, 1},
}};

// The rate is 5030″ per century; T = 1.74 gives 1.3972222°, and moments before 1974.0 give a
// negative shift.
double Precession1974(double T) { return (T - 0.74) * 1.3972222; }

int FixedStarConjunction(double& Offset, double Lon, double T) {
  if (IsMissing(Lon)) return 0;
  const double precession = Precession1974(T);
  // Table order decides between overlapping orbs: at T = 0.74, longitude 203.80 answers 23 (Spika,
  // 0.34° away), although Arctur is 0.06° away. Reordering the table changes both the numbers and
  // such choices.
  for (int i = 0; i < NumFixedStars; ++i) {
    const FixedStar& star = FixedStarTable[i];
    const double starLon = RealMod(360, star.Longitude + precession);
    // A conjunction: the declination orb plays no part.
    if (AspectHolds(0, star.Orb / 100.0, starLon, Lon, 0)) {
      Offset = foundation::AspectOffset(1, 0, starLon, Lon);
      return i + 1;
    }
  }
  return 0;
}

// The plain mean can fall on the far side of the circle, which shows as more than 90° from either
// end: 350 and 20 give 185, turned to 5. For exactly opposite points the mean stands: 0 and 180
// give 90.
double ShortArcMidpoint(double A, double B) {
  double m = (A + B) / 2;
  if (foundation::ArcOfAngle(m - B) > 90) m = RealMod(360, m + 180);
  return m;
}

double HarmonicMidpoint(int H, double A, double B) {
  const double m = ShortArcMidpoint(A, B);
  return H == 1 ? m : RealMod(360, H * m);
}

// ---------------------------------------------------------------------------------------------
// One body at a moment

void BodyPositionAt(int Body, double& Lon, double& Lat, double T, double PlaceLon,
                    double PlaceLat, const ChartSettings& Settings) {
  Lon = Lat = MissingValue;
  if (Body < 0 || Body >= foundation::NumObjectSlots) return;
  foundation::ChartRecord chart;
  chart.ObjectFlags.fill(foundation::ObjectNotWanted);
  chart.ObjectFlags[Body] = foundation::ObjectPrimary;
  chart.T = T;
  // The chart record holds its place in packed degrees and minutes, so decimal degrees are
  // converted first.
  chart.Latitude = static_cast<double>(foundation::DegToDms(PlaceLat));
  chart.Longitude = static_cast<double>(foundation::DegToDms(PlaceLon));
  chart.Zone = 0;
  // Refused: a computation is under way on this thread.
  if (!ComputeChart(chart, 1, Settings)) return;
  Lon = chart.GeoLon[Body];
  // Latitudes exist for the first NumBodySlots slots; for later ones Lat keeps the MissingValue
  // set at the top.
  if (Body < foundation::NumBodySlots) Lat = chart.GeoLat[Body];
}

double BodyLongitudeAt(int Body, double T, double PlaceLon, double PlaceLat,
                       const ChartSettings& Settings) {
  double lon, lat;
  BodyPositionAt(Body, lon, lat, T, PlaceLon, PlaceLat, Settings);
  return lon;
}

// ---------------------------------------------------------------------------------------------
// Rising, setting and planetary hours

double ArcSinRad(double X) {
  // The max keeps the root real when X slightly exceeds 1 in size. Negative X lands in the fourth
  // quadrant: -0.5 gives 11π/6, not -π/6.
  return foundation::ArcTan2Full(X, std::sqrt(std::max(0.0, 1 - X * X)));
}

namespace {

struct Equatorial {
  double RA = 0;    // degrees
  double Decl = 0;  // degrees
};

// The body's longitude at t as a point on the ecliptic, in equatorial coordinates of date.
// False when the body has no longitude.
bool BodyEquatorialAt(int Body, double t, Equatorial& e, const ChartSettings& settings) {
  double lon, lat;
  BodyPositionAt(Body, lon, lat, t, 0, 0, settings);
  if (IsMissing(lon)) return false;
  EclipticPointToEquatorial(t, lon, e.RA, e.Decl);
  return true;
}

// Sidereal time at 0h of the date of t, hours, as the first estimate reads it.
double SiderealHours(double t) {
  // The polynomial counts turns and whole turns are not removed, so callers reduce the result
  // modulo 24.
  return 24 * (0.276919389 + 100.0021359 * t + 0.000001075 * t * t);
}

}  // namespace

void RiseSet(int Body, double& Rise, double& Set, double T, double Lat, double Lon,
             const ChartSettings& Settings) {
  const CalcOptionsRecord& calc = Settings.Calc;
  Rise = Set = MissingValue;
  // At a pole cosLat is 0 and the hour-angle formulas would divide by it.
  if (IsMissing(T) || std::fabs(Lat) >= 90) return;
  int32_t year, month, day;
  double h, packed;
  foundation::TToDate(T, year, month, day, h, packed);
  const double D = foundation::DateToT(year, month, day, 0);
  const double hour = OneDay / 24;
  const double sinLat = SinDeg(Lat), cosLat = CosDeg(Lat);

  const bool refine = (Body == 0 || Body == 1) &&
                      (calc.Rising_Algorithm_Kind == 1 || calc.Rising_Algorithm_Use_Refraction);
  // With both options on, the Sun's limit is 90 + 0.2667 + 0.5833 = 90.85°.
  double z0 = 90;
  if (calc.Rising_Algorithm_Kind == 1) z0 += 0.26666666666666666;  // semi-diameter
  if (calc.Rising_Algorithm_Use_Refraction) z0 += 0.5833333333333334;
  if (Body == 1 && !calc.Paralaks_Detect) z0 -= 0.9666666666666667;  // the Moon's parallax
  // cos of the hour angle at which the body reaches zenith distance z0 (90° without the
  // refinement): beyond ±1 it never does that day.
  auto cosHourAngle = [&](double decl, double z) {
    return (CosDeg(z) - SinDeg(decl) * sinLat) / (CosDeg(decl) * cosLat);
  };

  Rise = Set = T;
  for (int round = 0; round < 5; ++round) {
    Equatorial e;
    if (!BodyEquatorialAt(Body, Rise, e, Settings)) {
      Rise = Set = MissingValue;
      return;
    }
    const double c = cosHourAngle(e.Decl, refine ? z0 : 90);
    if (!(std::fabs(c) <= 1)) {  // polar day or night (or no number at all)
      Rise = Set = MissingValue;
      return;
    }
    // The semi-diurnal arc of the geometric horizon, degrees.
    const double x = -sinLat * SinDeg(e.Decl) / (CosDeg(e.Decl) * cosLat);
    // The clamp matters when z0 exceeds 90°: at latitude 67° and declination -23.4°, x is about
    // 1.02 while c for 90.85° is about 0.98, so the day passes the test above and starts from a
    // zero arc.
    const double arc = std::acos(std::clamp(x, -1.0, 1.0)) * kRadToDeg;
    const double transit = e.RA / 15 - Lon / 15;
    // Universal time of rising: local sidereal time there equals right ascension minus the arc,
    // and east longitude is subtracted to reach Greenwich.
    const double C = RealMod(24, transit - SiderealHours(Rise) - arc / 15);
    // A rising hour later than T's own hour belongs to the day before: with T at 3h and C = 5,
    // both events move back a day.
    const double dayBack = C > h ? OneDay : 0;
    Rise = D + C * hour - dayBack;
    Set = D + RealMod(24, transit - SiderealHours(Rise) + arc / 15) * hour - dayBack;
    // A setting hour before the rising hour means the next day, as with rising at 20h and setting
    // at 4h.
    if (Rise > Set) Set += OneDay;
  }

  if (!refine) return;
  const double cosZ0 = CosDeg(z0);
  auto f = [&](double t) {
    Equatorial e;
    BodyEquatorialAt(Body, t, e, Settings);  // the Sun and the Moon always have a longitude
    // Only the cosine of H is used, so its sign is irrelevant and one f serves both rising and
    // setting.
    const double H = RealMod(360, e.RA - 15 * SiderealTime(t, Lon));
    return CosDeg(H) - (cosZ0 - SinDeg(e.Decl) * sinLat) / (CosDeg(e.Decl) * cosLat);
  };
  const double s = OneDay / 360;  // 4 minutes
  // One secant step from the loop's estimate; the crossing may lie outside the 4-minute span, as
  // the line is extended.
  Rise = ZeroCrossing(Rise, f(Rise), Rise + s, f(Rise + s));
  Set = ZeroCrossing(Set, f(Set), Set + s, f(Set + s));
}

// The two tables must agree: 24 hours advance the seven-step order by 3, so Sunday's 0 leads to 1,
// Monday's ruler.
const std::array<uint8_t, 7> WeekdayRulers = {0, 1, 4, 2, 5, 3, 6};
const std::array<uint8_t, 7> ChaldeanOrder = {0, 3, 2, 1, 6, 5, 4};

int WeekdayMondayFirst(int Year, int Month, int Day) {
  // The day number at noon: an integer Julian day, 0 on a Monday modulo 7.
  const double jd = foundation::DateToT(Year, Month, Day, 12) * 36525 + 2415020;
  // Rounding absorbs floating-point error that truncation could turn into the previous day. T = 0
  // is day 2415020, remainder 6, hence 7, a Sunday.
  const int64_t n = static_cast<int64_t>(std::llround(jd));
  return static_cast<int>(((n % 7) + 7) % 7) + 1;
}

bool PlanetaryHours(PlanetaryHourTable& Hours, uint8_t& Index, double T, double Lat, double Lon,
                    const ChartSettings& Settings) {
  double rise1, set1, rise2, set2;
  RiseSet(0, rise1, set1, T, Lat, Lon, Settings);
  // RiseSet looks backwards, so 1.3 days after the first sunrise it finds the next one, with slack
  // for the daily shift.
  if (!IsMissing(rise1)) RiseSet(0, rise2, set2, rise1 + 1.3 * OneDay, Lat, Lon, Settings);
  // rise1 must be tested first: rise2 is unset when it is missing.
  if (IsMissing(rise1) || IsMissing(set1) || IsMissing(rise2)) {
    Hours.fill({NoPlanetaryHourRuler, MissingValue});
    return false;
  }

  int32_t year, month, day;
  double h, packed;
  // The weekday is that of sunrise in local mean time: at 150° east, 20h on Saturday is 6h on
  // Sunday.
  foundation::TToDate(rise1 + Lon / 15 * OneDay / 24, year, month, day, h, packed);
  const int sundayFirst = WeekdayMondayFirst(year, month, day) % 7;
  const uint8_t dayRuler = WeekdayRulers[sundayFirst];
  const int k = static_cast<int>(
      std::find(ChaldeanOrder.begin(), ChaldeanOrder.end(), dayRuler) - ChaldeanOrder.begin());

  Hours[0] = {NoPlanetaryHourRuler, MissingValue};
  for (int i = 1; i <= 24; ++i) {
    Hours[i].Ruler = ChaldeanOrder[(k + i - 1) % 7];
    // Day and night hours differ in length; hour 13 starts exactly at sunset.
    Hours[i].Start = i <= 12 ? rise1 + (set1 - rise1) * (i - 1) / 12
                             : set1 + (rise2 - set1) * (i - 13) / 12;
  }
  for (int j = 1; j <= 24; ++j) {
    const double end = j < 24 ? Hours[j + 1].Start : rise2;
    // Half-open spans give a boundary moment to the later hour.
    if (Hours[j].Start <= T && T < end) {
      Index = static_cast<uint8_t>(j);
      break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Close approaches

double AngularSeparation(double DLon, double DLat) {
  // The clamp keeps rounding from pushing the product outside the domain of acos.
  const double c = std::clamp(CosDeg(DLon) * CosDeg(DLat), -1.0, 1.0);
  return RealMod(360, std::acos(c) * kRadToDeg);
}

// Differences are interpolated without wrapping, so both ends need the same branch: -1 and 1, not
// 359 and 1, which would pass through 180. An early false leaves MinSep untouched.
bool CloseApproachSampled(double& MinSep, double D1Start, double D2Start, double TStart,
                          double D1End, double D2End, double TEnd, double Orb, double Window) {
  if (AngularSeparation(D1Start, D2Start) > Window || AngularSeparation(D1End, D2End) > Window)
    return false;
  MinSep = Window;
  for (int i = 1; i <= 50; ++i) {
    // Samples 1 and 50 fall on TStart and TEnd, so both ends count.
    const double t = Lerp(TStart, TEnd, 1, 50, i);
    const double d1 = Lerp(D1Start, D1End, TStart, TEnd, t);
    const double d2 = Lerp(D2Start, D2End, TStart, TEnd, t);
    MinSep = std::min(MinSep, AngularSeparation(d1, d2));
  }
  return MinSep < Orb;
}

bool CloseOppositionSampled(double& MinDist, double A1Start, double A2Start, double B1Start,
                            double B2Start, double TStart, double A1End, double A2End,
                            double B1End, double B2End, double TEnd, double Orb, double Window) {
  auto separation = [](double a1, double a2, double b1, double b2) {
    // The cosine product is symmetric, so passing the latitude difference first changes nothing.
    return AngularSeparation(AngleDiff(b1, b2), AngleDiff(a1, a2));
  };
  const double sStart = separation(A1Start, A2Start, B1Start, B2Start);
  const double sEnd = separation(A1End, A2End, B1End, B2End);
  // Distance from opposition is 180 minus the separation: with Window 5, a separation of 174° is
  // rejected and 176° passes.
  if (180 - Window > std::fabs(sStart) || 180 - Window > std::fabs(sEnd)) return false;
  MinDist = Window;
  for (int i = 1; i <= 50; ++i) {
    const double t = Lerp(TStart, TEnd, 1, 50, i);
    // Longitudes move along the shorter arc, so a body passing 0° is not swept round the circle.
    const double a1 =
        static_cast<double>(foundation::InterpAngle(A1Start, A1End, TStart, TEnd, t));
    const double a2 =
        static_cast<double>(foundation::InterpAngle(A2Start, A2End, TStart, TEnd, t));
    const double b1 = Lerp(B1Start, B1End, TStart, TEnd, t);
    const double b2 = Lerp(B2Start, B2End, TStart, TEnd, t);
    MinDist = std::min(MinDist, 180 - separation(a1, a2, b1, b2));
  }
  return MinDist < Orb;
}

}  // namespace astro
