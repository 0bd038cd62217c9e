#pragma once
// The sum of composites: a list of composite terms (composite_term.h) added with their weights
// into one forecast curve over the model's grid, its buy/sell test at the turns of the sum, its
// correlation with an analysed index over a chosen interval, the weight and subset optimisations,
// the events export of its terms, the view of its chart and the values of its strategy curve.
// The "Sum of Composite" window (windows/sum_of_composite_window.h) shows what is left here;
// nothing here draws a control or prompts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QStringList>

#include "astro/value_array.h"
#include "composite/composite_analysis.h"
#include "composite/composite_term.h"
#include "events/event_record.h"
#include "prices/index_definition.h"

namespace foundation {
class RandomGenerator;
class TPredictorProfile;
}  // namespace foundation
namespace models {
class TFindDynamic;
struct ModelTextSettings;
}  // namespace models

namespace composite {

// What the optimisations report after each step: the progress in percent; false stops them.
using SumProgress = std::function<bool(int Percent)>;

// The choices of the window that the sum reads.
struct SumSettings {
  int32_t SmoothPasses = 0;  // "Сгладить": passes of a three-point mean
  bool BuySell = false;      // "Точки покупки/продажи"
  double MinSpread = 0;      // "Min спрэд", percent
  int32_t Interval = IntervalC;
  int32_t MinCorrelationPoints = MinCorrelationPointsDefault;
};

// Which optimisations the data allow ("Оптимизировать").
struct SumOptimisations {
  bool CorrelationB = false, CorrelationAB = false, CorrelationA = false, Weights = false;
  bool CorrelationS = false, Profit = false;
};

class SumOfComposite : public TradeFigures {
 public:
  SumOfComposite(models::TFindDynamic& Model, const foundation::TPredictorProfile& Profile);

  // The terms, owned here; a term added sets SumOffset to 0 (AddTerm).
  std::vector<std::unique_ptr<TCompTerm>> Terms;
  void AddTerm(std::unique_ptr<TCompTerm> Term);
  double SumOffset = 0;

  // The grid's bars (1 without a grid) and the analysed index sampled onto them.
  int32_t Bars() const;
  prices::IndexDefinition AnalysedIndex;
  void LoadIndex();
  // The sum, its smoothing, the buy/sell test (or an empty test text) and the interval
  // correlation.
  void Recompute(const SumSettings& Settings);

  // ---- Intervals ----
  // The bars of an interval code (A [1, L], B [L, V], A+B [1, V], C [V, N], B+C [L, N], S the
  // view, $ the test range), within 1..N.
  void IntervalBars(int32_t Code, int32_t& First, int32_t& Last) const;
  int32_t TrainingEndBar() const;
  int32_t VerifyingEndBar() const;
  // "Correlation=..." (Red when positive) or "not enough information".
  std::string CorrelationText(const SumSettings& Settings, bool& Red) const;
  SumOptimisations Optimisations(int32_t MinPoints = MinCorrelationPointsDefault) const;

  // ---- Optimisations (each step reported to Progress; false from it stops, keeping what is
  // done) ----
  // Every term's weight := the covariance of the open price and its curve over [1, L].
  void OptimiseWeights(const SumSettings& Settings, const SumProgress& Progress);
  // Three passes of random flips of the terms' selection, each kept when the correlation on
  // Code does not fall (Code 0, 1, 2 or 5); Settings.Interval becomes Code. False when the
  // correlation is undefined at the start.
  bool OptimiseSubset(int32_t Code, SumSettings& Settings, foundation::RandomGenerator& Random,
                      const SumProgress& Progress);
  // The same with the profit of the buy/sell test (switched on for the search).
  bool OptimiseProfit(SumSettings& Settings, foundation::RandomGenerator& Random,
                      const SumProgress& Progress);
  // Random weights within the index's range, divided among the terms.
  void Randomize(const SumSettings& Settings, foundation::RandomGenerator& Random);

  // ---- The list ----
  // "Range Terms by Weights": by decreasing absolute weight, ties in their order.
  void SortByWeight();
  // Keeps the first Count terms.
  void KeepFirst(int32_t Count);
  void DeleteUnselected();
  // The list line of a term: its header + "  W " + the weight.
  static std::string TermLine(const TCompTerm& Term);

  // ---- The chart's view (8 whole, 7 zoom out, 9 zoom in, 10 forward, 11 back) ----
  // False when the change would leave fewer than 5 bars.
  bool Navigate(int Button);
  void SetView(int32_t First, int32_t Last);

  // ---- Strategy curve ----
  // (S(i) - m) / (M - m) at every bar with a present sum (0 for a constant sum), 1e10 elsewhere.
  std::vector<float> StrategyValues() const;

  // ---- Results ----
  std::unique_ptr<astro::TDArray> SumCurve, IndexSeries, Signals;
  int32_t ViewFirstBar = 1, ViewLastBar = 1;
  int32_t TestFirstBar = 1, TestLastBar = 1;
  std::string TestText;  // coded with the colour characters 1, 2 and 0
  QStringList TradeList;
  double IntervalCorr = foundation::MissingValue;
  int32_t IntervalPairs = 0;
  // The moment texts of the trade list; none: plain.
  const models::ModelTextSettings* Texts = nullptr;

  models::TFindDynamic& Model() const { return model_; }
  const foundation::TPredictorProfile& Profile() const { return profile_; }

 private:
  void ComputeSum(int32_t SmoothPasses);
  void BuySellTest(const SumSettings& Settings);
  void IntervalCorrelation(int32_t Code);
  // Three passes of flips judged by Measure; a flip that leaves it missing is kept.
  void FlipSearch(foundation::RandomGenerator& Random, const SumProgress& Progress,
                  const std::function<double()>& Measure);

  models::TFindDynamic& model_;
  const foundation::TPredictorProfile& profile_;
};

// ---- Events export ("To Events Clipboard") ----
// The orb list: "10 min", "15 min", ... "60 deg"; the steps of the circle for an item (36 for an
// item outside the list).
inline constexpr int SumOrbItemCount = 15;
inline constexpr int SumOrbDefaultItem = 8;  // "10 deg"
const char* SumOrbItemText(int Item);
int32_t SumOrbSteps(int Item);
// The angle-difference events of the terms at harmonic exactly 1: one per step of the circle
// (0, step, ...) for a pair allowed in the term's coordinate.
std::vector<events::EventRecord> SumTermEvents(const std::vector<std::unique_ptr<TCompTerm>>& Terms,
                                               int OrbItem);

}  // namespace composite
