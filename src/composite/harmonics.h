#pragma once
// The choices of a composite's harmonic and of its cell width: the 74 items of the harmonic
// selector ("1H" .. "64H", the fractions "1/2H" .. "4/5H" and "Manual 1") with their values, the
// "Accuracy" widths, and the folding of an angle into one period of a harmonic.

#include <array>
#include <cstdint>
#include <string>

namespace composite {

inline constexpr int HarmonicItemCount = 74;
inline constexpr int FirstFractionItem = 64;  // "1/2H"
inline constexpr int ManualHarmonicItem = 73;  // "Manual 1"
// The program-wide value of "Manual 1" until something sets another.
inline constexpr double DefaultManualHarmonic = 0.3;

// "1H" .. "64H", "1/2H", "1/3H", "2/3H", "1/4H", "3/4H", "1/5H", "2/5H", "3/5H", "4/5H",
// "Manual 1"; empty outside 0..73.
std::string HarmonicItemText(int Item);
// The value of an item: i + 1 for the first 64, the fraction, Manual for "Manual 1"; 1 for no
// item (or one outside the list) and for a value of 0.
double HarmonicValue(int Item, double Manual = DefaultManualHarmonic);
// The item "1/2H" .. "4/5H" or "Manual 1" (Manual) within 1e-5 of Value, else item
// Round(Value) - 1 kept within the list.
int HarmonicItemOf(double Value, double Manual = DefaultManualHarmonic);
// Items 64..73: the period is longer than a circle, or not a whole part of one.
inline bool IsFractionItem(int Item) { return Item >= FirstFractionItem && Item < HarmonicItemCount; }

// The "Accuracy" choices, degrees.
inline constexpr std::array<double, 11> BinWidthTable = {0.1, 0.2, 0.5, 1, 2, 5, 6, 10, 12, 15, 20};
// The width of an "Accuracy" item; the first width for an item outside the table.
double BinWidth(int Item);

// X folded into [0, P): P RealMod(360, X 360/P)/360.
double FoldToPeriod(double X, double P);

}  // namespace composite
