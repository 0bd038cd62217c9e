// The settings the Options window opens with and where its results go.

#include "app/program_state.h"
#include "mainwin/windows/options_binding.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using chartdata::OptionsValues;

// The calculation settings the window edits.
auto CalcSettings(const astro::CalcOptionsRecord& c) {
  return std::tuple(c.House_System, c.Paralaks_Detect, c.Use_V_Light, c.EclipseMode,
                    c.Mean_Moon_Node, c.CurrentSiderialMode);
}

TEST(OptionsBinding, TheWindowOpensWithTheProgramsSettingsAndStoresThemBackUnchanged) {
  app::ProgramState state;
  state.foundation.dates.DateOrder = 1;
  state.astro.calc.House_System = 4;
  state.foundation.predictor.TrainingColorRed = 12;
  state.chartdata.workbench.Transparency = 99;
  state.chartdata.price_options.BodyRatioMode = 1;
  QFont font("Sans");
  font.setPointSize(11);
  font.setBold(true);
  OptionsValues v = mainwin::OptionsValuesOf(state.mainwin, font);
  EXPECT_EQ(v.TimeStyle, 1);
  EXPECT_EQ(v.HouseSystem, 4);
  EXPECT_EQ(v.TrainingColorRed, 12);
  EXPECT_EQ(v.Transparency, 99);
  EXPECT_EQ(v.BarProportionKind, 1);
  EXPECT_EQ(v.FontSize, 11);
  EXPECT_TRUE(v.FontBold);

  app::ProgramState copy;
  copy.foundation.dates = state.foundation.dates;
  copy.astro.calc = state.astro.calc;
  copy.foundation.predictor = state.foundation.predictor;
  copy.chartdata.workbench = state.chartdata.workbench;
  copy.chartdata.price_options = state.chartdata.price_options;
  mainwin::StoreOptions(v, copy.mainwin);
  EXPECT_EQ(copy.foundation.dates, state.foundation.dates);
  EXPECT_EQ(CalcSettings(copy.astro.calc), CalcSettings(state.astro.calc));
  EXPECT_EQ(copy.foundation.predictor, state.foundation.predictor);
  EXPECT_EQ(copy.chartdata.workbench, state.chartdata.workbench);
  EXPECT_EQ(copy.chartdata.price_options, state.chartdata.price_options);
  EXPECT_EQ(copy.mainwin.settings, state.mainwin.settings);
  EXPECT_EQ(copy.chartdata.system, state.chartdata.system);
  EXPECT_EQ(copy.events.options.WaveletSubOptimization, state.events.options.WaveletSubOptimization);
}

TEST(OptionsBinding, AtOnceSettingsLeaveTheRestForOk) {
  app::ProgramState state;
  OptionsValues v = mainwin::OptionsValuesOf(state.mainwin, QFont());
  v.TimeStyle = 1;
  v.ShowPriceChartHeader = !v.ShowPriceChartHeader;
  v.ExperienceLevel = 2;
  v.UseAstronomy = true;
  v.Transparency = 40;
  v.VerifyingBlendPercent = 10;
  v.MeanMoonNode = true;           // OK only
  v.CrossHair = !v.CrossHair;      // OK only
  v.UseTransparency = true;        // OK only
  v.EfficiencyMeasure = 1;         // OK only
  v.IndexNames = {"a", "b", "c"};
  v.UsedIndexes = {false, true, true};
  const app::ProgramState before;
  mainwin::ApplyAtOnceOptions(v, state.mainwin);
  EXPECT_EQ(state.foundation.dates.DateOrder, 1);
  EXPECT_NE(state.mainwin.settings.ShowPriceChartHeader, before.mainwin.settings.ShowPriceChartHeader);
  EXPECT_EQ(state.chartdata.workbench.ExperienceLevel, 2);
  EXPECT_EQ(state.chartdata.workbench.UseAstronomy, 1);
  EXPECT_EQ(state.chartdata.workbench.Transparency, 40);
  EXPECT_EQ(state.foundation.predictor.VerifyingBlendPercent, 10);
  EXPECT_EQ(CalcSettings(state.astro.calc), CalcSettings(before.astro.calc));
  EXPECT_EQ(state.mainwin.settings.UseCrossHair, before.mainwin.settings.UseCrossHair);
  EXPECT_FALSE(state.chartdata.workbench.UseTransparency);
  EXPECT_EQ(state.chartdata.price_options, before.chartdata.price_options);
  EXPECT_EQ(state.models.trader.Effic_Test_Value_Kind1, 0);

  mainwin::StoreOptions(v, state.mainwin);
  EXPECT_TRUE(state.astro.calc.Mean_Moon_Node);
  EXPECT_NE(state.mainwin.settings.UseCrossHair, before.mainwin.settings.UseCrossHair);
  EXPECT_TRUE(state.chartdata.workbench.UseTransparency);
  // The measure the efficiency tests read.
  EXPECT_EQ(state.models.trader.Effic_Test_Value_Kind1, 1);
  // The listed indexes follow their lines; the others keep their membership (71 stays in).
  EXPECT_FALSE(state.chartdata.price_options.UsedIndexes.Contains(0));
  EXPECT_TRUE(state.chartdata.price_options.UsedIndexes.Contains(1));
  EXPECT_TRUE(state.chartdata.price_options.UsedIndexes.Contains(3));
  EXPECT_TRUE(state.chartdata.price_options.UsedIndexes.Contains(71));
  EXPECT_FALSE(state.chartdata.price_options.UsedIndexes.Contains(10));
}

}  // namespace
