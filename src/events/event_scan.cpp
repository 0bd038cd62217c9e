#include "events/event_scan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "events/evaluation_frame.h"
#include "events/evaluation_helpers.h"
#include "events/event_fields.h"
#include "events/occurrence_list.h"
#include "events/planet_status_filter.h"

namespace events {

using evaluation::Evaluation;
using evaluation::Findings;
using evaluation::Frame;
using foundation::ChartRecord;
using foundation::IsMissing;
using foundation::ObjectSet;

const std::array<double, foundation::NumObjectSlots> HoraryDailyMotion = {
    1.0, 12.0, 2.0, 1.5, 0.5, 0.3, 0.2, 0.1, 0.07, 0.05};

namespace {

// ---------------------------------------------------------------------------------------------
// Members of the enumerated sets

// Calls Fn(member) for every member of S in First..Last, rising. The ranges of the scans
// (objects, aspects, signs, days) lie within the first 64 members: those are taken as bits.
template <typename Fn>
void ForMembers(const ObjectSet& S, int First, int Last, Fn&& fn) {
  if (First >= 0 && Last < 64) {
    if (First > Last) return;
    uint64_t m = 0;
    std::memcpy(&m, S.Bits.data(), 8);
    ForSlots(m & (~uint64_t{0} >> (63 - Last)) & (~uint64_t{0} << First), fn);
    return;
  }
  for (int i = First; i <= Last; ++i)
    if (S.Contains(i)) fn(i);
}
template <typename Fn>
void ForObjects(const ObjectSet& S, Fn&& fn) {
  ForMembers(S, 0, foundation::NumObjectSlots - 1, fn);
}

// ---------------------------------------------------------------------------------------------
// Presence of an object on a side

// The stored form of a missing position (a value has one stored form only).
const foundation::Real48 kMissing48 = foundation::DoubleToReal48(foundation::MissingValue);

// Selector 0: the object flag in Chart2; 1: the longitude of PosCur; other selectors have no
// values.
bool Present(uint8_t Selector, int Slot, const PositionRecord& Cur, const ChartRecord& Chart2) {
  if (static_cast<unsigned>(Slot) >= foundation::NumObjectSlots) return false;
  if (Selector == ChartNatal) return Chart2.ObjectFlags[Slot] != 0;
  if (Selector == ChartTransit) return !(Cur.GeoLon[Slot] == kMissing48);
  return false;
}
// From kind 14 on a selector without values skips the presence test.
bool PresentOrNoSide(uint8_t Selector, int Slot, const PositionRecord& Cur,
                     const ChartRecord& Chart2) {
  return Selector > ChartTransit || Present(Selector, Slot, Cur, Chart2);
}
// The value of an array on a side at the moment is there.
bool HasValue(uint8_t Selector, PositionArray A, int Slot, const PositionRecord& Cur,
              const ChartRecord& Chart2) {
  const double v =
      Selector == ChartTransit ? RecordValue(Cur, A, Slot) : ChartValue(Chart2, A, Slot);
  return !IsMissing(v);
}

bool Allowed(int Coordinate, int Slot) { return ObjectSlotForCoordinate(Coordinate, Slot); }

constexpr ObjectSet kHelioPatternObjects = ObjectSet{0} | ObjectSet::Range(2, 14);
constexpr ObjectSet kAllObjects = ObjectSet::Range(0, foundation::NumObjectSlots - 1);

// ---------------------------------------------------------------------------------------------
// Validity by kind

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

bool ValidSpeed(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const SpeedOcc& p = o.Speed;
  return Present(p.V1, p.V2, cur, c2) && Allowed(p.V3, p.V2);
}

bool ValidSpeedDifference(const EventOccurrence& o, const PositionRecord& cur,
                          const ChartRecord& c2) {
  const SpeedDifferenceOcc& p = o.SpeedDifference;
  return Present(p.D1, p.D2, cur, c2) && Present(p.D1, p.D3, cur, c2) && Allowed(p.D4, p.D2) &&
         Allowed(p.D4, p.D3);
}

bool ValidPlanetaryPhase(const EventOccurrence& o, const PositionRecord& cur,
                         const ChartRecord& c2) {
  const PlanetaryPhaseOcc& p = o.PlanetaryPhase;
  return Present(p.F1, foundation::SlotSun, cur, c2) && Present(p.F1, foundation::SlotMoon, cur, c2) &&
         Present(p.F1, p.F0, cur, c2);
}

bool ValidAspect(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const AspectsOcc& p = o.Aspects;
  const uint8_t coord = p.V7;
  if (!Allowed(coord, p.A1) || !Allowed(coord, p.A4)) return false;
  if (!Present(p.A0, p.A1, cur, c2) || !Present(p.A3, p.A4, cur, c2)) return false;
  if (coord == CoordPhaseAngle || coord == CoordMundane) {
    const PositionArray a = ArrayOfCoordinate(coord);
    if (!HasValue(p.A0, a, p.A1, cur, c2) || !HasValue(p.A3, a, p.A4, cur, c2)) return false;
  }
  if (coord > CoordGeoSpheric && coord != CoordMundane &&
      (PlanetStatusInUse(p.A11) || PlanetStatusInUse(p.A44)))
    return false;
  return true;
}

bool ValidMiddlePoint(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const MiddlePointsOcc& p = o.MiddlePoints;
  return Present(p.M0, p.M1, cur, c2) && Present(p.M0, p.M2, cur, c2) &&
         Present(p.M4, p.M5, cur, c2) && Allowed(p.M7, p.M1) && Allowed(p.M7, p.M2) &&
         Allowed(p.M7, p.M5);
}

bool ValidAngleDifference(const EventOccurrence& o, const PositionRecord& cur,
                          const ChartRecord& c2) {
  const AngleDifferenceOcc& p = o.AngleDifference;
  if (!Allowed(p.AN7, p.AN2) || !Allowed(p.AN7, p.AN4)) return false;
  if (!Present(p.AN1, p.AN2, cur, c2) || !Present(p.AN3, p.AN4, cur, c2)) return false;
  if (p.AN7 == CoordPhaseAngle)
    return HasValue(p.AN1, ArrayPhase, p.AN2, cur, c2) && HasValue(p.AN3, ArrayPhase, p.AN4, cur, c2);
  return true;
}

bool ValidOrbit(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const OrbitOcc& p = o.Orbit;
  return p.O2 >= foundation::SlotMoon && p.O2 <= foundation::SlotPluto &&
         Present(p.O1, p.O2, cur, c2);
}

bool ValidPatterns(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const PatternsOcc& p = o.Patterns;
  const ObjectSet others = p.F4;
  if (p.F7 == 1 && (!kHelioPatternObjects.Contains(p.F2) || !(others - kHelioPatternObjects).IsEmpty()))
    return false;
  if (!Present(p.F1, p.F2, cur, c2)) return false;
  bool all = true;
  ForObjects(others, [&](int s) { all = all && Present(p.F3, s, cur, c2); });
  return all;
}

bool ValidBackFront(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const BackFrontOcc& p = o.BackFront;
  return Present(p.LR1, p.LR2, cur, c2) && Present(p.LR3, p.LR4, cur, c2);
}

bool ValidBetween(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const BetweenOcc& p = o.Between;
  return Present(p.BT1, p.BT2, cur, c2) && Present(p.BT3, p.BT4, cur, c2) &&
         Present(p.BT3, p.BT5, cur, c2);
}

bool ValidTowardsFrom(const EventOccurrence& o, const PositionRecord& cur, const ChartRecord& c2) {
  const TowardsFromOcc& p = o.TowardsFrom;
  if (!Present(p.CT1, p.CT2, cur, c2) || !Present(p.CT3, p.CT4, cur, c2)) return false;
  auto both = [&](auto test) { return test(p.CT2) && test(p.CT4); };
  switch (p.CT0) {
    case 1: return both([](int s) { return s == 0 || (s >= 2 && s <= 9); });
    case 2: return both([](int s) { return s >= 1 && s <= 9; });
    case 3: return both([](int s) { return s < 10; });
    default: return true;
  }
}

bool ValidAlways(const EventOccurrence&, const PositionRecord&, const ChartRecord&) { return true; }

bool ValidFirstPlanetBefore(const EventOccurrence& o, const PositionRecord& cur,
                            const ChartRecord& c2) {
  const FirstPlanetBeforeParams& p = o.FirstPlanetBefore;
  return Present(p.FPB1, p.FPB2, cur, c2) && Present(p.FPB1, p.FPB3, cur, c2);
}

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
  const uint8_t formulaSide = p.PT9 == 0 || p.PT9 == 2 ? ChartTransit : ChartNatal;
  const uint8_t objectSide = p.PT9 == 1 || p.PT9 == 2 ? ChartTransit : ChartNatal;
  auto ok = [&](uint8_t side, int slot) {
    return Present(side, slot, cur, c2) && Allowed(p.PT12, slot);
  };
  return ok(formulaSide, p.PT1) && ok(formulaSide, p.PT2) && ok(formulaSide, p.PT3) &&
         (PictureCoefficientOf(p.PT65) == 0 || ok(formulaSide, p.PT35)) && ok(objectSide, p.PT8);
}

// ---------------------------------------------------------------------------------------------
// The scan of one moment

struct KindRow;

class Scanner {
 public:
  Scanner(const EventRecord& Event, const EventOccurrence& Base, const KindRow& Row,
          const ScanMoment& Moment, const ScanSettings& Settings, TSingleEventsList* List,
          bool Horary)
      : e(Event), row(Row), frame(Moment, Settings, Horary), occ(Base), list_(List) {}

