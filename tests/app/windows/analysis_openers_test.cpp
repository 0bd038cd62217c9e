// The analysis windows opened from the running program as a user opens them (a downloaded
// history opened and calculated, the buttons and menus clicked): the main window opens them over
// the program's grid, the main window's profile and the program's shared objects (the cycle box,
// the model clipboard, the trader settings), and what the windows hand back lands where the
// program reads it. The event tests need a calculated events view: an event put into the events
// model with its editor, the VazidAdezod page's "Вычислить" pressed.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "chartdata/windows/options_dialog.h"
#include "composite/windows/composite_spectrum_window.h"
#include "composite/windows/composite_window.h"
#include "eventtests/windows/efficiency_test_window.h"
#include "foundation/message_codes.h"
#include "foundation/windows/involved_prices_dialog.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/object_set_chooser.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "platform/window_messages.h"
#include "foundation/program_files.h"
#include "models/events_model_list.h"
#include "events_hands.h"
#include "program_fixture.h"
#include "user_hands.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using program_test::ProgramRun;
using testing_support::Find;

// The visible windows of class Window.
template <class Window>
std::vector<Window*> Shown() {
  std::vector<Window*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) found.push_back(window);
  return found;
}

// A user's road: a downloaded history opened and calculated, "Спектрум" pressed.
struct UserRun {
  UserRun() {
    run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/a.csv", 520));
    run.Calculate();
  }
  ProgramRun run;
};

// The editor's first page set to the Sun entering any of the signs: an instant event, a dozen
// times a year.
void ChooseIngressIntoAnySign(models::TWW_EdEv& Editor) {
  program_test::ChooseIngress(Editor);
  program_test::WhenModal<models::TDD_ObjSet>([](models::TDD_ObjSet& signs) {
    program_test::Press(&signs, "Все");
    program_test::Press(&signs, "OK");
  });
  program_test::ClickOn(Find<QPushButton>(&Editor, "Pos_BitBtn4"));  // the signs
}

// The events view calculated by the "Вычислить" of the VazidAdezod page over one event of the
// model editor's first page: the Sun entering any sign (Ingress) or being in one.
void CalculateEventsViewAsUser(ProgramRun& Run, bool Ingress) {
  models::TWW_EdEv* editor = program_test::OpenEventsEditor(Run);
  ASSERT_NE(editor, nullptr);
  if (Ingress) ChooseIngressIntoAnySign(*editor);
  program_test::Press(editor, "+");
  editor->close();
  program_test::Wait();
  ASSERT_EQ(Run.State().events.events_model.Count(), 1);
  program_test::Press(testing_support::Find<QWidget>(&Run.Form(), "TabSheet2"), "Вычислить");
  ASSERT_TRUE(Run.Form().EventsCalculated());
}

// The efficiency test of the chosen event, opened by the page's "Event Test".
eventtests::TSS_S8_QV* OpenEventTest(ProgramRun& Run) {
  program_test::Press(&Run.Form(), "Event Test");
  testing_support::Settle();
  const std::vector<eventtests::TSS_S8_QV*> tests = Shown<eventtests::TSS_S8_QV>();
  EXPECT_EQ(tests.size(), 1u);
  return tests.size() == 1 ? tests.front() : nullptr;
}

