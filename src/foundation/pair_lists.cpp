#include "foundation/pair_lists.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "foundation/polyline_runs.h"

namespace foundation {
namespace {

inline bool Present(double v) { return !IsMissing(v); }
inline bool Valid(const TDoubleAndDouble& p) { return Present(p.X) && Present(p.Y); }

// The order of an exchange sort on Value that never swaps equal values.
template <typename Record>
bool SortByValue(std::vector<Record>& items, int8_t direction) {
  if (direction == -1)
    std::stable_sort(items.begin(), items.end(),
                     [](const Record& a, const Record& b) { return a.Value < b.Value; });
  else if (direction == 1)
    std::stable_sort(items.begin(), items.end(),
                     [](const Record& a, const Record& b) { return a.Value > b.Value; });
  else
    return false;
  return true;
}

// Pearson correlation (mode 0) or population covariance (mode 1) of the valid pairs.
double CorrelationOf(const std::vector<TDoubleAndDouble>& pairs, uint8_t mode) {
  if (mode > 1) return MissingValue;
  long double sx = 0, sy = 0;
  int64_t n = 0;
  for (const auto& p : pairs)
    if (Valid(p)) {
      sx += p.X;
      sy += p.Y;
      ++n;
    }
  if (n == 0) return MissingValue;
  const long double mx = sx / n, my = sy / n;
  long double sxy = 0, sxx = 0, syy = 0;
  for (const auto& p : pairs) {
    if (!Valid(p)) continue;
    const long double dx = p.X - mx, dy = p.Y - my;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  long double r;
  if (mode == 1) {
    r = sxy / n;
  } else {
    const long double dev_x = std::sqrt(sxx / n), dev_y = std::sqrt(syy / n);
    if (dev_x == 0 || dev_y == 0) return MissingValue;
    r = sxy / (n * dev_x * dev_y);
  }
  return std::isfinite(r) ? static_cast<double>(r) : MissingValue;
}

// The pairs with X within the given bounds (either order), and Y within its bounds when given.
std::vector<TDoubleAndDouble> SelectPairs(const std::vector<TDoubleAndDouble>& pairs, double x1,
                                          double x2, const double* y1 = nullptr,
                                          const double* y2 = nullptr) {
  const double xl = std::min(x1, x2), xh = std::max(x1, x2);
  std::vector<TDoubleAndDouble> out;
  for (const auto& p : pairs) {
    if (!(xl <= p.X && p.X <= xh)) continue;
    if (y1 && !(std::min(*y1, *y2) <= p.Y && p.Y <= std::max(*y1, *y2))) continue;
    out.push_back(p);
  }
  return out;
}

void YBounds(const std::vector<TDoubleAndDouble>& pairs, double& lo, double& hi) {
  lo = 1e26;
  hi = -1e26;
  for (const auto& p : pairs) {
    lo = std::min(lo, p.Y);
    hi = std::max(hi, p.Y);
  }
}

QPoint PairPixel(const ScreenRect& r, const TDoubleAndDouble& p, double x1, double x2, double y1,
                 double y2) {
  return QPoint(ValueToPixel(r.Left, r.Right, std::min(x1, x2), std::max(x1, x2), p.X),
                ValueToPixel(r.Bottom, r.Top, std::min(y1, y2), std::max(y1, y2), p.Y));
}

void DrawPairs(QPainter& canvas, const ScreenRect& r, const std::vector<TDoubleAndDouble>& pairs,
               double x1, double x2, double y1, double y2) {
  PolylineRuns line(canvas);
  for (const auto& p : pairs) {
    const QPoint q = PairPixel(r, p, x1, x2, y1, y2);
    line.Point(q.x(), q.y());
  }
}

// Bands for the intervals; column maps a value to its pixel column, or false when it has none.
template <typename Column>
void DrawIntervalBands(const std::vector<TDoubleAndDouble>& intervals, QPainter& canvas,
                       const ScreenRect& rect, double min, double max, Column column) {
  ScreenRect r;
  NormalizeRect(rect, r);
  const QPen saved = canvas.pen();
  canvas.setPen(QPen(canvas.brush().color(), 1, Qt::SolidLine));
  for (const auto& iv : intervals) {
    const double s = iv.X, e = iv.Y;
    if ((s < min && e < min) || (s > max && e > max)) continue;
    int32_t x1, x2;
    if (!column(s, x1) || !column(e, x2)) continue;
    x1 = std::clamp(x1, r.Left, r.Right);
    x2 = std::clamp(x2, r.Left, r.Right);
    if (x1 == x2)
      canvas.drawLine(x1, r.Bottom, x1, r.Top);
    else
      canvas.fillRect(QRect(std::min(x1, x2), r.Top, std::abs(x2 - x1), r.Bottom - r.Top),
                      canvas.brush());
  }
  canvas.setPen(saved);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Named and tagged values

void TCorvaDoubleAndStringList::Add(const std::string& Name, int32_t Tag, double Value) {
  items_.push_back({Name, Value, Tag});
}

int32_t TCorvaDoubleAndStringList::IndexOfName(const std::string& Name) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[i].Name == Name) return i;
  return -1;
}

void TCorvaDoubleAndStringList::Sort(int8_t Direction,
                                     const std::function<void(int32_t)>& Progress) {
  if (SortByValue(items_, Direction) && Progress) Progress(100);
}

void TCorvaDoubleAndIntList::Add(int32_t Tag, double Value) { items_.push_back({Value, Tag}); }

void TCorvaDoubleAndIntList::Sort(int8_t Direction) { SortByValue(items_, Direction); }

// ---------------------------------------------------------------------------------------------
// Pairs as points

TCorvaDoubleAndDoubleList TCorvaDoubleAndDoubleList::CreateCopy(
    const TCorvaDoubleAndDoubleList& Source) {
  TCorvaDoubleAndDoubleList copy;
  copy.items_ = Source.items_;
  return copy;
}

int32_t TCorvaDoubleAndDoubleList::Add(double X, double Y) {
  items_.push_back({X, Y});
  return Count() - 1;
}

int32_t TCorvaDoubleAndDoubleList::ValidPairCount() const {
  return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(), Valid));
}

