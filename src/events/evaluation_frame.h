#pragma once
// What the evaluation of one combination sees: the moment's position records and natal charts
// with their times, the settings, and the values of objects read from them. Internal to the event
// engine: the scan builds one frame per moment, and each kind's evaluation reads through it.
//
// Transit values are decoded from the 6-byte position arrays once per frame and slot (the
// evaluations of one scan read the same objects again and again). A horary aspect scan moves
// the geocentric longitudes of the neighbouring moments by the objects' horary daily motion; the
// frame applies that to what it reads, the records themselves stay as they are.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "astro/aspects.h"
#include "events/evaluation_helpers.h"
#include "events/event_scan.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace events::evaluation {

// The sample moments: t - step, t, t + step, t + 2 x step.
enum Sample : int { Before = 0, Now = 1, After = 2, After2 = 3 };

// The values of one combination's objects at the samples, kept while the scan tries every
// aspect of the same objects: the values read (A, B) and the values the aspect test compares
// (X, Y). Key names the objects; Have bit m says sample m is loaded.
struct PairSamples {
  int Key = -1;
  uint8_t Have = 0;
  double A[3], B[3], X[3], Y[3];

  // Starts over unless the objects are those of Key.
  void For(int key) {
    if (key != Key) {
      Key = key;
      Have = 0;
    }
  }
  // Calls Load(m) unless sample m is loaded.
  template <typename Load>
  void Need(int m, Load&& load) {
    if (!(Have & (1u << m))) {
      load(m);
      Have |= 1u << m;
    }
  }
};

class Frame {
 public:
  // Horary: the geocentric longitudes before and after the moment follow HoraryDailyMotion.
  Frame(const ScanMoment& Moment, const ScanSettings& Settings, bool Horary = false);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  const ScanMoment& M;
  const ScanSettings& S;

  const PositionRecord& Positions(int Sample) const {
    return Sample == Before ? M.Positions.Prev
           : Sample == Now  ? M.Positions.Cur
           : Sample == After ? M.Positions.Next
                             : M.Positions.Next2;
  }
  const foundation::ChartRecord& Chart(int Sample) const {
    return Sample == Before ? M.Charts.Chart1
           : Sample == Now  ? M.Charts.Chart2
           : Sample == After ? M.Charts.Chart3
                             : M.Charts.Chart4;
  }

  // The value of Slot at Sample, MissingValue where the array has none.
  double Transit(PositionArray Q, int Slot, int Sample) const {
    if (Q >= NumReal48Arrays || static_cast<unsigned>(Slot) >= foundation::NumObjectSlots)
      return RecordValue(Positions(Sample), Q, Slot);
    uint64_t& have = values_->have_[Q][Sample];
    const uint64_t bit = uint64_t{1} << Slot;
    double& v = values_->value_[Q][Sample][Slot];
    if (!(have & bit)) {
      v = Decode(Q, Slot, Sample);
      have |= bit;
    }
    return v;
  }
  double Natal(PositionArray Q, int Slot, int Sample) const {
    if (horary_ && Q == ArrayGeoLon && Sample != Now) return HoraryNatal(Slot, Sample);
    return ChartValue(Chart(Sample), Q, Slot);
  }
  // By chart selector: 1 transit, any other natal. A natal value Fixed to its pair's transit
  // side keeps Chart2's value at every sample.
  double Value(uint8_t Selector, bool Fixed, PositionArray Q, int Slot, int Sample) const {
    if (Selector == ChartTransit) return Transit(Q, Slot, Sample);
    return Natal(Q, Slot, Fixed ? Now : Sample);
  }

  // The moment of Sample on the transit (T) or the natal (ChartT) side.
  double TransitT(int Sample) const { return M.T + (Sample - Now) * M.StepDays * foundation::OneDay; }
  double NatalT(int Sample) const {
    return M.ChartT + (Sample - Now) * M.ChartStepDays * foundation::OneDay;
  }
  double SideT(bool TransitSide, int Sample) const {
    return TransitSide ? TransitT(Sample) : NatalT(Sample);
  }