TEST(AnalysisOpeners, SpectrumOpensOneAnalyzerWhoseCyclesGoToTheProgramsCycleBox) {
  UserRun c;
  ProgramRun& run = c.run;
  program_test::Press(&run.Form(), "Спектрум");
  spectrum::TSS_S29N1* analyzer = program_test::TopWindow<spectrum::TSS_S29N1>();
  ASSERT_NE(analyzer, nullptr);
  // Opened by the main window: calculated at once on the program's grid, OK and Cancel hidden.
  EXPECT_EQ(analyzer->CalcCount(), 1);
  EXPECT_GT(analyzer->Analysis().Periodogram.Count(), 0);
  EXPECT_FALSE(program_test::CanPress(analyzer, "OK"));
  EXPECT_FALSE(program_test::CanPress(analyzer, "Отмена"));
  EXPECT_EQ(analyzer->font(), run.Form().font());

  program_test::Press(analyzer, "Извлечь");
  ASSERT_FALSE(analyzer->ExtractedCycles().empty());
  program_test::Press(analyzer, "Доб. все циклы");
  const spectrum::CycleBoxState& box = run.State().spectrum.cycle_box;
  EXPECT_FALSE(box.CycleBoxList.empty());
  EXPECT_GT(box.CycleBoxModel.Count(), 0);
  EXPECT_EQ(run.State().models.model_clipboard.Count(), box.CycleBoxModel.Count());
  // The cycle box as an events file where its dialog points, which the models editor reads.
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(foundation::ProgramFolder("Lib") + "box");
    program_test::Press(analyzer, "Save as Events File (*.hyp)");
  }
  models::TEvList saved;
  ASSERT_TRUE(saved.LoadFromFile(foundation::ProgramFolder("Lib") + "box.hyp", "").ok());
  EXPECT_EQ(saved.Count(), box.CycleBoxModel.Count());
  // "Other Metrics ..." offers "Choose Metric", which opens the time metrics (the planetary-time
  // tables' build that the metric asks for is broken off).
  program_test::MetricsBuildBreaker breaker;
  testing_support::ScriptedPrompts noTables;
  noTables.Answer(platform::PromptAnswer::Ok);
  program_test::ChooseItem(analyzer->OwnControl("ComboBox4"), "Other Metrics ...");
  program_test::Wait(400);
  program_test::WhenModal("Time Metrics", [](QWidget& d) { program_test::Press(&d, "Cancel"); });
  program_test::Press(analyzer, "Choose Metric");

  // The menu entry opens the analyzer anew: still one.
  program_test::ChooseMenu(&run.Form(), {"Инструментарий", "Спектрум"});
  spectrum::TSS_S29N1* again = program_test::TopWindow<spectrum::TSS_S29N1>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, spectrum::OpenSpectrumAnalyzer());
  // "Wavelet" is offered.
  program_test::Wait(400);
  EXPECT_TRUE(program_test::CanPress(again, "Wavelet"));
}

TEST(AnalysisOpeners, TheEventTestOpensForTheChosenInstantEvent) {
  UserRun c;
  ProgramRun& run = c.run;
  CalculateEventsViewAsUser(run, true);
  eventtests::TSS_S8_QV* test = OpenEventTest(run);
  ASSERT_NE(test, nullptr);
  // The test runs on the program's grid over the main window's profile.
  EXPECT_GE(test->Test().Occurrences().size(), 15u);  // two years of the Sun's ingresses
  EXPECT_EQ(test->Event()._CM, 1);
}

// The main window's answer to the request to recalculate its events view (no window of the
// program asks for it by itself yet, so no user's road leads there).
TEST(AnalysisOpeners, TheEventTestReopensInItsPlaceWhenTheViewIsRecalculated) {
  UserRun c;
  ProgramRun& run = c.run;
  CalculateEventsViewAsUser(run, true);
  eventtests::TSS_S8_QV* test = OpenEventTest(run);
  ASSERT_NE(test, nullptr);
  // The view recalculated with WParam 1: the test is closed and opened anew in its place.
  test->move(40, 50);
  const QRect place = test->geometry();
  QPointer<eventtests::TSS_S8_QV> old(test);
  platform::SendMessage(&run.Form(), foundation::MsgRecalculateVazidAdezod, 1, 0);
  testing_support::Settle();
  std::vector<eventtests::TSS_S8_QV*> tests = Shown<eventtests::TSS_S8_QV>();
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_TRUE(!old || tests.front() != old.data());
  EXPECT_EQ(tests.front()->geometry(), place);
  // WParam 0 recalculates the view only.
  platform::SendMessage(&run.Form(), foundation::MsgRecalculateVazidAdezod, 0, 0);
  testing_support::Settle();
  EXPECT_EQ(Shown<eventtests::TSS_S8_QV>().size(), 1u);
}

TEST(AnalysisOpeners, TheEventTestRefusesAnEventThatLasts) {
  UserRun c;
  ProgramRun& run = c.run;
  CalculateEventsViewAsUser(run, false);
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  program_test::Press(&run.Form(), "Event Test");
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{models::InstantEventsOnlyMessage});
  EXPECT_TRUE(Shown<eventtests::TSS_S8_QV>().empty());
}

