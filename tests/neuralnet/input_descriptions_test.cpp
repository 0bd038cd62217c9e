// The input elements of a weighted-term model: their descriptions, values at a bar, their data
// series against a reference quantity and the body averages of their weights.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "neuralnet/input_descriptions.h"

namespace {

using neuralnet::NNInputElement;

class InputDescriptions : public testing::Test {
 protected:
  foundation::GlyphSettings glyphs;
  events::EventTextSettings texts{glyphs, 24};
  std::string G(int Object) const { return foundation::GlyphText(glyphs.ObjectGlyph[static_cast<size_t>(Object)]); }
  std::string Mark(int Code) const { return foundation::GlyphText(static_cast<uint8_t>(Code)); }
};

TEST_F(InputDescriptions, CaptionsNameTheKindAndItsObjects) {
  auto element = [](uint8_t Kind, uint8_t A, uint8_t B) {
    NNInputElement e;
    e.Kind = Kind;
    e.ObjectA = A;
    e.ObjectB = B;
    return e;
  };
  NNInputElement marked = element(0, 0, 0);
  marked.Mark = 2;
  NNInputElement harmonic = element(16, 4, 5);
  harmonic.Wave = 1;
  harmonic.Harmonic = 3;
  NNInputElement ar = element(30, 0, 0);
  ar.Shift = 3;
  NNInputElement aspect = element(3, 2, 6);
  aspect.Aspect = 4;
  aspect.Side = 1;
  const std::string asp = foundation::GlyphText(glyphs.AspectGlyph[4]);
  struct Case {
    NNInputElement E;
    std::string Text;
  } cases[] = {
      {element(0, 0, 0), Mark(64) + " CONST"},
      {marked, Mark(131) + " CONST"},
      {element(5, 3, 3), Mark(64) + " ANGLE GEO LONG TR " + G(3)},
      {element(12, 3, 1), Mark(64) + " SP DIFF DECLIN TR " + G(3) + "- TR " + G(1)},
      {element(15, 1, 2), Mark(64) + " " + G(1) + " DISTANCE"},
      {harmonic, Mark(64) + " CON H3 GEO LONG TR " + G(4) + "- TR " + G(5)},
      {ar, Mark(64) + " AR (SHIFT=3)"},
      {aspect, Mark(64) + " ASP HELIO TR " + G(2) + " " + asp + " TR " + G(6) + " BACK"},
      {element(32, 0, 0), Mark(64) + " FIGURE "},
      {element(50, 0, 0), Mark(64) + " "},
  };
  for (const Case& c : cases) EXPECT_EQ(neuralnet::NNInputCaption(c.E, texts), c.Text) << int(c.E.Kind);
}

TEST_F(InputDescriptions, ValuesFollowTheKindsRules) {
  // An aspect stored at the full scale is exact (value 1); past the kernel width it gives 0.
  NNInputElement aspect;
  aspect.Kind = 1;
  aspect.Orb = 10;
  aspect.Width = 4;
  aspect.BarCount = 4;
  aspect.Bytes = {125, -125, 75, 74};  // |raw| 10, 10, 6 (u = 4 = w2), 5.92 (u just above w2)
  EXPECT_DOUBLE_EQ(neuralnet::NNInputRawValue(aspect, 2), -10);
  EXPECT_DOUBLE_EQ(neuralnet::NNInputValue(aspect, 1), 1);
  EXPECT_DOUBLE_EQ(neuralnet::NNInputValue(aspect, 2), 1);
  EXPECT_NEAR(neuralnet::NNInputValue(aspect, 3), 0, 1e-12);
  EXPECT_EQ(neuralnet::NNInputValue(aspect, 4), 0);
  aspect.Suppressed = 1;
  EXPECT_EQ(neuralnet::NNInputRawValue(aspect, 1), 0);

  // The autoregressive term: 0 for the first Shift bars, then the signed square of the source.
  const std::vector<double> source = {-2, 3, foundation::MissingValue, 1, 5, 6};
  NNInputElement ar;
  ar.Kind = 30;
  ar.Shift = 3;
  ar.Source = source;
  ar.BarCount = 6;
  const double wanted[] = {0, 0, 0, -4, 9, foundation::MissingValue, 1};
  for (int32_t i = 1; i <= 7; ++i) EXPECT_EQ(neuralnet::NNInputValue(ar, i), wanted[i - 1]) << i;

  // Mapped kinds: (raw - lower) / (upper - lower), and 0 when upper = lower.
  NNInputElement angle;
  angle.Kind = 5;
  angle.Singles = {30, 90};
  angle.BarCount = 2;
  angle.Lower = 0;
  angle.Upper = 120;
  EXPECT_DOUBLE_EQ(neuralnet::NNInputValue(angle, 2), 0.75);
  angle.Upper = angle.Lower = 30;
  EXPECT_EQ(neuralnet::NNInputValue(angle, 1), 0);
  EXPECT_EQ(neuralnet::NNInputValue(angle, 2), 0);

  // An event of one bit per bar reads upper / lower raw and 1 / 0 as its value.
  NNInputElement bits;
  bits.Kind = 27;
  bits.EventMode = 1;
  bits.Lower = -1;
  bits.Upper = 3;
  bits.Bits = {false, true};
  bits.BarCount = 2;
  EXPECT_EQ(neuralnet::NNInputRawValue(bits, 1), -1);
  EXPECT_EQ(neuralnet::NNInputRawValue(bits, 2), 3);
  EXPECT_EQ(neuralnet::NNInputValue(bits, 2), 1);

  // A linked element reads its source shifted, 0 beyond the grid.
  NNInputElement linked;
  linked.Kind = 100;
  linked.Linked = &angle;
  linked.LinkShift = 1;
  linked.BarCount = 2;
  EXPECT_EQ(neuralnet::NNInputValue(linked, 1), 90);
  EXPECT_EQ(neuralnet::NNInputValue(linked, 2), 0);
}

TEST_F(InputDescriptions, SeriesSplitAtZerosButNotAtMissingReferences) {
  NNInputElement e;
  e.Kind = 1;
  e.Orb = 5;
  e.BarCount = 8;
  e.Bytes = {25, -50, 0, 100, 100, 125, 0, -25};  // raw 1, -2, 0, 4, 4, 5, 0, -1
  const double M = foundation::MissingValue;
  const std::vector<double> reference = {10, 11, 12, M, 14, 15, 16, 17};
  std::vector<std::unique_ptr<foundation::TDataSeries>> series;
  series.push_back(std::make_unique<foundation::TDataSeries>());  // replaced
  neuralnet::NNInputSeries(e, series, reference);
  ASSERT_EQ(series.size(), 3u);
  auto points = [&](size_t S) {
    std::vector<std::pair<double, double>> p;
    for (const auto& q : series[S]->Points()) p.emplace_back(q.X, q.Y);
    return p;
  };
  using P = std::vector<std::pair<double, double>>;
  EXPECT_EQ(points(0), (P{{4, 10}, {-3, 11}}));
  EXPECT_EQ(points(1), (P{{1, 14}, {0, 15}}));  // bar 4 has no reference and does not split
  EXPECT_EQ(points(2), (P{{-4, 17}}));
}

TEST_F(InputDescriptions, BodyAveragesCountOnlyEnabledElements) {
  neuralnet::NNInputModel model;
  auto add = [&](uint8_t Kind, uint8_t A, uint8_t B, double W, uint8_t Enabled = 1) {
    NNInputElement e;
    e.Kind = Kind;
    e.ObjectA = A;
    e.ObjectB = B;
    e.Weight = W;
    e.Enabled = Enabled;
    model.Elements.push_back(e);
  };
  add(1, 0, 1, -2.0);        // Sun, Moon
  add(5, 0, 18, 4.0);        // Sun, Asc
  add(15, 30, 0, 1.0);       // the node alone (object B picks the phase)
  add(1, 1, 9, 100.0, 0);    // disabled
  add(0, 0, 0, 50.0);        // the constant names no body
  neuralnet::AveragePlanetWeights(model);
  EXPECT_TRUE(model.AveragesComputed);
  const double wanted[13] = {3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 0};
  for (size_t b = 0; b < 13; ++b) EXPECT_DOUBLE_EQ(model.Averages[b], wanted[b]) << b;
}

}  // namespace
