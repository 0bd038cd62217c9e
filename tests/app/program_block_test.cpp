#include "app/program_block.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QWidget>

#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "prices/price_events.h"
#include "prices/price_series.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

TEST(ProgramBlock, StartUpComputesTheChartsAndShutDownSavesTheOptionFiles) {
  app::ProgramBlock block;
  app::ProgramState& state = block.State();
  state.astro.calc.House_System = 4;
  block.StartUp();
  const foundation::ChartRecord& natal = state.astro.charts[foundation::ChartNatal];
  EXPECT_EQ(std::string(natal.Name), "No Name 1");
  EXPECT_EQ(std::string(state.astro.charts[foundation::ChartSecond].Name), "No Name 2");
  EXPECT_EQ(std::string(state.astro.charts[foundation::ChartEvent].Name), "Event-1");
  EXPECT_DOUBLE_EQ(natal.Latitude, 40.4251);
  EXPECT_EQ(state.astro.calc.House_System, 0);  // reset at every start
  EXPECT_NE(natal.GeoLon[0], foundation::MissingValue);
  EXPECT_NE(state.astro.charts[foundation::ChartSecond].GeoLon[1], foundation::MissingValue);
  ASSERT_NE(state.astro.planetary_time, nullptr);

  block.ShutDown();
  EXPECT_EQ(state.astro.planetary_time, nullptr);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(foundation::ProgramFolder("") +
                                                       "VezevoZezavor2_O1_39RE1.ini")));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(foundation::ProgramFolder("") +
                                                       "Corvane.or3")));
}

TEST(ProgramBlock, WithoutOptionFilesChartOneShowsThePlanetsTheCuspsAndTheNode) {
  app::ProgramBlock block;
  block.StartUp();
  const auto& flags = block.State().astro.charts[foundation::ChartNatal].ObjectFlags;
  struct Range {
    int first, last;
    int16_t flag;
  };
  for (const Range& r : {Range{0, 9, foundation::ObjectPrimary}, Range{10, 17, 0},
                         Range{18, 18, foundation::ObjectPrimary},
                         Range{19, 26, foundation::ObjectSecondary},
                         Range{27, 27, foundation::ObjectPrimary},
                         Range{28, 29, foundation::ObjectSecondary},
                         Range{30, 30, foundation::ObjectPrimary}, Range{31, 39, 0}})
    for (int slot = r.first; slot <= r.last; ++slot)
      EXPECT_EQ(flags[static_cast<size_t>(slot)], r.flag) << slot;
}

TEST(ProgramBlock, StartUpReadsTheWheelStylesAndTheObjectUseSwitches) {
  testing_support::WriteHomeFile("CORVANE.ZDI", "[ZOD_2]\r\nR1=111\r\nFill_House=1\r\n");
  testing_support::WriteHomeFile("Ini/QV_UseObj.ini", "[OTIONS]\r\nCheckBox1=1\r\n");
  app::ProgramBlock block;
  app::ProgramState& state = block.State();
  state.chartdata.wheel_contexts[3].TextRight[5] = 0;
  block.StartUp();
  EXPECT_EQ(state.chartdata.wheel_styles.WheelStyle2.R1, 111);
  EXPECT_EQ(state.chartdata.wheel_styles.WheelStyle1.Fill_House, 0);  // section ZOD_1 is not in the file
  EXPECT_EQ(state.chartdata.wheel_styles.WheelStyle1.R1, 305);
  EXPECT_TRUE(state.chartdata.object_use.UseAsteroids);
  EXPECT_FALSE(state.chartdata.object_use.UseEclipsePoints);
  EXPECT_EQ(state.chartdata.wheel_contexts[3].TextRight[5], 1);
  block.ShutDown();
}

TEST(ProgramBlock, StartUpShowsTheOrbFileWarning) {
  testing_support::WriteHomeFile("Corvane.or3", "[OPTIONS]\r\nMaxNumAspects=90\r\n");
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  app::ProgramBlock block;
  block.StartUp();
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_NE(prompts.Asked()[0].text.find("defines 90 aspects; 84 are used."), std::string::npos);
  EXPECT_EQ(prompts.Asked()[0].caption, "Orbs");
  EXPECT_EQ(block.State().astro.aspects.MaxNumAspects, 84);
  block.ShutDown();
}

TEST(ProgramBlock, ThePriceEventsKeepTheMainWindowDisabledWhileTheyPrepare) {
  QWidget window;
  app::InstallMainWindowLock(window);
  app::ProgramState state;
  prices::TTime_Set series(foundation::OneDay, prices::PriceEnvironmentOf(state.prices));
  prices::TPrice_Ev_TTime_Set events(series);
  // The animation stops before the window comes back.
  struct Animation final : prices::PriceEventsBusy {
    explicit Animation(QWidget& w) : window(w) {}
    void Start() override {}
    void Stop() override { enabledAtStop = window.isEnabled(); }
    QWidget& window;
    bool enabledAtStop = true;
  } animation(window);
  events.Prepare(&animation);
  EXPECT_FALSE(animation.enabledAtStop);
  EXPECT_TRUE(window.isEnabled());
  prices::SetMainWindowLock(nullptr);
}

TEST(ProgramBlock, TheTraderSettingsLoadAtStartAndSaveAtExit) {
  testing_support::WriteHomeFile("TraderCoord_v0.ini",
                                 "[OPTIONS]\r\nLATITUDE_NATAL=55.4511\r\nPLACE_NATAL=Москва\r\n"
                                 "LATITUDE_STOCK=51.3\r\nPLACE_STOCK=London\r\n");
  app::ProgramBlock block;
  app::ProgramState& state = block.State();
  block.StartUp();
  ASSERT_NE(state.models.grid, nullptr);
  EXPECT_EQ(&state.models.grid->Prices(), &state.mainwin.model->Prices());
  EXPECT_EQ(state.models.grid->DynBarCount(), 300);
  const foundation::ChartRecord& natal = state.astro.charts[foundation::ChartNatal];
  EXPECT_DOUBLE_EQ(natal.Latitude, 55.4511);
  EXPECT_EQ(std::string(natal.Place), "Москва");
  EXPECT_NE(natal.GeoLon[0], foundation::MissingValue);
  const foundation::ChartRecord& event = state.astro.charts[foundation::ChartEvent];
  EXPECT_DOUBLE_EQ(event.Latitude, 51.3);
  EXPECT_EQ(std::string(event.Place), "London");
  EXPECT_EQ(std::string(event.Name), "Event-1");

  state.models.trader.PREDICT_SPAN = 44;
  block.ShutDown();
  const std::string main =
      testing_support::ReadFileBytes(foundation::ProgramFolder("") + "Quarvel_ini1b_0.ini");
  EXPECT_NE(main.find("PREDICT_SPAN=44"), std::string::npos);
}
