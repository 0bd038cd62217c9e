// The strategy table, its elements and the sum: the slots without holes, the colour the dialog
// offers next, the curves' values and drawing, the time-scale curves' interpolation, the
// proportion lines, and the weighted sum.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "foundation/time_scale.h"
#include "models_test_support.h"
#include "strategies/strategy_sum.h"
#include "strategies/strategy_table.h"
#include "strategies/strategy_view.h"

namespace {

using foundation::MissingValue;
using namespace strategies;

class StrategyTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(f.model->AllocateBars(N, 0).ok()); }
  void Grid(double Start, double End) {
    f.model->StartTime = Start;
    f.model->EndTime = End;
  }
  std::unique_ptr<TCurveElement> Curve(const std::string& Name,
                                       const std::function<double(int32_t)>& V) {
    astro::TDArray a(1, N);
    for (int32_t i = 1; i <= N; ++i) a.SetValue(i, V(i));
    return TCurveElement::CreateFromArray(*f.model, -1, Name, a);
  }
  // Pixels of the element's colour after drawing it into a 200 x 100 picture.
  int Drawn(TStrategyElement& E, const BarView* Range = nullptr, int* Top = nullptr,
            int* Bottom = nullptr) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      if (Range)
        E.DrawRange(p, {0, 0, 199, 99}, Range->First, Range->Last);
      else
        E.Draw(p, {0, 0, 199, 99});
    }
    int n = 0, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
          ++n;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (Top) *Top = top;
    if (Bottom) *Bottom = bottom;
    return n;
  }

  static constexpr int32_t N = 100;
  models_test::ModelFixture f;
};

TEST_F(StrategyTest, TheTableKeepsItsElementsWithoutHoles) {
  StrategyElementTable table;
  EXPECT_EQ(table.FindFreeStrategySlot(), 1);
  for (int k = 1; k <= 5; ++k) table.Store(table.FindFreeStrategySlot(), Curve(std::to_string(k), [](int32_t) { return 1.0; }));
  ASSERT_TRUE(table.DeleteSlot(3));
  EXPECT_EQ(table.At(3)->Name, "4");
  EXPECT_EQ(table.At(4)->Name, "5");
  EXPECT_EQ(table.At(5), nullptr);
  EXPECT_EQ(table.FindFreeStrategySlot(), 5);
  EXPECT_FALSE(table.DeleteSlot(5));
  EXPECT_FALSE(table.DeleteSlot(0));

  while (table.FindFreeStrategySlot() != -1) table.Store(table.FindFreeStrategySlot(), Curve("x", [](int32_t) { return 1.0; }));
  EXPECT_EQ(table.Count(), StrategySlotCount);
  EXPECT_TRUE(table.DeleteSlot(StrategySlotCount));
  EXPECT_EQ(table.FindFreeStrategySlot(), StrategySlotCount);
  table.FreeAllStrategyElements();
  EXPECT_EQ(table.Count(), 0);
}

