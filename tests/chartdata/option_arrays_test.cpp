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
#include "foundation/window_scale.h"
#include "platform/codepage.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using chartdata_test::CopyFixture;
using foundation::ChartTable;
using foundation::ObjectSet;
using testing_support::ReadFileBytes;
using testing_support::TestHome;

const OptionGroups kStartupGroups = {GroupDisplay, GroupCalculation, GroupPlaceAndFlags};
const OptionGroups kAllGroups = {GroupDisplay, GroupCalculation, GroupPlaceAndFlags,
                                 GroupSavedCharts, GroupWheelColours};

foundation::ChartRecord& Chart(int i) { return ChartTable[i]; }

std::string Utf8File(const std::string& path) { return platform::Cp1251ToUtf8(ReadFileBytes(path)); }

// A font's every field as text, to compare fonts.
std::string FontText(const foundation::FontSpec& f) { return f.Name + " " + foundation::FontToText(f); }

bool FileExists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// Gives every setting of the option arrays a value other than its default.
void SetNonDefaultValues() {
  DocDesigner_Use_Printer = false;
  Det_0_12_or_0_24 = 1;
  Left_Right_Circle = false;
  Draw_Elements = false;
  Point_Intercepted_House = true;
  WheelColours.ColorsColor_Circle = Rgb(1, 2, 3);
  WheelColours.ZodiacColor[3] = Rgb(4, 5, 6);
  OrbVectors.Natal[1][7] = 1.0 / 3.0;
  OrbVectors.Synastry[0][10] = -2.5;
  foundation::DateOrder = 1;
  foundation::RulershipTables = foundation::ClassicalRulerships();
  foundation::RulershipTables.Exalt[1].Clear();
  astro::CalcOptions.House_System = 7;
  astro::CalcOptions.DeclinationOrbis = 0.123456789;
  astro::CalcOptions.Swess_Path = "/ephe/Эфемериды/";
  astro::CalcOptions.Rising_Algorithm_Use_Refraction = false;
  astro::CalcOptions.Aspects_Set = {2, 22, 84};
  foundation::CurrentSiderialMode = 17;
  Chart(0).Zone = 2.3;
  Chart(0).Place = "Новосибирск";
  Chart(0).ObjectFlags = {};
  Chart(0).ObjectFlags[3] = 9;
  Chart(1).ObjectFlags.fill(1);
  Chart(0).Name = "Индекс РТС";
  Chart(0).Year = 1995;
  Chart(0).LocalTime = 9.45;
  Chart(1).Latitude = -33.52;
  Chart(2).Longitude = 151.13;
  Chart(2).LocalTime = 23.59;
}

TEST(OptionArrays, FixtureInTheOriginalLayoutReads) {
  CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  Chart(0).ObjectFlags.fill(1);
  Chart(0).Name = "kept";
  LoadOptionArrays(foundation::ProgramFolder() + OptionArraysFileName, kStartupGroups);

  // Group 0.
  EXPECT_FALSE(DocDesigner_Use_Printer);
  EXPECT_EQ(Det_0_12_or_0_24, 1);  // 257 kept in 8 bits
  EXPECT_FALSE(Left_Right_Circle);
  EXPECT_TRUE(Relative_Asc);
  EXPECT_FALSE(Draw_Elements);
  EXPECT_EQ(WheelColours.ColorsColor_Circle, 255);
  EXPECT_EQ(WheelColours.ColorsColor_Deg_Metka, 65280);
  EXPECT_EQ(WheelColours.Color_Second_Wheel_Filler, 3);
  EXPECT_EQ(WheelColours.ZodiacColor, (std::array<int32_t, 4>{4, 5, 6, 7}));
  EXPECT_EQ(OrbVectors.Natal[0][0], -1);
  EXPECT_EQ(OrbVectors.Natal[0][1], 0.25);  // written with a decimal comma
  EXPECT_EQ(OrbVectors.Synastry[0][0], 3.5);
  EXPECT_EQ(OrbVectors.Synastry[1][10], 4.75);
  EXPECT_EQ(OrbVectors.Natal[1], DefaultOrbVectors().Natal[1]);  // missing keys keep theirs
  EXPECT_EQ(foundation::DateOrder, 1);
  EXPECT_FALSE(Draw_Info_In_Screen);
  EXPECT_TRUE(Point_Intercepted_Sign);
  EXPECT_TRUE(Point_Intercepted_House);

  // Group 1.
  const foundation::RulershipTablesRecord& r = foundation::RulershipTables;
  EXPECT_EQ(r.Rules[4], ObjectSet{1});
  EXPECT_EQ(r.Rules[7], ObjectSet{7});
  EXPECT_TRUE(r.Exalt[3].IsEmpty());  // "*"
  EXPECT_EQ(r.Exalt[5], (ObjectSet{5, 8}));
  EXPECT_EQ(r.Isgnanie[1], ObjectSet{6});
  EXPECT_EQ(r.Depression[12], ObjectSet{4});
  EXPECT_EQ(r.Dominant[11], 1);
  const astro::CalcOptionsRecord& o = astro::CalcOptions;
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
  EXPECT_EQ(foundation::CurrentSiderialMode, 5);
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
  EXPECT_EQ(Chart(0).Zone, 0);
  EXPECT_TRUE(Chart(0).Place.empty());
  const std::array<int16_t, 5> first = {1, 1, 1, 0, 9};
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(Chart(0).ObjectFlags[i], i < 5 ? first[i] : 1) << i;
  EXPECT_EQ(Chart(1).ObjectFlags[0], 0);
  EXPECT_EQ(Chart(1).ObjectFlags[39], 1);  // the 41st and 42nd items are ignored

  // Group 3 was not asked for.
  EXPECT_EQ(Chart(0).Name, "kept");
}

