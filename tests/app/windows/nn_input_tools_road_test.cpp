// The neural-net window's input tools as a trader uses them: with an output and criteria set and
// a few steps trained, "Save to Excel File" exports the forecast of the chosen output,
// "Astro Box" puts the criteria weighted by the linear model onto the events clipboard and opens
// the Bradley barometer on them, "Non Linear Spectrum" opens its picture, and the inputs menu
// beside "NN Criteria Master" clears the criteria or takes them from the clipboard; while the
// net is locked the menu's button is disabled; "Tansparent" makes the window see-through.

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "astro/windows/save_time_series_dialog.h"
#include "bradley/windows/bradley_window.h"
#include "events/event_record.h"
#include "foundation/missing_value.h"
#include "mainwin/windows/main_form.h"
#include "models/events_model_list.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_window.h"
#include "neuralnet/windows/nonlinear_spectrum_window.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// A criteria file a trader was given: the Moon within 90 degrees of the Sun, and the constant.
std::string CriteriaFile(const std::string& Path, const foundation::GlyphSettings& Glyphs) {
  models::TEvList criteria;
  events::EventRecord aspect = events::DefaultEventRecord(events::KindAspects, Glyphs);
  aspect.Aspects.A0 = aspect.Aspects.A3 = events::ChartTransit;
  aspect.Aspects.A1 = foundation::ObjectSet{0};
  aspect.Aspects.A4 = foundation::ObjectSet{1};
  aspect.Aspects.A2 = foundation::ObjectSet{1};
  aspect.Aspects.A6 = 90;
  events::EventRecord constant = events::DefaultEventRecord(events::KindStaticCycle, Glyphs);
  constant.StaticCycle.NEV1 = 0;
  for (const events::EventRecord& e : {aspect, constant})
    criteria.AddEvent(e, std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, 2.7});
  EXPECT_TRUE(criteria.SaveToFile(Path, "").ok());
  return Path;
}

TEST(NNInputToolsRoad, AstroBoxSpectrumAndTheInputsMenu) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 400));
  run.Calculate();
  QTemporaryDir downloads;
  const std::string file = CriteriaFile(downloads.path().toStdString() + "/moon_sun.hyp", run.State().foundation.glyphs);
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
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file);
    Press(&frame, "Read NN Criteria");
  }
  ASSERT_EQ(frame.Workspace().Criteria.Count(), 2);
  // A few training steps, then the forecast of the output exported as a time series.
  {
    bool pressed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (pressed || !frame.Training() || !frame.StopButton()->isVisible() || !frame.StopButton()->isEnabled() ||
          frame.Workspace().StepsSinceBuild < 20)
        return;
      pressed = true;
      QTest::mouseClick(frame.StopButton(), Qt::LeftButton);
    });
    watch.start(3);
    Press(&frame, "Training");
    watch.stop();
    ASSERT_TRUE(frame.Workspace().EventsReady);
  }
  ClickOn(frame.OutputList()->viewport(), frame.OutputList()->visualItemRect(frame.OutputList()->item(0)).center());
  Wait(400);
  ChooseTab(&frame, "View");
  size_t exported = 0;
  WhenModal<astro::TDD_SaveTimeSeries>([&](astro::TDD_SaveTimeSeries& d) {
    exported = d.Lines().size();
    EXPECT_TRUE(ShowsText(&d, "NN Model: ")) << testing::PrintToString(Texts(&d));
    d.reject();
  });
  Press(&frame, "Save to Excel File");
  EXPECT_GT(exported, 300u);
  ChooseTab(&frame, "NN");

  const neuralnet::TNeuroNet& net = *frame.Workspace().Net;
  ASSERT_TRUE(net.HasLinearModel());

  // "Astro Box": the clipboard holds the criteria weighted by the linear model of the first output.
  ChooseTab(&frame, "Experimental");
  Press(&frame, "Astro Box");
  Wait();
  const models::TEvList& clipboard = run.State().models.model_clipboard;
  ASSERT_EQ(clipboard.Count(), 2);
  for (int32_t i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(clipboard.ItemRef(i).Weight, net.LinearWeight(i, 0)) << i;
  EXPECT_NE(TopWindow<bradley::TBradley_New_QV>(), nullptr);

  // "Non Linear Spectrum": criteria without wavelets give an empty spectrum.
  Press(&frame, "Non Linear Spectrum");
  auto* spectrum = TopWindow<neuralnet::TWWQV_NN_NonLinSpectr>();
  ASSERT_NE(spectrum, nullptr);
  EXPECT_TRUE(spectrum->Spectrum().Periods.empty());
  spectrum->close();

  // The inputs menu: "Delete All" empties the criteria, "Model from Events Clipboard" takes the
  // two events back, the net rebuilt over them.
  ChooseTab(&frame, "NN");
  auto* inputs = testing_support::Find<QToolButton>(&frame, "SpeedButton26");
  ChoosePopup(inputs, {"Delete All"});
  EXPECT_EQ(frame.Workspace().Criteria.Count(), 0);
  ChoosePopup(inputs, {"Model from Events Clipboard"});
  EXPECT_EQ(frame.Workspace().Criteria.Count(), 2);
  EXPECT_EQ(frame.Workspace().Inputs->Count(), 2);
  EXPECT_FALSE(frame.Workspace().EventsReady);

  // "Tansparent" lets the chart show through the window, and back.
  ChooseTab(&frame, "View");
  Tick(&frame, "Tansparent");
  EXPECT_LT(frame.window()->windowOpacity(), 1.0);
  Tick(&frame, "Tansparent", false);
  EXPECT_EQ(frame.window()->windowOpacity(), 1.0);
  ChooseTab(&frame, "NN");

  // Locked, the inputs can no longer be changed.
  Tick(&frame, "Lock/UnLock Neural Net Changes");
  Wait(400);
  EXPECT_FALSE(inputs->isEnabled());
}

}  // namespace
