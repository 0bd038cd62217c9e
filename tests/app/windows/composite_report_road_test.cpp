// The composite report as a trader makes it: a history opened and calculated, "Астрономия"
// pressed, "Create Report" with the filter of all terms chosen in the report options: the page
// and a picture per kept composite in the Temp folder, the page handed to the browser, the kept
// terms in the results list, and the report events model on the model clipboard.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "composite/windows/composite_report_window.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/sum_of_composite_window.h"
#include "composite/windows/report_options_dialog.h"
#include "mainwin/windows/main_form.h"
#include "foundation/program_files.h"
#include "foundation/windows/info_list_window.h"
#include "models/events_model_list.h"
#include "program_fixture.h"
#include "support/help_window_probe.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;
using testing_support::Find;

// Stands in for the desktop's browser.
class PageCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

// The filter list's first entry, "Все составляющие", taken with the keys (the list drops down
// only under a window manager; then the keys go to the list).
void TakeAllTerms(composite::TSS_S22_AddSum& Dialog) {
  QComboBox* filter = Find<QComboBox>(&Dialog, "ComboBox1");
  program_test::ClickOn(filter);
  if (filter->view()->isVisible()) {
    QTest::keyClick(filter->view(), Qt::Key_Home);
    QTest::keyClick(filter->view(), Qt::Key_Return);
  } else {
    program_test::Key(Qt::Key_Home);
  }
  EXPECT_EQ(filter->currentText().toStdString(), "Все составляющие");
}

// A history of Bars days opened and calculated, "Астрономия" pressed.
composite::TSS_S22_New* OpenComposite(ProgramRun& Run, int Bars) {
  Run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/a.csv", Bars));
  Run.Calculate();
  program_test::Press(&Run.Form(), "Астрономия");
  return program_test::TopWindow<composite::TSS_S22_New>();
}

// "Добавить к Композиту" ticked in the report options: every kept composite becomes a term of the
// Sum of Composite window.
TEST(CompositeReportRoad, AddToCompositeHandsTheKeptCompositesToTheSum) {
  ProgramRun run;
  composite::TSS_S22_New* w = OpenComposite(run, 520);
  ASSERT_NE(w, nullptr);
  PageCatcher browser;
  QDesktopServices::setUrlHandler("file", &browser, "open");
  program_test::WhenModal<composite::TSS_S22_AddSum>([&](composite::TSS_S22_AddSum& d) {
    TakeAllTerms(d);
    program_test::Tick(&d, "Добавить к Композиту", true);
    program_test::Press(&d, "OK");
  });
  program_test::Press(w, "Создать отчет");
  QDesktopServices::unsetUrlHandler("file");
  const auto* results = Find<QListWidget>(w, "ListBox1");
  ASSERT_GT(results->count(), 0);
  ASSERT_NE(w->SumWindow(), nullptr);
  EXPECT_EQ(Find<QListWidget>(w->SumWindow(), "CheckListBox1")->count(), results->count());
  // "Report Panel" up hides the report group, down shows it again.
  program_test::Press(w, "Report Panel");
  EXPECT_FALSE(Find<QWidget>(w, "GroupBox10")->isVisible());
  program_test::Press(w, "Report Panel");
  EXPECT_TRUE(Find<QWidget>(w, "GroupBox10")->isVisible());
}

