// The neural-net window over a daily history whose price follows a planted rule (it rises after
// the bars where the Moon is within 90 degrees of the Sun): the user opens the window, defines
// the output in the outputs master, reads the criteria, trains until Stop and sees the forecast
// in the results panel and on the main chart; the net is saved with its header facts, listed by
// the browser and reopened; Stop, Pause and closing while training; several windows and the
// results panel; the mouse over the results charts.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "neuralnet/saved_nets.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_read_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_save_window.h"
#include "neuralnet/windows/nn_window.h"
#include "nn_window_test_support.h"
#include "prices/windows/number_input.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

#include <QTest>

namespace {

using namespace neuralnet;
using foundation::MissingValue;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// The output "the price rises" (0 %) through the outputs master.
void DefineRisingOutput(TTQV_NN_Window& Frame) {
  AnswerModal<TDSS_50Add_New>([](TDSS_50Add_New& d) {
    Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(0);
    // The index frame of the third page has a NumInp1 of its own.
    Find<prices::NumberInput>(Find<QWidget>(&d, "TabSheet1"), "NumInp1")->SetValue(0);
    Click(&d, "BitBtn6");
    Click(&d, "BitBtn2");
  });
  Frame.Timer1Timer();
  Click(&Frame, "SpeedButton3");
}

// Presses Stop once the net has trained Steps steps.
struct StopAfter {
  StopAfter(TTQV_NN_Window& Frame, int32_t Steps) {
    QObject::connect(&timer, &QTimer::timeout, [&Frame, Steps, this] {
      if (Frame.Training() && Frame.StopButton()->isEnabled() && Frame.Workspace().StepsSinceBuild >= Steps &&
          !pressed.isValid()) {
        pressed.start();
        Click(Frame.StopButton());
      }
    });
    timer.start(2);
  }
  QTimer timer;
  QElapsedTimer pressed;
};

// The pixels of Colour in the projection drawn over a 400 x 200 chart, and the leftmost and
// rightmost columns they take.
int ColourPixels(TWWQV_NN& Host, int32_t Colour, int& Left, int& Right) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    Host.DrawProjection(p, {0, 0, 399, 199}, 1);
  }
  const QRgb c = foundation::BgrToQColor(Colour).rgb();
  int n = 0;
  Left = 400, Right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == c) ++n, Left = std::min(Left, x), Right = std::max(Right, x);
  return n;
}

std::string LibFile(const std::string& Name) {
  const std::string folder = foundation::ProgramFolder(foundation::LibFolder);
  QDir().mkpath(QString::fromStdString(folder));
  return folder + Name;
}

class NNWindowFlow : public ::testing::Test {
 protected:
  void TearDown() override {
    for (TWWQV_NN* host : OpenNeuralNetWindows()) delete host;
    testing_support::Settle();
  }
  // A window with the planted output and criteria, trained Steps steps from code.
  TWWQV_NN* Trained(int32_t Steps) {
    TWWQV_NN* host = ShowNeuralNet(w.Links(), QFont());
    TTQV_NN_Window& frame = *host->Frame();
    OutputEventDefinition d;
    d.FullName = "Price goes up 0.00 %";
    frame.SetOutput(d);
    frame.TakeCriteria(w.PlantedCriteria());
    frame.TrainSteps(Steps);
    return host;
  }

  nn_test::WindowFixture w;
};

