// Chart wheels drawn into pictures: chart 1 as the program starts it, a crowded stellium, the
// two-ring style, and the pixel facts the drawing fixes. The pictures are saved in the test's
// program folder for a look (QUARVEL_KEEP_PICTURES=<folder> keeps them there instead).

#include "chartdata/wheel_drawing.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <functional>
#include <vector>

#include "astro/chart_computation.h"
#include "foundation/missing_value.h"
#include "foundation/point_formula.h"
#include "wheel_test_support.h"

namespace {

using namespace chartdata;
using chartdata_test::WheelFixture;
using foundation::ChartRecord;

class WheelDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(chartdata_test::LoadSymbolFont()); }

  QImage Draw(const ChartRecord& chart, const astro::AspectList& aspects, int size,
              const std::string& picture = {}) {
    QImage image = chartdata_test::WhitePicture(size, size);
    QPainter p(&image);
    ResetWheelContext(ctx);
    DrawChartWheel(ctx, chart, aspects, p, {0, 0, size, size}, options, f.Settings(), last);
    p.end();
    if (!picture.empty()) image.save(chartdata_test::PicturePath(picture));
    return image;
  }

  // The ink of the glyph drawn for a slot of ring 1, from where the drawing recorded it.
  QRect GlyphInk(int slot) const {
    const WheelPair pos = ctx.GlyphPos[0][slot];
    const WheelPair size = ctx.GlyphSize[0][slot];
    QFont font("CorvaFont");
    font.setPixelSize(size.X);  // the glyphs are one em wide
    const QFontMetrics m(font);
    const QChar glyph(f.records.glyphs.ObjectFontSpecs[slot].Ch);
    return m.boundingRect(glyph).translated(pos.X, pos.Y + m.ascent());
  }

  WheelFixture f;
  WheelContext ctx;
  WheelDrawOptions options;
  foundation::ObjectArray last{};
};

int CountPixels(const QImage& image, const std::function<bool(QColor)>& wanted) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (wanted(image.pixelColor(x, y))) ++n;
  return n;
}

bool Yellow(QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() < 40; }

TEST_F(WheelDrawing, StartUpChartDrawsTheSameWithTheSameSeed) {
  const ChartRecord chart = chartdata_test::StartUpChart(f.records);
  const astro::AspectList aspects = chartdata_test::ChartAspects(chart, f.records);
  ASSERT_GT(aspects.Count, 0);
  const QImage first = Draw(chart, aspects, 1000, "start_up_chart.png");
  EXPECT_EQ(last, chart.GeoLon);  // the longitudes of the chart last drawn
  f.random.Seed(12345);
  EXPECT_EQ(Draw(chart, aspects, 1000), first);
  // Every drawn object's glyph was recorded; a slot not switched on was not.
  for (int slot = 0; slot <= 9; ++slot) EXPECT_GT(ctx.GlyphSize[0][slot].X, 0) << slot;
  EXPECT_EQ(ctx.GlyphSize[0][12].X, 0);
  // Without the objects the longitudes are copied all the same.
  options.Parts = {WheelPartZodiac};
  last.fill(0);
  Draw(chart, aspects, 400);
  EXPECT_EQ(last, chart.GeoLon);
}

TEST_F(WheelDrawing, NoTwoGlyphsOfACrowdedStelliumOverlap) {
  ChartRecord chart = chartdata_test::StartUpChart(f.records);
  // Four objects within two degrees in house 1, by the Ascendant at the left, and four in
  // house 5, at the lower right.
  const double first[] = {113, 113.5, 114.2, 115};
  for (int k = 0; k < 4; ++k) chart.GeoLon[1 + k] = first[k];
  const double fifth[] = {229, 229.6, 230.4, 231};
  for (int k = 0; k < 4; ++k) chart.GeoLon[5 + k] = fifth[k];
  Draw(chart, astro::AspectList{}, 800, "stellium.png");
  std::vector<int> drawn;
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    if (chart.ObjectFlags[slot] && (slot < 18 || slot > 29)) drawn.push_back(slot);
  for (int a : drawn)
    for (int b : drawn)
      if (a < b) {
        EXPECT_FALSE(GlyphInk(a).intersects(GlyphInk(b))) << a << " and " << b;
      }
}

