#pragma once
// Helpers of the price-series tests: scripted import dialogs, bars at chosen moments, the
// moment of a local date and time.

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/binary_io.h"
#include "foundation/model_views.h"
#include "foundation/time_scale.h"
#include "prices/bar_sizes.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/price_settings.h"

namespace prices_test {

// Import dialogs answering from a script; every question is recorded. A bad line without a
// scripted answer fails the test.
class ScriptedImportDialogs final : public prices::TextImportDialogs {
 public:
  ScriptedImportDialogs() { previous_ = prices::SetTextImportDialogs(this); }
  ~ScriptedImportDialogs() override { prices::SetTextImportDialogs(previous_); }

  bool ConfirmPlace(QObject*, prices::PricePlace& Place, bool TradingStartEnabled) override {
    ++PlaceAsked;
    LastTradingStartEnabled = TradingStartEnabled;
    if (!AcceptPlace) return false;
    if (NewPlace) Place = *NewPlace;
    return true;
  }
  int AskBadLine(QObject*, const std::string& Line, int32_t LineNumber) override {
    BadLines.push_back({Line, LineNumber});
    if (Answers.empty()) {
      ADD_FAILURE() << "unexpected bad line " << LineNumber << ": " << Line;
      return prices::BadLineExit;
    }
    const int a = Answers.front();
    Answers.pop_front();
    return a;
  }

  bool AcceptPlace = true;
  std::optional<prices::PricePlace> NewPlace;
  int PlaceAsked = 0;
  bool LastTradingStartEnabled = false;
  std::deque<int> Answers;
  struct BadLine {
    std::string Line;
    int32_t Number;
  };
  std::vector<BadLine> BadLines;

 private:
  prices::TextImportDialogs* previous_ = nullptr;
};

// The program's bar sizes as the open dialog offers them, "4 h" a sixth of a day.
inline constexpr prices::BarSizeRow StandardBarSizes[] = {
    {1.0 / 86400, "1 sec", true},  {5.0 / 86400, "5 sec", true},  {10.0 / 86400, "10 sec", true},
    {30.0 / 86400, "30 sec", true}, {1.0 / 1440, "1 min", true},  {2.0 / 1440, "2 min", false},
    {3.0 / 1440, "3 min", false},  {4.0 / 1440, "4 min", false},  {5.0 / 1440, "5 min", true},
    {10.0 / 1440, "10 min", true}, {15.0 / 1440, "15 min", true}, {30.0 / 1440, "30 min", true},
    {1.0 / 24, "1 h", true},       {2.0 / 24, "2 h", true},       {3.0 / 24, "3 h", false},
    {4.0 / 24, "4 h", true},       {6.0 / 24, "6 h", true},       {1, "1 d", true},
    {4, "4 d", false},             {7, "7 d", true},              {10, "10 d", true},
    {15, "15 d", true},            {30, "30 d", true},
};
enum StandardBarRow : int { Row1Min = 4, Row5Min = 8, Row1H = 12, Row3H = 14, Row4H = 15,
                            Row6H = 16, Row1D = 17, Row7D = 19 };

// The universal moment of a local date and time in a fixed zone (hours east).
inline double Moment(int y, int m, int d, double hours, double zone) {
  return foundation::DateToT(y, m, d, hours) - zone * foundation::OneDay / 24;
}

inline foundation::TSData Record(int y, int m, int d, double hours, double o, double h, double l,
                                 double c, double v = 0, double oi = 0) {
  foundation::TSData r;
  r.Year = static_cast<int16_t>(y);
  r.Month = static_cast<int16_t>(m);
  r.Day = static_cast<int16_t>(d);
  r.Time = hours;
  r.Open = foundation::DoubleToReal48(o);
  r.High = foundation::DoubleToReal48(h);
  r.Low = foundation::DoubleToReal48(l);
  r.Close = foundation::DoubleToReal48(c);
  r.Volume = foundation::DoubleToReal48(v);
  r.OpenInterest = foundation::DoubleToReal48(oi);
  return r;
}

// One bar of a hand-made series: its moment in T and its prices.
struct BarSpec {
  double T;
  double O, H, L, C;
  double V = 0, OI = 0;
};

// A series holding the bars as given (moments set directly), recomputed.
inline void Fill(prices::TTime_Set& S, const std::vector<BarSpec>& Bars) {
  S.Clear();
  prices::TTime_Set::Editor edit(S);
  for (const BarSpec& b : Bars) {
    ASSERT_EQ(edit.AddRecord(Record(2000, 1, 1, 0, b.O, b.H, b.L, b.C, b.V, b.OI)),
              prices::AddOk);
    prices::TSingle_Time_Set& bar = edit.Bar(edit.Count());
    bar.Time = b.T;
    bar.Values[prices::ColOpen] = b.O;
    bar.Values[prices::ColHigh] = b.H;
    bar.Values[prices::ColLow] = b.L;
    bar.Values[prices::ColClose] = b.C;
    bar.Values[prices::ColVolume] = b.V;
    bar.Values[prices::ColOpenInt] = b.OI;
  }
}

// Sixty daily bars of small exact numbers, for values worked out apart from the code: the
// closes wander up and down, every bar has a body and a range, volume and open interest vary.
inline std::vector<BarSpec> WorkedBars() {
  std::vector<BarSpec> bars;
  for (int k = 0; k < 60; ++k) {
    const double c = 100 + ((k * 37) % 23) * 0.5 + k * 0.25;
    const double o = c + (((k * 11) % 7) - 3) * 0.25;
    const double h = std::max(o, c) + 0.5 + (k % 3) * 0.25;
    const double l = std::min(o, c) - 0.5 - (k % 2) * 0.25;
    bars.push_back({(k + 1) * foundation::OneDay, o, h, l, c, 1000.0 + (k * 53) % 97,
                    500.0 + (k * 29) % 31});
  }
  return bars;
}
// The bars (from 1) at which the worked values are given.
inline constexpr int WorkedAt[9] = {1, 2, 5, 12, 26, 35, 47, 59, 60};

// Sets value Col of bar I through an editor, so the series recomputes as after any edit.
inline void SetValue(prices::TTime_Set& S, int32_t I, int Col, double V) {
  prices::TTime_Set::Editor edit(S);
  edit.Bar(I).Values[static_cast<size_t>(Col)] = V;
}

// Bars of close-only prices at the given moments.
inline void FillTimes(prices::TTime_Set& S, const std::vector<double>& Times) {
  std::vector<BarSpec> bars;
  for (size_t k = 0; k < Times.size(); ++k) {
    const double c = 100 + static_cast<double>(k);
    bars.push_back({Times[k], c, c, c, c});
  }
  Fill(S, bars);
}

// A model grid of Points points over a series, from its first bar to FutureDays past its last.
class SeriesGrid final : public foundation::ModelGridView {
 public:
  SeriesGrid(const prices::TTime_Set& S, int32_t PointCount, double FutureDays = 0)
      : Points(PointCount), view_(S), series_(S), future_days_(FutureDays) {}
  const foundation::PriceSeriesView* PriceSet() const override { return &view_; }
  double GridStart() const override { return series_.Bar(1).Time; }
  double GridEnd() const override {
    return series_.Bar(series_.Count()).Time + future_days_ * foundation::OneDay;
  }
  int32_t GridCount() const override { return Points; }
  int32_t Points;

 private:
  prices::TimeSetView view_;
  const prices::TTime_Set& series_;
  double future_days_;
};

}  // namespace prices_test
