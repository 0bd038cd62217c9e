#include "events/event_fields.h"

#include <algorithm>
#include <array>
#include <vector>

namespace events::fields {

size_t Width(Type T) {
  switch (T) {
    case Type::Byte:
    case Type::SignedByte:
    case Type::Boolean:
    case Type::Flags:
      return 1;
    case Type::Integer:
      return 4;
    case Type::Real:
      return 8;
    case Type::Set:
      return sizeof(ObjectSet);
    case Type::Filter:
      return sizeof(PlanetStatusFilter);
    case Type::Price:
      return sizeof(PriceChangeSpec);
    case Type::Wave:
      return sizeof(UserWave);
    case Type::Text15:
      return sizeof(ByteString15);
    case Type::IntList70:
      return 4 * AsteroidSlots;
  }
  return 0;
}

namespace {

constexpr Field Make(const char* key, size_t offset, Type type) {
  Field f;
  f.Key = key;
  f.Offset = static_cast<uint16_t>(offset);
  f.Kind = type;
  return f;
}
constexpr Field FlagField(const char* key, size_t offset, uint8_t bits) {
  Field f = Make(key, offset, Type::Flags);
  f.FlagBits = bits;
  return f;
}

#define AT(Struct, member) offsetof(Struct, member)

constexpr Check kCoord = Check::Coordinate;
constexpr Check kObject = Check::Object;

using Z = ZodiacParams;
constexpr Field kKind0[] = {
    Make("P0", AT(Z, P0), Type::Byte),
    Make("P1", AT(Z, P1), Type::Set).Renum(),
    Make("P2", AT(Z, P2), Type::Set),
    Make("P3", AT(Z, P3), Type::Set),
    Make("P4", AT(Z, P4), Type::Byte).Checked(kCoord),
    Make("P5", AT(Z, P5), Type::Byte),
    Make("P6", AT(Z, P6), Type::Byte),
};

using DR = DirectRetroParams;
constexpr Field kKind1[] = {
    Make("V0", AT(DR, V0), Type::Byte),
    Make("V1", AT(DR, V1), Type::Set).Renum(),
    FlagField("V2", AT(DR, V2), 3),
    FlagField("V3", AT(DR, V3), 2),
    FlagField("V4", AT(DR, V4), 2),
    Make("V5", AT(DR, V5), Type::Byte).Checked(kCoord),
};

using AS = AspectsParams;
constexpr Field kKind2[] = {
    Make("A0", AT(AS, A0), Type::Byte),
    Make("A1", AT(AS, A1), Type::Set).Renum(),
    Make("A11", AT(AS, A11), Type::Filter),
    Make("A2", AT(AS, A2), Type::Set),
    Make("A3", AT(AS, A3), Type::Byte),
    Make("A4", AT(AS, A4), Type::Set).Renum(),
    Make("A44", AT(AS, A44), Type::Filter),
    FlagField("A5", AT(AS, A5), 2),
    Make("A6", AT(AS, A6), Type::Real).Def(1),
    Make("V7", AT(AS, V7), Type::Byte).Checked(kCoord),
    Make("A8", AT(AS, A8), Type::Byte),
    Make("A9", AT(AS, A9), Type::Byte).Def(1),
    Make("A55", AT(AS, A55), Type::Boolean),
};

using MP = MiddlePointsParams;
constexpr Field kKind3[] = {
    Make("M0", AT(MP, M0), Type::Byte),
    Make("M1", AT(MP, M1), Type::Set).Renum(),
    Make("M2", AT(MP, M2), Type::Set).Renum(),
    Make("M3", AT(MP, M3), Type::Set),
    Make("M4", AT(MP, M4), Type::Byte),
    Make("M5", AT(MP, M5), Type::Set).Renum(),
    Make("M6", AT(MP, M6), Type::Real).Def(1),
    Make("M7", AT(MP, M7), Type::Byte).Checked(kCoord),
    Make("M8", AT(MP, M8), Type::Byte).Def(1),
};

using PO = PositionParams;
constexpr Field kKind4[] = {
    Make("C0", AT(PO, C0), Type::Byte),
    Make("C1", AT(PO, C1), Type::Set).Renum(),
    Make("C2", AT(PO, C2), Type::Set),
    Make("C3", AT(PO, C3), Type::Byte).Checked(kCoord),
    Make("C4", AT(PO, C4), Type::Real),
    Make("C5", AT(PO, C5), Type::Real),
};

using SP = SpeedParams;
constexpr Field kKind5[] = {
    Make("V1", AT(SP, V1), Type::Byte),
    Make("V2", AT(SP, V2), Type::Set).Renum(),
    Make("V3", AT(SP, V3), Type::Byte).Checked(kCoord),
    Make("V4", AT(SP, V4), Type::Real),
    Make("V5", AT(SP, V5), Type::Real),
    Make("V6", AT(SP, V6), Type::Byte).Def(2),
};

using SD = SpeedDifferenceParams;
constexpr Field kKind6[] = {
    Make("D1", AT(SD, D1), Type::Byte),
    Make("D2", AT(SD, D2), Type::Byte).Renum().Checked(kObject),
    Make("D3", AT(SD, D3), Type::Set).Renum(),
    Make("D4", AT(SD, D4), Type::Byte).Checked(kCoord),
    Make("D5", AT(SD, D5), Type::Real),
    Make("D6", AT(SD, D6), Type::Real),
    Make("D7", AT(SD, D7), Type::Byte).Def(2),
};

using PH = PlanetaryPhaseParams;
constexpr Field kKind7[] = {
    Make("F0", AT(PH, F0), Type::Byte).Def(1).Renum().Checked(kObject),
    Make("F1", AT(PH, F1), Type::Byte),
    Make("F2", AT(PH, F2), Type::Set).Checked(Check::Phases),
    Make("F3", AT(PH, F3), Type::Set).DefSet({1, 2, 3}).Checked(Check::Thirds),
};

using AD = AngleDifferenceParams;
constexpr Field kKind8[] = {
    Make("AN1", AT(AD, AN1), Type::Byte),
    Make("AN2", AT(AD, AN2), Type::Set).Renum(),
    Make("AN3", AT(AD, AN3), Type::Byte),
    Make("AN4", AT(AD, AN4), Type::Set).Renum(),
    Make("AN5", AT(AD, AN5), Type::Real),
    Make("AN6", AT(AD, AN6), Type::Real).Def(1),
    Make("AN61", AT(AD, AN61), Type::Byte),
    Make("AN7", AT(AD, AN7), Type::Byte).Checked(kCoord),
    FlagField("AN8", AT(AD, AN8), 2),
};

using OR = OrbitParams;
constexpr Field kKind9[] = {
    Make("O1", AT(OR, O1), Type::Byte),
    Make("O2", AT(OR, O2), Type::Set).Renum(),
    Make("O3", AT(OR, O3), Type::Set).Checked(Check::OrbitPoints),
    Make("O4", AT(OR, O4), Type::Real).Def(1),
};

using PA = PatternsParams;
constexpr Field kKind10[] = {
    Make("F1", AT(PA, F1), Type::Byte),
    Make("F2", AT(PA, F2), Type::Set).Renum(),
    Make("F2A", AT(PA, F2A), Type::Filter),
    Make("F3", AT(PA, F3), Type::Byte),
    Make("F4", AT(PA, F4), Type::Set).Renum(),
    Make("F5", AT(PA, F5), Type::Set).Checked(Check::Patterns),
    Make("F6", AT(PA, F6), Type::Real).Def(1),
    Make("F7", AT(PA, F7), Type::Byte),
};

using BF = BackFrontParams;
constexpr Field kKind11[] = {
    Make("LR1", AT(BF, LR1), Type::Byte),
    Make("LR2", AT(BF, LR2), Type::Set).Renum(),
    Make("LR3", AT(BF, LR3), Type::Byte),
    Make("LR4", AT(BF, LR4), Type::Byte).Renum().Checked(kObject),
    Make("LR5", AT(BF, LR5), Type::Byte),
    Make("LR6", AT(BF, LR6), Type::Real).Def(1),
};

using BT = BetweenParams;
constexpr Field kKind12[] = {
    Make("BT1", AT(BT, BT1), Type::Byte),
    Make("BT2", AT(BT, BT2), Type::Set).Renum(),
    Make("BT3", AT(BT, BT3), Type::Byte),
    Make("BT4", AT(BT, BT4), Type::Byte).Renum().Checked(kObject),
    Make("BT5", AT(BT, BT5), Type::Byte).Renum().Checked(kObject),
    Make("BT6", AT(BT, BT6), Type::Real).Def(1),
};

using TF = TowardsFromParams;
constexpr Field kKind13[] = {
    Make("CT0", AT(TF, CT0), Type::Byte).Checked(Check::CoordinateChoice),
    Make("CT1", AT(TF, CT1), Type::Byte),
    Make("CT2", AT(TF, CT2), Type::Set).Renum(),
    Make("CT3", AT(TF, CT3), Type::Byte),
    Make("CT4", AT(TF, CT4), Type::Byte).Renum().Checked(kObject),
    Make("CT5", AT(TF, CT5), Type::Byte),
    Make("CT6", AT(TF, CT6), Type::Real).Def(1),
};

using CA = CalendarParams;
constexpr Field kKind14[] = {
    Make("DAY1", AT(CA, DAY1), Type::Byte),
    Make("DAY2", AT(CA, DAY2), Type::Set),
    Make("DAY3", AT(CA, DAY3), Type::Set),
    Make("DAY4", AT(CA, DAY4), Type::Set),
};

using VC = VoidOfCourseParams;
constexpr Field kKind15[] = {
    Make("VC0", AT(VC, VC0), Type::Byte).Def(1),
    Make("VC1", AT(VC, VC1), Type::Set).DefSet({0, 2, 3, 4, 5, 6, 7, 8, 9}),
    Make("VC2", AT(VC, VC2), Type::Set).DefSet({1, 2, 3, 4, 5}),
};

using PT = PictureAspectParams;
constexpr Field kKind16[] = {
    Make("PT1", AT(PT, PT1), Type::Byte).Keep().Renum().Checked(kObject),
    Make("PT2", AT(PT, PT2), Type::Byte).Keep().Renum().Checked(kObject),
    Make("PT3", AT(PT, PT3), Type::Byte).Keep().Renum().Checked(kObject),
    Make("PT35", AT(PT, PT35), Type::Byte).Keep().Renum().Checked(kObject),
    Make("PT4", AT(PT, PT4), Type::Byte).Keep().Checked(Check::PictureCoef),
    Make("PT5", AT(PT, PT5), Type::Byte).Keep().Checked(Check::PictureCoef),
    Make("PT6", AT(PT, PT6), Type::Byte).Keep().Checked(Check::PictureCoef),
    Make("PT65", AT(PT, PT65), Type::Byte).Keep().Checked(Check::PictureCoef),
    Make("PT100", AT(PT, PT100), Type::Real),
    Make("PT7", AT(PT, PT7), Type::Set).Keep(),
    Make("PT8", AT(PT, PT8), Type::Set).Keep().Renum(),
    Make("PT9", AT(PT, PT9), Type::Byte).Keep(),
    Make("PT10", AT(PT, PT10), Type::Real).Def(4),
    Make("PT11", AT(PT, PT11), Type::Byte).Keep(),
    Make("PT12", AT(PT, PT12), Type::Byte).Keep().Checked(kCoord),
};

using FP = FirstPlanetBeforeParams;
constexpr Field kKind17[] = {
    Make("FPB1", AT(FP, FPB1), Type::Byte).Keep(),
    Make("FPB2", AT(FP, FPB2), Type::Byte).Keep().Renum().Checked(kObject),
    Make("FPB3", AT(FP, FPB3), Type::Byte).Keep().Renum().Checked(kObject),
};

// IPL2 is renumbered and checked only for a planet in an intercepted house (IPL4 0); the
// section reader does that once IPL4 is known.
using IP = InterceptionParams;
constexpr Field kKind18[] = {
    Make("IPL1", AT(IP, IPL1), Type::Byte).Keep(),
    Make("IPL2", AT(IP, IPL2), Type::Byte).Keep(),
    Make("IPL3", AT(IP, IPL3), Type::Byte).Keep(),
    Make("IPL4", AT(IP, IPL4), Type::Byte),
    Make("IPL5", AT(IP, IPL5), Type::Set).DefSet({1}),
};

using ZR = ZodiacReceptionParams;
constexpr Field kKind19[] = {
    Make("ZR1", AT(ZR, ZR1), Type::Byte).Keep(),
    Make("ZR2", AT(ZR, ZR2), Type::Byte).Keep().Renum().Checked(kObject),
    Make("ZR3", AT(ZR, ZR3), Type::Byte).Keep().Renum().Checked(kObject),
};

using HR = HouseReceptionParams;
constexpr Field kKind20[] = {
    Make("HR1", AT(HR, HR1), Type::Byte).Keep(),
    Make("HR2", AT(HR, HR2), Type::Byte).Keep().Checked(Check::House),
    Make("HR3", AT(HR, HR3), Type::Byte).Keep().Checked(Check::House),
};

using RS = RuleStatusParams;
constexpr Field kKind21[] = {
    Make("RS1", AT(RS, RS1), Type::Byte).Keep(),
    Make("RS1A", AT(RS, RS1A), Type::Byte).Keep(),
    Make("RS2", AT(RS, RS2), Type::Byte).Keep().Checked(Check::House),
    Make("RS3", AT(RS, RS3), Type::Byte).Keep(),
    Make("RS4", AT(RS, RS4), Type::Set).Keep(),
    Make("RS5", AT(RS, RS5), Type::Set).Keep(),
    Make("RS6", AT(RS, RS6), Type::Byte).Keep(),
    Make("RS7", AT(RS, RS7), Type::Byte).Keep().Checked(Check::House),
    Make("RS8", AT(RS, RS8), Type::Set).Keep(),
    Make("RS9", AT(RS, RS9), Type::Real).Keep(),
    Make("RS10", AT(RS, RS10), Type::Byte).Keep().Checked(Check::Dignity),
};

using TE = TermParams;
constexpr Field kKind22[] = {
    Make("MM1", AT(TE, MM1), Type::Byte).Keep(),
    Make("MM2", AT(TE, MM2), Type::Byte).Keep(),
    Make("MM3", AT(TE, MM3), Type::Text15).Keep(),
    Make("MM4", AT(TE, MM4), Type::Real).Keep(),
    Make("MM5", AT(TE, MM5), Type::Byte).Keep(),
};

using ST = StelliumParams;
constexpr Field kKind23[] = {
    Make("IS1", AT(ST, IS1), Type::Byte).Keep(),
    Make("IS2", AT(ST, IS2), Type::Byte).Keep(),
    Make("IS3", AT(ST, IS3), Type::Set).Keep().Renum(),
    Make("IS4", AT(ST, IS4), Type::Byte).Keep(),
    Make("IS5", AT(ST, IS5), Type::Real).Keep(),
    Make("IS6", AT(ST, IS6), Type::Real).Keep(),
    Make("IS7", AT(ST, IS7), Type::Byte).Keep(),
};

using DG = DignityParams;
constexpr Field kKind24[] = {
    Make("PD1", AT(DG, PD1), Type::Byte).Keep(),
    Make("PD2", AT(DG, PD2), Type::Byte).Keep(),
    Make("PD3", AT(DG, PD3), Type::Byte).Keep().Checked(Check::Dignity),
    Make("PD4", AT(DG, PD4), Type::Set).Keep().Renum(),
};

using MA = MoonAspectParams;
constexpr Field kKind25[] = {
    Make("MA1", AT(MA, MA1), Type::Byte).Keep(),
    Make("MA2", AT(MA, MA2), Type::Byte).Keep(),
    Make("MA3", AT(MA, MA3), Type::Set).Keep().Renum(),
    Make("MA3A", AT(MA, MA3A), Type::Set).Keep().Renum(),
    Make("MA4", AT(MA, MA4), Type::Filter),
    Make("MA5", AT(MA, MA5), Type::Set).Keep(),
};

using AA = AsteroidAspectParams;
constexpr Field kKind26[] = {
    Make("ATA1", AT(AA, ATA1), Type::Byte).Keep(),
    Make("ATA2", AT(AA, ATA2), Type::IntList70).Keep(),
    Make("ATA3", AT(AA, ATA3), Type::Set).Keep(),
    Make("ATA4", AT(AA, ATA4), Type::Byte).Keep(),
    Make("ATA5", AT(AA, ATA5), Type::Set).Keep().Renum(),
    Make("ATA6", AT(AA, ATA6), Type::Real).Keep(),
};

using DI = DistanceParams;
constexpr Field kKind27[] = {
    Make("ZA1", AT(DI, ZA1), Type::Byte).Keep(),
    Make("ZA2", AT(DI, ZA2), Type::Set).Keep().Renum(),
    Make("ZA3", AT(DI, ZA3), Type::Filter),
    Make("ZA4", AT(DI, ZA4), Type::Byte).Keep(),
    Make("ZA5", AT(DI, ZA5), Type::Set).Keep().Renum(),
    Make("ZA6", AT(DI, ZA6), Type::Filter),
    Make("ZA7", AT(DI, ZA7), Type::Byte).Keep(),
    Make("ZA8", AT(DI, ZA8), Type::Byte).Keep(),
    Make("ZA9", AT(DI, ZA9), Type::Set).Keep(),
};

using AG = AgeParams;
constexpr Field kKind29[] = {
    Make("TST1", AT(AG, TST1), Type::Byte).Keep(),
    Make("TST2", AT(AG, TST2), Type::Real).Keep(),
    Make("TST3", AT(AG, TST3), Type::Real).Keep(),
};

using SC = StaticCycleParams;
constexpr Field kKind30[] = {
    Make("NEV1", AT(SC, NEV1), Type::Byte).Keep(),
    Make("NEV2", AT(SC, NEV2), Type::Byte).Keep(),
    Make("NEV3", AT(SC, NEV3), Type::Real).Keep(),
    Make("NEV4", AT(SC, NEV4), Type::Real).Keep(),
    Make("NEV5", AT(SC, NEV5), Type::Byte).Keep(),
    Make("NEV6", AT(SC, NEV6), Type::Byte).Keep().Renum().Checked(kObject),
    Make("NEV7", AT(SC, NEV7), Type::Byte).Keep().Renum().Checked(kObject),
};

using AF = AngleFunctionParams;
constexpr Field kKind31[] = {
    Make("NUMANGL1", AT(AF, NUMANGL1), Type::Byte).Keep(),
    Make("NUMANGL2", AT(AF, NUMANGL2), Type::Byte).Keep().Renum().Checked(kObject),
    Make("NUMANGL3", AT(AF, NUMANGL3), Type::Byte).Keep().Renum().Checked(kObject),
    Make("NUMANGL4", AT(AF, NUMANGL4), Type::Byte).Keep().Checked(kCoord),
    Make("NUMANGL5", AT(AF, NUMANGL5), Type::Byte),
    Make("NUMANGL6", AT(AF, NUMANGL6), Type::Byte),
    Make("NUMANGL7", AT(AF, NUMANGL7), Type::Byte).Def(1),
};

using PL = PlanetaryHoursParams;
constexpr Field kKind32[] = {
    Make("PL_HOURS1", AT(PL, PL_HOURS1), Type::Set).Keep(),
};

using EX = ExperimentalParams;
constexpr Field kKind33[] = {
    Make("METR1", AT(EX, METR1), Type::Byte),
    Make("METR11", AT(EX, METR11), Type::Byte),
    Make("METR2", AT(EX, METR2), Type::Byte),
    Make("METR3", AT(EX, METR3), Type::Byte),
    Make("METR4", AT(EX, METR4), Type::Real).Def(1),
    Make("METR5", AT(EX, METR5), Type::Byte).Def(1),
};

using PR = PriceRegressionParams;
constexpr Field kKind34[] = {
    Make("PRICE0", AT(PR, PRICE0), Type::Integer).Keep(),
    Make("PRICE2", AT(PR, PRICE2), Type::Byte).Keep(),
    Make("PRICE3", AT(PR, PRICE3), Type::Price),
    Make("PRICE5", AT(PR, PRICE5), Type::Integer).Keep(),
};

using BP = BarProportionsParams;
constexpr Field kKind35[] = {
    Make("PRICE1", AT(BP, PRICE1), Type::Integer).Keep(),
    Make("PRICE3", AT(BP, PRICE3), Type::Price),
    Make("PRICE5", AT(BP, PRICE5), Type::Price),
    Make("PRICE7", AT(BP, PRICE7), Type::Price),
};

using PP = PricePatternsParams;
constexpr Field kKind36[] = {
    Make("PRICE1", AT(PP, PRICE1), Type::SignedByte).Keep(),
    Make("PRICE2", AT(PP, PRICE2), Type::SignedByte).Keep(),
    Make("PRICE3", AT(PP, PRICE3), Type::SignedByte).Keep(),
    Make("PRICE4", AT(PP, PRICE4), Type::SignedByte).Keep(),
    Make("PRICE5", AT(PP, PRICE5), Type::SignedByte).Keep(),
    Make("PRICE6", AT(PP, PRICE6), Type::Byte).Keep(),
    Make("PRICE7", AT(PP, PRICE7), Type::Byte).Keep(),
    Make("PRICE8", AT(PP, PRICE8), Type::Boolean).Keep(),
    Make("PRICE_1_1", AT(PP, PRICE_1_1), Type::SignedByte).Keep(),
    Make("PRICE_1_2", AT(PP, PRICE_1_2), Type::SignedByte).Keep(),
    Make("PRICE_1_3", AT(PP, PRICE_1_3), Type::SignedByte).Keep(),
    Make("PRICE_1_4", AT(PP, PRICE_1_4), Type::SignedByte).Keep(),
    Make("PRICE_1_5", AT(PP, PRICE_1_5), Type::SignedByte).Keep(),
    Make("PRICE_1_6", AT(PP, PRICE_1_6), Type::SignedByte).Keep(),
    Make("PRICE_1_7", AT(PP, PRICE_1_7), Type::SignedByte).Keep(),
    Make("PRICE_1_8", AT(PP, PRICE_1_8), Type::SignedByte).Keep(),
    Make("PRICE_1_9", AT(PP, PRICE_1_9), Type::SignedByte).Keep(),
    Make("PRICE_1_10", AT(PP, PRICE_1_10), Type::SignedByte).Keep(),
};

using PI = PriceItselfParams;
constexpr Field kKind37[] = {
    Make("PR_M0", AT(PI, PR_M0), Type::Integer),
    Make("PR_M1", AT(PI, PR_M1), Type::Integer).Keep(),
    Make("PR_M2", AT(PI, PR_M2), Type::Set),
};

using BA = BeforeAfterParams;
constexpr Field kKind39[] = {
    Make("IMPORTANT_T1", AT(BA, IMPORTANT_T1), Type::Integer).Keep(),
    Make("IMPORTANT_T2", AT(BA, IMPORTANT_T2), Type::Real).Keep(),
};

using WL = WaveletParams;
constexpr Field kKind40[] = {
    Make("INTERACT_1", AT(WL, INTERACT_1), Type::Real).Keep(),
    Make("INTERACT_2", AT(WL, INTERACT_2), Type::Real).Keep(),
    Make("INTERACT_3", AT(WL, INTERACT_3), Type::Real).Keep(),
    Make("INTERACT_4", AT(WL, INTERACT_4), Type::Byte),
};

using WV = WaveParams;
constexpr Field kKind41[] = {
    Make("UWAVE", AT(WV, UWAVE), Type::Wave).Keep().Checked(Check::WaveObjects),
};

#undef AT

constexpr std::array<std::span<const Field>, NumEventKinds> kKinds = {
    kKind0,  kKind1,  kKind2,  kKind3,  kKind4,  kKind5,  kKind6,  kKind7,  kKind8,
    kKind9,  kKind10, kKind11, kKind12, kKind13, kKind14, kKind15, kKind16, kKind17,
    kKind18, kKind19, kKind20, kKind21, kKind22, kKind23, kKind24, kKind25, kKind26,
    kKind27, {},      kKind29, kKind30, kKind31, kKind32, kKind33, kKind34, kKind35,
    kKind36, kKind37, {},      kKind39, kKind40, kKind41,
};

struct BlockOrder {
  std::array<std::vector<Field>, NumEventKinds> fields;
  std::array<size_t, NumEventKinds> size{};
  BlockOrder() {
    for (int k = 0; k < NumEventKinds; ++k) {
      fields[k].assign(kKinds[k].begin(), kKinds[k].end());
      std::sort(fields[k].begin(), fields[k].end(),
                [](const Field& a, const Field& b) { return a.Offset < b.Offset; });
      if (!fields[k].empty()) size[k] = fields[k].back().Offset + Width(fields[k].back().Kind);
    }
  }
};

const BlockOrder& Blocks() {
  static const BlockOrder blocks;
  return blocks;
}

}  // namespace

std::span<const Field> KindFields(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return {};
  return kKinds[Kind];
}

std::span<const Field> KindFieldsInBlockOrder(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return {};
  return Blocks().fields[Kind];
}

size_t KindBlockSize(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return 0;
  return Blocks().size[Kind];
}

}  // namespace events::fields
