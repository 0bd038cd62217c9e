/*
 * Checks how a predictor profile divides the price history into training, verifying and testing
 * parts, and how those parts are drawn. The fixtures put fake daily prices and a fake model under
 * a real profile, so expected dates, bars and pixels can be worked out by hand. A training end is
 * set first; the verifying end, the bar intervals, the cycle windows and the pictures are then
 * derived from it. The interval stack and the splitting of the chart area are tested on their own,
 * without a profile.
 */
#include "foundation/predictor_profile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "foundation/time_scale.h"
#include "projection_fakes.h"

namespace {

using namespace foundation;
using projection_fakes::FakeModel;
using projection_fakes::FakePrices;

// Model times are multiples of OneDay, so expected dates can be written as day numbers.
constexpr double Day = OneDay;

// 101 daily bars on days 0..100 and a grid of one point per day.
struct ProfileFixture : ::testing::Test {
  // Bars are numbered from 1, so bar n lies on day n - 1. The declaration order matters: the model
  // takes a pointer to the prices and the profile a pointer to the model, so each must be built
  // before its user.
  FakePrices prices = FakePrices::Daily(101);
  FakeModel model{&prices, 0.0, 100 * Day, 101, true};
  // The profile works on this very object, so a test can read here what the profile has changed,
  // such as VerifyingPercent.
  PredictorProfileOptions options;
  TPredictorProfile profile{&model, options};

