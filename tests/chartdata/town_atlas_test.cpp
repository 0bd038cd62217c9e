#include "chartdata/town_atlas.h"

#include <gtest/gtest.h>

#include <QImage>

#include "atlas_test_support.h"
#include "foundation/time_scale.h"
#include "support/test_support.h"

namespace {

using chartdata::TownValues;
using foundation::MissingValue;

double NoonOf(int y, int m, int d) { return foundation::DateToT(y, m, d, 12); }

TEST(TownAtlasWords, CoordinatesReadAsPackedValues) {
  struct Case {
    const char* word;
    bool ok;
    double value;
  } cases[] = {
      {"55N4500", true, 55.45},  {"55N45", true, 55.45},     {"37E3500", true, 37.35},
      {"74W0023", true, -74.0023}, {"33s5230", true, -33.5230}, {"0N0000", true, 0},
      {"12.5", true, 12.5},      {"-7,25", true, -7.25},     {"55N450", false, 0},
      {"55N4", false, 0},        {"N4500", false, 0},        {"5x5N4500", false, 0},
      {"55N45a0", false, 0},     {"Moscow", false, 0},       {"", false, 0},
  };
  for (const Case& c : cases) {
    double v = 99;
    EXPECT_EQ(chartdata::ParseCoordText(c.word, v), c.ok) << c.word;
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : 99) << c.word;
  }
}

TEST(TownAtlasWords, ZoneCodesAddTheirKindsHours) {
  struct Case {
    const char* code;
    bool ok;
    double zone;
    int kind;
  } cases[] = {
      {"3E00ST", true, 3, chartdata::ZoneStandard},
      {"4e00sz", true, 5, chartdata::ZoneSummer},
      {"1E00AR", true, 2, chartdata::ZoneWar},
      {"5W00DZ", true, -3, chartdata::ZoneDoubleSummer},
      {"5W30ST", true, -5.30, chartdata::ZoneStandard},
      {"2E00QQ", true, 2, chartdata::ZoneStandard},  // unknown letters: standard
      {"0E00LM", true, 2.3020, chartdata::ZoneLocalMean},
      {"ST", false, 0, -1},
      {"3E0", false, 0, -1},  // the kind takes "E0", leaving no E or W
      {"3X00ST", false, 0, -1},
      {"E00ST", false, 0, -1},
      {"3EST", false, 0, -1},
  };
  for (const Case& c : cases) {
    double zone = 99;
    int kind = -1;
    EXPECT_EQ(chartdata::ParseZoneCode(c.code, zone, kind, 37.35), c.ok) << c.code;
    if (c.ok) {
      EXPECT_NEAR(zone, c.zone, 1e-9) << c.code;
    }
    EXPECT_EQ(kind, c.kind) << c.code;
  }
}

TEST(TownAtlasWords, DisplayNamesAndZoneOffsets) {
  EXPECT_EQ(chartdata::TownDisplayName("New York City 40N4251 74W0021"), "New York City");
  EXPECT_EQ(chartdata::TownDisplayName("Kiev 2E00 50N2700  30E3100  "), "Kiev 2E00");
  EXPECT_EQ(chartdata::TownDisplayName("Two words  "), "Two words");
  double zone = 0;
  EXPECT_TRUE(chartdata::ParseZoneOffset("3E00", zone));
  EXPECT_DOUBLE_EQ(zone, 3);
  EXPECT_TRUE(chartdata::ParseZoneOffset("5w30", zone));
  EXPECT_DOUBLE_EQ(zone, -5.30);
  EXPECT_FALSE(chartdata::ParseZoneOffset("Moscow", zone));
  EXPECT_FALSE(chartdata::ParseZoneOffset("W00", zone));
}