  // The aspect test and offset of the aspect definitions: FindAspectInSet({Aspect}, Lon1, Lon2,
  // Orb) (0 when it does not hold, for the parallels and for aspects beyond those in use) and
  // AspectOffset(Aspect, Ref, Lon).
  int FindAspect(int Aspect, double Lon1, double Lon2, double Orb) const {
    return AspectHolds(PrepareAspect(Aspect), Lon1, Lon2, Orb) ? Aspect : 0;
  }
  // The same test made ready once for the many pairs of values a scan tries with one aspect.
  struct AspectTest {
    double Angle;
    enum : uint8_t { Never, Plain, Special } Form;  // Plain: an angle below 500
  };
  AspectTest PrepareAspect(int Aspect) const {
    if (Aspect < 1 || Aspect > aspectCount_ || Aspect == astro::AspectParallel ||
        Aspect == astro::AspectContraParallel)
      return {0, AspectTest::Never};
    const double angle = S.Aspects.AspectTable[Aspect].Angle;
    return {angle, angle < 500 ? AspectTest::Plain : AspectTest::Special};
  }
  bool AspectHolds(const AspectTest& A, double Lon1, double Lon2, double Orb) const {
    if (A.Form == AspectTest::Plain) return astro::AngleAspectHolds(A.Angle, Orb, Lon2, Lon1);
    return A.Form == AspectTest::Special &&
           astro::AspectHoldsOrb(A.Angle, Orb, Lon2, Lon1, S.Calc.DeclinationOrbis);
  }
  double AspectOffset(int Aspect, double Ref, double Lon) const;
  int AspectCount() const { return aspectCount_; }  // aspects 1..AspectCount are in use
  // OrbStrength of the program's shape with centre 0.
  double Strength(double Orb, double X) const;

  // What the evaluations of one scan share (the scan's event is the same for all its
  // combinations): the local date of the moment and of the moment before, and the value of the
  // planetary picture point at each sample. Compute fills a slot the first time it is asked for.
  template <typename Compute>
  double Memo(int Slot, Compute&& compute) const {
    if (!(memoHave_ & (1u << Slot))) {
      memo_[Slot] = compute();
      memoHave_ |= 1u << Slot;
    }
    return memo_[Slot];
  }
  static constexpr int MemoLocalDate = 0, MemoLocalDateBefore = 1;
  static constexpr int MemoPicturePoint = 2;  // 2..4: the samples Before, Now, After

  // The pair of objects the aspect kinds are trying.
  mutable PairSamples Pair;
  // The objects near the points of the patterns, by apex slot, while a scan tries the patterns
  // of one event (none: each evaluation finds its own).
  PatternPointsNear* PatternPoints = nullptr;

  // The values Compute(slot) of the slots of Slots, for the scans of the moment that read the
  // same ones under the same Key (a kind's reading of a side, coordinate and harmonic, 0 never):
  // kept in the moment's shared values, or computed into Own when there are none. The answer
  // holds the value of slot s at s.
  template <typename Compute>
  const double* SideValues(uint32_t Key, uint64_t Slots, double* Own, Compute&& compute) const {
    MomentValues::SideValues* kept = nullptr;
    if (shared_) {
      for (int i = 0; i < values_->sideCount_ && !kept; ++i)
        if (values_->sides_[i].Key == Key) kept = &values_->sides_[i];
      if (!kept && values_->sideCount_ < MomentValues::MaxSides) {
        kept = &values_->sides_[values_->sideCount_++];
        kept->Key = Key;
        kept->Have = 0;
      }
    }
    if (!kept) {
      ForSlots(Slots, [&](int s) { Own[s] = compute(s); });
      return Own;
    }
    ForSlots(Slots & ~kept->Have, [&](int s) { kept->Value[s] = compute(s); });
    kept->Have |= Slots;
    return kept->Value;
  }

  // The slots Present(s) says have a position on the natal (Selector 0) or the transit (1)
  // side at the moment, found once a moment (no slot on other sides).
  template <typename Present>
  uint64_t PresentSlots(uint8_t Selector, Present&& present) const {
    if (Selector > 1) return 0;
    if (!((values_->presentHave_ >> Selector) & 1)) {
      uint64_t with = 0;
      for (int s = 0; s < foundation::NumObjectSlots; ++s) with |= uint64_t{present(s)} << s;
      values_->present_[Selector] = with;
      values_->presentHave_ |= 1u << Selector;
    }
    return values_->present_[Selector];
  }