TEST_F(NNWindowFlow, APlantedRuleIsLearnedShownInTheResultsPanelAndProjectedOnTheChart) {
  const std::string hyp = LibFile("planted.hyp");
  ASSERT_TRUE(w.PlantedCriteria().SaveToFile(hyp, "").ok());
  QPointer<TWWQV_NN> host = ShowNeuralNet(w.Links(), QFont());
  EXPECT_EQ(host->windowTitle(), "Neural Net  1");
  EXPECT_EQ(host->ServePanel()->TitlePanel()->text(), "Neural Net  1");
  TTQV_NN_Window& frame = *host->Frame();
  NNWorkspace& ws = frame.Workspace();
  EXPECT_EQ(ws.TimeAxis.Count(), w.f.prices.Count() + 30);  // the bars, then the grid's days ahead

  DefineRisingOutput(frame);
  ASSERT_EQ(ws.OutputCount(), 1);
  EXPECT_EQ(ws.Outputs[0]->FullName, "Price goes up 0.00 %");
  EXPECT_EQ(ws.Outputs[0]->NNColor, frame.FrameColor);  // the first output takes the window's colour

  testing_support::ScriptedPrompts prompts;
  prompts.Input(hyp);
  frame.Timer1Timer();
  Click(&frame, "SpeedButton15");
  ASSERT_EQ(ws.Criteria.Count(), 2);
  EXPECT_EQ(Find<QLabel>(&frame, "Panel2")->text(), "2 inp-> 32 h->1 out");

  // "Training" runs until Stop: the inputs are computed first, then the loop trains.
  StopAfter stop(frame, 4000);
  frame.Timer1Timer();
  ASSERT_TRUE(frame.TrainingButton()->isEnabled());
  Click(frame.TrainingButton());
  ASSERT_TRUE(stop.pressed.isValid());
  EXPECT_LT(stop.pressed.elapsed(), 1000) << "the loop answers Stop at its next step";
  EXPECT_FALSE(frame.Training());
  EXPECT_TRUE(ws.EventsReady);
  EXPECT_GE(ws.StepsSinceBuild, 4000);
  EXPECT_GE(frame.RefreshesOfLastRun(), 13);  // every 300 steps

  // The results panel belongs to this window and shows the view's correlations.
  EXPECT_FALSE(w.panel->isHidden());
  EXPECT_EQ(w.panel->OwnerButton, frame.ResultsButton());
  EXPECT_EQ(w.panel->Panel4()->text(), " Results Panel: Neural Net  1");
  QTableWidget* grid = w.panel->StringGrid1();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 0)->text(), "NN Price goes up 0.00 %");
  EXPECT_EQ(grid->item(1, 0)->text(), "LIN Price goes up 0.00 %");
  EXPECT_GT(grid->item(0, 1)->text().toDouble(), 0.6);
  EXPECT_GT(w.panel->PaintBox2()->grab().width(), 0);
  EXPECT_GT(w.panel->PaintBox2()->PictureCount(), 0);

  // The net found the rule: over the bars after the cursor its forecast follows the target.
  const int32_t lbc = ws.LbcIndex, last = ws.LastPriceIndex();
  ASSERT_GT(last - lbc, 20);
  // The viewed range's forecast is whole, whenever the Stop came.
  for (int32_t i = ws.ViewFirst; i <= ws.ViewLast; ++i)
    ASSERT_NE(ws.Line(SeriesNNView, 0)[static_cast<size_t>(i)], MissingValue) << i;
  const ForecastFit fit = ws.FitOf(ws.Line(SeriesNNView, 0), 0, lbc + 1, last - 1);
  EXPECT_GT(fit.R, 0.7) << fit.Pairs;

  // The projection waits for "Main Window", then follows the chart's visible moments.
  int left = 0, right = 0;
  ColourPixels(*host, frame.FrameColor, left, right);
  EXPECT_EQ(host->ServePanel()->Lamp()->BrushColor(), QColor(255, 0, 0));  // "Press ... to see results!"
  Click(frame.MainWindowButton());
  ASSERT_EQ(ws.Line(SeriesNNAxis, 0).size(), static_cast<size_t>(ws.TimeAxis.Count()));
  EXPECT_GT(ColourPixels(*host, frame.FrameColor, left, right), 0);
  EXPECT_EQ(host->ServePanel()->Lamp()->BrushColor(), QColor(0, 255, 0));
  const double lastBar = w.f.prices.Bar(w.f.prices.Count()).Time;
  EXPECT_GT(right, foundation::ValueToPixel(0, 399, w.viewStart, w.viewEnd, lastBar)) << "beyond the last bar";
  // The last 40 days of the grid: the forecast spans the whole chart from its left edge.
  w.viewStart = w.f.model->EndTime - 40 * foundation::OneDay;
  EXPECT_GT(ColourPixels(*host, frame.FrameColor, left, right), 0);
  EXPECT_LE(left, 15);
  EXPECT_GE(right, 385);
  // Seen before the history's start, nothing is drawn.
  w.viewStart = w.f.model->StartTime - 100 * foundation::OneDay;
  w.viewEnd = w.f.model->StartTime - 50 * foundation::OneDay;
  EXPECT_EQ(ColourPixels(*host, frame.FrameColor, left, right), 0);
}

