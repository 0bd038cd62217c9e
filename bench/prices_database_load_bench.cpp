// A CSI data file of 500,000 daily bars (prices near the 65536 wrap, so the unwrapping works)
// and a MetaStock security of 500,000 five-minute bars (eight fields), each read from its folder
// and loaded into the series, bar statistics included. Run on one core: taskset -c 0.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/time_scale.h"
#include "prices/csi_file.h"
#include "prices/mbf_reals.h"
#include "prices/metastock_library.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace {

constexpr int kBars = 500000;

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

// F001.DTA, written once: consecutive days from 1600 on (date numbers below 0 before 1900,
// with the century digit from 2000), closes wandering across 65536.
const std::string& DataFolder() {
  static const std::string folder = [] {
    std::string bytes(prices::CsiDataRecordBytes * (kBars + 1), '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    prices::ToMbfSingle(kBars, p + 4);
    const double t0 = foundation::DateToT(1600, 1, 1, 12);
    for (int k = 0; k < kBars; ++k) {
      uint8_t* r = p + (k + 1) * prices::CsiDataRecordBytes;
      int32_t y = 0, m = 0, d = 0;
      double h = 0, packed = 0;
      foundation::TToDate(t0 + k * foundation::OneDay, y, m, d, h, packed);
      prices::ToMbfSingle((y - 1900) * 10000.0 + m * 100 + d, r);
      const auto c = static_cast<uint32_t>(65536 + 30000 * std::sin(k * 0.001)) + (k & 1);
      for (int f = 0; f < 4; ++f) {
        const uint32_t v = (c + f) & 0xFFFF;
        r[5 + 2 * f] = v & 0xFF;
        r[6 + 2 * f] = v >> 8;
      }
      r[17] = k & 0xFF;
    }
    const std::string dir = Folder().path().toStdString() + "/";
    std::ofstream(dir + "F001.DTA", std::ios::binary) << bytes;
    return dir;
  }();
  return folder;
}

void BM_CsiRead(benchmark::State& state) {
  const std::string folder = DataFolder();
  prices::TCSI_File csi;
  for (auto _ : state) {
    if (!csi.LoadDataFile(folder, 1).ok() || csi.Records.size() != kBars)
      state.SkipWithError("the data file did not read whole");
  }
}
BENCHMARK(BM_CsiRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CsiLoad(benchmark::State& state) {
  const std::string folder = DataFolder();
  prices::PriceRecords records;
  for (auto _ : state) {
    prices::TCSI_File csi;
    prices::TTime_Set series(foundation::OneDay, records.Environment());
    const bool read = csi.LoadDataFile(folder, 1).ok();
    if (!read || !series.LoadRecords(csi.Records, nullptr, csi.DataFileName, nullptr).ok() ||
        series.Count() != kBars) {
      state.SkipWithError(("the series holds " + std::to_string(series.Count())).c_str());
      break;
    }
  }
}
BENCHMARK(BM_CsiLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// MASTER with one eight-field security and its F1.DAT: five-minute bars of 78 a day from 1950
// on (date numbers below 1000000 before 2000), closes wandering, no two in a row alike.
const std::string& MetaStockFolder() {
  static const std::string folder = [] {
    const std::string dir = Folder().path().toStdString() + "/ms/";
    std::filesystem::create_directories(dir);
    std::string master(53 * 2, '\0');
    master[0] = 1;
    master[53] = 1, master[53 + 3] = 32, master[53 + 4] = 8, master[53 + 33] = 'I';
    master[53 + 34] = 5;
    master.replace(53 + 7, 5, "INTRA");
    std::ofstream(dir + "MASTER", std::ios::binary) << master;
    std::string bytes(32 * (kBars + 1), '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    const double t0 = foundation::DateToT(1950, 1, 2, 12);
    for (int k = 0; k < kBars; ++k) {
      uint8_t* r = p + (k + 1) * 32;
      int32_t y = 0, m = 0, d = 0;
      double h = 0, packed = 0;
      foundation::TToDate(t0 + (k / 78) * foundation::OneDay, y, m, d, h, packed);
      const int minutes = 9 * 60 + 30 + 5 * (k % 78);
      const double c = 100 + 20 * std::sin(k * 0.0001) + 0.01 * (k % 1000);
      const double fields[8] = {(y - 1900) * 10000.0 + m * 100 + d,
                                double(minutes / 60 * 10000 + minutes % 60 * 100),
                                c - 0.25, c + 0.5, c - 0.5, c, double(1000 + k % 97), 0};
      for (int f = 0; f < 8; ++f) prices::ToMbfSingle(fields[f], r + 4 * f);
    }
    std::ofstream(dir + "F1.DAT", std::ios::binary) << bytes;
    return dir;
  }();
  return folder;
}

void BM_MetaStockLoad(benchmark::State& state) {
  const std::string folder = MetaStockFolder();
  prices::PriceRecords records;
  for (auto _ : state) {
    prices::MsflLibrary lib;
    lib.Initialize("MSFL ReadOnly", "bench", 6510);
    uint8_t number = 0;
    prices::MsflSecurity security;
    lib.OpenDirectory(folder, number);
    lib.GetFirstSecurityInfo(number, security);
    const prices::MsflSecurityLoad load = prices::ReadMsflSecurity(lib, security.Handle);
    if (load.Kept.size() != kBars) state.SkipWithError(("kept " + std::to_string(load.Kept.size())).c_str());
    prices::TTime_Set series(foundation::OneDay / 288, records.Environment());
    if (!series.LoadRecords(load.Kept, nullptr, security.Name, nullptr).ok() ||
        series.Count() != kBars) {
      state.SkipWithError(("the series holds " + std::to_string(series.Count())).c_str());
      break;
    }
  }
}
BENCHMARK(BM_MetaStockLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
