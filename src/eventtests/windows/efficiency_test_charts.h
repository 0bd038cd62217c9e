#pragma once
// The pictures the efficiency-test windows share: the mean-change curve with its picked pair,
// the price around one occurrence and the distribution of the pair's changes with the rises
// and falls.

#include <QPoint>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "eventtests/efficiency_test.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace models {
class TFindDynamic;
struct ModelDrawSettings;
}

namespace eventtests {

using CurvePoints = std::array<QPoint, OffsetSlots>;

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
