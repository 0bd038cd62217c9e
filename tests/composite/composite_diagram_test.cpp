// The composite diagram's title, aspect marks and strips for terms of every shape, and the
// time chart's colours of the profile's zones.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "composite/composite_analysis.h"
#include "composite/composite_diagram.h"
#include "composite_test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;

int Count(const QImage& Image, QRgb Colour, int Y0 = 0, int Y1 = -1) {
  if (Y1 < 0) Y1 = Image.height() - 1;
  int n = 0;
  for (int y = Y0; y <= Y1; ++y)
    for (int x = 0; x < Image.width(); ++x) n += Image.pixel(x, y) == Colour;
  return n;
}

struct Drawn {
  DiagramOutput out;
  QImage image;
};

Drawn Draw(CompositeFixture& F, CompositeAnalysis& A, const CompositeOptions& O, bool Summary = true,
           bool Split = false) {
  DiagramInput in;
  in.Analysis = &A;
  in.Options = &O;
  in.Model = F.model.get();
  in.Glyphs = &F.glyphs;
  in.Colors = &F.colours;
  in.Clicked = &F.clicked;
  in.Summary = Summary;
  in.ShowSplit = Split;
  in.WithZones = false;
  Drawn d{{}, QImage(700, 400, QImage::Format_RGB32)};
  QPainter p(&d.image);
  d.out = DrawCompositeDiagram(p, {0, 0, 700, 400}, in);
  return d;
}

TEST(CompositeDiagram, TitlesAndMarksByTheShapeOfTheTerm) {
  CompositeFixture f(1500, composite_test::LunarCloses(0));
  struct Case {
    int a, b, item;
    bool midpoint;
    const char* title;
    bool marks;
  };
  const QRgb green = qRgb(0, 128, 0);
  for (const Case& c : {Case{0, 1, 0, false, "Луна - Солнце angle Geo  (last ", true},
                        Case{1, 1, 0, false, "Луна position Geo  (last ", false},
                        Case{0, 1, 1, false, "Луна - Солнце angle Geo  2.000000H  (last ", false},
                        Case{0, 1, 0, true, "Луна / Солнце position Geo  (last ", false}}) {
    CompositeAnalysis a(f.World());
    CompositeOptions o = composite_test::Options(c.a, c.b, 0, c.item, TargetSimpleIndex);
    o.Term.Midpoint = c.midpoint;
    a.Calculate(o);
    const Drawn d = Draw(f, a, o);
    EXPECT_EQ(d.out.Title.rfind(c.title, 0), 0u) << d.out.Title;
    EXPECT_EQ(Count(d.image, green) > 50, c.marks) << c.title;
  }
}

// Fewer than two cycles in the basic interval: "(only" and a grey title strip.
TEST(CompositeDiagram, FewCyclesGreyTheTitle) {
  CompositeFixture f(400, composite_test::LunarCloses(0));
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 4, 0, 0, TargetSimpleIndex);  // the Sun and Mars
  a.Calculate(o);
  const Drawn d = Draw(f, a, o);
  EXPECT_TRUE(d.out.FewCycles);
  EXPECT_NE(d.out.Title.find("  (only "), std::string::npos) << d.out.Title;
  EXPECT_EQ(d.image.pixel(2, 2), qRgb(215, 213, 212));
}

// "Summary" off with "Split" on: the frame and the split curves, no composite columns; an arrow
// at the clicked bar, none at the grid's last bar.
TEST(CompositeDiagram, SplitCurvesAloneAndTheClickedArrow) {
  // A cycle that grows: each split interval has a composite of its own height.
  CompositeFixture f(2000, [](double t) {
    return 100 * (1 + (0.01 + 0.04 * t / 2000) * std::cos(composite_test::MoonSunAngle(t) * M_PI / 180));
  });
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
  o.Split = true;
  a.Calculate(o);
  ASSERT_TRUE(a.SplitAllowed);
  const Drawn with = Draw(f, a, o, true, false);
  const Drawn alone = Draw(f, a, o, false, true);
  // The composite's columns fill the plot; without "Summary" it is left white.
  const QRect plot(with.out.Plot.Left, with.out.Plot.Top, with.out.Plot.Right - with.out.Plot.Left,
                   with.out.Plot.Bottom - with.out.Plot.Top);
  const auto painted = [&](const QImage& Image) {
    int n = 0;
    for (int y = plot.top(); y < plot.bottom(); ++y)
      for (int x = plot.left(); x < plot.right(); ++x) n += Image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
  };
  EXPECT_GT(painted(with.image), plot.width() * plot.height() / 4);
  EXPECT_LT(painted(alone.image), plot.width() * plot.height() / 10);
  EXPECT_GT(Count(alone.image, qRgb(0, 0, 255)), 40);  // the second split curve
  const int y1 = alone.out.Plot.Top, y2 = alone.out.Plot.Top + 10;
  const int before = Count(alone.image, qRgb(0, 0, 0), y1, y2);
  f.clicked.Bar = 500;
  const Drawn arrow = Draw(f, a, o, false, true);
  EXPECT_GT(Count(arrow.image, qRgb(0, 0, 0), y1, y2), before + 10);
  f.clicked.Bar = f.model->DynBarCount();
  const Drawn last = Draw(f, a, o, false, true);
  EXPECT_EQ(Count(last.image, qRgb(0, 0, 0), y1, y2), before);
}

// The training end before the shown span: all testing colour; after it: all training colour.
TEST(CompositeDiagram, TheTimeChartsZones) {
  CompositeFixture f(800, composite_test::LunarCloses(0));
  f.profileOptions.VerifyingPercent = 0;  // no verifying interval shaded over the zones
  f.profile->UpdateVerifyingEnd();
  CompositeAnalysis a(f.World());
  const CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
  a.Calculate(o);
  const auto corner = [&](int32_t First, int32_t Last) {
    a.ViewFirstBar = First;
    a.ViewLastBar = Last;
    TimeChartInput in;
    in.Analysis = &a;
    in.Model = f.model.get();
    in.Profile = f.profile.get();
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter p(&image);
    DrawCompositeTimeChart(p, {0, 0, 400, 200}, in);
    return image.pixel(1, 1);
  };
  const QColor training(f.profileOptions.TrainingColorRed, f.profileOptions.TrainingColorGreen, 255);
  const QColor testing(255, f.profileOptions.TestingColorGreen, f.profileOptions.TestingColorBlue);
  const int32_t l = f.profile->TrainingEndBar();
  EXPECT_EQ(corner(l + 10, l + 50), testing.rgb());
  EXPECT_EQ(corner(1, l - 20), training.rgb());
}

}  // namespace