TEST_F(NNWindowFlow, ASavedNetCarriesItsHeaderFactsAndIsListedAndReopened) {
  QPointer<TWWQV_NN> host = Trained(1200);
  TTQV_NN_Window& frame = *host->Frame();
  ASSERT_TRUE(frame.Workspace().EventsReady);
  const QString cwd = QDir::currentPath();

  const std::string folder = foundation::ProgramFolder(foundation::NeuralNetFolder);
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(folder + "mynet");  // typed without the extension
    AnswerModal<TWWQV_NN_Write>([](TWWQV_NN_Write& d) {
      Find<QLineEdit>(&d, "Edit1")->setText("Tester");
      QListWidget* strategies = Find<QListWidget>(&d, "CheckListBox1");
      strategies->item(1)->setCheckState(Qt::Checked);
      Click(&d, "CheckBox1");  // the minimum interval not used
      Click(&d, "BitBtn1");
    });
    frame.Timer1Timer();
    Click(&frame, "SpeedButton12");
  }
  for (const char* ext : {".nn1", ".nn2", ".nn3"})
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder + "mynet" + ext))) << ext;
  const std::vector<TNNInfo> nets = ScanSavedNets(folder);
  ASSERT_EQ(nets.size(), 1u);
  const NeuralNetHeader& h = nets[0].Header;
  EXPECT_EQ(h.Author.str(), "Tester");
  EXPECT_EQ(StrategyText(h.Strategy), "Medium");
  EXPECT_EQ(h.MinInterval, MissingValue);
  const double days = (w.profile->TrainingEnd() - frame.Workspace().TimeAxis.Get(0)) / foundation::OneDay;
  EXPECT_NEAR(h.OptInterval, days, 1e-6);
  EXPECT_NEAR(h.MaxInterval, 1.5 * days, 1e-6);
  EXPECT_EQ(h.Topology.str(), "2->32->1");
  EXPECT_EQ(h.OutputNames.str(), "Price goes up 0.00 %@");
  EXPECT_EQ(h.PriceFile.str(), "daily_index.csv");
  EXPECT_DOUBLE_EQ(h.TrainingEndT, w.profile->TrainingEnd());
  // The criteria file holds the inputs' events with their orbs as trained.
  models::TEvList saved;
  ASSERT_TRUE(saved.LoadFromFile(folder + "mynet.nn2", "").ok());
  ASSERT_EQ(saved.Count(), 2);
  EXPECT_EQ(saved.ItemRef(0).OrbProp, frame.Workspace().Inputs->At(0).Item.OrbProp);
  EXPECT_EQ(saved.ItemRef(0).OrbShift, frame.Workspace().Inputs->At(0).Item.OrbShift);

  // Another window opens it through the browser: full path, ten steps, the forecast back.
  QPointer<TWWQV_NN> other = ShowNeuralNet(w.Links(), QFont());
  EXPECT_EQ(other->windowTitle(), "Neural Net  2");
  TTQV_NN_Window& opened = *other->Frame();
  AnswerModal<TWWQV_NN_Read>([](TWWQV_NN_Read& d) {
    ASSERT_EQ(d.ShownNets().size(), 1u);
    EXPECT_EQ(Find<QTableWidget>(&d, "StringGrid1")->item(0, 1)->text(), "mynet.nn1");
    EXPECT_EQ(Find<QTableWidget>(&d, "StringGrid1")->item(0, 0)->text(), "Y");
    d.SelectRow(0);
    d.Timer1Timer();
    Click(&d, "BitBtn2");
  });
  opened.Timer1Timer();
  Click(opened.OpenNetButton());
  EXPECT_EQ(opened.NetFileName, folder + "mynet.nn1");
  EXPECT_EQ(QDir::currentPath(), cwd);
  EXPECT_EQ(opened.StepsOfLastRun(), 10);
  EXPECT_TRUE(opened.StatusPanel()->text().contains("10 training steps"));
  ASSERT_EQ(opened.Workspace().OutputCount(), 1);
  ASSERT_EQ(opened.Workspace().Criteria.Count(), 2);
  // Ten steps later the reopened net forecasts as the saved one did.
  frame.CalculateFullForecast();
  const SeriesLine& a = frame.Workspace().Line(SeriesNNAxis, 0);
  const SeriesLine& b = opened.Workspace().Line(SeriesNNAxis, 0);
  ASSERT_EQ(a.size(), b.size());
  foundation::TCorvaDoubleAndDoubleList pairs;
  for (size_t i = 0; i < a.size(); ++i) pairs.Add(a[i], b[i]);
  EXPECT_GT(pairs.Correlation(0), 0.98);

  // Saving a net opened from a file writes its files again without asking.
  const qint64 before = QFileInfo(QString::fromStdString(folder + "mynet.nn3")).lastModified().toMSecsSinceEpoch();
  QThread::msleep(20);
  opened.Timer1Timer();
  Click(&opened, "SpeedButton12");
  EXPECT_GE(QFileInfo(QString::fromStdString(folder + "mynet.nn3")).lastModified().toMSecsSinceEpoch(), before);
  EXPECT_EQ(ScanSavedNets(folder).size(), 1u);
}

