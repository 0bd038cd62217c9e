#include <gtest/gtest.h>

#include <QFile>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "chartdata/option_arrays.h"
#include "chartdata_test_support.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using chartdata_test::CopyFixture;
using foundation::ObjectSet;
using testing_support::ReadFileBytes;
using testing_support::TestHome;

const OptionGroups kStartupGroups = {GroupDisplay, GroupCalculation, GroupPlaceAndFlags};
const OptionGroups kAllGroups = {GroupDisplay, GroupCalculation, GroupPlaceAndFlags,
                                 GroupSavedCharts, GroupWheelColours};

std::string Utf8File(const std::string& path) { return platform::Cp1251ToUtf8(ReadFileBytes(path)); }

// A font's every field as text, to compare fonts.
std::string FontText(const foundation::FontSpec& f) { return f.Name + " " + foundation::FontToText(f); }

bool FileExists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// Every test starts from the records at their defaults.
class OptionArrays : public ::testing::Test {
 protected:
  chartdata::OptionRecordSet s;
};
class SystemOptions : public OptionArrays {};

// Gives every setting of the option arrays a value other than its default.
void SetNonDefaultValues(chartdata::OptionRecordSet& s) {
  s.display.DocDesigner_Use_Printer = false;
  s.display.Det_0_12_or_0_24 = 1;
  s.display.Left_Right_Circle = false;
  s.display.Draw_Elements = false;
  s.display.Point_Intercepted_House = true;
  s.display.WheelColours.ColorsColor_Circle = Rgb(1, 2, 3);
  s.display.WheelColours.ZodiacColor[3] = Rgb(4, 5, 6);
  s.display.OrbVectors.Natal[1][7] = 1.0 / 3.0;
  s.display.OrbVectors.Synastry[0][10] = -2.5;
  s.dates.DateOrder = 1;
  s.rulerships = foundation::ClassicalRulerships();
  s.rulerships.Exalt[1].Clear();
  s.calc.House_System = 7;
  s.calc.DeclinationOrbis = 0.123456789;
  s.calc.Swess_Path = "/ephe/Эфемериды/";
  s.calc.Rising_Algorithm_Use_Refraction = false;
  s.calc.Aspects_Set = {2, 22, 84};
  s.calc.CurrentSiderialMode = 17;
  s.charts[0].Zone = 2.3;
  s.charts[0].Place = "Новосибирск";
  s.charts[0].ObjectFlags = {};
  s.charts[0].ObjectFlags[3] = 9;
  s.charts[1].ObjectFlags.fill(1);
  s.charts[0].Name = "Индекс РТС";
  s.charts[0].Year = 1995;
  s.charts[0].LocalTime = 9.45;
  s.charts[1].Latitude = -33.52;
  s.charts[2].Longitude = 151.13;
  s.charts[2].LocalTime = 23.59;
}

