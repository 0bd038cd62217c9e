#include "prices/bar_quantities.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <span>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/pair_lists.h"
#include "foundation/text_toolbox.h"
#include "prices/price_series.h"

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
using foundation::TCorvaDoubleList;

bool Present(double x) { return !IsMissing(x); }
bool Nonzero(double x) { return Present(x) && x != 0; }

constexpr std::array<int32_t, 4> kStochWindows = {9, 14, 20, 30};
constexpr std::array<int32_t, 9> kAverageWindows = {3, 5, 7, 9, 14, 20, 30, 40, 50};
constexpr std::array<int32_t, 6> kRocWindows = {2, 5, 9, 14, 20, 30};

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

// A work column of every bar.
template <class Value>
TCorvaDoubleList Column(const TTime_Set& S, Value value) {
  TCorvaDoubleList c;
  c.Reserve(S.Count());
  for (int32_t i = 1; i <= S.Count(); ++i) c.Add(value(i));
  return c;
}

TCorvaDoubleList Smoothed(const TCorvaDoubleList& X, int32_t Window, int32_t Kind) {
  TCorvaDoubleList c = TCorvaDoubleList::CreateCopy(X);
  c.Smooth(Window, Kind);
  return c;
}

// PercentK of every bar of a linked series at once: the window extremes slide along the bars
// (a missing High, 1e10, wins the highest High as in HighLowOver; a missing Low never wins the
// lowest Low unless every Low is missing).
TCorvaDoubleList WindowPercentK(const TCorvaDoubleList& High, const TCorvaDoubleList& Low,
                                const TCorvaDoubleList& Close, int32_t N) {
  const std::span<const double> h = High.Values(), l = Low.Values(), c = Close.Values();
  const int32_t n = static_cast<int32_t>(c.size());
  TCorvaDoubleList k;
  k.Reserve(n);
  std::deque<int32_t> highs, lows;  // positions of the window's candidates, best first
  for (int32_t i = 0; i < n; ++i) {
    while (!highs.empty() && h[highs.back()] <= h[i]) highs.pop_back();
    highs.push_back(i);
    while (!lows.empty() && l[lows.back()] >= l[i]) lows.pop_back();
    lows.push_back(i);
    if (highs.front() <= i - N) highs.pop_front();
    if (lows.front() <= i - N) lows.pop_front();
    const int32_t seen = std::min(i + 1, N);
    const double hi = h[highs.front()], lo = l[lows.front()], close = c[i];
    if ((seen < N && seen < N / 2) || !Present(close) || !Present(hi) || !Present(lo) || hi == lo)
      k.Add(MissingValue);
    else
      k.Add((close - lo) * 100 / (hi - lo));
  }
  return k;
}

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
  const TSingle_Time_Set& bar = Series.Bar(I);
  const int32_t p = Series.PrevSlot(I);
  const double prevClose = p ? Series.Bar(p).Close() : MissingValue;
  const double o = bar.Open(), h = bar.High(), l = bar.Low(), c = bar.Close();
  double direction = 1;
  if (Present(o) && Present(c) && o != c)
    direction = o > c ? -1 : 1;
  else if (p && c < prevClose)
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

