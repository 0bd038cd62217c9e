// The ratio bar of a hypothesis: its text, its colours and the length of the bar.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "eventtests/hypothesis_list.h"
#include "eventtests/hypothesis_ratio_bar.h"
#include "foundation/colour.h"

namespace {

using eventtests::HypothesisRecord;

// Only the fields given here are set; the rest of the record keeps its defaults. A Band of 0 suits
// the tests that look at the text or the bar alone.
HypothesisRecord Rec(double Ratio, int32_t Hits, double Band = 0) {
  HypothesisRecord r;
  r.Ratio = Ratio;
  r.Hits = Hits;
  r.Band = Band;
  return r;
}

TEST(RatioBar, TheTextIsCutToTwelveCharacters) {
  // The whole text would take thirteen characters, so the closing bracket is lost; with two digits
  // of hits, as in the next case, it just fits.
  EXPECT_EQ(eventtests::RatioBarText(Rec(1.25, 121)), " 25.00% (121");
  EXPECT_EQ(eventtests::RatioBarText(Rec(1.25, 12)), " 25.00% (12)");
  // A ratio below 1 is shown by its reciprocal: 1 / 0.8 = 1.25, hence the same 25.00% as above.
  EXPECT_EQ(eventtests::RatioBarText(Rec(0.8, 3)), " 25.00% (3)");
}

TEST(RatioBar, ColoursFollowTheRatio) {
  using foundation::Rgb;
  struct Case {
    double ratio;
    int32_t plain, selected, text;
  };
  // Colours hold blue in the high byte, as BgrToQColor reads them, so 0x800000 is a dark blue. The
  // pair 1.99 and 2 shows that the last colour starts exactly at 2.
  const Case cases[] = {
      {0, 0xFFFFFF, foundation::ColorSilver, 0},
      {0.3, 0x800000, Rgb(206, 255, 127), 0},
      {0.5, foundation::ColorBlue, Rgb(206, 255, 254), 0},
      {1, foundation::ColorSilver, Rgb(142, 192, 192), 0},
      {1.99, foundation::ColorRed, Rgb(205, 0, 0), foundation::ColorYellow},
      {2, foundation::ColorPurple, Rgb(78, 0, 128), 0xFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eventtests::RatioBarColoursOf(c.ratio, false).Fill, c.plain) << c.ratio;
    EXPECT_EQ(eventtests::RatioBarColoursOf(c.ratio, true).Fill, c.selected) << c.ratio;
    EXPECT_EQ(eventtests::RatioBarColoursOf(c.ratio, false).Text, c.text) << c.ratio;
  }
}

// The length of the bar from Left + 1: its last pixel along a row clear of the text (the band's
// green lines may cross it).
int FilledLength(const HypothesisRecord& R) {
  QImage image(152, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter must end before the pixels are read, hence the inner block.
    QPainter p(&image);
    eventtests::DrawRatioBar(p, R, {0, 0, 152, 20}, false);
  }
  const QRgb fill = foundation::BgrToQColor(eventtests::RatioBarColoursOf(R.Ratio, false).Fill).rgb();
  int n = 0;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, 1) == fill) n = x;
  return n;
}

TEST(RatioBar, RatioTwoFillsTheWidthAndRatioOneHalfOfIt) {
  // One pixel at each side leaves 150 of the 152, or 75 for each unit of ratio. Ratio 9 is held at
  // the full width, and 1.5 * 75 = 112.5 is cut to 112.
  EXPECT_EQ(FilledLength(Rec(2, 5)), 150);
  EXPECT_EQ(FilledLength(Rec(9, 5)), 150);
  EXPECT_EQ(FilledLength(Rec(1.5, 5)), 112);
  EXPECT_EQ(FilledLength(Rec(1, 5)), 75);
  EXPECT_NEAR(FilledLength(Rec(0.4, 5)), 30, 1);
}

TEST(RatioBar, TheBandsEdgesAreGreenLines) {
  QImage image(152, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    eventtests::DrawRatioBar(p, Rec(0.5, 5, 0.2), {0, 0, 152, 20}, false);
  }
  const QRgb green = foundation::BgrToQColor(0x008000).rgb();
  std::vector<int> lines;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, 2) == green) lines.push_back(x);
  // The band lies around ratio 1, not around the record's own 0.5: 1 + 75 * 0.8 = 61 and 1 + 75 *
  // 1.2 = 91.
  EXPECT_EQ(lines, (std::vector<int>{61, 91}));
}

}  // namespace
