#include <gtest/gtest.h>

#include <algorithm>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "chartdata/option_arrays.h"
#include "chartdata/orb_file.h"
#include "chartdata_test_support.h"
#include "foundation/glyphs.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using chartdata_test::CopyFixture;
using testing_support::ReadFileBytes;
using testing_support::TestHome;

std::vector<std::string> Keys(const std::string& path, const std::string& section) {
  foundation::IniFile ini(path);
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  return keys;
}

// Every test starts from the records at their defaults.
class OrbFile : public ::testing::Test {
 protected:
  chartdata::OptionRecordSet s;
};

TEST_F(OrbFile, FixtureOfTheCompanionReads) {
  const std::string path = CopyFixture("Corvane.or3");
  EXPECT_TRUE(LoadOrbFile(path, s.Records()));

  EXPECT_EQ(s.aspects.MaxNumAspects, 26);
  EXPECT_EQ(s.aspects.AspectTable[25].Name, "Септиль-дв");  // cut to 10 characters
  EXPECT_EQ(s.aspects.AspectTable[25].Angle, 12.857143);
  EXPECT_EQ(s.aspects.AspectTable[26].Name, "Квинк");
  EXPECT_EQ(s.aspects.AspectTable[26].Angle, 165);  // written with a decimal comma
  EXPECT_EQ(s.glyphs.AspectFontSpecs[25].Ch, 65);
  EXPECT_EQ(s.glyphs.AspectGlyph[25], 65);
  EXPECT_EQ(s.glyphs.AspectFontSpecs[25].Color, 32768);
  EXPECT_EQ(s.glyphs.AspectGlyph[26], 66);
  // The keys of aspect 27 lie beyond the count and are not read.
  EXPECT_EQ(s.aspects.AspectTable[27], astro::DefaultAspectDefinition(27));
  EXPECT_EQ(s.glyphs.AspectGlyph[27], 201);

  // The 41st item is ignored.
  for (int j = 0; j < 40; ++j) EXPECT_EQ(s.aspects.AspectOrbTable[1][j], j);
  for (int j = 0; j < 40; ++j) EXPECT_EQ(s.aspects.AspectOrbTable[2][j], j < 10 ? 22 : 20) << j;
  EXPECT_EQ(s.aspects.AspectOrbTable[26][39], 21);
  EXPECT_EQ(s.aspects.AspectOrbTable[27][0], 20);

  EXPECT_EQ(s.calc.DeclinationOrbis, 0.5);
  EXPECT_EQ(s.display.OrbVectors.Natal[0][1], 0.3);
  EXPECT_EQ(s.display.OrbVectors.Natal[1][4], 6);
  EXPECT_EQ(s.display.OrbVectors.Synastry[0][0], 1.5);
  EXPECT_EQ(s.display.OrbVectors.Synastry[1][2], 2.25);
  EXPECT_EQ(s.display.OrbVectors.Natal[0][5], 2);  // columns 5..10 are not in the orb file
}

TEST_F(OrbFile, WrittenFileReadsBackIdentically) {
  EXPECT_TRUE(LoadOrbFile(CopyFixture("Corvane.or3"), s.Records()));
  s.aspects.AspectOrbTable[3][17] = 255;
  s.display.OrbVectors.Synastry[1][4] = 1.0 / 7.0;
  s.calc.DeclinationOrbis = 1.0 / 6.0;
  const std::string first = TestHome() + "first.or3";
  ASSERT_TRUE(SaveOrbFile(first, s.Records()));

  s = chartdata::OptionRecordSet();
  EXPECT_TRUE(LoadOrbFile(first, s.Records()));
  EXPECT_EQ(s.aspects.MaxNumAspects, 26);
  EXPECT_EQ(s.aspects.AspectTable[25].Name, "Септиль-дв");
  EXPECT_EQ(s.display.OrbVectors.Synastry[1][4], 1.0 / 7.0);
  EXPECT_EQ(s.calc.DeclinationOrbis, 1.0 / 6.0);
  const std::string second = TestHome() + "second.or3";
  ASSERT_TRUE(SaveOrbFile(second, s.Records()));
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}