double TCorvaDoubleAndDoubleList::SameDirectionPercent() const {
  int64_t up = 0, down = 0;
  for (size_t i = 0; i + 1 < items_.size(); ++i) {
    const auto &a = items_[i], &b = items_[i + 1];
    if (!Valid(a) || !Valid(b)) continue;
    const double d = (b.X - a.X) * (b.Y - a.Y);
    if (d > 0) ++up;
    if (d < 0) ++down;
  }
  if (Count() < 2 || up + down == 0) return MissingValue;
  return 100.0 * static_cast<double>(up) / static_cast<double>(up + down);
}

double TCorvaDoubleAndDoubleList::Correlation(uint8_t Mode) const {
  return CorrelationOf(items_, Mode);
}

double TCorvaDoubleAndDoubleList::FitMeasure(uint8_t Mode) const {
  switch (Mode) {
    case 0:
      return Correlation(0);
    case 1: {
      long double num = 0, den = 0;
      for (const auto& p : items_) {
        if (!Valid(p)) continue;
        num += static_cast<long double>(p.X - p.Y) * (p.X - p.Y);
        den += static_cast<long double>(p.X) * p.X;
      }
      return den == 0 ? MissingValue : static_cast<double>(num / den);
    }
    case 2: {
      const double r = Correlation(0);
      return IsMissing(r) ? MissingValue : r * r;
    }
    default:
      return MissingValue;
  }
}

bool TCorvaDoubleAndDoubleList::LinearRegression(double& Slope, double& Intercept) const {
  long double n = 0, sx = 0, sxx = 0, sy = 0, sxy = 0;
  for (const auto& p : items_) {
    if (!Present(p.Y)) continue;
    n += 1;
    sx += p.X;
    sxx += static_cast<long double>(p.X) * p.X;
    sy += p.Y;
    sxy += static_cast<long double>(p.X) * p.Y;
  }
  const long double d = n * sxx - sx * sx;
  if (d == 0 || !std::isfinite(d)) return false;
  Slope = static_cast<double>((n * sxy - sx * sy) / d);
  Intercept = static_cast<double>((sy * sxx - sxy * sx) / d);
  return true;
}

