// The angle kinds: the difference or midpoint of two objects at a chosen angle (8), an object in
// front of or behind another (11), between two others (12), and moving towards or away from an
// angle to another (13).
//
// Values around the moment follow one rule: a transit object's from the position records, a
// natal object's from the charts, except that a natal object paired with a transit one keeps
// its value at the natal chart's moment.

#include <algorithm>
#include <cmath>

#include "astro/phases.h"
#include "astro/search.h"
#include "events/evaluation_frame.h"
#include "events/evaluation_helpers.h"

namespace events::evaluation {

using foundation::AngleDiff;
using foundation::AngleInArc;
using foundation::MissingValue;

namespace {

// One object of a pair, read at the samples of the rule above.
struct PairSide {
  uint8_t Selector;
  int Slot;
  bool Fixed;
};
// The two sides of a pair with their fixing.
void Pair(uint8_t SelectorA, int SlotA, uint8_t SelectorB, int SlotB, PairSide& A, PairSide& B) {
  A = {SelectorA, SlotA, NatalPairedWithTransit(SelectorA, SelectorB)};
  B = {SelectorB, SlotB, NatalPairedWithTransit(SelectorB, SelectorA)};
}
double ValueOf(const Frame& F, const PairSide& S, PositionArray Array, int Sample) {
  return F.Value(S.Selector, S.Fixed, Array, S.Slot, Sample);
}

// The angle between two bodies seen in space, from a position record.
double PairPhaseAngle(int A, int B, const PositionRecord& R) {
  astro::HeliocentricPositions h;
  h.HelioLon.fill(MissingValue);
  h.HelioLat.fill(MissingValue);
  h.HelioDistance.fill(MissingValue);
  for (int s : {A, B}) {
    if (static_cast<unsigned>(s) >= foundation::NumBodySlots) continue;
    h.HelioLon[s] = RecordValue(R, ArrayHelioLon, s);
    h.HelioLat[s] = RecordValue(R, ArrayHelioLat, s);
    h.HelioDistance[s] = RecordValue(R, ArrayHelioDist, s);
  }
  return astro::PhaseAngle3D(A, B, h);
}

}  // namespace

double AngleDifferenceSideValue(const Frame& F, const AngleDifferenceOcc& P, bool SideB,
                                int Slot, int m) {
  PairSide a, b;
  Pair(P.AN1, Slot, P.AN3, Slot, a, b);
  return ValueOf(F, SideB ? b : a, ArrayOfCoordinate(P.AN7), m);
}

bool EvaluateAngleDifference(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                             EventOccurrence* Out) {
  const AngleDifferenceOcc& p = Occ.AngleDifference;
  const uint8_t code = p.AN7;
  const double angle = p.AN5, orb = p.AN6;
  const bool culmination = Occ.Culmination != 0 && code != CoordPairPhase3D;
  auto value = [&](int m) {
    if (code == CoordPairPhase3D) return PairPhaseAngle(p.AN2, p.AN4, F.Positions(m));
    return AngleDifferenceOf(p, p.AN2, p.AN4, AngleDifferenceSideValue(F, p, false, p.AN2, m),
                             AngleDifferenceSideValue(F, p, true, p.AN4, m));
  };
  // The samples the test reads: the moment with the one before it, or with the one after.
  double v[3];
  v[Now] = value(Now);
  v[culmination ? After : Before] = value(culmination ? After : Before);
  const bool linear = IsLinearCoordinate(code);
  auto dev = [&](int m) { return linear ? angle - v[m] : AngleDiff(v[m], angle); };
  if (!AngleDifferenceMayHold(p, culmination, v[Now], v[culmination ? After : Before]))
    return false;

  if (!culmination) {
    const double d0 = dev(Before), d1 = dev(Now);
    Found.Values.Deviation = d1;
    Found.Values.Strength = F.Strength(orb, d1);
    const uint8_t motion = std::fabs(d1) < std::fabs(d0) ? Applying : Separating;
    const uint8_t filter = p.AN8 == 0 ? (Applying | Separating) : p.AN8;
    const uint8_t byte = filter == (Applying | Separating) ? motion : (motion & filter);
    if (Out) Out->AngleDifference.AN8 = byte;
    return byte != 0;
  }
  const double d1 = dev(Now), d2 = dev(After);
  Found.Values.Strength = 1;
  if (F.M.ExactMoment) {
    const bool transitSide = p.AN1 == ChartTransit || p.AN3 == ChartTransit;
    Found.Moment = CrossingTime(F.SideT(transitSide, Now), d1, F.SideT(transitSide, After), d2, 0);
  }
  return true;
}

bool EvaluateBackFront(const Frame& F, const EventOccurrence& Occ, Findings&, EventOccurrence*) {
  const BackFrontOcc& p = Occ.BackFront;
  PairSide a, b;
  Pair(p.LR1, p.LR2, p.LR3, p.LR4, a, b);
  const double d = AngleDiff(ValueOf(F, a, ArrayGeoLon, Now), ValueOf(F, b, ArrayGeoLon, Now));
  const bool near = std::fabs(d) < p.LR6;
  if (p.LR5 == 0) return d <= 0 && near;  // "Front Of"
  if (p.LR5 == 1) return d > 0 && near;   // "Back To"
  return false;
}

bool EvaluateBetween(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                     EventOccurrence*) {
  const BetweenOcc& p = Occ.Between;
  PairSide a, b1, b2;
  Pair(p.BT1, p.BT2, p.BT3, p.BT4, a, b1);
  Pair(p.BT1, p.BT2, p.BT3, p.BT5, a, b2);
  const double x = ValueOf(F, a, ArrayGeoLon, Now);
  const double from = ValueOf(F, b1, ArrayGeoLon, Now), to = ValueOf(F, b2, ArrayGeoLon, Now);
  const double width = std::fabs(AngleDiff(from, to));
  if (!AngleInArc(from, x, to) || !(width < p.BT6)) return false;
  // 1 at the midpoint, 0.5 at either end; both ends at one point give 1.
  const double offMiddle = foundation::ArcOfAngle(x - astro::ShortArcMidpoint(from, to));
  Found.Values.Strength = width > 0 ? (width - offMiddle) / width : 1.0;
  return true;
}

bool EvaluateTowardsFrom(const Frame& F, const EventOccurrence& Occ, Findings&,
                         EventOccurrence*) {
  const TowardsFromOcc& p = Occ.TowardsFrom;
  static constexpr PositionArray kArrays[4] = {ArrayGeoLon, ArrayHelioLon, ArrayPhase,
                                               ArrayMundane};
  if (p.CT0 > 3) return false;
  const PositionArray array = kArrays[p.CT0];
  PairSide a, b;
  Pair(p.CT1, p.CT2, p.CT3, p.CT4, a, b);
  auto distance = [&](int m) {
    return std::fabs(foundation::AngleOffset(ValueOf(F, a, array, m), ValueOf(F, b, array, m), p.CT6));
  };
  const double e1 = distance(Now), e2 = distance(After);
  if (p.CT5 == 0) return e1 > e2;  // "move towards"
  if (p.CT5 == 1) return e1 < e2;  // "move from"
  return false;
}

}  // namespace events::evaluation
