// The neural net in the running program, by a user's hands: the trader opens a history,
// calculates it, opens "Neural Net" from the main window, defines the output in the outputs
// master, reads criteria from a file chosen in the dialog, trains and stops, presses "Main
// Window" and sees the forecast on the main chart, saves the net, opens a second window (its
// serve panel shown whole) and opens the saved net there: it forecasts as the first one does.

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <random>

#include "events/event_record.h"
#include "foundation/colour.h"
#include "foundation/pair_lists.h"
#include "foundation/program_files.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "models/events_model_list.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_read_window.h"
#include "neuralnet/windows/nn_save_window.h"
#include "neuralnet/windows/nn_window.h"
#include "platform/path_resolver.h"
#include "neural_net_support.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;
using program_test::Press;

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

// "Neural Net" on the main window's "Solutions" page: the new window.
neuralnet::TWWQV_NN* OpenNeuralNet(ProgramRun& Run) {
  const size_t before = neuralnet::OpenNeuralNetWindows().size();
  Press(&Run.Form(), "Create Neural Net Solutions");
  program_test::Wait();
  const auto open = neuralnet::OpenNeuralNetWindows();
  EXPECT_EQ(open.size(), before + 1);
  return open.size() == before + 1 ? open.back() : nullptr;
}

// Step 1, the output "the price rises" from the outputs master; step 2, the criteria file chosen
// in "Read NN Criteria", which opens in the library folder.
void DefineNet(neuralnet::TTQV_NN_Window& Frame, const std::string& CriteriaFile) {
  program_test::WhenModal<neuralnet::TDSS_50Add_New>([](neuralnet::TDSS_50Add_New& d) {
    program_test::ChooseTab(&d, "Вверх/Вниз в%");
    program_test::TypeInto(d.findChild<QWidget*>("TabSheet1")->findChild<QWidget*>("NumInp1"), "0");
    Press(&d, "Выполнить!");
    Press(&d, "OK");
  });
  Press(&Frame, "NN Outputs Master");
  ASSERT_EQ(Frame.Workspace().OutputCount(), 1);
  testing_support::ScriptedPrompts prompts;
  prompts.Input(CriteriaFile);
  Press(&Frame, "Read NN Criteria");
  ASSERT_EQ(prompts.Asked().size(), 1u);
  const std::string lib = foundation::ProgramFolder(foundation::LibFolder);
  EXPECT_EQ(prompts.Asked()[0].value, lib);
  EXPECT_TRUE(QDir(QString::fromStdString(lib)).exists());
  ASSERT_EQ(Frame.Workspace().Criteria.Count(), 2);
}

// "Training" until "Stop", pressed once the net has trained Steps steps; the moments Stop was
// seen disabled, of those looked at.
std::pair<int, int> TrainUntil(neuralnet::TTQV_NN_Window& Frame, int Steps) {
  int disabled = 0, moments = 0;
  bool pressed = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!Frame.Training() || !Frame.StopButton()->isVisible() || pressed) return;
    ++moments;
    disabled += !Frame.StopButton()->isEnabled();
    if (Frame.Workspace().StepsSinceBuild >= Steps) {
      pressed = true;
      QTest::mouseClick(Frame.StopButton(), Qt::LeftButton);
    }
  });
  watch.start(3);
  Press(&Frame, "Training");
  watch.stop();
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(Frame.Training());
  return {disabled, moments};
}

