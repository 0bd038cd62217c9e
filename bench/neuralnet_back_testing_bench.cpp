// A back-testing run in the program: 2 models (an events file of ten sines, 8 and 16 hidden
// neurons) x 20 cursor positions 20 bars apart x 3,000 training steps a pass, on a daily history
// of 5,000 bars, without pictures; the results window is closed as soon as it opens. The
// positions of a model run one after the other: each pass goes on from the weights of the one
// before it.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "events/event_periods.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "models/events_model_list.h"
#include "neuralnet/windows/back_testing_results_window.h"
#include "neuralnet/windows/back_testing_run_window.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "program_bench_support.h"

namespace {

using namespace neuralnet;

void BM_BackTestingRun(benchmark::State& state) {
  app::ProgramBlock block;
  const std::string file = bench_support::WriteDailyHistory(5000);
  mainwin::TForm1& form = bench_support::StartProgram(block);
  form.show();
  (void)QTest::qWaitForWindowExposed(&form);
  bench_support::OpenHistory(form, file);
  auto* calculate = qobject_cast<QAbstractButton*>(form.CommandControl("BitBtn1"));
  if (!calculate) return state.SkipWithError("no Calculate button");
  QTest::mouseClick(calculate, Qt::LeftButton);
  form.Timer1Timer();
  form.Profile()->SetTrainingPercent(85);
  auto* nn = qobject_cast<QAbstractButton*>(form.CommandControl("SpeedButton13"));
  if (!nn) return state.SkipWithError("no Neural Net button");
  QTest::mouseClick(nn, Qt::LeftButton);
  if (OpenNeuralNetWindows().empty()) return state.SkipWithError("no neural-net window");
  TTQV_NN_Window& frame = *OpenNeuralNetWindows().back()->Frame();

  models::TEvList sines;
  for (int k = 0; k < 10; ++k) {
    events::EventRecord e;
    events::MakeTimeSineEvent(0, e, 11.0 + 7 * k);
    sines.AddEvent(e, std::nullopt, {1.0});
  }
  if (!sines.SaveToFile(foundation::ProgramFolder(foundation::LibFolder) + "bench.hyp", "").ok())
    return state.SkipWithError("no model file");
  TBack_Testing_Info scenario;
  for (int32_t hidden : {8, 16}) {
    TBT_Model_Info m;
    m.ModelFile = "bench.hyp";
    m.TrainSteps = m.RetrainSteps = 3000;
    m.HiddenUnits = hidden;
    scenario.Models.push_back(m);
  }
  scenario.Criteria = {{0, 10}, {1, 1}, {2, 10}};
  scenario.IncrementLBCTimes = 19;
  scenario.IncrementShift = 20;
  scenario.RandomizeBeforeTraining = 0;
  scenario.Outputs.push_back(std::make_unique<TStockEventStruct>(block.State().mainwin.model->Prices(),
                                                                 OutputEventDefinition{}, frame.Workspace().TimeAxis));
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* view = qobject_cast<TWWQV_NN_BT_View*>(QApplication::activeModalWidget())) view->reject();
  });
  closer.start();
  BackTestResults results;
  for (auto _ : state) RunBackTesting(frame, scenario, results, {});
  int measured = 0;
  for (int32_t m = 0; m < 2; ++m)
    for (int32_t i = 0; i < 20; ++i) measured += results.Result(m, 0, 0, i, 1).Value1 != BTNotMeasured;
  state.counters["passes_measured"] = measured;
  state.counters["bars"] = block.State().mainwin.model->Prices().Count();
  block.ShutDown();
}
BENCHMARK(BM_BackTestingRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
