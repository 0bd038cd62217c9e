#include "composite_test_support.h"

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <numbers>

#include "events/event_periods.h"
#include "foundation/binary_io.h"
#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"

namespace composite_test {

namespace {

constexpr double Pi = std::numbers::pi;

void Put(foundation::Real48Array40& A, int Slot, double V) { A[static_cast<size_t>(Slot)] = foundation::DoubleToReal48(V); }
void Put(foundation::Real48Array15& A, int Slot, double V) { A[static_cast<size_t>(Slot)] = foundation::DoubleToReal48(V); }

}  // namespace

double SynodicMonthDays() { return events::SynodicPeriod(0, 1, 0) / foundation::OneDay; }

double MoonSunAngle(double Days) { return foundation::RealMod(360, 30 + 360 * Days / SynodicMonthDays()); }

void RegularSky(double Days, events::PositionRecord& R) {
  events::ClearPositionRecord(R);
  const double sun = foundation::RealMod(360, 280 + 360 * Days / 365.2422);
  const double moon = foundation::RealMod(360, sun + MoonSunAngle(Days));
  Put(R.GeoLon, 0, sun);
  Put(R.GeoLon, 1, moon);
  Put(R.GeoLon, 2, foundation::RealMod(360, sun + 25 * std::sin(2 * Pi * Days / 115.88)));
  Put(R.GeoLon, 4, foundation::RealMod(360, 40 + 360 * Days / 686.98));
  Put(R.GeoLon, 5, foundation::RealMod(360, 200 + 360 * Days / 4332.6));
  for (int s : {0, 1, 2, 4, 5}) R.RightAsc[static_cast<size_t>(s)] = R.GeoLon[static_cast<size_t>(s)];
  Put(R.HelioLon, 0, foundation::RealMod(360, sun + 180));
  Put(R.HelioLon, 4, foundation::RealMod(360, 10 + 360 * Days / 686.98));
  Put(R.HelioLon, 5, foundation::RealMod(360, 150 + 360 * Days / 4332.6));
  Put(R.Declination, 0, 23.44 * std::sin(sun * Pi / 180));
  Put(R.Declination, 1, 28 * std::sin(moon * Pi / 180));
  Put(R.GeoLat, 0, 0);
  Put(R.GeoLat, 1, 5.1 * std::sin(2 * Pi * Days / 27.21));
  Put(R.Mundane, 0, foundation::RealMod(360, 360 * Days + 90));
  Put(R.Mundane, 1, foundation::RealMod(360, 360 * Days + 90 - moon + sun));
  for (int s = 0; s < 10; ++s) R.Phase[s] = s == 1 ? MoonSunAngle(Days) : 0;
}

CompositeFixture::CompositeFixture(int Bars, const std::function<double(double)>& Close,
                                   bool WeekdaysOnly, int AheadDays,
                                   const std::function<void(double, events::PositionRecord&)>& Sky)
    : prices(foundation::OneDay, records.Environment()) {
  glyphs.InitGlyphTables();
  foundation::InitChartTable(charts);
  foundation::ChartRecord& natal = charts[foundation::ChartNatal];
  natal.Latitude = 40.4251;
  natal.Longitude = -74.0023;
  natal.Zone = -5;
  foundation::SetChartFromT(natal, foundation::DateToT(2010, 1, 1, 17));
  {
    prices::TTime_Set::Editor edit(prices);
    const QDate start(2010, 1, 4);
    QDate d = start;
    for (int k = 0; k < Bars; d = d.addDays(1)) {
      if (WeekdaysOnly && d.dayOfWeek() > 5) continue;
      const double c = Close(static_cast<double>(start.daysTo(d)));
      if (foundation::IsMissing(c)) {  // a day without a bar
        ++k;
        continue;
      }
      foundation::TSData r;
      r.Year = static_cast<int16_t>(d.year());
      r.Month = static_cast<int16_t>(d.month());
      r.Day = static_cast<int16_t>(d.day());
      r.Open = r.Close = foundation::DoubleToReal48(c);
      r.High = foundation::DoubleToReal48(c);
      r.Low = foundation::DoubleToReal48(c);
      r.Volume = foundation::DoubleToReal48(1000);
      r.OpenInterest = foundation::DoubleToReal48(0);
      r.Time = 16;
      edit.AddRecord(r);
      ++k;
    }
  }
  prices.FileName = "lunar.csv";
  prices.Loaded = 1;
  prices.SeriesZone = -5;
  model = std::make_unique<models::TFindDynamic>(prices, charts);
  model->SetPriceView(&view);
  const double step = foundation::OneDay;
  model->StartTime = prices.TimeMin;
  model->EndTime = prices.TimeMax + AheadDays * step;
  const auto n = static_cast<int32_t>(foundation::Round((model->EndTime - model->StartTime) / step)) + 1;
  prices.Tick = (model->EndTime - model->StartTime) / (n - 1);
  EXPECT_TRUE(model->AllocateBars(n, 0).ok());
  model->SelectObjects(false, false);
  for (int32_t i = 0; i <= n + 2; ++i)
    Sky((model->BarTime(i) - model->StartTime) / step, model->Bar(i).Position);
  model->PositionsValid = true;
  profile = std::make_unique<foundation::TPredictorProfile>(model.get(), profileOptions);
  profile->SetTrainingPercent(85);
}

composite::CompositeWorld CompositeFixture::World() {
  composite::CompositeWorld w;
  w.Model = model.get();
  w.Profile = profile.get();
  w.Glyphs = &glyphs;
  w.Random = &random;
  return w;
}

std::function<double(double)> LunarCloses(double Phase) {
  return [=](double t) { return 100 * (1 + 0.05 * std::cos((MoonSunAngle(t) - Phase) * Pi / 180)); };
}

composite::CompositeOptions Options(int A, int B, uint8_t Code, int Item, int Algorithm) {
  composite::CompositeOptions o;
  o.Term.ObjectA = A;
  o.Term.ObjectB = B;
  o.Term.Code = Code;
  o.Term.Algorithm = Algorithm;
  o.Term.Index = prices::QuantityDefinition(3);
  o.HarmonicItem = Item;
  return o;
}

}  // namespace composite_test
