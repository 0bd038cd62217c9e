// The interval dialog of a predictor profile over the planted daily history: OK waits for the
// verifying points asked, "Auto" for a history long enough, and Cancel puts everything back.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/predictor_profile.h"
#include "neuralnet/windows/intervals_dialog.h"
#include "nn_window_test_support.h"
#include "prices/windows/number_input.h"
#include "support/window_test_support.h"

namespace {

using namespace neuralnet;
using testing_support::Click;
using testing_support::Find;

class IntervalsDialog : public ::testing::Test {
 protected:
  nn_test::WindowFixture w;
  foundation::TPredictorProfile& profile() { return *w.profile; }
  int32_t Verifying() { return profile().CountBarsIn(foundation::IntervalVerifying); }
};

TEST_F(IntervalsDialog, OkWaitsUntilTheVerifyingIntervalHoldsTheLeastPointsAsked) {
  TWW_TestVerify d(-1, 30, profile(), w.profileOptions);
  auto* ok = Find<QPushButton>(&d, "BitBtn1");
  auto* share = Find<QSpinBox>(&d, "SpinEdit6");
  bool sawShort = false, sawEnough = false;
  for (int percent : {0, 5, 10, 20, 40, 70, 100}) {
    share->setValue(percent);
    const bool enough = Verifying() >= 30;
    sawShort |= !enough;
    sawEnough |= enough;
    EXPECT_EQ(ok->isEnabled(), enough) << percent << " % gives " << Verifying() << " points";
    EXPECT_EQ(Find<QLabel>(&d, "Label2")->text(), QString("%1 Verifying Points").arg(Verifying()));
  }
  EXPECT_TRUE(sawShort && sawEnough) << "the shares should give both sides of 30 points";
  // Without a minimum OK is always there.
  TWW_TestVerify free(-1, -1, profile(), w.profileOptions);
  Find<QSpinBox>(&free, "SpinEdit6")->setValue(0);
  EXPECT_TRUE(Find<QPushButton>(&free, "BitBtn1")->isEnabled());
}

TEST_F(IntervalsDialog, AutoNeedsAHistoryLongerThanTheTestBarsAndAFifth) {
  const int32_t bars = w.f.prices.Count();
  const int32_t longest = (bars * 5 - 1) / 6;  // the most bars with bars x 1.2 still below
  const struct {
    int32_t testBars;
    bool enabled;
  } cases[] = {{-1, false}, {10, true}, {longest, true}, {longest + 1, false}, {bars, false}};
  for (const auto& c : cases) {
    TWW_TestVerify d(c.testBars, -1, profile(), w.profileOptions);
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn4")->isEnabled(), c.enabled) << c.testBars << " of " << bars;
  }
  TWW_TestVerify d(10, -1, profile(), w.profileOptions);
  Click(&d, "BitBtn4");
  EXPECT_EQ(profile().TrainingEndIndex(), bars - 11);
  EXPECT_NEAR(Find<prices::NumberInput>(&d, "NumInp1")->Value(), profile().TrainingPercent(), 1e-9);
}

TEST_F(IntervalsDialog, CancelLeavesTheTrainingEndAndTheVerifyingShareAsTheyWere) {
  profile().UpdateVerifyingEnd();
  const double end = profile().TrainingEnd(), verifyingEnd = profile().VerifyingEnd();
  const int32_t share = w.profileOptions.VerifyingPercent;
  TWW_TestVerify d(10, -1, profile(), w.profileOptions);
  Find<QSpinBox>(&d, "SpinEdit6")->setValue(share == 90 ? 20 : 90);
  Find<prices::NumberInput>(&d, "NumInp1")->SetValue(40);
  Click(&d, "BitBtn3");
  EXPECT_NE(profile().TrainingEnd(), end);
  Click(&d, "BitBtn4");
  Click(&d, "BitBtn2");
  EXPECT_EQ(profile().TrainingEnd(), end);
  EXPECT_EQ(profile().VerifyingEnd(), verifyingEnd);
  EXPECT_EQ(w.profileOptions.VerifyingPercent, share);
}

}  // namespace
