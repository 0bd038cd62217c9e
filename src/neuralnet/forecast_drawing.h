#pragma once
// The drawing of a net's forecast line over a span of moments, shared by the results panel's
// forecast chart and the projection on the main chart.

#include <QPainter>
#include <cstdint>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/screen_mapping.h"

namespace neuralnet {

struct ForecastLineStyle {
  int32_t Colour = 255;   // blue-green-red
  int Width = 1;
  // Highlight > 0: the segments before index Lbc and after Lbc + Highlight are drawn in the
  // colour blended with silver (a share 0.32 of the colour).
  int32_t Highlight = 0;
  int32_t Lbc = 0;
};

// The least and greatest present value of Line over First..Last (Min missing when none).
void LineRange(const std::vector<double>& Line, int32_t First, int32_t Last, double& Min,
               double& Max);

// Segments i -> i + 1 for i in First..Last - 1 whose two values are present: x by the moment
// Times[i] over TLeft..TRight across Rect, y by the value over Min (bottom) .. Max (top). Nothing
// when Min is not below Max.
void DrawForecastLine(QPainter& Canvas, const foundation::ScreenRect& Rect,
                      const foundation::TCorvaDoubleList& Times, const std::vector<double>& Line,
                      int32_t First, int32_t Last, double TLeft, double TRight, double Min,
                      double Max, const ForecastLineStyle& Style);

// The colour of a dimmed segment.
int32_t DimmedColour(int32_t Colour);

}  // namespace neuralnet
