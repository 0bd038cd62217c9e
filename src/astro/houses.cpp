#include "astro/houses.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "astro/coordinates.h"
#include "astro/sine_cosine.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace astro {

using foundation::ArcTan2Full;
using foundation::ChartRecord;
using foundation::IsMissing;
using foundation::MissingValue;
using foundation::RealMod;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;
constexpr double kDeg = 180 / kPi;

double SinDeg(double x) { return FastSin(x * kRad); }
double CosDeg(double x) { return FastCos(x * kRad); }
double TanDeg(double x) { return std::tan(x * kRad); }
// Radians. At and beyond the ends of the domain ArcSin gives ±π/2 and ArcCos 0 or π.
double ArcSin(double x) { return x >= 1 ? kPi / 2 : x <= -1 ? -kPi / 2 : std::asin(x); }
double ArcCos(double x) { return x >= 1 ? 0 : x <= -1 ? kPi : std::acos(x); }

// The longitude that rises with right ascension R (degrees) for the pole tangent q.
double AscendantOf(double R, double q, double cosEps, double sinEps) {
  return ArcTan2Deg(SinDeg(R), cosEps * CosDeg(R) - q * sinEps);
}

// The ecliptic longitude with right ascension R.
double LongitudeOfRightAscension(double R, double cosEps) {
  return ArcTan2Deg(SinDeg(R), CosDeg(R) * cosEps);
}

// The East Point for RAMC theta.
double EastPointOf(double theta, double cosEps) {
  return ArcTan2Deg(CosDeg(theta), -SinDeg(theta) * cosEps);
}

// Bounds of the semi-arc search of Placidus. Beyond the polar circle the equation may have no
// root; the search then gives up and the cusp is missing.
constexpr int kPlacidusMaxSteps = 2000;
constexpr double kPlacidusFirstStep = 10;
constexpr double kPlacidusLastStep = 0.0005;
constexpr int kPlacidusLevels = 17;  // 10° halved until at most 0.0005°

// Sines and cosines of the step sizes 10° / 2^k and of a third and two thirds of them, so that
// the search moves its trial points by rotation instead of new sines.
struct PlacidusStepTrig {
  double sinStep[kPlacidusLevels], cosStep[kPlacidusLevels];
  double sinThird[kPlacidusLevels], cosThird[kPlacidusLevels];
  double sinTwoThirds[kPlacidusLevels], cosTwoThirds[kPlacidusLevels];
};

const PlacidusStepTrig& StepTrig() {
  static const PlacidusStepTrig table = [] {
    PlacidusStepTrig t{};
    double step = kPlacidusFirstStep;
    for (int k = 0; k < kPlacidusLevels; ++k, step /= 2) {
      t.sinStep[k] = SinDeg(step);
      t.cosStep[k] = CosDeg(step);
      t.sinThird[k] = SinDeg(step / 3);
      t.cosThird[k] = CosDeg(step / 3);
      t.sinTwoThirds[k] = SinDeg(2 * step / 3);
      t.cosTwoThirds[k] = CosDeg(2 * step / 3);
    }
    return t;
  }();
  return table;
}

// The function whose root is the semi-arc, a·sin(theta + f·x) + cos x, evaluated directly.
double PlacidusFunction(double a, double theta, double f, double x) {
  return a * std::sin((theta + f * x) * kRad) + std::cos(x * kRad);
}

