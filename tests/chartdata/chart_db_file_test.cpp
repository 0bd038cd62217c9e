// Chart database files of the five kinds against hand-made fixtures (tests/data/chartdata/
// chart_db, written field by field from the stored layouts by make_fixtures.py).

#include "chartdata/chart_db_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chartdata/chart_db_record.h"
#include "chartdata/option_arrays.h"
#include "chartdata_test_support.h"
#include "foundation/chart_accessors.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using chartdata_test::CopyFixture;
using foundation::ChartRecord;
using testing_support::ReadFileBytes;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

std::string Fixture(const std::string& name) { return CopyFixture("chart_db/" + name, name); }

ChartDbContents Read(const std::string& path) {
  foundation::Result<ChartDbContents> db = ReadChartDbFile(path);
  EXPECT_TRUE(db.ok()) << db.outcome().message();
  return db ? *db : ChartDbContents();
}

int16_t I16At(const std::string& bytes, size_t offset) {
  int16_t v;
  std::memcpy(&v, bytes.data() + offset, 2);
  return v;
}

// The chart settings the GLJ writer computes its positions with.
struct GljSettings {
  OptionRecordSet options;
  foundation::PlanetaryPictureRecord picture;
  astro::ChartSettings chart{options.calc, picture};
  ChartDbWriteOptions write{&chart, {}};
};

ChartDbRecord Chart(const char* name, int16_t year, int16_t month, int16_t day, double time,
                    double zone, double lat = 0, double lon = 0) {
  ChartDbRecord r;
  r.Name = name;
  r.Year = year;
  r.Month = month;
  r.Day = day;
  r.LocalTime = time;
  r.Zone = zone;
  r.Latitude = lat;
  r.Longitude = lon;
  return r;
}

TEST(ChartDbFile, KindsByExtension) {
  const struct {
    const char* name;
    ChartDbKind kind;
  } cases[] = {
      {"a.WDD", ChartDbWdd},       {"dir.x/a.wdd", ChartDbWdd}, {"A.Glj", ChartDbGlj},
      {"a.ddd", ChartDbDdd},       {"a.pav", ChartDbPav},       {"a.PAV_KQM1", ChartDbPav},
      {"a.PAV_KQM1X", ChartDbPav}, {"a.fil", ChartDbFil},       {"a.WDDX", ChartDbUnknown},
      {"a.TXT", ChartDbUnknown},   {"WDD", ChartDbUnknown},     {"c:\\db.x\\WDD", ChartDbUnknown}};
  for (const auto& c : cases) EXPECT_EQ(ChartDbKindOf(c.name), c.kind) << c.name;
}

TEST(ChartDbFile, WddPavAndDddReadTheirFixturesAndWriteThemBackByteForByte) {
  for (const char* name : {"charts.WDD", "charts.PAV", "charts.DDD"}) {
    SCOPED_TRACE(name);
    const std::string path = Fixture(name);
    const ChartDbContents db = Read(path);
    EXPECT_TRUE(db.Complete());
    const std::string copy = TestHome() + "copy" + std::string(name).substr(6);
    ASSERT_TRUE(WriteChartDbFile(db.Records, copy).ok());
    // The record of the WDD and PAV fixtures marked deleted is not listed and goes at the
    // rewrite: compare with it left out of the fixture.
    std::string expected = ReadFileBytes(path);
    if (db.Kind != ChartDbDdd) {
      ASSERT_EQ(db.Records.size(), 2u);
      EXPECT_EQ(db.Deleted, 1);
      EXPECT_EQ(db.Records[1].Name, "Sydney");
      const size_t size = db.Kind == ChartDbWdd ? WddRecordBytes : ChartDbRecordBytes;
      expected.erase(size, size);
    }
    EXPECT_EQ(ReadFileBytes(copy), expected);
  }
}

