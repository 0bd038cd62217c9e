// The interval dialog of a predictor profile over the planted daily history (OK waits for the
// verifying points asked, "Auto" for a history long enough, Cancel puts everything back), the
// training regime window (its kinds' settings, weights handed back on OK only), the learning
// rate dialog, the net options (the topology changes only where allowed) and the output colours.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "neuralnet/windows/intervals_dialog.h"
#include "neuralnet/windows/learning_rate_dialog.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/windows/nn_options_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/training_regime_window.h"
#include "nn_window_test_support.h"
#include "prices/windows/number_input.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using namespace neuralnet;
using testing_support::Click;
using testing_support::Find;

// Every test gets its own window fixture, so a profile or share changed through one dialog can't
// reach the next test. The dialogs edit this profile directly, which is why results are read from
// profile() and not from the dialog.
class IntervalsDialog : public ::testing::Test {
 protected:
  nn_test::WindowFixture w;
  foundation::TPredictorProfile& profile() { return *w.profile; }
  // Counted anew on every call, so it follows the share just set in the spin box.
  int32_t Verifying() { return profile().CountBarsIn(foundation::IntervalVerifying); }
};

TEST_F(IntervalsDialog, OkWaitsUntilTheVerifyingIntervalHoldsTheLeastPointsAsked) {
  // The second argument is the least number of verifying points, here 30; the first, the test
  // bars, is -1 because "Auto" plays no part here.
  TWW_TestVerify d(-1, 30, profile(), w.profileOptions);
  auto* ok = Find<QPushButton>(&d, "BitBtn1");
  auto* share = Find<QSpinBox>(&d, "SpinEdit6");
  // These flags prove that the shares below fall on both sides of the limit; otherwise the loop
  // could pass with OK in one state throughout.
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
  // The -1 keeps the comparison strict under integer division. For 300 bars it gives 1499 / 6 =
  // 249, and 249 x 1.2 = 298.8 is below 300, while 250 x 1.2 = 300 is not.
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
  // Counted from zero, an end at bars - 11 leaves the indices bars - 10 to bars - 1, which are the
  // ten test bars asked for.
  EXPECT_EQ(profile().TrainingEndIndex(), bars - 11);
  EXPECT_NEAR(Find<prices::NumberInput>(&d, "NumInp1")->Value(), profile().TrainingPercent(), 1e-9);
}

TEST_F(IntervalsDialog, CancelLeavesTheTrainingEndAndTheVerifyingShareAsTheyWere) {
  // Brings the verifying end in step with the current share before it is noted, so the comparison
  // after Cancel has a settled starting value.
  profile().UpdateVerifyingEnd();
  const double end = profile().TrainingEnd(), verifyingEnd = profile().VerifyingEnd();
  const int32_t share = w.profileOptions.VerifyingPercent;
  TWW_TestVerify d(10, -1, profile(), w.profileOptions);
  // Picks a share that is sure to differ from the present one, so that there is something to put
  // back.
  Find<QSpinBox>(&d, "SpinEdit6")->setValue(share == 90 ? 20 : 90);
  Find<prices::NumberInput>(&d, "NumInp1")->SetValue(40);
  Click(&d, "BitBtn3");
  // Shows that the typed 40 % has already reached the profile; without this check the equalities
  // below could hold because nothing was ever changed.
  EXPECT_NE(profile().TrainingEnd(), end);
  // "Auto" is a second change on top of the first, so Cancel has to return to the values at
  // opening and not just one step back.
  Click(&d, "BitBtn4");
  Click(&d, "BitBtn2");
  EXPECT_EQ(profile().TrainingEnd(), end);
  EXPECT_EQ(profile().VerifyingEnd(), verifyingEnd);
  EXPECT_EQ(w.profileOptions.VerifyingPercent, share);
}

}  // namespace

// ---- The training regime window and the learning rate ----

namespace {

// Starts from a regime of the last 300 bars with uniform weights, so a switch to the manual kind
// or a painted weight shows up clearly. The links hold pointers to the model and to the times
// list, so both must stay alive as long as a dialog uses them.
class RegimeWindow : public ::testing::Test {
 protected:
  RegimeWindow() {
    // Bars are numbered from 1. One time is added per bar, and the weights handed back must match
    // this count.
    for (int32_t i = 1; i <= w.f.prices.Count(); ++i) times.Add(w.f.prices.Bar(i).Time);
    regime.SetUniformWeights(times);
    regime.RegimeKind = RegimeLastBars;
    regime.RegimeBars = 300;
    links.Model = w.f.model.get();
    links.BarTimes = &times;
    links.Lbc = w.profile->TrainingEnd();
  }
  // Drags over the middle third of the picture with "Emphasize" chosen.
  static void PaintMiddle(TMM_NN_DistrLearn& D) {
    auto* kind = Find<QComboBox>(&D, "ComboBox1");
    kind->setCurrentIndex(RegimeManual);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand to make the dialog react.
    emit kind->activated(RegimeManual);
    for (QRadioButton* b : D.findChildren<QRadioButton*>())
      if (b->text() == "Emphasize") b->click();
    auto* box = Find<NNPaintBox>(&D, "PaintBox1");
    // A fixed width of 300 makes the drag from x = 100 to x = 200 cover the middle third.
    box->resize(300, 200);
    box->MouseDown(100, 50, Qt::LeftButton);
    box->MouseMove(200, 50, Qt::LeftButton);
    box->MouseUp(200, 50, Qt::LeftButton);
  }
  // A painted bar carries the weight 2, so counting the twos gives the number of emphasized bars.
  static int32_t Emphasized(const foundation::TCorvaIntegerList& L) { return L.CountOf(2); }

