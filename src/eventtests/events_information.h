#pragma once
// The events information: the occurrences of one event turned into trades. At each occurrence
// the system buys BuyOffset bars after it (before it for a negative offset) and sells
// SellOffset bars after it ("Bullish strategy"), or the reverse ("Bearish strategy"); the
// trades inside the tested interval give the winning and losing counts, the largest gain and
// loss, the growth of $1000 and a buy-and-hold comparison, the trades beyond it are listed as
// the recommended strategy, and the optimisation tries every pair of offsets for the best
// growth or the most winning trades.
//
// EventsInformation holds the computation of the window eventtests/windows/
// events_information_window.h. The optimisation places the price bars of every occurrence at
// every offset once and shares the pairs among the cores; its best pair is the one a loop over
// the pairs in order finds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/missing_value.h"

namespace models {
class TFindDynamic;
struct ModelTextSettings;
struct TraderSettings;
}

namespace eventtests {

enum class TradeStrategy : int { Bullish = 0, Bearish = 1 };

enum PointStatus : uint8_t {
  PointEvaluated = 0,  // both prices found
  PointNoPrice = 1,    // no price at the buy or the sell moment
  PointOutside = 2,    // the occurrence or the trade leaves the tested interval
};

struct TPointInfo {
  double Moment = 0;
  double BuyPrice = foundation::MissingValue;   // the close at the buy moment
  double SellPrice = foundation::MissingValue;  // the close at the sell moment
  uint8_t Status = PointEvaluated;
};

// One trade of the winning or losing list: the occurrence and the size of its relative change.
struct TInfoBreak {
  double Moment = 0;
  double Change = 0;  // |sell - buy| / buy, a fraction
};

struct TradeStatistics {
  int32_t WinCount = 0;
  int32_t LossCount = 0;
  double LargestWin = -1e20;   // largest price difference of a winning trade
  double LargestLoss = 1e20;   // most negative price difference of a losing trade
  double BestRatio = -1e20;    // largest price ratio of a winning trade
  double WorstRatio = 1e20;    // smallest price ratio of a losing trade
  double Capital = 1.0;        // the product of the trade ratios
  int32_t Trades() const { return WinCount + LossCount; }
};

// The trade of one pair of offsets.
struct TradeOffsets {
  int32_t Buy = 0;
  int32_t Sell = 0;
  TradeStrategy Strategy = TradeStrategy::Bullish;
};

enum class OptimiseGoal : int { Profit = 0, Risk = 1 };

struct OptimiseResult {
  bool Found = false;   // some pair had a winning or losing trade
  bool Complete = true; // false after Break
  int32_t Buy = 0;      // the best pair (0 and 0 when none was found)
  int32_t Sell = 0;
  double Value = -1e16; // its capital (Profit) or winning count (Risk)
};

class EventsInformation {
 public:
  // The occurrences' moments (those without a moment dropped), the tested interval and the
  // alignment and price fields of the trader settings, over Model's price history.
  EventsInformation(const models::TFindDynamic& Model, const std::vector<double>& Moments,
                    double IntervalStart, double IntervalEnd,
                    const models::TraderSettings& Trader);

  const models::TFindDynamic& Model() const { return model_; }
  const std::vector<TPointInfo>& Points() const { return points_; }
  double IntervalStart() const { return interval_start_; }
  double IntervalEnd() const { return interval_end_; }

  // Every point evaluated at the offsets (swapped when Sell < Buy) and the statistics of the
  // points whose both prices were found. A point outside the interval keeps its prices.
  TradeStatistics Recalculate(const TradeOffsets& Offsets);
  // The percent change of the close over the interval for the strategy; MissingValue when the
  // close at either end is missing or the close at the start is 0.
  double BuyAndHold(TradeStrategy Strategy) const;

  // The winning and losing trades of the evaluated points with both prices: sorted from the
  // largest change down with SortByChange, else in point order.
  void FillTradeLists(bool SortByChange);
  const std::vector<TInfoBreak>& WinningTrades() const { return winning_; }
  const std::vector<TInfoBreak>& LosingTrades() const { return losing_; }

  // Every pair Min <= Buy < Sell <= Max: the best by Goal (compared strictly, so the first pair
  // in the order of the loop wins ties), skipping the pairs without a winning or losing trade.
  // Between is asked now and then with the share of buy offsets done (0..100); false stops.
  OptimiseResult Optimise(OptimiseGoal Goal, TradeStrategy Strategy, int32_t Min, int32_t Max,
                          const std::function<bool(int)>& Between);

  // The moments of a point's trade at the offsets.
  double BuyMoment(const TPointInfo& P, const TradeOffsets& Offsets) const;
  double SellMoment(const TPointInfo& P, const TradeOffsets& Offsets) const;

 private:
  // The price bars of the buy and sell moments of a point at two offsets by the alignments.
  struct PlacedBars {
    int32_t Begin = 0;
    int32_t End = 0;
  };
  bool InInterval(double T) const { return interval_start_ <= T && T <= interval_end_; }
  // Status and prices of a trade whose bars are placed; the interval already checked.
  uint8_t PricesAt(PlacedBars Bars, double& Buy, double& Sell) const;
  PlacedBars PlaceBars(double Moment, int32_t Buy, int32_t Sell) const;

  const models::TFindDynamic& model_;
  const models::TraderSettings& trader_;
  std::vector<TPointInfo> points_;
  double interval_start_ = 0, interval_end_ = 0;
  double tick_ = 0;
  std::vector<TInfoBreak> winning_, losing_;
};

// Adds one evaluated trade from Buy to Sell to the statistics.
void AddTrade(TradeStatistics& Stats, double Buy, double Sell, TradeStrategy Strategy);

// The texts of the window for a recalculation.
struct EventsInformationTexts {
  std::string StartDate, FinishDate;  // Label2, Label4
  std::string WinningCount, LosingCount;  // Label6, Label8
  std::string LargestWin, LargestLoss;    // Label12, Label13
  std::vector<std::string> Summary;       // Memo1
  std::vector<std::string> Recommended;   // ListBox1
  std::vector<std::string> WinningLines, LosingLines;  // ComboBox1, ComboBox2
};
EventsInformationTexts MakeEventsInformationTexts(const EventsInformation& Info,
                                                  const TradeStatistics& Stats,
                                                  const TradeOffsets& Offsets,
                                                  const models::ModelTextSettings& Texts);

}  // namespace eventtests