// The root of the semi-arc function within [lo, hi], where it changes sign, to the last bits
// of a double: regula falsi with the Illinois halving of the end that stays, so that a
// bracket of 0.0005° closes in a handful of steps, with bisection where the secant stalls.
double RefinePlacidusRoot(double a, double theta, double f, double lo, double hi) {
  double flo = PlacidusFunction(a, theta, f, lo);
  double fhi = PlacidusFunction(a, theta, f, hi);
  if (flo == 0) return lo;
  if (fhi == 0) return hi;
  // Rounding in the stepping search may put both ends on one side when the root lies at an
  // end: the end nearer to zero is then the root.
  if ((flo < 0) == (fhi < 0)) return std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
  int kept = 0;  // +1: lo stayed last time, -1: hi stayed
  for (int i = 0; i < 100 && hi - lo > 1e-13; ++i) {
    double x = (lo * fhi - hi * flo) / (fhi - flo);
    if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
    const double fx = PlacidusFunction(a, theta, f, x);
    if (fx == 0) return x;
    if ((fx < 0) == (flo < 0)) {
      lo = x;
      flo = fx;
      if (kept == -1) fhi *= 0.5;
      kept = -1;
    } else {
      hi = x;
      fhi = fx;
      if (kept == 1) flo *= 0.5;
      kept = 1;
    }
  }
  return std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
}

// The semi-arc x solving a·sin(theta + f·x) + cos x = 0 for f = thirds/3 (thirds -3..2, not 0):
// stepping from 0 in 10° steps, keeping x and halving the step whenever the function changes
// sign over it, until it changes sign over a step of at most 0.0005°; the root is then solved
// within that last step. MissingValue when no sign change is met within the step bound.
double PlacidusSemiArc(double a, double theta, int thirds) {
  const PlacidusStepTrig& t = StepTrig();
  const int n = thirds < 0 ? -thirds : thirds;
  const double sign = thirds < 0 ? -1 : 1;
  const double* sinF = n == 3 ? t.sinStep : n == 2 ? t.sinTwoThirds : t.sinThird;
  const double* cosF = n == 3 ? t.cosStep : n == 2 ? t.cosTwoThirds : t.cosThird;
  // sin and cos of x and of theta + f·x at the current x.
  double sx = 0, cx = 1;
  double sp = SinDeg(theta), cp = CosDeg(theta);
  double x = 0;
  double step = kPlacidusFirstStep;
  int level = 0;
  double fx = a * sp + cx;
  // The last step over which the function changed sign (or ended at zero).
  double lo = 0, hi = 0;
  bool bracketed = false;
  const auto root = [&] { return RefinePlacidusRoot(a, theta, thirds / 3.0, lo, hi); };
  for (int i = 0; i < kPlacidusMaxSteps; ++i) {
    const double sxn = sx * t.cosStep[level] + cx * t.sinStep[level];
    const double cxn = cx * t.cosStep[level] - sx * t.sinStep[level];
    const double sf = sign * sinF[level];
    const double spn = sp * cosF[level] + cp * sf;
    const double cpn = cp * cosF[level] - sp * sf;
    const double fnext = a * spn + cxn;
    const double product = fx * fnext;
    if (product <= 0) {
      lo = x;
      hi = x + step;
      bracketed = true;
    }
    if (product < 0) {
      step /= 2;
      if (++level == kPlacidusLevels) return root();
    } else {
      x += step;
      fx = fnext;
      sx = sxn;
      cx = cxn;
      sp = spn;
      cp = cpn;
    }
    if (product <= 0 && step <= kPlacidusLastStep) return root();
  }
  return bracketed ? root() : MissingValue;
}

void PlacidusCusps(HouseCuspArray& c, double theta, double phi, double cosEps, double tanEps) {
  const double a = TanDeg(phi) * tanEps;
  for (int n = 7; n <= 12; ++n) {
    const double f = (n - 10) / 3.0;
    double R = theta;
    if (n != 10) {  // the Midheaven does not depend on the semi-arc
      const double x = PlacidusSemiArc(a, theta, n - 10);
      if (IsMissing(x)) {
        c[n] = c[n - 6] = MissingValue;
        continue;
      }
      R = theta + f * x;
    }
    c[n] = LongitudeOfRightAscension(R, cosEps);
    c[n - 6] = c[n] + 180;
  }
}

