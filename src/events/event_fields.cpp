/*
 * Describes the parameter block of the event kinds as compile-time tables and answers lookups on
 * them by kind number. One array per kind lists its fields in section-key order, and kKinds joins
 * those arrays to names, struct sizes and new-record header values. The build checks the joined
 * table, so the lookups can index it directly once the kind number is in range. The table and the
 * orb pointers are constants, while the block-order copies are built on first use and then shared.
 * Callers reach all of it through the functions at the end, which answer null, empty, zero or
 * false for an unknown kind.
 */
#include "events/event_fields.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/missing_value.h"

namespace events::fields {

namespace {

// Columns not set here keep the defaults of Field: a missing key reads as 0, the value is
// compared, it has the same form in the occurrence, and it starts at 0 in a new record. The cast
// to 16 bits drops higher bits silently, so offsets must stay below 0xFFFF, which is the NoOffset
// mark.
constexpr Field Make(const char* key, size_t offset, Type type) {
  Field f;
  f.Key = key;
  f.Offset = static_cast<uint16_t>(offset);
  f.Kind = type;
  return f;
}
// The argument bits is a count, not a mask: 3 defines bits 0, 1 and 2, which together make the
// mask 7.
constexpr Field FlagField(const char* key, size_t offset, uint8_t bits) {
  Field f = Make(key, offset, Type::Flags);
  f.FlagBits = bits;
  return f;
}

// A grade condition of value 1, grade Index among Count.
constexpr PriceChangeSpec Grade(int32_t Index, int32_t Count) {
  // The values are positional, so their order must follow the member order of PriceChangeSpec.
  return {prices::PriceChangeGrade, 1, Index, Count};
}

// A macro is needed because a member name cannot be passed to a function. It is undefined again
// after the last field table.
#define AT(Struct, member) offsetof(Struct, member)

constexpr Check kCoord = Check::Coordinate;
constexpr Check kObject = Check::Object;
// Object 1 is the one left out between 0 and 9.
constexpr ObjectSet kPlanetsButMoon = ObjectSet{0} | ObjectSet::Range(2, 9);
constexpr ObjectSet kMajorAspects = ObjectSet::Range(1, 5);

using Z = ZodiacParams;
// The row order is the section-key order, not the block order, so a row can move without changing
// the block. The builder calls may be chained in any order because each returns a copy with its
// own columns changed. P1 is enumerated and takes one byte in the occurrence, while the sets P2
// and P3 stay whole there.
constexpr Field kKind0[] = {
    Make("P0", AT(Z, P0), Type::Byte).Init(1),
    Make("P1", AT(Z, P1), Type::Set).Renum().Member().InitSet({0}),
    Make("P2", AT(Z, P2), Type::Set),
    Make("P3", AT(Z, P3), Type::Set).InitSet({1}),
    Make("P4", AT(Z, P4), Type::Byte).Checked(kCoord),
    Make("P5", AT(Z, P5), Type::Byte),
    Make("P6", AT(Z, P6), Type::Byte),
};

using DR = DirectRetroParams;
// Init and Def are separate columns. A new record starts with V2 at SpeedFast, but a section that
// lacks the key V2 gives it 0, because no Def is set.
constexpr Field kKind1[] = {
    Make("V0", AT(DR, V0), Type::Byte).Init(1),
    Make("V1", AT(DR, V1), Type::Set).Renum().Member().InitSet({2}),
    FlagField("V2", AT(DR, V2), 3).Init(SpeedFast),
    FlagField("V3", AT(DR, V3), 2).Init(Accelerate),
    FlagField("V4", AT(DR, V4), 2).Init(MotionDirect),
    Make("V5", AT(DR, V5), Type::Byte).Checked(kCoord),
};

using AS = AspectsParams;
// A1, A2 and A4 are enumerated, so an occurrence holds one member of each in a byte. A6 is the
// orb: a missing key gives 1, a new record gets 4, and two events that differ only in A6 still
// compare as equal.
constexpr Field kKind2[] = {
    Make("A0", AT(AS, A0), Type::Byte).Init(1),
    Make("A1", AT(AS, A1), Type::Set).Renum().Member().InitSet({0}),
    Make("A11", AT(AS, A11), Type::Filter),
    Make("A2", AT(AS, A2), Type::Set).Member().InitSet({1}),
    Make("A3", AT(AS, A3), Type::Byte).Init(1),
    Make("A4", AT(AS, A4), Type::Set).Renum().Member().InitSet({1}),
    Make("A44", AT(AS, A44), Type::Filter),
    FlagField("A5", AT(AS, A5), 2).Init(Applying | Separating),
    Make("A6", AT(AS, A6), Type::Real).Def(1).Orb().NotCompared().Init(4),
    Make("V7", AT(AS, V7), Type::Byte).Checked(kCoord),
    Make("A8", AT(AS, A8), Type::Byte),
    Make("A9", AT(AS, A9), Type::Byte).Def(1).Init(1),
    Make("A55", AT(AS, A55), Type::Boolean),
};

using MP = MiddlePointsParams;
// Four sets are enumerated here: M1, M2, M3 and M5. One occurrence therefore stands for one
// combination of four members and spends four bytes on them, whatever the size of ObjectSet.
constexpr Field kKind3[] = {
    Make("M0", AT(MP, M0), Type::Byte).Init(1),
    Make("M1", AT(MP, M1), Type::Set).Renum().Member().InitSet({3}),
    Make("M2", AT(MP, M2), Type::Set).Renum().Member().InitSet({5}),
    Make("M3", AT(MP, M3), Type::Set).Member().InitSet({1}),
    Make("M4", AT(MP, M4), Type::Byte).Init(1),
    Make("M5", AT(MP, M5), Type::Set).Renum().Member().InitSet({0}),
    Make("M6", AT(MP, M6), Type::Real).Def(1).Orb().NotCompared().Init(4),
    Make("M7", AT(MP, M7), Type::Byte).Checked(kCoord),
    Make("M8", AT(MP, M8), Type::Byte).Def(1).Init(1),
};

using PO = PositionParams;
// C4 and C5 start at 1 and 2 in a new record but read as 0 when their keys are missing.
constexpr Field kKind4[] = {
    Make("C0", AT(PO, C0), Type::Byte).Init(1),
    Make("C1", AT(PO, C1), Type::Set).Renum().Member().InitSet({0}),
    Make("C2", AT(PO, C2), Type::Set).Member().InitSet({1, 4, 7, 10}),
    Make("C3", AT(PO, C3), Type::Byte).Checked(kCoord),
    Make("C4", AT(PO, C4), Type::Real).Init(1),
    Make("C5", AT(PO, C5), Type::Real).Init(2),
};

using SP = SpeedParams;
// V6 carries 2 in both columns, so a missing key and a new record agree on it. V4 and V5 have only
// the new-record value.
constexpr Field kKind5[] = {
    Make("V1", AT(SP, V1), Type::Byte).Init(1),
    Make("V2", AT(SP, V2), Type::Set).Renum().Member().InitSet({2}),
    Make("V3", AT(SP, V3), Type::Byte).Checked(kCoord),
    Make("V4", AT(SP, V4), Type::Real).Init(1),
    Make("V5", AT(SP, V5), Type::Real).Init(1.1),
    Make("V6", AT(SP, V6), Type::Byte).Def(2).Init(2),
};

using SD = SpeedDifferenceParams;
// D2 is a single object slot and D3 a set of objects. Both need Renum, since a section in the
// older numbering would otherwise name other objects.
constexpr Field kKind6[] = {
    Make("D1", AT(SD, D1), Type::Byte).Init(1),
    Make("D2", AT(SD, D2), Type::Byte).Renum().Checked(kObject).Init(2),
    Make("D3", AT(SD, D3), Type::Set).Renum().Member().InitSet({3}),
    Make("D4", AT(SD, D4), Type::Byte).Checked(kCoord),
    Make("D5", AT(SD, D5), Type::Real).Init(1),
    Make("D6", AT(SD, D6), Type::Real).Init(1.1),
    Make("D7", AT(SD, D7), Type::Byte).Def(2).Init(2),
};

using PH = PlanetaryPhaseParams;
// F2 is enumerated and F3 is not, so an occurrence names one phase but carries the whole set of
// thirds. A section without F3 gets all of 1, 2 and 3, the same as a new record.
constexpr Field kKind7[] = {
    Make("F0", AT(PH, F0), Type::Byte).Def(1).Renum().Checked(kObject).Init(1),
    Make("F1", AT(PH, F1), Type::Byte).Init(1),
    Make("F2", AT(PH, F2), Type::Set).Checked(Check::Phases).Member().InitSet({1}),
    Make("F3", AT(PH, F3), Type::Set).DefSet({1, 2, 3}).Checked(Check::Thirds).InitSet({1, 2, 3}),
};

using AD = AngleDifferenceParams;
// AN6 is the orb and is left out of comparisons. AN5 is an ordinary real value, so a difference in
// it does make two events differ.
constexpr Field kKind8[] = {
    Make("AN1", AT(AD, AN1), Type::Byte).Init(1),
    Make("AN2", AT(AD, AN2), Type::Set).Renum().Member().InitSet({0}),
    Make("AN3", AT(AD, AN3), Type::Byte).Init(1),
    Make("AN4", AT(AD, AN4), Type::Set).Renum().Member().InitSet({2}),
    Make("AN5", AT(AD, AN5), Type::Real).Init(17),
    Make("AN6", AT(AD, AN6), Type::Real).Def(1).Orb().NotCompared().Init(1),
    Make("AN61", AT(AD, AN61), Type::Byte),
    Make("AN7", AT(AD, AN7), Type::Byte).Checked(kCoord),
    FlagField("AN8", AT(AD, AN8), 2).Init(Applying | Separating),
};

using OR = OrbitParams;
// O4 is left out of comparisons but is not marked as the orb, so OrbField returns nullptr for this
// kind.
constexpr Field kKind9[] = {
    Make("O1", AT(OR, O1), Type::Byte).Init(1),
    Make("O2", AT(OR, O2), Type::Set).Renum().Member().InitSet({2}),
    Make("O3", AT(OR, O3), Type::Set).Checked(Check::OrbitPoints).Member().InitSet({0}),
    Make("O4", AT(OR, O4), Type::Real).Def(1).NotCompared().Init(2),
};

// The orb F6 rides in the occurrence but the expansion keeps the event's own.
using PA = PatternsParams;
// F4 is renumbered but not enumerated: the occurrence keeps the full set of objects, while F2 and
// F5 shrink to one member each.
constexpr Field kKind10[] = {
    Make("F1", AT(PA, F1), Type::Byte).Init(1),
    Make("F2", AT(PA, F2), Type::Set).Renum().Member().InitSet({0}),
    Make("F2A", AT(PA, F2A), Type::Filter),
    Make("F3", AT(PA, F3), Type::Byte).Init(1),
    Make("F4", AT(PA, F4), Type::Set).Renum().InitSet(ObjectSet::Range(4, 9)),
    Make("F5", AT(PA, F5), Type::Set).Checked(Check::Patterns).Member().InitSet({1}),
    Make("F6", AT(PA, F6), Type::Real).Def(1).NotCompared().OwnedByEvent().Init(2),
    Make("F7", AT(PA, F7), Type::Byte),
};

using BF = BackFrontParams;
// LR6 reads as 1 when its key is missing and starts at 60 in a new record. It takes no part in
// comparisons, so events that differ only there count as equal.
constexpr Field kKind11[] = {
    Make("LR1", AT(BF, LR1), Type::Byte).Init(1),
    Make("LR2", AT(BF, LR2), Type::Set).Renum().Member().InitSet({2, 3}),
    Make("LR3", AT(BF, LR3), Type::Byte).Init(1),
    Make("LR4", AT(BF, LR4), Type::Byte).Renum().Checked(kObject),
    Make("LR5", AT(BF, LR5), Type::Byte),
    Make("LR6", AT(BF, LR6), Type::Real).Def(1).NotCompared().Init(60),
};

using BT = BetweenParams;
// BT4 and BT5 are single slots, not sets, so only BT2 is enumerated. A section that lacks BT5
// reads it as object 0, while a new record starts it at 2.
constexpr Field kKind12[] = {
    Make("BT1", AT(BT, BT1), Type::Byte).Init(1),
    Make("BT2", AT(BT, BT2), Type::Set).Renum().Member().InitSet({4}),
    Make("BT3", AT(BT, BT3), Type::Byte).Init(1),
    Make("BT4", AT(BT, BT4), Type::Byte).Renum().Checked(kObject),
    Make("BT5", AT(BT, BT5), Type::Byte).Renum().Checked(kObject).Init(2),
    Make("BT6", AT(BT, BT6), Type::Real).Def(1).NotCompared().Init(60),
};

using TF = TowardsFromParams;
// CT0 has its own range, 0 to 3, and must not use kCoord, which accepts codes up to 10.
constexpr Field kKind13[] = {
    Make("CT0", AT(TF, CT0), Type::Byte).Checked(Check::CoordinateChoice),
    Make("CT1", AT(TF, CT1), Type::Byte).Init(1),
    Make("CT2", AT(TF, CT2), Type::Set).Renum().Member().InitSet({2}),
    Make("CT3", AT(TF, CT3), Type::Byte).Init(1),
    Make("CT4", AT(TF, CT4), Type::Byte).Renum().Checked(kObject),
    Make("CT5", AT(TF, CT5), Type::Byte),
    Make("CT6", AT(TF, CT6), Type::Real).Def(1),
};

using CA = CalendarParams;
// The compact form takes 4 bytes: one for DAY1 and one for the chosen member of each of the three
// sets. That sum has to equal sizeof(CalendarOcc).
constexpr Field kKind14[] = {
    Make("DAY1", AT(CA, DAY1), Type::Byte),
    Make("DAY2", AT(CA, DAY2), Type::Set).Member().InitSet({1}),
    Make("DAY3", AT(CA, DAY3), Type::Set).Member().InitSet({1}),
    Make("DAY4", AT(CA, DAY4), Type::Set).Member().InitSet({1}),
};

constexpr ObjectSet kVoidObjects = {0, 2, 3, 4, 5, 6, 7, 8, 9};
using VC = VoidOfCourseParams;
// Neither set is enumerated, so the occurrence has the same layout width as the parameter block,
// and the kind's row gives the parameter struct for both sizes.
constexpr Field kKind15[] = {
    Make("VC0", AT(VC, VC0), Type::Byte).Def(1).Init(1),
    Make("VC1", AT(VC, VC1), Type::Set).DefSet(kVoidObjects).InitSet(kVoidObjects),
    Make("VC2", AT(VC, VC2), Type::Set).DefSet(kMajorAspects).InitSet(kMajorAspects),
};

using PT = PictureAspectParams;
// Fields marked Keep hold on to their value when the key is missing. PT100 and PT10 are not
// marked, so they fall back to 0 and 4. PT8 must have a member: an empty set rejects the whole
// section, and it would also leave nothing to enumerate.
constexpr Field kKind16[] = {
    Make("PT1", AT(PT, PT1), Type::Byte).Keep().Renum().Checked(kObject),
    Make("PT2", AT(PT, PT2), Type::Byte).Keep().Renum().Checked(kObject).Init(1),
    Make("PT3", AT(PT, PT3), Type::Byte).Keep().Renum().Checked(kObject).Init(2),
    Make("PT35", AT(PT, PT35), Type::Byte).Keep().Renum().Checked(kObject).Init(3),
    Make("PT4", AT(PT, PT4), Type::Byte).Keep().Checked(Check::PictureCoef),
    Make("PT5", AT(PT, PT5), Type::Byte).Keep().Checked(Check::PictureCoef).Init(1),
    Make("PT6", AT(PT, PT6), Type::Byte).Keep().Checked(Check::PictureCoef),
    Make("PT65", AT(PT, PT65), Type::Byte).Keep().Checked(Check::PictureCoef).Init(2),
    Make("PT100", AT(PT, PT100), Type::Real),
    Make("PT7", AT(PT, PT7), Type::Set).Keep().Member().InitSet({1}),
    Make("PT8", AT(PT, PT8), Type::Set).Keep().Renum().Checked(Check::NotEmpty).Member()
        .InitSet({0}),
    Make("PT9", AT(PT, PT9), Type::Byte).Keep(),
    Make("PT10", AT(PT, PT10), Type::Real).Def(4).Orb().NotCompared().Init(4),
    Make("PT11", AT(PT, PT11), Type::Byte).Keep().Init(1),
    Make("PT12", AT(PT, PT12), Type::Byte).Keep().Checked(kCoord),
};

using FP = FirstPlanetBeforeParams;
// With no set and no shortened value, the compact form is the parameter block itself.
constexpr Field kKind17[] = {
    Make("FPB1", AT(FP, FPB1), Type::Byte).Keep().Init(1),
    Make("FPB2", AT(FP, FPB2), Type::Byte).Keep().Renum().Checked(kObject),
    Make("FPB3", AT(FP, FPB3), Type::Byte).Keep().Renum().Checked(kObject).Init(1),
};

// IPL2 is renumbered and checked only for a planet in an intercepted house (IPL4 0).
using IP = InterceptionParams;
// The key IPL2 comes before IPL4, so the condition can be tested only after all keys are read.
// IPL4 is not kept: a section without it yields 0, the condition holds, and IPL2 is then
// renumbered and must be a slot from 0 to 39.
constexpr Field kKind18[] = {
    Make("IPL1", AT(IP, IPL1), Type::Byte).Keep().Init(1),
    Make("IPL2", AT(IP, IPL2), Type::Byte).Keep().Renum().Checked(kObject).When(AT(IP, IPL4), 0),
    Make("IPL3", AT(IP, IPL3), Type::Byte).Keep(),
    Make("IPL4", AT(IP, IPL4), Type::Byte),
    Make("IPL5", AT(IP, IPL5), Type::Set).DefSet({1}).InitSet({1}),
};

using ZR = ZodiacReceptionParams;
constexpr Field kKind19[] = {
    Make("ZR1", AT(ZR, ZR1), Type::Byte).Keep().Init(1),
    Make("ZR2", AT(ZR, ZR2), Type::Byte).Keep().Renum().Checked(kObject),
    Make("ZR3", AT(ZR, ZR3), Type::Byte).Keep().Renum().Checked(kObject).Init(1),
};

using HR = HouseReceptionParams;
// HR2 and HR3 are house numbers, not objects, so they have no Renum. The check lets 0 through as
// well as 1 to 12.
constexpr Field kKind20[] = {
    Make("HR1", AT(HR, HR1), Type::Byte).Keep().Init(1),
    Make("HR2", AT(HR, HR2), Type::Byte).Keep().Checked(Check::House).Init(1),
    Make("HR3", AT(HR, HR3), Type::Byte).Keep().Checked(Check::House).Init(2),
};

// Rule status compares the fields of its sub-kind RS3; a sub-kind above 6 compares every field
// but the orb.
constexpr uint32_t RuleSubKinds(std::initializer_list<int> v) {
  // For {4, 5} the first mask is 0x30 and the second is 0xFFFFFF80, giving 0xFFFFFFB0. Bit 6 is
  // set in none of the masks below, so sub-kind 6 compares only the fields without a sub-kind
  // condition.
  return SubKinds(v) | SubKindsFrom(7);
}
using RS = RuleStatusParams;
// The table check requires this byte to lie before the fields it selects and to be compared
// itself.
constexpr size_t kRuleSubKind = AT(RS, RS3);
// With RS3 at 3, two events are compared on RS7 and RS8 but not on RS4, RS5, RS6 or RS10. The
// range checks do not depend on RS3: a bad RS7 or RS10 rejects the section under any sub-kind. RS9
// is not marked with Orb, so OrbField has nothing for this kind.
constexpr Field kKind21[] = {
    Make("RS1", AT(RS, RS1), Type::Byte).Keep().Init(1),
    Make("RS1A", AT(RS, RS1A), Type::Byte).Keep(),
    Make("RS2", AT(RS, RS2), Type::Byte).Keep().Checked(Check::House).Init(1),
    Make("RS3", AT(RS, RS3), Type::Byte).Keep(),
    Make("RS4", AT(RS, RS4), Type::Set).Keep().ComparedFor(kRuleSubKind, RuleSubKinds({0}))
        .InitSet({1}),
    Make("RS5", AT(RS, RS5), Type::Set).Keep().ComparedFor(kRuleSubKind, RuleSubKinds({1}))
        .InitSet({1}),
    Make("RS6", AT(RS, RS6), Type::Byte).Keep().ComparedFor(kRuleSubKind, RuleSubKinds({2}))
        .Init(1),
    Make("RS7", AT(RS, RS7), Type::Byte).Keep().Checked(Check::House)
        .ComparedFor(kRuleSubKind, RuleSubKinds({3})).Init(10),
    Make("RS8", AT(RS, RS8), Type::Set).Keep().ComparedFor(kRuleSubKind, RuleSubKinds({3}))
        .InitSet(kMajorAspects),
    Make("RS9", AT(RS, RS9), Type::Real).Keep().NotCompared().Init(4),
    Make("RS10", AT(RS, RS10), Type::Byte).Keep().Checked(Check::Dignity)
        .ComparedFor(kRuleSubKind, RuleSubKinds({4, 5})),
};

// A new term names the objects 0 and 1.
using TE = TermParams;
// MM3 is text, yet its starting value is given as a set: the objects to be named in the text. Its
// occurrence form is the shorter ByteString14, so the compact struct is not the parameter struct.
constexpr Field kKind22[] = {
    Make("MM1", AT(TE, MM1), Type::Byte).Keep().Init(1),
    Make("MM2", AT(TE, MM2), Type::Byte).Keep().Init(1),
    Make("MM3", AT(TE, MM3), Type::Text15).Keep().InOcc(Compact::Text14).InitSet({0, 1}),
    Make("MM4", AT(TE, MM4), Type::Real).Keep().Init(1),
    Make("MM5", AT(TE, MM5), Type::Byte).Keep(),
};

using ST = StelliumParams;
// IS3 is not enumerated, because the whole group of objects belongs to one occurrence. IS6 starts
// as MissingValue instead of 0, so a new record can be told from one that holds a real 0.
constexpr Field kKind23[] = {
    Make("IS1", AT(ST, IS1), Type::Byte).Keep().Init(1),
    Make("IS2", AT(ST, IS2), Type::Byte).Keep().Init(1),
    Make("IS3", AT(ST, IS3), Type::Set).Keep().Renum().InitSet(ObjectSet::Range(1, 9)),
    Make("IS4", AT(ST, IS4), Type::Byte).Keep().Init(4),
    Make("IS5", AT(ST, IS5), Type::Real).Keep().Init(60),
    Make("IS6", AT(ST, IS6), Type::Real).Keep().Init(foundation::MissingValue),
    Make("IS7", AT(ST, IS7), Type::Byte).Keep(),
};

using DG = DignityParams;
// Three bytes and one enumerated set make a compact form of 4 bytes.
constexpr Field kKind24[] = {
    Make("PD1", AT(DG, PD1), Type::Byte).Keep().Init(1),
    Make("PD2", AT(DG, PD2), Type::Byte).Keep(),
    Make("PD3", AT(DG, PD3), Type::Byte).Keep().Checked(Check::Dignity),
    Make("PD4", AT(DG, PD4), Type::Set).Keep().Renum().Member().InitSet({0}),
};

using MA = MoonAspectParams;
// MA3, MA3A and MA5 are carried whole into the occurrence, so one occurrence covers all their
// members and the kind needs no compact struct of its own.
constexpr Field kKind25[] = {
    Make("MA1", AT(MA, MA1), Type::Byte).Keep().Init(1),
    Make("MA2", AT(MA, MA2), Type::Byte).Keep().Init(1),
    Make("MA3", AT(MA, MA3), Type::Set).Keep().Renum().InitSet({0}),
    Make("MA3A", AT(MA, MA3A), Type::Set).Keep().Renum().InitSet(kPlanetsButMoon),
    Make("MA4", AT(MA, MA4), Type::Filter),
    Make("MA5", AT(MA, MA5), Type::Set).Keep().InitSet(kMajorAspects),
};

// A new asteroid aspect holds the one asteroid number 1.
using AA = AsteroidAspectParams;
// The list shrinks from 70 integers, 280 bytes, to a single integer of 4 bytes in the occurrence.
// Init sets the first number of the list.
constexpr Field kKind26[] = {
    Make("ATA1", AT(AA, ATA1), Type::Byte).Keep().Init(1),
    Make("ATA2", AT(AA, ATA2), Type::IntList70).Keep().InOcc(Compact::FirstNumber).Init(1),
    Make("ATA3", AT(AA, ATA3), Type::Set).Keep().Member().InitSet({1}),
    Make("ATA4", AT(AA, ATA4), Type::Byte).Keep().Init(1),
    Make("ATA5", AT(AA, ATA5), Type::Set).Keep().Renum().Member().InitSet(kPlanetsButMoon),
    Make("ATA6", AT(AA, ATA6), Type::Real).Keep().Orb().NotCompared().Init(2),
};

using DI = DistanceParams;
// The kind counts as under construction by its name, but its fields must still be complete, since
// its events are read and written like others.
constexpr Field kKind27[] = {
    Make("ZA1", AT(DI, ZA1), Type::Byte).Keep().Init(1),
    Make("ZA2", AT(DI, ZA2), Type::Set).Keep().Renum().Member().InitSet({0}),
    Make("ZA3", AT(DI, ZA3), Type::Filter),
    Make("ZA4", AT(DI, ZA4), Type::Byte).Keep().Init(1),
    Make("ZA5", AT(DI, ZA5), Type::Set).Keep().Renum().Member().InitSet({1}),
    Make("ZA6", AT(DI, ZA6), Type::Filter),
    Make("ZA7", AT(DI, ZA7), Type::Byte).Keep(),
    Make("ZA8", AT(DI, ZA8), Type::Byte).Keep(),
    Make("ZA9", AT(DI, ZA9), Type::Set).Keep().Member().InitSet({0}),
};

using AG = AgeParams;
constexpr Field kKind29[] = {
    Make("TST1", AT(AG, TST1), Type::Byte).Keep(),
    Make("TST2", AT(AG, TST2), Type::Real).Keep().Init(90),
    Make("TST3", AT(AG, TST3), Type::Real).Keep().Init(90),
};

// The static cycle compares the fields of its sub-kind NEV1; a sub-kind above 5 compares every
// field.
constexpr uint32_t CycleSubKinds(std::initializer_list<int> v) {
  // For {1, 2, 3, 5} the first mask is 0x2E; with bits 6 to 31 added it becomes 0xFFFFFFEE. Bit 0
  // stays clear in all the masks below, so sub-kind 0 compares NEV1 alone.
  return SubKinds(v) | SubKindsFrom(6);
}
using SC = StaticCycleParams;
constexpr size_t kCycleSubKind = AT(SC, NEV1);
// NEV1 at 4 compares NEV3 and NEV4; at 5 it compares NEV2 and NEV4 to NEV7. NEV6 and NEV7 have no
// reading condition, so they must be valid object slots even when the sub-kind ignores them in
// comparisons.
constexpr Field kKind30[] = {
    Make("NEV1", AT(SC, NEV1), Type::Byte).Keep().Init(1),
    Make("NEV2", AT(SC, NEV2), Type::Byte).Keep()
        .ComparedFor(kCycleSubKind, CycleSubKinds({1, 2, 3, 5})).Init(1),
    Make("NEV3", AT(SC, NEV3), Type::Real).Keep().ComparedFor(kCycleSubKind, CycleSubKinds({4}))
        .Init(30),
    Make("NEV4", AT(SC, NEV4), Type::Real).Keep()
        .ComparedFor(kCycleSubKind, CycleSubKinds({4, 5})),
    Make("NEV5", AT(SC, NEV5), Type::Byte).Keep().ComparedFor(kCycleSubKind, CycleSubKinds({5})),
    Make("NEV6", AT(SC, NEV6), Type::Byte).Keep().Renum().Checked(kObject)
        .ComparedFor(kCycleSubKind, CycleSubKinds({5})),
    Make("NEV7", AT(SC, NEV7), Type::Byte).Keep().Renum().Checked(kObject)
        .ComparedFor(kCycleSubKind, CycleSubKinds({5})),
};

using AF = AngleFunctionParams;
// The last three fields are not kept: without their keys NUMANGL5 and NUMANGL6 become 0 and
// NUMANGL7 becomes 1.
constexpr Field kKind31[] = {
    Make("NUMANGL1", AT(AF, NUMANGL1), Type::Byte).Keep().Init(1),
    Make("NUMANGL2", AT(AF, NUMANGL2), Type::Byte).Keep().Renum().Checked(kObject).Init(3),
    Make("NUMANGL3", AT(AF, NUMANGL3), Type::Byte).Keep().Renum().Checked(kObject).Init(4),
    Make("NUMANGL4", AT(AF, NUMANGL4), Type::Byte).Keep().Checked(kCoord).Init(5),
    Make("NUMANGL5", AT(AF, NUMANGL5), Type::Byte),
    Make("NUMANGL6", AT(AF, NUMANGL6), Type::Byte),
    Make("NUMANGL7", AT(AF, NUMANGL7), Type::Byte).Def(1).Init(1),
};

using PL = PlanetaryHoursParams;
constexpr Field kKind32[] = {
    Make("PL_HOURS1", AT(PL, PL_HOURS1), Type::Set).Keep().InitSet({0}),
};

using EX = ExperimentalParams;
constexpr Field kKind33[] = {
    Make("METR1", AT(EX, METR1), Type::Byte),
    Make("METR11", AT(EX, METR11), Type::Byte),
    Make("METR2", AT(EX, METR2), Type::Byte),
    Make("METR3", AT(EX, METR3), Type::Byte),
    Make("METR4", AT(EX, METR4), Type::Real).Def(1).Init(1),
    Make("METR5", AT(EX, METR5), Type::Byte).Def(1).Init(1),
};

using PR = PriceRegressionParams;
// Keys are unique only within a kind. PRICE3 is a price condition here and in kind 35 but a signed
// byte in kind 36, so a key must be looked up together with its kind.
constexpr Field kKind34[] = {
    Make("PRICE0", AT(PR, PRICE0), Type::Integer).Keep(),
    Make("PRICE2", AT(PR, PRICE2), Type::Byte).Keep().Init(1),
    Make("PRICE3", AT(PR, PRICE3), Type::Price).InitPrice(Grade(1, 5)),
    Make("PRICE5", AT(PR, PRICE5), Type::Integer).Keep().Init(3),
};

using BP = BarProportionsParams;
// The three price conditions start at grade 1, the first out of 5 and the other two out of 3.
// Their starting value sits in InitialPrice, as a single number in Initial could not hold it.
constexpr Field kKind35[] = {
    Make("PRICE1", AT(BP, PRICE1), Type::Integer).Keep(),
    Make("PRICE3", AT(BP, PRICE3), Type::Price).InitPrice(Grade(1, 5)),
    Make("PRICE5", AT(BP, PRICE5), Type::Price).InitPrice(Grade(1, 3)),
    Make("PRICE7", AT(BP, PRICE7), Type::Price).InitPrice(Grade(1, 3)),
};

using PP = PricePatternsParams;
// All 18 fields are one byte wide, so the block takes 18 bytes. No row sets a starting value, so a
// new record holds zeros. A signed field must keep its type: read as an unsigned byte, -1 would
// come out as 255.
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
// PR_M1 keeps its value when the key is missing, while PR_M0 drops back to 0.
constexpr Field kKind37[] = {
    Make("PR_M0", AT(PI, PR_M0), Type::Integer),
    Make("PR_M1", AT(PI, PR_M1), Type::Integer).Keep().Init(5),
    Make("PR_M2", AT(PI, PR_M2), Type::Set).InitSet({0}),
};

using BA = BeforeAfterParams;
constexpr Field kKind39[] = {
    Make("IMPORTANT_T1", AT(BA, IMPORTANT_T1), Type::Integer).Keep(),
    Make("IMPORTANT_T2", AT(BA, IMPORTANT_T2), Type::Real).Keep().Init(1),
};

using WL = WaveletParams;
// INTERACT_3 is the orb and is also compared, which shows that the two columns are independent:
// Orb alone does not take a field out of comparisons.
constexpr Field kKind40[] = {
    Make("INTERACT_1", AT(WL, INTERACT_1), Type::Real).Keep().Init(10),
    Make("INTERACT_2", AT(WL, INTERACT_2), Type::Real).Keep(),
    Make("INTERACT_3", AT(WL, INTERACT_3), Type::Real).Keep().Orb().Init(10),
    Make("INTERACT_4", AT(WL, INTERACT_4), Type::Byte),
};

// A new wave has no terms and no harmonics.
using WV = WaveParams;
// The single field spans the whole block, and its range check looks inside the wave at the object
// slots.
constexpr Field kKind41[] = {
    Make("UWAVE", AT(WV, UWAVE), Type::Wave).Keep().Checked(Check::WaveObjects),
};

#undef AT

// Culmination (_CM 1) is the form of a new term and of the price kinds 34..38; the planetary
// phase starts with the coefficient 0.
constexpr std::array<KindRow, NumEventKinds> kKinds = {{
    {KindZodiac, "Zodiac", kKind0, sizeof(ZodiacParams), sizeof(ZodiacOcc)},
    {KindDirectRetro, "Direct/Retro", kKind1, sizeof(DirectRetroParams), sizeof(DirectRetroOcc)},
    {KindAspects, "Aspects", kKind2, sizeof(AspectsParams), sizeof(AspectsOcc)},
    {KindMiddlePoints, "Middle Points", kKind3, sizeof(MiddlePointsParams),
     sizeof(MiddlePointsOcc)},
    {KindPosition, "Position", kKind4, sizeof(PositionParams), sizeof(PositionOcc)},
    {KindSpeed, "Speed", kKind5, sizeof(SpeedParams), sizeof(SpeedOcc)},
    {KindSpeedDifference, "Speed Difference", kKind6, sizeof(SpeedDifferenceParams),
     sizeof(SpeedDifferenceOcc)},
    {KindPlanetaryPhase, "Planetary Phase", kKind7, sizeof(PlanetaryPhaseParams),
     sizeof(PlanetaryPhaseOcc), 0, 0},
    {KindAngleDifference, "Angle Difference", kKind8, sizeof(AngleDifferenceParams),
     sizeof(AngleDifferenceOcc)},
    {KindOrbit, "Orbit", kKind9, sizeof(OrbitParams), sizeof(OrbitOcc)},
    {KindPatterns, "Planetary Patterns", kKind10, sizeof(PatternsParams), sizeof(PatternsOcc)},
    {KindBackFront, "Back/Front", kKind11, sizeof(BackFrontParams), sizeof(BackFrontOcc)},
    {KindBetween, "Between", kKind12, sizeof(BetweenParams), sizeof(BetweenOcc)},
    {KindTowardsFrom, "Towards/From", kKind13, sizeof(TowardsFromParams),
     sizeof(TowardsFromOcc)},
    {KindCalendar, "Calendar", kKind14, sizeof(CalendarParams), sizeof(CalendarOcc)},
    {KindVoidOfCourse, "Void of Course", kKind15, sizeof(VoidOfCourseParams),
     sizeof(VoidOfCourseParams)},
    {KindPictureAspect, "Planetary Picture Asp.", kKind16, sizeof(PictureAspectParams),
     sizeof(PictureAspectOcc)},
    {KindFirstPlanetBefore, "First Planet Before", kKind17, sizeof(FirstPlanetBeforeParams),
     sizeof(FirstPlanetBeforeParams)},
    {KindInterception, "Interception", kKind18, sizeof(InterceptionParams),
     sizeof(InterceptionParams)},
    {KindZodiacReception, "Zodiac Reception", kKind19, sizeof(ZodiacReceptionParams),
     sizeof(ZodiacReceptionParams)},
    {KindHouseReception, "House Reception", kKind20, sizeof(HouseReceptionParams),
     sizeof(HouseReceptionParams)},
    {KindRuleStatus, "Rule Status", kKind21, sizeof(RuleStatusParams), sizeof(RuleStatusParams)},
    {KindTerm, "Under Construction", kKind22, sizeof(TermParams), sizeof(TermOcc), 1},
    {KindStellium, "Stellium", kKind23, sizeof(StelliumParams), sizeof(StelliumParams)},
    {KindDignity, "Planets Dignity", kKind24, sizeof(DignityParams), sizeof(DignityOcc)},
    {KindMoonAspect, "First/Last Moon Aspect", kKind25, sizeof(MoonAspectParams),
     sizeof(MoonAspectParams)},
    {KindAsteroidAspect, "Asteroid Aspect", kKind26, sizeof(AsteroidAspectParams),
     sizeof(AsteroidAspectOcc)},
    {KindDistance, "Under Construction", kKind27, sizeof(DistanceParams), sizeof(DistanceOcc)},
    {KindReserved28, "Under Construction", {}, 0, 0},
    {KindAge, "Age", kKind29, sizeof(AgeParams), sizeof(AgeParams)},
    {KindStaticCycle, "Static Cycle/Solar System Barycenter", kKind30, sizeof(StaticCycleParams),
     sizeof(StaticCycleParams)},
    {KindAngleFunction, "Angle Difference", kKind31, sizeof(AngleFunctionParams),
     sizeof(AngleFunctionParams)},
    {KindPlanetaryHours, "Planetary Hours", kKind32, sizeof(PlanetaryHoursParams),
     sizeof(PlanetaryHoursParams)},
    {KindExperimental, "Experemental", kKind33, sizeof(ExperimentalParams),
     sizeof(ExperimentalParams)},
    {KindPriceRegression, "Price Regression", kKind34, sizeof(PriceRegressionParams),
     sizeof(PriceRegressionParams), 1},
    {KindBarProportions, "Price Bar Proportions", kKind35, sizeof(BarProportionsParams),
     sizeof(BarProportionsParams), 1},
    {KindPricePatterns, "Price Patterns", kKind36, sizeof(PricePatternsParams),
     sizeof(PricePatternsParams), 1},
    {KindPriceItself, "Price Itself", kKind37, sizeof(PriceItselfParams),
     sizeof(PriceItselfParams), 1},
    {KindReservedPrice, "Reserved for Price", {}, 0, 0, 1},
    {KindBeforeAfter, "Before/After Data", kKind39, sizeof(BeforeAfterParams),
     sizeof(BeforeAfterParams)},
    {KindWavelet, "Wavelet", kKind40, sizeof(WaveletParams), sizeof(WaveletParams)},
    {KindWave, "Wave", kKind41, sizeof(WaveParams), sizeof(WaveParams)},
}};

// The table is checked as it is compiled: a row that breaks a rule stops the build at the throw
// that names the rule.
consteval void Require(bool holds, const char* rule) {
  // A throw cannot be part of a constant expression, so reaching it makes the compiler reject the
  // call.
  if (!holds) throw rule;
}

// Only the exact start of a field matches; an offset that falls inside a wider field gives
// nullptr, which the callers below treat as a broken rule.
consteval const Field* FieldAt(std::span<const Field> fields, size_t offset) {
  for (const Field& f : fields)
    if (f.Offset == offset) return &f;
  return nullptr;
}

// Checks the hand-written rows against the structs they describe. Adding, resizing or dropping a
// struct member without changing its row fails here and not later, when records are read.
consteval bool TableIsSound() {
  for (int k = 0; k < NumEventKinds; ++k) {
    const KindRow& row = kKinds[k];
    // Row and the other lookups index by kind without searching, so position and number must
    // agree. If a row is left out at the end of the list, the array fills it with a default row
    // whose Number is -1, and that is caught here too.
    Require(row.Number == k, "every kind has its row, in kind order");
    Require(!row.Name.empty(), "every kind has a name");
    // Kinds 28 and 38 pass with no fields and a size of 0.
    Require(row.Fields.empty() == (row.ParamBytes == 0), "a kind has fields when it has a block");
    Require(row.Fields.size() <= MaxKindFields, "a kind has at most MaxKindFields fields");
    Require(row.ParamBytes <= EventParamBytes, "the block fits the record");
    Require(row.CompactBytes <= OccurrenceParamBytes, "the compact form fits the occurrence");
    size_t stored = 0, compact = 0;
    int orbs = 0;
    for (const Field& f : row.Fields) {
      // Widths are summed in both forms. An enumerated set adds sizeof(ObjectSet) to the first sum
      // and 1 to the second.
      stored += Width(f.Kind);
      compact += CompactWidth(f.Kind, f.InOccurrence);
      orbs += f.IsOrb ? 1 : 0;
      // Two fields are apart when either ends at or before the start of the other: a byte at
      // offset 0 and a field at offset 1 pass, since 0 + 1 <= 1. The address test keeps a field
      // from being checked against itself.
      for (const Field& g : row.Fields)
        Require(&f == &g || f.Offset + Width(f.Kind) <= g.Offset ||
                    g.Offset + Width(g.Kind) <= f.Offset,
                "fields do not overlap");
      Require(f.InOccurrence != Compact::Member || f.Kind == Type::Set,
              "only a set is enumerated");
      Require(f.InOccurrence != Compact::Text14 || f.Kind == Type::Text15,
              "only the object text is shortened");
      Require(f.InOccurrence != Compact::FirstNumber || f.Kind == Type::IntList70,
              "only the asteroid list becomes one number");
      if (f.SubKindAt != NoOffset) {
        const Field* sub = FieldAt(row.Fields, f.SubKindAt);
        // The null test must come first, as the rest reads through the pointer. The smaller offset
        // makes a walk in block order meet the sub-kind before the fields that depend on it, and
        // the NoOffset test keeps a sub-kind from depending on another one.
        Require(sub && sub->Kind == Type::Byte && sub->Compared && sub->SubKindAt == NoOffset &&
                    sub->InOccurrence == Compact::Same && sub->Offset < f.Offset,
                "a sub-kind is a compared byte before the fields it selects");
      }
      if (f.WhenAt != NoOffset) {
        const Field* when = FieldAt(row.Fields, f.WhenAt);
        // Unlike a sub-kind, this byte may lie after the field that depends on it, because the
        // condition is tested once all keys are read. It may not have a condition of its own.
        Require(when && when->Kind == Type::Byte && when->WhenAt == NoOffset,
                "a reading condition names a byte of the kind");
      }
    }
    // Together with the overlap test, an equal sum means there is no gap: a 4-byte member without
    // a row would leave the sum 4 short.
    Require(stored == row.ParamBytes, "the fields fill the kind's parameter struct");
    Require(compact == row.CompactBytes, "the compact fields fill the kind's occurrence struct");
    // The orb table below has room for one pointer per kind, so a second orb would silently
    // replace the first.
    Require(orbs <= 1, "a kind has at most one orb");
  }
  return true;
}
// Forces the check to run in the build; without this line nothing would call it.
static_assert(TableIsSound());

// The orb field of each kind.
constexpr std::array<const Field*, NumEventKinds> kOrbs = [] {
  // The braces set all pointers to null, which is what kinds without an orb keep. The others point
  // into the constant field arrays and stay valid for the whole run.
  std::array<const Field*, NumEventKinds> orbs{};
  for (int k = 0; k < NumEventKinds; ++k)
    for (const Field& f : kKinds[k].Fields)
      if (f.IsOrb) orbs[k] = &f;
  return orbs;
}();

// Holds a second copy of the rows, sorted by offset, since the tables above follow the section
// keys. The work is done once in the constructor, and the result is handed out as const.
struct BlockOrder {
  std::array<std::vector<Field>, NumEventKinds> fields;
  std::array<size_t, NumEventKinds> size{};
  BlockOrder() {
    for (int k = 0; k < NumEventKinds; ++k) {
      fields[k].assign(kKinds[k].Fields.begin(), kKinds[k].Fields.end());
      // Offsets within a kind are distinct because fields may not overlap, so the order is fully
      // determined even though std::sort is not stable.
      std::sort(fields[k].begin(), fields[k].end(),
                [](const Field& a, const Field& b) { return a.Offset < b.Offset; });
      // After sorting, the last field also ends last, so its end is the size of the block: a final
      // byte at offset 17 gives 18. The test for empty is required because back() on an empty
      // vector is undefined; such kinds keep size 0.
      if (!fields[k].empty()) size[k] = fields[k].back().Offset + Width(fields[k].back().Kind);
    }
  }
};

// The local static is built on the first call, and the language makes that safe when several
// threads arrive at once. It also lets code that runs during static initialization use the block
// order.
const BlockOrder& Blocks() {
  static const BlockOrder blocks;
  return blocks;
}

}  // namespace

// Negative numbers give nullptr too. The reserved kinds 28 and 38 do have a row, so a non-null
// result does not mean there are fields.
const KindRow* Row(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return nullptr;
  return &kKinds[Kind];
}

// An empty span has two meanings, an unknown kind or a reserved one; use Row to tell them apart.
std::span<const Field> KindFields(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return {};
  return kKinds[Kind].Fields;
}

// The rows returned are copies, so their addresses differ from those given by KindFields and
// OrbField. Match fields by Offset or Key, not by pointer.
std::span<const Field> KindFieldsInBlockOrder(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return {};
  return Blocks().fields[Kind];
}

// The result equals the ParamBytes of the row, since the table check makes the fields fill the
// struct without gaps.
size_t KindBlockSize(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return 0;
  return Blocks().size[Kind];
}

bool IsUnderConstruction(int Kind) {
  const KindRow* row = Row(Kind);
  // The decision rests on the name text, so renaming a row changes the behaviour of its kind. The
  // null test makes an unknown kind answer false.
  return row && row->Name == "Under Construction";
}

// Null stands both for an unknown kind and for a kind whose fields have no orb, so callers must
// test the result before using it.
const Field* OrbField(int Kind) {
  if (Kind < 0 || Kind >= NumEventKinds) return nullptr;
  return kOrbs[Kind];
}

}  // namespace events::fields
