// The main window's chart at 500,000 daily bars, the history opened through the main window's
// open road and the real open dialog: a full repaint (the chart drawn into its picture and shown) and a mouse move over
// the chart (the read-out, the status texts and the cross-hair over the kept picture).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>

#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "prices/price_series.h"
#include "program_bench_support.h"

namespace {

constexpr int kBars = 500000;

struct Window {
  app::ProgramBlock block;
  mainwin::TForm1* form = nullptr;
  mainwin::ChartPaintBox* box = nullptr;
};

Window& Shown() {
  static Window* w = [] {
    auto* window = new Window;
    const std::string file = bench_support::WriteDailyHistory(kBars);
    window->form = &bench_support::StartProgram(window->block);
    window->form->resize(1600, 1000);
    window->form->show();
    (void)QTest::qWaitForWindowExposed(window->form);
    bench_support::OpenHistory(*window->form, file);
    window->box = window->form->PaintBoxM();
    window->box->repaint();
    return window;
  }();
  return *w;
}

void BM_FullRepaint(benchmark::State& state) {
  Window& w = Shown();
  for (auto _ : state) {
    w.box->Invalidate();
    w.box->repaint();
  }
  state.counters["bars"] = w.block.State().mainwin.model->Prices().Count();
  state.counters["renders"] = static_cast<double>(w.box->ChartRenders());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MouseMove(benchmark::State& state) {
  Window& w = Shown();
  const int64_t renders = w.box->ChartRenders();
  int x = 100;
  for (auto _ : state) {
    x = x >= w.box->width() - 100 ? 100 : x + 7;
    const QPointF at(x, w.box->height() / 3);
    QMouseEvent move(QEvent::MouseMove, at, w.box->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.box, &move);
    w.box->repaint();
  }
  // A move must never draw the chart again.
  state.counters["chart_renders"] = static_cast<double>(w.box->ChartRenders() - renders);
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