  // The values of all 40 slots of one array on one side at the moment (MissingValue where
  // there are none), kept while the scan tries the combinations of kinds that read a whole sky.
  const std::array<double, foundation::NumObjectSlots>& SkyAt(uint8_t Selector,
                                                              PositionArray Array) const {
    const int key = Selector << 8 | Array;
    if (key != skyKey_) {
      for (int s = 0; s < foundation::NumObjectSlots; ++s)
        sky_[s] = Value(Selector, false, Array, s, Now);
      skyKey_ = key;
    }
    return sky_;
  }

 private:
  double Decode(PositionArray Q, int Slot, int Sample) const;
  double HoraryNatal(int Slot, int Sample) const;

  bool horary_;
  int aspectCount_;
  mutable int skyKey_ = -1;
  mutable std::array<double, foundation::NumObjectSlots> sky_;
  mutable uint32_t memoHave_ = 0;
  mutable double memo_[8];
  // The decoded transit values: the moment's shared ones, or the frame's own (horary aspects
  // move theirs, and a moment may share none).
  std::optional<MomentValues> own_;
  MomentValues* values_;
  bool shared_;
};

// A natal object paired with a transit one: the angle kinds keep its value at the natal chart's
// moment at every sample.
inline bool NatalPairedWithTransit(uint8_t Selector, uint8_t OtherSelector) {
  return Selector != ChartTransit && OtherSelector == ChartTransit;
}
// Natal objects paired with (aspected by) transit ones stand still unless the natal side moves.
inline bool FixedNatal(uint8_t Selector, uint8_t OtherSelector, const Frame& F) {
  return NatalPairedWithTransit(Selector, OtherSelector) && !F.M.MovingNatal;
}

// What an evaluation found besides the hit. Out is the occurrence to store (nullptr when the
// caller keeps none): the kind writes what it found into it; the moment is written by the frame.
struct Findings {
  KindValues Values;
  double Moment = foundation::MissingValue;
};
using Evaluation = bool (*)(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                            EventOccurrence* Out);

// The evaluations of the kinds (motion_evaluation.cpp, aspect_evaluation.cpp,
// angle_evaluation.cpp, orbit_pattern_evaluation.cpp, calendar_moon_evaluation.cpp).
bool EvaluateZodiac(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                    EventOccurrence* Out);
bool EvaluateDirectRetro(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                         EventOccurrence* Out);
bool EvaluatePosition(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence* Out);
bool EvaluateSpeed(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                   EventOccurrence* Out);
bool EvaluateSpeedDifference(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                             EventOccurrence* Out);
bool EvaluatePlanetaryPhase(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                            EventOccurrence* Out);
bool EvaluateAspect(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                    EventOccurrence* Out);
bool EvaluateMiddlePoint(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                         EventOccurrence* Out);
bool EvaluatePictureAspect(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                           EventOccurrence* Out);
bool EvaluateAngleDifference(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                             EventOccurrence* Out);
bool EvaluateBackFront(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                       EventOccurrence* Out);
bool EvaluateBetween(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                     EventOccurrence* Out);
bool EvaluateTowardsFrom(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                         EventOccurrence* Out);
bool EvaluateOrbit(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                   EventOccurrence* Out);
bool EvaluatePatterns(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence* Out);
// The patterns (bit k for pattern k) that may hold at the occurrence's apex with its objects
// (PatternMayHold; EvaluatePatterns holds for no other), the objects near the apex's points
// found into the frame's PatternPoints; every bit without them.
uint32_t PatternsMayHoldAt(const Frame& F, const EventOccurrence& Occ);
bool EvaluateCalendar(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence* Out);
bool EvaluateVoidOfCourse(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                          EventOccurrence* Out);

