// The main window's chart at 500,000 daily bars, the history opened through the main window's
// open road and the real open dialog: a full repaint (the chart drawn into its picture and shown) and a mouse move over
// the chart (the read-out, the status texts and the cross-hair over the kept picture).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAbstractButton>
#include <QMouseEvent>
#include <QTimer>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/time_scale.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "prices/price_series.h"
#include "prices/open_history.h"
#include "prices/windows/place_dialog.h"
#include "prices/windows/price_open_dialog.h"
#include "program_bench_support.h"

namespace {

constexpr int kBars = 500000;

// A daily CSV of kBars bars from the year 700 on, written once per run.
std::string HistoryFile(const std::string& Home) {
  const std::string path = Home + "/TIME_SET/bench_daily.csv";
  std::filesystem::create_directories(Home + "/TIME_SET");
  std::ofstream out(path, std::ios::binary);
  out << "Date,Open,High,Low,Close,Volume\r\n";
  const double t0 = foundation::DateToT(700, 1, 1, 12);
  double close = 100;
  int y = 0, m = 0, d = 0;
  double hours = 0, hms = 0;
  char line[128];
  for (int i = 0; i < kBars; ++i) {
    foundation::TToDate(t0 + i * foundation::OneDay, y, m, d, hours, hms);
    const double open = close;
    close = std::max(1.0, close + std::sin(i * 0.013) + 0.3 * std::cos(i * 0.17));
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%d\r\n", y, m, d, open,
                  std::max(open, close) + 0.4, std::min(open, close) - 0.4, close, 1000 + i % 977);
    out << line;
  }
  return path;
}

struct Window {
  app::ProgramBlock block;
  mainwin::TForm1* form = nullptr;
  mainwin::ChartPaintBox* box = nullptr;
};

Window& Shown() {
  static Window* w = [] {
    auto* window = new Window;
    const std::string home = qEnvironmentVariable("QUARVEL_HOME").toStdString();
    const std::string file = HistoryFile(home);
    window->form = &bench_support::StartProgram(window->block);
    window->form->resize(1600, 1000);
    window->form->show();
    (void)QTest::qWaitForWindowExposed(window->form);
    // The history opens through the main window's open road and the real dialog, as a script
    // opens it: its entry opened and loaded, the trading start, zone and place taken as they
    // stand, the dialog closed. The load's messages go to the benchmark's responder.
    const std::string entry = prices::FileEntry(file, home + "/TIME_SET/", 0);
    // Two timers: a timer does not fire again while its own handler runs the nested dialog.
    QTimer place, open;
    place.setInterval(5);
    open.setInterval(5);
    QObject::connect(&place, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<prices::TSS_Data*>(QApplication::activeModalWidget()))
        QTest::mouseClick(dialog->findChild<QAbstractButton*>("BitBtn1"), Qt::LeftButton);
    });
    QObject::connect(&open, &QTimer::timeout, [&open, entry] {
      if (auto* dialog = qobject_cast<prices::TFF_Open*>(QApplication::activeModalWidget())) {
        open.stop();
        dialog->OpenHistoryEntry(entry, true);
        dialog->RequestClose();
      }
    });
    place.start();
    open.start();
    QTest::mouseClick(window->form->findChild<QWidget*>("SpeedButton1"), Qt::LeftButton);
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
