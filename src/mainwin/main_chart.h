#pragma once
// The two charts of the main window, drawn onto any painter and rectangle (the screen's cached
// picture, a bitmap, the printer):
//
// - the main chart: the learning and testing zones around the learning bound, the price as line,
//   bars or candles with its scale, the indicator columns in the price pane and in the
//   oscillator pane below it with their scale and legend, the bands of the projection windows
//   that draw in strips of their own, the projections, the time axis, the line of the marked
//   moment and the caption box;
// - the events view of the logical model: the zones, the time axis and the caption box, with the
//   rows of the model's events and its formula once the model's events are computed.
//
// Layout rectangles are percentages of the paint rectangle (1..100, or 0..100 where said).

#include <QPainter>
#include <array>
#include <cstdint>
#include <string>
#include <functional>
#include <vector>

#include "foundation/predictor_profile.h"
#include "foundation/screen_mapping.h"
#include "mainwin/viewed_interval.h"
#include "prices/series_drawing.h"

namespace events {
class TEventsList;
struct EventOptions;
}

namespace models {
class TFindDynamic;
}

namespace mainwin {

class ModelObject;

// The width of the strip kept free of the chart at its right edge when no turning-points
// analyzer draws there.
inline constexpr int32_t FreeRightStrip = 12;

// The events view's rows of the logical model's events and its formula band.
struct EventRowsInputs {
  models::TFindDynamic* Grid = nullptr;
  const events::TEventsList* Events = nullptr;
  const events::EventOptions* Options = nullptr;
  // The label text of every event slot, and the formula shown in the band.
  const std::array<std::string, 52>* Labels = nullptr;
  std::string Formula;
  // The events of the model are computed on the grid (and the view shows them).
  bool EventsShown = false;
  bool Calculated = false;  // the grid's positions
  bool AllItems = false;    // "All Items"
  bool Price = false;       // "Price Chart"
  uint8_t SeriesStyle = 1;
};

// What the charts read. The series' ranges are changed while a chart is drawn and restored
// after it, so the model is not const.
struct MainChartInputs {
  ModelObject* Model = nullptr;
  const foundation::TPredictorProfile* Profile = nullptr;
  ViewedBars Bars;
  double ViewStart = 0;  // the moments of the viewed first and last bar
  double ViewEnd = 0;
  // The share of the upper 80 % of the chart given to the oscillator pane, in percent.
  int32_t VolumeRectPart = 35;
  bool PriceChartShown = true;
  int ColumnDrawStyle = prices::DrawLine;
  // The time axis draws grid lines over the price pane.
  bool TimeGrid = true;
  EventRowsInputs Rows;
  // The strategy's checked elements over the price pane: over the whole grid (Whole), else over
  // the viewed bars; none when the chart's "Strategy" box is off.
  std::function<void(QPainter&, const foundation::ScreenRect&, bool Whole, int32_t First,
                     int32_t Last)>
      Strategy;
};

// What the mouse and the commands need of the last paint.
struct MainChartResult {
  // The price pane (the events view: its rows rectangle); empty when nothing was laid out.
  foundation::ScreenRect PriceArea;
  // The legend items drawn, in drawing order.
  std::vector<prices::TActive_Rect> Legend;
  // The price read-out: the Close range over the viewed interval.
  double PriceMin = 0;
  double PriceMax = 0;
  // The events view's event rows, by slot (empty rectangles for the rows not drawn).
  std::vector<std::pair<int, foundation::ScreenRect>> EventRows;
  // The events view's pane of the projection windows' forecasts (empty when none draws).
  foundation::ScreenRect ProjectionPane;
};

// The whole grid is viewed.
bool WholeGridViewed(const MainChartInputs& In);

MainChartResult DrawMainChart(QPainter& Canvas, const foundation::ScreenRect& Rect,
                              const MainChartInputs& In);
MainChartResult DrawEventsView(QPainter& Canvas, const foundation::ScreenRect& Rect,
                               const MainChartInputs& In);

// The last legend item whose rectangle strictly contains (X, Y); nullptr when none does.
const prices::TActive_Rect* LegendItemAt(const std::vector<prices::TActive_Rect>& Legend,
                                         int32_t X, int32_t Y);

}  // namespace mainwin
