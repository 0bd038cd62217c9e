/*
 * Prepares what the window tests run against: a grid with positions over a daily history, an event
 * computed on its bars, and closes rewritten so that the event foretells the next move. The event
 * flags must be ready before the closes are rewritten, and the view, profile and price events are
 * made afterwards. Links then hands out pointers and callbacks into the fixture, which must
 * outlive their user and stay in place.
 */
#include "nn_window_test_support.h"

#include <gtest/gtest.h>

#include "neuralnet/input_calculation.h"
#include "neuralnet/net_inputs.h"
#include "prices/index_definition.h"

namespace nn_test {

models::TEvList WindowFixture::PlantedCriteria() const {
  models::TEvList criteria;
  // The conjunction has to stay first, since the constructor reads the planted flags from input 0.
  // The constant after it stands in for the bias that the neurons lack.
  criteria.AddEvent(models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{1}, 90),
                    std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, 2.7});
  criteria.AddEvent(models_test::ConstantEvent(), std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, 2.7});
  return criteria;
}

WindowFixture::WindowFixture(int32_t Ahead) {
  f.LayGrid(Ahead);
  // EXPECT rather than ASSERT, which cannot be used in a constructor: a failure is recorded and
  // the set-up goes on.
  EXPECT_TRUE(f.model->ComputePositions(false, f.Positions()));

  // The planted event at every bar, as the inputs compute it.
  const models::TEvList criteria = PlantedCriteria();
  neuralnet::TInputs inputs(criteria, {f.eventOptions, orbFigure});
  // Bars only, without the days ahead, so planted gets one flag per bar.
  foundation::TCorvaDoubleList times;
  for (int32_t i = 1; i <= f.prices.Count(); ++i) times.Add(f.prices.Bar(i).Time);
  neuralnet::NetInputsRun run{*f.model, times, nullptr, times.Count() - 1, 0, true, {}};
  EXPECT_TRUE(neuralnet::CalculateNetInputs(inputs, run, Scan()).ok());
  planted.resize(static_cast<size_t>(times.Count()));
  for (int32_t e = 0; e < times.Count(); ++e) {
    const double v = inputs.At(0).StoredValue(e);
    // A missing value counts as no event, just as 0 does.
    planted[static_cast<size_t>(e)] = v != foundation::MissingValue && v > 0;
  }
  // The closes rise by 1 % after a bar of the event and fall by 1 % after any other.
  const double tick = f.prices.Tick;
  {
    prices::TTime_Set::Editor edit(f.prices);
    double close = 100;
    for (int32_t i = 1; i <= edit.Count(); ++i) {
      auto& values = edit.Bar(i).Values;
      values[prices::ColOpen] = values[prices::ColHigh] = values[prices::ColLow] = values[prices::ColClose] = close;
      // The factor is applied after the bar is written, so a flag shapes the next bar: from 100, a
      // planted first bar makes the second 101, otherwise 99. Bars count from 1 and flags from 0,
      // hence i - 1.
      close *= planted[static_cast<size_t>(i - 1)] ? 1.01 : 0.99;
    }
  }
  f.prices.Tick = tick;
  f.prices.Loaded = 1;

  priceView = std::make_unique<prices::TimeSetView>(f.prices);
  f.model->SetPriceView(priceView.get());
  profile = std::make_unique<foundation::TPredictorProfile>(f.model.get(), profileOptions);
  profile->SetTrainingPercent(85);
  priceEvents = std::make_unique<prices::TPrice_Ev_TTime_Set>(f.prices);
  zigzag = prices::IndexDefinition{};
  zigzag.Kind = prices::IndexKindTurningPoints;
  zigzag.ZzField = prices::ColClose;
  zigzag.ZzCriticalChange = 5;
  panel = std::make_unique<neuralnet::TQV_NN_InfoWindow>();
  panel->resize(605, 460);
  chart = std::make_unique<QWidget>();
  panels = std::make_unique<QWidget>();
  viewStart = f.model->StartTime;
  viewEnd = f.model->EndTime;
}

// priceView is declared after f and so destroyed before it; the model must let go of the pointer
// first.
WindowFixture::~WindowFixture() { f.model->SetPriceView(nullptr); }

neuralnet::NNWindowLinks WindowFixture::Links() {
  neuralnet::NNWindowLinks l;
  l.Model = f.model.get();
  l.PriceEvents = priceEvents.get();
  l.Profile = profile.get();
  l.ViewStart = &viewStart;
  l.ViewEnd = &viewEnd;
  l.Chart = chart.get();
  l.RepaintChart = [this] { ++chartRepaints; };
  l.PanelBox = panels.get();
  l.ResultsPanel = panel.get();
  // P indexes the four texts unchecked, so it must lie in 0..3.
  l.StatusText = [this](int P) { return status[static_cast<size_t>(P)]; };
  l.SetStatusText = [this](int P, const std::string& T) { status[static_cast<size_t>(P)] = T; };
  l.SetStatusColor = [this](int32_t C) { statusColour = C; };
  l.LbcButtonDown = [this] { return lbcButton; };
  l.SetPointerMoment = [this](double T) { pointer = T; };
  l.SetClickedMoment = [this](double T, int32_t Bar) {
    clicked = T;
    clickedBar = Bar;
  };
  l.PriceChartShown = [] { return true; };
  l.TimeToText = [this](double T) { return f.model->TimeToTextPlain(T, f.Texts()); };
  l.DrawTimeAxis = [this](QPainter& P, const foundation::ScreenRect& R, double A, double B) {
    f.model->DrawTimeAxis(P, R, A, B, nullptr, f.Draw());
  };
  l.DrawCaptionBox = [this](QPainter& P, const foundation::ScreenRect& R) {
    f.model->DrawCaptionBox(P, R, false, f.view);
  };
  l.ScanSettings = [this] { return Scan(); };
  l.InputSettings = [this] { return neuralnet::InputSettings{f.eventOptions, orbFigure}; };
  l.EventTexts = [] { return events::EventTextSettings{models_test::TestGlyphs(), 12}; };
  l.Training = &training;
  l.Orbs = &orbs;
  l.Random = &random;
  l.Glyphs = &models_test::TestGlyphs();
  l.ModelClipboard = &clipboard;
  l.Zigzag.Series = &f.prices;
  l.Zigzag.Grid = f.model.get();
  l.Zigzag.Settings = &f.priceRecords.settings;
  l.Zigzag.ZigzagDefinition = &zigzag;
  // Copies of the callbacks set above, so these two lines must follow them.
  l.Zigzag.TimeToText = l.TimeToText;
  l.Zigzag.DrawTimeAxis = l.DrawTimeAxis;
  return l;
}

}  // namespace nn_test