  nn_test::WindowFixture w;
  foundation::TCorvaDoubleList times;
  TTrainingRegime regime;
  RegimeWindowLinks links;
};

TEST_F(RegimeWindow, CancelChangesNothingAndOkHandsBackKindCountsAndWeights) {
  // The answer is set up before the dialog is shown, because ShowTrainingRegime returns only after
  // the dialog has closed.
  testing_support::AnswerModal<TMM_NN_DistrLearn>([](TMM_NN_DistrLearn& D) {
    PaintMiddle(D);
    // Makes sure the drag really painted something; otherwise the check after Cancel would prove
    // nothing.
    EXPECT_GT(Emphasized(D.Weights()), 0);
    Click(&D, "BitBtn3");
  });
  EXPECT_FALSE(ShowTrainingRegime(links, regime));
  EXPECT_EQ(regime.RegimeKind, RegimeLastBars);
  EXPECT_EQ(Emphasized(regime.BarWeights), 0) << "Cancel kept painted weights";

  int32_t painted = 0;
  testing_support::AnswerModal<TMM_NN_DistrLearn>([&painted](TMM_NN_DistrLearn& D) {
    PaintMiddle(D);
    // Noted while the dialog is still open, for comparison with the regime after the call has
    // returned.
    painted = Emphasized(D.Weights());
    Click(&D, "BitBtn2");
  });
  EXPECT_TRUE(ShowTrainingRegime(links, regime));
  EXPECT_EQ(regime.RegimeKind, RegimeManual);
  EXPECT_EQ(Emphasized(regime.BarWeights), painted);
  EXPECT_EQ(regime.BarWeights.Count(), times.Count());
}

TEST_F(RegimeWindow, EachKindShowsOnlyItsOwnSettings) {
  TMM_NN_DistrLearn d(links, regime);
  // isVisible is false for any child of a window that is not shown, so the dialog must be shown
  // before its panels are checked.
  d.show();
  auto* kind = Find<QComboBox>(&d, "ComboBox1");
  // The kind is both the index in the combo box and the RegimeKind expected back; kinds 1 and 2
  // share the bars panel.
  const struct {
    int kind;
    bool bars, memory, picture;
  } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, false, false}, {3, false, true, false},
               {4, false, false, true}};
  for (const auto& c : cases) {
    kind->setCurrentIndex(c.kind);
    emit kind->activated(c.kind);
    EXPECT_EQ(Find<QWidget>(&d, "Panel5")->isVisible(), c.bars) << c.kind;
    EXPECT_EQ(Find<QWidget>(&d, "Panel10")->isVisible(), c.memory) << c.kind;
    EXPECT_EQ(Find<QWidget>(&d, "PageControl1")->isVisible(), c.picture) << c.kind;
    EXPECT_EQ(d.Edited().RegimeKind, c.kind);
  }
}

TEST(LearningRate, TheTrackBarHoldsThousandthsAndTheReadyRates) {
  EXPECT_EQ(LearningRatePosition(0.1), 100);
  EXPECT_EQ(LearningRatePosition(0.01), 10);
  EXPECT_EQ(LearningRatePosition(0.3), 300);
  EXPECT_NEAR(LearningRateAt(100), 0.1, 1e-12);
  // Opens at 0.2, and the first button pressed gives 0.100, so the later 0.200 comes from its
  // button and not from the opening value.
  TWWQV_NN_Opt_LR d(0.2);
  const struct {
    const char* button;
    const char* shown;
  } cases[] = {{"Button2", "Learning Rate=0.100"}, {"Button1", "Learning Rate=0.200"},
               {"Button3", "Learning Rate=0.050"}, {"Button4", "Learning Rate=0.010"}};
  for (const auto& c : cases) {
    Click(&d, c.button);
    EXPECT_EQ(Find<QLabel>(&d, "Panel1")->text(), c.shown);
  }
  double rate = 0.1;
  testing_support::AnswerModal<TWWQV_NN_Opt_LR>([](TWWQV_NN_Opt_LR& D) {
    Click(&D, "Button3");
    // BitBtn2 cancels here and BitBtn1 accepts, whereas in the training regime window BitBtn2 is
    // OK.
    Click(&D, "BitBtn2");
  });
  EXPECT_FALSE(ShowLearningRateDialog(rate));
  EXPECT_EQ(rate, 0.1);
  testing_support::AnswerModal<TWWQV_NN_Opt_LR>([](TWWQV_NN_Opt_LR& D) {
    Click(&D, "Button3");
    Click(&D, "BitBtn1");
  });
  EXPECT_TRUE(ShowLearningRateDialog(rate));
  EXPECT_NEAR(rate, 0.05, 1e-12);
}

}  // namespace

