// The Auto Break Inspector by a trader's hands: a net on the closes is set up and the inspector
// opened from the "Experimental" page; a report every 50 steps (typed into the inspector) lists the
// window's profit while it trains; the same button raises the same inspector, and it closes with
// the net's window.

#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "neural_net_support.h"
#include "neuralnet/buy_sell_signals.h"
#include "neuralnet/windows/auto_break_inspector.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_window.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(AutoBreakRoad, TheInspectorListsTheTrainingsProfitAndClosesWithTheNet) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/nn.csv", 400));
  run.Calculate();
  QTemporaryDir downloads;
  const std::string criteria =
      nn_road::WriteMoonSunCriteria(downloads.path().toStdString() + "/moon_sun.hyp", run.State().foundation.glyphs);
  Press(&run.Form(), "Create Neural Net Solutions");
  Wait();
  ASSERT_EQ(neuralnet::OpenNeuralNetWindows().size(), 1u);
  neuralnet::TWWQV_NN* host = neuralnet::OpenNeuralNetWindows().back();
  neuralnet::TTQV_NN_Window* frame = host->Frame();
  WhenModal<neuralnet::TDSS_50Add_New>([](neuralnet::TDSS_50Add_New& d) {
    ChooseTab(&d, "Цен. индексы");
    Press(&d, "Выполнить!");
    Press(&d, "OK");
  });
  Press(frame, "NN Outputs Master");
  ASSERT_TRUE(neuralnet::OutputCarriesSignals(*frame->Workspace().Outputs[0]));
  testing_support::ScriptedPrompts prompts;
  prompts.Input(criteria);
  Press(frame, "Read NN Criteria");

  ChooseTab(frame, "Experimental");
  Press(frame, "Auto Break Inspector");
  auto* inspector = TopWindow<neuralnet::TWBRD_Auto>();
  ASSERT_NE(inspector, nullptr);
  EXPECT_TRUE(ShowsText(inspector, "Доходность модели"));
  EXPECT_TRUE(ShowsText(inspector, "Пересчет после"));
  TypeInto(inspector->findChild<QSpinBox*>("LongEditMask1"), "50");
  Press(inspector, "Ok");

  QTimer stop;
  QObject::connect(&stop, &QTimer::timeout, [frame] {
    if (frame->Training() && frame->StepsOfLastRun() >= 320 && frame->StopButton()->isEnabled())
      QTest::mouseClick(frame->StopButton(), Qt::LeftButton);
  });
  stop.start(3);
  ChooseTab(frame, "NN");
  Press(frame, "Training");
  stop.stop();
  ASSERT_FALSE(frame->Training());
  // A line for every 50th step, each the window's caption and its gain.
  QListWidget* list = inspector->List();
  EXPECT_EQ(list->count(), frame->StepsOfLastRun() / 50);
  const QRegularExpression line("^" + QRegularExpression::escape(host->windowTitle()) +
                                " *  Profit= *-?\\d+\\.\\d%$");
  for (int i = 0; i < list->count(); ++i)
    EXPECT_TRUE(line.match(list->item(i)->text()).hasMatch()) << list->item(i)->text().toStdString();
  EXPECT_EQ(list->currentRow(), list->count() - 1);

  ChooseTab(frame, "Experimental");
  Press(frame, "Auto Break Inspector");
  EXPECT_EQ(TopWindow<neuralnet::TWBRD_Auto>(), inspector);
  QPointer<neuralnet::TWBRD_Auto> kept(inspector);
  host->close();
  Wait();
  EXPECT_TRUE(!kept || kept->isHidden());
}

}  // namespace