TEST(ChartDbFile, WddAndPavFieldsAsStored) {
  for (const char* name : {"charts.WDD", "charts.PAV"}) {
    SCOPED_TRACE(name);
    const std::string path = Fixture(name);
    const ChartDbContents db = Read(path);
    ASSERT_EQ(db.Records.size(), 2u);
    const ChartDbRecord& ny = db.Records[0];
    EXPECT_EQ(ny.Name, "New York test");
    EXPECT_EQ(ny.Place, "New York");
    EXPECT_EQ(ny.Year, 1990);
    EXPECT_EQ(ny.Month, 7);
    EXPECT_EQ(ny.Day, 1);
    EXPECT_EQ(ny.LocalTime, 9.3);
    EXPECT_EQ(ny.Zone, -4.0);
    EXPECT_EQ(ny.Latitude, 40.4251);
    EXPECT_EQ(ny.Longitude, -74.0023);
    EXPECT_EQ(ny.Height, 10.0);
    // The second record, marked deleted, reads as stored but is not listed.
    TBDFileLoader loader;
    ASSERT_TRUE(OpenChartDb(loader, path, db.Kind));
    ChartDbRecord deleted;
    EXPECT_EQ(ReadChartDbRecord(loader, deleted), ChartDbRead);
    EXPECT_EQ(ReadChartDbRecord(loader, deleted), ChartDbDeleted);
    EXPECT_EQ(deleted.Name, "Иванов Иван Петрович");
    EXPECT_EQ(deleted.Place, "Москва");
    EXPECT_EQ(deleted.Origin, 1);
    EXPECT_EQ(deleted.State, DeletedRecordState);
    EXPECT_EQ(ReadChartDbRecord(loader, deleted), ChartDbRead);
    EXPECT_TRUE(ChartDbEof(loader));
    if (db.Kind == ChartDbPav) {
      EXPECT_EQ(ny.Note.Title, "nyc@example.org");
      EXPECT_EQ(ny.Note.Text, "5th Avenue\r10001");
    } else {
      EXPECT_TRUE(ny.Note.Title.empty() && ny.Note.Text.empty());
    }
  }
}

TEST(ChartDbFile, DddLinesAreUniversalTimeWithTheNameInCodePage866) {
  const ChartDbContents db = Read(Fixture("charts.DDD"));
  ASSERT_EQ(db.Records.size(), 4u);
  EXPECT_EQ(db.Records[0].Name, "New_York_test");
  EXPECT_EQ(db.Records[0].LocalTime, 13.3);
  EXPECT_EQ(db.Records[0].Zone, 0.0);
  EXPECT_EQ(db.Records[0].Latitude, 40.4251);
  EXPECT_EQ(db.Records[0].Longitude, -74.0023);
  EXPECT_EQ(db.Records[1].Name, "Иванов_Иван_Петрович");
  EXPECT_EQ(db.Records[2].Latitude, 0.0);  // no coordinate part
  EXPECT_EQ(db.Records[3].Day, 30);
  EXPECT_EQ(db.Records[3].Latitude, -33.523);
}