double TCorvaDoubleAndDoubleList::Interpolate(double X) const {
  if (Count() < 2) return MissingValue;
  for (size_t i = 0; i + 1 < items_.size(); ++i) {
    const auto &a = items_[i], &b = items_[i + 1];
    if ((a.X - X) * (b.X - X) > 0) continue;
    if (a.X == b.X) return a.Y;
    return a.Y + (b.Y - a.Y) * (X - a.X) / (b.X - a.X);
  }
  return MissingValue;
}

void TCorvaDoubleAndDoubleList::Bounds(double& MinX, double& MaxX, double& MinY,
                                       double& MaxY) const {
  MinX = MinY = 1e26;
  MaxX = MaxY = -1e26;
  for (const auto& p : items_) {
    MinX = std::min(MinX, p.X);
    MaxX = std::max(MaxX, p.X);
    MinY = std::min(MinY, p.Y);
    MaxY = std::max(MaxY, p.Y);
  }
}

void TCorvaDoubleAndDoubleList::ValueRange(double& Min, double& Max) const {
  double min_x, max_x, min_y, max_y;
  Bounds(min_x, max_x, min_y, max_y);
  Min = std::min(min_x, min_y);
  Max = std::max(max_x, max_y);
}

// Every window's correlation comes from prefix sums over the pairs (taken from the first valid
// pair, so the sums stay small), which makes each window cost the same whatever its width.
// Windows whose X or Y values are all equal are recognised exactly: they have no correlation.
std::vector<double> TCorvaDoubleAndDoubleList::LocalCorrelationValues(
    int32_t First, int32_t Last, int32_t Width, const ObjectSet& Sizes, int32_t Step) const {
  const int64_t n = Count();
  std::vector<double> out(static_cast<size_t>(n), MissingValue);
  const int64_t lo = std::max<int64_t>(First, 0), hi = std::min<int64_t>(Last, n - 1);
  if (lo > hi) return out;
  const int64_t step = std::max<int32_t>(Step, 1);

  const int64_t m = hi - lo + 1;
  struct Sums {
    long double x = 0, y = 0, xx = 0, yy = 0, xy = 0;
  };
  std::vector<Sums> pre(m + 1);
  std::vector<int32_t> valid(m + 1, 0), x_changes(m + 1, 0), y_changes(m + 1, 0);
  std::vector<int64_t> next_valid(m + 1, m);  // first valid pair at or after k
  double x0 = 0, y0 = 0, prev_x = 0, prev_y = 0;
  bool seen = false;
  for (int64_t k = 0; k < m; ++k) {
    const auto& p = items_[lo + k];
    pre[k + 1] = pre[k];
    valid[k + 1] = valid[k];
    x_changes[k + 1] = x_changes[k];
    y_changes[k + 1] = y_changes[k];
    if (!Valid(p)) continue;
    if (!seen) {
      x0 = p.X;
      y0 = p.Y;
    } else {
      x_changes[k + 1] += p.X != prev_x;
      y_changes[k + 1] += p.Y != prev_y;
    }
    seen = true;
    prev_x = p.X;
    prev_y = p.Y;
    const long double dx = static_cast<long double>(p.X) - x0;
    const long double dy = static_cast<long double>(p.Y) - y0;
    Sums& s = pre[k + 1];
    s.x += dx;
    s.y += dy;
    s.xx += dx * dx;
    s.yy += dy * dy;
    s.xy += dx * dy;
    ++valid[k + 1];
  }
  for (int64_t k = m - 1; k >= 0; --k) next_valid[k] = Valid(items_[lo + k]) ? k : next_valid[k + 1];

  // Correlation of the valid pairs of window a..b (relative indices).
  auto window_correlation = [&](int64_t a, int64_t b) -> double {
    const int64_t count = valid[b + 1] - valid[a];
    if (count == 0) return MissingValue;
    const int64_t f = next_valid[a];
    if (x_changes[b + 1] == x_changes[f + 1] || y_changes[b + 1] == y_changes[f + 1])
      return MissingValue;  // no spread in X or in Y
    const Sums &s1 = pre[b + 1], &s0 = pre[a];
    const long double sx = s1.x - s0.x, sy = s1.y - s0.y;
    const long double sxx = (s1.xx - s0.xx) - sx * sx / count;
    const long double syy = (s1.yy - s0.yy) - sy * sy / count;
    const long double sxy = (s1.xy - s0.xy) - sx * sy / count;
    if (!(sxx > 0) || !(syy > 0)) return MissingValue;
    const long double r = sxy / std::sqrt(sxx * syy);
    return std::isfinite(r) ? static_cast<double>(r) : MissingValue;
  };

  // Each counted window adds its correlation to the pairs it covers: difference arrays.
  std::vector<long double> sum_step(m + 1, 0);
  std::vector<int64_t> count_step(m + 1, 0);
  for (int32_t j = 0; j <= 200; ++j) {
    const int64_t h = j == 0 ? Width : (Sizes.Contains(j) ? Width / j : 0);
    if (h <= 5) continue;
    for (int64_t o = First; o <= Last; o += step) {
      const int64_t a = std::max<int64_t>(std::max<int64_t>(First, o - h), lo) - lo;
      const int64_t b = std::min<int64_t>(std::min<int64_t>(Last, o + h), hi) - lo;
      if (a > b) continue;
      const double r = window_correlation(a, b);
      if (r == 0 || IsMissing(r)) continue;
      sum_step[a] += r;
      sum_step[b + 1] -= r;
      ++count_step[a];
      --count_step[b + 1];
    }
  }
  long double sum = 0;
  int64_t count = 0;
  for (int64_t k = 0; k < m; ++k) {
    sum += sum_step[k];
    count += count_step[k];
    if (count > 0) out[lo + k] = static_cast<double>(sum / count);
  }
  return out;
}

