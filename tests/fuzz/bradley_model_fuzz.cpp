// Bradley model files (*.brd): any file reads into at most 255 groups whose lists fit the grid
// and whose events count in a group or in none; the model written reads back and writes the same
// file.

#include <string>

#include "bradley/bradley_model.h"
#include "foundation/chart_accessors.h"
#include "foundation/chart_record.h"
#include "foundation/time_scale.h"
#include "fuzz_support.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

using fuzz_support::Check;

namespace {

// A grid of 12 points without positions.
struct Grid {
  Grid() {
    foundation::InitChartTable(charts);
    grid = std::make_unique<models::TFindDynamic>(series, charts);
    grid->StartTime = 0;
    grid->EndTime = 11 * foundation::OneDay;
    if (!grid->AllocateBars(12, 0).ok()) fuzz_support::Fail("no grid");
  }
  prices::PriceRecords records;
  prices::TTime_Set series{foundation::OneDay, records.Environment()};
  foundation::ChartTableArray charts{};
  std::unique_ptr<models::TFindDynamic> grid;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return 0;
  static Grid g;
  const std::string file = fuzz_support::WriteFile("in.brd", fuzz_support::AsText(data, size));
  bradley::TBradleyTEvList model(*g.grid);
  const auto read = model.LoadModel(file);
  if (!read) return 0;
  const int32_t groups = model.CountGroups;
  Check(groups >= 0 && groups <= bradley::MaxBradleyGroups, "a group count outside 0..255");
  Check(static_cast<int32_t>(model.Headers.size()) == groups && model.Weights.Count() == groups &&
            model.UseWeights.Count() == groups && model.WeightsMin.Count() == groups &&
            model.WeightsMax.Count() == groups && model.Active.Count() == groups &&
            static_cast<int32_t>(model.GroupSums.size()) == groups,
        "the group lists disagree with the group count");
  Check(model.Combined.Count() == 13, "a per-point list does not fit the grid");
  Check(model.Style >= 1 && model.Style <= 8, "a style outside 1..8");
  int32_t outside = 0;
  for (int32_t e = 0; e < model.Events.Count(); ++e) {
    const int32_t g = model.GroupOfEvent(e);
    Check(g >= -1 && g < groups, "an event counts in a group the model lacks");
    outside += g == -1 ? 1 : 0;
  }
  Check(outside == read->EventsOutsideGroups, "the notes miscount the events outside the groups");
  model.Combine(0, false, -1);

  fuzz_support::RemoveFile("back.brd");
  const std::string back = fuzz_support::Home() + "back.brd";
  Check(static_cast<bool>(model.SaveModel(back)), "a model read cannot be saved");
  bradley::TBradleyTEvList again(*g.grid);
  Check(static_cast<bool>(again.LoadModel(back)), "a saved model does not read back");
  Check(again.CountGroups == groups && again.Headers == model.Headers &&
            again.Style == model.Style && again.Events.Count() == model.Events.Count(),
        "a saved model reads back with other groups");
  const std::string first = fuzz_support::ReadFile(back);
  fuzz_support::RemoveFile("back.brd");
  Check(static_cast<bool>(again.SaveModel(back)), "a model read back cannot be saved");
  Check(fuzz_support::ReadFile(back) == first, "a saved model reads back as another");
  return 0;
}
