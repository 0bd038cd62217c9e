// The chart-file converter's readers against fixtures written from the foreign layouts
// (tests/data/chartdata/chart_db/make_fixtures.py), and its writers.

#include "chartdata/chart_file_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chartdata/chart_db_file.h"
#include "chartdata_test_support.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using foundation::ChartHeaderRecord;
using testing_support::ReadFileBytes;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

std::string Fixture(const std::string& name) {
  return chartdata_test::CopyFixture("chart_db/" + name, name);
}

ConvertedCharts Convert(const std::string& path, ConverterFormat format) {
  foundation::Result<ConvertedCharts> read = ReadChartsForConversion(path, format);
  EXPECT_TRUE(read.ok()) << read.outcome().message();
  return read ? *read : ConvertedCharts();
}

// One expected chart: name, place, date, packed time, zone, latitude and longitude.
struct Expected {
  const char* name;
  const char* place;
  int year, month, day;
  double time, zone, lat, lon;
};

void ExpectCharts(const ConvertedCharts& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.Charts.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const ChartHeaderRecord& c = got.Charts[i];
    const Expected& w = want[i];
    SCOPED_TRACE(w.name);
    EXPECT_EQ(c.Name, w.name);
    EXPECT_EQ(c.Place, w.place);
    EXPECT_EQ(c.Year, w.year);
    EXPECT_EQ(c.Month, w.month);
    EXPECT_EQ(c.Day, w.day);
    EXPECT_NEAR(c.LocalTime, w.time, 1e-9);
    EXPECT_NEAR(c.Zone, w.zone, 1e-9);
    EXPECT_NEAR(c.Latitude, w.lat, 1e-9);
    EXPECT_NEAR(c.Longitude, w.lon, 1e-9);
    EXPECT_EQ(c.Height, 0.0);
  }
}

TEST(ChartFileConverter, TextFormatsReadTheirFixtures) {
  const ConvertedCharts asc = Convert(Fixture("charts.ASC"), ConvertSolarFireAsc);
  ExpectCharts(asc, {{"Smith. John", "New York. NY", 1990, 7, 1, 9.3015, -4.0, 40.4251, -74.0023},
                     {"Ivanov", "Москва", 1981, 4, 1, 23.3, 3.0, 55.45, 37.35}});
  EXPECT_EQ(asc.Errors, (std::vector<std::string>{"\"Bad\",19x0,1,1,0,0,0,0,\"\",\"X\",0,0"}));

  const ConvertedCharts qck = Convert(Fixture("charts.QCK"), ConvertQuickChart);
  ExpectCharts(qck, {{"Quick One", "", 1976, 7, 4, 14.3, -5.0, 40.423, -74.0023},
                     {"Mac Month", "", 1964, 3, 15, 0.0509, 3.0, -55.45, 37.35}});
  ASSERT_EQ(qck.Errors.size(), 1u);
  EXPECT_EQ(qck.Errors[0].substr(0, 9), "Bad Month");

  const ConvertedCharts zbs = Convert(Fixture("charts.ZBS"), ConvertZet);
  ExpectCharts(zbs, {{"Zet One", "New York", 1990, 3, 5, 9.3, -5.0, 40.4251, -74.0023},
                     {"Zet Two", "Москва", 1981, 4, 1, 23.3, 3.0, 55.45, 37.35},
                     {"Zet Half", "Somewhere", 2000, 1, 1, 0, -0.3, -10.203, -20.3}});
  ASSERT_EQ(zbs.Errors.size(), 1u);
  EXPECT_EQ(zbs.Errors[0].substr(0, 4), "Bad;");
}

TEST(ChartFileConverter, SolarFireBinariesReadTheirFixtures) {
  // The files' sizes are multiples of one record size only: that version is read whatever
  // was chosen.
  for (ConverterFormat chosen : {ConvertSolarFireV12, ConvertSolarFireV34, ConvertSolarFireV5}) {
    SCOPED_TRACE(chosen);
    ExpectCharts(Convert(Fixture("v12.CHT"), chosen),
                 {{"Alpha", "London", 1985, 6, 15, 14.053, 0, 51.3, -0.07},
                  {"Bravo", "Paris", 1999, 8, 11, 11.03, 1.0, 48.5124, 2.2045}});
    // The latitude's seconds read 0 (the byte named for them holds the longitude's).
    ExpectCharts(Convert(Fixture("v34.CHT"), chosen),
                 {{"Charlie", "Madrid", 1970, 2, 3, 6.451, 1.0, 40.25, -3.4215},
                  {"Delta", "Rio", 1960, 1, 20, 0, -3.0, -22.54, -43.123}});
    ExpectCharts(Convert(Fixture("v5.CHT"), chosen),
                 {{"Echo with a name of forty characters ab", "Tokyo", 2001, 9, 11, 8.464, 9.0,
                   35.4122, 139.413}});
  }
}

