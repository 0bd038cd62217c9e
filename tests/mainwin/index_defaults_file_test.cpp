#include "mainwin/index_defaults_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "foundation/spec_ini_file.h"
#include "program_fixture.h"
#include "prices/index_definition.h"
#include "prices/price_series.h"
#include "support/test_support.h"

namespace {

prices::IndexDefinition MovingAverage(int32_t Window) {
  prices::IndexDefinition d;
  d.Kind = prices::IndexKindMovingAverage;
  d.MaWindow = Window;
  d.MaMethod = 0;
  d.MaField = prices::ColClose;
  return d;
}

struct LoadedSeries {
  prices::PriceRecords records;
  prices::TTime_Set series{foundation::OneDay, records.Environment()};
  LoadedSeries() {
    const std::string file = program_test::WriteDailyHistory("TIME_SET/daily.csv", 120);
    std::string bad;
    int32_t lines = 0;
    EXPECT_TRUE(series.LoadText(file, 12, 0, 0, prices::DefaultColumnMap, bad, 0, lines, nullptr,
                                nullptr, false, false, 0, true, true, false)
                    .ok());
  }
};

std::vector<std::string> Sections(const std::string& file) {
  const foundation::IniFile ini(file);
  std::vector<std::string> names;
  ini.ReadSections(names);
  return names;
}

}  // namespace

TEST(IndexDefaultsFile, SavesTheNamedColumnsAndReloadsTheIndicatorsOnly) {
  const std::string file = mainwin::StockIndexDefaultsFile();
  LoadedSeries a;
  for (int w : {5, 10, 20}) a.series.CalcIndex(MovingAverage(w), nullptr);
  a.series.PriceColumnTable[prices::ColClose].ColumnColor = 0x123456;
  a.series.PriceColumnTable[8].ColumnWidth = 3;
  ASSERT_TRUE(mainwin::SaveDefaultIndexes(file, a.series).ok());
  EXPECT_EQ(Sections(file), (std::vector<std::string>{"INDEX0", "INDEX1", "INDEX2", "INDEX3",
                                                      "INDEX4", "INDEX5", "INDEX6", "INDEX7",
                                                      "INDEX8", "INDEX9", "QV_INDEX_PROFILE"}));

  LoadedSeries b;
  b.series.PriceColumnTable[prices::ColClose].ColumnDefinition = MovingAverage(77);
  mainwin::LoadDefaultIndexes(file, b.series);
  for (int c = 7; c <= 9; ++c) {
    EXPECT_EQ(b.series.PriceColumnTable[c].ColumnName, a.series.PriceColumnTable[c].ColumnName);
    EXPECT_EQ(b.series.PriceColumnTable[c].ColumnDefinition,
              a.series.PriceColumnTable[c].ColumnDefinition);
    EXPECT_EQ(b.series.Bar(60).Values[c], a.series.Bar(60).Values[c]);
  }
  EXPECT_TRUE(b.series.PriceColumnTable[10].ColumnName.empty());
  EXPECT_EQ(b.series.PriceColumnTable[prices::ColClose].ColumnColor, 0x123456);
  EXPECT_EQ(b.series.PriceColumnTable[8].ColumnWidth, 3);
  // Sections of the price columns are not read back.
  EXPECT_EQ(b.series.PriceColumnTable[prices::ColClose].ColumnDefinition, MovingAverage(77));
}

TEST(IndexDefaultsFile, WithoutTheFileOnlyTheRsiIsComputed) {
  LoadedSeries s;
  s.series.CalcIndex(MovingAverage(5), nullptr);
  mainwin::LoadDefaultIndexes(mainwin::StockIndexDefaultsFile(), s.series);
  for (int c = 7; c < prices::NumValueColumns; ++c)
    EXPECT_TRUE(s.series.PriceColumnTable[c].ColumnName.empty()) << c;
  EXPECT_NE(s.series.Bar(60).Values[prices::ColRsi], foundation::MissingValue);
}

TEST(IndexDefaultsFile, NothingIsWrittenWithoutAHistoryOrToAReadOnlyFile) {
  const std::string file = testing_support::WriteHomeFile("INI/QV_StockIndex1_0.ini",
                                                          "[INDEX7]\r\nIIINNDEX_Kind=1\r\n");
  prices::PriceRecords records;
  const prices::TTime_Set empty(foundation::OneDay, records.Environment());
  EXPECT_TRUE(mainwin::SaveDefaultIndexes(file, empty).ok());
  EXPECT_EQ(testing_support::ReadFileBytes(file), "[INDEX7]\r\nIIINNDEX_Kind=1\r\n");

  LoadedSeries s;
  QFile::setPermissions(QString::fromStdString(file), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  const foundation::Outcome refused = mainwin::SaveDefaultIndexes(file, s.series);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), "The file " + file + " is read only!");
  EXPECT_EQ(testing_support::ReadFileBytes(file), "[INDEX7]\r\nIIINNDEX_Kind=1\r\n");
}