TEST_F(NNWindowFlow, AnInvalidNetFileIsReportedAndChangesNothing) {
  QPointer<TWWQV_NN> host = Trained(300);
  TTQV_NN_Window& frame = *host->Frame();
  const std::string base = foundation::ProgramFolder(foundation::NeuralNetFolder) + "broken";
  models::TEvList other;
  other.AddEvent(models_test::ConstantEvent(), std::nullopt, {1, MissingValue, MissingValue, 2.7});
  ASSERT_TRUE(frame.Workspace().SaveNetFiles(base).ok());
  ASSERT_TRUE(other.SaveToFile(base + ".nn2", "").ok());
  std::string bytes = testing_support::ReadFileBytes(base + ".nn3");
  ASSERT_EQ(bytes.substr(1, 7), "NN v7.0");
  bytes[5] = '8';
  testing_support::WriteHomeFile("QV_Neural_Net/broken.nn3", bytes);
  const int64_t links = frame.Workspace().Net->LinkCount();
  const double weight = frame.Workspace().Net->Link(2, 0, 0).Weight;
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  frame.OpenNetFile(base + ".nn1", false);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], InvalidNetFileMessage);
  EXPECT_EQ(frame.Workspace().Net->LinkCount(), links);
  EXPECT_EQ(frame.Workspace().Net->Link(2, 0, 0).Weight, weight);
  EXPECT_EQ(frame.Workspace().Criteria.Count(), 2) << "the criteria of the broken set are not taken";
  EXPECT_TRUE(frame.NetFileName.empty());
}

}  // namespace

namespace {

using namespace neuralnet;
using testing_support::Click;

class NNWindowRun : public ::testing::Test {
 protected:
  void TearDown() override {
    for (TWWQV_NN* host : OpenNeuralNetWindows()) delete host;
    testing_support::Settle();
  }
  TWWQV_NN* Ready() {
    TWWQV_NN* host = ShowNeuralNet(w.Links(), QFont());
    OutputEventDefinition d;
    d.FullName = "Price goes up 0.00 %";
    host->Frame()->SetOutput(d);
    host->Frame()->TakeCriteria(w.PlantedCriteria());
    return host;
  }
  // Runs Act every 2 ms while the loop trains, until it answers true.
  void During(std::function<bool()> Act) {
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, Act] {
      if (Act()) t->deleteLater(), t->stop();
    });
    t->start(2);
  }
  nn_test::WindowFixture w;
};

