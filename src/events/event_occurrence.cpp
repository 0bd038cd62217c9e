#include "events/event_occurrence.h"

#include <cmath>
#include <type_traits>

#include "events/planet_status_filter.h"
#include "events/price_change.h"
#include "events/user_wave.h"

namespace events {

namespace {

// The one-member set of b.
ObjectSet One(uint8_t b) { return ObjectSet{b}; }

// Field comparison as the kinds' tables ask: plain values exactly, sets as sets, sub-records by
// their own rules, texts by their characters, arrays element by element.
struct FieldsEqual {
  template <class T>
  bool operator()(const T& x, const T& y) const {
    return x == y;
  }
  template <class T, size_t N>
  bool operator()(const T (&x)[N], const T (&y)[N]) const {
    for (size_t i = 0; i < N; ++i)
      if (!(x[i] == y[i])) return false;
    return true;
  }
  bool operator()(const PlanetStatusFilter& x, const PlanetStatusFilter& y) const {
    return SamePlanetStatus(x, y);
  }
  bool operator()(const PriceChangeSpec& x, const PriceChangeSpec& y) const {
    return SamePriceChange(x, y);
  }
  bool operator()(const UserWave& x, const UserWave& y) const { return SameWave(x, y); }
  bool operator()(const ByteString15& x, const ByteString15& y) const {
    return x.Bytes() == y.Bytes();
  }
  bool operator()(const ByteString14& x, const ByteString14& y) const {
    return x.Bytes() == y.Bytes();
  }
  bool operator()(const PricePatternsParams& x, const PricePatternsParams& y) const {
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
};

// A hash of the compared fields that equal fields always share: sub-records whose own rules
// decide equality add only what those rules compare exactly (or nothing).
struct FieldsHash {
  uint64_t h = 1469598103934665603ull;

  void Mix(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
  void MixBytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) Mix(b[i]);
  }
  void MixDouble(double d) {
    if (d == 0) d = 0;  // -0 and +0 compare equal
    if (std::isnan(d)) return;
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Mix(bits);
  }

