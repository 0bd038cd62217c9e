#include "prices/index_computation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"
#include "prices/filtered_wave.h"
#include "prices/price_series.h"
#include "prices/work_column.h"

namespace prices {
namespace {

using foundation::FormatFixed;
using foundation::IsMissing;
using foundation::MissingValue;

bool Present(double x) { return !IsMissing(x); }

constexpr int kFirstIndexColumn = 7;
constexpr size_t kSuffixMax = 20;

std::string Int(int32_t N) { return std::to_string(N); }

// The name of value column C of the series; empty outside the table.
std::string ColumnNameOf(const TTime_Set& S, int32_t C) {
  return C >= 0 && C < NumValueColumns ? S.PriceColumnTable[static_cast<size_t>(C)].ColumnName
                                       : std::string();
}

// Column := Source smoothed.
void SmoothedCopy(TTempArray& Column, const TTempArray& Source, int32_t Window, int32_t Kind,
                  TTempArray& Scratch) {
  Column.Assign(Source);
  Column.Smooth(Window, Kind, Scratch);
}

// The RSI of every position of Closes (in time order, from 0) over the differences of the
// window i - N + 1 .. i that have both closes; missing unless more than N div 2 differences
// were taken and some were losses.
std::vector<double> RsiOf(const std::vector<double>& Closes, int32_t N) {
  const int32_t count = static_cast<int32_t>(Closes.size());
  std::vector<double> out(Closes.size(), MissingValue);
  for (int32_t i = 0; i < count; ++i) {
    double up = 0, down = 0;
    int32_t taken = 0;
    for (int32_t j = std::max(1, i - N + 1); j <= i; ++j) {
      const double a = Closes[static_cast<size_t>(j - 1)], b = Closes[static_cast<size_t>(j)];
      if (!Present(a) || !Present(b)) continue;
      const double d = b - a;
      ++taken;
      if (d > 0) up += d;
      if (d < 0) down -= d;
    }
    if (taken > N / 2 && down != 0) out[static_cast<size_t>(i)] = 100 - 100 / (up / down + 1);
  }
  return out;
}

// The computation of every kind other than 0 and -1 into a work column of the bars.
class IndexComputation {
 public:
  IndexComputation(const TTime_Set& Series, TTempArray& Result)
      : s_(Series), r_(Result), n_(Series.Count()), a_(n_), c_(n_), scratch_(n_) {
    r_.SetCount(n_);
    r_.Fill(MissingValue);
  }

  void Compute(const IndexDefinition& d) {
    switch (d.Kind) {
      case IndexKindMovingAverage:
        LoadField(r_, s_, d.MaField);
        if (d.MaWindow != 0) r_.Smooth(d.MaWindow, d.MaMethod, scratch_);
        break;
      case IndexKindOscillator:
        LoadField(r_, s_, d.OscField);
        SmoothedCopy(a_, r_, d.OscWindow, d.OscMethod, scratch_);
        r_.Combine(a_, 1, -1);
        break;
      case IndexKindRelativeOscillator: RelativeOscillator(d); break;
      case IndexKindMacd: Macd(); break;
      case IndexKindTurningPoints: TurningPoints(d); break;
      case IndexKindIntradayChange: IntradayChange(); break;
      case IndexKindVolatility: Volatility(d); break;
      case IndexKindRsi: Rsi(); break;
      case IndexKindBigChanges: BigChanges(d); break;
      case IndexKindAdx: Adx(d.AdxWindow); break;
      case IndexKindHurst:
        for (int32_t i = 1; i <= n_; ++i) r_[i] = HurstExponent(s_, i, d.HurstWindow);
        break;
      default: break;
    }
  }