TEST(OptionArrays, WrittenFileReadsBackIdentically) {
  SetNonDefaultValues();
  const std::string first = TestHome() + "first.ini";
  ASSERT_TRUE(SaveOptionArrays(first, kAllGroups));

  chartdata_test::ResetSettings();
  LoadOptionArrays(first, kAllGroups);
  EXPECT_EQ(foundation::RulershipTables.Exalt[1], ObjectSet{});
  EXPECT_EQ(astro::CalcOptions.DeclinationOrbis, 0.123456789);
  EXPECT_EQ(OrbVectors.Natal[1][7], 1.0 / 3.0);
  EXPECT_EQ(Chart(0).Name, "Индекс РТС");
  EXPECT_EQ(Chart(0).LocalTime, 9.45);
  EXPECT_EQ(Chart(2).LocalTime, 0);  // written to AST3 but never read back
  EXPECT_EQ(Chart(2).Longitude, 151.13);

  Chart(2).LocalTime = 23.59;
  const std::string second = TestHome() + "second.ini";
  ASSERT_TRUE(SaveOptionArrays(second, kAllGroups));
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));

  const std::string text = Utf8File(first);
  EXPECT_NE(text.find("[TIME_ZONE]\r\nDefaultDGreen=2.3000000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("DefaultPlace=Новосибирск\r\n"), std::string::npos);
  EXPECT_NE(text.find("Array_Of_Exalt_Zodiak1=*\r\n"), std::string::npos);
  EXPECT_NE(text.find("Aspects_Set=2,22,84,\r\n"), std::string::npos);
  EXPECT_NE(text.find("AST1_MASKA=0,0,0,9,0,"), std::string::npos);
}

TEST(OptionArrays, SavingKeepsTheFilesOtherKeys) {
  const std::string path = CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  LoadOptionArrays(path, kStartupGroups);
  astro::CalcOptions.House_System = 9;
  ASSERT_TRUE(SaveOptionArrays(path, kStartupGroups));

  const std::string text = Utf8File(path);
  EXPECT_NE(text.find("House_System=9\r\n"), std::string::npos);
  EXPECT_NE(text.find("Companion_Option=keep me\r\n"), std::string::npos);
  EXPECT_NE(text.find("AstName=Стоимость\r\n"), std::string::npos);  // group 3 untouched
  EXPECT_NE(text.find("[AST3]\r\nDHNatal=12.0000000000"), std::string::npos);
}

TEST(OptionArrays, GroupsWithoutMeaningMoveNothing) {
  const std::string path = CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  const std::string before = ReadFileBytes(path);
  LoadOptionArrays(path, {4, 26, 207});
  EXPECT_EQ(astro::CalcOptions.House_System, 1);
  EXPECT_TRUE(DocDesigner_Use_Printer);

  SetNonDefaultValues();
  EXPECT_TRUE(SaveOptionArrays(path, {4}));
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_TRUE(SaveOptionArrays(TestHome() + "none.ini", {4}));
  EXPECT_FALSE(FileExists(TestHome() + "none.ini"));
}

TEST(OptionArrays, SavedChartsMoveOnlyWhileAutoSaveIsOn) {
  const std::string path = CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  const std::string before = ReadFileBytes(path);
  astro::CalcOptions.AutoSave_Natal_Chart = false;
  LoadOptionArrays(path, {GroupSavedCharts});
  EXPECT_TRUE(Chart(0).Name.empty());
  Chart(0).Name = "changed";
  EXPECT_TRUE(SaveOptionArrays(path, {GroupSavedCharts}));
  EXPECT_EQ(ReadFileBytes(path), before);

  astro::CalcOptions.AutoSave_Natal_Chart = true;
  LoadOptionArrays(path, {GroupSavedCharts});
  EXPECT_EQ(Chart(0).Name, "Стоимость");
  EXPECT_EQ(Chart(0).Year, 1999);
  EXPECT_EQ(Chart(0).LocalTime, 10.30);
  EXPECT_EQ(Chart(0).Place, "Москва");
  EXPECT_EQ(Chart(2).Place, "New York");
  EXPECT_EQ(Chart(2).Longitude, -74.0);
  EXPECT_EQ(Chart(2).LocalTime, 0);  // DHNatal of AST3 is ignored
}

TEST(OptionArrays, WheelColoursGroupReadsTheZodiacColoursAlone) {
  const std::string path = CopyFixture("Corvane8_V3_39AV1.ini");
  LoadOptionArrays(path, {GroupWheelColours});
  EXPECT_EQ(WheelColours.ColorsColor_SkyColor, 15790320);
  EXPECT_EQ(WheelColours.ZodiacColor[2], 8421504);
  EXPECT_EQ(WheelColours.ZodiacColor[0], Rgb(230, 204, 255));
  EXPECT_TRUE(Left_Right_Circle);  // a group-0 key in the same section is not read
}

TEST(OptionArrays, StartUpReadsTheFilesInOrderAndResetsHouseSystemAndAsteroids) {
  CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  CopyFixture("Corvane8_V3_39AV1.ini");
  CopyFixture("Corvane.or3");
  CopyFixture("Corva_System_39V1.ini", "system/Corva_System_39V1.ini");
  Chart(0).ObjectFlags.fill(1);
  testing_support::ScriptedPrompts prompts;  // nothing may be asked

  LoadOptionsAtStartup();
  EXPECT_EQ(astro::CalcOptions.House_System, 0);  // 3 in the file
  EXPECT_EQ(foundation::CurrentSiderialMode, 5);
  for (int slot = 10; slot <= 14; ++slot) EXPECT_EQ(Chart(0).ObjectFlags[slot], 0) << slot;
  EXPECT_EQ(Chart(0).ObjectFlags[15], 1);
  EXPECT_EQ(WheelColours.ColorsColor_SkyColor, 15790320);  // the second file read last
  EXPECT_EQ(foundation::MaxNumAspects, 26);
  EXPECT_EQ(foundation::WindowScalePercent, 120);
}

TEST(OptionArrays, ShutDownWritesEveryFile) {
  SetNonDefaultValues();
  ASSERT_TRUE(SaveOptionsAtShutdown());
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

TEST(SystemOptions, FixtureReadsWithItsRules) {
  CopyFixture("Corva_System_39V1.ini", "system/Corva_System_39V1.ini");
  CopyFixture("Corva_Font_v1_39AV1.ini", "system/Corva_Font_v1_39AV1.ini");
  LoadSystemAndFontOptions();

  EXPECT_EQ(foundation::WindowScalePercent, 120);
  EXPECT_EQ(D_Data_SaveDrive, ' ');  // "C:" is not one character
  EXPECT_EQ(D_Data_SaveDirectory, "C:\\Charts\\");
  EXPECT_EQ(D_Data_SaveFileN, "Биржа.wdd");
  EXPECT_EQ(D_Data_ListBox1ItemIndex, 3);
  EXPECT_EQ(OrbFifure_Kind, 4);
  EXPECT_EQ(OrbFifure_DefaultExpCoof, 1.5);
  EXPECT_FALSE(OrbFigure_ForExpEqZero);
  EXPECT_EQ(Location_DGreen, 2.0);
  EXPECT_EQ(Location_Lat, 59.55);
  EXPECT_EQ(Location_Long, 30.15);
  EXPECT_EQ(platform::Utf8CharCount(Location_Place), 78u);
  EXPECT_TRUE(Location_Place.starts_with("Санкт-Петербург ыыы"));

  const foundation::FontSpec& sun = foundation::ObjectFontSpecs[0];
  EXPECT_EQ(sun.Ch, 92);
  EXPECT_EQ(sun.Size, 30);
  EXPECT_EQ(sun.Color, 255);
  EXPECT_EQ(sun.Style, 1);
  EXPECT_EQ(foundation::ObjectGlyph[0], 92);  // the glyph tables are rebuilt
  EXPECT_EQ(foundation::SignGlyph[12], 199);
  EXPECT_EQ(foundation::AspectGlyph[1], 202);
  EXPECT_EQ(foundation::AspectFontSpecs[1].Style, 2);
  // Read while 24 aspects are defined: the added aspects' fonts are not read yet.
  EXPECT_EQ(FontText(foundation::AspectFontSpecs[25]),
            FontText(foundation::DefaultAspectFontSpec(25)));
}

TEST(SystemOptions, MissingFilesKeepTheDefaults) {
  LoadSystemAndFontOptions();
  EXPECT_EQ(foundation::WindowScalePercent, 100);
  EXPECT_EQ(Location_Place, "Москва");
  EXPECT_EQ(OrbFifure_DefaultExpCoof, 2.7);
  EXPECT_EQ(FontText(foundation::ObjectFontSpecs[0]), FontText(foundation::DefaultObjectFontSpec(0)));
}

TEST(SystemOptions, SavingUpdatesOurKeysAndKeepsTheCompanionsOnes) {
  CopyFixture("Corva_System_39V1.ini", "system/Corva_System_39V1.ini");
  CopyFixture("Corva_Font_v1_39AV1.ini", "system/Corva_Font_v1_39AV1.ini");
  LoadSystemAndFontOptions();
  D_Data_SaveDrive = 'D';
  foundation::SignFontSpecs[3].Color = 77;
  ASSERT_TRUE(SaveSystemAndFontOptions());

  const std::string system = Utf8File(SystemOptionsFileName());
  EXPECT_NE(system.find("D_Data_SaveDrive=D\r\n"), std::string::npos);
  EXPECT_NE(system.find("Companion_Window=10,10,400,300\r\n"), std::string::npos);
  EXPECT_NE(system.find("[COMPANION]\r\nRegistered=1\r\n"), std::string::npos);
  const std::string fonts = Utf8File(FontOptionsFileName());
  EXPECT_NE(fonts.find("ZodiacFonts3=F_Ch:170,F_Size:20,F_Color:77\r\n"), std::string::npos);
  EXPECT_NE(fonts.find("[COMPANION_FONTS]\r\nMain=Arial\r\n"), std::string::npos);
  // The added aspects of the companion's file stay although only 24 are defined here.
  EXPECT_NE(fonts.find("AspectFonts25=F_Ch:90"), std::string::npos);

  chartdata_test::ResetSettings();
  LoadSystemAndFontOptions();
  EXPECT_EQ(D_Data_SaveDrive, 'D');
  EXPECT_EQ(foundation::SignFontSpecs[3].Color, 77);
  EXPECT_EQ(foundation::ObjectFontSpecs[0].Ch, 92);
}

TEST(SystemOptions, AddedAspectFontsAreReadAfterTheOrbFile) {
  CopyFixture("VezevoZezavor2_O1_39RE1.ini");
  CopyFixture("Corvane.or3");
  CopyFixture("Corva_Font_v1_39AV1.ini", "system/Corva_Font_v1_39AV1.ini");
  LoadOptionsAtStartup();

  // Size and style from the font file; character and colour are the orb file's.
  const foundation::FontSpec added = foundation::AspectFontSpecs[25];
  EXPECT_EQ(added.Ch, 65);
  EXPECT_EQ(added.Color, 32768);
  EXPECT_EQ(added.Size, 28);
  EXPECT_EQ(added.Style, 2);
  EXPECT_EQ(foundation::AspectGlyph[25], 65);
  EXPECT_EQ(foundation::AspectFontSpecs[26].Size, 16);
  EXPECT_EQ(foundation::AspectFontSpecs[26].Style, 0);
  EXPECT_EQ(foundation::AspectGlyph[26], 66);

  // Written at exit and read back alike at the next start.
  ASSERT_TRUE(SaveOptionsAtShutdown());
  chartdata_test::ResetSettings();
  LoadOptionsAtStartup();
  EXPECT_EQ(FontText(foundation::AspectFontSpecs[25]), FontText(added));
}

}  // namespace