void TCorvaDoubleAndDoubleList::LocalCorrelation(int32_t First, int32_t Last, int32_t Width,
                                                 const ObjectSet& Sizes, int32_t Step,
                                                 TCorvaDoubleList& Out) const {
  RefillList(Out, LocalCorrelationValues(First, Last, Width, Sizes, Step));
}

void TCorvaDoubleAndDoubleList::LocalCorrelation(int32_t First, int32_t Last, int32_t Width,
                                                 const ObjectSet& Sizes, int32_t Step,
                                                 TCorvaSingleList& Out) const {
  RefillList(Out, LocalCorrelationValues(First, Last, Width, Sizes, Step));
}

// ---------------------------------------------------------------------------------------------
// Pairs as intervals

void TCorvaDoubleAndDoubleList::AddInterval(double A, double B) {
  const double s = std::min(A, B), e = std::max(A, B);
  for (auto& iv : items_) {
    const bool start_in = (iv.X - s) * (iv.Y - s) <= 0;
    const bool end_in = (iv.X - e) * (iv.Y - e) <= 0;
    if (start_in && end_in) return;
    if (start_in && e > iv.Y) {
      iv.Y = e;
      return;
    }
    if (end_in && s < iv.X) {
      iv.X = s;
      return;
    }
  }
  items_.push_back({s, e});
}

int32_t TCorvaDoubleAndDoubleList::IndexOfInterval(double X) const {
  for (int32_t i = 0; i < Count(); ++i)
    if ((items_[i].X - X) * (items_[i].Y - X) <= 0) return i;
  return -1;
}

