// The buy/sell signals of a neural net by a trader's hands: a net on the closes is defined in
// the outputs master's price indices and trained; "Main Window" puts its forecast on the chart
// with the buy and sell arrows; the signal text shows the past signals; the main window's "View"
// menu turns the signals off and on in every net; "st" hands the forecast to the strategy table.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "events/event_record.h"
#include "models/events_model_list.h"
#include "neuralnet/buy_sell_signals.h"
#include "neuralnet/windows/buy_sell_editor.h"
#include "neuralnet/windows/buy_sell_report.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window.h"
#include "mainwin/windows/main_form.h"
#include "neural_net_support.h"
#include "program_fixture.h"
#include "strategies/windows/strategy_dialog.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using program_test::Press;
using program_test::ProgramRun;

// The pixels of the buy arrows (green) and the sell arrows (red) in the projection.
std::pair<int, int> ArrowPixels(neuralnet::TWWQV_NN& Host) {
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    Host.DrawProjection(p, {0, 0, 599, 299}, 1);
  }
  int buy = 0, sell = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      buy += c == QColor(0, 170, 0).rgb();
      sell += c == QColor(230, 0, 0).rgb();
    }
  return {buy, sell};
}

class NeuralNetSignalsRoad : public ::testing::Test {
 protected:
  // A trained net on the closes, its forecast on the main chart.
  void SetUp() override {
    run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/nn.csv", 400));
    run.Calculate();
    const std::string criteria = nn_road::WriteMoonSunCriteria(downloads.path().toStdString() + "/moon_sun.hyp",
                                               run.State().foundation.glyphs);
    Press(&run.Form(), "Create Neural Net Solutions");
    program_test::Wait();
    ASSERT_EQ(neuralnet::OpenNeuralNetWindows().size(), 1u);
    host = neuralnet::OpenNeuralNetWindows().back();
    frame = host->Frame();
    program_test::WhenModal<neuralnet::TDSS_50Add_New>([](neuralnet::TDSS_50Add_New& d) {
      program_test::ChooseTab(&d, "Цен. индексы");
      Press(&d, "Выполнить!");
      Press(&d, "OK");
    });
    Press(frame, "NN Outputs Master");
    ASSERT_EQ(frame->Workspace().OutputCount(), 1);
    ASSERT_TRUE(neuralnet::OutputCarriesSignals(*frame->Workspace().Outputs[0]));
    testing_support::ScriptedPrompts prompts;
    prompts.Input(criteria);
    Press(frame, "Read NN Criteria");
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [this] {
      if (frame->Training() && frame->Workspace().StepsSinceBuild >= 1500 && frame->StopButton()->isEnabled())
        QTest::mouseClick(frame->StopButton(), Qt::LeftButton);
    });
    stop.start(3);
    Press(frame, "Training");
    stop.stop();
    ASSERT_FALSE(frame->Training());
    Press(frame, "Главное Окно");
  }
  void TearDown() override {
    for (neuralnet::TWWQV_NN* w : neuralnet::OpenNeuralNetWindows()) w->close();
    program_test::Wait();
  }
  ProgramRun run;
  QTemporaryDir downloads;
  neuralnet::TWWQV_NN* host = nullptr;
  neuralnet::TTQV_NN_Window* frame = nullptr;
};