TEST_F(OrbFile, AFileThatCannotBeWrittenIsTheCallersFailure) {
  testing_support::WriteHomeFile("blocker", "a file where a folder should be");
  testing_support::ScriptedPrompts prompts;  // returned for the window to show, not shown here
  const foundation::Outcome o = SaveOrbFile(TestHome() + "blocker/orbs.or3", s.Records());
  EXPECT_EQ(o.code(), foundation::IniNotWritten);
  EXPECT_NE(o.message().find("orbs.or3"), std::string::npos);
}

TEST_F(OrbFile, BuiltInAspectsOnlyWriteNoAdditionalKeys) {
  const std::string path = TestHome() + "plain.or3";
  ASSERT_TRUE(SaveOrbFile(path, s.Records()));
  EXPECT_TRUE(Keys(path, "ADDITIONAL").empty());
  const std::vector<std::string> geo = Keys(path, "GEO_ASPECTS");
  ASSERT_EQ(geo.size(), 25u);
  EXPECT_EQ(geo.front(), "ASPVector_1");
  EXPECT_EQ(geo[23], "ASPVector_24");
  EXPECT_EQ(geo.back(), "DeclinationOrbis");
  EXPECT_EQ(Keys(path, "Natal_OrbV"),
            (std::vector<std::string>{"N_0_0", "N_0_1", "N_0_2", "N_0_3", "N_0_4", "N_1_0",
                                      "N_1_1", "N_1_2", "N_1_3", "N_1_4"}));
  const std::string text = platform::Cp1251ToUtf8(ReadFileBytes(path));
  EXPECT_NE(text.find("[OPTIONS]\r\nMaxNumAspects=24\r\n"), std::string::npos);
  EXPECT_NE(text.find("ASPVector_1=20,20,"), std::string::npos);
  EXPECT_NE(text.find("N_0_0=-1.0000000000\r\n"), std::string::npos);
}

TEST_F(OrbFile, DeletedAspectsStayInTheFileButAreNotReadAgain) {
  const std::string path = CopyFixture("Corvane.or3");
  EXPECT_TRUE(LoadOrbFile(path, s.Records()));
  s.aspects.MaxNumAspects = 25;
  ASSERT_TRUE(SaveOrbFile(path, s.Records()));
  EXPECT_EQ(Keys(path, "ADDITIONAL").size(), 12u);  // 25, 26 and the old 27

  s = chartdata::OptionRecordSet();
  EXPECT_TRUE(LoadOrbFile(path, s.Records()));
  EXPECT_EQ(s.aspects.MaxNumAspects, 25);
  EXPECT_EQ(s.aspects.AspectTable[26], astro::DefaultAspectDefinition(26));
}

TEST_F(OrbFile, MissingFileKeepsTheValuesInMemory) {
  s.aspects.AspectOrbTable[5][5] = 7;
  s.display.OrbVectors.Natal[0][0] = 3;
  EXPECT_TRUE(LoadOrbFile(TestHome() + "absent.or3", s.Records()));
  EXPECT_EQ(s.aspects.MaxNumAspects, 24);
  EXPECT_EQ(s.aspects.AspectOrbTable[5][5], 7);
  EXPECT_EQ(s.display.OrbVectors.Natal[0][0], 3);
}

TEST_F(OrbFile, AspectCountOutsideTheTablesIsClampedWithAWarning) {
  struct Case {
    int stored, kept;
  } cases[] = {{90, 84}, {3, 24}, {-1, 24}};
  for (const Case& c : cases) {
    const std::string path = TestHome() + "count.or3";
    testing_support::WriteHomeFile("count.or3",
                                   "[OPTIONS]\r\nMaxNumAspects=" + std::to_string(c.stored) + "\r\n");
    const foundation::Outcome warning = LoadOrbFile(path, s.Records());
    EXPECT_EQ(s.aspects.MaxNumAspects, c.kept) << c.stored;
    EXPECT_EQ(warning.code(), OrbCountOutOfRangeCode);
    EXPECT_EQ(warning.message(), "The orb file " + path + " defines " + std::to_string(c.stored) +
                                     " aspects; " + std::to_string(c.kept) + " are used.");
  }
}

