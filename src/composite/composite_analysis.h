#pragma once
// The composite window's computation: the composite of one term over the learning interval, its
// split-interval composites and the split test, the projection (the "black line"), the
// predictable and active zones, the buy/sell test on the projection and its correlation with the
// target over a chosen interval. The window gathers its controls into CompositeOptions, runs
// Calculate and shows what it leaves here; nothing here prompts or draws a control.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro/value_array.h"
#include "composite/composite_engine.h"
#include "composite/composite_zones.h"
#include "composite/harmonics.h"
#include "foundation/distribution.h"
#include "foundation/double_list.h"
#include "foundation/pair_lists.h"
#include "foundation/typed_lists.h"
#include "prices/index_definition.h"

#include <QStringList>

namespace foundation {
class TPredictorProfile;
struct GlyphSettings;
}  // namespace foundation
namespace models {
class TFindDynamic;
struct TradeResult;
struct ModelTextSettings;
}  // namespace models

namespace composite {

inline constexpr int MaxSplitIntervals = 7;
inline constexpr int MaxControlGroups = 30;
inline constexpr int MinCorrelationPointsDefault = 15;

// The kinds of marked points of the active zones ("Kind").
enum ZoneKind : int32_t { ZoneEmpty = 0, ZoneTurningPoints = 1, ZoneStrongMoves = 2 };

// The intervals of the curve selector (A, B, A+B, C, B+C, S, $).
enum CurveInterval : int32_t {
  IntervalA = 0,
  IntervalB = 1,
  IntervalAB = 2,
  IntervalC = 3,
  IntervalBC = 4,
  IntervalS = 5,
  IntervalDollar = 6,
};
// "A", "B", "A+B", "C", "B+C", "S", "$".
const char* CurveIntervalText(int32_t Interval);

// What the window's controls ask of a computation.
struct CompositeOptions {
  CompositeSpec Term;
  int32_t HarmonicItem = 0;
  int32_t AccuracyItem = 0;
  bool Split = false;
  int32_t SplitCount = 3;  // 2..7
  bool AlignZero = false;  // "0 / Max"
  bool ZonesCalculate = false;   // predictable zones "Calculate"
  bool ZonesProjection = false;  // "Projection": the curve only inside the predictable zones
  // Active zones.
  int32_t ZoneKind = ZoneTurningPoints;
  double ZigzagMinChange = 2.0;  // percent
  int32_t ZigzagField = 3;       // the zigzag's price column ("mode", 3 the close)
  double MinChanges = 2.0;       // "Min Changes", percent
  int32_t ControlGroups = 20;    // 1..30
  double CriticalChi = 2.5;
  int32_t MinSampleSize = 30;
  // The interval of the correlation.
  int32_t Interval = IntervalB;
  int32_t MinCorrelationPoints = MinCorrelationPointsDefault;
  // The buy/sell test.
  bool ShowBuySell = false;
  double MinSpread = 0;  // percent
};

// What the computation reads besides the options; everything outlives the analysis.
struct CompositeWorld {
  models::TFindDynamic* Model = nullptr;
  const foundation::TPredictorProfile* Profile = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  foundation::RandomGenerator* Random = nullptr;
  // The moment texts of the trade list; none: no list.
  const models::ModelTextSettings* Texts = nullptr;
  // Whether the context event holds at a grid bar; none: everywhere.
  std::function<bool(int32_t Bar)> ContextHolds;
  // The bodies' values converted once for a run of many composites; none: read from the bars.
  const BodyValueTable* BodyValues = nullptr;
};

// The figures of a buy/sell test in percent of the starting capital (100 = unchanged), the
// number of trading actions, their mean distance in days and the winning and losing trades.
struct TradeFigures {
  double TestProfit = 0, TestBuyHold = 0, TestAnnual = 0, TestSecondValue = 0;
  int32_t TestActions = 0;
  double TestMeanLength = 0;
  int32_t TestGains = 0, TestLosses = 0;
  void TakeTrades(const models::TradeResult& R);
};

class CompositeAnalysis : public TradeFigures {
 public:
  explicit CompositeAnalysis(const CompositeWorld& World);

  const CompositeWorld& World() const { return world_; }
  void SetWorld(const CompositeWorld& World) { world_ = World; }

  // (Re)creates the per-bar series and lists for the model's N bars.
  void Resize();

  // The composite, its split test, projection, correlation and zones. Nothing is computed, and
  // the last composite stays, while the model has no positions or the bodies have no values in
  // the coordinate (CoordinatesAvailable false).
  void Calculate(const CompositeOptions& Options);

  // Marks the turning points or strong moves up to the training end and draws the control
  // groups (Options' kind and zigzag settings).
  void MarkActiveZonePoints(const CompositeOptions& Options);
  // The marks, control groups and marking state of Other's last marking (the same grid), so
  // that another analysis finds the same active zones without marking anew.
  void TakeMarking(const CompositeAnalysis& Other);

  // The buy/sell test on the projection over TestFirstBar..TestLastBar; ends with the interval
  // correlation.
  void BuySellTest(const CompositeOptions& Options);
  void IntervalCorrelation(const CompositeOptions& Options);