TEST_F(StrategyTest, TheDialogOffersEveryColourButWhiteInTurn) {
  const struct {
    int32_t chosen;
    uint8_t next;
  } cases[] = {{0, 1}, {1, 2}, {13, 14}, {14, 0}, {15, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(NextStrategyColorAfter(c.chosen), c.next) << c.chosen;
}

TEST_F(StrategyTest, ElementsTakeTheirValuesAndNames) {
  const std::string longName(80, 'n');
  const std::vector<float> singles = {1.5f, static_cast<float>(MissingValue), -2};
  auto e = TCurveElement::CreateFromSingles(*f.model, -1, longName, singles);
  EXPECT_EQ(e->Name.size(), 70u);
  EXPECT_EQ(e->Values.GetValue(1), 1.5);
  EXPECT_EQ(e->Values.GetValue(2), MissingValue);
  EXPECT_EQ(e->Values.GetValue(3), -2);
  EXPECT_EQ(e->Values.GetValue(4), MissingValue);  // beyond the singles
  EXPECT_EQ(e->FixedLow, 0);
  EXPECT_EQ(e->Shift, 0);

  TCurveTScaleElement t(*f.model, "t");
  t.AddPoint(1, 2);
  t.AddPoint(MissingValue, 3);
  t.AddPoint(4, MissingValue);
  EXPECT_EQ(t.Points().Count(), 1);
  EXPECT_EQ(t.ScaleColumn, -1);
  EXPECT_EQ(TDorwinProportionElement(*f.model, "d").ScaleColumn, 3);
}

TEST_F(StrategyTest, TimeScaleCurvesInterpolateBetweenTheFirstEnclosingPoints) {
  const struct {
    std::vector<std::pair<double, double>> points;
    double t, value;
  } cases[] = {
      {{{0, 0}, {10, 10}}, 2.5, 2.5},
      {{{0, 0}, {10, 10}, {20, 0}}, 15, 5},
      {{{0, 0}, {10, 10}, {20, 0}}, 10, 10},
      {{{0, 4}, {10, 10}}, 0, 4},
      {{{0, 0}, {10, 10}}, -1, MissingValue},
      {{{0, 0}, {10, 10}}, 11, MissingValue},
      {{{5, 1}}, 5, MissingValue},
      {{{0, 1}, {5, 3}, {5, 7}, {9, 7}}, 5, 3},
      // Points out of time order: the first pair in list order that encloses the moment.
      {{{10, 0}, {0, 10}, {5, 100}}, 2, 8},
  };
  for (const auto& c : cases) {
    TCurveTScaleElement e(*f.model, "t");
    for (const auto& [x, y] : c.points) e.AddPoint(x, y);
    EXPECT_DOUBLE_EQ(e.ValueAtTime(c.t), c.value) << c.t;
    EXPECT_DOUBLE_EQ(e.ValueAtTime(c.t), e.Points().Interpolate(c.t)) << c.t;
  }
}

TEST_F(StrategyTest, TheSumWeighsTheCurvesAndIsMissingWhereAnyIs) {
  Grid(0, (N - 1) * foundation::OneDay);
  auto a = Curve("A", [](int32_t i) { return i == 50 ? MissingValue : i; });
  auto b = Curve("B", [](int32_t i) { return 3.0 * i; });
  // A time-scale curve over the moments of bars 11..90, twice the bar number.
  TCurveTScaleElement c(*f.model, "C");
  for (int32_t i = 11; i <= 90; ++i) c.AddPoint(f.model->BarTime(i), 2.0 * i);

  astro::TDArray sum(1, N);
  const StrategySumRow two[] = {{a.get(), 2, true}, {b.get(), -1, true}};
  ComputeStrategySum(two, *f.model, sum);
  EXPECT_DOUBLE_EQ(sum.GetValue(10), 2 * 10 - 30);
  EXPECT_EQ(sum.GetValue(50), MissingValue);

  // An unchecked row weighs 0, but its missing bars still blank the sum.
  const StrategySumRow three[] = {{a.get(), 2, false}, {b.get(), 1, true}, {&c, 0.5, true}};
  ComputeStrategySum(three, *f.model, sum);
  EXPECT_EQ(sum.GetValue(10), MissingValue);  // before the first point of C
  EXPECT_NEAR(sum.GetValue(40), 3 * 40 + 40, 1e-9);
  EXPECT_EQ(sum.GetValue(50), MissingValue);
  EXPECT_EQ(sum.GetValue(91), MissingValue);
  EXPECT_NEAR(StrategyElementValueAt(c, 40), 80, 1e-9);
  EXPECT_EQ(StrategyElementValueAt(TDorwinProportionElement(*f.model, "d"), 40), MissingValue);
}

TEST_F(StrategyTest, CurvesDrawOnlyBetweenPresentNeighbours) {
  auto all = Curve("all", [](int32_t i) { return i; });
  all->Width = 1;
  int top = 0, bottom = 0;
  EXPECT_GT(Drawn(*all, nullptr, &top, &bottom), 150);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 99);
  // A fixed scale of 0..2: the value 1 lies half way up, whatever the curve's own range.
  auto fixed = Curve("fixed", [](int32_t i) { return i <= 50 ? 0.0 : 1.0; });
  fixed->SetFixedScale(0, 2, 0);
  EXPECT_GT(Drawn(*fixed, nullptr, &top, &bottom), 150);
  EXPECT_EQ(bottom, 99);
  EXPECT_EQ(top, 49);
  fixed->SetFixedScale(2, 1, 0);
  EXPECT_EQ(Drawn(*fixed), 0);
  // DrawRange ignores the fixed scale.
  const BarView range{40, 60};
  EXPECT_GT(Drawn(*fixed, &range), 0);

  auto missing = Curve("none", [](int32_t) { return MissingValue; });
  EXPECT_EQ(Drawn(*missing), 0);
  auto isolated = Curve("isolated", [](int32_t i) { return i % 2 ? i : MissingValue; });
  EXPECT_EQ(Drawn(*isolated), 0);
  auto flat = Curve("flat", [](int32_t) { return 5.0; });
  EXPECT_EQ(Drawn(*flat), 0);
}

TEST_F(StrategyTest, ProportionLinesKeepTheirColoursLevelByLevel) {
  models_test::ModelFixture history;
  history.LayGrid(0);
  TDorwinProportionElement d(*history.model, "Dorwin Gold Mean");
  d.Color = 0x0000FF;  // red
  std::array<ProportionLevel, NumProportionLevels> levels{};
  std::array<bool, NumProportionLevels> shown{};
  levels[0] = {0.25, "0.25"};
  levels[1] = {0.75, "0.75"};
  levels[2] = {0.5, ""};  // shown but unused: never drawn
  shown[0] = shown[1] = shown[2] = true;
  const prices::TTime_Set& p = history.prices;
  // From the lowest close at the bottom edge to the highest at the top.
  d.SetLevels(true, true, p.Bar(20).Time, p.Bar(200).Time, p.Min[prices::ColClose],
              p.Max[prices::ColClose], levels, shown);
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    d.Draw(painter, {0, 0, 399, 199});
  }
  // Every row of a horizontal line holds red across the picture; the vertical lines are black.
  auto redRows = 0, blackColumns = 0;
  for (int y = 0; y < 200; ++y) {
    int red = 0;
    for (int x = 0; x < 400; ++x) red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    redRows += red > 150 ? 1 : 0;
  }
  for (int x = 0; x < 400; ++x) {
    int black = 0;
    for (int y = 0; y < 200; ++y) black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    blackColumns += black > 80 ? 1 : 0;
  }
  EXPECT_EQ(redRows, 2);
  EXPECT_EQ(blackColumns, 2);
}

}  // namespace

