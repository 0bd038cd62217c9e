/*
 * Works out how long object pairs and events take to repeat, and builds events that carry such a
 * period. An event is split into its two sides, those are reduced to one pair of slots, and the
 * pair's synodic period is formed from the two single periods and divided by the harmonic. Periods
 * are in the program's time units (days times kDay) except where a name says days or bars, and
 * MissingValue stands for no period, so callers test for it before calculating. The rest builds
 * wave and planetary-hour events and answers small questions about aspects and object sets. The
 * only shared state is the routine handed to foundation.
 */
#include "events/event_periods.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "events/event_kinds.h"
#include "foundation/event_services.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace events {

using foundation::MissingValue;
using foundation::ObjectSet;

namespace {

constexpr double kDay = foundation::OneDay;

// Synodic periods with the Sun (the phase angle), days, for slots 1..9.
constexpr double kPhasePeriodDays[10] = {365,    29.5,    115.87,       583.92,    779.934,
                                         398.796, 378.09587767, 369.65577, 367.4859, 366.73524};

bool GeocentricLike(int Coordinate) {
  return Coordinate == CoordGeoLongitude || Coordinate == CoordRightAscension ||
         Coordinate == CoordGeoLatitude || Coordinate == CoordDeclination ||
         Coordinate == CoordSidereal;
}

// Equal periods would divide by zero, so they are caught first and give one and a half periods.
// Otherwise the result is T1*T2/|T1-T2|: 300 and 400 days meet every 1200 days. An overflow to
// infinity becomes MissingValue.
double Synodic(double T1, double T2) {
  if (T1 == T2) return T1 * 1.5;
  const double p = std::fabs(T1 * T2 / (T1 - T2));
  return std::isfinite(p) ? p : MissingValue;
}

// Exactly one member.
bool Single(const ObjectSet& S) { return foundation::CountObjectSet(S) == 1; }

}  // namespace

double OwnPeriod(int Slot, int Coordinate) {
  const ObjectSet none;
  switch (Coordinate) {
    case CoordHelioLongitude:
    case CoordHelioLatitude:
      if (Slot == foundation::SlotMercury) return 87.969 * kDay;
      if (Slot == foundation::SlotVenus) return 224.701 * kDay;
      if (Slot == 30) return 4383 * kDay;
      // The other heliocentric slots use the same general period as the geocentric coordinates.
      [[fallthrough]];
    case CoordGeoLongitude:
    case CoordRightAscension:
    case CoordGeoLatitude:
    case CoordDeclination:
    case CoordSidereal: {
      const double p = foundation::ObjectPeriod(Slot, none).Period;
      return p > 0 ? p : MissingValue;
    }
    case CoordPhaseAngle:
      // Slot 0 and slots above 9 take 365 days, which also keeps the table index in range.
      return (Slot >= 1 && Slot <= 9 ? kPhasePeriodDays[Slot] : 365) * kDay;
    case CoordMundane: return kDay;
    default: return MissingValue;
  }
}

// Pairs whose angle never runs through the full circle: seen from the Earth, Mercury and Venus
// stay near the Sun and so near each other. The swap makes the order of A and B irrelevant.
bool IsNonCyclingPair(int A, int B, int Coordinate) {
  if (A > B) std::swap(A, B);
  if (Coordinate == CoordGeoLongitude || Coordinate == CoordRightAscension ||
      Coordinate == CoordMundane || Coordinate == CoordSidereal)
    return (A == 0 && (B == 2 || B == 3)) || (A == 2 && B == 3);
  if (Coordinate == CoordHelioLongitude) return A == foundation::SlotJupiter && B == 30;
  return false;
}

bool PairHasFullCycle(int A, int B, int Coordinate) {
  // Latitudes and declinations swing between limits instead of going round.
  if (Coordinate == CoordGeoLatitude || Coordinate == CoordDeclination ||
      Coordinate == CoordHelioLatitude)
    return false;
  return !IsNonCyclingPair(A, B, Coordinate);
}

