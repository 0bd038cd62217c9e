#include "prices/metastock_library.h"

#include <gtest/gtest.h>

#include "foundation/binary_io.h"
#include "foundation/time_scale.h"
#include "metastock_test_support.h"
#include "prices/bar_sizes.h"
#include "prices_test_support.h"
#include "support/test_support.h"

namespace {

using namespace prices;
using prices_test::MsBar;
using prices_test::MsDataFile;
using prices_test::MsSecurity;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

// The securities of a folder as the dialog lists them: first, then next until the last.
std::vector<MsflSecurity> List(MsflLibrary& lib, const std::string& folder, int32_t& result) {
  std::vector<MsflSecurity> listed;
  uint8_t number = 0;
  result = lib.OpenDirectory(TestHome() + folder, number);
  if (result != MsflOk) return listed;
  MsflSecurity s;
  result = lib.GetFirstSecurityInfo(number, s);
  while (result == MsflOk || result == MsflLastSecurity) {
    listed.push_back(s);
    if (result == MsflLastSecurity) break;
    result = lib.GetNextSecurityInfo(s.Handle, s);
  }
  return listed;
}

double V(const foundation::Real48& r) { return foundation::Real48ToDouble(r); }

class MetaStock : public testing::Test {
 protected:
  MetaStock() { EXPECT_EQ(lib.Initialize("MSFL ReadOnly", "Quarvel", 6510), MsflOk); }
  ~MetaStock() override { lib.Shutdown(); }
  MsflLibrary lib;
  int32_t result = 0;
};

TEST_F(MetaStock, FoldersListTheirIndexes) {
  WriteHomeFile("one/MASTER", prices_test::MasterFile({{1, "IBM", "IBM", 'D', 0, 7, 20040101,
                                                        20041231}}));
  const auto one = List(lib, "one", result);
  ASSERT_EQ(one.size(), 1u);  // the first answer says it is the last
  EXPECT_EQ(result, MsflLastSecurity);
  EXPECT_EQ(one[0].Name, "IBM");
  EXPECT_EQ(one[0].FirstDate, 20040101);
  EXPECT_EQ(one[0].LastDate, 20041231);

  // MASTER lists F1..F255 with EMASTER's long names where EMASTER agrees; XMASTER adds the
  // files beyond 255.
  WriteHomeFile("db/master", prices_test::MasterFile({{1, "SHORT", "S1"},
                                                      {2, "A NAME OF MORE T", "S2", 'I', 5}}));
  WriteHomeFile("db/Emaster", prices_test::EmasterFile({{1, "SHORT", "S1"},
                                                        {2, "A NAME OF MORE THAN SIXTEEN", "S2",
                                                         'I', 5}}));
  WriteHomeFile("db/XMASTER",
                prices_test::XmasterFile({{300, "EXTENDED", "EXT", 'W', 0, 7, 19990104, 20001229}}));
  const auto db = List(lib, "db", result);
  ASSERT_EQ(db.size(), 3u);
  EXPECT_EQ(result, MsflLastSecurity);
  EXPECT_EQ(db[0].Name, "SHORT");
  EXPECT_EQ(db[1].Name, "A NAME OF MORE THAN SIXTEEN");
  EXPECT_EQ(db[1].Periodicity, 'I');
  EXPECT_EQ(db[1].Interval, 5);
  EXPECT_EQ(db[2].Symbol, "EXT");
  EXPECT_EQ(db[2].FirstDate, 19990104);
  int32_t count = 0;
  EXPECT_EQ(lib.GetSecurityCount(1, count), MsflOk);
  EXPECT_EQ(count, 3);

  EXPECT_TRUE(List(lib, "nowhere", result).empty());
  EXPECT_EQ(result, MsflNoIndex);
  EXPECT_FALSE(lib.GetErrorMessage(MsflNoIndex).empty());
}

TEST_F(MetaStock, LoadsKeepTheFirstOfRepeatsAndFillZeroPrices) {
  WriteHomeFile("d/MASTER", prices_test::MasterFile({{1, "DAILY", "D"}, {2, "TICKS", "T", 'I', 5, 8},
                                                     {3, "FIVE", "F", 'D', 0, 5}}));
  WriteHomeFile("d/F1.DAT", MsDataFile("DOHLCVI", {{20040315, 0, 10, 11, 9, 10.5, 100, 7},
                                           {20040316, 0, 0, 0, 0, 11, 0, 0},
                                           {20040317, 0, 0, 0, 0, 11, 5, 5},      // same prices
                                           {20040317, 0, 12, 13, 11, 12.5, 1, 1},  // same date
                                           {20040318, 0, 13, 14, 12, 13.5, 1, 1}}));
  WriteHomeFile("d/F2.DAT", MsDataFile("DTOHLCVI", {{20040315, 93000, 1, 2, 0.5, 1.5, 10, 0},
                                           {20040315, 93500, 1.5, 2, 1, 1.75, 10, 0},
                                           {20040315, 94000, 1.75, 2, 1, 1.5, 10, 0}}));
  WriteHomeFile("d/F3.DAT", MsDataFile("DHLCV", {{20040315, 0, 0, 11, 9, 10, 3, 0}}));
  const auto listed = List(lib, "d", result);
  ASSERT_EQ(listed.size(), 3u);

  const MsflSecurityLoad daily = ReadMsflSecurity(lib, listed[0].Handle);
  EXPECT_EQ(daily.Count, 5);
  EXPECT_EQ(daily.Reads, 6);  // the failing read counts
  ASSERT_EQ(daily.Kept.size(), 3u);
  EXPECT_TRUE(foundation::IsMissing(daily.Kept[0].Time));
  EXPECT_EQ(V(daily.Kept[0].OpenInterest), 7);
  const foundation::TSData& filled = daily.Kept[1];
  EXPECT_EQ(V(filled.Open), 11);
  EXPECT_EQ(V(filled.High), 11);
  EXPECT_EQ(V(filled.Low), 11);
  EXPECT_TRUE(foundation::IsMissing(V(filled.Volume)));
  EXPECT_TRUE(foundation::IsMissing(V(filled.OpenInterest)));
  EXPECT_EQ(daily.Kept[2].Day, 18);
  EXPECT_EQ(Nearest_DT(prices_test::StandardBarSizes, daily.Step), prices_test::Row1D);

  const MsflSecurityLoad ticks = ReadMsflSecurity(lib, listed[1].Handle);
  ASSERT_EQ(ticks.Kept.size(), 3u);
  EXPECT_DOUBLE_EQ(ticks.Kept[0].Time, 9.5);
  EXPECT_DOUBLE_EQ(ticks.Kept[2].Time, 9 + 40 / 60.0);
  EXPECT_EQ(Nearest_DT(prices_test::StandardBarSizes, ticks.Step), prices_test::Row5Min);

  const MsflSecurityLoad five = ReadMsflSecurity(lib, listed[2].Handle);
  ASSERT_EQ(five.Kept.size(), 1u);
  EXPECT_EQ(V(five.Kept[0].Open), 10);  // five fields hold no Open
  EXPECT_EQ(V(five.Kept[0].High), 11);

  // A security whose data file is gone reads nothing.
  WriteHomeFile("d/MASTER", prices_test::MasterFile({{9, "GONE", "G"}}));
  const auto gone = List(lib, "d", result);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_TRUE(ReadMsflSecurity(lib, gone[0].Handle).Kept.empty());
}

// EMASTER only lends long names: a stale record (another symbol, or a long name that is not
// MASTER's name), a record for a file MASTER does not list and a cut-short EMASTER change
// nothing of MASTER's list. Without MASTER, EMASTER lists the securities whose file is there.
TEST_F(MetaStock, MasterListsTheSecuritiesAndEmasterOnlyAgreeingLongNames) {
  WriteHomeFile("m/MASTER", prices_test::MasterFile({{1, "ALPHA", "A"},
                                                     {2, "BETA", "B"},
                                                     {3, "GAMMA", "G"},
                                                     {4, "DELTA", "D"}}));
  std::string emaster = prices_test::EmasterFile({
      {1, "ALPHA", "A", 'D', 0, 7, 0, 0, 0, "ALPHA HOLDINGS INCORPORATED"},
      {2, "BETA", "OLD", 'D', 0, 7, 0, 0, 0, "BETA FROM BEFORE THE RENAME"},  // another symbol
      {3, "GAMMA", "G", 'D', 0, 7, 0, 0, 0, "SOMETHING ELSE ENTIRELY LONG"},  // another name
      {9, "STALE", "S", 'D', 0, 7, 0, 0, 0, "A SECURITY REMOVED LONG AGO"},
      {4, "DELTA", "D", 'D', 0, 7, 0, 0, 0, "DELTA AIR AND SEA TRANSPORT"}});
  emaster.resize(emaster.size() - 100);  // the last record cut short
  WriteHomeFile("m/EMASTER", emaster);
  for (int n : {1, 2, 3, 4}) WriteHomeFile("m/F" + std::to_string(n) + ".DAT", "");
  std::vector<std::string> names;
  for (const MsflSecurity& s : List(lib, "m", result)) names.push_back(s.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"ALPHA HOLDINGS INCORPORATED", "BETA", "GAMMA",
                                             "DELTA"}));

  // No MASTER: EMASTER's records whose data file exists, with their long names.
  WriteHomeFile("e/EMASTER", prices_test::EmasterFile({
                                 {1, "ALPHA", "A", 'D', 0, 7, 0, 0, 0, "ALPHA HOLDINGS INC"},
                                 {2, "GONE", "G"},
                                 {3, "GAMMA", "C"}}));
  WriteHomeFile("e/F1.DAT", "");
  WriteHomeFile("e/f3.mwd", "");
  names.clear();
  for (const MsflSecurity& s : List(lib, "e", result)) names.push_back(s.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"ALPHA HOLDINGS INC", "GAMMA"}));
}