TEST(AnalysisOpeners, TheEventsEditorsTestOpensTheEfficiencyTest) {
  UserRun c;
  ProgramRun& run = c.run;
  models::TWW_EdEv* editor = program_test::OpenEventsEditor(run);
  ASSERT_NE(editor, nullptr);
  ChooseIngressIntoAnySign(*editor);
  program_test::Press(editor, "Test");
  testing_support::Settle();
  const std::vector<eventtests::TSS_S8_QV*> tests = Shown<eventtests::TSS_S8_QV>();
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_GE(tests.front()->Test().Occurrences().size(), 15u);
  EXPECT_EQ(tests.front()->Event()._CM, 1);
}

TEST(AnalysisOpeners, AstronomyOpensTheCompositeOnTheWholeGridAndItsSpectrumIsAnswered) {
  UserRun c;
  ProgramRun& run = c.run;
  program_test::Press(&run.Form(), "Астрономия");
  composite::TSS_S22_New* opened = program_test::TopWindow<composite::TSS_S22_New>();
  ASSERT_NE(opened, nullptr);
  composite::TSS_S22_New& w = *opened;
  EXPECT_EQ(w.Analysis().World().Model, run.State().models.grid.get());
  EXPECT_EQ(w.Analysis().World().Profile, run.Form().Profile());
  // Opened complete: its zigzag, banner and context-event hooks are the program's.
  const composite::CompositeWindowContext& context = w.Context();
  EXPECT_TRUE(context.Zigzag);
  EXPECT_TRUE(context.Banner);
  EXPECT_TRUE(context.EditEvent);
  // "Create Report" is ready, with its hint.
  EXPECT_TRUE(program_test::CanPress(&w, "Создать отчет"));
  EXPECT_FALSE(Find<QPushButton>(&w, "BitBtn3")->toolTip().isEmpty());
  // "Zigzag Options" opens the filtered wave; its OK asks for a new marking, which waits for
  // "Recalculate" while "Redraw automatically" is off.
  program_test::Wait(400);
  program_test::WhenModal("Filtered Wave", [](QWidget& d) { program_test::Press(&d, "OK"); });
  program_test::Press(&w, "Zigzag Options");
  EXPECT_TRUE(w.DiagramOutOfDate());
  const int32_t runs = w.Analysis().MarkingRuns;
  program_test::Press(&w, "Recalculate");
  EXPECT_EQ(w.Analysis().MarkingRuns, runs + 1);
  EXPECT_FALSE(w.DiagramOutOfDate());
  // "Context" edits the zones' event in the events editor; Cancel keeps it.
  const events::EventRecord before = w.ContextEvent();
  program_test::WhenModal<models::TWW_EdEv>([](models::TWW_EdEv& editor) { program_test::Press(&editor, "Cancel"); });
  program_test::Press(&w, "Context");
  EXPECT_EQ(w.ContextEvent(), before);
  // The pop-up's "Spectrum": the viewer asks the window, which fills its spectrum.
  w.ShowSpectrumViewer();
  testing_support::Settle();
  ASSERT_NE(w.SpectrumWindow(), nullptr);
  EXPECT_GT(w.SpectrumWindow()->MaxDays(), 0);
}

TEST(AnalysisOpeners, RevealingAstroCyclesHandsItsTermsToTheProgramAndItsRequestOpensANeuralNet) {
  UserRun c;
  ProgramRun& run = c.run;
  // The hidden units the request carries (not the net's default).
  run.State().foundation.solution_style.AstroTraining.HiddenUnits = 7;
  program_test::ChooseMenu(&run.Form(), {"Инструментарий", "Revealing Astro Cycles"});
  testing_support::Settle();
  const std::vector<spectrum::TTQV_Pl_Terms*> open = Shown<spectrum::TTQV_Pl_Terms>();
  ASSERT_EQ(open.size(), 1u);
  spectrum::TTQV_Pl_Terms& w = *open.front();
  w.SetCreateNN(true);
  ASSERT_TRUE(neuralnet::OpenNeuralNetWindows().empty());
  w.BitBtn1Click();  // "Calculate"
  ASSERT_FALSE(w.Result().Terms.empty());
  const models::TEvList& clipboard = run.State().models.model_clipboard;
  ASSERT_GT(clipboard.Count(), 0);
  // The request went out through the program's channel and the main window opened a neural net
  // for it: the request's caption and model, the terms as its criteria, trained and forecast.
  ASSERT_NE(w.LastRequest(), nullptr);
  EXPECT_EQ(run.State().spectrum.nn_channel.ModelName, "Astro Model");
  ASSERT_EQ(neuralnet::OpenNeuralNetWindows().size(), 1u);
  neuralnet::TWWQV_NN& host = *neuralnet::OpenNeuralNetWindows()[0];
  EXPECT_EQ(host.windowTitle(), "Astro Model");
  neuralnet::TTQV_NN_Window& frame = *host.Frame();
  const neuralnet::NNWorkspace& ws = frame.Workspace();
  EXPECT_EQ(ws.Net->Header.Hidden1, 7);
  EXPECT_EQ(ws.Net->Header.TrainNet, 1);
  EXPECT_EQ(ws.Net->Header.TrainLinear, 0);
  EXPECT_EQ(ws.Regime.RegimeBars, w.LastRequest()->RequestBars);
  ASSERT_GE(ws.Criteria.Count(), clipboard.Count());
  for (const models::ModelEventItem& item : clipboard.Items()) EXPECT_TRUE(ws.Criteria.Contains(item.Event));
  EXPECT_GT(ws.StepsSinceBuild, 0);
  EXPECT_EQ(ws.Line(neuralnet::SeriesNNAxis, 0).size(), static_cast<size_t>(ws.TimeAxis.Count()));
  host.close();
  testing_support::Settle();
}

