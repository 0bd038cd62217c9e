// The composite window's report: the ready-solution commands with a report component (bare names
// inside Solutions only, the options taken without the dialog, the last-cycles memory), the page
// saved into a chosen file with its pictures named after it, and a Temp folder that cannot be
// written: the failure told and the window given back.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "composite/windows/composite_report_window.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/report_options_dialog.h"
#include "composite_test_support.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "prices/windows/number_input.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
namespace fs = std::filesystem;

class CompositeReportWindowTest : public ::testing::Test {
 protected:
  CompositeReportWindowTest() : f(600, composite_test::LunarCloses(90)) {}
  void SetUp() override {
    window = ShowCompositeWindow(nullptr, f.Context(), QFont());
    testing_support::Settle();
    dialog = window->ReportOptions();
  }
  void TearDown() override {
    delete window.data();
    std::error_code ignored;
    fs::remove_all(foundation::ProgramFolder("Solutions"), ignored);
  }
  template <class C>
  C* Option(const char* Name) {
    auto* c = dialog->findChild<C*>(Name);
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }
  // All terms, no page, the Sun and the Moon: the Moon's position and the Moon-Sun angle are kept.
  std::string WriteComponent(const std::string& Name, int Action) {
    Option<QComboBox>("ComboBox1")->setCurrentIndex(0);
    Option<QComboBox>("ComboBox2")->setCurrentIndex(Action);
    const std::string file = foundation::ProgramFolder("Solutions") + Name;
    EXPECT_TRUE(dialog->SaveSettings(file).ok());
    foundation::TSpecIniFile ini(file);
    ini.WriteSet("OPTIONS", "OBJECTS", foundation::ObjectSet{0, 1});
    EXPECT_TRUE(ini.UpdateFile().ok());
    // The dialog as it was, so that only the file can give these options.
    Option<QComboBox>("ComboBox1")->setCurrentIndex(2);
    Option<QComboBox>("ComboBox2")->setCurrentIndex(1);
    return file;
  }
  std::vector<std::string> ResultTexts() {
    std::vector<std::string> texts;
    auto* list = window->findChild<QListWidget*>("ListBox1");
    for (int i = 0; list && i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
  }

  CompositeFixture f;
  QPointer<TSS_S22_New> window;
  TSS_S22_AddSum* dialog = nullptr;
};

TEST_F(CompositeReportWindowTest, TheScriptCommandsTakeAComponentOfSolutions) {
  WriteComponent("sun moon.in2", 0);
  testing_support::ScriptedPrompts prompts;
  // Names that lead out of Solutions are refused and nothing runs.
  for (const std::string name : {"../sun moon.in2", "/tmp/sun moon.in2", "x/../sun moon.in2", "", "  "}) {
    const foundation::Outcome o = CompositeReportCommand(*window, name);
    EXPECT_FALSE(o.ok()) << name;
    EXPECT_TRUE(ResultTexts().empty()) << name;
  }
  // The argument text as a script gives it; the dialog is not shown.
  ASSERT_TRUE(CompositeReportCommand(*window, " \"sun moon.in2\"").ok());
  EXPECT_EQ(ResultTexts().size(), 2u);
  EXPECT_EQ(window->ReportPanel()->Results()[1].Term.Obj2, 0);
  EXPECT_FALSE(dialog->Preloaded);
  EXPECT_FALSE(fs::exists(foundation::ProgramFolder("Temp") + "CompositeTemp.htm"));
  EXPECT_FALSE(window->Busy());
  // The last cycles: a stock market memory of 3 cycles.
  ASSERT_TRUE(CompositeReportLastCyclesCommand(*window, "sun moon.in2").ok());
  EXPECT_DOUBLE_EQ(window->findChild<prices::NumberInput*>("NumInp8")->Value(), 3);
  EXPECT_DOUBLE_EQ(window->Options().Term.MemoryCycles, 3);
}

TEST_F(CompositeReportWindowTest, ASavedPageNamesItsPicturesAfterItself) {
  WriteComponent("page.in2", 2);
  const fs::path folder = fs::path(foundation::ProgramFolder("")) / "Reports";
  fs::create_directories(folder);
  testing_support::ScriptedPrompts prompts;
  prompts.Input((folder / "My Report.txt").string());
  prompts.AllowAny();
  ASSERT_TRUE(CompositeReportCommand(*window, "page.in2").ok());
  EXPECT_TRUE(fs::exists(folder / "My Report.htm"));
  EXPECT_TRUE(fs::exists(folder / "myreporthtm_geo_pos_1_0.jpg"));
  EXPECT_TRUE(fs::exists(folder / "myreporthtm_geo_angle_0_1_angl_0.jpg"));
  // The picture holds the composite itself: its coloured columns, not only the frame.
  const QImage picture(QString::fromStdString((folder / "myreporthtm_geo_angle_0_1_angl_0.jpg").string()));
  ASSERT_EQ(picture.size(), QSize(599, 299));
  int coloured = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      coloured += c.saturation() > 120 && c.value() > 80;
    }
  EXPECT_GT(coloured, 20000);  // the frame and the aspect marks alone colour about 11,000
  const std::vector<std::string> messages = prompts.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Document " + (folder / "My Report.htm").string() +
                                 " has been created!\r\nIt contains 2 pictures.");
  fs::remove_all(folder);
}

TEST_F(CompositeReportWindowTest, AnUnwritableTempIsToldAndTheWindowGivenBack) {
  WriteComponent("temp.in2", 1);
  // A file where the Temp folder belongs.
  const fs::path temp = fs::path(foundation::ProgramFolder("")) / "Temp";
  fs::remove_all(temp);
  { std::ofstream(temp.string()) << "x"; }
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny();
  ASSERT_TRUE(CompositeReportCommand(*window, "temp.in2").ok());
  const std::vector<std::string> messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("CompositeTemp.htm"), std::string::npos) << messages[0];
  EXPECT_FALSE(window->Busy());
  EXPECT_TRUE(window->Control("Panel3")->isEnabled());
  EXPECT_TRUE(window->Control("BitBtn3")->isEnabled());
  EXPECT_TRUE(window->Control("ListBox1")->isEnabled());
  EXPECT_FALSE(window->Control("Panel13")->isVisible());
  fs::remove(temp);
  // The window closes again.
  EXPECT_TRUE(window->close());
}

}  // namespace
