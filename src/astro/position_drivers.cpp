/*
 * Turns a moment into positions of the Sun, the Moon and the planets. A body's series goes through
 * the geocentric reduction (the Moon has its own route), is turned to the equator of date and read
 * back as ecliptic longitude and latitude. The Sun comes first, because its result carries the
 * moment's frame, reduction motion and apparent place, which the planets reuse and of which the
 * Moon takes the frame. The single-body calls check that a given Sun fits the moment, while
 * PositionsAtTwoMoments builds matching Suns itself.
 */
#include "astro/position_drivers.h"

#include <cmath>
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

// Joins the two numberings: type 2 (Mercury) is reduction body 1 and type 3 (Venus) is body 2,
// while from Mars on both numbers agree.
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
// Catches a missing or extra row, but not rows in the wrong order.
static_assert(std::size(kPlanetTheories) == kLastPlanetType - kFirstPlanetType + 1);

// Ecliptic of date to the true equator of date.
RectVector ApparentEquatorial(const MomentFrame& frame, RectVector v) {
  // Nutation is applied to equatorial coordinates, so the turn to the equator has to come first. v
  // is a copy, and the caller's vector stays as it was.
  EclipticToEquatorRect(frame, v);
  NutateEquatorRect(frame.Nutation, v);
  return v;
}

// Gives the distance alone when the polar angles are not wanted.
double Length(const RectVector& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }

MoonPositionResult MoonPositionIn(const MomentFrame& frame, PositionDetail detail,
                                  const MoonEclipticPosition& series) {
  MoonPositionResult out;
  // Linear in Te and independent of the series; the added 180 degrees take the opposite point. At
  // Te = 0 the sum 514.329555 is reduced to 154.329555.
  out.Apogee = foundation::RealMod(360, 334.329555 + 4069.03503 * frame.Te + 180.0);
  const RectVector v = MoonEquatorialRect(frame, series);
  const EclipticDirection ecl = EquatorialToEcliptic(v, frame);
  out.Longitude = ecl.Longitude;
  out.Latitude = ecl.Latitude;
  if (detail == PositionDetail::Full) {
    const PolarVector eq = RectToPolar(v);
    // The series vector is in Earth radii: 60 of them become about 0.00256 AU.
    out.Distance = eq.R * kAuPerEarthRadius;
    out.RightAscension = eq.Phi;
    out.Declination = eq.Theta;
  } else {
    out.Distance = Length(v) * kAuPerEarthRadius;
    out.RightAscension = out.Declination = foundation::MissingValue;
  }
  return out;
}

MoonPositionResult MoonPositionIn(const MomentFrame& frame, PositionDetail detail) {
  return MoonPositionIn(frame, detail, MoonSeries(frame.TJ2000));
}

// Te of a universal T, taken from the Sun when it was computed for the same T.
double DynamicalTimeOf(double T, const SunPositionResult& sun) {
  // An exact comparison, meant for a Sun computed from the very same T. A Sun from SunPositionAtTe
  // carries NaN in T, which equals nothing, so the time is then converted anew.
  return sun.T == T ? sun.Te : foundation::UtToEt(T);
}

}  // namespace

SunPositionResult SunPosition(double T, ReductionMode mode, PositionDetail detail) {
  SunPositionResult out = SunPositionAtTe(foundation::UtToEt(T), mode, detail);
  // Set afterwards, because SunPositionAtTe knows only the dynamical time and leaves T as NaN.
  out.T = T;
  return out;
}

