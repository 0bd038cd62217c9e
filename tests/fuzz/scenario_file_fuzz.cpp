// Back-testing scenarios (*.bt): any file either reads into a scenario or is refused with the
// scenario unchanged; a scenario read names no model file outside Lib and gives the counts of a
// run without overflow; it is written, and what it writes reads back and writes the same file.

#include <string>

#include "foundation/bare_file_name.h"
#include "foundation/double_list.h"
#include "foundation/solution_style.h"
#include "foundation/time_scale.h"
#include "fuzz_support.h"
#include "neuralnet/back_testing_scenario.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 8000) return 0;
  static prices::PriceRecords records;
  static prices::TTime_Set series(foundation::OneDay, records.Environment());
  const foundation::TCorvaDoubleList times;
  const foundation::SpectrumModelOptions spectrum;
  const foundation::CompositeCriteria astro;
  neuralnet::TBack_Testing_Info scenario;
  scenario.Models.push_back({});
  const std::string file = fuzz_support::WriteFile("in.bt", fuzz_support::AsText(data, size));
  if (!scenario.LoadScenario(file, series, times, spectrum, astro)) {
    Check(scenario.Models.size() == 1 && scenario.ScenarioFile.empty(), "a refused scenario changed");
    return 0;
  }
  for (const neuralnet::TBT_Model_Info& m : scenario.Models) {
    Check(m.ModelFile == neuralnet::CurrentModelName || neuralnet::IsSpecialModel(m) ||
              foundation::IsBareFileName(m.ModelFile),
          "a scenario read names a model file outside Lib");
    scenario.ModelWorkEstimate(m);
  }
  scenario.BarsNeeded();
  scenario.MaxForecastBars();
  scenario.StepsForCurrentModel();
  fuzz_support::RemoveFile("back.bt");
  const std::string back = fuzz_support::Home() + "back.bt";
  Check(scenario.SaveScenario(back).ok(), "a scenario read cannot be written");
  const std::string first = fuzz_support::ReadFile(back);
  neuralnet::TBack_Testing_Info again;
  Check(again.LoadScenario(back, series, times, spectrum, astro).ok(), "a written scenario does not read");
  fuzz_support::RemoveFile("back.bt");
  Check(again.SaveScenario(back).ok(), "a scenario read cannot be written");
  Check(fuzz_support::ReadFile(back) == first, "a written scenario reads back as another");
  return 0;
}