double SynodicPeriod(int A, int B, int Coordinate) {
  if (!ObjectSlotForCoordinate(Coordinate, A) || !ObjectSlotForCoordinate(Coordinate, B))
    return MissingValue;
  if (A > B) std::swap(A, B);
  if (Coordinate == CoordHelioLongitude && A == foundation::SlotJupiter && B == 30)
    return 4383 * kDay;
  // A slot paired with itself stands for a moving object against a fixed place, as PairOfEvent
  // reports it, so its own period applies.
  if (A == B) return OwnPeriod(A, Coordinate);
  auto own = [&](int Slot, int C) { return OwnPeriod(Slot, C); };
  double t1, t2;
  switch (Coordinate) {
    case CoordHelioLongitude:
    case CoordHelioLatitude:
      t1 = own(A, Coordinate);
      t2 = own(B, Coordinate);
      break;
    case CoordPhaseAngle: {
      // Both slots must be read in one coordinate: the phase table as soon as either is below 4,
      // heliocentric periods when both are 4 or more.
      const int c = A < 4 || B < 4 ? CoordPhaseAngle : CoordHelioLongitude;
      t1 = own(A, c);
      t2 = own(B, c);
      break;
    }
    case CoordMundane: return kDay;
    default:
      if (!GeocentricLike(Coordinate)) return MissingValue;
      // These pairs swing about each other, so the difference formula does not fit; the phase
      // period does, 115.87 days for slots 0 and 2.
      if (A == 0 && (B == 2 || B == 3)) return own(B, CoordPhaseAngle);
      if (A == 2 && B == 3) return 365 * kDay;
      t1 = own(A, Coordinate);
      t2 = own(B, Coordinate);
  }
  // MissingValue must not enter the formula, where it would pass for a real period.
  if (foundation::IsMissing(t1) || foundation::IsMissing(t2)) return MissingValue;
  return Synodic(t1, t2);
}

namespace {

double SynodicPeriodRoutine(uint8_t Body1, uint8_t Body2, int32_t Kind) {
  return SynodicPeriod(Body1, Body2, Kind);
}

}  // namespace

void InstallSynodicPeriod() { foundation::SetSynodicPeriodRoutine(SynodicPeriodRoutine); }

int FirstMember(const ObjectSet& S) {
  for (int i = 0; i <= ObjectSet::MaxMember; ++i)
    if (S.Contains(i)) return i;
  return -1;
}

// Reduces two sides to one pair. A transit side must hold exactly one object, while a natal side
// stands still and takes over the other side's object: transit {5} against any natal set gives 5
// and 5. Two natal sides leave both at -1 and return false.
bool PairOfEvent(uint8_t Selector1, const ObjectSet& Set1, uint8_t Selector2,
                 const ObjectSet& Set2, int& Object1, int& Object2) {
  auto side = [](uint8_t Selector, const ObjectSet& S, int& Object) {
    Object = -1;
    if (Selector != ChartTransit) return true;  // natal: static
    if (!Single(S)) return false;
    Object = FirstMember(S);
    return true;
  };
  if (!side(Selector1, Set1, Object1) || !side(Selector2, Set2, Object2)) return false;
  if (Object1 < 0) Object1 = Object2;
  if (Object2 < 0) Object2 = Object1;
  return Object1 >= 0;
}

void EventCyclePeriod(const EventRecord& Event, double& Period, double& PeriodBars) {
  Period = PeriodBars = MissingValue;
  if (Event._T == KindStaticCycle) {  // states its own period, in days or in bars
    const StaticCycleParams& p = Event.StaticCycle;
    if (p.NEV1 != 4) return;
    // The sign picks the unit: 30 means 30 days, -30 means 30 bars.
    if (p.NEV3 > 0)
      Period = p.NEV3 * kDay;
    else
      PeriodBars = std::fabs(p.NEV3);
    return;
  }
  const std::optional<EventSides> sides = EventSidesOf(Event);
  int a = -1, b = -1;
  if (!sides || sides->Coordinate < 0 ||
      !PairOfEvent(sides->Chart1, sides->Objects1, sides->Chart2, sides->Objects2, a, b))
    return;
  Period = SynodicPeriod(a, b, sides->Coordinate);
  // A harmonic of 0 has no cycle.
  if (!foundation::IsMissing(Period) && sides->Harmonic != 1)
    Period = sides->Harmonic > 0 ? Period / sides->Harmonic : MissingValue;
}

void CyclePhaseSinCos(const WaveHarmonic& H, double T, double BaseDays, double ShortestDays,
                      double& Sine, double& Cosine) {
  Sine = Cosine = 0;
  // Sine and Cosine stay 0 for a harmonic whose period is not longer than ShortestDays: base 360
  // with N 4 is 90 days and needs a limit below 90. The negated comparison also rejects NaN.
  if (H.N == 0 || BaseDays == 0 || !(BaseDays / H.N > ShortestDays)) return;
  const double phi = foundation::RealMod(360, H.N * 360 * T / (BaseDays * kDay));
  Sine = std::sin(phi * std::numbers::pi / 180);
  Cosine = std::cos(phi * std::numbers::pi / 180);
}

