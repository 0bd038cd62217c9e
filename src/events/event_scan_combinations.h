#pragma once
// The event scan from the inside (event_scan.h is the outside): the scanner that tries the
// combinations of one event at one moment and counts its hits, and the row of each kind (how its
// combinations are enumerated, checked and evaluated). Shared by the files of the scan:
// event_scan.cpp (the table of the kinds and the enumerations of most), event_scan_pairs.cpp (the
// pair kinds: aspects, middle points, angle differences) and event_scan_validity.cpp (whether a
// combination's objects are there to be evaluated). Everything here runs per bar: what is small
// stays inline.

#include <cstdint>
#include <cstring>
#include <optional>

#include "events/evaluation_frame.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "events/planet_status_filter.h"

namespace events::scanning {

using evaluation::Evaluation;
using evaluation::Findings;
using evaluation::Frame;
using foundation::ChartRecord;
using foundation::IsMissing;
using foundation::ObjectSet;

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
inline const foundation::Real48 kMissing48 = foundation::DoubleToReal48(foundation::MissingValue);

// Selector 0: the object flag in Chart2; 1: the longitude of PosCur; other selectors have no
// values.
inline bool Present(uint8_t Selector, int Slot, const PositionRecord& Cur,
                    const ChartRecord& Chart2) {
  if (static_cast<unsigned>(Slot) >= foundation::NumObjectSlots) return false;
  if (Selector == ChartNatal) return Chart2.ObjectFlags[Slot] != 0;
  if (Selector == ChartTransit) return !(Cur.GeoLon[Slot] == kMissing48);
  return false;
}
// From kind 14 on a selector without values skips the presence test.
inline bool PresentOrNoSide(uint8_t Selector, int Slot, const PositionRecord& Cur,
                            const ChartRecord& Chart2) {
  return Selector > ChartTransit || Present(Selector, Slot, Cur, Chart2);
}
// The value of an array on a side at the moment is there.
inline bool HasValue(uint8_t Selector, PositionArray A, int Slot, const PositionRecord& Cur,
                     const ChartRecord& Chart2) {
  const double v =
      Selector == ChartTransit ? RecordValue(Cur, A, Slot) : ChartValue(Chart2, A, Slot);
  return !IsMissing(v);
}

inline bool Allowed(int Coordinate, int Slot) { return ObjectSlotForCoordinate(Coordinate, Slot); }

inline constexpr ObjectSet kHelioPatternObjects = ObjectSet{0} | ObjectSet::Range(2, 14);
inline constexpr ObjectSet kAllObjects = ObjectSet::Range(0, foundation::NumObjectSlots - 1);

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
// Whether the objects of a combination are there at the moment (its positions, its chart 2).
using Validity = bool(const EventOccurrence&, const PositionRecord&, const ChartRecord&);
using ValidFn = Validity*;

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

inline bool Scanner::Valid() const { return row.Valid.Call(occ, Cur(), Chart2()); }

inline uint64_t Scanner::UsableSlots(const ObjectSet& S, uint8_t Selector, int Coordinate) const {
  const uint64_t present =
      frame.PresentSlots(Selector, [&](int s) { return Present(Selector, s, Cur(), Chart2()); });
  return SlotBits(S) & SlotsForCoordinate(Coordinate) & present;
}

inline void Scanner::Evaluate() {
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
// Validity by kind (event_scan_validity.cpp): whether every object the combination needs is
// there on its side and its coordinate allows them.

Validity ValidZodiac, ValidDirectRetro, ValidPosition, ValidSpeed, ValidSpeedDifference,
    ValidPlanetaryPhase, ValidAspect, ValidMiddlePoint, ValidAngleDifference, ValidOrbit,
    ValidPatterns, ValidBackFront, ValidBetween, ValidTowardsFrom, ValidAlways,
    ValidFirstPlanetBefore, ValidInterception, ValidZodiacReception, ValidHouseReception,
    ValidRuleStatus, ValidDignity, ValidMoonAspect, ValidStaticCycle, ValidAngleFunction,
    ValidDistance, ValidVoidOfCourse, ValidPictureAspect, ValidAsteroidAspect;

// ---------------------------------------------------------------------------------------------
// The pair kinds (event_scan_pairs.cpp)

void ScanAspects(Scanner& sc);
void ScanMiddlePoints(Scanner& sc);
void ScanAngleDifference(Scanner& sc);

}  // namespace events::scanning
