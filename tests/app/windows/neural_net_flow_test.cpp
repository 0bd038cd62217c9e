// The neural net in the running program: the trader opens a history, calculates it, opens
// "Neural Net" from the main window, defines the output and the criteria, trains, presses "Main
// Window" and sees the forecast drawn on the main chart; the learning-bound cursor moves through
// "Set LBC manually"; a second window is numbered after the first and the results panel goes to
// the window that trains.

#include <QApplication>
#include <algorithm>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "events/event_record.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "mainwin/windows/main_form.h"
#include "models/events_model_list.h"
#include "neuralnet/windows/lbc_dialog.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window.h"
#include "program_fixture.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::CommandRunResult;
using program_test::ProgramRun;

// The criteria: the Moon in aspect with the Sun within 90 degrees, and the constant event.
models::TEvList Criteria(const foundation::GlyphSettings& Glyphs) {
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
  return criteria;
}

// The window's projection over a 400 x 200 chart.
QImage Projection(neuralnet::TWWQV_NN& Host) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  Host.DrawProjection(p, {0, 0, 399, 199}, 1);
  return image;
}

// The columns of Image that hold a pixel of either colour (the linear line is drawn over the
// net's).
int ColumnsWith(const QImage& Image, int32_t Colour, int32_t Other) {
  const QRgb c = foundation::BgrToQColor(Colour).rgb(), o = foundation::BgrToQColor(Other).rgb();
  int n = 0;
  for (int x = 0; x < Image.width(); ++x) {
    bool any = false;
    for (int y = 0; y < Image.height() && !any; ++y) any = Image.pixel(x, y) == c || Image.pixel(x, y) == o;
    n += any;
  }
  return n;
}

TEST(NeuralNetFlow, FromTheMainWindowToATrainedNetsForecastOnTheChart) {
  ProgramRun run;
  run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/nn.csv", 400));
  run.Calculate();
  ASSERT_EQ(run.Run("SpeedButton13"), CommandRunResult::Ran);
  ASSERT_EQ(neuralnet::OpenNeuralNetWindows().size(), 1u);
  neuralnet::TWWQV_NN& host = *neuralnet::OpenNeuralNetWindows()[0];
  EXPECT_EQ(host.windowTitle(), "Neural Net  1");
  neuralnet::TTQV_NN_Window& frame = *host.Frame();
  // Its serve panel sits on the main window's "Solutions" page.
  ASSERT_NE(host.ServePanel(), nullptr);
  EXPECT_TRUE(run.Form().isAncestorOf(host.ServePanel()));

  neuralnet::OutputEventDefinition rises;
  rises.FullName = "Price goes up 0.00 %";
  frame.SetOutput(rises);
  frame.TakeCriteria(Criteria(run.State().foundation.glyphs));
  frame.Timer1Timer();
  EXPECT_TRUE(frame.TrainingButton()->isEnabled());
  frame.TrainSteps(600);
  ASSERT_TRUE(frame.Workspace().EventsReady);
  EXPECT_GE(frame.Workspace().StepsSinceBuild, 600);
  // The training took the main window's results panel.
  const auto* panel = run.Form().findChild<neuralnet::TQV_NN_InfoWindow*>("QV_NN_InfoWindow1");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->OwnerButton.data(), frame.ResultsButton());

  // While the panel is shown, the chart's view buttons move the panel's view, not the chart's,
  // and the chart's "Pointer" and "Maximize viewed interval" wait.
  {
    auto* results = run.Form().findChild<neuralnet::TQV_NN_InfoWindow*>("QV_NN_InfoWindow1");
    std::vector<QObject*> senders;
    const std::function<void(QObject*)> expand = results->ExpandHook;
    ASSERT_TRUE(expand);
    results->ExpandHook = [&](QObject* Sender) {
      senders.push_back(Sender);
      expand(Sender);
    };
    const foundation::ViewedRange viewed = run.Form().View();
    run.Form().Timer1Timer();
    EXPECT_FALSE(testing_support::Find<QAbstractButton>(&run.Form(), "SpeedButton8")->isEnabled());
    EXPECT_FALSE(testing_support::Find<QAbstractButton>(&run.Form(), "SpeedButton5")->isEnabled());
    testing_support::Click(&run.Form(), "SpeedButton7");
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], testing_support::Find<QAbstractButton>(&run.Form(), "SpeedButton7"));
    EXPECT_EQ(run.Form().View().First, viewed.First);
    EXPECT_EQ(run.Form().View().Last, viewed.Last);
    results->ExpandHook = expand;
  }

  // Until "Main Window" the chart shows only the prompt (a few columns of text); then the
  // forecast line runs across the chart's range.
  const int32_t nnColour = frame.Workspace().Outputs[0]->NNColor;
  const int32_t linColour = frame.Workspace().Outputs[0]->LinColor;
  const int before = ColumnsWith(Projection(host), nnColour, linColour);
  frame.Timer1Timer();
  testing_support::Click(frame.MainWindowButton());
  ASSERT_EQ(frame.Workspace().Line(neuralnet::SeriesNNAxis, 0).size(), static_cast<size_t>(frame.Workspace().TimeAxis.Count()));
  EXPECT_GT(ColumnsWith(Projection(host), nnColour, linColour), std::max(before, 300));

  // "Set LBC manually": the last bar's line, OK; the cursor is at the last bar.
  foundation::TPredictorProfile& profile = *run.Form().Profile();
  const prices::TTime_Set& prices = run.State().models.grid->Prices();
  testing_support::AnswerModal<neuralnet::TWW_TestVerify1>([](neuralnet::TWW_TestVerify1& d) {
    QListWidget* list = d.List();
    EXPECT_TRUE(list->item(list->count() - 1)->text().endsWith(neuralnet::FinalForecastText));
    list->setCurrentRow(list->count() - 1);
    emit list->itemClicked(list->item(list->count() - 1));
    testing_support::Click(&d, "BitBtn1");
  });
  ASSERT_EQ(run.Run("SpeedButtonLBCManually"), CommandRunResult::Ran);
  EXPECT_DOUBLE_EQ(profile.TrainingEnd(), prices.Bar(prices.Count()).Time);

  // A second window is numbered after the first; its training takes the panel from the first.
  ASSERT_EQ(run.Run("SpeedButton13"), CommandRunResult::Ran);
  ASSERT_EQ(neuralnet::OpenNeuralNetWindows().size(), 2u);
  neuralnet::TWWQV_NN& second = *neuralnet::OpenNeuralNetWindows()[1];
  EXPECT_EQ(second.windowTitle(), "Neural Net  2");
  second.Frame()->SetOutput(rises);
  second.Frame()->TakeCriteria(Criteria(run.State().foundation.glyphs));
  second.Frame()->TrainSteps(10);
  EXPECT_EQ(panel->OwnerButton.data(), second.Frame()->ResultsButton());
  EXPECT_FALSE(frame.ResultsButton()->isChecked());

  for (neuralnet::TWWQV_NN* w : neuralnet::OpenNeuralNetWindows()) w->close();
  testing_support::Settle();
  EXPECT_TRUE(neuralnet::OpenNeuralNetWindows().empty());
}

}  // namespace