void TopocentricCusps(HouseCuspArray& c, double theta, double phi, double cosEps,
                      double sinEps) {
  const double tanPhi = TanDeg(phi);
  const double sinPhi = SinDeg(phi);
  const double cosPhi = CosDeg(phi);
  const double sinTh = SinDeg(theta);
  const double cosTh = CosDeg(theta);
  const double w1 = cosEps, w2 = sinTh * sinEps, w3 = -sinEps * cosTh;
  for (int n = 1; n <= 6; ++n) {
    const int U = n - 1;
    const double V = tanPhi * (1 - U / 3.0);
    const double W = std::sqrt(V * V + 1);
    const double u1 = V / W, u2 = -CosDeg(30.0 * U) / W, u3 = SinDeg(30.0 * U) / W;
    double c1 = u2 * w3 - u3 * w2;
    double c2 = u3 * w1 - u1 * w3;
    double c3 = u1 * w2 - u2 * w1;
    const bool flip = n == 1 ? c3 < 0 : c1 * sinPhi - c2 * cosPhi > 0;
    if (flip) {
      c1 = -c1;
      c2 = -c2;
      c3 = -c3;
    }
    c[n] = ArcTan2Deg(c3 * cosTh * cosEps - c2 * sinTh * cosEps + c1 * sinEps,
                      -c3 * sinTh - c2 * cosTh);
    c[n + 6] = c[n] + 180;
  }
}

// Whether this thread computes for a user (AttendedChartScope) and is putting the question now:
// per-thread state of the high-latitude rule, so that worker threads never ask and a
// computation inside the question does not ask again.
thread_local int t_attended_depth = 0;
thread_local bool t_asking = false;

}  // namespace

const std::array<const char*, NumHouseSystems> HouseSystemNames = {
    "ТОПОЦЕНТРИЧЕСКАЯ",     "ПЛАЦИДУС",          "РЕГИМОНТАНУС",    "КОМПАНУС",
    "КОХ",                  "РАВНОДОМНАЯ ОТН. ASC", "РАВНОДОМНАЯ ОТН. MC", "СОЛНЕЧНАЯ",
    "РАВНОДОМНАЯ ОТН. EP", "1 ДЕНЬ - 12 EP",     "MORINUS",         "WHOLE HOUSE",
};

// ---------------------------------------------------------------------------------------------
// Sidereal time and coordinates

namespace {

// The universal hours of the day of T as TToDate gives them (a moment within about a
// millisecond of midnight counts as midnight), without the calendar date.
double UniversalHours(double T) {
  long double x = static_cast<long double>(T) * 36525 + 2415020 + 0.5L;
  const long double midnight = std::rint(x);
  if (std::fabs(x - midnight) < 1e-8L) x = midnight;
  return static_cast<double>((x - std::floor(x)) * 24);
}

}  // namespace

double SiderealTime(double T, double Longitude) {
  return RealMod(24, 6.6460659 + 2400.051262 * T + 0.00002581 * T * T + Longitude / 15 +
                         UniversalHours(T));
}

double EquationOfEquinoxes(double T) {
  return NutationAt(foundation::UtToEt(T) - 1).PsiCosEps * kDeg;
}

double ApparentSiderealTime(double T, double Longitude) {
  return RealMod(24, SiderealTime(T, Longitude) + EquationOfEquinoxes(T) / 15);
}

double SiderealTurns(double T) { return 0.276919389 + 100.0021359 * T + 0.000001075 * T * T; }

double Obliquity(double T) {
  return 23.452294 - 0.0130125 * T - 0.00000164 * T * T + 0.000000503 * T * T * T +
         (9.21 + 0.00091 * T) * CosDeg(259.1833 - 1934.142 * T + 0.002078 * T * T) / 3600;
}

void EclipticToEquatorial(double T, double Lon, double Lat, double& RightAscension,
                          double& Declination) {
  const double eps = Obliquity(T);
  const double sl = SinDeg(Lon), cl = CosDeg(Lon), sb = SinDeg(Lat), cb = CosDeg(Lat);
  const double se = SinDeg(eps), ce = CosDeg(eps);
  Declination = ArcSin(sl * cb * se + ce * sb) * kDeg;
  RightAscension = ReduceLongitude(ArcTan2Deg(sl * cb * ce - se * sb, cl * cb));
}

