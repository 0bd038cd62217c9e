#include "astro/position_drivers.h"

#include <iterator>
#include <limits>

#include "astro/coordinates.h"
#include "astro/sun_moon.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace astro {

namespace {

// Earth radii to AU.
constexpr double kAuPerEarthRadius = 4.26346e-5;
// Before this Te (JD 2305445.0) Uranus and Neptune take their longitude from mean elements.
constexpr double kOuterElementsBeforeTe = -3.0;

using PlanetSeries = EclipticPosition (*)(double);

struct PlanetTheory {
  PlanetSeries series;
  ReductionBody body;
};

// Indexed by type − 2.
constexpr PlanetTheory kPlanetTheories[] = {
    {MercurySeries, ReductionBody::Mercury}, {VenusSeries, ReductionBody::Venus},
    {MarsSeries, ReductionBody::Mars},       {JupiterSeries, ReductionBody::Jupiter},
    {SaturnSeries, ReductionBody::Saturn},   {UranusSeries, ReductionBody::Uranus},
    {NeptuneSeries, ReductionBody::Neptune}, {PlutoSeries, ReductionBody::Pluto},
};
static_assert(std::size(kPlanetTheories) == kLastPlanetType - kFirstPlanetType + 1);

// Ecliptic of date to the true equator of date, in polar form (R, declination, right ascension).
PolarVector ApparentEquatorial(const MomentFrame& frame, RectVector v) {
  EclipticToEquatorRect(frame, v);
  NutateEquatorRect(frame.Nutation, v);
  return RectToPolar(v);
}

MoonPositionResult MoonPositionIn(const MomentFrame& frame) {
  MoonPositionResult out;
  out.Apogee = foundation::RealMod(360, 334.329555 + 4069.03503 * frame.Te + 180.0);
  const MoonEquatorialPosition eq = MoonEquatorial(frame);
  out.Distance = eq.R * kAuPerEarthRadius;
  const EclipticDirection ecl = EquatorialToEcliptic(eq.Dec, eq.RA, frame);
  out.Longitude = ecl.Longitude;
  out.Latitude = ecl.Latitude;
  out.RightAscension = eq.RA;
  out.Declination = eq.Dec;
  return out;
}

// Te of a universal T, taken from the Sun when it was computed for the same T.
double DynamicalTimeOf(double T, const SunPositionResult& sun) {
  return sun.T == T ? sun.Te : foundation::UtToEt(T);
}

}  // namespace

SunPositionResult SunPosition(double T, ReductionMode mode) {
  SunPositionResult out = SunPositionAtTe(foundation::UtToEt(T), mode);
  out.T = T;
  return out;
}

SunPositionResult SunPositionAtTe(double Te, ReductionMode mode) {
  SunPositionResult out;
  out.T = std::numeric_limits<double>::quiet_NaN();
  out.Frame = MomentFrameAt(Te);
  const double TJ2000 = out.Frame.TJ2000;
  const EclipticPosition sun = SunSeries(TJ2000);
  out.Te = Te;
  out.Mode = mode;
  out.LastSunSeries = sun;
  out.Motion = SunReductionMotion(TJ2000, sun);
  out.HelioLatitude = -sun.B;

  const GeocentricVectors g =
      GeocentricReduction(TJ2000, ReductionBody::Sun, mode, EclipticPosition{}, out.Motion);
  const PolarVector eq = ApparentEquatorial(out.Frame, g.Geo);
  const EclipticDirection ecl = EquatorialToEcliptic(eq.Theta, eq.Phi, out.Frame);
  out.Longitude = ecl.Longitude;
  out.Latitude = ecl.Latitude;
  out.RightAscension = eq.Phi;
  out.Declination = eq.Theta;
  out.Distance = sun.R;
  out.LastSunApparent = {out.Longitude, sun.R};
  return out;
}

MoonPositionResult MoonPosition(double T) { return MoonPositionAtTe(foundation::UtToEt(T)); }

MoonPositionResult MoonPositionAtTe(double Te) { return MoonPositionIn(MomentFrameAt(Te)); }

MoonPositionResult MoonPosition(double T, const SunPositionResult& sun) {
  return MoonPositionAtTe(DynamicalTimeOf(T, sun), sun);
}

MoonPositionResult MoonPositionAtTe(double Te, const SunPositionResult& sun) {
  return MoonPositionIn(sun.Te == Te ? sun.Frame : MomentFrameAt(Te));
}

PlanetPositionResult PlanetPosition(int Type, double T, const SunPositionResult& sun,
                                    ReductionMode mode) {
  return PlanetPositionAtTe(Type, DynamicalTimeOf(T, sun), sun, mode);
}

PlanetPositionResult PlanetPositionAtTe(int Type, double Te, const SunPositionResult& sun,
                                        ReductionMode mode) {
  PlanetPositionResult out;
  if (Type < kFirstPlanetType || Type > kLastPlanetType) {
    const double m = foundation::MissingValue;
    return {m, m, m, m, m, m, m, m};
  }
  // The Sun must belong to this moment and mode.
  SunPositionResult recomputed;
  const SunPositionResult* ownSun = &sun;
  if (sun.Te != Te || sun.Mode != mode) {
    recomputed = SunPositionAtTe(Te, mode);
    ownSun = &recomputed;
  }
  const MomentFrame& frame = ownSun->Frame;

  const PlanetTheory& theory = kPlanetTheories[Type - kFirstPlanetType];
  const EclipticPosition helio = theory.series(frame.TJ2000);
  const GeocentricVectors g =
      GeocentricReduction(frame.TJ2000, theory.body, mode, helio, ownSun->Motion);

  const PolarVector h = RectToPolar(g.Helio);
  out.HelioDistance = h.R;
  out.HelioLatitude = h.Theta;
  out.HelioLongitude = h.Phi;

  const PolarVector eq = ApparentEquatorial(frame, g.Geo);
  out.Distance = eq.R;
  out.Declination = eq.Theta;
  out.RightAscension = eq.Phi;
  const EclipticDirection ecl = EquatorialToEcliptic(eq.Theta, eq.Phi, frame);
  out.Longitude = ecl.Longitude;
  out.Latitude = ecl.Latitude;

  if (Te < kOuterElementsBeforeTe && (theory.body == ReductionBody::Uranus ||
                                      theory.body == ReductionBody::Neptune)) {
    out.Longitude = OuterGeocentricLongitude(
        theory.body == ReductionBody::Uranus ? OuterPlanet::Uranus : OuterPlanet::Neptune, Te,
        ownSun->LastSunApparent);
  }
  return out;
}

}  // namespace astro