TEST(TownAtlasLines, TheDefaultMoscowTextHasCoordinatesAndNoZone) {
  const std::string line = "Moscow" + std::string(41, ' ') + "55N4500  37E3500";
  const TownValues town = chartdata::ParseTownLine(line, {}, NoonOf(2000, 1, 1));
  EXPECT_EQ(town.Name, "Moscow");
  EXPECT_DOUBLE_EQ(town.Latitude, 55.45);
  EXPECT_DOUBLE_EQ(town.Longitude, 37.35);
  EXPECT_EQ(town.Zone, MissingValue);
  EXPECT_EQ(chartdata::TownStatusText(town),
            "Moscow  Lat= 55.4500N, Long= 37.3500E DT=не определено");
}

TEST(TownAtlasLines, TheSummerTimeOf1981ComesAfterNoonOfItsDate) {
  const std::string history = "3E00ST,3/27/1981 4E00SZ";
  const double changeNoon = NoonOf(1981, 3, 27);
  const double hour = foundation::OneDay / 24;
  struct Case {
    double t;
    double zone;
    int kind;
  } cases[] = {
      {NoonOf(1970, 1, 1), 3, chartdata::ZoneStandard},
      {changeNoon - hour, 3, chartdata::ZoneStandard},
      {changeNoon, 3, chartdata::ZoneStandard},
      {changeNoon + hour, 5, chartdata::ZoneSummer},
      {NoonOf(1990, 1, 1), 5, chartdata::ZoneSummer},
  };
  for (const Case& c : cases) {
    int kind = -1;
    EXPECT_DOUBLE_EQ(chartdata::TownZoneAtDate(history, kind, 37.35, c.t), c.zone);
    EXPECT_EQ(kind, c.kind);
  }
  // Through a whole line: the moment handed in decides.
  const std::string line = "Moscow 55N4500 37E3500@" + history + "@*";
  TownValues town = chartdata::ParseTownLine(line, {}, changeNoon + hour);
  EXPECT_DOUBLE_EQ(town.Zone, 5);
  EXPECT_EQ(town.Kind, chartdata::ZoneSummer);
  EXPECT_EQ(chartdata::TownStatusText(town),
            "Moscow  Lat= 55.4500N, Long= 37.3500E DT=  5.0000E Летнее");
}

TEST(TownAtlasLines, AnUnreadableItemAnywhereGivesNoZone) {
  const double t = NoonOf(1960, 1, 1);
  int kind = 7;
  for (const char* history :
       {"3X00ST,3/27/1981 4E00SZ,", "3E00ST,3/27/1981 4E", "3E00ST,3/27 4E00SZ",
        "3E00ST,3/27/1981", "3E00ST,3/27/1981 4E00SZ,1/1/9999 3E00ST", "3X00ST"}) {
    EXPECT_EQ(chartdata::TownZoneAtDate(history, kind, 37.35, t), MissingValue) << history;
  }
  EXPECT_EQ(kind, 7);
  // Runs of commas are one separator.
  EXPECT_DOUBLE_EQ(chartdata::TownZoneAtDate("3E00ST,,3/27/1981 4E00SZ,", kind, 0, t), 3);
}

TEST(TownAtlasLines, ZoneFieldsAndDefinitionLines) {
  const std::vector<std::string> zones = {"TIME1=1E00ST", "TIME12=2E00ST", "TIME3=0E00LM"};
  struct Case {
    const char* line;
    double zone;
    int kind;
  } cases[] = {
      {"Town 50N00 30E00@TIME12", 2, chartdata::ZoneStandard},
      {"Town 50N00 30E00@ TIME 12 @*", 2, chartdata::ZoneStandard},  // blanks removed
      {"Town 50N00 30E00@Time12", MissingValue, chartdata::ZoneStandard},  // keys keep case
      {"Town 50N00 30E00@TIME9", MissingValue, chartdata::ZoneStandard},
      {"Town 50N00 37E3500@TIME3", 2.3020, chartdata::ZoneLocalMean},
      {"Town 50N00 30E00@2W00SZ", -1, chartdata::ZoneSummer},  // a history itself
      // The offset word is the zone of a town without a zone field, and gives way to one.
      {"Kiev 2E00 50N2700 30E3100", 2, chartdata::ZoneStandard},
      {"Kiev 2E00 50N2700 30E3100@TIME1", 1, chartdata::ZoneStandard},
  };
  for (const Case& c : cases) {
    const TownValues town = chartdata::ParseTownLine(c.line, zones, NoonOf(2000, 6, 1));
    EXPECT_NEAR(town.Zone, c.zone, 1e-9) << c.line;
    EXPECT_EQ(town.Kind, c.kind) << c.line;
  }
  EXPECT_EQ(chartdata::ResolveZoneText("TIME12", zones), "2E00ST");
  EXPECT_EQ(chartdata::ResolveZoneText("3E00ST, 1/1/1990 3E00SZ", zones), "3E00ST, 1/1/1990 3E00SZ");
}