void EclipticPointToEquatorial(double T, double Lon, double& RightAscension, double& Declination) {
  const double eps = Obliquity(T);
  RightAscension = ArcTan2Deg(SinDeg(Lon) * CosDeg(eps), CosDeg(Lon));
  Declination = ArcSin(SinDeg(Lon) * SinDeg(eps)) * kDeg;
}

double ArcTan2Deg(double Y, double X) { return ArcTan2Full(Y, X) * kDeg; }

double ReduceLongitude(double X) {
  if (X >= 0 && X < 360) return X;  // what RealMod gives back unchanged
  const double r = RealMod(360, X);
  return r >= 360 ? r - 360 : r;
}

void Topocentric(double& Lon, double& Lat, double GeoLon, double GeoLat, double Latitude,
                 double Longitude, double T, double Distance) {
  if (!(Distance > 0)) {
    Lon = GeoLon;
    Lat = GeoLat;
    return;
  }
  const double theta = 15 * SiderealTime(T, Longitude);
  const double eps = Obliquity(T);
  const double sp = SinDeg(0.00244277 / Distance);
  const double sl = SinDeg(GeoLon), cl = CosDeg(GeoLon);
  const double sb = SinDeg(GeoLat), cb = CosDeg(GeoLat);
  const double sphi = SinDeg(Latitude), cphi = CosDeg(Latitude);
  const double se = SinDeg(eps), ce = CosDeg(eps);
  const double sth = SinDeg(theta), cth = CosDeg(theta);
  const double D = cb * cl - cphi * sp * cth;
  const double lon = ReduceLongitude(ArcTan2Deg(cb * sl - (se * sphi + ce * cphi * sth) * sp, D));
  Lon = lon;
  Lat = std::atan(CosDeg(lon) * (sb - (ce * sphi - se * cphi * sth) * sp) / D) * kDeg;
}

// ---------------------------------------------------------------------------------------------
// House cusps

