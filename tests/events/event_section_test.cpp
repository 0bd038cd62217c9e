/*
 * Checks that an event record, with its weight, header and two orb values, survives being written
 * to an INI section and read back, and that hand-written sections are read, defaulted or refused
 * as expected. RandomFields walks the field table of a kind and fills the raw parameter bytes with
 * values the reader accepts. WriteEventSection turns records into keys, and ReadEventSection
 * rebuilds them under numbering mode 0 or 1. The round-trip and layout tests must call UpdateFile
 * before the file is opened again or compared, while the rewrite tests stay within one
 * TSpecIniFile. Each fixture test starts with its own ini_ and beside_, which its successive reads
 * share.
 */
#include "events/event_section.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "event_test_builders.h"
#include "events/event_fields.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "support/test_support.h"

namespace events {
namespace {

// The glyphs of the default font file, which the default records spell objects with.
const foundation::GlyphSettings kGlyphs;

using testing_builders::Val;

using foundation::MissingValue;
using foundation::TSpecIniFile;

// ---------------------------------------------------------------------------------------------
// Round trips

// Random values that every field can hold, kept to object slots 0..14 where objects are
// renumbered so that the older numbering maps them onto themselves.
class RandomFields {
 public:
  // The seed fixes the engine's sequence, but the standard lets libraries map it to ranges
  // differently, so a failing value is sure to recur only with the same library.
  explicit RandomFields(unsigned seed) : rng_(seed) {}

  // Both ends are included and lo must not exceed hi. Int(0, 2) == 0 is therefore a chance of one
  // in three.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // Draws use the full precision of a double. The tests compare weights and orb values exactly, so
  // the text in the file must give back the same double, not just a near one.
  double Real() { return std::uniform_real_distribution<double>(-1000, 1000)(rng_); }

  // Each member enters with a chance of one in three, so the set can come out empty: for 1..3 that
  // happens in 8 of 27 draws.
  ObjectSet Set(int lo, int hi) {
    ObjectSet s;
    for (int i = lo; i <= hi; ++i)
      if (Int(0, 2) == 0) s.Include(i);
    return s;
  }

  // The caller must set e._T first, because it selects the field table and so the layout written
  // into Params. Members not assigned here keep the values the record was built with.
  void Fill(EventRecord& e) {
    e._CM = static_cast<uint8_t>(Int(0, 1));
    e._C = Int(-1, 0xFFFFFF);
    // Stops at 49999 because a group of 50000 is stored as 0 and would not compare equal after
    // reading.
    e.GrInd = Int(1, 49999);
    e.Probab = Real();
    e._COF = Int(1, 300);
    e.UVL1 = Int(0, 1) == 1;
    e.VVal1 = Int(-5, 5);
    e.VVal2 = 100;
    e.VVal7 = Int(-1000000, 1000000);
    for (const fields::Field& f : fields::KindFields(e._T)) FillField(f, e.Params + f.Offset);
    // The loop can leave PT8 empty. Adding one slot afterwards guarantees a member, and 0..14
    // keeps it unchanged under the older numbering.
    if (e._T == KindPictureAspect) e.PictureAspect.PT8.Include(Int(0, 14));
    // Replaces whatever the loop drew with a slot the older numbering maps onto itself, so the
    // mode 1 read returns the same planet.
    if (e._T == KindInterception) e.Interception.IPL2 = static_cast<uint8_t>(Int(0, 14));
  }

 private:
  // Gives the highest value to draw, with 0 as the lowest. Renumbered is tested before the range,
  // so a renumbered object field stops at 14 and not at 39.
  int ByteMax(const fields::Field& f) {
    if (f.Renumbered) return 14;
    switch (f.Range) {
      case fields::Check::Object:
        return 39;
      case fields::Check::Coordinate:
        return 10;
      case fields::Check::CoordinateChoice:
      case fields::Check::Dignity:
        return 3;
      case fields::Check::PictureCoef:
        return 6;
      case fields::Check::House:
        return 12;
      default:
        return 255;
    }
  }

