#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include "program_fixture.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "mainwin/windows/information_window.h"
#include "mainwin/windows/time_frame_window.h"
#include "platform/program_folder.h"
#include "platform/window_messages.h"
#include "prices/price_series.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using foundation::OneDay;
using testing_support::Click;
using testing_support::Find;

// The bar sizes of the open dialog, "1 d" and "7 d" among them.
constexpr prices::BarSizeRow Sizes[] = {
    {1.0 / 24, "1 h", true}, {1, "1 d", true}, {7, "7 d", true}, {30, "30 d", true}};

class TimeFrameWindows : public testing::Test {
 protected:
  TimeFrameWindows() {
    EXPECT_TRUE(platform::SeedProgramFolder());
    program_test::OpenHistoryThroughDialog(
        state, program_test::WriteDailyHistory("TIME_SET/w.csv", 300));
    prices::TTime_Set& s = series();
    s.Tick = OneDay;
    EXPECT_TRUE(model.AllocateBars(s.Count(), 0).ok());
    model.SetGridSpan(s.Bar(1).Time, s.Bar(s.Count()).Time);
  }
  prices::TTime_Set& series() { return state.mainwin.model->Prices(); }
  app::ProgramState state;
  mainwin::ModelObject& model = *state.mainwin.model;
  mainwin::ChartPointer& pointer = state.mainwin.chart_pointer;
};

TEST_F(TimeFrameWindows, InformationFollowsThePointerWhileShown) {
  const bool shown = true;
  mainwin::TSS_S18 w(model, pointer, shown);
  auto* grid = Find<QTableWidget>(&w, "StringGrid1");
  pointer.PointerMoment = series().Bar(10).Time;
  platform::BroadcastMessage(foundation::MsgPointerMoved, 0, 0);
  EXPECT_EQ(grid->item(4, 0)->text(), "");  // hidden: nothing follows
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  platform::BroadcastMessage(foundation::MsgPointerMoved, 0, 0);
  EXPECT_EQ(grid->item(0, 1)->text(), "Value");
  EXPECT_EQ(grid->item(4, 0)->text(), "Close");
  EXPECT_FALSE(grid->item(4, 2)->text().isEmpty());
  EXPECT_EQ(w.GridPoint(), 10);
  EXPECT_FALSE(w.windowTitle().isEmpty());
  EXPECT_FALSE(w.grab().isNull());
}

TEST_F(TimeFrameWindows, TMaxBeforeTheStartIsSwappedAndTheBarSizeRebuildsTheGrid) {
  foundation::ChartRecord& event = state.astro.charts[foundation::ChartEvent];
  const double start = model.GridStart();
  std::string asked;
  mainwin::TSS_IntervalN w(model, event, Sizes,
                           [&](foundation::ChartRecord& chart, const std::string& caption) {
                             asked = caption;
                             // TMax a hundred days before the start.
                             foundation::SetChartFromT(chart, start - 100 * OneDay);
                             return true;
                           });
  w.show();
  EXPECT_EQ(Find<QComboBox>(&w, "ComboBox2")->currentText(), "1 d");
  {
    testing_support::ScriptedPrompts prompts;
    prompts.AllowAny();
    Click(&w, "BitBtn9");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], "Tmin > TMax поэтому мы меняем их местами");
  }
  EXPECT_EQ(asked, "TMax");
  EXPECT_EQ(event.Name.str(), "TMax");
  EXPECT_LT(model.GridStart(), start);
  EXPECT_NEAR(model.GridEnd(), start, OneDay);

  Find<QComboBox>(&w, "ComboBox2")->setCurrentIndex(2);  // 7 d
  const double span = model.GridEnd() - model.GridStart();
  Click(&w, "BitBtn1");
  EXPECT_EQ(model.GridCount(), std::lround(span / (7 * OneDay)));
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
