/*
 * Paints one hypothesis record as a small horizontal gauge with its deviation and hit count
 * written over it. The gauge runs from ratio 0 at the left to 2 at the right, so a ratio as good
 * as chance fills half. DrawRatioBar lays down frame, fill, text and the chance band's edges in
 * that order, each over the last, taking colours and text from the two helpers.
 */
#include "eventtests/hypothesis_ratio_bar.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "eventtests/hypothesis_list.h"
#include "foundation/axes.h"
#include "foundation/colour.h"

namespace eventtests {

using foundation::Rgb;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
// Blue is in the high byte, the order BgrToQColor converts from.
constexpr int32_t kNavy = 0x800000;
constexpr int32_t kGreen = 0x008000;

}  // namespace

RatioBarColours RatioBarColoursOf(double Ratio, bool Selected) {
  // The exact values 0 and 1 are tested ahead of the ranges that would otherwise take them in.
  if (Ratio == 0) return {Selected ? foundation::ColorSilver : kWhite, kBlack};
  if (Ratio < 0.5) return {Selected ? Rgb(206, 255, 127) : kNavy, kBlack};
  if (Ratio < 1) return {Selected ? Rgb(206, 255, 254) : foundation::ColorBlue, kBlack};
  if (Ratio == 1) return {Selected ? Rgb(142, 192, 192) : foundation::ColorSilver, kBlack};
  if (Ratio < 2) return {Selected ? Rgb(205, 0, 0) : foundation::ColorRed, foundation::ColorYellow};
  return {Selected ? Rgb(78, 0, 128) : foundation::ColorPurple, kWhite};
}

std::string RatioBarText(const HypothesisRecord& Rec) {
  std::string text = RatioPercentText(Rec.Ratio) + " (" + std::to_string(Rec.Hits) + ")";
  // " 25.00% (45)" just fits; with 130 hits the closing bracket is cut off.
  if (text.size() > 12) text.resize(12);
  return text;
}

void DrawRatioBar(QPainter& Canvas, const HypothesisRecord& Rec, const foundation::ScreenRect& Rect,
                  bool Selected) {
  const int32_t width = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
  // Leaves before save(), so save and restore stay paired.
  if (width < 2 || height < 2) return;
  Canvas.save();
  Canvas.setPen(Qt::black);
  Canvas.setBrush(Qt::white);
  // The pen's outline adds one pixel to the given size, hence the minus 1.
  Canvas.drawRect(Rect.Left, Rect.Top, width - 1, height - 1);

  const RatioBarColours colours = RatioBarColoursOf(Rec.Ratio, Selected);
  const int32_t inner = width - 2;
  // A ratio of 1.5 gives 0.75, or 75 of 100 inner pixels; 2 and above fill the gauge.
  const double share = std::clamp(Rec.Ratio / 2, 0.0, 1.0);
  const auto bar = static_cast<int32_t>(std::nearbyint(inner * share));
  if (bar > 0)
    Canvas.fillRect(Rect.Left + 1, Rect.Top + 1, bar, height - 2, foundation::BgrToQColor(colours.Fill));

  QFont font(foundation::ChartFontName);
  // Qt needs a pixel size above 0, which a very low rectangle would not give.
  font.setPixelSize(std::max(1, (height - 4) * 3 / 5));
  Canvas.setFont(font);
  Canvas.setPen(foundation::BgrToQColor(colours.Text));
  Canvas.setBrush(Qt::NoBrush);
  Canvas.drawText(QRect(Rect.Left, Rect.Top, width, height), Qt::AlignCenter,
                  QString::fromStdString(RatioBarText(Rec)));

  Canvas.setPen(foundation::BgrToQColor(kGreen));
  // Uses the scale of the fill: a Band of 0.2 puts the lines at 0.4 and 0.6, and a Band of 0 puts
  // both in the middle.
  for (const double edge : {std::max(0.0, (1 - Rec.Band) / 2), std::min(1.0, (1 + Rec.Band) / 2)}) {
    const int32_t x = Rect.Left + 1 + static_cast<int32_t>(std::nearbyint(inner * edge));
    Canvas.drawLine(x, Rect.Top + 1, x, Rect.Bottom - 2);
  }
  Canvas.restore();
}

}  // namespace eventtests