  std::pair<int32_t, int32_t> Interval(uint8_t mode) const {
    // -7 is a marker: if it is still there after the call, the mode was unknown and the outputs
    // were left alone. 11 to 14 are the bounds for the two modes that return given bars.
    int32_t first = -7, last = -7;
    profile.IntervalBars(mode, 11, 12, 13, 14, first, last);
    return {first, last};
  }
};

TEST_F(ProfileFixture, UnsetProfile) {
  EXPECT_TRUE(IsMissing(profile.TrainingEnd()));
  EXPECT_TRUE(IsMissing(profile.VerifyingEnd()));
  EXPECT_TRUE(IsMissing(profile.TrainingPercent()));
  // Without a training end the bar numbers fall back to the first bar, while the index answers -1.
  EXPECT_EQ(profile.TrainingEndBar(), 1);
  EXPECT_EQ(profile.VerifyingEndBar(), 1);
  EXPECT_EQ(profile.TrainingEndIndex(), -1);
  EXPECT_EQ(profile.LastBar(), 101);
}

TEST_F(ProfileFixture, IntervalsFollowTheTrainingEnd) {
  struct Step {
    const char* what;
    std::function<void(TPredictorProfile&)> move;
    double trainingDay, verifyingDay;
    int32_t trainingBar, verifyingBar, verifyingPriceBars;
  };
  // The steps run in order on one profile, so each starts from the state the last one left. The
  // verifying interval takes half of what follows the training end: 80 leaves 20 days, so it ends
  // on day 90; four bars on, 84 leaves 16 and it ends on day 92. A shift past the data stops at
  // the last bar, and asking for 100 testing bars changes nothing.
  const Step steps[] = {
      {"80 %", [](TPredictorProfile& p) { p.SetTrainingPercent(80); }, 80, 90, 81, 91, 11},
      {"4 bars on", [](TPredictorProfile& p) { EXPECT_TRUE(p.ShiftTrainingEnd(4)); }, 84, 92, 85,
       93, 9},
      {"past the end", [](TPredictorProfile& p) { EXPECT_TRUE(p.ShiftTrainingEnd(50)); }, 100, 100,
       101, 101, 1},
      {"at a date", [](TPredictorProfile& p) { p.SetTrainingEnd(40 * Day); }, 40, 70, 41, 71, 31},
      {"last 10 bars", [](TPredictorProfile& p) { p.SetTestingLastBars(10); }, 89, 89, 90, 90, 1},
      {"too many bars", [](TPredictorProfile& p) { p.SetTestingLastBars(100); }, 89, 89, 90, 90, 1},
      {"all", [](TPredictorProfile& p) { p.UseAllForTraining(); }, 100, 100, 101, 101, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.move(profile);
    EXPECT_NEAR(profile.TrainingEnd(), s.trainingDay * Day, 1e-12);
    EXPECT_NEAR(profile.VerifyingEnd(), s.verifyingDay * Day, 1e-12);
    EXPECT_EQ(profile.TrainingEndBar(), s.trainingBar);
    EXPECT_EQ(profile.VerifyingEndBar(), s.verifyingBar);
    // Both end bars count, so bars 81 to 91 make 11, and an interval whose ends coincide still
    // holds 1.
    EXPECT_EQ(profile.CountBarsIn(IntervalVerifying), s.verifyingPriceBars);
    EXPECT_EQ(Interval(IntervalTraining), std::make_pair(1, s.trainingBar));
    // Neighbouring intervals share their boundary bar: training ends on the bar where verifying
    // starts.
    EXPECT_EQ(Interval(IntervalVerifying), std::make_pair(s.trainingBar, s.verifyingBar));
    EXPECT_EQ(Interval(IntervalTrainingAndVerifying), std::make_pair(1, s.verifyingBar));
    EXPECT_EQ(Interval(IntervalTesting), std::make_pair(s.verifyingBar, 101));
    EXPECT_EQ(Interval(IntervalVerifyingAndTesting), std::make_pair(s.trainingBar, 101));
  }
  EXPECT_EQ(Interval(IntervalFirstGiven), std::make_pair(11, 12));
  EXPECT_EQ(Interval(IntervalSecondGiven), std::make_pair(13, 14));
  EXPECT_EQ(Interval(7), std::make_pair(-7, -7));
  EXPECT_EQ(profile.CountBarsIn(7), 0);
  EXPECT_EQ(profile.CountBarsIn(IntervalFirstGiven, 11, 20), 10);
}

TEST_F(ProfileFixture, PercentIndexAndDroppingTheVerifyingInterval) {
  profile.SetTrainingPercent(30);
  EXPECT_NEAR(profile.TrainingPercent(), 30, 1e-9);
  EXPECT_EQ(profile.Start(), 0);
  profile.SetTrainingEnd(30.5 * Day);
  EXPECT_EQ(profile.TrainingEndIndex(), 31);  // bar 31 lies on day 30
  // Half of the 69.5 days after day 30.5 is 34.75, so the verifying end is day 65.25. Dropping the
  // interval moves the training end there and sets the verifying share to 0.
  profile.DropVerifying();
  EXPECT_NEAR(profile.TrainingEnd(), 65.25 * Day, 1e-12);
  EXPECT_EQ(options.VerifyingPercent, 0);
  profile.SetTrainingEnd(-1);  // before the first bar
  EXPECT_EQ(profile.TrainingEndIndex(), -1);
}

TEST_F(ProfileFixture, FitVerifyingBarsStepsTheTrainingShareDown) {
  struct Case {
    uint8_t mode;
    int32_t minBars;
    double percent;
    int32_t verifyingPercent;
  };
  // Each call starts again from its mode's own share, whatever the previous case left. In mode 0
  // at 72 % the verifying end is day 86, so bars 73 to 87 make 15; at 74 % there would be 14. Mode
  // 1 gives the whole remainder to verifying, so 86 % leaves bars 87 to 101, again 15.
  const Case cases[] = {
      {0, 15, 72, 50},    // 80, 78, .. 72: the verifying interval then holds 15 bars
      {1, 15, 86, 100},   // 90, 89, .. 86
      {0, 1000, 48, 50},  // never enough: stops below 50 %
  };
  for (const Case& c : cases) {
    profile.FitVerifyingBars(c.minBars, c.mode, 10);
    EXPECT_NEAR(profile.TrainingPercent(), c.percent, 1e-9) << int(c.mode);
    EXPECT_EQ(options.VerifyingPercent, c.verifyingPercent);
  }
  profile.SetTrainingPercent(60);
  profile.FitVerifyingBars(15, 2, 10);  // no such mode
  EXPECT_NEAR(profile.TrainingPercent(), 60, 1e-9);
}

// The picture of a profile overlay on a 200 x 50 white chart spanning days 0..100.
QImage Overlay(const TPredictorProfile& p, bool marker) {
  // 200 pixels for 100 days make two pixels a day, so day 50 is at x = 100.
  QImage image(200, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const ScreenRect r{0, 0, 200, 50};
  if (marker)
    p.DrawTrainingEndMarker(painter, r, 0, 100 * Day);
  else
    p.DrawIntervalsOnChart(painter, r, 0, 100 * Day);
  return image;
}

// The low byte is red and the third byte blue, so 189 | (255 << 8) | (255 << 16) becomes
// QColor(189, 255, 255).
QColor ColourOf(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

TEST_F(ProfileFixture, VerifyingIntervalOnTheChart) {
  profile.SetTrainingPercent(50);  // verifying from day 50 to day 75: pixels 100..150
  QImage image = Overlay(profile, false);
  // Only the verifying part is tinted; the training side at x = 90 and the testing side at x = 160
  // keep the background.
  EXPECT_EQ(image.pixelColor(125, 25), ColourOf(options.VerifyingColor()));
  EXPECT_EQ(image.pixelColor(90, 25), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(160, 25), QColor(Qt::white));

  profile.UseAllForTraining();  // both ends on the last date: nothing at all
  image = Overlay(profile, false);
  EXPECT_EQ(image.pixelColor(199, 25), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(150, 25), QColor(Qt::white));
}

TEST_F(ProfileFixture, TrainingEndMarker) {
  QImage blank(200, 50, QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_EQ(Overlay(profile, true), blank);  // unset: nothing

  profile.SetTrainingPercent(50);
  const QImage inside = Overlay(profile, true);
  EXPECT_EQ(inside.pixelColor(100, 25), QColor(0, 128, 128));  // the teal line at the end
  EXPECT_EQ(inside.pixelColor(102, 7), QColor(Qt::red));       // the right-pointing head
  EXPECT_EQ(inside.pixelColor(98, 7), QColor(Qt::blue));

  profile.SetTrainingEnd(-10 * Day);  // left of the chart: only the text at the foot
  const QImage left = Overlay(profile, true);
  EXPECT_NE(left, blank);
  // The upper half must stay untouched, so whatever was drawn lies in the lower 25 rows.
  EXPECT_EQ(left.copy(0, 0, 200, 25), blank.copy(0, 0, 200, 25));
}

TEST_F(ProfileFixture, StripShowsTheThreeParts) {
  profile.SetTrainingPercent(50);  // training to 100 px, verifying to 150 px
  QImage image(200, 40, QImage::Format_RGB32);
  // Black is none of the expected colours, so a part that was not painted would show.
  image.fill(Qt::black);
  QPainter painter(&image);
  profile.DrawStrip(painter, ScreenRect{0, 0, 200, 40});
  painter.end();
  EXPECT_EQ(image.pixelColor(10, 1), ColourOf(options.TrainingColor()));
  EXPECT_EQ(image.pixelColor(120, 1), ColourOf(options.VerifyingColor()));
  EXPECT_EQ(image.pixelColor(190, 1), ColourOf(options.TestingColor()));
  EXPECT_EQ(options.TrainingColor(), 189 | (255 << 8) | (255 << 16));
  EXPECT_EQ(options.TestingColor(), 255 | (193 << 8) | (255 << 16));
}

TEST(IntervalsStack, KeepsDistinctIntervalsUpToItsCapacity) {
  TIntervalsStack stack(15);
  int32_t first = 0, last = 0;
  EXPECT_FALSE(stack.PopInterval(first, last));
  stack.PushInterval(1, 2);
  // Pushing the interval that is already on top adds nothing.
  stack.PushInterval(1, 2);
  EXPECT_EQ(stack.Count(), 1);
  // Fifteen more intervals go onto a stack that holds 15 and already has one. The oldest, (1, 2),
  // is pushed out, so popping runs from 16 down to 2 and then finds the stack empty.
  for (int i = 2; i <= 16; ++i) stack.PushInterval(i, i + 1);
  EXPECT_EQ(stack.Count(), 15);
  for (int i = 16; i >= 2; --i) {
    ASSERT_TRUE(stack.PopInterval(first, last));
    EXPECT_EQ(first, i);
    EXPECT_EQ(last, i + 1);
  }
  EXPECT_FALSE(stack.PopInterval(first, last));
}

// 400 daily bars, training end on day 379 (bar 380); a grid of one point per bar.
struct CycleFixture : ::testing::Test {
  FakePrices prices = FakePrices::Daily(400);
  FakeModel model{&prices, 0.0, 399 * Day, 400, true};
  PredictorProfileOptions options;
  TPredictorProfile profile{&model, options};
  CompositeCriteria criteria;  // 6 cycles to compute, 1.2 to verify
  // The training end is set in the constructor body, when the members it relies on are already
  // built.
  CycleFixture() { profile.SetTrainingEnd(379 * Day); }
};

TEST_F(CycleFixture, WindowsBeforeTheTrainingEnd) {
  struct Case {
    uint8_t algorithm;
    double periodDays;
    int32_t shift;
    bool ok;
    int32_t fitStart, fitEnd, verifyEnd;
  };
  // For a period of 20 days the verifying window is 1.2 * 20 = 24 bars, so fitting ends at 380 -
  // 24 = 356 and starts 6 * 20 = 120 bars earlier, at 236. Shift 1 moves all three numbers back by
  // 24.
  const Case cases[] = {
      {1, 20, 0, true, 236, 356, 380},
      {1, 20, 1, true, 212, 332, 356},  // one verifying length further back
      {0, 20, 0, true, 1, 356, 380},    // algorithm 0 fits from the first bar
      {1, 3, 0, false, 0, 0, 0},        // verifying window of 4 bars: too short
      {1, MissingValue, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    criteria.Algorithm = c.algorithm;
    int32_t fitStart = 0, fitEnd = 0, verifyEnd = 0;
    EXPECT_EQ(FitCycleWindow(criteria, model, profile, c.periodDays, c.shift, fitStart, fitEnd,
                             verifyEnd),
              c.ok)
        << c.periodDays << " " << c.shift;
    // After a refusal only the return value is checked, not the outputs.
    if (!c.ok || IsMissing(c.periodDays)) continue;
    EXPECT_EQ(fitStart, c.fitStart);
    EXPECT_EQ(fitEnd, c.fitEnd);
    EXPECT_EQ(verifyEnd, c.verifyEnd);
  }
}

TEST_F(CycleFixture, WindowsOnTheModelGrid) {
  int32_t fitStart = 0, fitEnd = 0, verifyEnd = 0;
  // With one grid point per bar the results match the bar windows, give or take one point for the
  // fitting ends. Shift 12 would move them back by 12 * 24 = 288, putting the fitting start at 236
  // - 288 = -52.
  ASSERT_TRUE(FitCycleWindowModel(criteria, model, profile, 20, 0, fitStart, fitEnd, verifyEnd));
  EXPECT_EQ(verifyEnd, 380);
  EXPECT_NEAR(fitEnd, 356, 1);
  EXPECT_NEAR(fitStart, 236, 1);
  // Far enough back the fitting window starts before the grid: no window.
  EXPECT_FALSE(FitCycleWindowModel(criteria, model, profile, 20, 12, fitStart, fitEnd, verifyEnd));
  // Without a training end there is nothing to measure from.
  TPredictorProfile unset(&model, options);
  EXPECT_FALSE(FitCycleWindow(criteria, model, unset, 20, 0, fitStart, fitEnd, verifyEnd));
}

TEST(ProjectionBands, ChartAreaIsSplitIntoUnits) {
  // Price takes two units, indicators one and each strip one. With no strips 300 pixels make units
  // of 100, and the indicators start 3 % of their height below the price area.
  const ProjectionBands none = SplitChartArea(ScreenRect{0, 0, 100, 300}, 0);
  EXPECT_EQ(none.Price.Top, 6);  // 3 % of its 200 pixels
  EXPECT_EQ(none.Price.Bottom, 200);
  EXPECT_EQ(none.Indicators.Top, 203);
  EXPECT_TRUE(none.Strips.empty());

  // Five units share 500 pixels, 100 each: price from 100 to 300, indicators to 400, and the
  // strips end at 500 and 600. The offsets of the area carry over to each band.
  const ProjectionBands two = SplitChartArea(ScreenRect{10, 100, 110, 600}, 2);
  ASSERT_EQ(two.Strips.size(), 2u);
  EXPECT_EQ(two.Price.Bottom, 300);
  EXPECT_EQ(two.Indicators.Bottom, 400);
  EXPECT_EQ(two.Strips[0].Top, 403);
  EXPECT_EQ(two.Strips[1].Bottom, 600);
  EXPECT_EQ(two.Strips[1].Left, 10);
}

TEST(ProjectionBands, TimeGridRectangle) {
  int r1 = 1, r2 = 2;
  // Mode 0 means no grid rectangle, so a caller must be ready for null. The default option picks
  // the first rectangle.
  EXPECT_EQ(SelectRectByMode(0, &r1, &r2), nullptr);
  EXPECT_EQ(SelectRectByMode(1, &r1, &r2), &r1);
  EXPECT_EQ(SelectRectByMode(2, &r1, &r2), &r2);
  EXPECT_EQ(PredictorProfileOptions{}.TimeGridOption, 1);
}

}  // namespace