 private:
  void RelativeOscillator(const IndexDefinition& d) {
    int32_t code = -1;
    if (d.RpoField >= 0 && d.RpoField <= ColOpenInt) code = LoadColumnOffset + d.RpoField;
    if (d.RpoField == ColRsi) code = LoadTypicalPrice;
    LoadField(c_, s_, code);
    SmoothedCopy(r_, c_, d.RpoWindow1, d.RpoWindow1 > 3 ? SmoothSymmetric : d.RpoMethod, scratch_);
    SmoothedCopy(a_, c_, d.RpoWindow2, d.RpoMethod, scratch_);
    r_.Combine(a_, 1, -1);
    if (d.RpoWindow3 == 0) return;
    c_.Smooth(d.RpoWindow3, d.RpoMethod, scratch_);
    for (int32_t i = 1; i <= n_; ++i) {
      const double x = r_[i], m = c_[i];
      r_[i] = Present(x) && Present(m) && m != 0 ? x / std::fabs(m) : MissingValue;
    }
  }

  void Macd() {
    LoadField(c_, s_, ColClose);
    SmoothedCopy(r_, c_, 12, SmoothExponent, scratch_);
    SmoothedCopy(a_, c_, 26, SmoothExponent, scratch_);
    r_.Combine(a_, 1, -1);
    SmoothedCopy(a_, r_, 9, SmoothExponent, scratch_);
    r_.Combine(a_, 1, -1);
  }

  void TurningPoints(const IndexDefinition& d) {
    ComputeZigzagLine(s_, d, r_, nullptr);
    std::vector<int8_t> marks;
    if (d.ZzSubKind >= 1 && d.ZzSubKind <= 10) r_.MarkTurns(marks);
    ApplyZigzagSubKind(s_, marks, d.ZzSubKind, d.ZzCurvature, r_);
  }

  void IntradayChange() {
    bool segments = false;
    for (int32_t i = 1; i <= n_ && !segments; ++i) segments = s_.Segment(i) != 0;
    if (!segments) return;
    int32_t first = 1;
    for (int32_t i = 1; i <= n_; ++i) {
      if (i > 1 && s_.Segment(i) != s_.Segment(i - 1)) first = i;
      if (s_.Segment(i) == 0) continue;
      const double c = s_.Bar(i).Close(), c0 = s_.Bar(first).Close();
      if (Present(c) && Present(c0)) r_[i] = c - c0;
    }
  }

  void Volatility(const IndexDefinition& d) {
    // The window of the smoothing factor; none for a factor that gives no window.
    const double w = 2 / d.VolAlpha - 1;
    if (!(d.VolAlpha > 0) || !std::isfinite(w) || (d.VolSource != 0 && d.VolSource != 1)) return;
    const int32_t window = static_cast<int32_t>(foundation::Round(std::min(w, 1e9)));
    if (d.VolSource == 0)
      c_.LoadTrueRange(s_, 1);
    else
      c_.LoadIntradayChange(s_, 1);
    for (double& x : c_.Items())
      if (Present(x)) x = std::fabs(x);
    SmoothedCopy(a_, c_, window, d.VolMethod, scratch_);
    for (int32_t i = 1; i <= n_; ++i) {
      const double x = c_[i], m = a_[i];
      r_[i] = Present(x) && Present(m) ? std::fabs(x - m) : MissingValue;
    }
    r_.Smooth(window, d.VolMethod, scratch_);
    for (double& x : r_.Items())
      if (Present(x) && x < d.VolZeroBelow) x = 0;
  }

  void Rsi() {
    std::vector<double> closes(static_cast<size_t>(n_));
    for (int32_t i = 1; i <= n_; ++i) closes[static_cast<size_t>(i - 1)] = s_.Bar(i).Close();
    const std::vector<double> rsi = RsiOf(closes, 14);
    std::copy(rsi.begin(), rsi.end(), r_.Items().begin());
  }

  void BigChanges(const IndexDefinition& d) {
    c_.LoadIntradayChange(s_, d.BigMode);
    for (int32_t i = 1; i < n_; ++i) {
      const double v = c_[i];
      if (Present(v) && std::fabs(v) >= d.BigMinChange)
        r_[i] = v > 0 ? 1 : -1;
      else
        r_[i] = 0;
    }
  }

