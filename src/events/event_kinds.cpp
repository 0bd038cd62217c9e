#include "events/event_kinds.h"

#include <cmath>

#include "chartdata/option_arrays.h"
#include "events/orb_strength.h"
#include "events/planet_status_filter.h"
#include "events/price_change.h"
#include "events/user_wave.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"

namespace events {

bool WaveletSubOptimization = true;

namespace {

const ObjectSet kCusps = ObjectSet::Range(foundation::SlotFirstCusp, foundation::SlotLastCusp);
const ObjectSet kPlanets = ObjectSet::Range(foundation::SlotSun, foundation::SlotPluto);

// Adds S to the set of chart selector Chart (0 natal, 1 transit; others nothing).
void AddBy(uint8_t Chart, const ObjectSet& S, ObjectSet& Natal, ObjectSet& Transit) {
  if (Chart == ChartNatal)
    Natal |= S;
  else if (Chart == ChartTransit)
    Transit |= S;
}

// The cusps a status filter needs: those of the chart of its house set and of its ruled-house
// set, each when the set is in use.
void AddFilterCusps(const PlanetStatusFilter& F, ObjectSet& Natal, ObjectSet& Transit) {
  const CuspNeeds needs = PlanetStatusCuspNeeds(F);
  if (needs.Natal) Natal |= kCusps;
  if (needs.Transit) Transit |= kCusps;
}

bool HasOneMember(const ObjectSet& S) { return foundation::CountObjectSet(S) == 1; }

// Speed thresholds (slowest and fastest normal motion, degrees a day) of slots 0..14 for the
// longitude and right-ascension coordinates.
struct SpeedRange {
  double Low;
  double High;
};
constexpr std::array<SpeedRange, 15> kSpeedThresholds = {{
    {59.0 / 60, 1},
    {12, 27.0 / 2},
    {1.0 / 12, 3.0 / 2},
    {1.0 / 12, 2.0 / 3},
    {1.0 / 15, 1.0 / 2},
    {1.0 / 30, 7.0 / 60},
    {1.0 / 40, 1.0 / 20},
    {1.0 / 180, 1.0 / 30},
    {1.0 / 180, 1.0 / 40},
    {1.0 / 180, 1.0 / 60},
    {1.0 / 60, 1.0 / 20},
    {1.0 / 15, 1.0 / 5},
    {1.0 / 15, 1.0 / 5},
    {1.0 / 15, 1.0 / 5},
    {1.0 / 15, 1.0 / 5},
}};

constexpr std::array<std::string_view, 7> kPictureCoefficients = {"+",    "-",    "0",   "+1/2",
                                                                  "-1/2", "+1/3", "-1/3"};

// The slots each coordinate allows.
ObjectSet AllowedObjects(int Coordinate) {
  switch (Coordinate) {
    case CoordGeoLongitude:
    case CoordSidereal: return foundation::AllObjectsSet();
    case CoordRightAscension:
    case CoordGeoSpheric:
    case CoordGeoLatitude:
    case CoordDeclination:
    case CoordHelioLatitude:
    case CoordMundane: return ObjectSet::Range(0, 14);
    case CoordHelioLongitude:
      return ObjectSet{0, foundation::SlotNorthNode, foundation::SlotPlanetaryPicture} |
             ObjectSet::Range(2, 14);
    case CoordPhaseAngle: return ObjectSet::Range(1, 9);
    case CoordPairPhase3D: return ObjectSet::Range(2, 9);
    default: return {};
  }
}

}  // namespace

bool IsGradedEvent(const EventRecord& Event) {
  switch (Event._T) {
    case KindAngleFunction: {
      const uint8_t f = Event.AngleFunction.NUMANGL6;
      return f >= 3 && f <= 5;
    }
    case KindPriceRegression:
    case KindWave: return true;
    case KindWavelet: return WaveletSubOptimization;
    case KindAspects:
    case KindMiddlePoints:
    case KindAngleDifference:
    case KindPatterns:
    case KindPictureAspect:
    case KindTerm:
    case KindAsteroidAspect:
    case KindStaticCycle:
    case KindExperimental: return Event._CM == 0;
    default: return false;
  }
}

bool IsContinuousEvent(const EventRecord& Event) {
  switch (Event._T) {
    case KindStaticCycle:
    case KindExperimental:
    case KindWave: return true;
    case KindAngleFunction: return Event.AngleFunction.NUMANGL6 <= 2;
    default: return false;
  }
}

bool IsConstantEvent(const EventRecord& Event) {
  return Event._T == KindStaticCycle && Event.StaticCycle.NEV1 == 0;
}

bool IsSinglePairEvent(const EventRecord& Event) {
  if (Event._CM != 0) return false;
  switch (Event._T) {
    case KindAspects: return HasOneMember(Event.Aspects.A1) && HasOneMember(Event.Aspects.A4);
    case KindMiddlePoints:
      return HasOneMember(Event.MiddlePoints.M1) && HasOneMember(Event.MiddlePoints.M2) &&
             HasOneMember(Event.MiddlePoints.M5);
    case KindAngleDifference:
      return HasOneMember(Event.AngleDifference.AN2) && HasOneMember(Event.AngleDifference.AN4);
    case KindPictureAspect: return true;
    case KindAsteroidAspect: {
      int numbers = 0;
      for (int32_t n : Event.AsteroidAspect.ATA2)
        if (n != 0) ++numbers;
      return numbers == 1;
    }
    case KindWavelet: return WaveletSubOptimization;
    default: return false;
  }
}

double EventOrb(const EventRecord& Event) {
  switch (Event._T) {
    case KindAspects: return Event.Aspects.A6;
    case KindMiddlePoints: return Event.MiddlePoints.M6;
    case KindAngleDifference: return Event.AngleDifference.AN6;
    case KindPictureAspect: return Event.PictureAspect.PT10;
    case KindAsteroidAspect: return Event.AsteroidAspect.ATA6;
    case KindWavelet: return Event.Wavelet.INTERACT_3;
    default: return 0;
  }
}

bool ExceedsEventOrb(const EventRecord& Event, double X, double Y) {
  if (foundation::IsMissing(X) || foundation::IsMissing(Y)) return false;
  return X + std::fabs(Y) > EventOrb(Event);
}

uint8_t EventOrbShape(const EventRecord& Event) {
  if (Event._T == KindWavelet) {
    if (Event.Wavelet.INTERACT_4 == 0) return OrbShapeSynodic;
    if (Event.Wavelet.INTERACT_4 == 1) return OrbShapeMexicanHat;
  }
  return chartdata::OrbFifure_Kind;
}

bool UsesGradedPriceChange(const EventRecord& Event) {
  auto graded = [](const PriceChangeSpec& s) { return s.Type == PriceChangeGrade; };
  if (Event._T == KindPriceRegression) return graded(Event.PriceRegression.PRICE3);
  if (Event._T == KindBarProportions) {
    const auto& p = Event.BarProportions;
    return graded(p.PRICE3) || graded(p.PRICE5) || graded(p.PRICE7);
  }
  return false;
}

bool MakeCulminationEvent(EventRecord& Event) {
  switch (Event._T) {
    case KindZodiac: Event.Zodiac.P6 = 0; break;
    case KindDirectRetro:
    case KindAspects:
    case KindMiddlePoints:
    case KindCalendar:
    case KindPlanetaryHours: break;
    case KindTerm: Event.Term.MM4 = 0; break;
    case KindPosition: Event.Position.C5 = Event.Position.C4; break;
    case KindSpeed: Event.Speed.V5 = Event.Speed.V4; break;
    case KindSpeedDifference: Event.SpeedDifference.D6 = Event.SpeedDifference.D5; break;
    case KindAngleDifference: Event.AngleDifference.AN6 = 0; break;
    case KindOrbit: Event.Orbit.O4 = 0; break;
    case KindPictureAspect: Event.PictureAspect.PT10 = 0; break;
    case KindAsteroidAspect: Event.AsteroidAspect.ATA6 = 0; break;
    case KindAngleFunction: {
      const uint8_t f = Event.AngleFunction.NUMANGL6;
      return f >= 3 && f <= 6;
    }
    case KindPlanetaryPhase:
    case KindPatterns:
    case KindBackFront:
    case KindBetween:
    case KindTowardsFrom:
    case KindVoidOfCourse:
    case KindFirstPlanetBefore:
    case KindInterception:
    case KindZodiacReception:
    case KindHouseReception:
    case KindRuleStatus:
    case KindStellium:
    case KindDignity:
    case KindMoonAspect:
    case KindDistance:
    case KindAge:
    case KindStaticCycle:
    case KindExperimental:
    case KindPriceRegression:
    case KindBarProportions:
    case KindWave: return false;
    default:  // 28, 36..40 and kinds above 41: already moments
      return true;
  }
  Event._CM = 1;
  return true;
}

uint8_t SpeedClass(uint8_t Coordinate, uint8_t Slot, double Speed) {
  if (Slot >= kSpeedThresholds.size()) return 2;
  if (Coordinate != CoordGeoLongitude && Coordinate != CoordRightAscension) return 2;
  const SpeedRange& r = kSpeedThresholds[Slot];
  if (Speed >= r.High) return 2;
  if (Speed < r.Low) return 0;
  return 1;
}

std::string BarsBeforeText(int64_t N) {
  if (N == 0) return "NOW";
  return std::to_string(N) + " PRICE BARS BEFORE";
}

std::string_view PictureCoefficientText(int Coefficient) {
  if (Coefficient < 0 || Coefficient >= static_cast<int>(kPictureCoefficients.size())) return "";
  return kPictureCoefficients[Coefficient];
}

std::string PictureTermText(int Coefficient, std::string_view ObjectText) {
  if (Coefficient == 2 || PictureCoefficientText(Coefficient).empty()) return "";
  return std::string(PictureCoefficientText(Coefficient)) + std::string(ObjectText);
}

void GlyphTextToObjects(std::string_view Text, ObjectSet& S) {
  S.Clear();
  for (size_t i = 3; i <= Text.size(); i += 3) {
    const int c = static_cast<unsigned char>(Text[i - 1]);
    if (c >= 'A' && c - 'A' <= ObjectSet::MaxMember) S.Include(c - 'A');
  }
}

bool ObjectSlotForCoordinate(int Coordinate, int Slot) {
  return AllowedObjects(Coordinate).Contains(Slot);
}

void DefaultObjectsForCoordinate(int Coordinate, ObjectSet& S) {
  if (Coordinate < 0 || Coordinate >= NumCoordinateCodes) return;
  S = AllowedObjects(Coordinate);
}

bool ObjectsValidForCoordinate(int Coordinate, const ObjectSet& S) {
  const ObjectSet allowed = AllowedObjects(Coordinate);
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    if (S.Contains(slot) && !allowed.Contains(slot)) return false;
  return true;
}

void EventObjectSets(const EventRecord& Event, ObjectSet& Natal, ObjectSet& Transit,
                     bool WithoutCusps) {
  Natal.Clear();
  Transit.Clear();
  if (!WithoutCusps) Natal = kCusps;
  auto add = [&](uint8_t chart, const ObjectSet& s) { AddBy(chart, s, Natal, Transit); };
  auto filterCusps = [&](const PlanetStatusFilter& f) { AddFilterCusps(f, Natal, Transit); };
  // The cusps of chart 0 (natal) or, for any other value, of the transit moment.
  auto cuspsOf = [&](uint8_t chart) { (chart == 0 ? Natal : Transit) |= kCusps; };

  switch (Event._T) {
    case KindZodiac: {
      const auto& p = Event.Zodiac;
      add(p.P0, p.P1);
      if (!p.P2.IsEmpty()) cuspsOf(p.P5);
      break;
    }
    case KindDirectRetro: add(Event.DirectRetro.V0, Event.DirectRetro.V1); break;
    case KindAspects: {
      const auto& p = Event.Aspects;
      add(p.A0, p.A1);
      add(p.A3, p.A4);
      filterCusps(p.A11);
      filterCusps(p.A44);
      break;
    }
    case KindMiddlePoints: {
      const auto& p = Event.MiddlePoints;
      add(p.M0, p.M1 | p.M2);
      add(p.M4, p.M5);
      break;
    }
    case KindPosition: add(Event.Position.C0, Event.Position.C1); break;
    case KindSpeed: add(Event.Speed.V1, Event.Speed.V2); break;
    case KindSpeedDifference: {
      const auto& p = Event.SpeedDifference;
      add(p.D1, p.D3 | ObjectSet{p.D2});
      break;
    }
    case KindPlanetaryPhase: {
      const auto& p = Event.PlanetaryPhase;
      add(p.F1, ObjectSet{foundation::SlotSun, foundation::SlotMoon, p.F0});
      break;
    }
    case KindAngleDifference: {
      const auto& p = Event.AngleDifference;
      add(p.AN1, p.AN2);
      add(p.AN3, p.AN4);
      break;
    }
    case KindOrbit: add(Event.Orbit.O1, Event.Orbit.O2); break;
    case KindPatterns: {
      const auto& p = Event.Patterns;
      add(p.F1, p.F2);
      add(p.F3, p.F4);
      filterCusps(p.F2A);
      break;
    }
    case KindBackFront: {
      const auto& p = Event.BackFront;
      add(p.LR1, p.LR2);
      add(p.LR3, ObjectSet{p.LR4});
      break;
    }
    case KindBetween: {
      const auto& p = Event.Between;
      add(p.BT1, p.BT2);
      add(p.BT3, ObjectSet{p.BT4, p.BT5});
      break;
    }
    case KindTowardsFrom: {
      const auto& p = Event.TowardsFrom;
      add(p.CT1, p.CT2);
      add(p.CT3, ObjectSet{p.CT4});
      break;
    }
    case KindVoidOfCourse:
      add(Event.VoidOfCourse.VC0, Event.VoidOfCourse.VC1 | ObjectSet{foundation::SlotMoon});
      break;
    case KindPictureAspect: {
      const auto& p = Event.PictureAspect;
      const ObjectSet formula{p.PT1, p.PT2, p.PT3, p.PT35};
      switch (p.PT9) {
        case 0:
          Natal |= p.PT8;
          Transit |= formula;
          break;
        case 1:
          Natal |= formula;
          Transit |= p.PT8;
          break;
        case 2: Transit |= formula | p.PT8; break;
        case 3: Natal |= formula | p.PT8; break;
        default: break;
      }
      break;
    }
    case KindFirstPlanetBefore: {
      const auto& p = Event.FirstPlanetBefore;
      add(p.FPB1, kPlanets | ObjectSet{p.FPB2, p.FPB3});
      break;
    }
    case KindInterception: {
      const auto& p = Event.Interception;
      add(p.IPL1, ObjectSet{p.IPL2});
      cuspsOf(p.IPL3);
      break;
    }
    case KindZodiacReception: {
      const auto& p = Event.ZodiacReception;
      add(p.ZR1, ObjectSet{p.ZR2, p.ZR3});
      break;
    }
    case KindHouseReception: add(Event.HouseReception.HR1, kPlanets | kCusps); break;
    case KindRuleStatus:
      add(Event.RuleStatus.RS1, kPlanets);
      add(Event.RuleStatus.RS1A, kCusps);
      break;
    case KindTerm: {
      ObjectSet named;
      GlyphTextToObjects(Event.Term.MM3.Bytes(), named);
      add(Event.Term.MM1, named);
      break;
    }
    case KindStellium: add(Event.Stellium.IS1, Event.Stellium.IS3); break;
    case KindDignity: add(Event.Dignity.PD1, Event.Dignity.PD4); break;
    case KindMoonAspect: {
      const auto& p = Event.MoonAspect;
      add(p.MA1, p.MA3 | p.MA3A | kPlanets);
      filterCusps(p.MA4);
      break;
    }
    case KindAsteroidAspect: add(Event.AsteroidAspect.ATA4, Event.AsteroidAspect.ATA5); break;
    case KindDistance: {
      const auto& p = Event.Distance;
      add(p.ZA1, p.ZA2);
      filterCusps(p.ZA3);
      add(p.ZA4, p.ZA5);
      filterCusps(p.ZA6);
      if (p.ZA7 == 1) add(p.ZA8, kCusps);
      break;
    }
    case KindStaticCycle: {
      const auto& p = Event.StaticCycle;
      if (p.NEV1 >= 1 && p.NEV1 <= 3)
        add(p.NEV2, ObjectSet{0} | ObjectSet::Range(2, 9));
      else if (p.NEV1 == 5)
        add(p.NEV2, kPlanets);
      break;
    }
    case KindAngleFunction: {
      const auto& p = Event.AngleFunction;
      add(p.NUMANGL1, ObjectSet{p.NUMANGL2, p.NUMANGL3});
      break;
    }
    case KindWave: Transit = WaveObjects(Event.Wave.UWAVE); break;
    default: break;
  }
}

void EventAspectSet(const EventRecord& Event, ObjectSet& Aspects) {
  Aspects.Clear();
  switch (Event._T) {
    case KindAspects: Aspects = Event.Aspects.A2; break;
    case KindMiddlePoints: Aspects = Event.MiddlePoints.M3; break;
    case KindPictureAspect: Aspects = Event.PictureAspect.PT7; break;
    case KindRuleStatus:
      if (Event.RuleStatus.RS3 == 3) Aspects = Event.RuleStatus.RS8;
      break;
    case KindMoonAspect: Aspects = Event.MoonAspect.MA5; break;
    case KindAsteroidAspect: Aspects = Event.AsteroidAspect.ATA3; break;
    default: break;
  }
}

}  // namespace events