void HouseCuspsOfSystem(int System, const ChartRecord& Chart, HouseCuspArray& Cusps, double T,
                        double Longitude, double Latitude) {
  if (System < 0 || System >= NumHouseSystems) return;
  const double theta = 15 * SiderealTime(T, 0) + EquationOfEquinoxes(T) + Longitude;
  const double eps = Obliquity(T);
  const double sinEps = SinDeg(eps), cosEps = CosDeg(eps), tanEps = TanDeg(eps);
  const double phi = std::atan(TanDeg(Latitude)) * kDeg;
  const double tanPhi = TanDeg(phi);
  auto H = [](int n) { return 30.0 * n + 60; };
  HouseCuspArray& c = Cusps;

  switch (System) {
    case HouseTopocentric:
      TopocentricCusps(c, theta, phi, cosEps, sinEps);
      break;
    case HousePlacidus:
      PlacidusCusps(c, theta, phi, cosEps, tanEps);
      break;
    case HouseRegiomontanus:
      for (int n = 1; n <= 12; ++n)
        c[n] = AscendantOf(theta + H(n), tanPhi * SinDeg(H(n)), cosEps, sinEps);
      break;
    case HouseCampanus:
      for (int n = 1; n <= 12; ++n) {
        const double A = ArcTan2Deg(CosDeg(phi) * SinDeg(H(n)), CosDeg(H(n)));
        c[n] = AscendantOf(theta + A, tanPhi * SinDeg(A), cosEps, sinEps);
      }
      break;
    case HouseKoch: {
      const double D = ArcSin(SinDeg(theta) * tanPhi * tanEps) * kDeg;
      for (int n = 1; n <= 12; ++n) {
        const double h = RealMod(360, H(n));
        const bool east = h >= 0 && h < 180;
        const double k = east ? h / 90 - 1 : h / 90 - 3;
        const double s = east ? 1 : -1;
        c[n] = AscendantOf(theta + h + k * D, s * tanPhi, cosEps, sinEps);
      }
      break;
    }
    case HouseEqualAscendant: {
      const double asc = AscendantOf(theta + 90, tanPhi, cosEps, sinEps);
      for (int n = 1; n <= 12; ++n) c[n] = asc + 30.0 * (n - 1);
      break;
    }
    case HouseEqualMidheaven: {
      const double thetaPlace = 15 * ApparentSiderealTime(T, Longitude);
      const double mc = RealMod(360, LongitudeOfRightAscension(thetaPlace, cosEps));
      for (int n = 1; n <= 12; ++n) c[n] = RealMod(360, mc + 30.0 * (n - 10));
      break;
    }
    case HouseSolar: {
      const double sun = Chart.GeoLon[foundation::SlotSun];
      for (int n = 1; n <= 12; ++n) c[n] = IsMissing(sun) ? MissingValue : sun + 30.0 * (n - 1);
      break;
    }
    case HouseEqualEastPoint: {
      const double ep = EastPointOf(15 * ApparentSiderealTime(T, Longitude), cosEps);
      for (int n = 1; n <= 12; ++n) c[n] = RealMod(360, ep + 30.0 * (n - 1));
      break;
    }
    case HouseTwelveEastPoints:
      for (int n = 1; n <= 12; ++n) {
        const double t =
            T + (1 - 1 / foundation::TropicalYear) * foundation::OneDay * (n - 1) / 12;
        c[n] = RealMod(360, EastPointOf(15 * ApparentSiderealTime(t, Longitude), cosEps));
      }
      break;
    case HouseMorinus:
      for (int n = 1; n <= 12; ++n) {
        const double R = theta + H(n);
        c[n] = ArcTan2Deg(SinDeg(R) * cosEps, CosDeg(R));
      }
      break;
    case HouseWholeSign: {
      const double asc = AscendantOf(theta + 90, tanPhi, cosEps, sinEps);
      const double first = 30.0 * static_cast<double>(foundation::Trunc(asc / 30));
      for (int n = 1; n <= 12; ++n) c[n] = first + 30.0 * (n - 1);
      break;
    }
    default:
      break;
  }
}

void HouseCusps(const ChartRecord& Chart, HouseCuspArray& Cusps, double T, double Longitude,
                double Latitude, int HouseSystem, PolarHouseRule* Rule) {
  HouseCuspsOfSystem(HouseSystemFor(Chart, HouseSystem, Rule), Chart, Cusps, T, Longitude,
                     Latitude);
}

// ---------------------------------------------------------------------------------------------
// High latitudes

bool IsPolarChart(const ChartRecord& Chart) {
  return std::fabs(Chart.Latitude) > PolarLatitudeLimit;
}

int PolarHouseRule::SystemFor(const ChartRecord& Chart, int HouseSystem) {
  const int system = HouseSystem;
  if (system > HouseKoch || !IsPolarChart(Chart)) return system;
  int answer = answer_.load();
  if (answer == kUnanswered && t_attended_depth > 0 && !t_asking && question_) {
    t_asking = true;
    std::optional<int> chosen;
    try {
      chosen = question_();
    } catch (...) {
      chosen.reset();
    }
    t_asking = false;
    const int given = chosen && *chosen >= HouseEqualAscendant && *chosen <= HouseMorinus
                          ? *chosen
                          : kKeepSystem;
    int expected = kUnanswered;
    answer_.compare_exchange_strong(expected, given);
    answer = answer_.load();
  }
  if (answer == kKeepSystem) return system;
  if (answer != kUnanswered) return answer;
  return PolarProposedHouseSystem;
}

std::optional<int> PolarHouseRule::Answer(int HouseSystem) const {
  const int answer = answer_.load();
  if (answer == kUnanswered) return std::nullopt;
  if (answer == kKeepSystem) return HouseSystem;
  return answer;
}

int HouseSystemFor(const ChartRecord& Chart, int HouseSystem, PolarHouseRule* Rule) {
  if (Rule) return Rule->SystemFor(Chart, HouseSystem);
  if (HouseSystem > HouseKoch || !IsPolarChart(Chart)) return HouseSystem;
  return PolarProposedHouseSystem;
}

