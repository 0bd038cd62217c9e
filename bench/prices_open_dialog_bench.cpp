// The open dialog's road over a daily price text file of 500,000 lines ("Date,Open,High,Low,
// Close,Volume" with ISO dates, as a download has it): the dialog created and shown on the
// file's folder, the file picked (the format recognition), "Load" (the place confirmed as it
// stands), the preview painted and the dialog closed. Beside it the recognition alone, which
// reads only the file's first lines. Run offscreen on one core: taskset -c 0.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/time_scale.h"
#include "prices/bar_sizes.h"
#include "prices/format_recognition.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "prices/windows/price_open_dialog.h"

namespace {

constexpr int kLines = 500000;

// The program's bar sizes as the dialog offers them.
constexpr prices::BarSizeRow kBarSizes[] = {
    {1.0 / 86400, "1 sec", true},  {5.0 / 86400, "5 sec", true},  {10.0 / 86400, "10 sec", true},
    {30.0 / 86400, "30 sec", true}, {1.0 / 1440, "1 min", true},  {2.0 / 1440, "2 min", false},
    {3.0 / 1440, "3 min", false},  {4.0 / 1440, "4 min", false},  {5.0 / 1440, "5 min", true},
    {10.0 / 1440, "10 min", true}, {15.0 / 1440, "15 min", true}, {30.0 / 1440, "30 min", true},
    {1.0 / 24, "1 h", true},       {2.0 / 24, "2 h", true},       {3.0 / 24, "3 h", false},
    {4.0 / 24, "4 h", true},       {6.0 / 24, "6 h", true},       {1, "1 d", true},
    {4, "4 d", false},             {7, "7 d", true},              {10, "10 d", true},
    {15, "15 d", true},            {30, "30 d", true},
};

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

// The file, written once per run: consecutive days from the year 700 on.
const std::string& DailyFile() {
  static const std::string path = [] {
    const std::string p = Folder().path().toStdString() + "/daily.csv";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fprintf(f, "Date,Open,High,Low,Close,Volume\n");
    const double t0 = foundation::DateToT(700, 1, 1, 12);
    for (int k = 0; k < kLines; ++k) {
      int32_t y = 0, m = 0, d = 0;
      double h = 0, packed = 0;
      foundation::TToDate(t0 + k * foundation::OneDay, y, m, d, h, packed);
      // Every bar differs from the one before (the dialog drops repeated bars).
      const double c = 100 + 5 * std::sin(k * 0.01) + 0.07 * k;
      std::fprintf(f, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%d\n", y, m, d, c - 0.5, c + 1.25,
                   c - 1.5, c, 1000 + k % 977);
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

void BM_OpenDialogRoad(benchmark::State& state) {
  const std::string file = DailyFile();
  prices::PriceRecords records;
  for (auto _ : state) {
    prices::TTime_Set series(foundation::OneDay, records.Environment());
    prices::PriceOpenValues values;
    values.Memory.LastOpenDirectory = Folder().path().toStdString();
    {
      prices::TFF_Open dialog(series, kBarSizes, values);
      dialog.show();
      auto* files = dialog.findChild<QListWidget*>("FileListBox1");
      files->setCurrentRow(0);  // the recognition runs
      dialog.findChild<QPushButton*>("BitBtn1")->click();
      dialog.findChild<QWidget*>("PaintBox1")->grab();
      dialog.close();
    }
    if (series.Count() != kLines) {
      state.SkipWithError(("the file did not load whole: " + std::to_string(series.Count())).c_str());
      break;
    }
  }
  state.counters["bars"] = kLines;
}
BENCHMARK(BM_OpenDialogRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The preview of the loaded series painted again (the horizon changed).
void BM_PreviewPaint(benchmark::State& state) {
  prices::PriceRecords records;
  prices::TTime_Set series(foundation::OneDay, records.Environment());
  prices::PriceOpenValues values;
  values.Memory.LastOpenDirectory = Folder().path().toStdString();
  DailyFile();
  prices::TFF_Open dialog(series, kBarSizes, values);
  dialog.show();
  dialog.findChild<QListWidget*>("FileListBox1")->setCurrentRow(0);
  dialog.findChild<QPushButton*>("BitBtn1")->click();
  auto* horizon = dialog.findChild<QSpinBox*>("SpinEdit1Bars");
  auto* box = dialog.findChild<QWidget*>("PaintBox1");
  int bars = 10;
  for (auto _ : state) {
    horizon->setValue(++bars);
    box->grab();
  }
  dialog.close();
}
BENCHMARK(BM_PreviewPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Recognition(benchmark::State& state) {
  const std::string file = DailyFile();
  prices::PriceRecords records;
  const prices::LineReading reading{0, true, records.settings, records.zones};
  for (auto _ : state) {
    const foundation::Result<prices::TextSample> sample = prices::ReadTextSample(file);
    const prices::FormatRecognition r =
        prices::RecognizeTextFormat(*sample, reading, kBarSizes, 17);
    if (!r.Found || r.DateLayout != 12) state.SkipWithError("not recognised");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Recognition)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
