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
using astro::AspectOrbTable;
using astro::AspectTable;
using chartdata_test::CopyFixture;
using foundation::MaxNumAspects;
using testing_support::ReadFileBytes;
using testing_support::TestHome;

std::vector<std::string> Keys(const std::string& path, const std::string& section) {
  foundation::IniFile ini(path);
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  return keys;
}

TEST(OrbFile, FixtureOfTheCompanionReads) {
  const std::string path = CopyFixture("Corvane.or3");
  LoadOrbFile(path);

  EXPECT_EQ(MaxNumAspects, 26);
  EXPECT_EQ(AspectTable[25].Name, "Септиль-дв");  // cut to 10 characters
  EXPECT_EQ(AspectTable[25].Angle, 12.857143);
  EXPECT_EQ(AspectTable[26].Name, "Квинк");
  EXPECT_EQ(AspectTable[26].Angle, 165);  // written with a decimal comma
  EXPECT_EQ(foundation::AspectAngle(26), 165);  // the time scale sees the new angles
  EXPECT_EQ(foundation::AspectFontSpecs[25].Ch, 65);
  EXPECT_EQ(foundation::AspectGlyph[25], 65);
  EXPECT_EQ(foundation::AspectFontSpecs[25].Color, 32768);
  EXPECT_EQ(foundation::AspectGlyph[26], 66);
  // The keys of aspect 27 lie beyond the count and are not read.
  EXPECT_EQ(AspectTable[27], astro::DefaultAspectDefinition(27));
  EXPECT_EQ(foundation::AspectGlyph[27], 201);

  for (int j = 0; j < 40; ++j) EXPECT_EQ(AspectOrbTable[1][j], j);  // the 41st item is ignored
  for (int j = 0; j < 40; ++j) EXPECT_EQ(AspectOrbTable[2][j], j < 10 ? 22 : 20) << j;
  EXPECT_EQ(AspectOrbTable[26][39], 21);
  EXPECT_EQ(AspectOrbTable[27][0], 20);

  EXPECT_EQ(astro::CalcOptions.DeclinationOrbis, 0.5);
  EXPECT_EQ(OrbVectors.Natal[0][1], 0.3);
  EXPECT_EQ(OrbVectors.Natal[1][4], 6);
  EXPECT_EQ(OrbVectors.Synastry[0][0], 1.5);
  EXPECT_EQ(OrbVectors.Synastry[1][2], 2.25);
  EXPECT_EQ(OrbVectors.Natal[0][5], 2);  // columns 5..10 are not in the orb file
}

TEST(OrbFile, WrittenFileReadsBackIdentically) {
  LoadOrbFile(CopyFixture("Corvane.or3"));
  AspectOrbTable[3][17] = 255;
  OrbVectors.Synastry[1][4] = 1.0 / 7.0;
  astro::CalcOptions.DeclinationOrbis = 1.0 / 6.0;
  const std::string first = TestHome() + "first.or3";
  ASSERT_TRUE(SaveOrbFile(first));

  chartdata_test::ResetSettings();
  LoadOrbFile(first);
  EXPECT_EQ(MaxNumAspects, 26);
  EXPECT_EQ(AspectTable[25].Name, "Септиль-дв");
  EXPECT_EQ(OrbVectors.Synastry[1][4], 1.0 / 7.0);
  EXPECT_EQ(astro::CalcOptions.DeclinationOrbis, 1.0 / 6.0);
  const std::string second = TestHome() + "second.or3";
  ASSERT_TRUE(SaveOrbFile(second));
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}

TEST(OrbFile, AFileThatCannotBeWrittenIsTheCallersFailure) {
  testing_support::WriteHomeFile("blocker", "a file where a folder should be");
  testing_support::ScriptedPrompts prompts;  // returned for the window to show, not shown here
  const foundation::Outcome o = SaveOrbFile(TestHome() + "blocker/orbs.or3");
  EXPECT_EQ(o.code(), foundation::IniNotWritten);
  EXPECT_NE(o.message().find("orbs.or3"), std::string::npos);
}

