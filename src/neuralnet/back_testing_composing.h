#pragma once
// What the back-testing scenario editor composes from its dialogs: the bar counts typed into
// them, the models of one "Add Input" (every checked name with every bar count), the criteria of
// one "Add Backtesting Criteria", the needs text under the lists and the rule that lets a
// scenario run.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "neuralnet/back_testing_scenario.h"

namespace neuralnet {

// The words of Text separated by blanks, commas or semicolons that are integers of at least
// Least, in order ("1 2 x 30": 2, 30 with Least 2; 1, 2, 30 with Least 1).
std::vector<int32_t> ParseBarCounts(std::string_view Text, int32_t Least);

// For each name (in order) and each bar count (in order; only the first with the regime of all
// price bars) a copy of Template with that ModelFile and ModelBars; nothing without bar counts.
std::vector<TBT_Model_Info> ComposeModels(const TBT_Model_Info& Template, const std::vector<std::string>& Names,
                                          const std::vector<int32_t>& Bars);

// One criterion with the first bar count for the next-bar kind (1), else one per bar count.
std::vector<BTCriterion> ComposeCriteria(int32_t Kind, const std::vector<int32_t>& Bars);

// The needs panel: "Needs ... testing points, available A", red (Short) when A is below what the
// scenario needs; the missing model files follow in red.
struct ScenarioNeeds {
  std::string Text;
  std::string Missing;  // "Error! Can not find files: ...!" or empty
  bool Short = false;
  bool Red() const { return Short || !Missing.empty(); }
};
ScenarioNeeds NeedsOf(const TBack_Testing_Info& Scenario, int32_t Available);

// A run needs outputs, models and criteria in every cursor mode; with the constant shift the
// needs must also be met (the normalised and random modes place the cursor themselves).
bool CanExecute(const TBack_Testing_Info& Scenario, const ScenarioNeeds& Needs);

}  // namespace neuralnet