double BradleyAspectSign(const EventRecord& Event) {
  if (Event._T != KindAspects) return 1;
  const AspectsParams& p = Event.Aspects;
  const ObjectSet aspects = p.A2, first = p.A1, second = p.A4;
  // The sets must match exactly, so a set with several aspects falls through to 1. For aspect 1
  // the sign depends on the objects, and one side consisting of a single listed slot is enough for
  // -1.
  if (aspects == ObjectSet{1}) {
    auto heavy = [](const ObjectSet& S) {
      if (!Single(S)) return false;
      const int o = FirstMember(S);
      return o == 6 || o == 7 || o == 9 || o == 31;
    };
    return heavy(first) || heavy(second) ? -1 : 1;
  }
  if (aspects == ObjectSet{3} || aspects == ObjectSet{5}) return -1;
  return 1;
}

// Fills the form EventCyclePeriod reads as a stated period. PeriodDays must be positive, since
// zero or less would be read there as bars. Waves other than 0 start 90 degrees on, and fields not
// set here keep their old values.
void MakeTimeSineEvent(int Wave, EventRecord& Event, double PeriodDays) {
  Event._CM = 0;
  Event._C = 0;
  Event.GrInd = 0;
  Event._T = KindStaticCycle;
  Event.StaticCycle.NEV1 = 4;
  Event.StaticCycle.NEV2 = ChartTransit;
  Event.StaticCycle.NEV3 = PeriodDays;
  Event.StaticCycle.NEV4 = Wave == 0 ? 0 : 90;
}

EventRecord MakeMetricWaveEvent(const EventRecord& Start, int Object1, int Object2, bool Helio,
                                double PeriodDays, int Wave, int Algorithm) {
  EventRecord e = Start;
  e._CM = 0;
  e._C = 0;
  e._T = KindExperimental;
  ExperimentalParams& p = e.Experimental;
  p.METR1 = Helio ? 1 : 0;
  p.METR11 = static_cast<uint8_t>(Wave);
  p.METR2 = static_cast<uint8_t>(Object1);
  p.METR3 = static_cast<uint8_t>(Object2);
  // Degrees a day: a period of 30 days gives 12, and 0 stays 0 instead of dividing by zero.
  p.METR4 = PeriodDays != 0 ? 360 / PeriodDays : 0;
  p.METR5 = static_cast<uint8_t>(Algorithm);
  return e;
}

EventRecord MakePlanetaryHourEvent(const EventRecord& Start, const ObjectSet& Rulers,
                                   uint8_t Culmination) {
  EventRecord e = Start;
  e._CM = Culmination;
  e._C = 0;
  e._T = KindPlanetaryHours;
  e.PlanetaryHours.PL_HOURS1 = Rulers;
  return e;
}

// An empty set passes, and coordinates not listed accept any set. Heliocentric longitude leaves
// out slot 1 and everything above 14, so slot 30 fails here although SynodicPeriod has a period
// for it.
bool ObjectSetValidForCoordinate(int Coordinate, const ObjectSet& S) {
  ObjectSet allowed;
  switch (Coordinate) {
    case CoordHelioLongitude: allowed = ObjectSet{0} | ObjectSet::Range(2, 14); break;
    case CoordRightAscension:
    case CoordGeoSpheric:
    case CoordGeoLatitude:
    case CoordDeclination:
    case CoordHelioLatitude: allowed = ObjectSet::Range(0, 14); break;
    case CoordPhaseAngle: allowed = ObjectSet::Range(0, 9); break;
    default: return true;
  }
  return (S - allowed).IsEmpty();
}

// Holds only for bars of at least a fifth of a day (4.8 hours) and when the Moon is among the
// transit objects; a Moon on the natal side alone does not count.
bool MoonAspectCountsAsInstant(const EventRecord& Event, double BarStep) {
  if (Event._T != KindAspects || BarStep < kDay / 5) return false;
  ObjectSet natal, transit;
  EventObjectSets(Event, natal, transit, true);
  return transit.Contains(foundation::SlotMoon);
}

}  // namespace events