namespace {

// The Sun at the frame's moment from its series there.
SunPositionResult SunFromSeries(const MomentFrame& frame, ReductionMode mode,
                                PositionDetail detail, const EclipticPosition& sun) {
  SunPositionResult out;
  out.T = std::numeric_limits<double>::quiet_NaN();
  out.Frame = frame;
  const double TJ2000 = frame.TJ2000;
  out.Te = frame.Te;
  out.Mode = mode;
  out.LastSunSeries = sun;
  // Kept in the result so that each planet of this moment can reuse it in its own reduction.
  out.Motion = SunReductionMotion(TJ2000, sun);
  // Seen from the Sun, the Earth lies in the opposite direction, so the latitude changes sign.
  out.HelioLatitude = -sun.B;

  // The all-zero position puts the body at the Sun itself, leaving its place as seen from the
  // Earth.
  const GeocentricVectors g =
      GeocentricReduction(TJ2000, ReductionBody::Sun, mode, EclipticPosition{}, out.Motion);
  const RectVector v = ApparentEquatorial(out.Frame, g.Geo);
  const EclipticDirection ecl = EquatorialToEcliptic(v, out.Frame);
  out.Longitude = ecl.Longitude;
  out.Latitude = ecl.Latitude;
  if (detail == PositionDetail::Full) {
    const PolarVector eq = RectToPolar(v);
    out.RightAscension = eq.Phi;
    out.Declination = eq.Theta;
  } else {
    out.RightAscension = out.Declination = foundation::MissingValue;
  }
  // The distance is the series' own radius, not the length of the reduced vector.
  out.Distance = sun.R;
  // Read by PlanetFromSeries for the early longitudes of Uranus and Neptune.
  out.LastSunApparent = {out.Longitude, sun.R};
  return out;
}

}  // namespace

SunPositionResult SunPositionAtTe(double Te, ReductionMode mode, PositionDetail detail) {
  const MomentFrame frame = MomentFrameAt(Te);
  return SunFromSeries(frame, mode, detail, SunSeries(frame.TJ2000));
}

MoonPositionResult MoonPosition(double T) { return MoonPositionAtTe(foundation::UtToEt(T)); }

MoonPositionResult MoonPositionAtTe(double Te) {
  return MoonPositionIn(MomentFrameAt(Te), PositionDetail::Full);
}

MoonPositionResult MoonPosition(double T, const SunPositionResult& sun, PositionDetail detail) {
  return MoonPositionAtTe(DynamicalTimeOf(T, sun), sun, detail);
}

MoonPositionResult MoonPositionAtTe(double Te, const SunPositionResult& sun,
                                    PositionDetail detail) {
  // Only the frame is taken from the Sun, so its mode does not matter here.
  return MoonPositionIn(sun.Te == Te ? sun.Frame : MomentFrameAt(Te), detail);
}

namespace {

// A planet at Te from its series at that moment, with the Sun of the same moment and mode.
PlanetPositionResult PlanetFromSeries(const PlanetTheory& theory, double Te,
                                      const EclipticPosition& helio, const SunPositionResult& sun,
                                      ReductionMode mode, PositionDetail detail) {
  const double m = foundation::MissingValue;
  PlanetPositionResult out;
  // The frame and the motion come from the Sun, so the caller must pass one that belongs to Te and
  // mode.
  const MomentFrame& frame = sun.Frame;
  const GeocentricVectors g =
      GeocentricReduction(frame.TJ2000, theory.body, mode, helio, sun.Motion);

  const RectVector v = ApparentEquatorial(frame, g.Geo);
  const EclipticDirection ecl = EquatorialToEcliptic(v, frame);
  out.Longitude = ecl.Longitude;
  out.Latitude = ecl.Latitude;
  if (detail == PositionDetail::Full) {
    // The heliocentric vector was built from the series' own polar position.
    out.HelioDistance = helio.R;
    out.HelioLatitude = helio.B;
    out.HelioLongitude = foundation::RealMod(360, helio.L);
    const PolarVector eq = RectToPolar(v);
    out.Distance = eq.R;
    out.Declination = eq.Theta;
    out.RightAscension = eq.Phi;
  } else {
    out.Distance = Length(v);
    out.HelioDistance = out.HelioLatitude = out.HelioLongitude = m;
    out.Declination = out.RightAscension = m;
  }

  // Replaces the longitude alone; latitude, distances and equatorial coordinates stay as derived
  // from the series.
  if (Te < kOuterElementsBeforeTe && (theory.body == ReductionBody::Uranus ||
                                      theory.body == ReductionBody::Neptune)) {
    out.Longitude = OuterGeocentricLongitude(
        theory.body == ReductionBody::Uranus ? OuterPlanet::Uranus : OuterPlanet::Neptune, Te,
        sun.LastSunApparent);
  }
  return out;
}

}  // namespace

