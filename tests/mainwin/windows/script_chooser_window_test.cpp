// The ready-solution chooser over scripts of the program's Solutions folder: what the first
// lines of a script give (variants, target, back-tested mark, models), the generated
// descriptions, the controls that follow "Step by Step", and what OK and Cancel hand back.

#include "mainwin/windows/script_chooser_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "astro/aspect_definitions.h"
#include "foundation/file_replace.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "support/window_test_support.h"

namespace {

using namespace mainwin;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

struct ScriptChooser : testing::Test {
  ScriptChooser() {
    const QString folder = QString::fromStdString(Folder());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "Doc");
    style.StyleName = "Swift";
  }
  static std::string Folder() { return foundation::ProgramFolder("Solutions"); }
  static void Write(const std::string& Name, const std::string& Text) {
    ASSERT_TRUE(foundation::WriteFileReplacing(Folder() + Name, Text));
  }
  ScriptChooserLinks Links() {
    ScriptChooserLinks l;
    l.Style = {.Current = &style, .Glyphs = &glyphs, .Aspects = &aspects};
    return l;
  }
  // The chooser over the folder, LastScript selected; Act works on it and closes it.
  ScriptChoice Choose(const std::string& LastScript, std::function<void(TWWQV_QV_Script_Open&)> Act) {
    AnswerModal<TWWQV_QV_Script_Open>(std::move(Act));
    return ChooseSolutionScript(nullptr, Links(), LastScript);
  }

  foundation::T_QV_All_Options style;
  foundation::GlyphSettings glyphs;
  astro::AspectDefinitionsRecord aspects;
};

TEST(ScriptHead, TheFirstTenLinesSayWhatTheChooserOffers) {
  struct Case {
    std::vector<std::string> Lines;
    std::string Menu;
    bool Target, BackTested;
    neuralnet::SolutionModelSet Models;
  };
  const std::vector<std::string> late = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "VARY_TARGET"};
  for (const Case& c : {
           Case{{"VARIANT_MENU:Fast@Slow", "# MODEL_BACK_TESTED", "USE_MODELS:SPECTRUM,COMPOSITE"},
                "Fast@Slow", false, true, neuralnet::AstroCyclesModel | neuralnet::SpectrumModel},
           Case{{"use_models:spectrum", "; vary_target here"}, " ", true, false, neuralnet::SpectrumModel},
           Case{{"USE_MODELS:NONE"}, " ", false, false, 0},
           Case{late, " ", false, false, 0},  // the 11th line is not read
       }) {
    const ScriptListEntry e = ScanScriptHead("a.qv", c.Lines);
    EXPECT_EQ(e.MenuText, c.Menu) << c.Lines.front();
    EXPECT_EQ(e.VaryTarget, c.Target) << c.Lines.front();
    EXPECT_EQ(e.BackTested, c.BackTested) << c.Lines.front();
    EXPECT_EQ(e.Models, c.Models) << c.Lines.front();
  }
  EXPECT_EQ(VariantItems("a@b"), (std::vector<std::string>{"a", "b"}));
  for (const char* shortMenu : {" ", "ab", "x"}) EXPECT_TRUE(VariantItems(shortMenu).empty()) << shortMenu;
}

TEST(ScriptHead, TheGeneratedDescription) {
  struct Case {
    std::vector<std::string> Lines;
    std::string Page;
    bool Multi;
  };
  for (const Case& c : {
           Case{{"VARIANT_MULTISELECTION", "HTML_INFO@<b>ask me EMAIL_ADD_REPLACEMENTEMAIL_ADD_REPLACEMENT x</b>"},
                "<b>ask me @@ x</b>", true},
           Case{{"HTML_INFO@plain", "VARIANT_MULTISELECTION"}, "plain", false},
           Case{{"REM nothing"},
                "<br><br><h3><center>Quarvel: <font color=red>a&amp;b&lt;1&gt;.qv</font></center></h3>", false},
       }) {
    bool multi = true;
    EXPECT_EQ(GeneratedDescription("a&b<1>.qv", c.Lines, multi), c.Page);
    EXPECT_EQ(multi, c.Multi) << c.Page;
  }
}

