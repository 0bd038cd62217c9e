#pragma once
// The buy/sell signal simulator: a projection line of a net (one value per point of its time
// axis, 0 the bottom and 1 the top of the forecast chart) becomes Buy signals at its bottoms and
// Sell signals at its tops, optionally confirmed by an oscillator of the price; the signals are
// traded long only, all in, without costs, from an equity of 100 on the closes of the price
// history, and the result is summed up in statistics, a summary line and a profit profile.
//
// Point i of the line and of the time axis is price bar i + 1; a point beyond the history gives
// an unpriced (future) signal, listed but never traded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/pair_lists.h"
#include "foundation/screen_mapping.h"
#include "foundation/typed_lists.h"
#include "models/find_dynamic.h"
#include "neuralnet/bss_settings.h"

class QPainter;

namespace neuralnet {

inline constexpr int32_t SignalBuy = -1;
inline constexpr int32_t SignalSell = 1;

// A named projection line.
class TBSS_Proj_Line {
 public:
  TBSS_Proj_Line(const foundation::TCorvaDoubleList& List, std::string Name);
  foundation::TCorvaDoubleList Line;
  std::string Name;  // "NN: " or "Lin: " and the output's name
};

struct TTransaction {
  int32_t Bar = 0;     // the point on the time axis
  int32_t Signal = 0;  // SignalBuy or SignalSell
  double Value = 0;    // the line's value at Bar
  double Close = foundation::MissingValue;  // missing beyond the price history
  double High = foundation::MissingValue;
  double Low = foundation::MissingValue;
  const TTransaction* Prev = nullptr;
  double Equity = 0;   // after this transaction
  double Units = 0;
};

// One line of a profit profile text, with the attributes it is written in.
struct ProfileLine {
  std::string Text;
  int32_t Color = 0;  // blue-green-red
  bool Bold = false;
};
using ProfileText = std::vector<ProfileLine>;

class TBSS {
 public:
  // Model's price series gives the bars; Times is copied.
  TBSS(const models::TFindDynamic& Model, const foundation::TCorvaDoubleList& Times);

  const models::TFindDynamic& Model;
  foundation::TCorvaDoubleList Times;
  foundation::TCorvaDoubleList Oscillator;  // one per point, missing where none
  std::vector<std::unique_ptr<TTransaction>> Transactions;

  double AvLength = foundation::MissingValue, MinLength = foundation::MissingValue,
         MaxLength = foundation::MissingValue;  // days between transactions
  double SpanDays = foundation::MissingValue;
  int32_t LastPricedIndex = -1;
  double GrossProfit = foundation::MissingValue, GrossLoss = foundation::MissingValue;
  double AvgWin = foundation::MissingValue, AvgLoss = foundation::MissingValue;
  double LargestWin = foundation::MissingValue, LargestLoss = foundation::MissingValue;
  int32_t LargestWinBar = -1, LargestLossBar = -1;
  double TotalProfit = 0, ProfitFactor = 0;
  double BuyHold = foundation::MissingValue;
  double WinLossRatio = foundation::MissingValue;
  int32_t Wins = 0, Losses = 0, MaxConsWins = 0, MaxConsLosses = 0;

  // Frees every transaction.
  void Reset();
  // The oscillator of the settings' algorithm ("DSLOW:<Period>:3" or "RSI:<Period>") over the
  // price bars; nothing for algorithm 0.
  void SetOscillator(const BSSSettings& Settings);
  // The transactions of the line between the two points and every statistic.
  void Simulate(const TBSS_Proj_Line& Line, const BSSSettings& Settings, int32_t FirstBar,
                int32_t LastBar);
  void SimulateList(const foundation::TCorvaDoubleList& List, const BSSSettings& Settings,
                    int32_t FirstBar, int32_t LastBar);

  // The one-line result.
  std::string SummaryLine() const;
  // The profit profile and the priced (Past) and unpriced (Future) transactions, each target
  // optional; FutureList gets (Signal, Bar) of each future transaction.
  void ProfitProfile(ProfileText* Profile, ProfileText* Past, ProfileText* Future,
                     foundation::TCorvaDoubleAndIntList* FutureList,
                     const models::ModelTextSettings& Texts) const;
  // Every transaction's mark on the line's chart of the points FirstBar .. LastBar.
  void Draw(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
            int32_t LastBar) const;

 private:
  void ComputeStatistics(int32_t FirstBar, int32_t LastBar);
};

// Marks := -1 at the line's bottoms and +1 at its tops from FirstBar to LastBar (swings of
// MinChange percent of the 0..1 scale), confirmed by the oscillator's vote for algorithms 1 and
// 2; one entry per point of the line.
void BSSTurningSignals(const BSSSettings& Settings, const foundation::TCorvaDoubleList& Line,
                       const foundation::TCorvaDoubleList& Oscillator, int32_t FirstBar,
                       int32_t LastBar, foundation::TCorvaIntegerList& Marks);
// -1 at or below LowerLevel, +1 at or above UpperLevel, 0 between, for a missing value and for
// algorithm 0.
int32_t OscillatorVote(const BSSSettings& Settings, double Value);
// +1 won, -1 lost, 0 not judged (no Prev, no signal, or a close missing).
int32_t TradeResult(const TTransaction& T);
// The equity a Sell gained over its Buy; missing for any other transaction.
double TradeProfit(const TTransaction& T);
std::string SignalName(int32_t Signal);
// "$" after the first "-" ("-$12.30"), otherwise "$" before the text without blanks.
std::string MoneyText(std::string_view S);
// "Sell (win) <date> price $12.30".
std::string TransactionText(const TTransaction& T, const TBSS& Simulator,
                            const models::ModelTextSettings& Texts);

// The marks of a signal (-1 or +1) at (X, Y).
void DrawSignalGlyph(QPainter& Canvas, int32_t X, int32_t Y, int32_t Signal);
void DrawLossFrame(QPainter& Canvas, int32_t X, int32_t Y, int32_t Signal);
void DrawSignalLabel(QPainter& Canvas, int32_t X, int32_t Y, const std::string& Text,
                     const foundation::ScreenRect& Rect, int32_t Signal);

}  // namespace neuralnet
