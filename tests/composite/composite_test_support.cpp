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
}  // namespace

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

composite::CompositeContext CompositeFixture::Context() {
  if (!draw) draw = std::make_unique<models::ModelDrawSettings>(models::ModelDrawSettings{viewOptions, eventOptions, zones, {dates, trading}});
  composite::CompositeContext c;
  c.Model = model.get();
  c.Profile = profile.get();
  c.Glyphs = &glyphs;
  c.Aspects = &aspects;
  c.Draw = draw.get();
  c.Random = &random;
  c.Colors = &colours;
  c.Picture = &picture;
  c.PictureOutput = &pictureOutput;
  c.Clicked = &clicked;
  c.PointerMoment = &pointer;
  c.TargetPeriodFactor = &factor;
  return c;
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