AttendedChartScope::AttendedChartScope() { ++t_attended_depth; }
AttendedChartScope::~AttendedChartScope() { --t_attended_depth; }

// ---------------------------------------------------------------------------------------------
// Mundane positions

namespace {

// Bound of the root search of MundanePositionOf; it answers its last estimate when reached.
constexpr int kMundaneMaxSteps = 100;

// The sine and cosine of angle + d (radians) from those of angle: for a small d turned
// (TurnedBy), otherwise by a new sine and cosine.
void TurnBy(double angle, double d, double& s, double& c) {
  const SineCosine turned = std::fabs(d) >= 0.01 ? SinCos(angle + d) : TurnedBy({s, c}, d);
  s = turned.S;
  c = turned.C;
}

// The root of F(x) = sin(x + H) + c0 + k·x (degrees) between a and b, where F is monotonic and
// changes sign (fa, fb): Newton steps from the secant point, with the bracket narrowed at each
// step and a step that would leave it replaced by a bisection; once |F| < 1e-10 one more Newton
// step takes the root to the last digits. The sine of each new point comes from the one before.
double MundaneRoot(double H, double c0, double k, double a, double b, double fa, double fb) {
  double x = (b * fa - a * fb) / (fa - fb);
  double angle = (x + H) * kRad;
  const SineCosine first = SinCos(angle);
  double sine = first.S, cosine = first.C;
  for (int i = 0; i < kMundaneMaxSteps; ++i) {
    const double f = sine + c0 + k * x;
    const double slope = cosine * kRad + k;
    if (std::fabs(f) < 1e-10) {
      const double last = x - f / slope;
      return last >= a && last <= b ? last : x;
    }
    if ((f < 0) == (fa < 0)) {
      a = x;
      fa = f;
    } else {
      b = x;
    }
    const double newton = x - f / slope;
    const double next = newton > a && newton < b ? newton : 0.5 * (a + b);
    TurnBy(angle, (next - x) * kRad, sine, cosine);
    x = next;
    angle = (x + H) * kRad;
  }
  return x;
}

}  // namespace