TEST(ChartDbFile, DddRoundTripKeepsTheMomentAndLosesTheZone) {
  const struct {
    double time;
    double zone;
    int16_t day;
    double readTime;
  } cases[] = {{23.3, 3.0, 1, 20.3}, {1.0, 3.0, 31, 22.0}, {9.3, -4.0, 1, 13.3}};
  for (const auto& c : cases) {
    const ChartDbRecord r = Chart("A chart", 1990, 8, 1, c.time, c.zone, 55.45, 37.35);
    ChartDbRecord back;
    ASSERT_TRUE(DddLineToDbRecord(DecodeDddLine(DbRecordToDddLine(r), false), back));
    EXPECT_EQ(back.Day, c.day) << c.time;
    EXPECT_EQ(back.Month, c.day == 31 ? 7 : 8);
    EXPECT_EQ(back.LocalTime, c.readTime);
    EXPECT_EQ(back.Zone, 0.0);
    EXPECT_EQ(back.Name, "A_chart");
  }
  EXPECT_EQ(DbRecordToDddLine(Chart("Zero", 2000, 1, 1, 12, 0)), "Zero 1.1.2000.12:0000");
  EXPECT_EQ(DbRecordToDddLine(Chart("Trailing  ", 2000, 1, 1, 0.15, 0, -0.3, 0)),
            "Trailing 1.1.2000.0:1500(-0.3000,0.0000)");
  // A name that would leave the line without its first word is written as "_".
  ChartDbRecord unnamed;
  ASSERT_TRUE(DddLineToDbRecord(DbRecordToDddLine(Chart(" ", 2000, 1, 1, 12, 0)), unnamed));
  EXPECT_EQ(unnamed.Name, "_");
  EXPECT_FALSE(DddLineToDbRecord("Name 1.x.2000.12:00", unnamed));
  // A moment whose universal date lies beyond the years a record holds would write a line that
  // does not read back: the file is not written.
  const std::string path = WriteHomeFile("kept.DDD", "Kept 1.1.2000.12:0000\r\n");
  const std::vector<ChartDbRecord> far{Chart("Far", 1990, 1, 1, 6e9, 0)};
  EXPECT_EQ(WriteChartDbFile(far, path).code(), ChartDbUnwritableCode);
  EXPECT_EQ(ReadFileBytes(path), "Kept 1.1.2000.12:0000\r\n");
}

TEST(ChartDbFile, DddLinesReadOnlyDatesTimesAndPlacesThatExist) {
  const struct {
    const char* text;
    bool reads;
  } cases[] = {
      {"29.2.2000.23:5959(90.0000,-180.0000)", true},
      {"4.10.1582.0:0000(-90.0000,180.0000)", true},  // the last Julian day
      {"15.10.1582.12:0000", true},                   // the first Gregorian day
      {"1.1.3000.0:0000", true},
      {"0.1.2000.12:0000", false},
      {"32.1.2000.12:0000", false},
      {"31.4.2000.12:0000", false},
      {"29.2.1900.12:0000", false},  // no leap year
      {"10.10.1582.12:0000", false},  // dropped by the calendar change
      {"1.13.2000.12:0000", false},
      {"1.0.2000.12:0000", false},
      {"1.1.3001.12:0000", false},
      {"1.1.2000.24:0000", false},
      {"1.1.2000.-1:0000", false},
      {"1.1.2000.9:6000", false},
      {"1.1.2000.9:3060", false},
      {"1.1.2000.9:3000(90.0001,0.0000)", false},
      {"1.1.2000.9:3000(-91.0000,0.0000)", false},
      {"1.1.2000.9:3000(45.6000,0.0000)", false},
      {"1.1.2000.9:3000(45.0000,180.0001)", false},
      {"1.1.2000.9:3000(45.0000,-200.0000)", false},
      {"1.1.2000.9:3000(45.0000,10.0060)", false},
  };
  for (const auto& c : cases) {
    ChartDbRecord r = Chart("Before", 1990, 1, 1, 0, 0);
    EXPECT_EQ(DddLineToDbRecord(std::string("Name ") + c.text, r), c.reads) << c.text;
    EXPECT_EQ(r.Name, c.reads ? "Name" : "Before") << c.text;
  }
  // A line out of range is left out of the list and keeps the file from being rewritten.
  const std::string path =
      WriteHomeFile("ranges.DDD", "Good 1.1.2000.12:0000\r\nBad 31.4.2000.12:0000\r\n");
  const ChartDbContents db = Read(path);
  EXPECT_EQ(db.Records.size(), 1u);
  EXPECT_EQ(db.Unread, 1);
}

