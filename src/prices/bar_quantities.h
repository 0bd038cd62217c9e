#pragma once
// The 88 bar quantities (a price field, a percent change, a stochastic, a directional line, a
// rate of change, a normalised volume, ...) and the bar statistics that fill the 32 derived
// values of every bar after each change of the series.
//
// Derived values (slots) of a bar:
//   0 normalised MACD histogram (percent of Close)   1 true-range volatility
//   2 volume oscillator against its 26-bar exponential average   3 ADX over 14
//   4..7 %D fast over 9, 14, 20, 30     8..11 %D slow over 9, 14, 20, 30
//   12 detrended volume   13 detrended open interest   14 normalised Herrick payoff index
//   15..18 directional line plus over 9, 14, 20, 30   19..22 minus over 9, 14, 20, 30
//   23..31 exponential averages of Close over 3, 5, 7, 9, 14, 20, 30, 40, 50 bars
//
// A missing input gives a missing quantity; a quantity that divides by Close is missing when
// Close is missing or 0.

#include <array>
#include <string>
#include <cstdint>
#include <string_view>

#include "prices/price_bar.h"

namespace prices {

inline constexpr int NumBarQuantities = 88;

// The long names of quantities 0..87 followed by their short names (176 entries).
extern const std::array<std::string_view, 2 * NumBarQuantities> BarQuantityNames;
// The names the price events list the quantities by (the Price Regression page, the options
// dialog): the long names, with "Open Interest" and "Relative Strength Index" for 5 and 6.
extern const std::array<std::string_view, NumBarQuantities> PriceQuantityNames;
// The short name of quantity q (BarQuantityNames[88 + q]).
std::string_view BarQuantityShortName(int q);
// The upper-case name of quantity q that event texts show ("OPEN", "OPEN INT", "!(H-L)",
// "LN GAIN"): the short name in capitals, a "% X-Y" proportion written "!(X-Y)"; "" outside
// 0..87.
extern const std::array<std::string, NumBarQuantities> BarQuantityTextNames;
// Scale group of each quantity: 1 the price scale, 100 the fixed range 0..100, 0 its own.
extern const std::array<uint8_t, NumBarQuantities> BarQuantityScaleGroups;

// The value of quantity q (0..255) of bar I; missing for 83..87 and above 87.
double BarQuantity(const TTime_Set& Series, int32_t I, int q);

// The true range of bar I: the largest of 0, High - Low and the distances of High and Low from
// the previous Close; Signed gives it the bar's direction, Percent divides it by Close (0 for a
// Close of 0).
double BarTrueRange(const TTime_Set& Series, int32_t I, bool Signed, bool Percent);
// The same of a bar's prices and, when Prev is given, those of the bar before it.
double TrueRangeOf(const BarPrices& Bar, const BarPrices* Prev, bool Signed, bool Percent);
// The directional move of bar I (the same as SignedMove).
inline double DirectionalMove(const TTime_Set& Series, int32_t I) { return SignedMove(Series, I); }
// %K over bar I and its N - 1 predecessors (the same as StochasticK).
inline double PercentK(const TTime_Set& Series, int32_t I, int32_t N) {
  return StochasticK(Series, I, N);
}
// Quantities 61..66: the percent change of Close over N bars.
inline double RateOfChange(const TTime_Set& Series, int32_t I, int32_t N) {
  return CloseChangePercent(Series, I, N);
}
// The slope, limited to 0..1, of half the log of the cumulated absolute close changes against
// the log of the elapsed time, over the bars from N before bar I up to it; missing with fewer
// than N - 2 points, no fit or a missing Close.
double HurstExponent(const TTime_Set& Series, int32_t I, int32_t N);

}  // namespace prices
