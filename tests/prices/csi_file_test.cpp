#include "prices/csi_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "csi_test_support.h"
#include "foundation/binary_io.h"
#include "prices/mbf_reals.h"
#include "support/test_support.h"

namespace {

using namespace prices;
using prices_test::CsiBar;
using prices_test::CsiDataFile;
using prices_test::CsiIndexRecord;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

double Close(const foundation::TSData& r) { return foundation::Real48ToDouble(r.Close); }

TEST(MbfReals, KnownBytesAndRoundTrips) {
  struct Case {
    uint8_t Bytes[4];
    double Value;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 0},          {{0, 0, 0, 0x81}, 1},        {{0, 0, 0x80, 0x81}, -1},
      {{0, 0, 0, 0x80}, 0.5},     {{0, 0, 0x20, 0x84}, 10},    {{0, 0x40, 0x1C, 0x8F}, 20000},
      {{0x12, 0x34, 0x56, 0}, 0},  // a zero exponent is zero whatever the mantissa
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MbfSingle(c.Bytes), c.Value) << c.Value;
    uint8_t written[4];
    ToMbfSingle(c.Value, written);
    if (c.Bytes[3] != 0) {
      EXPECT_EQ(std::vector<uint8_t>(written, written + 4),
                std::vector<uint8_t>(c.Bytes, c.Bytes + 4))
          << c.Value;
    }
  }
  for (double v : {790131.0, 1000131.0, -3.25, 1e-30, 65535.0, 1.0 / 3}) {
    uint8_t b[4];
    ToMbfSingle(v, b);
    EXPECT_NEAR(MbfSingle(b), v, std::fabs(v) * 1e-7) << v;
    if (v == std::nearbyint(v)) {
      EXPECT_EQ(MbfSingle(b), v);
    }
  }
}

TEST(CsiFile, DataFileNamesKeepThreeDigitsAtLeast) {
  EXPECT_EQ(CsiDataFileName(1), "F001.DTA");
  EXPECT_EQ(CsiDataFileName(42), "F042.DTA");
  EXPECT_EQ(CsiDataFileName(999), "F999.DTA");
  EXPECT_EQ(CsiDataFileName(1000), "F1000.DTA");
}

TEST(CsiFile, TheIndexListsRecordsUpToItsEndMark) {
  WriteHomeFile("csi/QMASTER", CsiIndexRecord("CORN", "CNZ9") + CsiIndexRecord("WHEAT", "WHH0") +
                                   CsiIndexRecord("HIDDEN", "HHXX", true) +
                                   CsiIndexRecord("SOYBEANS", "SBF0") + prices_test::CsiEndRecord() +
                                   CsiIndexRecord("AFTER", "AAAA") + std::string(10, 'x'));
  TCSI_File csi;
  ASSERT_TRUE(csi.ReadIndex(TestHome() + "csi"));
  ASSERT_EQ(csi.Names.size(), 3u);
  EXPECT_EQ(csi.Names[0], "CORN                 CN/Z9");
  EXPECT_EQ(csi.Names[2], "SOYBEANS             SB/F0");
  EXPECT_EQ(csi.RecordNumbers, (std::vector<int32_t>{1, 2, 4}));

  // Entry 2 opens the data file of index record 4, found in either case.
  WriteHomeFile("csi/f004.dta", CsiDataFile({{1000131, 10, 12, 9, 11}}));
  EXPECT_EQ(*csi.OpenEntry(TestHome() + "csi/", 2), 0);
  EXPECT_EQ(csi.DataFileName, "F004.DTA");
  ASSERT_EQ(csi.Records.size(), 1u);
  EXPECT_EQ(*csi.OpenEntry(TestHome() + "csi", 0), -1);
  EXPECT_EQ(csi.DataFileName, "F001.DTA");
  EXPECT_EQ(*csi.OpenEntry(TestHome() + "csi", 3), -1);

  // A second record beginning "9999" ends the index at once; a short length cuts the texts.
  WriteHomeFile("csi/QMASTER", CsiIndexRecord("OATS", "OAN9", false, 10) +
                                   prices_test::CsiEndRecord() + CsiIndexRecord("X", "XXXX"));
  ASSERT_TRUE(csi.ReadIndex(TestHome() + "csi"));
  EXPECT_EQ(csi.Names, (std::vector<std::string>{"OATS    /"}));
  // A record shorter than 52 bytes cannot carry the mark that hides it.
  WriteHomeFile("csi/QMASTER", CsiIndexRecord("OATS", "OAN9", true, 51));
  ASSERT_TRUE(csi.ReadIndex(TestHome() + "csi"));
  EXPECT_EQ(csi.Names.size(), 1u);

  ASSERT_TRUE(csi.ReadIndex(TestHome() + "nowhere"));
  EXPECT_TRUE(csi.Names.empty());
  EXPECT_TRUE(csi.RecordNumbers.empty());
}