void TCorvaDoubleAndDoubleList::SpreadLogarithmic(int32_t N, TCorvaDoubleList& Out) const {
  Out.Clear();
  double min, max;
  ValueRange(min, max);
  if (!(0 < min && min < max)) return;
  constexpr int32_t kSamples = 100000;
  std::vector<double> x(kSamples);
  for (int32_t i = 0; i < kSamples; ++i) x[i] = min * std::pow(max / min, i / 99999.0);

  // Each sample belongs to the first interval holding it: the intervals claim, in list order,
  // the samples in their span that no earlier interval took (next_free skips taken ones).
  std::vector<int32_t> next_free(kSamples + 1);
  std::iota(next_free.begin(), next_free.end(), 0);
  auto find_free = [&](int32_t i) {
    int32_t root = i;
    while (next_free[root] != root) root = next_free[root];
    while (next_free[i] != root) i = std::exchange(next_free[i], root);
    return root;
  };
  std::vector<int64_t> counts(items_.size(), 0);
  int64_t total = 0;
  for (size_t k = 0; k < items_.size(); ++k) {
    const double s = std::min(items_[k].X, items_[k].Y), e = std::max(items_[k].X, items_[k].Y);
    const int32_t from = static_cast<int32_t>(std::lower_bound(x.begin(), x.end(), s) - x.begin());
    const int32_t to = static_cast<int32_t>(std::upper_bound(x.begin(), x.end(), e) - x.begin());
    for (int32_t i = find_free(from); i < to; i = find_free(i)) {
      next_free[i] = i + 1;
      ++counts[k];
    }
    total += counts[k];
  }
  if (total == 0) return;
  for (size_t k = 0; k < items_.size(); ++k) {
    if (counts[k] == 0) continue;
    const int64_t values = Round(static_cast<double>(N) * counts[k] / total);
    const double s = items_[k].X, e = items_[k].Y;
    if (values == 1) Out.Add((s + e) / 2);
    for (int64_t j = 0; values >= 2 && j < values; ++j)
      Out.Add(s * std::pow(e / s, static_cast<double>(j) / (values - 1)));
  }
}

void TCorvaDoubleAndDoubleList::DrawIntervals(QPainter& Canvas, const ScreenRect& Rect,
                                              double Min, double Max) const {
  ScreenRect r;
  NormalizeRect(Rect, r);
  DrawIntervalBands(items_, Canvas, Rect, Min, Max, [&](double v, int32_t& x) {
    x = ValueToPixel(r.Left, r.Right, Min, Max, v);
    return true;
  });
}

void TCorvaDoubleAndDoubleList::DrawIntervalsLog(QPainter& Canvas, const ScreenRect& Rect,
                                                 double Min, double Max) const {
  if (!(Min > 0) || !(Max > 0) || Min == Max) return;
  ScreenRect r;
  NormalizeRect(Rect, r);
  const double span = std::log(Max / Min);
  DrawIntervalBands(items_, Canvas, Rect, Min, Max, [&](double v, int32_t& x) {
    if (!(v > 0)) return false;
    const double f = std::log(v / Min) / span * (r.Right - r.Left);
    if (!std::isfinite(f) || std::fabs(f) > 1e9) return false;
    x = r.Left + static_cast<int32_t>(Round(f));
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Drawing points

void TCorvaDoubleAndDoubleList::DrawXY(QPainter& Canvas, const ScreenRect& Rect, double XMin,
                                       double XMax) const {
  const std::vector<TDoubleAndDouble> chosen = SelectPairs(items_, XMin, XMax);
  double lo, hi;
  YBounds(chosen, lo, hi);
  DrawPairs(Canvas, Rect, chosen, XMin, XMax, lo, hi);
}

void TCorvaDoubleAndDoubleList::DrawXYGradient(QPainter& Canvas, const ScreenRect& Rect,
                                               double XMin, double XMax, int32_t FirstColor,
                                               int32_t LastColor) const {
  const std::vector<TDoubleAndDouble> chosen = SelectPairs(items_, XMin, XMax);
  double lo, hi;
  YBounds(chosen, lo, hi);
  const QPen saved = Canvas.pen();
  QPen pen = saved;
  const int64_t m = static_cast<int64_t>(chosen.size());
  for (int64_t k = 1; k < m; ++k) {
    pen.setColor(BgrToQColor(BlendColor(FirstColor, LastColor, 0, m - 1, k)));
    Canvas.setPen(pen);
    Canvas.drawLine(PairPixel(Rect, chosen[k - 1], XMin, XMax, lo, hi),
                    PairPixel(Rect, chosen[k], XMin, XMax, lo, hi));
  }
  Canvas.setPen(saved);
}

void TCorvaDoubleAndDoubleList::DrawXYScaled(QPainter& Canvas, const ScreenRect& Rect,
                                             double XMin, double XMax, double YMin,
                                             double YMax) const {
  DrawPairs(Canvas, Rect, SelectPairs(items_, XMin, XMax, &YMin, &YMax), XMin, XMax, YMin, YMax);
}

}  // namespace foundation