  template <class T>
  bool operator()(const T& x, const T&) {
    if constexpr (std::is_floating_point_v<T>)
      MixDouble(x);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
      Mix(static_cast<uint64_t>(x));
    else
      MixBytes(&x, sizeof x);  // sets and plain-byte records
    return true;
  }
  template <class T, size_t N>
  bool operator()(const T (&x)[N], const T (&)[N]) {
    for (size_t i = 0; i < N; ++i) (*this)(x[i], x[i]);
    return true;
  }
  bool operator()(const PlanetStatusFilter&, const PlanetStatusFilter&) { return true; }
  bool operator()(const UserWave&, const UserWave&) { return true; }
  bool operator()(const PriceChangeSpec& x, const PriceChangeSpec&) {
    Mix(x.Type);
    if (x.Type == PriceChangePoints || x.Type == PriceChangePercent) MixDouble(x.Value);
    if (x.Type == PriceChangeGrade) {
      Mix(static_cast<uint32_t>(x.GradeIndex));
      Mix(static_cast<uint32_t>(x.GradeCount));
    }
    return true;
  }
  bool operator()(const ByteString15& x, const ByteString15&) { return HashText(x.Bytes()); }
  bool operator()(const ByteString14& x, const ByteString14&) { return HashText(x.Bytes()); }
  bool HashText(const std::string& t) {
    Mix(t.size());
    MixBytes(t.data(), t.size());
    return true;
  }
};

// The kind of a record or an occurrence.
inline uint8_t KindOf(const EventRecord& e) { return e._T; }
inline uint8_t KindOf(const EventOccurrence& o) { return o.Kind; }

template <class R, class V>
bool VisitFields(const R& a, const R& b, V& v) {
  switch (KindOf(a)) {
    case KindZodiac: {
      const auto &x = a.Zodiac, &y = b.Zodiac;
      return v(x.P0, y.P0) && v(x.P1, y.P1) && v(x.P2, y.P2) && v(x.P3, y.P3) && v(x.P4, y.P4) &&
             v(x.P5, y.P5) && v(x.P6, y.P6);
    }
    case KindDirectRetro: {
      const auto &x = a.DirectRetro, &y = b.DirectRetro;
      return v(x.V0, y.V0) && v(x.V1, y.V1) && v(x.V2, y.V2) && v(x.V3, y.V3) && v(x.V4, y.V4) &&
             v(x.V5, y.V5);
    }
    case KindAspects: {
      const auto &x = a.Aspects, &y = b.Aspects;
      return v(x.A0, y.A0) && v(x.A1, y.A1) && v(x.A11, y.A11) && v(x.A2, y.A2) && v(x.A3, y.A3) &&
             v(x.A4, y.A4) && v(x.A44, y.A44) && v(x.A5, y.A5) && v(x.V7, y.V7) && v(x.A8, y.A8) &&
             v(x.A9, y.A9) && v(x.A55, y.A55);
    }
    case KindMiddlePoints: {
      const auto &x = a.MiddlePoints, &y = b.MiddlePoints;
      return v(x.M0, y.M0) && v(x.M1, y.M1) && v(x.M2, y.M2) && v(x.M3, y.M3) && v(x.M4, y.M4) &&
             v(x.M5, y.M5) && v(x.M7, y.M7) && v(x.M8, y.M8);
    }
    case KindPosition: {
      const auto &x = a.Position, &y = b.Position;
      return v(x.C0, y.C0) && v(x.C1, y.C1) && v(x.C2, y.C2) && v(x.C3, y.C3) && v(x.C4, y.C4) &&
             v(x.C5, y.C5);
    }
    case KindSpeed: {
      const auto &x = a.Speed, &y = b.Speed;
      return v(x.V1, y.V1) && v(x.V2, y.V2) && v(x.V3, y.V3) && v(x.V4, y.V4) && v(x.V5, y.V5) &&
             v(x.V6, y.V6);
    }
    case KindSpeedDifference: {
      const auto &x = a.SpeedDifference, &y = b.SpeedDifference;
      return v(x.D1, y.D1) && v(x.D2, y.D2) && v(x.D3, y.D3) && v(x.D4, y.D4) && v(x.D5, y.D5) &&
             v(x.D6, y.D6) && v(x.D7, y.D7);
    }
    case KindPlanetaryPhase: {
      const auto &x = a.PlanetaryPhase, &y = b.PlanetaryPhase;
      return v(x.F0, y.F0) && v(x.F1, y.F1) && v(x.F2, y.F2) && v(x.F3, y.F3);
    }
    case KindAngleDifference: {
      const auto &x = a.AngleDifference, &y = b.AngleDifference;
      return v(x.AN1, y.AN1) && v(x.AN2, y.AN2) && v(x.AN3, y.AN3) && v(x.AN4, y.AN4) &&
             v(x.AN5, y.AN5) && v(x.AN61, y.AN61) && v(x.AN7, y.AN7) && v(x.AN8, y.AN8);
    }
    case KindOrbit: {
      const auto &x = a.Orbit, &y = b.Orbit;
      return v(x.O1, y.O1) && v(x.O2, y.O2) && v(x.O3, y.O3);
    }
    case KindPatterns: {
      const auto &x = a.Patterns, &y = b.Patterns;
      return v(x.F1, y.F1) && v(x.F2, y.F2) && v(x.F2A, y.F2A) && v(x.F3, y.F3) && v(x.F4, y.F4) &&
             v(x.F5, y.F5) && v(x.F7, y.F7);
    }
    case KindBackFront: {
      const auto &x = a.BackFront, &y = b.BackFront;
      return v(x.LR1, y.LR1) && v(x.LR2, y.LR2) && v(x.LR3, y.LR3) && v(x.LR4, y.LR4) &&
             v(x.LR5, y.LR5);
    }
    case KindBetween: {
      const auto &x = a.Between, &y = b.Between;
      return v(x.BT1, y.BT1) && v(x.BT2, y.BT2) && v(x.BT3, y.BT3) && v(x.BT4, y.BT4) &&
             v(x.BT5, y.BT5);
    }
    case KindTowardsFrom: {
      const auto &x = a.TowardsFrom, &y = b.TowardsFrom;
      return v(x.CT0, y.CT0) && v(x.CT1, y.CT1) && v(x.CT2, y.CT2) && v(x.CT3, y.CT3) &&
             v(x.CT4, y.CT4) && v(x.CT5, y.CT5) && v(x.CT6, y.CT6);
    }
    case KindCalendar: {
      const auto &x = a.Calendar, &y = b.Calendar;
      return v(x.DAY1, y.DAY1) && v(x.DAY2, y.DAY2) && v(x.DAY3, y.DAY3) && v(x.DAY4, y.DAY4);
    }
    case KindVoidOfCourse: {
      const auto &x = a.VoidOfCourse, &y = b.VoidOfCourse;
      return v(x.VC0, y.VC0) && v(x.VC1, y.VC1) && v(x.VC2, y.VC2);
    }
    case KindPictureAspect: {
      const auto &x = a.PictureAspect, &y = b.PictureAspect;
      return v(x.PT1, y.PT1) && v(x.PT2, y.PT2) && v(x.PT3, y.PT3) && v(x.PT35, y.PT35) &&
             v(x.PT4, y.PT4) && v(x.PT5, y.PT5) && v(x.PT6, y.PT6) && v(x.PT65, y.PT65) &&
             v(x.PT100, y.PT100) && v(x.PT7, y.PT7) && v(x.PT8, y.PT8) && v(x.PT9, y.PT9) &&
             v(x.PT11, y.PT11) && v(x.PT12, y.PT12);
    }
    case KindFirstPlanetBefore: {
      const auto &x = a.FirstPlanetBefore, &y = b.FirstPlanetBefore;
      return v(x.FPB1, y.FPB1) && v(x.FPB2, y.FPB2) && v(x.FPB3, y.FPB3);
    }
    case KindInterception: {
      const auto &x = a.Interception, &y = b.Interception;
      return v(x.IPL4, y.IPL4) && v(x.IPL5, y.IPL5) && v(x.IPL1, y.IPL1) && v(x.IPL2, y.IPL2) &&
             v(x.IPL3, y.IPL3);
    }
    case KindZodiacReception: {
      const auto &x = a.ZodiacReception, &y = b.ZodiacReception;
      return v(x.ZR1, y.ZR1) && v(x.ZR2, y.ZR2) && v(x.ZR3, y.ZR3);
    }
    case KindHouseReception: {
      const auto &x = a.HouseReception, &y = b.HouseReception;
      return v(x.HR1, y.HR1) && v(x.HR2, y.HR2) && v(x.HR3, y.HR3);
    }
    case KindRuleStatus: {
      const auto &x = a.RuleStatus, &y = b.RuleStatus;
      if (!(v(x.RS1, y.RS1) && v(x.RS1A, y.RS1A) && v(x.RS2, y.RS2) && v(x.RS3, y.RS3)))
        return false;
      switch (x.RS3) {
        case 0: return v(x.RS4, y.RS4);
        case 1: return v(x.RS5, y.RS5);
        case 2: return v(x.RS6, y.RS6);
        case 3: return v(x.RS7, y.RS7) && v(x.RS8, y.RS8);
        case 4:
        case 5: return v(x.RS10, y.RS10);
        case 6: return true;
        default:  // a sub-kind of its own: every field but the orb
          return v(x.RS4, y.RS4) && v(x.RS5, y.RS5) && v(x.RS6, y.RS6) && v(x.RS7, y.RS7) &&
                 v(x.RS8, y.RS8) && v(x.RS10, y.RS10);
      }
    }
    case KindTerm: {
      const auto &x = a.Term, &y = b.Term;
      return v(x.MM1, y.MM1) && v(x.MM2, y.MM2) && v(x.MM3, y.MM3) && v(x.MM4, y.MM4) &&
             v(x.MM5, y.MM5);
    }
    case KindStellium: {
      const auto &x = a.Stellium, &y = b.Stellium;
      return v(x.IS1, y.IS1) && v(x.IS2, y.IS2) && v(x.IS3, y.IS3) && v(x.IS4, y.IS4) &&
             v(x.IS5, y.IS5) && v(x.IS6, y.IS6) && v(x.IS7, y.IS7);
    }
    case KindDignity: {
      const auto &x = a.Dignity, &y = b.Dignity;
      return v(x.PD1, y.PD1) && v(x.PD2, y.PD2) && v(x.PD3, y.PD3) && v(x.PD4, y.PD4);
    }
    case KindMoonAspect: {
      const auto &x = a.MoonAspect, &y = b.MoonAspect;
      return v(x.MA1, y.MA1) && v(x.MA2, y.MA2) && v(x.MA3, y.MA3) && v(x.MA3A, y.MA3A) &&
             v(x.MA4, y.MA4) && v(x.MA5, y.MA5);
    }
    case KindAsteroidAspect: {
      const auto &x = a.AsteroidAspect, &y = b.AsteroidAspect;
      return v(x.ATA1, y.ATA1) && v(x.ATA2, y.ATA2) && v(x.ATA3, y.ATA3) && v(x.ATA4, y.ATA4) &&
             v(x.ATA5, y.ATA5);
    }
    case KindDistance: {
      const auto &x = a.Distance, &y = b.Distance;
      return v(x.ZA1, y.ZA1) && v(x.ZA2, y.ZA2) && v(x.ZA3, y.ZA3) && v(x.ZA4, y.ZA4) &&
             v(x.ZA5, y.ZA5) && v(x.ZA6, y.ZA6) && v(x.ZA7, y.ZA7) && v(x.ZA8, y.ZA8) &&
             v(x.ZA9, y.ZA9);
    }
    case KindReserved28:
    case KindReservedPrice: return true;
    case KindAge: {
      const auto &x = a.Age, &y = b.Age;
      return v(x.TST1, y.TST1) && v(x.TST2, y.TST2) && v(x.TST3, y.TST3);
    }
    case KindStaticCycle: {
      const auto &x = a.StaticCycle, &y = b.StaticCycle;
      if (x.NEV1 != y.NEV1) return false;
      switch (x.NEV1) {
        case 0: return true;
        case 1:
        case 2:
        case 3: return v(x.NEV2, y.NEV2);
        case 4: return v(x.NEV3, y.NEV3) && v(x.NEV4, y.NEV4);
        case 5:
          return v(x.NEV2, y.NEV2) && v(x.NEV5, y.NEV5) && v(x.NEV6, y.NEV6) && v(x.NEV7, y.NEV7) &&
                 v(x.NEV4, y.NEV4);
        default:  // a sub-kind of its own: every field
          return v(x.NEV2, y.NEV2) && v(x.NEV3, y.NEV3) && v(x.NEV4, y.NEV4) && v(x.NEV5, y.NEV5) &&
                 v(x.NEV6, y.NEV6) && v(x.NEV7, y.NEV7);
      }
    }
    case KindAngleFunction: {
      const auto &x = a.AngleFunction, &y = b.AngleFunction;
      return v(x.NUMANGL1, y.NUMANGL1) && v(x.NUMANGL2, y.NUMANGL2) && v(x.NUMANGL3, y.NUMANGL3) &&
             v(x.NUMANGL4, y.NUMANGL4) && v(x.NUMANGL5, y.NUMANGL5) && v(x.NUMANGL6, y.NUMANGL6) &&
             v(x.NUMANGL7, y.NUMANGL7);
    }
    case KindPlanetaryHours: return v(a.PlanetaryHours.PL_HOURS1, b.PlanetaryHours.PL_HOURS1);
    case KindExperimental: {
      const auto &x = a.Experimental, &y = b.Experimental;
      return v(x.METR1, y.METR1) && v(x.METR11, y.METR11) && v(x.METR2, y.METR2) &&
             v(x.METR3, y.METR3) && v(x.METR4, y.METR4) && v(x.METR5, y.METR5);
    }
    case KindPriceRegression: {
      const auto &x = a.PriceRegression, &y = b.PriceRegression;
      return v(x.PRICE0, y.PRICE0) && v(x.PRICE2, y.PRICE2) && v(x.PRICE3, y.PRICE3) &&
             v(x.PRICE5, y.PRICE5);
    }
    case KindBarProportions: {
      const auto &x = a.BarProportions, &y = b.BarProportions;
      return v(x.PRICE1, y.PRICE1) && v(x.PRICE3, y.PRICE3) && v(x.PRICE5, y.PRICE5) &&
             v(x.PRICE7, y.PRICE7);
    }
    case KindPricePatterns:  // every field (plain bytes)
      return v(a.PricePatterns, b.PricePatterns);
    case KindPriceItself: {
      const auto &x = a.PriceItself, &y = b.PriceItself;
      return v(x.PR_M0, y.PR_M0) && v(x.PR_M1, y.PR_M1) && v(x.PR_M2, y.PR_M2);
    }
    case KindBeforeAfter: {
      const auto &x = a.BeforeAfter, &y = b.BeforeAfter;
      return v(x.IMPORTANT_T1, y.IMPORTANT_T1) && v(x.IMPORTANT_T2, y.IMPORTANT_T2);
    }
    case KindWavelet: {
      const auto &x = a.Wavelet, &y = b.Wavelet;
      return v(x.INTERACT_1, y.INTERACT_1) && v(x.INTERACT_2, y.INTERACT_2) &&
             v(x.INTERACT_3, y.INTERACT_3) && v(x.INTERACT_4, y.INTERACT_4);
    }
    case KindWave: return v(a.Wave.UWAVE, b.Wave.UWAVE);
  }
  // A kind unknown to this program: equal only when the whole parameter block is.
  return v(a.Params, b.Params);
}

}  // namespace

bool SameOccurrence(const EventOccurrence& A, const EventOccurrence& B) {
  FieldsEqual equal;
  return A.Culmination == B.Culmination && A.Kind == B.Kind && A.Hit == B.Hit &&
         VisitFields(A, B, equal);
}

bool SameEvent(const EventRecord& A, const EventRecord& B) {
  FieldsEqual equal;
  return A._CM == B._CM && A._T == B._T && VisitFields(A, B, equal);
}

size_t OccurrenceHash(const EventOccurrence& Occ) {
  FieldsHash hash;
  hash.Mix(Occ.Culmination);
  hash.Mix(Occ.Kind);
  hash.Mix(Occ.Hit);
  VisitFields(Occ, Occ, hash);
  return static_cast<size_t>(hash.h);
}

void CompactToEvent(const EventOccurrence& Occ, EventRecord& Event) {
  Event._CM = Occ.Culmination;
  Event._T = Occ.Kind;
  switch (Occ.Kind) {
    case KindZodiac: {
      const auto& o = Occ.Zodiac;
      auto& e = Event.Zodiac;
      e.P0 = o.P0;
      e.P1 = One(o.P1);
      e.P2 = o.P2;
      e.P3 = o.P3;
      e.P4 = o.P4;
      e.P5 = o.P5;
      e.P6 = o.P6;
      break;
    }
    case KindDirectRetro: {
      const auto& o = Occ.DirectRetro;
      auto& e = Event.DirectRetro;
      e.V0 = o.V0;
      e.V1 = One(o.V1);
      e.V2 = o.V2;
      e.V3 = o.V3;
      e.V4 = o.V4;
      e.V5 = o.V5;
      break;
    }
    case KindAspects: {
      const auto& o = Occ.Aspects;
      auto& e = Event.Aspects;
      e.A0 = o.A0;
      e.A1 = One(o.A1);
      e.A11 = o.A11;
      e.A2 = One(o.A2);
      e.A3 = o.A3;
      e.A4 = One(o.A4);
      e.A44 = o.A44;
      e.A5 = o.A5;
      e.A6 = o.A6;
      e.V7 = o.V7;
      e.A8 = o.A8;
      e.A9 = o.A9;
      e.A55 = o.A55;
      break;
    }
    case KindMiddlePoints: {
      const auto& o = Occ.MiddlePoints;
      auto& e = Event.MiddlePoints;
      e.M0 = o.M0;
      e.M1 = One(o.M1);
      e.M2 = One(o.M2);
      e.M3 = One(o.M3);
      e.M4 = o.M4;
      e.M5 = One(o.M5);
      e.M6 = o.M6;
      e.M7 = o.M7;
      e.M8 = o.M8;
      break;
    }
    case KindPosition: {
      const auto& o = Occ.Position;
      auto& e = Event.Position;
      e.C0 = o.C0;
      e.C1 = One(o.C1);
      e.C2 = One(o.C2);
      e.C3 = o.C3;
      e.C4 = o.C4;
      e.C5 = o.C5;
      break;
    }
    case KindSpeed: {
      const auto& o = Occ.Speed;
      auto& e = Event.Speed;
      e.V1 = o.V1;
      e.V2 = One(o.V2);
      e.V3 = o.V3;
      e.V4 = o.V4;
      e.V5 = o.V5;
      e.V6 = o.V6;
      break;
    }
    case KindSpeedDifference: {
      const auto& o = Occ.SpeedDifference;
      auto& e = Event.SpeedDifference;
      e.D1 = o.D1;
      e.D2 = o.D2;
      e.D3 = One(o.D3);
      e.D4 = o.D4;
      e.D5 = o.D5;
      e.D6 = o.D6;
      e.D7 = o.D7;
      break;
    }
    case KindPlanetaryPhase: {
      const auto& o = Occ.PlanetaryPhase;
      auto& e = Event.PlanetaryPhase;
      e.F0 = o.F0;
      e.F1 = o.F1;
      e.F2 = One(o.F2);
      e.F3 = o.F3;
      break;
    }
    case KindAngleDifference: {
      const auto& o = Occ.AngleDifference;
      auto& e = Event.AngleDifference;
      e.AN1 = o.AN1;
      e.AN2 = One(o.AN2);
      e.AN3 = o.AN3;
      e.AN4 = One(o.AN4);
      e.AN5 = o.AN5;
      e.AN6 = o.AN6;
      e.AN61 = o.AN61;
      e.AN7 = o.AN7;
      e.AN8 = o.AN8;
      break;
    }
    case KindOrbit: {
      const auto& o = Occ.Orbit;
      auto& e = Event.Orbit;
      e.O1 = o.O1;
      e.O2 = One(o.O2);
      e.O3 = One(o.O3);
      e.O4 = o.O4;
      break;
    }
    case KindPatterns: {  // the orb F6 stays the event's
      const auto& o = Occ.Patterns;
      auto& e = Event.Patterns;
      e.F1 = o.F1;
      e.F2 = One(o.F2);
      e.F2A = o.F2A;
      e.F3 = o.F3;
      e.F4 = o.F4;
      e.F5 = One(o.F5);
      e.F7 = o.F7;
      break;
    }
    case KindBackFront: {
      const auto& o = Occ.BackFront;
      auto& e = Event.BackFront;
      e.LR1 = o.LR1;
      e.LR2 = One(o.LR2);
      e.LR3 = o.LR3;
      e.LR4 = o.LR4;
      e.LR5 = o.LR5;
      e.LR6 = o.LR6;
      break;
    }
    case KindBetween: {
      const auto& o = Occ.Between;
      auto& e = Event.Between;
      e.BT1 = o.BT1;
      e.BT2 = One(o.BT2);
      e.BT3 = o.BT3;
      e.BT4 = o.BT4;
      e.BT5 = o.BT5;
      e.BT6 = o.BT6;
      break;
    }
    case KindTowardsFrom: {
      const auto& o = Occ.TowardsFrom;
      auto& e = Event.TowardsFrom;
      e.CT0 = o.CT0;
      e.CT1 = o.CT1;
      e.CT2 = One(o.CT2);
      e.CT3 = o.CT3;
      e.CT4 = o.CT4;
      e.CT5 = o.CT5;
      e.CT6 = o.CT6;
      break;
    }
    case KindCalendar: {
      const auto& o = Occ.Calendar;
      auto& e = Event.Calendar;
      e.DAY1 = o.DAY1;
      e.DAY2 = One(o.DAY2);
      e.DAY3 = One(o.DAY3);
      e.DAY4 = One(o.DAY4);
      break;
    }
    case KindPictureAspect: {
      const auto& o = Occ.PictureAspect;
      auto& e = Event.PictureAspect;
      e.PT1 = o.PT1;
      e.PT2 = o.PT2;
      e.PT3 = o.PT3;
      e.PT35 = o.PT35;
      e.PT4 = o.PT4;
      e.PT5 = o.PT5;
      e.PT6 = o.PT6;
      e.PT65 = o.PT65;
      e.PT100 = o.PT100;
      e.PT7 = One(o.PT7);
      e.PT8 = One(o.PT8);
      e.PT9 = o.PT9;
      e.PT10 = o.PT10;
      e.PT11 = o.PT11;
      e.PT12 = o.PT12;
      break;
    }
    case KindTerm: {
      const auto& o = Occ.Term;
      auto& e = Event.Term;
      e.MM1 = o.MM1;
      e.MM2 = o.MM2;
      e.MM3.SetBytes(o.MM3.Bytes());
      e.MM4 = o.MM4;
      e.MM5 = o.MM5;
      break;
    }
    case KindDignity: {
      const auto& o = Occ.Dignity;
      auto& e = Event.Dignity;
      e.PD1 = o.PD1;
      e.PD2 = o.PD2;
      e.PD3 = o.PD3;
      e.PD4 = One(o.PD4);
      break;
    }
    case KindAsteroidAspect: {
      const auto& o = Occ.AsteroidAspect;
      auto& e = Event.AsteroidAspect;
      e.ATA1 = o.ATA1;
      for (int32_t& n : e.ATA2) n = 0;
      e.ATA2[0] = o.ATA2;
      e.ATA3 = One(o.ATA3);
      e.ATA4 = o.ATA4;
      e.ATA5 = One(o.ATA5);
      e.ATA6 = o.ATA6;
      break;
    }
    case KindDistance: {
      const auto& o = Occ.Distance;
      auto& e = Event.Distance;
      e.ZA1 = o.ZA1;
      e.ZA2 = One(o.ZA2);
      e.ZA3 = o.ZA3;
      e.ZA4 = o.ZA4;
      e.ZA5 = One(o.ZA5);
      e.ZA6 = o.ZA6;
      e.ZA7 = o.ZA7;
      e.ZA8 = o.ZA8;
      e.ZA9 = One(o.ZA9);
      break;
    }
    // Kinds kept whole in the occurrence.
    case KindVoidOfCourse: Event.VoidOfCourse = Occ.VoidOfCourse; break;
    case KindFirstPlanetBefore: Event.FirstPlanetBefore = Occ.FirstPlanetBefore; break;
    case KindInterception: Event.Interception = Occ.Interception; break;
    case KindZodiacReception: Event.ZodiacReception = Occ.ZodiacReception; break;
    case KindHouseReception: Event.HouseReception = Occ.HouseReception; break;
    case KindRuleStatus: Event.RuleStatus = Occ.RuleStatus; break;
    case KindStellium: Event.Stellium = Occ.Stellium; break;
    case KindMoonAspect: Event.MoonAspect = Occ.MoonAspect; break;
    case KindAge: Event.Age = Occ.Age; break;
    case KindStaticCycle: Event.StaticCycle = Occ.StaticCycle; break;
    case KindAngleFunction: Event.AngleFunction = Occ.AngleFunction; break;
    case KindPlanetaryHours: Event.PlanetaryHours = Occ.PlanetaryHours; break;
    case KindExperimental: Event.Experimental = Occ.Experimental; break;
    case KindPriceRegression: Event.PriceRegression = Occ.PriceRegression; break;
    case KindBarProportions: Event.BarProportions = Occ.BarProportions; break;
    case KindPricePatterns: Event.PricePatterns = Occ.PricePatterns; break;
    case KindPriceItself: Event.PriceItself = Occ.PriceItself; break;
    case KindBeforeAfter: Event.BeforeAfter = Occ.BeforeAfter; break;
    case KindWavelet: Event.Wavelet = Occ.Wavelet; break;
    case KindWave: Event.Wave = Occ.Wave; break;
    default:  // 28, 38 and kinds above 41: no parameters
      break;
  }
}

}  // namespace events
