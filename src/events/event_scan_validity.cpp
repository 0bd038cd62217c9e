// Validity by kind: whether every object a combination needs has a position on its side and
// its coordinate allows it, before the combination is evaluated.

#include "events/event_scan_combinations.h"

namespace events::scanning {

// The two helpers order their arguments differently: Present takes the side selector and then the
// slot, Allowed the coordinate and then the slot. The same pattern serves the other one-object
// kinds below.
bool ValidZodiac(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const ZodiacOcc& p = o.Zodiac;
  return Present(p.P0, p.P1, cur, c2) && Allowed(p.P4, p.P1);
}

bool ValidDirectRetro(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const DirectRetroOcc& p = o.DirectRetro;
  return Present(p.V0, p.V1, cur, c2) && Allowed(p.V5, p.V1);
}

bool ValidPosition(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const PositionOcc& p = o.Position;
  return Present(p.C0, p.C1, cur, c2) && Allowed(p.C3, p.C1);
}

// The fields sit one place later than in ValidDirectRetro: here V1 is the side and V2 the object,
// so the two bodies cannot be swapped.
bool ValidSpeed(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const SpeedOcc& p = o.Speed;
  return Present(p.V1, p.V2, cur, c2) && Allowed(p.V3, p.V2);
}

// Both objects are looked up on the one side D1, so a difference never mixes sides, and the
// coordinate must allow each of them.
bool ValidSpeedDifference(const EventOccurrence& o, const PositionRecord& cur,
                          const ChartRecord& c2) {
  const SpeedDifferenceOcc& p = o.SpeedDifference;
  return Present(p.D1, p.D2, cur, c2) && Present(p.D1, p.D3, cur, c2) && Allowed(p.D4, p.D2) &&
         Allowed(p.D4, p.D3);
}

// The Sun and the Moon are required on side F1 whatever object F0 names; if F0 is itself one of
// them, it is merely tested twice.
bool ValidPlanetaryPhase(const EventOccurrence& o, const PositionRecord& cur,
                         const ChartRecord& c2) {
  const PlanetaryPhaseOcc& p = o.PlanetaryPhase;
  return Present(p.F1, foundation::SlotSun, cur, c2) && Present(p.F1, foundation::SlotMoon, cur, c2) &&
         Present(p.F1, p.F0, cur, c2);
}

// The coordinates with extra rules here are those for which ScanAspects clears bySlots and asks
// for validity pair by pair. For the others it relies on usable slots alone, so a rule added here
// for another coordinate needs a matching change in that condition.
bool ValidAspect(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const AspectsOcc& p = o.Aspects;
  const uint8_t coord = p.V7;
  if (!Allowed(coord, p.A1) || !Allowed(coord, p.A4)) return false;
  if (!Present(p.A0, p.A1, cur, c2) || !Present(p.A3, p.A4, cur, c2)) return false;
  // These coordinates are read from arrays of their own, so presence is not enough: each object
  // must also have a value there, on its own side.
  if (coord == CoordPhaseAngle || coord == CoordMundane) {
    const PositionArray a = ArrayOfCoordinate(coord);
    if (!HasValue(p.A0, a, p.A1, cur, c2) || !HasValue(p.A3, a, p.A4, cur, c2)) return false;
  }
  // One filter in use on either object is enough to reject the pair; CoordMundane is exempt,
  // having passed the value test above.
  if (coord > CoordGeoSpheric && coord != CoordMundane &&
      (PlanetStatusInUse(p.A11) || PlanetStatusInUse(p.A44)))
    return false;
  return true;
}

// The pair shares side M0, while the third object has its own side M4. That the third object may
// equal one of the pair is not tested here; ScanMiddlePoints masks those slots out when M0 equals
// M4.
bool ValidMiddlePoint(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const MiddlePointsOcc& p = o.MiddlePoints;
  return Present(p.M0, p.M1, cur, c2) && Present(p.M0, p.M2, cur, c2) &&
         Present(p.M4, p.M5, cur, c2) && Allowed(p.M7, p.M1) && Allowed(p.M7, p.M2) &&
         Allowed(p.M7, p.M5);
}

// An object paired with itself passes, as ScanAngleDifference includes such pairs.
bool ValidAngleDifference(const EventOccurrence& o, const PositionRecord& cur,
                          const ChartRecord& c2) {
  const AngleDifferenceOcc& p = o.AngleDifference;
  if (!Allowed(p.AN7, p.AN2) || !Allowed(p.AN7, p.AN4)) return false;
  if (!Present(p.AN1, p.AN2, cur, c2) || !Present(p.AN3, p.AN4, cur, c2)) return false;
  if (p.AN7 == CoordPhaseAngle)
    return HasValue(p.AN1, ArrayPhase, p.AN2, cur, c2) && HasValue(p.AN3, ArrayPhase, p.AN4, cur, c2);
  return true;
}

// The slot range, both ends included, is tested first, so Present is asked only about slots from
// the Moon to Pluto.
bool ValidOrbit(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const OrbitOcc& p = o.Orbit;
  return p.O2 >= foundation::SlotMoon && p.O2 <= foundation::SlotPluto &&
         Present(p.O1, p.O2, cur, c2);
}

bool ValidPatterns(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const PatternsOcc& p = o.Patterns;
  const ObjectSet others = p.F4;
  // With F7 at 1, F2 and every member of F4 must belong to kHelioPatternObjects: whatever the set
  // difference leaves over is a disallowed object. An empty F4 passes.
  if (p.F7 == 1 && (!kHelioPatternObjects.Contains(p.F2) || !(others - kHelioPatternObjects).IsEmpty()))
    return false;
  if (!Present(p.F1, p.F2, cur, c2)) return false;
  bool all = true;
  // The loop visits every object, but once one is missing the && skips the remaining lookups. An
  // empty set leaves the result true.
  ForObjects(others, [&](int s) { all = all && Present(p.F3, s, cur, c2); });
  return all;
}

bool ValidBackFront(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const BackFrontOcc& p = o.BackFront;
  return Present(p.LR1, p.LR2, cur, c2) && Present(p.LR3, p.LR4, cur, c2);
}

// BT4 and BT5 are both looked up on side BT3; only BT2 has a side of its own.
bool ValidBetween(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const BetweenOcc& p = o.Between;
  return Present(p.BT1, p.BT2, cur, c2) && Present(p.BT3, p.BT4, cur, c2) &&
         Present(p.BT3, p.BT5, cur, c2);
}

bool ValidTowardsFrom(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const TowardsFromOcc& p = o.TowardsFrom;
  if (!Present(p.CT1, p.CT2, cur, c2) || !Present(p.CT3, p.CT4, cur, c2)) return false;
  auto both = [&](auto test) { return test(p.CT2) && test(p.CT4); };
  // CT0 picks the slots both objects must come from. Slots 0 and 5 pass under 1, but 0 and 1 do
  // not; under 2, slot 1 passes and slot 0 fails. Slot 10 fails under 1, 2 and 3, while any other
  // CT0 sets no limit.
  switch (p.CT0) {
    case 1: return both([](int s) { return s == 0 || (s >= 2 && s <= 9); });
    case 2: return both([](int s) { return s >= 1 && s <= 9; });
    case 3: return both([](int s) { return s < 10; });
    default: return true;
  }
}

// Keeps the parameters of the other tests, unnamed because none is read, so it can stand where one
// of them is expected.
bool ValidAlways(const EventOccurrence&, const PositionRecord&, const ChartRecord&) { return true; }

bool ValidAsteroidAspect(const EventOccurrence& o, const PositionRecord& cur,
                         const ChartRecord& c2) {
  return Present(o.AsteroidAspect.ATA4, o.AsteroidAspect.ATA5, cur, c2);
}

bool ValidFirstPlanetBefore(const EventOccurrence& o, const PositionRecord& cur,
                            const ChartRecord& c2) {
  const FirstPlanetBeforeParams& p = o.FirstPlanetBefore;
  return Present(p.FPB1, p.FPB2, cur, c2) && Present(p.FPB1, p.FPB3, cur, c2);
}

// A nonzero IPL4 waives the test of object IPL2, but the Ascendant on side IPL3 is needed either
// way.
bool ValidInterception(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const InterceptionParams& p = o.Interception;
  return (p.IPL4 != 0 || Present(p.IPL1, p.IPL2, cur, c2)) &&
         Present(p.IPL3, foundation::SlotAscendant, cur, c2);
}

bool ValidZodiacReception(const EventOccurrence& o, const PositionRecord& cur,
                          const ChartRecord& c2) {
  const ZodiacReceptionParams& p = o.ZodiacReception;
  return Present(p.ZR1, p.ZR2, cur, c2) && Present(p.ZR1, p.ZR3, cur, c2);
}

// Only the Ascendant on side HR1 decides; no other field of the occurrence is consulted.
bool ValidHouseReception(const EventOccurrence& o, const PositionRecord& cur,
                         const ChartRecord& c2) {
  return Present(o.HouseReception.HR1, foundation::SlotAscendant, cur, c2);
}

bool ValidRuleStatus(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  return Present(o.RuleStatus.RS1A, foundation::SlotAscendant, cur, c2);
}

bool ValidDignity(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  return Present(o.Dignity.PD1, o.Dignity.PD4, cur, c2);
}

bool ValidMoonAspect(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  return Present(o.MoonAspect.MA1, foundation::SlotMoon, cur, c2);
}

bool ValidStaticCycle(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const StaticCycleParams& p = o.StaticCycle;
  // Only 1, 2, 3 and 5 go on to the position tests; 0, 4 or 6, for example, is valid at once.
  if (p.NEV1 < 1 || p.NEV1 > 5 || p.NEV1 == 4) return true;
  if (!Present(p.NEV2, foundation::SlotSun, cur, c2)) return false;
  for (int s = foundation::SlotMercury; s <= foundation::SlotPluto; ++s)
    if (!Present(p.NEV2, s, cur, c2)) return false;
  return true;
}

bool ValidAngleFunction(const EventOccurrence& o, const PositionRecord& cur,
                        const ChartRecord& c2) {
  const AngleFunctionParams& p = o.AngleFunction;
  return Allowed(p.NUMANGL4, p.NUMANGL2) && Allowed(p.NUMANGL4, p.NUMANGL3) &&
         Present(p.NUMANGL1, p.NUMANGL2, cur, c2) && Present(p.NUMANGL1, p.NUMANGL3, cur, c2);
}

bool ValidDistance(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const DistanceOcc& p = o.Distance;
  return Present(p.ZA1, p.ZA2, cur, c2) && Present(p.ZA4, p.ZA5, cur, c2);
}

// The Moon is tested even when VC1 does not contain it, so an empty VC1 still depends on the Moon.
bool ValidVoidOfCourse(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const VoidOfCourseParams& p = o.VoidOfCourse;
  bool all = PresentOrNoSide(p.VC0, foundation::SlotMoon, cur, c2);
  ForObjects(p.VC1, [&](int s) { all = all && PresentOrNoSide(p.VC0, s, cur, c2); });
  return all;
}

// The four objects of a picture and the aspected object, each on its side. The fourth formula
// object counts only when its coefficient is not "0" (a missing position would enter the sum).
bool ValidPictureAspect(const EventOccurrence& o, const PositionRecord& cur,
                        const ChartRecord& c2) {
  const PictureAspectOcc& p = o.PictureAspect;
  if (p.PT9 > 3) return true;  // no side: nothing to test (never a hit)
  // PT9 gives the formula and object sides together: 0 is transit and natal, 1 natal and transit,
  // 2 transit for both, 3 natal for both. Larger values must return before this, or they would
  // fall through to natal for both.
  const uint8_t formulaSide = p.PT9 == 0 || p.PT9 == 2 ? ChartTransit : ChartNatal;
  const uint8_t objectSide = p.PT9 == 1 || p.PT9 == 2 ? ChartTransit : ChartNatal;
  auto ok = [&](uint8_t side, int slot) {
    return Present(side, slot, cur, c2) && Allowed(p.PT12, slot);
  };
  // A zero coefficient short-circuits the test of PT35, so that slot then needs neither a position
  // nor a permitted coordinate.
  return ok(formulaSide, p.PT1) && ok(formulaSide, p.PT2) && ok(formulaSide, p.PT3) &&
         (PictureCoefficientOf(p.PT65) == 0 || ok(formulaSide, p.PT35)) && ok(objectSide, p.PT8);
}

}  // namespace events::scanning