  // ---- Texts ----
  // The first status panel: the target function and the orb.
  std::string TargetText(const CompositeOptions& Options) const;
  // A term value as the axis writes it: the zodiac position of a body's own cycle, the latitude
  // of a body's own value without a cycle, an angle otherwise.
  std::string AxisValueText(double Value, const CompositeOptions& Options, bool ShortStyle = false) const;
  // "Correlation=..." or "not enough information on <interval> interval"; Red tells the colour.
  std::string CorrelationText(const CompositeOptions& Options, bool& Red) const;
  // "top turning point" ... for the kind; empty for "Empty".
  static std::string ZonePointKindName(int32_t Kind, int Sign);

  // ---- Helpers of the computation, for its readers ----
  double CyclesInLearning() const { return cycles_in_learning_; }
  double CyclesInBasicInterval() const { return cycles_in_basic_; }
  int32_t BasicIntervalStart() const { return basic_start_; }
  // The period of the term in days; MissingValue without a period.
  double PeriodDays(const CompositeOptions& Options) const;
  // The statistics of one stretch of the axis for one sign.
  void ZoneIntervalStats(int Sign, double Start, double End, int32_t& Inside, int32_t& Control,
                         double& Chi, double& Probability) const;

  // ---- Results ----
  foundation::TDistribution CompositeDistribution;
  std::array<foundation::TDistribution, MaxSplitIntervals> SplitDistributions;
  foundation::TDistribution PlusZoneDistribution;
  foundation::TDistribution MinusZoneDistribution;
  double RangeMin = 0, RangeMax = 360;
  double Period = 360;
  uint8_t CoordCode = 0;
  double Harmonic = 1;
  int32_t ObjectA = 0, ObjectB = 0;
  bool NonCycling = false;
  bool Wrap = true;
  double Orb = 12;
  int32_t AutoAdjustWindowBars = 0;
  bool CoordinatesAvailable = false;
  bool SplitAllowed = false;
  int32_t SplitFirstBar = 1, SplitEndBar = 1;
  int32_t BasicIntervalMode = DependingOnPeriod;
  bool Predictable = false;
  bool AlignmentEnabled = false;
  bool Calculated = false;  // a composite was computed at least once

  std::unique_ptr<astro::TDArray> Target, IndexEma, IndexSmoothed, CoordinateSeries, CompositeCurve;

  // The correlation.
  double IntervalCorr = foundation::MissingValue;
  int32_t IntervalPairs = 0;
  bool IntervalEnough = false;
  // The shown bars of the time chart (the "S" interval) and the test range ("$").
  int32_t ViewFirstBar = 1, ViewLastBar = 1;
  int32_t TestFirstBar = 1, TestLastBar = 1;

  // The buy/sell test.
  std::unique_ptr<astro::TDArray> Signals;
  QStringList TradeList;
  std::string TestText;  // coded with the colour characters 1, 2 and 0

  // The zones.
  foundation::TCorvaDoubleList PredictableProfile;
  std::string PredictableZoneText;
  std::string ActiveZoneText;
  bool ActiveZonePresent = false;
  int32_t MarkedCount = 0;
  int32_t MarkingRuns = 0;
  int32_t MarkedKind = ZoneTurningPoints;  // the kind of the last marking
  foundation::TCorvaIntegerList ZoneMarks;
  std::array<foundation::TCorvaIntegerList, MaxControlGroups> ControlMarks;
  int32_t ControlGroupCount = 20;
  foundation::TCorvaDoubleList PlusPositions, MinusPositions;
  std::array<foundation::TCorvaDoubleList, MaxControlGroups> ControlPlusPositions;
  std::array<foundation::TCorvaDoubleList, MaxControlGroups> ControlMinusPositions;
  uint8_t StatisticsLevel = 0;
  // After the first marking: whether "Points" and "AZ" are to be checked.
  bool ShowPoints = true, ShowZones = true;

 private:
  void Accumulate(const CompositeOptions& Options, const CompositeSpec& Spec, int32_t L, int32_t S);
  bool CheckSplitPairs(int32_t K, int32_t First, int32_t Last);
  void FindPredictableZones(const CompositeOptions& Options);
  void FindActiveZones(const CompositeOptions& Options);
  void FillPositionLists(const CompositeOptions& Options);
  void CountInWindow(int Sign, double Lower, double Upper, double& Observed,
                     double& Expected) const;
  int32_t TrainingEndBar() const;

  CompositeWorld world_;
  foundation::RandomGenerator own_random_;
  double cycles_in_learning_ = foundation::MissingValue;
  double cycles_in_basic_ = foundation::MissingValue;
  int32_t basic_start_ = 1;
  bool same_body_ = false;
  bool midpoint_ = false;
  // The marked bars of the last marking, and the positions of the marked bars sorted for the
  // window counts.
  std::vector<int32_t> marked_bars_;
  std::array<std::vector<int32_t>, MaxControlGroups> control_bars_;
  WindowCounter plus_counter_, minus_counter_;
  std::array<WindowCounter, MaxControlGroups> control_plus_counters_, control_minus_counters_;
};

// The buy/sell signals at the strict turns of Curve over First..Last (limited to 1..N): a top
// sells (+1), a bottom buys (-1); trading starts with a buy and ends with a sell, MinSpread (when
// not 0) filters them, and each sell (buy) then moves to the highest (lowest) bar between its two
// neighbouring buys (sells).
std::unique_ptr<astro::TDArray> TurnSignals(const astro::TDArray& Curve, int32_t First, int32_t Last,
                                            double MinSpread, const models::TFindDynamic& Model);

// The coded trade text of a buy/sell test: "Profit=" ... (empty when the profit is 0).
std::string SignedPercentText(double X);

}  // namespace composite