TEST(TownAtlasLines, ALatitudeOfThreeMinuteDigitsLeavesNoCoordinatesAndNoZone) {
  TownValues town = chartdata::ParseTownLine("Town 55N45 37E35@3E00ST", {}, 0);
  EXPECT_DOUBLE_EQ(town.Latitude, 55.45);
  EXPECT_DOUBLE_EQ(town.Zone, 3);
  town = chartdata::ParseTownLine("Town 55N450 37E35@3E00ST", {}, 0);
  EXPECT_EQ(town.Latitude, MissingValue);
  EXPECT_EQ(town.Longitude, MissingValue);
  EXPECT_EQ(town.Zone, MissingValue);
  EXPECT_EQ(town.Name, "Town");
}

TEST(TownAtlasMap, MarksGoFromTheTopLeftCornerToTheBottomRight) {
  const QSize box(361, 181);
  EXPECT_EQ(chartdata::MapMarkPosition(90, -180, box), QPoint(0, 0));
  EXPECT_EQ(chartdata::MapMarkPosition(-90, 180, box), QPoint(360, 180));
  EXPECT_EQ(chartdata::MapMarkPosition(0, 0, box), QPoint(180, 90));
  // Packed values are read as degrees and minutes: 55°45' N, 37°30' E.
  EXPECT_EQ(chartdata::MapMarkPosition(55.45, 37.30, box), QPoint(218, 34));
}

TEST(TownAtlasIndex, CountriesStatesAndTheirTextRoundTrip) {
  const std::string text =
      "stray line\r\n[Russia]\r\nRussia@RU\r\n\r\n[[United States]]\r\nNew York@US-NY\r\n"
      "Texas@US-TX\nnot a state\r\n[Empty]";
  const std::vector<chartdata::TCountry> countries = chartdata::ParseTownIndex(text);
  const std::vector<chartdata::TCountry> expected = {
      {"Russia", {"Russia@RU"}},
      {"United States", {"New York@US-NY", "Texas@US-TX", "not a state"}},
      {"Empty", {}}};
  EXPECT_EQ(countries, expected);
  EXPECT_EQ(chartdata::ParseTownIndex(chartdata::TownIndexText(countries)), countries);
  EXPECT_EQ(chartdata::StateShownName("New York@US-NY"), "New York");
  EXPECT_EQ(chartdata::StateSectionName("New York@US-NY"), "US-NY");
  EXPECT_EQ(chartdata::StateSectionName("a@b@c"), "b@c");

  const std::string file = testing_support::TestHome() + "TOWNS.NDX";
  ASSERT_TRUE(chartdata::WriteTownIndex(file, {{"Österreich", {"Wien@AT"}}}));
  auto read = chartdata::ReadTownIndex(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->front().Name, "Österreich");
  EXPECT_FALSE(chartdata::ReadTownIndex(testing_support::TestHome() + "missing.ndx"));
}