void TTime_Set::ComputeBarStatistics() {
  const int32_t n = Count();
  const TTime_Set& s = *this;
  // One pass over the bars links them and takes what every family reads; the families work on
  // columns, and one last pass writes all 32 slots of each bar (the bars are large: a pass per
  // slot would stream the whole series through memory 32 times).
  TCorvaDoubleList high, low, close, volume, openInt, trPercent, trRange, move;
  for (TCorvaDoubleList* c : {&high, &low, &close, &volume, &openInt, &trPercent, &trRange, &move})
    c->Reserve(n);
  for (int32_t i = 1; i <= n; ++i) {
    TSingle_Time_Set& bar = bars_[static_cast<size_t>(i - 1)];
    bar.Prev = i - 1;
    bar.Next = i < n ? i + 1 : 0;
    high.Add(bar.High());
    low.Add(bar.Low());
    close.Add(bar.Close());
    volume.Add(bar.Volume());
    openInt.Add(bar.OpenInt());
    const double tr = BarTrueRange(s, i, true, true);
    trPercent.Add(Present(tr) ? std::fabs(tr) : MissingValue);
    trRange.Add(BarTrueRange(s, i, false, false));
    move.Add(DirectionalMove(s, i));
  }
  const auto at = [](const TCorvaDoubleList& c, int32_t i) { return c.Get(i - 1); };
  // The slots' values in single precision, slot by slot, until the last pass. One block: too
  // large for the heap, it is given back to the system when it goes.
  std::vector<float> slotValues(static_cast<size_t>(n) * NumDerivedValues);
  std::array<bool, NumDerivedValues> filled{};
  const auto write = [&](std::initializer_list<std::pair<int, const TCorvaDoubleList*>> targets) {
    for (const auto& [slot, column] : targets) {
      float* out = slotValues.data() + static_cast<size_t>(slot) * n;
      const std::span<const double> v = column->Values();
      for (int32_t k = 0; k < n; ++k) out[k] = static_cast<float>(v[k]);
      filled[slot] = true;
    }
  };

  // Volatility: the mean absolute deviation of the true range in percent from its 12-bar mean.
  TCorvaDoubleList volatility;
  {
    const TCorvaDoubleList a = Smoothed(trPercent, 12, Simple);
    volatility = Column(s, [&](int32_t i) {
      const double v = Difference(at(trPercent, i), at(a, i));
      return Present(v) ? std::fabs(v) : MissingValue;
    });
    volatility.Smooth(12, Simple);
  }
  // Volume oscillator: the volume against its 26-bar exponential average, as a fraction.
  TCorvaDoubleList volumeOsc;
  {
    const TCorvaDoubleList e = Smoothed(volume, 26, Exponent);
    volumeOsc = Column(s, [&](int32_t i) {
      const double v = at(volume, i), a = at(e, i);
      return Present(v) && Nonzero(a) ? (v - a) / a : MissingValue;
    });
  }
  // MACD(12, 26, 9) histogram in percent of Close.
  TCorvaDoubleList macd;
  {
    const TCorvaDoubleList f = Smoothed(close, 12, Exponent);
    const TCorvaDoubleList g = Smoothed(close, 26, Exponent);
    TCorvaDoubleList h = Column(s, [&](int32_t i) { return Difference(at(f, i), at(g, i)); });
    h.Smooth(9, Exponent);
    macd = Column(s, [&](int32_t i) {
      const double fi = at(f, i), gi = at(g, i), hi = at(h, i), c = at(close, i);
      return Present(fi) && Present(gi) && Present(hi) && Nonzero(c) ? (fi - gi - hi) * 100 / c
                                                                     : MissingValue;
    });
  }
  write({{SlotVolatility, &volatility}, {SlotVolumeOsc, &volumeOsc}, {SlotMacd, &macd}});

  // Directional lines over 9, 14, 20, 30 and the ADX over 14.
  {
    std::array<TCorvaDoubleList, 4> plusLine, minusLine;
    std::array<double, 4> atr{}, plus{}, minus{}, alpha{};
    for (int w = 0; w < 4; ++w) {
      alpha[w] = 2.0 / (kStochWindows[w] + 1);
      plusLine[w].Reserve(n);
      minusLine[w].Reserve(n);
    }
    for (int32_t i = 1; i <= n; ++i) {
      const double dm = at(move, i), tr = at(trRange, i);
      const bool update = Present(dm) && Present(tr) && tr != 0;
      for (int w = 0; w < 4; ++w) {
        if (update) {
          const double a = alpha[w];
          atr[w] = (1 - a) * atr[w] + a * tr;
          if (dm > 0) {
            plus[w] = a * std::fabs(100 * dm / atr[w]) + (1 - a) * plus[w];
            minus[w] = (1 - a) * minus[w];
          } else if (dm < 0) {
            minus[w] = a * std::fabs(100 * dm / atr[w]) + (1 - a) * minus[w];
            plus[w] = (1 - a) * plus[w];
          }
        }
        // A bar that does not move the lines keeps its slots as they were (missing).
        plusLine[w].Add(update ? plus[w] : MissingValue);
        minusLine[w].Add(update ? minus[w] : MissingValue);
      }
    }
    TCorvaDoubleList dx = Column(s, [&](int32_t i) {
      // The slots' single precision.
      const double p = static_cast<float>(at(plusLine[1], i));
      const double m = static_cast<float>(at(minusLine[1], i));
      if (i <= 14 || !Present(p) || !Present(m) || p + m == 0) return MissingValue;
      return std::fabs(p - m) * 100 / (p + m);
    });
    dx.Smooth(14, Exponent);
    write({{SlotAdx, &dx},
           {SlotPlus, &plusLine[0]}, {SlotPlus + 1, &plusLine[1]},
           {SlotPlus + 2, &plusLine[2]}, {SlotPlus + 3, &plusLine[3]},
           {SlotMinus, &minusLine[0]}, {SlotMinus + 1, &minusLine[1]},
           {SlotMinus + 2, &minusLine[2]}, {SlotMinus + 3, &minusLine[3]}});
  }

  // Stochastics: %D fast and %D slow over 9, 14, 20, 30.
  {
    std::array<TCorvaDoubleList, 4> fast, slow;
    for (int w = 0; w < 4; ++w) {
      fast[w] = WindowPercentK(high, low, close, kStochWindows[w]);
      fast[w].Smooth(3, Simple);
      slow[w] = TCorvaDoubleList::CreateCopy(fast[w]);
      slow[w].Smooth(3, Simple);
    }
    write({{SlotDFast, &fast[0]}, {SlotDFast + 1, &fast[1]}, {SlotDFast + 2, &fast[2]},
           {SlotDFast + 3, &fast[3]}, {SlotDSlow, &slow[0]}, {SlotDSlow + 1, &slow[1]},
           {SlotDSlow + 2, &slow[2]}, {SlotDSlow + 3, &slow[3]}});
  }

  // Detrended volume and open interest, and the Herrick payoff index normalised by its average.
  {
    const auto mid = [&](int32_t i) {
      const double h = at(high, i), l = at(low, i);
      return Present(h) && Present(l) ? (h + l) / 2 : MissingValue;
    };
    const TCorvaDoubleList payoff = Column(s, [&](int32_t i) {
      if (i == 1) return MissingValue;
      const double m = mid(i), pm = mid(i - 1), v = at(volume, i);
      const double oi = at(openInt, i), poi = at(openInt, i - 1);
      if (!Present(m) || !Present(pm) || !Present(v) || !Present(oi) || !Present(poi))
        return MissingValue;
      const double g = std::max(oi, poi), j = std::fabs(oi - poi);
      if (g == 0) return MissingValue;
      const double sign = m > pm ? 1 : -1;
      return (m - pm) * 0.01 * v * (j * sign * 2 / g + 1);
    });
    const auto detrended = [&](const TCorvaDoubleList& x) {
      TCorvaDoubleList a = Column(s, [&](int32_t i) {
        const double v = at(x, i);
        return Present(v) ? std::fabs(v) : MissingValue;
      });
      a.Smooth(50, Exponent);
      return Column(s, [&](int32_t i) {
        const double v = at(x, i), av = at(a, i);
        return Present(v) && Nonzero(av) ? v / av : MissingValue;
      });
    };
    const TCorvaDoubleList detrVolume = detrended(volume);
    const TCorvaDoubleList detrOpenInt = detrended(openInt);
    const TCorvaDoubleList normPayoff = detrended(payoff);
    write({{SlotDetrVolume, &detrVolume}, {SlotDetrOpenInt, &detrOpenInt},
           {SlotPayoff, &normPayoff}});
  }

  // Exponential averages of Close.
  if (n >= 2) {
    std::array<TCorvaDoubleList, 9> e;
    for (size_t w = 0; w < e.size(); ++w) e[w] = Smoothed(close, kAverageWindows[w], Exponent);
    write({{SlotAverage, &e[0]}, {SlotAverage + 1, &e[1]}, {SlotAverage + 2, &e[2]},
           {SlotAverage + 3, &e[3]}, {SlotAverage + 4, &e[4]}, {SlotAverage + 5, &e[5]},
           {SlotAverage + 6, &e[6]}, {SlotAverage + 7, &e[7]}, {SlotAverage + 8, &e[8]}});
  }

  // A slot no family filled keeps the value of a new bar.
  const TSingle_Time_Set fresh;
  for (int32_t i = 1; i <= n; ++i) {
    std::array<float, NumDerivedValues>& derived = bars_[static_cast<size_t>(i - 1)].Derived;
    for (int k = 0; k < NumDerivedValues; ++k)
      derived[k] = filled[k] ? slotValues[static_cast<size_t>(k) * n + (i - 1)] : fresh.Derived[k];
  }
}

}  // namespace prices
