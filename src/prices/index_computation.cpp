/*
 * Turns index definitions into one number per bar and puts the result into a caller's work column
 * or into a column of the series. CalcIndex does the central work: it refuses what it cannot
 * compute, has an IndexWork fill a work column and hands the values over; SetColumnIndex, and
 * through it ResetIndexColumns, build on it. DeriveColumn replaces a stored column by its
 * differences. ComputeOscillatorByName works apart from the series, on a span of bars and a text.
 * An index column counts as free while its name is empty, so the name is what reserves it.
 */
#include "prices/index_computation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"
#include "prices/index_kinds.h"
#include "prices/price_series.h"
#include "prices/work_column.h"

namespace prices {
namespace {

using foundation::IsMissing;
using foundation::MissingValue;

bool Present(double x) { return !IsMissing(x); }

// Columns below this hold the price fields and the RSI, so the search for a free column must not
// start earlier.
constexpr int kFirstIndexColumn = 7;

std::string Int(int32_t N) { return std::to_string(N); }

// The first index column 7..12 without a name, or -1.
int FreeIndexColumn(const TTime_Set& S) {
  for (int c = kFirstIndexColumn; c < NumValueColumns; ++c)
    if (S.PriceColumnTable[static_cast<size_t>(c)].ColumnName.empty()) return c;
  return -1;
}

}  // namespace

int32_t TTime_Set::CalcIndex(const IndexDefinition& Definition, TTempArray* Out) {
  // A window or pass count beyond its limits would run for hours or ask for gigabytes.
  if (!IsIndexKind(Definition.Kind) || !IndexDefinitionInRange(Definition)) return -1;
  const bool quantity = Definition.Kind == IndexKindQuantity;
  if (Out) {
    if (quantity) {
      // A bar quantity is written straight into Out, and the value ranges are left as they are.
      IndexWork work(*this, *Out);
      ComputeIndexKind(work, Definition);
      return 1;
    }
    // The values gather in a column of their own and reach Out at the end, so Out keeps its old
    // content while the computation runs.
    TTempArray result(Count());
    IndexWork work(*this, result);
    ComputeIndexKind(work, Definition);
    Out->Assign(result);
    ComputeRanges();
    return 1;
  }

  // Quantities 0..6 are the value columns of the same number; a quantity without a name gets
  // no column.
  if (quantity && Definition.Quantity >= 0 && Definition.Quantity <= ColRsi)
    return Definition.Quantity;
  if (quantity && (Definition.Quantity < 0 || Definition.Quantity >= NumBarQuantities)) return -1;
  // A named column with an equal definition is answered without computing again. Bar quantities
  // skip this search, so asking twice for quantity 20 fills two columns.
  if (!quantity)
    for (int c = 0; c < NumValueColumns; ++c) {
      const PriceColumnEntry& e = PriceColumnTable[static_cast<size_t>(c)];
      if (!e.ColumnName.empty() && IndexDefinitionsEqual(e.ColumnDefinition, Definition)) return c;
    }
  const int col = FreeIndexColumn(*this);
  if (col < 0) return -1;
  PriceColumnEntry& e = PriceColumnTable[static_cast<size_t>(col)];
  e.ColumnDefinition = Definition;
  TTempArray result(Count());
  IndexWork work(*this, result);
  ComputeIndexKind(work, Definition);
  // From here on the column is taken, since FreeIndexColumn looks at the name alone.
  e.ColumnName = IndexColumnTitle(*this, Definition);
  e.ColumnScaleGroup = IndexColumnScaleGroup(Definition);
  if (IndexColumnThinLine(Definition)) e.ColumnWidth = 1;
  VisibleColumns.Include(col);
  // Storing computes the new column's range, also for a bar quantity: the charts scale it by
  // its range.
  result.StoreToColumn(*this, static_cast<uint8_t>(col));
  return col;
}

void TTime_Set::SetColumnIndex(int Col, const IndexDefinition& Definition) {
  if (Col < 0 || Col >= NumValueColumns) return;
  TTempArray result(Count());
  // Passing a work column keeps CalcIndex from reserving an index column. On a refusal column Col
  // keeps its values.
  if (CalcIndex(Definition, &result) == -1) return;
  result.StoreToColumn(*this, static_cast<uint8_t>(Col));
}

void TTime_Set::ResetIndexColumns() {
  FreeIndexColumns();
  // Kind 8 has no parameters, so setting the kind completes the definition.
  IndexDefinition rsi;
  rsi.Kind = IndexKindRsi;
  SetColumnIndex(ColRsi, rsi);
}

void TTime_Set::DeriveColumn(int Col, int32_t Lag) {
  if (Col < 0 || Col >= NumValueColumns) return;
  // Two work columns, because each difference needs the undisturbed values of other bars.
  TTempArray values(Count()), derived(Count());
  values.LoadColumn(*this, static_cast<uint8_t>(Col));
  derived.Difference(values, Lag);
  PriceColumnEntry& e = PriceColumnTable[static_cast<size_t>(Col)];
  e.ColumnScaleGroup = 0;
  // The old name goes inside the new one: deriving "Close" twice with lag 1 gives
  // "Derive(Derive(Close,1),1)", cut at ColumnNameMax.
  e.ColumnName =
      foundation::CutToChars("Derive(" + e.ColumnName + "," + Int(Lag) + ")", ColumnNameMax);
  derived.StoreToColumn(*this, static_cast<uint8_t>(Col));
}

double TTime_Set::SlopeValue(int32_t A, int32_t B, int32_t SubKind, double Exponent, int32_t J,
                             double VB, double VA) const {
  // With A = 10, B = 20, J = 18, VA = -1 and VB = 1, the bar-index basis gives u = 0.8 and m =
  // 0.6; sub-kind 1 with exponent 2 then gives 0.36. When A and B coincide, u stays 0 and m is VA,
  // which avoids a division by zero. Under any other basis both stay 0.
  double u = 0, m = 0;
  const int32_t basis = Settings().DETRENDED_ZIGZAG_BASIS;
  if (basis == 0 || basis == 1) {
    if (basis == 0) {
      if (B != A) u = static_cast<double>(J - A) / (B - A);
    } else if (HasBar(A) && HasBar(B) && HasBar(J)) {
      const double ta = Bar(A).Time, tb = Bar(B).Time;
      if (tb != ta) u = (Bar(J).Time - ta) / (tb - ta);
    }
    m = VA + (VB - VA) * u;
  }
  switch (SubKind) {
    case 1: {
      // The power is taken of |m| because a negative base with a fractional exponent has no real
      // result. A negative exponent at m = 0 gives infinity, which is returned as missing.
      const double v = (m > 0 ? 1 : -1) * std::pow(std::fabs(m), Exponent);
      return std::isfinite(v) ? v : MissingValue;
    }
    // A flat swing, VB equal to VA, counts as falling.
    case 2: return VB > VA ? 1 : -1;
    case 3: return m > 0 ? 1 : -1;
    case 4: return u;
    default: return 0;
  }
}

bool ComputeOscillatorByName(std::span<const TSingle_Time_Set> Bars, std::string_view Spec,
                             foundation::TCorvaDoubleList& Out) {
  Out.Clear();
  const int32_t count = static_cast<int32_t>(Bars.size());
  Out.Reserve(count);
  // Every bar starts as missing, so the loops below can simply skip a bar that has no value.
  for (int32_t i = 0; i < count; ++i) Out.Add(MissingValue);

  std::string spec(Spec);
  // The cast to unsigned char is needed: toupper is undefined for negative char values.
  std::transform(spec.begin(), spec.end(), spec.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  const foundation::CharSet colon(":");
  const std::string name = foundation::ExtractWord(1, spec, colon);
  // Word 1 is the name, so the numbers begin at word 2.
  const auto parameter = [&](int32_t Word, int32_t Default) {
    int32_t v = 0;
    return foundation::ShortToInt(foundation::ExtractWord(Word, spec, colon), v) ? v : Default;
  };

  if (name == "RSI") {
    std::vector<double> closes(Bars.size());
    for (size_t k = 0; k < Bars.size(); ++k) closes[k] = Bars[k].Close();
    const std::vector<double> rsi = RsiOf(closes, parameter(2, 14));
    for (int32_t i = 0; i < count; ++i) Out.Put(i, rsi[static_cast<size_t>(i)]);
    return true;
  }
  if (name != "KFAST" && name != "DFAST" && name != "DSLOW") return false;

  // %K over each bar and up to n - 1 bars before it; with fewer than n bars at least n div 2
  // must have been seen. A missing High makes the high missing; missing Lows are passed over.
  const int32_t n = parameter(2, 5);
  // A window of 0 or less computes nothing and leaves every value missing.
  for (int32_t i = 0; i < count && n > 0; ++i) {
    double lo = 1e300, hi = -1e300;
    const int32_t first = std::max(0, i - n + 1);
    for (int32_t k = first; k <= i; ++k) {
      const TSingle_Time_Set& bar = Bars[static_cast<size_t>(k)];
      hi = std::max(hi, bar.High());
      if (Present(bar.Low())) lo = std::min(lo, bar.Low());
    }
    // With n = 5 the first bar has seen 1, fewer than 5 div 2 = 2, and stays missing; the second
    // bar already gets a value. A Close of 15 between a low of 10 and a high of 20 gives 50. Equal
    // high and low are skipped because they would divide by zero.
    const int32_t seen = i - first + 1;
    const double c = Bars[static_cast<size_t>(i)].Close();
    if ((seen < n && seen < n / 2) || lo == 1e300 || !Present(hi) || !Present(c) || hi == lo)
      continue;
    Out.Put(i, (c - lo) * 100 / (hi - lo));
  }
  const int32_t m = parameter(3, 3);
  // KFAST leaves %K unsmoothed; DSLOW smooths over 3 bars first and then over m.
  if (name == "DFAST") Out.Smooth(m, SmoothSimple);
  if (name == "DSLOW") {
    Out.Smooth(3, SmoothSimple);
    Out.Smooth(m, SmoothSimple);
  }
  return true;
}

}  // namespace prices
