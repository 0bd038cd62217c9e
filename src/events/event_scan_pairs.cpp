// The combinations of the pair kinds (aspects, middle points, angle differences): the pairs of
// objects whose values may stand in the event's relation at the moment are found by bits and
// sectors before any is evaluated, since a scan tests most pairs without a hit.

#include <algorithm>
#include <bit>
#include <array>
#include <cmath>

#include "events/evaluation_helpers.h"
#include "events/event_scan_combinations.h"

namespace events::scanning {

namespace {

// The bits 0..A.
constexpr uint64_t UpTo(int A) { return ~uint64_t{0} >> (63 - A); }

// The key of the values a pair kind reads on one side (SideValues): the kind's reading (1
// aspects, 2 the third object of middle points, 3 angle differences, 4 aspects at the sample
// after the moment (a natal side standing still marked in the selector), MidpointReading + A the
// midpoints of A's pairs), the side's selector, the coordinate and a number of the reading (the
// harmonic, or the sample).
constexpr int MidpointReading = 64;
constexpr uint32_t SideKey(int Reading, uint8_t Selector, uint8_t Coordinate, int Number) {
  return static_cast<uint32_t>(Reading) << 24 | uint32_t{Selector} << 16 |
         uint32_t{Coordinate} << 8 | static_cast<uint8_t>(Number);
}

// The aspects of a set in use, rising, each with its test made ready and whether the scan tests
// it at the moment before the evaluation.
struct AspectList {
  struct Entry {
    uint8_t Aspect;
    bool Tested;
    Frame::AspectTest Test;
  };
  Entry entries[astro::MaxAspectEntries + 1];
  int count = 0;
  const Entry* begin() const { return entries; }
  const Entry* end() const { return entries + count; }
};
template <typename TestedFn>
AspectList AspectsOf(const Scanner& sc, const ObjectSet& Aspects, TestedFn&& Tested) {
  AspectList list;
  sc.ForAspects(Aspects, [&](int k) {
    list.entries[list.count++] = {static_cast<uint8_t>(k), Tested(k), sc.frame.PrepareAspect(k)};
  });
  return list;
}

// The slots of Slots whose value in Values stands in the aspect of test A to Ref within Orb
// (Frame::AspectHolds(A, Ref, Values[s], Orb)), as bits. Values within one turn are compared
// without branches, since which pairs hold cannot be predicted; the difference of two such
// values is reduced as RealMod reduces it, by one addition.
uint64_t SlotsInAspect(const Frame& F, const Frame::AspectTest& A, double Ref,
                       const double* Values, uint64_t Slots, double Orb) {
  uint64_t hits = 0;
  if (A.Form != Frame::AspectTest::Plain || !(Ref >= 0 && Ref < 360)) {
    ForSlots(Slots, [&](int s) { hits |= uint64_t{F.AspectHolds(A, Ref, Values[s], Orb)} << s; });
    return hits;
  }
  const double angle = A.Angle;
  ForSlots(Slots, [&](int s) {
    const double v = Values[s];
    bool holds;
    if (v >= 0 && v < 360) {
      const double raw = v - Ref;
      const double d = raw + (raw < 0 ? 360.0 : 0.0);
      holds = std::min(std::fabs(d - angle), std::fabs(d - 360 + angle)) < Orb;
    } else {
      holds = F.AspectHolds(A, Ref, v, Orb);
    }
    hits |= uint64_t{holds} << s;
  });
  return hits;
}

// The slots of a side by the ten-degree sector of their values, to find the few that may stand
// in an aspect to a value before they are tested: a scan tests most pairs without a hit.
class ValueSectors {
 public:
  ValueSectors(const double* Values, uint64_t Slots) : all_(Slots) {
    // A side of one or two slots is tested whole: sectors would not narrow it, and clearing
    // them would cost more than the tests.
    few_ = std::popcount(Slots) <= 2;
    if (few_) return;
    std::fill(std::begin(inSector_), std::end(inSector_), uint64_t{0});
    ForSlots(Slots, [&](int s) {
      const double v = Values[s];
      if (v >= 0 && v < 360)
        inSector_[std::min(static_cast<int>(v * kPerDegree), kCount - 1)] |= uint64_t{1} << s;
      else
        outside_ |= uint64_t{1} << s;  // always tested
    });
  }
  // The slots whose values may stand in test A to Ref within Orb: those within the orb of
  // Ref + angle or Ref - angle, with a margin far above rounding, the values outside one turn
  // and, where the test is not a plain angle or the orb is wide, all.
  uint64_t MayHold(const Frame::AspectTest& A, double Ref, double Orb) const {
    if (A.Form == Frame::AspectTest::Never) return 0;
    if (few_) return all_;
    const double reach = Orb + 1e-6;
    if (A.Form != Frame::AspectTest::Plain || !(Ref >= 0 && Ref < 360) || !(reach < 90) ||
        !(A.Angle >= 0 && A.Angle <= 360))
      return all_;
    const double ahead = Ref + A.Angle, behind = Ref - A.Angle;
    return outside_ | Around(ahead - (ahead >= 360 ? 360.0 : 0.0), reach) |
           Around(behind + (behind < 0 ? 360.0 : 0.0), reach);
  }
  // The slots whose values may lie within Reach of Ref + Offset: those in the sectors that
  // arc meets (a margin far above rounding added), the values outside one turn and, where Ref
  // lies outside a turn, Offset outside 0..360 or the reach is wide, all.
  uint64_t Near(double Ref, double Offset, double Reach) const {
    if (few_) return all_;
    const double reach = Reach + 1e-6;
    if (!(Ref >= 0 && Ref < 360) || !(Offset >= 0 && Offset <= 360) || !(reach < 90)) return all_;
    const double center = Ref + Offset;
    return outside_ | Around(center - (center >= 360 ? 360.0 : 0.0), reach);
  }