  // Here the range is tested first, the reverse of ByteMax, and Renumbered matters only for sets
  // without a range of their own. Phases, thirds and patterns start at 1, so 0 is never drawn for
  // them.
  ObjectSet FieldSet(const fields::Field& f) {
    switch (f.Range) {
      case fields::Check::Phases:
        return Set(1, 8);
      case fields::Check::Thirds:
        return Set(1, 3);
      case fields::Check::OrbitPoints:
        return Set(0, 5);
      case fields::Check::Patterns:
        return Set(1, 10);
      default:
        return f.Renumbered ? Set(0, 14) : Set(0, 207);
    }
  }

  // Copying bytes needs no alignment at the target and avoids writing through a cast pointer. T
  // must be trivially copyable.
  template <typename T>
  static void Put(uint8_t* at, const T& v) {
    std::memcpy(at, &v, sizeof v);
  }

  void FillField(const fields::Field& f, uint8_t* at) {
    using fields::Type;
    switch (f.Kind) {
      case Type::Byte:
        *at = static_cast<uint8_t>(Int(0, ByteMax(f)));
        break;
      // The cast keeps the bit pattern: -5 is stored as 251 and reads as -5 again through a signed
      // byte.
      case Type::SignedByte:
        *at = static_cast<uint8_t>(Int(-128, 127));
        break;
      case Type::Boolean:
        *at = static_cast<uint8_t>(Int(0, 1));
        break;
      // The limits stay inside the 32-bit range, which ends at 2147483647.
      case Type::Integer:
        Put(at, static_cast<int32_t>(Int(-2000000000, 2000000000)));
        break;
      case Type::Real:
        Put(at, Real());
        break;
      case Type::Set:
        Put(at, FieldSet(f));
        break;
      // Draws only bits the field owns, since the reader drops the others: FlagBits of 2 gives
      // values 0..3.
      case Type::Flags:
        *at = static_cast<uint8_t>(Int(0, (1 << f.FlagBits) - 1));
        break;
      case Type::Filter: {
        PlanetStatusFilter p;
        for (int i = 1; i <= 12; ++i) {
          if (Int(0, 2) == 0) p.Signs.Include(i);
          if (Int(0, 2) == 0) p.Houses.Include(i);
          if (Int(0, 2) == 0) p.RuledHouses.Include(i);
        }
        p.HouseChart = static_cast<uint8_t>(Int(0, 1));
        p.RuledHouseChart = static_cast<uint8_t>(Int(0, 1));
        p.Motion = static_cast<uint8_t>(Int(0, 2));
        p.Logic = static_cast<uint8_t>(Int(0, 1));
        Put(at, p);
        break;
      }
      case Type::Price: {
        PriceChangeSpec s;
        s.Type = static_cast<uint8_t>(Int(0, 3));
        // Quarter steps from -100 to 100 are exact in binary, for example -37 / 4.0 = -9.25.
        s.Value = Int(-400, 400) / 4.0;
        s.GradeIndex = Int(-9, 9);
        s.GradeCount = Int(2, 9);
        Put(at, s);
        break;
      }
      // Coef2 and Obj2 are not drawn, so they keep the defaults of UserWave.
      case Type::Wave: {
        UserWave w;
        w.WaveType = static_cast<uint8_t>(Int(0, 1));
        w.Period = Real();
        w.Coordinate = static_cast<uint8_t>(Int(0, 3));
        w.Coef1 = static_cast<int8_t>(Int(-1, 1));
        w.Coef3 = static_cast<int8_t>(Int(-1, 1));
        w.Obj1 = static_cast<uint8_t>(Int(0, 39));
        w.Obj3 = static_cast<uint8_t>(Int(0, 39));
        for (WaveHarmonic& h : w.Harmonics) {
          h.A = static_cast<float>(Real());
          // Gives magnitudes up to 0.001, so small floats have to survive the text form too.
          // Narrowing happens before the record is stored, so both sides of the comparison hold
          // floats.
          h.B = static_cast<float>(Real() / 1e6);
          h.N = static_cast<float>(Int(0, 12));
        }
        Put(at, w);
        break;
      }
      case Type::Text15: {
        std::string text;
        // Fifteen is the most the field holds; longer text would be cut and could not match. Zero
        // gives an empty text. In ASCII the range 'A' to 'z' also takes in the six signs between
        // 'Z' and 'a', such as brackets and the backslash.
        const int n = Int(0, 15);
        for (int i = 0; i < n; ++i)  // letters and high bytes (glyphs, Cyrillic)
          text += static_cast<char>(Int(0, 1) ? Int('A', 'z') : Int(0xC0, 0xFF));
        ByteString15 t;
        t.SetBytes(text);
        Put(at, t);
        break;
      }
      // The list lies in Params as consecutive 32-bit integers, hence the step of four bytes.
      case Type::IntList70:
        for (int i = 0; i < AsteroidSlots; ++i)
          Put(at + 4 * i, static_cast<int32_t>(Int(0, 62000)));
        break;
    }
  }