namespace {

// What the mundane positions of one chart share: the place's latitude and its functions.
struct LatitudeTerms {
  double phi, sinPhi, cosPhi, tanPhi;
  explicit LatitudeTerms(double latitude)
      : phi(latitude),
        sinPhi(SinDeg(latitude)),
        cosPhi(CosDeg(latitude)),
        tanPhi(TanDeg(latitude)) {}
};

double MundaneAt(const LatitudeTerms& place, double Declination, double RightAscension,
                 double RAMC) {
  const double H = RAMC - RightAscension;
  const double sinDecl = SinDeg(Declination), cosDecl = CosDeg(Declination);
  const double cosH = CosDeg(H);
  const bool above = sinDecl * place.sinPhi + cosDecl * place.cosPhi * cosH > 0;
  const double g = place.tanPhi * (sinDecl / cosDecl);

  if (g >= -kPi / 2 && g <= kPi / 2) {
    const double k = above ? g / 90 : -g / 90;
    const double c0 = above ? 0 : 2 * g;
    const double lo = above ? -90 : 90;
    const double hi = above ? 90 : 270;
    // F(x) = sin(x + H) + c0 + k·x turns where cos(x + H) = -k·180/π, at x + H = ±A: there,
    // and at the ends, where sin(x + H) is ±cos H, it needs no sine.
    const double cosA = -k * 180 / kPi;
    const double A = ArcCos(cosA) * kDeg;
    const double sinA = std::fabs(cosA) >= 1 ? 0 : std::sqrt(1 - cosA * cosA);
    const double r1 = A - H + 360.0 * foundation::FloorInt((H + hi) / 360 - A / 360);
    const double r2 = -H - A + 360.0 * foundation::FloorInt((H + hi) / 360 + A / 360);
    // The interval cut at the turning points of F that lie inside it, in ascending order.
    // sin(lo + H) and sin(hi + H): cos H at -90 and 90, -cos H at 270.
    const double sinLo = above ? -cosH : cosH, sinHi = above ? cosH : -cosH;
    double cuts[4], sines[4];
    int count = 0;
    cuts[count] = lo;
    sines[count++] = sinLo;
    const bool keep1 = r1 > lo && r1 <= hi;
    const bool keep2 = r2 > lo && r2 <= hi;
    if (keep1 && keep2) {
      const bool firstLower = r1 <= r2;
      cuts[count] = firstLower ? r1 : r2;
      sines[count++] = firstLower ? sinA : -sinA;
      cuts[count] = firstLower ? r2 : r1;
      sines[count++] = firstLower ? -sinA : sinA;
    } else if (keep1) {
      cuts[count] = r1;
      sines[count++] = sinA;
    } else if (keep2) {
      cuts[count] = r2;
      sines[count++] = -sinA;
    }
    cuts[count] = hi;
    sines[count++] = sinHi;
    double fa = sines[0] + c0 + k * cuts[0];
    for (int i = 0; i + 1 < count; ++i) {
      const double a = cuts[i], b = cuts[i + 1];
      const double fb = sines[i + 1] + c0 + k * b;
      if (fa * fb < 0) {
        const double d = MundaneRoot(H, c0, k, a, b, fa, fb);
        return std::isfinite(d) ? RealMod(360, d - 90) : MissingValue;
      }
      fa = fb;
    }
    return MissingValue;
  }

  double w = RealMod(360, RightAscension - RAMC + 270);
  double delta = Declination;
  bool fromFormula;
  double x0 = 0;
  if (g > kPi / 2) {
    if (w > 180) {
      w -= 180;
      delta = -delta;
      fromFormula = true;
    } else {
      fromFormula = false;
      x0 = w > 90 ? 0 : kPi;
    }
  } else {
    if (w > 180) {
      w -= 180;
      delta = -delta;
      fromFormula = false;
      x0 = w > 90 ? 0 : kPi;
    } else {
      fromFormula = true;
    }
  }
  const double wr = w * kRad;
  const double C = place.tanPhi * TanDeg(delta);
  const double B = 2 * C / kPi;
  if (fromFormula) x0 = (wr - C) / (1 - B);
  double x = x0;
  for (int i = 0; i < 10; ++i) {
    const double s = FastSin(x - wr);
    const double E = B * x - C - s;
    const double G = FastCos(x - wr) - B;
    x = x + E / G + s * E * E / (2 * G * G * G);
  }
  const double result = x * kDeg + (above ? 180 : 0);
  return std::isfinite(result) ? result : MissingValue;
}

}  // namespace

double MundanePositionOf(double Latitude, double Declination, double RightAscension,
                         double RAMC) {
  return MundaneAt(LatitudeTerms(Latitude), Declination, RightAscension, RAMC);
}

void MundanePositionsAt(double Latitude, double RAMC, const foundation::BodyArray& RightAscension,
                        const foundation::BodyArray& Declination, foundation::BodyArray& Mundane) {
  Mundane.fill(MissingValue);
  const LatitudeTerms place(Latitude);
  for (int i = 0; i < foundation::NumBodySlots; ++i) {
    if (IsMissing(RightAscension[i]) || IsMissing(Declination[i])) continue;
    const double m = MundaneAt(place, Declination[i], RightAscension[i], RAMC);
    if (!IsMissing(m)) Mundane[i] = ReduceLongitude(m);
  }
}

void MundanePositions(const ChartRecord& Chart, const foundation::BodyArray& RightAscension,
                      const foundation::BodyArray& Declination, foundation::BodyArray& Mundane) {
  const double longitude = foundation::DmsToDeg(Chart.Longitude);
  MundanePositionsAt(foundation::DmsToDeg(Chart.Latitude),
                     15 * ApparentSiderealTime(Chart.T, longitude),
                     RightAscension, Declination, Mundane);
}

}  // namespace astro