 private:
  static constexpr int kCount = 36;
  static constexpr double kPerDegree = kCount / 360.0;
  // Sector K of three turns from a turn back.
  static constexpr auto kWrap = [] {
    std::array<uint8_t, 3 * kCount> wrap{};
    for (int k = 0; k < 3 * kCount; ++k) wrap[k] = static_cast<uint8_t>(k % kCount);
    return wrap;
  }();
  // The slots in the sectors that Center +- Reach meets (Center within one turn, Reach below
  // 90): sectors counted from a turn back, where the conversion truncates as floor does.
  uint64_t Around(double Center, double Reach) const {
    const int first = static_cast<int>((Center - Reach) * kPerDegree + kCount);
    const int last = static_cast<int>((Center + Reach) * kPerDegree + kCount);
    uint64_t found = inSector_[kWrap[first]] | inSector_[kWrap[last]];
    for (int k = first + 1; k < last; ++k) found |= inSector_[kWrap[k]];
    return found;
  }
  uint64_t inSector_[kCount];  // cleared unless few_
  uint64_t outside_ = 0;
  uint64_t all_;
  bool few_ = false;
};

// The longest arc between the values of a slot in Now and in Other over Slots; MissingValue
// where a value lies outside one turn.
double MovedAtMost(const double* Now, const double* Other, uint64_t Slots) {
  double most = 0;
  ForSlots(Slots, [&](int s) {
    const double a = Now[s], b = Other[s];
    most = a >= 0 && a < 360 && b >= 0 && b < 360 ? std::max(most, foundation::ArcOfAngle(a - b))
                                                  : foundation::MissingValue;
  });
  return most;
}

}  // namespace

void ScanAspects(Scanner& sc) {
  const AspectsParams& p = sc.e.Aspects;
  AspectsOcc& o = sc.occ.Aspects;
  const ObjectSet first = p.A1, second = p.A4, aspects = p.A2;
  const bool sameSide = p.A0 == p.A3 && SamePlanetStatus(p.A11, p.A44);
  const bool filterA = PlanetStatusInUse(p.A11), filterB = PlanetStatusInUse(p.A44);
  // Outside the coordinates with values of their own and the filtered ones, a pair is valid
  // when each object is usable on its side.
  const uint8_t coord = p.V7;
  const bool bySlots = coord != CoordPhaseAngle && coord != CoordMundane &&
                       !(coord > CoordGeoSpheric && (filterA || filterB));
  const uint64_t usableA = bySlots ? sc.UsableSlots(first, p.A0, coord) : 0;
  const uint64_t usableB = bySlots ? sc.UsableSlots(second, p.A3, coord) : 0;
  // The test at the moment, read once per object.
  const evaluation::Frame& f = sc.frame;
  double ownA[foundation::NumObjectSlots], ownB[foundation::NumObjectSlots];
  const double* nowA = f.SideValues(SideKey(1, p.A0, coord, p.A9), SlotBits(first), ownA,
                                    [&](int a) { return evaluation::AspectNowValue(f, o, false, a); });
  const double* nowB = f.SideValues(SideKey(1, p.A3, coord, p.A9), SlotBits(second), ownB,
                                    [&](int b) { return evaluation::AspectNowValue(f, o, true, b); });
  const double nowOrb = evaluation::AspectNowOrb(f, o, sc.occ.Culmination != 0);
  const AspectList tests = AspectsOf(sc, aspects, [&](int k) {
    o.A2 = static_cast<uint8_t>(k);
    return evaluation::AspectTestedAtTheMoment(o);
  });
  const uint64_t firstBits = SlotBits(first), secondBits = SlotBits(second);
  const ValueSectors sectorsB(nowB, secondBits);
  // A culmination becomes exact in the step after the moment, so at the moment the pair stands
  // from the aspect's point at most what its objects moved in that step: where that is less
  // than the orb, the first test takes it, for the aspects whose points either side of an
  // object lie too far apart for the pair to pass from one to the other.
  double testOrb[std::size(AspectList{}.entries)];
  for (int i = 0; i < tests.count; ++i) testOrb[i] = nowOrb;
  if (sc.occ.Culmination != 0 && bySlots) {
    auto after = [&](bool sideB, double* own) {
      const uint8_t selector = sideB ? p.A3 : p.A0, other = sideB ? p.A0 : p.A3;
      const bool fixed = evaluation::FixedNatal(selector, other, f);
      return f.SideValues(
          SideKey(4, selector | (fixed ? 0x80 : 0), coord, p.A9),
          sideB ? secondBits & usableB : firstBits & usableA, own,
          [&](int s) { return evaluation::AspectValueAt(f, o, sideB, s, evaluation::After); });
    };
    double ownAfterA[foundation::NumObjectSlots], ownAfterB[foundation::NumObjectSlots];
    const double moved = MovedAtMost(nowA, after(false, ownAfterA), firstBits & usableA) +
                         MovedAtMost(nowB, after(true, ownAfterB), secondBits & usableB);
    for (int i = 0; i < tests.count; ++i) {
      const AspectList::Entry& t = tests.entries[i];
      const double angle = t.Test.Angle;
      const bool ownPoint = t.Aspect == 1 || t.Aspect == 5;  // the object, or its opposite
      const bool apart = ownPoint ? angle == (t.Aspect == 1 ? 0 : 180)
                                  : foundation::ArcOfAngle(2 * angle) > 2 * nowOrb + moved + 1;
      if (t.Test.Form == Frame::AspectTest::Plain && apart && moved + 1e-6 < nowOrb)
        testOrb[i] = moved + 1e-6;
    }
  }
  ForSlots(bySlots ? firstBits & usableA : firstBits, [&](int a) {
    uint64_t partners = bySlots ? secondBits & usableB : secondBits;
    // On the same side each pair once: of the objects of both sets only those after A.
    if (sameSide && ((secondBits >> a) & 1)) partners &= ~(firstBits & UpTo(a));
    // The status filters do not depend on the partner nor on the aspect.
    if (!partners || (filterA && !sc.StatusHolds(a, p.A0, p.A11, p.V7))) return;
    o.A1 = static_cast<uint8_t>(a);
    // The partners in each aspect at the moment, then the hits in the order of the partners.
    uint64_t inAspect[std::size(AspectList{}.entries)], any = 0;
    for (int i = 0; i < tests.count; ++i) {
      const AspectList::Entry& t = tests.entries[i];
      any |= inAspect[i] =
          t.Tested ? SlotsInAspect(f, t.Test, nowA[a], nowB,
                                   partners & sectorsB.MayHold(t.Test, nowA[a], testOrb[i]),
                                   testOrb[i])
                   : partners;
    }
    ForSlots(any, [&](int b) {
      o.A4 = static_cast<uint8_t>(b);
      if ((!bySlots && !sc.Valid()) || (filterB && !sc.StatusHolds(b, p.A3, p.A44, p.V7)))
        return;
      for (int i = 0; i < tests.count; ++i) {
        if (!((inAspect[i] >> b) & 1)) continue;
        o.A2 = tests.entries[i].Aspect;
        sc.Evaluate();
      }
    });
  });
}

void ScanMiddlePoints(Scanner& sc) {
  const MiddlePointsParams& p = sc.e.MiddlePoints;
  MiddlePointsOcc& o = sc.occ.MiddlePoints;
  const ObjectSet first = p.M1, second = p.M2, third = p.M5, aspects = p.M3;
  const uint64_t usablePair = sc.UsableSlots(first | second, p.M0, p.M7);
  const uint64_t usableThird = sc.UsableSlots(third, p.M4, p.M7);
  // The test at the moment, on the midpoint read once per pair and the third objects once.
  const evaluation::Frame& f = sc.frame;
  double ownThird[foundation::NumObjectSlots];
  const double* nowThird =
      f.SideValues(SideKey(2, p.M4, p.M7, p.M8), SlotBits(third), ownThird,
                   [&](int c) { return evaluation::MiddleThirdValue(f, o, c, evaluation::Now); });
  const double nowOrb = evaluation::MiddlePointOrb(f, o, sc.occ.Culmination != 0);
  const AspectList tests = AspectsOf(sc, aspects, [](int) { return true; });
  const uint64_t firstBits = SlotBits(first), secondBits = SlotBits(second);
  const uint64_t thirdBits = SlotBits(third) & usableThird;
  const ValueSectors sectorsThird(nowThird, thirdBits);
  // Whether the pair's natal values stand still (MidpointValue).
  const bool fixPair = evaluation::FixedNatal(p.M0, p.M4, f);
  ForSlots(firstBits & usablePair, [&](int a) {
    uint64_t partners = secondBits & usablePair;
    // Each pair once: of the objects of both sets only those after A.
    if ((secondBits >> a) & 1) partners &= ~(firstBits & UpTo(a));
    o.M1 = static_cast<uint8_t>(a);
    // The midpoints of A's pairs, read once a moment for the events with the same pairs.
    double ownMid[foundation::NumObjectSlots];
    const double* mids = f.SideValues(
        SideKey(MidpointReading + a, p.M0 | (fixPair ? 0x80 : 0), p.M7, p.M8), partners, ownMid,
        [&](int b) { return evaluation::MidpointValue(f, o, a, b, evaluation::Now); });
    ForSlots(partners, [&](int b) {
      o.M2 = static_cast<uint8_t>(b);
      const double mid = mids[b];
      // On the same side the third object is neither of the pair.
      const uint64_t others =
          p.M0 == p.M4 ? thirdBits & ~(uint64_t{1} << a | uint64_t{1} << b) : thirdBits;
      // The third objects in each aspect, then the hits in the order of the objects.
      uint64_t inAspect[std::size(AspectList{}.entries)], any = 0;
      for (int i = 0; i < tests.count; ++i) {
        const Frame::AspectTest& t = tests.entries[i].Test;
        any |= inAspect[i] =
            SlotsInAspect(f, t, mid, nowThird, others & sectorsThird.MayHold(t, mid, nowOrb), nowOrb);
      }
      ForSlots(any, [&](int c) {
        o.M5 = static_cast<uint8_t>(c);
        for (int i = 0; i < tests.count; ++i) {
          if (!((inAspect[i] >> c) & 1)) continue;
          o.M3 = tests.entries[i].Aspect;
          sc.Evaluate();
        }
      });
    });
  });
}

void ScanAngleDifference(Scanner& sc) {
  const AngleDifferenceParams& p = sc.e.AngleDifference;
  AngleDifferenceOcc& o = sc.occ.AngleDifference;
  const ObjectSet first = p.AN2, second = p.AN4;
  const bool sameSide = p.AN1 == p.AN3;
  // The phase angle has values of its own to test; otherwise each object usable on its side.
  const bool bySlots = p.AN7 != CoordPhaseAngle;
  const uint64_t usableA = bySlots ? sc.UsableSlots(first, p.AN1, p.AN7) : 0;
  const uint64_t usableB = bySlots ? sc.UsableSlots(second, p.AN3, p.AN7) : 0;
  // The first test on the sides' values read once per object (the pair phase angle of
  // coordinate 9 is not the difference of two values).
  const evaluation::Frame& f = sc.frame;
  const bool tested = bySlots && p.AN7 != CoordPairPhase3D;
  const bool culmination = sc.occ.Culmination != 0 && p.AN7 != CoordPairPhase3D;
  const int other = culmination ? evaluation::After : evaluation::Before;
  double ownA[4][foundation::NumObjectSlots];
  const double *nowA = nullptr, *otherA = nullptr, *nowB = nullptr, *otherB = nullptr;
  if (tested) {
    // A natal object paired with a transit one keeps its value at every sample.
    const bool fixedA = evaluation::NatalPairedWithTransit(p.AN1, p.AN3);
    const bool fixedB = evaluation::NatalPairedWithTransit(p.AN3, p.AN1);
    auto read = [&](bool sideB, int sample, double* own) {
      const uint8_t selector = sideB ? p.AN3 : p.AN1;
      const int fixedSample = (sideB ? fixedB : fixedA) ? evaluation::Now : sample;
      return f.SideValues(SideKey(3, selector, p.AN7, fixedSample), SlotBits(sideB ? second : first),
                          own, [&](int s) {
                            return evaluation::AngleDifferenceSideValue(f, o, sideB, s, sample);
                          });
    };
    nowA = read(false, evaluation::Now, ownA[0]);
    otherA = read(false, other, ownA[1]);
    nowB = read(true, evaluation::Now, ownA[2]);
    otherB = read(true, other, ownA[3]);
  }
  const uint64_t firstBits = SlotBits(first), secondBits = SlotBits(second);
  // The difference of two angles may hold only within the orb of the angle, or within what it
  // moved in the step, which is at most what each side's objects moved: so only the partners
  // within that reach of A's value and the angle are tried (the object with itself always).
  const bool near = tested && !IsLinearCoordinate(p.AN7) && p.AN61 == 0;
  const double reach =
      near ? std::max<double>(p.AN6, MovedAtMost(nowA, otherA, firstBits & usableA) +
                                         MovedAtMost(nowB, otherB, secondBits & usableB))
           : 0;
  const ValueSectors sectorsB(near ? nowB : nullptr, near ? secondBits & usableB : 0);
  ForSlots(bySlots ? firstBits & usableA : firstBits, [&](int a) {
    uint64_t partners = bySlots ? secondBits & usableB : secondBits;
    // Each unordered pair once, the object with itself included: of the objects of both sets
    // only A and those before it.
    if (sameSide && ((secondBits >> a) & 1)) partners &= ~(firstBits & ~UpTo(a));
    if (near) partners &= sectorsB.Near(nowA[a], p.AN5, reach) | (sameSide ? uint64_t{1} << a : 0);
    o.AN2 = static_cast<uint8_t>(a);
    ForSlots(partners, [&](int b) {
      o.AN4 = static_cast<uint8_t>(b);
      if (!bySlots) {
        sc.Try();
        return;
      }
      if (tested && !evaluation::AngleDifferenceMayHold(
                        o, culmination, evaluation::AngleDifferenceOf(o, a, b, nowA[a], nowB[b]),
                        evaluation::AngleDifferenceOf(o, a, b, otherA[a], otherB[b])))
        return;
      sc.Evaluate();
    });
  });
}

}  // namespace events::scanning
