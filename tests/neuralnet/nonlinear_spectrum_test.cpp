// The nonlinear spectrum: one amplitude per wavelet period, its axis unit, its smoothing and
// the drag that zooms its picture; the "Astro Box" model weighted by the linear model.

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/random_generator.h"
#include "foundation/windows/draw_box.h"
#include "neuralnet/input_tools.h"
#include "neuralnet/windows/nonlinear_spectrum_window.h"
#include "neuralnet_test_support.h"

namespace {

using neuralnet::NonLinearSpectrum;

// Puts the period into INTERACT_1, the field from which WaveletPeriod reads it back.
events::EventRecord Wavelet(double Period) {
  events::EventRecord e;
  e._T = events::KindWavelet;
  e.Wavelet.INTERACT_1 = Period;
  return e;
}

// Add takes period, value and input index. Inputs 0 and 2 share period 30, so they land in one
// entry that keeps both value and index pairs in the order they were added.
TEST(NonLinearSpectrum, InputsOfOnePeriodShareAnEntryAndItsRootMeanSquare) {
  NonLinearSpectrum s;
  s.Add(30, 3, 0);
  s.Add(45, 2, 1);
  s.Add(30, 4, 2);
  s.ComputeRanges();
  ASSERT_EQ(s.Periods.size(), 2u);
  EXPECT_EQ(s.Periods[0].Period, 30);
  ASSERT_EQ(s.Periods[0].Values.size(), 2u);
  EXPECT_EQ(s.Periods[0].Values[1].second, 2);
  // The mean of the squares is (9 + 16) / 2 = 12.5, and its root is the amplitude. An entry with a
  // single value, like period 45, keeps that value.
  EXPECT_DOUBLE_EQ(s.Periods[0].Amplitude, std::sqrt(12.5));
  EXPECT_DOUBLE_EQ(s.Periods[1].Amplitude, 2);
  EXPECT_EQ(s.FromPeriod, 30);
  EXPECT_EQ(s.ToPeriod, 45);
  EXPECT_DOUBLE_EQ(s.MaxAmplitude, std::sqrt(12.5));

  NonLinearSpectrum none;
  none.ComputeRanges();
  // With no entries the range stays inverted, from above to, so an empty spectrum can be told from
  // one with a single period.
  EXPECT_EQ(none.FromPeriod, 1e16);
  EXPECT_EQ(none.ToPeriod, -1e16);
  EXPECT_EQ(neuralnet::WaveletPeriod(events::EventRecord{}), 1e10);
  EXPECT_EQ(neuralnet::WaveletPeriod(Wavelet(29.5)), 29.5);
}

TEST(NonLinearSpectrum, SmoothingZeroKeepsTheAmplitudesAndOnePassMeansThree) {
  NonLinearSpectrum s;
  // The amplitudes are 0, 3, 0, 0 at the periods 10, 20, 30 and 40.
  for (int i = 0; i < 4; ++i) s.Add(10.0 * (i + 1), i == 1 ? 3 : 0, i);
  s.ComputeRanges();
  s.RebuildCurve(0);
  ASSERT_EQ(s.Curve.size(), 4u);
  EXPECT_EQ(s.Curve[1].second, 3);
  s.RebuildCurve(1);
  EXPECT_EQ(s.Curve[0].second, 0);  // the ends are kept
  EXPECT_DOUBLE_EQ(s.Curve[1].second, 1);
  // The mean is taken over the unsmoothed neighbours, (3 + 0 + 0) / 3 = 1. Averaging in place
  // would use the 1 just written before it and give 1/3.
  EXPECT_DOUBLE_EQ(s.Curve[2].second, 1);
  EXPECT_EQ(s.Curve[2].first, 30);
}

TEST(NonLinearSpectrum, TheAxisCountsDaysUpToOneAndAHalfYears) {
  struct Case {
    double from, to;
    const char* unit;
    double shownTo;
  };
  // The last case sits exactly on the limit and still counts in days; 2000 days lie beyond it, so
  // the bounds are divided into years.
  const Case cases[] = {{10, 310, "d", 310}, {0, 2000, "y", 2000 / neuralnet::DaysInYear},
                        {0, 1.5 * neuralnet::DaysInYear, "d", 1.5 * neuralnet::DaysInYear}};
  for (const Case& c : cases) {
    const neuralnet::PeriodAxis a = neuralnet::PeriodAxisOf(c.from, c.to);
    EXPECT_EQ(a.Unit, c.unit) << c.to;
    EXPECT_DOUBLE_EQ(a.To, c.shownTo);
  }
}

TEST(NonLinearSpectrumWindow, ADragEitherWayZoomsToTheDraggedPeriods) {
  NonLinearSpectrum s;
  for (double p : {20.0, 60.0, 100.0, 140.0}) s.Add(p, p / 10, 0);
  s.ComputeRanges();
  s.RebuildCurve(0);
  double ranges[2][2];
  for (int way = 0; way < 2; ++way) {
    // Each direction gets a window of its own, because the comparison after the loop holds only if
    // both drags start from the full range 20 to 140.
    neuralnet::TWWQV_NN_NonLinSpectr w(s);
    w.show();
    auto* box = w.findChild<foundation::DrawBox*>("PaintBox1");
    ASSERT_NE(box, nullptr);
    // repaint() draws at once instead of queueing a paint event, so the picture exists before the
    // mouse is pressed.
    box->repaint();
    // Both ends lie well inside the box, so the zoom has to cut periods off on either side, which
    // the strict bounds below check.
    const int a = box->width() / 4, b = box->width() * 3 / 4;
    const int from = way == 0 ? a : b, to = way == 0 ? b : a;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(from, box->height() / 3));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(to, box->height() / 3));
    ranges[way][0] = w.Spectrum().FromPeriod;
    ranges[way][1] = w.Spectrum().ToPeriod;
    EXPECT_GT(ranges[way][0], 20);
    EXPECT_LT(ranges[way][1], 140);
    EXPECT_EQ(w.AxisUnit(), "d");
  }
  EXPECT_DOUBLE_EQ(ranges[0][0], ranges[1][0]);
  EXPECT_DOUBLE_EQ(ranges[0][1], ranges[1][1]);
}

