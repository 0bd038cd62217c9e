#include "mainwin/time_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/binary_io.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "program_fixture.h"
#include "platform/program_folder.h"
#include "prices/price_series.h"

namespace {

using foundation::OneDay;

// A model over a daily history of 1,200 bars.
class TimeFrame : public testing::Test {
 protected:
  TimeFrame() {
    EXPECT_TRUE(platform::SeedProgramFolder());
    program_test::OpenHistoryThroughDialog(
        state, program_test::WriteDailyHistory("TIME_SET/t.csv", 1200));
    series().Tick = OneDay;
  }
  mainwin::ModelObject& model() { return *state.mainwin.model; }
  prices::TTime_Set& series() { return state.mainwin.model->Prices(); }
  app::ProgramState state;
};

TEST_F(TimeFrame, TheStartSetsOnePointPerStepAndTheEndKeepsTheStep) {
  const double t1 = series().Bar(101).Time, t2 = t1 + 1000 * OneDay;
  bool applied = false;
  EXPECT_TRUE(mainwin::ApplyTimeFrame(model(), t1, t2, true, applied).ok());
  ASSERT_TRUE(applied);
  EXPECT_EQ(model().GridCount(), 1001);
  EXPECT_NEAR(series().Tick, OneDay, 1e-15);
  EXPECT_NEAR(model().GridStart(), t1, 1e-9);
  EXPECT_NEAR(model().GridEnd(), t2, 1e-9);
  EXPECT_EQ(series().Count(), 1001);  // the bars outside are gone
  EXPECT_FALSE(model().Calculated());

  EXPECT_TRUE(mainwin::ApplyTimeFrame(model(), t1, t2, false, applied).ok());
  EXPECT_EQ(model().GridCount(), 1000);
  EXPECT_NEAR(series().Tick, OneDay, 1e-15);
}

TEST_F(TimeFrame, AnIntervalThatCannotBeAlignedChangesNothing) {
  const int32_t count = model().GridCount();
  const double start = model().GridStart();
  bool applied = true;
  const double t1 = series().Bar(1).Time;
  // More than 500,000 daily steps, and less than two.
  for (double t2 : {t1 + 600000 * OneDay, t1 + 0.5 * OneDay}) {
    EXPECT_TRUE(mainwin::ApplyTimeFrame(model(), t1, t2, true, applied).ok());
    EXPECT_FALSE(applied);
    EXPECT_EQ(model().GridCount(), count);
    EXPECT_EQ(model().GridStart(), start);
    EXPECT_EQ(series().Count(), 1200);
  }
}

TEST_F(TimeFrame, ASecondBarStepIsCappedAtTheLargestGrid) {
  model().SetGridSpan(series().Bar(1).Time, series().Bar(1200).Time);
  EXPECT_TRUE(mainwin::ApplyBarStep(model(), OneDay / 86400).ok());
  EXPECT_EQ(model().GridCount(), mainwin::MaxTimeFrameBars);
  EXPECT_TRUE(mainwin::ApplyBarStep(model(), 7 * OneDay).ok());
  EXPECT_EQ(model().GridCount(), std::lround(1199 / 7.0));
}

// Bars with the given closes; Volume spans 5,000.
class BarInformationTable : public testing::Test {
 protected:
  void Fill(const std::vector<double>& closes) {
    prices::TTime_Set::Editor edit(series);
    for (size_t i = 0; i < closes.size(); ++i) {
      foundation::TSData r;
      r.Year = 2004;
      r.Month = 2;
      r.Day = static_cast<int16_t>(2 + i);
      r.Time = foundation::MissingValue;
      for (auto* f : {&r.Open, &r.High, &r.Low, &r.Close}) *f = foundation::DoubleToReal48(closes[i]);
      r.Volume = foundation::DoubleToReal48(i == 0 ? 1000 : 1500 + 4500 * (i == 2));
      r.OpenInterest = foundation::DoubleToReal48(0);
      ASSERT_EQ(edit.AddRecord(r), prices::AddOk);
    }
    series.ComputeRanges();
    series.Loaded = 1;
  }
  prices::PriceRecords state;
  prices::TTime_Set series{OneDay, state.Environment()};
};

TEST_F(BarInformationTable, ValuesInTheirColumnsFormatAndChanges) {
  Fill({150.25, 150.5, 151});
  const auto first = mainwin::BarInformation(series, series.Bar(1).Time);
  EXPECT_EQ(first[0][1], "Value");
  EXPECT_EQ(first[4][0], "Close");
  EXPECT_EQ(first[4][1], "150.2500");
  EXPECT_EQ(first[4][2], "");  // nothing before the first bar
  const auto second = mainwin::BarInformation(series, series.Bar(2).Time + 0.3 * OneDay);
  EXPECT_EQ(second[4][1], "150.5000");
  EXPECT_EQ(second[4][2], "    0.2500");
  EXPECT_EQ(second[5][0], "Volume");
  EXPECT_EQ(second[5][1], "  1500.00");  // "%9.2f" for a range of 5,000
  EXPECT_EQ(second[5][2], "  500.0000");
}

}  // namespace
