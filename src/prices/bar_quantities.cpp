#include "prices/bar_quantities.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/pair_lists.h"
#include "foundation/parallel_pieces.h"
#include "foundation/text_toolbox.h"
#include "prices/price_series.h"
#include "prices/trailing_mean_stream.h"

namespace prices {

const std::array<std::string_view, 2 * NumBarQuantities> BarQuantityNames = {
    "Open", "High", "Low", "Close",
    "Volume", "Open Int", "RSI", "% High-Low",
    "% Close-Open", "% Open-Low", "Max(Open,Close)", "Min(Open,Close)",
    "(High+Low+Close)/3", "(High+Low)/2", "Volatility(0.15)", "%Open-Prev Low",
    "%Open-Prev High", "%Open-Prev Close", "%Open-Prev Open", "%Close-Prev Low",
    "%Close-Prev High", "%Close-Prev Close", "%Close-Prev Open", "%High-Prev Low",
    "%High-Prev High", "%Low-Prev Low", "%Low-Prev High", "PVO(1,26)",
    "ADX", "%KFast9", "%KFast14", "%KFast20",
    "%KFast30", "%DFast9", "%DFast14", "%DFast20",
    "%DFast30", "%K-%D Fast9", "%K-%D Fast14", "%K-%D Fast20",
    "%K-%D Fast30", "%DSlow9", "%DSlow14", "%DSlow20",
    "%DSlow30", "%K-%D Slow9", "%K-%D Slow14", "%K-%D Slow20",
    "%K-%D Slow30", "DMI Plus9", "DMI Plus14", "DMI Plus20",
    "DMI Plus30", "DMI Minus9", "DMI Minus14", "DMI Minus20",
    "DMI Minus30", "DMI9", "DMI14", "DMI20",
    "DMI30", "ROC2", "ROC5", "ROC9",
    "ROC14", "ROC20", "ROC30", "Detr Volume",
    "Detr Open Int", "Norm HPI", "Norm A/D", "Norm MACD(12,26,9)",
    "RPO(1,3,3)", "RPO(1,5,5)", "RPO(1,7,7)", "RPO(1,9,9)",
    "RPO(1,14,14)", "RPO(1,20,20)", "RPO(1,30,30)", "RPO(1,40,40)",
    "RPO(1,50,50)", "Hurst(50)", "Ln Gain", "USER1",
    "USER2", "USER3", "USER4", "USER5",
    "Open", "High", "Low", "Close",
    "Volume", "Open Int", "RSI", "% H-L",
    "% C-O", "% O-L", "Max(O,C)", "Min(O,C)",
    "(H+L+C)/3", "(H+L)/2", "VX(0.15)", "%O-Prev L",
    "%O-Prev H", "%O-Prev C", "%O-Prev O", "%C-Prev L",
    "%C-Prev H", "%C-Prev C", "%C-Prev O", "%H-Prev L",
    "%H-Prev H", "%L-Prev L", "%L-Prev H", "PVO(26)",
    "ADX", "%KFast9", "%KFast14", "%KFast20",
    "%KFast30", "%DFast9", "%DFast14", "%DFast20",
    "%DFast30", "%K-%D Fast9", "%K-%D Fast14", "%K-%D Fast20",
    "%K-%D Fast30", "%DSlow9", "%DSlow14", "%DSlow20",
    "%DSlow30", "%K-%D Slow9", "%K-%D Slow14", "%K-%D Slow20",
    "%K-%D Slow30", "DMIPlus9", "DMIPlus14", "DMIPlus20",
    "DMIPlus30", "DMIMinus9", "DMIMinus14", "DMIMinus20",
    "DMIMinus30", "DMI9", "DMI14", "DMI20",
    "DMI30", "ROC2", "ROC5", "ROC9",
    "ROC14", "ROC20", "ROC30", "Detr Volume",
    "Detr Open Int", "Norm HPI", "Norm A/D", "Norm MACD(12,26,9)",
    "RPO(1,3,3)", "RPO(1,5,5)", "RPO(1,7,7)", "RPO(1,9,9)",
    "RPO(1,14,14)", "RPO(1,20,20)", "RPO(1,30,30)", "RPO(1,40,40)",
    "RPO(1,50,50)", "Hurst(50)", "Ln Gain", "USER1",
    "USER2", "USER3", "USER4", "USER5",
};

const std::array<uint8_t, NumBarQuantities> BarQuantityScaleGroups = {
    1, 1, 1, 1, 0, 0, 100, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 100, 100, 100,
    100, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace {

using foundation::IsMissing;
using foundation::MissingValue;

bool Present(double x) { return !IsMissing(x); }
bool Nonzero(double x) { return Present(x) && x != 0; }

constexpr std::array<int32_t, 4> kStochWindows = {9, 14, 20, 30};
constexpr std::array<int32_t, 9> kAverageWindows = {3, 5, 7, 9, 14, 20, 30, 40, 50};
constexpr std::array<int32_t, 6> kRocWindows = {2, 5, 9, 14, 20, 30};

// Series of at least this many bars have their statistics computed on several cores.
constexpr int32_t kParallelStatistics = 1 << 15;
// The statistics take the bars this many at a time; the families of a chunk look back at most
// this many bars before it (a windowed family starts at most 38 bars early).
constexpr int32_t kStatisticsChunk = 1 << 16;
constexpr int32_t kStatisticsLookBack = 64;

enum Slot : int {
  SlotMacd = 0,
  SlotVolatility = 1,
  SlotVolumeOsc = 2,
  SlotAdx = 3,
  SlotDFast = 4,
  SlotDSlow = 8,
  SlotDetrVolume = 12,
  SlotDetrOpenInt = 13,
  SlotPayoff = 14,
  SlotPlus = 15,
  SlotMinus = 19,
  SlotAverage = 23,
};

enum SmoothKind : int { Simple = 0, Exponent = 1 };

// (A - B) x 100 / C, with C present and not 0.
double PercentOfClose(double A, double B, double C) {
  if (!Present(A) || !Present(B) || !Nonzero(C)) return MissingValue;
  return (A - B) * 100 / C;
}

double Difference(double A, double B) {
  return Present(A) && Present(B) ? A - B : MissingValue;
}

// The smoothing kinds of the work columns, as the bar statistics run them along the bars: one
// value in, its smoothed value out, so that every family is one pass over the bars without a
// column of its own.
//
// The lanes of the bar statistics run on several cores at once and keep their state in these
// streams (and those of prices/trailing_mean_stream.h): each stream has cache lines of its own,
// so that no core's writes slow down another lane's.

// Kind 1, exponential over a window: the first value as it is; a missing value stays missing;
// after a missing value the average begins again.
class alignas(kCacheLine) ExponentialStream {
 public:
  explicit ExponentialStream(int32_t Window) : alpha_(2.0 / (Window + 1.0)) {}
  double Next(double X) {
    const double s = first_ || !Present(X) || !Present(previousX_)
                         ? X
                         : (X - previous_) * alpha_ + previous_;
    first_ = false;
    previousX_ = X;
    previous_ = s;
    return s;
  }

 private:
  double alpha_;
  bool first_ = true;
  double previousX_ = MissingValue, previous_ = MissingValue;
};

// PercentK over the last N bars as the bars go by: the window's extremes slide along (a missing
// High, 1e10, wins the highest High as in HighLowOver; a missing Low never wins the lowest Low
// unless every Low is missing).
class alignas(kCacheLine) PercentKStream {
 public:
  // First: the bars seen before (a stream that starts along the bars counts them from bar 1).
  explicit PercentKStream(int32_t N, int32_t First = 0) : n_(N), i_(First) {}
  double Next(double High, double Low, double Close) {
    highs_.Push(i_, High, [](double a, double b) { return a <= b; });
    lows_.Push(i_, Low, [](double a, double b) { return a >= b; });
    highs_.DropBefore(i_ - n_ + 1);
    lows_.DropBefore(i_ - n_ + 1);
    const int32_t seen = std::min(i_ + 1, n_);
    ++i_;
    const double hi = highs_.Best(), lo = lows_.Best();
    if ((seen < n_ && seen < n_ / 2) || !Present(Close) || !Present(hi) || !Present(lo) ||
        hi == lo)
      return MissingValue;
    return (Close - lo) * 100 / (hi - lo);
  }

 private:
  // The window's candidates for an extreme, best first, in a ring (at most N of them).
  class Candidates {
   public:
    template <class Worse>
    void Push(int32_t I, double V, Worse worse) {
      while (size_ > 0 && worse(At(size_ - 1).value, V)) --size_;
      At(size_++) = {I, V};
    }
    void DropBefore(int32_t First) {
      while (size_ > 0 && At(0).bar < First) {
        head_ = (head_ + 1) % kCapacity;
        --size_;
      }
    }
    double Best() const { return ring_[head_].value; }

   private:
    struct Entry {
      int32_t bar;
      double value;
    };
    static constexpr int32_t kCapacity = 32;  // above the widest window, 30
    Entry& At(int32_t k) { return ring_[static_cast<size_t>((head_ + k) % kCapacity)]; }
    std::array<Entry, kCapacity> ring_{};
    int32_t head_ = 0, size_ = 0;
  };

  int32_t n_;
  int32_t i_ = 0;
  Candidates highs_, lows_;
};

// The directional lines plus and minus over a window, and their true-range average.
struct alignas(kCacheLine) DirectionalLines {
  explicit DirectionalLines(int32_t N) : alpha(2.0 / (N + 1)) {}
  // Moves the lines by a bar's directional move and true range.
  void Next(double Move, double Range) {
    const double a = alpha;
    atr = (1 - a) * atr + a * Range;
    if (Move > 0) {
      plus = a * std::fabs(100 * Move / atr) + (1 - a) * plus;
      minus = (1 - a) * minus;
    } else if (Move < 0) {
      minus = a * std::fabs(100 * Move / atr) + (1 - a) * minus;
      plus = (1 - a) * plus;
    }
  }
  double alpha;
  double atr = 0, plus = 0, minus = 0;
};

}  // namespace

const std::array<std::string_view, NumBarQuantities> PriceQuantityNames = [] {
  std::array<std::string_view, NumBarQuantities> names;
  std::copy_n(BarQuantityNames.begin(), NumBarQuantities, names.begin());
  names[ColOpenInt] = "Open Interest";
  names[ColRsi] = "Relative Strength Index";
  return names;
}();

const std::array<std::string, NumBarQuantities> BarQuantityTextNames = [] {
  std::array<std::string, NumBarQuantities> names;
  for (int q = 0; q < NumBarQuantities; ++q) {
    std::string name(BarQuantityNames[NumBarQuantities + q]);
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (name.rfind("% ", 0) == 0) name = "!(" + name.substr(2) + ")";
    names[q] = name;
  }
  return names;
}();

std::string_view BarQuantityShortName(int q) {
  return q >= 0 && q < NumBarQuantities ? BarQuantityNames[NumBarQuantities + q]
                                        : std::string_view{};
}

double BarTrueRange(const TTime_Set& Series, int32_t I, bool Signed, bool Percent) {
  if (!Series.HasBar(I)) return MissingValue;
  const auto prices = [](const TSingle_Time_Set& B) {
    return BarPrices{B.Open(), B.High(), B.Low(), B.Close()};
  };
  const int32_t p = Series.PrevSlot(I);
  const BarPrices prev = p ? prices(Series.Bar(p)) : BarPrices{};
  return TrueRangeOf(prices(Series.Bar(I)), p ? &prev : nullptr, Signed, Percent);
}

double TrueRangeOf(const BarPrices& Bar, const BarPrices* Prev, bool Signed, bool Percent) {
  const double prevClose = Prev ? (*Prev)[3] : MissingValue;
  const double o = Bar[0], h = Bar[1], l = Bar[2], c = Bar[3];
  double direction = 1;
  if (Present(o) && Present(c) && o != c)
    direction = o > c ? -1 : 1;
  else if (Prev && c < prevClose)
    direction = -1;
  double range = 0;
  if (Present(h) && Present(l)) range = std::max(range, h - l);
  if (Present(prevClose) && Present(h)) range = std::max(range, std::fabs(h - prevClose));
  if (Present(prevClose) && Present(l)) range = std::max(range, std::fabs(l - prevClose));
  if (Signed) range *= direction;
  if (Percent) {
    if (IsMissing(c)) return MissingValue;
    range = c == 0 ? 0 : range * 100 / c;
  }
  return range;
}

double HurstExponent(const TTime_Set& Series, int32_t I, int32_t N) {
  if (!Series.HasBar(I) || N < 1) return MissingValue;
  std::vector<int32_t> bars{I};
  for (int32_t k = Series.PrevSlot(I); k != 0 && static_cast<int32_t>(bars.size()) <= N;
       k = Series.PrevSlot(k))
    bars.push_back(k);
  std::reverse(bars.begin(), bars.end());
  foundation::TCorvaDoubleAndDoubleList points;
  points.Reserve(static_cast<int32_t>(bars.size()));
  double a = 0, s = 0;
  for (size_t k = 0; k < bars.size(); ++k) {
    const TSingle_Time_Set& bar = Series.Bar(bars[k]);
    if (IsMissing(bar.Close())) return MissingValue;
    if (k == 0) continue;
    const TSingle_Time_Set& before = Series.Bar(bars[k - 1]);
    a += std::fabs(bar.Close() - before.Close());
    s += bar.Time - before.Time;
    if (a != 0 && s > 0) points.Add(std::log(s), std::log(a) / 2);
  }
  double slope = 0, intercept = 0;
  if (points.Count() < N - 2 || !points.LinearRegression(slope, intercept)) return MissingValue;
  return foundation::ClampReal(0, 1, slope);
}

double BarQuantity(const TTime_Set& Series, int32_t I, int q) {
  if (!Series.HasBar(I) || q < 0 || q >= NumBarQuantities) return MissingValue;
  const TSingle_Time_Set& bar = Series.Bar(I);
  const int32_t p = Series.PrevSlot(I);
  const TSingle_Time_Set* prev = p ? &Series.Bar(p) : nullptr;
  const double o = bar.Open(), h = bar.High(), l = bar.Low(), c = bar.Close();
  const auto slot = [&](int k) { return static_cast<double>(bar.Slot(k)); };
  // (field of this bar - field of the bar before) x 100 / Close.
  const auto fromPrev = [&](double mine, int prevColumn) {
    return prev ? PercentOfClose(mine, prev->Values[prevColumn], c) : MissingValue;
  };
  if (q <= ColRsi) return bar.Values[q];
  switch (q) {
    case 7: return PercentOfClose(h, l, c);
    case 8:
      if (h != l) return PercentOfClose(c, o, c);
      return fromPrev(c, ColClose);
    case 9: return PercentOfClose(o, l, c);
    case 10: return Present(o) && Present(c) ? std::max(o, c) : MissingValue;
    case 11: return Present(o) && Present(c) ? std::min(o, c) : MissingValue;
    case 12: return Present(h) && Present(l) && Present(c) ? (h + l + c) / 3 : MissingValue;
    case 13: return Present(h) && Present(l) ? (h + l) / 2 : MissingValue;
    case 14: return slot(SlotVolatility);
    case 15: return fromPrev(o, ColLow);
    case 16: return fromPrev(o, ColHigh);
    case 17: return fromPrev(o, ColClose);
    case 18: return fromPrev(o, ColOpen);
    case 19: return fromPrev(c, ColLow);
    case 20: return fromPrev(c, ColHigh);
    case 21: return fromPrev(c, ColClose);
    case 22: return fromPrev(c, ColOpen);
    case 23: return fromPrev(h, ColLow);
    case 24: return fromPrev(h, ColHigh);
    case 25: return fromPrev(l, ColLow);
    case 26: return fromPrev(l, ColHigh);
    case 27: return slot(SlotVolumeOsc);
    case 28: return slot(SlotAdx);
    case 69: return slot(SlotPayoff);
    case 67: return slot(SlotDetrVolume);
    case 68: return slot(SlotDetrOpenInt);
    case 70: {
      const double v = slot(SlotDetrVolume);
      if (!Present(v) || !Present(c) || !Present(o) || !Present(h) || !Present(l) || h == l)
        return MissingValue;
      return (c - o) * v / (h - l);
    }
    case 71: return slot(SlotMacd);
    case 81: return HurstExponent(Series, I, 50);
    case 82: {
      if (!prev || !Nonzero(c) || !Nonzero(prev->Close()) || c == prev->Close())
        return MissingValue;
      const double ratio = c / prev->Close();
      return ratio > 0 ? std::log(ratio) : MissingValue;
    }
    default: break;
  }
  if (q >= 29 && q <= 60) {
    const int w = (q - 29) % 4;
    switch ((q - 29) / 4) {
      case 0: return PercentK(Series, I, kStochWindows[w]);
      case 1: return slot(SlotDFast + w);
      case 2: return Difference(PercentK(Series, I, kStochWindows[w]), slot(SlotDFast + w));
      case 3: return slot(SlotDSlow + w);
      case 4: return Difference(slot(SlotDFast + w), slot(SlotDSlow + w));
      case 5: return slot(SlotPlus + w);
      case 6: return slot(SlotMinus + w);
      case 7: return Difference(slot(SlotPlus + w), slot(SlotMinus + w));
    }
  }
  if (q >= 61 && q <= 66) return RateOfChange(Series, I, kRocWindows[q - 61]);
  if (q >= 72 && q <= 80) {
    const double e = slot(SlotAverage + (q - 72));
    if (!Present(c) || !Nonzero(e)) return MissingValue;
    return (c - e) * 100 / std::fabs(e);
  }
  return MissingValue;  // 83..87: the user quantities
}

namespace {

// What the bar statistics read of a bar.
struct BarInputs {
  BarPrices prices;
  double volume, openInt;
  double High() const { return prices[1]; }
  double Low() const { return prices[2]; }
  double Close() const { return prices[3]; }
  double Volume() const { return volume; }
  double OpenInt() const { return openInt; }
};

// Runs Lanes' member I over bars First..Last when I is Lane.
template <class Lanes, size_t... I>
void RunLane(Lanes& lanes, size_t Lane, int32_t First, int32_t Last,
             std::index_sequence<I...>) {
  (
      [&] {
        if (I != Lane) return;
        for (int32_t i = First; i <= Last; ++i) std::get<I>(lanes)(i);
      }(),
      ...);
}

}  // namespace

void TTime_Set::ComputeBarStatistics() { ComputeBarStatistics(kStatisticsChunk); }

void TTime_Set::ComputeBarStatistics(int32_t ChunkBars) {
  const int32_t n = Count();
  const auto absolute = [](double x) { return Present(x) ? std::fabs(x) : MissingValue; };
  // x divided by its level, where both allow it.
  const auto relative = [](double x, double level) {
    return Present(x) && Nonzero(level) ? x / level : MissingValue;
  };
  // The families read the prices of the bars from a compact copy and write their slots into
  // columns, which then go into the bars in one pass: families walking the wide bars themselves
  // would each read and write the whole series, and at once they would fight over the bars'
  // cache lines. The bars go a chunk at a time, so that the copy and the columns hold a chunk
  // (and the bars before it that its families look back at), never the whole series; the
  // families' state runs on from chunk to chunk. The columns' memory is first touched by the
  // families that fill them.
  const int32_t chunk = std::clamp(n, 1, std::max(ChunkBars, 1));
  int32_t chunkFirst = 1, inputsFirst = 1, chunkBars = 0;
  std::vector<BarInputs> inputs(static_cast<size_t>(chunk + kStatisticsLookBack));
  const std::unique_ptr<float[]> columns(
      new float[static_cast<size_t>(chunk) * NumDerivedValues]);
  const auto bar = [&inputs, &inputsFirst](int32_t i) -> const BarInputs& {
    return inputs[static_cast<size_t>(i - inputsFirst)];
  };
  const auto prices = [&](int32_t i) { return bar(i).prices; };
  const auto put = [&columns, &chunkFirst, &chunkBars](int32_t i, int k, double v) {
    columns[static_cast<size_t>(k) * static_cast<size_t>(chunkBars) +
            static_cast<size_t>(i - chunkFirst)] = static_cast<float>(v);
  };
  const auto mid = [](const BarInputs& b) {
    return Present(b.High()) && Present(b.Low()) ? (b.High() + b.Low()) / 2 : MissingValue;
  };
  // Long series on several cores; the pieces of a short one all on the calling thread.
  const bool parallel = foundation::ParallelPieces() > 1 && n >= kParallelStatistics;
  const int64_t work = parallel ? int64_t{1} << 40 : 0;

  // Two kinds of families. The windowed ones (volatility, the stochastics) depend only on the
  // last few dozen bars: a run of them started a little before bar First, on the blocks their
  // means take from bar 1, gives from First on the very slots of a run from bar 1, so they go
  // in pieces along the bars. The exponential ones carry their state from bar 1: they run in
  // lanes, each lane with its own families' state and slots, a lane's step taking bar i after
  // bar i - 1.

  // Volatility: the mean absolute deviation of the true range in percent from its 12-bar mean
  // (slot 1), for bars First..Last.
  const auto volatility = [&](int32_t First, int32_t Last) {
    // Both means are whole after 23 bars; their blocks of 12 begin at bar 1.
    int32_t start = std::max(1, First - 24);
    start -= (start - 1) % 12;
    TrailingMeanStream<12> rangeMean, deviationMean;
    for (int32_t i = start; i <= Last; ++i) {
      const BarPrices now = prices(i), prev = i > 1 ? prices(i - 1) : BarPrices{};
      const double range = absolute(TrueRangeOf(now, i > 1 ? &prev : nullptr, true, true));
      const double deviation = absolute(Difference(range, rangeMean.Next(range)));
      const double v = deviationMean.Next(deviation);
      if (i >= First) put(i, SlotVolatility, v);
    }
  };
  // Stochastics: %D fast and %D slow over window W of 9, 14, 20, 30 (4..11), for bars
  // First..Last.
  const auto stochastic = [&](size_t W, int32_t First, int32_t Last) {
    // %K is whole after the window, each mean of three two bars later; their blocks of three
    // begin at bar 1.
    const int32_t window = kStochWindows[W];
    int32_t start = std::max(1, First - window - 6);
    start -= (start - 1) % 3;
    PercentKStream percentK(window, start - 1);
    TrailingMeanOfThree dFast, dSlow;
    for (int32_t i = start; i <= Last; ++i) {
      const BarInputs& b = bar(i);
      const double d = dFast.Next(percentK.Next(b.High(), b.Low(), b.Close()));
      const double slow = dSlow.Next(d);
      if (i < First) continue;
      put(i, SlotDFast + static_cast<int>(W), d);
      put(i, SlotDSlow + static_cast<int>(W), slow);
    }
  };
  constexpr int kWindowedFamilies = 1 + static_cast<int>(kStochWindows.size());
  const auto windowed = [&](int Family, int32_t First, int32_t Last) {
    if (Family == 0)
      volatility(First, Last);
    else
      stochastic(static_cast<size_t>(Family - 1), First, Last);
  };

  // The volume oscillator, the volume against its 26-bar exponential average as a fraction
  // (slot 2), and the MACD(12, 26, 9) histogram in percent of Close (slot 0).
  ExponentialStream volumeMean(26), fast(12), slow(26), signal(9);
  const auto oscillators = [&](int32_t i) {
    const BarInputs& b = bar(i);
    const double close = b.Close(), volume = b.Volume();
    const double level = volumeMean.Next(volume);
    put(i, SlotVolumeOsc,
        Present(volume) && Nonzero(level) ? (volume - level) / level : MissingValue);
    const double f = fast.Next(close), g = slow.Next(close);
    const double h = signal.Next(Difference(f, g));
    put(i, SlotMacd,
        Present(f) && Present(g) && Present(h) && Nonzero(close) ? (f - g - h) * 100 / close
                                                                  : MissingValue);
  };
  // Detrended volume and open interest and the Herrick payoff index, each against its 50-bar
  // exponential level of absolute values (12..14).
  ExponentialStream volumeLevel(50), openIntLevel(50), payoffLevel(50);
  const auto detrended = [&](int32_t i) {
    const BarInputs& b = bar(i);
    const double volume = b.Volume(), openInt = b.OpenInt();
    double payoff = MissingValue;
    if (i > 1) {
      const BarInputs& prev = bar(i - 1);
      const double m = mid(b), pm = mid(prev), poi = prev.OpenInt();
      if (Present(m) && Present(pm) && Present(volume) && Present(openInt) && Present(poi)) {
        const double gi = std::max(openInt, poi), j = std::fabs(openInt - poi);
        if (gi != 0) payoff = (m - pm) * 0.01 * volume * (j * (m > pm ? 1 : -1) * 2 / gi + 1);
      }
    }
    put(i, SlotDetrVolume, relative(volume, volumeLevel.Next(absolute(volume))));
    put(i, SlotDetrOpenInt, relative(openInt, openIntLevel.Next(absolute(openInt))));
    put(i, SlotPayoff, relative(payoff, payoffLevel.Next(absolute(payoff))));
  };
  // Directional lines over 9, 14, 20, 30 (15..22) and, with those over 14, the ADX over 14 (3),
  // a lane for each window. A bar that does not move the lines has them missing.
  std::array<DirectionalLines, 4> lines{DirectionalLines(kStochWindows[0]),
                                        DirectionalLines(kStochWindows[1]),
                                        DirectionalLines(kStochWindows[2]),
                                        DirectionalLines(kStochWindows[3])};
  ExponentialStream adx(14);
  const auto directional = [&](size_t W, int32_t i) {
    const BarPrices now = prices(i), prev = i > 1 ? prices(i - 1) : BarPrices{};
    const BarPrices* before = i > 1 ? &prev : nullptr;
    const double move = SignedMoveOf(now, before);
    const double trueRange = TrueRangeOf(now, before, false, false);
    const bool moves = Present(move) && Present(trueRange) && trueRange != 0;
    DirectionalLines& line = lines[W];
    if (moves) line.Next(move, trueRange);
    put(i, SlotPlus + static_cast<int>(W), moves ? line.plus : MissingValue);
    put(i, SlotMinus + static_cast<int>(W), moves ? line.minus : MissingValue);
    if (W != 1) return;
    // The lines over 14 as their slots hold them, in single precision.
    const double p = moves ? static_cast<float>(line.plus) : MissingValue;
    const double m = moves ? static_cast<float>(line.minus) : MissingValue;
    const double dx = i <= 14 || !Present(p) || !Present(m) || p + m == 0
                          ? MissingValue
                          : std::fabs(p - m) * 100 / (p + m);
    put(i, SlotAdx, adx.Next(dx));
  };
  const auto directional9 = [&](int32_t i) { directional(0, i); };
  const auto directional14 = [&](int32_t i) { directional(1, i); };
  const auto directional20 = [&](int32_t i) { directional(2, i); };
  const auto directional30 = [&](int32_t i) { directional(3, i); };
  // Exponential averages of Close (23..31), three to a lane; a series of one bar has none.
  std::array<ExponentialStream, 9> averages{
      ExponentialStream(kAverageWindows[0]), ExponentialStream(kAverageWindows[1]),
      ExponentialStream(kAverageWindows[2]), ExponentialStream(kAverageWindows[3]),
      ExponentialStream(kAverageWindows[4]), ExponentialStream(kAverageWindows[5]),
      ExponentialStream(kAverageWindows[6]), ExponentialStream(kAverageWindows[7]),
      ExponentialStream(kAverageWindows[8])};
  const TSingle_Time_Set fresh;
  const auto closeAverages = [&](size_t From, int32_t i) {
    for (size_t w = From; w < From + 3; ++w)
      put(i, SlotAverage + static_cast<int>(w),
          n >= 2 ? averages[w].Next(bar(i).Close()) : fresh.Derived[SlotAverage + w]);
  };
  const auto shortAverages = [&](int32_t i) { closeAverages(0, i); };
  const auto middleAverages = [&](int32_t i) { closeAverages(3, i); };
  const auto longAverages = [&](int32_t i) { closeAverages(6, i); };

  auto lanes = std::tie(oscillators, detrended, directional9, directional14, directional20,
                        directional30, shortAverages, middleAverages, longAverages);
  constexpr size_t kLanes = std::tuple_size_v<decltype(lanes)>;
  constexpr auto laneCount = static_cast<int64_t>(kLanes);
  const int64_t threads = parallel ? foundation::ParallelPieces() : 1;
  const bool spread = threads >= laneCount;
  // (On one thread each windowed family is one run over the chunk.)
  const int32_t barsPerPiece = parallel ? 1 << 12 : chunk;
  for (chunkFirst = 1; chunkFirst <= n; chunkFirst += chunk) {
    const int32_t last = std::min(n, chunkFirst + chunk - 1);
    chunkBars = last - chunkFirst + 1;
    inputsFirst = std::max(1, chunkFirst - kStatisticsLookBack);
    foundation::ForPieces(last - inputsFirst + 1, work, [&](int64_t A, int64_t B) {
      for (int64_t k = A; k < B; ++k) {
        const TSingle_Time_Set& b = bars_[static_cast<size_t>(inputsFirst - 1 + k)];
        inputs[static_cast<size_t>(k)] = {
            {b.Open(), b.High(), b.Low(), b.Close()}, b.Volume(), b.OpenInt()};
      }
    });
    // One walk of the cores. With a thread for each lane, each lane (a long piece) heads the
    // run of pieces of a thread of its own, so that the lanes start at once; the windowed
    // families in pieces of bars fill the rest. Else the lanes come first.
    const int64_t barPieces =
        (chunkBars + barsPerPiece - 1) / barsPerPiece * kWindowedFamilies;
    const int64_t run = spread ? (barPieces + laneCount + threads - 1) / threads : 1;
    const int64_t pieces = spread ? run * threads : barPieces + laneCount;
    foundation::ForPieces(pieces, work, [&](int64_t A, int64_t B) {
      for (int64_t p = A; p < B; ++p) {
        int64_t lane = -1, k = p - laneCount;  // lane, or windowed piece k
        if (!spread && p < laneCount) lane = p;
        if (spread) {
          if (p % run == 0 && p / run < laneCount) lane = p / run;
          k = p - std::min(p / run + 1, laneCount);
        }
        if (lane >= 0) {
          RunLane(lanes, static_cast<size_t>(lane), chunkFirst, last,
                  std::make_index_sequence<kLanes>{});
        } else if (k < barPieces) {
          const auto first =
              static_cast<int32_t>(chunkFirst + k / kWindowedFamilies * barsPerPiece);
          windowed(static_cast<int>(k % kWindowedFamilies), first,
                   std::min(last, first + barsPerPiece - 1));
        }
      }
    });
    foundation::ForPieces(chunkBars, work, [&](int64_t A, int64_t B) {
      for (int64_t i = A; i < B; ++i) {
        std::array<float, NumDerivedValues>& derived =
            bars_[static_cast<size_t>(chunkFirst - 1 + i)].Derived;
        for (size_t k = 0; k < NumDerivedValues; ++k)
          derived[k] = columns[k * static_cast<size_t>(chunkBars) + static_cast<size_t>(i)];
      }
    });
  }
}

}  // namespace prices