  // Every draw advances this one engine, so adding or removing a draw changes all the values drawn
  // after it.
  std::mt19937 rng_;
};

// The values a section holds next to the record. MissingValue stands for a number that is not set.
struct Beside {
  double weight = MissingValue;
  std::string header;
  double orbProp = MissingValue;
  double orbShift = MissingValue;
};

// Every kind, with its defaults and with random values, comes back unchanged from a file
// written and read again, in both numberings.
TEST(EventSection, EveryKindRoundTripsThroughAFile) {
  // One generator serves all kinds in turn, so the values of a kind depend on the draws made for
  // the kinds before it.
  RandomFields random(20240611);
  struct Case {
    std::string section;
    EventRecord event;
    Beside beside;
  };
  std::vector<Case> cases;
  for (int kind = 0; kind < NumEventKinds; ++kind) {
    // The default case passes MissingValue for all three numbers, so their absence has to survive
    // the trip as well. The random case below gives each of them a value.
    cases.push_back({"Default" + std::to_string(kind), DefaultEventRecord(kind, kGlyphs),
                     {MissingValue, "default " + std::to_string(kind), MissingValue, MissingValue}});
    EventRecord e;
    e._T = static_cast<uint8_t>(kind);
    random.Fill(e);
    cases.push_back({"Random" + std::to_string(kind), e,
                     {random.Real(), "Событие " + std::to_string(kind), random.Real(), 0.5}});
  }

  const std::string file = testing_support::TestHome() + "roundtrip.ini";
  {
    // The writer lives only in this block. The reader below opens the file afresh, so what it sees
    // has passed through the disk and not just through memory.
    TSpecIniFile ini(file);
    for (const Case& c : cases)
      WriteEventSection(c.event, ini, c.section, c.beside.weight, c.beside.header,
                        c.beside.orbProp, c.beside.orbShift);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TSpecIniFile ini(file);
  // Both modes must give the same record, because the objects subject to renumbering are ones that
  // the older numbering leaves in place.
  for (int mode : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.section + " mode " + std::to_string(mode));
      // A new record and new side values for each read, so nothing left from the previous case can
      // stand in for a key that was not read.
      EventRecord back;
      Beside b;
      ASSERT_TRUE(ReadEventSection(back, b.weight, ini, c.section, b.header, b.orbProp,
                                   b.orbShift, mode));
      EXPECT_EQ(back, c.event);
      EXPECT_EQ(b.header, c.beside.header);
      EXPECT_EQ(b.weight, c.beside.weight);
      EXPECT_EQ(b.orbProp, c.beside.orbProp);
      EXPECT_EQ(b.orbShift, c.beside.orbShift);
    }
  }
}

// The text the writer produces for the default aspect event, key by key.
TEST(EventSection, WritesTheOriginalLayout) {
  const std::string file = testing_support::TestHome() + "written.ini";
  {
    TSpecIniFile ini(file);
    EventRecord e = DefaultEventRecord(KindAspects, kGlyphs);
    e.GrInd = 50000;  // out of range: stored as 0
    WriteEventSection(e, ini, "L1", 2.5, "Sun-Moon", MissingValue, MissingValue);
    ASSERT_TRUE(ini.UpdateFile());
  }
  // Compares whole files byte for byte, so key order, number format, encoding and line ends all
  // count.
  EXPECT_EQ(testing_support::ReadFileBytes(file),
            testing_support::ReadFileBytes(testing_support::TestDataPath("events/written_aspect.ini")));
}

// ---------------------------------------------------------------------------------------------
// Sections written by hand in the original layout

class OriginalSections : public ::testing::Test {
 protected:
  // Works on a copy in the test home, not on the data file itself. If no bytes arrive, the fatal
  // assertion ends the setup and the test body does not run, so Read never meets a null ini_.
  void SetUp() override {
    const std::string bytes = testing_support::ReadFileBytes(
        testing_support::TestDataPath("events/original_sections.ini"));
    ASSERT_FALSE(bytes.empty());
    ini_ = std::make_unique<TSpecIniFile>(
        testing_support::WriteHomeFile("original_sections.ini", bytes));
  }

