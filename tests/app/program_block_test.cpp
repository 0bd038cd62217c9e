#include <gtest/gtest.h>

#include <QFileInfo>

#include "astro/calc_options.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "app/program_block.h"

using foundation::ChartTable;

TEST(ProgramBlock, StartUpComputesTheChartsAndShutDownSavesTheOptionFiles) {
  astro::CalcOptions.House_System = 4;
  app::StartUp();
  const foundation::ChartRecord& natal = ChartTable[foundation::ChartNatal];
  EXPECT_EQ(std::string(natal.Name), "No Name 1");
  EXPECT_EQ(std::string(ChartTable[foundation::ChartSecond].Name), "No Name 2");
  EXPECT_EQ(std::string(ChartTable[foundation::ChartEvent].Name), "Event-1");
  EXPECT_DOUBLE_EQ(natal.Latitude, 40.4251);
  EXPECT_EQ(astro::CalcOptions.House_System, 0);  // reset at every start
  EXPECT_NE(natal.GeoLon[0], foundation::MissingValue);
  EXPECT_NE(ChartTable[foundation::ChartSecond].GeoLon[1], foundation::MissingValue);

  app::ShutDown();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(foundation::ProgramFolder("") +
                                                       "VezevoZezavor2_O1_39RE1.ini")));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(foundation::ProgramFolder("") +
                                                       "Corvane.or3")));
}