TEST_F(WheelDrawing, TheLaneLayoutKeepsTheObjectsOrder) {
  ChartRecord chart = chartdata_test::StartUpChart(f.records);
  const double lons[] = {113, 113.5, 114.2, 115, 115.3};
  for (int k = 0; k < 5; ++k) chart.GeoLon[1 + k] = lons[k];
  f.styles.WheelStyle1.Radial_Font_Presentation = 0;
  Draw(chart, astro::AspectList{}, 800, "stellium_lanes.png");
  // Whatever lanes they take, the glyphs follow each other counter-clockwise in the order of
  // their objects.
  auto screenAngle = [&](int slot) {
    const WheelPair pos = ctx.GlyphPos[0][slot];
    const WheelPair size = ctx.GlyphSize[0][slot];
    return std::atan2(ctx.WheelCentreY - (pos.Y + size.Y / 2.0),
                      pos.X + size.X / 2.0 - ctx.WheelCentreX);
  };
  for (int slot = 2; slot <= 5; ++slot)
    EXPECT_GT(std::fmod(screenAngle(slot) - screenAngle(slot - 1) + 4 * M_PI, 2 * M_PI), 0)
        << slot;
  for (int slot = 2; slot <= 5; ++slot)
    EXPECT_LT(std::fmod(screenAngle(slot) - screenAngle(slot - 1) + 4 * M_PI, 2 * M_PI), M_PI)
        << slot;
}

TEST_F(WheelDrawing, MarkDotsOnlyOnWheelsOfMoreThan150Pixels) {
  const ChartRecord chart = chartdata_test::StartUpChart(f.records);
  EXPECT_EQ(CountPixels(Draw(chart, astro::AspectList{}, 300), Yellow), 0);
  EXPECT_GT(CountPixels(Draw(chart, astro::AspectList{}, 304), Yellow), 0);
}

TEST_F(WheelDrawing, AChartWithoutHousesDrawsThePlainZodiac) {
  ChartRecord chart = chartdata_test::StartUpChart(f.records);
  // The pale house colour of houses 2, 6 and 10 (the second element colour).
  const QColor pale = foundation::BgrToQColor(foundation::BlendColor(
      foundation::Rgb(255, 255, 255), f.records.display.WheelColours.ZodiacColor[1], 0, 1, 0.32));
  auto isPale = [&](QColor c) { return c == pale; };
  EXPECT_GT(CountPixels(Draw(chart, astro::AspectList{}, 500), isPale), 0);
  chart.GeoLon[foundation::CuspSlot(5)] = foundation::MissingValue;
  EXPECT_EQ(CountPixels(Draw(chart, astro::AspectList{}, 500), isPale), 0);
  // The Ascendant still turns the wheel.
  EXPECT_DOUBLE_EQ(ctx.Rotation, chart.GeoLon[foundation::SlotAscendant]);
}

TEST_F(WheelDrawing, TheZodiacRunsClockwiseWithTheAscendantAtTheRightWithoutLeftRightCircle) {
  const ChartRecord chart = chartdata_test::StartUpChart(f.records);
  Draw(chart, astro::AspectList{}, 600);
  EXPECT_LT(ctx.GlyphPos[0][foundation::SlotAscendant].X, ctx.WheelCentreX);
  // The cusp of house 2 below the Ascendant: counter-clockwise.
  EXPECT_GT(ctx.GlyphPos[0][foundation::CuspSlot(2)].Y, ctx.WheelCentreY);
  EXPECT_LT(ctx.GlyphPos[0][foundation::CuspSlot(2)].X, ctx.WheelCentreX);
  f.records.display.Left_Right_Circle = false;
  Draw(chart, astro::AspectList{}, 600);
  EXPECT_GT(ctx.GlyphPos[0][foundation::SlotAscendant].X, ctx.WheelCentreX);
  EXPECT_GT(ctx.GlyphPos[0][foundation::CuspSlot(2)].Y, ctx.WheelCentreY);
  EXPECT_GT(ctx.GlyphPos[0][foundation::CuspSlot(2)].X, ctx.WheelCentreX);
}