TEST_F(ScriptChooser, TheSelectedScenarioShowsItsVariantsTargetAndDescription) {
  Write("Alpha.QV", "VARIANT_MENU:One@Two\nUSE_MODELS:SPECTRUM\nHTML_INFO@<p>Alpha page</p>\n");
  Write("Beta.qv", "VARIANT_MENU:ab\nVARY_TARGET\nMODEL_BACK_TESTED\n");
  Write("Gamma.QV", "VARIANT_MENU:x@y@z\nVARIANT_MULTISELECTION\n");
  Write("Doc/Gamma.htm", "<p>Own page of Gamma</p>");
  Write("Notes.txt", "not a script");
  TWWQV_QV_Script_Open w(Links(), "/any/where/BETA.qv");
  w.show();
  ASSERT_EQ(w.Entries().size(), 3u);
  auto* list = Find<QListWidget>(&w, "ListBox1");
  EXPECT_EQ(list->currentRow(), 1) << "the last script is selected";
  struct Case {
    int Row;
    bool Variants, Target, Document;
    int Items;
    const char* Shows;
  };
  for (const Case c : {Case{0, true, false, false, 2, "Alpha page"}, Case{1, false, true, false, 1, "Beta.qv"},
                       Case{2, true, false, true, 3, "Own page of Gamma"}}) {
    list->setCurrentRow(c.Row);
    EXPECT_EQ(Find<QWidget>(&w, "Panel3")->isVisible(), c.Variants) << c.Row;
    EXPECT_EQ(Find<QTabWidget>(&w, "PageControl1")->isTabVisible(1), c.Target) << c.Row;
    if (c.Target) {
      EXPECT_EQ(Find<QTabWidget>(&w, "PageControl1")->currentIndex(), 1);
    }
    EXPECT_EQ(Find<QPushButton>(&w, "BitBtn3")->isEnabled(), c.Document) << c.Row;
    EXPECT_EQ(Find<QComboBox>(&w, "ComboBox1")->count(), c.Items) << c.Row;
    EXPECT_TRUE(Find<QTextBrowser>(&w, "WebBrowser1")->toPlainText().contains(c.Shows))
        << c.Row << ": " << Find<QTextBrowser>(&w, "WebBrowser1")->toPlainText().toStdString();
    // An own page never shows the check list.
    EXPECT_FALSE(Find<QListWidget>(&w, "CheckListBox1")->isVisible()) << c.Row;
  }
  EXPECT_TRUE(QFile::exists(QString::fromStdString(foundation::ProgramFolder("Temp") + "Temp$.htm")));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder() + "Doc/Temp$.htm")));
}

TEST_F(ScriptChooser, StepByStepTogglesStyleAndAdvisor) {
  Write("Models.QV", "USE_MODELS:COMPOSITE\n");
  Write("Plain.QV", "REM\n");
  TWWQV_QV_Script_Open w(Links(), "");
  w.show();
  auto* step = Find<QCheckBox>(&w, "CheckBox1");
  struct Case {
    int Row;
    bool Step, Style, Advisor;
  };
  for (const Case c : {Case{0, false, true, false}, Case{0, true, false, true}, Case{1, false, false, false},
                       Case{1, true, false, true}}) {
    Find<QListWidget>(&w, "ListBox1")->setCurrentRow(c.Row);
    step->setChecked(c.Step);
    QTest::qWait(350);
    EXPECT_EQ(Find<QPushButton>(&w, "BitBtn4")->isEnabled(), c.Style) << c.Row << " step " << c.Step;
    EXPECT_EQ(Find<QCheckBox>(&w, "CheckBox2")->isEnabled(), c.Advisor) << c.Row << " step " << c.Step;
  }
  EXPECT_EQ(Find<QLabel>(&w, "Panel2")->text(), "Swift");
}

TEST_F(ScriptChooser, OkHandsBackTheChoiceAndCancelNothing) {
  Write("Alpha.QV", "VARIANT_MENU:One@Two@Three\nVARIANT_MULTISELECTION\n");
  Write("Single.QV", "REM\n");
  ScriptChoice c = Choose("Alpha.QV", [](TWWQV_QV_Script_Open& w) {
    Find<QRadioButton>(&w, "RadioButton2")->setChecked(true);
    Find<QCheckBox>(&w, "CheckBox3")->setChecked(true);
    Find<QListWidget>(&w, "CheckListBox1")->item(1)->setCheckState(Qt::Unchecked);
    Find<QComboBox>(&w, "ComboBox1")->setCurrentIndex(2);
    Click(&w, "BitBtn1");
  });
  EXPECT_EQ(c.Script, Folder() + "Alpha.QV");
  EXPECT_TRUE(c.FinalForecast);
  EXPECT_TRUE(c.PredictableZones);
  EXPECT_FALSE(c.StepByStep);
  EXPECT_TRUE(c.Advisor);
  EXPECT_EQ(c.Variant, 2);
  EXPECT_EQ(c.CheckedVariants.to_string().substr(c.CheckedVariants.size() - 3), "101");
  // A scenario without a menu has its one blank item.
  c = Choose("Single.QV", [](TWWQV_QV_Script_Open& w) { Click(&w, "BitBtn1"); });
  EXPECT_EQ(c.Script, Folder() + "Single.QV");
  EXPECT_EQ(c.Variant, 0);
  c = Choose("Alpha.QV", [](TWWQV_QV_Script_Open& w) { Click(&w, "BitBtn2"); });
  EXPECT_EQ(c.Script, "");
}

TEST_F(ScriptChooser, AnEmptyFolderOffersNoOk) {
  TWWQV_QV_Script_Open w(Links(), "x.qv");
  w.show();
  EXPECT_FALSE(Find<QPushButton>(&w, "BitBtn1")->isEnabled());
  EXPECT_EQ(w.Choice(true).Variant, -1);
}

}  // namespace
