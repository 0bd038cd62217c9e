// Net outputs files (*.nn1, *.nn_out): any file reads into outputs computed over a small price
// history; what they write reads back as the same reals and writes the same file.

#include <string>

#include "foundation/double_list.h"
#include "foundation/time_scale.h"
#include "fuzz_support.h"
#include "neuralnet/net_outputs.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

using fuzz_support::Check;

namespace {

// Eight daily bars dated 6 to 13 January 2003, each with open, high, low and close equal, so a bar
// has no range of its own. The member initialisers run before the constructor body, which can
// therefore edit a finished series.
struct History {
  History() {
    prices::TTime_Set::Editor edit(series);
    const double closes[] = {10, 12, 11, 13, 12.5, 14, 13, 15};
    for (int i = 0; i < 8; ++i) {
      foundation::TSData r;
      r.Year = 2003;
      r.Month = 1;
      r.Day = static_cast<int16_t>(6 + i);
      r.Open = r.High = r.Low = r.Close = foundation::DoubleToReal48(closes[i]);
      r.Volume = r.OpenInterest = foundation::DoubleToReal48(0);
      r.Time = 16;
      edit.AddRecord(r);
    }
  }
  // Must stay declared before series, whose initialiser calls records.Environment(); members are
  // built in declaration order.
  prices::PriceRecords records;
  prices::TTime_Set series{foundation::OneDay, records.Environment()};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 8000) return 0;
  // Built on the first input that gets this far, then shared by later runs in the process.
  static History history;
  foundation::TCorvaDoubleList times;
  // Bars are counted from 1 here, and times gets one entry for each.
  for (int32_t i = 1; i <= history.series.Count(); ++i) times.Add(history.series.Bar(i).Time);
  neuralnet::OutputList outputs;
  const std::string file = fuzz_support::WriteFile("in.nn1", fuzz_support::AsText(data, size));
  if (!neuralnet::ReadOutputsFile(file, history.series, times, outputs)) return 0;
  for (const auto& o : outputs) {
    // With eight times, b runs from -1 to 8, so indexes outside 0..7 are asked for too; the
    // answers are dropped.
    for (int32_t b = -1; b <= times.Count(); ++b) o->TargetAt(b);
    Check(o->Definition.FullName.CharCount() <= 100, "a name of more than 100 characters");
  }
  fuzz_support::RemoveFile("back.nn1");
  const std::string back = fuzz_support::Home() + "back.nn1";
  Check(neuralnet::WriteOutputsFile(back, outputs).ok(), "outputs read cannot be written");
  const std::string first = fuzz_support::ReadFile(back);
  neuralnet::OutputList again;
  Check(neuralnet::ReadOutputsFile(back, history.series, times, again).ok(), "written outputs do not read");
  // The loop below uses one index for both lists, so their sizes are compared first.
  Check(again.size() == outputs.size(), "written outputs read back as another number");
  for (size_t n = 0; n < again.size(); ++n)
    Check(again[n]->Definition.BSS == outputs[n]->Definition.BSS &&
              again[n]->Definition.CriticalChange == outputs[n]->Definition.CriticalChange,
          "a written real reads back as another");
  // The first text is already held in memory, so the same path can be reused.
  fuzz_support::RemoveFile("back.nn1");
  Check(neuralnet::WriteOutputsFile(back, again).ok(), "outputs read cannot be written");
  // Comparing whole files also covers whatever is written beyond the two reals checked above.
  Check(fuzz_support::ReadFile(back) == first, "written outputs read back as others");
  return 0;
}
