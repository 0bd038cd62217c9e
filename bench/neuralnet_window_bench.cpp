// The neural-net window with a net of 500 inputs, 32 hidden neurons and 1 output over 5,000
// daily bars (and 300 days ahead), its results panel shown:
// - training from code, 3,000 steps a run, the view refreshed every 300 steps as in the window
//   (steps_per_s), with the longest time the event loop waited meanwhile (max_gap_ms);
// - the time from a press of "Stop" to the end of the loop of a run started by the button;
// - the full forecast over the time axis ("Main Window");
// - one repaint of both results charts.
// The inputs are stored values (a third of them 0), so no event is scanned.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "foundation/chart_record.h"
#include "foundation/predictor_profile.h"
#include "foundation/random_generator.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/price_settings.h"

namespace {

using namespace neuralnet;

constexpr int32_t kBars = 5000, kAhead = 300, kInputs = 500;

struct Setup {
  Setup() : prices(foundation::OneDay, records.Environment()), view(prices) {
    foundation::InitChartTable(charts);
    {
      prices::TTime_Set::Editor edit(prices);
      foundation::RandomGenerator r(9);
      double close = 100;
      for (int32_t i = 0; i < kBars; ++i) {
        int32_t y = 0, m = 0, d = 0;
        double h = 0, packed = 0;
        foundation::TToDate(foundation::DateToT(1990, 1, 1, 0) + i * foundation::OneDay, y, m, d, h, packed);
        foundation::TSData rec;
        rec.Year = static_cast<int16_t>(y), rec.Month = static_cast<int16_t>(m), rec.Day = static_cast<int16_t>(d);
        close *= 1 + (r.Unit() - 0.5) * 0.02;
        for (auto* f : {&rec.Open, &rec.High, &rec.Low, &rec.Close}) *f = foundation::DoubleToReal48(close);
        rec.Volume = rec.OpenInterest = foundation::DoubleToReal48(0);
        rec.Time = 16;
        edit.AddRecord(rec);
      }
    }
    prices.Loaded = 1;
    prices.FileName = "bench.csv";
    model = std::make_unique<models::TFindDynamic>(prices, charts);
    model->StartTime = prices.TimeMin;
    model->EndTime = prices.TimeMax + kAhead * foundation::OneDay;
    if (!model->AllocateBars(kBars + kAhead, 0).ok()) std::abort();
    prices.Tick = (model->EndTime - model->StartTime) / (kBars + kAhead - 1);
    model->SetPriceView(&view);
    profile = std::make_unique<foundation::TPredictorProfile>(model.get(), options);
    profile->SetTrainingPercent(85);
    panel.resize(605, 460);
    panel.show();
    viewStart = model->StartTime, viewEnd = model->EndTime;

    NNWindowLinks l;
    l.Model = model.get();
    l.Profile = profile.get();
    l.ViewStart = &viewStart, l.ViewEnd = &viewEnd;
    l.Chart = &chart;
    l.PanelBox = &panels;
    l.ResultsPanel = &panel;
    l.Random = &random;
    host = ShowNeuralNet(l, QFont());
    frame = host->Frame();
    OutputEventDefinition d;
    d.FullName = "Price goes up 0.00 %";
    frame->SetOutput(d);
    models::TEvList criteria;
    for (int i = 0; i < kInputs; ++i) {
      events::EventRecord e{};
      e._T = 30;  // a static cycle: the constant
      criteria.AddEvent(e, std::nullopt, {1, 1e10, 1e10, 2.7});
    }
    frame->TakeCriteria(criteria);
    NNWorkspace& ws = frame->Workspace();
    foundation::RandomGenerator r(4);
    for (int32_t i = 0; i < ws.Inputs->Count(); ++i) {
      TSimpleInputSSearch& e = ws.Inputs->At(i);
      e.SetBarCount(ws.TimeAxis.Count());
      for (int32_t b = 0; b < ws.TimeAxis.Count(); ++b) e.StoreValue(b, r.Below(3) == 0 ? 0 : r.Unit());
    }
    ws.EventsReady = true;
  }

