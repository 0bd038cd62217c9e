#include "mainwin/time_frame.h"

#include <cmath>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "mainwin/model_object.h"
#include "prices/price_series.h"

namespace mainwin {

namespace {

// Allocates N bars; when that fails the previous count is allocated again. With KeepTick the
// series' bar step then follows the previous count over the span.
foundation::Outcome Reallocate(ModelObject& Model, int32_t N, bool KeepTick, double Span) {
  const int32_t previous = Model.GridCount();
  foundation::Outcome outcome = Model.AllocateBars(N, Model.UserObjectCount());
  if (!outcome) {
    // The previous count was allocated before; the failure to tell is the new count's.
    (void)Model.AllocateBars(previous, Model.UserObjectCount());
    if (KeepTick && previous > 0) Model.Prices().Tick = Span / previous;
  }
  return outcome;
}

int32_t CappedCount(double Bars) {
  return static_cast<int32_t>(std::min<double>(std::llround(Bars), MaxTimeFrameBars));
}

// The value in the column's label format ("%7.4f", "%9.2f" or "%f").
std::string LabelText(const prices::TTime_Set& Series, int Col, double V) {
  const std::string format = Series.ColumnLabelFormat(Col);
  if (format == "%7.4f") return foundation::FormatFixed(V, 7, 4);
  if (format == "%9.2f") return foundation::FormatFixed(V, 9, 2);
  return foundation::FormatFixed(V);
}

}  // namespace

foundation::Outcome ApplyTimeFrame(ModelObject& Model, double T1, double T2, bool AfterStart,
                                   bool& Applied) {
  Applied = false;
  prices::TTime_Set& series = Model.Prices();
  if (!series.SnapInterval(T1, T2, series.Tick, MaxTimeFrameBars)) return foundation::Outcome::Ok();
  Applied = true;
  const bool loaded = series.Loaded && series.Count() > 0;
  if (loaded) series.TrimToInterval(T1, T2);
  Model.SetGridSpan(T1, T2);
  const double span = T2 - T1;
  int32_t n = 0;
  const bool keep_tick = !(AfterStart && loaded);
  if (!keep_tick) {
    n = static_cast<int32_t>(std::llround(span / series.Tick)) + 1;
    if (n > MaxTimeFrameBars) n = MaxTimeFrameBars;
    series.Tick = span / (n - 1);
  } else {
    n = CappedCount(span / series.Tick);
  }
  foundation::Outcome outcome = Reallocate(Model, n, keep_tick, span);
  if (!keep_tick) Model.SelectObjects(true, false);
  Model.ClearCalculated();
  return outcome;
}

foundation::Outcome ApplyBarStep(ModelObject& Model, double Step) {
  prices::TTime_Set& series = Model.Prices();
  series.Tick = Step;
  const double span = Model.GridEnd() - Model.GridStart();
  foundation::Outcome outcome = Reallocate(Model, CappedCount(span / Step), true, span);
  Model.ClearCalculated();
  return outcome;
}

InformationTable BarInformation(const prices::TTime_Set& Series, double T) {
  InformationTable table;
  if (!Series.Loaded || Series.Count() == 0) return table;
  table[0] = {"", "Value", "Change"};
  static constexpr const char* Names[6] = {"Open", "High", "Low", "Close", "Volume", "Open Int"};
  const int32_t k = Series.IndexAtOrBefore(1, T);
  for (int c = 0; c < 6; ++c) {
    const double v = Series.Bar(k).Values[static_cast<size_t>(c)];
    if (foundation::IsMissing(v)) continue;
    auto& row = table[static_cast<size_t>(c + 1)];
    row[0] = Names[c];
    row[1] = LabelText(Series, c, v);
    if (k > 1) {
      const double before = Series.Bar(k - 1).Values[static_cast<size_t>(c)];
      if (!foundation::IsMissing(before)) row[2] = foundation::FormatFixed(v - before, 10, 4);
    }
  }
  return table;
}

}  // namespace mainwin
