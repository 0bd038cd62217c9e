#pragma once
// The composite windows' boxes are the program's draw boxes; beside them the chart pieces the
// composite windows share: the buy/sell test's result strip, a chart's picture as the picture
// dialog asks, and the pointer's release over a time chart.

#include <QRect>
#include <functional>
#include <string>

#include "foundation/windows/draw_box.h"

class QPainter;
class QWidget;

namespace foundation {
struct PictureOutputSettings;
}
namespace models {
class TFindDynamic;
struct MarkedMoment;
}  // namespace models

namespace composite {

using PaintBox = foundation::DrawBox;

// The strip under a time chart that writes the buy/sell test's coded result line (Text).
PaintBox* TestResultStrip(const char* Name, QWidget* Parent, std::function<std::string()> Text);

// A chart's picture as the picture dialog asks (offered Width x Height): a BMP file, the
// clipboard, or the printer on 90 % of the page. Draw paints the chart over its rectangle.
void SaveChartPicture(QWidget* Parent, foundation::PictureOutputSettings* Settings, int Width, int Height,
                      const std::function<void(QPainter&, const QRect&)>& Draw);

// The pointer's release over a time chart showing bars First..Last: a click marks the moment
// under X and its nearest bar, a drag the bars P..Q (moment 1e10, bar -1, and a repaint of
// the charts); either is broadcast as MsgTimeClicked.
void MarkClickedOnChart(models::MarkedMoment& Clicked, const models::TFindDynamic& Model, int32_t First,
                        int32_t Last, int X, int Width, bool Click, int32_t P, int32_t Q);

}  // namespace composite