TEST(ChartFileConverter, FileSizeDecidesOnlyWhenOneRecordSizeFits) {
  const struct {
    uint64_t size;
    ConverterFormat chosen, read;
  } cases[] = {{2530, ConvertSolarFireV34, ConvertSolarFireV34},  // 110 and 115 both fit
               {2530, ConvertSolarFireV12, ConvertSolarFireV12},
               {3300, ConvertSolarFireV12, ConvertSolarFireV34},
               {3300, ConvertSolarFireV5, ConvertSolarFireV34},
               {584, ConvertSolarFireV12, ConvertSolarFireV5},
               {1001, ConvertSolarFireV5, ConvertSolarFireV5},
               {3300, ConvertZet, ConvertZet}};
  for (const auto& c : cases)
    EXPECT_EQ(SolarFireVersionBySize(c.chosen, c.size), c.read) << c.size << " " << c.chosen;
}

TEST(ChartFileConverter, ACutBinaryRecordIsReportedByNameAndEndsTheReading) {
  std::string bytes = ReadFileBytes(testing_support::TestDataPath("chartdata/chart_db/v12.CHT"));
  bytes.resize(115 + 60);
  const ConvertedCharts got = ReadSolarFireCharts(bytes, ConvertSolarFireV12);
  ASSERT_EQ(got.Charts.size(), 1u);
  EXPECT_EQ(got.Errors, (std::vector<std::string>{"Bravo"}));
}

TEST(ChartFileConverter, QuickChartLatitudeTakesTwoOrThreeDegreeDigits) {
  const std::string head = "Name                   JAN 01  200001:00:00 AM      0:00000E00 00 ";
  for (const auto& [lat, want] : {std::pair{"40N42 30", 40.423},
                                  {"40S42 30", -40.423},
                                  {"040N42 30", 40.423},
                                  {"123S01 02", -123.0102}}) {
    ChartHeaderRecord c;
    ASSERT_TRUE(ReadQuickChartLine(head + lat, c)) << lat;
    EXPECT_NEAR(c.Latitude, want, 1e-9) << lat;
  }
  ChartHeaderRecord c;
  EXPECT_FALSE(ReadQuickChartLine(head + "4xN42 30", c));
  EXPECT_FALSE(ReadQuickChartLine(head.substr(0, 44) + "XM" + head.substr(46) + "40N42 30", c));
}

ChartHeaderRecord Header(const char* name, int year, int month, int day, double time, double zone,
                         const char* place, double lat, double lon) {
  ChartHeaderRecord h;
  h.Name = name;
  h.Year = year;
  h.Month = month;
  h.Day = day;
  h.LocalTime = time;
  h.Zone = zone;
  h.Place = place;
  h.Latitude = lat;
  h.Longitude = lon;
  return h;
}

TEST(ChartFileConverter, ZetLinesReadBack) {
  const ChartHeaderRecord c =
      Header("Half; an hour", 2000, 1, 2, 3.0405, -0.3, "Some;where", -33.523, 151.123);
  EXPECT_EQ(ZetLine(c),
            "Half an hour; 2.1.2000 ; 03:04:05; -00:30; Somewhere; 33°52'30\"S; 151°12'30\"E");
  const std::string path = TestHome() + "out.ZBS";
  ASSERT_TRUE(WriteChartsAsZet(std::vector{c}, path).ok());
  // Windows-1251 on disk: the degree sign is one byte.
  EXPECT_NE(ReadFileBytes(path).find("33\xB0"
                                     "52"),
            std::string::npos);
  const ConvertedCharts back = Convert(path, ConvertZet);
  ExpectCharts(back, {{"Half an hour", "Somewhere", 2000, 1, 2, 3.0405, -0.3, -33.523, 151.123}});

  // A line break in a text (a binary chart can hold one) keeps the chart on its line.
  const ChartHeaderRecord broken =
      Header("Two\r\nlines", 2000, 1, 2, 3.0405, -0.3, "Some\nwhere", -33.523, 151.123);
  ASSERT_TRUE(WriteChartsAsZet(std::vector{broken, c}, path).ok());
  const ConvertedCharts both = Convert(path, ConvertZet);
  EXPECT_TRUE(both.Errors.empty());
  ASSERT_EQ(both.Charts.size(), 2u);
  EXPECT_EQ(both.Charts[0].Place, "Some where");
}

