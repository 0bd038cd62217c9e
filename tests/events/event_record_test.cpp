/*
 * Checks the event record as a fixed-size block of bytes: a common header followed by a parameter
 * area whose meaning depends on the kind. The field descriptions are first held against the C++
 * structs, then the default record of each kind is compared with a literal one, and finally
 * records pass through WriteEventRecord and ReadEventRecord and have to come back equal. Default
 * records are built with one shared set of glyphs, because a kind may spell its objects with them.
 * Stored offsets are written out as numbers, so a moved or resized field shows up as a failure.
 */
#include "events/event_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "event_test_builders.h"
#include "events/event_fields.h"
#include "foundation/binary_io.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"

namespace events {
namespace {

// The glyphs of the default font file, which the default records spell objects with.
const foundation::GlyphSettings kGlyphs;

using testing_builders::Val;

// Each kind's parameter struct, for the layout check.
struct KindLayout {
  int kind;
  size_t size;
};
// Kinds 28 and 38 have no parameters and therefore size 0. The layout test walks this table alone,
// so a new kind needs a row here to be checked.
const KindLayout kLayouts[] = {
    {0, sizeof(ZodiacParams)},          {1, sizeof(DirectRetroParams)},
    {2, sizeof(AspectsParams)},         {3, sizeof(MiddlePointsParams)},
    {4, sizeof(PositionParams)},        {5, sizeof(SpeedParams)},
    {6, sizeof(SpeedDifferenceParams)}, {7, sizeof(PlanetaryPhaseParams)},
    {8, sizeof(AngleDifferenceParams)}, {9, sizeof(OrbitParams)},
    {10, sizeof(PatternsParams)},       {11, sizeof(BackFrontParams)},
    {12, sizeof(BetweenParams)},        {13, sizeof(TowardsFromParams)},
    {14, sizeof(CalendarParams)},       {15, sizeof(VoidOfCourseParams)},
    {16, sizeof(PictureAspectParams)},  {17, sizeof(FirstPlanetBeforeParams)},
    {18, sizeof(InterceptionParams)},   {19, sizeof(ZodiacReceptionParams)},
    {20, sizeof(HouseReceptionParams)}, {21, sizeof(RuleStatusParams)},
    {22, sizeof(TermParams)},           {23, sizeof(StelliumParams)},
    {24, sizeof(DignityParams)},        {25, sizeof(MoonAspectParams)},
    {26, sizeof(AsteroidAspectParams)}, {27, sizeof(DistanceParams)},
    {28, 0},                            {29, sizeof(AgeParams)},
    {30, sizeof(StaticCycleParams)},    {31, sizeof(AngleFunctionParams)},
    {32, sizeof(PlanetaryHoursParams)}, {33, sizeof(ExperimentalParams)},
    {34, sizeof(PriceRegressionParams)}, {35, sizeof(BarProportionsParams)},
    {36, sizeof(PricePatternsParams)},  {37, sizeof(PriceItselfParams)},
    {38, 0},                            {39, sizeof(BeforeAfterParams)},
    {40, sizeof(WaveletParams)},        {41, sizeof(WaveParams)},
};

// Every field of a kind's section lies in its block without gaps or overlaps, and together they
// cover the kind's whole parameter struct: the stored form and the section see the same fields.
TEST(EventRecordLayout, KindFieldsTileTheirParameterBlock) {
  for (const KindLayout& k : kLayouts) {
    SCOPED_TRACE(k.kind);
    // The end of the previous field, where the next one has to start. A larger offset would mean a
    // gap, a smaller one an overlap.
    size_t at = 0;
    for (const fields::Field& f : fields::KindFieldsInBlockOrder(k.kind)) {
      EXPECT_EQ(f.Offset, at) << f.Key;
      // Continues from the field's own offset, so one misplaced field does not make each later one
      // fail too.
      at = f.Offset + fields::Width(f.Kind);
    }
    EXPECT_EQ(at, k.size);
    EXPECT_EQ(fields::KindBlockSize(k.kind), k.size);
    EXPECT_LE(k.size, EventParamBytes);
  }
  // The asteroid block is the longest and ends with the record.
  EXPECT_EQ(sizeof(AsteroidAspectParams), EventParamBytes);
  EXPECT_EQ(sizeof(UserWave), 162u);
  EXPECT_EQ(sizeof(PlanetStatusFilter), 52u);
  EXPECT_EQ(sizeof(PriceChangeSpec), 17u);
}

TEST(EventRecordDefaults, HeaderOfEveryKind) {
  for (int kind = 0; kind < NumEventKinds; ++kind) {
    SCOPED_TRACE(kind);
    const EventRecord e = DefaultEventRecord(kind, kGlyphs);
    EXPECT_EQ(e._T, kind);
    EXPECT_EQ(Val(e._C), 255);
    EXPECT_EQ(Val(e._COF), kind == KindPlanetaryPhase ? 0 : 100);
    const bool culmination = kind == KindTerm || (kind >= 34 && kind <= 38);
    EXPECT_EQ(e._CM, culmination ? 1 : 0);
    EXPECT_EQ(Val(e.GrInd), 0);
    EXPECT_EQ(Val(e.Probab), 0);
    EXPECT_FALSE(e.UVL1);
    EXPECT_EQ(e.VVal1, 0);
    EXPECT_EQ(e.VVal7, 0);
    EXPECT_FALSE(EventKindName(kind).empty());
    // Nothing beyond the kind's own fields is set.
    for (size_t i = fields::KindBlockSize(kind); i < EventParamBytes; ++i)
      ASSERT_EQ(e.Params[i], 0) << "byte " << i;
  }
  // Kinds run from 0 to 41, so 42 is the first unknown one. It gives an empty name and a blank
  // record instead of a failure.
  EXPECT_TRUE(EventKindName(42).empty());
  EXPECT_EQ(DefaultEventRecord(42, kGlyphs), EventRecord());
}

// The default record of every kind, byte for byte: the header every default has and the
// parameters the kind's defaults name; every other byte is 0.
TEST(EventRecordDefaults, EveryKindByValue) {
  const ObjectSet kPlanetsButMoon{0, 2, 3, 4, 5, 6, 7, 8, 9};
  const ObjectSet kMajorAspects{1, 2, 3, 4, 5};
  auto grade = [](int32_t index, int32_t count) {
    // The braces zero the members not named here; without them stray bytes could break the
    // comparison of whole records.
    PriceChangeSpec s{};
    s.Type = 2;
    s.Value = 1;
    s.GradeIndex = index;
    s.GradeCount = count;
    return s;
  };
  // The position in the array is the kind number, so the entries must stay in order and none may
  // be left out. Kinds with nothing to set still need an empty lambda, because calling an empty
  // std::function throws. The lambdas with [&] refer to the sets and to grade above, which live as
  // long as the test.
  const std::function<void(EventRecord&)> parameters[NumEventKinds] = {
      [](EventRecord& e) {  // 0
        auto& p = e.Zodiac;
        p.P0 = 1;
        p.P1 = {0};
        p.P3 = {1};
      },
      [](EventRecord& e) {  // 1
        auto& p = e.DirectRetro;
        p.V0 = 1;
        p.V1 = {2};
        // The next test names these values: V2 is SpeedFast, V3 is Accelerate and V4 is
        // MotionDirect.
        p.V2 = 4;
        p.V3 = 1;
        p.V4 = 1;
      },
      [](EventRecord& e) {  // 2
        auto& p = e.Aspects;
        p.A0 = 1;
        p.A1 = {0};
        p.A2 = {1};
        p.A3 = 1;
        p.A4 = {1};
        p.A5 = 3;
        p.A6 = 4;
        p.A9 = 1;
      },
      [](EventRecord& e) {  // 3
        auto& p = e.MiddlePoints;
        p.M0 = 1;
        p.M1 = {3};
        p.M2 = {5};
        p.M3 = {1};
        p.M4 = 1;
        p.M5 = {0};
        p.M6 = 4;
        p.M8 = 1;
      },
      [](EventRecord& e) {  // 4
        auto& p = e.Position;
        p.C0 = 1;
        p.C1 = {0};
        p.C2 = {1, 4, 7, 10};
        p.C4 = 1;
        p.C5 = 2;
      },
      [](EventRecord& e) {  // 5
        auto& p = e.Speed;
        p.V1 = 1;
        p.V2 = {2};
        p.V4 = 1;
        p.V5 = 1.1;
        p.V6 = 2;
      },
      [](EventRecord& e) {  // 6
        auto& p = e.SpeedDifference;
        p.D1 = 1;
        p.D2 = 2;
        p.D3 = {3};
        p.D5 = 1;
        p.D6 = 1.1;
        p.D7 = 2;
      },
      [](EventRecord& e) {  // 7
        auto& p = e.PlanetaryPhase;
        p.F0 = 1;
        p.F1 = 1;
        p.F2 = {1};
        p.F3 = {1, 2, 3};
      },
      [](EventRecord& e) {  // 8
        auto& p = e.AngleDifference;
        p.AN1 = 1;
        p.AN2 = {0};
        p.AN3 = 1;
        p.AN4 = {2};
        p.AN5 = 17;
        p.AN6 = 1;
        p.AN8 = 3;
      },
      [](EventRecord& e) {  // 9
        auto& p = e.Orbit;
        p.O1 = 1;
        p.O2 = {2};
        p.O3 = {0};
        p.O4 = 2;
      },
      [](EventRecord& e) {  // 10
        auto& p = e.Patterns;
        p.F1 = 1;
        p.F2 = {0};
        p.F3 = 1;
        p.F4 = {4, 5, 6, 7, 8, 9};
        p.F5 = {1};
        p.F6 = 2;
      },
      [](EventRecord& e) {  // 11
        auto& p = e.BackFront;
        p.LR1 = 1;
        p.LR2 = {2, 3};
        p.LR3 = 1;
        p.LR6 = 60;
      },
      [](EventRecord& e) {  // 12
        auto& p = e.Between;
        p.BT1 = 1;
        p.BT2 = {4};
        p.BT3 = 1;
        p.BT5 = 2;
        p.BT6 = 60;
      },
      [](EventRecord& e) {  // 13
        auto& p = e.TowardsFrom;
        p.CT1 = 1;
        p.CT2 = {2};
        p.CT3 = 1;
      },
      [](EventRecord& e) {  // 14
        auto& p = e.Calendar;
        p.DAY2 = {1};
        p.DAY3 = {1};
        p.DAY4 = {1};
      },
      [&](EventRecord& e) {  // 15
        auto& p = e.VoidOfCourse;
        p.VC0 = 1;
        p.VC1 = kPlanetsButMoon;
        p.VC2 = kMajorAspects;
      },
      [](EventRecord& e) {  // 16: objects 0, 1, 2, 3 with the coefficients "+", "-", "+", "0"
        auto& p = e.PictureAspect;
        p.PT1 = 0;
        p.PT2 = 1;
        p.PT3 = 2;
        p.PT35 = 3;
        // PT4, PT5, PT6 and PT65 hold codes for the coefficients of PT1, PT2, PT3 and PT35: 0 is
        // "+", 1 is "-" and 2 is "0".
        p.PT4 = 0;
        p.PT5 = 1;
        p.PT6 = 0;
        p.PT65 = 2;
        p.PT7 = {1};
        p.PT8 = {0};
        p.PT10 = 4;
        p.PT11 = 1;
      },
      [](EventRecord& e) {  // 17
        auto& p = e.FirstPlanetBefore;
        p.FPB1 = 1;
        p.FPB3 = 1;
      },
      [](EventRecord& e) {  // 18
        auto& p = e.Interception;
        p.IPL5 = {1};
        p.IPL1 = 1;
      },
      [](EventRecord& e) {  // 19
        auto& p = e.ZodiacReception;
        p.ZR1 = 1;
        p.ZR3 = 1;
      },
      [](EventRecord& e) {  // 20
        auto& p = e.HouseReception;
        p.HR1 = 1;
        p.HR2 = 1;
        p.HR3 = 2;
      },
      [&](EventRecord& e) {  // 21
        auto& p = e.RuleStatus;
        p.RS1 = 1;
        p.RS2 = 1;
        p.RS4 = {1};
        p.RS5 = {1};
        p.RS6 = 1;
        p.RS7 = 10;
        p.RS8 = kMajorAspects;
        p.RS9 = 4;
      },
      [](EventRecord& e) {  // 22: the objects 0 and 1 as glyph, blank and "A" plus the slot
        auto& p = e.Term;
        p.MM1 = 1;
        p.MM2 = 1;
        p.MM4 = 1;
        // Each object takes three characters, so the string has six; slot 1 gives 'A' + 1 = 'B'.
        // The glyphs come from the same settings that DefaultEventRecord receives, so both sides
        // spell the objects alike.
        p.MM3.SetBytes(std::string{static_cast<char>(kGlyphs.ObjectGlyph[0]), ' ', 'A',
                                   static_cast<char>(kGlyphs.ObjectGlyph[1]), ' ', 'B'});
      },
      [](EventRecord& e) {  // 23
        auto& p = e.Stellium;
        p.IS1 = 1;
        p.IS2 = 1;
        p.IS3 = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        p.IS4 = 4;
        p.IS5 = 60;
        // This has to equal MissingValue, which the next test expects in the same field.
        p.IS6 = 1e10;
      },
      [](EventRecord& e) {  // 24
        auto& p = e.Dignity;
        p.PD1 = 1;
        p.PD4 = {0};
      },
      [&](EventRecord& e) {  // 25
        auto& p = e.MoonAspect;
        p.MA1 = 1;
        p.MA2 = 1;
        p.MA3 = {0};
        p.MA3A = kPlanetsButMoon;
        p.MA5 = kMajorAspects;
      },
      [&](EventRecord& e) {  // 26: one asteroid, number 1
        auto& p = e.AsteroidAspect;
        p.ATA1 = 1;
        p.ATA2[0] = 1;
        p.ATA3 = {1};
        p.ATA4 = 1;
        p.ATA5 = kPlanetsButMoon;
        p.ATA6 = 2;
      },
      [](EventRecord& e) {  // 27
        auto& p = e.Distance;
        p.ZA1 = 1;
        p.ZA2 = {0};
        p.ZA4 = 1;
        p.ZA5 = {1};
        p.ZA9 = {0};
      },
      [](EventRecord&) {},  // 28
      [](EventRecord& e) {  // 29
        e.Age.TST2 = 90;
        e.Age.TST3 = 90;
      },
      [](EventRecord& e) {  // 30
        auto& p = e.StaticCycle;
        p.NEV1 = 1;
        p.NEV2 = 1;
        p.NEV3 = 30;
      },
      [](EventRecord& e) {  // 31
        auto& p = e.AngleFunction;
        p.NUMANGL1 = 1;
        p.NUMANGL2 = 3;
        p.NUMANGL3 = 4;
        p.NUMANGL4 = 5;
        p.NUMANGL7 = 1;
      },
      [](EventRecord& e) { e.PlanetaryHours.PL_HOURS1 = {0}; },  // 32
      [](EventRecord& e) {                                       // 33
        e.Experimental.METR4 = 1;
        e.Experimental.METR5 = 1;
      },
      [&](EventRecord& e) {  // 34
        auto& p = e.PriceRegression;
        p.PRICE2 = 1;
        p.PRICE5 = 3;
        // Index 1 of 5 grades. Kind 35 uses the same for PRICE3, but a count of 3 for PRICE5 and
        // PRICE7.
        p.PRICE3 = grade(1, 5);
      },
      [&](EventRecord& e) {  // 35
        auto& p = e.BarProportions;
        p.PRICE3 = grade(1, 5);
        p.PRICE5 = grade(1, 3);
        p.PRICE7 = grade(1, 3);
      },
      [](EventRecord&) {},  // 36
      [](EventRecord& e) {  // 37
        e.PriceItself.PR_M1 = 5;
        e.PriceItself.PR_M2 = {0};
      },
      [](EventRecord&) {},                                     // 38
      [](EventRecord& e) { e.BeforeAfter.IMPORTANT_T2 = 1; },  // 39
      [](EventRecord& e) {                                     // 40
        e.Wavelet.INTERACT_1 = 10;
        e.Wavelet.INTERACT_3 = 10;
      },
      [](EventRecord&) {},  // 41: a wave without terms or harmonics
  };
  for (int kind = 0; kind < NumEventKinds; ++kind) {
    // A new record is all zeros, so whatever neither the header lines nor the kind's lambda sets
    // is expected to be 0 in the default as well.
    EventRecord expected;
    expected._T = static_cast<uint8_t>(kind);
    expected._C = 255;
    expected._COF = kind == 7 ? 0 : 100;
    // The conditional operator binds less tightly than ||, so the whole condition picks between 1
    // and 0: kinds 22 and 34 to 38 get 1.
    expected._CM = kind == 22 || (kind >= 34 && kind <= 38) ? 1 : 0;
    parameters[kind](expected);
    EXPECT_EQ(DefaultEventRecord(kind, kGlyphs), expected) << "kind " << kind;
  }
}

// Repeats some defaults through named constants, ranges and single fields, so a mistaken literal
// in the table above does not pass unnoticed.
TEST(EventRecordDefaults, ParametersThatAreEasyToGetWrong) {
  const EventRecord stellium = DefaultEventRecord(KindStellium, kGlyphs);
  EXPECT_EQ(Val(stellium.Stellium.IS6), foundation::MissingValue);
  EXPECT_EQ(stellium.Stellium.IS3, ObjectSet::Range(1, 9));

  const EventRecord asteroid = DefaultEventRecord(KindAsteroidAspect, kGlyphs);
  EXPECT_EQ(Val(asteroid.AsteroidAspect.ATA2[0]), 1);
  for (int i = 1; i < AsteroidSlots; ++i) EXPECT_EQ(Val(asteroid.AsteroidAspect.ATA2[i]), 0);
  EXPECT_EQ(Val(asteroid.AsteroidAspect.ATA6), 2);

  const EventRecord bars = DefaultEventRecord(KindBarProportions, kGlyphs);
  EXPECT_EQ(bars.BarProportions.PRICE3.Type, 2);
  EXPECT_EQ(Val(bars.BarProportions.PRICE3.GradeCount), 5);
  EXPECT_EQ(Val(bars.BarProportions.PRICE5.GradeCount), 3);
  EXPECT_EQ(bars.BarProportions.PRICE7.GradeIndex, 1);

  const EventRecord picture = DefaultEventRecord(KindPictureAspect, kGlyphs);
  EXPECT_EQ(picture.PictureAspect.PT35, 3);
  EXPECT_EQ(picture.PictureAspect.PT65, 2);  // coefficient "0": the fourth term is off

  const EventRecord term = DefaultEventRecord(KindTerm, kGlyphs);
  const std::string objects = term.Term.MM3.Bytes();
  // An ASSERT, because the indexes 2 and 5 below are valid only if the string has its six
  // characters.
  ASSERT_EQ(objects.size(), 6u);
  EXPECT_EQ(objects[2], 'A');
  EXPECT_EQ(objects[5], 'B');

  const EventRecord motion = DefaultEventRecord(KindDirectRetro, kGlyphs);
  EXPECT_EQ(motion.DirectRetro.V2, SpeedFast);
  EXPECT_EQ(motion.DirectRetro.V3, Accelerate);
  EXPECT_EQ(motion.DirectRetro.V4, MotionDirect);
}

// Gives header fields and some aspect parameters values that differ from the defaults and mostly
// from each other, so a field written to the wrong place shows. The negative VVal7 also covers the
// sign.
EventRecord SampleAspect() {
  EventRecord e = DefaultEventRecord(KindAspects, kGlyphs);
  e._C = 0x00FF00;
  e.GrInd = 12;
  e.Probab = 0.25;
  e._COF = 150;
  e.ViewMark = 1;
  e.UVL1 = true;
  e.VVal1 = 3;
  e.VVal7 = -7;
  e.Aspects.A6 = 2.5;
  e.Aspects.A11.Signs.Include(5);
  e.Aspects.A11.Logic = 1;
  return e;
}

TEST(EventRecordStoredForm, FieldsSitWhereTheRecordPutsThem) {
  const EventRecord e = SampleAspect();
  foundation::BinaryWriter w;
  WriteEventRecord(w, e);
  const std::string& b = w.bytes();
  ASSERT_EQ(b.size(), EventRecordBytes);
  // Offsets such as 1 and 9 are not aligned for these types, so the bytes are copied out instead
  // of being read through a cast pointer. The value is taken in the byte order of the machine.
  auto i32At = [&b](size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  };
  auto f64At = [&b](size_t at) {
    double v;
    std::memcpy(&v, b.data() + at, 8);
    return v;
  };
  EXPECT_EQ(i32At(1), 0x00FF00);  // _C
  EXPECT_EQ(i32At(5), 12);        // GrInd
  EXPECT_EQ(f64At(9), 0.25);      // Probab
  EXPECT_EQ(i32At(17), 150);      // _COF
  EXPECT_EQ(b[22], 1);            // UVL1
  EXPECT_EQ(i32At(28), 3);        // VVal1
  // VVal7 starts at 28 + 6 * 4 = 52, which leaves room for exactly seven four-byte values from
  // VVal1 up to _T at 56. The parameters then begin at 57.
  EXPECT_EQ(i32At(52), -7);       // VVal7
  EXPECT_EQ(b[56], KindAspects);  // _T
  // A0, A1, A11 (signs, houses, ruled houses, four bytes), A2, A3, A4, A44, A5, then A6.
  const size_t a11 = 57 + 1 + 26;
  // a11 is 57 + 1 + 26 = 84, past the one byte of A0 and the 26 bytes of A1. Sign n is bit n, so
  // sign 5 alone makes the first byte 32.
  EXPECT_EQ(static_cast<uint8_t>(b[a11]), 1u << 5);  // sign 5
  EXPECT_EQ(b[a11 + 51], 1);                         // logic
  // The widths add up to 242. A set takes 26 bytes, A11 and A44 take 52 each, and A0, A3 and A5
  // take one each, so a change in one of them moves A6.
  EXPECT_EQ(f64At(57 + 1 + 26 + 52 + 26 + 1 + 26 + 52 + 1), 2.5);
}

TEST(EventRecordStoredForm, RoundTripsEveryKindAndFailsWhole) {
  for (int kind = 0; kind < NumEventKinds; ++kind) {
    SCOPED_TRACE(kind);
    EventRecord e = DefaultEventRecord(kind, kGlyphs);
    e.VVal4 = kind;
    // The marker must survive because the whole parameter area is stored, not only the fields of
    // the kind. For kind 26 this byte is the end of ATA6, so there it alters a real value, which
    // has to come back as well.
    e.Params[EventParamBytes - 1] = 0x5A;  // a leftover byte beyond most kinds' fields
    foundation::BinaryWriter w;
    WriteEventRecord(w, e);
    ASSERT_EQ(w.size(), EventRecordBytes);
    foundation::BinaryReader r(w.bytes());
    EventRecord back;
    ASSERT_TRUE(ReadEventRecord(r, back));
    EXPECT_EQ(back, e);
    // Reading consumes exactly the bytes that were written, so records can follow one another in a
    // stream.
    EXPECT_TRUE(r.AtEnd());
  }

  // A Boolean byte other than 0 or 1 reads as true and is stored as 1.
  EventRecord e = SampleAspect();
  foundation::BinaryWriter w;
  WriteEventRecord(w, e);
  std::string bytes = w.bytes();
  // Byte 22 is UVL1, as the offsets test shows. The stored form is changed because a bool variable
  // cannot properly hold 7.
  bytes[22] = 7;
  foundation::BinaryReader r(bytes);
  EventRecord back;
  ASSERT_TRUE(ReadEventRecord(r, back));
  EXPECT_TRUE(back.UVL1);

  // One byte short: nothing is read, the record stays.
  const EventRecord before = DefaultEventRecord(KindWave, kGlyphs);
  // The target starts as another kind than the aspect record in the bytes, so even a partly
  // applied read would change it.
  EventRecord target = before;
  foundation::BinaryReader shortReader(std::string_view(bytes).substr(0, EventRecordBytes - 1));
  EXPECT_FALSE(ReadEventRecord(shortReader, target));
  EXPECT_FALSE(shortReader.ok());
  EXPECT_EQ(target, before);
}

TEST(EventRecordCopy, KindTwentySixFillsTheRecordAndCopiesWhole) {
  EventRecord e = DefaultEventRecord(KindAsteroidAspect, kGlyphs);
  e.AsteroidAspect.ATA6 = -1.5;  // its last byte is the record's last byte
  EventRecord copy;
  // The copy is declared first and then assigned, so this goes through the assignment operator and
  // not the copy constructor. An assignment that copied only the part a shorter kind uses would
  // lose the tail.
  copy = e;
  EXPECT_EQ(copy, e);
  EXPECT_EQ(Val(copy.AsteroidAspect.ATA6), -1.5);
  // The top byte of -1.5 is 0xBF, which a little-endian machine stores last. Being nonzero, it
  // would differ from the zeros of a new record if the copy stopped short.
  EXPECT_NE(e.Params[EventParamBytes - 1], 0);
}

}  // namespace
}  // namespace events
