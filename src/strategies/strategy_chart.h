#pragma once
// The price chart of the strategy windows, beneath the strategy's elements: the price, the
// visible index columns and the volume of the main view over the viewed span, the close's value
// scale in the margin, the time axis and the training end.

#include <cstdint>

#include "foundation/screen_mapping.h"
#include "models/find_dynamic.h"
#include "strategies/strategy_table.h"
#include "strategies/strategy_view.h"

class QPainter;

namespace foundation {
class TPredictorProfile;
struct DateOptions;
}  // namespace foundation

namespace strategies {

// What the strategy windows draw with; every record belongs to the program and outlives them.
struct StrategyChartInputs {
  models::TFindDynamic* Model = nullptr;
  const foundation::TPredictorProfile* Profile = nullptr;
  const models::ModelViewOptions* View = nullptr;
  const events::EventOptions* Events = nullptr;
  const astro::T_TZ* Zones = nullptr;
  const foundation::DateOptions* Dates = nullptr;
  const astro::TradingTimeSettings* Trading = nullptr;

  models::ModelDrawSettings Draw() const;
  models::ModelTextSettings Texts() const;
};

// Which parts the price chart draws.
struct StrategyChartParts {
  bool Volume = false;  // the volume column in the layout's volume area
  bool Prices = true;   // the price and the visible index columns but the volume
};

// The price chart over the span T1..T2 (the series' viewed ranges computed for it first);
// nothing unless the series holds data. The close's viewed range at the drawing into
// CloseMin, CloseMax.
void DrawStrategyPriceChart(QPainter& Canvas, const StrategyChartLayout& Layout,
                            const StrategyChartInputs& In, const StrategyChartParts& Parts,
                            double T1, double T2, double& CloseMin, double& CloseMax);

// The checked elements of the table (Checked(slot)) over the whole grid, or over the bars
// First..Last; the pen black, 1, solid afterwards.
template <class CheckedSlot>
void DrawStrategyElements(QPainter& Canvas, const foundation::ScreenRect& Rect,
                          const StrategyElementTable& Table, CheckedSlot&& Checked,
                          const BarView* Range);

}  // namespace strategies

#include "strategies/strategy_chart_inl.h"