// The net has three inputs to match the three criteria, and input i of the net belongs to
// criterion i.
TEST(NNInputTools, AstroBoxWeighsEachCriterionByItsLinearWeightAndSpectrumUsesWavelets) {
  nn_test::TableInputs inputs{{{0.0, 0.0, 0.0}}};
  foundation::RandomGenerator random(3);
  neuralnet::TNeuroNet net(3, &inputs, random);
  ASSERT_TRUE(net.Build3Layer(3, 2, 1).ok());
  const double weights[] = {0.25, -1.5, 2};
  for (int32_t i = 0; i < 3; ++i) net.SetLinearWeight(i, 0, weights[i]);
  models::TEvList criteria;
  for (double p : {30.0, 30.0, 45.0}) criteria.AddEvent(Wavelet(p), std::nullopt, {});
  const std::array<std::string, foundation::NumObjectSlots> names{};
  const models::TEvList box = neuralnet::AstroBoxModel(criteria, net, names);
  // The two criteria of period 30 stay separate in the model; only the spectrum merges them, into
  // two entries for three inputs.
  ASSERT_EQ(box.Count(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(box.ItemRef(i).Weight, weights[i]);

  const neuralnet::NNTrainingSettings settings;
  const NonLinearSpectrum s = neuralnet::NetNonLinearSpectrum(criteria, net, settings);
  ASSERT_EQ(s.Periods.size(), 2u);
  EXPECT_EQ(s.Periods[0].Values.size(), 2u);
  // The second member of each pair is the input's index in the net, so the influence can be
  // computed again from it.
  for (const auto& [value, input] : s.Periods[0].Values)
    EXPECT_DOUBLE_EQ(value, neuralnet::InputInfluence(net, input, settings));
}

}  // namespace
