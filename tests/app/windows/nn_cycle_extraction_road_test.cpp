// The neural-net window's inputs menu takes cycles from the analysis windows: "Extract Cycles
// from Spectrum" runs the spectrum analyzer over the history, which extracts at once, and its OK
// hands the cycles to the net's criteria (Cancel hands nothing); "Extract Astronomical Cycles"
// adds the astronomical cycles its dialog calculates (on this short made-up history it may find
// none; what it finds is what the criteria gain).

#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_window.h"
#include "program_fixture.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/criteria_frame.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(NNCycleExtractionRoad, SpectrumAndAstronomicalCyclesBecomeTheNetsInputs) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  Press(&run.Form(), "Create Neural Net Solutions");
  Wait();
  ASSERT_FALSE(neuralnet::OpenNeuralNetWindows().empty());
  neuralnet::TTQV_NN_Window& frame = *neuralnet::OpenNeuralNetWindows().back()->Frame();
  WhenModal<neuralnet::TDSS_50Add_New>([](neuralnet::TDSS_50Add_New& d) {
    ChooseTab(&d, "Вверх/Вниз в%");
    TypeInto(d.findChild<QWidget*>("TabSheet1")->findChild<QWidget*>("NumInp1"), "0");
    Press(&d, "Выполнить!");
    Press(&d, "OK");
  });
  Press(&frame, "NN Outputs Master");
  auto* inputs = testing_support::Find<QToolButton>(&frame, "SpeedButton26");
  const int32_t before = frame.Workspace().Criteria.Count();

  // Cancel: the analyzer has extracted, but nothing reaches the net.
  WhenModal<spectrum::TSS_S29N1>([](spectrum::TSS_S29N1& a) {
    Wait(200);
    EXPECT_FALSE(a.ExtractedCycles().empty());
    ClickOn(a.findChild<QPushButton*>("BitBtn9", Qt::FindDirectChildrenOnly));
  });
  ChoosePopup(inputs, {"Extract Cycles from Spectrum"});
  EXPECT_EQ(frame.Workspace().Criteria.Count(), before);

  const models::TEvList& box = run.State().spectrum.cycle_box.CycleBoxModel;
  WhenModal<spectrum::TSS_S29N1>([](spectrum::TSS_S29N1& a) {
    Wait(200);
    ClickOn(a.findChild<QPushButton*>("BitBtn8", Qt::FindDirectChildrenOnly));
  });
  ChoosePopup(inputs, {"Extract Cycles from Spectrum"});
  ASSERT_GT(box.Count(), 0);
  const int32_t spectral = frame.Workspace().Criteria.Count();
  EXPECT_GE(spectral, before + box.Count());
  EXPECT_EQ(frame.Workspace().Inputs->Count(), spectral);

  size_t terms = 0;
  WhenModal<spectrum::TTQV_Pl_Terms>([&terms](spectrum::TTQV_Pl_Terms& d) {
    // A short made-up history: every term that correlates at all is taken.
    ChooseTab(&d, "Option");
    TypeInto(testing_support::Find<QWidget>(d.findChild<spectrum::TTFrame_Composite_Criteria*>(), "NumInp3"), "0");
    Press(&d, "OK");  // its "Calculate", closing with OK
    terms = d.Result().Terms.size();
  });
  ChoosePopup(inputs, {"Extract Astronomical Cycles"});
  EXPECT_EQ(frame.Workspace().Criteria.Count(), spectral + static_cast<int32_t>(terms));
  EXPECT_EQ(frame.Workspace().Inputs->Count(), frame.Workspace().Criteria.Count());
}

}  // namespace
