#include "models_test_support.h"

#include <QDir>
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

#include "foundation/binary_io.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "support/test_support.h"

namespace models_test {

void LoadHistory(prices::TTime_Set& Series, const std::string& Path) {
  std::ifstream in(Path);
  std::string line;
  std::getline(in, line);  // the heading
  prices::TTime_Set::Editor edit(Series);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    int m = 0, d = 0, y = 0;
    double o = 0, h = 0, l = 0, c = 0, v = 0;
    if (std::sscanf(line.c_str(), "%d/%d/%d,%lf,%lf,%lf,%lf,%lf", &m, &d, &y, &o, &h, &l, &c, &v) != 8)
      continue;
    foundation::TSData r;
    r.Year = static_cast<int16_t>(y);
    r.Month = static_cast<int16_t>(m);
    r.Day = static_cast<int16_t>(d);
    r.Open = foundation::DoubleToReal48(o);
    r.High = foundation::DoubleToReal48(h);
    r.Low = foundation::DoubleToReal48(l);
    r.Close = foundation::DoubleToReal48(c);
    r.Volume = foundation::DoubleToReal48(v);
    r.OpenInterest = foundation::DoubleToReal48(0);
    r.Time = 16;
    edit.AddRecord(r);
  }
}

ModelFixture::ModelFixture() : ModelFixture(testing_support::TestDataPath("models/daily_index.csv")) {}

ModelFixture::ModelFixture(const std::string& HistoryPath)
    : prices(foundation::OneDay, priceRecords.Environment()) {
  foundation::InitChartTable(charts);
  foundation::ChartRecord& natal = charts[foundation::ChartNatal];
  natal.Latitude = 40.4251;
  natal.Longitude = -74.0023;
  natal.Zone = -5;
  natal.Name = "No Name 1";
  foundation::SetChartFromT(natal, foundation::DateToT(2000, 1, 1, 17));
  for (int s = 0; s <= 9; ++s) natal.ObjectFlags[s] = foundation::ObjectPrimary;
  astro::ComputeChart(natal, 0, {calc, picture});
  charts[foundation::ChartEvent] = natal;
  charts[foundation::ChartEvent].Name = "Event-1";
  LoadHistory(prices, HistoryPath);
  prices.FileName = HistoryPath.substr(HistoryPath.find_last_of('/') + 1);
  prices.Loaded = 1;
  prices.SeriesZone = -5;
  model = std::make_unique<models::TFindDynamic>(prices, charts);
}

void ModelFixture::LayGrid(int32_t AheadBars) {
  const double step = prices.Tick;
  model->StartTime = prices.TimeMin;
  model->EndTime = prices.TimeMax + AheadBars * step;
  const int32_t n = static_cast<int32_t>(foundation::Round((model->EndTime - model->StartTime) / step)) + 1;
  prices.Tick = (model->EndTime - model->StartTime) / (n - 1);
  EXPECT_TRUE(model->AllocateBars(n, 0).ok());
  const foundation::ChartRecord& event = charts[foundation::ChartEvent];
  model->WorkLatitude = event.Latitude;
  model->WorkLongitude = event.Longitude;
  prices.SeriesZone = foundation::ChartZone(event);
  model->SelectObjects(false, true);
}

std::string SavePicture(const QImage& Image, const std::string& Name) {
  const std::string path = testing_support::TestHome() + Name;
  Image.save(QString::fromStdString(path));
  if (const char* keep = std::getenv("QUARVEL_KEEP_PICTURES")) {
    QDir().mkpath(QString::fromUtf8(keep));
    Image.save(QString::fromUtf8(keep) + "/" + QString::fromStdString(Name));
  }
  return path;
}

const foundation::GlyphSettings& TestGlyphs() {
  static const foundation::GlyphSettings glyphs;
  return glyphs;
}

events::EventRecord TransitConjunction(foundation::ObjectSet First, foundation::ObjectSet Second,
                                       double Orb) {
  events::EventRecord e = events::DefaultEventRecord(events::KindAspects, TestGlyphs());
  e.Aspects.A0 = e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A1 = First;
  e.Aspects.A4 = Second;
  e.Aspects.A2 = foundation::ObjectSet{1};
  e.Aspects.A6 = Orb;
  return e;
}

events::EventRecord ConstantEvent() {
  events::EventRecord e = events::DefaultEventRecord(events::KindStaticCycle, TestGlyphs());
  e.StaticCycle.NEV1 = 0;
  return e;
}

}  // namespace models_test