TEST(OrbFile, BuiltInAspectsOnlyWriteNoAdditionalKeys) {
  const std::string path = TestHome() + "plain.or3";
  ASSERT_TRUE(SaveOrbFile(path));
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

TEST(OrbFile, DeletedAspectsStayInTheFileButAreNotReadAgain) {
  const std::string path = CopyFixture("Corvane.or3");
  LoadOrbFile(path);
  MaxNumAspects = 25;
  ASSERT_TRUE(SaveOrbFile(path));
  EXPECT_EQ(Keys(path, "ADDITIONAL").size(), 12u);  // 25, 26 and the old 27

  chartdata_test::ResetSettings();
  LoadOrbFile(path);
  EXPECT_EQ(MaxNumAspects, 25);
  EXPECT_EQ(AspectTable[26], astro::DefaultAspectDefinition(26));
}

TEST(OrbFile, MissingFileKeepsTheValuesInMemory) {
  AspectOrbTable[5][5] = 7;
  OrbVectors.Natal[0][0] = 3;
  LoadOrbFile(TestHome() + "absent.or3");
  EXPECT_EQ(MaxNumAspects, 24);
  EXPECT_EQ(AspectOrbTable[5][5], 7);
  EXPECT_EQ(OrbVectors.Natal[0][0], 3);
}

TEST(OrbFile, AspectCountOutsideTheTablesIsClampedWithAWarning) {
  struct Case {
    int stored, kept;
  } cases[] = {{90, 84}, {3, 24}, {-1, 24}};
  for (const Case& c : cases) {
    const std::string path = TestHome() + "count.or3";
    testing_support::WriteHomeFile("count.or3",
                                   "[OPTIONS]\r\nMaxNumAspects=" + std::to_string(c.stored) + "\r\n");
    const foundation::Outcome warning = LoadOrbFile(path);
    EXPECT_EQ(MaxNumAspects, c.kept) << c.stored;
    EXPECT_EQ(warning.code(), OrbCountOutOfRangeCode);
    EXPECT_EQ(warning.message(), "The orb file " + path + " defines " + std::to_string(c.stored) +
                                     " aspects; " + std::to_string(c.kept) + " are used.");
  }
}

TEST(OrbFile, BuiltInAnglesExcludeTheSpecialAspects) {
  for (double x : {0.0, 18.0, 22.5, 51.428571, 180.0}) EXPECT_TRUE(IsBuiltInAngle(x)) << x;
  for (double x : {10.0, 1000.0, 3000.0, 51.428572, 360.0 / 7}) EXPECT_FALSE(IsBuiltInAngle(x)) << x;
}

TEST(OrbFile, EquidistantAspectsSkipTheBuiltInAngles) {
  struct Case {
    double step;
    std::vector<double> angles;
  } cases[] = {
      {10, {10, 50, 70, 110, 130, 140, 160, 170}},
      {6, {6, 12, 24, 42, 48, 54, 66, 78, 84, 96, 102, 114, 126, 132, 138, 156, 162, 168, 174}},
  };
  for (const Case& c : cases) {
    astro::AspectOrbTableArray orbs = AspectOrbTable;
    // Earlier added aspects are discarded first.
    bool clamped = false;
    AppendAspect({"old", 33}, foundation::AspectFontSpecs[25], 3, orbs, clamped);
    MakeEquidistantAspects(c.step, orbs);

    ASSERT_EQ(MaxNumAspects, 24 + static_cast<int>(c.angles.size())) << c.step;
    for (size_t i = 0; i < c.angles.size(); ++i) {
      const int k = 25 + static_cast<int>(i);
      EXPECT_EQ(AspectTable[k].Angle, c.angles[i]) << c.step;
      EXPECT_EQ(foundation::AspectGlyph[k], 65 + i);
      EXPECT_EQ(foundation::AspectAngle(k), c.angles[i]);
      EXPECT_TRUE(std::all_of(orbs[k].begin(), orbs[k].end(), [](uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(orbs[1], AspectOrbTable[1]);  // the built-in rows are untouched
  }
  EXPECT_EQ(AspectTable[25].Name, "6°");
}

TEST(OrbFile, OrbsBeyondAByteAreClamped) {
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

TEST(OrbFile, SnapshotPutsEverythingBack) {
  LoadOrbFile(CopyFixture("Corvane.or3"));
  const OrbSettingsSnapshot before = CaptureOrbSettings();
  astro::AspectOrbTableArray orbs = AspectOrbTable;
  MakeEquidistantAspects(4, orbs);
  AspectOrbTable = orbs;
  OrbVectors.Natal[0][0] = 9;
  astro::CalcOptions.DeclinationOrbis = 3;
  RestoreOrbSettings(before);
  EXPECT_EQ(MaxNumAspects, 26);
  EXPECT_EQ(AspectTable[25].Name, "Септиль-дв");
  EXPECT_EQ(foundation::AspectGlyph[26], 66);
  EXPECT_EQ(foundation::AspectAngle(25), 12.857143);
  EXPECT_EQ(AspectOrbTable, before.Orbs);
  EXPECT_EQ(OrbVectors.Natal[0][0], -1);
  EXPECT_EQ(astro::CalcOptions.DeclinationOrbis, 0.5);
}

}  // namespace
