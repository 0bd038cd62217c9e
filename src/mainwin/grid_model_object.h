#pragma once
// The main window's model object over the program's model grid: the grid keeps the bars, their
// positions and the price history; this object gives the main window the grid's span, sizing,
// positions, time texts and drawing with the program's settings bound in.

#include "mainwin/main_window_settings.h"
#include "mainwin/model_object.h"
#include "models/find_dynamic.h"
#include "models/marked_moment.h"
#include "prices/price_series_view.h"

namespace mainwin {

// What the grid's positions, texts and drawing read; every record outlives the model object.
struct GridModelEnvironment {
  models::PositionSettings Positions;
  // Its view options are replaced by those of View at each drawing.
  models::ModelDrawSettings Draw;
  const models::MarkedMoment& Marked;
  // The main window's view switches (series style, header, column style), read at each drawing.
  const MainWindowSettings& View;
};

// The model's view options from the main window's switches, with the caller's price switch.
models::ModelViewOptions ModelView(const MainWindowSettings& Settings, bool PriceChartShown);

class GridModelObject final : public ModelObject {
 public:
  // Offers the grid the price history's view for the projection framework.
  GridModelObject(models::TFindDynamic& Grid, const GridModelEnvironment& Environment);
  GridModelObject(const GridModelObject&) = delete;
  GridModelObject& operator=(const GridModelObject&) = delete;

  models::TFindDynamic& Grid() { return grid_; }
  const models::TFindDynamic& Grid() const { return grid_; }

  // ModelGridView
  const foundation::PriceSeriesView* PriceSet() const override { return &view_; }
  double GridStart() const override { return grid_.StartTime; }
  double GridEnd() const override { return grid_.EndTime; }
  int32_t GridCount() const override { return grid_.DynBarCount(); }

  prices::TTime_Set& Prices() override { return grid_.Prices(); }
  const prices::TTime_Set& Prices() const override { return grid_.Prices(); }
  void SetGridSpan(double Start, double End) override;
  int32_t TimeToNearestBar(double T) const override { return grid_.TimeToNearestBar(T); }
  foundation::Outcome AllocateBars(int32_t N, int32_t UserObjects) override;
  int32_t UserObjectCount() const override { return grid_.HitBlocksPerBar(); }
  int64_t MemoryUse() const override { return grid_.MemoryInUse; }
  double NextFinerBarSize(double Step) const override;

  bool Calculated() const override { return grid_.PositionsValid; }
  void ClearCalculated() override;
  void SetPlace(double Latitude, double Longitude) override;
  void SetObjectFlags(const foundation::ObjectSet& On) override;
  void SelectObjects(bool WithAsteroids, bool WithEclipsePoints) override {
    grid_.SelectObjects(WithAsteroids, WithEclipsePoints);
  }
  bool CanComputePositions() const override { return true; }
  void ComputePositions(bool& Cancelled, bool UsePlanetaryHours) override;
  void SetBarPrice(int32_t I, double Value) override;
  double BarPrice(int32_t I) const;

  std::string TimeToText(double T, bool WithWeekday, bool WithZone,
                         bool DateOnlyForDaily) const override;
  void DrawTimeAxis(QPainter& Canvas, const foundation::ScreenRect& Rect, double StartT,
                    double EndT, const foundation::ScreenRect* GridRect) const override;
  void DrawPriceAxis(QPainter& Canvas, const foundation::ScreenRect& Rect,
                     bool PriceChartShown) const override;
  void DrawPriceAxisScaled(QPainter& Canvas, const foundation::ScreenRect& Rect,
                           bool PriceChartShown) const override;
  void DrawCaptionBox(QPainter& Canvas, const foundation::ScreenRect& Rect) const override;
  void DrawMomentLine(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                      int32_t LastBar) const override;
  void DrawMarkedIntervals(QPainter& Canvas, const foundation::ScreenRect& Rect,
                           int32_t Color) const override;
  void DrawMarkedIntervalsRange(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                int32_t FirstBar, int32_t LastBar, int32_t Color) const override;

  const GridModelEnvironment& Environment() const { return env_; }

 private:
  models::ModelViewOptions View(bool PriceChartShown) const {
    return ModelView(env_.View, PriceChartShown);
  }

  models::TFindDynamic& grid_;
  GridModelEnvironment env_;
  prices::TimeSetView view_;
};

}  // namespace mainwin
