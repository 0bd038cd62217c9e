#pragma once
// Interval selection: grid bars of the model marked where a price column rises, falls or
// changes by at least a percentage from one bar to the next, where its bar-to-bar change turns,
// where it touches or crosses zero, or where its smoothed line turns; the marks are the model's
// marked intervals, which other windows read.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/outcome.h"
#include "models/find_dynamic.h"

namespace strategies {

enum SelectionRule : int {
  RuleIncreases = 0,
  RuleDecreases = 1,
  RuleChanges = 2,
  RuleTurnsUp = 3,       // the bar-to-bar change from minus to plus
  RuleTurnsDown = 4,
  RuleTurns = 5,
  RuleZero = 6,
  RuleTrendTurnsUp = 7,  // the same on the smoothed column
  RuleTrendTurnsDown = 8,
  RuleTrendTurns = 9,
};
inline constexpr int SelectionRuleCount = 10;

struct SelectionRuleText {
  const char* Shown;  // the rule as the list shows it
  const char* Form;   // the rule's own text
};
inline constexpr std::array<SelectionRuleText, SelectionRuleCount> SelectionRuleTexts = {{
    {"Увеличивается на", "Increases  on "},
    {"Уменьшается на", "Decreases on"},
    {"Изменяется на", "Changes on"},
    {"Производная изменяется с минуса на плюс", "Derive changes from Minus to Plus"},
    {"Производная изменяется с плюса на минус", "Derive changes from Plus to Minus"},
    {"Производная изменяется", "Derive changes"},
    {"=0", "=0"},
    {"Тренд изменяется с минуса на плюс", "Trend changes from Minus to Plus"},
    {"Тренд изменяется с плюса на минус", "Trend changes from Plus to Minus"},
    {"Тренд изменяется", "Trend changes"},
}};

// Whether the rule reads the percentage (else the half width).
inline bool RuleTakesPercentage(int Rule) { return Rule >= RuleIncreases && Rule <= RuleChanges; }
inline bool RuleTakesSmoothing(int Rule) { return Rule >= RuleTrendTurnsUp && Rule <= RuleTrendTurns; }

struct SelectionParameters {
  int Rule = RuleIncreases;
  double Percent = 1.0;   // X
  int32_t HalfWidth = 1;  // W, 1..200
  int32_t Smoothing = 0;  // the smoothing window of the trend rules
};

// v(b), b = 1..N (index b - 1): column Col of the price series at the moment of grid bar b,
// interpolated; MissingValue where there is none.
std::vector<double> ColumnAtGridBars(const models::TFindDynamic& Model, int Col);

// Marks into Mask (byte b - 1 for bar b; marks are only added) the bars that Rule finds in
// Values. Progress(percent) is told at every fifth bar of the test loop.
void MarkByRule(const std::vector<double>& Values, const SelectionParameters& P,
                std::vector<uint8_t>& Mask, const std::function<void(int)>& Progress = {});

// The bars First..Last (either order, held within 1..N) set to Value in Mask.
void MarkBars(std::vector<uint8_t>& Mask, int32_t First, int32_t Last, int32_t N, uint8_t Value);

// The number of maximal runs of marked bars among bars 1..N.
int32_t MarkedRuns(const std::vector<uint8_t>& Mask, int32_t N);

// Puts Mask into the model's marked intervals; a mask of more runs than the model's table holds
// is refused (TooManyIntervalsCode, the marks left as they were).
inline constexpr int TooManyIntervalsCode = 2;
foundation::Outcome ApplyMarks(models::TFindDynamic& Model, const std::vector<uint8_t>& Mask);

// "<count> интервалов <percent of the bars>%"; "" with no interval.
std::string MarkedIntervalsText(const models::TFindDynamic& Model);

}  // namespace strategies
