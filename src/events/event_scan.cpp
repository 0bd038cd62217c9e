/*
 * Turns one event into the combinations of its set members, tries each at a moment and sums the
 * hits. PrepareEventScan looks the kind up in the table and builds a base occurrence;
 * EventScan::Scan then gives a fresh Scanner that base and calls the enumerator of the kind's row.
 * The enumerators share the scanner's occurrence: they write the chosen members into it and call
 * Try, or call Valid once in an outer loop and Evaluate in the inner one. A field an enumerator
 * does not write keeps its base value, and one it has written keeps the last member until it is
 * overwritten. Validity has to be established before Evaluate, which does not test it.
 */
#include "events/event_scan.h"

#include <cstring>
#include <string>

#include "events/evaluation_helpers.h"
#include "events/event_fields.h"
#include "events/event_scan_combinations.h"

namespace events {

using namespace scanning;

// Only the first ten slots are listed; aggregate initialisation sets the remaining ones to 0.
const std::array<double, foundation::NumObjectSlots> HoraryDailyMotion = {
    1.0, 12.0, 2.0, 1.5, 0.5, 0.3, 0.2, 0.1, 0.07, 0.05};

namespace {

// Kinds 0, 1, 5 and 6: one object of a set.
template <auto Params, auto Set, auto Occ, auto Field>
void ScanObjects(Scanner& sc) {
  // The chained member pointers first pick the kind's parameter block in the event, then the set
  // within it, so one template serves kinds whose blocks and field names differ.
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
  // The coordinate decides how the sectors are used: an angular one is tried against each chosen
  // sector, a linear one ignores them. If both tests are true, the linear branch below wins.
  const bool angular = p.C3 <= CoordHelioLongitude || p.C3 == CoordPhaseAngle;
  const bool linear = IsLinearCoordinate(p.C3);
  if (!angular && !linear) return;  // such an event never holds
  ForObjects(objects, [&](int s) {
    o.C1 = static_cast<uint8_t>(s);
    if (linear) {
      // A linear coordinate gets one try per object under the fixed sector 1, so a hit is not
      // counted again for each chosen sector. With 3 objects and 2 sectors an angular coordinate
      // makes 6 tries, a linear one 3.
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
  // Phases are members 1 to 8; a set member 0 is passed over.
  ForMembers(phases, 1, 8, [&](int k) {
    sc.occ.PlanetaryPhase.F2 = static_cast<uint8_t>(k);
    sc.Try();
  });
}

void ScanOrbit(Scanner& sc) {
  const OrbitParams& p = sc.e.Orbit;
  OrbitOcc& o = sc.occ.Orbit;
  const ObjectSet points = p.O3, objects = p.O2;
  // The points form the outer loop, so hits reach the list grouped by point and by rising object
  // within each.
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
  // With F7 equal to 1 the apexes and the other objects are both cut down to slot 0 and slots 2 to
  // 14, so slot 1 takes no part even when the event names it.
  const ObjectSet allowed = p.F7 == 1 ? kHelioPatternObjects : kAllObjects;
  const ObjectSet apexes = p.F2 & allowed, patterns = p.F5, others = p.F4 & allowed;
  const bool filtered = PlanetStatusInUse(p.F2A);  // an unused filter always holds
  // The objects near the patterns' points, kept by apex for the scan's other patterns (the
  // apex's other objects, the orb and the sky are those of the scan).
  PatternPointsNear near[foundation::NumObjectSlots];
  // The frame keeps a pointer to this local array, so nothing may evaluate through the frame once
  // this function has returned. Scan reads only the scanner's result after that.
  sc.frame.PatternPoints = near;
  // The apex's other objects, its validity and its filter do not depend on the pattern, nor
  // do the patterns its points let hold.
  ObjectSet rest[foundation::NumObjectSlots];
  // Entries are written only for apexes that pass the tests below and stay uninitialised for the
  // rest; read them only for slots whose bit is set in usable.
  uint32_t mayHold[foundation::NumObjectSlots];
  uint64_t usable = 0;
  ForObjects(apexes, [&](int a) {
    o.F2 = static_cast<uint8_t>(a);
    rest[a] = others;
    // On the same side an apex must not count among its own other objects. With others 0, 3 and 4,
    // apex 3 keeps 0 and 4; on different sides slot 3 stays, since there it stands for a separate
    // position.
    if (p.F1 == p.F3) rest[a].Exclude(a);
    o.F4 = rest[a];
    // The pattern field still holds its base value here, so these tests must not depend on it. The
    // filter is asked last, and only when it is in use.
    if (sc.Valid() && (!filtered || sc.StatusHolds(a, p.F1, p.F2A, CoordGeoLongitude))) {
      usable |= uint64_t{1} << a;
      mayHold[a] = evaluation::PatternsMayHoldAt(sc.frame, sc.occ);
    }
  });
  // Patterns are the outer loop, so hits are counted and listed by pattern first and by apex
  // second. Swapping the loops would change the order of the occurrence list.
  ForMembers(patterns, 1, NumPatterns, [&](int pattern) {
    o.F5 = static_cast<uint8_t>(pattern);
    ForSlots(usable, [&](int a) {
      // Bit n of the mask stands for pattern n: a mask with bits 2 and 5 set lets only patterns 2
      // and 5 reach the evaluation. The mask has 32 bits, so pattern numbers have to stay below
      // 32.
      if (!((mayHold[a] >> pattern) & 1)) return;
      o.F2 = static_cast<uint8_t>(a);
      // The first loop left the last apex's other objects in the occurrence, so they are set again
      // together with the apex.
      o.F4 = rest[a];
      // Evaluate is called directly because only apexes that passed Valid are in usable.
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
    // The fold compares the member with each reference object given as a template argument and
    // skips it if it equals one of them. On different sides nothing is skipped, since the same
    // slot then has two separate positions.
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
  // Two reference objects are passed here, so on the same side both are left out: with BT4 = 2,
  // BT5 = 5 and the set 2, 3, 5 only object 3 is tried.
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
  // The member pointer tells the shared loop which day field to write; the other two keep their
  // base values.
  auto days = [&](const ObjectSet& s, int last, uint8_t CalendarOcc::*field) {
    ForMembers(s, 1, last, [&](int d) {
      o.*field = static_cast<uint8_t>(d);
      sc.Try();
    });
  };
  // DAY1 selects the single set that is read, together with its range; the other two sets have no
  // effect. With DAY1 = 2 and DAY4 holding 3 and 12, two combinations are tried.
  switch (p.DAY1) {
    case 0: days(p.DAY2, 7, &CalendarOcc::DAY2); break;
    case 1: days(p.DAY3, 31, &CalendarOcc::DAY3); break;
    case 2: days(p.DAY4, 12, &CalendarOcc::DAY4); break;
    default: break;  // nothing is evaluated
  }
}

// For kinds with nothing to enumerate the base occurrence is itself the combination, so a scan
// gives at most one hit.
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
      // On the same side a pair reachable in both orders is kept only as the rising one, which
      // also drops an object paired with itself. With both sets 0, 1, 2 the nine pairs shrink to
      // (0,1), (0,2) and (1,2). A pair reachable in one order only is kept even when falling:
      // first set 3 and second set 1 still give (3,1).
      if (sameSide && second.Contains(a) && first.Contains(b) && !(a < b)) return;
      o.ZA5 = static_cast<uint8_t>(b);
      // Validity is tested once per pair, before a distance is chosen, so it must not come to
      // depend on ZA9.
      if (!sc.Valid()) return;
      ForMembers(distances, 0, 11, [&](int k) {
        o.ZA9 = static_cast<uint8_t>(k);
        sc.Evaluate();
      });
    });
  });
}

// Every asteroid of the list (each number once) with every aspect in use and every object.
void ScanAsteroidAspect(Scanner& sc) {
  const AsteroidAspectParams& p = sc.e.AsteroidAspect;
  AsteroidAspectOcc& o = sc.occ.AsteroidAspect;
  // Without a ready ephemeris the scan ends with no hits; this is not reported as a refusal.
  if (!evaluation::AsteroidEphemerisReady(sc.frame.S)) return;
  const ObjectSet objects = p.ATA5, aspects = p.ATA3;
  for (int i = 0; i < AsteroidSlots; ++i) {
    const int32_t number = AsteroidNumber(p, i);
    // Number 0 marks an unused place and is treated as already seen. Otherwise the earlier places
    // are searched, so a repeated number is not counted twice: the list 5, 0, 5, 7 scans 5 and 7.
    bool seen = number == 0;
    for (int j = 0; j < i && !seen; ++j) seen = AsteroidNumber(p, j) == number;
    if (seen) continue;
    o.ATA2 = number;
    ForObjects(objects, [&](int s) {
      o.ATA5 = static_cast<uint8_t>(s);
      if (!sc.Valid()) return;
      // ForAspects stops at the number of aspects in use, so an aspect the event names beyond that
      // count is passed over.
      sc.ForAspects(aspects, [&](int k) {
        o.ATA3 = static_cast<uint8_t>(k);
        sc.Evaluate();
      });
    });
  }
}

void ScanPictureAspect(Scanner& sc) {
  const PictureAspectParams& p = sc.e.PictureAspect;
  PictureAspectOcc& o = sc.occ.PictureAspect;
  const ObjectSet objects = p.PT8, aspects = p.PT7;
  ForObjects(objects, [&](int s) {
    o.PT8 = static_cast<uint8_t>(s);
    // One validity test covers all aspects of this object; the return leaves only the lambda, and
    // the scan goes on with the next object.
    if (!sc.Valid()) return;
    sc.ForAspects(aspects, [&](int k) {
      o.PT7 = static_cast<uint8_t>(k);
      sc.Evaluate();
    });
  });
}

// ---------------------------------------------------------------------------------------------
// The table: one row per kind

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
    {KindAsteroidAspect, ScanAsteroidAspect, ValidAsteroidAspect,
     evaluation::EvaluateAsteroidAspect, Adds::Strength},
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
  // Lookups use the kind as the index into the table, so a row out of place would silently run
  // another kind's functions. Running this check at compile time turns such a slip into a build
  // error.
  for (int k = 0; k < NumEventKinds; ++k) {
    const KindRow& r = kRows[k];
    if (r.Kind != k) return false;
    const bool scans = r.Scan.Call != nullptr;
    // The three functions must be all given or all null, because EvaluatedRow looks only at Scan
    // before callers use Valid or Evaluate.
    if (scans != (r.Valid.Call != nullptr) || scans != (r.Evaluate.Call != nullptr)) return false;
  }
  return true;
}
static_assert(RowsComplete(), "one complete row per kind 0..41, in kind order");

const KindRow* EvaluatedRow(int Kind) {
  // The range is tested before the table is indexed, since callers pass kinds straight from
  // records. A row with ScanNothing still counts as evaluated: such an event is accepted and scans
  // to a total of 0 instead of being refused.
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
  // Fields are packed one after another in block order, each advancing the write position by its
  // compact width. The occurrence structures read these same bytes, so a change in field order or
  // width has to be matched there.
  for (const fields::Field& f : fields::KindFieldsInBlockOrder(Event._T)) {
    const size_t width = fields::CompactWidth(f.Kind, f.InOccurrence);
    // Packing stops at the first field that would run past the parameter bytes; that field and the
    // ones after it keep their default contents.
    if (at + width > OccurrenceParamBytes) break;
    const uint8_t* from = Event.Params + f.Offset;
    switch (f.InOccurrence) {
      case fields::Compact::Same: std::memcpy(o.Params + at, from, width); break;
      // This one byte is a placeholder that the enumerator overwrites with the chosen member.
      case fields::Compact::Member: o.Params[at] = 0; break;
      case fields::Compact::Text14: {
        ByteString14 text;
        // The text goes through its byte string types rather than a plain copy, because the event
        // and the occurrence store it in different string types.
        text.SetBytes(fields::Load<ByteString15>(from).Bytes());
        fields::Store(o.Params + at, text);
        break;
      }
      // Only the first four bytes of the field are taken; the rest of a longer field is not
      // carried into the occurrence.
      case fields::Compact::FirstNumber: std::memcpy(o.Params + at, from, 4); break;
    }
    at += width;
  }
  return o;
}

std::string KindRefusal(int Kind) {
  // A kind with an empty name is shown as unknown, and its number still identifies it in the
  // message.
  const std::string_view name = EventKindName(Kind);
  return "The event kind \"" + std::string(name.empty() ? "unknown" : name) + "\" (" +
         std::to_string(Kind) + ") cannot be evaluated yet.";
}

}  // namespace

bool KindIsEvaluated(int Kind) { return EvaluatedRow(Kind) != nullptr; }

foundation::Result<EventScan> PrepareEventScan(const EventRecord& Event) {
  // The check comes first because Scan later indexes the table with this kind without testing it
  // again.
  if (!EvaluatedRow(Event._T))
    return foundation::Outcome::Fail(ScanKindRefused, KindRefusal(Event._T));
  EventScan scan;
  // The event is copied, so later changes to the caller's record do not affect the prepared scan.
  scan.event_ = Event;
  scan.base_ = BaseOccurrence(Event);
  return scan;
}

ScanResult EventScan::Scan(const ScanMoment& Moment, const ScanSettings& Settings,
                           TSingleEventsList* List) const {
  const KindRow& row = kRows[event_._T];  // checked when prepared
  // A55 belongs to the aspect parameters, so the kind is tested before it is read.
  const bool horary = event_._T == KindAspects && event_.Aspects.A55;
  // Each call builds its own scanner with a copy of the base occurrence, so counts start at zero
  // and the prepared event stays unchanged from one moment to the next.
  Scanner sc(event_, base_, row, Moment, Settings, List, horary);
  row.Scan.Call(sc);
  return sc.result;
}

ScanResult ScanEvent(const EventRecord& Event, const ScanMoment& Moment,
                     const ScanSettings& Settings, TSingleEventsList* List) {
  // The event is prepared anew on each call; for many moments, prepare once and call Scan
  // repeatedly. The refusal's message is dropped here and only the flag is passed on.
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
  // The row is tested first, so a kind without one gives false and its null pointer is not
  // followed.
  return row && row->Valid.Call(Occ, PosCur, Chart2);
}

bool EvaluateEventKind(const EventOccurrence& Occ, const ScanMoment& Moment,
                       const ScanSettings& Settings, KindValues& Values, EventOccurrence& Out) {
  // The outputs are set before the kind is looked up, so a refused kind still leaves a copy of the
  // input with no moment and zero values.
  Out = Occ;
  Out.Moment = foundation::MissingValue;
  Values = {};
  const KindRow* row = EvaluatedRow(Occ.Kind);
  if (!row) return false;
  const Frame frame(Moment, Settings);
  Findings found;
  const bool hit = row->Evaluate.Call(frame, Occ, found, &Out);
  // The values and the moment are copied whether or not the combination holds, so callers must go
  // by the returned flag and not by a nonzero strength.
  Values = found.Values;
  Out.Moment = found.Moment;
  return hit;
}

}  // namespace events