PlanetPositionResult PlanetPosition(int Type, double T, const SunPositionResult& sun,
                                    ReductionMode mode, PositionDetail detail) {
  return PlanetPositionAtTe(Type, DynamicalTimeOf(T, sun), sun, mode, detail);
}

PlanetPositionResult PlanetPositionAtTe(int Type, double Te, const SunPositionResult& sun,
                                        ReductionMode mode, PositionDetail detail) {
  const double m = foundation::MissingValue;
  // A type outside 2 to 9 gets MissingValue in all eight fields, and this test also guards the
  // index into kPlanetTheories.
  if (Type < kFirstPlanetType || Type > kLastPlanetType) return {m, m, m, m, m, m, m, m};
  // The Sun must belong to this moment and mode.
  SunPositionResult recomputed;
  const SunPositionResult* ownSun = &sun;
  // The mode counts as well as the time, since LastSunApparent holds a longitude reduced in that
  // mode. The substitute needs no equatorial coordinates, hence the Ecliptic detail, and it lives
  // until the function returns.
  if (sun.Te != Te || sun.Mode != mode) {
    recomputed = SunPositionAtTe(Te, mode, PositionDetail::Ecliptic);
    ownSun = &recomputed;
  }
  const PlanetTheory& theory = kPlanetTheories[Type - kFirstPlanetType];
  return PlanetFromSeries(theory, Te, theory.series(ownSun->Frame.TJ2000), *ownSun, mode, detail);
}

void PositionsAtTwoMoments(double T0, double T1, ReductionMode mode, PositionDetail detail0,
                           PositionDetail detail1, const PlanetTypeSet& planets,
                           BodyPositions& at0, BodyPositions& at1) {
  const MomentFrame frame0 = MomentFrameAt(foundation::UtToEt(T0));
  const MomentFrame frame1 = MomentFrameAt(foundation::UtToEt(T1));
  const double TJ0 = frame0.TJ2000, TJ1 = frame1.TJ2000;
  const double Te0 = frame0.Te, Te1 = frame1.Te;
  EclipticPosition sun0, sun1;
  SunSeriesAtTwoMoments(TJ0, TJ1, sun0, sun1);
  at0.Sun = SunFromSeries(frame0, mode, detail0, sun0);
  // With T filled in, later calls for the same universal time can reuse this Sun and its Te.
  at0.Sun.T = T0;
  at1.Sun = SunFromSeries(frame1, mode, detail1, sun1);
  at1.Sun.T = T1;

  MoonEclipticPosition moon0, moon1;
  MoonSeriesAtTwoMoments(TJ0, TJ1, moon0, moon1);
  at0.Moon = MoonPositionIn(at0.Sun.Frame, detail0, moon0);
  at1.Moon = MoonPositionIn(at1.Sun.Frame, detail1, moon1);

  for (int type = kFirstPlanetType; type <= kLastPlanetType; ++type) {
    // Entries of planets not asked for are left as the caller passed them.
    if (!planets[type]) continue;
    const PlanetTheory& theory = kPlanetTheories[type - kFirstPlanetType];
    EclipticPosition helio0, helio1;
    PlanetSeriesAtTwoMoments(type, TJ0, TJ1, helio0, helio1);
    // No check of the Sun is needed here: both were made above from the same frames and mode.
    at0.Planets[type] = PlanetFromSeries(theory, Te0, helio0, at0.Sun, mode, detail0);
    at1.Planets[type] = PlanetFromSeries(theory, Te1, helio1, at1.Sun, mode, detail1);
  }
}

}  // namespace astro