  // Mode 0 takes object numbers as stored and mode 1 converts them from the older numbering. The
  // side values land in beside_, where a later read in the same test replaces them.
  bool Read(const std::string& section, EventRecord& e, int mode = 0) {
    return ReadEventSection(e, beside_.weight, *ini_, section, beside_.header, beside_.orbProp,
                            beside_.orbShift, mode);
  }

  std::unique_ptr<TSpecIniFile> ini_;
  Beside beside_;
};

TEST_F(OriginalSections, AspectWithFilterAndDefaults) {
  EventRecord e;
  ASSERT_TRUE(Read("Aspect", e));
  EXPECT_EQ(beside_.header, "Sun-Moon");
  EXPECT_EQ(beside_.weight, MissingValue);
  EXPECT_EQ(e._T, KindAspects);
  // 65280 is 0xFF00.
  EXPECT_EQ(Val(e._C), 65280);
  EXPECT_EQ(Val(e._COF), 100);   // absent
  EXPECT_TRUE(e.UVL1);      // absent
  EXPECT_EQ(Val(e.GrInd), 0);    // 50000 is no group
  EXPECT_EQ(Val(e.Probab), 0.75);
  EXPECT_EQ(e.VVal1, 1);
  const AspectsParams& p = e.Aspects;
  EXPECT_EQ(p.A0, 1);
  EXPECT_EQ(p.A1, ObjectSet({0}));
  EXPECT_EQ(p.A2, ObjectSet({1, 5, 9}));
  EXPECT_EQ(p.A4, ObjectSet({1, 2}));
  EXPECT_TRUE(p.A11.Signs.Contains(1));
  EXPECT_TRUE(p.A11.Houses.Contains(1));
  EXPECT_FALSE(p.A11.Signs.Contains(13));
  EXPECT_EQ(p.A44.Signs, Set128{});
  EXPECT_EQ(p.A5, Applying | Separating);
  EXPECT_EQ(Val(p.A6), 4.5);
  EXPECT_EQ(p.A8, 2);
  EXPECT_TRUE(p.A55);
}

TEST_F(OriginalSections, FlagSetsKeepOnlyTheirBits) {
  EventRecord e;
  ASSERT_TRUE(Read("Retro", e));
  EXPECT_EQ(e.DirectRetro.V1, ObjectSet({2, 3}));
  EXPECT_EQ(e.DirectRetro.V2, SpeedFast);
  EXPECT_EQ(e.DirectRetro.V3, Accelerate);  // bit 5 is not the field's
  EXPECT_EQ(e.DirectRetro.V4, 0);
  EXPECT_EQ(e.DirectRetro.V5, 1);
}

TEST_F(OriginalSections, OlderObjectNumbers) {
  EventRecord e;
  // In a set, objects without an image are dropped and the read still succeeds, even when nothing
  // remains.
  ASSERT_TRUE(Read("OldNumbers", e, 1));
  EXPECT_TRUE(e.Aspects.A1.IsEmpty());  // 20 and 21 no longer exist
  EXPECT_EQ(e.Aspects.A4, ObjectSet({3, 16, 39}));
  // Reads into the same record, whose A1 the mode 1 read left empty, so 20 and 21 can only come
  // from this read.
  ASSERT_TRUE(Read("OldNumbers", e, 0));
  EXPECT_EQ(e.Aspects.A1, ObjectSet({20, 21}));

  // A single object without an image rejects the section; as stored it is fine.
  EventRecord speed;
  EXPECT_FALSE(Read("OldSpeedDifference", speed, 1));
  ASSERT_TRUE(Read("OldSpeedDifference", speed, 0));
  EXPECT_EQ(speed.SpeedDifference.D2, 20);

  // The planet of an interception counts only when the planet is asked for.
  EventRecord house;
  ASSERT_TRUE(Read("Interception", house, 1));
  EXPECT_EQ(house.Interception.IPL4, 1);
  EXPECT_EQ(house.Interception.IPL5, ObjectSet({3}));
  EXPECT_FALSE(Read("PlanetInOldSlot", house, 1));
}

TEST_F(OriginalSections, DefaultsAgainstKeptValues) {
  // Kind 15 without its sets reads their defaults ...
  EventRecord voids;
  // The preset differs from the expected default, so the comparison shows that the reader replaced
  // it.
  voids.VoidOfCourse.VC1 = {7};
  ASSERT_TRUE(Read("Void", voids));
  EXPECT_EQ(voids.VoidOfCourse.VC1, ObjectSet({0, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(voids.VoidOfCourse.VC2, ObjectSet({1, 2, 3, 4, 5}));
  // ... while kind 32 keeps the caller's set.
  EventRecord hours;
  hours.PlanetaryHours.PL_HOURS1 = {3, 6};
  ASSERT_TRUE(Read("Hours", hours));
  EXPECT_EQ(hours._CM, 1);
  EXPECT_EQ(hours.PlanetaryHours.PL_HOURS1, ObjectSet({3, 6}));
}

TEST_F(OriginalSections, SignedBytesPriceTextsWavesAndTexts) {
  EventRecord pattern;
  ASSERT_TRUE(Read("PricePatterns", pattern));
  EXPECT_EQ(pattern.PricePatterns.PRICE1, -5);
  // 127 here and -128 below are the two ends of a signed byte.
  EXPECT_EQ(pattern.PricePatterns.PRICE2, 127);
  EXPECT_TRUE(pattern.PricePatterns.PRICE8);
  EXPECT_EQ(pattern.PricePatterns.PRICE_1_1, -1);
  EXPECT_EQ(pattern.PricePatterns.PRICE_1_10, -128);

  EventRecord price;
  ASSERT_TRUE(Read("Regression", price));
  EXPECT_EQ(Val(price.PriceRegression.PRICE0), 3);
  EXPECT_EQ(price.PriceRegression.PRICE2, 2);
  EXPECT_EQ(Val(price.PriceRegression.PRICE5), 8);
  EXPECT_EQ(price.PriceRegression.PRICE3.Type, 1);
  EXPECT_EQ(Val(price.PriceRegression.PRICE3.Value), 2.5);

  EventRecord wave;
  ASSERT_TRUE(Read("Wave", wave));
  const UserWave& w = wave.Wave.UWAVE;
  EXPECT_EQ(Val(w.Period), 30);
  EXPECT_EQ(w.Coordinate, 1);
  EXPECT_EQ(w.Coef1, 1);
  EXPECT_EQ(w.Coef2, -1);
  EXPECT_EQ(w.Obj2, 1);
  // 1.5 and 2.5 are exact in a float, so plain equality is enough.
  EXPECT_EQ(Val(w.Harmonics[0].B), 1.5f);
  EXPECT_EQ(Val(w.Harmonics[0].N), 4.0f);
  EXPECT_EQ(Val(w.Harmonics[1].A), 2.5f);
  EXPECT_EQ(Val(w.Harmonics[1].N), 1.0f);  // no third part
  EXPECT_EQ(Val(w.Harmonics[2].N), 1.0f);  // no harmonic at all

  EventRecord term;
  ASSERT_TRUE(Read("Term", term));
  EXPECT_EQ(term.Term.MM3.Bytes(), "abAcdBefCghDijE");  // cut to 15 characters
}

// Sections that are no event, or name what does not exist, leave everything as it was. A kind
// outside 0..41 (45, -1, or 256 that a byte would wrap to 0) is no event this program can hold;
// a wave number that does not fit its field (a harmonic of 1e39, an object 261 that a byte would
// wrap to 5) is refused rather than stored changed.
TEST_F(OriginalSections, RejectedSectionsChangeNothing) {
  // The largest float is about 3.4e38, which is why a harmonic of 1e39 cannot be held.
  const char* rejected[] = {"NoHeader",     "Absent",       "BadCoordinate", "BadCoefficient",
                            "BadDignity",   "BadPhase",     "BadOrbit",      "BadWaveObject",
                            "EmptyPicture", "Missing",      "BigKind",       "NegativeKind",
                            "WrappingKind", "WaveBeyondFloat", "WaveObjectBeyondByte"};
  for (const char* section : rejected) {
    SCOPED_TRACE(section);
    EventRecord e = DefaultEventRecord(KindWave, kGlyphs);
    // 99 here and the side values below are markers: a reader that cleared or filled anything
    // before refusing the section would disturb them.
    e.VVal5 = 99;
    const EventRecord before = e;
    beside_ = {7, "keep", 8, 9};
    EXPECT_FALSE(Read(section, e));
    EXPECT_EQ(e, before);
    EXPECT_EQ(beside_.weight, 7);
    EXPECT_EQ(beside_.header, "keep");
    EXPECT_EQ(beside_.orbProp, 8);
    EXPECT_EQ(beside_.orbShift, 9);
  }
}

// ---------------------------------------------------------------------------------------------
// Rewriting a section

TEST(EventSection, RewriteLeavesNoStaleKeys) {
  TSpecIniFile ini(testing_support::TestHome() + "rewrite.ini");
  // This key belongs to no event, so a rewrite must not simply clear the whole section.
  ini.WriteInteger("ITEM-0", "Know_T", 0);  // a key of the file's owner
  EventRecord aspect = DefaultEventRecord(KindAspects, kGlyphs);
  // 150 gets written, while the second record's 100 does not. Were the old key left behind, the
  // read would give 150 and the records would differ.
  aspect._COF = 150;
  WriteEventSection(aspect, ini, "ITEM-0", 2, "first", 0.5, 1);

  const EventRecord zodiac = DefaultEventRecord(KindZodiac, kGlyphs);  // _COF 100: not written
  WriteEventSection(zodiac, ini, "ITEM-0", MissingValue, "second", MissingValue, MissingValue);

  EventRecord back;
  Beside b;
  ASSERT_TRUE(ReadEventSection(back, b.weight, ini, "ITEM-0", b.header, b.orbProp, b.orbShift, 0));
  EXPECT_EQ(back, zodiac);
  EXPECT_EQ(b.header, "second");
  EXPECT_EQ(b.weight, MissingValue);
  EXPECT_EQ(b.orbProp, MissingValue);
  EXPECT_EQ(b.orbShift, MissingValue);
  // Reading a zodiac event may pass over a leftover aspect key without a sign, so the key itself
  // is looked up.
  EXPECT_FALSE(ini.ValueExists("ITEM-0", "A6"));
  // The fallback of -1 differs from the stored 0, so a lost key cannot pass for a kept one.
  EXPECT_EQ(ini.ReadInteger("ITEM-0", "Know_T", -1), 0);
}

TEST(EventSection, RewriteKeepsTheFileInOrder) {
  TSpecIniFile ini(testing_support::TestHome() + "order.ini");
  for (const char* name : {"L1", "L2", "L3"})
    WriteEventSection(DefaultEventRecord(KindAspects, kGlyphs), ini, name, 1, name, 0.5,
                      MissingValue);
  // L2 keeps its kind and changes only in values, while L3 below changes kind and so exchanges its
  // parameter keys.
  EventRecord changed = DefaultEventRecord(KindAspects, kGlyphs);
  changed.Aspects.A6 = 7;
  WriteEventSection(changed, ini, "L2", 3, "L2", MissingValue, MissingValue);  // drops Orb_Prop
  const EventRecord zodiac = DefaultEventRecord(KindZodiac, kGlyphs);  // drops the aspect keys
  WriteEventSection(zodiac, ini, "L3", 1, "L3", MissingValue, MissingValue);
  std::vector<std::string> names;
  ini.ReadSections(names);
  EXPECT_EQ(names, (std::vector<std::string>{"L1", "L2", "L3"}));
  EventRecord back;
  Beside b;
  ASSERT_TRUE(ReadEventSection(back, b.weight, ini, "L2", b.header, b.orbProp, b.orbShift, 0));
  EXPECT_EQ(Val(back.Aspects.A6), 7);
  EXPECT_EQ(b.weight, 3);
  EXPECT_EQ(b.orbProp, MissingValue);
  // A separate record, so the aspect parameters just read into back cannot affect the comparison
  // with the zodiac event.
  EventRecord third;
  ASSERT_TRUE(ReadEventSection(third, b.weight, ini, "L3", b.header, b.orbProp, b.orbShift, 0));
  EXPECT_EQ(third, zodiac);
  EXPECT_FALSE(ini.ValueExists("L3", "A6"));
}

}  // namespace
}  // namespace events