  const EventRecord& e;
  const KindRow& row;
  Frame frame;
  EventOccurrence occ;  // the combination being tried
  ScanResult result;

  const PositionRecord& Cur() const { return frame.M.Positions.Cur; }
  const ChartRecord& Chart2() const { return frame.M.Charts.Chart2; }
  // The planet-status filter holds for Obj on its side, on the unchanged records.
  bool StatusHolds(int Obj, uint8_t Selector, const PlanetStatusFilter& F, int Coordinate) const {
    return PlanetStatusHolds(Obj, Selector, F, Coordinate, frame.M.Positions.Cur,
                             frame.M.Positions.Next, frame.M.Charts.Chart2,
                             frame.M.Charts.Chart3, frame.S.Rulerships);
  }
  bool Valid() const;
  // The members of S present on their side at the moment and allowed by the coordinate, as bits:
  // the validity of the pair kinds, tested once per scan instead of once per combination.
  uint64_t UsableSlots(const ObjectSet& S, uint8_t Selector, int Coordinate) const;
  // Evaluates the combination as it stands (its validity checked) and counts a hit.
  void Evaluate();
  // Both.
  void Try() {
    if (Valid()) Evaluate();
  }
  // Calls Fn(aspect) for every aspect of S in use, rising.
  template <typename Fn>
  void ForAspects(const ObjectSet& S, Fn&& fn) const {
    ForMembers(S, 1, frame.AspectCount(), fn);
  }