TEST_F(NeuralNetSignalsRoad, TheForecastCarriesArrowsTheMenuTurnsThemOffAndOnAndTheTextShowsTheSignals) {
  program_test::ChooseTab(frame, "View");
  EXPECT_TRUE(frame->BuySellBox()->isChecked());
  // How many signals the net gives depends on how far it trained before Stop (a busy machine stops
  // it later); that it marks both kinds does not.
  const auto [buy, sell] = ArrowPixels(*host);
  EXPECT_GT(buy, 0);
  EXPECT_GT(sell, 0);

  program_test::ChooseMenu(&run.Form(), {"Вид", "Disable Neural Net Buy/Sell Signals"});
  EXPECT_FALSE(frame->BuySellBox()->isChecked());
  EXPECT_EQ(ArrowPixels(*host), std::make_pair(0, 0));
  program_test::ChooseMenu(&run.Form(), {"Вид", "Enable Neural Net Buy/Sell Signals"});
  EXPECT_TRUE(frame->BuySellBox()->isChecked());
  EXPECT_EQ(ArrowPixels(*host), std::make_pair(buy, sell));

  // The signal text of the net's line over every test point: the past signals, each a Buy or a
  // Sell with its price, one for each mark on a priced bar of the viewed range.
  program_test::ChooseTab(frame, "NN");
  // The results panel, unless training left it shown.
  if (!frame->ResultsButton()->isChecked()) Press(frame, "Enable/Disable Neural Net Results Panel");
  program_test::ChooseTab(frame, "View");
  auto* panel = program_test::TopWindow<neuralnet::TQV_NN_InfoWindow>();
  ASSERT_NE(panel, nullptr);
  Press(panel, "View All Test Points");
  const neuralnet::NNWorkspace& ws = frame->Workspace();
  const neuralnet::SeriesLine& marks = ws.Line(neuralnet::SeriesNNViewMarks, 0);
  int pricedMarks = 0;
  double firstMark = 0;  // a Sell before any Buy is not traded
  for (int32_t i = ws.ViewFirst; i <= std::min(ws.ViewLast, ws.LastPriceIndex()); ++i) {
    const double m = marks[static_cast<size_t>(i)];
    pricedMarks += m != 0;
    if (firstMark == 0) firstMark = m;
  }
  // (How many there are depends on how far the trained net swings over the test points.)
  program_test::ChooseItem(frame->findChild<QComboBox*>("ComboBox3"), "Past Buy/Sell Signals");
  const QStringList past = frame->SignalText()->toPlainText().split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(past.size(), pricedMarks - (firstMark > 0 ? 1 : 0));
  for (const QString& line : past) {
    EXPECT_TRUE(line.startsWith("Buy") || line.startsWith("Sell")) << line.toStdString();
    EXPECT_TRUE(line.contains(" price $")) << line.toStdString();
  }
  program_test::ChooseItem(frame->findChild<QComboBox*>("ComboBox3"), "Profit Profile");
  // The profile of the closed trades: two past signals close one buy at least; with fewer the
  // net may have closed none, and then says so. (The initial sum is the signal settings' own,
  // which an earlier session may have changed.)
  const QString profile = frame->SignalText()->toPlainText();
  const bool traded = profile.contains("Profit Profile (initial $");
  if (past.size() >= 2)
    EXPECT_TRUE(traded) << past.size() << " past signals: " << profile.left(200).toStdString();
  else
    EXPECT_TRUE(traded || profile.startsWith("No trades")) << profile.left(200).toStdString();
}

TEST_F(NeuralNetSignalsRoad, StHandsTheForecastToTheStrategyTable) {
  program_test::ChooseTab(frame, "View");
  program_test::ChooseTab(frame, "NN");
  program_test::ChooseItem(frame->OutputList(), frame->OutputList()->item(0)->text().toStdString());
  program_test::ChooseTab(frame, "View");
  std::string offered;
  program_test::WhenModal<strategies::TSS_S31>([&offered](strategies::TSS_S31& d) {
    offered = d.Value().Name;
    Press(&d, "OK");
  });
  Press(frame, "to Strategy");
  EXPECT_EQ(offered, "Neural Net: " + frame->Workspace().Outputs[0]->FullName);
  const strategies::StrategyElementTable& table = run.State().strategies.table;
  ASSERT_EQ(table.Count(), 1);
  const auto* curve = dynamic_cast<const strategies::TCurveTScaleElement*>(table.At(1));
  ASSERT_NE(curve, nullptr);
  const neuralnet::SeriesLine& forecast = frame->Workspace().Line(neuralnet::SeriesNNAxis, 0);
  int32_t present = 0;
  for (double v : forecast) present += v != foundation::MissingValue;
  EXPECT_EQ(curve->Points().Count(), present);
  EXPECT_EQ(curve->Name, offered);
}

