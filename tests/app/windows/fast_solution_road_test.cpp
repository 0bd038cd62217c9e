// The fast solutions by a user's hands: the trader opens a history, calculates it, presses
// "Fast Spectrum" on the main window, picks the target in the "Fast Solution" dialog and
// presses OK; the analyzer extracts its cycles and closes, and a neural net named "Spectrum
// Model" leaves its projection on the main chart. Cancel leaves everything as it was.

#include <QComboBox>
#include <QImage>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "foundation/spec_ini_file.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/fast_solution_dialog.h"
#include "mainwin/windows/main_form.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "prices/index_definition.h"
#include "program_fixture.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "mainwin/windows/main_window_commands.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;

// The pixels of Colour on the chart's picture.
int PixelsOf(const QImage& Picture, int32_t Colour) {
  const QRgb c = foundation::BgrToQColor(Colour).rgb();
  int n = 0;
  for (int y = 0; y < Picture.height(); ++y)
    for (int x = 0; x < Picture.width(); ++x) n += Picture.pixel(x, y) == c;
  return n;
}

// The target file's text (empty when there is none).
std::string TargetFileText() {
  std::ifstream in(neuralnet::TargetOutFile());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void OpenAndCalculate(ProgramRun& Run) {
  Run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/fast.csv", 600));
  Run.Calculate();
}

TEST(FastSolutionRoad, FastSpectrumLeavesASpectrumModelProjectionOnTheChart) {
  ProgramRun run;
  OpenAndCalculate(run);
  const std::string movingAverage(prices::IndexKindNames[1]);
  program_test::WhenModal<mainwin::TWWQV_Fast_Solution>([&](mainwin::TWWQV_Fast_Solution& d) {
    EXPECT_EQ(d.windowTitle(), mainwin::FastSolutionCaption);
    EXPECT_TRUE(program_test::ShowsText(&d, run.State().foundation.solution_style.StyleName));
    program_test::ChooseItem(d.findChild<QComboBox*>("ComboBox1"), movingAverage);
    program_test::Press(&d, "OK");
  });
  program_test::Press(&run.Form(), "Fast Spectrum");
  testing_support::Settle();

  // The chosen target went to the target file and is the net's output.
  const foundation::TSpecIniFile target(neuralnet::TargetOutFile());
  EXPECT_EQ(target.ReadInteger("OUTPUT0", "IIINNDEX_Kind", -1), 1);
  EXPECT_EQ(spectrum::OpenSpectrumAnalyzer(), nullptr);
  for (QWidget* w : program_test::VisibleWindows())
    EXPECT_EQ(qobject_cast<spectrum::TSS_S29N1*>(w), nullptr) << "the analyzer stays open";
  const std::vector<neuralnet::TWWQV_NN*> nets = neuralnet::OpenNeuralNetWindows();
  ASSERT_EQ(nets.size(), 1u);
  neuralnet::TWWQV_NN& host = *nets.front();
  EXPECT_EQ(host.windowTitle(), "Spectrum Model");
  const neuralnet::NNWorkspace& ws = host.Frame()->Workspace();
  ASSERT_EQ(ws.Outputs.size(), 1u);
  EXPECT_EQ(ws.Outputs[0]->Definition.Index.Kind, 1);
  // The default style takes no last-bars interval: the linear model alone.
  EXPECT_EQ(ws.Net->Header.TrainNet, 0);
  EXPECT_EQ(ws.Net->Header.TrainLinear, 1);
  EXPECT_GT(ws.Criteria.Count(), 0);
  EXPECT_TRUE(host.IsUsed());
  run.Paint();
  EXPECT_GT(PixelsOf(run.Chart().grab().toImage(), ws.Outputs[0]->LinColor), 50);
  host.close();
  testing_support::Settle();
}

TEST(FastSolutionRoad, CancelOpensNothingAndKeepsTheTarget) {
  for (const char* button : {"Fast Spectrum", "Fast Astro", "Astro Box"}) {
    SCOPED_TRACE(button);
    ProgramRun run;
    OpenAndCalculate(run);
    const std::string before = TargetFileText();
    program_test::WhenModal<mainwin::TWWQV_Fast_Solution>([](mainwin::TWWQV_Fast_Solution& d) {
      program_test::ChooseItem(d.findChild<QComboBox*>("ComboBox1"), std::string(prices::IndexKindNames[1]));
      program_test::Press(&d, "Cancel");
    });
    program_test::Press(&run.Form(), button);
    testing_support::Settle();
    EXPECT_TRUE(neuralnet::OpenNeuralNetWindows().empty());
    EXPECT_EQ(TargetFileText(), before);
  }
}

// "Style" in the dialog edits the style in force: with "Extract first" at 3 strongest cycles the
// spectrum model is a net, and the analyzer keeps those cycles only.
TEST(FastSolutionRoad, TheStyleEditedFromTheDialogMakesTheSpectrumModelANet) {
  ProgramRun run;
  OpenAndCalculate(run);
  run.State().foundation.solution_style.StyleName = "Trader's style";
  program_test::WhenModal<mainwin::TWWQV_Fast_Solution>([&](mainwin::TWWQV_Fast_Solution& d) {
    EXPECT_TRUE(program_test::ShowsText(&d, "Trader's style"));
    program_test::WhenModal("Quarvels Style", [](QWidget& style) {
      program_test::Press(&style, "More details ...");
      program_test::ChooseTab(&style, "Spectrum Model (Fixed Cycles)");
      program_test::TypeInto(style.findChild<QWidget*>("SpinEdit8"), "3");
      program_test::Press(&style, "OK");
    });
    program_test::Press(&d, "Style");
    program_test::Press(&d, "OK");
  });
  program_test::Press(&run.Form(), "Fast Spectrum");
  testing_support::Settle();
  EXPECT_EQ(run.State().foundation.solution_style.SpectrumModel.WaveletCycles, 3);
  const std::vector<neuralnet::TWWQV_NN*> nets = neuralnet::OpenNeuralNetWindows();
  ASSERT_EQ(nets.size(), 1u);
  const neuralnet::NNWorkspace& ws = nets[0]->Frame()->Workspace();
  EXPECT_EQ(ws.Net->Header.TrainNet, 1);
  EXPECT_GT(ws.Criteria.Count(), 0);
  nets[0]->close();
  testing_support::Settle();
}

// The net or the linear model alone, as the style and the trader's option ask.
TEST(FastSolutionRoad, TheSpectrumModelIsANetWhenTheStyleOrTheOptionAsks) {
  struct Case {
    int32_t strongest, interval, option;
    bool net;
  };
  for (const Case& c : {Case{0, 1, 0, false}, Case{0, 0, 0, false}, Case{3, 1, 0, true},
                        Case{0, 2, 0, true}, Case{0, 1, 1, true}})
    EXPECT_EQ(mainwin::FastSpectrumTrainsNet(c.strongest, c.interval, c.option), c.net)
        << c.strongest << " " << c.interval << " " << c.option;
}

}  // namespace