  prices::PriceRecords records;
  prices::TTime_Set prices;
  prices::TimeSetView view;
  foundation::ChartTableArray charts{};
  std::unique_ptr<models::TFindDynamic> model;
  foundation::PredictorProfileOptions options;
  std::unique_ptr<foundation::TPredictorProfile> profile;
  foundation::RandomGenerator random{1};
  TQV_NN_InfoWindow panel;
  QWidget chart, panels;
  double viewStart = 0, viewEnd = 0;
  TWWQV_NN* host = nullptr;
  TTQV_NN_Window* frame = nullptr;
};

Setup& TheSetup() {
  static Setup s;
  return s;
}

void BM_TrainingWithViewRefresh(benchmark::State& state) {
  Setup& s = TheSetup();
  // Argument 0: the refresh every 300 steps as in the window; 1: only at the end of a run.
  s.frame->findChild<QSpinBox*>("SpinEdit1")->setValue(state.range(0) == 0 ? 300 : 1000000);
  if (s.frame->Workspace().Inputs->Count() != kInputs) state.SkipWithError("inputs");
  // The event loop's longest wait: a timer that notes how late its ticks come.
  QElapsedTimer clock;
  qint64 last = 0, gap = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    gap = std::max(gap, now - last);
    last = now;
  });
  int64_t steps = 0;
  for (auto _ : state) {
    clock.start();
    last = 0;
    tick.start(1);
    s.frame->TrainSteps(3000);
    tick.stop();
    steps += s.frame->StepsOfLastRun();
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["max_gap_ms"] = static_cast<double>(gap);
  state.counters["refreshes"] = static_cast<double>(s.frame->RefreshesOfLastRun());
}
BENCHMARK(BM_TrainingWithViewRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The step alone, without the window's loop around it.
void BM_TrainStepAlone(benchmark::State& state) {
  Setup& s = TheSetup();
  NNWorkspace& ws = s.frame->Workspace();
  ws.BeginTraining();
  foundation::TCorvaBits mask(64000);
  const NNTrainingSettings training;
  const NNOrbOptions orbs;
  for (auto _ : state) ws.TrainStep(ws.LbcIndex, mask, training, orbs, nullptr);
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TrainStepAlone)->UseRealTime();

void BM_StopLatency(benchmark::State& state) {
  Setup& s = TheSetup();
  double worst = 0, total = 0;
  int runs = 0;
  for (auto _ : state) {
    QElapsedTimer pressed;
    QTimer::singleShot(150, [&] {
      pressed.start();
      s.frame->SpeedButton2Click();
    });
    s.frame->SpeedButton1Click(false);
    const double ms = pressed.isValid() ? pressed.nsecsElapsed() / 1e6 : -1;
    worst = std::max(worst, ms);
    total += ms;
    ++runs;
  }
  state.counters["stop_ms_mean"] = total / std::max(runs, 1);
  state.counters["stop_ms_worst"] = worst;
}
BENCHMARK(BM_StopLatency)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_FullForecast(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) s.frame->CalculateFullForecast();
  state.counters["bars"] = s.frame->Workspace().TimeAxis.Count();
}
BENCHMARK(BM_FullForecast)->Unit(benchmark::kMillisecond)->UseRealTime();

// The forecast's computation alone, on several threads (0) and on the calling thread (1: the
// settings add a noise too small to change a value, which keeps the passes serial).
void BM_ForecastBars(benchmark::State& state) {
  Setup& s = TheSetup();
  NNWorkspace& ws = s.frame->Workspace();
  SeriesLines nn, lin;
  ws.ResetLines(nn);
  ws.ResetLines(lin);
  NNTrainingSettings training;
  if (state.range(0) == 1) training.NNInputJitter = 1e-300;
  for (auto _ : state) ws.ForecastRange(0, ws.TimeAxis.Count() - 1, ws.LbcIndex, &nn, &lin, true, training, {});
}
BENCHMARK(BM_ForecastBars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResultsChartsRepaint(benchmark::State& state) {
  Setup& s = TheSetup();
  s.frame->CalculateViewForecast(s.frame->Workspace().View, SeriesNNView, SeriesLinView, true);
  for (auto _ : state) {
    s.panel.RepaintBoxes();
    benchmark::DoNotOptimize(s.panel.PaintBox1()->grab());
    benchmark::DoNotOptimize(s.panel.PaintBox2()->grab());
  }
}
BENCHMARK(BM_ResultsChartsRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