TEST(CompositeReportRoad, CreateReportWritesThePagePicturesAndResults) {
  ProgramRun run;
  composite::TSS_S22_New* w = OpenComposite(run, 520);
  ASSERT_NE(w, nullptr);
  PageCatcher browser;
  QDesktopServices::setUrlHandler("file", &browser, "open");
  // The default filter needs "Split"; the trader takes all terms.
  bool asked = false;
  program_test::WhenModal<composite::TSS_S22_AddSum>([&](composite::TSS_S22_AddSum& d) {
    asked = true;
    TakeAllTerms(d);
    program_test::Press(&d, "OK");
  });
  ASSERT_TRUE(program_test::CanPress(w, "Создать отчет"));
  program_test::Press(w, "Создать отчет");
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_TRUE(asked);

  const std::filesystem::path temp = foundation::ProgramFolder("Temp");
  const std::filesystem::path page = temp / "CompositeTemp.htm";
  ASSERT_TRUE(std::filesystem::exists(page));
  const auto* results = Find<QListWidget>(w, "ListBox1");
  ASSERT_GT(results->count(), 0);
  // One picture per kept composite, named after "temp".
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp))
    if (entry.path().extension() == ".jpg" && entry.path().filename().string().rfind("temp_geo_", 0) == 0)
      ++pictures;
  EXPECT_EQ(pictures, results->count());
  // Every result names its period; the events model of the first-harmonic terms is on the clipboard.
  for (int i = 0; i < results->count(); ++i)
    EXPECT_NE(results->item(i)->text().indexOf("  (T "), -1) << results->item(i)->text().toStdString();
  EXPECT_GT(run.State().models.model_clipboard.Count(), 0);
  // The page opens in the program's help window, not the browser.
  EXPECT_TRUE(browser.urls.empty());
  EXPECT_EQ(testing_support::ShownHelpPage(), std::filesystem::canonical(page).string());
  // The window is free again: a result chosen shows that composite.
  EXPECT_FALSE(w->Busy());
  EXPECT_TRUE(program_test::CanPress(w, "Создать отчет"));
  const models::TCompTerm& first = w->ReportPanel()->Results().front().Term;
  program_test::ChooseItem(const_cast<QListWidget*>(results), results->item(0)->text().toStdString());
  EXPECT_EQ(Find<QComboBox>(w, "ComboBox1")->currentIndex(), first.Obj1);
  EXPECT_EQ(Find<QComboBox>(w, "ComboBox2")->currentIndex(), first.Obj2);
  EXPECT_EQ(w->ComputedOptions().Term.ObjectA, first.Obj1);
}

TEST(CompositeReportRoad, InfShowsTheBuySellPricesInTheListWindow) {
  ProgramRun run;
  composite::TSS_S22_New* w = OpenComposite(run, 520);
  ASSERT_NE(w, nullptr);
  program_test::Press(w, "Buy/Sell Prices");
  auto* list = program_test::TopWindow<foundation::TWW_Info_Univerial>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle().toStdString(), "Buy/Sell Prices");
  EXPECT_NE(Find<QListWidget>(list, "ListBox1"), nullptr);
  list->close();
}

TEST(CompositeReportRoad, BreakStopsTheReportAndTheBrowserStaysShut) {
  ProgramRun run;
  composite::TSS_S22_New* w = OpenComposite(run, 2000);
  ASSERT_NE(w, nullptr);
  PageCatcher browser;
  QDesktopServices::setUrlHandler("file", &browser, "open");
  program_test::WhenModal<composite::TSS_S22_AddSum>([&](composite::TSS_S22_AddSum& d) {
    program_test::Tick(&d, "Средние точки");
    TakeAllTerms(d);
    program_test::Press(&d, "OK");
  });
  // "Break" pressed as soon as the report shows its progress.
  bool pressed = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (pressed || !Find<QWidget>(w, "Panel13")->isVisible()) return;
    pressed = true;
    program_test::Press(w, "Прервать");
  });
  watch.start(5);
  program_test::Press(w, "Создать отчет");
  watch.stop();
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_TRUE(pressed);
  // The page holds what was kept before the break, without the middle points that come last;
  // it is not opened.
  const std::filesystem::path page = std::filesystem::path(foundation::ProgramFolder("Temp")) / "CompositeTemp.htm";
  std::ifstream in(page);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("</html></body>"), std::string::npos);
  EXPECT_EQ(text.find("<a name=\"A2_med\">"), std::string::npos);
  EXPECT_TRUE(browser.urls.empty());
  EXPECT_EQ(testing_support::ShownHelpPage(), "");
  EXPECT_FALSE(w->Busy());
  EXPECT_TRUE(program_test::CanPress(w, "Создать отчет"));
}

}  // namespace

#include "composite_report_road_test.moc"
