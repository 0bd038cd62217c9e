#include "chartdata/windows/program_chart_dialog.h"

namespace chartdata {

ChartDataOptions NatalChartOptions() {
  ChartDataOptions o;
  o.Caption = "Natal";
  o.ShowDb = true;
  o.AllowDbWrite = true;
  o.ShowAddress = true;
  o.LocationEnabled = true;
  return o;
}

ChartDataOptions IntervalBoundOptions(const std::string& Caption) {
  ChartDataOptions o;
  o.Caption = Caption;
  o.DateOnly = true;
  return o;
}

ChartDataOptions PictureMomentOptions(const std::string& Caption) {
  ChartDataOptions o;
  o.Caption = Caption;
  o.LocationEnabled = true;
  return o;
}

bool EditProgramChart(QWidget* Parent, ChartDataContext& Context, foundation::ChartRecord& Chart,
                      const ChartDataOptions& Options) {
  ChartDataSettings settings{Context.display.Det_0_12_or_0_24, Context.system};
  // A GLJ database stores computed positions: its records are written with the program's
  // chart settings.
  const astro::ChartSettings chart = astro::ChartSettingsOf(Context.astro);
  ChartDataOptions options = Options;
  options.Write.Chart = &chart;
  const std::optional<foundation::ChartRecord> edited = EditChartData(Parent, Chart, settings, options);
  Context.system = settings.System;
  if (!edited) return false;
  Chart = *edited;
  Context.display.Det_0_12_or_0_24 = settings.Det_0_12_or_0_24;
  Context.current_charts_db.RefreshCurrentCharts(Context.astro.charts);
  return true;
}

}  // namespace chartdata