TEST_F(NNWindowRun, PauseHoldsTheLoopAndClosingIsRefusedWhileItTrains) {
  QPointer<TWWQV_NN> host = Ready();
  TTQV_NN_Window& frame = *host->Frame();
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);  // the refused close
  int stage = 0;
  int64_t pausedAt = 0;
  QElapsedTimer clock;
  During([&] {
    NNWorkspace& ws = frame.Workspace();
    switch (stage) {
      case 0:
        if (ws.StepsSinceBuild < 500 || !frame.PauseButton()->isVisible()) return false;
        Click(frame.PauseButton());
        pausedAt = ws.StepsSinceBuild;
        clock.start();
        stage = 1;
        return false;
      case 1:
        if (clock.elapsed() < 120) return false;
        EXPECT_EQ(ws.StepsSinceBuild, pausedAt) << "no step while paused";
        host->close();  // refused: the net trains
        EXPECT_TRUE(host->isVisible());
        Click(frame.PauseButton());
        stage = 2;
        return false;
      default:
        if (ws.StepsSinceBuild < pausedAt + 500) return false;
        Click(frame.StopButton());
        return true;
    }
  });
  frame.Timer1Timer();
  Click(frame.TrainingButton());
  EXPECT_EQ(stage, 2);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], CloseWhileTrainingMessage);
  EXPECT_GE(frame.Workspace().StepsSinceBuild, pausedAt + 500);
  ASSERT_TRUE(host);
  EXPECT_FALSE(frame.Training());
}

TEST_F(NNWindowRun, NewPriceDataClosesATrainingWindowOnceItsLoopHasEnded) {
  QPointer<TWWQV_NN> host = Ready();
  TTQV_NN_Window& frame = *host->Frame();
  During([&] {
    if (!host || frame.Workspace().StepsSinceBuild < 300) return false;
    foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
    return true;
  });
  frame.Timer1Timer();
  Click(frame.TrainingButton());
  testing_support::Settle();
  QTest::qWait(50);
  testing_support::Settle();
  EXPECT_FALSE(host);
  EXPECT_TRUE(OpenNeuralNetWindows().empty());
}

TEST_F(NNWindowRun, ARunFromCodeAfterAStopStillTrainsAndRefreshesAtItsEnd) {
  QPointer<TWWQV_NN> host = Ready();
  TTQV_NN_Window& frame = *host->Frame();
  During([&] {
    if (frame.Workspace().StepsSinceBuild < 200 || !frame.StopButton()->isEnabled()) return false;
    Click(frame.StopButton());
    return true;
  });
  frame.Timer1Timer();
  Click(frame.TrainingButton());
  ASSERT_TRUE(frame.StopRequested);
  // A script's training after the Stop runs its steps; ten steps refresh once, at the last.
  frame.TrainSteps(10);
  EXPECT_EQ(frame.StepsOfLastRun(), 10);
  EXPECT_EQ(frame.RefreshesOfLastRun(), 1);
  EXPECT_FALSE(frame.StopRequested);
}

TEST_F(NNWindowRun, WindowsAreNumberedAndTheResultsPanelBelongsToOne) {
  QPointer<TWWQV_NN> first = Ready();
  QPointer<TWWQV_NN> second = ShowNeuralNet(w.Links(), QFont());
  QPointer<TWWQV_NN> third = ShowNeuralNet(w.Links(), QFont());
  EXPECT_EQ(third->windowTitle(), "Neural Net  3");
  EXPECT_NE(first->Frame()->FrameColor, second->Frame()->FrameColor);  // each its own colour

  Click(first->Frame()->ResultsButton());
  EXPECT_TRUE(first->Frame()->ResultsButton()->isChecked());
  EXPECT_EQ(w.panel->OwnerButton, first->Frame()->ResultsButton());
  Click(second->Frame()->ResultsButton());
  EXPECT_FALSE(first->Frame()->ResultsButton()->isChecked()) << "the other window gave the panel up";
  EXPECT_EQ(w.panel->OwnerButton, second->Frame()->ResultsButton());
  // The panel's own button raises the owner's and hides the panel; again restores both.
  Click(w.panel->SpeedButton9());
  EXPECT_FALSE(second->Frame()->ResultsButton()->isChecked());
  EXPECT_TRUE(w.panel->isHidden());
  Click(w.panel->SpeedButton9());
  EXPECT_TRUE(second->Frame()->ResultsButton()->isChecked());
  EXPECT_FALSE(w.panel->isHidden());

  // The command that closes the projection windows leaves the neural nets open.
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorCloseAll, 0);
  testing_support::Settle();
  EXPECT_TRUE(first && second && third);
  EXPECT_EQ(OpenNeuralNetWindows().size(), 3u);
}

