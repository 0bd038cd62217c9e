#include "prices/filtered_wave.h"

#include "foundation/time_scale.h"
#include "prices/price_series.h"

namespace prices {

using foundation::IsMissing;
using foundation::MissingValue;

IndexDefinition InitialZigzagDefinition() {
  IndexDefinition d;
  d.Kind = IndexKindTurningPoints;
  d.ZzHighLow = true;
  d.ZzField = ColClose;
  d.ZzCriticalChange = 5;
  d.ZzCurvature = 1;
  return d;
}

void ComputeZigzagLine(const TTime_Set& S, const IndexDefinition& d, TTempArray& Line,
                       foundation::TCorvaDoubleList* Swings) {
  const int32_t n = S.Count();
  TTempArray source(n), times(n), scratch(n), smoothed(n);
  times.LoadTimes(S);
  LoadField(source, S, d.ZzField);
  if (d.ZzHighLow) {
    TTempArray high(n), low(n);
    high.LoadColumn(S, ColHigh);
    low.LoadColumn(S, ColLow);
    source.ZigzagSmoothed(Line, Swings, low, high, scratch, smoothed, times, true,
                          d.ZzSmoothPasses, d.ZzCriticalChange, S.Settings());
  } else {
    source.Zigzag(Line, Swings, scratch, smoothed, times, d.ZzSmoothPasses, d.ZzCriticalChange);
  }
}

void ApplyZigzagSubKind(const TTime_Set& S, const std::vector<int8_t>& Marks, int32_t SubKind,
                        double Curvature, TTempArray& Line) {
  if (SubKind < 1 || SubKind > 10) return;
  const int32_t n = Line.Count();
  for (int32_t i = 1; i <= n; ++i) {
    const int8_t m = Marks[static_cast<size_t>(i)];
    Line[i] = m ? m : MissingValue;
  }
  // Each swing from one turning bar to the next becomes the ramp of the sub-kind.
  int32_t w = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const double v = Line[i];
    if (w && (v == 1 || v == -1))
      for (int32_t j = w; j <= i; ++j) Line[j] = S.SlopeValue(w, i, SubKind, Curvature, j, v, -v);
    if (!IsMissing(Line[i])) w = i;
  }
}

void ComputeFilteredWave(const TTime_Set& S, const IndexDefinition& d, FilteredWaveResult& Out) {
  ComputeZigzagLine(S, d, Out.Line, &Out.Swings);
  std::vector<int8_t> marks;
  Out.Line.MarkTurns(marks);

  Out.Turnings = 0;
  Out.Last = {};
  int32_t fourthBack = 0;
  const int32_t n = Out.Line.Count();
  for (int32_t i = n; i >= 1; --i) {
    const int8_t m = marks[static_cast<size_t>(i)];
    if (!m) continue;
    if (++Out.Turnings == 1) Out.Last = {i, S.Bar(i).Time, Out.Line[i], m};
    if (Out.Turnings == 4) fourthBack = i;
  }
  Out.LastSwingsStart = MissingValue;
  Out.LastSwingsEnd = MissingValue;
  if (S.Count() > 0) {
    Out.LastSwingsStart = S.Bar(fourthBack ? fourthBack : 1).Time;
    Out.LastSwingsEnd = S.Bar(S.Count()).Time;
  }
  ApplyZigzagSubKind(S, marks, d.ZzSubKind, d.ZzCurvature, Out.Line);
}

double AverageSwingDays(const foundation::TCorvaDoubleList& Swings) {
  if (IsMissing(Swings.ExtraValue1) || !(Swings.ExtraValue2 > 0)) return MissingValue;
  return Swings.ExtraValue1 / Swings.ExtraValue2 / foundation::OneDay;
}

}  // namespace prices
