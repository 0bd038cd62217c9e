#pragma once
// What the efficiency-test windows share: the controls beside and over the curve, and the
// pictures: the mean-change curve with its picked pair, the price around one occurrence and the
// distribution of the pair's changes with the rises and falls.

#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "eventtests/efficiency_test.h"
#include "foundation/screen_mapping.h"

class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace prices {
class TurningPaintBox;
}

namespace models {
class TFindDynamic;
struct ModelDrawSettings;
}

namespace eventtests {

using CurvePoints = std::array<QPoint, OffsetSlots>;

// The names the two windows give the shared controls.
struct TestPanelNames {
  const char* DetailsCaption;
  const char* ChartBar;
  const char* Verdict;
  const char* MainArea;
  const char* OffsetText;
  const char* OffsetCaption;
  const char* InfoButton;
};

// The right panel (the details list, the lower chart's bar with the price-chart button, its
// caption and the span, the lower chart, the verdict) and the main area (the hover bar with the
// offset text and the information button over the curve, with the hover picture).
struct TestPanels {
  QWidget* Right;
  QWidget* Main;
  QWidget* HoverBar;
  QListWidget* Details;
  QToolButton* PriceChartButton;
  QLabel* LowerCaption;
  QSpinBox* Span;
  prices::TurningPaintBox* Lower;
  QLabel* Verdict;
  QLabel* OffsetText;
  QPushButton* InfoButton;  // disabled
  prices::TurningPaintBox* Curve;
  QWidget* HoverPanel;      // hidden
};
TestPanels BuildTestPanels(QWidget& Window, const TestPanelNames& Names,
                           std::function<void(QPainter&, int, int)> PaintCurve,
                           std::function<void(QPainter&, int, int)> PaintLower);

// What a curve drawing shows: the values at -N..N, the axis as (value - AxisShift) x AxisScale
// with its unit, and the pair picked on it.
struct MeanCurveDrawing {
  int32_t N = DefaultHalfWidth;
  std::function<double(int32_t K)> Value;
  std::string Unit = "%";
  double AxisShift = 0;
  double AxisScale = 1;
  int32_t Offset1 = NoOffset;
  int32_t Offset2 = NoOffset;
  // A flat curve: the box stays white (true) or grey with "Not enough Info".
  bool FlatStaysWhite = false;
  // The picked offsets as text at the bottom.
  bool OffsetTextShown = true;
};

// A screen rectangle as Qt's.
QRect ToQRect(const foundation::ScreenRect& R);

// Points of no curve, all far off the box.
CurvePoints NoCurvePoints();
// The point of offset K as last drawn; far off the box for none.
QPoint CurvePointOf(const CurvePoints& Points, int32_t K);
// The offset whose point lies within Distance pixels each way of (X, Y); NoOffset when none.
int32_t CurvePointAt(const CurvePoints& Points, int32_t N, int X, int Y, int Distance);

// Draws the curve in a box of Width x Height and records its points; the plot rectangle, for
// what a window draws over it, or none for a flat curve (its points then all far off).
std::optional<foundation::ScreenRect> DrawMeanCurve(QPainter& Canvas, int Width, int Height,
                                     const MeanCurveDrawing& Curve, CurvePoints& Points);

// The price bars and the visible columns of Model's history from grid point Point - Span to
// Point + Span in Box, with a red line at Moment and the time axis below.
void DrawPriceAround(QPainter& Canvas, const foundation::ScreenRect& Box, models::TFindDynamic& Model,
                     int32_t Point, int32_t Span, double Moment, bool PriceBarsShown,
                     const models::ModelDrawSettings& Draw);

// The distribution over Box but a strip at the bottom, which gives the falls at the left in
// blue and the rises at the right in red (each followed by its expected count when Expected).
void DrawPairDistribution(QPainter& Canvas, const foundation::ScreenRect& Box,
                          foundation::TSpecDistribution& D, int32_t Downs, int32_t Ups,
                          const int32_t* ExpectedDowns, const int32_t* ExpectedUps);

}  // namespace eventtests