TEST(ChartDbFile, WrittenDddFilesReadBackTheSame) {
  // Local times and zones that move the universal date across days, months and years, places in
  // every quadrant, and a stored place of 60 minutes, which is written as the next degree.
  const std::vector<ChartDbRecord> charts{
      Chart("Before midnight", 1999, 12, 31, 23.5959, 0, 40.4251, -74.0023),
      Chart("East of Greenwich", 2000, 1, 1, 1.0, 3.0, -33.523, 151.12),
      Chart("West of Greenwich", 2000, 2, 28, 22.3, -5.3, 0.0005, -0.0001),
      Chart("Leap day", 2000, 2, 29, 12.0, 0, 89.5959, 179.5959),
      Chart("Sixty minutes", 2024, 6, 1, 12.0, 0, 45.6, -10.0060)};
  const std::string path = TestHome() + "written.DDD";
  ASSERT_TRUE(WriteChartDbFile(charts, path).ok());
  const std::string first = ReadFileBytes(path);
  const ChartDbContents db = Read(path);
  ASSERT_TRUE(db.Complete());
  ASSERT_EQ(db.Records.size(), charts.size());
  for (size_t i = 0; i < charts.size(); ++i) {
    const ChartDbRecord& back = db.Records[i];
    SCOPED_TRACE(back.Name.str());
    ChartRecord written{}, read{};
    DbRecordToChartHeader(charts[i], written);
    DbRecordToChartHeader(back, read);
    EXPECT_NEAR(foundation::ChartT(read), foundation::ChartT(written), 1e-12);
    EXPECT_NEAR(foundation::DmsToDeg(back.Latitude), foundation::DmsToDeg(charts[i].Latitude), 1e-9);
    EXPECT_NEAR(foundation::DmsToDeg(back.Longitude), foundation::DmsToDeg(charts[i].Longitude),
                1e-9);
  }
  EXPECT_EQ(db.Records[0].Day, 31);
  EXPECT_EQ(db.Records[1].Year, 1999);  // 22:00 UT of New Year's Eve
  EXPECT_EQ(db.Records[2].Month, 2);
  EXPECT_EQ(db.Records[2].Day, 29);  // 4:00 UT
  EXPECT_EQ(db.Records[4].Latitude, 46.0);
  EXPECT_EQ(db.Records[4].Longitude, -10.01);
  ASSERT_TRUE(WriteChartDbFile(db.Records, path).ok());
  EXPECT_EQ(ReadFileBytes(path), first);
  // A place beyond the poles cannot be written: the file stays as it was.
  const std::vector<ChartDbRecord> far{Chart("Far", 2000, 1, 1, 12, 0, 95.0, 0)};
  EXPECT_EQ(WriteChartDbFile(far, path).code(), ChartDbUnwritableCode);
  EXPECT_EQ(ReadFileBytes(path), first);
}

TEST(ChartDbFile, GljHeaderReadsAsStored) {
  const ChartDbContents db = Read(Fixture("charts.GLJ"));
  ASSERT_EQ(db.Records.size(), 2u);
  const ChartDbRecord& west = db.Records[1];
  EXPECT_EQ(west.Name, "Zone west");
  EXPECT_EQ(west.Year, 1990);
  EXPECT_EQ(west.Month, 3);
  EXPECT_EQ(west.Day, 5);
  EXPECT_EQ(west.LocalTime, 9.3);
  EXPECT_EQ(west.Zone, -5.0);
  EXPECT_EQ(west.Latitude, 40.4251);
  EXPECT_EQ(west.Longitude, -74.0023);
  EXPECT_TRUE(west.Place.empty());
}

