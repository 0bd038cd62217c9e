// The turning-point filters: worked series, strict thresholds, gaps, the last-swing share and
// the swing statistics of the high/low scheme, and both filters against a literal bar-by-bar
// reading of their rules on random series.

#include "prices/zigzag.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/time_scale.h"
#include "prices/work_column.h"
#include "work_column_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::Column;

constexpr double M = MissingValue;

TTempArray Times(int32_t N) {
  TTempArray t(N);
  for (int32_t i = 1; i <= N; ++i) t[i] = i;
  return t;
}

std::vector<double> ValuesOf(const TTempArray& C) { return {C.Items().begin(), C.Items().end()}; }

std::vector<double> Zigzag(const std::vector<double>& Source, double Critical, int32_t Passes = 0,
                           foundation::TCorvaDoubleList* Swings = nullptr) {
  const TTempArray source = Column(Source), times = Times(static_cast<int32_t>(Source.size()));
  TTempArray line, scratch, smoothed;
  source.Zigzag(line, Swings, scratch, smoothed, times, Passes, Critical);
  return ValuesOf(line);
}

// The turning-point settings the smoothed filter reads, at their defaults.
class ZigzagFilter : public testing::Test {
 protected:
  PriceSettings settings;
};

TEST_F(ZigzagFilter, WorkedSeries) {
  // Bottom 8 confirmed at 12 (12 > 8.8), top 12 at 9 (9 < 10.91); the bottom 9 has no bar left
  // to confirm it, so the tail runs to the smallest later value.
  EXPECT_EQ(Zigzag({10, 8, 12, 9, 13}, 10), (std::vector<double>{M, 8, 12, 9, M}));
  // A rising series has no turning point.
  EXPECT_EQ(Zigzag({1, 2, 3, 4, 5, 6}, 1), (std::vector<double>(6, M)));
}

TEST_F(ZigzagFilter, SwingMustExceedTheCriticalChange) {
  // Bottom 10 needs a top above 15 at 50 %.
  EXPECT_EQ(Zigzag({20, 10, 15, 12, 16}, 50), (std::vector<double>(5, M)));
  // Confirmed just above: the top 15.01 is not confirmed (12 is no 50 % fall), so the line
  // runs from the bottom to the highest later value.
  EXPECT_EQ(Zigzag({20, 10, 15.01, 12, 16}, 50), (std::vector<double>{M, 10, 12, 14, 16}));
}

TEST_F(ZigzagFilter, GapsAreCrossedAndInterpolated) {
  const TTempArray source = Column({10, 8, M, 12, 9, 13});
  TTempArray times = Times(6);
  times[3] = 2.5;  // the line is straight in time, not in bars
  TTempArray line, scratch, smoothed;
  source.Zigzag(line, nullptr, scratch, smoothed, times, 0, 10);
  EXPECT_EQ(ValuesOf(line), (std::vector<double>{M, 8, 9, 12, 9, M}));
}

TEST_F(ZigzagFilter, ABarFilledBySmoothingCanTurn) {
  // One smoothing pass fills bar 3 with 13.5, the lowest smoothed value: the line starts there
  // from that value and runs to the source value 19 of the top at bar 7.
  const std::vector<double> line = Zigzag({20, 15, M, 12, 18, 25, 19, 30, 20}, 10, 1);
  EXPECT_EQ(line[0], M);
  EXPECT_EQ(line[2], 13.5);
  EXPECT_EQ(line[6], 19);
  EXPECT_GT(line[4], 13.5);
  EXPECT_LT(line[4], 19);
  EXPECT_EQ(line[7], M);
}

TEST_F(ZigzagFilter, PlainFilterKeepsNoSwingStatistics) {
  foundation::TCorvaDoubleList swings;
  swings.Add(3);
  swings.ExtraValue1 = 7;
  Zigzag({10, 8, 12, 9, 13}, 10, 0, &swings);
  EXPECT_EQ(swings.Count(), 0);
  EXPECT_EQ(swings.ExtraValue1, 0);
  EXPECT_EQ(swings.ExtraValue2, 0);
}

// High and Low 0.1 around the closes.
struct HighLow {
  TTempArray Close, High, Low;
  explicit HighLow(const std::vector<double>& Closes)
      : Close(Column(Closes)), High(Column(Closes)), Low(Column(Closes)) {
    for (int32_t i = 1; i <= Close.Count(); ++i) {
      High[i] += 0.1;
      Low[i] -= 0.1;
    }
  }
  std::vector<double> Line(double Critical, foundation::TCorvaDoubleList* Swings,
                           const PriceSettings& Settings, bool Mode = true) const {
    TTempArray line, scratch, smoothed;
    Close.ZigzagSmoothed(line, Swings, Low, High, scratch, smoothed, Times(Close.Count()), Mode, 0,
                         Critical, Settings);
    return ValuesOf(line);
  }
};