TEST(CsiFile, BarsDecodeDatesAndUnwrapPrices) {
  const std::vector<CsiBar> bars = {
      {790131, 65530, 65535, 65500, 65530, 0x123456, 7},
      {790201, 65535, 2, 65530, 65535},
      {790202, 3, 20, 1, 3, 0, 0, CsiSkippedRecord},  // skipped, yet counted
      {790205, 3, 5, 0, 3},
      {1000131, 10, 12, 8, 10},
  };
  const std::vector<foundation::TSData> r = ReadCsiBars(CsiDataFile(bars));
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].Year, 1979);
  EXPECT_EQ(r[0].Month, 1);
  EXPECT_EQ(r[0].Day, 31);
  EXPECT_TRUE(foundation::IsMissing(r[0].Time));
  EXPECT_EQ(foundation::Real48ToDouble(r[0].Volume), 0x123456);
  EXPECT_EQ(foundation::Real48ToDouble(r[0].OpenInterest), 7);
  EXPECT_EQ(r[3].Year, 2000);
  EXPECT_EQ(r[3].Month, 1);
  EXPECT_EQ(r[3].Day, 31);
  const double closes[] = {65530, 65535, 65539, 65546};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Close(r[i]), closes[i]) << i;
  EXPECT_EQ(foundation::Real48ToDouble(r[1].High), 65538);
  EXPECT_EQ(foundation::Real48ToDouble(r[2].Low), 65536);

  // The bar before the last moves a price the last one left alone.
  const auto c = ReadCsiBars(CsiDataFile({{790101, 0, 0, 0, 0}, {790102, 0, 0, 0, 30000},
                                          {790103, 0, 0, 0, 62000}}));
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(Close(c[2]), -3536);
  // The first bar is never moved.
  EXPECT_EQ(Close(ReadCsiBars(CsiDataFile({{790101, 0, 0, 0, 60000}}))[0]), 60000);
}

TEST(CsiFile, TheHeaderCountAndTheFileLengthBoundTheBars) {
  struct Case {
    double Count;
    size_t Bars;
  };
  const std::vector<CsiBar> three = {{790101, 1, 1, 1, 1}, {790102, 2, 2, 2, 2},
                                     {790103, 3, 3, 3, 3}};
  for (const Case c : {Case{2, 2}, Case{3, 3}, Case{10, 3}, Case{0, 0}, Case{-4, 0}, Case{1e30, 3}})
    EXPECT_EQ(ReadCsiBars(CsiDataFile(three, c.Count)).size(), c.Bars)
        << c.Count;
  // Cut in the middle of the last record, and shorter than the header.
  const std::string whole = CsiDataFile(three);
  EXPECT_EQ(ReadCsiBars(whole.substr(0, whole.size() - 1)).size(), 2u);
  EXPECT_TRUE(ReadCsiBars(whole.substr(0, 20)).empty());
  // Dates beyond the reach are passed over; below 0 lie the years before 1900.
  const auto dates = ReadCsiBars(CsiDataFile({{-1e12, 1, 1, 1, 1}, {1e12, 1, 1, 1, 1},
                                              {-9869, 1, 1, 1, 1}, {-3000000 + 1231, 1, 1, 1, 1}}));
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[0].Year * 10000 + dates[0].Month * 100 + dates[0].Day, 18990131);
  EXPECT_EQ(dates[1].Year * 10000 + dates[1].Month * 100 + dates[1].Day, 16001231);

  TCSI_File csi;
  WriteHomeFile("csi/F007.DTA", "");
  const foundation::Result<int32_t> empty = csi.LoadDataFile(TestHome() + "csi", 7);
  ASSERT_FALSE(empty.ok());
  EXPECT_NE(empty.outcome().message().find("F007.DTA"), std::string::npos);
}

}  // namespace