 private:
  TSingleEventsList* list_;
  std::optional<EventOccurrence> out_;  // the occurrence a kept hit stores
};

using ScanFn = void (*)(Scanner&);
using ValidFn = bool (*)(const EventOccurrence&, const PositionRecord&, const ChartRecord&);

// What a hit adds to the event's value.
enum class Adds : uint8_t { One, Strength };

// An operation every row must give (explicitly nullptr for a kind not evaluated yet): a row
// without it does not compile.
template <typename Fn>
struct Given {
  constexpr Given(Fn f) : Call(f) {}
  constexpr Given(std::nullptr_t) : Call(nullptr) {}
  Fn Call;
};

struct KindRow {
  int Kind = -1;
  Given<ScanFn> Scan;          // enumerates the combinations; nullptr: not evaluated yet
  Given<ValidFn> Valid;
  Given<Evaluation> Evaluate;
  Adds Total = Adds::One;
};

bool Scanner::Valid() const { return row.Valid.Call(occ, Cur(), Chart2()); }

uint64_t Scanner::UsableSlots(const ObjectSet& S, uint8_t Selector, int Coordinate) const {
  const uint64_t present =
      frame.PresentSlots(Selector, [&](int s) { return Present(Selector, s, Cur(), Chart2()); });
  return SlotBits(S) & SlotsForCoordinate(Coordinate) & present;
}

void Scanner::Evaluate() {
  Findings found;
  EventOccurrence* keep = nullptr;
  if (list_) {  // only a kept hit needs the occurrence found
    keep = &out_.emplace(occ);
  }
  if (!row.Evaluate.Call(frame, occ, found, keep)) return;
  ++result.Hits;
  occ.Hit = 1;
  if (keep) {
    keep->Hit = 1;
    keep->Moment = found.Moment;
    if (e._CM != 0)
      list_->Add(*keep);
    else
      list_->AddUnique(*keep);
  }
  if (e._CM == 0) {
    result.StrengthSum += found.Values.Strength;
    result.DeviationSum += found.Values.Deviation;
  }
  result.Total += row.Total == Adds::Strength ? found.Values.Strength : 1.0;
}

// ---------------------------------------------------------------------------------------------
// The combinations by kind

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
  uint64_t inSector_[kCount] = {};
  uint64_t outside_ = 0;
  uint64_t all_;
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

// Kinds 0, 1, 5 and 6: one object of a set.
template <auto Params, auto Set, auto Occ, auto Field>
void ScanObjects(Scanner& sc) {
  const ObjectSet objects = sc.e.*Params.*Set;
  ForObjects(objects, [&](int s) {
    sc.occ.*Occ.*Field = static_cast<uint8_t>(s);
    sc.Try();
  });
}

void ScanPosition(Scanner& sc) {
  const PositionParams& p = sc.e.Position;
  PositionOcc& o = sc.occ.Position;
  const ObjectSet objects = p.C1, sectors = p.C2;
  const bool angular = p.C3 <= CoordHelioLongitude || p.C3 == CoordPhaseAngle;
  const bool linear = IsLinearCoordinate(p.C3);
  if (!angular && !linear) return;  // such an event never holds
  ForObjects(objects, [&](int s) {
    o.C1 = static_cast<uint8_t>(s);
    if (linear) {
      o.C2 = 1;
      sc.Try();
      return;
    }
    ForMembers(sectors, 1, 12, [&](int k) {
      o.C2 = static_cast<uint8_t>(k);
      sc.Try();
    });
  });
}

void ScanPlanetaryPhase(Scanner& sc) {
  const ObjectSet phases = sc.e.PlanetaryPhase.F2;
  ForMembers(phases, 1, 8, [&](int k) {
    sc.occ.PlanetaryPhase.F2 = static_cast<uint8_t>(k);
    sc.Try();
  });
}

void ScanOrbit(Scanner& sc) {
  const OrbitParams& p = sc.e.Orbit;
  OrbitOcc& o = sc.occ.Orbit;
  const ObjectSet points = p.O3, objects = p.O2;
  ForMembers(points, 0, 7, [&](int point) {
    o.O3 = static_cast<uint8_t>(point);
    ForObjects(objects, [&](int s) {
      o.O2 = static_cast<uint8_t>(s);
      sc.Try();
    });
  });
}

void ScanPatterns(Scanner& sc) {
  const PatternsParams& p = sc.e.Patterns;
  PatternsOcc& o = sc.occ.Patterns;
  const ObjectSet allowed = p.F7 == 1 ? kHelioPatternObjects : kAllObjects;
  const ObjectSet apexes = p.F2 & allowed, patterns = p.F5, others = p.F4 & allowed;
  const bool filtered = PlanetStatusInUse(p.F2A);  // an unused filter always holds
  // The objects near the patterns' points, kept by apex for the scan's other patterns (the
  // apex's other objects, the orb and the sky are those of the scan).
  PatternPointsNear near[foundation::NumObjectSlots];
  sc.frame.PatternPoints = near;
  // The apex's other objects, its validity and its filter do not depend on the pattern, nor
  // do the patterns its points let hold.
  ObjectSet rest[foundation::NumObjectSlots];
  uint32_t mayHold[foundation::NumObjectSlots];
  uint64_t usable = 0;
  ForObjects(apexes, [&](int a) {
    o.F2 = static_cast<uint8_t>(a);
    rest[a] = others;
    if (p.F1 == p.F3) rest[a].Exclude(a);
    o.F4 = rest[a];
    if (sc.Valid() && (!filtered || sc.StatusHolds(a, p.F1, p.F2A, CoordGeoLongitude))) {
      usable |= uint64_t{1} << a;
      mayHold[a] = evaluation::PatternsMayHoldAt(sc.frame, sc.occ);
    }
  });
  ForMembers(patterns, 1, NumPatterns, [&](int pattern) {
    o.F5 = static_cast<uint8_t>(pattern);
    ForSlots(usable, [&](int a) {
      if (!((mayHold[a] >> pattern) & 1)) return;
      o.F2 = static_cast<uint8_t>(a);
      o.F4 = rest[a];
      sc.Evaluate();
    });
  });
}

// Kinds 11 to 13: the objects of the first set against one object; on the same side never that
// object itself.
template <typename Params, typename Occ, auto Set, auto Field, auto FirstSide, auto OtherSide,
          auto... Others>
void ScanAgainstObjects(Scanner& sc, const Params& p, Occ& o) {
  const ObjectSet objects = p.*Set;
  const bool sameSide = p.*FirstSide == p.*OtherSide;
  ForObjects(objects, [&](int s) {
    if (sameSide && ((s == p.*Others) || ...)) return;
    o.*Field = static_cast<uint8_t>(s);
    sc.Try();
  });
}

void ScanBackFront(Scanner& sc) {
  ScanAgainstObjects<BackFrontParams, BackFrontOcc, &BackFrontParams::LR2, &BackFrontOcc::LR2,
                     &BackFrontParams::LR1, &BackFrontParams::LR3, &BackFrontParams::LR4>(
      sc, sc.e.BackFront, sc.occ.BackFront);
}

void ScanBetween(Scanner& sc) {
  ScanAgainstObjects<BetweenParams, BetweenOcc, &BetweenParams::BT2, &BetweenOcc::BT2,
                     &BetweenParams::BT1, &BetweenParams::BT3, &BetweenParams::BT4,
                     &BetweenParams::BT5>(sc, sc.e.Between, sc.occ.Between);
}

void ScanTowardsFrom(Scanner& sc) {
  ScanAgainstObjects<TowardsFromParams, TowardsFromOcc, &TowardsFromParams::CT2,
                     &TowardsFromOcc::CT2, &TowardsFromParams::CT1, &TowardsFromParams::CT3,
                     &TowardsFromParams::CT4>(sc, sc.e.TowardsFrom, sc.occ.TowardsFrom);
}

void ScanCalendar(Scanner& sc) {
  const CalendarParams& p = sc.e.Calendar;
  CalendarOcc& o = sc.occ.Calendar;
  auto days = [&](const ObjectSet& s, int last, uint8_t CalendarOcc::*field) {
    ForMembers(s, 1, last, [&](int d) {
      o.*field = static_cast<uint8_t>(d);
      sc.Try();
    });
  };
  switch (p.DAY1) {
    case 0: days(p.DAY2, 7, &CalendarOcc::DAY2); break;
    case 1: days(p.DAY3, 31, &CalendarOcc::DAY3); break;
    case 2: days(p.DAY4, 12, &CalendarOcc::DAY4); break;
    default: break;  // nothing is evaluated
  }
}

void ScanOneCombination(Scanner& sc) { sc.Try(); }

// Kinds accepted that never hold: nothing is evaluated.
void ScanNothing(Scanner&) {}

void ScanDistance(Scanner& sc) {
  const DistanceParams& p = sc.e.Distance;
  DistanceOcc& o = sc.occ.Distance;
  const ObjectSet first = p.ZA2, second = p.ZA5, distances = p.ZA9;
  const bool sameSide = p.ZA1 == p.ZA4;
  ForObjects(first, [&](int a) {
    o.ZA2 = static_cast<uint8_t>(a);
    ForObjects(second, [&](int b) {
      if (sameSide && second.Contains(a) && first.Contains(b) && !(a < b)) return;
      o.ZA5 = static_cast<uint8_t>(b);
      if (!sc.Valid()) return;
      ForMembers(distances, 0, 11, [&](int k) {
        o.ZA9 = static_cast<uint8_t>(k);
        sc.Evaluate();
      });
    });
  });
}

void ScanPictureAspect(Scanner& sc) {
  const PictureAspectParams& p = sc.e.PictureAspect;
  PictureAspectOcc& o = sc.occ.PictureAspect;
  const ObjectSet objects = p.PT8, aspects = p.PT7;
  ForObjects(objects, [&](int s) {
    o.PT8 = static_cast<uint8_t>(s);
    if (!sc.Valid()) return;
    sc.ForAspects(aspects, [&](int k) {
      o.PT7 = static_cast<uint8_t>(k);
      sc.Evaluate();
    });
  });
}

// ---------------------------------------------------------------------------------------------
// The table: one row per kind

constexpr std::nullptr_t NotEvaluatedYet = nullptr;

constexpr KindRow Refused(int Kind, Adds Total) {
  return {.Kind = Kind,
          .Scan = NotEvaluatedYet,
          .Valid = NotEvaluatedYet,
          .Evaluate = NotEvaluatedYet,
          .Total = Total};
}

constexpr std::array<KindRow, NumEventKinds> kRows = {{
    {KindZodiac, ScanObjects<&EventRecord::Zodiac, &ZodiacParams::P1, &EventOccurrence::Zodiac,
                             &ZodiacOcc::P1>,
     ValidZodiac, evaluation::EvaluateZodiac, Adds::One},
    {KindDirectRetro,
     ScanObjects<&EventRecord::DirectRetro, &DirectRetroParams::V1, &EventOccurrence::DirectRetro,
                 &DirectRetroOcc::V1>,
     ValidDirectRetro, evaluation::EvaluateDirectRetro, Adds::One},
    {KindAspects, ScanAspects, ValidAspect, evaluation::EvaluateAspect, Adds::Strength},
    {KindMiddlePoints, ScanMiddlePoints, ValidMiddlePoint, evaluation::EvaluateMiddlePoint,
     Adds::Strength},
    {KindPosition, ScanPosition, ValidPosition, evaluation::EvaluatePosition, Adds::One},
    {KindSpeed,
     ScanObjects<&EventRecord::Speed, &SpeedParams::V2, &EventOccurrence::Speed, &SpeedOcc::V2>,
     ValidSpeed, evaluation::EvaluateSpeed, Adds::One},
    {KindSpeedDifference,
     ScanObjects<&EventRecord::SpeedDifference, &SpeedDifferenceParams::D3,
                 &EventOccurrence::SpeedDifference, &SpeedDifferenceOcc::D3>,
     ValidSpeedDifference, evaluation::EvaluateSpeedDifference, Adds::One},
    {KindPlanetaryPhase, ScanPlanetaryPhase, ValidPlanetaryPhase,
     evaluation::EvaluatePlanetaryPhase, Adds::One},
    {KindAngleDifference, ScanAngleDifference, ValidAngleDifference,
     evaluation::EvaluateAngleDifference, Adds::Strength},
    {KindOrbit, ScanOrbit, ValidOrbit, evaluation::EvaluateOrbit, Adds::One},
    {KindPatterns, ScanPatterns, ValidPatterns, evaluation::EvaluatePatterns, Adds::Strength},
    {KindBackFront, ScanBackFront, ValidBackFront, evaluation::EvaluateBackFront, Adds::One},
    {KindBetween, ScanBetween, ValidBetween, evaluation::EvaluateBetween, Adds::One},
    {KindTowardsFrom, ScanTowardsFrom, ValidTowardsFrom, evaluation::EvaluateTowardsFrom,
     Adds::One},
    {KindCalendar, ScanCalendar, ValidAlways, evaluation::EvaluateCalendar, Adds::One},
    {KindVoidOfCourse, ScanOneCombination, ValidVoidOfCourse, evaluation::EvaluateVoidOfCourse,
     Adds::One},
    {KindPictureAspect, ScanPictureAspect, ValidPictureAspect, evaluation::EvaluatePictureAspect,
     Adds::Strength},
    {KindFirstPlanetBefore, ScanOneCombination, ValidFirstPlanetBefore,
     evaluation::EvaluateFirstPlanetBefore, Adds::One},
    {KindInterception, ScanOneCombination, ValidInterception, evaluation::EvaluateInterception,
     Adds::One},
    {KindZodiacReception, ScanOneCombination, ValidZodiacReception,
     evaluation::EvaluateZodiacReception, Adds::One},
    {KindHouseReception, ScanOneCombination, ValidHouseReception,
     evaluation::EvaluateHouseReception, Adds::One},
    {KindRuleStatus, ScanOneCombination, ValidRuleStatus, evaluation::EvaluateRuleStatus,
     Adds::One},
    {KindTerm, ScanNothing, ValidAlways, evaluation::NeverHolds, Adds::One},
    {KindStellium, ScanOneCombination, ValidAlways, evaluation::EvaluateStellium, Adds::One},
    {KindDignity,
     ScanObjects<&EventRecord::Dignity, &DignityParams::PD4, &EventOccurrence::Dignity,
                 &DignityOcc::PD4>,
     ValidDignity, evaluation::EvaluateDignity, Adds::One},
    {KindMoonAspect, ScanOneCombination, ValidMoonAspect, evaluation::EvaluateMoonAspect,
     Adds::One},
    // The asteroid ephemeris is not part of this program: such events never hold.
    {KindAsteroidAspect, ScanNothing, ValidAlways, evaluation::NeverHolds, Adds::Strength},
    {KindDistance, ScanDistance, ValidDistance, evaluation::EvaluateDistance, Adds::One},
    {KindReserved28, ScanNothing, ValidAlways, evaluation::NeverHolds, Adds::One},
    {KindAge, ScanOneCombination, ValidAlways, evaluation::EvaluateAge, Adds::One},
    {KindStaticCycle, ScanOneCombination, ValidStaticCycle, evaluation::EvaluateStaticCycle,
     Adds::Strength},
    {KindAngleFunction, ScanOneCombination, ValidAngleFunction,
     evaluation::EvaluateAngleFunction, Adds::Strength},
    {KindPlanetaryHours, ScanOneCombination, ValidAlways, evaluation::EvaluatePlanetaryHours,
     Adds::Strength},
    {KindExperimental, ScanOneCombination, ValidAlways, evaluation::EvaluatePlanetaryTimeWave,
     Adds::Strength},
    {KindPriceRegression, ScanOneCombination, ValidAlways, evaluation::EvaluatePriceRegression,
     Adds::Strength},
    {KindBarProportions, ScanOneCombination, ValidAlways, evaluation::EvaluateBarProportions,
     Adds::Strength},
    {KindPricePatterns, ScanOneCombination, ValidAlways, evaluation::NeverHolds, Adds::Strength},
    {KindPriceItself, ScanOneCombination, ValidAlways, evaluation::EvaluateBarPattern,
     Adds::Strength},
    {KindReservedPrice, ScanOneCombination, ValidAlways, evaluation::NeverHolds, Adds::Strength},
    {KindBeforeAfter, ScanOneCombination, ValidAlways, evaluation::EvaluateBeforeAfter,
     Adds::Strength},
    {KindWavelet, ScanOneCombination, ValidAlways, evaluation::EvaluateWavelet, Adds::Strength},
    {KindWave, ScanOneCombination, ValidAlways, evaluation::EvaluateUserWave, Adds::Strength},
}};

// Every kind has its row, in kind order; a row that scans also validates and evaluates.
consteval bool RowsComplete() {
  for (int k = 0; k < NumEventKinds; ++k) {
    const KindRow& r = kRows[k];
    if (r.Kind != k) return false;
    const bool scans = r.Scan.Call != nullptr;
    if (scans != (r.Valid.Call != nullptr) || scans != (r.Evaluate.Call != nullptr)) return false;
  }
  return true;
}
static_assert(RowsComplete(), "one complete row per kind 0..41, in kind order");

const KindRow* EvaluatedRow(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds || kRows[Kind].Scan.Call == nullptr) return nullptr;
  return &kRows[Kind];
}

