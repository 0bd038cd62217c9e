#pragma once
// A box the composite windows draw themselves: its picture and its mouse handed to the window
// that owns it.

#include <QWidget>
#include <functional>
#include <string>

class QPainter;

namespace foundation {
struct PictureOutputSettings;
}
namespace models {
class TFindDynamic;
struct MarkedMoment;
}  // namespace models

namespace composite {

class PaintBox : public QWidget {
  Q_OBJECT
 public:
  using Paint = std::function<void(QPainter&, int Width, int Height)>;
  using Mouse = std::function<void(int X, int Y, int Width, int Height, Qt::MouseButton Button)>;

  PaintBox(const char* Name, QWidget* parent);

  Paint OnPaint;
  Mouse OnPress, OnMove, OnRelease;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// The strip under a time chart that writes the buy/sell test's coded result line (Text).
class PaintBox;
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