  void Adx(int32_t Window) {
    if (Window < 1) return;
    const double alpha = 2.0 / (Window + 1.0);
    double atr = 0, plus = 0, minus = 0;
    for (int32_t i = 1; i <= n_; ++i) {
      const double dm = DirectionalMove(s_, i);
      const double tr = BarTrueRange(s_, i, false, false);
      if (Present(dm) && Present(tr) && tr != 0) {
        atr = (1 - alpha) * atr + alpha * tr;
        if (dm > 0) {
          plus = alpha * std::fabs(100 * dm / atr) + (1 - alpha) * plus;
          minus = (1 - alpha) * minus;
        } else if (dm < 0) {
          minus = alpha * std::fabs(100 * dm / atr) + (1 - alpha) * minus;
          plus = (1 - alpha) * plus;
        }
      }
      if (i > Window && plus + minus != 0) r_[i] = std::fabs(plus - minus) * 100 / (plus + minus);
    }
    r_.Smooth(Window, SmoothExponent, scratch_);
  }

  const TTime_Set& s_;
  TTempArray& r_;
  const int32_t n_;
  TTempArray a_, c_, scratch_;
};

// The text after ColumnKindNames[kind] in the name of a computed column.
std::string NameSuffix(const TTime_Set& S, const IndexDefinition& d) {
  switch (d.Kind) {
    case IndexKindMovingAverage:
      return "(W=" + Int(d.MaWindow) + "," + ColumnNameOf(S, d.MaField) + ")";
    case IndexKindOscillator:
      return "(W=" + Int(d.OscWindow) + "," + ColumnNameOf(S, d.OscField) + ")";
    case IndexKindRelativeOscillator: {
      const std::string windows =
          "(" + Int(d.RpoWindow1) + "," + Int(d.RpoWindow2) + "," + Int(d.RpoWindow3) + ",";
      if (d.RpoField >= 0 && d.RpoField <= ColOpenInt)
        return windows + ColumnNameOf(S, d.RpoField) + ")";
      if (d.RpoField == ColRsi) return windows + "(H+L+C)/3";
      return "";
    }
    case IndexKindVolatility:
      if (d.VolSource == 0) return "(True Range,a=" + FormatFixed(d.VolAlpha) + ")";
      if (d.VolSource == 1) return "(Close-prev Close=" + FormatFixed(d.VolAlpha) + ")";
      return "";
    case IndexKindBigChanges:
      return "(" + FormatFixed(d.BigMinChange) + (d.BigMode == 0 ? " points)" : "%)");
    case IndexKindAdx: return "ADX (" + Int(d.AdxWindow) + ")";
    case IndexKindHurst: return "Hurst (" + Int(d.HurstWindow) + ")";
    default: return "";
  }
}

uint8_t ScaleGroupOf(const IndexDefinition& d) {
  switch (d.Kind) {
    case IndexKindMovingAverage: return d.MaField <= ColClose ? PriceScaleGroup : 0;
    case IndexKindTurningPoints: return d.ZzSubKind >= 1 && d.ZzSubKind <= 10 ? 0 : PriceScaleGroup;
    case IndexKindRsi:
    case IndexKindAdx: return FixedScaleGroup;
    default: return 0;
  }
}

// A kind of the table; -1 and unknown kinds compute nothing.
bool Computable(const IndexDefinition& d) {
  return d.Kind >= IndexKindQuantity && d.Kind < NumIndexKinds;
}

// The first index column 7..12 without a name, or -1.
int FreeIndexColumn(const TTime_Set& S) {
  for (int c = kFirstIndexColumn; c < NumValueColumns; ++c)
    if (S.PriceColumnTable[static_cast<size_t>(c)].ColumnName.empty()) return c;
  return -1;
}

}  // namespace

int32_t TTime_Set::CalcIndex(const IndexDefinition& Definition, TTempArray* Out) {
  // A window or pass count beyond its limits would run for hours or ask for gigabytes.
  if (!Computable(Definition) || !IndexDefinitionInRange(Definition)) return -1;
  const bool quantity = Definition.Kind == IndexKindQuantity;
  if (Out) {
    if (quantity) {
      LoadBarQuantity(*Out, *this, Definition.Quantity);
      return 1;
    }
    TTempArray result(Count());
    IndexComputation(*this, result).Compute(Definition);
    Out->Assign(result);
    ComputeRanges();
    return 1;
  }

  // Quantities 0..6 are the value columns of the same number; a quantity without a name gets
  // no column.
  if (quantity && Definition.Quantity >= 0 && Definition.Quantity <= ColRsi)
    return Definition.Quantity;
  if (quantity && (Definition.Quantity < 0 || Definition.Quantity >= NumBarQuantities)) return -1;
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
  if (quantity) {
    LoadBarQuantity(result, *this, Definition.Quantity);
    e.ColumnName = foundation::CutToChars(
        BarQuantityNames[static_cast<size_t>(Definition.Quantity)], ColumnNameMax);
    e.ColumnScaleGroup = BarQuantityScaleGroups[static_cast<size_t>(Definition.Quantity)];
  } else {
    IndexComputation(*this, result).Compute(Definition);
    e.ColumnName = foundation::CutToChars(
        std::string(ColumnKindNames[static_cast<size_t>(Definition.Kind)]) +
            foundation::CutToChars(NameSuffix(*this, Definition), kSuffixMax),
        ColumnNameMax);
    e.ColumnScaleGroup = ScaleGroupOf(Definition);
    if (Definition.Kind == IndexKindRelativeOscillator) e.ColumnWidth = 1;
  }
  VisibleColumns.Include(col);
  // Storing computes the new column's range, also for a bar quantity: the charts scale it by
  // its range.
  result.StoreToColumn(*this, static_cast<uint8_t>(col));
  return col;
}

void TTime_Set::SetColumnIndex(int Col, const IndexDefinition& Definition) {
  if (Col < 0 || Col >= NumValueColumns) return;
  TTempArray result(Count());
  if (CalcIndex(Definition, &result) == -1) return;
  result.StoreToColumn(*this, static_cast<uint8_t>(Col));
}

void TTime_Set::ResetIndexColumns() {
  FreeIndexColumns();
  IndexDefinition rsi;
  rsi.Kind = IndexKindRsi;
  SetColumnIndex(ColRsi, rsi);
}

void TTime_Set::DeriveColumn(int Col, int32_t Lag) {
  if (Col < 0 || Col >= NumValueColumns) return;
  TTempArray values(Count()), derived(Count());
  values.LoadColumn(*this, static_cast<uint8_t>(Col));
  derived.Difference(values, Lag);
  PriceColumnEntry& e = PriceColumnTable[static_cast<size_t>(Col)];
  e.ColumnScaleGroup = 0;
  e.ColumnName =
      foundation::CutToChars("Derive(" + e.ColumnName + "," + Int(Lag) + ")", ColumnNameMax);
  derived.StoreToColumn(*this, static_cast<uint8_t>(Col));
}

double TTime_Set::SlopeValue(int32_t A, int32_t B, int32_t SubKind, double Exponent, int32_t J,
                             double VB, double VA) const {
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
      const double v = (m > 0 ? 1 : -1) * std::pow(std::fabs(m), Exponent);
      return std::isfinite(v) ? v : MissingValue;
    }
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
  for (int32_t i = 0; i < count; ++i) Out.Add(MissingValue);

  std::string spec(Spec);
  std::transform(spec.begin(), spec.end(), spec.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  const foundation::CharSet colon(":");
  const std::string name = foundation::ExtractWord(1, spec, colon);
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
  for (int32_t i = 0; i < count && n > 0; ++i) {
    double lo = 1e300, hi = -1e300;
    const int32_t first = std::max(0, i - n + 1);
    for (int32_t k = first; k <= i; ++k) {
      const TSingle_Time_Set& bar = Bars[static_cast<size_t>(k)];
      hi = std::max(hi, bar.High());
      if (Present(bar.Low())) lo = std::min(lo, bar.Low());
    }
    const int32_t seen = i - first + 1;
    const double c = Bars[static_cast<size_t>(i)].Close();
    if ((seen < n && seen < n / 2) || lo == 1e300 || !Present(hi) || !Present(c) || hi == lo)
      continue;
    Out.Put(i, (c - lo) * 100 / (hi - lo));
  }
  const int32_t m = parameter(3, 3);
  if (name == "DFAST") Out.Smooth(m, SmoothSimple);
  if (name == "DSLOW") {
    Out.Smooth(3, SmoothSimple);
    Out.Smooth(m, SmoothSimple);
  }
  return true;
}

}  // namespace prices