namespace {

TEST(NetOptionsWindow, TheTopologyChangesOnlyWhenAllowedAndTheThirdLayerFollowsTheLayerCount) {
  NetOptions current;
  current.Header.LayerCount = 3;
  current.Header.Hidden1 = 32;
  for (bool allowed : {false, true}) {
    TTQV_NN_Opt d(current, allowed, 5, 1);
    EXPECT_FALSE(Find<QComboBox>(&d, "ComboBox3")->isEnabled()) << "a 3-layer net";
    // The 8 is entered in both passes; when changes are not allowed, Edited() must still return
    // the 32 it was given.
    Find<QSpinBox>(&d, "SpinEdit1")->setValue(8);
    auto* layers = Find<QComboBox>(&d, "ComboBox4");
    layers->setCurrentIndex(1);
    emit layers->activated(1);
    // Holds in both passes: this box follows the chosen layer count, not the permission to change
    // the topology.
    EXPECT_TRUE(Find<QComboBox>(&d, "ComboBox3")->isEnabled());
    const NetOptions edited = d.Edited();
    EXPECT_EQ(edited.Header.Hidden1, allowed ? 8 : 32) << allowed;
    EXPECT_EQ(edited.Header.LayerCount, allowed ? 4 : 3) << allowed;
    EXPECT_EQ(d.TopologyChanged(), allowed);
  }
  // The rates, switches and orb options go back as edited.
  TTQV_NN_Opt d(current, true, 5, 1);
  Find<prices::NumberInput>(&d, "NumInp1")->SetValue(0.2);
  Find<prices::NumberInput>(&d, "NumInp5")->SetValue(0.5);
  Find<QCheckBox>(&d, "CheckBox1")->setChecked(false);
  const NetOptions edited = d.Edited();
  EXPECT_EQ(edited.Training.NNLearningRate, 0.2);
  EXPECT_EQ(edited.Orbs.OrbOptAvSum, 0.5);
  EXPECT_EQ(edited.Header.TrainNet, 0);
  EXPECT_FALSE(d.TopologyChanged()) << "nothing of the topology was touched";
}

TEST(NetOptionsWindow, TheTopologyPictureIsDrawnOnlyOverCriteria) {
  for (int32_t inputs : {0, 6}) {
    TTQV_NN_Opt d(NetOptions{}, true, inputs, 2);
    auto* box = Find<NNPaintBox>(&d, "PaintBox1");
    box->resize(240, 160);
    QImage image(240, 160, QImage::Format_RGB32);
    QPainter p(&image);
    // Paints straight into the image without showing the window. The image is not filled
    // beforehand, so Paint itself must cover it with white when there are no inputs.
    box->Paint(p, QRect(0, 0, 240, 160));
    // The painter has to finish before the pixels are read.
    p.end();
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) coloured += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(coloured > 0, inputs > 0) << inputs << " inputs";
  }
}

TEST(OutputColoursWindow, CancelAfterTwoChangesRestoresBoth) {
  nn_test::WindowFixture w;
  foundation::TCorvaDoubleList times;
  for (int32_t i = 1; i <= w.f.prices.Count(); ++i) times.Add(w.f.prices.Bar(i).Time);
  TStockEventStruct output(w.f.prices, OutputEventDefinition{}, times);
  // Three different colours, so a mix-up between the fields would be noticed.
  output.NNColor = foundation::Rgb(1, 2, 3);
  output.LinColor = foundation::Rgb(4, 5, 6);
  output.TargetColor = foundation::Rgb(7, 8, 9);
  // Cancel runs first because it restores the colours; the OK pass then starts from the same
  // values.
  for (bool ok : {false, true}) {
    testing_support::ScriptedPrompts prompts;
    platform::PromptReply red, green;
    red.colour = Qt::red;
    green.colour = Qt::green;
    // Replies are used in order: red answers SpeedButton1, the NN colour, and green answers
    // SpeedButton3, the target colour. LinColor is never asked for and must stay as it is.
    prompts.Reply(red).Reply(green);
    testing_support::AnswerModal<TWWQV_NN_Out_Col>([ok, &output](TWWQV_NN_Out_Col& D) {
      Click(&D, "SpeedButton1");
      Click(&D, "SpeedButton3");
      EXPECT_EQ(output.NNColor, foundation::Rgb(255, 0, 0)) << "the colour goes in at once";
      Click(&D, ok ? "BitBtn2" : "BitBtn3");
    });
    EXPECT_EQ(ShowOutputColours(output, QString()), ok);
    EXPECT_EQ(output.NNColor, ok ? foundation::Rgb(255, 0, 0) : foundation::Rgb(1, 2, 3));
    EXPECT_EQ(output.LinColor, foundation::Rgb(4, 5, 6));
    EXPECT_EQ(output.TargetColor, ok ? foundation::Rgb(0, 255, 0) : foundation::Rgb(7, 8, 9));
  }
}

}  // namespace
