/*
 * Turns points picked in chart pixels into moments and prices, and back into pixels at drawing
 * time. SetFromPixels stores what the mapping of that moment gives; DrawLine applies whatever
 * mapping it is handed, so the line follows a changed scale.
 */
#include "strategies/resistance_line.h"

#include <QPainter>
#include <algorithm>

#include "foundation/colour.h"

namespace strategies {

double ChartMapping::MomentAt(int32_t X) const {
  if (Rect.Right == Rect.Left) return TimeLeft;
  return TimeLeft + (TimeRight - TimeLeft) * (X - Rect.Left) / static_cast<double>(Rect.Right - Rect.Left);
}

// Rect.Top is normally the smaller pixel number, so both differences are negative and the quotient
// positive. With Top 0, Bottom 200 and prices 10 to 20, Y = 50 gives 10 + 10 * (-150) / (-200) =
// 17.5.
double ChartMapping::PriceAt(int32_t Y) const {
  if (Rect.Top == Rect.Bottom) return PriceBottom;
  return PriceBottom + (PriceTop - PriceBottom) * (Y - Rect.Bottom) / static_cast<double>(Rect.Top - Rect.Bottom);
}

TResistanceLineElement::TResistanceLineElement(models::TFindDynamic& Model, std::string_view Name)
    : TStrategyElement(Model, 5, Name) {
  Color = 0;
  Width = 0;
}

void TResistanceLineElement::SetPoints(double T1, double P1, double T2, double P2) {
  Time1 = T1;
  Price1 = P1;
  Time2 = T2;
  Price2 = P2;
}

void TResistanceLineElement::SetFromPixels(const ChartMapping& Chart, int32_t X1, int32_t Y1,
                                           int32_t X2, int32_t Y2) {
  SetPoints(Chart.MomentAt(X1), Chart.PriceAt(Y1), Chart.MomentAt(X2), Chart.PriceAt(Y2));
}

void TResistanceLineElement::DrawLine(QPainter& Canvas, const ChartMapping& Chart) const {
  if (!HasLine()) return;
  const foundation::ScreenRect& r = Chart.Rect;
  auto x = [&](double T) { return foundation::ValueToPixel(r.Left, r.Right, Chart.TimeLeft, Chart.TimeRight, T); };
  auto y = [&](double P) { return foundation::ValueToPixel(r.Bottom, r.Top, Chart.PriceBottom, Chart.PriceTop, P); };
  Canvas.save();
  // A negative Width becomes 0, which Qt draws as a one-pixel pen at any scale.
  Canvas.setPen(QPen(foundation::BgrToQColor(Color), std::max<int32_t>(Width, 0)));
  Canvas.drawLine(x(Time1), y(Price1), x(Time2), y(Price2));
  Canvas.restore();
}

}  // namespace strategies