TEST_F(NeuralNetSignalsRoad, TheEditorSearchesTheSettingsAndOkGivesTheChosenOnesToTheOutput) {
  program_test::ChooseTab(frame, "View");
  neuralnet::BSSSettings chosen;
  std::string firstResult;
  int results = 0;
  program_test::WhenModal<neuralnet::TWWQV_BSS>([&](neuralnet::TWWQV_BSS& d) {
    auto* lines = d.findChild<QComboBox*>("ComboBox1");
    ASSERT_EQ(lines->count(), 2);
    EXPECT_EQ(lines->itemText(0).left(4), "NN: ");
    EXPECT_EQ(lines->itemText(1).left(5), "Lin: ");
    Press(&d, "Search");
    auto* list = d.findChild<QListWidget*>("ListBox1");
    results = list->count();
    ASSERT_GT(results, 0);
    EXPECT_LE(results, 49);
    firstResult = list->item(0)->text().toStdString();
    program_test::ClickOn(list->viewport(), list->visualItemRect(list->item(0)).center());
    chosen = d.Results.front().Settings;
    // The line switched at once after the choice: the choice is kept for the output.
    // (Offscreen the drop-down list does not open: the user steps to the next line by key.)
    program_test::ClickOn(lines);
    program_test::Key(Qt::Key_Down);
    ASSERT_EQ(lines->currentIndex(), 1);
    Press(&d, "OK");
  });
  Press(frame, "Buy/Sell Signals Algorithm Editor");
  EXPECT_EQ(firstResult.rfind("Pofit=", 0), 0u);
  EXPECT_EQ(frame->Workspace().Outputs[0]->Definition.BSS, chosen);

  // The confirmed kind tries 1,331 combinations; Cancel keeps the output's settings.
  program_test::WhenModal<neuralnet::TWWQV_BSS>([&](neuralnet::TWWQV_BSS& d) {
    auto* kind = d.findChild<QWidget*>("WFr_BSS1")->findChild<QComboBox*>("ComboBox1");
    program_test::ClickOn(kind);
    program_test::Key(Qt::Key_Down);
    program_test::Key(Qt::Key_Down);
    ASSERT_EQ(kind->currentText(), "Turning Points + RSI");
    Press(&d, "Search");
    EXPECT_LE(d.findChild<QListWidget*>("ListBox1")->count(), 1331);
    Press(&d, "Cancel");
  });
  Press(frame, "Buy/Sell Signals Algorithm Editor");
  EXPECT_EQ(frame->Workspace().Outputs[0]->Definition.BSS, chosen);
}

TEST_F(NeuralNetSignalsRoad, TheStrategyReportOfTheTestingIntervalIsSavedAsRichTextAndPrinted) {
  program_test::ChooseTab(frame, "View");
  const std::string name = frame->Workspace().Outputs[0]->FullName;
  program_test::WhenModal<neuralnet::TWUQV_BSS_Report_Index>([&](neuralnet::TWUQV_BSS_Report_Index& d) {
    auto* lines = d.findChild<QListWidget*>("ListBox1");
    ASSERT_EQ(lines->count(), 2);
    EXPECT_EQ(lines->item(0)->text().toStdString(), "Neural Net: " + name);
    EXPECT_EQ(lines->item(1)->text().toStdString(), "Linear Model: " + name);
    program_test::ClickOn(lines->viewport(), lines->visualItemRect(lines->item(1)).center());
    auto* covers = d.findChild<QComboBox*>("ComboBox1");
    program_test::ClickOn(covers);
    program_test::Key(Qt::Key_Down);
    ASSERT_EQ(covers->currentText(), "TESTING interval only");
    Press(&d, "OK");
  });
  Press(frame, "Buy/Sell Strategy Report");
  auto* report = program_test::TopWindow<neuralnet::TWUQV_BSS_Report>();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->windowTitle().toStdString(), "Quarvel Strategy Report (" + host->windowTitle().toStdString() + ")");
  EXPECT_TRUE(program_test::ShowsText(report, "TESTING interval only"));
  EXPECT_TRUE(report->findChild<QTabWidget*>("PageControl1")->isTabVisible(2));
  const QString profile = report->findChild<QTextEdit*>("RichEdit1")->toPlainText();
  EXPECT_TRUE(profile.contains("Profit Profile (initial $100.00):") || profile.contains("No trades"));

  // Saved under a name typed without its extension: ".rtf" is added.
  const std::string base = downloads.path().toStdString() + "/report";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(base);
    Press(report, "Save Report");
  }
  QFile saved(QString::fromStdString(base + ".rtf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray rtf = saved.readAll();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_TRUE(rtf.contains(profile.split('\n').first().toUtf8()));

  // Printed to the file chosen in the print dialog.
  const std::string pdf = downloads.path().toStdString() + "/report.pdf";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(pdf);
    Press(report, "Print Report");
  }
  EXPECT_GT(QFile(QString::fromStdString(pdf)).size(), 500);
  report->close();
}

}  // namespace
