/*
 * Checks chart axes, canvas helpers, coded and fitted text, and the export of lists to the
 * clipboard and to HTML. The drawing tests paint into images in memory and then look at single
 * pixels or at the outermost dark row or column. Where a tick's position matters, it is mostly
 * computed with ValueToPixel, so those tests judge which ticks are drawn and how long they are,
 * not the mapping itself. Text is judged by its extent or by counting coloured pixels, because the
 * shapes of letters depend on the font. The export tests compare complete output.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <set>
#include <string>
#include <vector>

#include "foundation/axes.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/pair_lists.h"
#include "foundation/typed_lists.h"
#include "platform/clipboard.h"
#include "support/test_support.h"

using namespace foundation;

namespace {

// Makes a white image of fixed resolution. The fill is needed because a new QImage has undefined
// contents.
QImage Canvas(int w, int h, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, format);
  // 3780 dots per metre are 96 per inch, which makes 12 points 16 pixels. The expected sizes of
  // labels and ticks rest on this.
  img.setDotsPerMeterX(3780);
  img.setDotsPerMeterY(3780);
  img.fill(Qt::white);
  return img;
}

// Runs one drawing on a fresh canvas and returns the result, so that two drawings can also be
// compared as whole images.
template <typename F>
QImage Drawn(int w, int h, F&& draw) {
  QImage img = Canvas(w, h);
  QPainter painter(&img);
  draw(painter);
  // The painter has to finish before the image is handed on; an image should not be passed around
  // while it is still being painted.
  painter.end();
  return img;
}

// White means exactly white, dark means a grey value below 100. A smoothed edge can be neither, so
// "not dark" does not imply "white". Pure red has the grey value 87 and counts as dark.
bool IsWhite(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }
bool IsDark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 100; }

// The rows of column x that are dark.
std::set<int> DarkRows(const QImage& img, int x) {
  std::set<int> rows;
  for (int y = 0; y < img.height(); ++y)
    if (IsDark(img, x, y)) rows.insert(y);
  return rows;
}

// Turns the step search into plain values. Ticks are consecutive whole numbers divided by Q, so
// the step is 1 / Q: for 0..1 Q is 10 and the number 3 gives 0.3. The range is half open, a tick
// at max being dropped.
std::vector<double> TickValues(double min, double max) {
  const TickSteps s = FindTickSteps(min, max);
  std::vector<double> values;
  // An invalid search gives no ticks; its other fields are not looked at.
  if (!s.Valid) return values;
  for (int64_t v = s.First; v <= s.Last; ++v)
    if (v / s.Q >= min && v / s.Q < max) values.push_back(v / s.Q);
  return values;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tick steps and the value axis

TEST(TickSteps, StepSearchOfTheValueAndScaleAxes) {
  struct Case {
    double min, max;
    std::vector<double> ticks;
  };
  // A range need not start at a tick: -3.5..3.5 begins at -3. For 0..1000 the step of 100 means a
  // Q of 0.01, so Q can be below 1.
  const Case cases[] = {
      {0, 1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
      {100, 101, {100, 100.1, 100.2, 100.3, 100.4, 100.5, 100.6, 100.7, 100.8, 100.9}},
      {0, 2, {0, 0.5, 1, 1.5}},  // two steps only: halved
      {0, 1000, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}},
      {-3.5, 3.5, {-3, -2, -1, 0, 1, 2, 3}},
      {0.0012, 0.0019, {0.0012, 0.0013, 0.0014, 0.0015, 0.0016, 0.0017, 0.0018}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    const std::vector<double> ticks = TickValues(c.min, c.max);
    // Stops here on a wrong count, since the loop below indexes both lists with the same number.
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
  }
  EXPECT_FALSE(FindTickSteps(5, 5).Valid);
  // The product exceeds the largest double and becomes infinity, so this asks for a range without
  // an end.
  EXPECT_FALSE(FindTickSteps(0, 1e300 * 1e10).Valid);
}

// Ticks of 3/4 of the unit p = 20 run inwards from the base line; the labels start at p.
TEST(ValueAxis, TicksAtTheStepValues) {
  // Both ranges have the length 1, so the ticks must fall on the same rows although the labels
  // differ in length.
  for (const auto& range : {std::pair{0.0, 1.0}, std::pair{100.0, 101.0}}) {
    const double min = range.first, max = range.second;
    SCOPED_TRACE(min);
    const QImage img =
        Drawn(60, 301, [&](QPainter& p) { DrawValueAxis(p, ScreenRect{0, 0, 60, 300}, 0, min, max, ""); });
    // Rows run downwards, so min maps to 300 and max to 0; the tick for k = 3 lies on row 300 - 90
    // = 210.
    std::set<int> expected;
    for (int k = 0; k < 10; ++k)
      expected.insert(ValueToPixel(300, 0, min, max, min + k * (max - min) / 10));
    // Column 10 lies within the ticks, which are 15 pixels long, and left of the labels starting
    // at 20. Comparing the whole set also rules out extra ticks.
    EXPECT_EQ(DarkRows(img, 10), expected);
    EXPECT_TRUE(IsDark(img, 1, 150));                 // the base line
    EXPECT_TRUE(IsWhite(img, 10, ValueToPixel(300, 0, min, max, max)));  // Max has no tick
  }
}

TEST(ValueAxis, RightSideAndEmptyRange) {
  const QImage right =
      Drawn(60, 301, [](QPainter& p) { DrawValueAxis(p, ScreenRect{0, 0, 60, 300}, 1, 0, 1, "%"); });
  EXPECT_TRUE(IsDark(right, 58, 150));
  EXPECT_TRUE(IsDark(right, 50, 300));  // the tick at 0, inwards from the right edge
  EXPECT_TRUE(IsWhite(right, 10, 300));
  const QImage none =
      Drawn(60, 301, [](QPainter& p) { DrawValueAxis(p, ScreenRect{0, 0, 60, 300}, 0, 1, 1, ""); });
  // With min equal to max nothing at all is drawn, not even the base line.
  EXPECT_EQ(none, Canvas(60, 301));
}

TEST(ScaleAxis, LabelledAndMinorTicks) {
  // 0..3 over 500 pixels, labels of 16 pixels: ticks at 0, 1, 2 of length 12, minor ticks every
  // 0.1 of length 5.
  const QImage img =
      Drawn(501, 60, [](QPainter& p) { DrawScaleAxis(p, ScreenRect{0, 0, 500, 60}, "", 0, 3); });
  for (double v : {0.0, 1.0, 2.0}) {
    // The values 0, 1 and 2 fall on columns 0, 167 and 333; row 12 is reached only by the long
    // ticks.
    const int x = ValueToPixel(0, 500, 0, 3, v);
    EXPECT_TRUE(IsDark(img, x, 12)) << v;
  }
  const int minor = ValueToPixel(0, 500, 0, 3, 0.5);
  // Row 4 lies inside a minor tick and row 10 beyond it, which tells it from a labelled one.
  EXPECT_TRUE(IsDark(img, minor, 4));
  EXPECT_TRUE(IsWhite(img, minor, 10));
  // 0.55 lies halfway between two minor ticks, about 8 pixels from each, so a finer step would
  // show here.
  EXPECT_TRUE(IsWhite(img, ValueToPixel(0, 500, 0, 3, 0.55), 4));
}

// The lowest row with a dark pixel, -1 when none.
int LowestDarkRow(const QImage& img) {
  // Searches upwards from the bottom, so the first hit is the lowest row and the search can end
  // there.
  for (int y = img.height() - 1; y >= 0; --y)
    for (int x = 0; x < img.width(); ++x)
      if (IsDark(img, x, y)) return y;
  return -1;
}

// The labels follow the area's size but stay at chart-scale size in tall areas, and the longest
// label with its tick stays inside the area however short or narrow it is.
TEST(ScaleAxis, LabelSizeBoundedByTheAreaAndTheFontCap) {
  struct Case {
    int width, height;
    double min, max;
    int lowestRowAtMost;  // where the drawing must end (the area's bottom, or above it)
  };
  // Areas of 60 rows or less, where the limit is the area's own height, sit beside tall ones with
  // a limit far above the bottom. In 500 by 300 the drawing must end by row 45.
  const Case cases[] = {
      {500, 60, 0, 3, 60},           {500, 300, 0, 3, 45},       {600, 150, 0.2, 1.2, 50},
      {900, 400, 0.05, 2.4, 55},     {300, 40, -1e6, 1e6, 40},   {100, 25, 0.001, 0.002, 25},
      {400, 12, 1000, 5000, 12},     {1500, 120, -3, 7, 50},
  };
  // 12 points at the canvas's 96 dots per inch: 12 * 96 / 72 = 16 pixels, without a remainder.
  const int capPixels = 12 * 96 / 72;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                 std::to_string(c.min) + ".." + std::to_string(c.max));
    const ScreenRect area{0, 0, c.width, c.height};
    // The canvas runs on below the area, where nothing may be drawn.
    const QImage img = Drawn(c.width + 1, c.height + 60, [&](QPainter& p) {
      // Asked with the same painter and arguments as the drawing below, so the height checked is
      // the one for this very axis.
      const int g = ScaleAxisLabelHeight(p, area, "", c.min, c.max);
      EXPECT_GE(g, 1);
      EXPECT_LE(g, capPixels);
      // Labels take at most half the area's height, at most 6 pixels in an area of 12 rows, but
      // never less than 1.
      EXPECT_LE(g, std::max(1, c.height / 2));
      DrawScaleAxis(p, area, "", c.min, c.max);
    });
    const int lowest = LowestDarkRow(img);
    // Row 0 holds the base line, so a result of 0 would mean an axis without ticks or labels.
    EXPECT_GE(lowest, 1);  // labels or ticks below the base line
    EXPECT_LE(lowest, c.lowestRowAtMost);
  }
}

// The rightmost column with a dark pixel, -1 when none.
int RightmostDarkColumn(const QImage& img) {
  for (int x = img.width() - 1; x >= 0; --x)
    for (int y = 0; y < img.height(); ++y)
      if (IsDark(img, x, y)) return x;
  return -1;
}

// In areas that would make them huge, the value and period axes' labels keep chart-scale size;
// in small areas they keep following the area.
TEST(AxisLabels, TallAreasKeepChartScaleSize) {
  struct Case {
    int height;
    int capped;
  };
  // Only heights above 16 change; zero and negative ones pass through untouched. A null painter is
  // accepted too, and the limit is then still 16.
  const Case cases[] = {{-3, -3}, {0, 0}, {1, 1}, {10, 10}, {16, 16}, {17, 16}, {80, 16}};
  for (const Case& c : cases) EXPECT_EQ(CapAxisLabelHeight(c.height, nullptr), c.capped) << c.height;

  // A value axis 200 wide over 900 rows: labels a fifteenth of the height would be 60 pixels
  // high and reach far into the area.
  const QImage value = Drawn(201, 901, [](QPainter& p) {
    DrawValueAxis(p, ScreenRect{0, 0, 200, 900}, 0, 0, 1, "");
  });
  // The lower bound asks for labels to be there at all, the upper one for small ones. The two
  // checks on the period axis below work the same way on rows.
  EXPECT_GT(RightmostDarkColumn(value), 16);
  EXPECT_LT(RightmostDarkColumn(value), 90);
  // A period axis 1000 wide and 400 high.
  const QImage period = Drawn(1001, 401, [](QPainter& p) {
    DrawPeriodAxis(p, ScreenRect{0, 0, 1000, 400}, 0, 5, 400, "");
  });
  EXPECT_GT(LowestDarkRow(period), 12);
  EXPECT_LT(LowestDarkRow(period), 70);
}

TEST(ZodiacStep, FirstStepThatFits) {
  struct Case {
    double pixels, min, max, unit;
    int step;
  };
  // With room for 12 labels, the step follows from the number of signs: 3600 / 30 = 120 signs need
  // a step of at least 10, and the first one that fits is 12. 36000 would need 100 and gets 24,
  // the largest step here. An empty range gives 1, a unit of zero 24.
  const Case cases[] = {
      {12, 0, 360, 30, 1},    {12, 0, 720, 30, 2},  {12, 0, 1080, 30, 3}, {12, 0, 3600, 30, 12},
      {12, 0, 36000, 30, 24}, {12, 5, 5, 30, 1},    {12, 0, 360, 0, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    EXPECT_EQ(ChooseZodiacStep(c.pixels, c.min, c.max, c.unit), c.step);
  }
}

TEST(ZodiacAxis, EverySignLabelledOverOneCircle) {
  TCorvaIntegerList ticks;
  // A leftover entry: it has to be gone afterwards, so the axis must empty the list before filling
  // it.
  ticks.Add(-1);
  const QImage img = Drawn(601, 100, [&](QPainter& p) {
    DrawZodiacAxis(p, ScreenRect{0, 0, 600, 100}, 0, 360, GlyphSettings{}, &ticks);
  });
  // Twelve signs have thirteen boundaries, as the one at 360 degrees is included, 600 / 12 = 50
  // pixels apart.
  ASSERT_EQ(ticks.Count(), 13);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(ticks.Get(i), 50 * i);
  // u = 5: sign ticks reach row 15; a whole circle has no 10-degree ticks.
  EXPECT_TRUE(IsDark(img, 50, 12));
  // 40 degrees is a multiple of 10 but no sign boundary, so any mark there would be a 10-degree
  // tick.
  EXPECT_TRUE(IsWhite(img, ValueToPixel(0, 600, 0, 360, 40), 3));
}

TEST(ZodiacAxis, HalfCircleTicksEveryTenDegrees) {
  // The list for tick positions is optional; here null is passed.
  const QImage img = Drawn(601, 100, [&](QPainter& p) {
    DrawZodiacAxis(p, ScreenRect{0, 0, 600, 100}, 0, 180, GlyphSettings{}, nullptr);
  });
  const int x40 = ValueToPixel(0, 600, 0, 180, 40);
  // Dark at row 3 and white at row 8: the 10-degree tick is there but shorter than a sign's.
  EXPECT_TRUE(IsDark(img, x40, 3));
  EXPECT_TRUE(IsWhite(img, x40, 8));
  EXPECT_TRUE(IsWhite(img, ValueToPixel(0, 600, 0, 180, 45), 3));  // 5 degrees only below 60
}

TEST(ZodiacAxis, WideSpanTakesEveryTwelfthSign) {
  TCorvaIntegerList ticks;
  // The image is dropped; only the positions reported in the list matter.
  Drawn(601, 100, [&](QPainter& p) {
    DrawZodiacAxis(p, ScreenRect{0, 0, 600, 100}, 0, 3600, GlyphSettings{}, &ticks);
  });
  // 3600 degrees are 120 signs of 5 pixels each. Every twelfth gives steps of 60 pixels and, with
  // both ends, 11 ticks.
  ASSERT_EQ(ticks.Count(), 11);
  EXPECT_EQ(ticks.Get(1), 60);
}

TEST(ZodiacAxis, NarrowSpanFallsBackToDegrees) {
  // 11..13 degrees: no sign, no 10- or 5-degree point; a degree scale with ticks every 0.5.
  TCorvaIntegerList ticks;
  const QImage img = Drawn(601, 60, [&](QPainter& p) {
    DrawZodiacAxis(p, ScreenRect{0, 0, 600, 60}, 11, 13, GlyphSettings{}, &ticks);
  });
  // The list reports sign ticks only, so it stays empty even though the degree scale has drawn its
  // own.
  EXPECT_EQ(ticks.Count(), 0);
  // 13 is not tried: it is the upper end of the range.
  for (double v : {11.0, 11.5, 12.0, 12.5}) EXPECT_TRUE(IsDark(img, ValueToPixel(0, 600, 11, 13, v), 8)) << v;
}

TEST(PeriodAxis, LabelsTheCommonestPeriodsFirst) {
  TCorvaDoubleAndStringList labels;
  // The positions are logarithmic, so 1d, with logarithm 0, falls on the axis's start.
  PeriodAxisLabels(0, 1, 10000, "", 0, 1000, labels);
  std::vector<std::string> names;
  for (int32_t i = 0; i < labels.Count(); ++i) names.push_back(labels.Items(i).Name);
  // The order is one of importance and not of position: 10d comes before 7d and 5d. The blank
  // names are entries without text, which the labelled axis draws as shorter ticks.
  const std::vector<std::string> expected = {"1d",  "10d", "7d", "5d", "15d", "20d", "30d",
                                             "50d", "100d", "200d", "1y", " ", " ", " ",
                                             " ",  " ",   " ",  " ",  " ",  " ",  " ", " "};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(labels.Items(0).Value, 0);
  EXPECT_EQ(labels.Items(1).Value, 250);  // ln 10 / ln 10000 of 1000 pixels
  // The same list is passed again without being emptied; the call replaces its contents.
  PeriodAxisLabels(1, 1, 100, " bars", 0, 100, labels);
  ASSERT_GT(labels.Count(), 2);
  EXPECT_EQ(labels.Items(1).Name, "3 bars");
  // A range starting at 0 has no logarithm, so the list comes back empty, and the labels of the
  // call before are gone.
  PeriodAxisLabels(0, 0, 100, "", 0, 100, labels);
  EXPECT_EQ(labels.Count(), 0);
}

TEST(LabelledAxis, TicksForBlankLabels) {
  TCorvaDoubleAndStringList labels;
  // The axis runs from 0 to 400 over 400 pixels, so each value is also its column.
  labels.Add("Text", 0, 100);
  labels.Add(" ", 0, 200);
  labels.Add("-", 0, 300);
  labels.Add("Max", 0, 400);  // at Max: left out
  const QImage img = Drawn(401, 100, [&](QPainter& p) {
    DrawLabelledAxis(p, ScreenRect{0, 0, 400, 100}, labels, 0, 400);
  });
  // p = 16 (20 capped at 12 points): labelled ticks reach row 12, blank ones row 8; the text
  // starts at row 12.
  EXPECT_TRUE(IsDark(img, 100, 11));
  EXPECT_TRUE(IsDark(img, 200, 7));
  EXPECT_TRUE(IsWhite(img, 200, 11));
  // An entry named "-" gets no tick of the labelled length.
  EXPECT_TRUE(IsWhite(img, 300, 11));
  EXPECT_TRUE(IsWhite(img, 400, 5));
  bool text = false;
  // Looks for any dark pixel in a window around column 100 below the tick, since the exact pixels
  // of the letters depend on the font.
  for (int y = 13; y < 60; ++y)
    for (int x = 90; x < 112; ++x) text = text || IsDark(img, x, y);
  EXPECT_TRUE(text);
}

// ---------------------------------------------------------------------------------------------
// Lines, context and text

TEST(CanvasHelpers, BlendedLineRunsFromColourToColour) {
  // Colours are written with blue in the high byte, so 0x0000FF is red and 0xFF0000 blue. The line
  // must run from red on the left to blue on the right.
  const QImage img = Drawn(101, 5, [](QPainter& p) {
    DrawBlendedLine(p, QPoint(0, 2), QPoint(100, 2), 0x0000FF, 0xFF0000, 10);
  });
  // Sampled near the ends and with wide limits, because the colour has already moved a little
  // there.
  EXPECT_GT(qRed(img.pixel(5, 2)), 200);
  EXPECT_LT(qBlue(img.pixel(5, 2)), 60);
  EXPECT_GT(qBlue(img.pixel(98, 2)), 200);
  EXPECT_LT(qRed(img.pixel(98, 2)), 60);
}

TEST(CanvasHelpers, MonochromeContextKeepsBlack) {
  QImage mono(20, 20, QImage::Format_Mono);
  QPainter p(&mono);
  CanvasCtx ctx;
  ctx.Canvas = &p;
  CanvasCtxInit(ctx);
  EXPECT_EQ(ctx.NumColors, 2);
  p.setPen(Qt::black);
  // Red is asked for but the pen stays black, as a device with two colours could not show it; the
  // line style is still taken over.
  CanvasCtxSetPen(ctx, Qt::DashLine, 2, 0x0000FF);
  EXPECT_EQ(p.pen().color(), QColor(Qt::black));
  EXPECT_EQ(p.pen().style(), Qt::DashLine);
  p.end();

  QImage colour = Canvas(20, 20);
  QPainter q(&colour);
  // The context keeps a pointer to the painter and facts about its device, so after a change of
  // painter it has to be initialised again.
  ctx.Canvas = &q;
  CanvasCtxInit(ctx);
  EXPECT_EQ(ctx.AspectX, ctx.AspectY);
  CanvasCtxStyledLine(ctx, 0, 10, 19, 10, Qt::SolidLine, 1, 0x0000FF);
  CanvasCtxEllipse(ctx, 10, 10, 5, 3);
  q.end();
  EXPECT_EQ(colour.pixel(2, 10), qRgb(255, 0, 0));
  EXPECT_EQ(colour.pixel(10, 7), qRgb(255, 0, 0));  // the top of the ellipse
  // Row 9 lies inside the ellipse, between its top at row 7 and the line at row 10: the outline is
  // drawn and the inside is not filled.
  EXPECT_TRUE(IsWhite(colour, 10, 9));
}

TEST(CanvasHelpers, ArrowLeavesAWidePen) {
  QImage img = Canvas(120, 120);
  QPainter p(&img);
  DrawArrow(p, 10, 60, 110, 60, 0.2);
  // The arrow changes the caller's pen and does not put it back, so code drawing afterwards has to
  // set its own.
  EXPECT_EQ(p.pen().width(), 3);
  p.end();
  // The tip (105, 60) is 95 % of the way; the head strokes go back 19 pixels at 30 degrees,
  // to (89, 50) and (89, 70).
  EXPECT_TRUE(IsDark(img, 60, 61));  // the wide shaft
  // At column 97, 8 of the 16 columns back from the tip, a head stroke is 4 to 5 rows off the
  // shaft. Three rows are accepted to allow for rounding.
  EXPECT_TRUE(IsDark(img, 97, 54) || IsDark(img, 97, 55) || IsDark(img, 97, 56));
  EXPECT_TRUE(IsDark(img, 97, 64) || IsDark(img, 97, 65) || IsDark(img, 97, 66));
  EXPECT_TRUE(IsWhite(img, 97, 50));
}

TEST(CanvasHelpers, IntervalBar) {
  const ScreenRect r{0, 0, 100, 10};
  // An empty value range and a missing start both leave the canvas as it was, which comparing
  // whole images proves.
  EXPECT_EQ(Drawn(100, 10, [&](QPainter& p) { DrawIntervalBar(p, r, 2, 3, 5, 5); }), Canvas(100, 10));
  EXPECT_EQ(Drawn(100, 10, [&](QPainter& p) { DrawIntervalBar(p, r, MissingValue, 3, 0, 10); }),
            Canvas(100, 10));
  // The range 0..10 covers 100 pixels, so the interval 2..5 runs from column 20 to 50. The three
  // samples take the background at 5, the inside at 35 and the left edge at 20.
  const QImage img = Drawn(100, 10, [&](QPainter& p) { DrawIntervalBar(p, r, 2, 5, 0, 10); });
  EXPECT_EQ(img.pixel(5, 5), qRgb(177, 176, 255));
  EXPECT_EQ(img.pixel(35, 5), qRgb(255, 255, 0));
  EXPECT_EQ(img.pixel(20, 5), qRgb(255, 0, 0));
}

TEST(CodedText, RedBoldQuestionMarkThenTheFontComesBack) {
  QImage img = Canvas(60, 40);
  QPainter p(&img);
  QFont font("DejaVu Sans");
  font.setPixelSize(20);
  p.setFont(font);
  p.setPen(Qt::black);
  // The length is given so that it does not depend on how the literal ends.
  TextOutCoded(p, 5, 5, std::string("\x02\x15?", 3));
  // Changes made by codes must not outlive the call: the caller's font and pen are back
  // afterwards.
  EXPECT_FALSE(p.font().bold());
  EXPECT_EQ(p.pen().color(), QColor(Qt::black));
  p.end();
  int red = 0, black = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      // Counts exact colours only, leaving out smoothed edge pixels. No pure black pixel means
      // nothing was drawn with the caller's own pen.
      red += img.pixel(x, y) == qRgb(255, 0, 0);
      black += img.pixel(x, y) == qRgb(0, 0, 0);
    }
  EXPECT_GT(red, 10);
  EXPECT_EQ(black, 0);
}

TEST(CodedText, CodesAfterTextStartFromTheSavedFont) {
  // Blue "a", then the run restore+red: "b" must be red and not blue-tinted, and plain.
  QImage img = Canvas(80, 40);
  QPainter p(&img);
  QFont font("DejaVu Sans");
  font.setPixelSize(20);
  p.setFont(font);
  // The literals are split because a hexadecimal escape takes in every hex digit that follows:
  // joined, the first code and the letter a would become one character.
  TextOutCoded(p, 5, 5, std::string("\x01" "a\x15\x02" "b", 5));
  p.end();
  int blue = 0, red = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) {
      blue += img.pixel(x, y) == qRgb(0, 0, 255);
      red += img.pixel(x, y) == qRgb(255, 0, 0);
    }
  EXPECT_GT(blue, 5);
  EXPECT_GT(red, 5);
}

TEST(FittedText, ShrinksIntoTheBox) {
  const ScreenRect box{10, 10, 110, 50};
  // The "&" starts a new line. The image leaves a margin on every side of the box, so text that
  // runs over its edge would show.
  const QImage img =
      Drawn(200, 100, [&](QPainter& p) { DrawFittedText(p, box, 0, "Forecast&two lines", 0); });
  int inside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      if (!IsDark(img, x, y)) continue;
      const bool in = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
      // Stops at the first stray pixel instead of reporting each one.
      ASSERT_TRUE(in) << x << "," << y;
      ++inside;
    }
  // Without this check a drawing that stayed blank would pass.
  EXPECT_GT(inside, 20);
}

TEST(FittedText, FitFontHeightEndsForAnyFactor) {
  QImage img = Canvas(10, 10);
  QPainter p(&img);
  // A search that only multiplies or divides by the factor stands still at 1.0 and goes the wrong
  // way for either 2.0 or 0.5. Each must still end, with a height of at least 1.
  for (double factor : {2.0, 1.0, 0.5}) {
    SCOPED_TRACE(factor);
    const int h = FitFontHeight(30, 200, "Some text", p, factor);
    EXPECT_GE(h, 1);
    // Measures with the painter's font, so the fitted height must have been left on the painter.
    // The two functions take height and width in opposite order.
    EXPECT_TRUE(TextFits("Some text", p, 200, 30));
  }
  // Eight lines do not fit into 30 pixels of height with the font the last round left.
  EXPECT_FALSE(TextFits("a&b&c&d&e&f&g&h", p, 200, 30));
}

// ---------------------------------------------------------------------------------------------
// Clipboard and HTML

TEST(ListExport, LinesToTheClipboard) {
  platform::SetClipboardText("before");
  // An empty list leaves the clipboard alone instead of emptying it.
  CopyStringsToClipboard({});
  EXPECT_EQ(platform::ClipboardText(), "before");
  CopyStringsToClipboard({"a", "Янв"});
  // Every line, the last one too, ends with a carriage return and line feed.
  EXPECT_EQ(platform::ClipboardText(), "a\r\nЯнв\r\n");
}

TEST(HtmlExport, CodedTextBecomesFontTagsAndEscapedText) {
  std::string d = "old";
  // The code for the closing tag is a zero byte, so the length has to be given; a plain literal
  // would end before it. The old contents of d are replaced, not added to.
  CodedTextToHtml(std::string("\x01x\x00", 3), d);
  EXPECT_EQ(d, "<font color=blue>x</font>");
  CodedTextToHtml("\x02<b>&\"\x03\x15Янв", d);
  // Without the closing code the font tag stays open at the end. The two codes after the text
  // leave nothing in the output.
  EXPECT_EQ(d, "<font color=red>&lt;b&gt;&amp;&quot;Янв");
}

TEST(HtmlExport, TablesEscapeEveryCell) {
  const std::vector<std::vector<std::string>> cells = {{"Date", "Close"}, {"<1>", "a&b"}};
  // The table functions ask by column and then row, while the data are stored row by row.
  auto cell = [&](int col, int row) { return cells[row][col]; };
  std::vector<std::string> f;
  CellsToHtmlTable(cell, 2, 2, f);
  const std::vector<std::string> plain = {
      "<table border=\"1\" cellspacing=\"1\">", "<tr>", "<td>Date</td>", "<td>Close</td>",
      "</tr>", "<tr>", "<td>&lt;1&gt;</td>", "<td>a&amp;b</td>", "</tr>", "</table>"};
  EXPECT_EQ(f, plain);

  // Emptied first, so the comparison below holds only the grid's lines.
  f.clear();
  // Each column is written one pixel wider than given, 51 and 31, and the table's width is their
  // sum, 82. The extra attribute goes to the cells of the first row only, with one header row and
  // no header columns asked for.
  GridCellsToHtmlTable(cell, 2, 2, {50, 30}, f, 0, 1, " bgcolor=\"#C0C0C0\"");
  const std::vector<std::string> grid = {
      "<table border=\"1\" cellspacing=\"1\" width=\"82\">",
      "<tr>",
      "<td width=\"51\" bgcolor=\"#C0C0C0\">Date</td>",
      "<td width=\"31\" bgcolor=\"#C0C0C0\">Close</td>",
      "</tr>",
      "<tr>",
      "<td width=\"51\">&lt;1&gt;</td>",
      "<td width=\"31\">a&amp;b</td>",
      "</tr>",
      "</table>"};
  EXPECT_EQ(f, grid);
}

TEST(HtmlExport, SavedListIsUtf8WithItsCharset) {
  const std::string file = testing_support::TestHome() + "Reports/list.htm";
  // The font name goes into an attribute, so its quotes have to be escaped as well; each line
  // becomes a row with a single cell.
  ASSERT_TRUE(SaveLinesAsHtml("Font \"A\"", {"Янв <1>", "x"}, file));
  const std::string expected =
      "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>"
      "<BODY>\r\n"
      "<p><font face=\"Font &quot;A&quot;\">\r\n"
      "<table border=\"1\" cellspacing=\"1\">\r\n"
      "<tr>\r\n<td>Янв &lt;1&gt;</td>\r\n</tr>\r\n"
      "<tr>\r\n<td>x</td>\r\n</tr>\r\n"
      "</table>\r\n</p>\r\n";
  // Compares the raw bytes, so the UTF-8 text and the line ends are checked exactly as written.
  EXPECT_EQ(testing_support::ReadFileBytes(file), expected);
}