TEST(ChartFileConverter, AscRoundTripKeepsTheMomentAndFourDecimals) {
  const std::vector<ChartHeaderRecord> charts{
      Header("Quoted \"name\"", 1990, 7, 1, 9.3015, -4.0, "New York, NY", 40.4251, -74.0023),
      Header("East", 1981, 4, 1, 23.3, 5.3, "Delhi", 28.3649, 77.1230)};
  const std::string path = TestHome() + "out.ASC";
  ASSERT_TRUE(WriteChartsAsAsc(charts, path).ok());
  const std::string text = platform::DecodeFileText(ReadFileBytes(path));
  EXPECT_EQ(text.substr(0, text.find('\r')), SolarFireAscHeaderLine());
  EXPECT_EQ(SolarFireAscLine(charts[0]),
            "\"Quoted name\",1990,7,1,9,30,15,4.0000,\"\",\"New York, NY\",-74.0064,40.7142");
  const ConvertedCharts back = Convert(path, ConvertSolarFireAsc);
  ASSERT_EQ(back.Charts.size(), 2u);
  EXPECT_TRUE(back.Errors.empty());
  for (size_t i = 0; i < 2; ++i) {
    const ChartHeaderRecord& a = charts[i];
    const ChartHeaderRecord& b = back.Charts[i];
    EXPECT_EQ(b.Year, a.Year);
    EXPECT_EQ(b.Month, a.Month);
    EXPECT_EQ(b.Day, a.Day);
    EXPECT_EQ(b.LocalTime, a.LocalTime);
    EXPECT_NEAR(foundation::DmsToDeg(b.Zone), foundation::DmsToDeg(a.Zone), 0.0001);
    EXPECT_NEAR(foundation::DmsToDeg(b.Latitude), foundation::DmsToDeg(a.Latitude), 0.0001);
    EXPECT_NEAR(foundation::DmsToDeg(b.Longitude), foundation::DmsToDeg(a.Longitude), 0.0001);
  }
  EXPECT_EQ(back.Charts[0].Place, "New York. NY");
}

TEST(ChartFileConverter, PavOutputIsAChartDatabaseAndDatabasesConvert) {
  const ConvertedCharts zbs = Convert(Fixture("charts.ZBS"), ConvertZet);
  const std::string path = TestHome() + "converted.PAV";
  ASSERT_TRUE(WriteChartsAsPav(zbs.Charts, path).ok());
  foundation::Result<ChartDbContents> db = ReadChartDbFile(path);
  ASSERT_TRUE(db.ok());
  ASSERT_EQ(db->Records.size(), 3u);
  EXPECT_EQ(db->Records[1].Name, "Zet Two");
  EXPECT_EQ(db->Records[1].Origin, 0);
  EXPECT_TRUE(db->Records[1].Note.Title.empty());
  ExpectCharts(Convert(path, ConvertCorvanePavilon),
               {{"Zet One", "New York", 1990, 3, 5, 9.3, -5.0, 40.4251, -74.0023},
                {"Zet Two", "Москва", 1981, 4, 1, 23.3, 3.0, 55.45, 37.35},
                {"Zet Half", "Somewhere", 2000, 1, 1, 0, -0.3, -10.203, -20.3}});
  // The record of the WDD fixture marked deleted is not converted.
  EXPECT_EQ(Convert(Fixture("charts.WDD"), ConvertCorvaneWindows).Charts.size(), 2u);
  EXPECT_FALSE(ReadChartsForConversion(TestHome() + "missing.ASC", ConvertSolarFireAsc).ok());
}

}  // namespace