// "$ (absolute changes)" chosen in the options window is what the efficiency test measures.
TEST(AnalysisOpeners, TheOptionsWindowsEfficiencyMeasureChangesTheEventTest) {
  UserRun c;
  ProgramRun& run = c.run;
  CalculateEventsViewAsUser(run, true);
  const auto openTest = [&run] { return OpenEventTest(run); };
  eventtests::TSS_S8_QV* test = openTest();
  ASSERT_NE(test, nullptr);
  const int32_t n = test->Test().N();
  const double relative = test->Test().MeanChange(n);
  ASSERT_NE(relative, 0);
  test->close();
  testing_support::Settle();
  for (int measure : {1, 0}) {
    program_test::WhenModal<chartdata::TSS_KQOptions>([measure](chartdata::TSS_KQOptions& options) {
      program_test::ChooseItem(Find<QComboBox>(&options, "ComboBox3"),
                               measure == 1 ? "$ (absolute changes)" : "% (relative changes)");
      QTest::mouseClick(Find<QPushButton>(&options, "BitBtn1"), Qt::LeftButton);  // OK
    });
    program_test::Press(&run.Form(), "Options");
    EXPECT_EQ(run.State().models.trader.Effic_Test_Value_Kind1, measure);
    test = openTest();
    ASSERT_NE(test, nullptr);
    // The closes lie far from 100: a change in points is not the same number as in percent.
    if (measure == 1)
      EXPECT_GT(std::abs(test->Test().MeanChange(n) - relative), 1e-3 * std::abs(relative));
    else
      EXPECT_DOUBLE_EQ(test->Test().MeanChange(n), relative);
    test->close();
    testing_support::Settle();
  }
}

TEST(AnalysisOpeners, TheOptionsWindowsPricePointsEditEveryChoiceOfTheTraderSettings) {
  ProgramRun run;
  testing_support::AnswerModal<chartdata::TSS_KQOptions>([](chartdata::TSS_KQOptions& options) {
    auto* points = Find<QPushButton>(&options, "BitBtn9");
    ASSERT_TRUE(points->isEnabled());
    testing_support::AnswerModal<foundation::TDD_Involved_Prices>([](foundation::TDD_Involved_Prices& d) {
      EXPECT_TRUE(Find<QComboBox>(&d, "ComboBox3")->isEnabled());  // the price fields too
      Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(1);
      Find<QComboBox>(&d, "ComboBox4")->setCurrentIndex(2);
      d.accept();
    });
    QTest::mouseClick(points, Qt::LeftButton);
    static_cast<QDialog&>(options).reject();
  });
  program_test::ChooseMenu(&run.Form(), {"Options", "Quarvel Options"});
  const models::TraderSettings& t = run.State().models.trader;
  const foundation::InvolvedPricesChoice defaults;
  EXPECT_NE(std::make_pair(t.GetInvolvedPrices_TBeg, t.GetInvolvedPrices_TEnd_Index),
            std::make_pair(defaults.GetInvolvedPrices_TBeg, defaults.GetInvolvedPrices_TEnd_Index));
}

}  // namespace