TEST_F(OptionArrays, FixtureInTheOriginalLayoutReads) {
  CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  s.charts[0].ObjectFlags.fill(1);
  s.charts[0].Name = "kept";
  LoadOptionArrays(foundation::ProgramFolder() + OptionArraysFileName, kStartupGroups, s.Records());

  // Group 0.
  EXPECT_FALSE(s.display.DocDesigner_Use_Printer);
  EXPECT_EQ(s.display.Det_0_12_or_0_24, 1);  // 257 kept in 8 bits
  EXPECT_FALSE(s.display.Left_Right_Circle);
  EXPECT_TRUE(s.display.Relative_Asc);
  EXPECT_FALSE(s.display.Draw_Elements);
  EXPECT_EQ(s.display.WheelColours.ColorsColor_Circle, 255);
  EXPECT_EQ(s.display.WheelColours.ColorsColor_Deg_Metka, 65280);
  EXPECT_EQ(s.display.WheelColours.Color_Second_Wheel_Filler, 3);
  EXPECT_EQ(s.display.WheelColours.ZodiacColor, (std::array<int32_t, 4>{4, 5, 6, 7}));
  EXPECT_EQ(s.display.OrbVectors.Natal[0][0], -1);
  EXPECT_EQ(s.display.OrbVectors.Natal[0][1], 0.25);  // written with a decimal comma
  EXPECT_EQ(s.display.OrbVectors.Synastry[0][0], 3.5);
  EXPECT_EQ(s.display.OrbVectors.Synastry[1][10], 4.75);
  EXPECT_EQ(s.display.OrbVectors.Natal[1],
            DefaultOrbVectors().Natal[1]);  // missing keys keep theirs
  EXPECT_EQ(s.dates.DateOrder, 1);
  EXPECT_FALSE(s.display.Draw_Info_In_Screen);
  EXPECT_TRUE(s.display.Point_Intercepted_Sign);
  EXPECT_TRUE(s.display.Point_Intercepted_House);

  // Group 1.
  const foundation::RulershipTablesRecord& r = s.rulerships;
  EXPECT_EQ(r.Rules[4], ObjectSet{1});
  EXPECT_EQ(r.Rules[7], ObjectSet{7});
  EXPECT_TRUE(r.Exalt[3].IsEmpty());  // "*"
  EXPECT_EQ(r.Exalt[5], (ObjectSet{5, 8}));
  EXPECT_EQ(r.Isgnanie[1], ObjectSet{6});
  EXPECT_EQ(r.Depression[12], ObjectSet{4});
  EXPECT_EQ(r.Dominant[11], 1);
  const astro::CalcOptionsRecord& o = s.calc;
  EXPECT_EQ(o.House_System, 3);
  EXPECT_EQ(o.Helio_Cusps, 2);
  EXPECT_EQ(o.Aspects_Order, 1);
  EXPECT_FALSE(o.Aspects_Order_Apply_First);
  EXPECT_EQ(o.Aspects_Apply_Width, 5);
  EXPECT_EQ(o.Aspects_Separate_Width, 2);
  EXPECT_EQ(o.AutoScanning_DT, 500);
  EXPECT_FALSE(o.Pars_UseDayNight);
  EXPECT_EQ(o.DeclinationOrbis, 0.25);
  EXPECT_TRUE(o.Paralaks_Detect);
  EXPECT_FALSE(o.Use_V_Light);
  EXPECT_TRUE(o.Mean_Moon_Node);
  EXPECT_EQ(s.calc.CurrentSiderialMode, 5);
  EXPECT_EQ(platform::Utf8CharCount(o.Swess_Path), 81u);
  EXPECT_TRUE(o.Swess_Path.starts_with("d:\\Ephemeris\\xxx"));
  EXPECT_EQ(o.Swess_Path_Add, "e:\\Астероиды\\");
  EXPECT_EQ(o.Use_Swiss_Ephem_Status, 2);
  EXPECT_EQ(o.Mundane_Second_Chart_Status, 1);
  EXPECT_EQ(o.Algorithm_Calculate_White_Moon, 0);
  EXPECT_EQ(o.Rising_Algorithm_Kind, 2);
  EXPECT_FALSE(o.Rising_Algorithm_Use_Refraction);
  EXPECT_EQ(o.Aspects_Set, (ObjectSet{1, 2, 3, 4, 5, 8, 9}));

  // Group 2: the default place is not read; flags missing from the list keep their value.
  EXPECT_EQ(s.charts[0].Zone, 0);
  EXPECT_TRUE(s.charts[0].Place.empty());
  const std::array<int16_t, 5> first = {1, 1, 1, 0, 9};
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(s.charts[0].ObjectFlags[i], i < 5 ? first[i] : 1) << i;
  EXPECT_EQ(s.charts[1].ObjectFlags[0], 0);
  EXPECT_EQ(s.charts[1].ObjectFlags[39], 1);  // the 41st and 42nd items are ignored

  // Group 3 was not asked for.
  EXPECT_EQ(s.charts[0].Name, "kept");
}

