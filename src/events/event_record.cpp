#include "events/event_record.h"

#include <array>

#include "events/event_fields.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"

namespace events {

using foundation::BinaryReader;
using foundation::BinaryWriter;

namespace {

constexpr std::array<std::string_view, NumEventKinds> kKindNames = {
    "Zodiac",
    "Direct/Retro",
    "Aspects",
    "Middle Points",
    "Position",
    "Speed",
    "Speed Difference",
    "Planetary Phase",
    "Angle Difference",
    "Orbit",
    "Planetary Patterns",
    "Back/Front",
    "Between",
    "Towards/From",
    "Calendar",
    "Void of Course",
    "Planetary Picture Asp.",
    "First Planet Before",
    "Interception",
    "Zodiac Reception",
    "House Reception",
    "Rule Status",
    "Under Construction",
    "Stellium",
    "Planets Dignity",
    "First/Last Moon Aspect",
    "Asteroid Aspect",
    "Under Construction",
    "Under Construction",
    "Age",
    "Static Cycle/Solar System Barycenter",
    "Angle Difference",
    "Planetary Hours",
    "Experemental",
    "Price Regression",
    "Price Bar Proportions",
    "Price Patterns",
    "Price Itself",
    "Reserved for Price",
    "Before/After Data",
    "Wavelet",
    "Wave",
};

PriceChangeSpec GradeSpec(int32_t Index, int32_t Count) {
  PriceChangeSpec s;
  s.Type = 2;
  s.Value = 1;
  s.GradeIndex = Index;
  s.GradeCount = Count;
  return s;
}

// Three characters per object: its glyph, a blank, and "A" plus its slot.
std::string ObjectListText(std::initializer_list<int> slots) {
  std::string text;
  for (int s : slots) {
    text += static_cast<char>(foundation::ObjectGlyph[s]);
    text += ' ';
    text += static_cast<char>('A' + s);
  }
  return text;
}

void SetParameterDefaults(EventRecord& e) {
  switch (e._T) {
    case KindZodiac: {
      auto& p = e.Zodiac;
      p.P0 = 1;
      p.P1 = {0};
      p.P3 = {1};
      break;
    }
    case KindDirectRetro: {
      auto& p = e.DirectRetro;
      p.V0 = 1;
      p.V1 = {2};
      p.V2 = SpeedFast;
      p.V3 = Accelerate;
      p.V4 = MotionDirect;
      break;
    }
    case KindAspects: {
      auto& p = e.Aspects;
      p.A0 = 1;
      p.A1 = {0};
      p.A2 = {1};
      p.A3 = 1;
      p.A4 = {1};
      p.A5 = Applying | Separating;
      p.A6 = 4;
      p.A9 = 1;
      break;
    }
    case KindMiddlePoints: {
      auto& p = e.MiddlePoints;
      p.M0 = 1;
      p.M1 = {3};
      p.M2 = {5};
      p.M3 = {1};
      p.M4 = 1;
      p.M5 = {0};
      p.M6 = 4;
      p.M8 = 1;
      break;
    }
    case KindPosition: {
      auto& p = e.Position;
      p.C0 = 1;
      p.C1 = {0};
      p.C2 = {1, 4, 7, 10};
      p.C4 = 1;
      p.C5 = 2;
      break;
    }
    case KindSpeed: {
      auto& p = e.Speed;
      p.V1 = 1;
      p.V2 = {2};
      p.V4 = 1;
      p.V5 = 1.1;
      p.V6 = 2;
      break;
    }
    case KindSpeedDifference: {
      auto& p = e.SpeedDifference;
      p.D1 = 1;
      p.D2 = 2;
      p.D3 = {3};
      p.D5 = 1;
      p.D6 = 1.1;
      p.D7 = 2;
      break;
    }
    case KindPlanetaryPhase: {
      auto& p = e.PlanetaryPhase;
      p.F0 = 1;
      p.F1 = 1;
      p.F2 = {1};
      p.F3 = {1, 2, 3};
      break;
    }
    case KindAngleDifference: {
      auto& p = e.AngleDifference;
      p.AN1 = 1;
      p.AN2 = {0};
      p.AN3 = 1;
      p.AN4 = {2};
      p.AN5 = 17;
      p.AN6 = 1;
      p.AN8 = Applying | Separating;
      break;
    }
    case KindOrbit: {
      auto& p = e.Orbit;
      p.O1 = 1;
      p.O2 = {2};
      p.O3 = {0};
      p.O4 = 2;
      break;
    }
    case KindPatterns: {
      auto& p = e.Patterns;
      p.F1 = 1;
      p.F2 = {0};
      p.F3 = 1;
      p.F4 = {4, 5, 6, 7, 8, 9};
      p.F5 = {1};
      p.F6 = 2;
      break;
    }
    case KindBackFront: {
      auto& p = e.BackFront;
      p.LR1 = 1;
      p.LR2 = {2, 3};
      p.LR3 = 1;
      p.LR6 = 60;
      break;
    }
    case KindBetween: {
      auto& p = e.Between;
      p.BT1 = 1;
      p.BT2 = {4};
      p.BT3 = 1;
      p.BT5 = 2;
      p.BT6 = 60;
      break;
    }
    case KindTowardsFrom: {
      auto& p = e.TowardsFrom;
      p.CT1 = 1;
      p.CT2 = {2};
      p.CT3 = 1;
      break;
    }
    case KindCalendar: {
      auto& p = e.Calendar;
      p.DAY2 = {1};
      p.DAY3 = {1};
      p.DAY4 = {1};
      break;
    }
    case KindVoidOfCourse: {
      auto& p = e.VoidOfCourse;
      p.VC0 = 1;
      p.VC1 = {0, 2, 3, 4, 5, 6, 7, 8, 9};
      p.VC2 = {1, 2, 3, 4, 5};
      break;
    }
    case KindPictureAspect: {
      auto& p = e.PictureAspect;
      p.PT1 = 0;
      p.PT2 = 1;
      p.PT3 = 2;
      p.PT35 = 3;
      p.PT4 = 0;
      p.PT5 = 1;
      p.PT6 = 0;
      p.PT65 = 2;
      p.PT7 = {1};
      p.PT8 = {0};
      p.PT10 = 4;
      p.PT11 = 1;
      break;
    }
    case KindFirstPlanetBefore: {
      auto& p = e.FirstPlanetBefore;
      p.FPB1 = 1;
      p.FPB3 = 1;
      break;
    }
    case KindInterception: {
      auto& p = e.Interception;
      p.IPL5 = {1};
      p.IPL1 = 1;
      break;
    }
    case KindZodiacReception: {
      auto& p = e.ZodiacReception;
      p.ZR1 = 1;
      p.ZR3 = 1;
      break;
    }
    case KindHouseReception: {
      auto& p = e.HouseReception;
      p.HR1 = 1;
      p.HR2 = 1;
      p.HR3 = 2;
      break;
    }
    case KindRuleStatus: {
      auto& p = e.RuleStatus;
      p.RS1 = 1;
      p.RS2 = 1;
      p.RS4 = {1};
      p.RS5 = {1};
      p.RS6 = 1;
      p.RS7 = 10;
      p.RS8 = {1, 2, 3, 4, 5};
      p.RS9 = 4;
      break;
    }
    case KindTerm: {
      auto& p = e.Term;
      p.MM1 = 1;
      p.MM2 = 1;
      p.MM3.SetBytes(ObjectListText({0, 1}));
      p.MM4 = 1;
      break;
    }
    case KindStellium: {
      auto& p = e.Stellium;
      p.IS1 = 1;
      p.IS2 = 1;
      p.IS3 = ObjectSet::Range(1, 9);
      p.IS4 = 4;
      p.IS5 = 60;
      p.IS6 = foundation::MissingValue;
      break;
    }
    case KindDignity: {
      auto& p = e.Dignity;
      p.PD1 = 1;
      p.PD4 = {0};
      break;
    }
    case KindMoonAspect: {
      auto& p = e.MoonAspect;
      p.MA1 = 1;
      p.MA2 = 1;
      p.MA3 = {0};
      p.MA3A = ObjectSet{0} | ObjectSet::Range(2, 9);
      p.MA5 = {1, 2, 3, 4, 5};
      break;
    }
    case KindAsteroidAspect: {
      auto& p = e.AsteroidAspect;
      p.ATA1 = 1;
      p.ATA2[0] = 1;
      p.ATA3 = {1};
      p.ATA4 = 1;
      p.ATA5 = ObjectSet{0} | ObjectSet::Range(2, 9);
      p.ATA6 = 2;
      break;
    }
    case KindDistance: {
      auto& p = e.Distance;
      p.ZA1 = 1;
      p.ZA2 = {0};
      p.ZA4 = 1;
      p.ZA5 = {1};
      p.ZA9 = {0};
      break;
    }
    case KindAge: {
      auto& p = e.Age;
      p.TST2 = 90;
      p.TST3 = 90;
      break;
    }
    case KindStaticCycle: {
      auto& p = e.StaticCycle;
      p.NEV1 = 1;
      p.NEV2 = 1;
      p.NEV3 = 30;
      break;
    }
    case KindAngleFunction: {
      auto& p = e.AngleFunction;
      p.NUMANGL1 = 1;
      p.NUMANGL2 = 3;
      p.NUMANGL3 = 4;
      p.NUMANGL4 = 5;
      p.NUMANGL7 = 1;
      break;
    }
    case KindPlanetaryHours:
      e.PlanetaryHours.PL_HOURS1 = {0};
      break;
    case KindExperimental:
      e.Experimental.METR4 = 1;
      e.Experimental.METR5 = 1;
      break;
    case KindPriceRegression: {
      auto& p = e.PriceRegression;
      p.PRICE2 = 1;
      p.PRICE5 = 3;
      p.PRICE3 = GradeSpec(1, 5);
      break;
    }
    case KindBarProportions: {
      auto& p = e.BarProportions;
      p.PRICE3 = GradeSpec(1, 5);
      p.PRICE5 = GradeSpec(1, 3);
      p.PRICE7 = GradeSpec(1, 3);
      break;
    }
    case KindPriceItself: {
      auto& p = e.PriceItself;
      p.PR_M1 = 5;
      p.PR_M2 = {0};
      break;
    }
    case KindBeforeAfter:
      e.BeforeAfter.IMPORTANT_T2 = 1;
      break;
    case KindWavelet: {
      auto& p = e.Wavelet;
      p.INTERACT_1 = 10;
      p.INTERACT_3 = 10;
      break;
    }
    default:  // 28, 36, 38 and the wave: every parameter 0
      break;
  }
}

// One field of the parameter block in its stored form.
void WriteField(BinaryWriter& W, const uint8_t* at, fields::Type type) {
  using fields::Type;
  switch (type) {
    case Type::Byte:
    case Type::Flags:
      W.WriteU8(*at);
      return;
    case Type::SignedByte:
      W.WriteI8(static_cast<int8_t>(*at));
      return;
    case Type::Boolean:
      W.WriteBool(*at != 0);
      return;
    case Type::Integer: {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      W.WriteI32(v);
      return;
    }
    case Type::Real: {
      double v;
      std::memcpy(&v, at, sizeof v);
      W.WriteF64(v);
      return;
    }
    case Type::Set: {
      ObjectSet s;
      std::memcpy(&s, at, sizeof s);
      W.WriteObjectSet(s);
      return;
    }
    case Type::Filter: {
      PlanetStatusFilter f;
      std::memcpy(&f, at, sizeof f);
      WritePlanetStatusFilter(W, f);
      return;
    }
    case Type::Price: {
      PriceChangeSpec s;
      std::memcpy(&s, at, sizeof s);
      WritePriceChangeSpec(W, s);
      return;
    }
    case Type::Wave: {
      UserWave w;
      std::memcpy(&w, at, sizeof w);
      WriteUserWave(W, w);
      return;
    }
    case Type::Text15:
      W.WriteBytes(at, sizeof(ByteString15));  // length byte and 15 single-byte characters
      return;
    case Type::IntList70:
      for (int i = 0; i < AsteroidSlots; ++i) {
        int32_t v;
        std::memcpy(&v, at + 4 * i, sizeof v);
        W.WriteI32(v);
      }
      return;
  }
}

bool ReadField(BinaryReader& R, uint8_t* at, fields::Type type) {
  using fields::Type;
  switch (type) {
    case Type::Byte:
    case Type::Flags:
    case Type::SignedByte:
      return R.ReadU8(*at);
    case Type::Boolean: {
      bool b = false;
      if (!R.ReadBool(b)) return false;
      *at = b ? 1 : 0;
      return true;
    }
    case Type::Integer: {
      int32_t v = 0;
      if (!R.ReadI32(v)) return false;
      std::memcpy(at, &v, sizeof v);
      return true;
    }
    case Type::Real: {
      double v = 0;
      if (!R.ReadF64(v)) return false;
      std::memcpy(at, &v, sizeof v);
      return true;
    }
    case Type::Set: {
      ObjectSet s;
      if (!R.ReadObjectSet(s)) return false;
      std::memcpy(at, &s, sizeof s);
      return true;
    }
    case Type::Filter: {
      PlanetStatusFilter f;
      if (!ReadPlanetStatusFilter(R, f)) return false;
      std::memcpy(at, &f, sizeof f);
      return true;
    }
    case Type::Price: {
      PriceChangeSpec s;
      if (!ReadPriceChangeSpec(R, s)) return false;
      std::memcpy(at, &s, sizeof s);
      return true;
    }
    case Type::Wave: {
      UserWave w;
      if (!ReadUserWave(R, w)) return false;
      std::memcpy(at, &w, sizeof w);
      return true;
    }
    case Type::Text15:
      return R.ReadBytes(at, sizeof(ByteString15));
    case Type::IntList70:
      for (int i = 0; i < AsteroidSlots; ++i) {
        int32_t v = 0;
        if (!R.ReadI32(v)) return false;
        std::memcpy(at + 4 * i, &v, sizeof v);
      }
      return true;
  }
  return false;
}

}  // namespace

std::string_view EventKindName(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return {};
  return kKindNames[Kind];
}

EventRecord DefaultEventRecord(int Kind) {
  EventRecord e;
  if (Kind < 0 || Kind >= NumEventKinds) return e;
  e._T = static_cast<uint8_t>(Kind);
  e._C = 255;
  e._COF = Kind == KindPlanetaryPhase ? 0 : 100;
  e._CM = (Kind == KindTerm || (Kind >= KindPriceRegression && Kind <= KindReservedPrice)) ? 1 : 0;
  e.UVL1 = false;
  SetParameterDefaults(e);
  return e;
}

void WriteEventRecord(BinaryWriter& W, const EventRecord& Event) {
  W.WriteU8(Event._CM);
  W.WriteI32(Event._C);
  W.WriteI32(Event.GrInd);
  W.WriteF64(Event.Probab);
  W.WriteI32(Event._COF);
  W.WriteU8(Event.ViewMark);
  W.WriteBool(Event.UVL1);
  W.WriteBytes(Event.Spare, sizeof Event.Spare);
  for (int32_t v : {Event.VVal1, Event.VVal2, Event.VVal3, Event.VVal4, Event.VVal5, Event.VVal6,
                    Event.VVal7})
    W.WriteI32(v);
  W.WriteU8(Event._T);
  // The kind's fields in block order, then the rest of the block as it is.
  size_t at = 0;
  for (const fields::Field& f : fields::KindFieldsInBlockOrder(Event._T)) {
    WriteField(W, Event.Params + f.Offset, f.Kind);
    at = f.Offset + fields::Width(f.Kind);
  }
  W.WriteBytes(Event.Params + at, EventParamBytes - at);
}

bool ReadEventRecord(BinaryReader& R, EventRecord& Event) {
  if (R.remaining() < EventRecordBytes) {
    R.Skip(EventRecordBytes);  // marks the reader failed
    return false;
  }
  // At least a whole record remains, so the header reads cannot fail.
  auto u8 = [&R] {
    uint8_t v = 0;
    R.ReadU8(v);
    return v;
  };
  auto i32 = [&R] {
    int32_t v = 0;
    R.ReadI32(v);
    return v;
  };
  EventRecord e;
  e._CM = u8();
  e._C = i32();
  e.GrInd = i32();
  double probability = 0;
  R.ReadF64(probability);
  e.Probab = probability;
  e._COF = i32();
  e.ViewMark = u8();
  e.UVL1 = u8() != 0;
  R.ReadBytes(e.Spare, sizeof e.Spare);
  e.VVal1 = i32();
  e.VVal2 = i32();
  e.VVal3 = i32();
  e.VVal4 = i32();
  e.VVal5 = i32();
  e.VVal6 = i32();
  e.VVal7 = i32();
  R.ReadU8(e._T);
  size_t at = 0;
  for (const fields::Field& f : fields::KindFieldsInBlockOrder(e._T)) {
    if (!ReadField(R, e.Params + f.Offset, f.Kind)) return false;
    at = f.Offset + fields::Width(f.Kind);
  }
  if (!R.ReadBytes(e.Params + at, EventParamBytes - at)) return false;
  Event = e;
  return true;
}

}  // namespace events
