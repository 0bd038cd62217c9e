// The road of a forecast curve through the running program: events on the model clipboard open
// the "Harmonic Box" Bradley barometer (the message the spectrum analyzer and the neural net's
// astro box send the main window), which calculates them over the grid; its barometer goes to
// the strategy table, the "Strategy" button shows it in the "Trader's Strategy" list, and the
// main chart draws it while its "Strategy" box is checked.

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "bradley/windows/bradley_window.h"
#include "events/event_kinds.h"
#include "events/event_record.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/check_list_box.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "strategies/windows/strategy_dialog.h"
#include "strategies/windows/strategy_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::MissingValue;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

template <class Window>
Window* ShownWindow() {
  Window* shown = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) shown = window;
  return shown;
}

// A Moon aspect to the Sun with a wide orb, so that it hits many days of the history.
events::EventRecord MoonSunAspect(int Aspect) {
  events::EventRecord e;
  e._T = events::KindAspects;
  e.Aspects.A0 = events::ChartTransit;
  e.Aspects.A1 = foundation::ObjectSet{1};
  e.Aspects.A2 = foundation::ObjectSet{Aspect};
  e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A4 = foundation::ObjectSet{0};
  e.Aspects.A6 = 20;
  e.Aspects.A9 = 1;
  return e;
}

TEST(BradleyStrategyFlow, TheHarmonicBoxBarometerReachesTheStrategyWindowAndTheMainChart) {
  program_test::ProgramRun run;
  app::ProgramState& state = run.State();
  run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/b.csv", 300));
  run.Calculate();

  for (int aspect : {1, 3})
    state.models.model_clipboard.AddEvent(MoonSunAspect(aspect), std::nullopt,
                                          {1, MissingValue, MissingValue, 2.7});
  // Another WParam opens nothing.
  foundation::BroadcastToForms(foundation::MsgOpenHarmonicBox, 0, 0);
  EXPECT_EQ(ShownWindow<bradley::TBradley_New_QV>(), nullptr);
  foundation::BroadcastToForms(foundation::MsgOpenHarmonicBox, 100, 0);
  testing_support::Settle();
  bradley::TBradley_New_QV* box = ShownWindow<bradley::TBradley_New_QV>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), "Harmonic Box");
  ASSERT_TRUE(box->Model()->Calculated);
  EXPECT_EQ(box->Model()->Events.Count(), 2);
  EXPECT_EQ(box->Model()->PointCount(), state.models.grid->DynBarCount());
  int present = 0;
  for (int32_t i = 1; i <= box->Model()->PointCount(); ++i)
    present += box->Model()->Combined.Get(i) != MissingValue ? 1 : 0;
  EXPECT_GT(present, 0);

  AnswerModal<strategies::TSS_S31>([](strategies::TSS_S31& d) { Click(&d, "BitBtn1"); });
  box->SendToStrategy();
  ASSERT_NE(state.strategies.table.At(1), nullptr);
  EXPECT_EQ(state.strategies.table.At(1)->Name, "Bradley");

  ASSERT_EQ(run.Run("SpeedButtonStrat"), foundation::CommandRunResult::Ran);
  auto* strategy = ShownWindow<strategies::TSS_StratNew>();
  ASSERT_NE(strategy, nullptr);
  const auto& lines = Find<foundation::TCorvaCheckListBox>(strategy, "CheckListBox1")->Items();
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.Get(1), "Bradley");

  // The main chart draws the element in its colour only while its "Strategy" box is checked.
  const int32_t colour = state.strategies.table.At(1)->Color;
  const QColor wanted(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  box->close();  // its own projection would draw in the same colour
  testing_support::Settle();
  auto pixelsOfTheElement = [&] {
    QImage picture(900, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    run.Form().DrawChart(p, {0, 0, 899, 599});
    p.end();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) n += picture.pixelColor(x, y) == wanted ? 1 : 0;
    return n;
  };
  auto* strategyBox = Find<QCheckBox>(&run.Form(), "CheckBox4");
  strategyBox->setChecked(false);
  const int without = pixelsOfTheElement();
  strategyBox->setChecked(true);
  EXPECT_GT(pixelsOfTheElement(), without + 20);

  // A new calculation lays the grid anew: the element made on the old one goes.
  run.Calculate();
  testing_support::Settle();
  EXPECT_EQ(state.strategies.table.Count(), 0);
  EXPECT_EQ(lines.Count(), 1);
}

}  // namespace