// Which fields a data file holds: MASTER's count, with a time field for every intraday
// security, or XMASTER's field set; found under either extension in either case.
TEST_F(MetaStock, DataFilesHoldTheFieldsTheirIndexGives) {
  struct Case {
    const char* name;
    MsSecurity security;  // in MASTER (File <= 255) or XMASTER
    const char* file;
    const char* layout;
    bool time, open, openInterest;
  };
  const Case cases[] = {
      {"seven intraday fields", {1, "I7", "I7", 'I', 5, 7}, "F1.DAT", "DTOHLCV", true, true, false},
      {"eight intraday fields", {2, "I8", "I8", 'I', 5, 8}, "F2.dat", "DTOHLCVI", true, true, true},
      {"six intraday fields", {3, "I6", "I6", 'I', 1, 6}, "f3.MWD", "DTHLCV", true, false, false},
      {"seven daily fields", {4, "D7", "D7", 'D', 0, 7}, "F4.mwd", "DOHLCVI", false, true, true},
      {"six XMASTER fields",
       {300, "X6", "X6", 'D', 0, 0, 0, 0, 1 | 32 | 2 | 4 | 8 | 16}, "F300.MWD", "DOHLCV",
       false, true, false},
      {"XMASTER intraday fields",
       {301, "XI", "XI", 'I', 5, 0, 0, 0, 1 | 128 | 32 | 2 | 4 | 8 | 16}, "f301.dat", "DTOHLCV",
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = std::string("f") + std::to_string(c.security.File) + "/";
    if (c.security.File <= 255)
      WriteHomeFile(folder + "MASTER", prices_test::MasterFile({c.security}));
    else
      WriteHomeFile(folder + "XMASTER", prices_test::XmasterFile({c.security}));
    WriteHomeFile(folder + c.file,
                  MsDataFile(c.layout, {{20040315, 93000, 10, 12, 9, 11, 500, 40},
                                        {20040316, 93500, 11, 13, 10, 12, 600, 41},
                                        {20040317, 94000, 12, 14, 11, 13, 700, 42}}));
    const auto listed = List(lib, folder, result);
    ASSERT_EQ(listed.size(), 1u);
    const MsflSecurityLoad load = ReadMsflSecurity(lib, listed[0].Handle);
    ASSERT_EQ(load.Kept.size(), 3u);
    const foundation::TSData& bar = load.Kept[2];
    EXPECT_EQ(bar.Day, 17);
    if (c.time)
      EXPECT_DOUBLE_EQ(bar.Time, 9 + 40 / 60.0);
    else
      EXPECT_TRUE(foundation::IsMissing(bar.Time));
    EXPECT_EQ(V(bar.Open), c.open ? 12 : 13);  // without an Open, the Close
    EXPECT_EQ(V(bar.High), 14);
    EXPECT_EQ(V(bar.Low), 11);
    EXPECT_EQ(V(bar.Close), 13);
    EXPECT_EQ(V(bar.Volume), 700);
    if (c.openInterest)
      EXPECT_EQ(V(bar.OpenInterest), 42);
    else
      EXPECT_TRUE(foundation::IsMissing(V(bar.OpenInterest)));
  }
}

TEST(MetaStockTexts, DatesTimesAndPeriodicities) {
  EXPECT_EQ(MsflDateText(20040315), "15/03/2004");
  EXPECT_EQ(MsflDateText(0), "N/A");
  EXPECT_EQ(MsflDateText(20041315), "N/A");
  EXPECT_EQ(MsflTimeText(930000), "09:30:000");
  EXPECT_EQ(MsflTimeText(0), "00:00:000");
  EXPECT_EQ(MsflTimeText(2500000), "N/A");
  EXPECT_EQ(MsflPeriodicityText('D', 0), "Daily");
  EXPECT_EQ(MsflPeriodicityText('W', 0), "Weekly");
  EXPECT_EQ(MsflPeriodicityText('M', 0), "Monthly");
  EXPECT_EQ(MsflPeriodicityText('I', 5), "Intradaily-5min");
  EXPECT_EQ(MsflPeriodicityText('I', 0), "Intradaily-tick");
  EXPECT_EQ(MsflPeriodicityText('Q', 0), "N/A");
}

}  // namespace
