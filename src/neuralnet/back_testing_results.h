#pragma once
// What a back-testing run measures and how it is summed up: the result of every model, output,
// side (0 the net, 1 the linear model), cursor position and criterion; per model, output, side
// and criterion the counts of good and bad positions, the means and a chi-square value; the
// best of them; and the texts of the result tables built from them. Free of widgets: the run
// writes the cube, the results window reads it.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/glyphs.h"
#include "neuralnet/back_testing_scenario.h"

namespace neuralnet {

inline constexpr double BTNotMeasured = 1e10;

// Value1: the correlation (criterion kind 0), 1 for a next-day movement forecast right (kind 1),
// the coincidence in percent (kind 2). Value2: the normalised deviation (kind 0).
struct BTResultPair {
  double Value1 = BTNotMeasured;
  double Value2 = BTNotMeasured;
  friend bool operator==(const BTResultPair&, const BTResultPair&) = default;
};

struct BTStatistic {
  int32_t Plus = 0;
  int32_t Minus = 0;
  double ChiSq = 0;
  double Mean1 = 0;
  double Mean2 = 0;
  int32_t Best = 0;  // 1 for the best record
};

// A place in the statistics; -1 everywhere when none.
struct BTPlace {
  int32_t Model = -1, Output = -1, Side = -1, Criterion = -1;
  bool Valid() const { return Model >= 0; }
  friend bool operator==(const BTPlace&, const BTPlace&) = default;
};

// Which statistic ranks: the chi-square, the mean of Value1 ("Av. Correlation"), the mean of
// Value2 ("Norm. Deviation", the smaller the better).
enum BTMeasure : int { MeasureChiSq = 0, MeasureCorrelation = 1, MeasureDeviation = 2 };

struct BTRanked {
  double Value = 0;
  BTPlace Place;
};

class BackTestResults {
 public:
  // Sizes the cube from the scenario's counts with every pair unmeasured, zeroes the statistics
  // and empties the IncrementLBCTimes + 1 labels.
  void AllocateResults(const TBack_Testing_Info& Scenario);
  // Fills the statistics and the best place.
  void ComputeStatistics(const TBack_Testing_Info& Scenario);

  int32_t Models() const { return models_; }
  int32_t Outputs() const { return outputs_; }
  int32_t Positions() const { return positions_; }
  int32_t CriteriaCount() const { return criteria_; }
  bool Holds(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C) const;
  BTResultPair& Result(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C);
  const BTResultPair& Result(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C) const;
  const BTStatistic& Stat(int32_t M, int32_t O, int32_t S, int32_t C) const;

  // The best value of Measure over the models whose text (format 1001) is ModelText, ignoring
  // case: the largest chi-square or mean, the smallest deviation; unmeasured values and
  // chi-squares of records without counted positions are left out. -10000 (1e14 for the
  // deviation) when nothing counts.
  double BestValue(const TBack_Testing_Info& Scenario, const std::string& ModelText, int Measure,
                   const foundation::GlyphSettings& Glyphs) const;
  // The same scan: the best and the second best with their places (invalid when none).
  void BestTwo(const TBack_Testing_Info& Scenario, const std::string& ModelText, int Measure,
               const foundation::GlyphSettings& Glyphs, BTRanked& First, BTRanked& Second) const;

  std::vector<std::string> IncrementLabels;
  BTPlace Best;

 private:
  size_t Index(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C) const;
  size_t StatIndex(int32_t M, int32_t O, int32_t S, int32_t C) const;
  BTStatistic& StatAt(int32_t M, int32_t O, int32_t S, int32_t C) { return stats_[StatIndex(M, O, S, C)]; }
  // The statistic of Measure of one record, BTNotMeasured when it has none.
  double MeasureOf(const BTStatistic& S, int Measure) const;

  int32_t models_ = 0, outputs_ = 0, positions_ = 0, criteria_ = 0;
  std::vector<BTResultPair> results_;
  std::vector<BTStatistic> stats_;
};

// The text of one ranking cell: the side, the model's regime, the criterion and X as Measure
// shows it, with the record's counts.
std::string CellText(const TBack_Testing_Info& Scenario, const BackTestResults& Results, int Measure,
                     int32_t ModelIndex, double X, int32_t CriterionIndex, int32_t Side,
                     int32_t OutputIndex);

// ---- One column of the detailed grid: a model's values over the cursor positions ----

// Good and bad positions of a column of criterion kind Kind: kind 0 positive and negative
// correlations, kind 1 right and any other measured value, kind 2 above and below 50 %.
struct BTColumnCounts {
  int32_t Plus = 0, Minus = 0;
};
BTColumnCounts CountColumn(int32_t Kind, const std::vector<BTResultPair>& Column);
// "+P / -M", with " ChSq=" and the chi-square term of P against (P + M) / 2 ("%3.1f") when more
// than 35 positions count.
std::string PlusMinusText(const BTColumnCounts& Counts);
// The "Average" row: the mean of the measured Value1 coloured by sign (code 2 above 0, code 1
// otherwise), for kind 0 with " dev=" and the mean of the measured non-zero Value2 when that is
// not 0; empty when nothing is measured.
std::string AverageText(int32_t Kind, const std::vector<BTResultPair>& Column);
// The text of one position's cell, empty when unmeasured.
std::string ValueCellText(int32_t Kind, const BTResultPair& Pair);

}  // namespace neuralnet

namespace neuralnet {

// The three ranking tables (by chi-square, by mean correlation, by mean deviation), one row per
// distinct model text (format 1001) with its best and second-best cells, the best row's best
// cell in red; each piece one line.
std::vector<std::string> RankingLines(const TBack_Testing_Info& Scenario, const BackTestResults& Results,
                                      const foundation::GlyphSettings& Glyphs);

}  // namespace neuralnet