TEST(NeuralNetFlow, ATrainedNetIsSavedAndOpenedAgainWithTheSameForecast) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("Stop pressed at a moment drawn from seed " + std::to_string(seed));
  ProgramRun run;
  const std::string history = program_test::WriteDailyHistory("TIME_SET/nn.csv", 400);
  run.OpenHistoryAsUser(history);
  run.Calculate();
  QTemporaryDir downloads;
  const std::string criteriaFile =
      nn_road::WriteMoonSunCriteria(downloads.path().toStdString() + "/moon_sun.hyp", run.State().foundation.glyphs);

  neuralnet::TWWQV_NN* host = OpenNeuralNet(run);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->windowTitle(), "Neural Net  1");
  neuralnet::TTQV_NN_Window& frame = *host->Frame();

  DefineNet(frame, criteriaFile);
  // Stop pressed at a random moment after the first thousand steps: enabled whenever looked at.
  std::mt19937 random(seed);
  const auto [disabled, moments] = TrainUntil(frame, std::uniform_int_distribution<int>(1000, 6000)(random));
  EXPECT_EQ(disabled, 0) << "of " << moments;

  // "Main Window": the forecast is drawn on the main chart.
  Press(&frame, "Главное Окно");
  const neuralnet::TStockEventStruct& output = *frame.Workspace().Outputs[0];
  EXPECT_GT(ColumnsWith(Projection(*host), output.NNColor, output.LinColor), 300);

  // "Save Neural Net": the name typed in the save dialog, the author in the save window.
  const std::string nets = foundation::ProgramFolder(foundation::NeuralNetFolder);
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(nets + "road");
    program_test::WhenModal<neuralnet::TWWQV_NN_Write>([](neuralnet::TWWQV_NN_Write& d) {
      program_test::TypeInto(d.findChild<QWidget*>("Edit1"), "Trader");
      Press(&d, "OK");
    });
    Press(&frame, "Save Neural Net");
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].value, nets);
  }
  neuralnet::NeuralNetHeader header;
  ASSERT_TRUE(neuralnet::ReadNetFileHeader(testing_support::ReadFileBytes(nets + "road.nn3"), header));
  EXPECT_EQ(header.Author.str(), "Trader");
  EXPECT_EQ(QDir::cleanPath(QString::fromStdString(header.PriceFile.str())),
            QDir::cleanPath(QString::fromStdString(platform::ResolvePath(history))))
      << "the price file named once";

  // A second window: numbered after the first, its serve panel whole in the box of the panels.
  neuralnet::TWWQV_NN* second = OpenNeuralNet(run);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->windowTitle(), "Neural Net  2");
  auto* box = run.Form().findChild<QScrollArea*>("ScrollBoxM1");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(second->ServePanel(), nullptr);
  EXPECT_TRUE(box->widget()->rect().contains(second->ServePanel()->geometry()));
  EXPECT_GT(second->ServePanel()->geometry().top(), host->ServePanel()->geometry().top());

  // "Open Existing Neural Net": the saved net chosen in the browser; its forecast is the first's.
  program_test::WhenModal<neuralnet::TWWQV_NN_Read>([](neuralnet::TWWQV_NN_Read& d) {
    program_test::ChooseItem(d.findChild<QTableWidget*>("StringGrid1"), "road.nn1");
    Press(&d, "OK");
  });
  Press(second->Frame(), "Open Existing Neural Net");
  neuralnet::TTQV_NN_Window& opened = *second->Frame();
  ASSERT_EQ(opened.Workspace().OutputCount(), 1);
  const neuralnet::SeriesLine& a = frame.Workspace().Line(neuralnet::SeriesNNAxis, 0);
  const neuralnet::SeriesLine& b = opened.Workspace().Line(neuralnet::SeriesNNAxis, 0);
  ASSERT_EQ(a.size(), b.size());
  foundation::TCorvaDoubleAndDoubleList pairs;
  for (size_t i = 0; i < a.size(); ++i) pairs.Add(a[i], b[i]);
  EXPECT_GT(pairs.Correlation(0), 0.98);

  for (neuralnet::TWWQV_NN* w : neuralnet::OpenNeuralNetWindows()) w->close();
  program_test::Wait();
  EXPECT_TRUE(neuralnet::OpenNeuralNetWindows().empty());
}

}  // namespace

namespace {

// With a net's forecast on the main chart, the events page draws it in a pane of its own above
// the rows of the events model, never over them.
TEST(NeuralNetFlow, OnTheEventsPageTheForecastHasItsOwnPane) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/nn.csv", 400));
  run.Calculate();
  QTemporaryDir downloads;
  const std::string criteriaFile =
      nn_road::WriteMoonSunCriteria(downloads.path().toStdString() + "/moon_sun.hyp", run.State().foundation.glyphs);
  neuralnet::TWWQV_NN* host = OpenNeuralNet(run);
  ASSERT_NE(host, nullptr);
  neuralnet::TTQV_NN_Window& frame = *host->Frame();
  DefineNet(frame, criteriaFile);
  TrainUntil(frame, 700);
  Press(&frame, "Главное Окно");

  // The events model of the main window: its new moons, calculated on the "VazidAdezod" page.
  ASSERT_TRUE(run.State().events.events_model.AddEvent(program_test::NewMoons(), true));
  run.State().events.model_formula = "L1";
  program_test::ChooseItem(run.Form().findChild<QWidget*>("ListView1"), "VazidAdezod");
  testing_support::Click(&run.Form(), "BitBtn7");
  ASSERT_TRUE(run.Form().EventsCalculated());
  program_test::Tick(&run.Form(), run.Form().findChild<QAbstractButton*>("CheckBox3")->text().toStdString(), true);
  run.Paint();
  const mainwin::MainChartResult& paint = run.Form().LastPaint();
  ASSERT_FALSE(paint.EventRows.empty());
  const foundation::ScreenRect pane = paint.ProjectionPane;
  ASSERT_GT(pane.Bottom, pane.Top);
  for (const auto& [slot, row] : paint.EventRows)
    EXPECT_TRUE(row.Bottom <= pane.Top || row.Top > pane.Bottom) << "row " << slot << " under the forecast";
  // The forecast is drawn in its pane.
  const QImage picture = run.Chart().grab().toImage();
  const neuralnet::TStockEventStruct& output = *frame.Workspace().Outputs[0];
  const QRgb nn = foundation::BgrToQColor(output.NNColor).rgb(), lin = foundation::BgrToQColor(output.LinColor).rgb();
  int inPane = 0;
  for (int y = std::max(pane.Top, 0); y <= std::min(pane.Bottom, picture.height() - 1); ++y)
    for (int x = std::max(pane.Left, 0); x <= std::min(pane.Right, picture.width() - 1); ++x) {
      const QRgb p = picture.pixel(x, y);
      inPane += p == nn || p == lin;
    }
  EXPECT_GT(inPane, 100);
  for (neuralnet::TWWQV_NN* w : neuralnet::OpenNeuralNetWindows()) w->close();
  program_test::Wait();
}

}  // namespace