TEST_F(OptionArrays, WrittenFileReadsBackIdentically) {
  SetNonDefaultValues(s);
  const std::string first = TestHome() + "first.ini";
  ASSERT_TRUE(SaveOptionArrays(first, kAllGroups, s.Records()));

  s = chartdata::OptionRecordSet();
  LoadOptionArrays(first, kAllGroups, s.Records());
  EXPECT_EQ(s.rulerships.Exalt[1], ObjectSet{});
  EXPECT_EQ(s.calc.DeclinationOrbis, 0.123456789);
  EXPECT_EQ(s.display.OrbVectors.Natal[1][7], 1.0 / 3.0);
  EXPECT_EQ(s.charts[0].Name, "Индекс РТС");
  EXPECT_EQ(s.charts[0].LocalTime, 9.45);
  EXPECT_EQ(s.charts[2].LocalTime, 0);  // written to AST3 but never read back
  EXPECT_EQ(s.charts[2].Longitude, 151.13);

  s.charts[2].LocalTime = 23.59;
  const std::string second = TestHome() + "second.ini";
  ASSERT_TRUE(SaveOptionArrays(second, kAllGroups, s.Records()));
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));

  const std::string text = Utf8File(first);
  EXPECT_NE(text.find("[TIME_ZONE]\r\nDefaultDGreen=2.3000000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("DefaultPlace=Новосибирск\r\n"), std::string::npos);
  EXPECT_NE(text.find("Array_Of_Exalt_Zodiak1=*\r\n"), std::string::npos);
  EXPECT_NE(text.find("Aspects_Set=2,22,84,\r\n"), std::string::npos);
  EXPECT_NE(text.find("AST1_MASKA=0,0,0,9,0,"), std::string::npos);
}

TEST_F(OptionArrays, SavingKeepsTheFilesOtherKeys) {
  const std::string path = CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  LoadOptionArrays(path, kStartupGroups, s.Records());
  s.calc.House_System = 9;
  ASSERT_TRUE(SaveOptionArrays(path, kStartupGroups, s.Records()));

  const std::string text = Utf8File(path);
  EXPECT_NE(text.find("House_System=9\r\n"), std::string::npos);
  EXPECT_NE(text.find("Companion_Option=keep me\r\n"), std::string::npos);
  EXPECT_NE(text.find("AstName=Стоимость\r\n"), std::string::npos);  // group 3 untouched
  EXPECT_NE(text.find("[AST3]\r\nDHNatal=12.0000000000"), std::string::npos);
}

TEST_F(OptionArrays, GroupsWithoutMeaningMoveNothing) {
  const std::string path = CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  const std::string before = ReadFileBytes(path);
  LoadOptionArrays(path, {4, 26, 207}, s.Records());
  EXPECT_EQ(s.calc.House_System, 1);
  EXPECT_TRUE(s.display.DocDesigner_Use_Printer);

  SetNonDefaultValues(s);
  EXPECT_TRUE(SaveOptionArrays(path, {4}, s.Records()));
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_TRUE(SaveOptionArrays(TestHome() + "none.ini", {4}, s.Records()));
  EXPECT_FALSE(FileExists(TestHome() + "none.ini"));
}

TEST_F(OptionArrays, SavedChartsMoveOnlyWhileAutoSaveIsOn) {
  const std::string path = CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  const std::string before = ReadFileBytes(path);
  s.calc.AutoSave_Natal_Chart = false;
  LoadOptionArrays(path, {GroupSavedCharts}, s.Records());
  EXPECT_EQ(s.charts[0].Name, "No Name 1");  // not read
  s.charts[0].Name = "changed";
  EXPECT_TRUE(SaveOptionArrays(path, {GroupSavedCharts}, s.Records()));
  EXPECT_EQ(ReadFileBytes(path), before);

  s.calc.AutoSave_Natal_Chart = true;
  LoadOptionArrays(path, {GroupSavedCharts}, s.Records());
  EXPECT_EQ(s.charts[0].Name, "Стоимость");
  EXPECT_EQ(s.charts[0].Year, 1999);
  EXPECT_EQ(s.charts[0].LocalTime, 10.30);
  EXPECT_EQ(s.charts[0].Place, "Москва");
  EXPECT_EQ(s.charts[2].Place, "New York");
  EXPECT_EQ(s.charts[2].Longitude, -74.0);
  EXPECT_EQ(s.charts[2].LocalTime, 0);  // DHNatal of AST3 is ignored
}

TEST_F(OptionArrays, WheelColoursGroupReadsTheZodiacColoursAlone) {
  const std::string path = CopyFixture("Corvane8_V3_39AV1.ini");
  LoadOptionArrays(path, {GroupWheelColours}, s.Records());
  EXPECT_EQ(s.display.WheelColours.ColorsColor_SkyColor, 15790320);
  EXPECT_EQ(s.display.WheelColours.ZodiacColor[2], 8421504);
  EXPECT_EQ(s.display.WheelColours.ZodiacColor[0], Rgb(230, 204, 255));
  EXPECT_TRUE(s.display.Left_Right_Circle);  // a group-0 key in the same section is not read
}

TEST_F(OptionArrays, StartUpReadsTheFilesInOrderAndResetsHouseSystemAndAsteroids) {
  CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  CopyFixture("Corvane8_V3_39AV1.ini");
  CopyFixture("Corvane.or3");
  CopyFixture("Corva_System_39V1.ini", "system/Corva_System_39V1.ini");
  s.charts[0].ObjectFlags.fill(1);
  testing_support::ScriptedPrompts prompts;  // nothing may be asked

  EXPECT_TRUE(LoadOptionsAtStartup(s.Records()));
  EXPECT_EQ(s.calc.House_System, 0);  // 3 in the file
  EXPECT_EQ(s.calc.CurrentSiderialMode, 5);
  for (int slot = 10; slot <= 14; ++slot) EXPECT_EQ(s.charts[0].ObjectFlags[slot], 0) << slot;
  EXPECT_EQ(s.charts[0].ObjectFlags[15], 1);
  EXPECT_EQ(s.display.WheelColours.ColorsColor_SkyColor, 15790320);  // the second file read last
  EXPECT_EQ(s.aspects.MaxNumAspects, 26);
  EXPECT_EQ(s.system.WindowScalePercent, 120);
}

TEST_F(OptionArrays, ShutDownWritesEveryFile) {
  SetNonDefaultValues(s);
  ASSERT_TRUE(SaveOptionsAtShutdown(s.Records()));
  for (const std::string& path :
       {foundation::ProgramFolder() + OptionArraysFileName,
        foundation::ProgramFolder() + WheelColoursFileName,
        foundation::ProgramFolder() + "Corvane.or3", SystemOptionsFileName(), FontOptionsFileName()})
    EXPECT_TRUE(FileExists(path)) << path;
  const std::string colours = Utf8File(foundation::ProgramFolder() + WheelColoursFileName);
  EXPECT_EQ(colours.find("Left_Right_Circle"), std::string::npos);
  EXPECT_NE(colours.find("ColorsColor_Circle=197121"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// System and font options

TEST_F(SystemOptions, FixtureReadsWithItsRules) {
  CopyFixture("Corva_System_39V1.ini", "system/Corva_System_39V1.ini");
  CopyFixture("Corva_Font_v1_39AV1.ini", "system/Corva_Font_v1_39AV1.ini");
  LoadSystemAndFontOptions(s.Records());

  EXPECT_EQ(s.system.WindowScalePercent, 120);
  EXPECT_EQ(s.system.D_Data_SaveDrive, ' ');  // "C:" is not one character
  EXPECT_EQ(s.system.D_Data_SaveDirectory, "C:\\Charts\\");
  EXPECT_EQ(s.system.D_Data_SaveFileN, "Биржа.wdd");
  EXPECT_EQ(s.system.D_Data_ListBox1ItemIndex, 3);
  EXPECT_EQ(s.system.OrbFigure.OrbFigureKind, 4);
  EXPECT_EQ(s.system.OrbFigure.OrbFigureExpCoef, 1.5);
  EXPECT_FALSE(s.system.OrbFigure.OrbFigureExpEqZero);
  EXPECT_EQ(s.system.Location_DGreen, 2.0);
  EXPECT_EQ(s.system.Location_Lat, 59.55);
  EXPECT_EQ(s.system.Location_Long, 30.15);
  EXPECT_EQ(platform::Utf8CharCount(s.system.Location_Place), 78u);
  EXPECT_TRUE(s.system.Location_Place.starts_with("Санкт-Петербург ыыы"));

  const foundation::FontSpec& sun = s.glyphs.ObjectFontSpecs[0];
  EXPECT_EQ(sun.Ch, 92);
  EXPECT_EQ(sun.Size, 30);
  EXPECT_EQ(sun.Color, 255);
  EXPECT_EQ(sun.Style, 1);
  EXPECT_EQ(s.glyphs.ObjectGlyph[0], 92);  // the glyph tables are rebuilt
  EXPECT_EQ(s.glyphs.SignGlyph[12], 199);
  EXPECT_EQ(s.glyphs.AspectGlyph[1], 202);
  EXPECT_EQ(s.glyphs.AspectFontSpecs[1].Style, 2);
  // Read while 24 aspects are defined: the added aspects' fonts are not read yet.
  EXPECT_EQ(FontText(s.glyphs.AspectFontSpecs[25]),
            FontText(foundation::DefaultAspectFontSpec(25)));
}

TEST_F(SystemOptions, MissingFilesKeepTheDefaults) {
  LoadSystemAndFontOptions(s.Records());
  EXPECT_EQ(s.system.WindowScalePercent, 100);
  EXPECT_EQ(s.system.Location_Place, "Москва");
  EXPECT_EQ(s.system.OrbFigure.OrbFigureExpCoef, 2.7);
  EXPECT_EQ(FontText(s.glyphs.ObjectFontSpecs[0]), FontText(foundation::DefaultObjectFontSpec(0)));
}

TEST_F(SystemOptions, SavingUpdatesOurKeysAndKeepsTheCompanionsOnes) {
  CopyFixture("Corva_System_39V1.ini", "system/Corva_System_39V1.ini");
  CopyFixture("Corva_Font_v1_39AV1.ini", "system/Corva_Font_v1_39AV1.ini");
  LoadSystemAndFontOptions(s.Records());
  s.system.D_Data_SaveDrive = 'D';
  s.glyphs.SignFontSpecs[3].Color = 77;
  ASSERT_TRUE(SaveSystemAndFontOptions(s.Records()));

  const std::string system = Utf8File(SystemOptionsFileName());
  EXPECT_NE(system.find("D_Data_SaveDrive=D\r\n"), std::string::npos);
  EXPECT_NE(system.find("Companion_Window=10,10,400,300\r\n"), std::string::npos);
  EXPECT_NE(system.find("[COMPANION]\r\nRegistered=1\r\n"), std::string::npos);
  const std::string fonts = Utf8File(FontOptionsFileName());
  EXPECT_NE(fonts.find("ZodiacFonts3=F_Ch:170,F_Size:20,F_Color:77\r\n"), std::string::npos);
  EXPECT_NE(fonts.find("[COMPANION_FONTS]\r\nMain=Arial\r\n"), std::string::npos);
  // The added aspects of the companion's file stay although only 24 are defined here.
  EXPECT_NE(fonts.find("AspectFonts25=F_Ch:90"), std::string::npos);

  s = chartdata::OptionRecordSet();
  LoadSystemAndFontOptions(s.Records());
  EXPECT_EQ(s.system.D_Data_SaveDrive, 'D');
  EXPECT_EQ(s.glyphs.SignFontSpecs[3].Color, 77);
  EXPECT_EQ(s.glyphs.ObjectFontSpecs[0].Ch, 92);
}

TEST_F(SystemOptions, AddedAspectFontsAreReadAfterTheOrbFile) {
  CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  CopyFixture("Corvane.or3");
  CopyFixture("Corva_Font_v1_39AV1.ini", "system/Corva_Font_v1_39AV1.ini");
  EXPECT_TRUE(LoadOptionsAtStartup(s.Records()));

  // Size and style from the font file; character and colour are the orb file's.
  const foundation::FontSpec added = s.glyphs.AspectFontSpecs[25];
  EXPECT_EQ(added.Ch, 65);
  EXPECT_EQ(added.Color, 32768);
  EXPECT_EQ(added.Size, 28);
  EXPECT_EQ(added.Style, 2);
  EXPECT_EQ(s.glyphs.AspectGlyph[25], 65);
  EXPECT_EQ(s.glyphs.AspectFontSpecs[26].Size, 16);
  EXPECT_EQ(s.glyphs.AspectFontSpecs[26].Style, 0);
  EXPECT_EQ(s.glyphs.AspectGlyph[26], 66);

  // Written at exit and read back alike at the next start.
  ASSERT_TRUE(SaveOptionsAtShutdown(s.Records()));
  s = chartdata::OptionRecordSet();
  EXPECT_TRUE(LoadOptionsAtStartup(s.Records()));
  EXPECT_EQ(FontText(s.glyphs.AspectFontSpecs[25]), FontText(added));
}

}  // namespace
