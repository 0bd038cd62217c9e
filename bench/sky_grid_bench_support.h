#pragma once
// A model grid over a price series whose positions follow regular motions (the Sun to Pluto at
// their mean speeds geocentrically and heliocentrically, the phases of the Moon and the
// planets), for the benchmarks of the analyses that read the grid's positions: no ephemeris is
// computed, so the benchmark measures the analysis alone.

#include <cmath>
#include <memory>

#include "foundation/binary_io.h"
#include "foundation/chart_record.h"
#include "foundation/predictor_profile.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"

namespace bench_support {

struct SkyGrid {
  explicit SkyGrid(prices::TTime_Set& Series) : series(Series), view(Series) {}
  prices::TTime_Set& series;
  foundation::ChartTableArray charts{};
  prices::TimeSetView view;
  std::unique_ptr<models::TFindDynamic> model;
  foundation::PredictorProfileOptions profileOptions;
  std::unique_ptr<foundation::TPredictorProfile> profile;
};

// GridBars bars over the series and 30 bar steps after it, the training end at 85 %.
inline SkyGrid* MakeSkyGrid(prices::TTime_Set& Series, int32_t GridBars) {
  auto* g = new SkyGrid(Series);
  foundation::InitChartTable(g->charts);
  g->model = std::make_unique<models::TFindDynamic>(Series, g->charts);
  g->model->SetPriceView(&g->view);
  const double span = Series.Bar(Series.Count()).Time - Series.Bar(1).Time;
  const double step = span / (GridBars - 31);
  g->model->StartTime = Series.Bar(1).Time;
  g->model->EndTime = g->model->StartTime + step * (GridBars - 1);
  Series.Tick = step;
  Series.AfterLoad();
  if (!g->model->AllocateBars(GridBars, 0).ok()) std::abort();
  g->model->SelectObjects(false, false);
  // Sidereal periods (days) and synodic periods with the Sun of the Sun .. Pluto.
  constexpr double own[10] = {365.2422, 27.3217, 87.969, 224.70, 686.98, 4332.6, 10759, 30687, 60190, 90560};
  constexpr double phase[10] = {365, 29.5306, 115.88, 583.92, 779.94, 398.88, 378.09, 369.66, 367.49, 366.73};
  for (int32_t i = 0; i <= GridBars + 2; ++i) {
    events::PositionRecord& r = g->model->Bar(i).Position;
    events::ClearPositionRecord(r);
    const double days = (g->model->BarTime(i) - g->model->StartTime) / foundation::OneDay;
    for (int s = 0; s < 10; ++s) {
      const double lon = foundation::RealMod(360, 37.0 * s + 360 * days / own[s]);
      r.GeoLon[static_cast<size_t>(s)] = foundation::DoubleToReal48(lon);
      r.HelioLon[static_cast<size_t>(s)] = foundation::DoubleToReal48(foundation::RealMod(360, lon + 11));
      r.Phase[s] = s == 0 ? 0 : foundation::RealMod(360, 360 * days / phase[s]);
    }
  }
  g->model->PositionsValid = true;
  g->profile = std::make_unique<foundation::TPredictorProfile>(g->model.get(), g->profileOptions);
  g->profile->SetTrainingPercent(85);
  return g;
}

}  // namespace bench_support