TEST_F(NNWindowRun, TheMouseOnTheResultsChartsSelectsARangeClicksAndMovesTheCursor) {
  QPointer<TWWQV_NN> host = Ready();
  TTQV_NN_Window& frame = *host->Frame();
  frame.TrainSteps(300);
  NNWorkspace& ws = frame.Workspace();
  NNPaintBox* box = w.panel->PaintBox1();
  const int32_t N = w.f.model->DynBarCount();
  box->resize(N, 100);  // x = grid point - 1 over the whole grid
  nn_test::MessageLog log;

  // A drag selects the range, either way round.
  const GridRange before = ws.View;
  for (auto [a, b] : {std::pair{100, 200}, std::pair{200, 100}}) {
    frame.BoxMouseDown(1, a, 50);
    frame.BoxMouseMove(1, b, 60);
    EXPECT_TRUE(box->HasBand());
    frame.BoxMouseUp(1, b, 60);
    EXPECT_FALSE(box->HasBand());
    EXPECT_EQ(ws.View, (GridRange{101, 201}));
  }
  EXPECT_NE(ws.View, before);
  // A release within five grid points is a click: the range stays, the moment is told.
  frame.BoxMouseDown(1, 150, 50);
  frame.BoxMouseUp(1, 155, 50);
  EXPECT_EQ(ws.View, (GridRange{101, 201}));
  EXPECT_EQ(log.Count(foundation::MsgTimeClicked, 0), 1);
  EXPECT_NEAR(w.clicked, w.f.model->BarTime(156), 1e-9);
  EXPECT_EQ(w.clickedBar, 156);
  // With the cursor tool down a release moves the cursor and leaves the range.
  w.lbcButton = true;
  frame.BoxMouseDown(1, 40, 50);
  frame.BoxMouseUp(1, 60, 50);
  EXPECT_NEAR(w.profile->TrainingEnd(), w.f.model->BarTime(61), 1e-9);
  EXPECT_EQ(ws.View, (GridRange{101, 201}));
  EXPECT_EQ(log.Count(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved), 1);
  // At once the main chart (its cursor and colours), the status bar and the test points follow.
  EXPECT_EQ(log.Count(foundation::MsgChartChanged, foundation::LearningIntervalMoved), 1);
  EXPECT_EQ(w.status[1], "LBC: " + w.f.model->TimeToTextPlain(w.profile->TrainingEnd(), w.f.Texts()));
  EXPECT_EQ(ws.LbcIndex, ws.LbcIndexOf(w.profile->TrainingEnd()));
  EXPECT_EQ(w.panel->Panel7()->text(), QString("%1 test points").arg(ws.TestPointCount()));
  w.lbcButton = false;
  // The pointer's moment goes to the status bar by the zone it lies in.
  frame.BoxMouseMove(1, N - 5, 50);
  EXPECT_TRUE(QString::fromStdString(w.status[0]).endsWith(" Forecasting"));
  EXPECT_EQ(w.statusColour, 0xFF00FF);
  frame.BoxMouseMove(1, 20, 50);
  EXPECT_TRUE(QString::fromStdString(w.status[0]).endsWith("  Training"));
  EXPECT_EQ(w.statusColour, 0xFF0000);

  // The main window's view buttons reach the hooks; at the end of the grid a shift right is
  // refused, an expansion stops at both ends.
  ws.View = {N - 10, N};
  w.panel->ShiftRightHook(nullptr);
  EXPECT_EQ(ws.View, (GridRange{N - 10, N}));
  ws.View = {2, N - 1};
  w.panel->ExpandHook(nullptr);
  EXPECT_EQ(ws.View, (GridRange{1, N}));
  // "View All Test Points" with fewer than five bars after the cursor: the last ten points.
  w.profile->SetTrainingEnd(w.f.model->BarTime(N - 2));
  ASSERT_EQ(w.profile->TrainingEndBar(), N - 2);
  Click(w.panel->SpeedButton2());
  EXPECT_EQ(ws.View, (GridRange{N - 10, N}));
}

}  // namespace