TEST_F(ZigzagFilter, LastSwingNeedsOnlyAShareOfTheCriticalChange) {
  // Turning points at 10 (bottom), 13 (top), 8 (bottom); the top 13 that follows falls only to
  // 11.5: 11.5 % of 13, not the 20 % asked for, but more than half of it.
  const HighLow s({12, 10, 13, 8, 13, 11.5, 12, 11.8});
  foundation::TCorvaDoubleList swings;
  settings.LastSwingPercent = 50;
  EXPECT_EQ(s.Line(20, &swings, settings),
            (std::vector<double>{M, 9.9, 13.1, 7.9, 13.1, 11.5, M, M}));
  EXPECT_EQ(swings.Count(), 3);
  EXPECT_DOUBLE_EQ(swings.Get(0), 13.1 / 9.9);
  EXPECT_DOUBLE_EQ(swings.Get(2), 13.1 / 7.9);
  EXPECT_EQ(swings.ExtraValue1, 3);  // three swings of one time unit each
  EXPECT_EQ(swings.ExtraValue2, 3);

  settings.LastSwingPercent = 100;
  EXPECT_EQ(s.Line(20, &swings, settings), (std::vector<double>{M, 9.9, 13.1, 7.9, 13, M, M, M}));
  EXPECT_EQ(swings.Count(), 2);

  EXPECT_EQ(s.Line(20, nullptr, settings, false), (std::vector<double>(8, M)));
}

// ---------------------------------------------------------------------------------------------
// The rules read literally: every candidate scanned bar by bar.

struct LiteralFilter {
  std::vector<double> Src, S, H, L, T;  // 1..n
  bool HighLowScheme = false;
  int Algorithm = 0;
  int32_t LastSwingPercent = 50;
  double Critical = 0;
  int32_t n = 0;
  std::vector<double> Line;

  static bool P(double x) { return x != MissingValue; }
  int32_t PrevN(int32_t i) const {
    for (int32_t k = i - 1; k >= 1; --k)
      if (P(Src[k])) return k;
    return 0;
  }
  int32_t NextN(int32_t i) const {
    for (int32_t k = i + 1; k <= n; ++k)
      if (P(Src[k])) return k;
    return 0;
  }
  const std::vector<double>& Lows() const { return HighLowScheme ? L : S; }
  const std::vector<double>& Highs() const { return HighLowScheme ? H : S; }

  int32_t Bottom(int32_t b, double x) const {
    const std::vector<double>& V = Lows();
    const int32_t p = PrevN(b), q = NextN(b);
    if (!P(V[b]) || !p || !q || !(V[b] < V[p] && V[b] <= V[q])) return 0;
    const double f = HighLowScheme ? x * Critical / 100 + 1 : 1 + Critical / 100;
    for (int32_t i = b + 1; i <= n; ++i) {
      if (!P(S[i])) continue;
      if (V[i] < V[b]) return 0;
      const int32_t pi = PrevN(i), qi = NextN(i);
      if (!pi || !qi) return 0;
      if (V[i] > V[pi] && V[i] >= V[qi]) {
        const bool swing = HighLowScheme && Algorithm == 1 ? H[i] > f * L[b] : S[i] > f * S[b];
        if (swing) return i;
      }
    }
    return 0;
  }
  int32_t Top(int32_t t, double x) const {
    const std::vector<double>& V = Highs();
    const int32_t p = PrevN(t), q = NextN(t);
    if (!P(V[t]) || !p || !q || !(V[t] > V[p] && V[t] >= V[q])) return 0;
    const double f = HighLowScheme ? x * Critical / 100 + 1 : 1 + Critical / 100;
    for (int32_t i = t + 1; i <= n; ++i) {
      if (!P(S[i])) continue;
      if (V[i] > V[t]) return 0;
      const int32_t pi = PrevN(i), qi = NextN(i);
      if (!pi || !qi) return 0;
      if (V[i] < V[pi] && V[i] <= V[qi]) {
        const bool swing = HighLowScheme && Algorithm == 1 ? L[i] < H[t] / f : S[i] < S[t] / f;
        if (swing) return i;
      }
    }
    return 0;
  }
  double End(int32_t i, bool AtBottom) const {
    if (HighLowScheme) return AtBottom ? L[i] : H[i];
    return P(Src[i]) ? Src[i] : S[i];
  }
  void Draw(int32_t a, double va, int32_t b, double vb) {
    for (int32_t i = a; i <= b; ++i)
      Line[i] = static_cast<double>(foundation::LinearInterp(va, vb, T[a], T[b], T[i]));
  }

