// Flows a user follows through the running program that once lost something on the way: the
// chart data dialog from "First Trade Date" with its database, data bank and computer location;
// the moment line a click on the chart draws; the editable weights after "Calculate"; the
// planetary-time file built when a time wave first needs it; and the criteria generator and
// the asteroid list reached from the Tools menu.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "astro/asteroid_list.h"
#include "astro/windows/asteroid_list_dialog.h"
#include "chartdata/chart_db_record.h"
#include "chartdata/windows/chart_data_dialog.h"
#include "chartdata/windows/computer_location_dialog.h"
#include "events/event_kinds.h"
#include "foundation/colour.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/black_box_weights_window.h"
#include "models/events_model_list.h"
#include "models/windows/criteria_dialog.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// The program with a daily history of 300 bars opened and its positions calculated.
struct CalculatedProgram {
  program_test::ProgramRun run;
  app::ProgramState& state = run.State();
  CalculatedProgram() {
    run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/f.csv", 300));
    run.Calculate();
  }
  // The entry of the main window's menus named Name, triggered once it is enabled.
  void Trigger(const char* Name) {
    run.Form().Timer1Timer();
    auto* entry = run.Form().findChild<QAction*>(Name);
    ASSERT_NE(entry, nullptr) << Name;
    ASSERT_TRUE(entry->isEnabled()) << Name;
    entry->trigger();
  }
};

TEST(ProgramFlows, FirstTradeDateOpensTheChartDataDialogWithItsDatabaseBankAndLocation) {
  // A data bank beside the program.
  chartdata::ChartDbRecord bach;
  bach.Name = "Bach";
  bach.Year = 1685;
  bach.Note.Title = "MU,Musician";
  testing_support::WriteHomeFile(
      "Tob_db.pav", chartdata::ProtectPavRecord(chartdata::DbRecordToPavRecord(bach), 9));
  program_test::ProgramRun run;
  bool shown = false;
  AnswerModal<chartdata::TDATA_DLG>([&](chartdata::TDATA_DLG& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Natal");
    auto* showDb = Find<QCheckBox>(&d, "CheckBoxShowDb");
    EXPECT_TRUE(showDb->isChecked());
    EXPECT_TRUE(showDb->isEnabled());
    EXPECT_TRUE(Find<QWidget>(&d, "DirectoryListBox1")->isVisible());
    EXPECT_TRUE(Find<QWidget>(&d, "BitBtnNewDb")->isVisible());
    EXPECT_TRUE(Find<QWidget>(&d, "BitBtnAddDb")->isVisible());
    EXPECT_TRUE(Find<QWidget>(&d, "BitBtnAddress")->isVisible());
    EXPECT_TRUE(Find<QWidget>(&d, "BitBtnDataBank")->isEnabled());
    // "Computer Location" keeps the place it is given.
    ASSERT_TRUE(Find<QWidget>(&d, "BitBtnLocation")->isEnabled());
    AnswerModal<chartdata::TDD_CompLocation>([](chartdata::TDD_CompLocation& l) {
      Find<QLineEdit>(&l, "Edit1")->setText("Office");
      Click(&l, "BitBtn1");
    });
    Click(&d, "BitBtnLocation");
    Click(&d, "BitBtnCancel");
  });
  run.Form().findChild<QAction*>("FirstTradeData1")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(run.State().chartdata.system.Location_Place, "Office");
}

// Teal pixels in the columns around X of the chart's price area.
int MomentLinePixels(const QImage& Chart, const foundation::ScreenRect& Area, int X) {
  const QRgb teal = foundation::BgrToQColor(0x808000).rgb() & 0xFFFFFF;
  int n = 0;
  for (int x = X - 2; x <= X + 2; ++x)
    for (int y = Area.Top; y < Area.Bottom; ++y) n += (Chart.pixel(x, y) & 0xFFFFFF) == teal;
  return n;
}

TEST(ProgramFlows, AClickOnTheChartMarksTheMomentAndDrawsItsLine) {
  CalculatedProgram p;
  const double t = p.run.Model().Prices().Bar(150).Time;
  const int x = p.run.XAt(t);
  const foundation::ScreenRect area = p.run.Form().LastPaint().PriceArea;
  EXPECT_LT(MomentLinePixels(p.run.Chart().grab().toImage(), area, x), 20);
  QTest::mouseClick(&p.run.Chart(), Qt::LeftButton, {}, QPoint(x, p.run.MidY()));
  // The record the chart and the windows that follow a click read.
  const models::MarkedMoment& marked = p.state.models.marked_moment;
  EXPECT_NEAR(marked.Moment, t, 2 * foundation::OneDay);
  EXPECT_NEAR(marked.Bar, p.run.Model().TimeToNearestBar(t), 2);
  p.run.Paint();
  EXPECT_GT(MomentLinePixels(p.run.Chart().grab().toImage(), area, x), (area.Bottom - area.Top) / 2);
}

