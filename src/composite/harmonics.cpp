/*
 * Converts the harmonic selector's item numbers into captions and values and back, and folds an
 * angle into one period. Captions and values of the fractions come from one table read at Item -
 * FirstFractionItem, so the table's order fixes their item numbers. The functions keep no state,
 * and an item out of range gets a default instead of an error.
 */
#include "composite/harmonics.h"

#include <cmath>

#include "foundation/time_scale.h"

namespace composite {

namespace {

struct Fraction {
  const char* Text;
  double Value;
};
constexpr std::array<Fraction, 9> Fractions = {{{"1/2H", 1.0 / 2},
                                                {"1/3H", 1.0 / 3},
                                                {"2/3H", 2.0 / 3},
                                                {"1/4H", 1.0 / 4},
                                                {"3/4H", 3.0 / 4},
                                                {"1/5H", 1.0 / 5},
                                                {"2/5H", 2.0 / 5},
                                                {"3/5H", 3.0 / 5},
                                                {"4/5H", 4.0 / 5}}};

}  // namespace

std::string HarmonicItemText(int Item) {
  if (Item < 0 || Item >= HarmonicItemCount) return {};
  if (Item < FirstFractionItem) return std::to_string(Item + 1) + "H";
  if (Item == ManualHarmonicItem) return "Manual 1";
  return Fractions[static_cast<size_t>(Item - FirstFractionItem)].Text;
}

double HarmonicValue(int Item, double Manual) {
  double v = 1;
  if (Item >= 0 && Item < FirstFractionItem)
    v = Item + 1;
  else if (Item == ManualHarmonicItem)
    v = Manual;
  else if (IsFractionItem(Item))
    v = Fractions[static_cast<size_t>(Item - FirstFractionItem)].Value;
  return v == 0 ? 1 : v;
}

int HarmonicItemOf(double Value, double Manual) {
  // The fractions are tried before Manual, so with Manual at 0.5 a Value of 0.5 gives "1/2H".
  for (size_t k = 0; k < Fractions.size(); ++k)
    if (std::fabs(Value - Fractions[k].Value) < 1e-5) return FirstFractionItem + static_cast<int>(k);
  if (std::fabs(Value - Manual) < 1e-5) return ManualHarmonicItem;
  const double item = std::nearbyint(Value) - 1;
  // Written as a negation so that a NaN, like a value rounding below 1, ends at item 0.
  if (!(item >= 0)) return 0;
  return item > FirstFractionItem - 1 ? FirstFractionItem - 1 : static_cast<int>(item);
}

double BinWidth(int Item) {
  return Item >= 0 && Item < static_cast<int>(BinWidthTable.size())
             ? BinWidthTable[static_cast<size_t>(Item)]
             : BinWidthTable[0];
}

double FoldToPeriod(double X, double P) {
  // With X 100 and P 90 the angle becomes 400, wraps to 40 and scales back to 10.
  return P * foundation::RealMod(360, X * 360 / P) / 360;
}

}  // namespace composite