// Over a grid of several thousand bars the sum walks each time-scale curve once; every bar must
// still be what the value of each curve at that bar gives (points denser and sparser than the
// bars, repeated moments, a curve out of time order).
TEST_F(StrategyTest, TheSumOfALongGridIsTheSumOfTheCurvesBarByBar) {
  constexpr int32_t Bars = 5000;
  const double step = foundation::OneDay / 24;
  f.model->StartTime = 0;
  f.model->EndTime = (Bars - 1) * step;
  ASSERT_TRUE(f.model->AllocateBars(Bars, 0).ok());
  astro::TDArray values(1, Bars);
  for (int32_t i = 1; i <= Bars; ++i) values.SetValue(i, i % 613 == 0 ? MissingValue : std::sin(i / 40.0));
  auto perBar = TCurveElement::CreateFromArray(*f.model, -1, "bars", values);
  TCurveTScaleElement dense(*f.model, "dense"), sparse(*f.model, "sparse"), unordered(*f.model, "unordered");
  for (int32_t p = 0; p < 3 * Bars; ++p) dense.AddPoint(p * step / 3.3 + 0.001, std::cos(p / 70.0));
  for (int32_t p = 0; p < 40; ++p) {
    sparse.AddPoint(p * 130 * step, p % 7);
    if (p % 5 == 0) sparse.AddPoint(p * 130 * step, -p);  // a repeated moment
  }
  for (int32_t p = 0; p < 50; ++p) unordered.AddPoint(((p * 37) % 50) * 100 * step, p);
  ASSERT_FALSE(unordered.MomentsAscending());

  const StrategySumRow rows[] = {
      {perBar.get(), 0.5, true}, {&dense, -2, true}, {&sparse, 3, true}, {&unordered, 0.25, false}};
  astro::TDArray sum(1, Bars);
  ComputeStrategySum(rows, *f.model, sum);
  int32_t present = 0;
  for (int32_t i = 1; i <= Bars; ++i) {
    double expected = MissingValue;
    bool blank = false;
    for (const StrategySumRow& r : rows) {
      const double v = StrategyElementValueAt(*r.Element, i);
      if (v == MissingValue) {
        blank = true;
        continue;
      }
      const double w = r.Use ? r.Weight : 0.0;
      expected = expected == MissingValue ? v * w : expected + v * w;
    }
    if (blank) expected = MissingValue;
    ASSERT_EQ(sum.GetValue(i), expected) << i;
    present += expected != MissingValue;
  }
  EXPECT_GT(present, Bars / 2);
}
