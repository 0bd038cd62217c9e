// The event tools as a user reaches them: the document designer from the "VazidAdezod" page
// over the calculated model (its data set, a list file and a picture chosen in their dialogs),
// and the transit information from the Tools menu, following clicks on the main chart.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "eventtests/windows/document_designer_window.h"
#include "eventtests/windows/transit_information_window.h"
#include "mainwin/windows/chart_paint_box.h"
#include "events_hands.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(EventDocumentsRoad, TheDesignerListsWhenTheModelsEventHoldsAndWritesItsFiles) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 400));
  run.Calculate();
  AddEventAsUser(run, false);  // a body in a sign: an event that lasts
  Press(testing_support::Find<QWidget>(&run.Form(), "TabSheet2"), "Вычислить");
  ASSERT_TRUE(run.Form().EventsCalculated());

  const std::string list = testing_support::TestHome() + "Temp/model list.txt";
  const std::string picture = testing_support::TestHome() + "Temp/model item";
  testing_support::ScriptedPrompts prompts;
  prompts.Input(list).Input(picture);
  size_t lines = 0;
  WhenModal<eventtests::TSS_S16>([&](eventtests::TSS_S16& designer) {
    lines = designer.Lines().size();
    const QString memo = designer.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    EXPECT_TRUE(memo.contains(" - ")) << memo.left(200).toStdString();
    EXPECT_EQ(designer.findChild<QLabel*>("Panel7")->text().toStdString(),
              std::to_string(lines) + " lines");
    Press(&designer, "Создаем Файл");
    ClickOn(testing_support::Find<QPushButton>(&designer, "BitBtn3"));  // the item's "BMP Файл"
    Key(Qt::Key_Escape);
    if (designer.isVisible()) designer.reject();
  });
  Press(&run.Form(), "Документ");
  EXPECT_GE(lines, 2u);
  EXPECT_FALSE(testing_support::ReadFileBytes(list).empty());
  EXPECT_EQ(testing_support::ReadFileBytes(picture + ".BMP").substr(0, 2), "BM");
}

TEST(EventDocumentsRoad, TransitInformationFollowsTheClickedBarAndItsStepButtons) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 400));
  run.Calculate();
  ChooseMenu(&run.Form(), {"Tools", "Transit Information"});
  auto* transits = TopWindow<eventtests::TSS_S17>();
  EXPECT_FALSE(CanPress(transits, ">"));  // no moment clicked yet

  run.Paint();
  ClickOn(&run.Chart(), QPoint(run.XAt(run.Model().GridStart() + 1.2 * foundation::OneDay), run.MidY()));
  const models::ClickedMoment& clicked = run.State().models.marked_moment;
  ASSERT_GE(clicked.Bar, 1);
  ASSERT_LE(clicked.Bar, 3);
  EXPECT_EQ(transits->SearchedBars().First, 1);
  EXPECT_EQ(transits->SearchedBars().Last, clicked.Bar + 3);
  EXPECT_TRUE(transits->windowTitle().startsWith("Information : "));
  EXPECT_TRUE(transits->Chart().Computed);
  EXPECT_FALSE(Texts(transits).empty());

  Wait(300);  // the step buttons follow the clicked moment
  const double before = clicked.Moment;
  const int32_t bar = clicked.Bar;
  Press(transits, ">");
  EXPECT_GT(clicked.Moment, before);
  EXPECT_EQ(transits->SearchedBars().Last, std::min(bar + 1, run.Model().GridCount()) + 3);

  ChooseTab(transits, "Options");
  Tick(transits, "Средние точки", true);
  Press(transits, "Пересчет");
  EXPECT_EQ(transits->MidpointPairsSearched(), 55);
  transits->close();
}

}  // namespace
