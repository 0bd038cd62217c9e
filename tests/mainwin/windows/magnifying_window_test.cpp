// The magnifying window's bar box: its background alone while no range is drawn, green bars for
// a positive balance, red for a negative one, nothing for a bar that balances to 0.

#include <QImage>
#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "mainwin/windows/magnifying_window.h"

namespace {

class Grid : public foundation::ModelGridView {
 public:
  const foundation::PriceSeriesView* PriceSet() const override { return nullptr; }
  double GridStart() const override { return 0; }
  double GridEnd() const override { return 1; }
  int32_t GridCount() const override { return 5; }
};

struct Box {
  Grid grid;
  models::TBlackBoxVeights weights;
  uint8_t mode = models::OwnAspectWeights;
  mainwin::TSS_S2 window;
  Box()
      : window({&grid, &weights, &mode,
                [](int32_t Bar, std::vector<mainwin::MagnifyHit>& Hits) {
                  // Bar 2 positive, bar 3 balanced, bar 4 negative.
                  if (Bar == 2) Hits.push_back({1, 0, 1, 0});
                  if (Bar == 3) Hits.insert(Hits.end(), {{1, 0, 1, 0}, {2, 0, 1, 0}});
                  if (Bar == 4) Hits.push_back({2, 0, 1, 0});
                },
                {}}) {
    weights.SetPair(0, 1, 0, 1, 10);
    weights.SetPair(0, 2, 0, 1, -10);
  }
  QImage Paint() {
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter p(&image);
    window.PaintBars(p, image.width(), image.height());
    return image;
  }
};

// The colours found in pixel column X.
std::set<QRgb> ColumnColours(const QImage& Image, int X) {
  std::set<QRgb> c;
  for (int y = 0; y < Image.height(); ++y) c.insert(Image.pixel(X, y));
  return c;
}

TEST(MagnifyingWindow, DrawsTheBalanceOfEachBarInsideTheRange) {
  Box box;
  const QRgb background = foundation::BgrToQColor(mainwin::MagnifyBackground).rgb();
  const QRgb plus = foundation::BgrToQColor(mainwin::MagnifyPlusColour).rgb();
  const QRgb minus = foundation::BgrToQColor(mainwin::MagnifyMinusColour).rgb();
  // No range yet: the background alone.
  QImage image = box.Paint();
  for (int x : {0, 37, 50, 62, 99}) EXPECT_EQ(ColumnColours(image, x), std::set<QRgb>{background});

  box.window.SetRange(1, 5, true);
  image = box.Paint();
  // Bars 1..5 over 100 columns: bar 2 at column 25, bar 3 at 50, bar 4 at 74.
  EXPECT_TRUE(ColumnColours(image, 25).count(plus));
  EXPECT_FALSE(ColumnColours(image, 25).count(minus));
  EXPECT_EQ(ColumnColours(image, 50), std::set<QRgb>{background});
  EXPECT_TRUE(ColumnColours(image, 74).count(minus));
  EXPECT_FALSE(ColumnColours(image, 74).count(plus));
  // The green bar stands above the red one's top: both start at the balance 0.
  int greenBottom = -1, redTop = image.height();
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixel(25, y) == plus) greenBottom = y;
    if (image.pixel(74, y) == minus) redTop = std::min(redTop, y);
  }
  EXPECT_LE(greenBottom, redTop + 1);

  box.window.SetRange(1, 5, false);
  EXPECT_EQ(ColumnColours(box.Paint(), 25), std::set<QRgb>{background});
}

}  // namespace
