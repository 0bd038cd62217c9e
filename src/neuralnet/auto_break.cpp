/*
 * Turns a profit into a report line, a stop test and a step test, and obtains such a profit by
 * simulating trades on a forecast. Profits are on a scale where 100 is the starting capital, so
 * 120 means a gain of 20 percent.
 */
#include "neuralnet/auto_break.h"

#include <algorithm>
#include <cstdio>

#include "foundation/text_toolbox.h"
#include "neuralnet/bss_simulator.h"
#include "neuralnet/buy_sell_signals.h"
#include "neuralnet/nn_workspace.h"

namespace neuralnet {

namespace {
constexpr double StartingCapital = 100.0;
}

std::string AutoBreakReportLine(std::string_view Caption, double Profit) {
  char gain[64];
  std::snprintf(gain, sizeof gain, "Profit=%7.1f", Profit - StartingCapital);
  std::string line(Caption);
  // The test keeps the unsigned subtraction from wrapping; longer captions stay whole.
  if (line.size() < 10) line.append(10 - line.size(), ' ');
  return line + "  " + gain + "%";
}

bool AutoBreakLimitReached(double Profit, int32_t Limit) { return Profit - StartingCapital >= Limit; }

// Clamping also rules out a division by zero: a RecalcAfter of 0 acts as 2.
bool AutoBreakReportDue(int64_t Step, int32_t RecalcAfter) {
  const int64_t every = std::clamp(RecalcAfter, MinRecalcAfter, MaxRecalcAfter);
  return Step > 0 && Step % every == 0;
}

std::optional<double> ViewSignalProfit(const NNWorkspace& Ws, bool NetLine) {
  for (int32_t k = 0; k < Ws.OutputCount(); ++k) {
    const TStockEventStruct& out = *Ws.Outputs[static_cast<size_t>(k)];
    if (!OutputCarriesSignals(out)) continue;
    const SeriesLine& line = Ws.Line(NetLine ? SeriesNNView : SeriesLinView, k);
    // The first output with signals decides alone; later ones are not tried when its line is
    // empty.
    if (line.empty() || Ws.ViewLast < Ws.ViewFirst) return std::nullopt;
    foundation::TCorvaDoubleList list;
    for (double v : line) list.Add(v);
    const BSSSettings& s = out.Definition.BSS;
    TBSS simulator(Ws.Model(), Ws.TimeAxis);
    simulator.SetOscillator(s);
    simulator.SimulateList(list, s, Ws.ViewFirst, Ws.ViewLast);
    return StartingCapital + simulator.TotalProfit;
  }
  return std::nullopt;
}

}  // namespace neuralnet
