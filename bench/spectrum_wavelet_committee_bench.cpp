// The wavelet map of 100 layers over 50,000 daily values (periods 10 days to 2 years and to 30
// years); the computing part of the committee's "Many" run: 20 periodograms at the analyzer's
// defaults over 50,000 values, the training end moving back step by step, each handed to the
// committee; and the whole run in the program: a 50,000-bar history calculated, the analyzer
// opened from the main window, its committee panel's "Many" of 20 steps pressed.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "program_bench_support.h"
#include "spectrum/committee.h"
#include "spectrum/windows/committee_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum/periodogram.h"
#include "spectrum/wavelet.h"

namespace {

using namespace spectrum;

// The generator is seeded with a constant and built anew on each call, so equal n gives the same
// values and the runs stay comparable. The two sines have periods of 45 and 330 samples on a
// constant level of 1000.
std::vector<double> Target(int n) {
  std::mt19937 random(5);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    v[static_cast<size_t>(i)] = 1000 + std::sin(2 * std::numbers::pi * i / 45.0) +
                                0.5 * std::sin(2 * std::numbers::pi * i / 330.0) + 0.7 * noise(random);
  return v;
}

void BM_WaveletMap(benchmark::State& state) {
  const std::vector<double> v = Target(static_cast<int>(state.range(0)));
  WaveletRequest r;
  r.Series = v;
  r.Tick = DayInCenturies;
  r.Frame = WaveletFrameOf({100, 10, static_cast<int32_t>(state.range(1)), true}, DayInCenturies);
  // The first value lies at 0, so n values span n - 1 ticks: 50,000 values end at 49,999 ticks.
  r.SeriesEnd = (static_cast<double>(v.size()) - 1) * DayInCenturies;
  for (auto _ : state) {
    WaveletMap map;
    if (CalculateWavelet(r, map).Run != WaveletRun::Done) state.SkipWithError("not calculated");
    benchmark::DoNotOptimize(map.AmplitudeRidges.size());
  }
}
// The second argument is the longest period in years. Real time is reported because the default,
// the CPU time of the main thread, would miss work done on other threads.
BENCHMARK(BM_WaveletMap)->Args({50000, 2})->Args({50000, 30})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommitteeManyRun(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int steps = static_cast<int>(state.range(1));
  const std::vector<double> target = Target(n);
  PeriodogramSettings s;
  // The longest period is chosen once from the full length n and kept for every step, although the
  // earlier training ends leave shorter series.
  const MaxPeriodChoice max = ChooseMaxPeriod(n);
  s.MaxPeriod = max.Value;
  s.MaxPeriodInYears = max.InYears;
  PeriodogramRequest request;
  request.Settings = s;
  request.Tick = DayInCenturies;
  const CommitteeRunPlan plan = PlanCommitteeRun(0, (n - 1) * DayInCenturies, (n - 1) * DayInCenturies, steps, 30);
  for (auto _ : state) {
    // A new committee for each pass, so spectra do not pile up from one iteration to the next.
    SpectrumCommittee committee;
    for (double lbc : plan.TrainingEnds) {
      SpectrumAnalysis a;
      a.Prepare(s, DayInCenturies, nullptr);
      // Rounded, not cut off: dividing by the tick can land just below a whole number, and a plain
      // cast would then turn day 40,000 into 39,999 and lose a value.
      const int last = static_cast<int>(std::lround(lbc / DayInCenturies));
      a.FirstX = 0;
      a.LastX = last * DayInCenturies;
      // The bound is inclusive, to agree with FirstX and LastX: last = 40,000 adds 40,001 values,
      // from index 0 to 40,000.
      for (int i = 0; i <= last; ++i) a.TargetSpectrum.Add(target[static_cast<size_t>(i)]);
      a.ComputeSpectra(request);
      committee.AddSpectrum(CommitteeSpectrumOf(a, DayInCenturies, nullptr), "LBC");
    }
    benchmark::DoNotOptimize(committee.Spectra.size());
  }
}
BENCHMARK(BM_CommitteeManyRun)->Args({50000, 20})->Unit(benchmark::kMillisecond)->UseRealTime();

// Null for a null Parent as well as for a child that is not found.
template <class W>
W* Child(QWidget* Parent, const char* Name) {
  return Parent ? Parent->findChild<W*>(Name) : nullptr;
}

void BM_CommitteeManyInTheProgram(benchmark::State& state) {
  app::ProgramBlock block;
  const std::string file = bench_support::WriteDailyHistory(static_cast<int>(state.range(0)));
  mainwin::TForm1& form = bench_support::StartProgram(block);
  form.show();
  (void)QTest::qWaitForWindowExposed(&form);
  bench_support::OpenHistory(form, file);
  auto* calculate = qobject_cast<QAbstractButton*>(form.CommandControl("BitBtn1"));
  auto* spectrum = qobject_cast<QAbstractButton*>(form.CommandControl("SpeedButton14"));
  if (!calculate || !spectrum) return state.SkipWithError("no Calculate or Spectrum button");
  QTest::mouseClick(calculate, Qt::LeftButton);
  form.Timer1Timer();
  QTest::mouseClick(spectrum, Qt::LeftButton);
  spectrum::TSS_S29N1* analyzer = spectrum::OpenSpectrumAnalyzer();
  if (!analyzer) return state.SkipWithError("no analyzer");
  // The training end a third of the way back, the panel shown, N = 20.
  form.Profile()->SetTrainingPercent(66);
  QTest::mouseClick(Child<QAbstractButton>(analyzer, "SpeedButton16"), Qt::LeftButton);
  Child<QSpinBox>(analyzer, "SpinEdit11")->setValue(static_cast<int>(state.range(1)));
  auto* many = Child<QAbstractButton>(analyzer, "SpeedButton18");
  // Runs the event loop for a while, so that pending timers and events are handled before the
  // button's state is read.
  QTest::qWait(400);
  // A disabled button ignores clicks, and the loop would then time nothing.
  if (!many || !many->isEnabled()) return state.SkipWithError("\"Many\" not offered");
  for (auto _ : state) {
    QTest::mouseClick(many, Qt::LeftButton);
    // Counting and clearing the spectra stay out of the measured time.
    state.PauseTiming();
    if (auto* w = qobject_cast<spectrum::TWSp_Committee*>(block.Registry().Windows.Existing("TWSp_Committee"))) {
      // Read before ClearSpectra, while the spectra of this pass are still there.
      state.counters["spectra"] = static_cast<double>(w->Committee().Spectra.size());
      w->ClearSpectra();
    }
    state.ResumeTiming();
  }
  // Taken before ShutDown, since it reaches the model through the block's state.
  state.counters["bars"] = block.State().mainwin.model->Prices().Count();
  analyzer->close();
  block.ShutDown();
}
// The fixed single iteration keeps the library from calling the function repeatedly to find a
// count, which would start the whole program each time.
BENCHMARK(BM_CommitteeManyInTheProgram)->Args({50000, 20})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
