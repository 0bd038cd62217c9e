#include "prices/span_chart.h"

#include <QPainter>
#include <array>

#include "prices/price_series.h"
#include "prices/series_drawing.h"

namespace prices {

SpanChartLayout DrawSpanChart(QPainter& Canvas, TTime_Set& Series,
                              const foundation::ScreenRect& Box, double From, double To,
                              const SpanChartStyle& Style) {
  const bool volume = Series.VisibleColumns.Contains(ColVolume);
  const SpanChartLayout layout{foundation::PercentRect0(Box, 0, 0, 100, volume ? 50 : 75),
                               foundation::PercentRect0(Box, 0, 75, 100, 100)};
  std::array<int32_t, NumValueColumns> colours{};
  for (size_t c = 0; c < colours.size(); ++c) colours[c] = Series.PriceColumnTable[c].ColumnColor;
  Series.SaveRanges();
  Series.ComputeWindowRanges(From, To);
  if (volume) {
    const foundation::ScreenRect pane = foundation::PercentRect0(Box, 0, 50, 100, 75);
    Canvas.setPen(QPen(Qt::black, 2));
    Series.DrawColumnInWindow(Canvas, pane, ColVolume, colours[ColVolume], DrawHistogram, From, To);
  }
  if (Style.PriceShown)
    Series.DrawPriceInWindow(Canvas, layout.Price, colours[ColClose], From, To);
  foundation::ObjectSet others = Series.VisibleColumns;
  others.Exclude(ColVolume);
  if (!Style.BarColumnsToo)
    for (int c = ColOpen; c <= ColClose; ++c) others.Exclude(c);
  Series.DrawColumnsInWindow(Canvas, layout.Price, others, colours, Style.ColumnDrawType, From, To);
  Series.RestoreRanges();
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(layout.Price.Left, layout.Price.Bottom, layout.Price.Right, layout.Price.Bottom);
  return layout;
}

}  // namespace prices