TEST_F(WheelDrawing, ARetrogradePlanetWithItsTextOnTheRightHasItNeverBelow) {
  ChartRecord chart = chartdata_test::StartUpChart(f.records);
  f.styles.WheelStyle1.Radial_Font_Presentation = 0;
  // Mars in the lower right quarter (house 6), retrograde; Jupiter beside it, direct.
  const double house6 = chart.GeoLon[foundation::CuspSlot(6)] + 3;
  chart.GeoLon[foundation::SlotMars] = house6;
  chart.Speed[foundation::SlotMars] = -0.3;
  chart.GeoLon[foundation::SlotJupiter] = house6 + 10;
  chart.Speed[foundation::SlotJupiter] = 0.1;
  Draw(chart, astro::AspectList{}, 600);
  EXPECT_EQ(ctx.TextRight[foundation::SlotMars], 1);
  EXPECT_EQ(ctx.TextBelow[foundation::SlotMars], 0);
  EXPECT_EQ(ctx.TextRight[foundation::SlotJupiter], 1);
  EXPECT_EQ(ctx.TextBelow[foundation::SlotJupiter], 1);
}

TEST_F(WheelDrawing, AspectLinesEndOnTheirCircleAndOnlyTheAskedKindsAreDrawn) {
  const ChartRecord chart = chartdata_test::StartUpChart(f.records);
  // Every aspect in pure green.
  for (auto& font : f.records.glyphs.AspectFontSpecs) font.Color = foundation::Rgb(0, 255, 0);
  auto green = [](QColor c) { return c.green() > 200 && c.red() < 120 && c.blue() < 120; };
  astro::AspectList aspects = chartdata_test::ChartAspects(chart, f.records);
  ASSERT_GT(aspects.Count, 0);
  const QImage image = Draw(chart, aspects, 600);
  const double radius = ctx.WheelRadius * f.styles.WheelStyle1.R_Aspect /
                        double(f.styles.WheelStyle1.RMax);
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (green(image.pixelColor(x, y)))
        (std::hypot(x - ctx.WheelCentreX, y - ctx.WheelCentreY) <= radius + 1.5 ? inside
                                                                                : outside)++;
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  // The aspects between two charts are not part of one chart's wheel.
  for (int k = 0; k < aspects.Count; ++k) aspects.Entries[k].Kind = astro::AspectBetweenCharts;
  EXPECT_EQ(CountPixels(Draw(chart, aspects, 600), green), 0);
}

TEST_F(WheelDrawing, TwoRingsPlaceTheSecondChartOnTheOuterRing) {
  const ChartRecord natal = chartdata_test::StartUpChart(f.records);
  ChartRecord transit = natal;
  transit.Year = 2025;
  transit.Month = 8;
  static const foundation::PlanetaryPictureRecord picture;
  astro::ComputeChartWithSpeeds(transit, 0, 1, astro::ChartSettings{f.records.calc, picture});
  WheelRings rings;
  rings.Positions1 = natal.GeoLon;
  rings.Flags1 = natal.ObjectFlags;
  rings.Speeds1 = natal.Speed;
  rings.TwoRings = true;
  rings.Positions2 = transit.GeoLon;
  rings.Flags2 = transit.ObjectFlags;
  rings.Speeds2 = transit.Speed;
  astro::AspectList aspects;
  const astro::AspectSettings settings{f.records.aspects, f.records.calc,
                                       picture.PlanetaryPictureObjects};
  astro::FindChartAspects(natal, transit, aspects, false, true, false, foundation::ObjectSet{},
                          settings);
  QImage image = chartdata_test::WhitePicture(900, 900);
  QPainter p(&image);
  ResetWheelContext(ctx);
  DrawWheelFromPositions(ctx, p, {0, 0, 900, 900}, rings, aspects, options, f.Settings());
  p.end();
  image.save(chartdata_test::PicturePath("two_rings.png"));
  EXPECT_EQ(ctx.StyleCopy, f.styles.WheelStyle2);
  const WheelStyle& s = f.styles.WheelStyle2;
  const double unit = ctx.WheelRadius / double(s.RMax);
  for (int slot = 0; slot <= 9; ++slot) {
    const WheelPair pos = ctx.GlyphPos[1][slot];
    const WheelPair size = ctx.GlyphSize[1][slot];
    const double r = std::hypot(pos.X + size.X / 2.0 - ctx.WheelCentreX,
                                pos.Y + size.Y / 2.0 - ctx.WheelCentreY);
    EXPECT_GT(r, s.R5 * unit) << slot;
    EXPECT_LT(r, s.R3 * unit) << slot;
  }
}

