/*
 * Tests the functions that read and fill a chart record: its moment in T, place and date texts,
 * object flags, blocks of positions, 6-byte arrays and stored forms. Times, zones and coordinates
 * are packed as whole units, a point, then two digits each of minutes and seconds, so 17.30 means
 * 17h30m and has to be unpacked before any arithmetic. Positions use MissingValue for "no value",
 * which survives packing and is distinct from 0. Stored records are read whole or not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/chart_accessors.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/text_toolbox.h"

using namespace foundation;

namespace {

// Fills only the date, the time and the zone; local_time and zone are packed, so 9.3000 is half
// past nine. The other fields keep their defaults.
ChartRecord Chart(int32_t year, int32_t month, int32_t day, double local_time, double zone) {
  ChartRecord c;
  c.Year = year;
  c.Month = month;
  c.Day = day;
  c.LocalTime = local_time;
  c.Zone = zone;
  return c;
}


}  // namespace

TEST(ChartMoment, LocalTimeAndEastPositiveZone) {
  // T is 1 at noon universal time on 1 January 2000, and each case below is the same instant seen
  // from another zone.
  EXPECT_NEAR(ChartT(Chart(2000, 1, 1, 12.0, 0)), 1.0, 1e-15);
  // Moscow at 15h, zone +3: noon universal time.
  EXPECT_NEAR(ChartT(Chart(2000, 1, 1, 15.0, 3.0)), 1.0, 1e-12);
  // New York at 7h, zone -5.
  EXPECT_NEAR(ChartT(Chart(2000, 1, 1, 7.0, -5.0)), 1.0, 1e-12);
  // Zone +5h30m is packed 5.30.
  EXPECT_NEAR(ChartT(Chart(2000, 1, 1, 17.30, 5.30)), 1.0, 1e-12);
  // The date alone counts from local midnight: half a day before noon, then 5.5 hours back for the
  // zone.
  EXPECT_NEAR(ChartDateT(Chart(2000, 1, 1, 17.30, 5.30)), 1.0 - 0.5 * OneDay - 5.5 * OneDay / 24,
              1e-12);
}

TEST(ChartMoment, SetChartFromTGivesBackDateAndTime) {
  // Covers one second after midnight, one second before it, a leap day, a negative year and zones
  // with minutes on both sides of zero.
  const ChartRecord cases[] = {
      Chart(2004, 3, 15, 9.3000, 3.0),   Chart(1987, 12, 31, 23.5959, -5.0),
      Chart(2024, 2, 29, 0.0001, 5.45),  Chart(1582, 10, 4, 18.1520, 0),
      Chart(-44, 3, 15, 11.0512, 2.0),   Chart(1900, 1, 1, 0.0, 0),
      Chart(2100, 7, 1, 12.3456, -11.30)};
  for (const ChartRecord& original : cases) {
    ChartRecord c = original;
    // The date and time are spoiled so that they can only come from T. The zone is left alone
    // because it is an input: it decides which local date and hour the moment becomes.
    c.Year = c.Month = c.Day = 0;
    c.LocalTime = 99;
    c.Place = "Somewhere";
    SetChartFromT(c, ChartT(original));
    EXPECT_EQ(c.Year, original.Year);
    EXPECT_EQ(c.Month, original.Month);
    EXPECT_EQ(c.Day, original.Day);
    EXPECT_NEAR(c.LocalTime, original.LocalTime, 1e-9) << original.Year << "-" << original.Month;
    EXPECT_EQ(c.Zone, original.Zone);
    EXPECT_EQ(c.Place, "Somewhere");
  }
}

TEST(ChartMoment, TheLastHalfSecondOfADayIsTheNextMidnight) {
  ChartRecord c = Chart(2000, 1, 1, 0, 0);
  // 23:59:59.7 rounds to 24:00:00, which must carry through day, month and year rather than be
  // stored as hour 24.
  SetChartFromT(c, DateToT(2000, 12, 31, 24.0 - 0.3 / 3600));
  EXPECT_EQ(c.Year, 2001);
  EXPECT_EQ(c.Month, 1);
  EXPECT_EQ(c.Day, 1);
  EXPECT_EQ(c.LocalTime, 0.0);
}

TEST(ChartMoment, ZoneAndPlaceInDecimalForm) {
  ChartRecord c = Chart(2000, 1, 1, 0, 0);
  c.Latitude = -33.5230;
  c.Longitude = 151.1230;
  // The sign belongs to the whole value: minutes and seconds are added to the degrees first and
  // the sum is then negated.
  EXPECT_NEAR(ChartLatitude(c), -(33 + 52 / 60.0 + 30 / 3600.0), 1e-12);
  EXPECT_NEAR(ChartLongitude(c), 151 + 12 / 60.0 + 30 / 3600.0, 1e-12);
  // The argument is in decimal hours and the field is packed: 0.75 of an hour is 45 minutes, so
  // -3.75 is stored as -3.45.
  SetChartZone(c, -3.75);
  EXPECT_NEAR(c.Zone, -3.45, 1e-12);
  EXPECT_NEAR(ChartZone(c), -3.75, 1e-12);
}

TEST(ChartPlaceText, StylesAndLetters) {
  ChartRecord c;
  struct Case {
    double packed;
    bool latitude;
    int style;
    const char* text;
  };
  // Style 0 shows the packed number, 1 degrees with minutes and seconds, 2 rounds to whole
  // minutes, and an unknown style gives an empty text. For 55.5959 the minutes round to 60, which
  // carries to 56.00. The sign appears only as the letter.
  const Case cases[] = {
      {-33.5230, true, 1, "33°52'30\"S"},
      {-33.5230, true, 0, " 33.5230 S"},
      {-33.5230, true, 2, " 33.53S"},   // 30 seconds round the minutes up
      {55.4521, true, 2, " 55.45N"},
      {55.5959, true, 2, " 56.00N"},    // never 60 minutes
      {0.0, true, 1, "00°00'00\"S"},    // exactly 0 takes S / W
      {0.0, false, 0, "  0.0000 W"},
      {123.0405, false, 1, "123°04'05\"E"},
      {-7.0009, false, 1, "07°00'09\"W"},
      {37.3700, false, 3, ""},
  };
  for (const Case& k : cases) {
    // Both coordinates get the same value, so the latitude flag alone decides which letters are
    // used.
    c.Latitude = c.Longitude = k.packed;
    const std::string text = k.latitude ? ChartLatitudeText(c, k.style) : ChartLongitudeText(c, k.style);
    EXPECT_EQ(text, k.text) << k.packed << " style " << k.style;
  }
}

TEST(ChartDateText, StylesAndDateOrder) {
  const ChartRecord c = Chart(2004, 3, 15, 9.3000, 0);
  struct Case {
    uint8_t order;
    int style;
    const char* text;
  };
  // Order 0 puts the day first and 1 the month. Styles 10 and 11 are 0 and 1 without the time. The
  // time is the hour, a colon and the four packed digits, so 9.3000 gives 9:3000.
  const Case cases[] = {
      {0, 0, "15.3.2004.9:3000"},   {0, 1, "15 Март 2004 9:3000"}, {0, 10, "15.3.2004"},
      {0, 11, "15 Март 2004"},      {1, 0, "3.15.2004.9:3000"},    {1, 11, "Март 15 2004"},
      {0, 2, ""},
  };
  for (const Case& k : cases) {
    DateOptions dates;
    dates.DateOrder = k.order;
    EXPECT_EQ(ChartDateText(c, k.style, dates), k.text) << int(k.order) << " " << k.style;
  }
  // The leading zero of the minutes must survive: 23.0507 is 23:0507, not 23:507.
  EXPECT_EQ(ChartDateText(Chart(1999, 12, 1, 23.0507, 0), 0, DateOptions{}), "1.12.1999.23:0507");
}

TEST(ObjectFlags, SetsAndFlags) {
  ChartRecord c;
  // A value other than the expected flags, so object 3 shows that every flag is rewritten and not
  // only those in the two sets.
  c.ObjectFlags.fill(7);
  // Object 45 has no flag in the array and must be ignored; it does not come back in the set
  // below.
  SetObjectFlags(c, ObjectSet{0, 1, 45}, ObjectSet{1, 2, 39});
  EXPECT_EQ(c.ObjectFlags[0], ObjectPrimary);
  EXPECT_EQ(c.ObjectFlags[1], ObjectPrimary);  // primary wins
  EXPECT_EQ(c.ObjectFlags[2], ObjectSecondary);
  EXPECT_EQ(c.ObjectFlags[39], ObjectSecondary);
  EXPECT_EQ(c.ObjectFlags[3], ObjectNotWanted);
  // Primary and secondary objects are joined, so the way back to a set loses the difference
  // between them.
  EXPECT_EQ(ObjectFlagsToSet(c.ObjectFlags), (ObjectSet{0, 1, 2, 39}));

  c.GeoLon.fill(MissingValue);
  // 0.0 is a real longitude, so presence is judged against MissingValue and not against zero.
  c.GeoLon[5] = 0.0;
  c.GeoLon[33] = 359.9;
  EXPECT_EQ(ObjectsWithValues(c), (ObjectSet{5, 33}));
}

TEST(PositionBlock, ChartValueReadsEachKindWhereItIsKept) {
  PositionBlock b;
  b.Lead.fill(0xAB);
  // Each slot holds its own index, so the value returned tells exactly which slot was read.
  // Draconic longitude of object 39 gives 299, the last slot.
  for (int k = 0; k < 300; ++k) b.Values[k] = k;
  struct Case {
    int kind, obj;
    double value;
  };
  // The arrays differ in length: geocentric latitude has 15 objects and phase 10, so an unchecked
  // object 15 or 10 would read the next array's values as its own.
  const Case cases[] = {
      {CoordGeoLon, 39, 39},           {CoordHelioLon, 0, 40},       {CoordHelioLon, 34, 74},
      {CoordDeclinationPoint, 1, 81},  {CoordGeoLat, 14, 134},       {CoordRightAscension, 0, 135},
      {CoordDeclination, 2, 152},      {CoordHelioLat, 2, 167},      {CoordMundane, 14, 194},
      {CoordPhase, 9, 219},            {CoordSiderealLon, 0, 220},   {CoordDraconicLon, 39, 299},
      // Objects a kind does not hold.
      {CoordHelioLon, 1, MissingValue}, {CoordHelioLon, 31, MissingValue},
      {CoordHelioLat, 0, MissingValue}, {CoordHelioLat, 1, MissingValue},
      {CoordGeoLat, 15, MissingValue},  {CoordPhase, 10, MissingValue},
      {11, 0, MissingValue},            {-1, 0, MissingValue},
      {CoordGeoLon, 40, MissingValue},  {CoordGeoLon, -1, MissingValue},
  };
  for (const Case& c : cases) EXPECT_EQ(ChartValue(b, c.kind, c.obj), c.value) << c.kind << "/" << c.obj;
  // Reading is stricter than the layout: ChartValue refuses heliocentric longitude of object 1,
  // yet its slot exists at 40 + 1.
  EXPECT_EQ(PositionBlockOffset(CoordHelioLon, 1), 41);  // writers may fill any slot of the array
  EXPECT_EQ(PositionBlockOffset(CoordPhase, 10), -1);

  // Only the values are cleared; the lead bytes in front of them keep their contents.
  ClearPositionBlock(b);
  for (double v : b.Values) EXPECT_EQ(v, MissingValue);
  for (uint8_t x : b.Lead) EXPECT_EQ(x, 0xAB);
}

TEST(CompactPositions, SixByteArraysKeepMissingValues) {
  ObjectArray lon;
  for (int i = 0; i < 40; ++i) lon[i] = i * 9.123456789;
  lon[3] = MissingValue;
  // Far above the format's limit near 1.7e38, so it is expected back as missing along with the
  // entry that was missing from the start.
  lon[7] = 1e300;  // does not fit: stored as missing
  Real48Array40 packed;
  DoublesToReal48(lon, packed);
  ObjectArray back;
  Real48ToDoubles(packed, back);
  for (int i = 0; i < 40; ++i) {
    if (i == 3 || i == 7)
      EXPECT_EQ(back[i], MissingValue);
    else
      EXPECT_NEAR(back[i], lon[i], 1e-9);
  }
  BodyArray decl{};
  decl[14] = -23.44;
  Real48Array15 packed15;
  DoublesToReal48x15(decl, packed15);
  BodyArray decl_back{};
  Real48ToDoubles15(packed15, decl_back);
  EXPECT_NEAR(decl_back[14], -23.44, 1e-10);
}

// The array conversions give the very bytes of DoubleToReal48 for every value: the range
// edges, ties of the rounding, carries into the exponent, signs, zeros, subnormals, NaN and
// infinities, and a spread of random bit patterns.
TEST(ChartAccessorsReal48Arrays, GiveTheBytesOfTheSingleConversion) {
  // Copies the bits instead of casting a pointer, which the aliasing rules of C++ do not allow.
  auto fromBits = [](uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
  };
  std::vector<double> values = {
      0.0, -0.0, 1.0, -1.0, 359.99999999, MissingValue, -MissingValue, 1e300, -1e300, 1e-300,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
      std::ldexp(1.0, 126), std::ldexp(1.0, 127), std::ldexp(1.0, -128), std::ldexp(1.0, -129),
      std::ldexp(1.0, -130), std::nextafter(std::ldexp(1.0, 127), 0.0) * 2,
      std::nextafter(std::ldexp(1.0, -128), 0.0)};
  // Ties and carries: a fraction whose dropped 13 bits are exactly half, just under, just over,
  // with an even and an odd kept bit, and a fraction of all ones.
  for (const uint64_t low : {0x1000ull, 0x0FFFull, 0x1001ull, 0x3000ull, 0x1FFFull})
    for (const uint64_t high : {0x3FFull << 52, 0x405ull << 52, 0x37Eull << 52, 0x47Eull << 52})
      for (const uint64_t sign : {0ull, 1ull << 63}) {
        values.push_back(fromBits(sign | high | low));
        // Sets all 39 kept bits, so rounding up has to carry into the exponent.
        values.push_back(fromBits(sign | high | (((1ull << 52) - 1) & ~0x1FFFull) | low));
      }
  // A fixed start makes the sequence the same in every run, so a failure can be repeated.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 4000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    values.push_back(fromBits(state));
    // Random bits seldom give an exponent that fits 6 bytes. Here it is replaced by one from 0x380
    // to 0x57F, of which about half fit, up to 0x47D.
    values.push_back(fromBits((state & ~(0x7FFull << 52)) | (0x380ull + (state >> 55)) << 52));
  }
  for (size_t first = 0; first < values.size(); first += 40) {
    std::array<double, 40> chunk;
    // Fills the tail of the last chunk, which may have fewer than 40 values left.
    chunk.fill(1.5);
    for (size_t i = 0; i < 40 && first + i < values.size(); ++i) chunk[i] = values[first + i];
    Real48Array40 packed;
    DoublesToReal48(chunk, packed);
    // The 15-element form is checked on the first 15 values of the same chunk and must agree with
    // the single conversion as well.
    Real48Array15 packed15;
    DoublesToReal48x15(std::span<const double, 15>(chunk.data(), 15), packed15);
    for (size_t i = 0; i < 40; ++i) {
      ASSERT_EQ(packed[i], DoubleToReal48(chunk[i])) << std::hexfloat << chunk[i];
      if (i < 15) {
        ASSERT_EQ(packed15[i], DoubleToReal48(chunk[i])) << std::hexfloat << chunk[i];
      }
    }
  }
}

TEST(ChartPositionsToStrings, ShownObjectsWithRetrogradeMarks) {
  ObjectArray lon{};
  lon[0] = 10;
  lon[4] = 200;
  lon[30] = 45;
  BodyArray speed{};
  speed[0] = 0.98;
  speed[4] = -0.2;
  // Any nonzero entry shows the object, as the 1 and the 9 do here.
  std::array<int16_t, 40> show{};
  show[0] = 1;
  show[4] = 9;
  show[30] = 1;
  std::vector<std::string> lines{"old"};
  const GlyphSettings g;
  ChartPositionsToStrings(lon, speed, show, true, 1, g, lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], GlyphText(g.ObjectGlyph[0]) + "-" + LongitudeToText(1, 10, g) + " ");
  // A negative speed adds the mark "#". Object 30 is past the end of the 15 speeds, so it is
  // listed without one.
  EXPECT_EQ(lines[1], GlyphText(g.ObjectGlyph[4]) + "-" + LongitudeToText(1, 200, g) + " #");
  EXPECT_EQ(lines[2], GlyphText(g.ObjectGlyph[30]) + "-" + LongitudeToText(1, 45, g) + " ");
  // With the flag off the same negative speed leaves no mark; the list is rebuilt, not appended
  // to.
  ChartPositionsToStrings(lon, speed, show, false, 1, g, lines);
  EXPECT_EQ(lines[1].back(), ' ');
  // Missing speeds never mark an object.
  speed[4] = MissingValue;
  ChartPositionsToStrings(lon, speed, show, true, 1, g, lines);
  EXPECT_EQ(lines[1].back(), ' ');
}

TEST(ChartNames, RelationsCoordinateKindsAndMonths) {
  EXPECT_EQ(RelationName(RelationDaughter), "Doughter");
  // A number outside a table gives an empty text, as do coordinate kind 11 and month 0, since
  // months count from 1.
  EXPECT_EQ(RelationName(5), "");
  EXPECT_EQ(CoordKindNameRu(CoordDeclinationPoint), "Долгота Склон.");
  EXPECT_EQ(CoordKindNameRu(LastCoordKind()), "Гелио Широта");
  EXPECT_EQ(CoordKindNameRu(11), "");
  EXPECT_EQ(MonthShortName(9), "Сент");
  EXPECT_EQ(MonthShortName(0), "");
}

TEST(ChartRecordForms, HeaderAndNoteRoundTripInTheirStoredSizes) {
  ChartRecord chart = Chart(1961, 4, 12, 9.0700, 3.0);
  chart.Place = "Байконур";
  chart.Latitude = 45.5700;
  chart.Longitude = 63.1900;
  chart.Height = 90;
  chart.Name = "Восток-1";
  chart.Note.Title = "first@flight";
  chart.Note.Text = "line one\rline two";

  const ChartHeaderRecord header = ChartHeaderToRecord(chart);
  BinaryWriter w;
  WriteChartHeaderRecord(w, header);
  EXPECT_EQ(w.size(), ChartHeaderRecordBytes);
  WriteNoteRecord(w, chart.Note);
  EXPECT_EQ(w.size(), ChartHeaderRecordBytes + NoteRecordBytes);
  // The place field starts after Year..Zone (28 bytes): its length byte, then Windows-1251.
  EXPECT_EQ(w.bytes()[28], 8);
  EXPECT_EQ(w.bytes()[29], '\xC1');

  BinaryReader r(w.bytes());
  ChartHeaderRecord header_back;
  NoteRecord note_back;
  ASSERT_TRUE(ReadChartHeaderRecord(r, header_back));
  ASSERT_TRUE(ReadNoteRecord(r, note_back));
  EXPECT_EQ(header_back, header);
  EXPECT_EQ(note_back, chart.Note);
}

TEST(ChartRecordForms, ABadLengthByteLeavesTheRecord) {
  BinaryWriter w;
  ChartHeaderRecord header;
  header.Name = "Kept";
  WriteChartHeaderRecord(w, header);
  std::string bytes = w.bytes();
  // The fields before the place are readable, so the target stays untouched only if the record is
  // assigned after every field has been read.
  bytes[28] = 79;  // the place holds at most 78 characters
  BinaryReader r(bytes);
  ChartHeaderRecord target;
  target.Name = "Untouched";
  EXPECT_FALSE(ReadChartHeaderRecord(r, target));
  EXPECT_EQ(target.Name, "Untouched");
  EXPECT_EQ(r.position(), 0u);

  // Cut inside the header, so the data runs out partway through the record.
  std::string truncated = w.bytes().substr(0, 300);
  BinaryReader short_reader(truncated);
  EXPECT_FALSE(ReadChartHeaderRecord(short_reader, target));
}

TEST(ChartTable, StartsWithTheDefaultNames) {
  ChartTableArray ChartTable;
  // A leftover position, to show that setting up the table resets whole charts and not just their
  // names. The reset value is 0, not missing.
  ChartTable[ChartEvent].GeoLon[0] = 5;
  InitChartTable(ChartTable);
  EXPECT_EQ(ChartTable[ChartNatal].Name, "No Name 1");
  EXPECT_EQ(ChartTable[ChartSecond].Name, "No Name 2");
  EXPECT_EQ(ChartTable[ChartEvent].Name, "Event-1");
  EXPECT_EQ(ChartTable[ChartScratch].Name, "");
  EXPECT_EQ(ChartTable[ChartEvent].GeoLon[0], 0.0);
}

TEST(ChartRecordFields, TextsAreCutToTheirCharacterLimits) {
  ChartRecord c;
  c.Place = std::string(100, 'x');
  EXPECT_EQ(c.Place.CharCount(), 78u);
  c.Note.Title = std::string(80, 'x');
  EXPECT_EQ(c.Note.Title.CharCount(), 70u);
  std::string russian;
  // Each letter takes two bytes in UTF-8, so a limit counted in bytes would keep only 127 of them.
  // The cut is made on assignment, at 255 characters.
  for (int i = 0; i < 300; ++i) russian += "Ж";
  c.Name = russian;
  EXPECT_EQ(c.Name.CharCount(), 255u);
  ChartRecord copy = c;
  EXPECT_EQ(copy.Name, c.Name);
}