TEST(ProgramFlows, CorrectDynamicWeightsAfterCalculateEditsTheWeightsOfTheAspectsInUse) {
  CalculatedProgram p;
  p.Trigger("CorrectDynamicWeights1");
  auto* editor = qobject_cast<models::TSS_S1*>(
      p.run.Block().Registry().Windows.Existing("TSS_S1"));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->CurrentAspect(), 1);
  EXPECT_TRUE(Find<QGroupBox>(editor, "GroupBox1")->isVisible());
  auto* grid = Find<QTableWidget>(editor, "StringGrid1");
  ASSERT_GT(grid->rowCount(), 2);
  // The Sun and the Moon: a cell of the upper triangle is edited into the weights.
  QTableWidgetItem* cell = grid->item(1, 2);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(cell->text(), "0");
  cell->setText("12");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
  EXPECT_EQ(p.state.models.black_box.Weight(models::Direction0To180, 1, foundation::SlotSun,
                                            foundation::SlotMoon),
            int8_t{12});
}

TEST(ProgramFlows, AMissingMetricsFileIsBuiltInItsWindowWhenATimeWaveFirstNeedsIt) {
  CalculatedProgram p;
  events::TEventsList& model = p.state.events.events_model;
  ASSERT_TRUE(model.AddEvent(
      events::DefaultEventRecord(events::KindExperimental, p.state.foundation.glyphs), true));
  p.state.events.model_formula = "L1";
  p.run.Form().Timer1Timer();
  program_test::MetricsBuildBreaker metrics;
  {
    // The build broken off, the file is still missing: said once.
    testing_support::ScriptedPrompts prompts;
    prompts.AllowAny(platform::PromptAnswer::Ok);
    p.run.Click("BitBtn7");
  }
  ASSERT_TRUE(metrics.Shown());
  EXPECT_EQ(metrics.Title(), "Creating Metrics Data File ....");
  EXPECT_TRUE(p.run.Form().EventsCalculated());
}

TEST(ProgramFlows, ChoicesOfCriteriaFromTheToolsMenuPutsTheEventsOnTheModelClipboard) {
  CalculatedProgram p;
  bool shown = false;
  AnswerModal<models::TWWEv_Iter>([&](models::TWWEv_Iter& d) {
    shown = true;
    Click(&d, "BitBtn1");  // generate on the first page, the aspects
    Click(&d, "BitBtn3");  // OK
  });
  p.Trigger("ChoicesOfCriteria1");
  EXPECT_TRUE(shown);
  EXPECT_EQ(p.state.models.model_clipboard.Count(), 180);
}

// "Save Events List" of the criteria generator reached from the Tools menu asks for the model
// files in the file dialog's own form of a filter and writes the generated list there.
TEST(ProgramFlows, ChoicesOfCriteriaSavesItsListAsAModelFile) {
  CalculatedProgram p;
  const std::string file = testing_support::TestHome() + "generated.txt";
  testing_support::ScriptedPrompts prompts;
  prompts.Input(file);
  AnswerModal<models::TWWEv_Iter>([&](models::TWWEv_Iter& d) {
    Click(&d, "BitBtn1");       // generate on the first page, the aspects
    Click(&d, "SpeedButton17");  // "Save Events List"
    Click(&d, "BitBtn4");        // Cancel: nothing onto the clipboard
  });
  p.Trigger("ChoicesOfCriteria1");
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].filter, "Model Files (*.hyp)");
  models::TEvList saved;
  ASSERT_TRUE(saved.LoadFromFile(testing_support::TestHome() + "generated.hyp", "").ok());
  EXPECT_EQ(saved.Count(), 180);
  EXPECT_EQ(p.state.models.model_clipboard.Count(), 0);
}

TEST(ProgramFlows, TheAsteroidListFromTheToolsMenuChoosesFromTheCatalogue) {
  testing_support::WriteHomeFile(astro::AsteroidListFileName,
                                 "Ceres@1@0.21400@4.60000\r\nPallas@2@0.21300@4.62000\r\n");
  CalculatedProgram p;
  p.state.astro.next_asteroid_glyph.GlyphCode = 'Y';
  AnswerModal<astro::TDD_AsteroidFind>([](astro::TDD_AsteroidFind& d) {
    auto* available = Find<QTreeWidget>(&d, "ListBox1");
    ASSERT_EQ(available->topLevelItemCount(), 2);
    available->setCurrentItem(available->topLevelItem(0));
    Click(&d, "Button5");
    Click(&d, "BitBtn1");
  });
  p.Trigger("AsteroidList1");
  EXPECT_EQ(p.state.astro.next_asteroid_glyph.GlyphCode, 'Z');
}

}  // namespace
