// Kind 26, aspects of numbered asteroids to the chart objects: the asteroids' positions come from
// the outside ephemeris library (body 10000 + number) at the moments of their side; the event
// holds while the aspect stands within its orb, graded by the orb strength, or, as a
// culmination, in the step in which it becomes exact.

#include <limits>

#include "astro/swiss_ephemeris.h"
#include "events/evaluation_frame.h"
#include "events/evaluation_helpers.h"

namespace events::evaluation {

namespace {

constexpr int32_t kAsteroidBodyBase = 10000;

// The asteroid's geocentric longitude at moment T, MissingValue where the library has none.
double AsteroidLongitude(const Frame& F, int32_t Number, double T) {
  double lon, lat, hlon, hlat, ra, decl, hdist, dist;
  astro::SwissBodyPosition(*F.S.Library, F.S.Calc, kAsteroidBodyBase + Number, T, lon, lat, hlon,
                           hlat, ra, decl, hdist, dist);
  return lon;
}

}  // namespace

bool AsteroidEphemerisReady(const ScanSettings& S) {
  return S.Library && astro::SwissAvailable(*S.Library);
}

bool EvaluateAsteroidAspect(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                            EventOccurrence* Out) {
  const AsteroidAspectOcc& p = Occ.AsteroidAspect;
  if (p.ATA2 <= 0 || p.ATA2 > std::numeric_limits<int32_t>::max() - kAsteroidBodyBase ||
      !AsteroidEphemerisReady(F.S))
    return false;
  const int aspect = p.ATA3;
  const bool transitAsteroid = p.ATA1 == ChartTransit;
  // The asteroid at the two moments of its side, kept while the scan tries its other aspects
  // and objects.
  PairSamples& s = F.Pair;
  s.For(p.ATA2);
  const double* asteroid = s.A;
  auto load = [&](int m) {
    s.Need(m, [&](int k) {
      const double t = transitAsteroid ? F.TransitT(k) : F.Chart(k).T;
      s.A[k] = AsteroidLongitude(F, p.ATA2, t);
    });
  };
  auto planet = [&](int m) { return F.Value(p.ATA4, false, ArrayGeoLon, p.ATA5, m); };
  auto dev = [&](int m, int k) { return F.AspectOffset(k, planet(m), asteroid[m]); };

  load(Now);
  if (foundation::IsMissing(asteroid[Now])) return false;
  if (Occ.Culmination == 0) {
    const double orb = p.ATA6;
    if (F.FindAspect(aspect, asteroid[Now], planet(Now), orb) == 0) return false;
    Found.Values.Deviation = dev(Now, aspect);
    Found.Values.Strength = F.Strength(orb, Found.Values.Deviation);
    return true;
  }
  // A culmination is looked for within the culmination orb of the aspect kinds.
  const double orb = F.S.Options.PictureCulminationOrb;
  if (F.FindAspect(aspect, asteroid[Now], planet(Now), orb) == 0) return false;
  load(After);
  if (foundation::IsMissing(asteroid[After]) ||
      F.FindAspect(aspect, asteroid[After], planet(After), orb) == 0)
    return false;
  const double d1 = dev(Now, aspect), d2 = dev(After, aspect);
  if (!(d1 * d2 < 0) ||
      !AspectSideKept(aspect, planet(Now), asteroid[Now], planet(After), asteroid[After]))
    return false;
  Found.Values.Strength = 1;
  if (Out) Out->AsteroidAspect.ATA3 = static_cast<uint8_t>(aspect);
  if (F.M.ExactMoment) {
    const double t1 = transitAsteroid ? F.TransitT(Now) : F.Chart(Now).T;
    const double t2 = transitAsteroid ? F.TransitT(After) : F.Chart(After).T;
    Found.Moment = CrossingTime(t1, d1, t2, d2, 0);
  }
  return true;
}

}  // namespace events::evaluation