TEST(ChartDbFile, GljWritesTheFixtureHeaderAndThePositionsOfTheMoment) {
  GljSettings s;
  const std::string fixture = ReadFileBytes(Fixture("charts.GLJ"));
  const ChartDbContents db = Read(TestHome() + "charts.GLJ");
  std::vector<int> progress;
  s.write.Progress = [&](int percent) { progress.push_back(percent); };
  const std::string copy = TestHome() + "copy.GLJ";
  ASSERT_TRUE(WriteChartDbFile(db.Records, copy, s.write).ok());
  const std::string written = ReadFileBytes(copy);
  ASSERT_EQ(written.size(), fixture.size());
  EXPECT_EQ(progress, (std::vector<int>{0, 100}));
  for (size_t record = 0; record < 2; ++record) {
    const size_t base = record * GljRecordBytes;
    // The moment, the place, the mark and the name as stored; the unused bytes zero.
    EXPECT_EQ(written.substr(base, 69), fixture.substr(base, 69)) << record;
    EXPECT_EQ(written.substr(base + 107, 16), std::string(16, '\0'));
    EXPECT_EQ(written.substr(base + 161, 66), std::string(66, '\0'));
    // The extra bodies are missing without their routine: stored as 0.
    for (size_t offset : {95, 97, 99, 101, 103, 105}) EXPECT_EQ(I16At(written, base + offset), 0);
    EXPECT_NE(I16At(written, base + 91), 0);  // the Ascendant
  }
  // 20 December 1992: Venus at 313.0814° (313°04'), Mars retrograde at about 112°.
  EXPECT_NEAR(I16At(written, 69 + 2 * 3), 18784, 1);
  EXPECT_LT(I16At(written, 69 + 2 * 4), -6600);
  EXPECT_GT(I16At(written, 69 + 2 * 4), -6900);
  EXPECT_GT(I16At(written, 69 + 2 * 0), 0);  // the Sun moves forward
}

TEST(ChartDbFile, GljStoresZonesWestAndNamesOf24Characters) {
  GljSettings s;
  const struct {
    double zone;
    int16_t stored;
  } zones[] = {{-5.0, 300}, {-0.3, 30}, {3.3, -210}, {0, 0}};
  for (const auto& z : zones) {
    const std::string bytes = DbRecordToPackedRecord(
        Chart("A name of thirty characters..", 2000, 1, 1, 12, z.zone), s.chart);
    EXPECT_EQ(I16At(bytes, 8), z.stored) << z.zone;
    ChartDbRecord back;
    ASSERT_TRUE(GljRecordToDbRecord(bytes, back));
    EXPECT_EQ(back.Zone, z.zone);
    EXPECT_EQ(back.Name, "A name of thirty charact");
  }
  // Times and coordinates keep their sign through the stored seconds.
  const ChartDbRecord odd = Chart("Odd", 2000, 1, 1, -1.3, 0, -0.3015, 0.0001);
  ChartDbRecord back;
  ASSERT_TRUE(GljRecordToDbRecord(DbRecordToPackedRecord(odd, s.chart), back));
  EXPECT_DOUBLE_EQ(back.LocalTime, -1.3);
  EXPECT_DOUBLE_EQ(back.Latitude, -0.3015);
  EXPECT_DOUBLE_EQ(back.Longitude, 0.0001);
}

TEST(ChartDbFile, FilReadsItsFieldsAndIsNeverWritten) {
  const std::string path = Fixture("charts.FIL");
  TBDFileLoader loader;
  ASSERT_TRUE(OpenChartDb(loader, path, ChartDbKindOf(path)));
  EXPECT_EQ(ChartDbRecordCount(loader), 2);
  ChartDbRecord r;
  r.Height = 7;
  r.Origin = 1;
  r.Note.Title = "left over";
  EXPECT_EQ(ReadChartDbRecord(loader, r), ChartDbRead);
  EXPECT_EQ(r.Name, "Fil chart");
  EXPECT_EQ(r.Place, "Berlin");
  EXPECT_EQ(r.Year, 1945);
  EXPECT_EQ(r.Month, 5);
  EXPECT_EQ(r.Day, 9);
  EXPECT_DOUBLE_EQ(r.LocalTime, 22.43);
  EXPECT_DOUBLE_EQ(r.Latitude, 52.31);
  EXPECT_DOUBLE_EQ(r.Longitude, 13.24);
  EXPECT_EQ(r.Zone, 2.0);
  EXPECT_EQ(r.Height, 0.0);
  EXPECT_EQ(r.Origin, 0);
  EXPECT_TRUE(r.Note.Title.empty());
  EXPECT_EQ(ReadChartDbRecord(loader, r), ChartDbFilFlagged);
  EXPECT_EQ(r.Name, "Flagged");
  EXPECT_TRUE(ChartDbEof(loader));
  CloseChartDb(loader);

  const ChartDbContents db = Read(path);
  EXPECT_EQ(db.Records.size(), 2u);
  const std::string before = ReadFileBytes(path);
  const foundation::Outcome rewrite = WriteChartDbFile(db.Records, path);
  EXPECT_FALSE(rewrite.ok());
  EXPECT_FALSE(rewrite.message().empty());
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_FALSE(WriteChartDbFile(db.Records, TestHome() + "charts.TXT").ok());
}