// asteroid_evaluation.cpp: kind 26, through the outside ephemeris library when it is bound
// (AsteroidEphemerisReady); without it the kind never holds.
bool AsteroidEphemerisReady(const ScanSettings& S);
bool EvaluateAsteroidAspect(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                            EventOccurrence* Out);
// chart_state_evaluation.cpp: kinds 17 to 21, 23, 24, 27 and 29; NeverHolds for the kinds
// accepted without an evaluation (22).
bool EvaluateFirstPlanetBefore(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                               EventOccurrence* Out);
bool EvaluateInterception(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                          EventOccurrence* Out);
bool EvaluateZodiacReception(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                             EventOccurrence* Out);
bool EvaluateHouseReception(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                            EventOccurrence* Out);
bool EvaluateRuleStatus(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                        EventOccurrence* Out);
bool EvaluateStellium(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence* Out);
bool EvaluateDignity(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                     EventOccurrence* Out);
bool EvaluateDistance(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence* Out);
bool EvaluateAge(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                 EventOccurrence* Out);
bool EvaluateMoonAspect(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                        EventOccurrence* Out);
// The fraction of a step (0 at its start, 1 at its end) at which the Moon moving from Moon1 to
// Moon2 next meets a point moving from P1 to P2; MissingValue without relative motion.
double MeetingFraction(double P1, double P2, double Moon1, double Moon2);
// cycle_evaluation.cpp: kinds 30 to 33.
bool EvaluateStaticCycle(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                         EventOccurrence* Out);
bool EvaluateAngleFunction(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                           EventOccurrence* Out);
bool EvaluatePlanetaryHours(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                            EventOccurrence* Out);
bool EvaluatePlanetaryTimeWave(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                               EventOccurrence* Out);
// price_wave_evaluation.cpp: kinds 34, 35, 37 and 39 to 41.
bool EvaluatePriceRegression(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                             EventOccurrence* Out);
bool EvaluateBarProportions(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                            EventOccurrence* Out);
bool EvaluateBarPattern(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                        EventOccurrence* Out);
bool EvaluateBeforeAfter(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                         EventOccurrence* Out);
bool EvaluateWavelet(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                     EventOccurrence* Out);
bool EvaluateUserWave(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence* Out);
bool NeverHolds(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                EventOccurrence* Out);

// The first tests of the pair kinds, which most combinations fail, on values the scan reads once
// per moment and slot instead of once per combination; the evaluations make the same tests.
//
// Aspects (not the spherical conjunction and opposition, AspectTestedAtTheMoment false): the
// aspect stands between AspectNowValue of the first side's object and of the second's within
// AspectNowOrb.
double AspectNowValue(const Frame& F, const AspectsOcc& P, bool SideB, int Slot);
// The same at any sample (natal objects paired with transit ones standing still, as the
// evaluation reads them).
double AspectValueAt(const Frame& F, const AspectsOcc& P, bool SideB, int Slot, int Sample);
double AspectNowOrb(const Frame& F, const AspectsOcc& P, bool Culmination);
bool AspectTestedAtTheMoment(const AspectsOcc& P);
// Middle points: the aspect stands between the midpoint of the pair and the third object within
// MiddlePointOrb.
double MidpointValue(const Frame& F, const MiddlePointsOcc& P, int SlotA, int SlotB, int Sample);
double MiddleThirdValue(const Frame& F, const MiddlePointsOcc& P, int Slot, int Sample);
double MiddlePointOrb(const Frame& F, const MiddlePointsOcc& P, bool Culmination);
// Angle differences (not of coordinate 9): the difference of the sides' values at the moment and
// at the sample before it (after it, for a culmination) may hold.
double AngleDifferenceSideValue(const Frame& F, const AngleDifferenceOcc& P, bool SideB,
                                int Slot, int Sample);
inline double AngleDifferenceOf(const AngleDifferenceOcc& P, int SlotA, int SlotB, double VA,
                                double VB) {
  // The same object on the same side: its own coordinate.
  const bool itself = SlotA == SlotB && P.AN1 == P.AN3;
  const int mode = itself || P.AN61 == 0 ? -1 : 1;
  return CombineValues(P.AN7, mode, VB, itself ? 0.0 : VA);  // B - A, or the midpoint
}
inline bool AngleDifferenceMayHold(const AngleDifferenceOcc& P, bool Culmination, double VNow,
                                   double VOther) {
  const double angle = P.AN5, orb = P.AN6;
  const bool linear = IsLinearCoordinate(P.AN7);
  auto dev = [&](double v) { return linear ? angle - v : foundation::AngleDiff(v, angle); };
  if (!Culmination) return foundation::AngleInArc(VOther, angle, VNow) || std::fabs(dev(VNow)) <= orb;
  return foundation::AngleInArc(VNow, angle, VOther) && dev(VNow) * dev(VOther) < 0;
}

// The value of the planetary picture point of a kind-16 occurrence at Sample (Before, Now or
// After): the weighted sum of its four objects plus the offset, from the position records
// (sides 0 and 2) or the natal charts, reduced into 0..360 for the angular coordinates.
double PicturePointValue(const Frame& F, const PictureAspectOcc& P, int Sample);

}  // namespace events::evaluation
