#include "events/event_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "events/event_fields.h"
#include "foundation/binary_io.h"
#include "foundation/missing_value.h"

namespace events {
namespace {

// Each kind's parameter struct, for the layout check.
struct KindLayout {
  int kind;
  size_t size;
};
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
    size_t at = 0;
    for (const fields::Field& f : fields::KindFieldsInBlockOrder(k.kind)) {
      EXPECT_EQ(f.Offset, at) << f.Key;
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
    const EventRecord e = DefaultEventRecord(kind);
    EXPECT_EQ(e._T, kind);
    EXPECT_EQ(e._C, 255);
    EXPECT_EQ(e._COF, kind == KindPlanetaryPhase ? 0 : 100);
    const bool culmination = kind == KindTerm || (kind >= 34 && kind <= 38);
    EXPECT_EQ(e._CM, culmination ? 1 : 0);
    EXPECT_EQ(e.GrInd, 0);
    EXPECT_EQ(e.Probab, 0);
    EXPECT_FALSE(e.UVL1);
    EXPECT_EQ(e.VVal1, 0);
    EXPECT_EQ(e.VVal7, 0);
    EXPECT_FALSE(EventKindName(kind).empty());
    // Nothing beyond the kind's own fields is set.
    for (size_t i = fields::KindBlockSize(kind); i < EventParamBytes; ++i)
      ASSERT_EQ(e.Params[i], 0) << "byte " << i;
  }
  EXPECT_TRUE(EventKindName(42).empty());
  EXPECT_EQ(DefaultEventRecord(42), EventRecord());
}

TEST(EventRecordDefaults, ParametersThatAreEasyToGetWrong) {
  const EventRecord stellium = DefaultEventRecord(KindStellium);
  EXPECT_EQ(stellium.Stellium.IS6, foundation::MissingValue);
  EXPECT_EQ(stellium.Stellium.IS3, ObjectSet::Range(1, 9));

  const EventRecord asteroid = DefaultEventRecord(KindAsteroidAspect);
  EXPECT_EQ(asteroid.AsteroidAspect.ATA2[0], 1);
  for (int i = 1; i < AsteroidSlots; ++i) EXPECT_EQ(asteroid.AsteroidAspect.ATA2[i], 0);
  EXPECT_EQ(asteroid.AsteroidAspect.ATA6, 2);

  const EventRecord bars = DefaultEventRecord(KindBarProportions);
  EXPECT_EQ(bars.BarProportions.PRICE3.Type, 2);
  EXPECT_EQ(bars.BarProportions.PRICE3.GradeCount, 5);
  EXPECT_EQ(bars.BarProportions.PRICE5.GradeCount, 3);
  EXPECT_EQ(bars.BarProportions.PRICE7.GradeIndex, 1);

  const EventRecord picture = DefaultEventRecord(KindPictureAspect);
  EXPECT_EQ(picture.PictureAspect.PT35, 3);
  EXPECT_EQ(picture.PictureAspect.PT65, 2);  // coefficient "0": the fourth term is off

  const EventRecord term = DefaultEventRecord(KindTerm);
  const std::string objects = term.Term.MM3.Bytes();
  ASSERT_EQ(objects.size(), 6u);
  EXPECT_EQ(objects[2], 'A');
  EXPECT_EQ(objects[5], 'B');

  const EventRecord motion = DefaultEventRecord(KindDirectRetro);
  EXPECT_EQ(motion.DirectRetro.V2, SpeedFast);
  EXPECT_EQ(motion.DirectRetro.V3, Accelerate);
  EXPECT_EQ(motion.DirectRetro.V4, MotionDirect);
}

EventRecord SampleAspect() {
  EventRecord e = DefaultEventRecord(KindAspects);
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
  EXPECT_EQ(i32At(52), -7);       // VVal7
  EXPECT_EQ(b[56], KindAspects);  // _T
  // A0, A1, A11 (signs, houses, ruled houses, four bytes), A2, A3, A4, A44, A5, then A6.
  const size_t a11 = 57 + 1 + 26;
  EXPECT_EQ(static_cast<uint8_t>(b[a11]), 1u << 5);  // sign 5
  EXPECT_EQ(b[a11 + 51], 1);                         // logic
  EXPECT_EQ(f64At(57 + 1 + 26 + 52 + 26 + 1 + 26 + 52 + 1), 2.5);
}

TEST(EventRecordStoredForm, RoundTripsEveryKindAndFailsWhole) {
  for (int kind = 0; kind < NumEventKinds; ++kind) {
    SCOPED_TRACE(kind);
    EventRecord e = DefaultEventRecord(kind);
    e.VVal4 = kind;
    e.Params[EventParamBytes - 1] = 0x5A;  // a leftover byte beyond most kinds' fields
    foundation::BinaryWriter w;
    WriteEventRecord(w, e);
    ASSERT_EQ(w.size(), EventRecordBytes);
    foundation::BinaryReader r(w.bytes());
    EventRecord back;
    ASSERT_TRUE(ReadEventRecord(r, back));
    EXPECT_EQ(back, e);
    EXPECT_TRUE(r.AtEnd());
  }

  // A Boolean byte other than 0 or 1 reads as true and is stored as 1.
  EventRecord e = SampleAspect();
  foundation::BinaryWriter w;
  WriteEventRecord(w, e);
  std::string bytes = w.bytes();
  bytes[22] = 7;
  foundation::BinaryReader r(bytes);
  EventRecord back;
  ASSERT_TRUE(ReadEventRecord(r, back));
  EXPECT_TRUE(back.UVL1);

  // One byte short: nothing is read, the record stays.
  const EventRecord before = DefaultEventRecord(KindWave);
  EventRecord target = before;
  foundation::BinaryReader shortReader(std::string_view(bytes).substr(0, EventRecordBytes - 1));
  EXPECT_FALSE(ReadEventRecord(shortReader, target));
  EXPECT_FALSE(shortReader.ok());
  EXPECT_EQ(target, before);
}

TEST(EventRecordCopy, KindTwentySixFillsTheRecordAndCopiesWhole) {
  EventRecord e = DefaultEventRecord(KindAsteroidAspect);
  e.AsteroidAspect.ATA6 = -1.5;  // its last byte is the record's last byte
  EventRecord copy;
  copy = e;
  EXPECT_EQ(copy, e);
  EXPECT_EQ(copy.AsteroidAspect.ATA6, -1.5);
  EXPECT_NE(e.Params[EventParamBytes - 1], 0);
}

}  // namespace
}  // namespace events
