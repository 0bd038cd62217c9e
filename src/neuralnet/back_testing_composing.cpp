/*
 * Turns typed bar counts and chosen names into the models and criteria of a back test, then judges
 * the assembled scenario. NeedsOf compares it with the available points and files, and CanExecute
 * combines that result with the shift mode.
 */
#include "neuralnet/back_testing_composing.h"

#include <algorithm>
#include <charconv>

namespace neuralnet {

std::vector<int32_t> ParseBarCounts(std::string_view Text, int32_t Least) {
  std::vector<int32_t> counts;
  size_t i = 0;
  while (i < Text.size()) {
    while (i < Text.size() && (Text[i] == ' ' || Text[i] == ',' || Text[i] == ';')) ++i;
    size_t j = i;
    while (j < Text.size() && Text[j] != ' ' && Text[j] != ',' && Text[j] != ';') ++j;
    if (j > i) {
      const std::string_view word = Text.substr(i, j - i);
      int32_t n = 0;
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
      // The number must fill the whole word, so "30x" and "2.5" are dropped without a message, as
      // is a value too large for int32_t.
      if (error == std::errc{} && end == word.data() + word.size() && n >= Least) counts.push_back(n);
    }
    i = j;
  }
  return counts;
}

std::vector<TBT_Model_Info> ComposeModels(const TBT_Model_Info& Template, const std::vector<std::string>& Names,
                                          const std::vector<int32_t>& Bars) {
  std::vector<TBT_Model_Info> models;
  if (Bars.empty()) return models;
  // Regime 0 takes one count per name: three names with two counts give three models, in the other
  // regimes six.
  const size_t counts = Template.ModelRegime == 0 ? 1 : Bars.size();
  for (const std::string& name : Names)
    for (size_t b = 0; b < counts; ++b) {
      TBT_Model_Info m = Template;
      m.ModelFile = name;
      m.ModelBars = Bars[b];
      models.push_back(std::move(m));
    }
  return models;
}

std::vector<BTCriterion> ComposeCriteria(int32_t Kind, const std::vector<int32_t>& Bars) {
  std::vector<BTCriterion> criteria;
  // The minimum keeps an empty list at zero criteria, so Bars[0] is not read from it.
  const size_t counts = Kind == 1 ? std::min<size_t>(Bars.size(), 1) : Bars.size();
  for (size_t b = 0; b < counts; ++b) criteria.push_back({Kind, Bars[b]});
  return criteria;
}

ScenarioNeeds NeedsOf(const TBack_Testing_Info& Scenario, int32_t Available) {
  ScenarioNeeds n;
  const int32_t needed = Scenario.BarsNeeded();
  const std::string about = (Scenario.LBCShiftMode == 1 ? "~ " : "") + std::to_string(needed) +
                            " testing points, available " + std::to_string(Available);
  n.Short = Available < needed;
  n.Text = n.Short ? "Not enough test points. Needs " + about : "Needs " + about;
  if (const std::string missing = Scenario.MissingModelFiles(); !missing.empty())
    n.Missing = "Error! Can not find files: " + missing + "!";
  return n;
}

bool CanExecute(const TBack_Testing_Info& Scenario, const ScenarioNeeds& Needs) {
  if (Scenario.Outputs.empty() || Scenario.Models.empty() || Scenario.Criteria.empty()) return false;
  // Red covers missing model files as well as too few points; in shift modes 1 and 2 neither one
  // blocks the run.
  return !Needs.Red() || Scenario.LBCShiftMode == 1 || Scenario.LBCShiftMode == 2;
}

}  // namespace neuralnet