TEST(TownAtlasSections, AStateListsItsTownsAndKeepsItsZoneLines) {
  chartdata_test::WriteSmallAtlas();
  foundation::TMultiFile file;
  ASSERT_TRUE(file.Open(testing_support::TestHome() + "TOWNS.ND"));
  chartdata::AtlasState state = chartdata::ReadAtlasState(file, "US-NY");
  EXPECT_EQ(state.Names, (std::vector<std::string>{"Albany", "Buffalo", "New York City"}));
  EXPECT_EQ(state.TownLines.front(), "Albany 42N3900 73W4500@TIME1");
  EXPECT_EQ(state.ZoneLines,
            std::vector<std::string>{"TIME1=5W00ST,4/1/1990 5W00SZ,10/27/1990 5W00ST"});
  state = chartdata::ReadAtlasState(file, "RU");
  EXPECT_EQ(state.Names, (std::vector<std::string>{"Moscow", "Tula"}));
  EXPECT_TRUE(chartdata::ReadAtlasState(file, "XX").TownLines.empty());

  const std::vector<chartdata::TCountry> index = chartdata::RebuildTownIndex(file);
  const std::vector<chartdata::TCountry> expected = {
      {"United States", {"New York@US-NY", "Texas@US-TX"}}, {"Russia", {"Russia@RU"}}};
  ASSERT_EQ(index.size(), expected.size());
  for (size_t i = 0; i < index.size(); ++i) {
    EXPECT_EQ(index[i].Name, expected[i].Name);
    EXPECT_EQ(index[i].Entries, expected[i].Entries);
  }
}

TEST(TownAtlasSections, TheAtlasFindsTheRememberedTown) {
  chartdata_test::WriteSmallAtlas();
  EXPECT_TRUE(chartdata::AtlasAvailable());
  chartdata::TownAtlas atlas;
  ASSERT_TRUE(atlas.Open());
  auto albany = atlas.FindTown("United States", "New York@US-NY", "Albany", NoonOf(1990, 7, 1));
  ASSERT_TRUE(albany);
  EXPECT_DOUBLE_EQ(albany->Zone, -4);
  EXPECT_FALSE(atlas.FindTown("United States", "Texas@US-TX", "Austin", 0));  // not in the index
  EXPECT_FALSE(atlas.FindTown("Russia", "Russia@RU", "Omsk", 0));
}

