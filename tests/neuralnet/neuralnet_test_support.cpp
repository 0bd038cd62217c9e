/*
 * Turns a list of closes into a loaded daily price series with a model object over it, and lists
 * the moments of its bars for building a time axis. The records go in through an editor whose
 * scope ends before the series is named, marked as loaded and given to the model.
 */
#include "neuralnet_test_support.h"

#include <QDate>

#include "foundation/binary_io.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace nn_test {

PriceFixture::PriceFixture(const std::vector<double>& Closes, const std::vector<double>& Opens)
    : prices(foundation::OneDay, records.Environment()) {
  foundation::InitChartTable(charts);
  {
    prices::TTime_Set::Editor edit(prices);
    QDate day(2003, 1, 6);
    for (size_t i = 0; i < Closes.size(); ++i, day = day.addDays(1)) {
      foundation::TSData r;
      r.Year = static_cast<int16_t>(day.year());
      r.Month = static_cast<int16_t>(day.month());
      r.Day = static_cast<int16_t>(day.day());
      // Opens may be shorter than Closes: with three closes and one open, the second and third
      // bars get a missing open.
      const double open = i < Opens.size() ? Opens[i] : foundation::MissingValue;
      r.Open = foundation::DoubleToReal48(open);
      r.High = foundation::DoubleToReal48(Closes[i]);
      r.Low = foundation::DoubleToReal48(Closes[i]);
      r.Close = foundation::DoubleToReal48(Closes[i]);
      r.Volume = foundation::DoubleToReal48(0);
      r.OpenInterest = foundation::DoubleToReal48(0);
      r.Time = 16;
      edit.AddRecord(r);
    }
  }
  prices.FileName = "daily.csv";
  prices.Loaded = 1;
  model = std::make_unique<models::TFindDynamic>(prices, charts);
}

foundation::TCorvaDoubleList PriceFixture::Times(int Ahead) const {
  foundation::TCorvaDoubleList t;
  for (int32_t i = 1; i <= prices.Count(); ++i) t.Add(prices.Bar(i).Time);
  // With no bars the added days count from 0.
  const double last = prices.Count() > 0 ? prices.Bar(prices.Count()).Time : 0;
  for (int k = 1; k <= Ahead; ++k) t.Add(last + k * foundation::OneDay);
  return t;
}

}  // namespace nn_test
