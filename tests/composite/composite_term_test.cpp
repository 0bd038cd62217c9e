// A composite term made with the composite window's settings gives the window's projection
// scaled to 0..1, bar for bar, across algorithms, harmonics and coordinates; a term the
// coordinate does not take is refused; the fixed cycle follows its phase.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "composite/composite_analysis.h"
#include "composite/composite_term.h"
#include "composite_test_support.h"
#include "support/test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using foundation::IsMissing;

TEST(CompositeTerm, ReproducesTheWindowsCurveScaled) {
  CompositeFixture f(1500, composite_test::LunarCloses(70));
  struct Case {
    int a, b;
    uint8_t code;
    int item, algorithm;
    bool midpoint;
  };
  for (const Case& c : {Case{0, 1, 0, 0, TargetAutoAdjust, false}, Case{0, 1, 0, 1, TargetSynodic, false},
                        Case{0, 1, 0, 64, TargetAutoAdjust, false}, Case{0, 4, 2, 0, TargetSimpleIndex, false},
                        Case{1, 1, 7, 0, TargetSimpleIndex, false}, Case{0, 2, 0, 0, TargetSynodic, false},
                        Case{0, 1, 0, 2, TargetAutoAdjust, true}, Case{1, 1, 5, 0, TargetSynodic, false}}) {
    SCOPED_TRACE(testing::Message() << c.a << "-" << c.b << " code " << int(c.code) << " item "
                                    << c.item << " algorithm " << c.algorithm);
    CompositeAnalysis window(f.World());
    CompositeOptions o = composite_test::Options(c.a, c.b, c.code, c.item, c.algorithm);
    o.Term.Midpoint = c.midpoint;
    window.Calculate(o);
    ASSERT_TRUE(window.CoordinatesAvailable);
    CompositeSpec spec = o.Term;
    spec.Harmonic = HarmonicValue(c.item);
    TCompTerm term(f.model.get());
    ASSERT_TRUE(term.Calculate({}, spec, *f.model, *f.profile, f.random));
    window.CompositeCurve->UpdateMinMax();
    const double lo = window.CompositeCurve->Min, hi = window.CompositeCurve->Max;
    ASSERT_GT(hi, lo);
    int32_t present = 0;
    for (int32_t i = 1; i <= f.model->DynBarCount(); ++i) {
      const double w = window.CompositeCurve->GetValue(i), t = term.Curve->GetValue(i);
      ASSERT_EQ(IsMissing(w), IsMissing(t)) << i;
      if (IsMissing(w)) continue;
      ++present;
      ASSERT_NEAR(t, (w - lo) / (hi - lo), 1e-12) << i;
    }
    EXPECT_GT(present, f.model->DynBarCount() / 2);
    EXPECT_EQ(term.Orb, window.Orb);
    EXPECT_EQ(term.RangeMax, window.RangeMax);
  }
}

TEST(CompositeTerm, RefusesBodiesTheCoordinateDoesNotTake) {
  CompositeFixture f(300, composite_test::LunarCloses(0));
  TCompTerm term(f.model.get());
  CompositeSpec spec;
  spec.ObjectA = 0;
  spec.ObjectB = 1;
  spec.Code = 2;  // no heliocentric Moon
  EXPECT_FALSE(term.Calculate({}, spec, *f.model, *f.profile, f.random));
  spec.Code = 7;  // no phase of the Sun
  EXPECT_FALSE(term.Calculate({}, spec, *f.model, *f.profile, f.random));
  f.model->PositionsValid = false;
  spec.Code = 0;
  EXPECT_FALSE(term.Calculate({}, spec, *f.model, *f.profile, f.random));
}

// A fixed cycle of the planted period over a price that follows it: its curve is highest where
// the price is, and its box draws with a title of the period.
TEST(CompositeTerm, AFixedCycleFollowsItsPhase) {
  const double period = 40;
  CompositeFixture f(1200, [&](double t) { return 100 + 5 * std::sin(2 * M_PI * t / period); });
  TCompTerm term(f.model.get());
  ASSERT_TRUE(term.CalculateCycle(*f.model, *f.profile, -1, 5, period, TargetSimpleIndex, f.random));
  EXPECT_EQ(term.Kind, TermKindCycle);
  double best = -1, at = 0;
  for (int32_t i = 1; i <= 200; ++i)
    if (term.Curve->GetValue(i) > best) best = term.Curve->GetValue(i), at = i;
  const double day = (f.model->BarTime(static_cast<int32_t>(at)) - f.model->StartTime) / foundation::OneDay;
  EXPECT_NEAR(std::fmod(day, period), period / 4, 2);
  EXPECT_EQ(term.Title(f.glyphs).rfind("Cycle 40 d  Cycles=", 0), 0u);
  QImage image(500, 300, QImage::Format_RGB32);
  QPainter p(&image);
  term.DrawBox(p, {0, 0, 500, 300}, f.glyphs);
  EXPECT_EQ(image.pixel(250, 2), qRgb(255, 255, 0));  // the yellow title band
}

// Terms saved to a terms file and read back are computed again to the same curves; a fixed cycle
// of period 0 is read but not computed, its curve left at zero.
TEST(CompositeTerm, TermsReadFromAFileAreComputedAgain) {
  CompositeFixture f(1500, composite_test::LunarCloses(70));
  CompositeSpec spec = composite_test::Options(0, 1, 0, 1, TargetAutoAdjust).Term;
  spec.SmoothTarget = true;
  spec.Harmonic = HarmonicValue(1);
  TCompTerm astro(f.model.get()), cycle(f.model.get()), broken(f.model.get());
  ASSERT_TRUE(astro.Calculate({}, spec, *f.model, *f.profile, f.random));
  astro.W = 0.5;
  ASSERT_TRUE(cycle.CalculateCycle(*f.model, *f.profile, 0, 5, 29.5, TargetSimpleIndex, f.random));
  broken.Kind = TermKindCycle;
  broken.Period = 0;
  const std::string file = testing_support::TestHome() + "sum.cmss";
  const std::vector<const models::TCompTerm*> list{&astro, &cycle, &broken};
  ASSERT_TRUE(models::WriteCompositeTermsFile(file, "", list));

  std::vector<std::unique_ptr<TCompTerm>> read;
  std::vector<bool> computed;
  models::ReadCompositeTermsFile(file, "", [&](int32_t, int32_t, const models::TCompTerm& t) {
    read.push_back(std::make_unique<TCompTerm>(f.model.get()));
    computed.push_back(read.back()->ReadSection(t, *f.model, *f.profile, f.random));
    return true;
  });
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(computed, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(read[0]->VSmoothTargetFunction);
  EXPECT_EQ(read[0]->W, 0.5);
  EXPECT_EQ(read[2]->Kind, TermKindCycle);
  for (size_t k = 0; k < 2; ++k) {
    const TCompTerm& was = k == 0 ? astro : cycle;
    EXPECT_EQ(read[k]->Orb, was.Orb);
    for (int32_t i = 1; i <= f.model->DynBarCount(); ++i) {
      const double a = was.Curve->GetValue(i), b = read[k]->Curve->GetValue(i);
      ASSERT_TRUE(a == b || (IsMissing(a) && IsMissing(b))) << k << " bar " << i;
    }
  }
  for (int32_t i = 1; i <= f.model->DynBarCount(); ++i) ASSERT_EQ(read[2]->Curve->GetValue(i), 0);
}

}  // namespace