TEST(TownAtlasOptions, TheLastChoiceIsKeptInItsFile) {
  EXPECT_EQ(chartdata::LoadAtlasOptions(), chartdata::AtlasOptions{});
  const chartdata::AtlasOptions chosen{std::string(60, 'c'), "Texas@US-TX", "Austin 30N1600"};
  ASSERT_TRUE(chartdata::SaveAtlasOptions(chosen));
  const chartdata::AtlasOptions read = chartdata::LoadAtlasOptions();
  EXPECT_EQ(read.CurrentCountry, std::string(50, 'c'));
  EXPECT_EQ(read.CurrentState, "Texas@US-TX");
  EXPECT_EQ(read.CurrentTown, "Austin 30N1600");
  EXPECT_NE(testing_support::ReadFileBytes(testing_support::TestHome() + "DDataTownsOptions.ini")
                .find("[Options]"),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// The atlas shipped with the program

std::string ShippedAtlas() { return chartdata_test::ShippedAtlasFolder(); }

TEST(TownAtlasShipped, ZonesOfNewYorkAndMoscowFollowTheirHistory) {
  chartdata::TownAtlas atlas;
  ASSERT_TRUE(atlas.Open(ShippedAtlas()));
  struct Case {
    const char* country;
    const char* state;
    const char* town;
    double t;
    double zone;
    int kind;
  } cases[] = {
      {"United States", "New York@US-NY", "New York City ", NoonOf(1990, 7, 1), -4, chartdata::ZoneSummer},
      {"United States", "New York@US-NY", "New York City ", NoonOf(1990, 1, 1), -5, chartdata::ZoneStandard},
      {"United States", "New York@US-NY", "New York City ", NoonOf(1943, 1, 1), -4, chartdata::ZoneWar},
      {"Russia", "Russia@RU", "Moscow ", NoonOf(2012, 1, 1), 4, chartdata::ZoneStandard},
      {"Russia", "Russia@RU", "Moscow ", NoonOf(2012, 7, 1), 4, chartdata::ZoneStandard},
      {"Russia", "Russia@RU", "Moscow ", NoonOf(1981, 7, 1), 4, chartdata::ZoneSummer},
      {"Russia", "Russia@RU", "Moscow ", NoonOf(2020, 7, 1), 3, chartdata::ZoneStandard},
      {"Russia", "Russia@RU", "Moscow ", NoonOf(1850, 7, 1), 2.3028, chartdata::ZoneLocalMean},
      // Summer time goes on by the rule in force through 2100, in the southern hemisphere up
      // to the end of the summer that 2100 begins.
      {"United States", "New York@US-NY", "New York City ", NoonOf(2040, 7, 1), -4, chartdata::ZoneSummer},
      {"United States", "New York@US-NY", "New York City ", NoonOf(2100, 7, 1), -4, chartdata::ZoneSummer},
      {"United States", "New York@US-NY", "New York City ", NoonOf(2100, 12, 1), -5, chartdata::ZoneStandard},
      {"Chile", "Chile@CL", "Santiago ", NoonOf(2100, 12, 15), -3, chartdata::ZoneSummer},
      {"Chile", "Chile@CL", "Santiago ", NoonOf(2101, 6, 15), -4, chartdata::ZoneStandard},
      // Dublin's mean time of 1916 (-0:25:21) and its summer time (+0:34:39), to the minute.
      {"Ireland", "Ireland@IE", "Dublin ", NoonOf(1916, 1, 1), -0.25, chartdata::ZoneStandard},
      {"Ireland", "Ireland@IE", "Dublin ", NoonOf(1916, 7, 1), 0.35, chartdata::ZoneStandard},
      {"Ireland", "Ireland@IE", "Dublin ", NoonOf(1917, 7, 1), 1, chartdata::ZoneSummer},
  };
  for (const Case& c : cases) {
    const auto town = atlas.FindTown(c.country, c.state, c.town, c.t);
    ASSERT_TRUE(town) << c.town;
    EXPECT_NEAR(town->Zone, c.zone, 1e-9) << c.town << " " << c.t;
    EXPECT_EQ(town->Kind, c.kind) << c.town << " " << c.t;
  }
  // The default choice is a town of this atlas.
  const chartdata::AtlasOptions defaults;
  const auto moscow = atlas.FindTown(defaults.CurrentCountry, defaults.CurrentState,
                                     defaults.CurrentTown, NoonOf(2000, 1, 1));
  ASSERT_TRUE(moscow);
  EXPECT_EQ(moscow->Name, "Moscow");
  EXPECT_NEAR(moscow->Latitude, 55.4508, 1e-9);
}

TEST(TownAtlasShipped, TheMapMarkOfATownSitsOnLand) {
  chartdata::TownAtlas atlas;
  ASSERT_TRUE(atlas.Open(ShippedAtlas()));
  const QImage map(QString::fromStdString(ShippedAtlas() + chartdata::AtlasMapFileName));
  ASSERT_FALSE(map.isNull());
  EXPECT_EQ(map.width(), 2 * map.height());
  const QRgb sea = map.pixel(2, map.height() / 2 + 20);  // the Pacific off the equator
  for (const QPoint& atSea : {chartdata::MapMarkPosition(10, -40, map.size()),
                              chartdata::MapMarkPosition(-35, 80, map.size()),
                              chartdata::MapMarkPosition(40, -140, map.size())})
    EXPECT_EQ(map.pixel(atSea), sea);
  struct Place {
    const char* country;
    const char* state;
    const char* town;
  } towns[] = {
      {"Russia", "Russia@RU", "Moscow "},          {"United States", "Colorado@US-CO", "Denver "},
      {"Mongolia", "Mongolia@MN", "Ulan Bator "},  {"Australia", "Australia@AU", "Alice Springs "},
      {"Brazil", "Brazil@BR", "Brasília "},        {"Chad", "Chad@TD", "N'Djamena "},
      {"New Zealand", "New Zealand@NZ", "Hamilton "},
  };
  for (const Place& p : towns) {
    const auto town = atlas.FindTown(p.country, p.state, p.town, 0);
    ASSERT_TRUE(town) << p.town;
    const QPoint mark = chartdata::MapMarkPosition(town->Latitude, town->Longitude, map.size());
    EXPECT_NE(map.pixel(mark), sea) << p.town;
  }
}

}  // namespace
