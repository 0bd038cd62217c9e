#include "mainwin/grid_model_object.h"

#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "models/bar_size_table.h"

namespace mainwin {

GridModelObject::GridModelObject(models::TFindDynamic& Grid,
                                 const GridModelEnvironment& Environment)
    : grid_(Grid), env_(Environment), view_(Grid.Prices()) {
  grid_.SetPriceView(&view_);
}

void GridModelObject::SetGridSpan(double Start, double End) {
  grid_.StartTime = Start;
  grid_.EndTime = End;
}

foundation::Outcome GridModelObject::AllocateBars(int32_t N, int32_t UserObjects) {
  return grid_.AllocateBars(N, UserObjects);
}

double GridModelObject::NextFinerBarSize(double Step) const {
  return models::NextFinerBarSize(Step);
}

void GridModelObject::ClearCalculated() {
  grid_.PositionsValid = false;
  grid_.EventsValid = false;
}

void GridModelObject::SetPlace(double Latitude, double Longitude) {
  grid_.WorkLatitude = static_cast<double>(foundation::DegToDms(Latitude));
  grid_.WorkLongitude = static_cast<double>(foundation::DegToDms(Longitude));
}

void GridModelObject::SetObjectFlags(const foundation::ObjectSet& On) {
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    grid_.ModelObjectFlags[static_cast<size_t>(slot)] = On.Contains(slot) ? 1 : 0;
}

void GridModelObject::ComputePositions(bool& Cancelled, bool UsePlanetaryHours) {
  grid_.EventsValid = false;
  Cancelled = !grid_.ComputePositions(UsePlanetaryHours, env_.Positions);
}

void GridModelObject::SetBarPrice(int32_t I, double Value) {
  if (I >= 0 && I <= grid_.DynBarCount() + 2) grid_.Bar(I).BarPrice = Value;
}

double GridModelObject::BarPrice(int32_t I) const {
  return I >= 0 && I <= grid_.DynBarCount() + 2 ? grid_.Bar(I).BarPrice
                                                : foundation::MissingValue;
}

std::string GridModelObject::TimeToText(double T, bool WithWeekday, bool WithZone,
                                        bool DateOnlyForDaily) const {
  return grid_.TimeToText(T, WithWeekday, WithZone, DateOnlyForDaily, env_.Draw.Texts());
}

void GridModelObject::DrawTimeAxis(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                   double StartT, double EndT,
                                   const foundation::ScreenRect* GridRect) const {
  models::ModelDrawSettings draw = env_.Draw;
  draw.View = View(true);
  grid_.DrawTimeAxis(Canvas, Rect, StartT, EndT, GridRect, draw);
}

models::ModelViewOptions ModelView(const MainWindowSettings& Settings, bool PriceChartShown) {
  return {Settings.EventSeriesStyle, PriceChartShown, Settings.ShowPriceChartHeader,
          Settings.ColumnDrawStyle};
}

void GridModelObject::DrawPriceAxis(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                    bool PriceChartShown) const {
  grid_.DrawPriceAxis(Canvas, Rect, View(PriceChartShown));
}

void GridModelObject::DrawPriceAxisScaled(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                          bool PriceChartShown) const {
  grid_.DrawPriceAxisScaled(Canvas, Rect, View(PriceChartShown));
}

void GridModelObject::DrawCaptionBox(QPainter& Canvas, const foundation::ScreenRect& Rect) const {
  grid_.DrawCaptionBox(Canvas, Rect, true, View(true));
}

void GridModelObject::DrawMomentLine(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                     int32_t FirstBar, int32_t LastBar) const {
  grid_.DrawMomentLine(Canvas, Rect, FirstBar, LastBar, env_.Marked);
}

void GridModelObject::DrawMarkedIntervals(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                          int32_t Color) const {
  grid_.DrawMarkedIntervals(Canvas, Rect, Color);
}

void GridModelObject::DrawMarkedIntervalsRange(QPainter& Canvas,
                                               const foundation::ScreenRect& Rect,
                                               int32_t FirstBar, int32_t LastBar,
                                               int32_t Color) const {
  grid_.DrawMarkedIntervalsRange(Canvas, Rect, FirstBar, LastBar, Color);
}

}  // namespace mainwin
