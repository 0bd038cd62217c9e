#pragma once
// The efficiency test of the model's events formula: every grid point at which the formula
// holds is one occurrence, at the grid point's moment. The curve is the mean price ratio
// P(t + k)/P(t) over those points (1 at k = 0), or the mean raw close with "Proportional"
// unticked; two offsets picked on it give the rises and falls between them, judged against
// random pairs of price bars as far apart, and the distribution of the per-point changes.
//
// The per-point series are not stored for every grid point and offset (500,000 points x 741
// offsets): the test keeps the flagged points and what its last calculation was made with, and
// reads a point's value at an offset with the calculation's own code, so the statistics see
// the values the curve counted.

#include <cstdint>
#include <string>
#include <vector>

#include "eventtests/chi_square_verdict.h"
#include "eventtests/efficiency_test.h"
#include "foundation/distribution.h"

namespace foundation {
class TPredictorProfile;
}
namespace models {
class TFindDynamic;
struct EventSeries;
struct TraderSettings;
}

namespace eventtests {

// One flagged grid point accepted by a pair or single-point selection.
struct FormulaInfo {
  double Moment = 0;  // the moment of the formula's grid point
  double StartPrice = 0;
  double EndPrice = 0;
};

struct FormulaCurveOptions {
  int32_t N = DefaultHalfWidth;  // 1..MaxHalfWidth
  TimeMode Mode = TimeMode::TradeDays;
  bool Proportional = true;      // the ratio to the close at offset 0, else the close itself
};

class FormulaEfficiencyTest {
 public:
  // The test over Model's grid and price history; Profile gives the training end.
  FormulaEfficiencyTest(const models::TFindDynamic& Model, const foundation::TPredictorProfile& Profile);

  // From the model's start to the price bar nearest the training end: the opening and the
  // statistics (which re-read it after counting).
  void ResetTestingInterval();
  double TestStart() const { return test_start_; }
  double TestEnd() const { return test_end_; }
  int32_t TestLastBar() const { return test_last_bar_; }

  // The grid points 1..DynBarCount whose element of Formula is neither 0 nor the missing value,
  // with the progress window.
  void TakeFormula(const models::EventSeries& Formula);
  // The flagged grid points, rising.
  const std::vector<int32_t>& Points() const { return points_; }

  // The mean over the flagged points whose +-N window lies inside the grid (no testing-interval
  // test), on several cores with the progress window; nothing when 2N exceeds the grid.
  void Calculate(const FormulaCurveOptions& Options);
  int32_t N() const { return n_; }
  bool Proportional() const { return proportional_; }
  double MeanChange(int32_t K) const { return mean_change_[Slot(K)]; }
  int32_t MeanCount(int32_t K) const { return mean_count_[Slot(K)]; }
  // The value of flagged point M (index into Points) at offset K as the last calculation counted
  // it; MissingValue where it counted none.
  double SeriesValue(size_t M, int32_t K) const;

  // ---- Selection ----
  void Press(int32_t K);
  // The details and records are emptied; a release off the curve (NoOffset) does nothing more.
  // Otherwise the pair from Offset1 to K, or the one-bar moves at K, then the statistics.
  void Release(int32_t K, const SelectionOptions& Options);
  int32_t Offset1() const { return offset1_; }
  int32_t Offset2() const { return offset2_; }
  const std::vector<FormulaInfo>& PairList() const { return pair_list_; }
  const std::vector<std::string>& Details() const { return details_; }

  // The rises and falls between the offsets (counted afresh, inside the testing interval that
  // was in force when the pass began), the distribution of the per-point changes, then the
  // testing interval re-read and the baseline odds and the verdict over it.
  void ComputeStatistics(const SelectionOptions& Options);
  int32_t Ups() const { return chi_.Ups; }
  int32_t Downs() const { return chi_.Downs; }
  int32_t ExpectedUps() const { return chi_.ExpectedUps; }
  int32_t ExpectedDowns() const { return chi_.ExpectedDowns; }
  const ChiSquareResult& ChiResult() const { return chi_; }
  const std::string& VerdictText() const { return verdict_; }
  const std::string& TradeSummary() const { return trade_summary_; }
  const foundation::TSpecDistribution& Distribution() const { return distribution_; }
  foundation::TSpecDistribution& Distribution() { return distribution_; }
  // The change in per cent of each flagged point between the offsets (MissingValue for none).
  const std::vector<float>& PairChanges() const { return pair_change_; }

  // "Accuracy of calculation Buy/Sell points for EVENTS FORMULA= ±" and half a bar step.
  std::string AccuracyText() const;
  std::string DetailsLine(double Start, double End) const;

 private:
  static size_t Slot(int32_t K) { return static_cast<size_t>(K + MaxHalfWidth); }
  // The close at offset K from moment T (P) and at offset 0 (P0) as the mode reads them.
  double ValueAt(double T, double P0, int32_t K, TimeMode Mode, bool Proportional) const;
  double AnchorClose(double T, TimeMode Mode) const;
  // The closes of grid point S's pair in absolute time: both shifted grid points' moments
  // strictly inside the testing interval and the trader settings' price points found.
  bool AbsoluteTimePair(int32_t S, const models::TraderSettings& Trader, double& Ps, double& Pe) const;
  void PairStep(const SelectionOptions& Options);
  void SinglePointStep(int32_t P);

  const models::TFindDynamic& model_;
  const foundation::TPredictorProfile& profile_;
  double tick_ = 0;
  std::vector<int32_t> points_;

  OffsetArray mean_change_{};
  OffsetCounts mean_count_{};
  int32_t n_ = DefaultHalfWidth;
  bool built_ = false;
  bool proportional_ = true;
  TimeMode mode_ = TimeMode::TradeDays;

  int32_t test_last_bar_ = 1;
  double test_start_ = 0, test_end_ = 0;

  int32_t offset1_ = NoOffset, offset2_ = NoOffset;
  std::vector<FormulaInfo> pair_list_;
  std::vector<std::string> details_;
  std::vector<float> pair_change_;
  foundation::TSpecDistribution distribution_;
  ChiSquareResult chi_;
  std::string verdict_;
  std::string trade_summary_;
};

}  // namespace eventtests