TEST(WheelTexts, PositionTextsByFormat) {
  const foundation::GlyphSettings glyphs;
  const std::string aries = foundation::GlyphText(glyphs.SignGlyph[1]);
  const std::string taurus = foundation::GlyphText(glyphs.SignGlyph[2]);
  struct Case {
    int format;
    double lon;
    std::string text;
  } cases[] = {
      {1, 15, "16"},                        // whole degrees counted from 1
      {2, 15, "16°"},
      {2, 44.9999999, "16°"},               // a hair below a whole degree shows on it
      {3, 15.5, "15°30'"},
      {4, 15.5, "16" + aries},
      {5, 45.25, "15" + taurus + "15"},
      {6, 45.25, "15°" + taurus + "15'"},
      {7, 45.25, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PositionPointerText(c.format, c.lon, glyphs), c.text) << c.format << " " << c.lon;
}

TEST(WheelTexts, CuspTextsBreakIntoLines) {
  const foundation::GlyphSettings glyphs;
  const std::string taurus = foundation::GlyphText(glyphs.SignGlyph[2]);
  const std::string gemini = foundation::GlyphText(glyphs.SignGlyph[3]);
  EXPECT_EQ(CuspPositionText(5, 45.25, glyphs), "15" + taurus + "\x01" "15");
  EXPECT_EQ(CuspPositionText(6, 45.25, glyphs), "15°" + taurus + "\x01" "15'");
  EXPECT_EQ(CuspPositionText(4, 45.25, glyphs), "16" + taurus);
  // 59'45" rounds up into the next degree, 29°59'45" into the next sign.
  EXPECT_EQ(CuspPositionText(5, 45 + 59.75 / 60, glyphs), "16" + taurus + "\x01" "00");
  EXPECT_EQ(CuspPositionText(5, 59 + 59.75 / 60, glyphs), "0" + gemini + "\x01" "00");
}

TEST(WheelTexts, RadialPieces) {
  const foundation::GlyphSettings glyphs;
  auto texts = [&](int format, double lon) {
    std::vector<std::string> t;
    for (const RadialPiece& p : RadialPositionPieces(format, lon, glyphs)) t.push_back(p.Text);
    return t;
  };
  const std::string taurus = foundation::GlyphText(glyphs.SignGlyph[2]);
  EXPECT_EQ(texts(2, 45), (std::vector<std::string>{"16°"}));
  EXPECT_EQ(texts(3, 45.5), (std::vector<std::string>{"15°", "30'"}));
  EXPECT_EQ(texts(4, 45.5), (std::vector<std::string>{"16", taurus}));
  EXPECT_EQ(texts(6, 45.5), (std::vector<std::string>{"15°", taurus, "30'"}));
  EXPECT_TRUE(texts(0, 45.5).empty());
  EXPECT_EQ(RadialPositionPieces(5, 45.5, glyphs)[1].Sign, 2);
}

}  // namespace
