/*
 * Paints the price background that strategy elements are later laid over. The viewed ranges of the
 * shared series are computed first, since the close limits handed back are read from them. Volume,
 * prices, value scale, base line, time axis and training end marker then follow in that order,
 * inside one saved canvas state.
 */
#include "strategies/strategy_chart.h"

#include <QPainter>

#include "foundation/axes.h"
#include "foundation/predictor_profile.h"
#include "prices/series_drawing.h"

namespace strategies {

models::ModelDrawSettings StrategyChartInputs::Draw() const {
  return {*View, *Events, *Zones, {*Dates, *Trading}};
}

models::ModelTextSettings StrategyChartInputs::Texts() const { return {*Zones, *Dates}; }

void DrawStrategyPriceChart(QPainter& Canvas, const StrategyChartLayout& Layout,
                            const StrategyChartInputs& In, const StrategyChartParts& Parts,
                            double T1, double T2, double& CloseMin, double& CloseMax) {
  prices::TTime_Set& p = In.Model->Prices();
  Canvas.save();
  Canvas.setPen(QPen(Qt::black, 1));
  // An empty series leaves CloseMin and CloseMax as the caller set them.
  if (p.Count() == 0) {
    Canvas.restore();
    return;
  }
  p.ComputeWindowRanges(T1, T2);
  CloseMin = p.WinMin[prices::ColClose];
  CloseMax = p.WinMax[prices::ColClose];
  if (Parts.Volume && Layout.HasVolume)
    p.DrawColumnInWindow(Canvas, Layout.Volume, prices::ColVolume,
                         p.PriceColumnTable[prices::ColVolume].ColumnColor, prices::DrawHistogram,
                         T1, T2);
  if (Parts.Prices) {
    if (In.View->PriceChartShown)
      p.DrawPriceInWindow(Canvas, Layout.Price, p.PriceColumnTable[prices::ColClose].ColumnColor,
                          T1, T2);
    // The set is copied, so taking the volume out leaves the series' own choice of visible columns
    // as it was.
    foundation::ObjectSet columns = p.VisibleColumns;
    columns.Exclude(prices::ColVolume);
    std::array<int32_t, prices::NumValueColumns> colours{};
    for (int c = 0; c < prices::NumValueColumns; ++c)
      colours[static_cast<size_t>(c)] = p.PriceColumnTable[static_cast<size_t>(c)].ColumnColor;
    p.DrawColumnsInWindow(Canvas, Layout.Price, columns, colours, In.View->ColumnDrawType, T1, T2);
  }
  Canvas.setPen(QPen(Qt::black, 1));
  // Equal limits, such as a close that stays at 50 throughout, span no range for a scale, so the
  // margin stays blank.
  if (Layout.HasMargins && CloseMin != CloseMax) {
    Canvas.setFont(QFont("Arial"));
    foundation::DrawValueAxis(Canvas, Layout.PriceMargin, 1, CloseMin, CloseMax, "");
  }
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(Layout.Price.Left, Layout.Price.Bottom, Layout.Price.Right, Layout.Price.Bottom);
  In.Model->DrawTimeAxis(Canvas, Layout.TimeAxis, T1, T2, nullptr, In.Draw());
  if (In.Profile) In.Profile->DrawTrainingEndMarker(Canvas, Layout.Price, T1, T2);
  Canvas.restore();
}

}  // namespace strategies
