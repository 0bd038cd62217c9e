// The aspect kinds: aspects between two objects (2), an object's aspect to the midpoint of two
// others (3) and to a planetary picture point (16). Each holds while the aspect stands within its
// orb, graded by the orb strength, or, as a culmination, in the step in which it becomes exact.

#include <algorithm>
#include <cmath>

#include "astro/search.h"
#include "events/evaluation_frame.h"
#include "events/evaluation_helpers.h"

namespace events::evaluation {

using foundation::AngleDiff;
using foundation::RealMod;

namespace {

constexpr int kConjunction = 1;
constexpr int kOpposition = 5;

// The orb of culmination searches: the setting for harmonic 1, a wide 120 degrees otherwise.
double CulminationOrb(const Frame& F, int Harmonic) {
  return Harmonic == 1 ? F.S.Options.PictureCulminationOrb : 120.0;
}

// The spherical conjunction or opposition of coordinate 3, sampled over the step from t to
// t + step.
bool SphericalAspect(const Frame& F, const AspectsOcc& p, bool fixA, bool fixB, bool transitSide,
                     const double (&lonA)[3], const double (&lonB)[3], Findings& Found,
                     EventOccurrence* Out) {
  double latA[3], latB[3];
  for (int m = Now; m <= After; ++m) {
    latA[m] = F.Value(p.A0, fixA, ArrayGeoLat, p.A1, m);
    latB[m] = F.Value(p.A3, fixB, ArrayGeoLat, p.A4, m);
  }
  const double t1 = F.SideT(transitSide, Now), t2 = F.SideT(transitSide, After);
  const double orb = p.A6, window = F.S.Options.PictureCulminationOrb;
  double separation = 0;
  const bool holds =
      p.A2 == kConjunction
          ? astro::CloseApproachSampled(separation, AngleDiff(lonA[Now], lonB[Now]),
                                        latB[Now] - latA[Now], t1,
                                        AngleDiff(lonA[After], lonB[After]),
                                        latB[After] - latA[After], t2, orb, window)
          : astro::CloseOppositionSampled(separation, lonA[Now], lonB[Now], latA[Now], latB[Now],
                                          t1, lonA[After], lonB[After], latA[After],
                                          latB[After], t2, orb, window);
  if (!holds) return false;
  Found.Values.Deviation = separation;
  Found.Values.Strength = F.Strength(orb, separation);
  if (Out) Out->Aspects.A2 = p.A2;
  return true;
}

}  // namespace

namespace {

bool IsSpherical(const AspectsOcc& p) {
  return p.V7 == CoordGeoSpheric && (p.A2 == kConjunction || p.A2 == kOpposition);
}

// The value of an object of a pair at sample m as read (the first side, or the second when
// SideB).
double AspectSideValue(const Frame& F, const AspectsOcc& p, bool SideB, int Slot, int m) {
  const PositionArray array = ArrayOfCoordinate(p.V7);
  return SideB ? F.Value(p.A3, FixedNatal(p.A3, p.A0, F), array, Slot, m)
               : F.Value(p.A0, FixedNatal(p.A0, p.A3, F), array, Slot, m);
}

// Sample m of an aspect's pair into the frame's pair samples (the values AspectSideValue reads).
void LoadAspectSample(const Frame& F, const AspectsOcc& p, int m) {
  PairSamples& s = F.Pair;
  s.Need(m, [&](int k) {
    const PositionArray array = ArrayOfCoordinate(p.V7);
    s.A[k] = F.Value(p.A0, FixedNatal(p.A0, p.A3, F), array, p.A1, k);
    s.B[k] = F.Value(p.A3, FixedNatal(p.A3, p.A0, F), array, p.A4, k);
    s.X[k] = HarmonicValue(p.A9, p.V7, s.A[k]);
    s.Y[k] = HarmonicValue(p.A9, p.V7, s.B[k]);
  });
}

}  // namespace

double AspectNowValue(const Frame& F, const AspectsOcc& P, bool SideB, int Slot) {
  return AspectValueAt(F, P, SideB, Slot, Now);
}

double AspectValueAt(const Frame& F, const AspectsOcc& P, bool SideB, int Slot, int Sample) {
  return HarmonicValue(P.A9, P.V7, AspectSideValue(F, P, SideB, Slot, Sample));
}

double AspectNowOrb(const Frame& F, const AspectsOcc& P, bool Culmination) {
  const double inOrb = P.A6;
  return Culmination ? CulminationOrb(F, P.A9) : std::max(inOrb, 5.0);
}

bool AspectTestedAtTheMoment(const AspectsOcc& P) { return !IsSpherical(P); }

// Most combinations fail at the moment itself: that test comes first (within AspectNowOrb), on
// the pair's values kept in the frame.
bool EvaluateAspect(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                    EventOccurrence* Out) {
  const AspectsOcc& p = Occ.Aspects;
  const int aspect = p.A2;
  const uint8_t h = p.A9;
  const bool transitSide = p.A0 == ChartTransit || p.A3 == ChartTransit;
  const bool fixA = FixedNatal(p.A0, p.A3, F), fixB = FixedNatal(p.A3, p.A0, F);
  // The samples are read as the tests need them and kept while the scan tries the pair's other
  // aspects.
  PairSamples& s = F.Pair;
  s.For(p.A1 << 6 | p.A4);
  const double *a = s.A, *b = s.B, *ha = s.X, *hb = s.Y;
  auto load = [&](int m) { LoadAspectSample(F, p, m); };
  if (Out) Out->Aspects.A5 = 0;  // the motion found, where one is
  const bool culmination = Occ.Culmination != 0;

  if (IsSpherical(p)) {
    if (culmination) return false;
    load(Now);
    load(After);
    return SphericalAspect(F, p, fixA, fixB, transitSide, s.A, s.B, Found, Out);
  }

  auto found = [&](int m, double orb) { return F.FindAspect(aspect, ha[m], hb[m], orb); };
  // The offsets of the event's aspect are asked for again by the tests below: each is kept.
  double offset[3];
  unsigned haveOffset = 0;
  auto dev = [&](int m, int k) {
    if (k != aspect) return F.AspectOffset(k, hb[m], ha[m]);
    if (!(haveOffset & (1u << m))) {
      offset[m] = F.AspectOffset(k, hb[m], ha[m]);
      haveOffset |= 1u << m;
    }
    return offset[m];
  };
  // "Front of": A stands ahead of B; "Back to": behind it (not asked of conjunctions and
  // oppositions).
  auto frontOK = [&] {
    if (p.A8 == 0 || aspect == kConjunction || aspect == kOpposition) return true;
    if (p.A8 == 1) return AngleDiff(a[Now], b[Now]) <= 0;
    if (p.A8 == 2) return AngleDiff(a[Now], b[Now]) > 0;
    return true;
  };

  load(Now);
  if (culmination) {
    const double orb = CulminationOrb(F, h);
    const int a1 = found(Now, orb);
    if (a1 == 0) return false;
    load(After);
    const int a2 = found(After, orb);
    if (a2 != a1) return false;
    const double d1 = dev(Now, a1), d2 = dev(After, a2);
    if (!(d1 * d2 < 0) || !AspectSideKept(a1, hb[Now], ha[Now], hb[After], ha[After]))
      return false;
    Found.Values.Strength = 1;
    if (Out) Out->Aspects.A2 = static_cast<uint8_t>(a2);
    if (F.M.ExactMoment)
      Found.Moment = CrossingTime(F.SideT(transitSide, Now), d1, F.SideT(transitSide, After), d2, 0);
    return frontOK();
  }

  const double orb = p.A6;
  const uint8_t wanted = p.A5;  // motion bits; none: either
  // The aspect found at t and at t - step within the search orb, with its motion; false when it
  // is not the same at both.
  int a0 = 0, a1 = 0;
  bool motionOK = false;
  auto search = [&](double searchOrb) {
    a1 = found(Now, searchOrb);
    if (a1 == 0) return false;
    load(Before);
    a0 = found(Before, searchOrb);
    if (a0 != a1) return false;
    const uint8_t motion = std::fabs(dev(Now, a1)) < std::fabs(dev(Before, a0)) ? 1 : 2;
    const uint8_t byte = motion & wanted;
    if (Out) Out->Aspects.A5 = byte;
    motionOK = byte != 0 || wanted == 0;
    return true;
  };
  if (!search(orb < 5 ? 5 : orb)) return false;
  if (orb < 5) {
    if (dev(Before, a0) * dev(Now, a1) < 0) {  // exact within the step
      Found.Values.Strength = 1;
      if (Out) Out->Aspects.A2 = static_cast<uint8_t>(a1);
      return motionOK && frontOK();
    }
    if (!search(orb)) return false;
  }
  Found.Values.Deviation = dev(Now, a1);
  Found.Values.Strength = F.Strength(orb, Found.Values.Deviation);
  if (Out) Out->Aspects.A2 = static_cast<uint8_t>(a1);
  return motionOK && frontOK();
}

double MidpointValue(const Frame& F, const MiddlePointsOcc& P, int SlotA, int SlotB, int m) {
  const bool fixPair = FixedNatal(P.M0, P.M4, F);
  const PositionArray array = ArrayOfCoordinate(P.M7);
  const double a = RealMod(360, F.Value(P.M0, fixPair, array, SlotA, m));
  const double b = RealMod(360, F.Value(P.M0, fixPair, array, SlotB, m));
  return astro::HarmonicMidpoint(P.M8, a, b);
}

double MiddleThirdValue(const Frame& F, const MiddlePointsOcc& P, int Slot, int m) {
  const double c = F.Value(P.M4, FixedNatal(P.M4, P.M0, F), ArrayOfCoordinate(P.M7), Slot, m);
  return RealMod(360, HarmonicValue(P.M8, P.M7, c));
}

double MiddlePointOrb(const Frame& F, const MiddlePointsOcc& P, bool Culmination) {
  return Culmination ? CulminationOrb(F, P.M8) : P.M6;
}

bool EvaluateMiddlePoint(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                         EventOccurrence* Out) {
  const MiddlePointsOcc& p = Occ.MiddlePoints;
  const int aspect = p.M3;
  const bool transitPair = p.M0 == ChartTransit, transitC = p.M4 == ChartTransit;
  // The midpoint is kept while the scan tries the pair's other third objects and aspects.
  PairSamples& s = F.Pair;
  s.For(p.M1 << 6 | p.M2);
  const double* mid = s.X;
  double c[3];
  auto load = [&](int m) {
    s.Need(m, [&](int k) { s.X[k] = MidpointValue(F, p, p.M1, p.M2, k); });
    c[m] = MiddleThirdValue(F, p, p.M5, m);
  };
  auto found = [&](int m, double orb) { return F.FindAspect(aspect, mid[m], c[m], orb); };
  auto dev = [&](int m, int k) { return F.AspectOffset(k, c[m], mid[m]); };
  // The conjunction of an object with the midpoint of itself and another is no hit.
  auto ownMidpoint = [&](int k) {
    return k == kConjunction && p.M0 == p.M4 && (p.M5 == p.M1 || p.M5 == p.M2);
  };

  load(Now);
  if (Occ.Culmination == 0) {
    const double orb = MiddlePointOrb(F, p, false);
    const int a1 = found(Now, orb);
    if (a1 == 0) return false;
    load(Before);
    if (found(Before, orb) != a1) return false;
    Found.Values.Deviation = dev(Now, a1);
    const double strength = F.Strength(orb, Found.Values.Deviation);
    Found.Values.Strength = std::isfinite(strength) ? strength : 0.0;
    if (Out) Out->MiddlePoints.M3 = static_cast<uint8_t>(a1);
    return !ownMidpoint(a1);
  }
  const double orb = MiddlePointOrb(F, p, true);
  const int a1 = found(Now, orb);
  if (a1 == 0) return false;
  load(After);
  const int a2 = found(After, orb);
  if (a2 != a1) return false;
  const double d1 = dev(Now, a2), d2 = dev(After, a2);
  const bool crossed = d1 * d2 < 0 && AspectSideKept(a2, c[Now], mid[Now], c[After], mid[After]);
  Found.Values.Strength = 1;
  if (!crossed) return false;
  if (Out) Out->MiddlePoints.M3 = static_cast<uint8_t>(a2);
  if (F.M.ExactMoment) {
    const bool transitSide = transitPair || transitC;
    Found.Moment = CrossingTime(F.SideT(transitSide, Now), d1, F.SideT(transitSide, After), d2, 0);
  }
  return !ownMidpoint(a2);
}

double PicturePointValue(const Frame& F, const PictureAspectOcc& P, int Sample) {
  const bool transit = P.PT9 == 0 || P.PT9 == 2;
  const PositionArray array = ArrayOfCoordinate(P.PT12);
  double v = P.PT100;
  const uint8_t objects[4] = {P.PT1, P.PT2, P.PT3, P.PT35};
  const uint8_t codes[4] = {P.PT4, P.PT5, P.PT6, P.PT65};
  for (int i = 0; i < 4; ++i) {
    const double k = PictureCoefficientOf(codes[i]);
    if (k == 0) continue;
    v += k * (transit ? F.Transit(array, objects[i], Sample) : F.Natal(array, objects[i], Sample));
  }
  return IsLinearCoordinate(P.PT12) ? v : RealMod(360, v);
}

bool EvaluatePictureAspect(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                           EventOccurrence* Out) {
  const PictureAspectOcc& p = Occ.PictureAspect;
  const uint8_t coord = p.PT12;
  if (p.PT9 > 3) return false;  // no sides
  if (coord == CoordGeoSpheric || coord > CoordDeclination) return false;
  const bool objectTransit = p.PT9 == 1 || p.PT9 == 2;
  const PositionArray array = ArrayOfCoordinate(coord);
  const uint8_t h = p.PT11;
  const int aspect = p.PT7;
  // The point is the same for every object and aspect of the scan; the object's values are
  // kept while the scan tries its other aspects.
  PairSamples& s = F.Pair;
  s.For(p.PT8);
  const double *pt = s.X, *r = s.Y;
  auto load = [&](int m) {
    s.Need(m, [&](int k) {
      s.X[k] = F.Memo(Frame::MemoPicturePoint + k,
                      [&] { return RealMod(360, h * PicturePointValue(F, p, k)); });
      s.Y[k] = RealMod(360, h * (objectTransit ? F.Transit(array, p.PT8, k)
                                                 : F.Natal(array, p.PT8, k)));
    });
  };
  auto found = [&](int m, double orb) { return F.FindAspect(aspect, pt[m], r[m], orb); };
  auto offset = [&](int m, int k) { return F.AspectOffset(k, r[m], pt[m]); };
  auto store = [&](int k) {
    if (Out) Out->PictureAspect.PT7 = static_cast<uint8_t>(k);
  };

  load(Now);
  if (Occ.Culmination == 0) {
    const double orb = p.PT10;
    int a1 = found(Now, std::max(orb, 5.0));
    if (a1 == 0) return false;
    load(Before);
    int a0 = found(Before, std::max(orb, 5.0));
    if (a0 != a1) return false;
    if (orb < 5) {
      if (offset(Before, a0) * offset(Now, a1) < 0) {  // exact within the step
        Found.Values.Strength = 1;
        store(a1);
        return true;
      }
      a1 = found(Now, orb);
      if (a1 == 0) return false;
      a0 = found(Before, orb);
      if (a0 != a1) return false;
    }
    Found.Values.Deviation = offset(Now, a1);
    Found.Values.Strength = F.Strength(orb, Found.Values.Deviation);
    store(a1);
    return true;
  }
  const double orb = CulminationOrb(F, h);
  const int a1 = found(Now, orb);
  if (a1 == 0) return false;
  load(After);
  const int a2 = found(After, orb);
  if (a2 != a1) return false;
  const double k1 = offset(Now, a1), k2 = offset(After, a2);
  if (!(k1 * k2 < 0) || !AspectSideKept(a1, r[Now], pt[Now], r[After], pt[After])) return false;
  Found.Values.Strength = 1;
  store(a2);
  if (F.M.ExactMoment) {
    const bool transitSide = p.PT9 != 3;
    Found.Moment = CrossingTime(F.SideT(transitSide, Now), k1, F.SideT(transitSide, After), k2, 0);
  }
  return true;
}

}  // namespace events::evaluation
