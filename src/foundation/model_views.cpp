#include "foundation/model_views.h"

namespace foundation {

double ModelGridView::BarTime(int32_t I) const {
  const int32_t n = GridCount();
  const double start = GridStart();
  if (n < 2) return start;
  return start + (I - 1) * (GridEnd() - start) / (n - 1);
}

int32_t ModelGridView::TimeToBar(double T) const {
  const double start = GridStart(), end = GridEnd();
  const int32_t n = GridCount();
  if (!(T >= start && T <= end) || end <= start) return -1;
  const int64_t bar = 1 + Trunc((T - start) * n / (end - start));
  return bar > n ? -1 : static_cast<int32_t>(bar);
}

}  // namespace foundation
