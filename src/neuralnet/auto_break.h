#pragma once
// The Auto Break Inspector's arithmetic: the report line of an owner's running profit, the limit
// test that stops the owner, when a training reports, and the profit a neural net's forecast
// earns with its buy/sell signals over the viewed range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace neuralnet {

class NNWorkspace;

// The program-wide settings of the inspectors (not stored).
struct AutoBreakSettings {
  int32_t RecalcAfter = 100;  // a training reports its profit every RecalcAfter steps (2..100,000)
};
inline constexpr int32_t MinRecalcAfter = 2, MaxRecalcAfter = 100000;
inline constexpr int32_t DefaultBreakProfit = 20;  // percent

// The owner's caption padded with blanks to 10 characters, two blanks, "Profit=" and the gain
// (Profit - 100) as "%7.1f", then "%". Profit is percent of the starting capital (100 = no gain).
std::string AutoBreakReportLine(std::string_view Caption, double Profit);
// The gain Profit - 100 reached Limit percent.
bool AutoBreakLimitReached(double Profit, int32_t Limit);
// Step Step of a training reports (every RecalcAfter-th step, RecalcAfter kept within its range).
bool AutoBreakReportDue(int64_t Step, int32_t RecalcAfter);
// The signal profit (percent of the starting capital) of the first output that carries signals,
// on its net forecast (NetLine) or linear forecast over the viewed range; nothing without one.
std::optional<double> ViewSignalProfit(const NNWorkspace& Ws, bool NetLine);

}  // namespace neuralnet