TEST(ChartDbFile, DeletedRecordIsNotListedAndGoesAtTheNextRewrite) {
  // What a list shows is what the file keeps: the list before and after an add differ by the
  // record added.
  const std::string path = Fixture("charts.WDD");
  ChartDbContents db = Read(path);
  ASSERT_EQ(db.Records.size(), 2u);
  ASSERT_TRUE(AddChartDbRecord(db, Chart("Added", 2001, 2, 3, 4.05, 1)).ok());
  EXPECT_EQ(db.Records.size(), 3u);
  const ChartDbContents again = Read(path);
  ASSERT_EQ(again.Records.size(), 3u);
  EXPECT_EQ(again.Records[0].Name, "New York test");
  EXPECT_EQ(again.Records[1].Name, "Sydney");
  EXPECT_EQ(again.Records[2].Name, "Added");
}

TEST(ChartDbFile, DeletingRecordsKeepsTheOthersInOrder) {
  const std::string path = TestHome() + "three.WDD";
  const std::vector<ChartDbRecord> three{Chart("One", 2000, 1, 1, 1, 0),
                                         Chart("Two", 2000, 1, 2, 2, 0),
                                         Chart("Three", 2000, 1, 3, 3, 0)};
  ASSERT_TRUE(WriteChartDbFile(three, path).ok());
  const std::vector<int> indices{0, 2, 7};
  ASSERT_TRUE(DeleteChartDbRecords(path, indices).ok());
  EXPECT_EQ(ReadFileBytes(path), DbRecordToWddRecord(three[1]));
  EXPECT_EQ(ReadFileBytes(path).size(), WddRecordBytes);
}

TEST(ChartDbFile, UnreadableRecordsAreSkippedAndTheFileIsNotRewritten) {
  // A WDD file cut inside its last record, a PAV record whose name length byte passes its field,
  // a DDD line whose date does not read.
  std::string wdd = ReadFileBytes(testing_support::TestDataPath("chartdata/chart_db/charts.WDD"));
  wdd.resize(wdd.size() - 100);
  std::string pav = ReadFileBytes(testing_support::TestDataPath("chartdata/chart_db/charts.PAV"));
  pav[ChartDbRecordBytes + 125] = static_cast<char>(101);
  const std::string ddd = "First 1.1.2000.12:0000\r\nBroken 1.x.2000\r\n\r\nThird 3.1.2000\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;
  } cases[] = {{"cut.WDD", wdd, {"New York test"}},  // the second is marked deleted
               {"bad.PAV", pav, {"New York test", "Sydney"}},
               {"bad.DDD", ddd, {"First", "Third"}}};
  GljSettings s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteHomeFile(c.name, c.bytes);
    ChartDbContents db = Read(path);
    std::vector<std::string> names;
    for (const ChartDbRecord& r : db.Records) names.push_back(r.Name.str());
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(db.Unread, 1);
    EXPECT_FALSE(db.Complete());

    const foundation::Outcome add = AddChartDbRecord(db, Chart("New", 2000, 1, 1, 1, 0));
    EXPECT_EQ(add.code(), ChartDbIncompleteCode);
    EXPECT_NE(add.message().find(c.name), std::string::npos) << add.message();
    EXPECT_EQ(db.Records.size(), c.names.size());
    const std::vector<int> first{0};
    EXPECT_EQ(DeleteChartDbRecords(path, first).code(), ChartDbIncompleteCode);
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
  }
}

