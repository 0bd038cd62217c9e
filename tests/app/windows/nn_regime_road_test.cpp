// The training regime and the learning rate of a neural net, by a user's hands: the trader opens
// a history, calculates it, opens "Neural Net", paints weights in "Training Regime" and cancels
// (the regime stays as it was), then chooses the last 250 bars and OK; "Set Learning Rate" takes
// "Smooth"; "NN Options" changes the topology and stores the orb options it changed.

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/nn_settings.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "neuralnet/windows/training_regime_window.h"
#include "program_fixture.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;
using program_test::Press;

TEST(NeuralNetRegimeRoad, TheRegimeWindowChangesTheRegimeOnOkOnlyAndTheRateTakesItsButton) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/regime.csv", 400));
  run.Calculate();
  const size_t before = neuralnet::OpenNeuralNetWindows().size();
  Press(&run.Form(), "Create Neural Net Solutions");
  program_test::Wait();
  ASSERT_EQ(neuralnet::OpenNeuralNetWindows().size(), before + 1);
  neuralnet::TTQV_NN_Window& frame = *neuralnet::OpenNeuralNetWindows().back()->Frame();
  const neuralnet::TTrainingRegime& regime = frame.Workspace().Regime;
  const uint8_t kind = regime.RegimeKind;
  const int32_t bars = regime.RegimeBars;

  // "Manually", a drag over the middle of the picture with "Emphasize", then Cancel.
  program_test::WhenModal<neuralnet::TMM_NN_DistrLearn>([](neuralnet::TMM_NN_DistrLearn& d) {
    program_test::ChooseItem(d.findChild<QComboBox*>("ComboBox1"), "Manually");
    program_test::Tick(&d, "Emphasize");
    QWidget* picture = d.findChild<QWidget*>("PaintBox1");
    const int y = picture->height() / 3;
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(picture->width() / 3, y));
    QTest::mouseMove(picture, QPoint(picture->width() / 2, y));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(picture->width() * 2 / 3, y));
    EXPECT_GT(d.Weights().CountOf(2), 0) << "the drag painted nothing";
    Press(&d, "Cancel");
  });
  Press(&frame, "Обучающий режим");
  EXPECT_EQ(regime.RegimeKind, kind);
  EXPECT_EQ(regime.BarWeights.CountOf(2), 0);

  // The last 250 bars before the cursor, OK.
  program_test::WhenModal<neuralnet::TMM_NN_DistrLearn>([](neuralnet::TMM_NN_DistrLearn& d) {
    program_test::ChooseItem(d.findChild<QComboBox*>("ComboBox1"), "Use Last %x Price Bars before LBC");
    program_test::TypeInto(d.findChild<QWidget*>("SpinEdit1"), "250");
    Press(&d, "OK");
  });
  Press(&frame, "Training Regime");
  EXPECT_EQ(regime.RegimeKind, neuralnet::RegimeLastBars);
  EXPECT_EQ(regime.RegimeBars, 250) << "was " << bars;

  program_test::WhenModal("Learning Rate", [](QWidget& d) {
    Press(&d, "Smooth");
    Press(&d, "OK");
  });
  Press(&frame, "Set Learning Rate");
  EXPECT_DOUBLE_EQ(run.State().neuralnet.training.NNLearningRate, 0.05);

  // "NN Options": 8 hidden units, and an orb option, which is stored at once.
  program_test::WhenModal("Neural Net Options", [](QWidget& d) {
    program_test::ChooseTab(&d, "NN Topology");
    program_test::TypeInto(d.findChild<QWidget*>("SpinEdit1"), "8");
    program_test::ChooseTab(&d, "NN Advanced Options");
    program_test::TypeInto(d.findChild<QWidget*>("NumInp5"), "0.5");
    Press(&d, "OK");
  });
  Press(&frame, "NN Options");
  EXPECT_EQ(frame.Workspace().Net->Header.Hidden1, 8);
  neuralnet::NNOrbOptions stored;
  neuralnet::LoadNNAdvancedOptions(stored, neuralnet::NNAdvancedOptionsFile());
  EXPECT_DOUBLE_EQ(stored.OrbOptAvSum, 0.5);
  EXPECT_DOUBLE_EQ(run.State().neuralnet.orbs.OrbOptAvSum, 0.5);
}

}  // namespace