  void Run() {
    Line.assign(static_cast<size_t>(n) + 1, MissingValue);
    int state = 0;  // 0 none, 1 after a bottom, 2 after a top
    int32_t last = 0, segments = 0;
    const auto pass = [&](int32_t from, double x) {
      for (int32_t b = from; b <= n; ++b) {
        if (state != 1)
          if (const int32_t at = Bottom(b, x)) {
            if (last) Draw(last, End(last, false), b, End(b, true)), ++segments;
            last = b;
            state = 1;
            if (HighLowScheme && Algorithm == 1) b = at - 1;
          }
        if (state != 2)
          if (const int32_t at = Top(b, x)) {
            if (last) Draw(last, End(last, true), b, End(b, false)), ++segments;
            last = b;
            state = 2;
            if (HighLowScheme && Algorithm == 1) b = at - 1;
          }
      }
    };
    pass(1, 1);
    if (HighLowScheme && segments > 0) pass(last, LastSwingPercent / 100.0);
    if (state == 0) return;
    int32_t best = 0;
    for (int32_t i = last + 1; i <= n; ++i) {
      if (!P(S[i])) continue;
      if (!best || (state == 1 ? S[i] > S[best] : S[i] < S[best])) best = i;
    }
    if (best) Draw(last, End(last, state == 1), best, HighLowScheme ? S[best] : End(best, false));
  }
};

TEST_F(ZigzagFilter, AgreesWithTheLiteralRulesOnRandomSeries) {
  std::mt19937 random(2024);
  std::normal_distribution<double> step(0, 0.02);
  std::uniform_real_distribution<double> unit(0, 1);
  int checked = 0;
  for (int round = 0; round < 120; ++round) {
    const int32_t n = 250;
    std::vector<double> src(n + 1, M), h(n + 1, M), l(n + 1, M);
    TTempArray source(n), high(n), low(n), times(n);
    double price = 100, t = 0;
    for (int32_t i = 1; i <= n; ++i) {
      price *= 1 + step(random);
      t += unit(random) < 0.2 ? 3 : 1;
      times[i] = t;
      const bool gap = unit(random) < 0.08;
      source[i] = gap ? M : price;
      high[i] = price * (1 + 0.03 * unit(random));
      low[i] = price * (1 - 0.03 * unit(random));
    }
    const bool highLow = round % 2 == 1;
    const int32_t passes = round % 3 == 0 ? 0 : 2;
    const double critical = (round % 5 + 1) * 1.5;
    settings.Zigzag_Algorithm = static_cast<uint8_t>(round / 2 % 2);
    settings.LastSwingPercent = round % 4 < 2 ? 50 : 100;

    TTempArray line, scratch, smoothed;
    if (highLow)
      source.ZigzagSmoothed(line, nullptr, low, high, scratch, smoothed, times, true, passes,
                            critical, settings);
    else
      source.Zigzag(line, nullptr, scratch, smoothed, times, passes, critical);

    LiteralFilter literal;
    literal.n = n;
    literal.HighLowScheme = highLow;
    literal.Algorithm = settings.Zigzag_Algorithm;
    literal.LastSwingPercent = settings.LastSwingPercent;
    literal.Critical = critical;
    literal.Src.assign(n + 1, M);
    literal.S.assign(n + 1, M);
    literal.H.assign(n + 1, M);
    literal.L.assign(n + 1, M);
    literal.T.assign(n + 1, M);
    for (int32_t i = 1; i <= n; ++i) {
      literal.Src[i] = source[i];
      literal.S[i] = smoothed[i];
      literal.H[i] = high[i];
      literal.L[i] = low[i];
      literal.T[i] = times[i];
    }
    literal.Run();
    for (int32_t i = 1; i <= n; ++i) {
      ASSERT_EQ(line[i], literal.Line[i]) << "round " << round << " bar " << i;
      if (line[i] != M) ++checked;
    }
  }
  EXPECT_GT(checked, 10000);  // the series did have turning points
}

}  // namespace