// The occurrence of an event before any member is chosen: its culmination flag (0 for
// patterns), kind and parameters in the compact layout, each enumerated set as member 0.
EventOccurrence BaseOccurrence(const EventRecord& Event) {
  EventOccurrence o;
  o.Culmination = Event._T == KindPatterns ? 0 : Event._CM;
  o.Kind = Event._T;
  size_t at = 0;
  for (const fields::Field& f : fields::KindFieldsInBlockOrder(Event._T)) {
    const size_t width = fields::CompactWidth(f.Kind, f.InOccurrence);
    if (at + width > OccurrenceParamBytes) break;
    const uint8_t* from = Event.Params + f.Offset;
    switch (f.InOccurrence) {
      case fields::Compact::Same: std::memcpy(o.Params + at, from, width); break;
      case fields::Compact::Member: o.Params[at] = 0; break;
      case fields::Compact::Text14: {
        ByteString14 text;
        text.SetBytes(fields::Load<ByteString15>(from).Bytes());
        fields::Store(o.Params + at, text);
        break;
      }
      case fields::Compact::FirstNumber: std::memcpy(o.Params + at, from, 4); break;
    }
    at += width;
  }
  return o;
}

std::string KindRefusal(int Kind) {
  const std::string_view name = EventKindName(Kind);
  return "The event kind \"" + std::string(name.empty() ? "unknown" : name) + "\" (" +
         std::to_string(Kind) + ") cannot be evaluated yet.";
}

}  // namespace

