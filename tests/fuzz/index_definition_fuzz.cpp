// An index definition read from its ini section, written back and read again (the same
// definition), named, classified and computed over a small daily series, both into a work
// column and into an index column of the series.

#include <cmath>

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "fuzz_support.h"
#include "prices/index_computation.h"
#include "prices/index_definition.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "prices/work_column.h"

using namespace prices;
using fuzz_support::Check;

namespace {

// 80 daily bars of a wave with a trend and some wobble.
void AddBars(TTime_Set& series) {
  TTime_Set::Editor edit(series);
  for (int i = 0; i < 80; ++i) {
    foundation::TSData r;
    r.Year = 2001;
    r.Month = static_cast<int16_t>(1 + i / 28);
    r.Day = static_cast<int16_t>(1 + i % 28);
    r.Time = 10;
    const double c = 100 + 10 * std::sin(i / 5.0) + i * 0.3 + (i % 7) * 0.5;
    r.Open = foundation::DoubleToReal48(c - 0.7);
    r.High = foundation::DoubleToReal48(c + 1.5);
    r.Low = foundation::DoubleToReal48(c - 1.8);
    r.Close = foundation::DoubleToReal48(c);
    r.Volume = foundation::DoubleToReal48(1000 + 37 * (i % 11));
    edit.AddRecord(r);
  }
}

TTime_Set& Series() {
  static PriceRecords records;
  static TTime_Set series = [] {
    TTime_Set s(foundation::OneDay, records.Environment());
    AddBars(s);
    return s;
  }();
  return series;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 4000) return 0;
  const foundation::TSpecIniFile ini(
      fuzz_support::WriteFile("index.ini", fuzz_support::AsText(data, size)));
  IndexDefinition d;
  ReadIndexDefinition(ini, "INDEX", d);

  fuzz_support::RemoveFile("back.ini");
  foundation::TSpecIniFile out(fuzz_support::Home() + "back.ini");
  WriteIndexDefinition(out, "INDEX", d);
  IndexDefinition back;
  ReadIndexDefinition(out, "INDEX", back);
  Check(IndexDefinitionsEqual(d, back), "a written definition reads back as another");

  std::string name, shortName;
  IndexDefinitionName(d, name);
  IndexDefinitionShortName(d, shortName);
  IndexIsOscillatorKind(d);
  IndexSupportsSignals(d);
  TTime_Set& s = Series();
  IndexInOscillatorPane(d, s.Settings().Volume_Rect_Part);
  TTempArray column(s.Count());
  s.CalcIndex(d, &column);
  const int32_t col = s.CalcIndex(d, nullptr);
  Check(col == -1 || (col >= 0 && col < NumValueColumns), "CalcIndex answers no column");
  s.ResetPriceColumnTable();
  return 0;
}
