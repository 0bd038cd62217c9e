// Cycle models (*.CYC): any file reads into a model of one of the chart kinds whatever its
// count says; the model written reads back and writes the same file.

#include <string>

#include "bradley/cycle_chart.h"
#include "fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return 0;
  const std::string file = fuzz_support::WriteFile("in.CYC", fuzz_support::AsText(data, size));
  bradley::CycleChartHistory model;
  if (!model.LoadModel(file).ok()) return 0;
  Check(model.Events.CycType >= 0 && model.Events.CycType < models::CycleKindCount,
        "a chart kind outside the table");
  fuzz_support::RemoveFile("back.CYC");
  const std::string back = fuzz_support::Home() + "back.CYC";
  Check(model.SaveModel(back).ok(), "a model read cannot be written");
  const std::string first = fuzz_support::ReadFile(back);
  bradley::CycleChartHistory again;
  Check(again.LoadModel(back).ok(), "a written model does not read");
  Check(again.Events.Count() == model.Events.Count() &&
            again.Events.CycType == model.Events.CycType,
        "a written model reads back as another");
  fuzz_support::RemoveFile("back.CYC");
  Check(again.SaveModel(back).ok(), "a model read cannot be written");
  Check(fuzz_support::ReadFile(back) == first, "a written model reads back as another file");
  return 0;
}