bool KindIsEvaluated(int Kind) { return EvaluatedRow(Kind) != nullptr; }

foundation::Result<EventScan> PrepareEventScan(const EventRecord& Event) {
  if (!EvaluatedRow(Event._T))
    return foundation::Outcome::Fail(ScanKindRefused, KindRefusal(Event._T));
  EventScan scan;
  scan.event_ = Event;
  scan.base_ = BaseOccurrence(Event);
  return scan;
}

ScanResult EventScan::Scan(const ScanMoment& Moment, const ScanSettings& Settings,
                           TSingleEventsList* List) const {
  const KindRow& row = kRows[event_._T];  // checked when prepared
  const bool horary = event_._T == KindAspects && event_.Aspects.A55;
  Scanner sc(event_, base_, row, Moment, Settings, List, horary);
  row.Scan.Call(sc);
  return sc.result;
}

ScanResult ScanEvent(const EventRecord& Event, const ScanMoment& Moment,
                     const ScanSettings& Settings, TSingleEventsList* List) {
  const foundation::Result<EventScan> scan = PrepareEventScan(Event);
  if (!scan) {
    ScanResult refused;
    refused.Refused = true;
    return refused;
  }
  return scan->Scan(Moment, Settings, List);
}

bool OccurrenceValid(const EventOccurrence& Occ, const PositionRecord& PosCur,
                     const ChartRecord& Chart2) {
  const KindRow* row = EvaluatedRow(Occ.Kind);
  return row && row->Valid.Call(Occ, PosCur, Chart2);
}

bool EvaluateEventKind(const EventOccurrence& Occ, const ScanMoment& Moment,
                       const ScanSettings& Settings, KindValues& Values, EventOccurrence& Out) {
  Out = Occ;
  Out.Moment = foundation::MissingValue;
  Values = {};
  const KindRow* row = EvaluatedRow(Occ.Kind);
  if (!row) return false;
  const Frame frame(Moment, Settings);
  Findings found;
  const bool hit = row->Evaluate.Call(frame, Occ, found, &Out);
  Values = found.Values;
  Out.Moment = found.Moment;
  return hit;
}

}  // namespace events