TEST_F(OrbFile, BuiltInAnglesExcludeTheSpecialAspects) {
  for (double x : {0.0, 18.0, 22.5, 51.428571, 180.0}) EXPECT_TRUE(IsBuiltInAngle(x)) << x;
  for (double x : {10.0, 1000.0, 3000.0, 51.428572, 360.0 / 7}) EXPECT_FALSE(IsBuiltInAngle(x)) << x;
}

TEST_F(OrbFile, EquidistantAspectsSkipTheBuiltInAngles) {
  struct Case {
    double step;
    std::vector<double> angles;
  } cases[] = {
      {10, {10, 50, 70, 110, 130, 140, 160, 170}},
      {6, {6, 12, 24, 42, 48, 54, 66, 78, 84, 96, 102, 114, 126, 132, 138, 156, 162, 168, 174}},
  };
  std::string lastName;
  for (const Case& c : cases) {
    OrbSettings settings = OrbSettingsOf(s.Records());
    // Earlier added aspects are discarded first.
    bool clamped = false;
    AppendAspect(settings, {"old", 33}, settings.Fonts[25], 3, clamped);
    MakeEquidistantAspects(settings, c.step);

    const astro::AspectDefinitionsRecord& d = settings.Definitions;
    ASSERT_EQ(d.MaxNumAspects, 24 + static_cast<int>(c.angles.size())) << c.step;
    for (size_t i = 0; i < c.angles.size(); ++i) {
      const int k = 25 + static_cast<int>(i);
      EXPECT_EQ(d.AspectTable[k].Angle, c.angles[i]) << c.step;
      EXPECT_EQ(settings.Glyphs[k], 65 + i);
      const astro::AspectOrbRow& orbs = d.AspectOrbTable[k];
      EXPECT_TRUE(std::all_of(orbs.begin(), orbs.end(), [](uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(d.AspectOrbTable[1], s.aspects.AspectOrbTable[1]);  // the built-in rows stay
    lastName = d.AspectTable[25].Name;
  }
  EXPECT_EQ(lastName, "6°");
  EXPECT_EQ(s.aspects.MaxNumAspects, 24);  // the records edited were copies
}

TEST_F(OrbFile, OrbsBeyondAByteAreClamped) {
  struct Case {
    double orb;
    uint8_t byte;
    bool clamped;
  } cases[] = {{2, 20, false}, {2.05, 20, false}, {25.5, 255, false}, {25.6, 255, true},
               {300, 255, true}, {-1, 0, true}, {0, 0, false}};
  for (const Case& c : cases) {
    bool clamped = false;
    EXPECT_EQ(OrbToByte(c.orb, clamped), c.byte) << c.orb;
    EXPECT_EQ(clamped, c.clamped) << c.orb;
  }
}

// The Orbs dialog edits a copy of the settings; applying it moves everything into the records,
// and nothing of the copy reaches the records it was taken from.
TEST_F(OrbFile, SettingsMoveBetweenTheRecordsOnlyWhenApplied) {
  EXPECT_TRUE(LoadOrbFile(CopyFixture("Corvane.or3"), s.Records()));
  OrbSettings edited = OrbSettingsOf(s.Records());
  MakeEquidistantAspects(edited, 4);
  edited.Vectors.Natal[0][0] = 9;
  edited.DeclinationOrbis = 3;

  chartdata::OptionRecordSet other;
  ApplyOrbSettings(edited, other.Records());
  EXPECT_EQ(other.aspects.MaxNumAspects, edited.Definitions.MaxNumAspects);
  EXPECT_EQ(other.aspects.AspectTable[25].Name, "4°");
  EXPECT_EQ(other.glyphs.AspectGlyph[25], 65);
  EXPECT_EQ(other.display.OrbVectors.Natal[0][0], 9);
  EXPECT_EQ(other.calc.DeclinationOrbis, 3);

  EXPECT_EQ(s.aspects.MaxNumAspects, 26);
  EXPECT_EQ(s.aspects.AspectTable[25].Name, "Септиль-дв");
  EXPECT_EQ(s.aspects.Angle(25), 12.857143);
  EXPECT_EQ(s.glyphs.AspectGlyph[26], 66);
  EXPECT_EQ(s.display.OrbVectors.Natal[0][0], -1);
  EXPECT_EQ(s.calc.DeclinationOrbis, 0.5);
}

}  // namespace
