#include "mainwin/windows/options_binding.h"

#include <algorithm>

#include <QFontInfo>

#include "astro/windows/trade_days_dialog.h"
#include "chartdata/ephemeris_folders.h"
#include "chartdata/windows/program_chart_dialog.h"
#include "chartdata/windows/ephemeris_dialog.h"
#include "chartdata/windows/fonts_dialog.h"
#include "chartdata/windows/orbs_dialog.h"
#include "chartdata/windows/planetary_picture_dialog.h"
#include "chartdata/windows/rules_dialog.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/involved_prices_dialog.h"

namespace mainwin {

chartdata::OptionsValues OptionsValuesOf(const MainWinContext& State, const QFont& MainFont) {
  chartdata::OptionsValues v;
  v.ScaleFontTo = State.chartdata.system.WindowScalePercent;
  v.FontName = MainFont.family().toStdString();
  // A font sized in pixels has no point size; the window shows the nearest one.
  v.FontSize = MainFont.pointSize() > 0 ? MainFont.pointSize() : QFontInfo(MainFont).pointSize();
  v.FontBold = MainFont.bold();
  v.TimeStyle = State.foundation.dates.DateOrder;
  v.ShowPriceChartHeader = State.settings.ShowPriceChartHeader;
  v.TimeGridOption = State.foundation.predictor.TimeGridOption;
  v.CrossHair = State.settings.UseCrossHair;
  v.ExperienceLevel = State.chartdata.workbench.ExperienceLevel;
  v.UseAstronomy = State.chartdata.workbench.UseAstronomy != 0;
  v.UseTransparency = State.chartdata.workbench.UseTransparency;
  v.Transparency = State.chartdata.workbench.Transparency;
  v.TrainingColorRed = State.foundation.predictor.TrainingColorRed;
  v.TrainingColorGreen = State.foundation.predictor.TrainingColorGreen;
  v.TestingColorBlue = State.foundation.predictor.TestingColorBlue;
  v.TestingColorGreen = State.foundation.predictor.TestingColorGreen;
  v.VerifyingBlendPercent = State.foundation.predictor.VerifyingBlendPercent;
  const chartdata::PriceOptionsRecord& price = State.chartdata.price_options;
  v.CreateRelativeOscillator = price.CreateRelativeOscillator;
  v.MovingAverage1 = price.OscillatorMA1;
  v.MovingAverage2 = price.OscillatorMA2;
  v.MovingAverage3 = price.OscillatorMA3;
  v.EfficiencyMeasure = State.models.trader.Effic_Test_Value_Kind1 == 1 ? 1 : 0;
  v.HouseSystem = State.astro.calc.House_System;
  v.Parallax = State.astro.calc.Paralaks_Detect;
  v.Aberration = State.astro.calc.Use_V_Light;
  v.EclipseMode = State.astro.calc.EclipseMode;
  v.MeanMoonNode = State.astro.calc.Mean_Moon_Node;
  v.SiderealMode = State.astro.calc.CurrentSiderialMode;
  v.TradeDaysOnlyForNeuralNet = price.TradeDaysOnlyForNeuralNet;
  v.BarProportionKind = price.BodyRatioMode;
  v.WaveletSubOptimization = State.events.options.WaveletSubOptimization;
  // The index lines come with the names of the price indexes; none are named yet.
  for (size_t i = 0; i < v.IndexNames.size(); ++i)
    v.UsedIndexes.push_back(price.UsedIndexes.Contains(static_cast<int>(i)));
  v.UsePlanetaryHours = State.settings.UsePlanetaryHours;
  v.FastSolutionKind = State.settings.FastSolutionKind;
  return v;
}

void ApplyAtOnceOptions(const chartdata::OptionsValues& Values, MainWinContext& State) {
  State.foundation.dates.DateOrder = static_cast<uint8_t>(Values.TimeStyle == 1 ? 1 : 0);
  State.settings.ShowPriceChartHeader = Values.ShowPriceChartHeader;
  State.chartdata.workbench.ExperienceLevel = Values.ExperienceLevel;
  State.chartdata.workbench.UseAstronomy = Values.UseAstronomy ? 1 : 0;
  State.chartdata.workbench.Transparency = static_cast<uint8_t>(std::clamp(Values.Transparency, 0, 255));
  State.foundation.predictor.TrainingColorRed = Values.TrainingColorRed;
  State.foundation.predictor.TrainingColorGreen = Values.TrainingColorGreen;
  State.foundation.predictor.TestingColorBlue = Values.TestingColorBlue;
  State.foundation.predictor.TestingColorGreen = Values.TestingColorGreen;
  State.foundation.predictor.VerifyingBlendPercent = Values.VerifyingBlendPercent;
}

void StoreOptions(const chartdata::OptionsValues& Values, MainWinContext& State) {
  ApplyAtOnceOptions(Values, State);
  State.chartdata.system.WindowScalePercent = static_cast<uint8_t>(std::clamp(Values.ScaleFontTo, 1, 255));
  State.foundation.predictor.TimeGridOption = Values.TimeGridOption;
  State.settings.UseCrossHair = Values.CrossHair;
  State.chartdata.workbench.UseTransparency = Values.UseTransparency;
  chartdata::PriceOptionsRecord& price = State.chartdata.price_options;
  price.CreateRelativeOscillator = Values.CreateRelativeOscillator;
  price.OscillatorMA1 = Values.MovingAverage1;
  price.OscillatorMA2 = Values.MovingAverage2;
  price.OscillatorMA3 = Values.MovingAverage3;
  // The efficiency tests read the measure from the trader settings, which keep it in their file.
  State.models.trader.Effic_Test_Value_Kind1 = Values.EfficiencyMeasure == 1 ? 1 : 0;
  State.astro.calc.House_System = static_cast<uint8_t>(Values.HouseSystem);
  State.astro.calc.Paralaks_Detect = Values.Parallax;
  State.astro.calc.Use_V_Light = Values.Aberration;
  State.astro.calc.EclipseMode = static_cast<uint8_t>(Values.EclipseMode);
  State.astro.calc.Mean_Moon_Node = Values.MeanMoonNode;
  State.astro.calc.CurrentSiderialMode = Values.SiderealMode;
  price.TradeDaysOnlyForNeuralNet = Values.TradeDaysOnlyForNeuralNet;
  price.BodyRatioMode = Values.BarProportionKind;
  State.events.options.WaveletSubOptimization = Values.WaveletSubOptimization;
  for (size_t i = 0; i < Values.IndexNames.size() && i < Values.UsedIndexes.size(); ++i) {
    if (Values.UsedIndexes[i])
      price.UsedIndexes.Include(static_cast<int>(i));
    else
      price.UsedIndexes.Exclude(static_cast<int>(i));
  }
  State.settings.UsePlanetaryHours = Values.UsePlanetaryHours;
  State.settings.FastSolutionKind = static_cast<uint8_t>(Values.FastSolutionKind);
}

namespace {

// The header and name of From into To; the rest of To stays.
void CopyChartHeader(const foundation::ChartRecord& From, foundation::ChartRecord& To) {
  To.T = From.T;
  To.Year = From.Year;
  To.Month = From.Month;
  To.Day = From.Day;
  To.LocalTime = From.LocalTime;
  To.Zone = From.Zone;
  To.Place = From.Place;
  To.Latitude = From.Latitude;
  To.Longitude = From.Longitude;
  To.Height = From.Height;
  To.Name = From.Name;
}

// A moment of the planetary-picture editor: Chart's header as chart 6, edited in the chart data
// dialog titled Title; on OK Chart takes the edited header.
bool EditMomentChart(QWidget* Parent, MainWinContext& State, const std::string& Title,
                     foundation::ChartRecord& Chart) {
  foundation::ChartRecord& six = State.astro.charts[5];
  CopyChartHeader(Chart, six);
  if (!chartdata::EditProgramChart(Parent, State.chartdata, six,
                                   chartdata::PictureMomentOptions(Title)))
    return false;
  CopyChartHeader(six, Chart);
  return true;
}

}  // namespace

chartdata::OptionsCommands OptionsCommandsFor(QWidget* Parent, MainWinContext& State) {
  chartdata::OptionsCommands commands;
  commands.Rulership = [Parent, &State] {
    if (auto tables = chartdata::EditRulerships(Parent, State.foundation.rulerships, {State.foundation.glyphs, State.astro.aspects}))
      State.foundation.rulerships = *tables;
  };
  if (astro::SwissAvailable(State.astro.swiss))
    commands.SwissEphemeris = [Parent, &State] {
      if (auto settings = chartdata::ShowEphemerisDialog(Parent, State.astro.calc, State.astro.swiss))
        chartdata::StoreEphemerisSettings(*settings, State.astro.calc);
    };
  commands.PlanetaryPicture = [Parent, &State] {
    chartdata::PictureMomentSource moments{
        State.astro.charts[2],
        [Parent, &State](const std::string& Title,
                         const foundation::ChartRecord& Chart) -> std::optional<foundation::ChartRecord> {
          foundation::ChartRecord edited = Chart;
          if (!EditMomentChart(Parent, State, Title, edited)) return std::nullopt;
          return edited;
        }};
    if (auto formula = chartdata::ShowPlanetaryPictureDialog(
            Parent, State.astro.picture.PlanetaryPictureFormula, State.foundation.glyphs, std::move(moments)))
      foundation::SetPlanetaryPictureFormula(State.astro.picture, *formula);
  };
  commands.Orbs = [Parent, &State] {
    const chartdata::OptionRecords records = chartdata::OptionRecordsOf(State.chartdata);
    if (auto orbs = chartdata::EditOrbs(Parent, chartdata::OrbSettingsOf(records), State.foundation.glyphs))
      chartdata::ApplyOrbSettings(*orbs, records);
  };
  commands.AstrologicalFont = [Parent, &State] {
    if (auto glyphs = chartdata::EditAstrologyFonts(Parent, State.foundation.glyphs, State.astro.aspects))
      State.foundation.glyphs = *glyphs;
  };
  commands.PricePoints = [Parent, &State] {
    models::TraderSettings& t = State.models.trader;
    if (const auto chosen = foundation::EditInvolvedPrices(
            Parent, {t.GetInvolvedPrices_TBeg, t.GetInvolvedPrices_TEnd, t.GetInvolvedPrices_TBeg_Index,
                     t.GetInvolvedPrices_TEnd_Index}, false)) {
      t.GetInvolvedPrices_TBeg = chosen->GetInvolvedPrices_TBeg;
      t.GetInvolvedPrices_TEnd = chosen->GetInvolvedPrices_TEnd;
      t.GetInvolvedPrices_TBeg_Index = chosen->GetInvolvedPrices_TBeg_Index;
      t.GetInvolvedPrices_TEnd_Index = chosen->GetInvolvedPrices_TEnd_Index;
    }
  };
  commands.TradeDays = [Parent, &State] {
    if (auto trading = astro::EditTradeDays(Parent, State.astro.trading, ""))
      State.astro.trading = *trading;
  };
  return commands;
}

std::optional<bool> EditProgramOptions(QWidget& Window, MainWinContext& State) {
  QWidget* parent = &Window;
  chartdata::OptionsCommands commands = OptionsCommandsFor(parent, State);
  commands.Preview = [parent, &State](const chartdata::OptionsValues& Values) {
    ApplyAtOnceOptions(Values, State);
    QFont font(QString::fromStdString(Values.FontName), Values.FontSize);
    font.setBold(Values.FontBold);
    parent->setFont(font);
    foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
  };
  const std::optional<chartdata::OptionsResult> r =
      chartdata::EditOptions(parent, OptionsValuesOf(State, parent->font()), commands);
  if (!r) return std::nullopt;
  StoreOptions(r->Values, State);
  return r->CalcChanged;
}

}  // namespace mainwin