TEST(ChartDbFile, BinaryLengthBytesAndDateFieldsAreChecked) {
  std::string pav = DbRecordToPavRecord(Chart("Name", 2000, 1, 1, 1, 0));
  ChartDbRecord r;
  EXPECT_TRUE(PavRecordToDbRecord(pav, r));
  const struct {
    size_t offset;
    uint8_t value;
  } bad[] = {{22, 79}, {125, 101}, {228, 71}};  // place, name, note title
  for (const auto& b : bad) {
    std::string broken = pav;
    broken[b.offset] = static_cast<char>(b.value);
    ChartDbRecord kept = Chart("Kept", 1999, 1, 1, 1, 0);
    EXPECT_FALSE(PavRecordToDbRecord(broken, kept)) << b.offset;
    EXPECT_EQ(kept.Name, "Kept");
  }
  // A FIL year that does not fit the record's 16 bits.
  std::string fil = ReadFileBytes(testing_support::TestDataPath("chartdata/chart_db/charts.FIL"));
  const int32_t year = 70000;
  std::memcpy(fil.data() + 4179, &year, 4);
  bool flagged;
  EXPECT_FALSE(FilRecordToDbRecord(fil, r, flagged));
  // An unterminated note text keeps the 69 characters its field holds.
  std::memset(pav.data() + 299, 'x', 70);
  ASSERT_TRUE(PavRecordToDbRecord(pav, r));
  EXPECT_EQ(r.Note.Text, std::string(69, 'x'));
}

TEST(ChartDbFile, ProtectedPavRecordsReadUnscrambledWithTheirCategory) {
  ChartDbRecord plain = Chart("Mozart", 1756, 1, 27, 20.0, 0.5, 47.48, 13.02);
  plain.Note.Title = "MU,Musician";
  plain.Note.Text = "gone";
  const std::string stored = ProtectPavRecord(DbRecordToPavRecord(plain), 77);
  EXPECT_TRUE(IsProtectedPavRecord(stored));
  EXPECT_EQ(stored.find("Mozart"), std::string::npos);
  const std::string path = WriteHomeFile("bank.PAV", stored + stored);
  const ChartDbContents db = Read(path);
  ASSERT_EQ(db.Records.size(), 2u);
  const ChartDbRecord& r = db.Records[1];
  EXPECT_EQ(r.Name, "Mozart@MU,Musician");
  EXPECT_EQ(r.Year, 1756);
  EXPECT_EQ(r.Day, 27);
  EXPECT_EQ(r.LocalTime, 20.0);
  EXPECT_EQ(r.Latitude, 47.48);
  EXPECT_EQ(r.Longitude, 13.02);
  EXPECT_EQ(r.Zone, 0.5);
  EXPECT_EQ(r.Note.Title, "MU,Musician");
  EXPECT_TRUE(r.Note.Text.empty());
  // Written back as held: plain.
  const std::string copy = TestHome() + "copy.PAV";
  ASSERT_TRUE(WriteChartDbFile(db.Records, copy).ok());
  EXPECT_FALSE(IsProtectedPavRecord(ReadFileBytes(copy)));
  EXPECT_EQ(Read(copy).Records[0].Name, "Mozart@MU,Musician");
}

TEST(ChartDbFile, CurrentChartsMirrorChartsOneToThree) {
  foundation::ChartTableArray charts{};
  foundation::InitChartTable(charts);
  charts[0].Year = 1990;
  charts[0].Note.Title = "title";
  TOperating_BD current;
  current.InitCurrentCharts(charts);
  ASSERT_EQ(current.Count(), 3);
  EXPECT_EQ(current.Record(0).Name, "No Name 1");
  EXPECT_EQ(current.Record(0).Note.Title, "title");
  EXPECT_EQ(current.Record(2).Name, "Event-1");
  ChartDbRecord r = current.Record(1);
  r.Origin = 1;
  r.State = DeletedRecordState;
  current.SetRecord(1, r);
  charts[1].Name = "Transit";
  current.RefreshCurrentCharts(charts);
  EXPECT_EQ(current.Record(1).Name, "Transit");
  EXPECT_EQ(current.Record(1).Origin, 1);
  EXPECT_EQ(current.Record(1).State, DeletedRecordState);
}

}  // namespace
